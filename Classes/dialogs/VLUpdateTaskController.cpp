#include "VLUpdateTaskController.h"

#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLDurationField.h"
#include "VLEntry.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLValueChecks.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <algorithm>
#include <cmath>

namespace {

// 08:00 and 17:00, in minutes after midnight: where an empty actual start
// and an empty actual finish picker begin.
constexpr qint64 updateTaskStartOfWorkday = 480;
constexpr qint64 updateTaskEndOfWorkday = 1020;
// The percent field's value that stands for "not filled".
constexpr int updateTaskNoPercent = -1;

} // namespace

VLUpdateTaskController *VLUpdateTaskController::runModalSheetWithProject(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
{
    if (!project || !window || selectedRows.empty())
        return nullptr;
    auto *sheet = new VLUpdateTaskController(window, project, selectedRows);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLUpdateTaskController::VLUpdateTaskController(QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
    : VLSheetController(window, QStringLiteral("VLUpdateTask"), QStringLiteral("VLUpdateTaskSheetStrings"))
    , m_project(project)
    , m_selectedRows(selectedRows)
    , m_percentComplete(new QSpinBox)
    , m_actualDuration(new VLDurationField(project))
    , m_remainingDuration(new VLDurationField(project))
    , m_actualStart(new VLDatePicker)
    , m_actualFinish(new VLDatePicker)
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    // Whole percent; the lowest value shows as an empty field.
    m_percentComplete->setObjectName(QStringLiteral("percentComplete"));
    m_percentComplete->setRange(updateTaskNoPercent, 100);
    m_percentComplete->setSpecialValueText(QStringLiteral(" "));
    m_percentComplete->setSuffix(QStringLiteral(" %"));
    m_actualDuration->setObjectName(QStringLiteral("actualDuration"));
    m_remainingDuration->setObjectName(QStringLiteral("remainingDuration"));
    m_actualStart->setObjectName(QStringLiteral("actualStart"));
    m_actualFinish->setObjectName(QStringLiteral("actualFinish"));
    m_actualStart->setShowsTime(true);
    m_actualFinish->setShowsTime(true);

    struct Row {
        const char *key;
        QWidget *field;
    };
    const Row rows[] = { { "PercentComplete", m_percentComplete }, { "ActualDuration", m_actualDuration },
        { "RemainingDuration", m_remainingDuration }, { "ActualStart", m_actualStart },
        { "ActualFinish", m_actualFinish } };
    for (const Row &row : rows) {
        const QString label = localized(QString::fromLatin1(row.key));
        row.field->setAccessibleName(label);
        formLayout()->addRow(label, row.field);
    }
    // A duration shows its unit once the user leaves it.
    for (QAbstractSpinBox *field : { m_actualDuration, m_remainingDuration }) {
        connect(field, &QAbstractSpinBox::editingFinished, this, [this, field] {
            qint64 minutes = 0;
            QString refusal;
            if (normalizeDuration(field, &minutes, &refusal))
                acceptInput();
            else
                refuseInput(field, refusal);
        });
    }
    setMinimumWidth(420);
    initSheet();
}

void VLUpdateTaskController::initSheet()
{
    m_percentComplete->setValue(updateTaskNoPercent);
    m_actualDuration->clear();
    m_remainingDuration->clear();
    m_actualStart->setObjectValue(QVariant());
    m_actualFinish->setObjectValue(QVariant());
    const VLDateTime today = stripTime(m_project->currentDate());
    m_actualStart->setDefaultDate(dateFromVLDateTime(today + updateTaskStartOfWorkday));
    m_actualFinish->setDefaultDate(dateFromVLDateTime(today + updateTaskEndOfWorkday));
}

bool VLUpdateTaskController::normalizeDuration(QAbstractSpinBox *field, qint64 *minutes, QString *refusal) const
{
    qint32 format = 0;
    return static_cast<VLDurationField *>(field)->readDuration(minutes, &format, refusal);
}

bool VLUpdateTaskController::validateSheet()
{
    for (QAbstractSpinBox *field : { m_actualDuration, m_remainingDuration }) {
        qint64 minutes = 0;
        QString refusal;
        if (!normalizeDuration(field, &minutes, &refusal))
            return refuseInput(field, refusal);
    }
    for (VLDatePicker *picker : { m_actualStart, m_actualFinish }) {
        if (picker->isEditing() && !picker->commitEditing())
            return refuseInput(picker, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotDate")));
    }
    return true;
}

void VLUpdateTaskController::applySheet()
{
    QVariantMap values;
    if (m_percentComplete->value() != updateTaskNoPercent)
        values.insert(VLTaskPercentComplete, double(m_percentComplete->value()) / 100.0);
    const struct {
        QAbstractSpinBox *field;
        const QString &key;
    } durations[] = { { m_actualDuration, VLTaskActualDuration }, { m_remainingDuration, VLTaskRemainingDuration } };
    for (const auto &duration : durations) {
        qint64 minutes = 0;
        QString refusal;
        if (!duration.field->text().trimmed().isEmpty() && normalizeDuration(duration.field, &minutes, &refusal))
            values.insert(duration.key, minutes);
    }
    if (const QVariant start = m_actualStart->objectValue(); !start.isNull())
        values.insert(VLTaskActualStart, start);
    if (const QVariant finish = m_actualFinish->objectValue(); !finish.isNull())
        values.insert(VLTaskActualFinish, finish);
    // An empty sheet changes nothing and leaves no undo step.
    if (!values.isEmpty())
        m_project->updateTaskTrackingValues(values, m_selectedRows);
}
