#include "VLExportPropsController.h"

#include "VLAdvancedTextSettingsPanel.h"
#include "VLContentViewDisplayConfig.h"
#include "VLErrorPopover.h"
#include "VLGridColumn.h"
#include "VLGridViewDisplayConfig.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLSaveImageAccessoryView.h"
#include "VLStringTables.h"
#include "VLUserDefaults.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QImageWriter>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>

namespace
{

QString exportSheetText(const char *key)
{
    return VLStringTables::localizedString(VLExportPropsSheetStringsTable, QString::fromLatin1(key));
}

constexpr int exportSheetIdentifierRole = Qt::UserRole + 1;

void exportSheetSortByLocalizedTitle(QList<VLColumnDescriptionPtr> &fields)
{
    std::stable_sort(fields.begin(), fields.end(), [](const VLColumnDescriptionPtr &a, const VLColumnDescriptionPtr &b) {
        return a->compareLocalizedTitle(*b);
    });
}

QLabel *exportSheetHeading(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void exportSheetSelectData(QComboBox *menu, const QVariant &value)
{
    const int item = menu->findData(value);
    if (item >= 0)
        menu->setCurrentIndex(item);
}

QList<int> exportSheetSelectedRows(const QListWidget *table)
{
    QList<int> rows;
    for (const QListWidgetItem *item : table->selectedItems())
        rows.append(table->row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The list of exported fields. By keyboard: Delete (or Backspace) removes
// the selected fields, Ctrl+Up and Ctrl+Down move them by one row. A drag
// of fields that ends outside the list (dropped nowhere, or anywhere but
// here) asks whether they go: the sheet answers yes and takes them out.
class ExportSheetFieldList : public QListWidget
{
public:
    void setKeyActions(std::function<void()> remove, std::function<void(int)> move)
    {
        m_remove = std::move(remove);
        m_move = std::move(move);
    }
    void setDraggedOut(std::function<void(const QList<int> &)> draggedOut) { m_draggedOut = std::move(draggedOut); }

protected:
    void startDrag(Qt::DropActions supportedActions) override
    {
        const QList<int> rows = exportSheetSelectedRows(this);
        m_droppedHere = false;
        QListWidget::startDrag(supportedActions);
        if (!m_droppedHere && !rows.isEmpty() && m_draggedOut)
            m_draggedOut(rows);
    }
    void dropEvent(QDropEvent *event) override
    {
        m_droppedHere = true;
        QListWidget::dropEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_remove) {
            m_remove();
            return;
        }
        if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && (event->modifiers() & Qt::ControlModifier)
            && m_move) {
            m_move(event->key() == Qt::Key_Up ? -1 : 1);
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_remove;
    std::function<void(int)> m_move;
    std::function<void(const QList<int> &)> m_draggedOut;
    bool m_droppedHere = false;
};

} // namespace

// ---- Opening the sheet ----

VLExportPropsController *VLExportPropsController::runModalSheet(QWidget *window, VLProject *project,
    VLContentViewDisplayConfig *config, VLUserDefaults *defaults, int selectedIndex,
    const VLIndexSet &selectedEntries, const QString &proposedName, ExportAction exportTo)
{
    if (!window || selectedIndex < MPPTab || selectedIndex > PDFTab)
        return nullptr;
    auto *sheet = new VLExportPropsController(window, project, config, !selectedEntries.empty(), defaults);
    sheet->m_exportTo = std::move(exportTo);
    sheet->m_selectedEntries = selectedEntries;
    sheet->m_proposedName = proposedName;
    sheet->initSheetWithTab(selectedIndex);
    connect(sheet, &QDialog::finished, sheet, [sheet](int code) { sheet->sheetDidEnd(code); });
    sheet->open();
    return sheet;
}

VLExportPropsController::VLExportPropsController(
    QWidget *window, VLProject *project, VLContentViewDisplayConfig *config, bool haveSelection, VLUserDefaults *defaults)
    : QDialog(window)
    , m_project(project)
    , m_onWindow(window)
    , m_config(config)
    , m_defaults(defaults)
    , m_haveSelection(haveSelection)
{
    setObjectName(QStringLiteral("VLExportPropsSheet"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildSheet();
    buildAddFieldsPanel();
    buildAdvancedPanel();
}

VLExportPropsController::~VLExportPropsController() = default;

void VLExportPropsController::sheetDidEnd(int code)
{
    VLErrorPopover::closePopover();
    QVariantMap chosen = options();
    VLImportExportOptions::setSelectedEntries(chosen, m_selectedEntries);
    if (code == QDialog::Accepted)
        rememberSettings();
    const ExportAction exportTo = m_exportTo;
    const QString name = m_proposedName;
    QPointer<QWidget> window = m_onWindow;
    deleteLater();
    if (code != QDialog::Accepted || !exportTo || !window)
        return;

    const QString extension = VLImportExportOptions::fileExtension(chosen);
    auto *panel = new QFileDialog(window);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setObjectName(QStringLiteral("VLExportPanel"));
    panel->setWindowTitle(exportSheetText("VLExportPanelTitle"));
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setNameFilter(exportSheetText("VLExportPanelFilter").arg(extension.toUpper(), extension));
    panel->setDefaultSuffix(extension);
    panel->selectFile(name + QLatin1Char('.') + extension);
    panel->setWindowModality(Qt::WindowModal);
    connect(panel, &QFileDialog::finished, panel, [panel, exportTo, chosen, extension](int result) {
        if (result != QDialog::Accepted || panel->selectedFiles().isEmpty())
            return;
        QString path = panel->selectedFiles().constFirst();
        // The format's extension is the only one allowed: another one typed
        // by the user gets it appended, so that the file says what it holds.
        if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) != 0)
            path += QLatin1Char('.') + extension;
        exportTo(path, chosen);
    });
    panel->open();
}

// ---- Building the sheet ----

void VLExportPropsController::buildSheet()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    m_titleLabel = exportSheetHeading(QString());
    m_titleLabel->setObjectName(QStringLiteral("title"));
    m_titleLabel->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_titleLabel);

    m_tabHeader = new VLSimpleTabHeaderView(this);
    m_tabHeader->setObjectName(QStringLiteral("tabHeader"));
    for (const char *title : { "XML", "CSV", "ICS", "OPML", "IMG", "PDF" })
        m_tabHeader->addButtonWithTitle(exportSheetText(title));
    m_tabHeader->setDrawSeparatorAsGradient(false);
    m_tabHeader->setDelegate(this);
    layout->addWidget(m_tabHeader);

    auto *entriesRow = new QHBoxLayout;
    entriesRow->setSpacing(16);
    auto *entriesLabel = new QLabel(exportSheetText("Export"));
    entriesRow->addWidget(entriesLabel);
    m_entries = new QButtonGroup(this);
    const char *entryNames[] = { "allEntries", "visibleEntries", "selectedEntries" };
    const char *entryKeys[] = { "AllEntries", "VisibleEntries", "SelectedEntries" };
    for (int row = AllEntries; row <= SelectedEntries; ++row) {
        auto *button = new QRadioButton(exportSheetText(entryKeys[row]));
        button->setObjectName(QString::fromLatin1(entryNames[row]));
        m_entries->addButton(button, row);
        m_entryButtons.append(button);
        entriesRow->addWidget(button);
    }
    entriesLabel->setBuddy(m_entryButtons.constFirst());
    entriesRow->addStretch(1);
    layout->addLayout(entriesRow);

    m_csvView = buildCSVView();
    m_icalView = buildICalView();
    m_imageView = buildImageView();
    m_pdfView = buildPDFView();
    // MPP and XML have a version menu each, filled but not shown: their
    // first item is the format written.
    m_mppView = buildFormatMenuView(QStringLiteral("mppView"), QStringLiteral("mppVersion"),
        { "MPP2003", "MPP2007", "MPP2010", "MPP2013" }, &m_mppVersionMenu);
    m_xmlView = buildFormatMenuView(QStringLiteral("xmlView"), QStringLiteral("xmlFlavour"),
        { "XMLProject", "XMLPrimaveraP6" }, &m_xmlFlavourMenu);
    m_mppView->hide();
    m_xmlView->hide();
    // The settings of every tab share one place as large as the largest of
    // them, so that the sheet keeps its size whichever tab is chosen; a tab
    // without settings shows that place empty.
    m_settingsStack = new QStackedWidget(this);
    m_settingsStack->setObjectName(QStringLiteral("settings"));
    m_settingsStack->addWidget(new QWidget(m_settingsStack));
    for (QWidget *view : { m_csvView, m_icalView, m_imageView, m_pdfView })
        m_settingsStack->addWidget(view);
    layout->addWidget(m_settingsStack, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(exportSheetText("Cancel"));
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_cancelButton->setAutoDefault(false);
    m_okButton = new QPushButton(exportSheetText("Next"));
    m_okButton->setObjectName(QStringLiteral("ok"));
    m_okButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_okButton, &QPushButton::clicked, this, [this] { onBtnOKClicked(); });
    setMinimumWidth(520);
}

QWidget *VLExportPropsController::buildCSVView()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("csvView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_includesHeader = new QCheckBox(exportSheetText("IncludesHeader"));
    m_includesHeader->setObjectName(QStringLiteral("includesHeader"));
    layout->addWidget(m_includesHeader);

    const VLTextSettingsRow row = VLMakeTextSettingsRow(exportSheetText("FieldDelimiter"),
        { exportSheetText("FieldDelimiterTab"), exportSheetText("FieldDelimiterSpace"), QStringLiteral(";"),
            QStringLiteral(","), exportSheetText("FieldDelimiterOther") },
        exportSheetText("OtherDelimiterAccessibleName"), exportSheetText("FileEncoding"));
    QHBoxLayout *settings = row.layout;
    m_delimiterMenu = row.delimiterMenu;
    connect(m_delimiterMenu, &QComboBox::activated, this, [this](int item) { onFieldDelimiterChanged(item); });
    m_otherDelimiter = row.otherDelimiter;
    m_otherDelimiter->setFixedWidth(48);
    connect(m_otherDelimiter, &QLineEdit::textEdited, this, [this] { onEditFieldDelimiterChanged(); });
    m_encodingMenu = row.encodingMenu;
    layout->addLayout(settings);

    auto *fieldsLabel = new QLabel(exportSheetText("ExportedFields"));
    layout->addWidget(fieldsLabel);
    m_exportFieldTable = new ExportSheetFieldList;
    m_exportFieldTable->setObjectName(QStringLiteral("exportFields"));
    m_exportFieldTable->setAccessibleName(exportSheetText("ExportedFields"));
    m_exportFieldTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Reordering by drag within the list: drops land between rows only.
    m_exportFieldTable->setDragDropMode(QAbstractItemView::InternalMove);
    m_exportFieldTable->setDefaultDropAction(Qt::MoveAction);
    m_exportFieldTable->setDragDropOverwriteMode(false);
    m_exportFieldTable->setMinimumHeight(180);
    fieldsLabel->setBuddy(m_exportFieldTable);
    connect(m_exportFieldTable->model(), &QAbstractItemModel::rowsMoved, this, [this] { syncExportFieldsFromTable(); });
    connect(m_exportFieldTable, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_exportFieldTable->selectedItems().isEmpty())
            m_removeButton->setEnabled(true);
    });
    static_cast<ExportSheetFieldList *>(m_exportFieldTable)->setKeyActions([this] { onBtnRemoveColumnsClicked(); },
        [this](int step) {
            const QList<int> rows = exportSheetSelectedRows(m_exportFieldTable);
            if (rows.isEmpty())
                return;
            moveFieldsAtRows(rows, step < 0 ? std::max(0, rows.constFirst() - 1)
                                            : std::min<int>(m_exportFields.size(), rows.constLast() + 2));
        });
    static_cast<ExportSheetFieldList *>(m_exportFieldTable)->setDraggedOut([this](const QList<int> &rows) {
        shouldDeleteFieldsAtRows(m_exportFieldTable, rows);
    });
    layout->addWidget(m_exportFieldTable, 1);

    auto *fieldButtons = new QHBoxLayout;
    m_addButton = new QPushButton(QStringLiteral("+"));
    m_addButton->setObjectName(QStringLiteral("addFields"));
    m_addButton->setToolTip(exportSheetText("AddField"));
    m_addButton->setAccessibleName(exportSheetText("AddField"));
    m_addButton->setAutoDefault(false);
    m_removeButton = new QPushButton(QStringLiteral("−"));
    m_removeButton->setObjectName(QStringLiteral("removeFields"));
    m_removeButton->setToolTip(exportSheetText("RemovesSelectedFields"));
    m_removeButton->setAccessibleName(exportSheetText("RemovesSelectedFields"));
    m_removeButton->setAutoDefault(false);
    for (QPushButton *button : { m_addButton, m_removeButton })
        button->setFixedWidth(button->sizeHint().height() + 8);
    m_advancedButton = new QPushButton(exportSheetText("Advanced"));
    m_advancedButton->setObjectName(QStringLiteral("advanced"));
    m_advancedButton->setAutoDefault(false);
    connect(m_addButton, &QPushButton::clicked, this, [this] { onBtnAddColumnsClicked(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { onBtnRemoveColumnsClicked(); });
    connect(m_advancedButton, &QPushButton::clicked, this, [this] { onButtonAdvancedClicked(); });
    fieldButtons->addWidget(m_addButton);
    fieldButtons->addWidget(m_removeButton);
    fieldButtons->addStretch(1);
    fieldButtons->addWidget(m_advancedButton);
    layout->addLayout(fieldButtons);
    return view;
}

QWidget *VLExportPropsController::buildFormatMenuView(
    const QString &name, const QString &menuName, std::initializer_list<const char *> keys, QComboBox **menu)
{
    auto *view = new QWidget(this);
    view->setObjectName(name);
    auto *form = new QFormLayout(view);
    form->setContentsMargins(0, 0, 0, 0);
    *menu = new QComboBox;
    (*menu)->setObjectName(menuName);
    for (const char *key : keys)
        (*menu)->addItem(exportSheetText(key));
    form->addRow(exportSheetText("Format"), *menu);
    return view;
}

QWidget *VLExportPropsController::buildICalView()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("icsView"));
    auto *form = new QFormLayout(view);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_eventTypeMenu = new QComboBox;
    m_eventTypeMenu->setObjectName(QStringLiteral("eventType"));
    m_eventTypeMenu->setToolTip(exportSheetText("EventTypeTooltip"));
    for (const char *key : { "ICSTasksAutomatically", "ICSTasksStandardEvents", "ICSTasksAllDayEvents" })
        m_eventTypeMenu->addItem(exportSheetText(key));
    m_resourceMenu = new QComboBox;
    m_resourceMenu->setObjectName(QStringLiteral("eventsFor"));
    m_resourceMenu->setToolTip(exportSheetText("EventsForTooltip"));
    form->addRow(exportSheetText("EventType"), m_eventTypeMenu);
    form->addRow(exportSheetText("EventsFor"), m_resourceMenu);
    return view;
}

