#include "VLCostRateTablesEditor.h"

#include "VLICUDateFormat.h"
#include "VLDateTime.h"
#include "VLCommons.h"
#include "VLErrorPopover.h"
#include "VLICUNumberFormat.h"
#include "VLInspectorForm.h"
#include "VLLocalizedString.h"
#include "VLPlanFormatters.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLSegmentedControl.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <cmath>

namespace {

const QString costRateTablesKind = QStringLiteral("VLCostRateTablesEditor");

QString costRateErrorText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(key));
}

// A period starts on a day: its date is shown and read without a time.
QString costRatePeriodText(VLDateTime date, const VLProject *project)
{
    const VLICUDateFormat *format = project->formatters().sharedShortDateFormatter();
    const QDateTime value = dateFromVLDateTime(date);
    return format ? format->format(value) : value.date().toString(Qt::ISODate);
}

std::optional<VLDateTime> costRatePeriodDate(const QString &text, const VLProject *project)
{
    const VLICUDateFormat *format = project->formatters().sharedShortDateFormatter();
    std::optional<QDateTime> value = format ? format->parse(text.trimmed()) : std::nullopt;
    if (!value || !value->isValid()) {
        const QDate iso = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!iso.isValid())
            return std::nullopt;
        value = QDateTime(iso, QTime(0, 0), QTimeZone::utc());
    }
    return stripTime(VLDateTimeFromDate(*value));
}

std::optional<double> costRateAmount(const QString &text, const VLProject *project)
{
    const VLICUNumberFormat *currency = project ? project->formatters().sharedCurrencyFormatter() : nullptr;
    if (currency) {
        if (const std::optional<double> amount = currency->parse(text))
            return amount;
    }
    bool ok = false;
    const double plain = QLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(plain) ? std::optional<double>(plain) : std::nullopt;
}

} // namespace

bool VLCostRateTablesEditor::runForResource(QWidget *window, VLProject *project, VLResource *resource)
{
    if (!window || !project || !resource)
        return false;
    if (VLSheetController *open = visibleSheet(window, costRateTablesKind)) {
        open->raise();
        return false;
    }
    return beginSheet(new VLCostRateTablesEditor(window, project, resource));
}

VLCostRateTablesEditor *VLCostRateTablesEditor::visibleEditor(QWidget *window)
{
    return dynamic_cast<VLCostRateTablesEditor *>(visibleSheet(window, costRateTablesKind));
}

VLCostRateTablesEditor::VLCostRateTablesEditor(QWidget *window, VLProject *project, VLResource *resource)
    : VLSheetController(window, costRateTablesKind, QStringLiteral("VLInspectorsStrings"))
    , m_project(project)
    , m_resource(resource)
    , m_holder(resource->shared_from_this())
{
    for (int index = 0; index < VLResource::VLCostRateTableCount; ++index) {
        VLResourceCostRateTable copy;
        for (const auto &row : resource->costRateTableAtIndex(quint64(index)))
            copy.append(row->copy());
        if (copy.isEmpty())
            copy.append(VLResourceCostRateTableItem::costRateTableItem());
        m_rateTables.append(copy);
    }
    setSheetTitle(localized(QStringLiteral("CostRateTableTitle")) + QStringLiteral(" – ") + resource->name());

    m_selector = new VLSegmentedControl;
    m_selector->setObjectName(QStringLiteral("costRateTableSelector"));
    VLSegmentedCell cell;
    cell.setSegmentCount(VLResource::VLCostRateTableCount);
    cell.setTrackingMode(VLSegmentedCell::TrackingMode::SelectOne);
    const char *segmentKeys[] = { "CostRateTableA", "CostRateTableB", "CostRateTableC", "CostRateTableD",
        "CostRateTableE" };
    for (int segment = 0; segment < VLResource::VLCostRateTableCount; ++segment) {
        cell.setLabel(VLInspectorText(segmentKeys[segment]), segment);
        cell.setTag(segment, segment);
        cell.setWidth(36, segment);
    }
    cell.setSelectedSegment(0);
    m_selector->setCell(cell);
    m_selector->setFocusPolicy(Qt::StrongFocus);
    m_selector->setAccessibleName(localized(QStringLiteral("CostRateTableTitle")));
    m_selector->setSelectionAction([this] { selectTable(m_selector->selectedSegment()); });
    auto *selectorRow = new QHBoxLayout;
    selectorRow->addStretch(1);
    selectorRow->addWidget(m_selector);
    selectorRow->addStretch(1);
    contentLayout()->addLayout(selectorRow);

    m_table = new QTableWidget(0, ColumnCount);
    m_table->setObjectName(QStringLiteral("costRateTable"));
    m_table->setAccessibleName(localized(QStringLiteral("CostRateTableTitle")));
    const char *headerKeys[] = { "CostRateTableEffectiveDate", "CostRateTableStandardRate", "CostRateTableOvertimeRate",
        "CostRateTablePerUseCost" };
    QStringList headers;
    for (const char *key : headerKeys)
        headers.append(localized(QString::fromLatin1(key)));
    m_table->setHorizontalHeaderLabels(headers);
    for (int column = 0; column < ColumnCount; ++column)
        m_table->horizontalHeaderItem(column)->setToolTip(headers[column]);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setMinimumSize(520, 180);
    QObject::connect(m_table, &QTableWidget::itemSelectionChanged, this, [] { VLErrorPopover::closePopover(); });
    contentLayout()->addWidget(m_table, 1);

    m_add = new QPushButton(QStringLiteral("+"));
    m_add->setObjectName(QStringLiteral("costRateTableAddButton"));
    m_add->setAccessibleName(localized(QStringLiteral("CostRateTableAdd")));
    m_add->setToolTip(m_add->accessibleName());
    m_remove = new QPushButton(QStringLiteral("−"));
    m_remove->setObjectName(QStringLiteral("costRateTableRemoveButton"));
    m_remove->setAccessibleName(localized(QStringLiteral("CostRateTableRemove")));
    m_remove->setToolTip(m_remove->accessibleName());
    for (QPushButton *button : { m_add, m_remove })
        button->setFixedWidth(32);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch(1);
    contentLayout()->addLayout(buttons);
    QObject::connect(m_add, &QPushButton::clicked, this, [this] { addPeriod(); });
    QObject::connect(m_remove, &QPushButton::clicked, this, [this] {
        const QModelIndexList rows = m_table->selectionModel()->selectedRows();
        deletePeriod(rows.isEmpty() ? -1 : rows.first().row());
    });
    okButton()->setText(localized(QStringLiteral("CostRateTableOK")));
    cancelButton()->setText(localized(QStringLiteral("CostRateTableCacel")));
    reloadTable();
}

