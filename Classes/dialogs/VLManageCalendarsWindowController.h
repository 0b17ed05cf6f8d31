// The manage-calendars sheet: every base calendar of the plan and the
// calendar of every work resource in one list, with the working-time editor
// of the calendar chosen. Base calendars are added (the new-calendar panel:
// a copy of a calendar, or seven weekdays of its own), renamed, deleted (the
// resource calendars based on one get another base first) and made the
// project calendar; a resource calendar gets another base.
//
// Everything is edited in place behind copies taken when the sheet opens:
// Cancel puts every calendar back and undoes additions and deletions; OK
// registers one undo step that brings the calendars back as they were and
// lets the plan recalculate once.
#pragma once

#include "VLSheetController.h"

#include <QtCore/QList>

#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class VLCalendar;
class VLNewCalendarPanel;
class VLProject;
class VLResource;
class VLWorkingTimeEditor;

class VLManageCalendarsWindowController : public VLSheetController
{
public:
    // Opens the sheet on the window and returns at once; none without a plan
    // or a window, or while one is open there.
    static VLManageCalendarsWindowController *runModalSheetWithProject(QWidget *window, VLProject *project);

    VLProject *project() const { return m_project; }
    VLCalendar *currentCalendar() const { return m_currentCalendar; }
    VLCalendar *chosenProjectCalendar() const { return m_projectCalendar; }
    QTreeWidget *calendarsTable() const { return m_table; }
    QComboBox *baseCalendarPopUp() const { return m_basePopUp; }
    VLWorkingTimeEditor *editor() const { return m_editor; }
    QMenu *contextMenu() const { return m_contextMenu; }
    VLNewCalendarPanel *newCalendarPanel() const;

    // The row of a calendar in the list, or none.
    QTreeWidgetItem *itemOfCalendar(const VLCalendar *calendar) const;
    // Chooses the row, as a click does: refused while the times shown are
    // not valid.
    bool selectCalendar(const VLCalendar *calendar);

    // The commands, acting on the row the context menu was opened on, else
    // the row chosen.
    void onButtonAddCalendarClicked();
    void onButtonRemoveCalendarClicked();
    void onButtonRenameCalendarClicked();
    void onMakeProjectCalendarClicked();
    // Applies a name typed for the row chosen.
    void renameCurrentCalendar(const QString &typed);

protected:
    bool validateSheet() override;
    void applySheet() override;
    void sheetDidEnd(int code) override;

private:
    VLManageCalendarsWindowController(QWidget *window, VLProject *project);

    void initSheet();
    QTreeWidgetItem *addCalendarRow(QTreeWidgetItem *group, VLCalendar *calendar, VLResource *resource, int index = -1);
    void fillBasePopUp();
    QString popUpTitle(const VLCalendar *calendar) const;
    void updateRowTexts();
    void selectionChanged();
    void showCalendar(VLCalendar *calendar, VLResource *resource);
    void itemChanged(QTreeWidgetItem *item, int column);
    QTreeWidgetItem *targetItem() const;
    VLCalendar *calendarOfItem(const QTreeWidgetItem *item) const;
    VLResource *resourceOfItem(const QTreeWidgetItem *item) const;
    void refuseAtItem(QTreeWidgetItem *item, const char *messageKey);
    void deleteCalendar(VLCalendar *calendar);
    void askReplacementBase(VLCalendar *calendar, const QList<VLCalendar *> &children);
    void addCreatedCalendar(const std::shared_ptr<VLCalendar> &calendar);
    void showContextMenu(const QPoint &position);

    VLProject *m_project = nullptr;
    QList<std::shared_ptr<VLCalendar>> m_snapshot;
    QList<std::shared_ptr<VLCalendar>> m_createdCalendars;
    QList<std::shared_ptr<VLCalendar>> m_deletedCalendars;
    VLCalendar *m_projectCalendar = nullptr;
    VLCalendar *m_currentCalendar = nullptr;
    QTreeWidget *m_table = nullptr;
    QTreeWidgetItem *m_baseGroup = nullptr;
    QTreeWidgetItem *m_resourceGroup = nullptr;
    QTreeWidgetItem *m_shownItem = nullptr;
    QTreeWidgetItem *m_menuItem = nullptr;
    QToolButton *m_add = nullptr;
    QToolButton *m_remove = nullptr;
    QMenu *m_contextMenu = nullptr;
    QWidget *m_baseArea = nullptr;
    QLabel *m_baseLabel = nullptr;
    QComboBox *m_basePopUp = nullptr;
    VLWorkingTimeEditor *m_editor = nullptr;
    bool m_updating = false;
};