QWidget *VLExportPropsController::buildImageView()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("imageView"));
    auto *form = new QFormLayout(view);
    form->setContentsMargins(0, 0, 0, 0);
    m_imageFormatMenu = new QComboBox;
    m_imageFormatMenu->setObjectName(QStringLiteral("imageFormat"));
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (const VLSaveImageAccessoryView::ImageFormat &format : VLSaveImageAccessoryView::imageFormats())
        if (writable.contains(QByteArray(format.extension)))
            m_imageFormatMenu->addItem(exportSheetText(format.key), format.tag);
    form->addRow(exportSheetText("Format"), m_imageFormatMenu);
    return view;
}

QWidget *VLExportPropsController::buildPDFView()
{
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("pdfView"));
    auto *form = new QFormLayout(view);
    form->setContentsMargins(0, 0, 0, 0);
    m_usePrintSettings = new QRadioButton(exportSheetText("UsePrintSettings"));
    m_usePrintSettings->setObjectName(QStringLiteral("usePrintSettings"));
    m_useSinglePage = new QRadioButton(exportSheetText("UseSinglePage"));
    m_useSinglePage->setObjectName(QStringLiteral("useSinglePage"));
    auto *layouts = new QButtonGroup(view);
    layouts->addButton(m_usePrintSettings);
    layouts->addButton(m_useSinglePage);
    form->addRow(exportSheetText("PageLayout"), m_usePrintSettings);
    form->addRow(QString(), m_useSinglePage);
    return view;
}

