// The usage grid's structure: creation, binding to the document and its
// usage configuration, the detail types, the geometry of detail rows and
// period columns, and the partner operations through which the table leads.
#include "VLUsageDetailView.h"

#include "VLCellStyle.h"
#include "VLClipView.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLFixedVerticalCell.h"
#include "VLGridColumn.h"
#include "VLHeaderGridCell.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLScrollView.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTextGridCell.h"
#include "VLTimelineFooterGlyphs.h"
#include "VLTimelineHeaderView.h"
#include "VLUsageCornerView.h"
#include "VLUsageDetailValue.h"
#include "VLUsageIndikatorView.h"
#include "VLUsageViewDisplayConfig.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

namespace {

const QString usageDetailStrings = QStringLiteral("VLUsageDetailViewStrings");
const QString usageDetailBarStrings = QStringLiteral("VLBarViewStrings");
constexpr double usageDetailInitialHeaderHeight = 54;
constexpr double usageDetailInitialIndikatorWidth = 60;

const VLTimelineGeometry &usageDetailNoTimeline()
{
    static const VLTimelineGeometry geometry;
    return geometry;
}

// The least height of one detail row of the record: its usage style's
// text, else the fallback.
double usageDetailMinimumHeight(const VLRowInfo *info, double fallback)
{
    if (info && info->rowStyle() && info->rowStyle()->usageDetailStyle()
        && info->rowStyle()->usageDetailStyle()->minimumRowHeight() > 0)
        return info->rowStyle()->usageDetailStyle()->minimumRowHeight();
    return fallback;
}

double usageDetailTextWidth(const QString &text, const std::shared_ptr<VLStyle> &style)
{
    QFont font = smallSystemFont();
    if (style && style->cellStyle()) {
        if (const std::optional<QFont> own = style->cellStyle()->font())
            font = *own;
    }
    return std::trunc(QFontMetricsF(font).horizontalAdvance(text));
}

} // namespace

// ---- Detail types ----

QStringList VLUsageDetailView::detailTypeCatalogue()
{
    return VLGridAssignmentColumns::detailUsageColumnNames();
}

bool VLUsageDetailView::detailTypeNeedsBaseline(const QString &identifier)
{
    return identifier == QLatin1String("VLUsageDetailBaseWork") || identifier == QLatin1String("VLUsageDetailBaseCost")
        || identifier == QLatin1String("VLUsageDetailWorkVariance")
        || identifier == QLatin1String("VLUsageDetailCostVariance");
}

// ---- Creation ----

VLUsageDetailView::VLUsageDetailView(const QRect &frame, QWidget *parent)
    : VLGridView(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    if (!frame.isNull())
        setGeometry(frame);
    setHeaderHeights(usageDetailInitialHeaderHeight, usageDetailInitialHeaderHeight);
    setColumnEndSpace(0);
    setAllowsMultipleSelection(false);
    setMinimumViewSize(QSizeF(0, 0));

    m_timelineView = new VLUsageTimelineHeaderView(this);
    m_timelineView->setGeometry(QRect(0, 0, std::max(width(), 1), int(usageDetailInitialHeaderHeight)));
    m_indikatorView = new VLUsageIndikatorView(QRect(0, 0, int(usageDetailInitialIndikatorWidth), std::max(height(), 1)));
    m_indikatorView->setUsageView(this);
    m_cornerView = new VLUsageCornerView(
        QRect(0, 0, int(usageDetailInitialIndikatorWidth), int(usageDetailInitialHeaderHeight)));
    m_cornerView->setUsageView(this);

    m_indikatorCell = std::make_unique<VLFixedVerticalCell>();
    m_cornerViewTitleCell = std::make_unique<VLHeaderGridCell>();
    m_cornerViewTitleCell->setWidth(quint64(usageDetailInitialIndikatorWidth));
    m_cornerViewTitleCell->setStringValue(
        VLLocalizedString(usageDetailStrings, QStringLiteral("VLUsageDetails"), QStringLiteral("Details")));
    m_cornerViewTitleCell->setParagraphStyle(VLParagraphStyle { VLLeftTextAlignment, VLLineBreakByClipping });
    m_detailCells.reserve(5);

    buildDetailTypesMenu();
    buildFooter();
}

VLUsageDetailView::~VLUsageDetailView()
{
    if (m_headerStyleObserver)
        VLNotificationCenter::defaultCenter().removeObserver(m_headerStyleObserver);
    if (m_editor)
        m_editor->removeEventFilter(this);
    // The header hears nothing more, wherever the scroll view put it; the
    // edge views go with the grid.
    if (m_timelineView) {
        m_timelineView->setParentView(nullptr);
        delete m_timelineView;
    }
    delete m_indikatorView;
    delete m_cornerView;
    m_tableView = nullptr;
}

