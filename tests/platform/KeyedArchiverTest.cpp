#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLCoding.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QPoint>
#include <QVariant>

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>

namespace
{

// A day of a calendar: scalars and an optional name.
class TestDay : public VLCoding
{
public:
    static inline const QString className = QStringLiteral("VLTestDay");

    TestDay() = default;
    TestDay(int type, bool isWorking, const QString &exceptionName = QString())
        : dayType(type)
        , working(isWorking)
        , name(exceptionName)
    {
    }

    QString archiveClassName() const override { return className; }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInt32(QStringLiteral("DayType"), dayType);
        coder.encodeBool(QStringLiteral("DayWorking"), working);
        coder.encodeString(QStringLiteral("ExceptionName"), name);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        dayType = coder.decodeInt32(QStringLiteral("DayType"));
        working = coder.decodeBool(QStringLiteral("DayWorking"));
        name = coder.decodeString(QStringLiteral("ExceptionName"));
    }

    int dayType = 0;
    bool working = false;
    QString name;
};

// A calendar-like node: a list of days, a conditional base (not owned), an owned partner.
class TestNode : public VLCoding
{
public:
    static inline const QString className = QStringLiteral("VLTestNode");

    explicit TestNode(const QString &nodeName = QString())
        : name(nodeName)
    {
    }

    QString archiveClassName() const override { return className; }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeString(QStringLiteral("Name"), name);
        coder.encodeInteger(QStringLiteral("Number"), number);
        coder.encodeObjectList(QStringLiteral("Days"), days);
        coder.encodeConditionalObject(QStringLiteral("BaseCalendar"), base.lock());
        coder.encodeObject(QStringLiteral("Partner"), partner);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        name = coder.decodeString(QStringLiteral("Name"));
        number = coder.decodeInteger(QStringLiteral("Number"));
        days = coder.decodeObjectList<TestDay>(QStringLiteral("Days"));
        base = coder.decodeObject<TestNode>(QStringLiteral("BaseCalendar"));
        partner = coder.decodeObject<TestNode>(QStringLiteral("Partner"));
    }

    QString name;
    qint64 number = 0;
    std::vector<std::shared_ptr<TestDay>> days;
    std::weak_ptr<TestNode> base;
    std::shared_ptr<TestNode> partner;
};

// A subclass whose name no reader registers: its superclass in "$classes" stands in.
class SpecialNode : public TestNode
{
public:
    using TestNode::TestNode;
    QString archiveClassName() const override { return QStringLiteral("VLTestSpecialNode"); }
    QStringList archiveClassHierarchy() const override
    {
        return { archiveClassName(), TestNode::className, QStringLiteral("NSObject") };
    }
};

class KeyedArchiverTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        VLArchiveClassRegistry::shared().registerClass<TestDay>(TestDay::className);
        VLArchiveClassRegistry::shared().registerClass<TestNode>(TestNode::className);
    }
    static void TearDownTestSuite()
    {
        VLArchiveClassRegistry::shared().unregisterClass(TestDay::className);
        VLArchiveClassRegistry::shared().unregisterClass(TestNode::className);
    }

    static std::shared_ptr<TestNode> node(const QString &name, qint64 number = 0)
    {
        auto result = std::make_shared<TestNode>(name);
        result->number = number;
        return result;
    }
};

