#include "VLColorPanel.h"

#include "VLLocalizedString.h"

#include <QtWidgets/QColorDialog>

VLColorPanel &VLColorPanel::shared()
{
    static VLColorPanel panel;
    return panel;
}

QColorDialog *VLColorPanel::panel()
{
    if (m_panel)
        return m_panel;
    // No parent: the panel outlives every document window; each showing
    // names the asking window as its transient parent.
    m_panel = new QColorDialog();
    m_panel->setOptions(QColorDialog::NoButtons | QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    m_panel->setModal(false);
    m_panel->setWindowTitle(VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLColorPanelTitle")));
    m_panel->setAccessibleName(m_panel->windowTitle());
    QObject::connect(m_panel, &QColorDialog::currentColorChanged, m_panel, [this](const QColor &color) {
        if (!m_settingColor)
            deliver(color);
    });
    QObject::connect(m_panel, &QColorDialog::finished, m_panel, [this](int) { panelClosed(); });
    return m_panel;
}

bool VLColorPanel::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

void VLColorPanel::orderFront(QWidget *window)
{
    VLOrderFrontPanel(panel(), window);
}

QColor VLColorPanel::color() const
{
    return m_panel ? m_panel->currentColor() : QColor(Qt::white);
}

void VLColorPanel::setColor(const QColor &color)
{
    m_settingColor = true;
    panel()->setCurrentColor(color);
    m_settingColor = false;
}
