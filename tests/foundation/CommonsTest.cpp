#include "SharedLocaleScope.h"
#include "TestDates.h"
#include "VLCommons.h"
#include "VLDateTexts.h"
#include "VLDrawingExtensions.h"
#include "VLException.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace
{


TEST(Commons, XMLDateTexts)
{
    SharedLocaleScope scope(QStringLiteral("en_US"));
    EXPECT_EQ(xmlDateTimeString(at(2026, 3, 5, 8, 0)), QStringLiteral("2026-03-05T08:00:00"));
    EXPECT_TRUE(xmlDateTimeString(nullDate).isEmpty());
    EXPECT_TRUE(xmlDateTimeString(lastDate).isEmpty());
    EXPECT_EQ(dateTimeDescription(at(2026, 3, 5, 8, 0)), QStringLiteral("Thu 05-03-2026 08:00:00"));

    EXPECT_EQ(dateTimeFromXMLString(QStringLiteral("2026-03-05T08:30:00")), at(2026, 3, 5, 8, 30));
    EXPECT_EQ(dateTimeFromXMLString(QStringLiteral("1984-01-01T00:00:00")), nullDate);
    EXPECT_EQ(dateTimeFromXMLString(QStringLiteral("1984-01-01T08:00:00")), at(1984, 1, 1, 8, 0));
    EXPECT_EQ(dateTimeFromXMLString(QString()), nullDate);
}

// Dates in the form files hold are read without the general date reader;
// whatever the text, the answer must be the general reader's, and a view
// into a longer text must read only its own characters.
TEST(Commons, XMLDatesReadAsTheGeneralReader)
{
    SharedLocaleScope scope(QStringLiteral("en_US"));
    const struct {
        const char *name;
        const char16_t *text;
        VLDateTime expected;
    } cases[] = {
        { "plain", u"2026-03-05T08:30:00", at(2026, 3, 5, 8, 30) },
        { "seconds are not read", u"2026-03-05T08:30:59", at(2026, 3, 5, 8, 30) },
        { "last minute of a leap day", u"2024-02-29T23:59:00", at(2024, 2, 29, 23, 59) },
        { "first year", u"0001-01-01T00:00:00", at(1, 1, 1) },
        { "last year", u"5000-12-31T00:00:00", at(5000, 12, 31) },
        { "no-date mark", u"1984-01-01T00:00:00", nullDate },
        { "year 0", u"0000-01-01T00:00:00", nullDate },
        { "year past 5000", u"5001-01-01T00:00:00", nullDate },
        { "month 0", u"2026-00-05T08:30:00", nullDate },
        { "month 13", u"2026-13-05T08:30:00", nullDate },
        { "day 0", u"2026-03-00T08:30:00", nullDate },
        { "no leap day", u"2025-02-29T08:30:00", nullDate },
        { "day 31 of a short month", u"2026-04-31T08:30:00", nullDate },
        { "hour 24", u"2026-03-05T24:00:00", nullDate },
        { "minute 60", u"2026-03-05T08:60:00", nullDate },
        { "lower-case separator", u"2026-03-05t08:30:00", nullDate },
        { "slashes", u"2026/03/05T08:30:00", nullDate },
        { "letter for a digit", u"2026-03-0xT08:30:00", nullDate },
        { "other script's digits", u"2026-03-0\u0665T08:30:00", nullDate },
        { "without seconds", u"2026-03-05T08:30", at(2026, 3, 5, 8, 30) },
        { "date only", u"2026-03-05", at(2026, 3, 5) },
        { "blank before, eating a year digit", u" 2026-03-05T08:30:00", nullDate },
        { "blank after", u"2026-03-05T08:30:00 ", at(2026, 3, 5, 8, 30) },
        { "text after", u"2026-03-05T08:30:00Z", nullDate },
        { "empty", u"", nullDate },
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        VLDateTime general = dateTimeFromString(text, QStringLiteral("%Y-%M-%dT%H:%m:%S"));
        if (general == makeDate(1984, 1, 1))
            general = nullDate;
        EXPECT_EQ(general, c.expected) << c.name;
        EXPECT_EQ(dateTimeFromXMLString(text), c.expected) << c.name;
        const QString framed = QStringLiteral("9") + text + QStringLiteral("9");
        EXPECT_EQ(dateTimeFromXMLString(QStringView(framed).mid(1, text.size())), c.expected) << c.name;
    }
}

TEST(Commons, XMLDurationTexts)
{
    const struct {
        const char *name;
        QString text;
        const char *expected;
    } cases[] = {
        { "zero", xmlDurationString(0), "PT0H0M0S" },
        { "hours and minutes", xmlDurationString(90), "PT1H30M0S" },
        { "negative", xmlDurationString(-90), "PT-1H-30M0S" },
        { "fraction", xmlFractionalDurationString(90.5), "PT1H30M30.00S" },
        { "no fraction", xmlFractionalDurationString(90.0), "PT1H30M0S" },
        { "timephased zero", xmlTimephasedDurationString(0.0), "PT0H0M17.28S" },
        { "timephased", xmlTimephasedDurationString(480.0), "PT8H0M0S" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected)) << c.name;
}

TEST(Commons, XMLDurationsReadAsISO8601)
{
    const struct {
        const char *name;
        const char *text;
        qint64 minutes;
        double fractional;
    } cases[] = {
        { "hours minutes seconds", "PT8H30M0S", 510, 510 },
        { "written form with half a minute", "PT0H0M30S", 0, 0.5 },
        { "written form with text after it", "PT8H0M0SX", 0, 0 },
        { "written form without minutes", "PT8H0S", 480, 480 },
        { "lower case hours only", "pt8h", 480, 480 },
        { "minutes only", "PT30M", 30, 30 },
        { "seconds", "PT0H1M30S", 1, 1.5 },
        { "days and hours", "P2DT4H", 3120, 3120 },
        { "days with a zero time", "P1DT8H0M0S", 1920, 1920 },
        { "weeks", "P1W", 10080, 10080 },
        { "fractional seconds", "PT1H30M0.5S", 90, 90 + 0.5 / 60 },
        { "fractional hours", "PT1.5H", 90, 90 },
        { "decimal comma", "PT1,5H", 90, 90 },
        { "our own negative form", "PT-1H-30M0S", -90, -90 },
        { "leading minus", "-PT1H30M", -90, -90 },
        { "plus sign on a part", "PT+2H", 120, 120 },
        { "sign without digits", "PT-H", 0, 0 },
        { "digits beyond exact whole numbers", "PT00000000000000000120M", 120, 120 },
        { "blanks around", "  PT2H  ", 120, 120 },
        { "empty", "", 0, 0 },
        { "not a duration", "8 hours", 0, 0 },
        { "designator only", "P", 0, 0 },
        { "time designator only", "PT", 0, 0 },
        { "unknown designator", "PT8X", 0, 0 },
        { "number without designator", "PT8", 0, 0 },
        { "parts out of order", "PT30M8H", 0, 0 },
        { "part twice", "PT1H2H", 0, 0 },
        { "time part in the date", "P8H", 0, 0 },
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(minutesFromXMLDuration(text), c.minutes) << c.name;
        EXPECT_NEAR(fractionalMinutesFromXMLDuration(text), c.fractional, 1e-9) << c.name;
        const QString framed = QStringLiteral("9") + text + QStringLiteral("9");
        const QStringView view = QStringView(framed).mid(1, text.size());
        EXPECT_EQ(minutesFromXMLDuration(view), c.minutes) << c.name;
        EXPECT_NEAR(fractionalMinutesFromXMLDuration(view), c.fractional, 1e-9) << c.name;
    }
}

TEST(Commons, XMLDurationsRoundTrip)
{
    for (const qint64 minutes :
        { qint64(0), qint64(1), qint64(59), qint64(61), qint64(480), qint64(-90), qint64(123457) })
        EXPECT_EQ(minutesFromXMLDuration(xmlDurationString(minutes)), minutes) << minutes;
    for (const double minutes : { 0.25, 90.5, 479.75, 1.0 / 3.0 })
        EXPECT_NEAR(fractionalMinutesFromXMLDuration(xmlFractionalDurationString(minutes)), minutes, 0.01 / 60)
            << minutes;
}

TEST(Commons, PercentFromFraction)
{
    EXPECT_EQ(percentFromFraction(0.339), 33);
    EXPECT_EQ(percentFromFraction(1.0), 100);
    EXPECT_EQ(percentFromFraction(0.0), 0);
    EXPECT_EQ(percentFromFraction(-0.5), 0);
    EXPECT_EQ(percentFromFraction(std::nan("")), 0);
}

TEST(Commons, Escaping)
{
    const struct {
        const char *name;
        QString escaped;
        const char *expected;
    } cases[] = {
        { "xml entities", xmlEscapedString(QStringLiteral("\"a&b'<c>")), "&quot;a&amp;b&apos;&lt;c&gt;" },
        { "xml keeps lines", xmlEscapedString(QStringLiteral("one\r\ntwo\tthree")), "one&#13;&#10;two&#9;three" },
        { "xml drops other controls",
            xmlEscapedString(QStringLiteral("a\x01\x1f"
                                            "b")),
            "ab" },
        { "xml keeps non-ASCII", xmlEscapedString(QStringLiteral("Grüße")), "Grüße" },
        { "vcard specials", vCardEscapedString(QStringLiteral("a,b;c\\d")), "a\\,b\\;c\\\\d" },
        { "vcard line break", vCardEscapedString(QStringLiteral("one\r\ntwo")), "one\\ntwo" },
        { "vcard drops controls",
            vCardEscapedString(QStringLiteral("a\x07"
                                              "b")),
            "ab" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.escaped, QString::fromUtf8(c.expected)) << c.name;
}

TEST(Commons, EnumerationNames)
{
    const struct {
        const char *name;
        QString (*nameOf)(qint64);
        qint64 value;
        const char *key;
    } names[] = {
        { "constraint", localizedConstraintTypeName, 2, "VLMustStartOn" },
        { "constraint last", localizedConstraintTypeName, 7, "VLFinishNoLaterThan" },
        { "cost accrual", localizedCostAccrualName, 2, "VLCostAccrualProrated" },
        { "task type", localizedTaskTypeName, 1, "VLFixedDuration" },
        { "resource type", localizedResourceTypeName, 0, "VLResourceTypeMaterial" },
        { "duration unit", localizedShortDurationUnitName, 2, "VLShortHoursDesc" },
    };
    for (const auto &c : names) {
        const QString text = c.nameOf(c.value);
        EXPECT_EQ(text, localizedStandardString(QString::fromUtf8(c.key))) << c.name;
        EXPECT_FALSE(text.isEmpty()) << c.name;
        EXPECT_NE(text, QString::fromUtf8(c.key)) << c.name << ": the string table has no text";
    }
    EXPECT_TRUE(localizedConstraintTypeName(8).isEmpty());
    EXPECT_TRUE(localizedConstraintTypeName(-1).isEmpty());
    EXPECT_TRUE(localizedCostAccrualName(0).isEmpty());
    EXPECT_TRUE(localizedShortDurationUnitName(6).isEmpty());
}

TEST(Commons, EnumerationsReadBack)
{
    for (qint32 type = 0; type < 8; ++type) {
        qint32 read = -1;
        EXPECT_TRUE(constraintTypeFromString(localizedConstraintTypeName(type).toUpper(), &read));
        EXPECT_EQ(read, type);
    }
    for (qint64 accrual = 1; accrual <= 3; ++accrual) {
        qint64 read = -1;
        EXPECT_TRUE(costAccrualFromString(localizedCostAccrualName(accrual), &read));
        EXPECT_EQ(read, accrual);
    }
    for (qint64 value = 0; value < 3; ++value) {
        qint64 taskType = -1;
        qint64 resourceType = -1;
        EXPECT_TRUE(taskTypeFromString(localizedTaskTypeName(value).toLower(), &taskType));
        EXPECT_TRUE(resourceTypeFromString(localizedResourceTypeName(value), &resourceType));
        EXPECT_EQ(taskType, value);
        EXPECT_EQ(resourceType, value);
    }

    qint32 untouched = 5;
    EXPECT_FALSE(constraintTypeFromString(QString(), &untouched));
    EXPECT_FALSE(constraintTypeFromString(QStringLiteral("Whenever"), &untouched));
    EXPECT_EQ(untouched, 5);
    qint64 accrual = 9;
    EXPECT_FALSE(costAccrualFromString(QStringLiteral("Later"), &accrual));
    EXPECT_EQ(accrual, 9);

    qint64 unit = 9;
    EXPECT_TRUE(durationUnitFromString(QString(), &unit));
    EXPECT_EQ(unit, 0);
    EXPECT_TRUE(durationUnitFromString(localizedShortDurationUnitName(4).toUpper(), &unit));
    EXPECT_EQ(unit, 4);
    EXPECT_TRUE(durationUnitFromString(QStringLiteral("fortnights"), &unit));
    EXPECT_EQ(unit, 4);
}

TEST(Commons, ZoomTable)
{
    const double factors[] = { 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0 };
    for (quint64 level = 0; level < 8; ++level) {
        EXPECT_EQ(scaleFactorForZoomLevel(level), factors[level]);
        EXPECT_EQ(zoomLevelForScaleFactor(factors[level]), level);
    }
    EXPECT_EQ(scaleFactorForZoomLevel(8), 1.5);
    EXPECT_EQ(scaleFactorForZoomLevel(std::numeric_limits<quint64>::max()), 1.5);
    EXPECT_EQ(zoomLevelForScaleFactor(1.3), 8u);
}

TEST(Commons, DateDataAndFormats)
{
    _VLDateData data;
    initDateData(&data);
    EXPECT_EQ(data.start, nullDate);
    EXPECT_EQ(data.lateFinish, nullDate);
    EXPECT_EQ(data.summaryConstraintDate, nullDate);
    EXPECT_EQ(data.duration, 0);
    EXPECT_EQ(data.constraintType, 0);
    EXPECT_EQ(data.durationEnumerated, 0);

    data.start = at(2026, 3, 5, 8);
    data.duration = 480;
    data.constraintType = 4;
    data.durationEnumerated = 1;
    _VLDateData copy;
    initDateData(&copy);
    copyDateData(&copy, data);
    EXPECT_EQ(copy.start, data.start);
    EXPECT_EQ(copy.duration, 480);
    EXPECT_EQ(copy.constraintType, 4);
    EXPECT_EQ(copy.durationEnumerated, 1);

    for (const qint64 format : { 4, 6, 8, 10, 12, 36, 38, 40, 42, 44 })
        EXPECT_TRUE(isEnumeratedDurationFormat(format)) << format;
    for (const qint64 format : { 3, 5, 7, 20, 35, 46, 52 })
        EXPECT_FALSE(isEnumeratedDurationFormat(format)) << format;
    EXPECT_FALSE(isEstimatedDurationFormat(34));
    EXPECT_TRUE(isEstimatedDurationFormat(35));
}

TEST(Commons, Comparisons)
{
    EXPECT_EQ(compareIntegers(1, 2), -1);
    EXPECT_EQ(compareIntegers(2, 1), 1);
    EXPECT_EQ(compareIntegers(2, 2), 0);
    EXPECT_EQ(compareDateTimes(nullDate, 0), -1);
    EXPECT_EQ(compareDoubles(1.5, 1.25), 1);
    EXPECT_EQ(compareDoubles(std::nan(""), 1.0), 0);
    EXPECT_EQ(compareDoubles(std::nan(""), std::nan("")), 0);

    EXPECT_TRUE(objectsAreEqual(QVariant(), QVariant()));
    EXPECT_FALSE(objectsAreEqual(QVariant(), QVariant(0)));
    EXPECT_FALSE(objectsAreEqual(QVariant(0), QVariant()));
    EXPECT_TRUE(objectsAreEqual(QVariant(QStringLiteral("a")), QVariant(QStringLiteral("a"))));
    EXPECT_FALSE(objectsAreEqual(QVariant(QStringLiteral("1")), QVariant(1)));
    EXPECT_TRUE(objectsAreEqual(QVariant(1), QVariant(qint64(1))));
    EXPECT_TRUE(objectsAreEqual(QVariant(1.0), QVariant(1)));
    EXPECT_FALSE(objectsAreEqual(QVariant(2), QVariant(qint64(1))));
    // An empty text is an object, not nil.
    EXPECT_FALSE(objectsAreEqual(QVariant(QString()), QVariant()));
}

TEST(Commons, NumbersAreTheIntegerAndFloatingTypes)
{
    const struct {
        QVariant value;
        bool number;
    } cases[] = {
        { QVariant(int(-1)), true },
        { QVariant(uint(1)), true },
        { QVariant(qint64(1)), true },
        { QVariant(quint64(1)), true },
        { QVariant::fromValue(long(1)), true },
        { QVariant::fromValue(ulong(1)), true },
        { QVariant::fromValue(short(1)), true },
        { QVariant::fromValue(ushort(1)), true },
        { QVariant(1.5), true },
        { QVariant(1.5f), true },
        { QVariant(true), false },
        { QVariant::fromValue(char('1')), false },
        { QVariant::fromValue(static_cast<signed char>(1)), false },
        { QVariant::fromValue(uchar(1)), false },
        { QVariant(QStringLiteral("1")), false },
        { QVariant(), false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(holdsNumber(c.value), c.number) << c.value.metaType().name();
}

TEST(Commons, UUIDsAreRandomVersionFourAndDistinctAcrossThreads)
{
    // Identities are drawn in bulk when large files are read, from a
    // generator per thread: each must still be a valid random UUID, and no
    // two threads may draw the same sequence.
    const auto draw = [](int count) {
        QStringList drawn;
        for (int i = 0; i < count; ++i)
            drawn.append(uuidString());
        return drawn;
    };
    QStringList all = draw(2000);
    QStringList fromThread;
    std::thread other([&] { fromThread = draw(2000); });
    other.join();
    all += fromThread;
    for (const QString &text : std::as_const(all)) {
        const QUuid uuid = QUuid::fromString(text);
        ASSERT_FALSE(uuid.isNull()) << text.toStdString();
        EXPECT_EQ(uuid.version(), QUuid::Random) << text.toStdString();
        EXPECT_EQ(uuid.variant(), QUuid::DCE) << text.toStdString();
        EXPECT_EQ(uuid.toString(QUuid::WithoutBraces).toUpper(), text);
    }
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
}

TEST(Commons, UUIDsAndPaths)
{
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString first = uuidString();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, uuidString());

    const QString previousUser = userTemplatesPath();
    const QString previousResources = applicationResourcesPath();
    setUserTemplatesPath(QStringLiteral("/home/u/Velaro3/UserTemplates"));
    setApplicationResourcesPath(QStringLiteral("/opt/velaro/Resources"));
    EXPECT_EQ(templatePathForName(QStringLiteral("Office Move")),
        QStringLiteral("/home/u/Velaro3/UserTemplates/Office Move.vlt3"));
    EXPECT_EQ(templatePathForName(QStringLiteral("VLTemplateSoftware")),
        QStringLiteral("/opt/velaro/Resources/Templates/VLTemplateSoftware.vlt3"));
    setUserTemplatesPath(previousUser);
    setApplicationResourcesPath(previousResources);

    const QString path = pathForTemporaryFile(QStringLiteral("export"), QStringLiteral(".xml"));
    EXPECT_TRUE(path.startsWith(QDir(QDir::tempPath()).filePath(QStringLiteral("export-"))));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xml")));
    EXPECT_EQ(path.size(), QDir(QDir::tempPath()).filePath(QStringLiteral("export-")).size() + 36 + 4);
    EXPECT_NE(path, pathForTemporaryFile(QStringLiteral("export"), QStringLiteral(".xml")));
}

TEST(Commons, FlipShadow)
{
    VLShadow shadow;
    shadow.offset = QPointF(2, 3);
    QVariantMap attributes { { VLShadowAttributeName, QVariant::fromValue(shadow) }, { QStringLiteral("other"), 1 } };
    flipShadowInAttributes(&attributes);
    EXPECT_EQ(attributes.value(VLShadowAttributeName).value<VLShadow>().offset, QPointF(2, -3));
    EXPECT_EQ(attributes.value(QStringLiteral("other")), QVariant(1));

    QVariantMap plain { { QStringLiteral("other"), 1 } };
    flipShadowInAttributes(&plain);
    EXPECT_EQ(plain.size(), 1);
    flipShadowInAttributes(nullptr);
}

TEST(Commons, LegacyKeysAndExceptions)
{
    EXPECT_EQ(legacyKeyForKey(QStringLiteral("VLTaskName")), QStringLiteral("WRTaskName"));
    EXPECT_EQ(legacyKeyForKey(QStringLiteral("Name")), QStringLiteral("Name"));
    EXPECT_EQ(legacyKeyForKey(QStringLiteral("XVL")), QStringLiteral("XVL"));

    try {
        raiseLocalizedException(QStringLiteral("VLSomeStreamError"));
        FAIL() << "no exception";
    } catch (const VLException &exception) {
        EXPECT_EQ(exception.name(), QStringLiteral("VLSomeStreamError"));
        EXPECT_FALSE(exception.reason().isEmpty());
    }
}

} // namespace
