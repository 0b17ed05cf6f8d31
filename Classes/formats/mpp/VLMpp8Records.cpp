// The entity passes of the MPP8 reader: resources, tasks, links and
// assignments, each from the fixed-size records of its folder below "/   1",
// with texts and tagged data in the folder's var-data stream. A record is
// read whole into a buffer of its size before any value is taken from it, so
// no offset of the layouts below reaches past the bytes read.
#include "VLMpp8Reader.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLLink.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLRtfPlainText.h"
#include "VLTask.h"
#include "VLTimephasedData.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace
{

constexpr const char *Mpp8RecordsFixedName = "FixFix   0";
constexpr const char *Mpp8RecordsVarDataName = "FixDeferFix   0";

constexpr qint64 Mpp8ResourceRecordSize = 196;
constexpr qint64 Mpp8ShortTaskRecordSize = 316;
constexpr qint64 Mpp8LongTaskRecordSize = 366;
constexpr qint64 Mpp8ConstraintRecordSize = 36;
constexpr qint64 Mpp8ShortAssignmentRecordSize = 204;
constexpr qint64 Mpp8LongAssignmentRecordSize = 238;
// The flags byte of an assignment record: a record whose assignment was
// removed keeps its task and resource (its resource may well still be in the
// plan) but carries this bit, and no var data of its own.
constexpr int Mpp8AssignmentFlagsByte = 168;
constexpr int Mpp8AssignmentDeletedBit = 1;

// Tagged-data entry types.
constexpr quint32 Mpp8ResourceGroupEntry = 61;
constexpr quint32 Mpp8ResourceCodeEntry = 62;
constexpr quint32 Mpp8ResourceEmailEntry = 63;
constexpr quint32 Mpp8ResourceNotesEntry = 169;
constexpr quint32 Mpp8TaskNotesEntry = 247;

// Task kinds excluded by the flags at 272 unless one of these.
constexpr std::array<int, 3> Mpp8ReadTaskKinds = { 0x31, 0x36, 0x203D };

// Room for the longest record of any pass.
using Mpp8RecordBuffer = std::array<uchar, std::max(Mpp8LongTaskRecordSize, Mpp8LongAssignmentRecordSize)>;

// One record read whole: the values of the layouts at their offsets.
class Mpp8Record
{
public:
    explicit Mpp8Record(const Mpp8RecordBuffer &bytes)
        : m_bytes(bytes.data())
    {
    }
    int byte(int at) const { return getByte(m_bytes, at); }
    bool bit(int at, int bit) const { return (byte(at) >> bit) & 1; }
    int u16(int at) const { return getShort(m_bytes, at); }
    qint32 i32(int at) const { return getInt(m_bytes, at); }
    qint64 u48(int at) const { return getLong6(m_bytes, at); }
    double f64(int at) const { return getDouble(m_bytes, at); }
    VLDateTime dateTime(int at) const { return getDateTime(m_bytes, at); }
    quint32 reference(int at) const { return quint32(getComplementedInt(m_bytes, at)); }
    // Tenths of minutes as whole minutes, truncated toward zero.
    qint64 tenths(int at) const { return i32(at) / 10; }
    // Thousandths of minutes as whole minutes (integer division first).
    double thousandths(int at) const { return double(u48(at) / 1000); }
    double hundredths(int at) const { return double(u48(at)) / 100.0; }

private:
    const uchar *m_bytes;
};

// Calls `entry` with the type and the var-data offset each entry of the
// tagged data at `offset` refers to; entries too short for a reference are
// passed over.
void mpp8ForEachTaggedReference(
    VLOleStream *varData, quint32 offset, const std::function<void(quint32 type, quint32 reference)> &entry)
{
    const std::unique_ptr<VLMppExtData> tagged = getExtData(varData, offset);
    if (!tagged)
        return;
    const uchar *bytes = reinterpret_cast<const uchar *>(tagged->data.constData());
    for (const VLMppExtDataEntry &item : tagged->entries) {
        if (item.size >= 4)
            entry(item.type, quint32(getComplementedInt(bytes, int(item.offset))));
    }
}

// The plain text of the RTF block at `reference`; nothing when there is no
// block or it is no RTF document.
std::optional<QString> mpp8NotesText(VLOleStream *varData, quint32 reference)
{
    const std::unique_ptr<QByteArray> block = getVarDataBlock(varData, reference);
    if (!block)
        return std::nullopt;
    return VLRtfPlainText::plainText(*block);
}

// The values of a task record that is not a null task, in the file's order.
void mpp8ReadTaskValues(VLTask *task, const Mpp8Record &record, VLOleStream *varData)
{
    task->setName(varDataGetUnicodeString(varData, record.reference(264)));
    task->setMilestone(record.bit(12, 0));
    task->setHideBar(record.bit(16, 0));
    task->setStart(record.dateTime(96));
    task->setFinish(record.dateTime(20));
    task->setDuration(record.tenths(68));
    task->setDurationFormat(static_cast<VLDurationFormat>(record.u16(72)));
    task->setWork(record.thousandths(168));
    task->setOvertimeWork(record.thousandths(198) + record.thousandths(192));
    task->setActualDuration(record.tenths(74));
    task->setActualWork(record.thousandths(180));
    task->setActualOvertimeWork(record.thousandths(192));
    task->setBaseDuration(record.tenths(82));
    task->setBaseDurationFormat(static_cast<VLDurationFormat>(record.u16(86)));
    task->setBaseWork(record.thousandths(174));
    task->setBaseCost(record.hundredths(246));
    task->setBaseStart(record.dateTime(112));
    task->setBaseFinish(record.dateTime(116));
    task->setOutlineLevelValue(record.u16(48));
    // Codes outside the model's ranges would reach the scheduling passes:
    // they leave the task's own values.
    if (const int type = record.u16(134); type <= int(VLTaskKind::FixedWork))
        task->setTaskType(static_cast<VLTaskKind>(type));
    task->setEffortDriven(record.bit(17, 3));
    task->setPriority(std::min(record.u16(128) * 100 + 100, 1000));
    if (const int constraint = record.u16(88); constraint <= int(VLConstraintType::FinishNoLaterThan))
        task->setConstraintType(static_cast<VLConstraintType>(constraint));
    task->setConstraintDate(record.dateTime(120));
    task->setPercentComplete(std::min(record.u16(130), 100));
    task->setPercentWorkComplete(std::min(record.u16(132), 100));
    if (const auto accrual = mppCostAccrual(record.u16(136)))
        task->setFixedCostAccrual(*accrual);
    task->setFixedCost(record.hundredths(228));
    // The last notes entry stands.
    mpp8ForEachTaggedReference(varData, record.reference(312), [&](quint32 type, quint32 reference) {
        if (type != Mpp8TaskNotesEntry)
            return;
        if (const auto notes = mpp8NotesText(varData, reference))
            task->setNotes(*notes);
    });
}

} // namespace

