// Writes an image as a GIF89a file through giflib, which the image writers
// of the platform lack: the colours are reduced to at most 255 by giflib's
// median cut, and pixels that are mostly transparent take a palette entry of
// their own marked transparent.
#pragma once

#include <QtCore/QByteArray>

class QImage;

class VLGIFWriter
{
public:
    // The file's bytes; empty for an empty image, one larger than GIF's
    // 65,535 pixels a side, or when giflib fails.
    static QByteArray write(const QImage &image);
};
