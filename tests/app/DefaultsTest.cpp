#include "VLDefaults.h"
#include "VLUserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct DefaultRow {
    QString key;
    QVariant value;
};

// A sample across every group the settings come in; the remaining keys of a
// group are made by the same code.
const DefaultRow defaultRows[] = {
    {QStringLiteral("VLNewProjectTemplate"), QStringLiteral("VLTemplateStandard")},
    {QStringLiteral("VLShouldShowTemplateChooser"), true},
    {QStringLiteral("VLShowSchedulingMessages"), true},
    {QStringLiteral("VLDefaultsCheckForNews"), true},
    {QStringLiteral("VLDefaultsUseAutosave"), true},
    {QStringLiteral("VLDefaultsDefaultZoomLevel"), 4},
    {QStringLiteral("VLDefaultsUpdateType"), 1},
    {QStringLiteral("VLDefaultsShowAdvancedCalendarPropsView"), false},
    {QStringLiteral("VLNavigationContainerVisible"), false},
    {QStringLiteral("VLInspectorContainerVisible"), true},
    {QStringLiteral("VLLibraryContainerVisible"), true},
    {QStringLiteral("VLInspectorContainerHeight"), 300},
    {QStringLiteral("VLCurrentSelectedLibrary"), 1},
    {QStringLiteral("VLLibraryResourceListCurrentFilterIndex"), 0},
    {QStringLiteral("VLLibraryResourceListCostGroupExpanded"), true},
    {QStringLiteral("VLProjectWarningsExpanded"), true},
    {QStringLiteral("VLTaskSuccessorsExpanded"), false},
    {QStringLiteral("VLFormatGraphAreaSettingsExpanded"), false},
    {QStringLiteral("VLPrintInspectorContainerWidth"), 250},
    {QStringLiteral("VLPrintingFormatExpanded"), true},
    {QStringLiteral("VLCheckGrammarWithSpelling"), false},
};

} // namespace

TEST(RegisteredDefaults, EmptySettingsReadTheRegisteredValuesAndUserValuesWinUntilRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.conf"));
    const QVariantMap standard = VLStandardDefaults();
    {
        VLUserDefaults defaults(path);
        defaults.registerDefaults(standard);
        for (const DefaultRow &row : defaultRows) {
            SCOPED_TRACE(row.key.toStdString());
            ASSERT_TRUE(standard.contains(row.key));
            EXPECT_EQ(defaults.objectForKey(row.key), row.value);
        }
        // The language reads as an empty text, not as nothing.
        EXPECT_FALSE(defaults.objectForKey(VLDefaultsLanguageKey).isNull());
        EXPECT_EQ(defaults.stringForKey(VLDefaultsLanguageKey), QString());
        defaults.setInteger(7, VLDefaultsDefaultZoomLevelKey);
        defaults.setBool(false, VLDefaultsShouldShowTemplateChooserKey);
        ASSERT_TRUE(defaults.synchronize());
    }
    // Registered values are never written: the file holds only the user's.
    VLUserDefaults later(path);
    EXPECT_FALSE(later.objectForKey(VLDefaultsCheckForNewsKey).isValid());
    later.registerDefaults(standard);
    EXPECT_EQ(later.integerForKey(VLDefaultsDefaultZoomLevelKey), 7);
    EXPECT_FALSE(later.boolForKey(VLDefaultsShouldShowTemplateChooserKey));
    later.removeObjectForKey(VLDefaultsDefaultZoomLevelKey);
    EXPECT_EQ(later.integerForKey(VLDefaultsDefaultZoomLevelKey), 4);
}