void VLUsageDetailView::buildDetailTypesMenu()
{
    m_detailTypesMenu = new QMenu(QStringLiteral("DetailTypesMenu"));
    m_detailTypesMenu->setFont(smallSystemFont());
    const VLColumnDictionary columns = VLGridAssignmentColumns::makeDetailUsageColumns();
    for (const QString &identifier : detailTypeCatalogue()) {
        if (identifier == VLGridAssignmentColumns::separatorName) {
            m_detailTypesMenu->addSeparator();
            continue;
        }
        const auto description = columns.value(identifier);
        QAction *item = m_detailTypesMenu->addAction(description ? description->caption() : identifier);
        item->setCheckable(true);
        item->setData(identifier);
        QObject::connect(item, &QAction::triggered, this, [this, item] { onUsageDetailClicked(item); });
    }
    // The corner owns the menu and opens it from its button; the indicator
    // strip opens it as its context menu.
    m_cornerView->setMenu(m_detailTypesMenu);
}

void VLUsageDetailView::buildFooter()
{
    VLMiniToolbarView *toolbar = toolbarView();
    const QColor glyphColor(70, 70, 70);
    const auto button = [&](VLTimelineFooterGlyph glyph, const char *tooltip, std::function<void()> action) {
        VLMiniToolbarButton *item = toolbar->addButtonWithImage(QIcon(VLTimelineFooterGlyphPixmap(glyph, glyphColor)),
            tooltip ? VLLocalizedString(usageDetailBarStrings, QString::fromLatin1(tooltip)) : QString(), nullptr);
        QObject::connect(item, &QAbstractButton::clicked, this, std::move(action));
        return item;
    };
    button(VLTimelineFooterGlyph::ZoomIn, "ZoomTimelineInTooltip", [this] { m_timelineView->zoomTimelineIn(); });
    button(VLTimelineFooterGlyph::ZoomOut, "ZoomTimelineOutTooltip", [this] { m_timelineView->zoomTimelineOut(); });
    button(VLTimelineFooterGlyph::Home, "ZoomTimelineActualTooltip", [this] { m_timelineView->zoomTimelineActual(); });
    VLMiniToolbarButton *range = button(VLTimelineFooterGlyph::Filter, "ToggleCustomTimelineRangeTooltip",
        [this] { m_timelineView->toggleCustomTimeRange(m_customTimelineRangeButton); });
    // While the custom range is on, the glyph shows in the shared blue.
    range->setCheckable(true);
    range->setChecked(false);
    QIcon rangeIcon(VLTimelineFooterGlyphPixmap(VLTimelineFooterGlyph::Filter, glyphColor));
    rangeIcon.addPixmap(VLTimelineFooterGlyphPixmap(VLTimelineFooterGlyph::Filter, QColor(36, 108, 245)), QIcon::Normal, QIcon::On);
    range->setIcon(rangeIcon);
    m_customTimelineRangeButton = range;
    toolbar->addSeparator();
    VLMiniToolbarButton *gear = button(VLTimelineFooterGlyph::Gear, "TimelineOptionsTooltip", [] {});
    QObject::connect(gear, &QAbstractButton::clicked, this, [this, gear] { m_timelineView->onTimelineGearButtonClicked(gear); });
}

VLMiniToolbarButton *VLUsageDetailView::customTimelineRangeButton() const
{
    return m_customTimelineRangeButton;
}

// ---- Binding ----

VLUsageViewDisplayConfig *VLUsageDetailView::usageConfig() const
{
    return dynamic_cast<VLUsageViewDisplayConfig *>(displayConfig());
}

const VLTimelineGeometry &VLUsageDetailView::timelineGeometry() const
{
    return m_timelineView ? m_timelineView->geometry() : usageDetailNoTimeline();
}

void VLUsageDetailView::setDocument(VLDocument *document)
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    if (m_headerStyleObserver) {
        center.removeObserver(m_headerStyleObserver);
        m_headerStyleObserver = 0;
    }
    VLGridView::setDocument(document);
    m_timelineView->setDocument(document);
    if (document) {
        m_headerStyleObserver = center.addObserver(VLHeaderStyleDidChangedNotification, document,
            [this](const VLNotification &) { onHeaderStyleDidChange(); }, this);
    }
    m_cornerViewTitleCell->setCellStyle(headerStyle() ? headerStyle()->cellStyle().get() : nullptr);
    m_needsBaseline = false;
    m_detailCells.clear();
    uncheckAllDetails();
    if (VLProject *plan = project()) {
        if (auto *config = dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*plan).currentConfig())) {
            setDisplayConfig(config);
            rebuildDetailCells();
        }
    }
    m_timelineView->setScaleFactor(scaleFactor());
    if (m_timelineView->scaledHeaderHeight() > 0)
        setHeaderHeights(m_timelineView->headerHeight(), m_timelineView->scaledHeaderHeight());
    layoutEdgeViewsOfUsage();
    update();
    if (m_tableView)
        m_tableView->timelineHeightDidChange();
}

