// The Gantt bar view's mini toolbar, cursors, context menus, the task
// commands (nearly all on the task table's selected rows, through the plan's
// undoable row commands) and the drops of resources and styles onto bars.
#include "VLBarView.h"

#include "VLBarGeometry.h"
#include "VLContentViewHost.h"
#include "VLDocument.h"
#include "VLEntry.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLRowInfo.h"
#include "VLTaskTableShared.h"
#include "VLTableView.h"
#include "VLTask.h"
#include "VLTimelineFooterGlyphs.h"
#include "VLTimelineHeaderView.h"

#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <cstring>

namespace
{

const QString barViewCommandsStrings = QStringLiteral("VLBarViewStrings");

QString barViewCommandsText(const char *key)
{
    return VLLocalizedString(barViewCommandsStrings, QString::fromLatin1(key), QString());
}

// The glyphs of the toolbar buttons: the footer glyphs of the timeline
// views, shared with the usage grid.
using BarViewGlyph = VLTimelineFooterGlyph;

QPixmap barViewCommandsGlyph(BarViewGlyph glyph, const QColor &color)
{
    return VLTimelineFooterGlyphPixmap(glyph, color);
}

// The cursors of the gestures: a chain link, a four-way move, and the
// single- and two-way resize arrows.
enum class BarViewCursor { Link, Move, TrackLeft, TrackRight, TrackLeftRight };

QCursor barViewCommandsCursor(BarViewCursor kind, int hotX, int hotY)
{
    QPixmap pixmap(23, 23);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto outlined = [&painter](const QPainterPath &path) {
        painter.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    };
    QPainterPath path;
    switch (kind) {
    case BarViewCursor::Link:
        path.addRoundedRect(QRectF(4, 8, 9, 6), 3, 3);
        path.addRoundedRect(QRectF(10, 8, 9, 6), 3, 3);
        break;
    case BarViewCursor::Move:
        path.moveTo(11, 3);
        path.lineTo(11, 19);
        path.moveTo(3, 11);
        path.lineTo(19, 11);
        for (const auto &[x, y, dx, dy] : { std::array<double, 4> { 11, 3, 1, 0 }, { 11, 19, 1, 0 },
                 { 3, 11, 0, 1 }, { 19, 11, 0, 1 } }) {
            const double ox = dy != 0 ? (x < 11 ? 3 : -3) : 0;
            const double oy = dx != 0 ? (y < 11 ? 3 : -3) : 0;
            path.moveTo(x + ox - 3 * dx, y + oy - 3 * dy);
            path.lineTo(x, y);
            path.lineTo(x + ox + 3 * dx, y + oy + 3 * dy);
        }
        break;
    case BarViewCursor::TrackLeft:
    case BarViewCursor::TrackRight:
    case BarViewCursor::TrackLeftRight: {
        const bool left = kind != BarViewCursor::TrackRight;
        const bool right = kind != BarViewCursor::TrackLeft;
        path.moveTo(9, 3);
        path.lineTo(9, 14);
        path.moveTo(left ? 2 : 9, 8.5);
        path.lineTo(right ? 16 : 9, 8.5);
        if (left) {
            path.moveTo(5, 5.5);
            path.lineTo(2, 8.5);
            path.lineTo(5, 11.5);
        }
        if (right) {
            path.moveTo(13, 5.5);
            path.lineTo(16, 8.5);
            path.lineTo(13, 11.5);
        }
        break;
    }
    }
    outlined(path);
    painter.end();
    return QCursor(pixmap, hotX, hotY);
}

} // namespace

// ---- Cursors ----

const QCursor &VLBarView::linkCursor()
{
    static const QCursor cursor = barViewCommandsCursor(BarViewCursor::Link, 11, 11);
    return cursor;
}

const QCursor &VLBarView::moveCursor()
{
    static const QCursor cursor = barViewCommandsCursor(BarViewCursor::Move, 11, 11);
    return cursor;
}

const QCursor &VLBarView::trackLeftCursor()
{
    static const QCursor cursor = barViewCommandsCursor(BarViewCursor::TrackLeft, 8, 8);
    return cursor;
}

