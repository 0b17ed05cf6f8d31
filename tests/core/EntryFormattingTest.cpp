#include "CoreTestSupport.h"
#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLEntryDisplayConfig.h"
#include "VLEntryStyleEnvironment.h"
#include "VLNotificationCenter.h"

#include <gtest/gtest.h>

namespace
{

const QString kView = QStringLiteral("VLTaskGantt");
const QString kEntryTable = QStringLiteral("Entry");
const QString kNameColumn = QStringLiteral("VLTaskName");

// A style that travels through keyed archives, as the real cell, bar, box
// and custom styles do.
struct ArchivableStyle : VLEntryStyle, VLCoding {
    explicit ArchivableStyle(int value = 0, const QString &key = QString())
        : value(value)
        , styleKey(key)
    {
    }
    std::shared_ptr<VLEntryStyle> copyStyle() const override
    {
        return std::make_shared<ArchivableStyle>(value, styleKey);
    }
    void updateStyles(const VLEntryStyle &other) override { value = static_cast<const ArchivableStyle &>(other).value; }
    QString key() const override { return styleKey; }
    QString archiveClassName() const override { return QStringLiteral("VLTestArchivableStyle"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInt(QStringLiteral("value"), value);
        coder.encodeString(QStringLiteral("key"), styleKey);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        value = coder.decodeInt(QStringLiteral("value"));
        styleKey = coder.decodeString(QStringLiteral("key"));
    }
    static int valueOf(const VLEntryStylePtr &style)
    {
        auto *archivable = dynamic_cast<ArchivableStyle *>(style.get());
        return archivable ? archivable->value : -1;
    }
    int value;
    QString styleKey;
};

struct FakeConfig : VLEntryDisplayConfig {
    QString name() const override { return viewName; }
    QString currentTableName() const override { return table; }
    bool hasTables() const override { return tables; }
    QString displayTypeForEntryType(const QString &entryType) const override
    {
        return QStringLiteral("Std-") + entryType;
    }
    QString viewName = kView;
    QString table = kEntryTable;
    bool tables = true;
};

// The document's side: current view, style manager and dragged style.
struct FakeEnvironment : VLEntryStyleEnvironment {
    FakeEnvironment() { setEnvironmentForDocument(testDocument(), this); }
    ~FakeEnvironment() override { setEnvironmentForDocument(testDocument(), nullptr); }
    VLEntryDisplayConfig *currentConfig() const override { return const_cast<FakeConfig *>(&config); }
    VLEntryStylePtr styleWithName(const QString &name) const override { return styles.value(name); }
    QString addCustomStyle(const VLEntryStylePtr &style) override
    {
        ++addedStyles;
        const QString key = QStringLiteral("Custom %1").arg(styles.size() + 1);
        styles.insert(key, style);
        return key;
    }
    VLEntryStylePtr draggedStyle() const override { return dragged; }
    FakeConfig config;
    QHash<QString, VLEntryStylePtr> styles;
    VLEntryStylePtr dragged;
    int addedStyles = 0;
};

VLEntryStylePtr style(int value, const QString &key = QString())
{
    return std::make_shared<ArchivableStyle>(value, key);
}

class EntryFormattingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        VLArchiveClassRegistry::shared().registerClass<ArchivableStyle>(QStringLiteral("VLTestArchivableStyle"));
    }
    void SetUp() override
    {
        task = fixture.addTask(QStringLiteral("Design"));
        other = fixture.addTask(QStringLiteral("Build"));
        fixture.endUndoStep();
    }
    void undo() const
    {
        fixture.endUndoStep();
        fixture.undoManager->undo();
    }
    void redo() const { fixture.undoManager->redo(); }
    int postsOf(const QString &name, const std::function<void()> &action) const
    {
        int count = 0;
        const auto token = VLNotificationCenter::defaultCenter().addObserver(
            name, nullptr, [&count](const VLNotification &) { ++count; });
        action();
        VLNotificationCenter::defaultCenter().removeObserver(token);
        return count;
    }

    TestProject fixture { 0 };
    VLTask *task = nullptr;
    VLTask *other = nullptr;
};

