#include "VLGIFWriter.h"

#include <QtCore/QHash>
#include <QtGui/QImage>

#include <gif_lib.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace
{

int appendGIFBytes(GifFileType *file, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(file->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

struct GIFFileCloser {
    GifFileType *file = nullptr;
    ~GIFFileCloser()
    {
        if (file)
            EGifCloseFile(file, nullptr);
    }
};

} // namespace

QByteArray VLGIFWriter::write(const QImage &image)
{
    constexpr int largestSide = std::numeric_limits<quint16>::max();
    if (image.isNull() || image.width() > largestSide || image.height() > largestSide)
        return QByteArray();
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888);
    const int width = pixels.width();
    const int height = pixels.height();
    const size_t count = size_t(width) * size_t(height);

    std::vector<GifByteType> red(count), green(count), blue(count);
    std::vector<bool> clear(count);
    bool anyClear = false;
    for (int y = 0; y < height; ++y) {
        const uchar *line = pixels.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            red[at] = line[4 * x];
            green[at] = line[4 * x + 1];
            blue[at] = line[4 * x + 2];
            clear[at] = line[4 * x + 3] < 128;
            anyClear = anyClear || clear[at];
        }
    }

    // One entry stays free for the transparent pixels. An image of no more
    // colours than that keeps them exactly; giflib's cut keeps five bits
    // of each channel.
    const int room = anyClear ? 255 : 256;
    int colourCount = 0;
    std::vector<GifColorType> colours(256);
    std::vector<GifByteType> indexes(count);
    QHash<quint32, GifByteType> exact;
    for (size_t at = 0; at < count && exact.size() <= room; ++at) {
        if (clear[at])
            continue;
        const quint32 key = quint32(red[at]) << 16 | quint32(green[at]) << 8 | blue[at];
        auto found = exact.constFind(key);
        if (found == exact.cend()) {
            if (exact.size() == room) {
                exact.insert(key, 0); // one too many: cut instead
                break;
            }
            colours[size_t(exact.size())] = GifColorType { red[at], green[at], blue[at] };
            found = exact.insert(key, GifByteType(exact.size()));
        }
        indexes[at] = *found;
    }
    if (exact.size() <= room) {
        colourCount = std::max(1, int(exact.size()));
    } else {
        colourCount = room;
        if (GifQuantizeBuffer(unsigned(width), unsigned(height), &colourCount, red.data(), green.data(), blue.data(),
                indexes.data(), colours.data())
            == GIF_ERROR)
            return QByteArray();
    }
    int transparentIndex = -1;
    if (anyClear) {
        transparentIndex = colourCount;
        colours[size_t(transparentIndex)] = GifColorType { 0, 0, 0 };
        for (size_t at = 0; at < count; ++at) {
            if (clear[at])
                indexes[at] = GifByteType(transparentIndex);
        }
        ++colourCount;
    }
    // A colour table holds a power of two entries.
    int tableSize = 2;
    while (tableSize < colourCount)
        tableSize *= 2;
    colours.resize(size_t(tableSize), GifColorType { 0, 0, 0 });
    ColorMapObject *map = GifMakeMapObject(tableSize, colours.data());
    if (!map)
        return QByteArray();

    QByteArray data;
    int error = 0;
    GIFFileCloser closer { EGifOpen(&data, appendGIFBytes, &error) };
    bool written = closer.file != nullptr;
    if (written) {
        EGifSetGifVersion(closer.file, true);
        written = EGifPutScreenDesc(closer.file, width, height, map->BitsPerPixel, 0, map) != GIF_ERROR;
    }
    if (written && transparentIndex >= 0) {
        GraphicsControlBlock control {};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = transparentIndex;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        written = EGifPutExtension(closer.file, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_ERROR;
    }
    if (written)
        written = EGifPutImageDesc(closer.file, 0, 0, width, height, false, nullptr) != GIF_ERROR;
    for (int y = 0; written && y < height; ++y)
        written = EGifPutLine(closer.file, indexes.data() + size_t(y) * size_t(width), width) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!written)
        return QByteArray();
    const int closed = EGifCloseFile(closer.file, &error);
    closer.file = nullptr;
    return closed == GIF_ERROR ? QByteArray() : data;
}
