// What the three small dark popovers beside a Gantt bar share while the
// user drags on it (the link, dragging and tracking info popovers): one
// popover each, closed only by the program, a content view of value labels
// in the small system font, and the notifications of the gesture that they
// follow while shown. The gestures post the notifications below after every
// step; a popover that is not shown ignores them.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include "VLDateTime.h"
#include "VLNotificationCenter.h"

#include <functional>

class QGridLayout;
class QLabel;
class QWidget;
class VLPopover;
class VLRowInfo;
class VLTask;
struct VLTaskBarRects;

// Posted by the link gesture: "Predecessor", "Successor" (absent over no
// other bar), "SourcePoint", "TargetPoint", "SourceRect", "TargetRect".
inline const QString VLLinkingInfoDidChangeNotification = QStringLiteral("VLLinkingInfoDidChangeNotification");
// Posted by moving and resizing: "RowInfo", "StartDate" and "FinishDate"
// (minutes as 64-bit integers), "Duration" (minutes).
inline const QString VLDraggingInfoDidChangeNotification = QStringLiteral("VLDraggingInfoDidChangeNotification");
// Posted by progress tracking: "RowInfo".
inline const QString VLTrackingInfoDidChangeNotification = QStringLiteral("VLTrackingInfoDidChangeNotification");

// The string table of the bar-editing popovers.
inline const QString VLBarEditingStringTable = QStringLiteral("VLBarEditingStrings");

// The view the popovers point into: a chart whose own coordinates may
// differ from its widget's (a canvas wider than any widget scrolls inside it).
class VLBarEditingInfoHost
{
public:
    virtual ~VLBarEditingInfoHost() = default;
    virtual QWidget *infoPopoverWidget() const = 0;
    // The part of the view on screen, in the view's coordinates.
    virtual QRectF infoVisibleRect() const = 0;
    // A rectangle of the view's coordinates in the widget's.
    virtual QRect infoWidgetRect(const QRectF &viewRect) const = 0;
    // Where the chart put the task (bar, mouse areas, row).
    virtual const VLTaskBarRects &infoBarRects(const VLTask &task) const = 0;
};

namespace VLBarEditingInfo
{
// The row record travels in the notifications as a plain pointer.
QVariant rowInfoValue(VLRowInfo *rowInfo);
VLRowInfo *rowInfoFromValue(const QVariant &value);
// The task a row shows; none for an empty row.
VLTask *taskOfRow(const VLRowInfo *rowInfo);
// Whether the point lies on the start side of the bar (its left half over
// the bar's height); a zero rectangle has no start side.
bool isOnStartSide(const QPointF &point, const QRectF &barRect);
// The link type the halves give: with a target, start-to-start (3),
// start-to-finish (2), finish-to-start (1) or finish-to-finish (0); without
// a target, start-to-start from the start side, else finish-to-start.
qint32 linkTypeForDrag(const QPointF &sourcePoint, const QRectF &sourceRect, bool hasTarget,
                       const QPointF &targetPoint, const QRectF &targetRect);
// A date as the plan shows dates (with time when the plan's dates have
// one); empty for no date and for the end of time.
QString dateText(const VLTask &task, VLDateTime date);
} // namespace VLBarEditingInfo

class VLBarEditingInfoViewController : public QObject
{
public:
    ~VLBarEditingInfoViewController() override;

    QWidget *view() const { return m_view; }
    VLPopover *popover() const { return m_popover; }
    bool isShown() const;
    // Closes the popover and stops following the gesture.
    void close();

protected:
    VLBarEditingInfoViewController();

    // A title label in the first column and a value label beside it.
    QLabel *addRow(const QString &titleKey, const QString &titleFallback, QLabel **titleLabel = nullptr);
    QGridLayout *grid() const { return m_grid; }
    static void setEmphasized(QLabel *label, bool bold);

    // Shows (or moves) the popover at the rectangle of the host's view, on
    // its left side, and follows the notification while shown.
    void showAt(const QRectF &viewRect, VLBarEditingInfoHost *host, const QString &notification,
                std::function<void(const VLNotification &)> handler);
    // The task's tracking rectangle, moved right to the visible area's left
    // edge when it starts left of it.
    static QRectF anchorForTask(const VLTask &task, const VLBarEditingInfoHost &host);
    VLBarEditingInfoHost *host() const { return m_host; }

private:
    QWidget *m_view;
    QGridLayout *m_grid;
    VLPopover *m_popover;
    VLBarEditingInfoHost *m_host = nullptr;
    VLNotificationObserverToken m_observer = 0;
};
