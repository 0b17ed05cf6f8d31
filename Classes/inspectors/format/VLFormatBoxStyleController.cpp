#include "VLFormatBoxStyleController.h"

#include "VLBoxStyle.h"
#include "VLCellStylePreviewView.h"
#include "VLColorPicker.h"
#include "VLFontPicker.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLTextAttributes.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

VLFormatBoxStyleController::VLFormatBoxStyleController(QWidget *parent)
    : VLFormatStyleController(parent)
{
    setObjectName(QStringLiteral("VLFormatBoxStyleController"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(makeTitle("VLBoxStyleTitle"));
    m_previewView = new VLBoxStylePreviewView;
    m_previewView->setObjectName(QStringLiteral("previewView"));
    m_previewView->setFixedHeight(80);
    layout->addWidget(m_previewView);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    m_pbShapeStyle = new QComboBox;
    m_pbShapeStyle->setObjectName(QStringLiteral("pbShapeStyle"));
    for (const char *key : { "VLBoxStyleShapeTypeSummary", "VLBoxStyleShapeTypeTask", "VLBoxStyleShapeTypeMilestone" })
        m_pbShapeStyle->addItem(VLFormatPopoversText(key));
    QObject::connect(m_pbShapeStyle, &QComboBox::activated, this, [this](int index) { onShapeStyleDidChange(index); });
    const auto colorPicker = [this](const char *name, void (VLFormatBoxStyleController::*handler)()) {
        auto *picker = new VLColorPicker;
        picker->setObjectName(QString::fromLatin1(name));
        picker->setAction([this, handler](VLColorPicker *) { (this->*handler)(); });
        return picker;
    };
    m_cpFillColor = colorPicker("cpFillColor", &VLFormatBoxStyleController::onFillColorDidChange);
    m_cpStrokeColor = colorPicker("cpStrokeColor", &VLFormatBoxStyleController::onStrokeColorDidChange);
    m_fpFont = new VLFontPicker;
    m_fpFont->setObjectName(QStringLiteral("fpFont"));
    m_fpFont->setAction([this](VLFontPicker *) { onFontChanged(); });
    m_cpFontColor = colorPicker("cpFontColor", &VLFormatBoxStyleController::onFontColorChanged);
    addRow(grid, VLFormatPopoversText("VLBoxStyleShapeLabel"), m_pbShapeStyle);
    addRow(grid, VLFormatPopoversText("VLBoxStyleFillColorLabel"), m_cpFillColor);
    addRow(grid, VLFormatPopoversText("VLBoxStyleStrokeColorLabel"), m_cpStrokeColor);
    addRow(grid, VLFormatPopoversText("VLBoxStyleFontLabel"), m_fpFont);
    addRow(grid, VLFormatPopoversText("VLBoxStyleTextColor"), m_cpFontColor);
    layout->addLayout(grid);
    layout->addWidget(makeButtonRow([this] { onResetClicked(); }));
    setFixedWidth(340);
    updateControls();
}

VLFormatBoxStyleController::~VLFormatBoxStyleController()
{
    stopObserving();
}

void VLFormatBoxStyleController::stopObserving()
{
    if (m_observer)
        VLNotificationCenter::defaultCenter().removeObserver(m_observer);
    m_observer = 0;
}

void VLFormatBoxStyleController::setBoxStyle(const std::shared_ptr<VLBoxStyle> &style)
{
    VLFormatStyleController::setBoxStyle(style);
    m_previewView->setBoxStyle(style);
    m_defaultStyle = style ? VLBoxStyle::defaultStyleForEntryType(style->defaultStyleName()) : nullptr;
    updateControls();
    stopObserving();
    if (style && style->document()) {
        m_observer = VLNotificationCenter::defaultCenter().addObserver(VLBoxStyleDidChangeNotification,
            style->document()->notificationObject(), [this](const VLNotification &) {
                m_previewView->update();
                updateControls();
            });
    }
}

void VLFormatBoxStyleController::viewWillHide()
{
    m_cpFillColor->parentWindowWillClose();
    m_cpStrokeColor->parentWindowWillClose();
    stopObserving();
}

void VLFormatBoxStyleController::updateControls()
{
    const std::shared_ptr<VLBoxStyle> &style = boxStyle();
    for (QWidget *control : std::initializer_list<QWidget *> { m_pbShapeStyle, m_cpFillColor, m_cpStrokeColor, m_fpFont, m_cpFontColor })
        control->setEnabled(bool(style));
    if (!style) {
        m_pbShapeStyle->setCurrentIndex(-1);
        for (VLColorPicker *picker : { m_cpFillColor, m_cpStrokeColor, m_cpFontColor }) {
            picker->setDefaultColor(QColor());
            picker->setCurrentColor(QColor());
        }
        m_fpFont->setDefaultFont(std::nullopt);
        m_fpFont->setCurrentFont(std::nullopt);
        return;
    }
    const VLBoxStyle *d = m_defaultStyle.get();
    m_pbShapeStyle->setCurrentIndex(style->boxShapeType());
    m_cpFillColor->setDefaultColor(d ? d->fillColor() : QColor());
    m_cpFillColor->setCurrentColor(style->fillColor());
    m_cpStrokeColor->setDefaultColor(d ? d->strokeColor() : QColor());
    m_cpStrokeColor->setCurrentColor(style->strokeColor());
    m_cpFontColor->setDefaultColor(d ? foregroundColorAttribute(d->textAttributes()) : QColor());
    m_cpFontColor->setCurrentColor(foregroundColorAttribute(style->textAttributes()));
    m_fpFont->setDefaultFont(d ? fontAttribute(d->textAttributes()) : std::nullopt);
    m_fpFont->setCurrentFont(fontAttribute(style->textAttributes()));
}

void VLFormatBoxStyleController::onShapeStyleDidChange(int shape)
{
    const std::shared_ptr<VLBoxStyle> &style = boxStyle();
    if (style && shape >= 0 && shape <= 2 && style->boxShapeType() != shape)
        style->setBoxShapeType(shape);
}

void VLFormatBoxStyleController::onFillColorDidChange()
{
    const std::shared_ptr<VLBoxStyle> &style = boxStyle();
    if (!style)
        return;
    if (VLPickedDefaultItem(m_cpFillColor)) {
        if (m_defaultStyle && m_defaultStyle->fillColor() != style->fillColor()) {
            style->setFillColor(m_defaultStyle->fillColor());
            m_cpFillColor->setCurrentColor(m_defaultStyle->fillColor());
        }
        return;
    }
    if (m_cpFillColor->currentColor() != style->fillColor())
        style->setFillColor(m_cpFillColor->currentColor());
}

void VLFormatBoxStyleController::onStrokeColorDidChange()
{
    const std::shared_ptr<VLBoxStyle> &style = boxStyle();
    if (!style)
        return;
    if (VLPickedDefaultItem(m_cpStrokeColor)) {
        if (m_defaultStyle && m_defaultStyle->strokeColor() != style->strokeColor()) {
            style->setStrokeColor(m_defaultStyle->strokeColor());
            m_cpStrokeColor->setCurrentColor(m_defaultStyle->strokeColor());
        }
        return;
    }
    if (m_cpStrokeColor->currentColor() != style->strokeColor())
        style->setStrokeColor(m_cpStrokeColor->currentColor());
}

void VLFormatBoxStyleController::onFontChanged()
{
    const std::shared_ptr<VLBoxStyle> &style = boxStyle();
    if (!style)
        return;
    const std::optional<QFont> font = VLPickedDefaultItem(m_fpFont)
        ? (m_defaultStyle ? fontAttribute(m_defaultStyle->textAttributes()) : std::nullopt)
        : m_fpFont->currentFont();
    if (!font || fontAttribute(style->textAttributes()) == font)
        return;
    VLTextAttributes attributes = style->textAttributes();
    attributes.insert(VLFontAttributeName, QVariant::fromValue(*font));
    style->setTextAttributes(attributes);
}

void VLFormatBoxStyleController::onFontColorChanged()
{
    const std::shared_ptr<VLBoxStyle> &style = boxStyle();
    if (!style)
        return;
    const QColor color = VLPickedDefaultItem(m_cpFontColor)
        ? (m_defaultStyle ? foregroundColorAttribute(m_defaultStyle->textAttributes()) : QColor())
        : m_cpFontColor->currentColor();
    if (foregroundColorAttribute(style->textAttributes()) == color)
        return;
    VLTextAttributes attributes = style->textAttributes();
    setColorAttribute(attributes, VLForegroundColorAttributeName, color);
    style->setTextAttributes(attributes);
}

void VLFormatBoxStyleController::onResetClicked()
{
    if (const std::shared_ptr<VLBoxStyle> &style = boxStyle())
        style->resetStyles();
}