void VLCostRateTablesEditor::selectTable(int index)
{
    if (index < 0 || index >= m_rateTables.size() || !endCellEditing())
        return;
    m_current = index;
    if (m_selector->selectedSegment() != index)
        m_selector->setSelectedSegment(index);
    reloadTable();
    m_table->selectRow(0);
}

QString VLCostRateTablesEditor::cellText(int row, Column column) const
{
    if (row < 0 || row >= current().size())
        return QString();
    const VLResourceCostRateTableItem &period = *current().at(row);
    const VLResourceKind type = m_resource->type();
    switch (column) {
    case StartDate:
        return isDate(period.startDate()) && period.startDate() != lastDate
            ? costRatePeriodText(period.startDate(), m_project)
            : QString();
    case StandardRate:
        return VLResource::rateStringValueWithRate(period.standardRate(), period.standardRateFormat(), type, m_project);
    case OvertimeRate:
        return VLResource::rateStringValueWithRate(period.overtimeRate(), period.overtimeRateFormat(), type, m_project);
    case PerUseCost: {
        const VLICUNumberFormat *currency = m_project->formatters().sharedCurrencyFormatter();
        return currency ? currency->format(period.costPerUse()) : QString::number(period.costPerUse());
    }
    default:
        return QString();
    }
}

QLineEdit *VLCostRateTablesEditor::cellField(int row, Column column) const
{
    return qobject_cast<QLineEdit *>(m_table->cellWidget(row, column));
}

void VLCostRateTablesEditor::reloadTable()
{
    m_table->setRowCount(0);
    m_table->setRowCount(int(current().size()));
    const bool work = m_resource->type() == VLResourceKind::Work;
    for (int row = 0; row < current().size(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            auto *field = new QLineEdit(cellText(row, Column(column)));
            field->setFrame(false);
            field->setProperty("costRateTableColumn", column);
            field->setAccessibleName(m_table->horizontalHeaderItem(column)->text());
            // The base period has no start date of its own; the overtime rate
            // is a work resource's only.
            field->setEnabled(!(column == StartDate && row == 0) && (column != OvertimeRate || work));
            QObject::connect(field, &QLineEdit::editingFinished, this, [this, field] { commitCell(field); });
            field->installEventFilter(this);
            m_table->setCellWidget(row, column, field);
        }
    }
}

QString VLCostRateTablesEditor::refusalForCell(int row, Column column, const QString &text) const
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("ValueNotEmpty");
    if (column == StartDate) {
        const std::optional<VLDateTime> read = costRatePeriodDate(text, m_project);
        if (!read)
            return QStringLiteral("ValueNotDate");
        const VLDateTime date = *read;
        if (!isDate(date) || date == lastDate)
            return QStringLiteral("ValueNotEmpty");
        // Only the period before bounds the date; the next one is not asked.
        if (row > 0 && row <= current().size() && current().at(row - 1)->startDate() >= date
            && isDate(current().at(row - 1)->startDate()))
            return QStringLiteral("DateValueGreaterThanPreviousValue");
        return QString();
    }
    if (column == PerUseCost) {
        const std::optional<double> amount = costRateAmount(text, m_project);
        if (!amount)
            return QStringLiteral("ValueNotNumber");
        return *amount < 0 ? QStringLiteral("ValueGreaterOrEqualThanZero") : QString();
    }
    VLUnitFormat format = VLUnitFormat::Hours;
    bool readable = false;
    const double rate = VLResource::rateFromStringValue(text, &format, m_resource->type(), m_project, &readable);
    // A text without a number is refused, never taken as a rate of 0.
    if (!readable)
        return QStringLiteral("ValueNotNumber");
    return rate < 0 ? QStringLiteral("ValueGreaterOrEqualThanZero") : QString();
}

