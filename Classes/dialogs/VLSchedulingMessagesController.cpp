#include "VLSchedulingMessagesController.h"

#include "VLLocalizedString.h"
#include "VLSharedColors.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString schedulingMessagesTable = QStringLiteral("VLSchedulingMessages");

QString schedulingMessagesText(const char *key)
{
    return VLLocalizedString(schedulingMessagesTable, QString::fromLatin1(key));
}

// More answers than three never reach the dialog; the rest would be cut.
constexpr int schedulingMessagesMaxOptions = 3;

QPointer<VLSchedulingMessagesController> &schedulingMessagesShared()
{
    static QPointer<VLSchedulingMessagesController> shared;
    return shared;
}

QLabel *schedulingMessagesLabel(const QString &name, bool bold)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

} // namespace

VLSchedulingMessagesController *VLSchedulingMessagesController::sharedController()
{
    // The dialog lives on the window it was last shown on and goes with it;
    // the next question then makes it again.
    QPointer<VLSchedulingMessagesController> &shared = schedulingMessagesShared();
    if (!shared)
        shared = new VLSchedulingMessagesController;
    return shared;
}

VLSchedulingMessagesController *VLSchedulingMessagesController::visibleController(QWidget *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = dynamic_cast<VLSchedulingMessagesController *>(widget);
        if (dialog && dialog->isVisible() && (!window || dialog->parentWidget() == window))
            return dialog;
    }
    return nullptr;
}

VLSchedulingMessagesController::VLSchedulingMessagesController()
{
    setObjectName(QStringLiteral("VLSchedulingMessages"));
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(440);
    setMaximumWidth(560);

    m_title = schedulingMessagesLabel(QStringLiteral("VLSchedulingMessageTitle"), true);
    m_message = schedulingMessagesLabel(QStringLiteral("VLSchedulingMessageText"), false);

    // The answers; the buttons of the group exclude each other.
    m_optionsView = new QWidget;
    m_optionsView->setObjectName(QStringLiteral("VLSchedulingOptions"));
    m_optionsLayout = new QVBoxLayout(m_optionsView);
    m_optionsLayout->setContentsMargins(12, 2, 0, 2);
    m_optionsLayout->setSpacing(6);
    m_options = new QButtonGroup(this);
    m_options->setExclusive(true);
    for (int i = 0; i < schedulingMessagesMaxOptions; ++i) {
        auto *button = new QRadioButton;
        button->setObjectName(QStringLiteral("VLSchedulingOption%1").arg(i));
        m_options->addButton(button, i);
        m_optionsLayout->addWidget(button);
    }

    // The plain error's own title and message.
    m_generalView = new QWidget;
    m_generalView->setObjectName(QStringLiteral("VLSchedulingGeneral"));
    auto *general = new QVBoxLayout(m_generalView);
    general->setContentsMargins(0, 0, 0, 0);
    general->setSpacing(6);
    m_generalTitle = schedulingMessagesLabel(QStringLiteral("VLSchedulingGeneralTitle"), true);
    m_generalMessage = schedulingMessagesLabel(QStringLiteral("VLSchedulingGeneralMessage"), false);
    general->addWidget(m_generalTitle);
    general->addWidget(m_generalMessage);

    m_dontShowAgain = new QCheckBox(schedulingMessagesText("VLDontShowThisAgain"));
    m_dontShowAgain->setObjectName(QStringLiteral("VLDontShowThisAgain"));
    QPalette checkPalette = m_dontShowAgain->palette();
    checkPalette.setColor(QPalette::WindowText, VLSecondaryTextColor());
    m_dontShowAgain->setPalette(checkPalette);
    // The plan's option changes with the click, not with OK.
    connect(m_dontShowAgain, &QCheckBox::clicked, this, [this](bool checked) {
        if (m_dontShowHandler)
            m_dontShowHandler(checked);
    });

    auto *buttons = new QDialogButtonBox;
    m_ok = buttons->addButton(schedulingMessagesText("OK"), QDialogButtonBox::AcceptRole);
    m_ok->setObjectName(QStringLiteral("VLSchedulingOK"));
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    layout->addWidget(m_optionsView);
    layout->addWidget(m_generalView);
    layout->addSpacing(4);
    layout->addWidget(m_dontShowAgain);
    layout->addSpacing(6);
    layout->addWidget(buttons);

    connect(this, &QDialog::finished, this, [this](int result) {
        // The answer is read before the completion runs: it may ask the
        // next question of its chain on this same dialog.
        Completion completion = std::move(m_completion);
        m_completion = nullptr;
        m_dontShowHandler = nullptr;
        const int option = selectedOption();
        if (completion)
            completion(result == Accepted, option);
    });
}

