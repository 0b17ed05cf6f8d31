#include "VLMppTaskReader.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLMppAssignmentReader.h"
#include "VLMppFieldMap12.h"
#include "VLMppFieldMap14.h"
#include "VLMppFieldMap9.h"
#include "VLMppFixedData.h"
#include "VLMppFixedMeta.h"
#include "VLMppProps.h"
#include "VLMppRecurringTaskDataReader.h"
#include "VLMppTaskField.h"
#include "VLMppUtility.h"
#include "VLMppVarData.h"
#include "VLMppVarMeta.h"
#include "VLMppVersionReader.h"
#include "VLOleFile.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLRtfPlainText.h"
#include "VLTask.h"

#include <QtCore/QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace
{

// Field types of the task record.
enum MppTaskFieldType : qint32 {
    MppTaskStart = 0,
    MppTaskDurationFormat = 3,
    MppTaskLevelingDelayFormat = 4,
    MppTaskWork = 15,
    MppTaskActualWork = 17,
    MppTaskFixedCost = 23,
    MppTaskName = 29,
    MppTaskWbsCode = 30,
    MppTaskConstraintType = 31,
    MppTaskConstraintDate = 32,
    MppTaskLevelingDelay = 34,
    MppTaskID = 37,
    MppTaskPriority = 39,
    MppTaskActualDuration = 42,
    MppTaskDuration = 43,
    MppTaskPercentComplete = 46,
    MppTaskPercentWorkComplete = 47,
    MppTaskActualStart = 52,
    MppTaskActualFinish = 53,
    MppTaskOutlineLevel = 96,
    MppTaskUniqueID = 97,
    MppTaskNotes = 105,
    MppTaskContact = 122,
    MppTaskType = 125,
    MppTaskFixedCostAccrual = 135,
    MppTaskDeadline = 248,
    MppTaskScheduledDuration = 598,
    MppTaskScheduledFinish = 599,
    MppTaskScheduledStart = 600,
    MppTaskManualStart = 611,
    MppTaskManualFinish = 612,
    MppTaskManualDuration = 613,
    MppTaskRecurringData = 620,
    MppTaskParentUniqueID = 632,
    MppTaskCalendar = 633,
    MppTaskFinish = 968,
};

// Baseline 0's field types; the other baselines' follow from them.
enum MppTaskBaselineFieldType : qint32 {
    MppTaskBaselineDurationFormat = 2,
    MppTaskBaselineWork = 16,
    MppTaskBaselineCost = 21,
    MppTaskBaselineDuration = 41,
    MppTaskBaselineStart = 54,
    MppTaskBaselineFinish = 55,
    MppTaskBaselineCostBudget = 482,
    MppTaskBaselineWorkBudget = 483,
    MppTaskBaselineEstimatedDuration = 486,
    MppTaskBaselineEstimatedStart = 487,
    MppTaskBaselineEstimatedFinish = 488,
    MppTaskBaselineFixedCost = 489,
};

// The field identifier of a record's extended data (fields the map does not place).
constexpr qint32 MppTaskExtendedData = 481;

constexpr int MppTaskFixedMetaItemSize = 47;
constexpr int MppTaskFixedDataMaxSize = 768;
constexpr int MppTaskFixed2MetaItemSize12 = 86;
// The item length grows with the save version (92 to 96 bytes); the stored
// count tells which.
constexpr int MppTaskFixed2MetaItemSizes14[] = { 92, 93, 94, 96 };
// Records of this size hold a null task (a row without content).
constexpr int MppTaskNullRecordSize = 16;
constexpr int MppTaskNullRecordSize9 = 8;
constexpr int MppTaskRecordCountStart = 3;
// A record below this share of the layout's length is not a task record.
constexpr int MppTaskMinimumRecordPercent = 76;
constexpr qint32 MppTaskDeletedFlag = 0x2;
// The project property that tells whether new tasks are scheduled
// automatically (a 16-bit boolean; 0 where new tasks are manual).
constexpr int MppTaskPropNewTasksAutomatic = 0x2401392;
// The application name whose MPP14 files keep the flags of the first layout.
const QString MppTaskProject14Writer = QStringLiteral("Microsoft.Project 14.0");
// The application name whose saves fill the flag byte of every task (see
// mppTaskFlagByteFilled). Later writers keep each task's own mode there, set
// bits and all: a 2016 or 2019 save of a plan of manual tasks sets the byte
// whole, and an automatic task of such a save has its manual bit clear.
const QString MppTaskFlagFillingWriter = QStringLiteral("Microsoft.Project 15.0");

// Byte b, bit k of a meta item; a bit past the item's end is clear.
bool mppTaskFlag(const uchar *meta, int size, int byte, int bit)
{
    return meta && byte < size && (meta[byte] & (1 << bit)) != 0;
}

// Where the flags of a task lie in its FixedMeta (and Fixed2Meta) item.
struct MppTaskFlagLayout {
    int inactive[2]; // Fixed2Meta; the task is inactive when the bit is clear
    int manual[2]; // Fixed2Meta
    int milestone[2];
    int hideBar[2];
    int ignoreResourceCalendar[2];
    int drawRollup[2];
    int effortDriven[2];
    int recurring[2]; // {-1, -1}: not read
    int split[2]; // the task is split when the bit is clear
};
constexpr MppTaskFlagLayout MppTaskFlagsFirst
    = { { 8, 2 }, { 8, 3 }, { 8, 5 }, { 10, 7 }, { 10, 1 }, { 10, 3 }, { 11, 4 }, { 11, 1 }, { 9, 7 } };
constexpr MppTaskFlagLayout MppTaskFlagsOther
    = { { 8, 6 }, { 8, 7 }, { 10, 1 }, { 12, 7 }, { 17, 5 }, { 12, 2 }, { 13, 3 }, { -1, -1 }, { 17, 2 } };
// The byte of the second meta item that holds the inactive and manual flags.
constexpr int MppTaskFlagByte2 = 8;

struct MppTaskRecord {
    qint32 uniqueId = 0;
    VLMppFixedDataBlock blocks[2];
};

// Reads the fields of one record through the field map.
class MppTaskFields
{
public:
    MppTaskFields(const VLMppFieldMap &map, const MppTaskRecord &record, const VLMppVarData *varData)
        : m_map(map)
        , m_record(record)
        , m_varData(varData)
    {
    }

    VLMppFieldValue value(qint32 fieldType) const
    {
        const VLMppFieldItem *item = m_map.fieldItemWithID(fieldType);
        return item ? item->readDataWithId(m_record.uniqueId, m_record.blocks, m_varData) : extendedValue(fieldType);
    }
    qint32 integer(qint32 fieldType) const { return value(fieldType).toInt(); }
    double real(qint32 fieldType) const { return value(fieldType).toDouble(); }
    VLDateTime date(qint32 fieldType) const { return value(fieldType).toDate(); }
    QString text(qint32 fieldType) const { return value(fieldType).toString(); }
    const VLMppFieldItem *item(qint32 fieldType) const { return m_map.fieldItemWithID(fieldType); }

private:
    // A field that the map does not place may still be in the record's
    // extended data: a var-data value of entries, each a 32-bit entry size,
    // a 32-bit count, the 32-bit field id, 4 more bytes and the value as
    // fixed data would hold it. MPP9 files keep the fields of baselines 1
    // to 10 there.
    VLMppFieldValue extendedValue(qint32 fieldType) const
    {
        const qint32 identifier = VLMppTaskField::identifierForTaskFieldId(fieldType);
        const VLMppFieldItem *container = m_map.fieldItemWithID(VLMppTaskField::taskFieldId(MppTaskExtendedData));
        if (identifier < 0 || !container || container->location() != VLMppFieldItem::InVarData || !m_varData)
            return {};
        int size = 0;
        const uchar *bytes = m_varData->byteArrayValueWithId(m_record.uniqueId, container->varDataKey(), &size);
        constexpr int entryHeader = 16;
        for (int at = 0; bytes && at + entryHeader <= size;) {
            const qint32 entrySize = getInt(bytes, at);
            if (entrySize < entryHeader || entrySize > size - at)
                break;
            if ((getInt(bytes, at + 8) & 0xFFFF) == identifier) {
                const std::shared_ptr<VLMppField> field = VLMppTaskField::fieldWithIdentifier(identifier);
                if (!field)
                    return {};
                const VLMppFieldItem reader(field, VLMppFieldItem::InFixedData, 0, 0, 0);
                const VLMppFixedDataBlock blocks[2] = { { bytes + at + entryHeader, entrySize - entryHeader }, {} };
                return reader.readFixedData(blocks);
            }
            at += entrySize;
        }
        return {};
    }

    const VLMppFieldMap &m_map;
    const MppTaskRecord &m_record;
    const VLMppVarData *m_varData;
};

// Notes are RTF; 8-bit text keeps its bytes for the document's code page. A
// text that is not RTF is taken as it stands rather than lost.
QString mppTaskNotesText(const QString &text)
{
    const bool eightBit = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    const std::optional<QString> plain = VLRtfPlainText::plainText(eightBit ? text.toLatin1() : text.toUtf8());
    if (!plain)
        return text;
    // Every note ends with a paragraph mark, which is not part of its text.
    QString notes = *plain;
    while (notes.endsWith(u'\n'))
        notes.chop(1);
    return notes;
}

// Whether the flag byte of the second meta item has every bit set on every
// task record of the folder (records of unique id 0, null rows and deleted
// records aside). The 2013 writer fills the byte so on every task, manual
// or automatic: a byte that sets every flag, the manual one with the
// others, carries no flags. A file with a clear bit on any task keeps its
// flags where the layout puts them.
bool mppTaskFlagByteFilled(const VLMppFixedMeta &meta2, const VLMppFixedData &fixedData,
    const VLMppTaskReader::TaskMap &map, int nullRecordSize)
{
    bool any = false;
    for (auto at = map.indexes.cbegin(); at != map.indexes.cend(); ++at) {
        if (at.key() <= 0 || *at == VLMppTaskReader::deletedRecord || *at > INT_MAX)
            continue;
        int size = 0;
        if (!fixedData.byteArrayValueAtIndex(int(*at), &size) || size == nullRecordSize)
            continue;
        int metaSize = 0;
        const uchar *meta = meta2.byteArrayValueAtIndex(int(*at), &metaSize);
        if (!meta || metaSize <= MppTaskFlagByte2)
            continue;
        if (meta[MppTaskFlagByte2] != 0xFF)
            return false;
        any = true;
    }
    return any;
}

void mppTaskReadBaselines(VLTask &task, const MppTaskFields &fields)
{
    auto field = [](qint32 baseType, quint64 index) { return VLMppTaskField::baselineFieldId(baseType, index); };
    for (quint64 index = 0; index <= 10; ++index) {
        VLBaseline *baseline = task.baselineAtIndex(index);
        if (!baseline)
            continue;
        baseline->setStart(fields.date(field(MppTaskBaselineStart, index)));
        baseline->setFinish(fields.date(field(MppTaskBaselineFinish, index)));
        baseline->setDuration(fields.integer(field(MppTaskBaselineDuration, index)));
        baseline->setEstimatedStart(fields.date(field(MppTaskBaselineEstimatedStart, index)));
        baseline->setEstimatedFinish(fields.date(field(MppTaskBaselineEstimatedFinish, index)));
        baseline->setEstimatedDuration(fields.integer(field(MppTaskBaselineEstimatedDuration, index)));
        baseline->setDurationFormat(VLDurationFormat(fields.integer(field(MppTaskBaselineDurationFormat, index))));
        baseline->setWorkBudget(fields.real(field(MppTaskBaselineWorkBudget, index)));
        baseline->setCostBudget(fields.real(field(MppTaskBaselineCostBudget, index)));
        baseline->setBaseWork(fields.real(field(MppTaskBaselineWork, index)));
        baseline->setCost(fields.real(field(MppTaskBaselineCost, index)));
        baseline->setFixedCost(fields.real(field(MppTaskBaselineFixedCost, index)));
        // A baseline without a start takes the estimated values, but only
        // where it has none of its own: files older than the estimated
        // fields keep a baseline finish or duration without a start.
        if (baseline->start() == nullDate) {
            baseline->setStart(baseline->estimatedStart());
            if (baseline->finish() == nullDate)
                baseline->setFinish(baseline->estimatedFinish());
            if (baseline->duration() == 0)
                baseline->setDuration(baseline->estimatedDuration());
        }
        baseline->initUsageDetailValues();
        baseline->updateUsageDetailValues();
    }
}

// Places the held-back records that are tasks after all: a record that
// repeats the ID of another task without var data of its own (no name, no
// notes) is still a task when assignments name it, or when a task placed
// names it as its parent (it keeps its children and their place in the
// outline). Those without either hold nothing of their own and stay out.
// The unique ids the assignments name are asked for only when the parents
// do not settle every record, for that reads the assignment folder.
void mppTaskPlaceHeldBack(QList<std::shared_ptr<VLTask>> &loaded, QList<std::shared_ptr<VLTask>> &heldBack,
    const std::function<QSet<qint64>()> &assignedTaskIds)
{
    if (heldBack.isEmpty())
        return;
    QSet<qint64> parents;
    for (const auto &task : std::as_const(loaded))
        parents.insert(task->summaryTaskUID());
    std::optional<QSet<qint64>> assigned;
    // A record kept names its own parent: repeat until no record is added.
    for (bool added = true; added && !heldBack.isEmpty();) {
        added = false;
        for (auto at = heldBack.begin(); at != heldBack.end();) {
            const qint64 uid = qint64((*at)->uid());
            bool keep = parents.contains(uid);
            if (!keep) {
                if (!assigned)
                    assigned = assignedTaskIds();
                keep = assigned->contains(uid);
            }
            if (!keep) {
                ++at;
                continue;
            }
            parents.insert((*at)->summaryTaskUID());
            loaded.append(*at);
            at = heldBack.erase(at);
            added = true;
        }
    }
}

} // namespace

