// A toolbar space whose width is recomputed so that the item after it sits
// in the middle of the toolbar: the document toolbar puts one before the
// status field. It recomputes when its window or its toolbar is resized and
// whenever the window asks (updateWidth, after the side panels move).
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <QtWidgets/QWidgetAction>

class VLCenteringSpaceItem;

// The item's view: 1 × 1 points of its own, as wide as the item says.
class VLCenteringSpaceView : public QWidget
{
public:
    explicit VLCenteringSpaceView(VLCenteringSpaceItem *item, QWidget *parent = nullptr);

    VLCenteringSpaceItem *centeringSpaceItem() const { return m_item; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void observeWindow();
    void scheduleUpdate();

    VLCenteringSpaceItem *m_item;
    QPointer<QWidget> m_observedWindow;
    QPointer<QWidget> m_observedToolbar;
    bool m_updateScheduled = false;
};

class VLCenteringSpaceItem : public QWidgetAction
{
public:
    static constexpr double statusViewMinimumWidth = 500;

    explicit VLCenteringSpaceItem(QObject *parent = nullptr);

    // What the width is computed from (all in toolbar points).
    struct Placement {
        bool inToolbar = false;
        bool isLast = false;
        double ownX = 0;       // the space's left edge in the toolbar
        double nextWidth = 0;  // the width of the item after it
        bool nextIsStatusView = false;
        double toolbarWidth = 0;
    };
    // The width that centres the next item; the base width 1 until the
    // space has been laid out somewhere right of the toolbar's left edge,
    // 0 for the last item of a toolbar.
    static double centeringWidth(const Placement &placement);
    // The placement of this item's view in its toolbar now.
    Placement currentPlacement() const;

    VLCenteringSpaceView *centeringView() const { return m_view; }
    // Recomputes the width from the toolbar as it is laid out now and
    // gives it to the view as its fixed width; answers that width.
    double updateWidth();
    double width() const { return m_width; }

    // The name of the item in lists of toolbar items ("Centering Space
    // Item"); it shows no label of its own.
    static QString paletteLabel();

private:
    VLCenteringSpaceView *m_view;
    double m_width = 1;
};
