#include "VLApplicationStyle.h"

#include "VLDevicePixels.h"
#include "VLFocusRing.h"
#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

#include <algorithm>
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

void VLApplicationStyle::drawPopUpArrows(QPainter *painter, const QRectF &area, const QColor &ink)
{
    applicationStyleChevron(painter, area.adjusted(0, 0, 0, -area.height() / 2), true, ink);
    applicationStyleChevron(painter, area.adjusted(0, area.height() / 2, 0, 0), false, ink);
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
            drawPopUpArrows(painter, subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget), ink);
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

// ---- Menu items ----
//
// A menu item's label and shortcut are laid out and drawn here, with the
// font the menu measured them with. Fusion redraws the label in a font whose
// point size it takes back from QFontInfo, which reports the point size of
// whichever font first loaded the same face at that pixel size (a chart's
// text measured at 72 dots per inch shares it): labels came out larger than
// measured and cut in the middle. Fusion still draws the item's background,
// check mark, icon and submenu arrow.

namespace {

// Space between the item's edge and its check column, between that column
// and the label, between the label and the shortcut, and at the right end.
constexpr int menuItemEdge = 4;
constexpr int menuItemLabelGap = 4;
constexpr int menuItemShortcutGap = 16;
constexpr int menuItemRightEdge = 10;
// The column of the submenu arrow.
constexpr int menuItemArrowColumn = 14;

// An item of a menu with a label; the pop-up lists of combo boxes, which
// draw their items as menu items too, keep Fusion's look.
bool menuItemHasText(const QStyleOptionMenuItem *item, const QWidget *widget)
{
    return qobject_cast<const QMenu *>(widget) && item->menuItemType != QStyleOptionMenuItem::Separator
        && !item->text.isEmpty();
}

// The column of check marks and icons on the left, as wide as Fusion draws it.
int menuItemCheckColumn(const QStyleOptionMenuItem *item, int height)
{
    return std::max({ int(height * 0.79), item->maxIconWidth, 21 });
}

int menuItemLabelInset(const QStyleOptionMenuItem *item, int height)
{
    return menuItemEdge + menuItemCheckColumn(item, height) + menuItemLabelGap;
}

QFont menuItemFont(const QStyleOptionMenuItem *item)
{
    QFont font = item->font;
    if (item->menuItemType == QStyleOptionMenuItem::DefaultItem)
        font.setBold(true);
    return font;
}

} // namespace

QSize VLApplicationStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                                           const QWidget *widget) const
{
    const QSize fusion = QProxyStyle::sizeFromContents(type, option, contentsSize, widget);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (type != CT_MenuItem || !item || !menuItemHasText(item, widget))
        return fusion;
    // The label as drawn below; the menu adds the widest shortcut to its
    // width once for all its items.
    const QString label = item->text.section(QLatin1Char('\t'), 0, 0);
    const QFontMetrics metrics(menuItemFont(item));
    int width = menuItemLabelInset(item, fusion.height())
        + metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, label).width() + menuItemRightEdge;
    if (item->text.contains(QLatin1Char('\t')))
        width += menuItemShortcutGap;
    // The shortcuts keep clear of the arrows' column in every item, so that
    // they line up.
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu || item->text.contains(QLatin1Char('\t')))
        width += menuItemArrowColumn;
    return QSize(width, fusion.height());
}

void VLApplicationStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    // A choice longer than a narrow pop-up ends in an ellipsis instead of
    // being cut off mid-letter.
    if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        element == CE_ComboBoxLabel && combo && !combo->editable) {
        QStyleOptionComboBox label(*combo);
        const QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
        const int room = field.width() - (combo->currentIcon.isNull() ? 0 : combo->iconSize.width() + 4) - 4;
        label.currentText = combo->fontMetrics.elidedText(combo->currentText, Qt::ElideRight, std::max(0, room));
        QProxyStyle::drawControl(element, &label, painter, widget);
        return;
    }
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item || !menuItemHasText(item, widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem frame(*item);
    frame.text.clear();
    QProxyStyle::drawControl(element, &frame, painter, widget);

    const QRect rect = item->rect;
    const qsizetype tab = item->text.indexOf(QLatin1Char('\t'));
    const QString label = item->text.left(tab);
    const QString shortcut = tab >= 0 ? item->text.mid(tab + 1) : QString();
    const bool enabled = item->state & State_Enabled;
    const bool selected = enabled && (item->state & State_Selected);
    const QColor ink = !enabled ? item->palette.color(QPalette::Disabled, QPalette::Text)
        : selected            ? item->palette.color(QPalette::HighlightedText)
                              : item->palette.color(QPalette::Text);
    int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget))
        flags |= Qt::TextHideMnemonic;

    const int left = rect.x() + menuItemLabelInset(item, rect.height());
    int right = rect.right() + 1 - menuItemRightEdge;
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu || !shortcut.isEmpty())
        right -= menuItemArrowColumn;
    painter->save();
    painter->setPen(ink);
    if (!shortcut.isEmpty()) {
        painter->setFont(item->font);
        const QRect shortcutRect(right - item->reservedShortcutWidth, rect.y(), item->reservedShortcutWidth, rect.height());
        painter->drawText(visualRect(item->direction, rect, shortcutRect), flags | Qt::AlignLeft, shortcut);
        right -= item->reservedShortcutWidth + menuItemShortcutGap;
    }
    const QFont font = menuItemFont(item);
    painter->setFont(font);
    const QRect labelRect(left, rect.y(), std::max(0, right - left), rect.height());
    // Only a menu narrower than its items (held by a screen's edge) elides.
    const QString shown = QFontMetrics(font).elidedText(label, Qt::ElideRight, labelRect.width(), flags);
    painter->drawText(visualRect(item->direction, rect, labelRect), flags | Qt::AlignLeft, shown);
    painter->restore();
}

int VLApplicationStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                  QStyleHintReturn *returnData) const
{
    // A selection stays in the accent when its view loses the focus.
    if (hint == SH_ItemView_ChangeHighlightOnFocus)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int VLApplicationStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_SmallIconSize && widget) {
        if (const QVariant width = widget->property("VLMenuImageWidth"); width.isValid())
            return width.toInt();
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
