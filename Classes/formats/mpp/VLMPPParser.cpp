#include "VLMPPParser.h"

#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLException.h"
#include "VLMpp12Reader.h"
#include "VLMpp14Reader.h"
#include "VLMpp8Reader.h"
#include "VLMpp9Reader.h"
#include "VLMppReader.h"
#include "VLMppUtility.h"
#include "VLOleFile.h"
#include "VLProject.h"
#include "VLProjectLoad.h"

#include <QtCore/QtEndian>

#include <new>
#include <optional>
#include <stdexcept>

namespace {

// Where the three texts of the CompObj stream begin, and the room each has.
constexpr qint64 MppCompObjTextsOffset = 28;
constexpr qint64 MppCompObjTextCapacity = 64;

const QString MppProject4UserType = QStringLiteral("Microsoft Project 4.0");

// One length-prefixed, zero-terminated text of the CompObj stream; none when
// the stream ends before it. Bytes beyond the capacity are skipped.
std::optional<QString> mppCompObjText(VLOleStream &stream)
{
    uchar lengthBytes[4];
    if (!stream.readCopy(4, lengthBytes))
        return std::nullopt;
    const qint64 length = qFromLittleEndian<quint32>(lengthBytes);
    if (length > stream.size() - stream.tell())
        return std::nullopt;
    QByteArray text(int(std::min(length, MppCompObjTextCapacity)), '\0');
    if (!stream.readCopy(text.size(), text.data()) || !stream.seekRelative(length - text.size()))
        return std::nullopt;
    const qsizetype end = text.indexOf('\0');
    return QString::fromUtf8(end < 0 ? text : text.left(end));
}

// A summary time as the date value of its day, hour and minute; the process
// works in UTC, and the seconds are dropped.
VLDateTime mppSummaryDate(const QDateTime &time)
{
    const QDateTime utc = time.toUTC();
    const QDate day = utc.date();
    return makeDate(day.year(), day.month(), day.day()) + utc.time().hour() * 60 + utc.time().minute();
}

using MppReaderMaker = std::unique_ptr<VLMppReader> (*)(VLProject *, const VLOleFile *);

template<class Reader> std::unique_ptr<VLMppReader> makeMppReader(VLProject *project, const VLOleFile *file)
{
    return std::make_unique<Reader>(project, file);
}

const struct {
    const char *fileFormat;
    MppReaderMaker make;
} mppReaderTable[] = {
    { "MSProject.MPP9", &makeMppReader<VLMpp9Reader> },
    { "MSProject.MPP8", &makeMppReader<VLMpp8Reader> },
    { "MSProject.MPP12", &makeMppReader<VLMpp12Reader> },
    { "MSProject.MPP14", &makeMppReader<VLMpp14Reader> },
};

} // namespace

VLMPPParser::VLMPPParser(VLProject *project)
    : m_project(project)
{
    m_calendarIdMap.reserve(10);
}

VLMPPParser::~VLMPPParser() = default;

std::unique_ptr<VLMppReader> VLMPPParser::readerForFormat(
    const QString &fileFormat, VLProject *project, const VLOleFile *file)
{
    for (const auto &entry : mppReaderTable) {
        if (fileFormat == QLatin1String(entry.fileFormat))
            return entry.make(project, file);
    }
    return nullptr;
}

bool VLMPPParser::extractCompObj(const VLOleFile &file)
{
    m_applicationName.clear();
    m_fileFormat.clear();
    m_applicationID.clear();
    std::unique_ptr<VLOleStream> stream;
    if (openOleStream(&stream, &file, "/", "\001CompObj", "r") != 0) {
        m_lastError = QStringLiteral("Error opening \"/1CompObj\"");
        return false;
    }
    if (!stream->seek(MppCompObjTextsOffset))
        return true;
    m_applicationName = mppCompObjText(*stream).value_or(QString());
    if (m_applicationName == MppProject4UserType) {
        m_fileFormat = QStringLiteral("MSProject.MPP4");
        m_applicationID = QStringLiteral("MSProject.Project.4");
        return true;
    }
    if (const auto format = mppCompObjText(*stream)) {
        m_fileFormat = *format;
        m_applicationID = mppCompObjText(*stream).value_or(QString());
    }
    return true;
}

void VLMPPParser::extractSummaries(const VLOleFile &file)
{
    VLOleSummaryProperties properties;
    if (!file.readSummaryProperties(QByteArrayLiteral("\005SummaryInformation"), &properties))
        return;
    file.readSummaryProperties(QByteArrayLiteral("\005DocumentSummaryInformation"), &properties);
    if (properties.title)
        m_project->setTitle(*properties.title);
    if (properties.subject)
        m_project->info().setSubject(*properties.subject);
    if (properties.lastAuthor)
        m_project->info().setAuthor(*properties.lastAuthor);
    if (properties.revisionNumber)
        m_project->info().setRevision(properties.revisionNumber->trimmed().toLongLong());
    if (properties.creationTime)
        m_project->info().setCreationDate(mppSummaryDate(*properties.creationTime));
    if (properties.lastSaveTime)
        m_project->info().setLastSave(mppSummaryDate(*properties.lastSaveTime));
    if (properties.manager)
        m_project->info().setManager(*properties.manager);
    if (properties.company)
        m_project->info().setCompany(*properties.company);
}

bool VLMPPParser::parseFile(const QString &path, bool)
{
    const std::unique_ptr<VLOleFile> file = VLOleFile::open(path);
    if (!file) {
        m_lastError = QStringLiteral("Invalid ms-ole-file.");
        return false;
    }
    return parseOleFile(*file);
}

bool VLMPPParser::parseOleFile(const VLOleFile &file)
{
    // From the first stream read to the plan on the screen: one moment, no
    // undo, no notifications, every collection filled as a batch.
    VLProjectLoad load(*m_project, VLProjectLoad::Source::ForeignPlan);
    // Whatever of the file reached the project goes: it starts over.
    const auto fail = [this, &load](const QString &error) {
        m_lastError = error;
        load.abandon();
        return false;
    };
    if (!extractCompObj(file))
        return fail(m_lastError);
    extractSummaries(file);
    m_calendarIdMap.clear();

    const std::unique_ptr<VLMppReader> reader = readerForFormat(m_fileFormat, m_project, &file);
    if (!reader)
        return fail(QStringLiteral("Can't open file: Unknown Format"));
    reader->setApplicationName(m_applicationName);
    try {
        reader->read();
        load.finish();
    } catch (const VLException &exception) {
        return fail(exception.reason());
    } catch (const std::bad_alloc &) {
        // Memory, not the file: the caller tells the user so (the load is
        // abandoned on the way out).
        throw;
    } catch (const std::length_error &) {
        throw;
    } catch (const std::exception &) {
        // Whatever else a damaged file brings about ends the import the
        // same way; nothing may reach the caller half done.
        return fail(VLStandardText(QStringLiteral("File is corrupt or of the wrong format.")));
    }
    return true;
}
