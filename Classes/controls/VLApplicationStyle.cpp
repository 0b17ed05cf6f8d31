#include "VLApplicationStyle.h"

#include "VLDevicePixels.h"
#include "VLFocusRing.h"
#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <cmath>

namespace {

void applicationStyleOutline(QPainter *painter, const QRectF &rect, const QColor &fill, const QColor &border,
                             qreal borderWidth = 1)
{
    const VLDevicePixelLine line = VLDevicePixelLineInside(painter, rect, borderWidth);
    const qreal radius = VLApplicationStyle::controlRadius;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(border.isValid() ? QPen(border, line.width) : QPen(Qt::NoPen));
    painter->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter->drawRoundedRect(line.rect, radius, radius);
    painter->restore();
}

// The program's one focus ring, its pen on the line the field outline takes.
void applicationStyleFocusRing(QPainter *painter, const QRectF &rect)
{
    VLFocusRing::draw(*painter, rect, VLApplicationStyle::controlRadius + VLFocusRing::width / 2, VLWindowColor());
}

// A field: the background inside an outline, the focus ring in its place
// while the field has the keyboard focus.
void applicationStyleField(QPainter *painter, const QStyleOption *option, bool fill)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const QColor background = !fill ? QColor() : enabled ? VLControlBackgroundColor() : VLWindowColor();
    const bool focused = enabled && (option->state & QStyle::State_HasFocus);
    applicationStyleOutline(painter, option->rect, background, focused ? VLFocusRingColor() : VLControlBorderColor(),
                            focused ? VLApplicationStyle::focusRingWidth : 1);
}

// A push button or pop-up button face.
void applicationStyleButton(QPainter *painter, const QStyleOption *option)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    QColor face = enabled ? VLControlFaceColor() : VLWindowColor();
    if (option->state & (QStyle::State_Sunken | QStyle::State_On))
        face = face.darker(110);
    applicationStyleOutline(painter, option->rect, face, enabled ? VLControlBorderColor() : VLSeparatorGreyColor());
    if (enabled && (option->state & QStyle::State_HasFocus))
        applicationStyleFocusRing(painter, option->rect);
}

// A chevron pointing up or down, centred in `rect`.
void applicationStyleChevron(QPainter *painter, const QRectF &rect, bool up, const QColor &color)
{
    const qreal half = std::min<qreal>(4, std::max<qreal>(2, std::min(rect.width(), rect.height()) / 3));
    const QPointF centre = rect.center();
    const qreal rise = half / 2;
    QPainterPath path;
    path.moveTo(centre.x() - half, centre.y() + (up ? rise : -rise));
    path.lineTo(centre.x(), centre.y() + (up ? -rise : rise));
    path.lineTo(centre.x() + half, centre.y() + (up ? rise : -rise));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
}

void applicationStyleCheckBox(QPainter *painter, const QStyleOption *option, bool radio)
{
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool on = option->state & (QStyle::State_On | QStyle::State_NoChange);
    const QRectF box = QRectF(option->rect);
    const VLDevicePixelLine line = VLDevicePixelLineInside(painter, box, 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor accent = enabled ? VLAccentColor() : VLDisabledTextColor();
    painter->setPen(on ? QPen(accent, line.width) : QPen(enabled ? VLControlBorderColor() : VLDisabledTextColor(), line.width));
    painter->setBrush(on ? accent : enabled ? VLControlBackgroundColor() : VLWindowColor());
    if (radio)
        painter->drawEllipse(line.rect);
    else
        painter->drawRoundedRect(line.rect, VLApplicationStyle::controlRadius, VLApplicationStyle::controlRadius);
    if (on) {
        const QColor mark = VLSelectedTextColor();
        const QRectF inner = box.adjusted(box.width() * 0.25, box.height() * 0.25, -box.width() * 0.25,
                                          -box.height() * 0.25);
        if (radio) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(mark);
            painter->drawEllipse(inner.center(), inner.width() / 3, inner.height() / 3);
        } else if (option->state & QStyle::State_NoChange) {
            painter->setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QPointF(inner.left(), inner.center().y()), QPointF(inner.right(), inner.center().y()));
        } else {
            painter->setPen(QPen(mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            QPainterPath check;
            check.moveTo(inner.left(), inner.center().y());
            check.lineTo(inner.left() + inner.width() * 0.4, inner.bottom());
            check.lineTo(inner.right(), inner.top());
            painter->drawPath(check);
        }
    }
    painter->restore();
}

} // namespace

VLApplicationStyle::VLApplicationStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void VLApplicationStyle::install(QApplication &application)
{
    auto *style = new VLApplicationStyle;
    application.setStyle(style);
    QApplication::setPalette(style->standardPalette());
}

QPalette VLApplicationStyle::standardPalette() const
{
    return VLSharedPalette();
}

void VLApplicationStyle::polish(QPalette &palette)
{
    palette = VLSharedPalette();
}

void VLApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        applicationStyleFocusRing(painter, option->rect);
        return;
    case PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option); frame && frame->lineWidth > 0) {
            applicationStyleField(painter, option, true);
            return;
        }
        break;
    case PE_FrameLineEdit:
        applicationStyleField(painter, option, false);
        return;
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
        applicationStyleButton(painter, option);
        return;
    case PE_IndicatorCheckBox:
        applicationStyleCheckBox(painter, option, false);
        return;
    case PE_IndicatorRadioButton:
        applicationStyleCheckBox(painter, option, true);
        return;
    case PE_PanelItemViewItem:
        // A selected row or cell in the accent, whether its view has the
        // focus or not: one colour for "selected".
        if (option->state & State_Selected) {
            painter->fillRect(option->rect, VLAccentColor());
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void VLApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const
{
    const bool enabled = option->state & State_Enabled;
    const QColor ink = enabled ? VLTextColor() : VLDisabledTextColor();
    switch (control) {
    case CC_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option)) {
            // A pop-up button is a button face; an editable combo box is a
            // field, its text edited inside the outline and the ring.
            if (!combo->editable)
                applicationStyleButton(painter, option);
            else if (combo->frame)
                applicationStyleField(painter, option, true);
            else
                painter->fillRect(option->rect, enabled ? VLControlBackgroundColor() : VLWindowColor());
            const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
            applicationStyleChevron(painter, QRectF(arrow).adjusted(0, 0, 0, -QRectF(arrow).height() / 2), true, ink);
            applicationStyleChevron(painter, QRectF(arrow).adjusted(0, QRectF(arrow).height() / 2, 0, 0), false, ink);
            return;
        }
        break;
    case CC_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option)) {
            if (spin->frame)
                applicationStyleField(painter, option, true);
            else
                painter->fillRect(option->rect, enabled ? VLControlBackgroundColor() : VLWindowColor());
            if (spin->buttonSymbols == QAbstractSpinBox::NoButtons)
                return;
            const QRect up = subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
            const QRect down = subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
            const auto stepInk = [&](QAbstractSpinBox::StepEnabledFlag flag, SubControl part) {
                if (!enabled || !(spin->stepEnabled & flag))
                    return VLDisabledTextColor();
                return (spin->activeSubControls & part) && (spin->state & State_Sunken) ? VLAccentColor() : VLTextColor();
            };
            // A hairline between the text and the arrows.
            const VLDevicePixelLine line = VLDevicePixelLineInside(
                painter, QRectF(up.left(), option->rect.top() + 3, 1, option->rect.height() - 6), 1);
            painter->fillRect(QRectF(line.rect.left() - line.width / 2, line.rect.top(), line.width, line.rect.height()),
                              VLSeparatorGreyColor());
            applicationStyleChevron(painter, up, true, stepInk(QAbstractSpinBox::StepUpEnabled, SC_SpinBoxUp));
            applicationStyleChevron(painter, down, false, stepInk(QAbstractSpinBox::StepDownEnabled, SC_SpinBoxDown));
            return;
        }
        break;
    case CC_Slider:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
            const QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
            const bool horizontal = slider->orientation == Qt::Horizontal;
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            const qreal thickness = 4;
            QRectF track = horizontal ? QRectF(groove.left(), groove.center().y() - thickness / 2 + 0.5, groove.width(), thickness)
                                      : QRectF(groove.center().x() - thickness / 2 + 0.5, groove.top(), thickness, groove.height());
            painter->setPen(Qt::NoPen);
            painter->setBrush(VLControlBorderColor());
            painter->drawRoundedRect(track, thickness / 2, thickness / 2);
            // The part up to the handle in the accent.
            QRectF filled = track;
            if (horizontal)
                filled.setRight(handle.center().x());
            else
                filled.setTop(handle.center().y());
            painter->setBrush(enabled ? VLAccentColor() : VLDisabledTextColor());
            painter->drawRoundedRect(filled, thickness / 2, thickness / 2);
            if (slider->subControls & SC_SliderTickmarks) {
                painter->restore();
                QStyleOptionSlider ticks = *slider;
                ticks.subControls = SC_SliderTickmarks;
                QProxyStyle::drawComplexControl(control, &ticks, painter, widget);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
            }
            const qreal diameter = std::min(handle.width(), handle.height()) - 2;
            const QRectF knob(QPointF(handle.center()) - QPointF(diameter / 2, diameter / 2) + QPointF(0.5, 0.5),
                              QSizeF(diameter, diameter));
            painter->setPen(QPen(enabled ? VLControlBorderColor() : VLDisabledTextColor(), 1));
            painter->setBrush((slider->state & State_Sunken) ? VLControlFaceColor().darker(110) : VLControlBackgroundColor());
            painter->drawEllipse(knob);
            painter->restore();
            if (enabled && (slider->state & State_HasFocus))
                applicationStyleFocusRing(painter, knob.adjusted(-2, -2, 2, 2));
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int VLApplicationStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                  QStyleHintReturn *returnData) const
{
    // A selection stays in the accent when its view loses the focus.
    if (hint == SH_ItemView_ChangeHighlightOnFocus)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
