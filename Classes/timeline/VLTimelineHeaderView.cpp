#include "VLTimelineHeaderView.h"

#include "VLClipView.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLDocument.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanServices.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLScrollView.h"
#include "VLStyleKeys.h"
#include "VLTextAttributes.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLTooltipPopover.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

// The header's share of the VLMainMenuStrings table: the tier count items.
const QString VLTimelineHeaderMainMenuTable = QStringLiteral("VLMainMenuStrings");

QPointF timelineHeaderWidgetOffset(const QPointF &origin)
{
    return QPointF(std::round(origin.x()), std::round(origin.y()));
}

} // namespace

VLTimelineHeaderView::VLTimelineHeaderView(VLTimelineParentView *parentView, QWidget *parent)
    : VLPresevingContentView(parent)
    , m_parentView(parentView)
{
    m_geometry.setParentView(this);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab and by a click, for its keys and its menu.
    setFocusPolicy(Qt::StrongFocus);
    buildContextMenu();
}

VLTimelineHeaderView::~VLTimelineHeaderView()
{
    stopObserving();
    hideTooltip();
    if (m_inColSizing)
        qApp->removeEventFilter(this);
    m_geometry.setParentView(nullptr);
    m_parentView = nullptr;
    m_document = nullptr;
}

// ---- Binding ----

VLProject *VLTimelineHeaderView::project() const
{
    return m_geometry.project();
}

void VLTimelineHeaderView::setDocument(VLDocument *document)
{
    stopObserving();
    hideTooltip();
    m_document = document;
    m_geometry.setProject(document ? document->project() : nullptr);
    if (document)
        observeDocument();
    canvasDidChange();
}

void VLTimelineHeaderView::setDisplayConfig(VLTimelineClientDisplayConfig *config)
{
    m_geometry.setDisplayConfig(config);
    canvasDidChange();
}

void VLTimelineHeaderView::observeDocument()
{
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    // Every observer is the header's: stopObserving() drops them together.
    const auto on = [&](const QString &name, const void *sender, std::function<void(const VLNotification &)> block) {
        center.addObserver(name, sender, std::move(block), this);
    };
    on(VLHeaderStyleDidChangedNotification, m_document, [this](const VLNotification &) {
        m_geometry.headerStyleDidChange();
        canvasDidChange();
    });
    on(VLTimelineFormatDidChangedNotification, m_document, [this](const VLNotification &notification) {
        // An undone or redone column-width drag arrives as a format change.
        if (VLTimelineClientDisplayConfig *config = displayConfig()) {
            const double stored = double(std::max<qint64>(config->detailColumnWidth(), 0));
            if (stored != m_geometry.customColumnWidth())
                m_geometry.setCustomColumnWidth(stored);
        }
        m_geometry.timelineFormatDidChange(notification.userInfo.value(VLChangedValueKey).toString());
        canvasDidChange();
    });
    for (const QString &name : { VLTimelineRangeDidChangedNotification, VLProjectOptionsDidChangeNotification })
        on(name, m_document, [this](const VLNotification &) { updateTimelineRange(); });
    // Working hours spread the days' widths; a new locale gives new labels.
    on(VLCalendarsDidChangeNotification, m_document, [this](const VLNotification &) { rebuildColumns(); });
    on(VLCurrentLocaleDidChangedNotification, nullptr, [this](const VLNotification &) { rebuildColumns(); });
    // The chart sets the document again on a view change; the header follows
    // by itself too, so that it never shows a configuration no longer current.
    on(VLCurrentViewDidChangeNotification, m_document, [this](const VLNotification &) {
        hideTooltip();
        m_geometry.setProject(project());
        canvasDidChange();
    });
}

void VLTimelineHeaderView::stopObserving()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

// ---- Layout ----

void VLTimelineHeaderView::setScaleFactor(double factor)
{
    m_geometry.setScaleFactor(factor);
    canvasDidChange();
}

void VLTimelineHeaderView::setCustomColumnWidth(double width)
{
    m_geometry.setCustomColumnWidth(width);
    canvasDidChange();
}

