// The document's style manager: the standard styles, custom styles added,
// based on others, updated and removed through the project's undo manager
// (a removal takes the entries' references along and undo gives them
// back), font family changes as one step, and the styles in the archive.
#include "StyleTestSupport.h"
#include "VLAssignmentColumns.h"
#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

namespace
{

const QString kView = VLTaskGanttViewName;

class StyleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = VLPresentation::of(*fixture).styleManager();
        fixture.endUndoStep();
    }
    void undo() const
    {
        fixture.endUndoStep();
        fixture.undoManager->undo();
    }
    void redo() const { fixture.undoManager->redo(); }

    TestProject fixture { 3 };
    VLStyleManager *manager = nullptr;
};

TEST_F(StyleManagerTest, NewDocumentOffersTheStandardStylesInOrder)
{
    const QStringList expected { VLTaskTypeNormalKey, VLTaskTypeMilestoneKey, VLTaskTypeSummaryKey,
        VLTaskTypeProjectSummaryKey, VLResourceTypeMaterialKey, VLResourceTypeWorkKey, VLResourceTypeCostKey,
        VLAssignmentTypeKey, VLHeaderStyleTypeKey, VLSummaryTitleStyleTypeKey, VLSummaryLabelStyleTypeKey,
        VLTaskAssignmentsStyleTypeKey, VLResourceAssignmentsStyleTypeKey };
    EXPECT_EQ(manager->standardStyleNames(), expected);
    for (const QString &key : expected) {
        const auto style = manager->styleWithName(key);
        ASSERT_TRUE(style) << key.toStdString();
        EXPECT_EQ(style->key(), key);
        EXPECT_FALSE(style->isCustomStyle());
        EXPECT_EQ(style->document(), fixture.project.get());
        EXPECT_EQ(style->cellStyle()->parent(), style.get());
    }
    EXPECT_TRUE(manager->customStyles().isEmpty());
    EXPECT_FALSE(fixture.undoManager->canUndo()) << "making the styles is no user step";
}

TEST_F(StyleManagerTest, CustomTestIsOneForStylesLookupsAndAdditions)
{
    const auto style = manager->addNewCustomStyle();
    style->setName(VLLocalizedString(VLEntryTypesStringTable, VLTaskTypeNormalKey));
    EXPECT_EQ(manager->styleWithName(VLTaskTypeNormalKey), manager->standardStyleWithName(VLTaskTypeNormalKey))
        << "a custom style named like a standard one does not shadow it";

    auto odd = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    odd->setKey(QStringLiteral("xx") + newCustomStyleKey());
    const QString key = manager->addCustomStyle(odd);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_TRUE(odd->isCustomStyle());
    EXPECT_EQ(manager->styleWithName(key), odd) << "what is filed as custom is found as custom";

    auto standardKeyed = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    EXPECT_TRUE(manager->addCustomStyle(standardKeyed).isEmpty()) << "a standard key cannot be filed as custom";
    auto duplicate = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    duplicate->setKey(key);
    EXPECT_TRUE(manager->addCustomStyle(duplicate).isEmpty());
    EXPECT_EQ(manager->styleWithName(key), odd);
}

TEST_F(StyleManagerTest, AddingANewStyleIsUndoneAndRedoneUnderTheSameKey)
{
    VLStyle::Ptr style;
    const int adds = postsOf(VLNumberOfStylesDidChangeNotification, [&] { style = manager->addNewCustomStyle(); });
    EXPECT_EQ(adds, 1);
    EXPECT_TRUE(style->isCustomStyle());
    EXPECT_EQ(style->name(), VLLocalizedString(VLLibrariesStringTable, QStringLiteral("NewStyle")));
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionAddCustomStyle")));
    const QString key = style->key();
    undo();
    EXPECT_FALSE(manager->customStyleWithName(key));
    redo();
    EXPECT_EQ(manager->customStyleWithName(key), style);
}

