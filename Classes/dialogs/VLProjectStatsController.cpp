#include "VLProjectStatsController.h"

#include "VLDateTime.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanFormatters.h"
#include "VLPopover.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLSheetDateText.h"
#include "VLTask.h"

#include <QtCore/QLocale>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

const QString projectStatsTable = QStringLiteral("VLProjectStatsViewStrings");

QString projectStatsText(const char *key)
{
    return VLLocalizedString(projectStatsTable, QString::fromLatin1(key));
}

constexpr int projectStatsRows = 4;

// The column keys of each table after the row names.
QStringList projectStatsColumns(VLProjectStatsController::Table table)
{
    if (table == VLProjectStatsController::DatesTable)
        return { QStringLiteral("Start"), QStringLiteral("Finish") };
    return { QStringLiteral("Duration"), QStringLiteral("Work"), QStringLiteral("Cost") };
}

QStringList projectStatsRowNames(VLProjectStatsController::Table table)
{
    return { projectStatsText("Current"), projectStatsText("Baseline"), projectStatsText("Actual"),
        projectStatsText(table == VLProjectStatsController::DatesTable ? "Variance" : "Remaining") };
}

QString projectStatsDate(const VLProject *project, VLDateTime date)
{
    return date == nullDate ? QString() : VLSheetDateText(project, date);
}

QString projectStatsDuration(const VLProject *project, const VLTask *summary, qint64 minutes)
{
    return VLTask::durationStringValue(minutes, summary->durationFormat(), project);
}

QString projectStatsCost(const VLProject *project, double cost)
{
    const VLICUNumberFormat *currency = project->formatters().sharedCurrencyFormatter();
    return currency ? currency->format(cost) : QLocale().toString(cost, 'f', 2);
}

QTableWidget *projectStatsMakeTable(const char *name, VLProjectStatsController::Table table)
{
    const QStringList columns = projectStatsColumns(table);
    auto *view = new QTableWidget(projectStatsRows, int(columns.size()) + 1);
    view->setObjectName(QString::fromLatin1(name));
    QStringList headers { QString() };
    for (const QString &column : columns)
        headers << VLLocalizedString(projectStatsTable, column);
    view->setHorizontalHeaderLabels(headers);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::TabFocus);
    view->setShowGrid(false);
    view->setAlternatingRowColors(true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row names as wide as they need, the figures sharing the rest.
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    const QStringList rows = projectStatsRowNames(table);
    for (int row = 0; row < projectStatsRows; ++row) {
        auto *item = new QTableWidgetItem(rows.at(row));
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
        view->setItem(row, 0, item);
    }
    return view;
}

// The table's height for its rows, without scrolling.
void projectStatsFitHeight(QTableWidget *table)
{
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    table->setFixedHeight(height);
}

} // namespace

VLProjectStatsController *VLProjectStatsController::sharedController()
{
    // Lives as long as the process, as the other shared popovers do.
    static VLProjectStatsController *controller = new VLProjectStatsController;
    return controller;
}

VLProjectStatsController::VLProjectStatsController()
{
    buildView();
    m_popover = VLPropsPopoverMake(m_view, nullptr, VLPopoverBehaviorTransient);
}

