// The base of a library page (styles, resources, columns, graphics): a
// header strip, the page's list of item rows in groups, and a footer with the
// add, remove and options buttons. A page fills items() and calls
// reloadOutline(); group rows open and close as the user last left them
// (kept in the settings under each group's key), only ordinary rows can be
// chosen, and the footer draws its top line while the list runs under it.
// The page is shown in the libraries container, whose selected page the
// window keeps under "VLCurrentSelectedLibrary".
#pragma once

#include "VLContainerChildViewController.h"
#include "VLLibraryListItem.h"
#include "VLLibraryOutlineView.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QStringList>

class QAbstractItemModel;
class QMimeData;
class VLLibraryListModel;
class VLListHeaderView;
class VLMiniToolbarButton;
class VLSidePanelHost;

class VLLibrariesListController : public VLContainerChildViewController, public VLLibraryOutlineDelegate
{
public:
    explicit VLLibrariesListController(VLSidePanelHost *host, QObject *parent = nullptr);
    ~VLLibrariesListController() override;

    QString defaultsSaveKey() const override;
    void viewWillShow() override;
    void viewDidShow() override;
    void viewWillHide() override;
    void viewFrameSizeDidChange(const QSize &size) override;

    // The footer buttons' actions; a page overrides those it has.
    virtual void onButtonAddClicked() {}
    virtual void onButtonRemoveClicked() {}
    virtual void onButtonOptionsClicked() {}
    // Rows dragged out of the list and drops on it; a page that takes part
    // overrides them and lets its list drag and take drops.
    virtual QMimeData *mimeDataForItems(const QList<VLLibraryListItem *> &) { return nullptr; }
    virtual QStringList acceptedDropTypes() const { return {}; }
    virtual bool canDropMimeData(const QMimeData *) const { return false; }
    virtual bool dropMimeData(const QMimeData *) { return false; }

    // The page's top-level rows. After changing them, reloadOutline()
    // shows them, each group row open or shut as its expanded says.
    VLLibraryListItems &items() { return m_items; }
    void reloadOutline();
    VLLibraryListItem *itemForIndex(const QModelIndex &index) const;
    QModelIndex indexForItem(const VLLibraryListItem *item) const;

    VLLibraryOutlineView *outlineView() const { return m_outlineView; }
    VLListHeaderView *listHeaderView() const { return m_header; }
    VLMiniToolbarButton *addButton() const { return m_btnAdd; }
    VLMiniToolbarButton *removeButton() const { return m_btnRemove; }
    VLMiniToolbarButton *optionsButton() const { return m_btnOptions; }
    QAbstractItemModel *model() const;
    // Whether a group row's settings key says it is open (open by default).
    bool groupExpandedInDefaults(const VLLibraryListItem &item) const;

protected:
    void initView() override;
    VLSidePanelHost *host() const { return m_host; }
    // Observations a page makes while shown; all are dropped on hiding and
    // before each showing.
    void addObservation(const QMetaObject::Connection &connection) { m_observations.append(connection); }
    void stopObserving();

private:
    void setItemExpanded(VLLibraryListItem *item, bool expanded);
    void installGroupRows();

    VLSidePanelHost *m_host;
    VLLibraryListItems m_items;
    VLLibraryListModel *m_model = nullptr;
    VLLibraryOutlineView *m_outlineView = nullptr;
    VLListHeaderView *m_header = nullptr;
    VLMiniToolbarButton *m_btnAdd = nullptr;
    VLMiniToolbarButton *m_btnRemove = nullptr;
    VLMiniToolbarButton *m_btnOptions = nullptr;
    QList<QMetaObject::Connection> m_observations;
    bool m_reloading = false;
};
