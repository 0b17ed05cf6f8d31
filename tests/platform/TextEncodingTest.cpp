#include "VLTextEncoding.h"

#include <gtest/gtest.h>

namespace
{

struct EncodingCase {
    const char *encoding;
    QByteArray bytes;
    QString text;
};

TEST(TextEncoding, convertsBothWaysInNamedEncodings)
{
    const EncodingCase cases[] = {
        { "macintosh", QByteArray("\x80\x8a\x9f\xa5\xdb", 5), QStringLiteral("Ääü•€") },
        { "windows-1252", QByteArray("\x80\xe4\x9c", 3), QStringLiteral("€äœ") },
        { "windows-1250", QByteArray("\x8a\xb3\xf8", 3), QStringLiteral("Šłř") },
        { "ISO-8859-1", QByteArray("caf\xe9", 4), QStringLiteral("café") },
        { "ISO-8859-2",
            QByteArray("\xa3\xf3"
                       "d\xbc",
                4),
            QStringLiteral("Łódź") },
        { "ISO-8859-15", QByteArray("\xa4", 1), QStringLiteral("€") },
        { "UTF-8", QByteArray("\xe6\x9d\xb1\xf0\x9f\x98\x80", 7), QStringLiteral("東😀") },
        { "UTF-16LE", QByteArray("A\0\xac\x20", 4), QStringLiteral("A€") },
        { "UTF-16BE", QByteArray("\0A\x20\xac", 4), QStringLiteral("A€") },
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.encoding);
        EXPECT_EQ(VLTextEncoding::decode(c.bytes, name), c.text) << c.encoding;
        EXPECT_EQ(VLTextEncoding::encode(c.text, name), c.bytes) << c.encoding;
    }
}

TEST(TextEncoding, unknownEncodingIsAnError)
{
    EXPECT_FALSE(VLTextEncoding::decode("abc", QStringLiteral("no-such-encoding")));
    EXPECT_FALSE(VLTextEncoding::encode(QStringLiteral("abc"), QStringLiteral("no-such-encoding")));
    EXPECT_FALSE(VLTextEncoding::decode("abc", QString()));
    EXPECT_FALSE(VLTextEncoding::isAvailable(QStringLiteral("no-such-encoding")));
    EXPECT_TRUE(VLTextEncoding::canonicalName(QStringLiteral("no-such-encoding")).isEmpty());
}

TEST(TextEncoding, unconvertibleInputFailsOrIsSubstituted)
{
    const QByteArray badUtf8("a\xff"
                             "b",
        3);
    EXPECT_FALSE(VLTextEncoding::decode(badUtf8, QStringLiteral("UTF-8")));
    EXPECT_EQ(VLTextEncoding::decode(badUtf8, QStringLiteral("UTF-8"), VLTextEncoding::Errors::Substitute),
        QStringLiteral("a\uFFFDb"));
    EXPECT_FALSE(VLTextEncoding::decode(QByteArray("\xe6\x9d", 2), QStringLiteral("UTF-8")));

    EXPECT_FALSE(VLTextEncoding::encode(QStringLiteral("東"), QStringLiteral("windows-1252")));
    const auto substituted = VLTextEncoding::encode(
        QStringLiteral("a東b"), QStringLiteral("windows-1252"), VLTextEncoding::Errors::Substitute);
    ASSERT_TRUE(substituted);
    EXPECT_EQ(substituted->size(), 3);
    EXPECT_EQ(substituted->front(), 'a');
    EXPECT_EQ(substituted->back(), 'b');
}

TEST(TextEncoding, emptyInputConvertsToEmptyOutput)
{
    EXPECT_EQ(VLTextEncoding::decode(QByteArray(), QStringLiteral("macintosh")), QString());
    EXPECT_EQ(VLTextEncoding::encode(QString(), QStringLiteral("UTF-16LE")), QByteArray());
}

TEST(TextEncoding, listsTheEncodingsThatCanBeOpened)
{
    const QStringList names = VLTextEncoding::availableEncodings();
    for (const char *expected : { "UTF-8", "UTF-16LE", "UTF-16BE", "ISO-8859-1", "windows-1250", "windows-1252" })
        EXPECT_TRUE(names.contains(QLatin1String(expected), Qt::CaseInsensitive)) << expected;
    for (const QString &name : names)
        EXPECT_TRUE(VLTextEncoding::isAvailable(name)) << name.toStdString();
    EXPECT_FALSE(VLTextEncoding::canonicalName(QStringLiteral("macintosh")).isEmpty());
}

} // namespace