void VLExportPropsController::buildAddFieldsPanel()
{
    m_addFieldsPanel = new QDialog(this);
    m_addFieldsPanel->setObjectName(QStringLiteral("addFieldsPanel"));
    m_addFieldsPanel->setWindowModality(Qt::WindowModal);
    m_addFieldsPanel->setWindowTitle(exportSheetText("VLAddColumnsSheetTitle"));
    auto *layout = new QVBoxLayout(m_addFieldsPanel);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(exportSheetHeading(exportSheetText("VLAddColumnsSheetTitle")));
    m_availableFieldTable = new QListWidget;
    m_availableFieldTable->setObjectName(QStringLiteral("availableFields"));
    m_availableFieldTable->setAccessibleName(exportSheetText("VLAddColumnsSheetTitle"));
    m_availableFieldTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_availableFieldTable->setMinimumSize(280, 300);
    layout->addWidget(m_availableFieldTable, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(exportSheetText("Cancel"));
    cancel->setObjectName(QStringLiteral("addFieldsCancel"));
    cancel->setAutoDefault(false);
    m_addFieldsOK = new QPushButton(exportSheetText("OK"));
    m_addFieldsOK->setObjectName(QStringLiteral("addFieldsOK"));
    m_addFieldsOK->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_addFieldsOK);
    layout->addLayout(buttons);
    connect(m_addFieldsOK, &QPushButton::clicked, m_addFieldsPanel, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, m_addFieldsPanel, &QDialog::reject);
    connect(m_availableFieldTable, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_availableFieldTable->selectedItems().isEmpty())
            m_addFieldsOK->setEnabled(true);
    });
    connect(m_availableFieldTable, &QListWidget::itemActivated, m_addFieldsPanel, &QDialog::accept);
    connect(m_addFieldsPanel, &QDialog::finished, this, [this](int code) {
        if (code == QDialog::Accepted)
            addFieldsAtRows(exportSheetSelectedRows(m_availableFieldTable));
    });
}