void VLUsageDetailView::setDisplayConfig(VLGridViewDisplayConfig *config)
{
    // The grid's binding takes the scale and the look; the selection is the
    // configuration's usage selection, not the table's.
    VLGridView::setDisplayConfig(config);
    takeConfigLook();
    VLUsageViewDisplayConfig *usage = usageConfig();
    m_selectedRows.clear();
    m_selectedCols.clear();
    m_selectedCells.clear();
    if (usage) {
        m_selectedRows = usage->selectedUsageRows();
        m_selectedCells = usage->selectedUsageCells();
        m_focusedCell = usage->focusedUsageCell();
        m_clickedCell = usage->clickedUsageCell();
        m_currentCell = usage->currentUsageCell();
        setFocusedRow(usage->focusedRow());
        setOldFocusedRow(usage->focusedRow());
    } else {
        m_focusedCell = m_clickedCell = m_currentCell = VLGridCoord();
        setFocusedRow(-1);
    }
    updateSelectionPath();
}

void VLUsageDetailView::takeConfigLook()
{
    auto *timeline = dynamic_cast<VLTimelineClientDisplayConfig *>(displayConfig());
    if (!timeline)
        return;
    m_drawsHorizontalLines = timeline->drawsHorizontalGridLines();
    m_drawsVerticalLines = timeline->drawsVerticalGridLines();
    const QColor background = timeline->effectiveBackgroundColor();
    toolbarView()->setBackgroundColor(background);
    toolbarView()->setInactiveBackgroundColor(background);
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->setBackgroundColor(background);
}

void VLUsageDetailView::onDisplayConfigDidChange(const VLNotification &notification)
{
    if (!displayConfig())
        return;
    if (notification.userInfo.value(VLChangedValueKey).toString() == VLDisplayConfigDetailColumnsKey) {
        usageDetailsDidChange();
        return;
    }
    if (displayConfig()->scaleFactor() != scaleFactor())
        setScaleFactor(displayConfig()->scaleFactor());
    takeConfigLook();
    update();
    m_indikatorView->update();
    m_cornerView->update();
}

void VLUsageDetailView::onHeaderStyleDidChange()
{
    VLStyleManager *manager = styleManager();
    if (!manager)
        return;
    setHeaderStyle(manager->standardStyleWithName(headerStyleName()));
    m_cornerViewTitleCell->setCellStyle(headerStyle() ? headerStyle()->cellStyle().get() : nullptr);
    // The strip stays as wide as the corner's title needs in the new font.
    const double before = m_scaledIndikatorWidth;
    updateIndikatorWidth();
    if (m_scaledIndikatorWidth != before)
        layoutEdgeViewsOfUsage();
    m_cornerView->update();
    m_indikatorView->update();
}

void VLUsageDetailView::currentLocaleDidChange(const VLNotification &)
{
    for (const auto &cell : m_detailCells)
        cell->currentLocaleDidChange();
    update();
}

void VLUsageDetailView::setTableView(VLTableView *table)
{
    m_tableView = table;
    if (!table)
        return;
    table->timelineHeightDidChange();
    updateMinimumViewSize();
}

bool VLUsageDetailView::willChangeActiveView(QWidget *newActiveView)
{
    if (newActiveView && m_tableView && newActiveView != m_tableView)
        unselectAll();
    return true;
}

bool VLUsageDetailView::validateSelector(const char *selector, QObject *sender) const
{
    return m_tableView ? m_tableView->validateSelector(selector, sender) : false;
}

// ---- Detail types ----

QStringList VLUsageDetailView::shownDetailIdentifiers() const
{
    QStringList identifiers;
    for (const auto &cell : m_detailCells)
        identifiers.append(cell->identifier());
    return identifiers;
}

void VLUsageDetailView::uncheckAllDetails()
{
    for (QAction *item : m_detailTypesMenu->actions())
        item->setChecked(false);
}

void VLUsageDetailView::setStateOfDetail(bool checked, const QString &identifier)
{
    for (QAction *item : m_detailTypesMenu->actions()) {
        if (item->data().toString() == identifier)
            item->setChecked(checked);
    }
}

void VLUsageDetailView::rebuildDetailCells()
{
    m_needsBaseline = false;
    m_detailCells.clear();
    uncheckAllDetails();
    VLUsageViewDisplayConfig *config = usageConfig();
    const quint64 width = quint64(std::max(0.0, timelineGeometry().columnWidth() - double(verticalLineWidth())));
    if (config) {
        for (const auto &description : config->detailColumns()) {
            if (!description)
                continue;
            std::unique_ptr<VLTextGridCell> cell = VLTextGridCell::cellWithClassName(description->cellClass());
            cell->setColumnDescription(description);
            cell->setIdentifier(description->identifier());
            cell->setParagraphStyle(VLParagraphStyle { qint32(description->dataAlignment()), VLLineBreakByTruncatingTail });
            cell->setWidth(width);
            cell->setIsEditable(!description->readOnly());
            cell->setIsEnabled(true);
            cell->setDocument(document());
            setStateOfDetail(true, description->identifier());
            if (detailTypeNeedsBaseline(description->identifier()))
                m_needsBaseline = true;
            m_detailCells.push_back(std::move(cell));
        }
    }
    updateIndikatorWidth();
}

