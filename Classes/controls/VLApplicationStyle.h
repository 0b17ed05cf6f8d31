// The program's look for the stock widgets it uses beside its own controls
// (line edits, combo boxes and pop-up buttons, steppers, sliders, small
// tables, check boxes, push buttons): the same shared palette, the same
// accent for selection and focus, the same rounded outlines and hairlines.
// Drawing the rest is left to the Fusion style underneath.
//
// A library never installs it on its own: the program (and its screenshot
// programs) call install() at start; a test may set it on one widget.
#pragma once

#include "VLFocusRing.h"

#include <QProxyStyle>

class QApplication;

class VLApplicationStyle : public QProxyStyle
{
public:
    VLApplicationStyle();

    // Makes this style and the shared palette the application's.
    static void install(QApplication &application);

    // Corner radius of field and button outlines, and the focus ring's width.
    static constexpr qreal controlRadius = 3.0;
    static constexpr qreal focusRingWidth = VLFocusRing::width;
    // Width of the arrows' place at the right of a pop-up.
    static constexpr qreal popUpArrowsWidth = 16.0;

    // The up and down arrows of a pop-up, centred in `area`: pop-up
    // buttons draw them, and so do table cells that edit in a pop-up.
    static void drawPopUpArrows(QPainter *painter, const QRectF &area, const QColor &ink);

    QPalette standardPalette() const override;
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contentsSize,
                           const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    // A menu whose items show wide images (the pickers' colour and shadow
    // samples) names their width in its "VLMenuImageWidth" property.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
