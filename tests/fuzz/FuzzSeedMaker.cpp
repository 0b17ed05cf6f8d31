// Seeds for the archive, pasteboard, native file and legacy file targets,
// made from MS Project XML files: each file is imported and recalculated,
// then its calendars, tasks, resources, assignments and links are archived
// as the archive target reads them, its first tasks are copied as pasteboard
// rows of every column, and it is saved as a native file, once as written and
// once with its body uncompressed and marked so (see FuzzNativeFile.cpp).
// With --legacy, the plan is also written as legacy files in the legacy
// target's framing (first byte: what follows): the keyed and the tagged file
// as they stand, and the tagged archive in both orders.
//
//   fuzz_seed_maker [--legacy LEGACY_DIR] ARCHIVE_DIR PASTEBOARD_DIR NATIVE_DIR FILE.xml...
#include "FuzzSupport.h"
#include "LegacyFileWriter.h"

#include "VLArchiveEncoder.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLDataExtensions.h"
#include "VLError.h"
#include "VLLink.h"
#include "VLNativeProjectFormat.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLPresentation.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QtEndian>

#include <cstdio>

namespace
{

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QByteArray archiveOf(const VLProject &project)
{
    VLArchiveEncoder encoder;
    VLPresentation::of(project).saveColumnsWithCoder(encoder);
    VLPresentation::of(project).saveCustomColumnsWithCoder(encoder);
    encoder.encodeObjectList(QStringLiteral("calendars"), project.calendars());
    encoder.encodeObjectList(QStringLiteral("tasks"), project.tasks());
    encoder.encodeObjectList(QStringLiteral("resources"), project.resources());
    encoder.encodeObjectList(QStringLiteral("assignments"), project.assignments());
    encoder.encodeObjectList(QStringLiteral("links"), project.links());
    VLPresentation::of(project).saveViewsWithCoder(encoder);
    return encoder.finishEncoding();
}

// The saved file with its body as the uncompressed archive, byte 25 of the
// header marking it so for the native file target.
QByteArray uncompressedNativeFile(const QByteArray &file)
{
    const qint32 length = qFromLittleEndian<qint32>(file.constData() + 20);
    const qint64 bodyOffset = qint64(VLNativeProjectFormat::VLP3HeaderSize) + length;
    QByteArray marked = file.left(bodyOffset) + zlibDecompressed(file.mid(bodyOffset)).value_or(QByteArray());
    marked[25] = 1;
    return marked;
}

bool writeNative(const QDir &folder, const QString &name, VLProject &project)
{
    const QByteArray file = VLNativeProjectFormat::fileData(project);
    return write(folder.filePath(name + QStringLiteral(".vlp3")), file)
        && write(folder.filePath(name + QStringLiteral(".raw.vlp3")), uncompressedNativeFile(file));
}

QByteArray rowsOf(const VLProject &project)
{
    QList<const VLTask *> tasks;
    for (const auto &task : project.tasks()) {
        if (task.get() != project.projectTask() && tasks.size() < 3)
            tasks.append(task.get());
    }
    QMimeData mimeData;
    VLTask::writeCopiedTasksToPasteboard(&mimeData, tasks, VLTaskColumnIdentifiers());
    return mimeData.data(VLTaskPBoardType);
}

} // namespace

int main(int argc, char **argv)
{
    int first = 1;
    QString legacyFolder;
    if (argc > 2 && QByteArray(argv[1]) == "--legacy") {
        legacyFolder = QString::fromLocal8Bit(argv[2]);
        first = 3;
    }
    if (argc < first + 4) {
        fprintf(stderr, "usage: %s [--legacy LEGACY_DIR] ARCHIVE_DIR PASTEBOARD_DIR NATIVE_DIR FILE.xml...\n", argv[0]);
        return 2;
    }
    VLFuzz::initialize();
    const QDir archives(QString::fromLocal8Bit(argv[first]));
    const QDir pasteboards(QString::fromLocal8Bit(argv[first + 1]));
    const QDir natives(QString::fromLocal8Bit(argv[first + 2]));
    const QDir legacy(legacyFolder);
    int failures = 0;
    for (int i = first + 3; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile file(path);
        VLUndoManager undoManager;
        VLProject project(nullptr, &undoManager);
        VLPresentation projectPresentation(project);
        VLError error;
        if (!file.open(QIODevice::ReadOnly) || !VLProjectFiles::loadXMLFile(project, file.readAll(), &error)) {
            fprintf(stderr, "%s: not read %s\n", qPrintable(path), qPrintable(error.failureReason()));
            ++failures;
            continue;
        }
        project.recalcProjectWithRootTask(nullptr, true);
        // Every standard view and one view of the user's, so that the seeds
        // carry display configurations of every kind.
        if (VLPresentation::of(project).viewDisplayConfigs().isEmpty())
            VLPresentation::of(project).initStandartViews();
        const QStringList standardViews = VLPresentation::standartViewNames();
        for (qsizetype view = 0; view < standardViews.size(); view += 3)
            VLPresentation::of(project).addCustomView(
                VLPresentation::of(project).displayConfigWithStandardView(standardViews.at(view)),
                QStringLiteral("Mine"));
        const QString name = QFileInfo(path).completeBaseName();
        if (!write(archives.filePath(name + QStringLiteral(".archive")), archiveOf(project))
            || !write(pasteboards.filePath(name + QStringLiteral(".rows")), rowsOf(project))
            || !writeNative(natives, name, project)) {
            fprintf(stderr, "%s: seeds not written\n", qPrintable(path));
            ++failures;
        }
        if (legacyFolder.isEmpty())
            continue;
        const QByteArray keyed = legacyKeyedProject(project);
        const std::pair<const char *, QByteArray> framed[] = {
            { ".keyed", QByteArray(1, '\0') + keyed },
            { ".tagged", QByteArray(1, '\0') + taggedFromKeyed(keyed, "RuRu") },
            { ".little", QByteArray(1, '\2') + taggedArchiveFromKeyed(keyed, false) },
            { ".big", QByteArray(1, '\3') + taggedArchiveFromKeyed(keyed, true) },
        };
        for (const auto &[suffix, data] : framed) {
            if (!write(legacy.filePath(name + QLatin1String(suffix)), data)) {
                fprintf(stderr, "%s: legacy seeds not written\n", qPrintable(path));
                ++failures;
            }
        }
    }
    return failures ? 1 : 0;
}
