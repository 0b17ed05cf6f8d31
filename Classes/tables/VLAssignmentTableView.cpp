#include "VLAssignmentTableView.h"

#include "VLAssignment.h"
#include "VLDateFormatter.h"
#include "VLDatePickerGridCell.h"
#include "VLDateTime.h"
#include "VLICUDateFormat.h"
#include "VLPlanFormatters.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTextGridCell.h"
#include "VLTextView.h"

#include <cmath>

VLAssignmentTableView::VLAssignmentTableView(QWidget *parent)
    : VLTableView(parent)
    , m_headerStyleName(VLResourceAssignmentsStyleTypeKey)
    , m_contentStyleName(VLResourceAssignmentsStyleTypeKey)
{
    setColumnEndSpace(0);
    setShouldCallWillDrawMessages(true);
    setShouldShowColumnMenu(false);
    setAllowsMultipleSelection(true);
    setAllowsRowSizing(false);
    setAllowsRowMoving(false);
    setAllowsColReordering(false);
    setAllowsColSizing(false);
    setAllowsColSelection(false);
    setShouldUseAttentionColor(false);
}

VLAssignmentTableView::~VLAssignmentTableView()
{
    m_entries.clear();
    mutableRowInfos().clear();
}

void VLAssignmentTableView::setHeaderStyleName(const QString &name)
{
    if (name == m_headerStyleName)
        return;
    m_headerStyleName = name;
    if (VLStyleManager *styles = styleManager()) {
        setHeaderStyle(styles->standardStyleWithName(name));
        onHeaderStyleDidChange();
    }
}

void VLAssignmentTableView::setContentStyleName(const QString &name)
{
    m_contentStyleName = name;
}

void VLAssignmentTableView::reloadData()
{
    std::vector<VLRowInfo> &rows = mutableRowInfos();
    rows.clear();
    VLStyleManager *styles = styleManager();
    const std::shared_ptr<VLStyle> style = styles ? styles->standardStyleWithName(m_contentStyleName) : nullptr;
    if (style) {
        if (style->minimumRowHeight() < 1)
            style->updateMinimumRowHeight();
        if (style->minimumRowHeight() >= 1)
            setDefaultRowHeight(quint64(style->minimumRowHeight()));
    }
    const double scale = scaleFactor();
    const double scaledDefault = std::ceil(double(defaultRowHeight()) * scale);
    setScaledDefaultRowHeight(scaledDefault);
    const quint64 lineWidth = horizontalLineWidth();
    rows.reserve(size_t(m_entries.size()));
    quint64 y = 0;
    for (const std::shared_ptr<VLAssignment> &assignment : m_entries) {
        VLRowInfo info;
        info.setEntry(assignment.get());
        info.setRowIndex(quint64(rows.size()));
        info.setScaleFactor(scale);
        info.setRowStyle(style);
        info.setRowHeight(quint32(defaultRowHeight()));
        info.setCustomRowHeight(0);
        info.updateMinHeight();
        info.setRowOriginY(y);
        info.setScaledRowHeight(quint32(scaledDefault));
        y += info.scaledRowHeight() + lineWidth;
        rows.push_back(std::move(info));
    }
    VLTableView::reloadData();
}

void VLAssignmentTableView::applyPlaceholders(VLTextGridCell *cell, const VLEntry *entry) const
{
    if (!cell)
        return;
    if (!entry) {
        cell->setPlacehoderString(QString());
        return;
    }
    const QString placeholder = placeholderFor(entry, cell->identifier());
    cell->setPlacehoderString(placeholder);
    auto *dateCell = dynamic_cast<VLDatePickerGridCell *>(cell);
    if (!dateCell || placeholder.isEmpty())
        return;
    // The cell reads the text as typed dates; the default columns write
    // the plan's long date, which is read back with its own format.
    QVariant parsed;
    QString error;
    QDateTime date;
    if (dateCell->dateFormatter().getObjectValue(&parsed, placeholder, &error))
        date = parsed.toDateTime();
    const VLProject *plan = project();
    if (!date.isValid() && plan && plan->formatters().sharedLongDateFormatter())
        date = plan->formatters().sharedLongDateFormatter()->parse(placeholder).value_or(QDateTime());
    if (date.isValid())
        dateCell->setDefaultDate(VLDateTimeFromDate(date));
}

QString VLAssignmentTableView::placeholderFor(const VLEntry *entry, const QString &identifier)
{
    // "VLAssignmentEditedUnits" shows the value of "VLAssignmentDefaultUnits".
    const QString defaultColumn
        = QString(identifier).replace(QLatin1String("Edited"), QLatin1String("Default"), Qt::CaseInsensitive);
    return entry ? entry->valueForColumn(defaultColumn).toString() : QString();
}

QString VLAssignmentTableView::accessibleTextForCell(qint64 row, qint64 column) const
{
    const QString text = VLTableView::accessibleTextForCell(row, column);
    if (!text.isEmpty() || column < 0 || column >= qint64(headerCells().size()))
        return text;
    return placeholderFor(entryAtIndex(row), headerCells()[size_t(column)]->identifier());
}

void VLAssignmentTableView::willDrawCell(VLTextGridCell *cell, qint64, qint64, const VLRowInfo *info)
{
    applyPlaceholders(cell, info ? info->entry() : nullptr);
}

void VLAssignmentTableView::initFocusedCell()
{
    VLTableView::initFocusedCell();
    const qint64 row = focusedCell().y;
    if (row >= 0 && row < rowCount())
        applyPlaceholders(currentFocusedCell(), entryAtIndex(row));
}

void VLAssignmentTableView::validateEditing()
{
    VLTextView *editor = currentEditor();
    VLTextGridCell *cell = currentTextCell();
    if (!editor || !cell)
        return;
    const QString text = editor->toPlainText();
    const qint64 row = focusedCell().y;
    const qint64 column = focusedCell().x;
    QVariant value;
    QString message;
    // A refusal shows its popover at the cell; nothing is written.
    if (!isEntryAcceptable(text, &value, &message, row, column))
        return;
    cell->setObjectValue(value);
    setRectForPopover(rectForCellAtRow(row, column));
    if (VLEntry *entry = entryAtIndex(row))
        entry->setValue(value, cell->identifier(), VLChange::Notify | VLChange::RegisterUndo, nullptr);
}

void VLAssignmentTableView::onEntryDidChange(const VLNotification &)
{
    update(visibleRect().toAlignedRect());
}
