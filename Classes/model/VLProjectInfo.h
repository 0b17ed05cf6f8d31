// The plan's information: the texts and dates shown on its information
// sheet and kept with its files, and its budgets. The getters and setters
// only read and store; the plan's commands (setTitle, setCostBudget,
// setWorkBudget, setCurrentBaselineIndex, setProjectInfoDictionary) store
// here with undo, notification and recalculation.
#pragma once

#include "VLDateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <array>
#include <utility>

class VLPlanServices;

// Keys of the information dictionary exchanged with the project information sheet.
inline const QString VLProjectNameKey = QStringLiteral("VLProjectName");
inline const QString VLProjectTitleKey = QStringLiteral("VLProjectTitle");
inline const QString VLProjectSubjectKey = QStringLiteral("VLProjectSubject");
inline const QString VLProjectCompanyKey = QStringLiteral("VLProjectCompany");
inline const QString VLProjectManagerKey = QStringLiteral("VLProjectManager");
inline const QString VLProjectAuthorKey = QStringLiteral("VLProjectAuthor");
inline const QString VLProjectStartDateKey = QStringLiteral("VLProjectStartDate");
inline const QString VLProjectFinishDateKey = QStringLiteral("VLProjectFinishDate");
inline const QString VLProjectCurrentDateKey = QStringLiteral("VLProjectCurrentDate");
// Holds the project calendar's position in the calendar list, not its UID.
inline const QString VLProjectCalendarUIDKey = QStringLiteral("VLProjectCalendarUID");
inline const QString VLProjectCurrentBaselineKey = QStringLiteral("VLProjectCurrentBaseline");
inline const QString VLProjectBudgetKey = QStringLiteral("VLProjectBudget");
inline const QString VLProjectWorkBudgetKey = QStringLiteral("VLProjectWorkBudget");
// The status date by key (the plan's valueForKey, setValue).
inline const QString VLProjectStatusDateKey = QStringLiteral("VLProjectStatusDate");

class VLProjectInfo
{
public:
    // The number of baselines a plan keeps.
    static constexpr quint64 BaselineCount = 11;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString title() const { return m_title; }
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject) { m_subject = subject; }
    QString company() const { return m_company; }
    void setCompany(const QString &company) { m_company = company; }
    QString manager() const { return m_manager; }
    void setManager(const QString &manager) { m_manager = manager; }
    QString author() const { return m_author; }
    void setAuthor(const QString &author) { m_author = author; }
    VLDateTime creationDate() const { return m_creationDate; }
    void setCreationDate(VLDateTime date) { m_creationDate = date; }
    VLDateTime lastSave() const { return m_lastSaved; }
    void setLastSave(VLDateTime date) { m_lastSaved = date; }
    qint64 revision() const { return m_revison; }
    void setRevision(qint64 revision) { m_revison = revision; }
    VLDateTime statusDate() const { return m_statusDate; }
    void setStatusDate(VLDateTime date) { m_statusDate = date; }

    double costBudget() const { return m_costBudget; }
    double workBudget() const { return m_workBudget; }
    quint64 currentBaselineIndex() const { return m_currentBaselineIndex; }
    // When a baseline was saved; no date for an index beyond the baselines.
    VLDateTime baselineSaveDate(quint64 index) const
    {
        return index < BaselineCount ? m_baselineSaveDates[index] : nullDate;
    }
    // An index beyond the baselines stores nothing.
    void setBaselineSaveDate(VLDateTime date, quint64 index)
    {
        if (index < BaselineCount)
            m_baselineSaveDates[index] = date;
    }

    // The information as the information sheet exchanges it (the keys
    // above): the texts (none as the empty text), the budgets and baseline
    // index, and the plan's dates and project calendar position.
    QVariantMap projectInfoDictionary(const VLPlanServices &plan) const;
    // The fields that travel as text: key and member.
    static QList<std::pair<QString, QString VLProjectInfo::*>> infoTextFields();

private:
    // The plan stores with its commands; the program's own archives read
    // and write the fields one by one.
    friend class VLProject;
    friend class VLNativeProjectFormat;
    friend class VLLegacyFileFormat;

    QString m_name;
    QString m_title;
    QString m_subject;
    QString m_company;
    QString m_manager;
    QString m_author;
    VLDateTime m_creationDate = 0;
    VLDateTime m_lastSaved = nullDate;
    qint64 m_revison = 0;
    VLDateTime m_statusDate = nullDate;
    double m_costBudget = 0.0;
    double m_workBudget = 0.0;
    quint64 m_currentBaselineIndex = 0;
    std::array<VLDateTime, BaselineCount> m_baselineSaveDates {};
};
