// The frameless, translucent window of a popover. Its only child is the
// popover's background view, which it keeps at its own size. It takes the
// keyboard focus only when allowed to. Where windows cannot be translucent it
// is cut to the background's outline, arrow included.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class VLPopoverWindow : public QWidget
{
public:
    VLPopoverWindow(QWidget *parentWindow, bool canBeKey);
    ~VLPopoverWindow() override;

    bool canBeKey() const { return m_canBeKey; }
    void setBackgroundView(QWidget *backgroundView);
    // Runs before the window's children are destroyed, so that an owner can
    // take its content out of a window that goes away with its parent.
    void setWillDestroy(std::function<void()> willDestroy) { m_willDestroy = std::move(willDestroy); }
    // Escape that no control in the window took.
    void setEscapeHandler(std::function<void()> handler) { m_escape = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateShape();

    bool m_canBeKey;
    QWidget *m_backgroundView = nullptr;
    std::function<void()> m_willDestroy;
    std::function<void()> m_escape;
};
