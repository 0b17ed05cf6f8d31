#include "VLMppReader.h"

#include "VLException.h"
#include "VLMppCustomFieldItem.h"
#include "VLMppProps.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLWBSMask.h"
#include "VLXMLParser.h"

namespace {

VLMppReader *mppCurrentReader = nullptr;

// Type ids of the project property stream.
enum : qint32 {
    MppPropStartDate = 0x2400002,
    MppPropFinishDate = 0x2400003,
    MppPropTitle = 0x2400008,
    MppPropCalendarName = 0x240000E,
    MppPropCurrencySymbol = 0x2400010,
    MppPropCriticalSlackLimit = 0x2400014,
    MppPropDurationFormat = 0x2400015,
    MppPropWorkFormat = 0x2400016,
    MppPropNewTasksStartDate = 0x2400017,
    MppPropSplitInProgressTasks = 0x240001A,
    MppPropMinutesPerDay = 0x240001D,
    MppPropMinutesPerWeek = 0x240001E,
    MppPropStandardRate = 0x240001F,
    MppPropOvertimeRate = 0x2400020,
    MppPropWeekStartDay = 0x2400025,
    MppPropNewTaskType = 0x2400031,
    MppPropNewTaskEffortDriven = 0x2400032,
    MppPropStatusDate = 0x2400045,
    MppPropFixedCostAccrual = 0x2400047,
    MppPropWbsCodeDefinition = 0x240138B,
    MppPropFirstBaselineSaveDate = 0x2401395,
    MppPropLastBaselineSaveDate = 0x240139F,
};

// Bytes of one WBS level in the definition.
constexpr int MppWbsLevelSize = 12;

// Whole UTF-16 units of the item only: an odd last byte is no character.
QString mppPropsItemText(const uchar *data, int size)
{
    return getUnicodeString(data, 0, size & ~1);
}

qint32 mppWbsSeparatorCode(char16_t unit)
{
    switch (unit) {
    case 0:
        return VLWBSMaskItem::None;
    case u'-':
        return VLWBSMaskItem::Minus;
    case u'+':
        return VLWBSMaskItem::Plus;
    case u'/':
        return VLWBSMaskItem::Slash;
    default: // "." and every character without a code of its own
        return VLWBSMaskItem::Point;
    }
}

} // namespace

VLMppReader::VLMppReader(VLProject *project, const VLOleFile *file)
    : m_project(project)
    , m_file(file)
{
    m_calendarIdMap.reserve(10);
    m_resourceCalendar.reserve(10);
    mppCurrentReader = this;
}

VLMppReader::~VLMppReader()
{
    if (mppCurrentReader == this)
        mppCurrentReader = nullptr;
}

VLMppReader *VLMppReader::currentReader()
{
    return mppCurrentReader;
}

void VLMppReader::read()
{
}

VLMppCustomFieldItem *VLMppReader::customFieldItemWithId(qint32 uniqueID) const
{
    const auto found = m_customFields.find(uniqueID);
    return found == m_customFields.end() ? nullptr : found->second.get();
}

void VLMppReader::setProjectProps(std::unique_ptr<VLMppProps> props)
{
    m_projectProps = std::move(props);
}

void VLMppReader::readPropertyData(const VLMppProps &props)
{
    readPropertyItems(props.items());
}

