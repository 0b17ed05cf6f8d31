#include "VLScriptedUserInteraction.h"

#include <QMutex>

VLScriptedUserInteraction::VLScriptedUserInteraction()
    : m_mutex(std::make_unique<QMutex>())
{
}

VLScriptedUserInteraction::~VLScriptedUserInteraction() = default;

void VLScriptedUserInteraction::enqueueAnswer(int selectedOption, bool dontShowAgain)
{
    enqueueAnswer(Answer { true, selectedOption, dontShowAgain });
}

void VLScriptedUserInteraction::enqueueAnswer(const Answer &answer)
{
    QMutexLocker locker(m_mutex.get());
    m_answers.append(answer);
}

void VLScriptedUserInteraction::enqueueRefusal()
{
    enqueueAnswer(Answer { false, 0, false });
}

void VLScriptedUserInteraction::setDefaultAnswer(const Answer &answer)
{
    QMutexLocker locker(m_mutex.get());
    m_defaultAnswer = answer;
}

void VLScriptedUserInteraction::setDefersAnswers(bool defers)
{
    QMutexLocker locker(m_mutex.get());
    m_defersAnswers = defers;
}

VLScriptedUserInteraction::Answer VLScriptedUserInteraction::takeAnswer()
{
    QMutexLocker locker(m_mutex.get());
    return m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
}

int VLScriptedUserInteraction::answerPendingQuestions()
{
    int answered = 0;
    // A completion may ask the next question, which then queues behind the
    // ones being answered; it is answered in this same call.
    for (;;) {
        QuestionCompletion completion;
        {
            QMutexLocker locker(m_mutex.get());
            if (m_pending.isEmpty())
                return answered;
            completion = m_pending.takeFirst();
        }
        const Answer answer = takeAnswer();
        ++answered;
        if (completion)
            completion(answer.ok, answer.selectedOption, answer.dontShowAgain);
    }
}

int VLScriptedUserInteraction::pendingQuestionCount() const
{
    QMutexLocker locker(m_mutex.get());
    return int(m_pending.size());
}

QList<VLScriptedUserInteraction::Question> VLScriptedUserInteraction::questions() const
{
    QMutexLocker locker(m_mutex.get());
    return m_questions;
}

QList<VLScriptedUserInteraction::StatusText> VLScriptedUserInteraction::statusTexts() const
{
    QMutexLocker locker(m_mutex.get());
    return m_statusTexts;
}

int VLScriptedUserInteraction::beepCount() const
{
    QMutexLocker locker(m_mutex.get());
    return m_beepCount;
}

void VLScriptedUserInteraction::clearRecords()
{
    QMutexLocker locker(m_mutex.get());
    m_questions.clear();
    m_statusTexts.clear();
    m_beepCount = 0;
    m_presentedErrors.clear();
}

void VLScriptedUserInteraction::askSchedulingQuestion(
    int messageType, const QString &message, const QStringList &options, QuestionCompletion completion)
{
    {
        QMutexLocker locker(m_mutex.get());
        m_questions.append(Question { messageType, message, options });
        if (m_defersAnswers) {
            m_pending.append(std::move(completion));
            return;
        }
    }
    const Answer answer = takeAnswer();
    if (completion)
        completion(answer.ok, answer.selectedOption, answer.dontShowAgain);
}

void VLScriptedUserInteraction::showStatusText(const QString &text, int type)
{
    QMutexLocker locker(m_mutex.get());
    m_statusTexts.append(StatusText { text, type });
}

void VLScriptedUserInteraction::beep()
{
    QMutexLocker locker(m_mutex.get());
    ++m_beepCount;
}

void VLScriptedUserInteraction::presentError(const VLError &error)
{
    QMutexLocker locker(m_mutex.get());
    m_presentedErrors.append(error);
}

QList<VLError> VLScriptedUserInteraction::presentedErrors() const
{
    QMutexLocker locker(m_mutex.get());
    return m_presentedErrors;
}

void VLScriptedUserInteraction::enqueueFilePanelResult(const FilePanelResult &result)
{
    QMutexLocker locker(m_mutex.get());
    m_panelResults.append(result);
}

QList<VLUserInteraction::FilePanel> VLScriptedUserInteraction::filePanels() const
{
    QMutexLocker locker(m_mutex.get());
    return m_filePanels;
}

QStringList VLScriptedUserInteraction::openedFiles() const
{
    QMutexLocker locker(m_mutex.get());
    return m_openedFiles;
}

void VLScriptedUserInteraction::runFilePanel(const FilePanel &panel, FilePanelCompletion completion)
{
    FilePanelResult result;
    {
        QMutexLocker locker(m_mutex.get());
        m_filePanels.append(panel);
        if (!m_panelResults.isEmpty())
            result = m_panelResults.takeFirst();
    }
    if (completion)
        completion(result);
}

void VLScriptedUserInteraction::openFileWithSystem(const QString &path)
{
    QMutexLocker locker(m_mutex.get());
    m_openedFiles.append(path);
}
