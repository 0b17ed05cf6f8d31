// Pictures the print preview takes in for its header, footer and legend: from
// a drop or a chosen file. Only files on this machine are read (a dropped
// address of a web page is refused rather than fetched on the interface
// thread), and only files and pictures of a bounded size, so that a huge or
// hostile file cannot exhaust memory.
#pragma once

#include <QtGui/QImage>

class QMimeData;
class QString;

namespace VLPrintPreviewImages
{
// Largest file read, and the most pixels a picture may decode to.
constexpr qint64 maximumFileBytes = 32LL * 1024 * 1024;
constexpr qint64 maximumPixels = 40LL * 1000 * 1000;

// Whether a drag offers a picture the preview could take: picture data or
// a local file.
bool canTakePicture(const QMimeData *data);
// The picture of the drop, in the order picture data, then a local file;
// a null image when there is none or it is unreadable or too large.
QImage pictureFromMimeData(const QMimeData *data);
// The picture in a local file, null when unreadable or too large.
QImage pictureFromFile(const QString &path);
} // namespace VLPrintPreviewImages