const QCursor &VLBarView::trackRightCursor()
{
    static const QCursor cursor = barViewCommandsCursor(BarViewCursor::TrackRight, 8, 8);
    return cursor;
}

const QCursor &VLBarView::trackLeftRightCursor()
{
    static const QCursor cursor = barViewCommandsCursor(BarViewCursor::TrackLeftRight, 9, 8);
    return cursor;
}

// ---- Toolbar and menus ----

void VLBarView::buildToolbar()
{
    m_toolbarView = new VLMiniToolbarView(QRect(0, 0, std::max(width(), 200), VLMiniToolbarView::barHeight()));
    const QColor glyphColor(70, 70, 70);
    const auto button = [this, &glyphColor](BarViewGlyph glyph, const char *tooltip, void (VLBarView::*action)()) {
        VLMiniToolbarButton *item = m_toolbarView->addButtonWithImage(
            QIcon(barViewCommandsGlyph(glyph, glyphColor)), tooltip ? barViewCommandsText(tooltip) : QString(), nullptr);
        QObject::connect(item, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
        return item;
    };
    button(BarViewGlyph::ZoomIn, "ZoomTimelineInTooltip", &VLBarView::zoomTimelineIn);
    button(BarViewGlyph::ZoomOut, "ZoomTimelineOutTooltip", &VLBarView::zoomTimelineOut);
    button(BarViewGlyph::Home, "ZoomTimelineActualTooltip", &VLBarView::zoomTimelineActual);
    VLMiniToolbarButton *range
        = button(BarViewGlyph::Filter, "ToggleCustomTimelineRangeTooltip", &VLBarView::toggleCustomTimeRange);
    // While on, the glyph turns blue.
    range->setCheckable(true);
    range->setChecked(false);
    QIcon rangeIcon(barViewCommandsGlyph(BarViewGlyph::Filter, glyphColor));
    rangeIcon.addPixmap(barViewCommandsGlyph(BarViewGlyph::Filter, QColor(36, 108, 245)), QIcon::Normal, QIcon::On);
    range->setIcon(rangeIcon);
    m_customTimelineRangeButton = range;
    m_toolbarView->addSeparator();
    button(BarViewGlyph::Gear, "TimelineOptionsTooltip", &VLBarView::onTimelineGearButtonClicked);
}

void VLBarView::buildContextMenu()
{
    m_barContextMenu = new QMenu(barViewCommandsText("ColumnMenu"), this);
    QFont font = m_barContextMenu->font();
    font.setPointSizeF(std::max(8.0, font.pointSizeF() - 1));
    m_barContextMenu->setFont(font);
    struct Item {
        const char *key;
        const char *selector;
    };
    static const Item items[] = {
        { "Copy", "copy:" },
        { "Paste", "paste:" },
        { nullptr, nullptr },
        { "Edit", "editItem:" },
        { "Clear", "taskClear:" },
        { "Delete", "deleteItem:" },
        { nullptr, nullptr },
        { "OutdentTask", "tasksOutdent:" },
        { "IndentTask", "tasksIndent:" },
        { "SplitTask", "taskSplit:" },
        { "RemoveSplits", "taskRemoveSplits:" },
        { "UnlinkTasks", "tasksUnlink:" },
        { "AssignResources", "taskAssignResources:" },
        { "RemoveResources", "taskRemoveResources:" },
        { "ReplaceResource", "taskReplaceResource:" },
        { "ClearBarFormat", "clearBarFormat:" },
        { nullptr, nullptr },
        { "AssignAttachment", "taskAssignAttachment:" },
        { "DeleteAttachment", "taskRemoveAttachment:" },
        { "OpenAttachment", "taskOpenAttachment:" },
        { "SaveAttachment", "taskSaveAttachment:" },
    };
    for (const Item &item : items) {
        if (!item.key) {
            m_barContextMenu->addSeparator();
            continue;
        }
        QAction *action = m_barContextMenu->addAction(barViewCommandsText(item.key));
        const QByteArray selector(item.selector);
        action->setData(selector);
        QObject::connect(action, &QAction::triggered, this, [this, selector, action] {
            performCommand(selector.constData(), action);
        });
    }
    // Every item is checked against the table as the menu opens.
    QObject::connect(m_barContextMenu, &QMenu::aboutToShow, this, [this] {
        for (QAction *action : m_barContextMenu->actions()) {
            if (!action->isSeparator())
                action->setEnabled(validateSelector(action->data().toByteArray().constData(), action));
        }
    });
}

QMenu *VLBarView::menuForPoint(const QPointF &canvasPoint)
{
    const qint64 row = rowIndexAtPoint(canvasPoint);
    if (!m_tableView || row == VLGridNotFound || row < 0 || row >= m_tableView->rowCount())
        return nullptr;
    if (!m_tableView->selectedEntries().count(row))
        m_tableView->selectCellAtRow(row, 1, false);
    const std::set<qint64> selected = m_tableView->selectedEntries();
    if (selected.size() == 1 && m_currentRowInfoUnderMouse && m_currentTrackingRect.contains(canvasPoint))
        return m_barContextMenu;
    return m_entryMenu;
}

void VLBarView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = menuForPoint(mapToCanvas(QPointF(event->pos())));
    if (!menu) {
        event->ignore();
        return;
    }
    event->accept();
    menu->popup(event->globalPos());
}

