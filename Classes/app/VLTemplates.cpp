#include "VLTemplates.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLDefaults.h"
#include "VLDrawingExtensions.h"
#include "VLError.h"
#include "VLNativeProjectFormat.h"
#include "VLProject.h"
#include "VLSharedColors.h"
#include "VLShellServices.h"
#include "VLStringTables.h"
#include "VLTemplateChooserWindowController.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

const QString templateStringsTable = QStringLiteral("VLTemplateChooserStrings");

QString templateText(const QString &key)
{
    return VLStringTables::localizedString(templateStringsTable, key);
}

// A proposed name made into one a template can have: control characters and
// separators become blanks, leading dots and blanks go, a standard name gets
// a number from the caller's loop.
QString sanitizedTemplateName(const QString &proposed)
{
    QString name;
    name.reserve(proposed.size());
    for (const QChar c : proposed)
        name.append(c.category() == QChar::Other_Control || c == u'/' || c == u'\\' ? QChar(u' ') : c);
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name = name.mid(1).trimmed();
    // Room for a number and the extension within a file name's length.
    while (name.toUtf8().size() > 200)
        name.chop(1);
    name = name.trimmed();
    if (name.isEmpty())
        name = templateText(QStringLiteral("UntitledTemplate"));
    return name;
}

} // namespace

namespace VLTemplates {

const QStringList &standardTemplates()
{
    static const QStringList names{VLStandardTemplateName, VLTemplate24Hours, VLTemplateNightShift};
    return names;
}

bool isStandardTemplate(const QString &name)
{
    return standardTemplates().contains(name);
}

QString captionForTemplateName(const QString &name)
{
    return VLStringTables::localizedString(VLStandardStringTable, name, name);
}

QImage makeThumbnail(const QImage &source)
{
    QImage thumbnail(thumbnailWidth, thumbnailHeight, QImage::Format_ARGB32_Premultiplied);
    thumbnail.fill(Qt::white);
    if (source.isNull() || source.width() <= 0)
        return thumbnail;
    const qreal height
        = std::min(qreal(thumbnailWidth) / source.width() * source.height(), qreal(thumbnailHeight));
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(0, 0, thumbnailWidth, height), source);
    return thumbnail;
}

QImage templatePreviewImage(const QString &standardTemplateName)
{
    QImage image(thumbnailWidth, thumbnailHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A sheet with a table on the left and bars on a timeline on the right.
    const QRectF header(0, 0, thumbnailWidth, 56);
    painter.fillRect(header, VLPanelGreyColor());
    painter.setPen(QPen(VLSeparatorGreyColor(), 2));
    painter.drawLine(header.bottomLeft(), header.bottomRight());
    const qreal tableWidth = 240;
    painter.drawLine(QPointF(tableWidth, 0), QPointF(tableWidth, thumbnailHeight));
    const qreal rowHeight = 44;
    struct Bar {
        qreal start, length;
    };
    const Bar bars[] = {{0, 120}, {120, 90}, {120, 150}, {270, 80}, {350, 60}, {350, 0}};
    for (int row = 0; row < int(std::size(bars)); ++row) {
        const qreal y = header.bottom() + 20 + row * rowHeight;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(210, 210, 210));
        painter.drawRoundedRect(QRectF(24, y + 12, 150 - (row % 3) * 30, 14), 7, 7);
        const Bar &bar = bars[row];
        const qreal x = tableWidth + 30 + bar.start;
        painter.setBrush(VLAccentColor());
        if (bar.length > 0) {
            painter.drawRoundedRect(QRectF(x, y + 8, bar.length, 22), 5, 5);
        } else {
            // A milestone.
            QPainterPath diamond;
            diamond.moveTo(x, y + 6);
            diamond.lineTo(x + 13, y + 19);
            diamond.lineTo(x, y + 32);
            diamond.lineTo(x - 13, y + 19);
            diamond.closeSubpath();
            painter.drawPath(diamond);
        }
    }
    if (!isStandardTemplate(standardTemplateName))
        return image;
    // What sets the standard templates apart is their calendar and working
    // day: shown from a plan made from the template, as a new plan gets it.
    VLProject project;
    project.initValuesForStandardTemplate(standardTemplateName);
    const VLCalendar *calendar = project.projectCalendar();
    const QString calendarName = calendar ? calendar->name() : QString();
    const qint64 hours = project.options().minutesPerDay() / 60;
    const QString hoursText = templateText(QStringLiteral("HoursPerDay")).arg(hours);
    const QRectF band(0, thumbnailHeight - 130, thumbnailWidth, 130);
    painter.fillRect(band, VLPanelGreyColor());
    painter.setPen(QPen(VLSeparatorGreyColor(), 2));
    painter.drawLine(band.topLeft(), band.topRight());
    QFont font = painter.font();
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(VLTextColor());
    painter.drawText(band.adjusted(30, 10, -30, -64), Qt::AlignLeft | Qt::AlignVCenter, calendarName);
    font.setBold(false);
    font.setPixelSize(36);
    painter.setFont(font);
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(band.adjusted(30, 66, -30, -10), Qt::AlignLeft | Qt::AlignVCenter, hoursText);
    return image;
}

QString userTemplatesFolder()
{
    VLShellServices *services = VLShellServices::shared();
    return services ? services->userTemplatesPath() : userTemplatesPath();
}

