// The preferences window: every control writes its setting at once (read back
// from the settings file by a second reader), opening the window repairs a
// default template that is gone, and the template sheet sets the default.
#include "TemplateTestServices.h"

#include "VLNotificationCenter.h"
#include "VLPreferencesWindowController.h"
#include "VLStringTables.h"
#include "VLTemplateChooserViewController.h"
#include "VLTemplateCollectionView.h"
#include "VLTemplatePreviewItemView.h"
#include "VLTemplates.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {

// What the settings file holds now, read as the next start would.
QVariant prefsStoredValue(TemplateTestServices &services, const QString &key)
{
    VLUserDefaults reader(services.userDefaults().filePath());
    reader.registerDefaults(VLStandardDefaults());
    return reader.objectForKey(key);
}

void prefsPickComboItem(QComboBox *combo, const QString &text)
{
    combo->setFocus();
    const int target = combo->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    // From the keyboard, one step at a time, as a user would.
    while (combo->currentIndex() != target) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(combo->currentIndex(), before);
    }
}

// A click on the button's mark, where a click always lands on it.
void prefsClick(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

QString prefsString(const QString &key)
{
    return VLStringTables::localizedString(QStringLiteral("VLPreferencesWindowStrings"), key);
}

} // namespace

TEST(PreferencesWindow, EveryControlStoresItsSettingAtOnce)
{
    TemplateTestServices services;
    VLPreferencesWindowController window;
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The news feed follows the settings' change notice of its key.
    QStringList changedKeys;
    const VLNotificationObserverToken observer = VLNotificationCenter::defaultCenter().addObserver(
        VLUserDefaultsDidChangeNotification, &services.userDefaults(),
        [&changedKeys](const VLNotification &note) { changedKeys.append(note.userInfo.value(VLUserDefaultsChangedKey).toString()); });

    struct Row {
        const char *control;
        std::function<void()> act;
        QString key;
        QVariant value;
    };
    const Row rows[] = {
        {"use template", [&] { prefsClick(window.rbUseTemplate); },
         VLDefaultsShouldShowTemplateChooserKey, false},
        {"show chooser", [&] { prefsClick(window.rbShowTemplateChooser); },
         VLDefaultsShouldShowTemplateChooserKey, true},
        {"zoom 75 %", [&] { prefsPickComboItem(window.pbZoomLevel, prefsString(QStringLiteral("ZoomPercent")).arg(75)); },
         VLDefaultsDefaultZoomLevelKey, 1},
        {"news off", [&] { prefsClick(window.cbCheckForNews); }, VLDefaultsCheckForNewsKey, false},
        {"updates off", [&] { prefsClick(window.cbCheckForUpdates); }, VLDefaultsUpdateTypeKey, 0},
        {"updates on", [&] { QTest::keyClick(window.cbCheckForUpdates, Qt::Key_Space); }, VLDefaultsUpdateTypeKey, 1},
        {"autosave off", [&] { prefsClick(window.cbEnableAutosave); }, VLDefaultsUseAutosaveKey, false},
        {"German", [&] { prefsPickComboItem(window.pbLanguage, prefsString(QStringLiteral("German"))); },
         VLDefaultsLanguageKey, QStringLiteral("de")},
        {"German list", [] {}, VLDefaultsLanguagesListKey, QStringList{QStringLiteral("de")}},
        {"Default language", [&] { prefsPickComboItem(window.pbLanguage, prefsString(QStringLiteral("Default"))); },
         VLDefaultsLanguageKey, QString()},
        {"no language list", [] {}, VLDefaultsLanguagesListKey, QVariant()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.control);
        row.act();
        const QVariant stored = prefsStoredValue(services, row.key);
        if (row.value.metaType().id() == QMetaType::QStringList) {
            EXPECT_EQ(stored.toStringList(), row.value.toStringList());
        } else if (row.value.isValid()) {
            EXPECT_EQ(stored.toString(), row.value.toString());
        } else {
            EXPECT_FALSE(stored.isValid());
        }
    }
    VLNotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(changedKeys.count(VLDefaultsCheckForNewsKey), 1);
    // The update checks are told of both changes at once.
    EXPECT_EQ(services.defaultsChanges, 2);
    EXPECT_FALSE(window.btnChangeTemplate->isEnabled());
}