// ---- Commands ----

namespace
{

struct BarViewCommand {
    const char *selector;
    void (VLBarView::*action)(QObject *);
};

const BarViewCommand barViewCommands[] = {
    { "cut:", &VLBarView::cut },
    { "copy:", &VLBarView::copy },
    { "paste:", &VLBarView::paste },
    { "editItem:", &VLBarView::editItem },
    { "deleteItem:", &VLBarView::deleteItem },
    { "taskClear:", &VLBarView::taskClear },
    { "tasksOutdent:", &VLBarView::tasksOutdent },
    { "tasksIndent:", &VLBarView::tasksIndent },
    { "tasksUnlink:", &VLBarView::tasksUnlink },
    { "taskSplit:", &VLBarView::taskSplit },
    { "taskRemoveSplits:", &VLBarView::taskRemoveSplits },
    { "taskAssignResources:", &VLBarView::taskAssignResources },
    { "taskRemoveResources:", &VLBarView::taskRemoveResources },
    { "taskReplaceResource:", &VLBarView::taskReplaceResource },
    { "taskAssignAttachment:", &VLBarView::taskAssignAttachment },
    { "taskRemoveAttachment:", &VLBarView::taskRemoveAttachment },
    { "taskOpenAttachment:", &VLBarView::taskOpenAttachment },
    { "taskSaveAttachment:", &VLBarView::taskSaveAttachment },
    { "onEditBar:", &VLBarView::onEditBar },
    { "clearFormats:", &VLBarView::clearFormats },
    { "clearNotes:", &VLBarView::clearNotes },
    { "clearCellFormat:", &VLBarView::clearCellFormat },
    { "clearBarFormat:", &VLBarView::clearBarFormat },
    { "clearBoxFormat:", &VLBarView::clearBoxFormat },
};

} // namespace

bool VLBarView::performCommand(const char *selector, QObject *sender)
{
    for (const BarViewCommand &command : barViewCommands) {
        if (std::strcmp(command.selector, selector) == 0) {
            (this->*command.action)(sender);
            return true;
        }
    }
    return false;
}

bool VLBarView::validateSelector(const char *selector, QObject *sender) const
{
    // The table decides alone which commands are enabled; it names them
    // without the selector's colon (so a dialog the window lacks disables
    // the chart's item too).
    if (!m_tableView || !selector)
        return false;
    QByteArray action(selector);
    if (action.endsWith(':'))
        action.chop(1);
    return m_tableView->validateSelector(action.constData(), sender);
}

std::set<qint64> VLBarView::selectedRowSet() const
{
    return m_tableView ? m_tableView->selectedEntries() : std::set<qint64>();
}

VLTask *VLBarView::firstSelectedTask() const
{
    const std::set<qint64> rows = selectedRowSet();
    return rows.empty() ? nullptr : taskAtRow(*rows.begin());
}

