// Whether bytes are an MS Project XML document is told from their first
// 1000 bytes. A character of several bytes that this boundary cuts is no
// fault of the file: the document opens from its file and from its bytes
// wherever the character falls, in UTF-8 and in UTF-16 of either byte order.
#include "CoreTestSupport.h"

#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLMSProjectXMLFormat.h"
#include "VLProject.h"

#include <QtCore/QFile>
#include <QtCore/QStringEncoder>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

struct HeadEncoding {
    const char *name;
    QStringConverter::Encoding encoding;
    const char *declared;
};

// A plan whose title holds `character` with its first byte at `offset`,
// after ASCII padding; the namespace is declared well before.
QByteArray documentWithCharacterAt(const HeadEncoding &encoding, const QString &character, qsizetype offset,
    QString *title)
{
    QStringEncoder encoder(encoding.encoding, QStringConverter::Flag::WriteBom);
    const QString opening = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n"
                                           "<Project xmlns=\"http://schemas.microsoft.com/project\">\r\n  <Title>")
                                .arg(QLatin1String(encoding.declared));
    QByteArray bytes = encoder.encode(opening);
    const qsizetype unit = QByteArray(encoder.encode(QStringLiteral("a"))).size();
    const QString padding((offset - bytes.size()) / unit, u'a');
    *title = padding + character + QStringLiteral(" end");
    bytes += encoder.encode(*title + QStringLiteral("</Title>\r\n</Project>\r\n"));
    return bytes;
}

} // namespace

TEST(MSProjectXMLHead, ACharacterCutByTheEndOfTheHeadIsNoFaultOfTheFile)
{
    const HeadEncoding encodings[] = {
        { "UTF-8", QStringConverter::Utf8, "UTF-8" },
        { "UTF-16 little-endian", QStringConverter::Utf16LE, "UTF-16" },
        { "UTF-16 big-endian", QStringConverter::Utf16BE, "UTF-16" },
    };
    // Two, three and four bytes in UTF-8; the last a surrogate pair in UTF-16.
    const QString characters[] = { QStringLiteral("\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("\U0001D11E") };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plan.xml"));
    const qsizetype head = VLMSProjectXMLFormat::ProjectNamespaceHeadBytes;
    int cut = 0;
    for (const HeadEncoding &encoding : encodings) {
        for (const QString &character : characters) {
            QStringEncoder encoder(encoding.encoding);
            const QByteArray encoded = encoder.encode(character);
            const qsizetype width = encoded.size();
            const qsizetype unit = encoding.encoding == QStringConverter::Utf8 ? 1 : 2;
            // Every start from wholly before the end of the head to wholly
            // after it, the ones that cut it included.
            for (qsizetype start = head - width; start <= head; start += unit) {
                const std::string what = std::string(encoding.name) + ", " + std::to_string(width)
                    + " bytes from byte " + std::to_string(start);
                SCOPED_TRACE(what);
                QString title;
                const QByteArray bytes = documentWithCharacterAt(encoding, character, start, &title);
                ASSERT_EQ(bytes.indexOf(encoded), start);
                cut += start < head && start + width > head;

                TestProject fromBytes;
                VLError error;
                const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
                ASSERT_TRUE(format);
                ASSERT_TRUE(format->readProject(*fromBytes.project, bytes, &error)) << error.failureReason().toStdString();
                EXPECT_EQ(fromBytes->info().title(), title);

                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                ASSERT_EQ(file.write(bytes), bytes.size());
                file.close();
                TestProject fromFile;
                ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*fromFile, path, QString(), &error))
                    << error.failureReason().toStdString();
                EXPECT_EQ(fromFile->info().title(), title);
            }
        }
    }
    // UTF-8 cuts 1 + 2 + 3 ways, UTF-16 the surrogate pair once per order.
    EXPECT_EQ(cut, 8);
}

// What is not UTF-8 before the end of the head stays refused.
TEST(MSProjectXMLHead, BytesThatAreNoTextBeforeTheEndOfTheHeadAreRefused)
{
    QByteArray bytes = "<?xml version=\"1.0\"?>\r\n<Project xmlns=\"http://schemas.microsoft.com/project\">\r\n<Title>";
    bytes += QByteArray(900 - bytes.size(), 'a') + "\xc3\x28" + QByteArray(200, 'a') + "</Title></Project>";
    EXPECT_FALSE(VLMSProjectXMLFormat::declaresProjectNamespace(bytes));
    bytes[900] = 'a';
    EXPECT_TRUE(VLMSProjectXMLFormat::declaresProjectNamespace(bytes));
}
