// The export sheet: a window-modal sheet on the document window in which the
// user picks the format of an export (a tab: MS Project XML, CSV, iCalendar,
// OPML, a picture or PDF of the view; MPP has no tab and is reached only by
// opening the sheet on index 0), which entries go out, and the settings of
// the format. "Next" builds the export options (VLImportExportOptions),
// asks for the file in a save panel that allows only the format's
// extension, and hands both to the export action its opener gave.
//
// The settings a user confirmed are remembered in the user's settings and
// start the next export of the same format; each time a tab is shown its
// settings start again from those (what was changed there and not
// confirmed is dropped).
//
// A field is always either in the list of exported fields or in the list
// of fields still available, never in both.
#pragma once

#include "VLColumnDescription.h"
#include "VLImportExportOptions.h"
#include "VLSimpleTabHeaderView.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include <functional>
#include <initializer_list>
#include <QtWidgets/QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class VLAdvancedTextSettingsPanel;
class VLContentViewDisplayConfig;
class VLProject;
class VLUserDefaults;

// The string table of the sheet; its advanced panel reads the import
// sheet's table (VLAdvancedTextSettingsPanel).
inline const QString VLExportPropsSheetStringsTable = QStringLiteral("VLExportPropsSheetStrings");
// Where the confirmed settings of each format are kept (a map by tab index).
inline const QString VLDefaultsExportSheetSettingsKey = QStringLiteral("VLExportSheetSettings");

class VLExportPropsController : public QDialog, public VLSimpleTabHeaderViewDelegate
{
public:
    // The sheet's index: the tab button is the index minus one.
    enum Tab : int { MPPTab = 0, XMLTab, CSVTab, ICalTab, OPMLTab, ImageTab, PDFTab };
    // The rows of the entries choice.
    enum Entries : int { AllEntries = 0, VisibleEntries = 1, SelectedEntries = 2 };
    enum DelimiterItem : int { DelimiterTab = 0, DelimiterSpace, DelimiterSemicolon, DelimiterComma, DelimiterOther };

    // Writes the plan to the chosen file with the confirmed options.
    using ExportAction = std::function<void(const QString &path, const QVariantMap &options)>;

    // Opens the sheet on the window at the index and returns at once (the
    // sheet deletes itself when it ends), or does nothing and answers none
    // without a window or a known index. The selected entries are the
    // current view's selected rows; the proposed file name is the
    // document's name without its extension. Once the user confirmed the
    // sheet and chose a file, exportTo writes it; the opener makes it safe to
    // call after its window is gone.
    static VLExportPropsController *runModalSheet(QWidget *window, VLProject *project,
        VLContentViewDisplayConfig *config, VLUserDefaults *defaults, int selectedIndex,
        const VLIndexSet &selectedEntries, const QString &proposedName, ExportAction exportTo);

    // The sheet alone, for the window's export and for its pictures: the
    // remembered settings come from the defaults (none: the built-in ones).
    VLExportPropsController(QWidget *window, VLProject *project, VLContentViewDisplayConfig *config,
        bool haveSelection, VLUserDefaults *defaults);
    ~VLExportPropsController() override;

    void initSheetWithTab(int index);
    int selectedIndex() const { return m_selectedIndex; }
    // The options of the sheet's controls (without SelectedEntries).
    QVariantMap options() const;
    // False, showing why next to the field list, when CSV has no field.
    bool validateProps();

    // ---- The CSV field lists ----
    const QList<VLColumnDescriptionPtr> &exportFields() const { return m_exportFields; }
    const QList<VLColumnDescriptionPtr> &availableFields() const { return m_availableFields; }
    // The available fields at the rows move to the end of the export list,
    // the highest row first.
    void addFieldsAtRows(QList<int> rows);
    // The export fields at the rows go back to the available list.
    void removeFieldsAtRows(QList<int> rows);
    // The export fields at the rows move, in their order, to stand before
    // the field at the target row (the row count: at the end).
    void moveFieldsAtRows(QList<int> rows, int targetRow);
    // A drag of the table's rows ended outside it: the export fields go back
    // to the available list (yes); other tables keep their rows (no).
    bool shouldDeleteFieldsAtRows(const QListWidget *table, const QList<int> &rows);
    const QString &fieldDelimiter() const { return m_fieldDelimiter; }

