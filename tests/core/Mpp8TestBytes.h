// Byte builders of MPP8 streams shared by the MPP8 tests (the project
// property stream and the var-data stream of an entity folder), and the
// reading of a built file.
#pragma once

#include "CoreTestSupport.h"
#include "MppTestBytes.h"
#include "TestDates.h"

#include "VLMpp8Reader.h"
#include "VLOleFile.h"

#include <algorithm>
#include <utility>
#include <vector>

// MPP day numbers count from 1983-12-31.
inline quint16 mpp8Day(qint64 year, qint64 month, qint64 day)
{
    return quint16((at(year, month, day) + 8416800) / 1440);
}

struct Mpp8PropItem {
    qint32 id;
    QByteArray data;
};

// "Props": a 16-byte header with the item count at 12, then 12-byte heads
// (size at 0, id at 4, size again at 8, where 0x10000 stands for 4 bytes)
// and the data, padded to an even length.
inline QByteArray mpp8Props(const std::vector<Mpp8PropItem> &items, quint32 announced = 0)
{
    QByteArray bytes(12, '\0');
    bytes += mppLE32(announced ? announced : quint32(items.size()));
    for (const Mpp8PropItem &item : items) {
        const quint32 size = quint32(item.data.size());
        bytes += mppLE32(size) + mppLE32(quint32(item.id)) + mppLE32(size == 4 ? 0x10000 : size) + item.data;
        if (size % 2 != 0)
            bytes += '\0';
    }
    return bytes + QByteArray(16, '\0'); // data never ends the stream
}

// The var-data stream of one entity: values stored as chains of blocks
// (8-byte head and 28 bytes, then blocks of a link and 32 bytes).
struct Mpp8VarData {
    QByteArray bytes = QByteArray(4, '\0'); // offset 0 is no value

    quint32 add(const QByteArray &value)
    {
        const quint32 offset = quint32(bytes.size());
        const qsizetype rest = std::max<qsizetype>(0, value.size() - 28);
        const qsizetype links = (rest + 31) / 32;
        bytes += mppLE32(links ? offset + 36 : 0xFFFFFFFF) + mppLE32(quint32(value.size()));
        bytes += value.left(28).leftJustified(links ? 28 : value.size(), '\0');
        for (qsizetype k = 0; k < links; ++k) {
            const bool last = k + 1 == links;
            bytes += mppLE32(last ? 0xFFFFFFFF : quint32(bytes.size() + 36));
            bytes += value.mid(28 + 32 * k, 32).leftJustified(32, '\0');
        }
        return offset;
    }
    // Tagged data: per entry its type and the offset of the value it refers to.
    quint32 addTagged(const std::vector<std::pair<quint32, quint32>> &entries)
    {
        QByteArray tagged;
        for (const auto &[type, valueOffset] : entries)
            tagged += mppLE32(4) + mppLE32(type) + mppLE32(~valueOffset);
        return add(tagged);
    }
    // Tagged data whose one entry (type 8) refers to a working-time block.
    quint32 addWorkingTimes(const QByteArray &block) { return addTagged({ { 8, add(block) } }); }
};

// A project and an MPP8 reader over a file.
struct Mpp8Import {
    explicit Mpp8Import(std::unique_ptr<VLOleFile> opened)
        : file(std::move(opened))
        , reader(plan.project.get(), file.get())
    {
    }
    std::unique_ptr<VLOleFile> file;
    TestProject plan;
    VLMpp8Reader reader;

    // Reads the file into the project as the import does, in load mode.
    void read()
    {
        plan->modes().setInFileLoad(true);
        reader.read();
        plan->modes().setInFileLoad(false);
    }
};
