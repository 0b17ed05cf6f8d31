#include "VLManageColumnsController.h"

#include "VLColumnDescription.h"
#include "VLColumnPropsController.h"
#include "VLColumnsTableView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLProject.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

bool columnsByTitle(const std::shared_ptr<VLColumnDescription> &a, const std::shared_ptr<VLColumnDescription> &b)
{
    return a->compareLocalizedTitle(*b);
}

QList<qsizetype> columnsSortedRows(QList<qsizetype> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

VLManageColumnsController *VLManageColumnsController::runModalSheetForDisplayConfig(
    QWidget *window, VLGridViewDisplayConfig *config)
{
    if (!window || !config || !config->project())
        return nullptr;
    auto *sheet = new VLManageColumnsController(window, config);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLManageColumnsController::VLManageColumnsController(QWidget *window, VLGridViewDisplayConfig *config)
    : VLSheetController(window, QStringLiteral("VLManageColumns"), QStringLiteral("VLManageColumnsStrings"))
    , m_config(config)
    , m_tableName(config->currentTableName())
    , m_tvAvailable(new VLColumnsTableView)
    , m_tvAssigned(new VLColumnsTableView)
    , m_btnAdd(new QPushButton(localized(QStringLiteral("VLAddColumnButton"))))
    , m_btnShow(new QPushButton(localized(QStringLiteral("VLShowColumnButton"))))
    , m_btnRemove(new QPushButton(localized(QStringLiteral("VLRemoveColumnButton"))))
    , m_btnReset(new QPushButton(localized(QStringLiteral("Reset"))))
{
    setSheetTitle(localized(QStringLiteral("VLManageColumnsSheetTitle"))
        + QStringLiteral("%1 - %2").arg(config->localizedName().toUpper(), config->localizedNameForCurrentTableView().toUpper()));
    m_tvAvailable->setObjectName(QStringLiteral("availableColumns"));
    m_tvAssigned->setObjectName(QStringLiteral("assignedColumns"));
    m_btnAdd->setObjectName(QStringLiteral("addColumn"));
    m_btnShow->setObjectName(QStringLiteral("showColumns"));
    m_btnRemove->setObjectName(QStringLiteral("removeColumns"));
    m_btnReset->setObjectName(QStringLiteral("resetColumns"));
    m_btnAdd->setToolTip(localized(QStringLiteral("VLAddColumnButtonTooltip")));
    m_btnShow->setToolTip(localized(QStringLiteral("VLShowColumnButtonTooltip")));
    m_btnRemove->setToolTip(localized(QStringLiteral("VLRemoveColumnButtonTooltip")));
    m_btnReset->setToolTip(localized(QStringLiteral("VLResetColumnsButtonTooltip")));
    auto *lblAvailable = new QLabel(localized(QStringLiteral("VLAvailableColumnsLabel")));
    auto *lblAssigned = new QLabel(localized(QStringLiteral("VLAssignedColumnsLabel")));
    lblAvailable->setBuddy(m_tvAvailable);
    lblAssigned->setBuddy(m_tvAssigned);
    m_tvAvailable->setAccessibleName(lblAvailable->text());
    m_tvAssigned->setAccessibleName(lblAssigned->text());
    for (VLColumnsTableView *list : { m_tvAvailable, m_tvAssigned })
        list->setMinimumSize(220, 280);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(lblAvailable, 0, 0);
    grid->addWidget(lblAssigned, 0, 2);
    grid->addWidget(m_tvAvailable, 1, 0);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnShow);
    buttons->addWidget(m_btnRemove);
    buttons->addSpacing(12);
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnReset);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_tvAssigned, 1, 2);
    contentLayout()->addLayout(grid);
    setTabOrder(m_tvAvailable, m_btnShow);
    setTabOrder(m_btnShow, m_btnRemove);
    setTabOrder(m_btnRemove, m_btnAdd);
    setTabOrder(m_btnAdd, m_btnReset);
    setTabOrder(m_btnReset, m_tvAssigned);

    m_available = allColumns();
    m_assigned = config->columnsForTableWithName(m_tableName).value_or(ColumnList());
    m_assigned.removeAll(nullptr);
    updateAvailableColumns();

    // Only the shown list takes drops; a shown column dragged off it goes
    // back to the available ones, an available one dragged off stays.
    m_tvAssigned->moveRows = [this](const QList<qsizetype> &rows, qsizetype toRow) { moveAssigned(rows, toRow); };
    m_tvAssigned->insertRowsFrom = [this](VLColumnsTableView *source, const QList<qsizetype> &rows, qsizetype toRow) {
        if (source == m_tvAvailable)
            insertFromAvailable(rows, toRow);
    };
    m_tvAssigned->shouldDeleteRows = [this](const QList<qsizetype> &rows) { return returnAssigned(rows); };
    m_tvAvailable->shouldDeleteRows = [](const QList<qsizetype> &) { return false; };
    for (VLColumnsTableView *list : { m_tvAvailable, m_tvAssigned }) {
        connect(list, &QListWidget::itemDoubleClicked, this,
            [this, list](QListWidgetItem *item) { showColumnProps(list, list->row(item)); });
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            const QList<qsizetype> rows = list->selectedRows();
            if (!rows.isEmpty() && m_currentController && m_currentController->popoverVisible())
                showColumnProps(list, int(rows.constFirst()));
            m_btnRemove->setEnabled(!m_tvAssigned->selectedRows().isEmpty());
            m_btnShow->setEnabled(!m_tvAvailable->selectedRows().isEmpty());
        });
    }
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { addColumn(); });
    connect(m_btnShow, &QPushButton::clicked, this, [this] { showColumns(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { removeColumns(); });
    connect(m_btnReset, &QPushButton::clicked, this, [this] { resetColumns(); });
    // A title changed in the popover shows in the lists.
    VLNotificationCenter::defaultCenter().addObserver(
        VLColumnsDidChangeNotification, config->document(), [this](const VLNotification &) { reload(); }, this);
    reload();
}

VLManageColumnsController::~VLManageColumnsController()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

VLManageColumnsController::ColumnList VLManageColumnsController::allColumns() const
{
    ColumnList columns = m_config->sortedStandardColumns() + m_config->sortedCustomColumns();
    columns.removeAll(nullptr);
    std::stable_sort(columns.begin(), columns.end(), columnsByTitle);
    return columns;
}

void VLManageColumnsController::updateAvailableColumns()
{
    m_available.removeIf([this](const auto &column) { return m_assigned.contains(column); });
}

void VLManageColumnsController::sortAvailable()
{
    std::stable_sort(m_available.begin(), m_available.end(), columnsByTitle);
}

void VLManageColumnsController::reload()
{
    const auto fill = [](VLColumnsTableView *list, const ColumnList &columns) {
        QStringList titles;
        for (const auto &column : columns)
            titles << column->caption();
        // Selections survive a refill of the same titles (a popover edit).
        list->setColumnTitles(titles);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setToolTip(columns.at(row)->isCustomColumn() ? QString() : columns.at(row)->localizedDescription());
    };
    fill(m_tvAvailable, m_available);
    fill(m_tvAssigned, m_assigned);
    okButton()->setEnabled(true);
    m_btnRemove->setEnabled(!m_tvAssigned->selectedRows().isEmpty());
    m_btnShow->setEnabled(!m_tvAvailable->selectedRows().isEmpty());
}

void VLManageColumnsController::addColumn()
{
    hideColumnProps();
    VLPresentation &presentation = VLPresentation::of(*m_config->project());
    std::shared_ptr<VLColumnDescription> column;
    if (m_config->columnPrefix() == QLatin1String("VLTask"))
        column = presentation.addNewTaskCustomColumn();
    else if (m_config->columnPrefix() == QLatin1String("VLResource"))
        column = presentation.addNewResourceCustomColumn();
    if (!column)
        return;
    m_assigned.append(column);
    reload();
    m_tvAssigned->clearSelection();
    m_tvAssigned->setCurrentRow(int(m_assigned.size() - 1));
    m_tvAssigned->setFocus();
    showColumnProps(m_tvAssigned, int(m_assigned.size() - 1));
}

void VLManageColumnsController::showColumns()
{
    hideColumnProps();
    insertFromAvailable(m_tvAvailable->selectedRows(), m_assigned.size());
}

void VLManageColumnsController::removeColumns()
{
    hideColumnProps();
    const QList<qsizetype> rows = m_tvAssigned->selectedRows();
    if (rows.isEmpty())
        return;
    returnAssigned(rows);
}

void VLManageColumnsController::resetColumns()
{
    hideColumnProps();
    m_available = allColumns();
    m_assigned.clear();
    for (const QString &identifier : m_config->standardColumnNamesForTableWithName(m_tableName))
        if (auto column = m_config->columnDescriptionForColumnWithName(identifier))
            m_assigned.append(column);
    updateAvailableColumns();
    reload();
    m_tvAvailable->clearSelection();
    m_tvAssigned->clearSelection();
}

void VLManageColumnsController::moveAssigned(const QList<qsizetype> &dragged, qsizetype toRow)
{
    const QList<qsizetype> rows = columnsSortedRows(dragged);
    ColumnList moved;
    for (const qsizetype row : rows) {
        if (row >= 0 && row < m_assigned.size()) {
            moved.append(m_assigned.at(row));
            if (row < toRow)
                --toRow;
        }
    }
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (*it >= 0 && *it < m_assigned.size())
            m_assigned.removeAt(*it);
    toRow = std::clamp<qsizetype>(toRow, 0, m_assigned.size());
    for (qsizetype i = 0; i < moved.size(); ++i)
        m_assigned.insert(toRow + i, moved.at(i));
    reload();
    m_tvAssigned->clearSelection();
    for (qsizetype i = 0; i < moved.size(); ++i)
        m_tvAssigned->item(int(toRow + i))->setSelected(true);
}

void VLManageColumnsController::insertFromAvailable(const QList<qsizetype> &dragged, qsizetype toRow)
{
    ColumnList moved;
    for (const qsizetype row : columnsSortedRows(dragged))
        if (row >= 0 && row < m_available.size())
            moved.append(m_available.at(row));
    if (moved.isEmpty())
        return;
    toRow = std::clamp<qsizetype>(toRow, 0, m_assigned.size());
    for (qsizetype i = 0; i < moved.size(); ++i)
        m_assigned.insert(toRow + i, moved.at(i));
    updateAvailableColumns();
    reload();
    m_tvAvailable->clearSelection();
    m_tvAssigned->clearSelection();
    for (qsizetype i = 0; i < moved.size(); ++i)
        m_tvAssigned->item(int(toRow + i))->setSelected(true);
    m_tvAssigned->setFocus();
}

bool VLManageColumnsController::returnAssigned(const QList<qsizetype> &dragged)
{
    const QList<qsizetype> rows = columnsSortedRows(dragged);
    for (const qsizetype row : rows)
        if (row >= 0 && row < m_assigned.size())
            m_available.append(m_assigned.at(row));
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        if (*it >= 0 && *it < m_assigned.size())
            m_assigned.removeAt(*it);
    sortAvailable();
    reload();
    m_tvAssigned->clearSelection();
    return true;
}

void VLManageColumnsController::showColumnProps(VLColumnsTableView *list, int row)
{
    const ColumnList &columns = list == m_tvAvailable ? m_available : m_assigned;
    if (row < 0 || row >= columns.size())
        return;
    const auto &column = columns.at(row);
    VLColumnPropsController *controller = VLColumnPropsController::controllerForColumn(*column);
    if (controller != m_currentController) {
        hideColumnProps();
        m_currentController = controller;
    }
    const QRect rowRect = list->visualItemRect(list->item(row));
    controller->showAsPopoverForLibrary(list->viewport(), rowRect, column, m_config->project());
    list->setFocus();
}

void VLManageColumnsController::hideColumnProps()
{
    if (m_currentController && m_currentController->popoverVisible())
        m_currentController->hidePopover();
    m_currentController = nullptr;
}

void VLManageColumnsController::applySheet()
{
    m_config->setColumns(m_assigned, m_tableName);
}

void VLManageColumnsController::sheetDidEnd(int)
{
    hideColumnProps();
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}