void VLExportPropsController::buildAdvancedPanel()
{
    // Its values are read when the options are built; Cancel only closes.
    m_advancedPanel = new VLAdvancedTextSettingsPanel(this, exportSheetText("OK"), exportSheetText("Cancel"));
}

// ---- Preparing the sheet and its tabs ----

void VLExportPropsController::initSheetWithTab(int index)
{
    m_selectedIndex = std::clamp(index, int(MPPTab), int(PDFTab));
    if (m_selectedIndex > MPPTab)
        m_tabHeader->setSelectedButton(m_selectedIndex - 1);
    // A view without rows (neither tasks nor resources) has no table to
    // write as text and no picture of its own here.
    if (!m_config || m_config->filterType() == VLNoFilterType)
        for (const int tab : { CSVTab, ImageTab, PDFTab })
            m_tabHeader->setVisible(false, tab - 1);
    initPropsView();
}

void VLExportPropsController::tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int tab)
{
    m_selectedIndex = tab + 1;
    initPropsView();
}

void VLExportPropsController::initPropsView()
{
    VLErrorPopover::closePopover();
    QWidget *view = nullptr;
    switch (m_selectedIndex) {
    case CSVTab:
        initCSV();
        view = m_csvView;
        break;
    case ICalTab:
        initICal();
        view = m_icalView;
        break;
    case ImageTab:
        initImages();
        view = m_imageView;
        break;
    case PDFTab:
        initPDF();
        view = m_pdfView;
        break;
    case OPMLTab:
        m_okButton->setEnabled(true);
        break;
    default:
        // MPP and XML have no settings to show.
        m_okButton->setEnabled(true);
        break;
    }
    m_settingsStack->setCurrentWidget(view ? view : m_settingsStack->widget(0));

    const VLFilterType filterType = m_config ? m_config->filterType() : VLNoFilterType;
    const char *title = "VLExportPropsTitleProject";
    bool visible = false;
    bool selected = false;
    int chosen = AllEntries;
    switch (m_selectedIndex) {
    case CSVTab:
        title = filterType == VLTaskFilterType ? "VLExportPropsTitleTasks" : "VLExportPropsTitleResources";
        visible = filterType != VLNoFilterType;
        selected = visible && m_haveSelection;
        break;
    case ICalTab:
        title = "VLExportPropsTitleTasks";
        visible = filterType == VLTaskFilterType;
        selected = visible && m_haveSelection;
        break;
    case OPMLTab:
        title = "VLExportPropsTitleTasks";
        break;
    case ImageTab:
    case PDFTab:
        title = "VLExportPropsTitleView";
        visible = true;
        chosen = VisibleEntries;
        break;
    default:
        break;
    }
    m_entryButtons[AllEntries]->setEnabled(chosen == AllEntries);
    m_entryButtons[VisibleEntries]->setEnabled(visible);
    m_entryButtons[SelectedEntries]->setEnabled(selected);
    m_entryButtons[chosen]->setChecked(true);
    const QVariantMap remembered = rememberedSettings(m_selectedIndex);
    if (const int entries = remembered.value(QStringLiteral("Entries"), -1).toInt();
        entries >= AllEntries && entries <= SelectedEntries && m_entryButtons[entries]->isEnabled())
        m_entryButtons[entries]->setChecked(true);
    m_titleLabel->setText(exportSheetText(title));
    setWindowTitle(m_titleLabel->text());
    adjustSize();
}

