#include "VLFontPanel.h"

#include "VLColorPicker.h"
#include "VLFontSubstitution.h"
#include "VLLocalizedString.h"
#include "VLTextAttributes.h"

#include <QtWidgets/QFontDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

VLFontPanel &VLFontPanel::shared()
{
    static VLFontPanel panel;
    return panel;
}

QFontDialog *VLFontPanel::panel()
{
    if (m_panel)
        return m_panel;
    m_panel = new QFontDialog();
    m_panel->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    m_panel->setModal(false);
    m_panel->setWindowTitle(VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLFontPanelTitle")));
    m_panel->setAccessibleName(m_panel->windowTitle());
    QObject::connect(m_panel, &QFontDialog::currentFontChanged, m_panel, [this](const QFont &font) {
        if (m_settingFont)
            return;
        panelFontChanged(m_shown, font);
    });
    QObject::connect(m_panel, &QFontDialog::finished, m_panel, [this](int) { panelClosed(); });
    // The text and document colours, in a row below the fonts.
    auto *colors = new QHBoxLayout;
    const auto addPicker = [this, colors](const char *key, Change change, const QColor &standard) {
        auto *label = new QLabel(VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key)));
        auto *picker = new VLColorPicker;
        picker->setObjectName(QString::fromLatin1(key));
        picker->setAccessibleName(label->text());
        picker->setDefaultColor(standard);
        picker->setCurrentColor(standard);
        label->setBuddy(picker);
        picker->setAction([this, change](VLColorPicker *sender) {
            if (sender->indexOfSelectedItem() == VLColorPickerCell::DefaultItem) {
                sender->cell()->selectItemAtIndex(VLColorPickerCell::CurrentItem);
                sender->setCurrentColor(sender->defaultColor());
            }
            colorChanged(change);
        });
        colors->addWidget(label);
        colors->addSpacing(4);
        colors->addWidget(picker);
        colors->addSpacing(12);
        return picker;
    };
    m_textColor = addPicker("VLFontPanelTextColor", Change::TextColor, QColor(Qt::black));
    m_documentColor = addPicker("VLFontPanelDocumentColor", Change::DocumentColor, QColor());
    colors->addStretch();
    if (auto *grid = qobject_cast<QGridLayout *>(m_panel->layout()))
        grid->addLayout(colors, grid->rowCount(), 0, 1, grid->columnCount());
    else if (auto *box = qobject_cast<QBoxLayout *>(m_panel->layout()))
        box->addLayout(colors);
    // Until somebody shows a font in it, the panel shows the cells' default.
    setPanelFont(std::nullopt, false);
    return m_panel;
}

VLColorPicker *VLFontPanel::textColorPicker()
{
    panel();
    return m_textColor;
}

VLColorPicker *VLFontPanel::documentColorPicker()
{
    panel();
    return m_documentColor;
}

void VLFontPanel::setPanelColors(const QColor &text, const QColor &document)
{
    panel();
    if (m_textColor)
        m_textColor->setCurrentColor(text);
    if (m_documentColor)
        m_documentColor->setCurrentColor(document);
}

void VLFontPanel::colorChanged(Change change)
{
    m_change = change;
    m_family.reset();
    m_face.reset();
    m_size.reset();
    deliver(*this);
    m_change = Change::Font;
}

QColor VLFontPanel::documentColor() const
{
    return m_change == Change::DocumentColor && m_documentColor ? m_documentColor->currentColor() : QColor();
}

bool VLFontPanel::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

void VLFontPanel::orderFront(QWidget *window)
{
    VLOrderFrontPanel(panel(), window);
}

QFont VLFontPanel::displayFont(const QFont &stored)
{
    const QString desktop = VLDesktopFamilyForFamily(stored.family());
    return desktop.isEmpty() ? stored : convertFontToFamily(stored, desktop);
}

void VLFontPanel::setPanelFont(const std::optional<QFont> &font, bool multiple)
{
    m_multiple = multiple || !font;
    const QFont stored = font.value_or(VLDefaultCellFont());
    m_storedFamily = stored.family();
    m_shown = displayFont(stored);
    m_settingFont = true;
    panel()->setCurrentFont(m_shown);
    m_settingFont = false;
}

void VLFontPanel::panelFontChanged(const QFont &before, const QFont &after)
{
    m_family.reset();
    m_face.reset();
    m_size.reset();
    if (after.family() != before.family()) {
        // Keeping the face that stands in for the stored one keeps its name.
        const bool standsIn = VLDesktopFamilyForFamily(m_storedFamily) == after.family();
        m_family = standsIn ? m_storedFamily : after.family();
    }
    if (after.weight() != before.weight() || after.italic() != before.italic())
        m_face = std::make_pair(int(after.weight()), after.italic());
    if (after.pointSizeF() > 0 && after.pointSizeF() != before.pointSizeF())
        m_size = after.pointSizeF();
    m_shown = after;
    m_change = Change::Font;
    deliver(*this);
}

std::optional<QFont> VLFontPanel::convertFont(const QFont &font) const
{
    QFont converted = font;
    if (m_family)
        converted = convertFontToFamily(converted, *m_family);
    if (m_face) {
        converted.setWeight(QFont::Weight(m_face->first));
        converted.setItalic(m_face->second);
    }
    if (m_size)
        converted = convertFontToSize(converted, *m_size);
    return converted;
}

QVariantMap VLFontPanel::convertAttributes(const QVariantMap &attributes) const
{
    if (m_change != Change::TextColor || !m_textColor)
        return attributes;
    QVariantMap converted = attributes;
    const QColor color = m_textColor->currentColor();
    if (color.isValid())
        converted.insert(VLForegroundColorAttributeName, color);
    else
        converted.remove(VLForegroundColorAttributeName);
    return converted;
}
