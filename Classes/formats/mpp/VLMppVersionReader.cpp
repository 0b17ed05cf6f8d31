#include "VLMppVersionReader.h"

#include "VLCommons.h"
#include "VLMppAssignmentReader.h"
#include "VLException.h"
#include "VLMppConstraintReader.h"
#include "VLMppProps.h"
#include "VLMppResourceReader.h"
#include "VLMppTaskReader.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"
#include "VLTask.h"

namespace {

// Bit 0 of this byte of the root property stream marks a protected file.
constexpr qint32 MppVersionPropPassword = 0x35400000;
// The sub-project table; its integer at byte 8 counts more than 12 when the
// plan holds tasks of sub-projects.
constexpr qint32 MppVersionPropSubProjects = 0x24000A2;
constexpr int MppVersionSubProjectCountOffset = 8;
constexpr qint32 MppVersionLastOwnSubProjectCount = 12;

} // namespace

void VLMppVersionReader::read()
{
    m_loadedTasks.clear();
    m_loadedTasks.reserve(100);
    // The list goes on every way out, an exception included.
    struct LoadedTasksRelease {
        QList<std::shared_ptr<VLTask>> &tasks;
        ~LoadedTasksRelease() { tasks.clear(); }
    } release { m_loadedTasks };

    processPropertyData();
    processSubProjectData();
    processCalendarData();
    processResourceData();
    processTaskData();
    processConstraintData();
    processAssignmentData();
}

void VLMppVersionReader::processPropertyData()
{
    setProjectProps(m_layout.makeProps(oleStreamWithPath(m_layout.topFolder, "Props")));
    readPropertyData(*projectProps());

    const std::unique_ptr<VLMppProps> rootProps
        = m_layout.makeProps(oleStreamWithPath("/", m_layout.rootPropertyStreamName));
    if (rootProps->byteValueOfType(MppVersionPropPassword) & 0x1)
        throw VLException(VLMSOleFileError, QStringLiteral("File is password protected!"));
    // A setting in both streams ends with the root stream's value.
    readPropertyData(*rootProps);
    readWbsCodeDefinition();
}

void VLMppVersionReader::processSubProjectData()
{
    int size = 0;
    const uchar *data = projectProps() ? projectProps()->byteArrayValueOfType(MppVersionPropSubProjects, &size)
                                       : nullptr;
    // A table too short to hold the count holds no tasks of sub-projects.
    if (!data || size < MppVersionSubProjectCountOffset + 4)
        return;
    if (getInt(data, MppVersionSubProjectCountOffset) > MppVersionLastOwnSubProjectCount)
        throw VLException(VLMppExternalTaskException, VLErrorText(QStringLiteral("VLParserExternalTasksError")));
}

void VLMppVersionReader::processCalendarData()
{
    VLMppCalendarReader(*this, m_layout.calendarFormat).processCalendarData();
}

void VLMppVersionReader::processResourceData()
{
    VLMppResourceReader(*this, m_layout.calendarFormat).processResourceData();
}

void VLMppVersionReader::processAssignmentData()
{
    VLMppAssignmentReader(*this, m_layout.calendarFormat).processAssignmentData();
}

void VLMppVersionReader::processTaskData()
{
    VLMppTaskReader(*this, m_layout.calendarFormat).processTaskData();
}

void VLMppVersionReader::processConstraintData()
{
    VLMppConstraintReader(*this, m_layout.calendarFormat).processConstraintData();
}
