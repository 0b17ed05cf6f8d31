// The accessory of the open panel that attaches files to tasks: one check
// box that asks whether the chosen file is embedded in the plan (rather than
// linked by its path).
#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;

class VLAttachmentAccessoryView : public QWidget
{
public:
    explicit VLAttachmentAccessoryView(QWidget *parent = nullptr);

    QCheckBox *btnEmbed() const { return m_btnEmbed; }
    bool embed() const;
    void setEmbed(bool embed);

private:
    QCheckBox *m_btnEmbed;
};