void VLUsageDetailView::updateIndikatorWidth()
{
    // The widest of the corner's title in the header style and the shown
    // names in the summary-task style, and room beside it.
    VLStyleManager *styles = styleManager();
    const auto headerStyle = styles ? styles->standardStyleWithName(VLHeaderStyleTypeKey) : nullptr;
    const auto summaryStyle = styles ? styles->standardStyleWithName(VLTaskTypeSummaryKey) : nullptr;
    double widest = usageDetailTextWidth(m_cornerViewTitleCell->stringValue(), headerStyle);
    for (const auto &cell : m_detailCells) {
        if (const auto &description = cell->columnDescription())
            widest = std::max(widest, usageDetailTextWidth(description->caption(), summaryStyle));
    }
    m_indikatorWidth = widest + 15;
    m_scaledIndikatorWidth = std::ceil(m_indikatorWidth * scaleFactor());
}

void VLUsageDetailView::usageDetailsDidChange()
{
    rebuildDetailCells();
    layoutEdgeViewsOfUsage();
    unselectAll();
    // The table reloads the rows through the partner operations, which fit
    // every row to the new number of detail rows.
    if (m_tableView)
        m_tableView->reloadData();
    update();
}

void VLUsageDetailView::onUsageDetailClicked(QAction *item)
{
    VLUsageViewDisplayConfig *config = usageConfig();
    if (!config || !item)
        return;
    const QString identifier = item->data().toString();
    // The action has toggled its check mark already: the state before the
    // click decides. The configuration keeps its last detail type.
    const bool wasShown = shownDetailIdentifiers().contains(identifier);
    if (wasShown) {
        if (const auto shown = config->detailColumnWithName(identifier))
            config->removeDetailColumn(shown);
    } else {
        config->addDetailColumn(config->detailColumnWithName(identifier));
    }
    // The menu shows what the configuration holds.
    uncheckAllDetails();
    for (const QString &shown : shownDetailIdentifiers())
        setStateOfDetail(true, shown);
}

// ---- Index kinds and periods ----

bool VLUsageDetailView::getTableRowIndex(qint64 *tableRow, qint64 *detailIndex, qint64 detailRow) const
{
    const qint64 n = detailCount();
    if (n > 0 && detailRow >= 0 && detailRow < rowCount() * n) {
        *tableRow = detailRow / n;
        *detailIndex = detailRow % n;
        return true;
    }
    *tableRow = VLGridNotFound;
    *detailIndex = VLGridNotFound;
    return false;
}

qint64 VLUsageDetailView::getRowIndexForTableRowIndex(qint64 tableRow, qint64 detailIndex) const
{
    return tableRow * detailCount() + detailIndex;
}

qint32 VLUsageDetailView::timelineUnitType() const
{
    return timelineGeometry().bottomUnit();
}

std::pair<VLDateTime, VLDateTime> VLUsageDetailView::periodOfColumn(qint64 column) const
{
    const VLTimelineGeometry &timeline = timelineGeometry();
    const VLDateTime start = timeline.dateForColumn(quint64(std::max<qint64>(0, column)));
    return { start, addTimeUnits(start, qint64(timeline.tileFactor()), quint64(timeline.bottomUnit())) };
}

const VLRowInfo *VLUsageDetailView::entryRowInfo(qint64 tableRow) const
{
    if (tableRow < 0 || tableRow >= rowCount())
        return nullptr;
    return &rowInfos()[size_t(tableRow)];
}

VLEntry *VLUsageDetailView::entryOfDetailRow(qint64 detailRow) const
{
    qint64 tableRow = 0;
    qint64 detail = 0;
    if (!getTableRowIndex(&tableRow, &detail, detailRow))
        return nullptr;
    const VLRowInfo *info = entryRowInfo(tableRow);
    return info ? info->entry() : nullptr;
}

VLTextGridCell *VLUsageDetailView::valueCellForDetailRow(qint64 detailRow) const
{
    qint64 tableRow = 0;
    qint64 detail = 0;
    if (!getTableRowIndex(&tableRow, &detail, detailRow))
        return nullptr;
    return m_detailCells[size_t(detail)].get();
}

// ---- Geometry ----

quint32 VLUsageDetailView::detailRowHeightForRowHeight(quint32 height) const
{
    const qint64 n = detailCount();
    if (n <= 0)
        return height > 0 ? 0 : 0;
    const qint64 lines = (n - 1) * qint64(horizontalLineWidth());
    return quint32(std::max<qint64>(0, (qint64(height) - lines) / n));
}

qint64 VLUsageDetailView::columnCount() const
{
    const double columnWidth = timelineGeometry().columnWidth();
    if (!(columnWidth > 0))
        return 0;
    return qint64(std::ceil(canvasSize().width() / columnWidth));
}