VLMppTaskReader::VLMppTaskReader(VLMppVersionReader &reader, VLMppCalendarFormat version)
    : m_reader(reader)
    , m_version(version)
{
}

VLMppTaskReader::TaskMap VLMppTaskReader::createTaskMap(
    const VLMppFieldMap &fieldMap, const VLMppFixedMeta &fixedMeta, const VLMppFixedData &fixedData)
{
    TaskMap map;
    const int count = fixedMeta.itemCount();
    const qint32 layoutSize = fieldMap.maxFixedDataOffset(0);
    const VLMppFieldItem *uniqueIdItem = fieldMap.fieldItemWithID(MppTaskUniqueID);
    for (int index = MppTaskRecordCountStart; index < count; ++index) {
        int size = 0;
        const uchar *data = fixedData.byteArrayValueAtIndex(index, &size);
        int metaSize = 0;
        const uchar *meta = fixedMeta.byteArrayValueAtIndex(index, &metaSize);
        if (!data || !meta || metaSize < 4)
            continue;
        qint64 uniqueId = -1;
        if (getInt(meta, 0) & MppTaskDeletedFlag) {
            if (size < 2)
                continue;
            uniqueId = getShort(data, 0);
            if (!map.indexes.contains(uniqueId)) {
                map.indexes.insert(uniqueId, deletedRecord);
                map.uniqueIds.append(uniqueId);
            }
            continue;
        }
        if (size == MppTaskNullRecordSize) {
            uniqueId = getInt(data, 0);
        } else if (layoutSize != 0 && qint64(size) * 100 / layoutSize < MppTaskMinimumRecordPercent) {
            continue;
        } else if (uniqueIdItem) {
            const VLMppFixedDataBlock blocks[2] = { { data, size }, {} };
            uniqueId = uniqueIdItem->readFixedData(blocks).toLongLong();
        }
        if (uniqueId < 0)
            continue;
        // A live record takes the place of a deleted one of the same unique
        // id: the writer reuses the ids (and the data) of deleted rows.
        if (const auto held = map.indexes.constFind(uniqueId); held != map.indexes.cend()) {
            if (*held == deletedRecord)
                map.indexes.insert(uniqueId, index);
            continue;
        }
        map.indexes.insert(uniqueId, index);
        map.uniqueIds.append(uniqueId);
    }
    return map;
}

