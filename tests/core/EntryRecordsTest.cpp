#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLColumnPasteboardData.h"
#include "VLEntryPasteboardData.h"
#include "VLEntryStateInfoData.h"
#include "VLFileLink.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

template<class T> std::shared_ptr<T> roundTrip(const std::shared_ptr<T> &object)
{
    return std::dynamic_pointer_cast<T>(
        VLArchiveDecoder::unarchiveObjectWithData(VLArchiveEncoder::archivedDataWithRootObject(object)));
}

TEST(EntryRecordsTest, StateInfoDefaultsImagesAndArchive)
{
    VLEntryStateInfoData none;
    EXPECT_EQ(none.type(), -1);
    EXPECT_TRUE(none.image().isNull());
    for (qint32 type = 0; type <= 10; ++type) {
        EXPECT_FALSE(VLEntryStateInfoData::imageForType(type).isNull()) << type;
        EXPECT_FALSE(VLEntryStateInfoData::imageNameForType(type).isEmpty()) << type;
    }
    EXPECT_EQ(VLEntryStateInfoData::imageNameForType(8), QStringLiteral("AttachmentBrokenIcon"));
    EXPECT_TRUE(VLEntryStateInfoData::imageForType(11).isNull());
    auto info = std::make_shared<VLEntryStateInfoData>(5, QStringLiteral("has a note"));
    auto read = roundTrip(info);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->type(), 5);
    EXPECT_EQ(read->infoString(), QStringLiteral("has a note"));
}

TEST(EntryRecordsTest, PasteboardRecordsRoundTripUnderTheirKeys)
{
    auto row = std::make_shared<VLEntryPasteboardData>();
    row->setEntryType(1);
    for (const auto &[column, value] : { std::pair { "VLTaskName", QVariant(QStringLiteral("Design")) },
             std::pair { "VLTaskDuration", QVariant(qint64(480)) }, std::pair { "VLTaskNotes", QVariant() } }) {
        auto data = std::make_shared<VLColumnPasteboardData>();
        data->setColumnIdentifier(QString::fromLatin1(column));
        data->setValue(value);
        row->columnData().append(data);
    }
    auto read = roundTrip(row);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->entryType(), 1);
    ASSERT_EQ(read->columnData().size(), 3);
    EXPECT_EQ(read->columnData().at(0)->columnIdentifier(), QStringLiteral("VLTaskName"));
    EXPECT_EQ(read->columnData().at(1)->value().toLongLong(), 480);
    EXPECT_FALSE(read->columnData().at(2)->value().isValid());

    // The identifier's key is spelled "Indentifier" in the file format.
    struct Probe : VLCoding {
        QString identifier;
        QString archiveClassName() const override { return QStringLiteral("VLColumnPasteboardData"); }
        void encodeWithCoder(VLArchiveEncoder &coder) const override
        {
            coder.encodeString(QStringLiteral("Indentifier"), QStringLiteral("VLTaskStart"));
        }
    };
    auto probed = std::dynamic_pointer_cast<VLColumnPasteboardData>(VLArchiveDecoder::unarchiveObjectWithData(
        VLArchiveEncoder::archivedDataWithRootObject(std::make_shared<Probe>())));
    ASSERT_NE(probed, nullptr);
    EXPECT_EQ(probed->columnIdentifier(), QStringLiteral("VLTaskStart"));
}

TEST(EntryRecordsTest, FileLinksValidity)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.txt"));
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("site plan");
    }
    struct Case {
        const char *name;
        QString path;
        bool embed;
        bool valid;
    };
    const Case cases[] = {
        { "linked, missing", missing, false, false },
        { "embedded, missing", missing, true, false },
        { "linked, existing", path, false, true },
        { "embedded, existing", path, true, true },
    };
    for (const Case &c : cases) {
        VLFileLink link(c.path, c.embed);
        EXPECT_EQ(link.isLinkValid(), c.valid) << c.name;
        EXPECT_EQ(link.fileName(), QFileInfo(c.path).fileName()) << c.name;
    }

    auto embedded = std::make_shared<VLFileLink>(path, true);
    auto linked = std::make_shared<VLFileLink>(path, false);
    EXPECT_EQ(embedded->data(), QByteArray("site plan"));
    QFile::remove(path);
    auto readEmbedded = roundTrip(embedded);
    auto readLinked = roundTrip(linked);
    ASSERT_TRUE(readEmbedded && readLinked);
    EXPECT_TRUE(readEmbedded->isLinkValid()) << "embedded content survives the file";
    EXPECT_FALSE(readLinked->isLinkValid()) << "a missing linked file reads as broken";
    EXPECT_EQ(readLinked->path(), path);

    linked->setPath(QString());
    EXPECT_TRUE(linked->fileName().isNull());
    EXPECT_TRUE(linked->isLinkValid()) << "a null path leaves the validity alone";
}

} // namespace
