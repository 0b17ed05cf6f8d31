#include "VLFocusRing.h"

#include "VLDevicePixels.h"
#include "VLSharedColors.h"

#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The ring around a control, drawn from beside it: a transparent sibling one
// ring width larger on every side, under the control in the stacking order.
class FocusRingOutsideFrame final : public QWidget
{
public:
    QWidget *control() const { return m_control; }

    explicit FocusRingOutsideFrame(QWidget *control)
        : QWidget(control->parentWidget())
        , m_control(control)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        control->installEventFilter(this);
        QObject::connect(control, &QObject::destroyed, this, &QObject::deleteLater);
        follow();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::ParentChange:
            follow();
            break;
        default:
            break;
        }
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        // The ring lies on the holder's background, around the control.
        const QWidget *holder = parentWidget();
        if (!m_control || !holder)
            return;
        QPainter painter(this);
        VLFocusRing::draw(painter, rect(), 3, holder->palette().color(holder->backgroundRole()));
    }

private:
    void follow()
    {
        if (!m_control)
            return;
        QWidget *holder = m_control->parentWidget();
        if (!holder) {
            hide();
            return;
        }
        if (parentWidget() != holder)
            setParent(holder);
        const int ring = int(std::ceil(VLFocusRing::width));
        setGeometry(m_control->geometry().adjusted(-ring, -ring, ring, ring));
        stackUnder(m_control);
        setVisible(m_control->isVisible() && m_control->hasFocus());
    }

    QPointer<QWidget> m_control;
};

} // namespace

namespace VLFocusRing {

QColor colorOn(const QColor &background)
{
    const QColor accent = VLAccentBlueColor();
    if (VLContrastRatio(accent, background) >= 3.0)
        return accent;
    const QPalette palette = QGuiApplication::palette();
    const QColor light = palette.color(QPalette::Active, QPalette::HighlightedText);
    const QColor dark = palette.color(QPalette::Active, QPalette::Text);
    return VLContrastRatio(light, background) >= VLContrastRatio(dark, background) ? light : dark;
}

void draw(QPainter &painter, const QRectF &rect, qreal radius, const QColor &background)
{
    // The pen runs along the middle of the ring, half a width inside rect,
    // on whole device pixels.
    const VLDevicePixelLine line = VLDevicePixelLineInside(&painter, rect, width);
    if (line.rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colorOn(background), line.width));
    const qreal inner = std::max<qreal>(0, radius - line.width / 2);
    painter.drawRoundedRect(line.rect, inner, inner);
    painter.restore();
}

bool shows(const QWidget *widget)
{
    return widget && widget->hasFocus();
}

QWidget *attachOutside(QWidget *control)
{
    if (!control)
        return nullptr;
    // Once per control: the ring lives beside it, among its siblings.
    if (QWidget *holder = control->parentWidget()) {
        const auto siblings = holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *sibling : siblings) {
            auto *ring = dynamic_cast<FocusRingOutsideFrame *>(sibling);
            if (ring && ring->control() == control)
                return ring;
        }
    }
    return new FocusRingOutsideFrame(control);
}

} // namespace VLFocusRing
