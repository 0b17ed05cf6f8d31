#include "VLAttachmentAccessoryView.h"

#include "VLStringTables.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>

VLAttachmentAccessoryView::VLAttachmentAccessoryView(QWidget *parent)
    : QWidget(parent)
    , m_btnEmbed(new QCheckBox(VLStringTables::localizedString(QStringLiteral("LocalizableStrings"),
                                                               QStringLiteral("EmbedFile")),
                               this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->addWidget(m_btnEmbed);
    layout->addStretch();
}

bool VLAttachmentAccessoryView::embed() const
{
    return m_btnEmbed->isChecked();
}

void VLAttachmentAccessoryView::setEmbed(bool embed)
{
    m_btnEmbed->setChecked(embed);
}