void VLExportPropsController::initCSV()
{
    const QVariantMap remembered = rememberedSettings(CSVTab);
    m_includesHeader->setChecked(remembered.value(VLMappingInfoIncludeHeaderKey, true).toBool());
    const int delimiterItem = std::clamp(remembered.value(QStringLiteral("DelimiterItem"), int(DelimiterSemicolon)).toInt(),
        int(DelimiterTab), int(DelimiterOther));
    m_delimiterMenu->setCurrentIndex(delimiterItem);
    m_fieldDelimiter = QStringLiteral(";");
    onFieldDelimiterChanged(delimiterItem);
    if (delimiterItem == DelimiterOther) {
        m_fieldDelimiter = remembered.value(VLMappingInfoTextDelimiterKey, m_fieldDelimiter).toString();
        m_otherDelimiter->setText(m_fieldDelimiter);
    }
    m_encodingMenu->setCurrentIndex(0);
    exportSheetSelectData(m_encodingMenu,
        QVariant::fromValue<quint64>(remembered.value(VLMappingInfoTextEncodingKey, VLImportExportOptions::VLUTF8StringEncoding).toULongLong()));

    m_exportFields.clear();
    m_availableFields.clear();
    auto *grid = dynamic_cast<VLGridViewDisplayConfig *>(m_config);
    if (grid && grid->hasTables()) {
        m_availableFields = grid->sortedStandardColumns();
        m_exportFields = grid->columnsForTableWithName(grid->currentTableName()).value_or(QList<VLColumnDescriptionPtr>());
    } else if (m_config && m_project) {
        VLPresentation &presentation = VLPresentation::of(*m_project);
        if (m_config->filterType() == VLTaskFilterType)
            m_availableFields = presentation.taskColumns().sortedColumns();
        else if (m_config->filterType() == VLResourceFilterType)
            m_availableFields = presentation.resourceColumns().sortedColumns();
        m_exportFields = m_availableFields;
    }
    // The fields confirmed last time for this kind of entries, in their
    // order, where the view offers them.
    if (const QStringList fields = remembered.value(QStringLiteral("Fields")).toStringList();
        !fields.isEmpty() && remembered.value(VLMappingInfoEntryTypeKey).toInt() == int(m_config && m_config->filterType() == VLResourceFilterType)) {
        QList<VLColumnDescriptionPtr> all = m_exportFields + m_availableFields;
        QList<VLColumnDescriptionPtr> chosen;
        for (const QString &identifier : fields) {
            auto found = std::find_if(all.cbegin(), all.cend(), [&](const VLColumnDescriptionPtr &d) { return d->identifier() == identifier; });
            if (found != all.cend() && !chosen.contains(*found))
                chosen.append(*found);
        }
        if (!chosen.isEmpty())
            m_exportFields = chosen;
        m_availableFields = all;
        exportSheetSortByLocalizedTitle(m_availableFields);
    }
    // A field is offered only when it is not exported already, and once.
    QSet<QString> taken;
    for (const VLColumnDescriptionPtr &field : std::as_const(m_exportFields))
        taken.insert(field->identifier());
    m_availableFields.removeIf([&taken](const VLColumnDescriptionPtr &field) {
        if (taken.contains(field->identifier()))
            return true;
        taken.insert(field->identifier());
        return false;
    });
    reloadFieldTables();

    m_advancedPanel->setValues(remembered);
    updateFieldButtons();
    m_removeButton->setEnabled(false);
}