TEST_F(EntryFormattingTest, RowHeightZeroRemovesTheViewAndUndoPutsItBack)
{
    task->setRowHeight(24, kEntryTable, kView, VLChange::RegisterUndo | VLChange::Notify);
    fixture.endUndoStep();
    task->setRowHeight(0, kEntryTable, kView, VLChange::RegisterUndo | VLChange::Notify);
    EXPECT_FALSE(task->rowHeights().contains(kView)) << "no empty inner dictionary stays behind";
    EXPECT_EQ(task->rowHeightForTable(kEntryTable, kView), 0u);
    undo();
    EXPECT_EQ(task->rowHeightForTable(kEntryTable, kView), 24u);
    redo();
    EXPECT_FALSE(task->rowHeights().contains(kView));
}

TEST_F(EntryFormattingTest, UserSetHeightClearsFittedHeightAndUndoRestoresBoth)
{
    task->setRowHeight(30, kEntryTable, kView, VLChange::None);
    task->setCustomRowHeight(50, kEntryTable, kView, VLChange::RegisterUndo | VLChange::Notify);
    EXPECT_EQ(task->customRowHeightForTable(kEntryTable, kView), 50u);
    EXPECT_EQ(task->rowHeightForTable(kEntryTable, kView), 0u);
    EXPECT_EQ(fixture.undoManager->undoActionName(), QStringLiteral("Change Row Height"));
    undo();
    EXPECT_EQ(task->customRowHeightForTable(kEntryTable, kView), 0u);
    EXPECT_EQ(task->rowHeightForTable(kEntryTable, kView), 30u);
    redo();
    EXPECT_EQ(task->customRowHeightForTable(kEntryTable, kView), 50u);
    EXPECT_EQ(task->rowHeightForTable(kEntryTable, kView), 0u);
}

TEST_F(EntryFormattingTest, NotificationsFollowTheNotifySwitch)
{
    EXPECT_EQ(postsOf(VLGridRowHeightDidChangedNotification,
                  [&] { task->setRowHeight(20, kEntryTable, kView, VLChange::Notify); }),
        1);
    EXPECT_EQ(
        postsOf(VLGridRowHeightDidChangedNotification, [&] { task->setRowHeight(21, kEntryTable, kView, VLChange::None); }),
        0);
    EXPECT_EQ(
        postsOf(VLEntryStyleDidChangeNotification, [&] { task->setBarStyle(style(1), kView, VLChange::Notify); }), 1);
    EXPECT_EQ(
        postsOf(VLEntryStyleDidChangeNotification, [&] { task->resetCellStylesOfTable(kEntryTable, kView, false); }), 0);
}

TEST_F(EntryFormattingTest, StylesAreStoredAsPrivateCopies)
{
    const VLEntryStylePtr shared = style(3);
    task->setBarStyle(shared, kView, VLChange::None);
    other->setBarStyle(shared, kView, VLChange::None);
    QHash<QString, VLEntryStylePtr> cells { { kNameColumn, style(4) } };
    task->setCellStyles(cells, kEntryTable, kView, VLChange::None);
    other->setCellStyles(cells, kEntryTable, kView, VLChange::None);

    EXPECT_NE(task->barStyleForView(kView), shared);
    EXPECT_NE(task->barStyleForView(kView), other->barStyleForView(kView));
    EXPECT_NE(task->cellStyleForColumn(kNameColumn, kEntryTable, kView), cells.value(kNameColumn));
    EXPECT_NE(task->cellStyleForColumn(kNameColumn, kEntryTable, kView), other->cellStyleForColumn(kNameColumn, kEntryTable, kView));
    static_cast<ArchivableStyle &>(*cells.value(kNameColumn)).value = 9;
    static_cast<ArchivableStyle &>(*task->cellStyleForColumn(kNameColumn, kEntryTable, kView)).value = 8;
    EXPECT_EQ(ArchivableStyle::valueOf(other->cellStyleForColumn(kNameColumn, kEntryTable, kView)), 4);
}