QRectF VLUsageDetailView::rectForRow(qint64 row) const
{
    return rectForRow(row, canvasBounds());
}

double VLUsageDetailView::getColWidth(qint64) const
{
    return std::trunc(std::max(0.0, timelineGeometry().columnWidth() - double(verticalLineWidth())));
}

QRectF VLUsageDetailView::rectForColumn(qint64 column) const
{
    const VLTimelineGeometry &timeline = timelineGeometry();
    if (column < 0 || quint64(column) >= timeline.columnCount())
        return QRectF();
    const double w = timeline.columnWidth();
    return QRectF(double(column) * w, 0, w - double(verticalLineWidth()), canvasSize().height());
}

QRectF VLUsageDetailView::rectForColumn(qint64 column, const QRectF &clipRect) const
{
    const QRectF whole = rectForColumn(column);
    if (whole.isNull())
        return QRectF();
    return QRectF(whole.x(), clipRect.y(), whole.width(), clipRect.height());
}

QRectF VLUsageDetailView::rectForCellAtRow(qint64 detailRow, qint64 column) const
{
    qint64 tableRow = 0;
    qint64 detail = 0;
    if (column < 0 || quint64(column) >= timelineGeometry().columnCount()
        || !getTableRowIndex(&tableRow, &detail, detailRow))
        return QRectF();
    const QRectF columnRect = rectForColumn(column);
    const QRectF row = rectForRow(tableRow, columnRect);
    const double h = detailRowHeightForRowHeight(quint32(row.height()));
    return QRectF(columnRect.x(), row.y() + double(detail) * (h + double(horizontalLineWidth())), columnRect.width(), h);
}

qint64 VLUsageDetailView::columnIndexAtPoint(const QPointF &point) const
{
    const VLTimelineGeometry &timeline = timelineGeometry();
    if (point.x() < 0 || !(timeline.columnWidth() > 0))
        return VLGridNotFound;
    const qint64 column = qint64(std::floor(point.x() / timeline.columnWidth()));
    return quint64(column) < timeline.columnCount() ? column : VLGridNotFound;
}

qint64 VLUsageDetailView::entryRowAtPoint(const QPointF &point) const
{
    if (point.y() < 0 || rowCount() == 0)
        return VLGridNotFound;
    const VLRowInfo &last = rowInfos().back();
    const double bottom = double(last.rowOriginY()) + double(last.scaledRowHeight()) + double(horizontalLineWidth());
    if (std::trunc(point.y()) >= bottom)
        return VLGridNotFound;
    const qint64 row = VLGridView::rowIndexAtPoint(point);
    return row >= 0 && row < rowCount() ? row : VLGridNotFound;
}

qint64 VLUsageDetailView::rowIndexAtPoint(const QPointF &point) const
{
    const qint64 tableRow = entryRowAtPoint(point);
    const qint64 n = detailCount();
    if (tableRow == VLGridNotFound || n == 0)
        return VLGridNotFound;
    const VLRowInfo &info = rowInfos()[size_t(tableRow)];
    const double h = detailRowHeightForRowHeight(info.scaledRowHeight());
    const double w = double(horizontalLineWidth());
    qint64 detail = n - 1;
    for (qint64 k = 0; k < n; ++k) {
        if (point.y() < double(info.rowOriginY()) + double(k + 1) * (h + w)) {
            detail = k;
            break;
        }
    }
    return getRowIndexForTableRowIndex(tableRow, detail);
}

qint64 VLUsageDetailView::cellIndexAtPoint(const QPointF &point) const
{
    const qint64 row = rowIndexAtPoint(point);
    const qint64 column = columnIndexAtPoint(point);
    if (row == VLGridNotFound || column == VLGridNotFound)
        return VLGridNotFound;
    return cellIndexForRow(row, column);
}

qint64 VLUsageDetailView::cellIndexForRow(qint64 detailRow, qint64 column) const
{
    const qint64 columns = qint64(timelineGeometry().columnCount());
    if (detailRow < 0 || column < 0 || column >= columns || detailRow >= rowCount() * detailCount())
        return VLGridNotFound;
    return column + detailRow * columns;
}

bool VLUsageDetailView::getRowColumnForCellIndex(qint64 *detailRow, qint64 *column, qint64 index) const
{
    const qint64 columns = qint64(timelineGeometry().columnCount());
    if (columns == 0 || index < 0)
        return false;
    *detailRow = index / columns;
    *column = index % columns;
    return *detailRow < rowCount() * detailCount() && *column < columns;
}

QRectF VLUsageDetailView::contentBounds() const
{
    const VLTimelineGeometry &timeline = timelineGeometry();
    const double tableDefault = m_tableView ? m_tableView->scaledDefaultRowHeight() : scaledDefaultRowHeight();
    return QRectF(0, 0, timeline.columnWidth() * double(timeline.columnCount()),
                  std::max(0.0, canvasSize().height() - tableDefault));
}

