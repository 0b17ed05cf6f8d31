// The preferences window: how new plans are made (the template chooser or a
// default template, picked in the chooser's sheet), the zoom of new views,
// news and update checks, autosave and the language. Every change is written
// to the settings and synchronized at once; there is no OK or Cancel. The
// language takes effect at the next start, when the start-up loads the
// translations for it (installTranslatorsForStoredLanguage).
#pragma once

#include "VLTemplateChooserWindowController.h"

#include <QtWidgets/QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QCoreApplication;
class QLabel;
class QPushButton;
class QRadioButton;
class VLUserDefaults;

class VLPreferencesWindowController : public QWidget, public VLTemplateChooserDelegate
{
public:
    // Title key and code of each language the pop-up offers.
    struct Language {
        const char *titleKey;
        const char *code;
    };
    static const QList<Language> &languages();

    // The one window of the run, made on first use.
    static VLPreferencesWindowController *sharedController();

    VLPreferencesWindowController();
    ~VLPreferencesWindowController() override;

    // Reads every setting into the controls (a default template whose user
    // file is gone becomes the standard one) and brings the window forward.
    void showWindow();
    bool isWindowVisible() const { return isVisible(); }

    void templateChooserDidChooseTemplate(VLTemplateChooserSheetController *chooser, const QString &templateName) override;

    // Loads the translations of the language stored under "VLLanguage" into
    // the application; false when none is stored or none were found.
    static bool installTranslatorsForStoredLanguage(QCoreApplication &application, const VLUserDefaults &defaults);

    QRadioButton *rbShowTemplateChooser;
    QRadioButton *rbUseTemplate;
    QPushButton *btnChangeTemplate;
    QComboBox *pbZoomLevel;
    QCheckBox *cbCheckForNews;
    QCheckBox *cbCheckForUpdates;
    QCheckBox *cbEnableAutosave;
    QComboBox *pbLanguage;

private:
    void windowDidLoad();
    void setUseTemplateTitle(const QString &templateName);
    void onRadioNewDocumentClicked();
    void onButtonChangeTemplateClicked();
    void onZoomlevelChanged();
    void onCheckForNewsChangedClicked();
    void onCheckForUpdatesChangedClicked();
    void onEnableAutosaveClicked();
    void onLanguageChanged();

    QLabel *lblGeneral;
    QLabel *lblNewDocument;
    QLabel *lblDefaultZoom;
    QLabel *lblNews;
    QLabel *lblUpdates;
    QLabel *lblLanguage;
    QLabel *lblLanguageNote;
    QButtonGroup *m_newDocumentGroup;
};
