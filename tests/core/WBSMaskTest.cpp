// The WBS code mask: generating, splitting and reading back code parts, its
// preview texts, checking typed codes, its archive, and the project's
// commands that replace the mask and regenerate codes with undo.
#include "CoreTestSupport.h"
#include "VLCommons.h"
#include "VLArchiveDecoder.h"
#include "VLLocalizedString.h"
#include "VLTaskWBSUndoObject.h"
#include "VLWBSMask.h"

#include <gtest/gtest.h>

namespace
{

using Item = VLWBSMaskItem;


QStringList codesOf(const VLProject &project)
{
    QStringList codes;
    for (const auto &task : project.tasks())
        codes.append(task->wbsCode());
    return codes;
}

int countPosts(const QString &name, const std::function<void()> &action)
{
    int posts = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(
        name, nullptr, [&](const VLNotification &) { ++posts; });
    action();
    VLNotificationCenter::defaultCenter().removeObserver(token);
    return posts;
}

} // namespace

TEST(WBSMask, GeneratesOneLevelsPart)
{
    struct Row {
        const char *name;
        qint32 type;
        qint32 length;
        qint64 position;
        QString text;
        QString expected;
    };
    const Row rows[] = {
        { "number padded", Item::Numbers, 3, 7, {}, "007" },
        { "number cut at the front", Item::Numbers, 2, 1234, {}, "34" },
        { "number cut 123", Item::Numbers, 2, 123, {}, "23" },
        { "number padded 5", Item::Numbers, 2, 5, {}, "05" },
        { "number any length", Item::Numbers, 0, 1234, {}, "1234" },
        { "letters padded", Item::UpperCaseLetters, 2, 3, {}, "AC" },
        { "letter 26", Item::UpperCaseLetters, 0, 26, {}, "Z" },
        { "letters 27", Item::UpperCaseLetters, 0, 27, {}, "BA" },
        { "letters 53", Item::UpperCaseLetters, 0, 53, {}, "CA" },
        { "letters 676", Item::UpperCaseLetters, 0, 676, {}, "ZZ" },
        { "letters 677", Item::UpperCaseLetters, 0, 677, {}, "BAA" },
        { "letters length 2 first", Item::UpperCaseLetters, 2, 1, {}, "AA" },
        { "letters length 2 of 28", Item::UpperCaseLetters, 2, 28, {}, "BB" },
        { "lower case", Item::LowerCaseLetters, 2, 28, {}, "bb" },
        { "free text padded", Item::Characters, 4, 1, "AB", "**AB" },
        { "free text cut", Item::Characters, 3, 1, "ABCD", "BCD" },
        { "free text none", Item::Characters, 3, 1, {}, "***" },
        { "free text blank", Item::Characters, 0, 1, " \t", "*" },
    };
    for (const Row &row : rows) {
        VLWBSMask mask;
        mask.addItem(row.type, row.length, Item::Point);
        EXPECT_EQ(mask.wbsCodeForLevel(1, row.position, row.text), row.expected) << row.name;
    }
    VLWBSMask mask;
    EXPECT_EQ(mask.wbsCodeForLevel(0, 1, {}), QString("")) << "no prefix";
    mask.setPrefix(QStringLiteral("PRJ-"));
    EXPECT_EQ(mask.wbsCodeForLevel(-1, 1, {}), QStringLiteral("PRJ-"));
    EXPECT_EQ(mask.wbsCodeForLevel(7, 12, {}), QStringLiteral("12")) << "levels beyond the items: standard item";
}