void VLUsageDetailView::setFrameSize(const QSize &size)
{
    // In its clip view the grid stays as large as what shows: a larger size
    // asked for (the rows' and columns') is the canvas's. Alone, it is a
    // widget as large as Qt allows.
    if (!canvasClipView()) {
        const QSize old = this->size();
        VLGridView::setFrameSize(size.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
        if (this->size().width() != old.width()) {
            if (QWidget *aux = auxView())
                aux->resize(this->size().width(), aux->height());
        }
    }
    if (m_timelineView->scaledHeaderHeight() > 0)
        setHeaderHeights(m_timelineView->headerHeight(), m_timelineView->scaledHeaderHeight());
    canvasDidChange(false);
    updateSelectionPath();
}

void VLUsageDetailView::resizeEvent(QResizeEvent *event)
{
    // A view that resizes the grid to its own height (the table does) does
    // not change what shows: the clip view's size is the grid's.
    if (VLClipView *clip = canvasClipView(); clip && size() != clip->size()) {
        resize(clip->size());
        return;
    }
    VLGridView::resizeEvent(event);
    canvasDidChange(false);
    placeEditor();
}

void VLUsageDetailView::clipViewDidChangeFrameSize(VLClipView *, const QSize &size)
{
    m_timelineView->setVisibleWidth(double(size.width()));
    updateMinimumViewSize();
}

VLClipView *VLUsageDetailView::canvasClipView() const
{
    auto *clip = dynamic_cast<VLClipView *>(parentWidget());
    return clip && clip->documentView() == this ? clip : nullptr;
}

QSizeF VLUsageDetailView::canvasSize() const
{
    // As wide as the timeline and as tall as the table beside it (its empty
    // rows included), so that both scroll together; never smaller than
    // what shows.
    double height = 0;
    if (m_tableView)
        height = double(m_tableView->height());
    else if (rowCount() > 0)
        height = double(rowInfos().back().rowOriginY() + rowInfos().back().scaledRowHeight() + horizontalLineWidth());
    return QSizeF(std::max(timelineGeometry().frameWidth(), double(width())), std::max(height, double(this->height())));
}

void VLUsageDetailView::setCanvasOrigin(const QPointF &origin)
{
    if (origin == m_canvasOrigin)
        return;
    m_canvasOrigin = origin;
    placeEditor();
    update();
}

void VLUsageDetailView::updateCanvasRect(const QRectF &canvasRect)
{
    const QRectF shown = mapRectFromCanvas(canvasRect).intersected(QRectF(rect()));
    if (!shown.isEmpty())
        update(shown.toAlignedRect());
}

void VLUsageDetailView::scrollToCanvasPoint(const QPointF &canvasPoint)
{
    VLClipView *clip = canvasClipView();
    VLScrollView *scrollView = enclosingScrollView();
    if (!clip || !scrollView)
        return;
    scrollView->scrollClipViewToPoint(clip, canvasPoint);
    scrollView->reflectScrolledClipView(clip);
}

void VLUsageDetailView::updateMinimumViewSize()
{
    // What a widget may be at most: the canvas itself is not bound by it.
    const double widest = double(QWIDGETSIZE_MAX);
    setMinimumViewSize(QSizeF(std::min(timelineGeometry().frameWidth(), widest), std::min(canvasSize().height(), widest)));
    canvasDidChange();
}

void VLUsageDetailView::canvasDidChange(bool resizeAlone)
{
    const QSizeF canvas = canvasSize();
    // The strip shares the canvas's vertical coordinates.
    const QSize strip(int(m_scaledIndikatorWidth),
        std::max(1, int(std::min(std::ceil(canvas.height()), double(QWIDGETSIZE_MAX)))));
    if (m_indikatorView->size() != strip)
        m_indikatorView->resize(strip);
    if (!canvasClipView()) {
        if (resizeAlone)
            checkViewSize();
        return;
    }
    if (canvas == m_reportedCanvasSize)
        return;
    m_reportedCanvasSize = canvas;
    VLClipView::canvasSizeDidChange(this);
}

void VLUsageDetailView::layoutEdgeViewsOfUsage()
{
    const int indikatorWidth = int(m_scaledIndikatorWidth);
    m_indikatorView->resize(indikatorWidth,
        std::max(1, int(std::min(std::ceil(canvasSize().height()), double(QWIDGETSIZE_MAX)))));
    m_cornerView->resize(indikatorWidth, int(std::max(1.0, scaledHeaderHeight())));
    m_cornerView->setScaleFactor(scaleFactor());
    if (VLScrollView *scrollView = enclosingScrollView())
        scrollView->tile();
    m_indikatorView->update();
    m_cornerView->update();
}

// ---- Edge views ----

QWidget *VLUsageDetailView::vlCornerView() const
{
    return m_cornerView;
}

QWidget *VLUsageDetailView::vlHeaderView() const
{
    return m_timelineView;
}

QWidget *VLUsageDetailView::indikatorView() const
{
    return m_indikatorView;
}

// ---- VLTableViewPartner ----

void VLUsageDetailView::setScaleFactor(double factor)
{
    if (!(factor > 0))
        return;
    VLGridView::setScaleFactor(factor);
    m_timelineView->setScaleFactor(factor);
    m_cornerView->setScaleFactor(factor);
    if (m_timelineView->scaledHeaderHeight() > 0)
        setHeaderHeights(m_timelineView->headerHeight(), m_timelineView->scaledHeaderHeight());
    m_scaledIndikatorWidth = std::ceil(m_indikatorWidth * factor);
    for (const auto &cell : m_detailCells)
        cell->setScaleFactor(factor);
    layoutEdgeViewsOfUsage();
    update();
}

double VLUsageDetailView::headerHeight() const
{
    const double header = m_timelineView ? m_timelineView->headerHeight() : 0;
    return header > 0 ? header : unscaledHeaderHeight();
}

double VLUsageDetailView::scaledHeaderHeight() const
{
    const double header = m_timelineView ? m_timelineView->scaledHeaderHeight() : 0;
    return header > 0 ? header : VLGridView::headerHeight();
}

void VLUsageDetailView::scrollEntryAtRowIntoView(qint64 row)
{
    const VLRowInfo *info = entryRowInfo(row);
    if (!info || !info->entry())
        return;
    const QRectF span = timelineGeometry().rectForStart(info->entry()->start(), info->entry()->finish());
    const QRectF rowRect = rectForRow(row);
    const QRectF target(span.x(), rowRect.y(), span.width(), rowRect.height());
    const QRectF visible = visibleCanvasRect();
    if (visible.contains(target))
        return;
    const double x = std::max(0.0, span.x() - visible.width() / 3);
    scrollToCanvasPoint(QPointF(x, visible.y()));
    updateCanvasRect(rowRect);
}

double VLUsageDetailView::tableRowHeightWillChange(double height, qint64 row)
{
    const qint64 n = detailCount();
    const quint32 d = detailRowHeightForRowHeight(quint32(std::max(0.0, height)));
    if (VLRowInfo *info = row >= 0 && row < rowCount() ? &mutableRowInfos()[size_t(row)] : nullptr)
        info->setDetailRowHeight(d);
    if (n <= 0)
        return height;
    return double(n * qint64(d) + (n - 1) * qint64(horizontalLineWidth()));
}

double VLUsageDetailView::scaledRowHeightForRowHeight(double height, qint64 row)
{
    const qint64 n = detailCount();
    if (n <= 0)
        return std::ceil(height * scaleFactor());
    const qint64 lines = (n - 1) * qint64(horizontalLineWidth());
    // A row never gets detail rows lower than its usage style's text.
    const double minimum = usageDetailMinimumHeight(m_tableView ? m_tableView->rowInfoForRow(row) : nullptr,
                                                    double(defaultRowHeight()));
    const double least = std::trunc(double(n) * minimum) + double(lines);
    const quint32 d = detailRowHeightForRowHeight(quint32(std::max(height, least)));
    return double(n * qint64(std::ceil(double(d) * scaleFactor())) + lines);
}

void VLUsageDetailView::tableRowHeightChangedFromHeight(double, double, double, qint64 row)
{
    if (m_tableView && row >= 0 && row < rowCount()) {
        if (const VLRowInfo *source = m_tableView->rowInfoForRow(row)) {
            VLRowInfo &info = mutableRowInfos()[size_t(row)];
            info.setRowHeight(source->rowHeight());
            info.setScaledRowHeight(source->scaledRowHeight());
        }
    }
    rowHeightChanged(row);
    updateMinimumViewSize();
}

double VLUsageDetailView::getScaledMinimumLineHeight(qint64 row)
{
    const double minimum = usageDetailMinimumHeight(entryRowInfo(row), double(defaultRowHeight()));
    return std::ceil(minimum * scaleFactor()) + double(horizontalLineWidth());
}

double VLUsageDetailView::getScaledMinimumLineHeight(qint64 row) const
{
    return const_cast<VLUsageDetailView *>(this)->getScaledMinimumLineHeight(row);
}

void VLUsageDetailView::tableViewWillReloadDataWithCount(qint64 count)
{
    mutableRowInfos().clear();
    mutableRowInfos().reserve(size_t(std::max<qint64>(0, count)));
    if (m_tableView) {
        setDefaultRowHeight(m_tableView->defaultRowHeight());
        setScaledDefaultRowHeight(m_tableView->scaledDefaultRowHeight());
    }
}

void VLUsageDetailView::fitRowToDetailRows(VLRowInfo &info) const
{
    const qint64 n = std::max<qint64>(1, detailCount());
    const qint64 e = qint64(horizontalLineWidth()) * (n - 1);
    const double m = usageDetailMinimumHeight(&info, double(defaultRowHeight()));
    const qint64 least = qint64(std::trunc(double(n) * m)) + e;
    const qint64 height = std::max<qint64>(qint64(info.rowHeight()), least);
    const qint64 d = std::max<qint64>(0, (height - e) / n);
    info.setDetailRowHeight(quint32(d));
    info.setRowHeight(quint32(e + n * d));
    info.setScaledRowHeight(quint32(e + n * qint64(std::ceil(double(d) * scaleFactor()))));
}

void VLUsageDetailView::tableDidProcessRowData(VLRowInfo *rowInfo, qint64)
{
    if (!rowInfo)
        return;
    // The table's own record is fitted: the table places the next row
    // below the height the record has now, so that the rows of both stay in
    // line.
    fitRowToDetailRows(*rowInfo);
    VLRowInfo copy = *rowInfo;
    mutableRowInfos().push_back(std::move(copy));
}

void VLUsageDetailView::tableRowHeightDidChange(double, qint64)
{
    // The table measures most rows' texts after its reload: a row whose
    // height the measure changed is fitted to its detail rows again, as at
    // the reload, and copied, so that the rows of both stay in line.
    if (!m_tableView)
        return;
    std::vector<VLRowInfo> &rows = mutableRowInfos();
    const qint64 count = std::min<qint64>(qint64(rows.size()), m_tableView->rowCount());
    qint64 first = -1;
    for (qint64 row = 0; row < count; ++row) {
        VLRowInfo &table = *m_tableView->rowInfoForRow(row);
        VLRowInfo &own = rows[size_t(row)];
        if (table.rowHeight() == own.rowHeight() && table.scaledRowHeight() == own.scaledRowHeight())
            continue;
        fitRowToDetailRows(table);
        own = table;
        if (first < 0)
            first = row;
    }
    if (first < 0)
        return;
    // The table places its rows below the fitted ones again (and tells this
    // view, which finds nothing left to fit).
    m_tableView->rowHeightChanged(first);
    updateRowHints();
    updateMinimumViewSize();
    update();
}

void VLUsageDetailView::tableViewDidReloadData()
{
    if (m_tableView) {
        setDefaultRowHeight(m_tableView->defaultRowHeight());
        setScaledDefaultRowHeight(m_tableView->scaledDefaultRowHeight());
    }
    updateRowHints();
    updateMinimumViewSize();
    const qint64 rows = rowCount();
    bool changed = false;
    if (rows == 0) {
        VLGridView::unselectAll();
    } else {
        const bool hadRows = !m_selectedRows.empty();
        while (!m_selectedRows.empty() && *m_selectedRows.rbegin() >= rows) {
            m_selectedRows.erase(std::prev(m_selectedRows.end()));
            changed = true;
        }
        if (hadRows && m_selectedRows.empty()) {
            VLGridView::unselectAll();
            changed = false;
        }
        if (m_focusedCell.x >= 0 && m_focusedCell.y >= 0 && focusedRow() >= rows)
            VLGridView::unselectAll();
    }
    m_currentCell = VLGridCoord();
    if (m_selectedCells.size() == 1) {
        qint64 detailRow = 0;
        qint64 column = 0;
        // A cell whose detail row is gone is dropped.
        if (getRowColumnForCellIndex(&detailRow, &column, *m_selectedCells.begin())) {
            m_focusedCell = VLGridCoord { column, detailRow };
            m_clickedCell = m_focusedCell;
            setFocusedRow(detailRow / std::max<qint64>(1, detailCount()));
        } else {
            m_selectedCells.clear();
            m_focusedCell = m_clickedCell = VLGridCoord();
            changed = true;
        }
    }
    updateSelectionPath();
    updateSelectedEntries();
    update();
    m_indikatorView->update();
    if (changed)
        storeSelectionInConfig();
    if (QWidget *aux = auxView(); aux && aux->isVisible()) {
        if (auto *area = dynamic_cast<VLAuxView *>(aux))
            area->reloadData();
    }
}

// ---- VLTimelineParentView ----

void VLUsageDetailView::timelineWidthDidChange(double)
{
    updateMinimumViewSize();
}

void VLUsageDetailView::timescaleDidChange()
{
    updateMinimumViewSize();
    const quint64 width = quint64(std::max(0.0, timelineGeometry().columnWidth() - double(verticalLineWidth())));
    for (const auto &cell : m_detailCells)
        cell->setWidth(width);
    if (m_customTimelineRangeButton)
        m_customTimelineRangeButton->setChecked(timelineGeometry().isCustomRangeActive());
    updateSelectionPath();
    update();
    if (QWidget *aux = auxView()) {
        if (auto *area = dynamic_cast<VLAuxView *>(aux))
            area->reloadData();
    }
}

void VLUsageDetailView::timelineHeightDidChange()
{
    if (m_timelineView->scaledHeaderHeight() > 0)
        setHeaderHeights(m_timelineView->headerHeight(), m_timelineView->scaledHeaderHeight());
    layoutEdgeViewsOfUsage();
    if (m_tableView)
        m_tableView->timelineHeightDidChange();
}