void VLSchedulingMessagesController::setOptions(const QStringList &options)
{
    m_optionCount = int(std::min<qsizetype>(options.size(), schedulingMessagesMaxOptions));
    for (int i = 0; i < schedulingMessagesMaxOptions; ++i) {
        QAbstractButton *button = m_options->button(i);
        const bool shown = i < m_optionCount;
        button->setText(shown ? options.at(i) : QString());
        button->setChecked(i == 0 && shown);
        button->setVisible(shown);
    }
    m_optionsView->setVisible(m_optionCount > 0);
}

void VLSchedulingMessagesController::showMessageOfType(int messageType, const QString &message, const QStringList &options)
{
    m_messageType = messageType;
    const QString title = schedulingMessagesText("VLTitle");
    m_title->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
    m_message->setText(message);
    m_message->setVisible(true);
    setOptions(options);
    m_generalView->setVisible(false);
    // Messages show only while the plan's option is on: the box starts off.
    m_dontShowAgain->setChecked(false);
    m_dontShowAgain->setVisible(true);
    if (QAbstractButton *first = m_options->button(0); first && m_optionCount > 0)
        first->setFocus(Qt::OtherFocusReason);
    else
        m_ok->setFocus(Qt::OtherFocusReason);
    // The answers are placed now: a click may come before the next pass.
    layout()->activate();
    adjustSize();
}

void VLSchedulingMessagesController::showGeneralErrorWithTitle(const QString &title, const QString &message)
{
    m_messageType = GeneralErrorMessageType;
    m_title->setText(schedulingMessagesText("VLTitle"));
    setWindowTitle(title);
    setAccessibleName(title);
    // The message line above the general view stays empty.
    m_message->clear();
    m_message->setVisible(false);
    setOptions({});
    m_generalTitle->setText(title);
    m_generalMessage->setText(message);
    m_generalMessage->setVisible(!message.isEmpty());
    m_generalView->setVisible(true);
    m_dontShowAgain->setVisible(false);
    m_ok->setFocus(Qt::OtherFocusReason);
    layout()->activate();
    adjustSize();
}

VLSchedulingMessagesController *VLSchedulingMessagesController::freeController()
{
    VLSchedulingMessagesController *shared = sharedController();
    if (!shared->isVisible())
        return shared;
    // Up on another window: this question gets a dialog of its own.
    auto *dialog = new VLSchedulingMessagesController;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

void VLSchedulingMessagesController::beginSheet(QWidget *window, Completion completion)
{
    setParent(window, Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    m_completion = std::move(completion);
    open();
}

int VLSchedulingMessagesController::selectedOption() const
{
    if (m_optionCount < 2)
        return 0;
    const int checked = m_options->checkedId();
    return checked < 0 || checked >= m_optionCount ? 0 : checked;
}

QStringList VLSchedulingMessagesController::optionTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_optionCount; ++i)
        titles.append(m_options->button(i)->text());
    return titles;
}

QAbstractButton *VLSchedulingMessagesController::optionButton(int index) const
{
    return index >= 0 && index < m_optionCount ? m_options->button(index) : nullptr;
}

QString VLSchedulingMessagesController::titleText() const
{
    return m_messageType == GeneralErrorMessageType ? m_generalTitle->text() : m_title->text();
}

QString VLSchedulingMessagesController::messageText() const
{
    return m_messageType == GeneralErrorMessageType ? m_generalMessage->text() : m_message->text();
}