void VLMpp8Reader::processResourceData()
{
    const std::unique_ptr<VLOleStream> fixed
        = openFolderStream("/   1/TBkndRsc", Mpp8RecordsFixedName, "/  1/TBkndRsc");
    std::unique_ptr<VLOleStream> varData;
    if (openOleStream(&varData, file(), "/   1/TBkndRsc", Mpp8RecordsVarDataName, "r") != 0)
        return;

    VLProject *plan = project();
    const qint64 count = fixed->size() / Mpp8ResourceRecordSize;
    Mpp8RecordBuffer buffer {};
    const Mpp8Record record(buffer);
    for (qint64 r = 0; r < count && fixed->readCopy(Mpp8ResourceRecordSize, buffer.data()); ++r) {
        const qint32 uid = record.i32(0);
        if (uid <= 0 || record.bit(8, 0) || record.u16(164) != 0)
            continue;

        const std::shared_ptr<VLCalendar> calendar = resourceCalendar().value(record.i32(24));
        auto resource = std::make_shared<VLResource>(plan, calendar);
        resource->setUid(quint64(uid));
        resource->setName(varDataGetUnicodeString(varData.get(), record.reference(156)));
        resource->setInitials(varDataGetUnicodeString(varData.get(), record.reference(160)));
        if (const auto accrual = mppCostAccrual(record.u16(20)))
            resource->setAccrueAt(*accrual);
        resource->setMaxUnits(double(record.i32(52)) / 10000.0);
        resource->setBaseCost(record.hundredths(126));
        resource->setBaseWork(double(record.u48(68)) / 1000.0);
        resource->setCostPerUse(record.hundredths(80));

        resource->setStandardRateFormat(VLResource::validRateFormat(static_cast<VLUnitFormat>(record.u16(16))));
        resource->setStandardRate(mppRatePerMinute(record.f64(36), resource->standardRateFormat()));
        resource->setOvertimeRateFormat(VLResource::validRateFormat(static_cast<VLUnitFormat>(record.u16(18))));
        resource->setOvertimeRate(mppRatePerMinute(record.f64(44), resource->overtimeRateFormat()));
        // The rates and cost per use reach the assignments' costs through
        // the current row of cost rate table A.
        resource->updateCostRateTable();

        mpp8ForEachTaggedReference(varData.get(), record.reference(192), [&](quint32 type, quint32 reference) {
            switch (type) {
            case Mpp8ResourceGroupEntry:
                resource->setGroup(varDataGetUnicodeString(varData.get(), reference));
                break;
            case Mpp8ResourceCodeEntry:
                resource->setCode(varDataGetUnicodeString(varData.get(), reference));
                break;
            case Mpp8ResourceEmailEntry:
                resource->setEmailAddress(varDataGetUnicodeString(varData.get(), reference));
                break;
            case Mpp8ResourceNotesEntry:
                if (const auto notes = mpp8NotesText(varData.get(), reference))
                    resource->setNotes(*notes);
                break;
            default:
                break;
            }
        });

        resource->setIsNull(false);
        plan->addResource(resource);
        if (quint64(uid) >= VLPlanLoading(*plan).lastResourceUID())
            VLPlanLoading(*plan).setLastResourceUID(quint64(uid) + 1);
        if (!m_resourcesByUid.contains(uid))
            m_resourcesByUid.insert(uid, resource.get());
    }
}