void VLMppReader::readPropertyItems(const std::vector<VLMppPropsItem> &items)
{
    VLProject *project = m_project;
    for (const VLMppPropsItem &item : items) {
        const uchar *data = reinterpret_cast<const uchar *>(item.data.constData());
        const int size = int(item.data.size());
        const bool hasShort = size >= 2;
        const bool hasInt = size >= 4;
        switch (item.typeId) {
        case MppPropStartDate:
            if (hasInt)
                project->setStartDate(getDateTime(data, 0));
            break;
        case MppPropFinishDate:
            if (hasInt)
                project->setFinishDate(getDateTime(data, 0));
            break;
        case MppPropTitle:
            if (hasShort)
                project->setTitle(mppPropsItemText(data, size));
            break;
        case MppPropCalendarName:
            if (hasShort)
                m_calendarName = mppPropsItemText(data, size);
            break;
        case MppPropCurrencySymbol:
            if (hasShort)
                project->setCurrencySymbol(mppPropsItemText(data, size));
            break;
        case MppPropCriticalSlackLimit:
            if (hasInt)
                project->setCriticalSlackLimit(quint32(getInt(data, 0)));
            break;
        case MppPropDurationFormat:
            if (hasShort)
                project->options().setDurationFormat(VLDurationFormat(getShort(data, 0)));
            break;
        case MppPropWorkFormat:
            if (hasShort)
                project->options().setWorkFormat(VLUnitFormat(getShort(data, 0)));
            break;
        case MppPropNewTasksStartDate:
            if (hasShort)
                project->setNewTasksStartDate(VLNewTaskStartDate(getShort(data, 0)));
            break;
        case MppPropSplitInProgressTasks:
            if (hasShort)
                project->options().setSplitInProgressTasks(getShort(data, 0) == 1);
            break;
        case MppPropMinutesPerDay:
            if (hasInt)
                project->options().setMinutesPerDay(quint32(getInt(data, 0)));
            break;
        case MppPropMinutesPerWeek:
            if (hasInt)
                project->options().setMinutesPerWeek(quint32(getInt(data, 0)));
            break;
        case MppPropStandardRate:
            if (size >= 8)
                project->options().setDefaultStandartRate(getDouble(data, 0) / 60.0);
            break;
        case MppPropOvertimeRate:
            if (size >= 8)
                project->options().setDefaultOvertimeRate(getDouble(data, 0) / 60.0);
            break;
        case MppPropWeekStartDay:
            if (hasShort)
                project->options().setWeekStartDay(getShort(data, 0));
            break;
        case MppPropNewTaskType:
            if (hasShort)
                project->options().setNewTaskType(VLTaskKind(getShort(data, 0)));
            break;
        case MppPropNewTaskEffortDriven:
            if (hasShort)
                project->options().setNewTaskEffortDriven(getShort(data, 0) == 1);
            break;
        case MppPropStatusDate:
            if (hasInt)
                project->info().setStatusDate(getDateTime(data, 0));
            break;
        case MppPropFixedCostAccrual:
            // Microsoft Project's own codes (1 start, 2 end, 3 prorated), as
            // in its XML files; an unknown code leaves the setting.
            if (hasShort) {
                if (const auto accrual = VLXMLParser::accrualFromXMLCode(getShort(data, 0)))
                    project->options().setDefaultFixedCostAccrual(*accrual);
            }
            break;
        default:
            if (item.typeId >= MppPropFirstBaselineSaveDate && item.typeId <= MppPropLastBaselineSaveDate && hasInt)
                project->info().setBaselineSaveDate(getDateTime(data, 0), quint64(item.typeId - MppPropFirstBaselineSaveDate));
            break;
        }
    }
}

void VLMppReader::readWbsCodeDefinition()
{
    if (!m_projectProps)
        return;
    int size = 0;
    const uchar *data = m_projectProps->byteArrayValueOfType(MppPropWbsCodeDefinition, &size);
    if (!data)
        return;
    VLWBSMask *mask = m_project->wbsMask();
    mask->items().clear();

    const qint32 levels = size >= 4 ? getInt(data, 0) : 0;
    // Levels beyond the item's end are not made; the count is not trusted.
    const qint64 levelsInItem = std::max<qint64>(0, (size - 4) / MppWbsLevelSize);
    const qint64 levelsRead = std::min<qint64>(std::max<qint32>(levels, 0), levelsInItem);
    for (qint64 k = 0; k < levelsRead; ++k) {
        const int offset = 4 + MppWbsLevelSize * int(k);
        mask->addItem(getShort(data, offset), getShort(data, offset + 2),
                      mppWbsSeparatorCode(char16_t(getShort(data, offset + 4))));
    }

    const qint64 flagsOffset = 4 + qint64(MppWbsLevelSize) * std::max<qint32>(levels, 0);
    const int flags = flagsOffset < size ? getByte(data, int(flagsOffset)) : 0;
    mask->setGenerateCodes(flags & 0x1);
    mask->setVerifyUniqueCodes(flags & 0x4);
    const qint64 prefixOffset = flagsOffset + 4;
    mask->setPrefix(prefixOffset < size ? getUnicodeString(data, int(prefixOffset), int(size - prefixOffset) & ~1)
                                        : QString(""));
}

std::unique_ptr<VLOleStream> VLMppReader::oleStreamWithPath(const char *path, const char *pattern) const
{
    std::unique_ptr<VLOleStream> stream;
    if (!m_file || openOleStream(&stream, m_file, path, pattern, "r") != 0)
        throw VLException(VLMSOleFileError, QStringLiteral("Error opening \"%1/%2\"")
                                                .arg(QString::fromUtf8(path), QString::fromUtf8(pattern)));
    return stream;
}

std::unique_ptr<VLOleStream> VLMppReader::encryptableOleStreamWithPath(const char *path, const char *pattern) const
{
    return oleStreamWithPath(path, pattern);
}