void VLProjectStatsController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLProjectStatsView"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    m_lblTitle = VLPropsPopoverTitleLabel(projectStatsText("PopOverTitle"));
    const auto percentField = [](const char *name, const QString &title) {
        auto *field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        field->setReadOnly(true);
        field->setAccessibleName(title);
        field->setMaximumWidth(90);
        field->setAlignment(Qt::AlignRight);
        return field;
    };
    m_edtPercentComplete = percentField("percentComplete", projectStatsText("Duration"));
    m_edtPercentWorkComplete = percentField("percentWorkComplete", projectStatsText("Work"));
    m_tvAppointments = projectStatsMakeTable("dates", DatesTable);
    m_tvAppointments->setAccessibleName(projectStatsText("Dates"));
    m_tvStats = projectStatsMakeTable("totals", TotalsTable);
    m_tvStats->setAccessibleName(projectStatsText("Totals"));
    m_btnDone = new QPushButton(projectStatsText("Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);

    auto *percent = new QLabel(projectStatsText("PercentComplete"));
    auto *duration = new QLabel(projectStatsText("Duration"));
    auto *work = new QLabel(projectStatsText("Work"));
    duration->setBuddy(m_edtPercentComplete);
    work->setBuddy(m_edtPercentWorkComplete);
    auto *percents = new QHBoxLayout;
    percents->setSpacing(6);
    percents->addWidget(percent);
    percents->addSpacing(6);
    percents->addWidget(duration);
    percents->addWidget(m_edtPercentComplete);
    percents->addSpacing(6);
    percents->addWidget(work);
    percents->addWidget(m_edtPercentWorkComplete);
    percents->addStretch(1);
    layout->addWidget(m_lblTitle, 0, 0, 1, 2);
    layout->addLayout(percents, 1, 0, 1, 2);
    layout->addWidget(m_tvAppointments, 2, 0, 1, 2);
    layout->addWidget(m_tvStats, 3, 0, 1, 2);
    layout->addWidget(m_btnDone, 4, 1, Qt::AlignRight);
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { onBtnDoneClicked(); });
    m_view->setMinimumWidth(460);
}

bool VLProjectStatsController::popoverVisible() const
{
    return m_popover->isShown();
}

void VLProjectStatsController::showRelativeToRect(const QRect &rect, QWidget *view, VLProject *project)
{
    if (!project || !view)
        return;
    m_project = project;
    initControls();
    m_popover->showRelativeToRect(rect, view, Qt::LeftEdge);
    m_btnDone->setFocus(Qt::PopupFocusReason);
}

void VLProjectStatsController::initControls()
{
    const VLTask *summary = m_project ? m_project->projectTask() : nullptr;
    if (!summary)
        return;
    m_edtPercentComplete->setText(percentText(summary->percentComplete()));
    m_edtPercentWorkComplete->setText(percentText(summary->percentWorkComplete()));
    for (const auto &[view, table] : { std::pair { m_tvAppointments, DatesTable }, std::pair { m_tvStats, TotalsTable } }) {
        for (int row = 0; row < projectStatsRows; ++row) {
            for (int column = 1; column < view->columnCount(); ++column) {
                auto *item = new QTableWidgetItem(cellText(m_project, table, row, column));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                view->setItem(row, column, item);
            }
        }
        projectStatsFitHeight(view);
    }
    m_view->adjustSize();
}

void VLProjectStatsController::hidePopover()
{
    if (m_popover->isShown())
        m_popover->close();
}

QString VLProjectStatsController::percentText(qint64 percent)
{
    return QLocale().toString(percent) + QStringLiteral(" %");
}

QString VLProjectStatsController::cellText(const VLProject *project, Table table, int row, int column)
{
    const VLTask *summary = project ? project->projectTask() : nullptr;
    if (!summary || row < 0 || row >= projectStatsRows || column < 1 || column > projectStatsColumns(table).size())
        return QString();
    if (table == DatesTable) {
        const bool start = column == 1;
        switch (row) {
        case 0:
            return projectStatsDate(project, start ? summary->start() : summary->finish());
        case 1:
            return projectStatsDate(project, start ? summary->baseStart() : summary->baseFinish());
        case 2:
            return projectStatsDate(project, start ? summary->actualStart() : summary->actualFinish());
        default:
            return projectStatsDuration(project, summary, start ? summary->startVariance() : summary->finishVariance());
        }
    }
    struct Totals {
        qint64 duration;
        double work;
        double cost;
    };
    const Totals totals[] = {
        { summary->duration(), summary->work(), summary->cost() },
        { summary->baseDuration(), summary->baseWork(), summary->baseCost() },
        { summary->actualDuration(), summary->actualWork(), summary->actualCost() },
        { summary->remainingDuration(), summary->remainingWork(), summary->remainingCost() },
    };
    const Totals &values = totals[row];
    switch (column) {
    case 1:
        return projectStatsDuration(project, summary, values.duration);
    case 2:
        return VLTask::workStringValue(values.work, project);
    default:
        return projectStatsCost(project, values.cost);
    }
}