    // ---- Actions of the controls ----
    void onFieldDelimiterChanged(int item);
    void onEditFieldDelimiterChanged();
    void onBtnAddColumnsClicked();
    void onBtnRemoveColumnsClicked();
    void onButtonAdvancedClicked();
    void onBtnOKClicked();
    QDialog *addFieldsPanel() const { return m_addFieldsPanel; }
    QDialog *advancedPanel() const;
    VLSimpleTabHeaderView *tabHeader() const { return m_tabHeader; }

    // ---- Tab header ----
    void tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *header, int tab) override;

private:
    void buildSheet();
    QWidget *buildCSVView();
    QWidget *buildICalView();
    QWidget *buildImageView();
    QWidget *buildPDFView();
    QWidget *buildFormatMenuView(
        const QString &name, const QString &menuName, std::initializer_list<const char *> keys, QComboBox **menu);
    void buildAddFieldsPanel();
    void buildAdvancedPanel();
    void initPropsView();
    void initCSV();
    void initICal();
    void initImages();
    void initPDF();
    void reloadFieldTables();
    void updateFieldButtons();
    void syncExportFieldsFromTable();
    // The confirmed settings of the tab, empty when there are none.
    QVariantMap rememberedSettings(int index) const;
    void rememberSettings() const;
    // The completion: the options, then the save panel and the export.
    void sheetDidEnd(int code);

    VLProject *m_project = nullptr;
    QPointer<QWidget> m_onWindow;
    VLContentViewDisplayConfig *m_config = nullptr;
    VLUserDefaults *m_defaults = nullptr;
    bool m_haveSelection = false;
    int m_selectedIndex = XMLTab;
    QString m_fieldDelimiter = QStringLiteral(";");
    QList<VLColumnDescriptionPtr> m_exportFields;
    QList<VLColumnDescriptionPtr> m_availableFields;
    // Set by runModalSheet: what the completion needs.
    ExportAction m_exportTo;
    VLIndexSet m_selectedEntries;
    QString m_proposedName;

    QLabel *m_titleLabel = nullptr;
    VLSimpleTabHeaderView *m_tabHeader = nullptr;
    QButtonGroup *m_entries = nullptr;
    QList<QRadioButton *> m_entryButtons;
    // The settings of the chosen tab, one page each (the first empty).
    QStackedWidget *m_settingsStack = nullptr;
    QWidget *m_csvView = nullptr;
    QWidget *m_icalView = nullptr;
    QWidget *m_imageView = nullptr;
    QWidget *m_pdfView = nullptr;
    QWidget *m_mppView = nullptr;
    QWidget *m_xmlView = nullptr;
    QComboBox *m_mppVersionMenu = nullptr;
    QComboBox *m_xmlFlavourMenu = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

    QCheckBox *m_includesHeader = nullptr;
    QComboBox *m_delimiterMenu = nullptr;
    QLineEdit *m_otherDelimiter = nullptr;
    QComboBox *m_encodingMenu = nullptr;
    QListWidget *m_exportFieldTable = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_advancedButton = nullptr;

    QComboBox *m_eventTypeMenu = nullptr;
    QComboBox *m_resourceMenu = nullptr;
    QComboBox *m_imageFormatMenu = nullptr;
    QRadioButton *m_usePrintSettings = nullptr;
    QRadioButton *m_useSinglePage = nullptr;

    QDialog *m_addFieldsPanel = nullptr;
    QListWidget *m_availableFieldTable = nullptr;
    QPushButton *m_addFieldsOK = nullptr;

    VLAdvancedTextSettingsPanel *m_advancedPanel = nullptr;
};
