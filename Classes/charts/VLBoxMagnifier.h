// The box magnifier: when the network diagram is zoomed out its boxes are
// small, so one box can be shown enlarged (at scale 1.25) in a borderless
// floating panel, drawn by the task's own box drawing. The network view shows
// it next to the pointer while the mouse button is held on a box (the panel
// hides itself when the button goes up), or above a selected box after an
// arrow key or while Alt is held (it stays until hidePanel()).
//
// There is one panel for the whole application, made on first use. It never
// takes focus or activates. It keeps the task weakly and a copy of the box
// style, so a task deleted while it is shown only empties it.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

class VLBoxStyle;
class VLTask;

// The content of the panel: the box centred, with a clear margin around it.
class VLBoxMagnifierView : public QWidget
{
public:
    // The scale boxes are shown at.
    static constexpr double magnification = 1.25;

    explicit VLBoxMagnifierView(QWidget *parent = nullptr);
    ~VLBoxMagnifierView() override;

    // Shows the task's box with a copy of the style; nullptr shows nothing.
    void setBox(VLTask *task, const VLBoxStyle *style);
    VLTask *task() const;
    // The enlarged box size; empty without a box.
    QSize boxSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::weak_ptr<VLTask> m_task;
    std::shared_ptr<VLBoxStyle> m_style;
};

class VLBoxMagnifierWindow : public QWidget
{
public:
    // The one panel, made on first use.
    static VLBoxMagnifierWindow *sharedPanel();

    // Shows the box at the pointer (globalPointer, screen coordinates), up
    // and right of it, or left of it near the screen's right edge; hidden
    // again when the left button goes up.
    static void showPanelForMouseDownWithBox(
        VLTask *task, const VLBoxStyle *style, QWidget *parentView, QPoint globalPointer);
    // Shows the box above its box in the view: the panel's bottom edge on the
    // box's top edge, its left edge offset left of the point 20 left of the
    // box's right edge. boxRect is in parentView's coordinates.
    static void showPanelForKeyDownWithBox(
        VLTask *task, const VLBoxStyle *style, QWidget *parentView, const QRectF &boxRect, qreal offset);
    static void hidePanel();
    static bool isPanelVisible();

    VLBoxMagnifierView *magnifierView() const { return m_view; }

    // The panel's frame for an enlarged box of boxSize anchored at the
    // bottom-left corner anchor (screen coordinates), kept on the screen
    // area: left of the anchor when it would pass the right edge, below
    // belowAnchor when it would pass the top edge.
    static QRect frameForAnchor(QPoint anchor, QSize boxSize, int belowAnchor, const QRect &screenArea);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VLBoxMagnifierWindow();
    void showFrame(const QRect &frame, bool untilButtonUp);

    VLBoxMagnifierView *m_view = nullptr;
    bool m_hidesOnButtonUp = false;
};