void VLCostRateTablesEditor::takeCellText(int row, Column column, const QString &text)
{
    if (row < 0 || row >= current().size() || text.trimmed().isEmpty())
        return;
    VLResourceCostRateTableItem &period = *current()[row];
    if (column == StartDate) {
        const std::optional<VLDateTime> read = costRatePeriodDate(text, m_project);
        if (row == 0 || !read)
            return;
        const VLDateTime date = *read;
        if (!isDate(date) || date == lastDate || date == period.startDate())
            return;
        VLResourceCostRateTableItem &previous = *current()[row - 1];
        if (isDate(previous.startDate()) && date < previous.startDate())
            return;
        previous.setEndDate(date);
        period.setStartDate(date);
        return;
    }
    if (column == PerUseCost) {
        if (const std::optional<double> amount = costRateAmount(text, m_project))
            period.setCostPerUse(*amount);
        return;
    }
    VLUnitFormat format = VLUnitFormat::Hours;
    bool readable = false;
    const double rate = VLResource::rateFromStringValue(text, &format, m_resource->type(), m_project, &readable);
    if (!readable)
        return;
    if (column == StandardRate) {
        period.setStandardRate(rate);
        period.setStandardRateFormat(format);
    } else {
        period.setOvertimeRate(rate);
        period.setOvertimeRateFormat(format);
    }
}

bool VLCostRateTablesEditor::commitCell(QLineEdit *field)
{
    if (!field || !field->isModified())
        return true;
    int row = -1;
    int column = field->property("costRateTableColumn").toInt();
    for (int r = 0; r < m_table->rowCount() && row < 0; ++r) {
        if (m_table->cellWidget(r, column) == field)
            row = r;
    }
    if (row < 0)
        return true;
    const QString refusal = refusalForCell(row, Column(column), field->text());
    if (!refusal.isEmpty()) {
        VLInspectorShowRefusal(field, costRateErrorText(refusal.toLatin1().constData()));
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    VLErrorPopover::closePopover();
    takeCellText(row, Column(column), field->text());
    field->setModified(false);
    field->setText(cellText(row, Column(column)));
    return true;
}

bool VLCostRateTablesEditor::endCellEditing()
{
    auto *field = qobject_cast<QLineEdit *>(focusWidget());
    if (!field || field->property("costRateTableColumn").isNull())
        return true;
    return commitCell(field);
}

void VLCostRateTablesEditor::addPeriod()
{
    if (!endCellEditing())
        return;
    VLErrorPopover::closePopover();
    VLResourceCostRateTable &table = current();
    VLResourceCostRateTableItem &last = *table.last();
    const VLDateTime lastStart = last.startDate();
    const VLDateTime start = isDate(lastStart) && lastStart != lastDate ? lastStart + 1440
                                                                        : stripTime(m_project->currentDate());
    last.setEndDate(start);
    auto period = VLResourceCostRateTableItem::costRateTableItem();
    period->setStartDate(start);
    table.append(period);
    reloadTable();
    const int row = int(table.size()) - 1;
    m_table->selectRow(row);
    if (QLineEdit *date = cellField(row, StartDate)) {
        date->setFocus(Qt::OtherFocusReason);
        date->selectAll();
    }
}

bool VLCostRateTablesEditor::deletePeriod(int row)
{
    if (!endCellEditing())
        return false;
    VLErrorPopover::closePopover();
    VLResourceCostRateTable &table = current();
    if (row < 0 || row >= table.size())
        return false;
    if (row == 0) {
        QWidget *anchor = cellField(0, StartDate);
        VLInspectorShowRefusal(anchor ? anchor : m_table,
            VLInspectorText("CostRateTableCannotDeleteStandard"));
        return false;
    }
    if (row == table.size() - 1)
        table[row - 1]->setEndDate(lastDate);
    else
        table[row - 1]->setEndDate(table[row]->endDate());
    table.removeAt(row);
    reloadTable();
    m_table->selectRow(std::min(row, int(table.size()) - 1));
    return true;
}

bool VLCostRateTablesEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (field && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            commitCell(field);
            return true;
        }
    }
    return VLSheetController::eventFilter(watched, event);
}

bool VLCostRateTablesEditor::validateSheet()
{
    return endCellEditing();
}

void VLCostRateTablesEditor::applySheet()
{
    VLErrorPopover::closePopover();
    // One undo step, even when nothing was changed; the resource has the
    // plan recalculated once.
    m_resource->setCostRateTables(m_rateTables, VLChange::RegisterUndo | VLChange::Notify);
}
