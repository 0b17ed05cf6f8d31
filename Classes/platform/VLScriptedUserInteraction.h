// A user who follows a script: answers scheduling questions from a queue and
// records everything shown to it. For tests and for batch runs.
#pragma once

#include "VLError.h"
#include "VLUserInteraction.h"

#include <QList>

#include <memory>

class QMutex;

class VLScriptedUserInteraction : public VLUserInteraction
{
public:
    struct Answer {
        bool ok = true;
        int selectedOption = 0;
        bool dontShowAgain = false;
    };
    struct Question {
        int messageType = 0;
        QString message;
        QStringList options;
    };
    struct StatusText {
        QString text;
        int type = 0;
    };

    VLScriptedUserInteraction();
    ~VLScriptedUserInteraction() override;

    void enqueueAnswer(int selectedOption, bool dontShowAgain = false);
    void enqueueAnswer(const Answer &answer);
    void enqueueRefusal();
    // What a question gets once the queue is empty; a refusal unless set.
    void setDefaultAnswer(const Answer &answer);
    // When deferred, questions wait until answerPendingQuestions(), as a sheet
    // that the user dismisses later would.
    void setDefersAnswers(bool defers);
    int answerPendingQuestions();
    int pendingQuestionCount() const;

    QList<Question> questions() const;
    QList<StatusText> statusTexts() const;
    int beepCount() const;
    QList<VLError> presentedErrors() const;
    void clearRecords();

    void askSchedulingQuestion(
        int messageType, const QString &message, const QStringList &options, QuestionCompletion completion) override;
    void showStatusText(const QString &text, int type) override;
    void beep() override;
    void presentError(const VLError &error) override;

    // Panels take their results from a queue of their own, cancelled once
    // it is empty; the panels shown and the files opened are recorded.
    void enqueueFilePanelResult(const FilePanelResult &result);
    QList<FilePanel> filePanels() const;
    QStringList openedFiles() const;
    void runFilePanel(const FilePanel &panel, FilePanelCompletion completion) override;
    void openFileWithSystem(const QString &path) override;

private:
    Answer takeAnswer();

    std::unique_ptr<QMutex> m_mutex;
    QList<Answer> m_answers;
    Answer m_defaultAnswer { false, 0, false };
    bool m_defersAnswers = false;
    QList<QuestionCompletion> m_pending;
    QList<Question> m_questions;
    QList<StatusText> m_statusTexts;
    int m_beepCount = 0;
    QList<VLError> m_presentedErrors;
    QList<FilePanelResult> m_panelResults;
    QList<FilePanel> m_filePanels;
    QStringList m_openedFiles;
};