void VLMpp8Reader::processTaskData()
{
    const std::unique_ptr<VLOleStream> fixed
        = openFolderStream("/   1/TBkndTask", Mpp8RecordsFixedName, "/  1/TBkndTask");
    const std::unique_ptr<VLOleStream> varData
        = openFolderStream("/   1/TBkndTask", Mpp8RecordsVarDataName, "/  1/TBkndTask");

    VLProject *plan = project();
    const qint64 size = fixed->size();
    const qint64 recordSize = size % Mpp8ShortTaskRecordSize == 0 ? Mpp8ShortTaskRecordSize : Mpp8LongTaskRecordSize;
    const qint64 count = size / recordSize;
    std::vector<std::shared_ptr<VLTask>> tasks;
    tasks.reserve(size_t(std::min<qint64>(count, 100)));
    Mpp8RecordBuffer buffer {};
    const Mpp8Record record(buffer);
    for (qint64 r = 0; r < count && fixed->readCopy(recordSize, buffer.data()); ++r) {
        const qint32 uid = record.i32(0);
        if (uid <= 0)
            continue;
        const int kind = record.u16(272);
        if ((kind & 0xC0) == 0 && (kind & 0x03) != 0
            && std::find(Mpp8ReadTaskKinds.begin(), Mpp8ReadTaskKinds.end(), kind) == Mpp8ReadTaskKinds.end())
            continue;

        // Made with the project: its calculation calendar is the project's,
        // which schedules it in working time.
        auto task = VLTask::taskWithProject(plan);
        task->setUid(quint64(uid));
        task->setTaskId(record.i32(4));
        task->setLoadedId(record.i32(4));
        task->setIsNull(record.bit(8, 0));
        if (!task->isNull())
            mpp8ReadTaskValues(task.get(), record, varData.get());
        tasks.push_back(std::move(task));
    }

    std::stable_sort(tasks.begin(), tasks.end(),
        [](const auto &a, const auto &b) { return a->compareNativTaskId(*b) < 0; });
    for (const auto &task : tasks) {
        plan->addTask(task, nullptr);
        plan->taskDidLoad(task->uid());
        if (!m_tasksByUid.contains(qint64(task->uid())))
            m_tasksByUid.insert(qint64(task->uid()), task.get());
    }
}

void VLMpp8Reader::processConstraintData()
{
    const std::unique_ptr<VLOleStream> fixed
        = openFolderStream("/   1/TBkndCons", Mpp8RecordsFixedName, "/  1/TBkndCons");
    VLProject *plan = project();
    const qint64 count = fixed->size() / Mpp8ConstraintRecordSize;
    Mpp8RecordBuffer buffer {};
    const Mpp8Record record(buffer);
    for (qint64 r = 0; r < count && fixed->readCopy(Mpp8ConstraintRecordSize, buffer.data()); ++r) {
        const qint32 predecessorUid = record.i32(12);
        const qint32 successorUid = record.i32(16);
        if (record.i32(28) != 0 || predecessorUid == successorUid)
            continue;
        VLTask *predecessor = m_tasksByUid.value(predecessorUid);
        VLTask *successor = m_tasksByUid.value(successorUid);
        if (!predecessor || !successor)
            continue;
        const std::shared_ptr<VLLink> link = plan->createLinkWithPredecessor(predecessor, successor);
        if (!link)
            continue;
        if (const int type = record.u16(20); type <= int(VLLinkType::StartToStart))
            link->setType(static_cast<VLLinkType>(type));
        link->setLagFormat(static_cast<VLDurationFormat>(record.u16(22)));
        link->setLag(record.tenths(24));
    }
}

