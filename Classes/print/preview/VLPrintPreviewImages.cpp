#include "VLPrintPreviewImages.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QImageReader>

namespace
{

QImage readBounded(QImageReader &reader)
{
    // The allocation limit is in megabytes of decoded pixels (4 bytes each).
    reader.setAllocationLimit(int(VLPrintPreviewImages::maximumPixels * 4 / (1024 * 1024)) + 1);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > VLPrintPreviewImages::maximumPixels)
        return {};
    QImage image = reader.read();
    if (image.isNull() || qint64(image.width()) * image.height() > VLPrintPreviewImages::maximumPixels)
        return {};
    return image;
}

QString localFileOf(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace

bool VLPrintPreviewImages::canTakePicture(const QMimeData *data)
{
    if (!data)
        return false;
    return data->hasImage() || data->hasFormat(QStringLiteral("image/tiff"))
        || data->hasFormat(QStringLiteral("application/pdf")) || !localFileOf(data).isEmpty();
}

QImage VLPrintPreviewImages::pictureFromFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maximumFileBytes)
        return {};
    QImageReader reader(path);
    return readBounded(reader);
}

QImage VLPrintPreviewImages::pictureFromMimeData(const QMimeData *data)
{
    if (!data)
        return {};
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        QByteArray bytes = data->data(format);
        if (bytes.isEmpty() || bytes.size() > maximumFileBytes)
            continue;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (QImage image = readBounded(reader); !image.isNull())
            return image;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull() && qint64(image.width()) * image.height() <= maximumPixels)
            return image;
    }
    if (const QString path = localFileOf(data); !path.isEmpty())
        return pictureFromFile(path);
    return {};
}
