#include "VLNotificationCenter.h"
#include "VLUserDefaults.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <limits>

namespace
{

class UserDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path() const { return dir.filePath("defaults.vldefaults"); }

    QTemporaryDir dir;
    VLNotificationCenter center;
};

TEST_F(UserDefaultsTest, StoredValuesOverRegisteredDefaults)
{
    VLUserDefaults defaults(path(), &center);
    defaults.registerDefaults({ { "VLAutosave", true }, { "VLInterval", 5 }, { "VLName", "A" } });
    defaults.registerDefaults({ { "VLName", "B" }, { "VLScale", 1.5 } });

    EXPECT_TRUE(defaults.boolForKey("VLAutosave"));
    EXPECT_EQ(defaults.integerForKey("VLInterval"), 5);
    EXPECT_EQ(defaults.stringForKey("VLName"), "B");
    EXPECT_DOUBLE_EQ(defaults.doubleForKey("VLScale"), 1.5);
    EXPECT_FALSE(defaults.objectForKey("VLUnknown").isValid());
    EXPECT_FALSE(defaults.boolForKey("VLUnknown"));

    defaults.setBool(false, "VLAutosave");
    defaults.setInteger(9, "VLInterval");
    EXPECT_FALSE(defaults.boolForKey("VLAutosave"));
    EXPECT_EQ(defaults.integerForKey("VLInterval"), 9);
    EXPECT_EQ(defaults.dictionaryRepresentation().value("VLInterval").toInt(), 9);

    defaults.removeObjectForKey("VLAutosave");
    defaults.setObject(QVariant(), "VLInterval"); // storing nothing removes too
    EXPECT_TRUE(defaults.boolForKey("VLAutosave"));
    EXPECT_EQ(defaults.integerForKey("VLInterval"), 5);
}

TEST_F(UserDefaultsTest, TypedGettersConvert)
{
    struct Case {
        const char *name;
        QVariant stored;
        bool asBool;
        qint64 asInteger;
        double asDouble;
        QString asString;
    };
    const Case cases[] = {
        { "YES text", "YES", true, 0, 0.0, "YES" },
        { "no text", "no", false, 0, 0.0, "no" },
        { "number text", " 12.5 pt", true, 12, 12.5, " 12.5 pt" },
        { "negative text", "-3", true, -3, -3.0, "-3" },
        { "text beyond the integers", "1e300", true, std::numeric_limits<qint64>::max(), 1e300, "1e300" },
        { "real beyond the integers", -1e300, true, std::numeric_limits<qint64>::min(), -1e300, "-1e+300" },
        { "real", 2.75, true, 2, 2.75, "2.75" },
        { "zero", 0, false, 0, 0.0, "0" },
        { "bool", true, true, 1, 1.0, QString() },
        { "date", QDateTime::fromSecsSinceEpoch(0, Qt::UTC), false, 0, 0.0, QString() },
    };
    VLUserDefaults defaults(path(), &center);
    for (const Case &c : cases) {
        defaults.setObject(c.stored, "VLValue");
        EXPECT_EQ(defaults.boolForKey("VLValue"), c.asBool) << c.name;
        EXPECT_EQ(defaults.integerForKey("VLValue"), c.asInteger) << c.name;
        EXPECT_DOUBLE_EQ(defaults.doubleForKey("VLValue"), c.asDouble) << c.name;
        EXPECT_EQ(defaults.stringForKey("VLValue"), c.asString) << c.name;
        EXPECT_EQ(defaults.stringForKey("VLValue").isNull(), c.asString.isNull()) << c.name;
    }
}

TEST_F(UserDefaultsTest, CollectionGettersRefuseOtherTypes)
{
    VLUserDefaults defaults(path(), &center);
    defaults.setObject(QVariantList { "a", "b" }, "VLList");
    defaults.setObject(QVariantList { "a", 1 }, "VLMixed");
    defaults.setObject(QVariantMap { { "k", 1 } }, "VLMap");
    defaults.setObject(QByteArray("\x01\x02", 2), "VLData");
    defaults.setObject("text", "VLText");

    EXPECT_EQ(defaults.arrayForKey("VLList").size(), 2);
    EXPECT_EQ(defaults.stringArrayForKey("VLList"), QStringList({ "a", "b" }));
    EXPECT_TRUE(defaults.stringArrayForKey("VLMixed").isEmpty());
    EXPECT_EQ(defaults.dictionaryForKey("VLMap").value("k").toInt(), 1);
    EXPECT_EQ(defaults.dataForKey("VLData").size(), 2);
    for (const char *key : { "VLText", "VLMap", "VLData" })
        EXPECT_TRUE(defaults.arrayForKey(key).isEmpty()) << key;
    for (const char *key : { "VLText", "VLList" })
        EXPECT_TRUE(defaults.dictionaryForKey(key).isEmpty()) << key;
    EXPECT_TRUE(defaults.dataForKey("VLText").isEmpty());
}

TEST_F(UserDefaultsTest, PersistsWithTypesButNotRegisteredDefaults)
{
    const QVariantMap values {
        { "VLInt", 42 },
        { "VLLong", qint64(1) << 40 },
        { "VLReal", 0.1 },
        { "VLBool", true },
        { "VLText", "Grüße, \"quoted\" = ; [x]" },
        { "VLData", QByteArray("\0\xff", 2) },
        { "VLDate", QDateTime(QDate(2024, 2, 29), QTime(13, 5), Qt::UTC) },
        { "VLList", QVariantList { 1, "two", QVariantList { 3.0 } } },
        { "VLWindowState/7F3A-GUID", QVariantMap { { "VLFrame", "0 0 800 600" }, { "VLViews", QVariantList { 1 } } } },
    };
    {
        VLUserDefaults defaults(path(), &center);
        defaults.registerDefaults({ { "VLRegistered", 1 } });
        for (auto it = values.begin(); it != values.end(); ++it)
            defaults.setObject(it.value(), it.key());
        ASSERT_TRUE(defaults.synchronize());
    }
    ASSERT_TRUE(QFile::exists(path()));
    VLUserDefaults reread(path(), &center);
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant value = reread.objectForKey(it.key());
        EXPECT_EQ(value.typeId(), it.value().typeId()) << qPrintable(it.key());
        EXPECT_EQ(value, it.value()) << qPrintable(it.key());
    }
    EXPECT_FALSE(reread.objectForKey("VLRegistered").isValid());
}

TEST_F(UserDefaultsTest, DamagedFileReadsAsEmpty)
{
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nVLInt=5\n");
    }
    VLUserDefaults defaults(path(), &center);
    defaults.registerDefaults({ { "VLInt", 1 } });
    EXPECT_EQ(defaults.integerForKey("VLInt"), 1);
}

TEST_F(UserDefaultsTest, PostsChangeNotifications)
{
    VLUserDefaults defaults(path(), &center);
    QStringList changedKeys;
    center.addObserver(VLUserDefaultsDidChangeNotification, &defaults, [&](const VLNotification &n) {
        changedKeys.append(n.userInfo.value(VLUserDefaultsChangedKey).toString());
        // Observers see the new value.
        EXPECT_EQ(
            defaults.objectForKey(changedKeys.last()), defaults.dictionaryRepresentation().value(changedKeys.last()));
    });
    defaults.setInteger(1, "VLA");
    defaults.setObject("x", "VLB");
    defaults.removeObjectForKey("VLA");
    defaults.removeObjectForKey("VLMissing"); // nothing changed
    defaults.registerDefaults({ { "VLC", 1 } });
    EXPECT_EQ(changedKeys, QStringList({ "VLA", "VLB", "VLA" }));
}

} // namespace
