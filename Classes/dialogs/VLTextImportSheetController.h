// The sheet in which the user maps the fields of a delimited text to fields
// of the program before tasks or resources are imported from a csv or txt
// file, or before tab-separated text is pasted or dropped onto a task or
// resource table. It shows the text, splits its first line into the text's
// fields, maps them by their names (a text with a header line) or by the
// table's selected columns (a paste), lets the user change the mapping, and
// collects the delimiter, the encoding and the advanced date, time, number
// and qualifier settings. On OK it builds the import options
// (VLImportExportOptions) and makes one call: the project's import from the
// file or the table's paste.
//
// The sheet is window-modal on the window that carries it and returns at
// once; the work happens when it ends. Mapping by mouse is a drag from the
// program's fields onto a field of the text; by keyboard the user picks a
// field of the text and a field of the program and presses Return (or Map),
// and Delete (or Remove Mapping) takes a mapping away.
//
// A program field is always either in the list of fields still free or the
// mapping of exactly one field of the text.
#pragma once

#include "VLTabularPasteTarget.h"

#include "VLColumnDescription.h"
#include "VLFieldMappingEntry.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariantMap>
#include <QtWidgets/QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class VLAdvancedTextSettingsPanel;
class VLGridView;
class VLProject;

// The string table of the sheet and of its advanced panel.
inline const QString VLTextImportSheetStringsTable = QStringLiteral("VLTextImportSheetStrings");
// The drag type of a program field: its identifier as UTF-8.
inline const QString VLColumnDescriptionDragType = QStringLiteral("application/x-velaro-import-column-description");

class VLTextImportSheetController : public QDialog
{
public:
    enum EntriesToImport : qint32 { ImportTasks = 0, ImportResources = 1 };
    // Delimiter menu items; the first four stand for "\t", " ", ";" and ",".
    enum DelimiterItem : int { DelimiterTab = 0, DelimiterSpace, DelimiterSemicolon, DelimiterComma, DelimiterOther };
    // How much taller the sheet grows to show the preview.
    static constexpr int previewHeight = 170;
    // More fields than any table has columns: a first line with more is no
    // list of fields (a binary file, a wrong delimiter) and maps nothing.
    static constexpr qsizetype maximumFieldCount = 1024;
    // The preview shows the start of a long text; the import reads it all.
    static constexpr qsizetype maximumPreviewLength = 256 * 1024;

    // Open the sheet on the window and return at once (the controller, which
    // deletes itself when the sheet ends), or do nothing and answer none
    // without a project or a window. On OK the tasks or resources of the
    // file are imported at the row, one undo step; a paste goes to the grid
    // when it is a VLTabularPasteTarget, with IsPaste. What the import could
    // not read is shown to the user.
    static VLTextImportSheetController *runTaskImportSheetForURL(
        const QString &path, VLProject *project, qint64 rowIndex, QWidget *window);
    static VLTextImportSheetController *runResourceImportSheetForURL(
        const QString &path, VLProject *project, qint64 rowIndex, QWidget *window);
    // The sheet is carried by the grid's window.
    static VLTextImportSheetController *runTaskPasteSheetForData(
        const QString &text, VLProject *project, VLGridView *gridView);
    static VLTextImportSheetController *runResourcePasteSheetForData(
        const QString &text, VLProject *project, VLGridView *gridView);

    explicit VLTextImportSheetController(QWidget *window);
    ~VLTextImportSheetController() override;

    // ---- Set-up: the project first, then the kind of entries (which fills
    // the program fields), then the file or the pasted text (which maps). ----
    VLProject *project() const { return m_project; }
    void setProject(VLProject *project) { m_project = project; }
    VLGridView *gridView() const;
    void setGridView(VLGridView *gridView);
    qint32 entriesToImport() const { return m_entriesToImport; }
    // 2 and any other value but 1 are tasks.
    void setEntriesToImport(qint32 entries);
    void initTaskFields();
    void initResourceFields();
    const QString &fileURL() const { return m_fileURL; }
    // Reads the file: UTF-8 first, then Windows Latin 1 and Mac OS Roman,
    // selecting the encoding that read it.
    void setFileURL(const QString &path);
    const QString &pboardData() const { return m_pboardData; }
    // A paste: no header line, tab-delimited, mapped by the grid's columns.
    void setPboardData(const QString &text);

