#include "VLUserInteraction.h"

#include "VLLocalizedString.h"

#include <algorithm>
#include <atomic>

namespace
{

// Used when no user interface is there (command-line tools, tests that do not
// care): nobody can answer, so every question is refused.
class SilentUserInteraction final : public VLUserInteraction
{
public:
    void askSchedulingQuestion(int, const QString &, const QStringList &, QuestionCompletion completion) override
    {
        if (completion)
            completion(false, 0, false);
    }
    void showStatusText(const QString &, int) override { }
    void beep() override { }
};

SilentUserInteraction silentInteraction;
std::atomic<VLUserInteraction *> currentInteraction { nullptr };

} // namespace

VLUserInteraction::~VLUserInteraction() = default;

void VLUserInteraction::runFilePanel(const FilePanel &, FilePanelCompletion completion)
{
    if (completion)
        completion(FilePanelResult());
}

void VLUserInteraction::openFileWithSystem(const QString &) { }

void VLUserInteraction::presentError(const VLError &) { }

void VLUserInteraction::askDeleteConfirmation(
    const QString &title, const QString &message, bool multiple, ConfirmationCompletion completion)
{
    const QString table = QStringLiteral("LocalizableStrings");
    QStringList options { VLLocalizedString(table, QStringLiteral("Yes")) };
    if (multiple)
        options << VLLocalizedString(table, QStringLiteral("VLYesToAll"));
    options << VLLocalizedString(table, QStringLiteral("No"));
    if (multiple)
        options << VLLocalizedString(table, QStringLiteral("VLNoToAll"));
    askSchedulingQuestion(ConfirmationMessageType, title + u'\n' + message, options,
        [multiple, completion = std::move(completion)](bool ok, int selectedOption, bool) {
            if (!ok || !completion)
                return;
            if (multiple)
                completion(std::clamp(selectedOption + 1, int(ConfirmYes), int(ConfirmNoToAll)));
            else
                completion(selectedOption == 0 ? ConfirmYes : ConfirmNo);
        });
}

void VLUserInteraction::showInformation(const QString &, const QString &) { }

VLUserInteraction *VLUserInteraction::current()
{
    VLUserInteraction *interaction = currentInteraction.load();
    return interaction ? interaction : &silentInteraction;
}

void VLUserInteraction::setCurrent(VLUserInteraction *interaction)
{
    currentInteraction.store(interaction);
}

VLUserInteraction::ScopedCurrent::ScopedCurrent(VLUserInteraction *interaction)
    : m_previous(currentInteraction.exchange(interaction))
{
}

VLUserInteraction::ScopedCurrent::~ScopedCurrent()
{
    currentInteraction.store(m_previous);
}