// Reading a generated part back gives the position it was made from, also
// past 26 letters (where reading 'BA' as base 26 with A = 1 gave 53).
TEST(WBSMask, ReadingBackInvertsGeneration)
{
    for (const qint32 type : { Item::UpperCaseLetters, Item::LowerCaseLetters, Item::Numbers }) {
        for (const qint32 length : { 0, 3 }) {
            VLWBSMask mask;
            const Item *item = mask.addItem(type, length, Item::Point);
            for (qint64 position = 1; position <= 5000; ++position) {
                if (length == 3 && position > (type == Item::Numbers ? 999 : 26 * 26 * 26))
                    break;
                const QString part = mask.wbsCodeForLevel(1, position, {});
                ASSERT_EQ(item->wbsLevelForString(part), position) << type << " " << length << " " << qPrintable(part);
            }
        }
    }
    VLWBSMask mask;
    const Item *letters = mask.addItem(Item::UpperCaseLetters, 0, Item::Point);
    const Item *text = mask.addItem(Item::Characters, 0, Item::Point);
    EXPECT_EQ(letters->wbsLevelForString(QStringLiteral("c")), 3);
    EXPECT_EQ(letters->wbsLevelForString(QStringLiteral("C")), 3);
    EXPECT_EQ(letters->wbsLevelForString(QStringLiteral("AB")), 2) << "fill letters count zero";
    EXPECT_EQ(letters->wbsLevelForString(QStringLiteral("1")), 0);
    EXPECT_EQ(letters->wbsLevelForString(QString()), 0);
    EXPECT_EQ(mask.standardItem()->wbsLevelForString(QStringLiteral("12")), 12);
    EXPECT_EQ(text->wbsLevelForString(QStringLiteral("XY")), 0);
}

TEST(WBSMask, SplitsCodesIntoParts)
{
    VLWBSMask points;
    EXPECT_EQ(points.wbsCodePartsForCode(QStringLiteral("1.12.3")), QStringList({ "1", "12", "3" }));
    EXPECT_TRUE(points.wbsCodePartsForCode(QStringLiteral("  ")).isEmpty());
    EXPECT_EQ(points.wbsCodePartsForCode(QStringLiteral("1.")), QStringList({ "1", "" }));

    VLWBSMask fixed;
    fixed.addItem(Item::Numbers, 2, Item::None);
    fixed.addItem(Item::Numbers, 0, Item::Point);
    EXPECT_EQ(fixed.wbsCodePartsForCode(QStringLiteral("013.4")), QStringList({ "01", "3", "4" }));
}

TEST(WBSMask, PreviewAndMaskTexts)
{
    VLWBSMask mask;
    mask.setPrefix(QStringLiteral("PRJ-"));
    mask.addItem(Item::Numbers, 2, Item::Point);
    mask.addItem(Item::UpperCaseLetters, 0, Item::Minus);
    EXPECT_EQ(mask.previewString(), QStringLiteral("PRJ-11.A"));

    VLWBSMask other;
    other.setPrefix(QStringLiteral("P"));
    other.addItem(Item::Numbers, 3, Item::Minus);
    Item *free = other.addItem(Item::LowerCaseLetters, 0, Item::Slash);
    EXPECT_EQ(other.previewString(), QStringLiteral("P111-a"));
    free->setType(Item::Characters);
    free->setCustomText(QStringLiteral("X*"));
    EXPECT_EQ(other.previewString(), QStringLiteral("P111-*"));
    EXPECT_EQ(other.maskString(), QStringLiteral("P111-X*"));
}

