// A popover the program draws itself: a frameless window beside a rectangle
// of a view, with an arrow pointing at the rectangle, faded in and out. It
// takes the preferred edge unless the popover is larger than the screen's
// visible frame there, and is pushed inside that frame. It follows its
// parent window when that moves.
//
// Behaviours: application-defined (only the program closes it), transient
// (any click outside it, or the application going inactive, closes it) and
// semi-transient (a click in the parent window outside it closes it, except
// the click that makes the parent window active again).
//
// The placement functions are pure and work in global y-down coordinates.
#pragma once

#include "VLPopoverBackgroundView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRectF>

class VLPopoverDelegate;
class VLPopoverWindow;

enum : quint64 {
    VLPopoverBehaviorApplicationDefined = 0,
    VLPopoverBehaviorTransient = 1,
    VLPopoverBehaviorSemitransient = 2,
};

class VLPopover : public QObject
{
public:
    // The popover owns the content view.
    explicit VLPopover(QWidget *contentView, QObject *parent = nullptr);
    ~VLPopover() override;

    QWidget *contentView() const { return m_contentView; }
    quint64 behavior() const { return m_behavior; }
    void setBehavior(quint64 behavior) { m_behavior = behavior; }
    quint64 popoverAppearance() const { return m_popoverAppearance; }
    void setPopoverAppearance(quint64 appearance) { m_popoverAppearance = appearance; }
    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    double fadeDuration() const { return m_fadeDuration; }
    void setFadeDuration(double seconds) { m_fadeDuration = seconds; }
    bool canBecomeKey() const { return m_canBecomeKey; }
    void setCanBecomeKey(bool canBecomeKey) { m_canBecomeKey = canBecomeKey; }
    VLPopoverDelegate *delegate() const { return m_delegate; }
    void setDelegate(VLPopoverDelegate *delegate) { m_delegate = delegate; }
    // An empty size stands for the content view's size; takes effect at the next show.
    QSize contentSize() const { return m_contentSize; }
    void setContentSize(const QSize &size) { m_contentSize = size; }
    QWidget *popoverWindow() const;
    VLPopoverBackgroundView *backgroundView() const { return m_backgroundView; }
    QSize originalViewSize() const { return m_originalViewSize; }

    // Shows the popover at `rect` of `view` (an empty rect stands for the
    // view's bounds), or moves it there when it is already shown.
    void showRelativeToRect(const QRect &rect, QWidget *view, int preferredEdge);
    void close();
    // Ends a fade-out under way at once (the delegate hears the close).
    void finishClosing();
    void performClose() { close(); }
    // Escape does not close a popover.
    void cancelOperation() {}
    // True while the window is on screen, also while it fades out.
    bool isShown() const;

    static int nextEdgeForEdge(int edge, int preferredEdge);
    static QRectF popoverRectForEdge(int edge, const QRectF &screenPositioningRect, const QSizeF &proposedSize);
    static QRectF fitRect(const QRectF &rect, const QRectF &screenRect);
    static bool checkPopoverSize(const QRectF &rect, const QRectF &screenRect);
    // The frame for content of the given size, and the edge it was placed at.
    static QRectF popoverRectForContentSize(const QSizeF &contentSize, const QRectF &screenPositioningRect,
                                            int preferredEdge, const QRectF &screenRect, int *popoverEdge);

    void removeEventMonitor();
    void appResignedActive();
    void parentWindowResignedKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void installEventMonitors(QWidget *parentWindow);
    void handleMonitoredClick(const QPointF &globalPosition);
    void finishClose();
    void dropWindow();

    QWidget *m_contentView;
    quint64 m_behavior = VLPopoverBehaviorApplicationDefined;
    quint64 m_popoverAppearance = VLPopoverAppearanceMinimal;
    bool m_animates = true;
    double m_fadeDuration = 0.3;
    bool m_canBecomeKey = false;
    VLPopoverDelegate *m_delegate = nullptr;
    QSize m_contentSize;
    QPointer<VLPopoverWindow> m_popoverWindow;
    VLPopoverBackgroundView *m_backgroundView = nullptr;
    QSize m_originalViewSize;
    QRectF m_screenVisibleRect;
    QPointer<QWidget> m_parentWindow;
    QPoint m_parentWindowPosition;
    bool m_monitoring = false;
    bool m_parentWindowResignedKey = false;
    bool m_closing = false;
    bool m_activatingPopover = false;
    QMetaObject::Connection m_applicationStateConnection;
    // One click reaches several receivers; it is handled once.
    ulong m_lastMonitoredTimestamp = 0;
    QPointF m_lastMonitoredPosition;
};