void VLTimelineHeaderView::setScaledCustomColumnWidth(double width)
{
    m_geometry.setScaledCustomColumnWidth(width);
    canvasDidChange();
}

void VLTimelineHeaderView::updateTimelineRange()
{
    m_geometry.updateTimelineRange();
    canvasDidChange();
}

void VLTimelineHeaderView::rebuildColumns()
{
    m_geometry.rebuildColumns();
    canvasDidChange();
}

void VLTimelineHeaderView::extendRangeByColumns(int count)
{
    if (count <= 0)
        return;
    const VLDateTime end = addTimeUnits(m_geometry.rangeEnd(), qint64(count) * qint64(m_geometry.tileFactor()),
                                        quint64(m_geometry.bottomUnit()));
    m_geometry.setTimelineRange(m_geometry.rangeBegin(), end);
    canvasDidChange();
}

void VLTimelineHeaderView::columnWidthDidChange()
{
    m_geometry.columnWidthDidChange();
    canvasDidChange();
}

void VLTimelineHeaderView::timelineDisplayTypeDidChange()
{
    m_geometry.timelineDisplayTypeDidChange();
    canvasDidChange();
}

void VLTimelineHeaderView::setVisibleWidth(double width)
{
    m_geometry.visibleWidthDidChange(width);
    canvasDidChange();
}

void VLTimelineHeaderView::timelineWidthDidChange(double width)
{
    canvasDidChange();
    if (m_parentView)
        m_parentView->timelineWidthDidChange(width);
}

void VLTimelineHeaderView::timescaleDidChange()
{
    update();
    if (m_parentView)
        m_parentView->timescaleDidChange();
}

void VLTimelineHeaderView::timelineHeightDidChange()
{
    canvasDidChange();
    if (m_parentView)
        m_parentView->timelineHeightDidChange();
}

// ---- Virtual canvas ----

QSizeF VLTimelineHeaderView::canvasSize() const
{
    if (!displayConfig())
        return QSizeF();
    return QSizeF(m_geometry.frameWidth(), m_geometry.scaledHeaderHeight());
}

void VLTimelineHeaderView::setCanvasOrigin(const QPointF &origin)
{
    if (origin == m_canvasOrigin)
        return;
    m_canvasOrigin = origin;
    // The text under the pointer changed with the scroll.
    hideTooltip();
    update();
}

QRectF VLTimelineHeaderView::visibleCanvasRect() const
{
    return QRectF(m_canvasOrigin, QSizeF(size()));
}

void VLTimelineHeaderView::canvasDidChange()
{
    const QSizeF size = canvasSize();
    if (size != m_lastCanvasSize) {
        m_lastCanvasSize = size;
        auto *clipView = dynamic_cast<VLClipView *>(parentWidget());
        if (clipView && clipView->documentView() == this)
            VLClipView::canvasSizeDidChange(this);
        else if (std::ceil(size.height()) != height() && size.height() > 0)
            // Outside a clip view (a print or picture of the header alone)
            // the widget is the header's height and whatever width it is given.
            resize(width(), int(std::ceil(size.height())));
    }
    update();
}

QPointF VLTimelineHeaderView::canvasPoint(const QPointF &widgetPoint) const
{
    return widgetPoint + timelineHeaderWidgetOffset(m_canvasOrigin);
}

// ---- Clip view client ----

void VLTimelineHeaderView::drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect)
{
    drawTimelineInRect(painter, QRectF(rect));
}

bool VLTimelineHeaderView::mouseDownInClipView(VLClipView *, QMouseEvent *)
{
    return false;
}

void VLTimelineHeaderView::clipViewDidChangeFrameSize(VLClipView *, const QSize &size)
{
    setVisibleWidth(size.width());
}

void VLTimelineHeaderView::drawContentInRect(QPainter &painter, const QRectF &dirtyRect)
{
    const QPointF offset = timelineHeaderWidgetOffset(m_canvasOrigin);
    painter.save();
    painter.translate(-offset);
    drawTimelineInRect(painter, dirtyRect.translated(offset));
    painter.restore();
    // The keyboard is here: a ring inside the visible header (on screen
    // only, not in a picture of it).
    if (hasFocus() && painter.device() == this) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen ring(palette().color(QPalette::Highlight), 2);
        ring.setJoinStyle(Qt::MiterJoin);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.restore();
    }
}

