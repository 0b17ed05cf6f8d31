#include "VLPreferencesWindowController.h"

#include "VLCommons.h"
#include "VLDefaults.h"
#include "VLShellServices.h"
#include "VLWindowLayout.h"
#include "VLStringTables.h"
#include "VLTemplates.h"
#include "VLUserDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtGui/QShortcut>

namespace {

const QString preferencesStringsTable = QStringLiteral("VLPreferencesWindowStrings");

QString preferencesText(const QString &key)
{
    return VLStringTables::localizedString(preferencesStringsTable, key);
}

VLUserDefaults &preferencesDefaults()
{
    VLShellServices *services = VLShellServices::shared();
    return services ? services->userDefaults() : VLUserDefaults::standardUserDefaults();
}

VLPreferencesWindowController *sharedPreferences = nullptr;

} // namespace

const QList<VLPreferencesWindowController::Language> &VLPreferencesWindowController::languages()
{
    static const QList<Language> table{
        {"English", "en"},
        {"French", "fr"},
        {"German", "de"},
        {"Italian", "it"},
        {"Spanish", "es"},
        {"Japanese", "ja"},
        {"Russian", "ru"},
        {"ChineseSimplified", "zh-Hans"},
        {"ChineseTraditional", "zh-Hant-TW"},
        {"Portuguese", "pt-BR"},
    };
    return table;
}

VLPreferencesWindowController *VLPreferencesWindowController::sharedController()
{
    if (!sharedPreferences) {
        sharedPreferences = new VLPreferencesWindowController;
        // Kept for the run; goes with the application's other windows.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            delete sharedPreferences;
        });
    }
    return sharedPreferences;
}

VLPreferencesWindowController::VLPreferencesWindowController()
    : QWidget(nullptr, Qt::Window)
    , rbShowTemplateChooser(new QRadioButton(this))
    , rbUseTemplate(new QRadioButton(this))
    , btnChangeTemplate(new QPushButton(this))
    , pbZoomLevel(new QComboBox(this))
    , cbCheckForNews(new QCheckBox(this))
    , cbCheckForUpdates(new QCheckBox(this))
    , cbEnableAutosave(new QCheckBox(this))
    , pbLanguage(new QComboBox(this))
    , lblGeneral(new QLabel(this))
    , lblNewDocument(new QLabel(this))
    , lblDefaultZoom(new QLabel(this))
    , lblNews(new QLabel(this))
    , lblUpdates(new QLabel(this))
    , lblLanguage(new QLabel(this))
    , lblLanguageNote(new QLabel(this))
    , m_newDocumentGroup(new QButtonGroup(this))
{
    m_newDocumentGroup->addButton(rbShowTemplateChooser);
    m_newDocumentGroup->addButton(rbUseTemplate);
    QFont titleFont = lblGeneral->font();
    titleFont.setBold(true);
    lblGeneral->setFont(titleFont);
    lblLanguageNote->setForegroundRole(QPalette::PlaceholderText);
    lblLanguageNote->setWordWrap(true);
    for (QLabel *label : {lblNewDocument, lblDefaultZoom, lblNews, lblUpdates, lblLanguage})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblNewDocument->setBuddy(rbShowTemplateChooser);
    lblDefaultZoom->setBuddy(pbZoomLevel);
    lblNews->setBuddy(cbCheckForNews);
    lblUpdates->setBuddy(cbCheckForUpdates);
    lblLanguage->setBuddy(pbLanguage);

    // Escape closes the window, as it closes every panel of the program.
    auto *closeShortcut = new QShortcut(QKeySequence::Cancel, this);
    connect(closeShortcut, &QShortcut::activated, this, &QWidget::close);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(24, 18, 24, 22);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(2, 1);
    int row = 0;
    grid->addWidget(lblGeneral, row++, 0, 1, 3);
    grid->addWidget(lblNewDocument, row, 0);
    grid->addWidget(rbShowTemplateChooser, row++, 1, 1, 2);
    grid->addWidget(rbUseTemplate, row, 1);
    grid->addWidget(btnChangeTemplate, row++, 2, Qt::AlignLeft);
    grid->addWidget(lblDefaultZoom, row, 0);
    grid->addWidget(pbZoomLevel, row++, 1, Qt::AlignLeft);
    grid->addWidget(lblNews, row, 0);
    grid->addWidget(cbCheckForNews, row++, 1, 1, 2);
    grid->addWidget(lblUpdates, row, 0);
    grid->addWidget(cbCheckForUpdates, row++, 1, 1, 2);
    // Autosave is a setting of the documents, not of the update checks
    // above it.
    auto *lblDocuments = new QLabel(preferencesText(QStringLiteral("Documents")), this);
    lblDocuments->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDocuments->setBuddy(cbEnableAutosave);
    grid->addWidget(lblDocuments, row, 0);
    grid->addWidget(cbEnableAutosave, row++, 1, 1, 2);
    grid->addWidget(lblLanguage, row, 0);
    grid->addWidget(pbLanguage, row++, 1, Qt::AlignLeft);
    grid->addWidget(lblLanguageNote, row++, 1, 1, 2);
    grid->setRowStretch(row, 1);

    // Clicks and picks only: filling the controls from the settings must
    // not write them back.
    QObject::connect(rbShowTemplateChooser, &QRadioButton::clicked, this, [this] { onRadioNewDocumentClicked(); });
    QObject::connect(rbUseTemplate, &QRadioButton::clicked, this, [this] { onRadioNewDocumentClicked(); });
    QObject::connect(btnChangeTemplate, &QPushButton::clicked, this, [this] { onButtonChangeTemplateClicked(); });
    QObject::connect(pbZoomLevel, &QComboBox::activated, this, [this] { onZoomlevelChanged(); });
    QObject::connect(cbCheckForNews, &QCheckBox::clicked, this, [this] { onCheckForNewsChangedClicked(); });
    QObject::connect(cbCheckForUpdates, &QCheckBox::clicked, this, [this] { onCheckForUpdatesChangedClicked(); });
    QObject::connect(cbEnableAutosave, &QCheckBox::clicked, this, [this] { onEnableAutosaveClicked(); });
    QObject::connect(pbLanguage, &QComboBox::activated, this, [this] { onLanguageChanged(); });
    windowDidLoad();
}

