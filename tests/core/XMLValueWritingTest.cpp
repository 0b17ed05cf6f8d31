// What the export writes in place of the general conversions: the values
// appended to a document's text must be what those conversions give, at the
// edges of their ranges too, and the document sent to a device in pieces the
// bytes of the whole text encoded at once.

#include "LimitedDevice.h"
#include "VLCommons.h"
#include "VLDateTime.h"
#include "VLXMLDocumentOutput.h"
#include "VLXMLElementWriter.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

template<class Append, class Value> QString appended(Append append, Value value)
{
    // Appended behind text already there, as the document holds it.
    QString out = QStringLiteral("x");
    append(out, value);
    return out.mid(1);
}

TEST(XMLValueWriting, IntegersAsQtWritesThem)
{
    for (const qint64 number : { qint64(0), qint64(7), qint64(-7), qint64(10), qint64(-10), qint64(480),
             qint64(123456789012), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
             std::numeric_limits<qint64>::min() + 1 }) {
        EXPECT_EQ(appended(VLXMLText::appendInteger, number), QString::number(number)) << number;
    }
}

TEST(XMLValueWriting, DatesAsTheDateFormatterWritesThem)
{
    const VLDateTime dates[] = { nullDate, lastDate, 0, 1, -1, 1439, makeDate(2024, 1, 8) + 8 * 60,
        makeDate(2024, 2, 29) + 23 * 60 + 59, makeDate(1984, 1, 1), makeDate(1900, 1, 1), makeDate(2200, 12, 31),
        makeDate(1, 1, 1), makeDate(999, 12, 31) + 61, makeDate(9999, 12, 31) + 1439, makeDate(10000, 1, 1),
        makeDate(25000, 6, 15) + 125, -qint64(1) << 40, qint64(1) << 40 };
    for (const VLDateTime date : dates)
        EXPECT_EQ(appended(VLXMLText::appendDateTime, date), xmlDateTimeString(date)) << date;
}

TEST(XMLValueWriting, DurationsAsTheDurationFormatterWritesThem)
{
    for (const qint64 minutes : { qint64(0), qint64(1), qint64(59), qint64(60), qint64(61), qint64(480),
             qint64(-1), qint64(-59), qint64(-60), qint64(-61), qint64(525600) * 1000,
             std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min() }) {
        EXPECT_EQ(appended(VLXMLText::appendDuration, minutes), xmlDurationString(minutes)) << minutes;
    }
    for (const double minutes : { 0.0, -0.0, 1.0, 480.0, 960.0, 0.5, 1.25, 59.999, 1e-9, -1.0, -0.5, -90.25,
             0.288, 1e12, 1e15 + 0.5, std::nextafter(60.0, 0.0) }) {
        EXPECT_EQ(appended(VLXMLText::appendFractionalDuration, minutes), xmlFractionalDurationString(minutes))
            << minutes;
    }
}

TEST(XMLDocumentOutput, SendsTheBytesOfTheWholeTextInPieces)
{
    // Pieces of ASCII and of other characters (one outside the basic plane)
    // around the size at which the output sends what it has.
    const QString pieces[] = { QStringLiteral("<a>plain</a>\r\n"), QStringLiteral("<n>Zürich – 東京 \U0001F600</n>\r\n"),
        QString(VLXMLDocumentOutput::SendSize - 3, u'x') + QStringLiteral("\r\n"),
        QString(VLXMLDocumentOutput::SendSize + 5, u'é') + QStringLiteral("\r\n") };
    for (const int order : { 0, 1, 2, 3 }) {
        QString whole;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        VLXMLDocumentOutput output(&buffer);
        for (int i = 0; i < 7; ++i) {
            const QString &piece = pieces[(i + order) % 4];
            output.text()->append(piece);
            whole += piece;
            output.pieceDone();
        }
        EXPECT_TRUE(output.finish()) << order;
        EXPECT_EQ(bytes, whole.toUtf8()) << order;
    }
}

TEST(XMLDocumentOutput, AFailedWriteFailsTheDocumentWithTheDevicesReason)
{
    LimitedDevice device(100);
    VLXMLDocumentOutput output(&device);
    output.text()->append(QStringLiteral("<Project>\r\n"));
    output.pieceDone();
    output.text()->append(QString(VLXMLDocumentOutput::SendSize, u'x'));
    output.pieceDone();
    output.text()->append(QStringLiteral("</Project>\r\n"));
    EXPECT_FALSE(output.finish());
    EXPECT_EQ(output.errorString(), QStringLiteral("No space left on device"));
    // What went out before the failure is whole; nothing follows it.
    EXPECT_TRUE(device.written.isEmpty() || device.written.endsWith("\r\n"));
}

} // namespace