// ---- Commands ----

void VLTimelineHeaderView::buildContextMenu()
{
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("TimelineMenu"));
    m_contextMenu->setFont(smallSystemFont());
    const auto add = [this](const QString &table, const QString &key, const QString &fallback,
                            std::function<void()> action) {
        QAction *item = m_contextMenu->addAction(VLLocalizedString(table, key, fallback));
        item->setObjectName(key);
        connect(item, &QAction::triggered, this, std::move(action));
        return item;
    };
    add(VLTimelineHeaderMainMenuTable, QStringLiteral("OneLine"), QStringLiteral("One Tier"),
        [this] { onTimelineDisplayOneLine(); });
    add(VLTimelineHeaderMainMenuTable, QStringLiteral("TwoLines"), QStringLiteral("Two Tiers"),
        [this] { onTimelineDisplayTwoLines(); });
    add(VLTimelineHeaderMainMenuTable, QStringLiteral("ThreeLines"), QStringLiteral("Three Tiers"),
        [this] { onTimelineDisplayThreeLines(); });
    m_contextMenu->addSeparator();
    const struct {
        const char *key;
        const char *fallback;
        qint32 unit;
    } units[] = {
        { "VLLongMonthsDesc", "months", qint32(VLTimeUnitMonth) },
        { "VLLongWeeksDesc", "weeks", qint32(VLTimeUnitWeek) },
        { "VLLongDaysDesc", "days", qint32(VLTimeUnitDay) },
        { "VLLongHoursDesc", "hours", qint32(VLTimeUnitHour) },
        { "VLLongMinutesDesc", "minutes", qint32(VLTimeUnitMinute) },
    };
    for (const auto &unit : units) {
        QAction *item = add(VLStandardStringTable, QString::fromLatin1(unit.key), QString::fromLatin1(unit.fallback),
            [this, value = unit.unit] { switchTimescaleToUnitType(value); });
        item->setData(unit.unit);
    }
    m_contextMenu->addSeparator();
    add(VLStandardStringTable, QStringLiteral("ZoomIn"), QStringLiteral("Zoom In"), [this] { zoomTimelineIn(); });
    add(VLStandardStringTable, QStringLiteral("ZoomOut"), QStringLiteral("Zoom Out"), [this] { zoomTimelineOut(); });
    add(VLStandardStringTable, QStringLiteral("ZoomActual"), QStringLiteral("Actual Size"),
        [this] { zoomTimelineActual(); });
    m_contextMenu->addSeparator();
    add(VLStandardStringTable, QStringLiteral("FormatTimeline"), QStringLiteral("Timescale…"),
        [this] { formatTimescale(); });
    connect(m_contextMenu, &QMenu::aboutToShow, this, [this] {
        const bool enabled = validateTimelineCommand();
        for (QAction *item : m_contextMenu->actions())
            item->setEnabled(enabled);
    });
}

bool VLTimelineHeaderView::validateTimelineCommand() const
{
    if (!displayConfig())
        return false;
    // Not while a sheet or dialog is open over the window.
    const QWidget *modal = QApplication::activeModalWidget();
    return !modal || modal == window();
}

void VLTimelineHeaderView::onTimelineDisplayOneLine()
{
    if (VLTimelineClientDisplayConfig *config = displayConfig())
        config->setTimelineDisplayType(1);
}

void VLTimelineHeaderView::onTimelineDisplayTwoLines()
{
    if (VLTimelineClientDisplayConfig *config = displayConfig())
        config->setTimelineDisplayType(2);
}

void VLTimelineHeaderView::onTimelineDisplayThreeLines()
{
    if (VLTimelineClientDisplayConfig *config = displayConfig())
        config->setTimelineDisplayType(3);
}

void VLTimelineHeaderView::switchTimescaleToUnitType(qint32 unit)
{
    if (VLTimelineClientDisplayConfig *config = displayConfig(); config && VLIsTimeUnit(unit))
        config->formatTimelineForUnitType(unit);
}

