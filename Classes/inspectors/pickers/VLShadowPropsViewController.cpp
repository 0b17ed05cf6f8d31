#include "VLShadowPropsViewController.h"

#include "VLPickerStrings.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <numbers>

namespace {

// Distance and blur sliders step in shadowSliderTenths of a point.
constexpr int shadowSliderTenths = 10;


QSlider *makeShadowSlider(int maximum, const QString &name)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, maximum);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setAccessibleName(name);
    slider->setMinimumWidth(120);
    return slider;
}

} // namespace

VLShadowPropsViewController::VLShadowPropsViewController()
    : m_defaultShadow(builtInDefaultShadow())
{
}

VLShadowPropsViewController::~VLShadowPropsViewController()
{
    delete m_view.data();
}

VLShadow VLShadowPropsViewController::builtInDefaultShadow()
{
    VLShadow shadow;
    shadow.blurRadius = 4.7;
    shadow.offset = QPointF(1.63, 1.63);
    return shadow;
}

qreal VLShadowPropsViewController::distanceForOffset(const QPointF &offset)
{
    return std::hypot(offset.x(), offset.y());
}

qreal VLShadowPropsViewController::angleForOffset(const QPointF &offset)
{
    const qreal length = distanceForOffset(offset);
    // A shadow right under its figure points nowhere; dividing by its length
    // would give no number at all.
    if (length <= 0)
        return 0;
    qreal degrees = std::atan2(offset.x() / length, -offset.y() / length) * 180 / std::numbers::pi;
    if (degrees < 0)
        degrees += 360;
    return degrees >= 360 ? 0 : degrees;
}

QPointF VLShadowPropsViewController::offsetForAngle(qreal degrees, qreal distance)
{
    const qreal radians = degrees * std::numbers::pi / 180;
    // Up is positive for the angle, down for the stored offset.
    return QPointF(distance * std::sin(radians), -distance * std::cos(radians));
}

QWidget *VLShadowPropsViewController::view()
{
    if (!m_view)
        loadView();
    return m_view;
}

void VLShadowPropsViewController::loadView()
{
    m_view = new QWidget();
    m_view->setAccessibleName(VLPickerText("Shadow"));
    auto *grid = new QGridLayout(m_view);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    m_lblShadow = new QLabel(VLPickerText("Shadow"));
    m_enableShadow = new QCheckBox(VLPickerText("Enable"));
    m_enableShadow->setAccessibleName(VLPickerText("Enable"));
    grid->addWidget(m_lblShadow, 0, 0);
    grid->addWidget(m_enableShadow, 0, 1, 1, 2);
    m_shadowAngle = makeShadowSlider(359, VLPickerText("Angle"));
    m_edtShadowAngle = new QSpinBox();
    m_edtShadowAngle->setRange(0, 359);
    m_edtShadowAngle->setSuffix(QStringLiteral("°"));
    m_edtShadowAngle->setAccessibleName(VLPickerText("Angle"));
    m_shadowOffset = makeShadowSlider(20 * shadowSliderTenths, VLPickerText("Offset"));
    m_shadowBlurRadius = makeShadowSlider(20 * shadowSliderTenths, VLPickerText("Blur"));
    m_shadowOpacity = makeShadowSlider(100, VLPickerText("Opacity"));
    const struct {
        const char *label;
        QWidget *control;
    } rows[] = { { "Angle", m_shadowAngle }, { "Offset", m_shadowOffset }, { "Blur", m_shadowBlurRadius },
        { "Opacity", m_shadowOpacity } };
    int row = 1;
    for (const auto &[label, control] : rows) {
        auto *caption = new QLabel(VLPickerText(label));
        caption->setBuddy(control);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1, 1, control == m_shadowAngle ? 1 : 2);
        ++row;
    }
    grid->addWidget(m_edtShadowAngle, 1, 2);
    QWidget::setTabOrder(m_enableShadow, m_shadowAngle);
    QWidget::setTabOrder(m_shadowAngle, m_edtShadowAngle);
    QWidget::setTabOrder(m_edtShadowAngle, m_shadowOffset);
    QWidget::setTabOrder(m_shadowOffset, m_shadowBlurRadius);
    QWidget::setTabOrder(m_shadowBlurRadius, m_shadowOpacity);

    QObject::connect(m_enableShadow, &QCheckBox::clicked, m_view, [this] { onShadowEnable(); });
    QObject::connect(m_shadowAngle, &QSlider::valueChanged, m_view, [this] {
        if (!m_filling)
            onShadowAngleChanged();
    });
    QObject::connect(m_edtShadowAngle, &QSpinBox::valueChanged, m_view, [this](int degrees) {
        if (m_filling || degrees == m_shadowAngle->value())
            return;
        m_shadowAngle->setValue(degrees);
    });
    QObject::connect(m_shadowOffset, &QSlider::valueChanged, m_view, [this] {
        if (!m_filling)
            onShadowOffsetChanged();
    });
    QObject::connect(m_shadowBlurRadius, &QSlider::valueChanged, m_view, [this] {
        if (!m_filling)
            onShadowBlurRadiusChanged();
    });
    QObject::connect(m_shadowOpacity, &QSlider::valueChanged, m_view, [this] {
        if (!m_filling)
            onShadowOpacityChanged();
    });
    m_enableShadow->setChecked(m_currentShadow.has_value());
    initView(m_currentShadow.has_value());
}