VLPreferencesWindowController::~VLPreferencesWindowController()
{
    if (sharedPreferences == this)
        sharedPreferences = nullptr;
}

void VLPreferencesWindowController::windowDidLoad()
{
    setWindowTitle(preferencesText(QStringLiteral("VLPreferencesWindowTitle")));
    lblGeneral->setText(preferencesText(QStringLiteral("General")));
    lblNewDocument->setText(preferencesText(QStringLiteral("NewDocuments")));
    rbShowTemplateChooser->setText(preferencesText(QStringLiteral("ShowTemplateChooser")));
    setUseTemplateTitle(VLStandardTemplateName);
    btnChangeTemplate->setText(preferencesText(QStringLiteral("ChangeTemplate")));
    lblDefaultZoom->setText(preferencesText(QStringLiteral("DefaultZoom")));
    lblNews->setText(preferencesText(QStringLiteral("News")));
    cbCheckForNews->setText(preferencesText(QStringLiteral("PeriodicalCheckForNews")));
    lblUpdates->setText(preferencesText(QStringLiteral("Updates")));
    cbCheckForUpdates->setText(preferencesText(QStringLiteral("PeriodicalCheckForUpdates")));
    cbEnableAutosave->setText(preferencesText(QStringLiteral("EnableAutosave")));
    lblLanguage->setText(preferencesText(QStringLiteral("ApplicationLanguage")));
    lblLanguageNote->setText(preferencesText(QStringLiteral("LanguageAtNextStart")));

    // The zoom items in the order of the zoom table's levels.
    pbZoomLevel->clear();
    const QLocale locale;
    for (quint64 level = 0; zoomLevelForScaleFactor(scaleFactorForZoomLevel(level)) == level; ++level) {
        const int percent = qRound(scaleFactorForZoomLevel(level) * 100);
        pbZoomLevel->addItem(preferencesText(QStringLiteral("ZoomPercent")).arg(locale.toString(percent)));
    }

    struct Entry {
        QString title;
        QString code;
    };
    QList<Entry> entries;
    for (const Language &language : languages())
        entries.append({preferencesText(QString::fromLatin1(language.titleKey)), QString::fromLatin1(language.code)});
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.title < b.title; });
    pbLanguage->clear();
    pbLanguage->addItem(preferencesText(QStringLiteral("Default")), QString());
    pbLanguage->insertSeparator(1);
    for (const Entry &entry : entries)
        pbLanguage->addItem(entry.title, entry.code);
}

void VLPreferencesWindowController::setUseTemplateTitle(const QString &templateName)
{
    rbUseTemplate->setText(preferencesText(QStringLiteral("UseTemplate")).arg(VLTemplates::captionForTemplateName(templateName)));
}

