// Text a user types or an import brings, read by the parsers of typed values.
// The first byte chooses the parser family, the rest (UTF-8) is the text;
// for the cell writes the second byte chooses the column. The parsers read
// the tasks, resources and formats of one small plan (VLFuzz::SmallPlan)
// kept for the whole run: they change nothing that a later text is read
// against (a link's lag at most). A cell write changes its row and
// recalculates, so it gets a fresh plan.
#include "FuzzSupport.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLDateFormatter.h"
#include "VLDateTexts.h"
#include "VLDateTimeFormatter.h"
#include "VLLink.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTimeFormatter.h"
#include "VLWBSMask.h"

#include <QtCore/QVariant>

#include <iterator>

namespace
{

void durations(VLFuzz::SmallPlan &plan, const QString &text)
{
    VLDurationFormat format = VLDurationFormat::Days;
    VLTask::durationFromStringValue(text, &format, &plan.project);
    VLTask::isDurationText(text);
    plan.link->setLagStringValue(text);
    minutesFromXMLDuration(text);
    fractionalMinutesFromXMLDuration(text);
}

void dates(VLFuzz::SmallPlan &, const QString &text)
{
    dateTimeFromString(text);
    dateTimeFromString(text, QStringLiteral("%Y-%M-%d %H:%m"));
    dateTimeFromString(text, QStringLiteral("%d.%M.%y %1I:%m %p"));
    timeFromString(text);
    timeFromString(text, QStringLiteral("%I:%m %p"));
    dateTimeFromXMLString(text);
    QVariant value;
    QString error;
    VLDateTimeFormatter(QStringLiteral("%d.%M.%Y %H:%m")).getObjectValue(&value, text, &error);
    VLDateFormatter().getObjectValue(&value, text, &error);
    VLTimeFormatter(QStringLiteral("HH:mm")).getObjectValue(&value, text, &error);
}

void numbers(VLFuzz::SmallPlan &plan, const QString &text)
{
    double number = 0.0;
    QString rest;
    VLTask::scanLeadingNumber(text, &number, &rest);
    VLTask::numberOfValue(text);
    for (VLResourceKind kind : { VLResourceKind::Work, VLResourceKind::Material, VLResourceKind::Cost }) {
        VLUnitFormat format = VLUnitFormat::Hours;
        VLResource::rateFromStringValue(text, &format, kind, &plan.project);
    }
}

void percentages(VLFuzz::SmallPlan &, const QString &text)
{
    VLTask::numberOfValue(text, true);
    double number = 0.0;
    VLTask::scanLeadingNumber(text, &number);
}

void work(VLFuzz::SmallPlan &plan, const QString &text)
{
    VLTask::workFromStringValue(text, &plan.project);
    VLResource::workFromStringValue(text, &plan.project, plan.worker);
    VLResource::workFromStringValue(text, &plan.project, plan.material);
    for (VLResourceKind kind : { VLResourceKind::Work, VLResourceKind::Material, VLResourceKind::Cost }) {
        VLAssignment::workFromStringValue(text, &plan.project, kind);
        VLUnitFormat accrual = VLUnitFormat::NoTimeUnit;
        VLAssignment::unitFromStringValue(text, &accrual, kind, QStringLiteral("m3"));
    }
}

void linksAndResources(VLFuzz::SmallPlan &plan, const QString &text)
{
    VLLinkResultValues link;
    QString error;
    VLLink::parseLinkString(text, &plan.project, &link, &error);
    VLLinkList links;
    plan.second->parsePredecessorsString(text, &links, &error);
    plan.first->parseSuccessorsString(text, &links, &error);
    VLAssignmentList assignments;
    plan.second->parseResourceNamesString(text, &assignments, &error);
    VLAssignmentResultValues assignment;
    VLAssignment::parseResourceString(text, &plan.project, &assignment, &error);
}

void wbsCodes(VLFuzz::SmallPlan &plan, const QString &text)
{
    VLWBSMask *mask = plan.project.wbsMask();
    mask->wbsCodePartsForCode(text);
    QString error;
    mask->isValidWBSCode(text, plan.first, &error);
    VLWBSMask::positionForLetters(text);
    mask->wbsMaskForLevel(1)->wbsLevelForString(text);
    mask->wbsMaskForLevel(1)->isValidValue(text, &error);
}

void cells(VLFuzz::SmallPlan &plan, quint8 selector, const QString &text)
{
    static const QStringList taskColumns = VLTaskColumnIdentifiers();
    static const QStringList resourceColumns { VLResourceName, VLResourceType, VLResourceInitials,
        VLResourceMaterialLabel, VLResourceCode, VLResourceEmailAddress, VLResourceNotes, VLResourceMaxUnits,
        VLResourceAccrueAt, VLResourceWork, VLResourceActualWork, VLResourceBaseWork, VLResourceOvertimeWork,
        VLResourceActualOvertimeWork, VLResourceBaseCost, VLResourceCostPerUse, VLResourceOvertimeRate,
        VLResourcePercentWorkComplete, VLResourceStandardRate };
    const qsizetype index = selector % (taskColumns.size() + resourceColumns.size());
    if (index < taskColumns.size()) {
        const QString &column = taskColumns.at(index);
        plan.first->setStringValue(text, column, {});
        plan.summary->setStringValue(text, column, {});
        plan.first->stringValueForColumn(column, {});
    } else {
        const QString &column = resourceColumns.at(index - taskColumns.size());
        plan.worker->setStringValue(text, column, {});
        plan.material->setStringValue(text, column, {});
        plan.worker->stringValueForColumn(column, {});
    }
    plan.project.recalcProjectWithRootTask(nullptr, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    static VLFuzz::SmallPlan *const plan = new VLFuzz::SmallPlan;
    const auto textFrom = [&](size_t offset) {
        return QString::fromUtf8(reinterpret_cast<const char *>(data) + offset, qsizetype(size - offset));
    };
    // The parser families by the first byte; the byte after them picks the cell writes.
    using Parser = void (*)(VLFuzz::SmallPlan &, const QString &);
    static constexpr Parser parsers[] = { durations, dates, numbers, percentages, work, linksAndResources, wbsCodes };
    const size_t family = data[0] % (std::size(parsers) + 1);
    if (family < std::size(parsers)) {
        parsers[family](*plan, textFrom(1));
    } else {
        VLFuzz::SmallPlan fresh;
        cells(fresh, data[1], textFrom(2));
    }
    return 0;
}
