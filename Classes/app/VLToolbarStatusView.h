// The status field in the middle of a document window's toolbar: one line of
// status text, a small spinner while work is under way and, at its right end,
// the numbers of scheduling errors and warnings beside their icons. A click on
// either icon runs the action; the window answers it by showing its messages.
// The field never takes the keyboard focus: the messages are reachable from
// the window's own command.
//
// Geometry is y-down, as the field was drawn in a flipped view; the layout is
// a pure function of the bounds so that tests can check it without drawing.
#pragma once

#include "VLToolbarStatusCell.h"

#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <functional>

class VLSpinningProgressIndicator;

class VLToolbarStatusView : public QWidget
{
public:
    explicit VLToolbarStatusView(QWidget *parent = nullptr);
    ~VLToolbarStatusView() override;

    // Where everything goes in bounds (see layoutForBounds).
    struct Layout {
        QRectF cellFrame;
        // Empty when there is nothing to count.
        QRectF errorRect, warningRect;
        QPointF errorIconOrigin, warningIconOrigin;
        QRectF errorTextRect, warningTextRect;
        QRectF textRect;
    };
    struct Counts {
        unsigned long errors = 0;
        unsigned long warnings = 0;
        QSizeF errorIconSize, warningIconSize;
        qreal errorTextWidth = 0, warningTextWidth = 0;
    };
    static Layout layoutForBounds(const QRectF &bounds, const Counts &counts, bool showProgress);
    // Where the spinner sits in bounds.
    static QRectF progressFrame(const QRectF &bounds);
    // The text of a count.
    static QString countText(unsigned long count);

    // A new text; its colour becomes the text colour while the window is
    // active (an invalid colour, or no text, gives the standard text colour).
    void setStatusString(const QString &text, const QColor &color = QColor());
    QString statusString() const { return m_statusString; }
    // A text whose first part is drawn in bold (a date before a title, for
    // one), in the standard text colour; the next setStatusString() drops
    // the bold part.
    void setStatusStringWithBoldPrefix(const QString &boldPrefix, const QString &rest);
    int boldPrefixLength() const { return m_boldPrefixLength; }
    void setNumberOfErrors(unsigned long count);
    unsigned long numberOfErrors() const { return m_numberOfErrors; }
    void setNumberOfWarnings(unsigned long count);
    unsigned long numberOfWarnings() const { return m_numberOfWarnings; }
    void setShowProgress(bool show);
    bool showProgress() const;
    // All at once and drawn at once; keeps the text colour as it is.
    void setStatusString(const QString &text, unsigned long errors, unsigned long warnings, bool showProgress);

    QColor lastColor() const { return m_lastColor; }
    void setLastColor(const QColor &color);
    QColor disabledColor() const { return m_disabledColor; }
    // The colour text and counts are drawn in now.
    QColor currentTextColor() const;

    VLToolbarStatusCell &cell() { return m_cell; }
    const VLToolbarStatusCell &cell() const { return m_cell; }
    // The layout of what is drawn (what clicks are tested against); it
    // follows every change at once, ahead of the repaint.
    const Layout &lastLayout() const { return m_layout; }
    // The layout for the present bounds and contents.
    Layout currentLayout() const;
    bool errorButtonDown() const { return m_errorButtonDown; }
    bool warningsButtonDown() const { return m_warningsButtonDown; }
    VLSpinningProgressIndicator *progressIndicator() const { return m_progress; }

    // The icons at their natural size, and their pressed versions (the
    // icon's shape darkened).
    static QPixmap errorImage(qreal devicePixelRatio);
    static QPixmap warningImage(qreal devicePixelRatio);
    static QPixmap pressedImage(const QPixmap &image);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Runs on a click on the error or the warning icon (both the same).
    void setAction(std::function<void()> action) { m_action = std::move(action); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Counts counts() const;
    void updateAccessibleText();
    void updateLayout();

    VLToolbarStatusCell m_cell;
    QString m_statusString;
    int m_boldPrefixLength = 0;
    unsigned long m_numberOfErrors = 0;
    unsigned long m_numberOfWarnings = 0;
    QColor m_lastColor;
    QColor m_disabledColor;
    VLSpinningProgressIndicator *m_progress;
    Layout m_layout;
    bool m_errorButtonDown = false;
    bool m_warningsButtonDown = false;
    QPointF m_lastMousePosition;
    std::function<void()> m_action;
};