void VLPreferencesWindowController::showWindow()
{
    VLUserDefaults &defaults = preferencesDefaults();
    QString templateName = defaults.stringForKey(VLDefaultsNewProjectTemplateKey);
    if (!VLTemplates::isStandardTemplate(templateName)
        && (!VLTemplates::isAcceptableUserTemplateName(templateName)
            || !QFileInfo::exists(VLTemplates::userTemplatePath(VLTemplates::userTemplatesFolder(), templateName)))) {
        templateName = VLStandardTemplateName;
        defaults.setObject(templateName, VLDefaultsNewProjectTemplateKey);
        defaults.synchronize();
    }
    setUseTemplateTitle(templateName);
    const bool showChooser = defaults.boolForKey(VLDefaultsShouldShowTemplateChooserKey);
    rbShowTemplateChooser->setChecked(showChooser);
    rbUseTemplate->setChecked(!showChooser);
    btnChangeTemplate->setEnabled(!showChooser);
    const qint64 zoomLevel = defaults.integerForKey(VLDefaultsDefaultZoomLevelKey);
    pbZoomLevel->setCurrentIndex(zoomLevel >= 0 && zoomLevel < pbZoomLevel->count() ? int(zoomLevel) : -1);
    cbCheckForNews->setChecked(defaults.boolForKey(VLDefaultsCheckForNewsKey));
    cbCheckForUpdates->setChecked(defaults.integerForKey(VLDefaultsUpdateTypeKey) > 0);
    cbEnableAutosave->setChecked(defaults.integerForKey(VLDefaultsUseAutosaveKey) > 0);
    const QString language = defaults.stringForKey(VLDefaultsLanguageKey);
    int languageIndex = 0;
    if (!language.isEmpty()) {
        const int found = pbLanguage->findData(language);
        languageIndex = found > 1 ? found : 0;
    }
    pbLanguage->setCurrentIndex(languageIndex);
    if (!isVisible()) {
        VLShellServices *services = VLShellServices::shared();
        VLPlaceWindowForDocumentWindow(this, services ? services->mainDocumentWindow() : nullptr);
    }
    show();
    raise();
    activateWindow();
}

void VLPreferencesWindowController::templateChooserDidChooseTemplate(VLTemplateChooserSheetController *, const QString &templateName)
{
    VLUserDefaults &defaults = preferencesDefaults();
    defaults.setObject(templateName, VLDefaultsNewProjectTemplateKey);
    defaults.synchronize();
    setUseTemplateTitle(templateName);
}

void VLPreferencesWindowController::onRadioNewDocumentClicked()
{
    VLUserDefaults &defaults = preferencesDefaults();
    const bool showChooser = rbShowTemplateChooser->isChecked();
    defaults.setBool(showChooser, VLDefaultsShouldShowTemplateChooserKey);
    defaults.synchronize();
    btnChangeTemplate->setEnabled(!showChooser);
}

void VLPreferencesWindowController::onButtonChangeTemplateClicked()
{
    VLTemplateChooserSheetController::runModalSheetForWindow(this, this);
}

void VLPreferencesWindowController::onZoomlevelChanged()
{
    VLUserDefaults &defaults = preferencesDefaults();
    defaults.setInteger(pbZoomLevel->currentIndex(), VLDefaultsDefaultZoomLevelKey);
    defaults.synchronize();
}

void VLPreferencesWindowController::onCheckForNewsChangedClicked()
{
    VLUserDefaults &defaults = preferencesDefaults();
    defaults.setBool(cbCheckForNews->isChecked(), VLDefaultsCheckForNewsKey);
    // The news feed follows the settings' change notification of this key.
    defaults.synchronize();
}

void VLPreferencesWindowController::onCheckForUpdatesChangedClicked()
{
    VLUserDefaults &defaults = preferencesDefaults();
    defaults.setInteger(cbCheckForUpdates->isChecked() ? 1 : 0, VLDefaultsUpdateTypeKey);
    defaults.synchronize();
    if (VLShellServices *services = VLShellServices::shared())
        services->userDefaultsDidChange();
}

void VLPreferencesWindowController::onEnableAutosaveClicked()
{
    VLUserDefaults &defaults = preferencesDefaults();
    defaults.setBool(cbEnableAutosave->isChecked(), VLDefaultsUseAutosaveKey);
    defaults.synchronize();
}

void VLPreferencesWindowController::onLanguageChanged()
{
    VLUserDefaults &defaults = preferencesDefaults();
    const QString code = pbLanguage->currentData().toString();
    if (code.isEmpty()) {
        defaults.removeObjectForKey(VLDefaultsLanguagesListKey);
        defaults.setObject(QString(), VLDefaultsLanguageKey);
    } else {
        defaults.setObject(QStringList{code}, VLDefaultsLanguagesListKey);
        defaults.setObject(code, VLDefaultsLanguageKey);
    }
    defaults.synchronize();
}

bool VLPreferencesWindowController::installTranslatorsForStoredLanguage(QCoreApplication &application, const VLUserDefaults &defaults)
{
    const QString code = defaults.stringForKey(VLDefaultsLanguageKey);
    if (code.isEmpty())
        return false;
    const QLocale locale(code);
    // The application's own texts beside the program or installed with it,
    // and Qt's texts of the stock dialogs from where Qt keeps them.
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList ownFolders{QDir(appDir).filePath(QStringLiteral("translations")),
                                 QDir(appDir).filePath(QStringLiteral("../share/velaro3/translations"))};
    bool loaded = false;
    for (const QString &folder : ownFolders) {
        auto *translator = new QTranslator(&application);
        if (translator->load(locale, QStringLiteral("velaro3"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            loaded = true;
            break;
        }
        delete translator;
    }
    auto *qtTranslator = new QTranslator(&application);
    if (qtTranslator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtTranslator);
        loaded = true;
    } else {
        delete qtTranslator;
    }
    return loaded;
}