void VLMppTaskReader::processTaskData()
{
    const char *top = m_reader.layout().topFolder;
    const QByteArray folder = QByteArray(top) + "/TBkndTask";
    const bool mpp9 = m_version == VLMppCalendarFormat::Mpp9;
    const bool mpp14 = m_version == VLMppCalendarFormat::Mpp14;

    const std::unique_ptr<VLMppFieldMap> fieldMap = VLMppFieldMap::mapForFormat(m_version);
    if (m_reader.projectProps())
        fieldMap->createTaskFieldMap(*m_reader.projectProps());
    const qint32 layoutSize = fieldMap->maxFixedDataOffset(0);

    const VLMppFixedMeta fixedMeta(m_reader.oleStreamWithPath(folder.constData(), "FixedMeta"), MppTaskFixedMetaItemSize);
    VLMppFixedData fixedData(fixedMeta, m_reader.oleStreamWithPath(folder.constData(), "FixedData"),
        mpp14 ? layoutSize : MppTaskFixedDataMaxSize, mpp14 ? 0 : layoutSize);
    std::shared_ptr<const VLMppVarMeta> varMeta;
    if (mpp9)
        varMeta = std::make_shared<VLMppVarMeta9>(m_reader.oleStreamWithPath(folder.constData(), "VarMeta"));
    else
        varMeta = std::make_shared<VLMppVarMeta12>(m_reader.oleStreamWithPath(folder.constData(), "VarMeta"));
    const VLMppVarData varData(varMeta, m_reader.oleStreamWithPath(folder.constData(), "Var2Data"));
    std::unique_ptr<VLMppFixedMeta> fixed2Meta;
    std::unique_ptr<VLMppFixedData> fixed2Data;
    if (!mpp9) {
        if (mpp14)
            fixed2Meta = std::make_unique<VLMppFixedMeta>(m_reader.oleStreamWithPath(folder.constData(), "Fixed2Meta"),
                MppTaskFixed2MetaItemSizes14, int(std::size(MppTaskFixed2MetaItemSizes14)));
        else
            fixed2Meta = std::make_unique<VLMppFixedMeta>(
                m_reader.oleStreamWithPath(folder.constData(), "Fixed2Meta"), MppTaskFixed2MetaItemSize12);
        fixed2Data
            = std::make_unique<VLMppFixedData>(*fixed2Meta, m_reader.oleStreamWithPath(folder.constData(), "Fixed2Data"));
        // Opened as the other streams are, for a file without it is damaged.
        m_reader.oleStreamWithPath(folder.constData(), "Props");
    }

    VLProject *project = m_reader.project();
    const MppTaskFlagLayout &flags
        = mpp14 && m_reader.applicationName() != MppTaskProject14Writer ? MppTaskFlagsOther : MppTaskFlagsFirst;
    const int nullRecordSize = mpp9 ? MppTaskNullRecordSize9 : MppTaskNullRecordSize;
    const QSet<qint32> varDataIds = [&] {
        const QList<qint32> ids = varMeta->uniqueIdentifierArray();
        return QSet<qint32>(ids.cbegin(), ids.cend());
    }();
    // Tasks made here take their unique ids from the file, not the counter.
    const quint64 lastTaskUID = VLPlanLoading(*project).lastTaskUID();

    QList<std::shared_ptr<VLTask>> &loaded = m_reader.loadedTasks();
    // Records that repeat the ID of a task read before them, without var data.
    QList<std::shared_ptr<VLTask>> heldBack;
    QSet<qint64> registeredIds;
    auto makeNullTask = [&](qint32 uniqueId, qint32 id, qint32 parentId) {
        auto task = VLTask::taskWithProject(project);
        task->setUid(quint64(uniqueId));
        task->setTaskId(id);
        task->setLoadedId(id);
        task->setSummaryTaskUID(parentId);
        task->setIsNull(true);
        return task;
    };

    // Records passed over, for the load notes.
    qint64 unreadable = 0;
    qint64 repeatedIds = 0;
    const TaskMap map = createTaskMap(*fieldMap, fixedMeta, fixedData);
    // Where the writer fills the flag byte (the 2013 writer does on every
    // task, manual or automatic), every task is active and scheduled
    // in the plan's mode for new tasks, which the project properties keep;
    // a task whose dates are not where the schedule puts them is manual in
    // any plan (see below).
    const bool flagByteFilled = mpp14 && fixed2Meta && &flags == &MppTaskFlagsOther
        && m_reader.applicationName() == MppTaskFlagFillingWriter
        && mppTaskFlagByteFilled(*fixed2Meta, fixedData, map, nullRecordSize);
    const bool newTasksManual = [&] {
        int propSize = 0;
        const uchar *value = m_reader.projectProps()
            ? m_reader.projectProps()->byteArrayValueOfType(MppTaskPropNewTasksAutomatic, &propSize)
            : nullptr;
        return value && propSize >= 2 && getShort(value, 0) == 0;
    }();
    for (const qint64 key : map.uniqueIds) {
        const qint64 index = map.indexes.value(key);
        if (index == deletedRecord || index > INT_MAX || !fixedData.isValidOffset(int(index)) || key <= 0
            || key > INT_MAX)
            continue;
        MppTaskRecord record;
        record.uniqueId = qint32(key);
        int size = 0;
        const uchar *data = fixedData.byteArrayValueAtIndex(int(index), &size);
        if (!data)
            continue;
        record.blocks[0] = { data, size };
        if (fixed2Data) {
            int size2 = 0;
            if (const uchar *data2 = fixed2Data->byteArrayValueAtIndex(int(index), &size2))
                record.blocks[1] = { data2, size2 };
        }
        MppTaskFields fields(*fieldMap, record, &varData);
        const qint32 id = fields.integer(MppTaskID);
        const qint32 parentId = fields.integer(MppTaskParentUniqueID);

        if (size == nullRecordSize) {
            loaded.append(makeNullTask(record.uniqueId, id, parentId));
            registeredIds.insert(id);
            continue;
        }
        if (size < layoutSize) {
            if (!mpp14) {
                ++unreadable;
                continue;
            }
            // The fields past a short record's end read as zero.
            data = fixedData.resizeByteArrayValueAtIndex(int(index), layoutSize + 8);
            if (!data)
                continue;
            record.blocks[0] = { data, layoutSize + 8 };
            size = layoutSize + 8;
        }
        if (mpp9 && !varMeta->containsKey(record.uniqueId))
            continue;
        int metaSize = 0;
        const uchar *meta = fixedMeta.byteArrayValueAtIndex(int(index), &metaSize);
        int meta2Size = 0;
        const uchar *meta2 = fixed2Meta ? fixed2Meta->byteArrayValueAtIndex(int(index), &meta2Size) : nullptr;

        // A record that repeats the ID of a task and has no var data of its
        // own is held back: it is a task only if assignments or children
        // name it, which is known once every record is read.
        bool repeatsId = false;
        if (registeredIds.contains(id)) {
            const auto repeated = std::find_if(
                loaded.begin(), loaded.end(), [id](const auto &task) { return task->taskId() == id; });
            if (repeated != loaded.end()) {
                if (!varDataIds.contains(record.uniqueId))
                    repeatsId = true;
                else if (!mpp9 && (*repeated)->name().isEmpty())
                    loaded.erase(repeated);
            }
        }

        auto task = VLTask::taskWithProject(project);
        task->setUid(quint64(record.uniqueId));
        task->setTaskId(id);
        task->setLoadedId(id);
        task->setSummaryTaskUID(parentId);
        task->setIsNull(false);

        task->setName(fields.text(MppTaskName));
        task->setContact(fields.text(MppTaskContact));
        const qint32 calendarId = fields.integer(MppTaskCalendar);
        if (const auto found = m_reader.calendarIdMap().constFind(calendarId);
            found != m_reader.calendarIdMap().cend() && *found >= 0) {
            VLCalendar *calendar = project->calendarWithUID(*found);
            if (calendar && calendar != project->projectCalendar()) {
                for (const auto &held : project->calendars()) {
                    if (held.get() == calendar) {
                        task->setCalendar(held);
                        break;
                    }
                }
            }
        }
        auto flag = [](const uchar *bytes, int bytesSize, const int (&at)[2]) {
            return at[0] >= 0 && mppTaskFlag(bytes, bytesSize, at[0], at[1]);
        };
        if (mpp14 && meta2 && !flagByteFilled) {
            task->setInactive(!flag(meta2, meta2Size, flags.inactive));
            task->setIsManuallyScheduled(flag(meta2, meta2Size, flags.manual));
        }
        task->setMilestone(flag(meta, metaSize, flags.milestone));
        task->setHideBar(flag(meta, metaSize, flags.hideBar));
        task->setIgnoreResourceCalendar(flag(meta, metaSize, flags.ignoreResourceCalendar));
        task->setDrawRollup(flag(meta, metaSize, flags.drawRollup));
        task->setEffortDriven(flag(meta, metaSize, flags.effortDriven));
        if (flags.recurring[0] >= 0)
            task->setRecurring(flag(meta, metaSize, flags.recurring));
        if (mpp14)
            task->setIsSplitTask(!flag(meta, metaSize, flags.split));

        task->setTaskType(VLTaskKind(fields.integer(MppTaskType)));
        task->setOutlineLevel(fields.integer(MppTaskOutlineLevel));
        auto readWbsCode = [&] {
            task->setWbsCode(fields.text(MppTaskWbsCode));
            task->updateWbsLevel();
        };
        // These files keep the priority on the model's own scale (0 to 1000):
        // the stored word, which the field's decoding turned into v * 100 + 100.
        const qint64 priority = (qint64(fields.integer(MppTaskPriority)) - 100) / 100;
        if (mpp14) {
            readWbsCode();
            task->setPriority(priority);
        } else {
            task->setPriority(priority);
            readWbsCode();
        }
        task->setLevelingDelay(fields.integer(MppTaskLevelingDelay));
        task->setLevelingDelayFormat(VLDurationFormat(fields.integer(MppTaskLevelingDelayFormat)));
        task->setDeadline(fields.date(MppTaskDeadline));
        const VLDateTime scheduledStart = mpp14 ? fields.date(MppTaskScheduledStart) : nullDate;
        const VLDateTime scheduledFinish = mpp14 ? fields.date(MppTaskScheduledFinish) : nullDate;
        task->setStart(fields.date(MppTaskStart));
        task->setFinish(fields.date(MppTaskFinish));
        if (mpp14)
            task->setActualStart(fields.date(MppTaskActualStart));
        const qint32 scheduledDuration = mpp14 ? fields.integer(MppTaskScheduledDuration) : 0;
        task->setDuration(fields.integer(MppTaskDuration));
        task->setDurationFormat(VLDurationFormat(fields.integer(MppTaskDurationFormat)));
        if (mpp14) {
            task->setManualStart(fields.text(MppTaskManualStart));
            task->setManualFinish(fields.text(MppTaskManualFinish));
            task->setManualDuration(fields.text(MppTaskManualDuration));
        }
        task->setConstraintType(VLConstraintType(fields.integer(MppTaskConstraintType)));
        task->setConstraintDate(fields.date(MppTaskConstraintDate));
        if (mpp14) {
            if (task->start() == nullDate && scheduledStart != nullDate)
                task->setStartValue(scheduledStart);
            if (task->finish() == nullDate && scheduledFinish != nullDate)
                task->setFinishValue(scheduledFinish);
            if (task->duration() == 0 && scheduledDuration > 0)
                task->setDuration(scheduledDuration);
            // Without flags, the task takes the plan's mode for new tasks;
            // one whose start or finish is not where the schedule puts it is
            // manually scheduled whatever that mode: the scheduled dates of
            // an automatic task are its dates.
            if (flagByteFilled) {
                auto moved = [](VLDateTime date, VLDateTime scheduled) {
                    return date != nullDate && scheduled != nullDate && date != scheduled;
                };
                task->setIsManuallyScheduled(newTasksManual || moved(task->start(), scheduledStart)
                    || moved(task->finish(), scheduledFinish));
            }
        }
        task->setWork(fields.real(MppTaskWork));
        task->setActualDuration(fields.integer(MppTaskActualDuration));
        task->setActualWork(fields.real(MppTaskActualWork));
        task->setPercentComplete(fields.integer(MppTaskPercentComplete));
        task->setPercentWorkComplete(fields.integer(MppTaskPercentWorkComplete));
        if (mpp14) {
            if (task->actualDuration() > task->duration())
                task->setDuration(task->actualDuration());
            if (task->actualDuration() > 0) {
                if (const VLDateTime actualStart = fields.date(MppTaskActualStart); actualStart != nullDate)
                    task->setStart(actualStart);
                if (const VLDateTime actualFinish = fields.date(MppTaskActualFinish); actualFinish != nullDate)
                    task->setFinish(actualFinish);
            }
            if (task->percentComplete() > 0 && task->actualStart() != nullDate)
                task->setStart(task->actualStart());
        }
        // A manual task stays where the file puts it; the pin keeps the
        // file's own constraint, as the XML import does.
        task->pinManualSchedule();
        if (const auto accrual = mppCostAccrual(fields.integer(MppTaskFixedCostAccrual)))
            task->setFixedCostAccrual(*accrual);
        task->setFixedCost(fields.real(MppTaskFixedCost));
        mppTaskReadBaselines(*task, fields);
        if (const QString notes = fields.text(MppTaskNotes); !notes.isEmpty())
            task->setNotes(mppTaskNotesText(notes));
        int recurringSize = 0;
        const uchar *recurring
            = varData.byteArrayValueWithId(record.uniqueId, fields.item(MppTaskRecurringData), &recurringSize);
        if (recurring) {
            if (auto pattern = VLMppRecurringTaskDataReader::recurringTaskDataWithData(recurring, recurringSize))
                task->setRecurringTaskData(pattern);
        }

        if (task->name().isEmpty() && (task->start() == nullDate || task->finish() == nullDate))
            task = makeNullTask(record.uniqueId, id, parentId);
        if (task->inactive())
            continue;
        if (repeatsId) {
            heldBack.append(task);
            continue;
        }
        loaded.append(task);
        registeredIds.insert(id);
    }
    mppTaskPlaceHeldBack(loaded, heldBack, [this] {
        QSet<qint64> assigned;
        VLMppAssignmentReader(m_reader, m_version).forEachRecord(
            [&assigned](const VLMppAssignmentRecord &record) { assigned.insert(record.taskUniqueId); });
        return assigned;
    });
    repeatedIds += heldBack.size();

    mppAddLoadNote(project, "VLLoadNoteTasksUnreadable", unreadable);
    mppAddLoadNote(project, "VLLoadNoteTasksRepeatedId", repeatedIds);

    // Files list parents before their children: a parent is taken only when
    // it is already in the outline, so a damaged file whose parents form a
    // cycle or name later tasks cannot make the outline a cycle.
    std::stable_sort(
        loaded.begin(), loaded.end(), [](const auto &a, const auto &b) { return a->loadedId() < b->loadedId(); });
    VLPlanLoading(*project).setLastTaskUID(lastTaskUID);
    QHash<qint64, VLTask *> added;
    added.reserve(loaded.size());
    for (const auto &task : std::as_const(loaded)) {
        VLTask *summary = nullptr;
        if (task->summaryTaskUID() > 0)
            summary = added.value(task->summaryTaskUID());
        if (summary)
            summary->setSummaryValue(true);
        project->addTask(task, summary);
        added.insert(qint64(task->uid()), task.get());
        project->taskDidLoad(task->uid());
    }
    // A task whose file keeps no WBS code of its own shows the code the
    // project's mask gives its place in the outline (the outline number
    // where the mask is the standard one). Parents come first in this order.
    for (const auto &task : std::as_const(loaded)) {
        if (!task->isNull() && task->wbsCode().isEmpty())
            task->updateWbsCode();
    }
}
