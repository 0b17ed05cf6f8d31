// The first page of the inspector: the plan's own information. The project
// row holds its start, finish (shown only), current and status dates, its
// calendar (with an entry that opens the calendars sheet), its current
// baseline and currency symbol; the budget row the cost and work budgets;
// the statistics row a button that opens the statistics popover; the
// document row title, subject, author, manager and company. Every edit goes
// to the plan in one keyed, undoable call; the page refills from the plan's
// change signals while it is shown.
#pragma once

#include "VLInspectorController.h"

#include <QtCore/QMetaObject>

class QComboBox;
class QLineEdit;
class QPushButton;
class VLDatePicker;
class VLProject;

class VLProjectInspectorController : public VLInspectorController
{
public:
    // The tag of the calendar pop-up's entry that opens the calendars sheet.
    static constexpr int EditCalendarsTag = -1;

    explicit VLProjectInspectorController(QObject *parent = nullptr);
    ~VLProjectInspectorController() override;

    void updateData() override;
    void viewDidShow() override;
    void viewWillHide() override;
    void buildBaselineMenu();
    void buildCalendarMenu();
    // The title of a baseline's pop-up item: its name, with its save date,
    // or "empty", in parentheses.
    static QString baselineTitle(const VLProject *project, quint64 index);

    // What the calendar pop-up's edit entry opens (the window's calendars
    // sheet); the page itself only asks.
    void setEditCalendarsHandler(std::function<void()> handler) { m_editCalendars = std::move(handler); }
    void onShowStatsClicked();

    VLDatePicker *startPicker() const { return m_dpStart; }
    VLDatePicker *finishPicker() const { return m_dpFinish; }
    VLDatePicker *currentDatePicker() const { return m_dpCurrentDate; }
    VLDatePicker *statusDatePicker() const { return m_dpStatusDate; }
    QComboBox *calendarPopUp() const { return m_pupCalendar; }
    QComboBox *baselinePopUp() const { return m_pbCurrentBaseline; }
    QLineEdit *currencySymbolField() const { return m_edtCurrencySymbol; }
    QLineEdit *costBudgetField() const { return m_edtBudgetCost; }
    QLineEdit *workBudgetField() const { return m_edtBudgetWork; }
    QPushButton *statisticsButton() const { return m_btnStatistics; }
    qint64 lastSelectedCalendarIndex() const { return m_lastSelectedCalendarIndex; }

protected:
    void initView() override;
    void prepareTreeWithRoot(VLInspectorTreeNode *root) override;

private:
    VLProject *project() const;
    void buildControls();
    void connectControls();
    void observeDocument();
    void stopObserving();
    void onCalendarChanged();
    void commitDate(VLDatePicker *picker, const QString &key);
    void commitText(QLineEdit *field, const QString &key);
    void commitCostBudget();
    void commitWorkBudget();
    bool store(const QVariant &value, const QString &key);

    VLDatePicker *m_dpStart = nullptr;
    VLDatePicker *m_dpFinish = nullptr;
    VLDatePicker *m_dpCurrentDate = nullptr;
    VLDatePicker *m_dpStatusDate = nullptr;
    QComboBox *m_pupCalendar = nullptr;
    QComboBox *m_pbCurrentBaseline = nullptr;
    QLineEdit *m_edtCurrencySymbol = nullptr;
    QLineEdit *m_edtBudgetCost = nullptr;
    QLineEdit *m_edtBudgetWork = nullptr;
    QLineEdit *m_edtTitle = nullptr;
    QLineEdit *m_edtSubject = nullptr;
    QLineEdit *m_edtAuthor = nullptr;
    QLineEdit *m_edtManager = nullptr;
    QLineEdit *m_edtCompany = nullptr;
    QPushButton *m_btnStatistics = nullptr;
    Panel m_appointments;
    Panel m_budget;
    Panel m_statistics;
    Panel m_documentInfo;
    qint64 m_lastSelectedCalendarIndex = -1;
    bool m_showingData = false;
    std::function<void()> m_editCalendars;
    QList<QMetaObject::Connection> m_observations;
};