void VLExportPropsController::initICal()
{
    m_resourceMenu->clear();
    m_resourceMenu->addItem(exportSheetText("ICSResourcesAll"), qint64(-1));
    m_resourceMenu->insertSeparator(1);
    if (m_project)
        for (const VLResource *resource : m_project->resourceList().resourcesSortedByName())
            if (resource->type() == VLResourceKind::Work && !resource->assignments().isEmpty())
                m_resourceMenu->addItem(resource->name(), resource->resourceId());
    const QVariantMap remembered = rememberedSettings(ICalTab);
    m_eventTypeMenu->setCurrentIndex(std::clamp(remembered.value(VLMappingInfoICalTasksKey, 0).toInt(), 0, 2));
    m_resourceMenu->setCurrentIndex(0);
    exportSheetSelectData(m_resourceMenu, remembered.value(VLMappingInfoICalResourcesKey, qint64(-1)).toLongLong());
    m_okButton->setEnabled(true);
}

void VLExportPropsController::initImages()
{
    m_imageFormatMenu->setCurrentIndex(0);
    exportSheetSelectData(m_imageFormatMenu, 0);
    if (const QVariant tag = rememberedSettings(ImageTab).value(QStringLiteral("ImageTag")); tag.isValid())
        exportSheetSelectData(m_imageFormatMenu, tag.toInt());
    m_okButton->setEnabled(m_imageFormatMenu->count() > 0);
}

void VLExportPropsController::initPDF()
{
    const int layout = rememberedSettings(PDFTab).value(VLMappingInfoPdfPageLayoutKey, int(VLImportExportOptions::PdfPrintSettings)).toInt();
    m_usePrintSettings->setChecked(layout != VLImportExportOptions::PdfSinglePage);
    m_useSinglePage->setChecked(layout == VLImportExportOptions::PdfSinglePage);
    m_okButton->setEnabled(true);
}

// ---- The delimiter ----

void VLExportPropsController::onFieldDelimiterChanged(int item)
{
    VLChooseFieldDelimiter(item, m_otherDelimiter, m_fieldDelimiter);
}

void VLExportPropsController::onEditFieldDelimiterChanged()
{
    m_fieldDelimiter = m_otherDelimiter->text();
}

// ---- The field lists ----

void VLExportPropsController::reloadFieldTables()
{
    const auto fill = [](QListWidget *table, const QList<VLColumnDescriptionPtr> &fields) {
        table->clear();
        for (const VLColumnDescriptionPtr &field : fields) {
            auto *item = new QListWidgetItem(field->caption(), table);
            item->setData(exportSheetIdentifierRole, field->identifier());
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        }
        table->clearSelection();
    };
    fill(m_exportFieldTable, m_exportFields);
    fill(m_availableFieldTable, m_availableFields);
}

