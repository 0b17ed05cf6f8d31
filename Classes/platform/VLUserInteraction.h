// How code below the user interface reaches the user: scheduling questions,
// the window's status line, the beep, errors, the open and save panels and
// opening a file in its default application. The user interface installs its own
// implementation; until then a silent one refuses every question.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Posted, with the document as object, just before a scheduling question
// shows: popovers that show an entry's properties close on it.
inline const QString VLShedulingMessageWillShowNotification = QStringLiteral("ShedulingMessageWillShow");

struct VLError;

class VLUserInteraction
{
public:
    // Status types of showStatusText().
    static constexpr int StatusDone = 0;
    static constexpr int StatusWorking = 3;

    // ok is false when the question was refused or cancelled; selectedOption
    // indexes the options. The completion may run at once or later.
    using QuestionCompletion = std::function<void(bool ok, int selectedOption, bool dontShowAgain)>;

    // An open or save panel run as a sheet on the main window.
    struct FilePanel {
        enum Kind { OpenFile, ChooseFolder, SaveFile };
        Kind kind = OpenFile;
        // Extensions without the dot; empty allows every type.
        QStringList allowedFileTypes;
        bool allowsOtherFileTypes = false;
        // The name a save panel proposes.
        QString proposedName;
        // A save panel for images offers these encodings ("tiff", "bmp", ...)
        // to pick from, the first selected at start.
        QStringList imageTypes;
    };
    struct FilePanelResult {
        bool ok = false; // false when the user cancelled
        QString path;
        QString selectedImageType;
    };
    using FilePanelCompletion = std::function<void(const FilePanelResult &result)>;

    virtual ~VLUserInteraction();

    // The completion may run at once or later. Without a user interface
    // every panel is cancelled and nothing opens.
    virtual void runFilePanel(const FilePanel &panel, FilePanelCompletion completion);
    // Opens the file with the application the system keeps for its type.
    virtual void openFileWithSystem(const QString &path);
    // Tells the user of a failure that no caller is left to report, such as
    // a save started from a panel: an alert on the main window whose text
    // is the error's failure reason. Without a user interface nobody sees it.
    virtual void presentError(const VLError &error);

    virtual void askSchedulingQuestion(
        int messageType, const QString &message, const QStringList &options, QuestionCompletion completion)
        = 0;

    // Answers of a confirmation asked once per item of a list.
    enum ConfirmationAnswer { ConfirmYes = 1, ConfirmYesToAll = 2, ConfirmNo = 3, ConfirmNoToAll = 4 };
    using ConfirmationCompletion = std::function<void(int answer)>;
    // Asks whether to delete an item, with Yes and No; multiple offers to
    // apply the answer to the remaining items too. The completion is not
    // called when nobody can answer (no window). Unless overridden, it is
    // asked as a question of type ConfirmationMessageType whose options are
    // Yes, [Yes to All,] No[, No to All] and whose message is the title and
    // the message on two lines; a refused question is not answered.
    static constexpr int ConfirmationMessageType = 101;
    virtual void askDeleteConfirmation(
        const QString &title, const QString &message, bool multiple, ConfirmationCompletion completion);
    // A plain information with OK; nothing is reported back.
    virtual void showInformation(const QString &title, const QString &message);
    // May be called from a worker thread; implementations show it on the GUI thread.
    virtual void showStatusText(const QString &text, int type) = 0;
    virtual void beep() = 0;

    // Never null. Not owned: whoever installs an implementation keeps it alive
    // until it installs another or nullptr (which brings back the silent one).
    static VLUserInteraction *current();
    static void setCurrent(VLUserInteraction *interaction);

    // Installs an implementation for the lifetime of a scope and then puts the
    // previous one back.
    class ScopedCurrent
    {
    public:
        explicit ScopedCurrent(VLUserInteraction *interaction);
        ~ScopedCurrent();
        ScopedCurrent(const ScopedCurrent &) = delete;
        ScopedCurrent &operator=(const ScopedCurrent &) = delete;

    private:
        VLUserInteraction *m_previous;
    };
};