void VLTimelineHeaderView::zoomTimelineIn()
{
    if (VLTimelineClientDisplayConfig *config = displayConfig())
        config->zoomIn();
}

void VLTimelineHeaderView::zoomTimelineOut()
{
    if (VLTimelineClientDisplayConfig *config = displayConfig())
        config->zoomOut();
}

void VLTimelineHeaderView::zoomTimelineActual()
{
    if (VLTimelineClientDisplayConfig *config = displayConfig())
        config->zoomActual();
}

void VLTimelineHeaderView::onTimelineGearButtonClicked(QWidget *sender)
{
    if (!sender || !sender->parentWidget())
        return;
    hideTooltip();
    // The menu opens upwards from 4 points above the button: the buttons sit
    // in the chart's footer.
    const QPoint anchor = sender->parentWidget()->mapToGlobal(QPoint(sender->x(), sender->y() - 4));
    m_contextMenu->popup(anchor - QPoint(0, m_contextMenu->sizeHint().height()));
}

// ---- Tooltips ----

void VLTimelineHeaderView::hideTooltip()
{
    const bool shown = m_currentColumnUnderMouse != noColumn || !m_currentTooltipString.isEmpty();
    m_currentColumnUnderMouse = noColumn;
    m_currentTooltipRect = QRectF();
    m_currentTooltipString.clear();
    if (shown)
        VLTooltipPopover::sharedPopover()->setCurrentTooltipString(QString(), QPoint(), QRect(), nullptr);
}

quint64 VLTimelineHeaderView::resizableColumnAtPoint(const QPointF &p) const
{
    if (!displayConfig())
        return noColumn;
    const quint64 column = m_geometry.columnAtPoint(p.x());
    if (column == noColumn || column >= m_geometry.columnCount())
        return noColumn;
    const double h = std::trunc(m_geometry.rowHeight());
    const double w = std::trunc(m_geometry.columnWidth());
    const double y = m_geometry.scaledHeaderHeight() - h;
    const QPointF at(std::floor(p.x()), p.y());
    const QRectF rightEdge(w * double(column + 1) - resizeZoneWidth, y, resizeZoneWidth, h);
    const QRectF leftEdge(w * double(column), y, resizeZoneWidth, h);
    if (rightEdge.contains(at))
        return column;
    // The first column's left edge is the start of the timeline: nothing to drag.
    if (leftEdge.contains(at) && column > 0)
        return column - 1;
    return noColumn;
}

void VLTimelineHeaderView::updateTooltipAndCursor(const QPointF &p, const QPoint &globalPos)
{
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config || !visibleCanvasRect().contains(p))
        return;
    quint64 column = m_geometry.columnAtPoint(p.x());
    if (column != noColumn && column >= m_geometry.columnCount())
        column = noColumn;
    // Outside the custom range the columns are shaded: no tooltip there.
    if (m_shouldDrawClippedRangeIndicator && m_geometry.isCustomRangeActive()
        && (p.x() < m_geometry.posForDate(config->customTimelineStartDate())
            || p.x() > m_geometry.posForDate(config->customTimelineFinishDate()))) {
        hideTooltip();
        unsetCursor();
        return;
    }
    if (column == noColumn) {
        hideTooltip();
        unsetCursor();
        return;
    }
    if (column != m_currentColumnUnderMouse) {
        m_currentColumnUnderMouse = column;
        m_currentTooltipRect = m_geometry.rectForColumn(column);
        m_currentTooltipString = config->tooltipStringForDate(m_geometry.dateForColumn(column),
            m_geometry.bottomUnit(), qint64(m_geometry.tileFactor()), config->needFiscalYear());
    }
    const QRect shownRect = m_currentTooltipRect.translated(-timelineHeaderWidgetOffset(m_canvasOrigin))
                                .toAlignedRect()
                                .intersected(rect());
    VLTooltipPopover::sharedPopover()->setCurrentTooltipString(
        m_currentTooltipString, mapFromGlobal(globalPos), shownRect, this);
    if (resizableColumnAtPoint(p) != noColumn)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

// ---- Mouse ----