void VLExportPropsController::updateFieldButtons()
{
    if (m_selectedIndex == CSVTab)
        m_okButton->setEnabled(!m_exportFields.isEmpty());
    m_addButton->setEnabled(!m_availableFields.isEmpty());
    m_removeButton->setEnabled(!m_exportFieldTable->selectedItems().isEmpty());
}

void VLExportPropsController::syncExportFieldsFromTable()
{
    // The list reordered its rows itself (a drag): the fields follow.
    QList<VLColumnDescriptionPtr> ordered;
    for (int row = 0; row < m_exportFieldTable->count(); ++row) {
        const QString identifier = m_exportFieldTable->item(row)->data(exportSheetIdentifierRole).toString();
        for (const VLColumnDescriptionPtr &field : std::as_const(m_exportFields))
            if (field->identifier() == identifier && !ordered.contains(field))
                ordered.append(field);
    }
    if (ordered.size() == m_exportFields.size())
        m_exportFields = ordered;
}

void VLExportPropsController::addFieldsAtRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int row : std::as_const(rows))
        if (row >= 0 && row < m_availableFields.size())
            m_exportFields.append(m_availableFields.takeAt(row));
    reloadFieldTables();
    updateFieldButtons();
}

void VLExportPropsController::removeFieldsAtRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool removed = false;
    for (const int row : std::as_const(rows)) {
        if (row >= 0 && row < m_exportFields.size()) {
            m_availableFields.append(m_exportFields.takeAt(row));
            removed = true;
        }
    }
    if (!removed)
        return;
    exportSheetSortByLocalizedTitle(m_availableFields);
    reloadFieldTables();
    updateFieldButtons();
}

void VLExportPropsController::moveFieldsAtRows(QList<int> rows, int targetRow)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return row < 0 || row >= m_exportFields.size(); });
    if (rows.isEmpty())
        return;
    targetRow = std::clamp<int>(targetRow, 0, m_exportFields.size());
    QList<VLColumnDescriptionPtr> moved;
    for (const int row : std::as_const(rows))
        moved.append(m_exportFields.at(row));
    targetRow -= int(std::count_if(rows.cbegin(), rows.cend(), [targetRow](int row) { return row < targetRow; }));
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        m_exportFields.removeAt(*row);
    for (qsizetype i = 0; i < moved.size(); ++i)
        m_exportFields.insert(targetRow + i, moved.at(i));
    reloadFieldTables();
    for (qsizetype i = 0; i < moved.size(); ++i)
        m_exportFieldTable->item(int(targetRow + i))->setSelected(true);
    m_exportFieldTable->setCurrentRow(targetRow, QItemSelectionModel::NoUpdate);
    updateFieldButtons();
}

void VLExportPropsController::onBtnAddColumnsClicked()
{
    m_availableFieldTable->clearSelection();
    m_addFieldsOK->setEnabled(false);
    m_addFieldsPanel->open();
    m_availableFieldTable->setFocus();
}

bool VLExportPropsController::shouldDeleteFieldsAtRows(const QListWidget *table, const QList<int> &rows)
{
    if (table != m_exportFieldTable)
        return false;
    removeFieldsAtRows(rows);
    return true;
}

void VLExportPropsController::onBtnRemoveColumnsClicked()
{
    removeFieldsAtRows(exportSheetSelectedRows(m_exportFieldTable));
}

void VLExportPropsController::onButtonAdvancedClicked()
{
    m_advancedPanel->open();
}

QDialog *VLExportPropsController::advancedPanel() const
{
    return m_advancedPanel;
}

// ---- Ending ----

bool VLExportPropsController::validateProps()
{
    if (m_selectedIndex == CSVTab && m_exportFields.isEmpty()) {
        VLErrorPopover::showRelativeToRect(m_exportFieldTable->viewport()->rect(), m_exportFieldTable->viewport(),
            exportSheetText("NoFieldsToExport"));
        return false;
    }
    // An empty delimiter would run the fields of a line together.
    if (m_selectedIndex == CSVTab && m_delimiterMenu->currentIndex() == DelimiterOther && m_otherDelimiter->text().isEmpty()) {
        VLErrorPopover::showRelativeToRect(m_otherDelimiter->rect(), m_otherDelimiter, exportSheetText("NoFieldDelimiter"));
        m_otherDelimiter->setFocus();
        return false;
    }
    VLErrorPopover::closePopover();
    return true;
}

void VLExportPropsController::onBtnOKClicked()
{
    if (validateProps())
        accept();
}