void VLBarView::runWindowCommand(const QString &command, VLTask *task, const QList<std::shared_ptr<VLResource>> &resources)
{
    if (m_hooks.runWindowCommand)
        m_hooks.runWindowCommand(command, task, resources);
}

void VLBarView::cut(QObject *)
{
    if (m_tableView)
        m_tableView->cut();
}

void VLBarView::copy(QObject *)
{
    if (m_tableView)
        m_tableView->copy();
}

void VLBarView::paste(QObject *)
{
    if (m_tableView)
        m_tableView->paste();
}

void VLBarView::editItem(QObject *)
{
    runWindowCommand(QStringLiteral("editItem"), firstSelectedTask(), {});
}

void VLBarView::deleteItem(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        project()->removeTasksAtRows(rows);
}

void VLBarView::taskClear(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        project()->clearTasksAtRows(rows);
}

void VLBarView::tasksOutdent(QObject *)
{
    if (project())
        project()->outdentTasksAtRows(selectedRowSet());
}

void VLBarView::tasksIndent(QObject *)
{
    if (project())
        project()->indentTasksAtRows(selectedRowSet());
}

void VLBarView::tasksUnlink(QObject *)
{
    if (project())
        project()->unlinkTasksAtRows(selectedRowSet());
}

void VLBarView::taskSplit(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    VLTask *task = rows.size() == 1 ? taskAtRow(*rows.begin()) : nullptr;
    // Only a task of at least four minutes can be split.
    if (task && !task->summary() && task->duration() >= 4)
        runWindowCommand(QStringLiteral("taskSplit"), task, {});
}

void VLBarView::taskRemoveSplits(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    VLTask *task = rows.size() == 1 ? taskAtRow(*rows.begin()) : nullptr;
    if (task && !task->summary() && task->splitDuration() > 0)
        task->removeAllSplits();
}

void VLBarView::taskAssignResources(QObject *)
{
    if (VLTask *task = firstSelectedTask())
        runWindowCommand(QStringLiteral("taskAssignResources"), task, {});
}

void VLBarView::taskRemoveResources(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (rows.empty() || !project())
        return;
    project()->removeAssignmentsFromTasksAtRows(QList<qint64>(rows.begin(), rows.end()));
}

void VLBarView::taskReplaceResource(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (rows.size() == 1)
        runWindowCommand(QStringLiteral("taskReplaceResource"), taskAtRow(*rows.begin()), {});
}

void VLBarView::taskAssignAttachment(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).addAttachmentToTasksAtRows(rows);
}

void VLBarView::taskRemoveAttachment(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).removeAttachmentFromTasksAtRows(rows);
}

void VLBarView::taskOpenAttachment(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).openAttachmentsOfTaskAtRow(rows);
}

void VLBarView::taskSaveAttachment(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).saveAttachmentsOfTaskAtRow(rows, false);
}

void VLBarView::onEditBar(QObject *)
{
    if (m_currentRowInfoUnderMouse)
        showBarFormatPopoverForTaskAtRow(m_currentRowInfoUnderMouse);
}

void VLBarView::clearFormats(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).clearFormatsOfTasksAtRows(rows);
}

void VLBarView::clearNotes(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).clearNotesOfTasksAtRows(rows);
}

void VLBarView::clearCellFormat(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).clearCellStylesOfTasksAtRows(rows);
}

void VLBarView::clearBarFormat(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).clearBarStyleOfTasksAtRows(rows);
}

void VLBarView::clearBoxFormat(QObject *)
{
    const std::set<qint64> rows = selectedRowSet();
    if (!rows.empty() && project())
        VLPresentation::of(*project()).clearBoxStyleOfTasksAtRows(rows);
}

// ---- Timeline buttons ----

void VLBarView::zoomTimelineIn()
{
    if (timelineView())
        timelineView()->zoomTimelineIn();
}

void VLBarView::zoomTimelineOut()
{
    if (timelineView())
        timelineView()->zoomTimelineOut();
}

void VLBarView::zoomTimelineActual()
{
    if (timelineView())
        timelineView()->zoomTimelineActual();
}