bool isAcceptableUserTemplateName(const QString &name)
{
    if (name.trimmed().isEmpty() || name != name.trimmed())
        return false;
    if (name.startsWith(u'.') || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    // The file name with its extension must fit a file system's name.
    if ((name + u'.' + templateExtension).toUtf8().size() > 255)
        return false;
    return !isStandardTemplate(name);
}

QString userTemplatePath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name + u'.' + templateExtension);
}

QString thumbnailPathForTemplatePath(const QString &templatePath)
{
    const QFileInfo info(templatePath);
    return info.dir().filePath(info.completeBaseName() + u'.' + thumbnailExtension);
}

QString pathForTemplateName(const QString &name, const QString &userTemplatesFolder)
{
    if (isStandardTemplate(name))
        return QString();
    if (isAcceptableUserTemplateName(name) && !userTemplatesFolder.isEmpty()) {
        const QString userPath = userTemplatePath(userTemplatesFolder, name);
        if (QFileInfo::exists(userPath))
            return userPath;
    }
    return templatePathForName(name);
}

QString uniqueUserTemplatePath(const QString &folder, const QString &proposedName)
{
    const QString base = sanitizedTemplateName(proposedName);
    QString name = base;
    // The sanitized name is acceptable but for a standard name, which a
    // number mends; the bound only guards against a folder that answers
    // every name as taken.
    for (qint64 n = 1; !isAcceptableUserTemplateName(name) || QFileInfo::exists(userTemplatePath(folder, name)); ++n) {
        if (n > 100000)
            return userTemplatePath(folder, uuidString());
        name = QStringLiteral("%1 %2").arg(base).arg(n);
    }
    return userTemplatePath(folder, name);
}

bool isReadableTemplateFile(const QString &templatePath)
{
    return VLNativeProjectFormat::hasReadableHeader(templatePath);
}

QImage thumbnailOfTemplateFile(const QString &templatePath, bool *readable)
{
    const std::optional<QVariantMap> props = VLNativeProjectFormat::propertiesOfFile(templatePath);
    if (readable)
        *readable = props.has_value();
    if (!props)
        return QImage();
    const QVariant data = props->value(VLNativeProjectFormat::VLNativeFileMetadataPrefix + QStringLiteral("previewImage"));
    if (data.metaType().id() != QMetaType::QByteArray)
        return QImage();
    const QImage preview = QImage::fromData(data.toByteArray());
    return preview.isNull() ? QImage() : makeThumbnail(preview);
}

bool writeThumbnail(const QImage &image, const QString &templatePath)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!bitmapImageRepresentation(image).save(&buffer, "PNG"))
            return false;
    }
    QSaveFile file(thumbnailPathForTemplatePath(templatePath));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
        return false;
    return file.commit();
}

QString takeOverTemplateFile(const QString &sourcePath, const QString &folder, QString *errorText)
{
    const QString target = uniqueUserTemplatePath(folder, QFileInfo(sourcePath).completeBaseName());
    QFile source(sourcePath);
    if (!QDir().mkpath(folder) || !source.copy(target)) {
        if (errorText)
            *errorText = templateText(QStringLiteral("CopyFailed")).arg(QFileInfo(sourcePath).fileName(), source.errorString());
        QFile::remove(target);
        return QString();
    }
    // The copy keeps the source's permissions; a read-only original must not
    // make a template the user cannot rename or replace.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    QImage thumbnail = thumbnailOfTemplateFile(target);
    if (thumbnail.isNull())
        thumbnail = templatePreviewImage();
    writeThumbnail(thumbnail, target);
    return target;
}

QString addTemplateToTemplateChooser(const QString &sourcePath)
{
    const QString folder = userTemplatesFolder();
    QString errorText;
    const QString target = takeOverTemplateFile(sourcePath, folder, &errorText);
    if (target.isEmpty()) {
        VLUserInteraction::current()->presentError(VLError::withReason(errorText));
        return QString();
    }
    VLTemplateChooserWindowController::showForCustomTemplateAtPath(target);
    return target;
}

bool renameUserTemplate(const QString &folder, const QString &oldName, const QString &newName)
{
    if (!isAcceptableUserTemplateName(newName))
        return false;
    const QString oldPath = userTemplatePath(folder, oldName);
    const QString newPath = userTemplatePath(folder, newName);
    // A rename never replaces another template (QFile::rename does not
    // overwrite, but say so here where the rule lives).
    if (QFileInfo::exists(newPath) || !QFile::rename(oldPath, newPath))
        return false;
    const QString oldThumbnail = thumbnailPathForTemplatePath(oldPath);
    const QString newThumbnail = thumbnailPathForTemplatePath(newPath);
    // A stale thumbnail of the new name would otherwise be shown for this
    // template; the old one is the one that belongs to it.
    if (QFileInfo::exists(oldThumbnail)) {
        QFile::remove(newThumbnail);
        QFile::rename(oldThumbnail, newThumbnail);
    }
    return true;
}

void deleteUserTemplate(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return;
    const QString path = userTemplatePath(folder, name);
    QFile::remove(path);
    QFile::remove(thumbnailPathForTemplatePath(path));
}

void defaultTemplateDidMove(const QString &oldName, const QString &newName)
{
    VLShellServices *services = VLShellServices::shared();
    if (!services)
        return;
    VLUserDefaults &defaults = services->userDefaults();
    if (defaults.stringForKey(VLDefaultsNewProjectTemplateKey) != oldName)
        return;
    defaults.setObject(newName.isEmpty() ? VLStandardTemplateName : newName, VLDefaultsNewProjectTemplateKey);
    defaults.synchronize();
}

} // namespace VLTemplates
