// The animated preview of a task's image over the whole content of a
// document window: the image grows in ten steps from where it was shown to
// its fitted place in the middle while the snapshot of the covered content
// fades out; a double click or Escape shrinks it back and then runs the hide
// action, with which the window puts its content back.
//
// Geometry is y-down; the fitted rectangle and the steps are pure functions.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>

class QTimeLine;

class VLImagePreviewView : public QWidget
{
public:
    static constexpr int numberOfSteps = 10;
    static constexpr int animationMilliseconds = 150;

    explicit VLImagePreviewView(QWidget *parent = nullptr);
    ~VLImagePreviewView() override;

    // The image's place when fully shown in bounds: its own size, or scaled
    // down to fit keeping its proportions, centred (never left or above the
    // bounds); empty for an image without size.
    static QRectF fittedRect(const QRectF &bounds, const QSizeF &imageSize);
    // One tenth of the move from fromRect to toRect: x and y count towards
    // fromRect, width and height towards toRect.
    struct Steps {
        qreal x = 0, y = 0, width = 0, height = 0;
    };
    static Steps stepsBetween(const QRectF &fromRect, const QRectF &toRect);
    // The image's place after `step` of the ten steps (0..10) of showing,
    // and of closing (where step 0 is the fully shown place).
    static QRectF showingRect(const QRectF &fromRect, const Steps &steps, int step);
    static QRectF closingRect(const QRectF &toRect, const Steps &steps, int step);

    // Starts showing image, growing from fromRect (in this view's
    // coordinates) over the snapshot of the content it covers.
    void showImage(const QImage &image, const QRectF &fromRect, const QImage &backgroundImage);
    // Shrinks the image back to where it came from, then runs the hide action.
    void closePreview();

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    QImage backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QImage &image);
    // What the window does when the preview has closed (hideImagePreview).
    void setHideAction(std::function<void()> action) { m_hideAction = std::move(action); }

    QRectF fromRect() const { return m_fromRect; }
    QRectF toRect() const { return m_toRect; }
    QRectF imageRect() const { return m_imageRect; }
    Steps steps() const { return m_steps; }
    // The opacity of the background snapshot.
    qreal fraction() const { return m_fraction; }
    bool isShowing() const { return m_show; }
    bool isAnimating() const;
    QTimeLine *animation() const { return m_animation; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void computeTarget();
    void progressMark(int step);
    void animationDidEnd();

    QImage m_image;
    QImage m_backgroundImage;
    std::function<void()> m_hideAction;
    QRectF m_fromRect, m_toRect, m_imageRect;
    Steps m_steps;
    qreal m_fraction = 0;
    bool m_show = false;
    QTimeLine *m_animation;
};
