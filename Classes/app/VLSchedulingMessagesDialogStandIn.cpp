#include "VLSchedulingMessagesDialogStandIn.h"

#include "VLLocalizedString.h"
#include "VLSharedColors.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString schedulingDialogStrings = QStringLiteral("VLSchedulingMessages");

QString schedulingDialogText(const char *key, const char *fallback)
{
    return VLLocalizedString(schedulingDialogStrings, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

} // namespace

VLSchedulingMessagesDialogStandIn *VLSchedulingMessagesDialogStandIn::ask(
    QWidget *window, int messageType, const QString &message, const QStringList &options, Completion completion)
{
    auto *dialog = new VLSchedulingMessagesDialogStandIn(messageType, message, options, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, completion = std::move(completion)](int result) {
        // The answer is read before the dialog goes; the completion may ask
        // the next question of its chain, which opens a dialog of its own.
        const bool accepted = result == QDialog::Accepted;
        const int option = dialog->selectedOption();
        const bool dontShow = dialog->dontShowAgain();
        if (completion)
            completion(accepted, option, dontShow);
    });
    dialog->open();
    return dialog;
}

VLSchedulingMessagesDialogStandIn::VLSchedulingMessagesDialogStandIn(
    int messageType, const QString &message, const QStringList &options, QWidget *window)
    : QDialog(window)
    , m_messageType(messageType)
{
    setObjectName(QStringLiteral("VLSchedulingMessagesDialog"));
    setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    const bool generalError = messageType == GeneralErrorMessageType;

    QString title = schedulingDialogText("VLTitle", "Scheduling Conflict");
    QString body = message;
    if (generalError) {
        // The caller joins its title and its message with a line break.
        const qsizetype lineBreak = message.indexOf(u'\n');
        title = lineBreak < 0 ? message : message.left(lineBreak);
        body = lineBreak < 0 ? QString() : message.mid(lineBreak + 1);
    }
    setWindowTitle(title);
    setAccessibleName(title);

    m_title = new QLabel(title);
    m_title->setObjectName(QStringLiteral("VLSchedulingMessageTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);

    m_message = new QLabel(body);
    m_message->setObjectName(QStringLiteral("VLSchedulingMessageText"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->setVisible(!body.isEmpty());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addWidget(m_message);

    // The radio buttons of one group exclude each other; the first is on.
    m_options = new QButtonGroup(this);
    m_options->setExclusive(true);
    if (!generalError && !options.isEmpty()) {
        auto *optionBox = new QVBoxLayout;
        optionBox->setContentsMargins(12, 4, 0, 4);
        optionBox->setSpacing(6);
        for (qsizetype i = 0; i < options.size(); ++i) {
            auto *button = new QRadioButton(options.at(i));
            button->setObjectName(QStringLiteral("VLSchedulingOption%1").arg(i));
            button->setChecked(i == 0);
            m_options->addButton(button, int(i));
            optionBox->addWidget(button);
        }
        layout->addLayout(optionBox);
    }

    m_dontShowAgain = new QCheckBox(schedulingDialogText("VLDontShowThisAgain", "Don’t show scheduling messages again"), this);
    m_dontShowAgain->setObjectName(QStringLiteral("VLDontShowThisAgain"));
    m_dontShowAgain->setVisible(!generalError);
    QPalette checkPalette = m_dontShowAgain->palette();
    checkPalette.setColor(QPalette::WindowText, VLSecondaryTextColor());
    m_dontShowAgain->setPalette(checkPalette);
    if (!generalError) {
        layout->addSpacing(4);
        layout->addWidget(m_dontShowAgain);
    }

    auto *buttons = new QDialogButtonBox;
    m_ok = buttons->addButton(schedulingDialogText("OK", "OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("VLSchedulingOK"));
    m_ok->setDefault(true);
    m_cancel = buttons->addButton(schedulingDialogText("Cancel", "Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("VLSchedulingCancel"));
    m_cancel->setVisible(!generalError);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    setMinimumWidth(440);
    setMaximumWidth(560);
    if (QAbstractButton *first = m_options->button(0))
        first->setFocus(Qt::OtherFocusReason);
    else
        m_ok->setFocus(Qt::OtherFocusReason);
}

int VLSchedulingMessagesDialogStandIn::selectedOption() const
{
    const int checked = m_options->checkedId();
    return checked < 0 ? 0 : checked;
}

bool VLSchedulingMessagesDialogStandIn::dontShowAgain() const
{
    return !m_dontShowAgain->isHidden() && m_dontShowAgain->isChecked();
}

QStringList VLSchedulingMessagesDialogStandIn::optionTitles() const
{
    QStringList titles;
    for (QAbstractButton *button : m_options->buttons())
        titles.append(button->text());
    return titles;
}

QString VLSchedulingMessagesDialogStandIn::titleText() const
{
    return m_title->text();
}

QString VLSchedulingMessagesDialogStandIn::messageText() const
{
    return m_message->text();
}

QAbstractButton *VLSchedulingMessagesDialogStandIn::optionButton(int index) const
{
    return m_options->button(index);
}