QDateTime utc(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

// Runs `action` and answers the exception's name, or "" when nothing was raised.
QString raisedName(const std::function<void()> &action)
{
    try {
        action();
    } catch (const VLArchiveException &exception) {
        return exception.name();
    }
    return QString();
}

// ---------------------------------------------------------------------------
// Values

TEST_F(KeyedArchiverTest, typedScalarsRoundTripAtTopLevel)
{
    const QString text = QStringLiteral("Ünïcødé ✓ 日本語 \U0001F600 and \"quotes\"");
    const QByteArray bytes("\x00\x01\xff zero\x00inside", 16);
    const QDateTime date = utc(1234567890123);

    VLArchiveEncoder encoder;
    encoder.encodeInt32(QStringLiteral("int32Min"), std::numeric_limits<qint32>::min());
    encoder.encodeInt32(QStringLiteral("int32Max"), std::numeric_limits<qint32>::max());
    encoder.encodeInt64(QStringLiteral("int64Min"), std::numeric_limits<qint64>::min());
    encoder.encodeInt64(QStringLiteral("int64Max"), std::numeric_limits<qint64>::max());
    encoder.encodeInteger(QStringLiteral("minusOne"), -1);
    encoder.encodeInt(QStringLiteral("zero"), 0);
    encoder.encodeBool(QStringLiteral("yes"), true);
    encoder.encodeBool(QStringLiteral("no"), false);
    encoder.encodeDouble(QStringLiteral("pi"), M_PI);
    encoder.encodeDouble(QStringLiteral("tiny"), -4.9e-324);
    encoder.encodeDouble(QStringLiteral("infinity"), std::numeric_limits<double>::infinity());
    encoder.encodeFloat(QStringLiteral("float"), 0.1f);
    encoder.encodeString(QStringLiteral("text"), text);
    encoder.encodeString(QStringLiteral("emptyText"), QStringLiteral(""));
    encoder.encodeString(QStringLiteral("nullText"), QString());
    encoder.encodeData(QStringLiteral("data"), bytes);
    encoder.encodeData(QStringLiteral("emptyData"), QByteArray(""));
    encoder.encodeDate(QStringLiteral("date"), date);
    encoder.encodeDate(QStringLiteral("noDate"), QDateTime());
    encoder.encodeStringList(QStringLiteral("names"), { QStringLiteral("a"), text, QStringLiteral("a") });
    encoder.encodeInt(QStringLiteral("$class"), 42);

    VLArchiveDecoder decoder(encoder.finishEncoding());
    EXPECT_EQ(decoder.decodeInt32(QStringLiteral("int32Min")), std::numeric_limits<qint32>::min());
    EXPECT_EQ(decoder.decodeInt32(QStringLiteral("int32Max")), std::numeric_limits<qint32>::max());
    EXPECT_EQ(decoder.decodeInt64(QStringLiteral("int64Min")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(decoder.decodeInt64(QStringLiteral("int64Max")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(decoder.decodeInteger(QStringLiteral("minusOne")), -1);
    EXPECT_EQ(decoder.decodeInt(QStringLiteral("zero")), 0);
    EXPECT_TRUE(decoder.containsValueForKey(QStringLiteral("zero")));
    EXPECT_TRUE(decoder.decodeBool(QStringLiteral("yes")));
    EXPECT_FALSE(decoder.decodeBool(QStringLiteral("no")));
    EXPECT_EQ(decoder.decodeDouble(QStringLiteral("pi")), M_PI);
    EXPECT_EQ(decoder.decodeDouble(QStringLiteral("tiny")), -4.9e-324);
    EXPECT_EQ(decoder.decodeDouble(QStringLiteral("infinity")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(decoder.decodeFloat(QStringLiteral("float")), 0.1f);
    EXPECT_EQ(decoder.decodeString(QStringLiteral("text")), text);
    EXPECT_EQ(decoder.decodeString(QStringLiteral("emptyText")), QStringLiteral(""));
    EXPECT_FALSE(decoder.decodeString(QStringLiteral("emptyText")).isNull());
    EXPECT_TRUE(decoder.decodeString(QStringLiteral("nullText")).isNull());
    EXPECT_EQ(decoder.decodeData(QStringLiteral("data")), bytes);
    EXPECT_TRUE(decoder.decodeData(QStringLiteral("emptyData")).isEmpty());
    EXPECT_EQ(decoder.decodeDate(QStringLiteral("date")), date);
    EXPECT_EQ(decoder.decodeDate(QStringLiteral("date")).timeSpec(), Qt::UTC);
    EXPECT_FALSE(decoder.decodeDate(QStringLiteral("noDate")).isValid());
    EXPECT_EQ(decoder.decodeStringList(QStringLiteral("names")),
        QStringList({ QStringLiteral("a"), text, QStringLiteral("a") }));
    EXPECT_EQ(decoder.decodeInt(QStringLiteral("$class")), 42);
}

TEST_F(KeyedArchiverTest, absentKeysDecodeAsThePlatformDefaults)
{
    VLArchiveDecoder decoder(VLArchiveEncoder::archivedDataWithRootObject(QVariant()));
    const QString key = QStringLiteral("missing");
    EXPECT_FALSE(decoder.containsValueForKey(key));
    EXPECT_EQ(decoder.decodeInt(key), 0);
    EXPECT_EQ(decoder.decodeInt64(key), 0);
    EXPECT_FALSE(decoder.decodeBool(key));
    EXPECT_EQ(decoder.decodeDouble(key), 0.0);
    EXPECT_TRUE(decoder.decodeString(key).isNull());
    EXPECT_TRUE(decoder.decodeData(key).isNull());
    EXPECT_FALSE(decoder.decodeDate(key).isValid());
    EXPECT_FALSE(decoder.decodeVariant(key).isValid());
    EXPECT_EQ(decoder.decodeObject(key), nullptr);
    EXPECT_TRUE(decoder.decodeObjectList(key).empty());
    // A root of null is archived as a key that refers to "$null".
    EXPECT_TRUE(decoder.containsValueForKey(VLArchiveEncoder::rootKey));
    EXPECT_FALSE(decoder.decodeVariant(VLArchiveEncoder::rootKey).isValid());
}

// Decodes one value under a key text that the test also asks for elsewhere:
// the same text, at the same place in memory, absent at one level and
// present at another.
class SharedKeyHolder : public VLCoding
{
public:
    static inline const QString className = QStringLiteral("VLTestSharedKeyHolder");
    static inline const QString sharedKey = QStringLiteral("OnlyInTheNestedObject");

    QString archiveClassName() const override { return className; }
    void encodeWithCoder(VLArchiveEncoder &coder) const override { coder.encodeInt64(sharedKey, value); }
    void initWithCoder(VLArchiveDecoder &coder) override { value = coder.decodeInt64(sharedKey); }

    qint64 value = 0;
};

TEST_F(KeyedArchiverTest, keysAreFoundByTheirTextWhereverTheTextLies)
{
    VLArchiveClassRegistry::shared().registerClass<SharedKeyHolder>(SharedKeyHolder::className);
    VLArchiveEncoder encoder;
    for (int i = 0; i < 300; ++i)
        encoder.encodeInt64(QStringLiteral("key%1").arg(i), 1000 + i);
    auto holder = std::make_shared<SharedKeyHolder>();
    holder->value = 77;
    encoder.encodeObject(QStringLiteral("holder"), holder);
    VLArchiveDecoder decoder(encoder.finishEncoding());

    // Texts made on the spot: freed buffers come back for other texts of
    // the same length, which must never answer the earlier text's value.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(decoder.decodeInt64(QStringLiteral("key%1").arg(i)), 1000 + i) << "key" << i;
        EXPECT_EQ(decoder.decodeInt64(QStringLiteral("key%1").arg(300)), 0);
    }
    // Absent where first asked, and the key not met yet anywhere; present
    // in the object decoded afterwards.
    EXPECT_FALSE(decoder.containsValueForKey(SharedKeyHolder::sharedKey));
    EXPECT_EQ(decoder.decodeInt64(SharedKeyHolder::sharedKey), 0);
    const auto decoded = decoder.decodeObject<SharedKeyHolder>(QStringLiteral("holder"));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->value, 77);
    EXPECT_FALSE(decoder.containsValueForKey(SharedKeyHolder::sharedKey));
    VLArchiveClassRegistry::shared().unregisterClass(SharedKeyHolder::className);
}

TEST_F(KeyedArchiverTest, numbersConvertBetweenKindsAndRefuseWhatDoesNotFit)
{
    VLArchiveEncoder encoder;
    encoder.encodeDouble(QStringLiteral("real"), -7.9);
    encoder.encodeBool(QStringLiteral("flag"), true);
    encoder.encodeInt64(QStringLiteral("wide"), qint64(1) << 40);
    encoder.encodeDouble(QStringLiteral("huge"), 1e300);
    encoder.encodeDouble(QStringLiteral("nan"), std::nan(""));
    VLArchiveDecoder decoder(encoder.finishEncoding());

    EXPECT_EQ(decoder.decodeInt(QStringLiteral("real")), -7);
    EXPECT_TRUE(decoder.decodeBool(QStringLiteral("real")));
    EXPECT_EQ(decoder.decodeInt(QStringLiteral("flag")), 1);
    EXPECT_EQ(decoder.decodeDouble(QStringLiteral("wide")), double(qint64(1) << 40));
    EXPECT_TRUE(std::isnan(decoder.decodeDouble(QStringLiteral("nan"))));

    const QString badFormat = VLArchiveException::badFileFormatName;
    EXPECT_EQ(raisedName([&] { decoder.decodeInt32(QStringLiteral("wide")); }), badFormat);
    EXPECT_EQ(raisedName([&] { decoder.decodeInt64(QStringLiteral("huge")); }), badFormat);
    EXPECT_EQ(raisedName([&] { decoder.decodeInt64(QStringLiteral("nan")); }), badFormat);
    EXPECT_EQ(raisedName([&] { decoder.decodeFloat(QStringLiteral("huge")); }), badFormat);
}

TEST_F(KeyedArchiverTest, nestedValuesRoundTrip)
{
    struct Case {
        const char *name;
        QVariant value;
    };
    const QVariantList mixed = { 1, QStringLiteral("two"), 3.5, true, QByteArray("four"), utc(0) };
    const QVariantMap map = {
        { QStringLiteral("list"), mixed },
        { QStringLiteral("map"), QVariantMap { { QStringLiteral("deeper"), QVariantList { QVariantList {} } } } },
        { QStringLiteral("große Zahl"), qlonglong(-9000000000LL) },
        { QStringLiteral(""), QStringLiteral("empty key") },
    };
    const Case cases[] = {
        { "null", QVariant() },
        { "integer", 17 },
        { "int64 minimum", QVariant::fromValue(std::numeric_limits<qint64>::min()) },
        { "false", false },
        { "real", -0.25 },
        { "text", QStringLiteral("Grüße") },
        { "data", QByteArray("\x00\x7f\x80", 3) },
        { "date before 2001", utc(-86400000LL * 365 * 40 + 1) },
        { "empty list", QVariantList {} },
        { "mixed list", mixed },
        { "empty map", QVariantMap {} },
        { "nested map", map },
    };
    for (const Case &row : cases) {
        const QVariant decoded
            = VLArchiveDecoder::unarchiveVariantWithData(VLArchiveEncoder::archivedDataWithRootObject(row.value));
        EXPECT_EQ(decoded, row.value) << row.name;
    }
    // Hashes and string lists come back as their generic forms.
    const QVariantHash hash = { { QStringLiteral("a"), 1 } };
    EXPECT_EQ(VLArchiveDecoder::unarchiveVariantWithData(VLArchiveEncoder::archivedDataWithRootObject(hash)),
        QVariant(QVariantMap { { QStringLiteral("a"), 1 } }));
}

TEST_F(KeyedArchiverTest, largeArchivesRoundTripWithWideReferences)
{
    // More than 65536 objects: references and offsets no longer fit in two bytes.
    QVariantList numbers;
    QStringList names;
    for (int i = 0; i < 70000; ++i) {
        numbers.append(i * 7919);
        names.append(QStringLiteral("Task %1").arg(i));
    }
    VLArchiveEncoder encoder;
    encoder.encodeVariant(QStringLiteral("numbers"), numbers);
    encoder.encodeStringList(QStringLiteral("names"), names);
    VLArchiveDecoder decoder(encoder.finishEncoding());
    EXPECT_EQ(decoder.decodeVariant(QStringLiteral("numbers")).toList(), numbers);
    EXPECT_EQ(decoder.decodeStringList(QStringLiteral("names")), names);
}

TEST_F(KeyedArchiverTest, whatTheLayoutCannotHoldIsAnInvalidOperation)
{
    const QString invalid = VLArchiveException::invalidArchiveOperationName;
    VLArchiveEncoder encoder;
    EXPECT_EQ(raisedName([&] { encoder.encodeVariant(QStringLiteral("point"), QPoint(1, 2)); }), invalid);
    EXPECT_EQ(raisedName([&] {
        encoder.encodeVariant(QStringLiteral("list"), QVariantList { 1, QVariant() });
    }),
        invalid);
    EXPECT_EQ(raisedName([&] {
        encoder.encodeVariant(QStringLiteral("big"), QVariant::fromValue(std::numeric_limits<quint64>::max()));
    }),
        invalid);
    EXPECT_EQ(
        raisedName([&] { encoder.encodeObjectList(QStringLiteral("objects"), std::vector<VLCodingPtr> { nullptr }); }),
        invalid);
    encoder.finishEncoding();
    EXPECT_EQ(raisedName([&] { encoder.encodeInt(QStringLiteral("late"), 1); }), invalid);
    EXPECT_EQ(raisedName([&] { encoder.finishEncoding(); }), invalid);
}

// ---------------------------------------------------------------------------
// Objects

TEST_F(KeyedArchiverTest, objectGraphRoundTripsWithSharedInstances)
{
    auto standard = node(QStringLiteral("Standard"), 1);
    standard->days
        = { std::make_shared<TestDay>(1, true), std::make_shared<TestDay>(0, false, QStringLiteral("Holiday")) };
    auto night = node(QStringLiteral("Night Shift"), 2);
    night->base = standard;
    night->days = { standard->days[0] };

    VLArchiveEncoder encoder;
    encoder.encodeObjectList(QStringLiteral("Calendars"), std::vector { standard, night });
    encoder.encodeObject(QStringLiteral("Again"), standard);
    encoder.encodeVariant(QStringLiteral("ByName"),
        QVariantMap { { QStringLiteral("night"), VLCoding::toVariant(night) }, { QStringLiteral("count"), 2 } });

    VLArchiveDecoder decoder(encoder.finishEncoding());
    const auto calendars = decoder.decodeObjectList<TestNode>(QStringLiteral("Calendars"));
    ASSERT_EQ(calendars.size(), 2u);
    EXPECT_EQ(calendars[0]->name, QStringLiteral("Standard"));
    EXPECT_EQ(calendars[0]->number, 1);
    ASSERT_EQ(calendars[0]->days.size(), 2u);
    EXPECT_EQ(calendars[0]->days[0]->dayType, 1);
    EXPECT_TRUE(calendars[0]->days[0]->working);
    EXPECT_EQ(calendars[0]->days[1]->name, QStringLiteral("Holiday"));
    EXPECT_EQ(calendars[1]->base.lock(), calendars[0]);
    EXPECT_EQ(calendars[1]->days.at(0), calendars[0]->days[0]);
    EXPECT_EQ(decoder.decodeObject<TestNode>(QStringLiteral("Again")), calendars[0]);
    const QVariantMap byName = decoder.decodeVariant(QStringLiteral("ByName")).toMap();
    EXPECT_EQ(VLCoding::fromVariant<TestNode>(byName.value(QStringLiteral("night"))), calendars[1]);
    EXPECT_EQ(byName.value(QStringLiteral("count")), QVariant(2));
    // Asking for the wrong class is a damaged archive, not a silent null.
    EXPECT_EQ(raisedName([&] { decoder.decodeObject<TestDay>(QStringLiteral("Again")); }),
        VLArchiveException::badFileFormatName);
}

TEST_F(KeyedArchiverTest, backReferencesAnswerTheInstanceBeingDecoded)
{
    auto first = node(QStringLiteral("first"));
    auto second = node(QStringLiteral("second"));
    first->partner = second;
    second->partner = first;
    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(first);
    first->partner.reset(); // break the cycle of the originals

    auto decoded = std::dynamic_pointer_cast<TestNode>(VLArchiveDecoder::unarchiveObjectWithData(data));
    ASSERT_TRUE(decoded && decoded->partner);
    EXPECT_EQ(decoded->partner->name, QStringLiteral("second"));
    EXPECT_EQ(decoded->partner->partner, decoded);
    decoded->partner->partner.reset();
}

TEST_F(KeyedArchiverTest, conditionalReferencesSurviveOnlyWhenArchivedElsewhere)
{
    struct Case {
        const char *name;
        bool archiveBase;
        bool baseFirst;
        bool expectBase;
    };
    const Case cases[] = {
        { "base archived after the reference", true, false, true },
        { "base archived before the reference", true, true, true },
        { "base never archived", false, false, false },
    };
    for (const Case &row : cases) {
        auto base = node(QStringLiteral("Base"));
        auto child = node(QStringLiteral("Child"));
        child->base = base;
        VLArchiveEncoder encoder;
        if (row.archiveBase && row.baseFirst)
            encoder.encodeObject(QStringLiteral("Base"), base);
        encoder.encodeObject(QStringLiteral("Child"), child);
        encoder.encodeConditionalObject(QStringLiteral("ProjectCalendar"), base);
        if (row.archiveBase && !row.baseFirst)
            encoder.encodeObject(QStringLiteral("Base"), base);

        VLArchiveDecoder decoder(encoder.finishEncoding());
        auto decodedChild = decoder.decodeObject<TestNode>(QStringLiteral("Child"));
        ASSERT_TRUE(decodedChild) << row.name;
        EXPECT_EQ(decodedChild->base.lock() != nullptr, row.expectBase) << row.name;
        EXPECT_EQ(decoder.decodeObject(QStringLiteral("ProjectCalendar")) != nullptr, row.expectBase) << row.name;
        EXPECT_TRUE(decoder.containsValueForKey(QStringLiteral("ProjectCalendar"))) << row.name;
        if (row.expectBase) {
            EXPECT_EQ(decodedChild->base.lock(), decoder.decodeObject<TestNode>(QStringLiteral("Base"))) << row.name;
        }
    }
}

TEST_F(KeyedArchiverTest, conditionalReferenceReplacedByALaterValueStaysReplaced)
{
    auto base = node(QStringLiteral("Base"));
    VLArchiveEncoder encoder;
    encoder.encodeConditionalObject(QStringLiteral("Key"), base);
    encoder.encodeInt(QStringLiteral("Key"), 5);
    encoder.encodeObject(QStringLiteral("Base"), base);
    VLArchiveDecoder decoder(encoder.finishEncoding());
    EXPECT_EQ(decoder.decodeInt(QStringLiteral("Key")), 5);
}

TEST_F(KeyedArchiverTest, classesAreFoundByNameSubstitutionAndSuperclass)
{
    const QString badFormat = VLArchiveException::badFileFormatName;
    auto original = node(QStringLiteral("legacy"), 7);
    VLArchiveEncoder encoder;
    encoder.setClassName(QStringLiteral("VLLegacyNode"), TestNode::className);
    encoder.encodeObject(VLArchiveEncoder::rootKey, original);
    const QByteArray legacy = encoder.finishEncoding();

    EXPECT_EQ(raisedName([&] { VLArchiveDecoder::unarchiveObjectWithData(legacy); }), badFormat);

    VLArchiveDecoder substituting(legacy);
    substituting.setClass(TestNode::className, QStringLiteral("VLLegacyNode"));
    auto decoded = substituting.decodeObject<TestNode>(VLArchiveEncoder::rootKey);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->number, 7);

    // A registry of its own: the substitution lives there, and only its classes exist.
    VLArchiveClassRegistry registry;
    registry.registerClass<TestNode>(TestNode::className);
    registry.setClass(TestNode::className, QStringLiteral("VLLegacyNode"));
    VLArchiveDecoder restricted(legacy);
    restricted.setClassRegistry(&registry);
    EXPECT_EQ(restricted.decodeObject<TestNode>(VLArchiveEncoder::rootKey)->name, QStringLiteral("legacy"));

    auto withDay = node(QStringLiteral("day"));
    withDay->days = { std::make_shared<TestDay>(3, true) };
    VLArchiveDecoder noDays(VLArchiveEncoder::archivedDataWithRootObject(withDay));
    noDays.setClassRegistry(&registry);
    EXPECT_EQ(raisedName([&] { noDays.decodeObject(VLArchiveEncoder::rootKey); }), badFormat);

    // An unregistered subclass falls back on the first registered name of its chain.
    auto special = std::make_shared<SpecialNode>(QStringLiteral("special"));
    auto fallback = std::dynamic_pointer_cast<TestNode>(
        VLArchiveDecoder::unarchiveObjectWithData(VLArchiveEncoder::archivedDataWithRootObject(special)));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->name, QStringLiteral("special"));
}

TEST_F(KeyedArchiverTest, factoryThatRefersToItsOwnObjectIsRefused)
{
    VLArchiveClassRegistry registry;
    registry.registerClass(TestNode::className, [](VLArchiveDecoder &coder) -> VLCodingPtr {
        auto result = std::make_shared<TestNode>();
        result->partner = coder.decodeObject<TestNode>(QStringLiteral("Partner"));
        return result;
    });
    auto loop = node(QStringLiteral("loop"));
    loop->partner = loop;
    VLArchiveDecoder decoder(VLArchiveEncoder::archivedDataWithRootObject(loop));
    loop->partner.reset();
    decoder.setClassRegistry(&registry);
    EXPECT_EQ(
        raisedName([&] { decoder.decodeObject(VLArchiveEncoder::rootKey); }), VLArchiveException::badFileFormatName);
}

TEST_F(KeyedArchiverTest, depthLimitsHoldOnBothSides)
{
    auto head = node(QStringLiteral("0"));
    std::shared_ptr<TestNode> tail = head;
    for (int i = 1; i < 50; ++i) {
        tail->partner = node(QString::number(i));
        tail = tail->partner;
    }
    VLArchiveEncoder shallowEncoder;
    shallowEncoder.setMaxDepth(20);
    EXPECT_EQ(raisedName([&] { shallowEncoder.encodeObject(VLArchiveEncoder::rootKey, head); }),
        VLArchiveException::invalidArchiveOperationName);

    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(head);
    EXPECT_EQ(std::dynamic_pointer_cast<TestNode>(VLArchiveDecoder::unarchiveObjectWithData(data))->name,
        QStringLiteral("0"));
    VLArchiveDecoder shallowDecoder(data);
    shallowDecoder.setMaxDepth(20);
    EXPECT_EQ(raisedName([&] { shallowDecoder.decodeObject(VLArchiveEncoder::rootKey); }),
        VLArchiveException::badFileFormatName);
}

TEST_F(KeyedArchiverTest, decodingAfterFinishingIsAnInvalidOperation)
{
    VLArchiveDecoder decoder(VLArchiveEncoder::archivedDataWithRootObject(QVariant(1)));
    decoder.finishDecoding();
    EXPECT_EQ(raisedName([&] { decoder.decodeInt(VLArchiveEncoder::rootKey); }),
        VLArchiveException::invalidArchiveOperationName);
}

// ---------------------------------------------------------------------------
// The layout on disk

struct PlistTree {
    explicit PlistTree(const QByteArray &data) { plist_from_bin(data.constData(), uint32_t(data.size()), &root); }
    ~PlistTree() { plist_free(root); }
    plist_t root = nullptr;
};

QString plistString(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return QStringLiteral("<not a string>");
    char *text = nullptr;
    plist_get_string_val(node, &text);
    const QString result = QString::fromUtf8(text);
    free(text);
    return result;
}

quint64 plistUid(plist_t node)
{
    uint64_t value = 0;
    if (node && plist_get_node_type(node) == PLIST_UID)
        plist_get_uid_val(node, &value);
    return value;
}

TEST_F(KeyedArchiverTest, producedBytesFollowThePublicLayout)
{
    auto root = node(QStringLiteral("Standard"), 3);
    root->days = { std::make_shared<TestDay>(1, true) };
    VLArchiveEncoder encoder;
    encoder.encodeObject(VLArchiveEncoder::rootKey, root);
    encoder.encodeVariant(QStringLiteral("map"), QVariantMap { { QStringLiteral("k"), QStringLiteral("v") } });
    encoder.encodeDate(QStringLiteral("date"), utc(978307200000LL + 1500));
    const QByteArray data = encoder.finishEncoding();
    ASSERT_TRUE(data.startsWith("bplist00"));

    PlistTree tree(data);
    ASSERT_TRUE(tree.root);
    ASSERT_EQ(plist_get_node_type(tree.root), PLIST_DICT);
    EXPECT_EQ(plistString(plist_dict_get_item(tree.root, "$archiver")), QStringLiteral("NSKeyedArchiver"));
    uint64_t version = 0;
    plist_get_uint_val(plist_dict_get_item(tree.root, "$version"), &version);
    EXPECT_EQ(version, 100000u);
    plist_t objects = plist_dict_get_item(tree.root, "$objects");
    plist_t top = plist_dict_get_item(tree.root, "$top");
    ASSERT_TRUE(objects && top);
    ASSERT_EQ(plist_get_node_type(objects), PLIST_ARRAY);
    EXPECT_EQ(plistString(plist_array_get_item(objects, 0)), QStringLiteral("$null"));
    auto object = [&](plist_t reference) { return plist_array_get_item(objects, uint32_t(plistUid(reference))); };
    auto className = [&](plist_t archived) {
        plist_t description = object(plist_dict_get_item(archived, "$class"));
        return plistString(plist_dict_get_item(description, "$classname"));
    };

    plist_t archivedRoot = object(plist_dict_get_item(top, "root"));
    ASSERT_EQ(plist_get_node_type(archivedRoot), PLIST_DICT);
    EXPECT_EQ(className(archivedRoot), TestNode::className);
    plist_t classes = plist_dict_get_item(object(plist_dict_get_item(archivedRoot, "$class")), "$classes");
    ASSERT_EQ(plist_array_get_size(classes), 2u);
    EXPECT_EQ(plistString(plist_array_get_item(classes, 1)), QStringLiteral("NSObject"));
    EXPECT_EQ(plistString(object(plist_dict_get_item(archivedRoot, "Name"))), QStringLiteral("Standard"));
    uint64_t number = 0;
    ASSERT_EQ(plist_get_node_type(plist_dict_get_item(archivedRoot, "Number")), PLIST_UINT);
    plist_get_uint_val(plist_dict_get_item(archivedRoot, "Number"), &number);
    EXPECT_EQ(number, 3u);
    EXPECT_EQ(plistUid(plist_dict_get_item(archivedRoot, "BaseCalendar")), 0u);

    plist_t days = object(plist_dict_get_item(archivedRoot, "Days"));
    EXPECT_EQ(className(days), QStringLiteral("NSArray"));
    plist_t dayReferences = plist_dict_get_item(days, "NS.objects");
    ASSERT_EQ(plist_array_get_size(dayReferences), 1u);
    plist_t day = object(plist_array_get_item(dayReferences, 0));
    EXPECT_EQ(className(day), TestDay::className);
    EXPECT_EQ(plist_get_node_type(plist_dict_get_item(day, "DayWorking")), PLIST_BOOLEAN);

    plist_t map = object(plist_dict_get_item(top, "map"));
    EXPECT_EQ(className(map), QStringLiteral("NSDictionary"));
    EXPECT_EQ(plistString(object(plist_array_get_item(plist_dict_get_item(map, "NS.keys"), 0))), QStringLiteral("k"));
    EXPECT_EQ(
        plistString(object(plist_array_get_item(plist_dict_get_item(map, "NS.objects"), 0))), QStringLiteral("v"));

    plist_t date = object(plist_dict_get_item(top, "date"));
    EXPECT_EQ(className(date), QStringLiteral("NSDate"));
    double seconds = 0;
    plist_get_real_val(plist_dict_get_item(date, "NS.time"), &seconds);
    EXPECT_DOUBLE_EQ(seconds, 1.5);
}

// A graph of `count` calendars with days, shared partners, conditional bases,
// repeated and non-ASCII names, and values of every kind beside it.
QByteArray archiveOfCalendarGraph(int count, quint64 *heldBeforeWriting = nullptr)
{
    std::vector<std::shared_ptr<TestNode>> nodes;
    for (int i = 0; i < count; ++i) {
        auto calendar = std::make_shared<TestNode>(i % 3 ? QStringLiteral("Calendar %1").arg(i % 50)
                                                         : QStringLiteral("Zürich Σ %1").arg(i));
        calendar->number = i % 5 == 0 ? -qint64(i) * 1000003 : qint64(i) << (i % 40);
        for (int day = 0; day < 1 + i % 17; ++day)
            calendar->days.push_back(std::make_shared<TestDay>(day, day % 2, day % 4 ? QString() : QStringLiteral("off")));
        if (!nodes.empty())
            calendar->base = nodes[size_t(i / 2)];
        if (i % 7 == 1)
            calendar->partner = nodes[size_t(i / 3)];
        nodes.push_back(calendar);
    }
    auto orphan = std::make_shared<TestNode>(QStringLiteral("never archived"));
    nodes.front()->base = orphan;
    VLArchiveEncoder encoder;
    encoder.encodeObjectList(QStringLiteral("calendars"), nodes);
    encoder.encodeVariant(QStringLiteral("values"),
        QVariantMap { { QStringLiteral("ratio"), 0.25 }, { QStringLiteral("$dollar"), true },
            { QStringLiteral("bytes"), QByteArray(40, 'x') }, { QStringLiteral("when"), utc(978307200000LL + 1500) } });
    encoder.encodeString(QStringLiteral("replaced"), QStringLiteral("first"));
    encoder.encodeDouble(QStringLiteral("replaced"), -2.5);
    if (heldBeforeWriting)
        *heldBeforeWriting = encoder.heldBytes();
    return encoder.finishEncoding();
}

TEST_F(KeyedArchiverTest, referencesNarrowAtEveryWidthAndAnIndependentReaderAgrees)
{
    // Object counts on both sides of the one- and two-byte reference limits,
    // texts of both encodings (a lone surrogate comes back as UTF-8 conversion
    // leaves it), a data object larger than the writer's blocks
    // and a conditional reference patched after its dictionary was written.
    const QByteArray blob(5 << 20, 'b');
    for (int count : { 240, 248, 252, 256, 264, 65515, 65525, 65530, 65540 }) {
        SCOPED_TRACE(count);
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts.append(i % 3 ? QStringLiteral("t%1").arg(i) : QStringLiteral("Zürich %1").arg(i));
        texts.append(QString(QChar(0xd800)));
        auto target = node(QStringLiteral("target"), 1);
        auto holder = node(QStringLiteral("holder"), 2);
        holder->base = target;
        VLArchiveEncoder encoder;
        encoder.encodeObject(QStringLiteral("holder"), holder);
        encoder.encodeStringList(QStringLiteral("texts"), texts);
        encoder.encodeData(QStringLiteral("blob"), blob);
        encoder.encodeObject(QStringLiteral("target"), target);
        const QByteArray data = encoder.finishEncoding();
        texts.last() = QString(QChar(0xd800)).toUtf8();

        PlistTree tree(data);
        ASSERT_TRUE(tree.root);
        plist_t objects = plist_dict_get_item(tree.root, "$objects");
        plist_t top = plist_dict_get_item(tree.root, "$top");
        ASSERT_TRUE(objects && top);
        auto object = [&](plist_t reference) { return plist_array_get_item(objects, uint32_t(plistUid(reference))); };
        plist_t list = plist_dict_get_item(object(plist_dict_get_item(top, "texts")), "NS.objects");
        ASSERT_EQ(plist_array_get_size(list), uint32_t(texts.size()));
        for (int i = 0; i < texts.size(); i += texts.size() / 16)
            EXPECT_EQ(plistString(object(plist_array_get_item(list, uint32_t(i)))), texts[i]);
        EXPECT_EQ(plistString(object(plist_array_get_item(list, uint32_t(texts.size() - 1)))), texts.last());
        plist_t blobNode = object(plist_dict_get_item(top, "blob"));
        ASSERT_EQ(plist_get_node_type(blobNode), PLIST_DATA);
        uint64_t blobLength = 0;
        plist_get_data_ptr(blobNode, &blobLength);
        EXPECT_EQ(blobLength, uint64_t(blob.size()));
        EXPECT_EQ(plistUid(plist_dict_get_item(object(plist_dict_get_item(top, "holder")), "BaseCalendar")),
            plistUid(plist_dict_get_item(top, "target")));

        VLArchiveDecoder decoder(data);
        EXPECT_EQ(decoder.decodeStringList(QStringLiteral("texts")), texts);
        EXPECT_EQ(decoder.decodeData(QStringLiteral("blob")), blob);
        const auto decodedHolder = decoder.decodeObject<TestNode>(QStringLiteral("holder"));
        ASSERT_TRUE(decodedHolder);
        EXPECT_EQ(decodedHolder->base.lock(), decoder.decodeObject<TestNode>(QStringLiteral("target")));
    }
}

TEST_F(KeyedArchiverTest, archiveBeingBuiltHoldsAFewBytesPerByteWritten)
{
    // A save holds the whole archive before writing it: that must stay a small
    // multiple of the archive at any size (a libplist tree holds some thirty
    // times the archive), not a heavy node per value.
    for (int count : { 200, 20000 }) {
        SCOPED_TRACE(count);
        quint64 held = 0;
        const QByteArray data = archiveOfCalendarGraph(count, &held);
        EXPECT_GT(held, 0u);
        EXPECT_LT(double(held), 8.0 * double(data.size()));
    }
}

// ---------------------------------------------------------------------------
// Damaged archives

// A well-formed keyed archive of one TestNode, as a property list tree to damage.
struct LayoutTree {
    LayoutTree()
    {
        root = plist_new_dict();
        plist_dict_set_item(root, "$version", plist_new_uint(100000));
        plist_dict_set_item(root, "$archiver", plist_new_string("NSKeyedArchiver"));
        top = plist_new_dict();
        plist_dict_set_item(top, "root", plist_new_uid(1));
        plist_dict_set_item(root, "$top", top);
        objects = plist_new_array();
        plist_array_append_item(objects, plist_new_string("$null"));
        object = plist_new_dict();
        plist_dict_set_item(object, "Name", plist_new_uid(2));
        plist_dict_set_item(object, "Number", plist_new_uint(5));
        plist_dict_set_item(object, "$class", plist_new_uid(3));
        plist_array_append_item(objects, object);
        plist_array_append_item(objects, plist_new_string("x"));
        plist_array_append_item(objects, classDescription("VLTestNode"));
        plist_dict_set_item(root, "$objects", objects);
    }
    ~LayoutTree() { plist_free(root); }

    static plist_t classDescription(const char *name)
    {
        plist_t description = plist_new_dict();
        plist_dict_set_item(description, "$classname", plist_new_string(name));
        plist_t classes = plist_new_array();
        plist_array_append_item(classes, plist_new_string(name));
        plist_array_append_item(classes, plist_new_string("NSObject"));
        plist_dict_set_item(description, "$classes", classes);
        return description;
    }

    uint32_t append(plist_t node)
    {
        plist_array_append_item(objects, node);
        return plist_array_get_size(objects) - 1;
    }

    // A collection object of the layout referring to `references`.
    uint32_t appendCollection(
        const char *className, const std::vector<uint64_t> &references, const std::vector<uint64_t> &keys = {})
    {
        const uint32_t classIndex = append(classDescription(className));
        plist_t collection = plist_new_dict();
        plist_t list = plist_new_array();
        for (uint64_t reference : references)
            plist_array_append_item(list, plist_new_uid(reference));
        plist_dict_set_item(collection, "NS.objects", list);
        if (!keys.empty()) {
            plist_t keyList = plist_new_array();
            for (uint64_t key : keys)
                plist_array_append_item(keyList, plist_new_uid(key));
            plist_dict_set_item(collection, "NS.keys", keyList);
        }
        plist_dict_set_item(collection, "$class", plist_new_uid(classIndex));
        return append(collection);
    }

    QByteArray bytes() const
    {
        char *data = nullptr;
        uint32_t length = 0;
        plist_to_bin(root, &data, &length);
        QByteArray result(data, qsizetype(length));
        plist_to_bin_free(data);
        return result;
    }

    plist_t root;
    plist_t top;
    plist_t objects;
    plist_t object;
};

QByteArray damagedLayout(const std::function<void(LayoutTree &)> &damage)
{
    LayoutTree tree;
    damage(tree);
    return tree.bytes();
}

// A binary property list assembled from raw objects: offsets of 4 bytes, references of `refSize`.
QByteArray rawPlist(const std::vector<QByteArray> &objects, quint64 root = 0, int refSize = 1)
{
    QByteArray data("bplist00");
    std::vector<quint32> offsets;
    for (const QByteArray &object : objects) {
        offsets.push_back(quint32(data.size()));
        data += object;
    }
    const quint64 tableOffset = quint64(data.size());
    for (quint32 offset : offsets) {
        for (int shift = 24; shift >= 0; shift -= 8)
            data += char((offset >> shift) & 0xff);
    }
    QByteArray trailer(32, '\0');
    trailer[6] = 4;
    trailer[7] = char(refSize);
    auto put = [&](int at, quint64 value) {
        for (int i = 0; i < 8; ++i)
            trailer[at + i] = char((value >> (56 - 8 * i)) & 0xff);
    };
    put(8, objects.size());
    put(16, root);
    put(24, tableOffset);
    return data + trailer;
}

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result += char(value);
    return result;
}

TEST_F(KeyedArchiverTest, damagedArchivesEndInTheBadFormatException)
{
    const QByteArray valid = damagedLayout([](LayoutTree &) {});
    ASSERT_EQ(std::dynamic_pointer_cast<TestNode>(VLArchiveDecoder::unarchiveObjectWithData(valid))->name,
        QStringLiteral("x"));

    std::vector<QByteArray> deepPlist;
    for (int i = 0; i < 100; ++i)
        deepPlist.push_back(bytesOf({ 0xa1, i + 1 }));
    deepPlist.push_back(bytesOf({ 0x08 }));
    std::vector<QByteArray> explodingPlist;
    for (int i = 0; i < 60; ++i)
        explodingPlist.push_back(bytesOf({ 0xa2, i + 1, i + 1 }));
    explodingPlist.push_back(bytesOf({ 0x08 }));

    using Action = std::function<void(VLArchiveDecoder &)>;
    const Action decodeRoot = [](VLArchiveDecoder &decoder) { decoder.decodeVariant(VLArchiveEncoder::rootKey); };
    struct Case {
        const char *name;
        QByteArray data;
        Action action;
    };
    const Case cases[] = {
        { "empty", QByteArray(), decodeRoot },
        { "magic only", QByteArray("bplist00"), decodeRoot },
        { "truncated to 40 bytes", valid.left(40), decodeRoot },
        { "truncated to half", valid.left(valid.size() / 2), decodeRoot },
        { "truncated by one byte", valid.left(valid.size() - 1), decodeRoot },
        { "trailer cut off", valid.left(valid.size() - 33), decodeRoot },
        { "bad magic", QByteArray("bplist01") + valid.mid(8), decodeRoot },
        { "xml property list", QByteArray("<?xml version=\"1.0\"?><plist><dict/></plist>"), decodeRoot },
        { "plist offset table beyond the data",
            [&] {
                QByteArray data = valid;
                data[data.size() - 1] = char(0xff);
                return data;
            }(),
            decodeRoot },
        { "plist reference cycle", rawPlist({ bytesOf({ 0xa1, 0 }) }), decodeRoot },
        { "plist nested too deeply", rawPlist(deepPlist), decodeRoot },
        { "plist expanding exponentially", rawPlist(explodingPlist), decodeRoot },
        { "plist count beyond the data", rawPlist({ bytesOf({ 0xaf, 0x13, 0, 0, 1, 0, 0, 0, 0, 0 }) }), decodeRoot },
        { "plist dictionary key not a string", rawPlist({ bytesOf({ 0xd1, 1, 1 }), bytesOf({ 0x10, 1 }) }),
            decodeRoot },
        { "plist reference out of range", rawPlist({ bytesOf({ 0xa1, 7 }) }), decodeRoot },
        { "root is a list", rawPlist({ bytesOf({ 0xa0 }) }), decodeRoot },
        { "version missing", damagedLayout([](LayoutTree &t) { plist_dict_remove_item(t.root, "$version"); }),
            decodeRoot },
        { "archiver not a name",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.root, "$archiver", plist_new_uint(1)); }),
            decodeRoot },
        { "top missing", damagedLayout([](LayoutTree &t) { plist_dict_remove_item(t.root, "$top"); }), decodeRoot },
        { "objects not a list",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.root, "$objects", plist_new_dict()); }),
            decodeRoot },
        { "first object not null",
            damagedLayout([](LayoutTree &t) { plist_array_set_item(t.objects, plist_new_string("nil"), 0); }),
            decodeRoot },
        { "root reference out of range",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.top, "root", plist_new_uid(99)); }), decodeRoot },
        { "class missing", damagedLayout([](LayoutTree &t) { plist_dict_remove_item(t.object, "$class"); }),
            decodeRoot },
        { "class refers to a text",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.object, "$class", plist_new_uid(2)); }),
            decodeRoot },
        { "class refers to null",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.object, "$class", plist_new_uid(0)); }),
            decodeRoot },
        { "class without name", damagedLayout([](LayoutTree &t) {
             plist_dict_remove_item(plist_array_get_item(t.objects, 3), "$classname");
         }),
            decodeRoot },
        { "class chain not a list", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(plist_array_get_item(t.objects, 3), "$classes", plist_new_string("VLTestNode"));
         }),
            decodeRoot },
        { "unknown class", damagedLayout([](LayoutTree &t) {
             plist_array_set_item(t.objects, LayoutTree::classDescription("VLNoSuchClass"), 3);
         }),
            decodeRoot },
        { "text where an object is expected",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.top, "root", plist_new_uid(2)); }),
            [](VLArchiveDecoder &decoder) { decoder.decodeObject(VLArchiveEncoder::rootKey); } },
        { "number where a text is expected",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.object, "Name", plist_new_uint(5)); }),
            decodeRoot },
        { "text where a number is expected",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.object, "Number", plist_new_uid(2)); }),
            decodeRoot },
        { "inline list where a value is expected",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.object, "Name", plist_new_array()); }),
            decodeRoot },
        { "number where a list of objects is expected",
            damagedLayout([](LayoutTree &t) { plist_dict_set_item(t.object, "Days", plist_new_uint(1)); }),
            decodeRoot },
        { "list of texts where objects are expected", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(t.object, "Days", plist_new_uid(t.appendCollection("NSArray", { 2 })));
         }),
            decodeRoot },
        { "list element out of range", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(t.object, "Days", plist_new_uid(t.appendCollection("NSArray", { 99 })));
         }),
            decodeRoot },
        { "list holding null", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(t.object, "Days", plist_new_uid(t.appendCollection("NSMutableArray", { 0 })));
         }),
            decodeRoot },
        { "list holding itself", damagedLayout([](LayoutTree &t) {
             const uint32_t self = plist_array_get_size(t.objects) + 1;
             plist_dict_set_item(t.top, "root", plist_new_uid(t.appendCollection("NSArray", { self })));
         }),
            decodeRoot },
        { "dictionary keys and values unpaired", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(t.top, "root", plist_new_uid(t.appendCollection("NSDictionary", { 2, 2 }, { 2 })));
         }),
            decodeRoot },
        { "dictionary key an object", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(t.top, "root", plist_new_uid(t.appendCollection("NSDictionary", { 2 }, { 1 })));
         }),
            decodeRoot },
        { "date without time", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(t.top, "root", plist_new_uid(t.appendCollection("NSDate", {})));
         }),
            decodeRoot },
        { "date far out of range", damagedLayout([](LayoutTree &t) {
             const uint32_t date = t.appendCollection("NSDate", {});
             plist_dict_set_item(plist_array_get_item(t.objects, date), "NS.time", plist_new_real(1e300));
             plist_dict_set_item(t.top, "root", plist_new_uid(date));
         }),
            decodeRoot },
        { "lists nested beyond the depth limit", damagedLayout([](LayoutTree &t) {
             uint64_t inner = 2;
             for (int i = 0; i < VLArchiveDecoder::defaultMaxDepth + 10; ++i)
                 inner = t.appendCollection("NSArray", { inner });
             plist_dict_set_item(t.top, "root", plist_new_uid(inner));
         }),
            decodeRoot },
        { "lists shared exponentially", damagedLayout([](LayoutTree &t) {
             uint64_t inner = 2;
             for (int i = 0; i < 64; ++i)
                 inner = t.appendCollection("NSArray", { inner, inner });
             plist_dict_set_item(t.top, "root", plist_new_uid(inner));
         }),
            decodeRoot },
        { "number too wide for 32 bits", damagedLayout([](LayoutTree &t) {
             plist_dict_set_item(t.top, "count", plist_new_uint(uint64_t(1) << 40));
         }),
            [](VLArchiveDecoder &decoder) { decoder.decodeInt32(QStringLiteral("count")); } },
    };
    for (const Case &row : cases) {
        const QString name = raisedName([&] {
            VLArchiveDecoder decoder(row.data);
            row.action(decoder);
        });
        EXPECT_EQ(name, VLArchiveException::badFileFormatName) << row.name;
    }
}