void VLTimelineHeaderView::enterEvent(QEnterEvent *event)
{
    hideTooltip();
    if (!m_inColSizing)
        unsetCursor();
    VLPresevingContentView::enterEvent(event);
}

void VLTimelineHeaderView::leaveEvent(QEvent *event)
{
    hideTooltip();
    if (!m_inColSizing)
        unsetCursor();
    VLPresevingContentView::leaveEvent(event);
}

bool VLTimelineHeaderView::event(QEvent *event)
{
    // The columns' tooltips come from the shared tooltip popover.
    if (event->type() == QEvent::ToolTip)
        return true;
    return VLPresevingContentView::event(event);
}

void VLTimelineHeaderView::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        popUpContextMenuFromKeyboard();
        event->accept();
        return;
    }
    hideTooltip();
    unsetCursor();
    m_contextMenu->popup(event->globalPos());
    event->accept();
}

void VLTimelineHeaderView::popUpContextMenuFromKeyboard()
{
    hideTooltip();
    m_contextMenu->popup(mapToGlobal(QPoint(0, height())));
    // The first item is active, so the arrows walk the menu at once.
    m_contextMenu->setActiveAction(m_contextMenu->actions().value(0));
}

void VLTimelineHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_inColSizing) {
        updateTooltipAndCursor(canvasPoint(event->position()), event->globalPosition().toPoint());
        return;
    }
    const double minimum = m_geometry.minimumColumnWidth();
    const double maximum = 10 * minimum;
    double width = std::floor(event->globalPosition().x() - m_sizingPressX) + m_sizingStartWidth;
    if (width >= maximum) {
        width = maximum;
        setCursor(Qt::SplitHCursor);
    } else if (width <= minimum) {
        width = minimum;
        setCursor(Qt::SplitHCursor);
    } else {
        setCursor(Qt::SizeHorCursor);
    }
    m_geometry.setScaledCustomColumnWidth(width);
    canvasDidChange();
    // The dragged column's left edge keeps its place on screen.
    scrollChartToX(m_geometry.rectForColumn(m_sizingColumn).x() - m_sizingColumnScreenX);
}

void VLTimelineHeaderView::scrollChartToX(double x)
{
    auto *clipView = dynamic_cast<VLClipView *>(parentWidget());
    auto *scrollView = clipView ? dynamic_cast<VLScrollView *>(clipView->parentWidget()) : nullptr;
    if (scrollView && scrollView->headerClipView() == clipView) {
        VLClipView *content = scrollView->contentClipView();
        scrollView->scrollClipViewToPoint(content, QPointF(x, content->scrollOrigin().y()));
    } else if (clipView) {
        clipView->scrollToCanvasPoint(QPointF(std::max(0.0, x), 0));
    }
}

void VLTimelineHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_inColSizing) {
        VLPresevingContentView::mousePressEvent(event);
        return;
    }
    hideTooltip();
    unsetCursor();
    const QPointF p = canvasPoint(event->position());
    const quint64 column = resizableColumnAtPoint(p);
    event->accept();
    if (column == noColumn || !visibleCanvasRect().contains(p))
        return;
    m_inColSizing = true;
    m_sizingColumn = column;
    // The drag starts from the width shown, automatic or not.
    m_sizingStartWidth = m_geometry.columnWidth();
    m_sizingStartCustomWidth = m_geometry.scaledCustomColumnWidth();
    m_sizingPressX = event->globalPosition().x();
    m_sizingColumnScreenX = m_geometry.rectForColumn(column).x() - std::round(m_canvasOrigin.x());
    setCursor(Qt::SizeHorCursor);
    // Escape ends the drag wherever the keyboard is.
    qApp->installEventFilter(this);
}

void VLTimelineHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_inColSizing && event->button() == Qt::LeftButton) {
        endColumnSizing(true);
        event->accept();
        return;
    }
    VLPresevingContentView::mouseReleaseEvent(event);
}