TEST(WBSMask, ValidatesOneLevelsPart)
{
    struct Row {
        const char *name;
        qint32 type;
        qint32 length;
        QString customText;
        QString part;
        bool valid;
    };
    const Row rows[] = {
        { "digits", Item::Numbers, 0, {}, "0042", true },
        { "letter among digits", Item::Numbers, 0, {}, "4a", false },
        { "wrong length", Item::Numbers, 2, {}, "123", false },
        { "upper", Item::UpperCaseLetters, 2, {}, "AZ", true },
        { "lower in upper", Item::UpperCaseLetters, 0, {}, "Ab", false },
        { "lower", Item::LowerCaseLetters, 0, {}, "xyz", true },
        { "free star", Item::Characters, 0, "AB*", "*", true },
        { "free no pattern", Item::Characters, 0, {}, "anything", true },
        { "free matching", Item::Characters, 0, "AB*", "ABx", true },
        { "free not matching", Item::Characters, 0, "AB*", "AXx", false },
        { "free shorter", Item::Characters, 0, "AB*", "AB", false },
    };
    for (const Row &row : rows) {
        VLWBSMask mask;
        Item *item = mask.addItem(row.type, row.length, Item::Point);
        item->setCustomText(row.customText);
        QString error;
        EXPECT_EQ(item->isValidValue(row.part, &error), row.valid) << row.name;
        if (!row.valid) {
            EXPECT_EQ(error, VLErrorText("VLWBSCodeNotValid").arg(mask.maskString())) << row.name;
        }
    }
    VLWBSMask mask;
    QString error;
    EXPECT_FALSE(mask.standardItem()->isValidValue(QStringLiteral(" "), &error));
    EXPECT_EQ(error, VLErrorText("ValueNotEmpty"));
}

TEST(WBSMask, CopyAndArchiveKeepValuesNotCustomTexts)
{
    TestProject fixture;
    VLWBSMask mask(fixture.project.get());
    mask.setPrefix(QStringLiteral("X-"));
    mask.setVerifyUniqueCodes(false);
    mask.setGenerateCodes(true);
    mask.addItem(Item::UpperCaseLetters, 3, Item::Slash);
    mask.addItem(Item::Characters, 2, Item::None)->setCustomText(QStringLiteral("A*"));

    const auto copy = mask.copy();
    EXPECT_EQ(copy->project(), fixture.project.get());
    ASSERT_EQ(copy->items().size(), 2);
    EXPECT_EQ(copy->items().at(1)->customText(), QStringLiteral("A*"));
    EXPECT_EQ(copy->items().at(0)->parent(), copy.get());
    copy->items().at(0)->setLength(1);
    EXPECT_EQ(mask.items().at(0)->length(), 3) << "items are copied, not shared";

    const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(mask.copy()));
    const auto decoded = std::dynamic_pointer_cast<VLWBSMask>(VLArchiveDecoder::unarchiveObjectWithData(data));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->prefix(), QStringLiteral("X-"));
    EXPECT_FALSE(decoded->verifyUniqueCodes());
    EXPECT_TRUE(decoded->generateCodes());
    ASSERT_EQ(decoded->items().size(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        const Item *item = decoded->items().at(i).get();
        const Item *original = mask.items().at(i).get();
        EXPECT_EQ(item->parent(), decoded.get());
        EXPECT_EQ(item->level(), original->level());
        EXPECT_EQ(item->type(), original->type());
        EXPECT_EQ(item->length(), original->length());
        EXPECT_EQ(item->separator(), original->separator());
        EXPECT_TRUE(item->customText().isNull());
    }
}

// A plan: A (A1 (A1a, A1b), A2), B; codes from a mask of numbers by points.
struct WBSProject : ::testing::Test {
    TestProject fixture;
    ScriptedUser user;
    VLTask *a = nullptr, *a1 = nullptr, *a1a = nullptr, *a1b = nullptr, *a2 = nullptr, *b = nullptr;

    void SetUp() override
    {
        a = fixture.addTask(QStringLiteral("A"));
        a1 = fixture.addTask(QStringLiteral("A1"), a);
        a1a = fixture.addTask(QStringLiteral("A1a"), a1);
        a1b = fixture.addTask(QStringLiteral("A1b"), a1);
        a2 = fixture.addTask(QStringLiteral("A2"), a);
        b = fixture.addTask(QStringLiteral("B"));
        fixture->projectTask()->rebuildWbsCodes();
        fixture->applyTaskFilter();
        fixture.endUndoStep();
    }
    VLWBSMask *mask() const { return fixture->wbsMask(); }
};