void VLShadowPropsViewController::setDefaultShadow(const std::optional<VLShadow> &shadow)
{
    m_defaultShadow = shadow.value_or(builtInDefaultShadow());
}

void VLShadowPropsViewController::setCurrentShadow(const std::optional<VLShadow> &shadow)
{
    m_currentShadow = shadow;
    view();
    m_enableShadow->setChecked(shadow.has_value());
    initView(shadow.has_value());
    if (m_delegate)
        m_delegate->updateGui();
}

void VLShadowPropsViewController::initView(bool enabled)
{
    for (QWidget *control : { static_cast<QWidget *>(m_shadowAngle), static_cast<QWidget *>(m_edtShadowAngle),
             static_cast<QWidget *>(m_shadowOffset), static_cast<QWidget *>(m_shadowBlurRadius),
             static_cast<QWidget *>(m_shadowOpacity) })
        control->setEnabled(enabled);
    if (!enabled || !m_currentShadow)
        return;
    m_filling = true;
    const VLShadow &shadow = *m_currentShadow;
    m_shadowOpacity->setValue(shadow.color.isValid() ? int(std::lround(shadow.color.alphaF() * 100)) : 30);
    m_shadowBlurRadius->setValue(int(std::lround(shadow.blurRadius * shadowSliderTenths)));
    m_shadowOffset->setValue(int(std::lround(distanceForOffset(shadow.offset) * shadowSliderTenths)));
    const int degrees = int(std::lround(angleForOffset(shadow.offset))) % 360;
    m_shadowAngle->setValue(degrees);
    m_edtShadowAngle->setValue(degrees);
    m_filling = false;
}

qreal VLShadowPropsViewController::sliderDistance() const
{
    return qreal(m_shadowOffset->value()) / shadowSliderTenths;
}

qreal VLShadowPropsViewController::opacity() const
{
    return qreal(m_shadowOpacity->value()) / 100;
}

void VLShadowPropsViewController::onShadowEnable()
{
    if (m_enableShadow->isChecked()) {
        if (!m_currentShadow)
            m_currentShadow = m_defaultShadow;
    } else {
        m_currentShadow.reset();
    }
    initView(m_currentShadow.has_value());
    changed();
}

void VLShadowPropsViewController::onShadowAngleChanged()
{
    if (!m_currentShadow)
        return;
    m_currentShadow->offset = offsetForAngle(m_shadowAngle->value(), sliderDistance());
    m_filling = true;
    m_edtShadowAngle->setValue(m_shadowAngle->value());
    m_filling = false;
    changed();
}

void VLShadowPropsViewController::onShadowOffsetChanged()
{
    if (!m_currentShadow)
        return;
    m_currentShadow->offset = offsetForAngle(m_shadowAngle->value(), sliderDistance());
    changed();
}

void VLShadowPropsViewController::onShadowBlurRadiusChanged()
{
    if (!m_currentShadow)
        return;
    m_currentShadow->blurRadius = qreal(m_shadowBlurRadius->value()) / shadowSliderTenths;
    changed();
}

void VLShadowPropsViewController::onShadowOpacityChanged()
{
    if (!m_currentShadow)
        return;
    QColor color = m_currentShadow->color.isValid() ? m_currentShadow->color : QColor(Qt::black);
    color.setAlphaF(float(opacity()));
    m_currentShadow->color = color;
    changed();
}

void VLShadowPropsViewController::setShadowColor(const QColor &color)
{
    m_shadowColor = color;
    if (!m_currentShadow)
        return;
    view();
    QColor shadowColor = color.isValid() ? color : QColor(Qt::black);
    shadowColor.setAlphaF(float(opacity()));
    m_currentShadow->color = shadowColor;
    changed();
}

void VLShadowPropsViewController::changed()
{
    if (!m_delegate)
        return;
    m_delegate->updateGui();
    m_delegate->shadowDidChange();
}
