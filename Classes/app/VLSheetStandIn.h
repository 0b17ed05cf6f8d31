// A sheet of the window that the dialogs do not provide yet: a window-modal
// dialog on the document window with the sheet's title, a line saying what
// the sheet will let the user do, and a Close button. It keeps what the
// window handed to it (the plan, the rows) for the real sheet to take over.
// A stand-in: the project, calendar, filter, WBS code, move and recurring
// task sheets of the dialogs replace it one by one.
#pragma once

#include <QtWidgets/QDialog>

#include <set>

class VLProject;

class VLSheetStandIn : public QDialog
{
public:
    // Opens the sheet on the window and returns at once; the sheet deletes
    // itself when closed. None without a window.
    static VLSheetStandIn *runModalSheet(QWidget *window, const QString &title, const QString &purpose,
        VLProject *project, const std::set<qint64> &selectedRows = {});

    VLSheetStandIn(const QString &title, const QString &purpose, VLProject *project,
        const std::set<qint64> &selectedRows, QWidget *window);

    QString title() const { return m_title; }
    VLProject *project() const { return m_project; }
    const std::set<qint64> &selectedRows() const { return m_selectedRows; }

private:
    QString m_title;
    VLProject *m_project;
    std::set<qint64> m_selectedRows;
};
