// Displays of work in progress: a spinner of fading fins (or a pie that fills
// clockwise with a value), and the shared heads-up window that shows a white
// spinner over "Loading" while documents load.
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QTimer;

inline const QString NSInternalInconsistencyException = QStringLiteral("NSInternalInconsistencyException");

class VLSpinningProgressIndicator : public QWidget
{
public:
    static constexpr int spinningStyle = 1;

    explicit VLSpinningProgressIndicator(QWidget *parent = nullptr);
    ~VLSpinningProgressIndicator() override;

    void startAnimation();
    // Asks for a stop: the fins fade, then the animation ends by itself.
    void stopAnimation();

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool draws);
    bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
    void setDisplayedWhenStopped(bool displayed);
    // The spinner always turns on a timer of the interface thread (widgets
    // may only be drawn there); the switch is kept and restarts a running
    // animation as the caller expects.
    bool usesThreadedAnimation() const { return m_usesThreadedAnimation; }
    void setUsesThreadedAnimation(bool threaded);
    bool isIndeterminate() const { return m_indeterminate; }
    void setIndeterminate(bool indeterminate);
    double doubleValue() const { return m_doubleValue; }
    void setDoubleValue(double value);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value);
    // Only the spinning style exists; any other raises VLException.
    void setStyle(int style);

    bool isAnimating() const { return m_isAnimating; }
    bool isFadingOut() const { return m_isFadingOut; }
    int position() const { return m_position; }
    int numFins() const { return m_numFins; }
    // The current colour of fin i; invalid until the first tick sets it.
    QColor finColor(int fin) const;
    double floorAlpha() const { return m_displayedWhenStopped ? 0.15 : 0.01; }
    // Milliseconds between two ticks: 600 ms for a whole turn.
    int tickInterval() const;
    bool timerIsRunning() const;

    // One step of the animation (the timer calls it).
    void updateFrame();
    void actuallyStartAnimation();
    void actuallyStopAnimation();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isInWindow() const;

    int m_position = 0;
    int m_numFins = 12;
    std::vector<QColor> m_finColors;
    bool m_isAnimating = false;
    bool m_isFadingOut = false;
    QTimer *m_animationTimer;
    QColor m_color = Qt::black;
    QColor m_backgroundColor = Qt::transparent;
    bool m_drawsBackground = true;
    bool m_displayedWhenStopped = true;
    bool m_usesThreadedAnimation = true;
    bool m_indeterminate = true;
    double m_doubleValue = 0;
    double m_maxValue = 100;
};

// The content of the heads-up window: a dark rounded panel with the spinner
// over the label.
class VLProgressHUDView : public QWidget
{
public:
    static constexpr double opacity = 0.800000011920929;
    static constexpr int cornerRadius = 10;
    static constexpr int margin = 20;
    static constexpr int spinnerSize = 60;

    struct Layout {
        QRect label;
        QRect spinner;
        int height = 0;
    };
    // Frames of label and spinner for a view of width, a label text of
    // textSize and a spinner of spinner size; y grows downwards.
    static Layout layoutForWidth(int width, const QSize &textSize, const QSize &spinner);

    explicit VLProgressHUDView(QWidget *parent = nullptr);

    VLSpinningProgressIndicator *progressIndicator() const { return m_progressIndicator; }
    QLabel *label() const { return m_label; }
    QColor backColor() const;
    void layoutSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VLSpinningProgressIndicator *m_progressIndicator;
    QLabel *m_label;
};

// A borderless, translucent window above the others that never takes the keyboard.
class VLProgressHUDWindow : public QWidget
{
public:
    explicit VLProgressHUDWindow(VLProgressHUDView *view);
};

class VLProgressHUD
{
public:
    static VLProgressHUD &sharedProgressHUD();
    ~VLProgressHUD();

    void show();
    void hide();
    bool isShown() const;
    QWidget *hudWindow() const { return m_hudWindow; }
    void setHudWindow(QWidget *window) { m_hudWindow = window; }

private:
    VLProgressHUD() = default;
    QPointer<QWidget> m_hudWindow;
};
