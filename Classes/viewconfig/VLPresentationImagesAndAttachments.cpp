// Images of entries and attachments of tasks: giving selected entries an
// image chosen in an open panel, taking images away, saving an entry's image
// as a bitmap; embedding a chosen file into selected tasks, taking
// attachments away, saving them to disk and opening them. The changing
// commands are one undo step each, whose inverse re-registers itself with
// the state it replaced.
//
// An attachment's file name comes from the document, so it never names a
// place by itself: it is reduced to a plain name inside the folder the user
// chose (or a private temporary folder), and a name that cannot be made so
// is refused.
#include "VLGIFWriter.h"
#include "VLPresentation.h"
#include "VLProject.h"

#include "VLAssignment.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLFileLink.h"
#include "VLFileSaving.h"
#include "VLNotificationCenter.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

namespace
{

enum class PictureEntryKind { Task, Resource, Assignment };

VLEntry *pictureEntryWithGuid(const VLProject &project, PictureEntryKind kind, const QString &guid)
{
    switch (kind) {
    case PictureEntryKind::Task:
        return project.outline().taskWithGuid(guid);
    case PictureEntryKind::Resource:
        return project.resourceList().resourceWithGuid(guid);
    case PictureEntryKind::Assignment:
        return project.assignmentCollection().assignmentWithGuid(guid);
    }
    return nullptr;
}

QString pictureNotification(PictureEntryKind kind)
{
    switch (kind) {
    case PictureEntryKind::Task:
        return VLTaskDidChangeNotification;
    case PictureEntryKind::Resource:
        return VLResourceDidChangeNotification;
    case PictureEntryKind::Assignment:
        return VLAssignmentDidChangeNotification;
    }
    return QString();
}

void postPictureChange(const VLProject &project, const QString &notification)
{
    VLNotificationCenter::defaultCenter().postNotification(notification, project.notificationObject());
}

// The image file types the program reads, for the open panel.
QStringList readableImageTypes()
{
    QStringList types;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        types.append(QString::fromLatin1(format).toLower());
    return types;
}

QList<VLEntry *> taskEntriesAtRows(const VLProject &project, const std::set<qint64> &rows)
{
    QList<VLEntry *> entries;
    for (qint64 row : rows) {
        if (VLTask *task = project.outline().taskAtRow(row))
            entries.append(task);
    }
    return entries;
}

QList<VLEntry *> resourceEntriesAtRows(const VLProject &project, const std::set<qint64> &rows)
{
    QList<VLEntry *> entries;
    for (qint64 row : rows) {
        if (VLResource *resource = project.resourceList().resourceAtRow(row))
            entries.append(resource);
    }
    return entries;
}

QList<VLEntry *> assignmentEntries(const QList<VLAssignment *> &assignments)
{
    QList<VLEntry *> entries;
    for (VLAssignment *assignment : assignments) {
        if (assignment)
            entries.append(assignment);
    }
    return entries;
}

// The encodings of a saved image, by the type picked in the save panel.
struct PictureEncoding {
    const char *format;
    int compression; // -1 for the writer's default
    int quality; // -1 for the writer's default
};

PictureEncoding pictureEncodingForType(const QString &type)
{
    if (type == QLatin1String("bmp"))
        return { "bmp", -1, -1 };
    if (type == QLatin1String("gif"))
        return { "gif", -1, -1 };
    if (type == QLatin1String("jpg"))
        return { "jpeg", -1, 100 };
    if (type == QLatin1String("png"))
        return { "png", -1, -1 };
    if (type == QLatin1String("tiff"))
        return { "tiff", 0, -1 }; // no compression
    return { "tiff", -1, -1 };
}

const QStringList &savedPictureTypes()
{
    static const QStringList types { QStringLiteral("tiff"), QStringLiteral("bmp"), QStringLiteral("gif"),
        QStringLiteral("jpg"), QStringLiteral("png") };
    return types;
}

// Every file written here is one the user asked for, from a panel that has
// closed: nobody is left to hand an error to, so a failure is shown to the
// user, as a document save reports it (the file and the system's reason).
bool writeFileOrPresentError(const QString &path, const QByteArray &data)
{
    VLError error;
    if (VLFileSaving::saveFile(
            path, [&data](QIODevice &device, VLError *) { return device.write(data) == data.size(); }, &error))
        return true;
    VLUserInteraction::current()->presentError(error);
    return false;
}

void presentFileNotSaved(const QString &path, const QString &reason)
{
    VLUserInteraction::current()->presentError(VLFileSaving::notSavedError(path, reason));
}

// A private folder for opened attachments, made on first use and removed
// when the program ends: nobody else can place a file or a link there.
QString openedAttachmentsFolder()
{
    static QTemporaryDir folder;
    return folder.isValid() ? folder.path() : QString();
}

} // namespace