void VLTimelineHeaderView::keyPressEvent(QKeyEvent *event)
{
    if (m_inColSizing && event->key() == Qt::Key_Escape) {
        endColumnSizing(false);
        event->accept();
        return;
    }
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::ControlModifier);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const double column = std::max(1.0, m_geometry.columnWidth());
    const double left = m_canvasOrigin.x();
    // The commands of the timescale menu, by their keys.
    static const std::pair<int, void (VLTimelineHeaderView::*)()> commandKeys[] = {
        { Qt::Key_Plus, &VLTimelineHeaderView::zoomTimelineIn },
        { Qt::Key_Equal, &VLTimelineHeaderView::zoomTimelineIn },
        { Qt::Key_Minus, &VLTimelineHeaderView::zoomTimelineOut },
        { Qt::Key_0, &VLTimelineHeaderView::zoomTimelineActual },
        { Qt::Key_1, &VLTimelineHeaderView::onTimelineDisplayOneLine },
        { Qt::Key_2, &VLTimelineHeaderView::onTimelineDisplayTwoLines },
        { Qt::Key_3, &VLTimelineHeaderView::onTimelineDisplayThreeLines },
    };
    bool handled = false;
    if (modifiers == Qt::NoModifier && validateTimelineCommand()) {
        handled = true;
        const auto command = std::find_if(std::begin(commandKeys), std::end(commandKeys),
            [event](const auto &entry) { return entry.first == event->key(); });
        if (command != std::end(commandKeys))
            (this->*command->second)();
        else if (event->key() == Qt::Key_Left)
            scrollChartToX(std::max(0.0, (std::ceil(left / column) - 1) * column));
        else if (event->key() == Qt::Key_Right)
            scrollChartToX((std::floor(left / column) + 1) * column);
        else if (event->key() == Qt::Key_Home)
            scrollChartToX(0);
        else if (event->key() == Qt::Key_End)
            scrollChartToX(std::max(0.0, canvasSize().width() - width()));
        else if (event->key() == Qt::Key_F10 && shift)
            popUpContextMenuFromKeyboard();
        else
            handled = false;
    }
    if (handled) {
        event->accept();
        return;
    }
    VLPresevingContentView::keyPressEvent(event);
}

void VLTimelineHeaderView::focusInEvent(QFocusEvent *event)
{
    VLPresevingContentView::focusInEvent(event);
    update();
}

void VLTimelineHeaderView::focusOutEvent(QFocusEvent *event)
{
    VLPresevingContentView::focusOutEvent(event);
    update();
}

bool VLTimelineHeaderView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_inColSizing && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        endColumnSizing(false);
        return true;
    }
    return VLPresevingContentView::eventFilter(watched, event);
}

void VLTimelineHeaderView::endColumnSizing(bool commit)
{
    if (!m_inColSizing)
        return;
    m_inColSizing = false;
    qApp->removeEventFilter(this);
    unsetCursor();
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!commit || !config) {
        m_geometry.setScaledCustomColumnWidth(m_sizingStartCustomWidth);
        canvasDidChange();
        return;
    }
    // An unchanged width stores nothing and leaves no undo step.
    if (m_geometry.scaledCustomColumnWidth() == m_sizingStartCustomWidth)
        return;
    config->setDetailColumnWidth(qint64(m_geometry.customColumnWidth()));
}

void VLTimelineHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        VLPresevingContentView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    VLTimelineClientDisplayConfig *config = displayConfig();
    if (!config)
        return;
    // On a column edge the columns return to their automatic width;
    // elsewhere the timescale's format opens.
    if (resizableColumnAtPoint(canvasPoint(event->position())) != noColumn) {
        config->setDetailColumnWidth(0);
        return;
    }
    formatTimescale();
}

// ---- Usage header ----

VLUsageTimelineHeaderView::VLUsageTimelineHeaderView(::VLTimelineParentView *parentView, QWidget *parent)
    : VLTimelineHeaderView(parentView, parent)
{
    setShouldDrawClippedRangeIndicator(false);
}

void VLUsageTimelineHeaderView::mousePressEvent(QMouseEvent *event)
{
    VLTimelineHeaderView::mousePressEvent(event);
    if (auto *grid = dynamic_cast<QWidget *>(parentView()))
        grid->setFocus(Qt::MouseFocusReason);
}
