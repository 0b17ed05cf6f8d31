// The popovers of one table column: the user's title, the header and value
// alignments and the width, and for a user-defined column its kind of value
// (changing it empties the column in every entry; undo brings the values
// back). A standard column shows its name and what it holds, and can be
// reset to its family's standard values.
//
// Every change is written into the column description at once, one undo
// step each, and announced with VLColumnsDidChangeNotification, which also
// refills an open popover (an undo, the manage-columns sheet). Table headers
// open it at the column's header, the columns library and the manage-columns
// sheet at the row that lists the column. One shared controller of each kind
// lives for the whole run.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class VLColumnDescription;
class VLPopover;
class VLProject;
class VLSegmentedControl;

class VLColumnPropsController : private VLPopoverDelegate
{
public:
    // The shared controller that edits the column: the custom one for a
    // user-defined column, else the standard one.
    static VLColumnPropsController *controllerForColumn(const VLColumnDescription &column);

    // Beside the column's header rectangle of a table; clicking elsewhere
    // closes it.
    void showAsPopoverForHeader(
        QWidget *table, const QRect &headerRect, std::shared_ptr<VLColumnDescription> column, VLProject *project);
    // Beside a row of a list; it stays until Done or hidePopover().
    void showAsPopoverForLibrary(
        QWidget *list, const QRect &rowRect, std::shared_ptr<VLColumnDescription> column, VLProject *project);
    void hidePopover();
    bool popoverVisible() const;

    bool isCustom() const { return m_custom; }
    VLColumnDescription *columnDescription() const { return m_column.get(); }
    QWidget *currentView() const { return m_currentView; }
    QWidget *contentView() const { return m_view; }
    VLPopover *popover() const { return m_popover; }

protected:
    explicit VLColumnPropsController(bool custom);
    ~VLColumnPropsController() override;

private:
    void buildView();
    void show(QWidget *view, const QRect &rect, std::shared_ptr<VLColumnDescription> column, VLProject *project,
        quint64 behavior);
    // Refills every control from the description.
    void setColumnDescription();
    void onTitleChanged();
    void onAlignmentChanged(bool header);
    void onWidthChanged(int width);
    void onTypeChanged(int type);
    void onResetClicked();
    void stopObserving();
    bool popoverShouldClose(VLPopover *popover) override;
    void popoverDidClose(VLPopover *popover) override;

    bool m_custom;
    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLabel *m_lblColumnName = nullptr;
    QLabel *m_lblDescription = nullptr;
    QLineEdit *m_edtTitle = nullptr;
    QComboBox *m_cbColumnType = nullptr;
    VLSegmentedControl *m_scTitleAlignment = nullptr;
    VLSegmentedControl *m_scValueAlignment = nullptr;
    QSpinBox *m_edtWidth = nullptr;
    QPushButton *m_btnReset = nullptr;
    QPushButton *m_btnDone = nullptr;

    std::shared_ptr<VLColumnDescription> m_column;
    VLProject *m_project = nullptr;
    QPointer<QWidget> m_currentView;
    bool m_titleChanged = false;
    bool m_filling = false;
    bool m_observing = false;
};

class VLStandardColumnPropsController : public VLColumnPropsController
{
public:
    static VLStandardColumnPropsController *sharedController();

private:
    VLStandardColumnPropsController()
        : VLColumnPropsController(false)
    {
    }
};

class VLCustomColumnPropsController : public VLColumnPropsController
{
public:
    static VLCustomColumnPropsController *sharedController();

private:
    VLCustomColumnPropsController()
        : VLColumnPropsController(true)
    {
    }
};