TEST_F(EntryFormattingTest, StyleSettersUndoToThePreviousStyle)
{
    struct Case {
        const char *name;
        std::function<void(VLEntryStylePtr, bool)> set;
        std::function<VLEntryStylePtr()> get;
        const char *actionName;
    };
    const Case cases[] = {
        { "bar",
            [&](VLEntryStylePtr s, bool undo) {
                task->setBarStyle(s, kView, VLChange::Notify | (undo ? VLChange::RegisterUndo : VLChange::None));
            },
            [&] { return task->barStyleForView(kView); }, "Set Bar Style" },
        { "box",
            [&](VLEntryStylePtr s, bool undo) {
                task->setBoxStyle(s, kView, VLChange::Notify | (undo ? VLChange::RegisterUndo : VLChange::None));
            },
            [&] { return task->boxStyleForView(kView); }, "Set Box Style" },
        { "cell",
            [&](VLEntryStylePtr s, bool undo) {
                task->setCellStyle(
                    s, kNameColumn, kEntryTable, kView, VLChange::Notify | (undo ? VLChange::RegisterUndo : VLChange::None));
            },
            [&] { return task->cellStyleForColumn(kNameColumn, kEntryTable, kView); }, "Set Cell Style" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set(style(1), false);
        fixture.endUndoStep();
        c.set(style(2), true);
        EXPECT_EQ(fixture.undoManager->undoActionName(), QString::fromLatin1(c.actionName));
        undo();
        EXPECT_EQ(ArchivableStyle::valueOf(c.get()), 1);
        redo();
        EXPECT_EQ(ArchivableStyle::valueOf(c.get()), 2);
        c.set(nullptr, false);
        EXPECT_EQ(c.get(), nullptr);
    }
    EXPECT_FALSE(task->cellStyles().contains(kView)) << "removing the last cell style removes the view";
}

TEST_F(EntryFormattingTest, BlankCustomStyleNameRemovesItAndUndoBringsItBack)
{
    task->setCustomStyleName(QStringLiteral("Red"), kView, VLChange::None);
    task->setCustomStyleName(QStringLiteral("   "), kView, VLChange::RegisterUndo | VLChange::Notify);
    EXPECT_FALSE(task->customStyles().contains(kView));
    undo();
    EXPECT_EQ(task->customStyleNameForView(kView), QStringLiteral("Red"));
    redo();
    EXPECT_FALSE(task->customStyles().contains(kView));
}

TEST_F(EntryFormattingTest, StyleNameAndDropAcceptance)
{
    FakeEnvironment environment;
    EXPECT_EQ(task->styleNameForView(kView, kEntryTable, &environment.config), QStringLiteral("Std-VLTaskTypeNormal"));
    task->setCustomStyleName(QStringLiteral("Red"), kView, VLChange::None);
    EXPECT_EQ(task->styleNameForView(kView, kEntryTable, &environment.config), QStringLiteral("Red"));
    EXPECT_FALSE(task->acceptStyleDrop(nullptr, style(0, QStringLiteral("Red"))));
    EXPECT_TRUE(task->acceptStyleDrop(nullptr, style(0, QStringLiteral("Blue"))));
    environment.dragged = style(0, QStringLiteral("Red"));
    EXPECT_FALSE(task->acceptStyleDrop(nullptr, nullptr)) << "the document's dragged style when none is given";
}

TEST_F(EntryFormattingTest, PasteStylesWithAndWithoutTables)
{
    FakeEnvironment environment;
    environment.styles.insert(QStringLiteral("Red"), style(7, QStringLiteral("Red")));
    task->setCellStyle(style(1), kNameColumn, kEntryTable, kView, VLChange::None);
    task->setBarStyle(style(2), kView, VLChange::None);
    task->setCustomStyleName(QStringLiteral("Red"), kView, VLChange::None);
    const QVariantMap set = task->stylesDictionary();
    EXPECT_TRUE(set.contains(VLCellStylesArchiveKey));
    EXPECT_TRUE(set.contains(VLStyleArchiveKey));
    EXPECT_FALSE(set.contains(VLBoxStyleArchiveKey));

    other->setCellStyle(style(5), kNameColumn, kEntryTable, kView, VLChange::None);
    environment.config.tables = false;
    other->setStylesDictionary(set);
    EXPECT_EQ(ArchivableStyle::valueOf(other->cellStyleForColumn(kNameColumn, kEntryTable, kView)), 5)
        << "a view without tables keeps the row's cell styles";
    EXPECT_EQ(ArchivableStyle::valueOf(other->barStyleForView(kView)), 2);
    EXPECT_EQ(other->customStyleNameForView(kView), QStringLiteral("Red"));
    EXPECT_EQ(environment.addedStyles, 0) << "the document already has the style";

    environment.config.tables = true;
    other->setStylesDictionary(set);
    EXPECT_EQ(ArchivableStyle::valueOf(other->cellStyleForColumn(kNameColumn, kEntryTable, kView)), 1);
    EXPECT_NE(other->cellStyleForColumn(kNameColumn, kEntryTable, kView), task->cellStyleForColumn(kNameColumn, kEntryTable, kView));
}

TEST_F(EntryFormattingTest, PasteStylesBringsAMissingCustomStyleOnceAndUndoes)
{
    FakeEnvironment environment;
    environment.styles.insert(QStringLiteral("Red"), style(7, QStringLiteral("Red")));
    task->setCustomStyleName(QStringLiteral("Red"), kView, VLChange::None);
    const QVariantMap set = task->stylesDictionary();
    environment.styles.clear(); // the target document lacks it

    other->setBoxStyle(style(3), kView, VLChange::None);
    fixture.endUndoStep();
    other->setStylesDictionary(set);
    EXPECT_EQ(environment.addedStyles, 1);
    EXPECT_EQ(other->customStyleNameForView(kView), QStringLiteral("Custom 1"));
    EXPECT_EQ(ArchivableStyle::valueOf(environment.styles.value(QStringLiteral("Custom 1"))), 7);
    EXPECT_EQ(other->boxStyleForView(kView), nullptr);
    EXPECT_EQ(fixture.undoManager->undoActionName(), QStringLiteral("Paste Styles"));

    undo();
    EXPECT_EQ(other->customStyleNameForView(kView), QString());
    EXPECT_EQ(ArchivableStyle::valueOf(other->boxStyleForView(kView)), 3);
    redo();
    EXPECT_EQ(other->customStyleNameForView(kView), QStringLiteral("Custom 1"));
    EXPECT_EQ(other->boxStyleForView(kView), nullptr);
    EXPECT_EQ(environment.addedStyles, 1) << "undo and redo never add styles";
}

TEST_F(EntryFormattingTest, DamagedStyleSetPastesNothing)
{
    FakeEnvironment environment;
    task->setBarStyle(style(2), kView, VLChange::None);
    task->setStylesDictionary({ { VLBarStyleArchiveKey, QByteArray("not an archive") },
        { VLCellStylesArchiveKey, QByteArray("bplist00garbage") } });
    EXPECT_EQ(task->barStyleForView(kView), nullptr);
}

class EntryFormattingHookTest : public EntryFormattingTest
{
protected:
    void SetUp() override
    {
        EntryFormattingTest::SetUp();
        task->setCustomStyleName(QStringLiteral("Red"), kView, VLChange::None);
        task->setCellStyle(style(1), kNameColumn, kEntryTable, kView, VLChange::None);
        task->setCellStyle(style(2), custom, QStringLiteral("Cost"), kView, VLChange::None);
        task->setBarStyle(style(3), kView, VLChange::None);
        task->setBoxStyle(style(4), kView, VLChange::None);
        task->setRowHeight(22, kEntryTable, kView, VLChange::None);
        task->setCustomColumnValue(QStringLiteral("note"), custom);
        before = snapshot();
    }
    QString snapshot() const
    {
        QStringList parts;
        for (auto v = task->cellStyles().cbegin(); v != task->cellStyles().cend(); ++v)
            for (auto t = v->cbegin(); t != v->cend(); ++t)
                for (auto c = t->cbegin(); c != t->cend(); ++c)
                    parts << QStringLiteral("cell %1/%2/%3=%4")
                                 .arg(v.key(), t.key(), c.key())
                                 .arg(ArchivableStyle::valueOf(*c));
        for (auto v = task->customStyles().cbegin(); v != task->customStyles().cend(); ++v)
            parts << QStringLiteral("custom %1=%2").arg(v.key(), *v);
        for (auto v = task->barStyles().cbegin(); v != task->barStyles().cend(); ++v)
            parts << QStringLiteral("bar %1=%2").arg(v.key()).arg(ArchivableStyle::valueOf(*v));
        for (auto v = task->boxStyles().cbegin(); v != task->boxStyles().cend(); ++v)
            parts << QStringLiteral("box %1=%2").arg(v.key()).arg(ArchivableStyle::valueOf(*v));
        for (auto v = task->rowHeights().cbegin(); v != task->rowHeights().cend(); ++v)
            for (auto t = v->cbegin(); t != v->cend(); ++t)
                parts << QStringLiteral("height %1/%2=%3").arg(v.key(), t.key()).arg(*t);
        parts << QStringLiteral("value=%1").arg(task->customColumnValueForKey(custom).toString());
        parts.sort();
        return parts.join(QLatin1Char('\n'));
    }
    const QString custom = QStringLiteral("VLTaskCustomColumn1");
    QString before;
};

TEST_F(EntryFormattingHookTest, RemovingACustomViewAndUndoingRestoresEverything)
{
    VLEntryStyleUndoArray kept;
    task->willRemoveCustomView(kView, kept);
    other->willRemoveCustomView(kView, kept);
    ASSERT_EQ(kept.size(), 1) << "an entry with nothing to keep adds no record";
    task->didRemoveCustomView(kView);
    EXPECT_TRUE(task->cellStyles().isEmpty());
    EXPECT_TRUE(task->customStyles().isEmpty());
    EXPECT_TRUE(task->rowHeights().isEmpty());
    kept.first().entry->didAddCustomView(kView, kept.first());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(EntryFormattingHookTest, RenamingAViewMovesAllFiveKinds)
{
    task->didRenameCustomView(kView, QStringLiteral("Mine"));
    QString expected = before;
    expected.replace(kView, QStringLiteral("Mine"));
    QStringList lines = expected.split(QLatin1Char('\n'));
    lines.sort();
    EXPECT_EQ(snapshot(), lines.join(QLatin1Char('\n')));
    EXPECT_FALSE(snapshot().contains(kView));
}

TEST_F(EntryFormattingHookTest, RemovingACustomTableAndUndoing)
{
    VLEntryStyleUndoArray kept;
    task->willRemoveCustomTable(kEntryTable, kView, kept);
    ASSERT_EQ(kept.size(), 1);
    task->didRemoveCustomTable(kEntryTable, kView);
    EXPECT_EQ(task->cellStyleForColumn(kNameColumn, kEntryTable, kView), nullptr);
    EXPECT_EQ(task->rowHeightForTable(kEntryTable, kView), 0u);
    EXPECT_NE(task->cellStyleForColumn(custom, QStringLiteral("Cost"), kView), nullptr) << "other tables stay";
    task->didAddCustomTable(kEntryTable, kView, kept.first());
    EXPECT_EQ(snapshot(), before);
    task->didRenameCustomTable(kEntryTable, QStringLiteral("Tracking"), kView);
    EXPECT_EQ(task->rowHeightForTable(QStringLiteral("Tracking"), kView), 22u);
    EXPECT_EQ(ArchivableStyle::valueOf(task->cellStyleForColumn(kNameColumn, QStringLiteral("Tracking"), kView)), 1);
}

TEST_F(EntryFormattingHookTest, RemovingACustomColumnAndUndoingRestoresStylesAndValue)
{
    VLEntryStyleUndoArray kept;
    task->willRemoveCustomColumn(custom, kept);
    ASSERT_EQ(kept.size(), 1);
    task->didRemoveCustomColumn(custom);
    EXPECT_FALSE(task->cellStyles().value(kView).contains(QStringLiteral("Cost"))) << "the emptied table goes";
    EXPECT_FALSE(task->customColumnValueForKey(custom).isValid());
    task->didAddCustomColumn(custom, kept.first());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(EntryFormattingHookTest, ChangingTheTypeOfACustomColumnAndUndoing)
{
    VLEntryStyleUndoArray kept;
    task->willChangeTypeOfCustomColumn(custom, kept);
    other->willChangeTypeOfCustomColumn(custom, kept);
    ASSERT_EQ(kept.size(), 2) << "every entry is listed";
    task->didChangeTypeOfCustomColumn(custom);
    EXPECT_FALSE(task->customColumnValueForKey(custom).isValid());
    task->didUndoChangeTypeOfCustomColumn(custom, kept.first());
    EXPECT_EQ(snapshot(), before);
    other->setCustomColumnValue(QStringLiteral("late"), custom);
    other->didUndoChangeTypeOfCustomColumn(custom, kept.last());
    EXPECT_FALSE(other->customColumnValueForKey(custom).isValid()) << "no kept value removes the value";
}

TEST_F(EntryFormattingHookTest, CustomStylesRemovedAndRestored)
{
    task->setCustomStyleName(QStringLiteral("Red"), QStringLiteral("VLNetwork"), VLChange::None);
    task->setCustomStyleName(QStringLiteral("Blue"), QStringLiteral("VLCalendarView"), VLChange::None);
    const auto kept = task->customStyleUndoDict();
    task->didRemoveCustomStyle(QStringLiteral("Red"));
    EXPECT_EQ(task->customStyles().size(), 1);
    EXPECT_EQ(task->customStyleNameForView(QStringLiteral("VLCalendarView")), QStringLiteral("Blue"));
    task->didUndoCustomStyles(kept);
    EXPECT_EQ(task->customStyles(), kept);
}

} // namespace