    // ---- State ----
    quint64 fileEncoding() const { return m_fileEncoding; }
    const QString &fieldDelimiter() const { return m_fieldDelimiter; }
    const std::optional<QString> &previewDataString() const { return m_previewDataString; }
    const QString &firstLine() const { return m_firstLine; }
    const QList<VLFieldMappingEntry> &fileFields() const { return m_fileFields; }
    // The program fields not mapped yet, by localized title.
    const QList<VLColumnDescriptionPtr> &programFields() const { return m_programFields; }
    qsizetype mappedFieldCount() const;
    // Why the text shows no fields (unreadable, not in the encoding, ...);
    // empty when it does.
    const QString &problemText() const { return m_problemText; }
    double initialHeight() const { return m_initialHeight; }
    // The options of the sheet's settings (VLImportExportOptions): header,
    // delimiter, encoding, the advanced settings that hold a value, and one
    // mapping per field of the text (a null QVariant for an unmapped one).
    QVariantMap options() const;

    // ---- Lookups in the program fields still free ----
    VLColumnDescriptionPtr columnDescWithName(const QString &name) const;
    // Also finds the display column of a value column (VLTaskDuration finds
    // VLTaskDurationString): the export writes the value columns.
    VLColumnDescriptionPtr columnDescWithIdentifier(const QString &identifier) const;

    // ---- Reading and mapping ----
    void updatePreviewData();
    void updatePasteboardData();
    void initFileFields();
    // Maps the free program field to the text's field at the row (a drop, or
    // Return by keyboard); a mapping the row had goes back to the free
    // fields. False when there is no such field or row.
    bool mapProgramField(const QString &identifier, qsizetype row);
    void removeMappingAtRow(qsizetype row);

    // ---- Actions of the controls ----
    void onIncludesHeaderChanged();
    void onFieldDelimiterChanged(int item);
    void onEditFieldDelimiterChanged();
    void onFileEncodingChanged(int item);
    void onButtonTogglePreview();
    void onButtonAdvancedClicked();
    // The panel of the advanced settings, a window-modal sheet of this one;
    // Cancel puts back what it showed when it opened.
    QDialog *advancedPanel() const;

private:
    void buildSheet();
    void buildAdvancedPanel();
    void fillEncodingMenu();
    void selectEncoding(quint64 number);
    // Reads the file in the encoding; false when it cannot be read or does
    // not decode (the problem text then says why).
    bool readFileWithEncoding(quint64 number);
    void showText(const QString &text);
    void setProgramFields(const QList<VLColumnDescriptionPtr> &fields);
    void giveBackProgramField(const VLColumnDescriptionPtr &field);
    void takeProgramField(const VLColumnDescriptionPtr &field);
    QString qualifier() const;
    void reloadFileFieldTable();
    void reloadProgramFieldTable();
    void updateOKButton();
    void showProblem();
    void setTitleOfSheet(const QString &key);
    // Makes the controller on the window for the project and fills the
    // program fields; none without either.
    static VLTextImportSheetController *beginSheet(
        VLProject *project, QWidget *window, qint32 entries, qint64 rowIndex, VLGridView *gridView);
    // Reads the file or the text into the controller (if any) with the
    // setter and opens the sheet.
    static VLTextImportSheetController *openReading(void (VLTextImportSheetController::*read)(const QString &),
        VLTextImportSheetController *controller, const QString &source);
    // The completion of the class methods: the options, then the call.
    void sheetDidEnd(int code);

    qint32 m_entriesToImport = ImportTasks;
    QList<VLColumnDescriptionPtr> m_programFields;
    QList<VLFieldMappingEntry> m_fileFields;
    QString m_fileURL;
    QByteArray m_fileData;
    QString m_pboardData;
    std::optional<QString> m_previewDataString;
    QString m_firstLine;
    quint64 m_fileEncoding = 4;
    QString m_fieldDelimiter = QStringLiteral(";");
    QString m_problemText;
    QString m_readProblem;
    QString m_splitProblem;
    double m_initialHeight = 0;
    VLProject *m_project = nullptr;
    QPointer<QWidget> m_onWindow;
    QPointer<VLGridView> m_gridView;
    qint64 m_rowIndex = 0;
    bool m_isPaste = false;

    // The sheet's controls.
    QLabel *m_titleLabel = nullptr;
    QCheckBox *m_includesHeader = nullptr;
    QComboBox *m_delimiterMenu = nullptr;
    QLineEdit *m_otherDelimiter = nullptr;
    QComboBox *m_encodingMenu = nullptr;
    QTableWidget *m_fileFieldTable = nullptr;
    QListWidget *m_programFieldTable = nullptr;
    QPushButton *m_mapButton = nullptr;
    QPushButton *m_removeMappingButton = nullptr;
    QLabel *m_problemLabel = nullptr;
    QPushButton *m_advancedButton = nullptr;
    QPushButton *m_previewButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QFrame *m_previewSeparator = nullptr;
    QPlainTextEdit *m_preview = nullptr;

    // The advanced panel.
    VLAdvancedTextSettingsPanel *m_advancedPanel = nullptr;
    // What the advanced panel showed when it opened, for its Cancel.
    QVariantMap m_advancedValues;
};
