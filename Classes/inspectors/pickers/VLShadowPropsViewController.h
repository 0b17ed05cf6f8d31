// The editor of one shadow: an Enable check box and the angle, distance,
// blur and opacity sliders (the angle also as a number). It holds the
// default and the current shadow and reports every change to its delegate,
// the shadow picker's cell.
//
// Angles are in degrees, clockwise from straight up: 90 is to the right,
// 135 down and to the right. An angle a and a distance d give the offset
// (d sin a, d cos a) with up positive; VLShadow stores it with down positive.
#pragma once

#include "VLShadow.h"

#include <QtCore/QPointer>
#include <QtGui/QColor>

#include <optional>

class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;
class QWidget;

class VLShadowPropsViewDelegate
{
public:
    virtual ~VLShadowPropsViewDelegate() = default;
    // Show the current shadow.
    virtual void updateGui() = 0;
    // The user changed the shadow.
    virtual void shadowDidChange() = 0;
};

class VLShadowPropsViewController
{
public:
    VLShadowPropsViewController();
    ~VLShadowPropsViewController();

    // The built-in default: blur 4.7, offset 1.63 right and 1.63 down, the
    // standard shadow colour.
    static VLShadow builtInDefaultShadow();
    // The angle (degrees in [0, 360)) and distance of an offset; a zero
    // offset has no direction and shows as 0 degrees.
    static qreal angleForOffset(const QPointF &offset);
    static qreal distanceForOffset(const QPointF &offset);
    static QPointF offsetForAngle(qreal degrees, qreal distance);

    QWidget *view();

    const VLShadow &defaultShadow() const { return m_defaultShadow; }
    // No shadow sets the built-in default.
    void setDefaultShadow(const std::optional<VLShadow> &shadow);
    const std::optional<VLShadow> &currentShadow() const { return m_currentShadow; }
    // Shows the shadow and tells the delegate to show it, without reporting
    // a change.
    void setCurrentShadow(const std::optional<VLShadow> &shadow);
    QColor shadowColor() const { return m_shadowColor; }
    // Colours the current shadow, keeping the opacity of the slider; without
    // a shadow the colour is only kept for later.
    void setShadowColor(const QColor &color);
    void setDelegate(VLShadowPropsViewDelegate *delegate) { m_delegate = delegate; }

    QCheckBox *cbEnableShadow() const { return m_enableShadow; }
    QSlider *angleSlider() const { return m_shadowAngle; }
    QSpinBox *angleField() const { return m_edtShadowAngle; }
    QSlider *offsetSlider() const { return m_shadowOffset; }
    QSlider *blurSlider() const { return m_shadowBlurRadius; }
    QSlider *opacitySlider() const { return m_shadowOpacity; }

    // The controls' actions.
    void onShadowEnable();
    void onShadowAngleChanged();
    void onShadowOffsetChanged();
    void onShadowBlurRadiusChanged();
    void onShadowOpacityChanged();

private:
    void loadView();
    void initView(bool enabled);
    void changed();
    qreal sliderDistance() const;
    qreal opacity() const;

    QPointer<QWidget> m_view;
    QLabel *m_lblShadow = nullptr;
    QCheckBox *m_enableShadow = nullptr;
    QSlider *m_shadowAngle = nullptr;
    QSpinBox *m_edtShadowAngle = nullptr;
    QSlider *m_shadowOffset = nullptr;
    QSlider *m_shadowBlurRadius = nullptr;
    QSlider *m_shadowOpacity = nullptr;
    QColor m_shadowColor;
    VLShadow m_defaultShadow;
    std::optional<VLShadow> m_currentShadow;
    VLShadowPropsViewDelegate *m_delegate = nullptr;
    bool m_filling = false;
};