TEST_F(StyleManagerTest, RemovingAStyleTakesTheEntriesReferencesAndUndoGivesThemBack)
{
    const auto style = manager->addNewCustomStyle();
    const QString key = style->key();
    for (qint64 id = 1; id <= 3; ++id)
        fixture.task(id)->setCustomStyleName(key, kView, VLChange::None);
    fixture.task(2)->setCustomStyleName(key, VLTaskSheetViewName, VLChange::None);
    fixture.endUndoStep();

    manager->removeCustomStyle(key);
    EXPECT_FALSE(manager->customStyleWithName(key));
    for (qint64 id = 1; id <= 3; ++id)
        EXPECT_TRUE(fixture.task(id)->customStyleNameForView(kView).isEmpty()) << id;
    EXPECT_TRUE(fixture.task(2)->customStyleNameForView(VLTaskSheetViewName).isEmpty());

    undo();
    EXPECT_EQ(manager->customStyleWithName(key), style);
    for (qint64 id = 1; id <= 3; ++id)
        EXPECT_EQ(fixture.task(id)->customStyleNameForView(kView), key) << id;
    EXPECT_EQ(fixture.task(2)->customStyleNameForView(VLTaskSheetViewName), key);

    redo();
    EXPECT_FALSE(manager->customStyleWithName(key));
    EXPECT_TRUE(fixture.task(1)->customStyleNameForView(kView).isEmpty());
    undo();
    EXPECT_EQ(fixture.task(3)->customStyleNameForView(kView), key);
}

TEST_F(StyleManagerTest, StyleBasedOnAnotherIsItsOwn)
{
    const auto base = manager->standardStyleWithName(VLTaskTypeSummaryKey);
    const auto style = manager->addNewCustomStyleBasedOn(base);
    EXPECT_TRUE(style->isEqual(*base));
    EXPECT_NE(style->key(), base->key());
    EXPECT_TRUE(style->isCustomStyle());
    // Its sub-styles answer to it: a bigger font raises its rows, not the base's.
    const double baseHeight = base->minimumTableRowHeight();
    style->cellStyle()->setFont(fontWithFamily(QStringLiteral("DejaVu Sans"), 4, false, false, 30));
    EXPECT_GT(style->minimumTableRowHeight(), baseHeight);
    EXPECT_EQ(base->minimumTableRowHeight(), baseHeight);
    EXPECT_FALSE(style->isEqual(*base));
}

TEST_F(StyleManagerTest, UpdatingAStyleKeepsItFiledAndIsOneUndoStep)
{
    const auto target = manager->standardStyleWithName(VLTaskTypeNormalKey);
    const QByteArray before = archived(target);
    auto edited = manager->addNewCustomStyleBasedOn(manager->standardStyleWithName(VLTaskTypeMilestoneKey));
    edited->barStyle()->setBarFillColor(Qt::darkCyan, 0);
    fixture.endUndoStep();

    const int changes = postsOf(VLStylesDidChangeNotification, [&] { manager->updateStyle(target, edited); });
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(target->isEqual(*edited));
    EXPECT_EQ(target->key(), VLTaskTypeNormalKey) << "the standard style stays a standard style";
    EXPECT_EQ(target->name(), VLLocalizedString(VLEntryTypesStringTable, VLTaskTypeNormalKey));
    EXPECT_EQ(manager->styleWithName(VLTaskTypeNormalKey), target);
    // The taken-over sub-styles answer to the target.
    EXPECT_EQ(target->barStyle()->parent(), target.get());
    EXPECT_EQ(target->barStyle()->document(), fixture.project.get());
    const QByteArray after = archived(target);
    undo();
    EXPECT_EQ(archived(target), before);
    redo();
    EXPECT_EQ(archived(target), after);
}