TEST_F(WBSProject, NewMaskNumbersWithPointsAndAcceptsEveryCode)
{
    EXPECT_EQ(codesOf(*fixture.project), QStringList({ "", "1", "1.1", "1.1.1", "1.1.2", "1.2", "2" }));
    EXPECT_TRUE(mask()->isValidWBSCode(QStringLiteral("anything at all"), a1a, nullptr));
}

TEST_F(WBSProject, ValidatesTypedCodes)
{
    for (int level = 0; level < 3; ++level)
        mask()->addItem(Item::Numbers, 0, Item::Point);
    struct Row {
        const char *name;
        VLTask *WBSProject::*task;
        QString code;
        bool valid;
        const char *error; // "form", "mask", "empty", "unique"
    };
    const Row rows[] = {
        { "last part changed", &WBSProject::a1a, "1.1.7", true, nullptr },
        { "blank code", &WBSProject::a1a, " ", true, nullptr },
        { "first part differs", &WBSProject::a1a, "2.1.7", false, "form" },
        { "second part differs", &WBSProject::a1a, "1.2.7", false, "form" },
        { "fewer parts than level", &WBSProject::a1a, "1.7", false, "mask" },
        { "more parts, last fits", &WBSProject::a1a, "1.1.1.9", true, nullptr },
        { "last part not digits", &WBSProject::a1a, "1.1.x", false, "form" },
        { "last part empty", &WBSProject::a1a, "1.1.", false, "empty" },
        { "code of another task", &WBSProject::a1a, "1.1.2", false, "unique" },
        { "own code", &WBSProject::a1a, "1.1.1", true, nullptr },
        { "summary's own new code", &WBSProject::a1, "1.5", true, nullptr },
    };
    for (const Row &row : rows) {
        VLTask *task = this->*row.task;
        QString error;
        EXPECT_EQ(mask()->isValidWBSCode(row.code, task, &error), row.valid) << row.name;
        if (row.valid)
            continue;
        const QString expected = QString::fromLatin1(row.error) == QLatin1String("form")
            ? VLErrorText("VLWBSCodeNotValid").arg(mask()->maskStringForTask(task))
            : QString::fromLatin1(row.error) == QLatin1String("mask") ? VLErrorText("VLWBSCodeNotValid").arg(mask()->maskString())
            : QString::fromLatin1(row.error) == QLatin1String("empty") ? VLErrorText("ValueNotEmpty")
                                                                      : VLErrorText("VLWBSCodeNotUnique");
        EXPECT_EQ(error, expected) << row.name;
    }
    EXPECT_EQ(mask()->maskStringForTask(a1a), QStringLiteral("1.1.1"));
    EXPECT_EQ(mask()->maskStringForTask(a), QStringLiteral("1")) << "first level: no separator after the prefix";
}

TEST_F(WBSProject, UniqueCodesWithPrefixOnlyWhenAsked)
{
    VLWBSMask wanted;
    wanted.setPrefix(QStringLiteral("X-"));
    wanted.addItem(Item::Numbers, 0, Item::Point);
    fixture->setWbsMask(wanted, VLChange::None);
    ASSERT_EQ(b->wbsCode(), QStringLiteral("X-2"));
    QString error;
    EXPECT_FALSE(mask()->isValidWBSCode(QStringLiteral("X-2"), a, &error));
    EXPECT_EQ(error, VLErrorText("VLWBSCodeNotUnique"));
    EXPECT_FALSE(mask()->isValidWBSCode(QStringLiteral("Y-3"), a, &error)) << "not beginning with the prefix";
    mask()->setVerifyUniqueCodes(false);
    EXPECT_TRUE(mask()->isValidWBSCode(QStringLiteral("X-2"), a, &error));
}