TEST(PreferencesWindow, OpeningRepairsAVanishedDefaultTemplateAndKeepsTheOthers)
{
    TemplateTestServices services;
    const QString folder = services.userTemplatesPath();
    ASSERT_TRUE(writeTestTemplate(VLTemplates::userTemplatePath(folder, QStringLiteral("Office"))));
    struct Case {
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {QStringLiteral("VLTemplate24Hours"), QStringLiteral("VLTemplate24Hours")},
        {QStringLiteral("Office"), QStringLiteral("Office")},
        {QStringLiteral("Gone"), QStringLiteral("VLTemplateStandard")},
        {QStringLiteral("../Office"), QStringLiteral("VLTemplateStandard")},
    };
    VLPreferencesWindowController window;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        services.userDefaults().setObject(c.stored, VLDefaultsNewProjectTemplateKey);
        window.showWindow();
        EXPECT_EQ(prefsStoredValue(services, VLDefaultsNewProjectTemplateKey).toString(), c.shown);
        EXPECT_TRUE(window.rbUseTemplate->text().contains(VLTemplates::captionForTemplateName(c.shown)));
    }
    // Values stored elsewhere show when the window comes forward again.
    services.userDefaults().setBool(false, VLDefaultsShouldShowTemplateChooserKey);
    services.userDefaults().setInteger(0, VLDefaultsUpdateTypeKey);
    services.userDefaults().setObject(QStringLiteral("ja"), VLDefaultsLanguageKey);
    window.showWindow();
    EXPECT_TRUE(window.rbUseTemplate->isChecked());
    EXPECT_TRUE(window.btnChangeTemplate->isEnabled());
    EXPECT_FALSE(window.cbCheckForUpdates->isChecked());
    EXPECT_EQ(window.pbLanguage->currentData().toString(), QStringLiteral("ja"));
    EXPECT_EQ(window.pbZoomLevel->currentIndex(), 4);
}

TEST(PreferencesWindow, TheTemplateSheetSetsTheDefaultOnlyWhenChosen)
{
    TemplateTestServices services;
    VLPreferencesWindowController window;
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    prefsClick(window.rbUseTemplate);
    ASSERT_TRUE(window.btnChangeTemplate->isEnabled());

    for (const bool choose : {false, true}) {
        SCOPED_TRACE(choose);
        QTest::mouseClick(window.btnChangeTemplate, Qt::LeftButton);
        VLTemplateChooserSheetController *sheet = VLTemplateChooserSheetController::instance();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->parentWidget(), &window);
        VLTemplateCollectionView *velaro = sheet->viewController()->velaroCollectionView();
        QTest::keyClick(velaro, Qt::Key_End);
        if (choose)
            QTest::keyClick(velaro, Qt::Key_Return);
        else
            QTest::keyClick(sheet, Qt::Key_Escape);
        EXPECT_EQ(VLTemplateChooserSheetController::instance(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(prefsStoredValue(services, VLDefaultsNewProjectTemplateKey).toString(),
                  choose ? QStringLiteral("VLTemplateNightShift") : QStringLiteral("VLTemplateStandard"));
    }
    EXPECT_TRUE(window.rbUseTemplate->text().contains(VLTemplates::captionForTemplateName(QStringLiteral("VLTemplateNightShift"))));
    EXPECT_TRUE(services.newDocumentRequests.isEmpty());
}

TEST(PreferencesWindow, NoStoredLanguageLoadsNoTranslations)
{
    TemplateTestServices services;
    EXPECT_FALSE(VLPreferencesWindowController::installTranslatorsForStoredLanguage(*QCoreApplication::instance(), services.userDefaults()));
}