TEST_F(KeyedArchiverTest, randomAndMutatedBytesNeverGetPastTheChecks)
{
    auto rich = node(QStringLiteral("Standard"), 12);
    rich->days = { std::make_shared<TestDay>(1, true), std::make_shared<TestDay>(0, false, QStringLiteral("Ferien")) };
    rich->partner = node(QStringLiteral("Partner"));
    rich->partner->base = rich;
    VLArchiveEncoder encoder;
    encoder.encodeObject(VLArchiveEncoder::rootKey, rich);
    encoder.encodeVariant(QStringLiteral("values"),
        QVariantMap { { QStringLiteral("list"), QVariantList { 1, 2.5, QStringLiteral("drei"), utc(5000) } } });
    const QByteArray valid = encoder.finishEncoding();

    std::mt19937 random(20240611);
    // A damaged archive may tie owned partners into a ring; untie it so nothing leaks.
    auto untie = [](const QVariant &root) {
        std::vector<TestNode *> seen;
        for (auto current = VLCoding::fromVariant<TestNode>(root); current;) {
            if (std::find(seen.begin(), seen.end(), current.get()) != seen.end())
                break;
            seen.push_back(current.get());
            current = std::exchange(current->partner, nullptr);
        }
    };
    auto decodeEverything = [&](const QByteArray &data) {
        try {
            VLArchiveDecoder decoder(data);
            untie(decoder.decodeVariant(VLArchiveEncoder::rootKey));
            decoder.decodeVariant(QStringLiteral("values"));
        } catch (const VLArchiveException &exception) {
            return exception.isBadFileFormat();
        }
        return true;
    };

    for (int round = 0; round < 300; ++round) {
        QByteArray noise(int(random() % 200), '\0');
        for (char &byte : noise)
            byte = char(random());
        if (round % 2)
            noise.prepend("bplist00");
        EXPECT_EQ(raisedName([&] {
            VLArchiveDecoder decoder(noise);
            decoder.decodeVariant(VLArchiveEncoder::rootKey);
        }),
            VLArchiveException::badFileFormatName)
            << "round " << round;
    }
    for (int round = 0; round < 2000; ++round) {
        QByteArray mutated = valid;
        const int changes = 1 + int(random() % 6);
        for (int i = 0; i < changes; ++i)
            mutated[int(random() % mutated.size())] = char(random());
        if (round % 5 == 0)
            mutated.truncate(int(random() % mutated.size()));
        // Either it decodes or it raises the bad-format exception; anything else fails here.
        EXPECT_TRUE(decodeEverything(mutated)) << "round " << round;
    }
}

} // namespace