TEST_F(WBSProject, ReplacingTheMaskRegeneratesCodesWithUndo)
{
    const QStringList before = codesOf(*fixture.project);
    VLWBSMask wanted;
    wanted.setPrefix(QStringLiteral("X-"));
    wanted.addItem(Item::UpperCaseLetters, 0, Item::Minus);
    const VLWBSMask *own = mask();
    const int posts = countPosts(VLProjectInfoDidChangeNotification,
        [&] { fixture->setWbsMask(wanted, VLChange::RegisterUndo | VLChange::Notify); });
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(mask(), own) << "the project keeps its mask object";
    EXPECT_EQ(mask()->project(), fixture.project.get());
    const QStringList after = codesOf(*fixture.project);
    EXPECT_EQ(after, QStringList({ "X-", "X-A", "X-A-1", "X-A-1.1", "X-A-1.2", "X-A-2", "X-B" }));
    fixture.endUndoStep();
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QStringLiteral("VLUndoActionProjectWbsMaskChange")));
    for (int pass = 0; pass < 2; ++pass) {
        fixture.undoManager->undo();
        EXPECT_EQ(codesOf(*fixture.project), before);
        EXPECT_TRUE(mask()->prefix().isEmpty());
        EXPECT_TRUE(mask()->items().isEmpty());
        fixture.undoManager->redo();
        EXPECT_EQ(codesOf(*fixture.project), after);
    }
}

TEST_F(WBSProject, ReplacingTheMaskSilentlyRegistersNothing)
{
    VLWBSMask wanted;
    wanted.setPrefix(QStringLiteral("Q"));
    const int posts
        = countPosts(VLProjectInfoDidChangeNotification, [&] { fixture->setWbsMask(wanted, VLChange::None); });
    EXPECT_EQ(posts, 0);
    EXPECT_FALSE(fixture.undoManager->canUndo());
    EXPECT_EQ(b->wbsCode(), QStringLiteral("Q2"));
}

TEST_F(WBSProject, RegeneratingOneTaskTakesTheNextFreePosition)
{
    fixture->rebuildWbsCodeOfTasksAtRows({ fixture->outline().rowForTask(a1b) }, false);
    EXPECT_EQ(a1b->wbsCode(), QStringLiteral("1.1.3"));
    EXPECT_EQ(a1b->wbsLevelString(), QStringLiteral("3"));
    fixture.endUndoStep();
    fixture.undoManager->undo();
    EXPECT_EQ(a1b->wbsCode(), QStringLiteral("1.1.2"));
    EXPECT_EQ(a1b->wbsLevelString(), QStringLiteral("2"));
    fixture.undoManager->redo();
    EXPECT_EQ(a1b->wbsCode(), QStringLiteral("1.1.3"));
}

TEST_F(WBSProject, RegeneratingASummaryWithSubtasks)
{
    a1a->setWbsCodeValue(QStringLiteral("junk"));
    a1b->setWbsCodeValue(QStringLiteral("junk"));
    a1a->setWbsLevel(7);
    const QStringList before = codesOf(*fixture.project);
    fixture->rebuildWbsCodeOfTasksAtRows(
        { fixture->outline().rowForTask(a1), fixture->outline().rowForTask(a1b) }, true);
    EXPECT_EQ(a1->wbsCode(), QStringLiteral("1.3"));
    EXPECT_EQ(a1a->wbsCode(), QStringLiteral("1.3.1"));
    EXPECT_EQ(a1b->wbsCode(), QStringLiteral("1.3.2")) << "regenerated once, with its summary";
    fixture.endUndoStep();
    fixture.undoManager->undo();
    EXPECT_EQ(codesOf(*fixture.project), before);
}

TEST_F(WBSProject, RegeneratingEverything)
{
    for (const auto &task : fixture->tasks())
        task->setWbsCodeValue(QStringLiteral("old"));
    const QStringList before = codesOf(*fixture.project);
    const int posts = countPosts(VLTaskDidChangeNotification, [&] { fixture->rebuildWbsCodeOfTasksAtRows({}, false); });
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(codesOf(*fixture.project), QStringList({ "", "1", "1.1", "1.1.1", "1.1.2", "1.2", "2" }));
    fixture.endUndoStep();
    fixture.undoManager->undo();
    EXPECT_EQ(codesOf(*fixture.project), before);
}