TEST_F(StyleManagerTest, FontFamilyChangeOfEveryStyleIsOneUndoStep)
{
    const auto custom = manager->addNewCustomStyle();
    custom->setColumnStyle(VLCellStyle::defaultStyleForEntryType(VLTaskTypeNormalKey), QStringLiteral("VLTaskStart"));
    fixture.endUndoStep();
    QList<QByteArray> before;
    for (const QString &key : manager->standardStyleNames())
        before.append(archived(manager->styleWithName(key)));
    before.append(archived(custom));

    manager->changeFontFamily(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(manager->standardStyleWithName(VLHeaderStyleTypeKey)->cellStyle()->font()->family(),
        QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(fontAttribute(custom->barStyle()->insideTextStyle())->family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(custom->cellStyleForColumnWithIdentifier(QStringLiteral("VLTaskStart"))->font()->family(),
        QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionChangeFontFamily")));

    undo();
    QList<QByteArray> restored;
    for (const QString &key : manager->standardStyleNames())
        restored.append(archived(manager->styleWithName(key)));
    restored.append(archived(custom));
    EXPECT_EQ(restored, before);
    EXPECT_TRUE(fixture.undoManager->canUndo()) << "the style's addition is the step before";
    EXPECT_EQ(fixture.undoManager->undoActionName(),
        VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionAddColumnStyle")));
}

TEST_F(StyleManagerTest, SavedStylesLoadIntoAnotherDocument)
{
    const auto custom = manager->addNewCustomStyle();
    custom->setName(QStringLiteral("Late tasks"));
    custom->cellStyle()->setCellColor(Qt::red);
    manager->standardStyleWithName(VLHeaderStyleTypeKey)->cellStyle()->setFont(
        fontWithFamily(QStringLiteral("DejaVu Sans"), 4, true, false, 10));
    VLArchiveEncoder encoder;
    manager->saveStylesWithCoder(encoder);
    const QByteArray data = encoder.finishEncoding();

    TestProject other { 0 };
    VLKeyedUnarchiver decoder(data, other.project.get());
    VLPresentation::of(*other).styleManager()->loadStylesWithCoder(decoder);
    const auto loaded = VLPresentation::of(*other).styleManager()->customStyleWithName(custom->key());
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->isEqual(*custom));
    EXPECT_EQ(loaded->name(), QStringLiteral("Late tasks"));
    EXPECT_EQ(loaded->document(), other.project.get());
    EXPECT_EQ(loaded->cellStyle()->document(), other.project.get());
    EXPECT_TRUE(VLPresentation::of(*other)
                    .styleManager()
                    ->standardStyleWithName(VLHeaderStyleTypeKey)
                    ->isEqual(*manager->standardStyleWithName(VLHeaderStyleTypeKey)));
    // The loaded styles are edited with the other document's undo.
    loaded->cellStyle()->setCellColor(Qt::blue);
    other.endUndoStep();
    EXPECT_TRUE(other.undoManager->canUndo());
}

TEST_F(StyleManagerTest, LoadingKeepsWhatTheArchiveLacksAndDropsWhatItDoesNotKnow)
{
    const auto existing = manager->addNewCustomStyle();
    const auto defaultHeader = manager->standardStyleWithName(VLHeaderStyleTypeKey);
    auto archivedNormal = VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey);
    archivedNormal->cellStyle()->setCellColor(Qt::green);
    const QVariantMap standard { { VLTaskTypeNormalKey, VLCoding::toVariant(archivedNormal) },
        { QStringLiteral("VLUnknownStyleType"), VLCoding::toVariant(VLStyle::defaultStyleForEntryType(VLTaskTypeNormalKey)) },
        { VLSummaryTitleStyleTypeKey, QStringLiteral("damaged") } };
    VLArchiveEncoder encoder;
    encoder.encodeVariant(VLStyleManagerStandardStylesKey, standard);
    encoder.encodeVariant(VLStyleManagerCustomStylesKey, QVariantMap());
    VLKeyedUnarchiver decoder(encoder.finishEncoding(), fixture.project.get());
    manager->loadStylesWithCoder(decoder);

    EXPECT_EQ(manager->standardStyleWithName(VLHeaderStyleTypeKey), defaultHeader);
    EXPECT_TRUE(manager->standardStyleWithName(VLSummaryTitleStyleTypeKey)) << "a damaged entry keeps the default";
    EXPECT_EQ(manager->standardStyleWithName(VLTaskTypeNormalKey)->cellStyle()->cellColor(), QColor(Qt::green));
    EXPECT_FALSE(manager->styleWithName(QStringLiteral("VLUnknownStyleType")));
    EXPECT_EQ(manager->standardStyles().size(), 13);
    EXPECT_EQ(manager->customStyleWithName(existing->key()), existing) << "an empty custom dictionary changes nothing";
}

} // namespace
