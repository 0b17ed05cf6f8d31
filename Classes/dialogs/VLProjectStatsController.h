// The one popover of the application with a plan's key figures, all of them
// values of the project summary task: percent complete and percent work
// complete, the dates (current, baseline, actual, variance) and the totals
// of duration, work and cost (current, baseline, actual, remaining). It
// shows the figures as they were when it opened; nothing in it edits.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class VLPopover;
class VLProject;

class VLProjectStatsController
{
public:
    enum Table { DatesTable, TotalsTable };

    static VLProjectStatsController *sharedController();

    // Shows the figures of the plan beside rect of view (its left side
    // first), read at this moment.
    void showRelativeToRect(const QRect &rect, QWidget *view, VLProject *project);
    void initControls();
    void hidePopover();
    void onBtnDoneClicked() { hidePopover(); }

    VLPopover *popover() const { return m_popover; }
    bool popoverVisible() const;
    VLProject *project() const { return m_project; }
    QWidget *contentView() const { return m_view; }
    QTableWidget *datesTable() const { return m_tvAppointments; }
    QTableWidget *totalsTable() const { return m_tvStats; }
    QLineEdit *percentCompleteField() const { return m_edtPercentComplete; }
    QLineEdit *percentWorkCompleteField() const { return m_edtPercentWorkComplete; }

    // The text of a value cell (column 1 on; column 0 holds the row names);
    // empty outside the four rows and the table's columns.
    static QString cellText(const VLProject *project, Table table, int row, int column);
    // A percent of the summary task as the fields show it: 45 as "45 %".
    static QString percentText(qint64 percent);

private:
    VLProjectStatsController();
    void buildView();

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    VLProject *m_project = nullptr;
    QLabel *m_lblTitle = nullptr;
    QLineEdit *m_edtPercentComplete = nullptr;
    QLineEdit *m_edtPercentWorkComplete = nullptr;
    QTableWidget *m_tvAppointments = nullptr;
    QTableWidget *m_tvStats = nullptr;
    QPushButton *m_btnDone = nullptr;
};
