#include "VLLocalizedString.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <thread>

namespace
{

TEST(StringTablesTest, Lookup)
{
    struct Case {
        const char *name;
        QString table;
        QString key;
        QString expected;
    };
    const Case cases[] = {
        { "hit", "VLMainMenuStrings", "VLMenuUndoActionFormat", "Undo %@" },
        { "missing key", "VLMainMenuStrings", "VLNoSuchKey", "VLNoSuchKey" },
        { "missing table", "VLNoSuchTableStrings", "VLMenuUndo", "VLMenuUndo" },
        { "case matters", "VLMainMenuStrings", "vlmenuundo", "vlmenuundo" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(VLLocalizedString(c.table, c.key), c.expected) << c.name;

    EXPECT_EQ(VLLocalizedString("VLMainMenuStrings", "VLNoSuchKey", "Fallback"), "Fallback");
    EXPECT_EQ(VLLocalizedString("VLMainMenuStrings", "VLMenuRedo", "Fallback"), "Redo");
    EXPECT_TRUE(VLStringTables::contains("VLMainMenuStrings", "VLMenuRedo"));
    EXPECT_FALSE(VLStringTables::contains("VLNoSuchTableStrings", "VLMenuRedo"));
}

TEST(StringTablesTest, ConcurrentFirstLookups)
{
    // Documents are read on worker threads, which look texts up too.
    std::vector<std::thread> threads;
    std::vector<QString> results(8);
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            const QString table = i % 2 ? "VLMainMenuStrings" : "VLNoSuchOtherTableStrings";
            for (int n = 0; n < 200; ++n)
                results[i] = VLLocalizedString(table, "VLMenuRedoActionFormat");
        });
    }
    for (auto &thread : threads)
        thread.join();
    for (size_t i = 0; i < results.size(); ++i)
        EXPECT_EQ(results[i], i % 2 ? "Redo %@" : "VLMenuRedoActionFormat");
}

// Every table compiled in must be a flat object of texts: a broken table would
// silently show keys everywhere.
TEST(StringTablesTest, EveryTableIsAFlatObjectOfTexts)
{
    const QStringList tables = QDir(":/strings").entryList({ "*.json" }, QDir::Files);
    EXPECT_TRUE(tables.contains("VLMainMenuStrings.json"));
    for (const QString &name : tables) {
        QFile file(":/strings/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        ASSERT_TRUE(document.isObject()) << qPrintable(name) << ": " << qPrintable(error.errorString());
        const QJsonObject object = document.object();
        for (auto it = object.begin(); it != object.end(); ++it)
            EXPECT_TRUE(it.value().isString()) << qPrintable(name) << ": " << qPrintable(it.key());
    }
}

// The JSON reader keeps one value of a key written twice, so the other text
// would never be shown and the place meant for it shows the wrong one.
TEST(StringTablesTest, NoTableWritesAKeyTwice)
{
    const QRegularExpression keyAtLineStart(QStringLiteral(R"re(^\s*"((?:[^"\\]|\\.)*)"\s*:)re"),
                                            QRegularExpression::MultilineOption);
    const QStringList tables = QDir(":/strings").entryList({ "*.json" }, QDir::Files);
    for (const QString &name : tables) {
        QFile file(":/strings/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QString text = QString::fromUtf8(file.readAll());
        QSet<QString> seen;
        for (auto it = keyAtLineStart.globalMatch(text); it.hasNext();) {
            const QString key = it.next().captured(1);
            EXPECT_FALSE(seen.contains(key)) << qPrintable(name) << ": " << qPrintable(key);
            seen.insert(key);
        }
        EXPECT_EQ(seen.size(), QJsonDocument::fromJson(text.toUtf8()).object().size()) << qPrintable(name);
    }
}

} // namespace