QVariantMap VLExportPropsController::options() const
{
    QVariantMap options;
    const int entries = m_entries->checkedId();
    options.insert(VLMappingInfoExportTypeKey,
        entries == SelectedEntries ? int(VLImportExportOptions::ExportSelected)
            : entries == VisibleEntries ? int(VLImportExportOptions::ExportVisible)
                                        : int(VLImportExportOptions::ExportAll));
    options.insert(VLMappingInfoEntryTypeKey, int(VLImportExportOptions::EntryTasks));
    switch (m_selectedIndex) {
    case MPPTab:
        options.insert(VLMappingInfoFileExtensionKey, QStringLiteral("mpp"));
        options.insert(VLMappingInfoFileFormatKey, std::max(0, m_mppVersionMenu->currentIndex()));
        break;
    case XMLTab:
        options.insert(VLMappingInfoFileExtensionKey, QStringLiteral("xml"));
        options.insert(VLMappingInfoFileFormatKey, std::max(0, m_xmlFlavourMenu->currentIndex()));
        break;
    case CSVTab: {
        options.insert(VLMappingInfoFileExtensionKey, QStringLiteral("csv"));
        options.insert(VLMappingInfoIncludeHeaderKey, m_includesHeader->isChecked());
        // Text still being typed into the delimiter field counts.
        options.insert(VLMappingInfoTextDelimiterKey,
            m_delimiterMenu->currentIndex() == DelimiterOther ? m_otherDelimiter->text() : m_fieldDelimiter);
        options.insert(VLMappingInfoTextEncodingKey, uint(m_encodingMenu->currentData().value<quint64>()));
        m_advancedPanel->insertOptions(options);
        QVariantList mappings;
        for (const VLColumnDescriptionPtr &field : m_exportFields)
            mappings.append(VLImportExportOptions::exportedColumnIdentifier(field->identifier()));
        options.insert(VLMappingInfoFieldMappingListKey, mappings);
        if (m_config && m_config->filterType() == VLResourceFilterType)
            options.insert(VLMappingInfoEntryTypeKey, int(VLImportExportOptions::EntryResources));
        break;
    }
    case ICalTab:
        options.insert(VLMappingInfoFileExtensionKey, QStringLiteral("ics"));
        options.insert(VLMappingInfoICalTasksKey, std::max(0, m_eventTypeMenu->currentIndex()));
        options.insert(VLMappingInfoICalResourcesKey, m_resourceMenu->currentIndex() <= 0 ? qint64(-1) : m_resourceMenu->currentData().toLongLong());
        break;
    case OPMLTab:
        options.insert(VLMappingInfoFileExtensionKey, QStringLiteral("opml"));
        break;
    case ImageTab:
        options.insert(VLMappingInfoFileExtensionKey, VLSaveImageAccessoryView::extensionForTag(m_imageFormatMenu->currentData().toInt()));
        break;
    case PDFTab:
        options.insert(VLMappingInfoFileExtensionKey, QStringLiteral("pdf"));
        options.insert(VLMappingInfoPdfPageLayoutKey,
            int(m_usePrintSettings->isChecked() ? VLImportExportOptions::PdfPrintSettings : VLImportExportOptions::PdfSinglePage));
        break;
    default:
        break;
    }
    return options;
}

// ---- Remembered settings ----

QVariantMap VLExportPropsController::rememberedSettings(int index) const
{
    if (!m_defaults)
        return {};
    return m_defaults->objectForKey(VLDefaultsExportSheetSettingsKey).toMap().value(QString::number(index)).toMap();
}

void VLExportPropsController::rememberSettings() const
{
    if (!m_defaults)
        return;
    QVariantMap settings = options();
    settings.remove(VLMappingInfoSelectedEntriesKey);
    settings.insert(QStringLiteral("Entries"), m_entries->checkedId());
    if (m_selectedIndex == CSVTab) {
        settings.insert(QStringLiteral("DelimiterItem"), m_delimiterMenu->currentIndex());
        QStringList fields;
        for (const VLColumnDescriptionPtr &field : m_exportFields)
            fields.append(field->identifier());
        settings.insert(QStringLiteral("Fields"), fields);
        settings.insert(VLMappingInfoTextEncodingKey, qulonglong(m_encodingMenu->currentData().value<quint64>()));
    } else if (m_selectedIndex == ImageTab) {
        settings.insert(QStringLiteral("ImageTag"), m_imageFormatMenu->currentData().toInt());
    }
    QVariantMap all = m_defaults->objectForKey(VLDefaultsExportSheetSettingsKey).toMap();
    all.insert(QString::number(m_selectedIndex), settings);
    m_defaults->setObject(all, VLDefaultsExportSheetSettingsKey);
}