// =====================================================================
// Attachment names
// =====================================================================

QString VLPresentation::safeAttachmentFileName(const QString &storedName)
{
    if (storedName.isEmpty() || storedName.contains(QChar(0)))
        return QString();
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A name that names a place of its own is refused, not moved.
    if (name.startsWith(QLatin1Char('/')) || (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return QString();
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")))
        return QString();
    name = parts.constLast().trimmed();
    for (const QChar c : std::as_const(name)) {
        if (c.category() == QChar::Other_Control)
            return QString();
    }
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString VLPresentation::attachmentDestinationInFolder(
    const QString &folder, const QString &storedName, quint64 &counter)
{
    const QString name = safeAttachmentFileName(storedName);
    if (name.isEmpty() || folder.isEmpty())
        return QString();
    const QDir directory(folder);
    QString destination = directory.filePath(name);
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString extension = info.suffix();
    while (QFileInfo::exists(destination) || QFileInfo(destination).isSymLink()) {
        QString numbered = QStringLiteral("%1 %2").arg(base).arg(counter);
        if (!extension.isEmpty())
            numbered += QLatin1Char('.') + extension;
        destination = directory.filePath(numbered);
        ++counter;
    }
    return destination;
}

// =====================================================================
// Images
// =====================================================================

void VLPresentation::addImageToEntries(int kind, const QList<VLEntry *> &entries)
{
    if (entries.isEmpty())
        return;
    VLUserInteraction::FilePanel panel;
    panel.kind = VLUserInteraction::FilePanel::OpenFile;
    panel.allowedFileTypes = readableImageTypes();
    // The entries are found again by GUID when the panel ends: the user may
    // have changed the plan meanwhile.
    QStringList guids;
    for (VLEntry *entry : entries)
        guids.append(entry->guid());
    VLUserInteraction::current()->runFilePanel(
        panel, [this, kind, guids](const VLUserInteraction::FilePanelResult &result) {
            if (!result.ok)
                return;
            const auto entryKind = static_cast<PictureEntryKind>(kind);
            ImageSnapshot snapshot;
            for (const QString &guid : guids) {
                VLEntry *entry = pictureEntryWithGuid(m_plan, entryKind, guid);
                if (!entry)
                    continue;
                snapshot.append({ guid, entry->image() });
                // A file that does not load as an image leaves none.
                entry->setImage(QImage(result.path));
                if (entryKind == PictureEntryKind::Task)
                    static_cast<VLTask *>(entry)->setIsNull(false);
            }
            finishImageChange(kind, snapshot, "VLUndoActionAssignImage");
        });
}

void VLPresentation::removeImageFromEntries(int kind, const QList<VLEntry *> &entries)
{
    ImageSnapshot snapshot;
    for (VLEntry *entry : entries) {
        if (entry->image().isNull())
            continue;
        snapshot.append({ entry->guid(), entry->image() });
        entry->setImage(QImage());
    }
    if (snapshot.isEmpty())
        return;
    finishImageChange(kind, snapshot, "VLUndoActionRemoveImage");
}

void VLPresentation::finishImageChange(int kind, const ImageSnapshot &snapshot, const char *actionKey)
{
    if (m_plan.modes().registerUndo()) {
        if (VLUndoManager *manager = m_plan.documentUndoManager()) {
            manager->registerUndo(&m_plan, [this, kind, snapshot]() { _undoChangeEntryImages(kind, snapshot); });
            manager->setActionName(VLUndoActionName(actionKey));
        }
    }
    if (m_plan.modes().notify())
        postPictureChange(m_plan, pictureNotification(static_cast<PictureEntryKind>(kind)));
}

void VLPresentation::_undoChangeEntryImages(int kind, const ImageSnapshot &snapshot)
{
    ImageSnapshot redo;
    for (const auto &[guid, image] : snapshot) {
        VLEntry *entry = pictureEntryWithGuid(m_plan, static_cast<PictureEntryKind>(kind), guid);
        if (!entry)
            continue;
        redo.append({ guid, entry->image() });
        entry->setImage(image);
    }
    if (VLUndoManager *manager = m_plan.documentUndoManager())
        manager->registerUndo(&m_plan, [this, kind, redo]() { _undoChangeEntryImages(kind, redo); });
    postPictureChange(m_plan, pictureNotification(static_cast<PictureEntryKind>(kind)));
}

void VLPresentation::saveImageOfEntry(VLEntry *entry)
{
    if (!entry || entry->image().isNull())
        return;
    VLUserInteraction::FilePanel panel;
    panel.kind = VLUserInteraction::FilePanel::SaveFile;
    panel.imageTypes = savedPictureTypes();
    panel.allowedFileTypes = { savedPictureTypes().constFirst() };
    const QImage image = entry->image();
    VLUserInteraction::current()->runFilePanel(panel, [image](const VLUserInteraction::FilePanelResult &result) {
        if (!result.ok || result.path.isEmpty())
            return;
        if (image.width() < 1 || image.height() < 1)
            return;
        const QImage bitmap = image.convertToFormat(QImage::Format_RGBA8888);
        const PictureEncoding encoding = pictureEncodingForType(result.selectedImageType);
        QByteArray data;
        if (qstrcmp(encoding.format, "gif") == 0) {
            // The platform's image writers cannot make GIF files.
            data = VLGIFWriter::write(bitmap);
        } else {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, encoding.format);
            if (encoding.compression >= 0)
                writer.setCompression(encoding.compression);
            if (encoding.quality >= 0)
                writer.setQuality(encoding.quality);
            if (!writer.write(bitmap))
                data.clear();
        }
        // An image that could not be encoded gives no file, and the user
        // hears why.
        if (data.isEmpty()) {
            presentFileNotSaved(result.path,
                VLErrorText(QStringLiteral("VLPictureNotEncoded")).arg(QString::fromLatin1(encoding.format).toUpper()));
            return;
        }
        writeFileOrPresentError(result.path, data);
    });
}

void VLPresentation::addImageToTasksAtRows(const std::set<qint64> &rows)
{
    addImageToEntries(int(PictureEntryKind::Task), taskEntriesAtRows(m_plan, rows));
}

void VLPresentation::removeImageFromTasksAtRows(const std::set<qint64> &rows)
{
    removeImageFromEntries(int(PictureEntryKind::Task), taskEntriesAtRows(m_plan, rows));
}

void VLPresentation::saveImageOfTasksAtRows(const std::set<qint64> &rows)
{
    if (!rows.empty())
        saveImageOfEntry(m_plan.outline().taskAtRow(*rows.begin()));
}

void VLPresentation::addImageToResourcesAtRows(const std::set<qint64> &rows)
{
    addImageToEntries(int(PictureEntryKind::Resource), resourceEntriesAtRows(m_plan, rows));
}

void VLPresentation::removeImageFromResourcesAtRows(const std::set<qint64> &rows)
{
    removeImageFromEntries(int(PictureEntryKind::Resource), resourceEntriesAtRows(m_plan, rows));
}

void VLPresentation::saveImageOfResourcesAtRows(const std::set<qint64> &rows)
{
    if (!rows.empty())
        saveImageOfEntry(m_plan.resourceList().resourceAtRow(*rows.begin()));
}

void VLPresentation::addImageToAssignments(const QList<VLAssignment *> &assignments)
{
    addImageToEntries(int(PictureEntryKind::Assignment), assignmentEntries(assignments));
}

void VLPresentation::removeImageFromAssignments(const QList<VLAssignment *> &assignments)
{
    removeImageFromEntries(int(PictureEntryKind::Assignment), assignmentEntries(assignments));
}

void VLPresentation::saveImageOfAssignments(const QList<VLAssignment *> &assignments)
{
    if (!assignments.isEmpty())
        saveImageOfEntry(assignments.constFirst());
}

void VLPresentation::_undoChangeImages(const ImageSnapshot &snapshot)
{
    _undoChangeEntryImages(int(PictureEntryKind::Task), snapshot);
}

void VLPresentation::_undoChangeResourceImages(const ImageSnapshot &snapshot)
{
    _undoChangeEntryImages(int(PictureEntryKind::Resource), snapshot);
}

void VLPresentation::_undoChangeAssignmentImages(const ImageSnapshot &snapshot)
{
    _undoChangeEntryImages(int(PictureEntryKind::Assignment), snapshot);
}

// =====================================================================
// Attachments
// =====================================================================

void VLPresentation::addAttachmentToTasksAtRows(const std::set<qint64> &rows)
{
    QStringList guids;
    for (VLEntry *task : taskEntriesAtRows(m_plan, rows))
        guids.append(task->guid());
    if (guids.isEmpty())
        return;
    VLUserInteraction::FilePanel panel;
    panel.kind = VLUserInteraction::FilePanel::OpenFile;
    VLUserInteraction::current()->runFilePanel(panel, [this, guids](const VLUserInteraction::FilePanelResult &result) {
        if (!result.ok)
            return;
        AttachmentSnapshot snapshot;
        for (const QString &guid : guids) {
            VLTask *task = m_plan.outline().taskWithGuid(guid);
            if (!task)
                continue;
            snapshot.append({ guid, attachmentOf(*task) });
            // Each task embeds a copy of its own.
            task->setLinkData(std::make_shared<VLFileLink>(result.path, true));
        }
        finishAttachmentChange(snapshot, "VLUndoActionTaskAssignAttachment");
    });
}

void VLPresentation::removeAttachmentFromTasksAtRows(const std::set<qint64> &rows)
{
    AttachmentSnapshot snapshot;
    for (VLEntry *entry : taskEntriesAtRows(m_plan, rows)) {
        auto *task = static_cast<VLTask *>(entry);
        if (!task->linkData())
            continue;
        snapshot.append({ task->guid(), attachmentOf(*task) });
        task->setLinkData(nullptr);
    }
    if (!snapshot.isEmpty())
        finishAttachmentChange(snapshot, "VLUndoActionTaskRemoveAttachment");
}

std::shared_ptr<VLFileLink> VLPresentation::attachmentOf(const VLTask &task)
{
    return task.linkDataPtr();
}

void VLPresentation::finishAttachmentChange(const AttachmentSnapshot &snapshot, const char *actionKey)
{
    if (m_plan.modes().registerUndo()) {
        if (VLUndoManager *manager = m_plan.documentUndoManager()) {
            manager->registerUndo(&m_plan, [this, snapshot]() { _undoChangeAttachments(snapshot); });
            manager->setActionName(VLUndoActionName(actionKey));
        }
    }
    if (m_plan.modes().notify())
        postPictureChange(m_plan, VLTaskDidChangeNotification);
}

void VLPresentation::_undoChangeAttachments(const AttachmentSnapshot &snapshot)
{
    AttachmentSnapshot redo;
    for (const auto &[guid, link] : snapshot) {
        VLTask *task = m_plan.outline().taskWithGuid(guid);
        if (!task)
            continue;
        redo.append({ guid, attachmentOf(*task) });
        task->setLinkData(link);
    }
    if (VLUndoManager *manager = m_plan.documentUndoManager())
        manager->registerUndo(&m_plan, [this, redo]() { _undoChangeAttachments(redo); });
    postPictureChange(m_plan, VLTaskDidChangeNotification);
}

bool VLPresentation::putAttachmentAt(const VLFileLink &link, const QString &destination)
{
    if (destination.isEmpty())
        return false;
    if (link.isEmbedded())
        return writeFileOrPresentError(destination, link.data());
    // A linked file is copied: the task's link keeps naming the original.
    QFile original(link.path());
    if (!QFileInfo(link.path()).isFile()) {
        presentFileNotSaved(destination, VLErrorText(QStringLiteral("VLAttachmentOriginalMissing")).arg(link.path()));
        return false;
    }
    if (!original.copy(destination)) {
        presentFileNotSaved(destination, original.errorString());
        return false;
    }
    return true;
}

void VLPresentation::saveAttachmentsOfTaskAtRow(const std::set<qint64> &rows, bool open)
{
    if (rows.empty())
        return;
    if (rows.size() == 1) {
        VLTask *task = m_plan.outline().taskAtRow(*rows.begin());
        std::shared_ptr<VLFileLink> link = task ? attachmentOf(*task) : nullptr;
        if (!link)
            return;
        const QString name = safeAttachmentFileName(link->fileName());
        VLUserInteraction::FilePanel panel;
        panel.kind = VLUserInteraction::FilePanel::SaveFile;
        panel.allowsOtherFileTypes = true;
        panel.proposedName = name;
        const QString extension = QFileInfo(name).suffix();
        if (!extension.isEmpty())
            panel.allowedFileTypes = { extension };
        VLUserInteraction::current()->runFilePanel(
            panel, [link, open](const VLUserInteraction::FilePanelResult &result) {
                if (!result.ok)
                    return;
                if (putAttachmentAt(*link, result.path) && open)
                    VLUserInteraction::current()->openFileWithSystem(result.path);
            });
        return;
    }
    QList<std::shared_ptr<VLFileLink>> links;
    for (qint64 row : rows) {
        VLTask *task = m_plan.outline().taskAtRow(row);
        if (std::shared_ptr<VLFileLink> link = task ? attachmentOf(*task) : nullptr)
            links.append(link);
    }
    VLUserInteraction::FilePanel panel;
    panel.kind = VLUserInteraction::FilePanel::ChooseFolder;
    VLUserInteraction::current()->runFilePanel(panel, [links, open](const VLUserInteraction::FilePanelResult &result) {
        if (!result.ok)
            return;
        quint64 counter = 1;
        QStringList saved;
        for (const auto &link : links) {
            const QString destination = attachmentDestinationInFolder(result.path, link->fileName(), counter);
            // Only what was written is listed (and opened).
            if (putAttachmentAt(*link, destination))
                saved.append(destination);
        }
        if (open) {
            for (const QString &path : std::as_const(saved))
                VLUserInteraction::current()->openFileWithSystem(path);
        }
    });
}

void VLPresentation::openAttachmentsOfTaskAtRow(const std::set<qint64> &rows)
{
    for (qint64 row : rows) {
        VLTask *task = m_plan.outline().taskAtRow(row);
        VLFileLink *link = task ? task->linkData() : nullptr;
        if (!link)
            continue;
        if (link->isEmbedded()) {
            const QString name = safeAttachmentFileName(link->fileName());
            const QString folder = openedAttachmentsFolder();
            if (name.isEmpty() || folder.isEmpty())
                continue;
            const QString path = QDir(folder).filePath(name);
            if (writeFileOrPresentError(path, link->data()))
                VLUserInteraction::current()->openFileWithSystem(path);
        } else {
            link->validateLink();
            if (link->isLinkValid() && QFileInfo(link->path()).isFile())
                VLUserInteraction::current()->openFileWithSystem(link->path());
        }
    }
}