bool VLMpp8Reader::testAssignments(VLOleStream *stream) const
{
    if (!stream || !stream->seek(0) || stream->size() < Mpp8LongAssignmentRecordSize)
        return false;
    const qint64 count = stream->size() / Mpp8LongAssignmentRecordSize;
    Mpp8RecordBuffer buffer {};
    const Mpp8Record record(buffer);
    for (qint64 r = 0; r < count; ++r) {
        if (!stream->readCopy(Mpp8LongAssignmentRecordSize, buffer.data()))
            return false;
        if (!m_tasksByUid.contains(record.i32(16)) && !m_resourcesByUid.contains(record.i32(20)))
            return false;
    }
    return true;
}

void VLMpp8Reader::processAssignmentData()
{
    const std::unique_ptr<VLOleStream> fixed
        = openFolderStream("/   1/TBkndAssn", Mpp8RecordsFixedName, "/  1/TBkndAssn");
    VLProject *plan = project();
    const qint64 size = fixed->size();
    qint64 recordSize = Mpp8ShortAssignmentRecordSize;
    if (size % Mpp8ShortAssignmentRecordSize != 0 || size % Mpp8LongAssignmentRecordSize == 0)
        recordSize = testAssignments(fixed.get()) ? Mpp8LongAssignmentRecordSize : Mpp8ShortAssignmentRecordSize;
    if (!fixed->seek(0))
        return;

    const qint64 count = size / recordSize;
    Mpp8RecordBuffer buffer {};
    const Mpp8Record record(buffer);
    qint64 withoutTask = 0;
    qint64 withoutResource = 0;
    qint64 ofSummaries = 0;
    for (qint64 r = 0; r < count && fixed->readCopy(recordSize, buffer.data()); ++r) {
        if (record.bit(Mpp8AssignmentFlagsByte, Mpp8AssignmentDeletedBit))
            continue;
        VLTask *task = m_tasksByUid.value(record.i32(16));
        if (!task) {
            ++withoutTask;
            continue;
        }
        const qint32 resourceUid = record.i32(20);
        VLResource *resource = m_resourcesByUid.value(resourceUid);
        if (!resource) {
            // Unique ids from 0 down name no resource: the record of a task
            // without assignments, whose work its own record holds.
            if (resourceUid > 0)
                ++withoutResource;
            continue;
        }
        // Plans of this version give a summary task no work of its own.
        if (task->summary()) {
            ++ofSummaries;
            continue;
        }

        const VLAssignmentPtr assignment
            = VLAssignment::assignmentWithProject(plan, nullptr, nullptr, double(record.u16(80)) / 10000.0);
        assignment->setTask(task);
        assignment->setResource(resource);
        assignment->calendarDidChange(false);
        assignment->setStart(record.dateTime(24));
        assignment->setFinish(record.dateTime(28));
        assignment->setWork(record.thousandths(84));
        assignment->setActualWork(record.thousandths(96));
        assignment->setOvertimeWork(record.thousandths(90));
        assignment->setActualOvertimeWork(record.thousandths(102));
        assignment->setBaseCost(record.hundredths(160));
        assignment->setBaseWork(record.thousandths(126));

        // The regular work spread over the assignment's working time; without
        // any working time there is nothing to spread it over.
        assignment->calculateDuration();
        const qint64 duration = assignment->duration();
        assignment->setPeakUnits(duration > 0 ? assignment->regularWork() / double(duration) : 0.0);
        assignment->initTimephasedData();
        if (VLTimephasedData *data = assignment->timephasedData())
            data->setWorkContour(VLWorkContour::Flat);
        assignment->calculateAllValuesAfterLoad();
        plan->addAssignment(assignment);
    }
    mppAddLoadNote(plan, "VLLoadNoteAssignmentsWithoutTask", withoutTask);
    mppAddLoadNote(plan, "VLLoadNoteAssignmentsLeftOutWithoutResource", withoutResource);
    mppAddLoadNote(plan, "VLLoadNoteAssignmentsOfSummaryTasks", ofSummaries);
}
