// The messages page of the left side panel: the errors and the warnings the
// last recalculation of the plan found, in two groups. Each line names the
// task, resource or assignment concerned and gives the message; a double
// click shows the entry in a view that can show it and selects it there. The
// page reads the plan's lists when it is shown and whenever the window says
// a recalculation ended; it never changes them. Whether each group is open
// is kept in the user settings.
#pragma once

#include "VLContainerChildViewController.h"

#include <QtCore/QString>

class QAbstractItemModel;
class QModelIndex;
class VLLibraryOutlineView;
class VLMessagesModel;
class VLSidePanelHost;

inline const QString VLProjectErrorsExpandedKey = QStringLiteral("VLProjectErrorsExpanded");
inline const QString VLProjectWarningsExpandedKey = QStringLiteral("VLProjectWarningsExpanded");

class VLMessagesController : public VLContainerChildViewController
{
public:
    explicit VLMessagesController(VLSidePanelHost *host, QObject *parent = nullptr);
    ~VLMessagesController() override;

    // Reads the plan's errors and warnings again.
    void reloadData();
    void viewWillShow() override;
    void viewWillHide() override;
    // A double click (or Return) on a line: a group opens or closes, a
    // message about an entry shows the entry.
    void onOutlineViewDblClick(const QModelIndex &index);

    VLLibraryOutlineView *outlineView() const { return m_outlineView; }
    QAbstractItemModel *model() const;

protected:
    void initView() override;

private:
    void rememberExpansion(const QModelIndex &index, bool expanded);

    VLSidePanelHost *m_host;
    VLMessagesModel *m_model = nullptr;
    VLLibraryOutlineView *m_outlineView = nullptr;
    bool m_reloading = false;
};