void VLBarView::toggleCustomTimeRange()
{
    if (timelineView())
        timelineView()->toggleCustomTimeRange(m_customTimelineRangeButton);
    // The button shows the range's state, whatever the click made of it.
    if (m_customTimelineRangeButton)
        m_customTimelineRangeButton->setChecked(timelineGeometry().isCustomRangeActive());
}

void VLBarView::onTimelineGearButtonClicked()
{
    if (timelineView())
        timelineView()->onTimelineGearButtonClicked(m_toolbarView ? m_toolbarView->items().constLast() : nullptr);
}

// ---- Drops of resources and styles onto bars ----

VLTask *VLBarView::dropTargetTask(const QPointF &canvasPoint)
{
    const qint64 row = rowIndexAtPoint(QPointF(0, canvasPoint.y()));
    VLTask *task = taskAtRow(row);
    if (!task)
        return nullptr;
    ensureRectsForRow(row);
    return barRectsOf(task).trackingRect.contains(canvasPoint) ? task : nullptr;
}

Qt::DropAction VLBarView::dropActionFor(const QMimeData *data, const QPointF &canvasPoint)
{
    if (!data)
        return Qt::IgnoreAction;
    if (data->hasFormat(VLResourcePBoardType)) {
        VLTask *task = dropTargetTask(canvasPoint);
        const QList<std::shared_ptr<VLResource>> resources
            = m_hooks.draggedResources ? m_hooks.draggedResources() : QList<std::shared_ptr<VLResource>>();
        return task && task->acceptResourceDrop(resources, nullptr) ? Qt::CopyAction : Qt::IgnoreAction;
    }
    if (data->hasFormat(VLEntryStylePBoardType)) {
        VLTask *task = dropTargetTask(canvasPoint);
        const auto style = m_hooks.draggedStyle ? m_hooks.draggedStyle(data->data(VLEntryStylePBoardType)) : nullptr;
        return task && style && task->acceptStyleDrop(nullptr, style) ? Qt::LinkAction : Qt::IgnoreAction;
    }
    return Qt::IgnoreAction;
}

Qt::DropAction VLBarView::draggingEntered(QDragEnterEvent *event)
{
    return dropActionFor(event->mimeData(), mapToCanvas(event->position()));
}

Qt::DropAction VLBarView::draggingUpdated(QDragMoveEvent *event)
{
    return dropActionFor(event->mimeData(), mapToCanvas(event->position()));
}

bool VLBarView::performDragOperation(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    const QPointF point = mapToCanvas(event->position());
    if (!data || !project())
        return false;
    if (data->hasFormat(VLResourcePBoardType)) {
        VLTask *task = dropTargetTask(point);
        const QList<std::shared_ptr<VLResource>> dragged
            = m_hooks.draggedResources ? m_hooks.draggedResources() : QList<std::shared_ptr<VLResource>>();
        QList<std::shared_ptr<VLResource>> resources;
        if (!task || !task->acceptResourceDrop(dragged, &resources))
            return false;
        if (contentView())
            contentView()->setActiveView(this);
        m_rectForPopover = barRectsOf(task).trackingRect;
        task->assignNewResources(resources, [this](VLTask *target, const QList<std::shared_ptr<VLResource>> &added) {
            runWindowCommand(QStringLiteral("showNewAssignments"), target, added);
        });
        return true;
    }
    if (data->hasFormat(VLEntryStylePBoardType)) {
        VLTask *task = dropTargetTask(point);
        return task
            && VLEntryTables::applyDroppedStyle(*task,
                m_hooks.draggedStyle ? m_hooks.draggedStyle(data->data(VLEntryStylePBoardType)) : nullptr,
                styleManager(), m_displayConfig ? m_displayConfig->name() : QString());
    }
    return false;
}

void VLBarView::dragEnterEvent(QDragEnterEvent *event)
{
    const Qt::DropAction action = draggingEntered(event);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void VLBarView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = draggingUpdated(event);
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void VLBarView::dragLeaveEvent(QDragLeaveEvent *event)
{
    draggingExited(event);
}

void VLBarView::dropEvent(QDropEvent *event)
{
    if (performDragOperation(event))
        event->acceptProposedAction();
    else
        event->ignore();
    draggingEnded();
}
