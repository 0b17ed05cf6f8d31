#include "VLTextImportSheetController.h"

#include "VLAdvancedTextSettingsPanel.h"
#include "VLCSVParser.h"
#include "VLError.h"
#include "VLErrorPopover.h"
#include "VLGridColumn.h"
#include "VLGridView.h"
#include "VLImportExportOptions.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLSharedColors.h"
#include "VLStringExtensions.h"
#include "VLStringTables.h"
#include "VLUserInteraction.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace
{

QString importSheetText(const char *key)
{
    return VLStringTables::localizedString(VLTextImportSheetStringsTable, QString::fromLatin1(key));
}

// By localized title, and fields of one title by identifier: the order of
// the catalogue's sorted columns, so that a field given back returns to the
// place it had.
void sortByLocalizedTitle(QList<VLColumnDescriptionPtr> &fields)
{
    std::stable_sort(
        fields.begin(), fields.end(), [](const VLColumnDescriptionPtr &a, const VLColumnDescriptionPtr &b) {
            if (a->compareLocalizedTitle(*b))
                return true;
            return !b->compareLocalizedTitle(*a) && a->identifier() < b->identifier();
        });
}

// Roles of the tables' items beside the text.
constexpr int importSheetIdentifierRole = Qt::UserRole + 1;

// The rounded badge of a program field: filled with the light accent and
// outlined in the accent; on the mapped column of the text's fields only
// where a field is mapped, with the mark that removes the mapping.
class ImportSheetBadgeDelegate : public QStyledItemDelegate
{
public:
    ImportSheetBadgeDelegate(QObject *parent, bool removable, std::function<void(int row)> remove)
        : QStyledItemDelegate(parent)
        , m_removable(removable)
        , m_remove(std::move(remove))
    {
    }

    // Where the remove mark sits in a cell.
    static QRectF removeMarkRect(const QRectF &cell)
    {
        const qreal side = std::min<qreal>(cell.height() - 6, 14);
        return QRectF(cell.right() - side - 6, cell.center().y() - side / 2, side, side);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        // The row's background and selection as the style draws them.
        QStyledItemDelegate::paint(painter, plain, index);
        const bool dropTarget = index.data(dropTargetRole).toBool();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        if (!text.isEmpty()) {
            const QRectF badge = QRectF(option.rect).adjusted(3, 2, -3, -2);
            const qreal radius = std::floor(badge.height() / 2);
            painter->setPen(QPen(VLAccentColor(), 1.5));
            painter->setBrush(VLLightSelectionColor());
            painter->drawRoundedRect(badge, radius, radius);
            QRectF textRect = badge.adjusted(radius / 2 + 4, 0, -(radius / 2 + 4), 0);
            if (m_removable) {
                const QRectF mark = removeMarkRect(option.rect);
                textRect.setRight(mark.left() - 4);
                painter->setPen(QPen(VLTextColor(), 1.5, Qt::SolidLine, Qt::RoundCap));
                const QRectF cross = mark.adjusted(3.5, 3.5, -3.5, -3.5);
                painter->drawLine(cross.topLeft(), cross.bottomRight());
                painter->drawLine(cross.topRight(), cross.bottomLeft());
            }
            painter->setPen(VLTextColor());
            painter->setFont(option.font);
            painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                option.fontMetrics.elidedText(text, Qt::ElideRight, int(textRect.width())));
        }
        if (dropTarget) {
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(QPen(VLAccentColor(), 1.5));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height() + 6, option.fontMetrics.height() + 10));
        return size;
    }

    bool editorEvent(
        QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        if (m_removable && event->type() == QEvent::MouseButtonRelease && !index.data().toString().isEmpty()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton && removeMarkRect(option.rect).contains(mouse->position())) {
                m_remove(index.row());
                return true;
            }
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    static constexpr int dropTargetRole = Qt::UserRole + 2;

private:
    bool m_removable;
    std::function<void(int row)> m_remove;
};

// The program fields: the drag source, and Return maps the current one.
class ImportSheetProgramFieldList : public QListWidget
{
public:
    explicit ImportSheetProgramFieldList(std::function<void()> map)
        : m_map(std::move(map))
    {
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
        setDefaultDropAction(Qt::LinkAction);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    QStringList mimeTypes() const override { return { VLColumnDescriptionDragType }; }
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        if (items.isEmpty())
            return nullptr;
        auto *data = new QMimeData;
        data->setData(VLColumnDescriptionDragType, items.first()->data(importSheetIdentifierRole).toString().toUtf8());
        return data;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::LinkAction; }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return maps rather than confirming the sheet.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            m_map();
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_map;
};

// The text's fields: drops of a program field onto a row map it; Delete and
// Backspace remove the current row's mapping.
class ImportSheetFileFieldTable : public QTableWidget
{
public:
    ImportSheetFileFieldTable(std::function<bool(const QString &, int)> drop, std::function<void(int)> remove)
        : m_drop(std::move(drop))
        , m_remove(std::move(remove))
    {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasFormat(VLColumnDescriptionDragType))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        const int row = event->mimeData()->hasFormat(VLColumnDescriptionDragType)
            ? indexAt(event->position().toPoint()).row()
            : -1;
        setDropRow(row);
        if (row < 0) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
    void dragLeaveEvent(QDragLeaveEvent *event) override
    {
        setDropRow(-1);
        event->accept();
    }
    void dropEvent(QDropEvent *event) override
    {
        setDropRow(-1);
        const int row = indexAt(event->position().toPoint()).row();
        if (row < 0 || !event->mimeData()->hasFormat(VLColumnDescriptionDragType)) {
            event->ignore();
            return;
        }
        // A field that is no longer free (dropped twice) maps nothing.
        if (!m_drop(QString::fromUtf8(event->mimeData()->data(VLColumnDescriptionDragType)), row)) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && currentRow() >= 0) {
            m_remove(currentRow());
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    void setDropRow(int row)
    {
        if (row == m_dropRow)
            return;
        for (const int marked : { m_dropRow, row }) {
            if (marked >= 0 && marked < rowCount()) {
                for (int column = 0; column < columnCount(); ++column) {
                    if (QTableWidgetItem *cell = item(marked, column))
                        cell->setData(ImportSheetBadgeDelegate::dropTargetRole, marked == row);
                }
            }
        }
        m_dropRow = row;
    }

    std::function<bool(const QString &, int)> m_drop;
    std::function<void(int)> m_remove;
    int m_dropRow = -1;
};

QLabel *importSheetHeading(const char *key)
{
    auto *label = new QLabel(importSheetText(key));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// ---- Opening the sheet ----

VLTextImportSheetController::VLTextImportSheetController(QWidget *window)
    : QDialog(window)
    , m_onWindow(window)
{
    setWindowModality(Qt::WindowModal);
    buildSheet();
    buildAdvancedPanel();
}

VLTextImportSheetController::~VLTextImportSheetController() = default;

VLTextImportSheetController *VLTextImportSheetController::beginSheet(
    VLProject *project, QWidget *window, qint32 entries, qint64 rowIndex, VLGridView *gridView)
{
    if (!project || !window)
        return nullptr;
    auto *controller = new VLTextImportSheetController(window);
    controller->setProject(project);
    controller->m_rowIndex = rowIndex;
    if (gridView)
        controller->setGridView(gridView);
    // The program fields before the text: the automatic mapping looks in
    // them.
    controller->setEntriesToImport(entries);
    connect(controller, &QDialog::finished, controller, [controller](int code) { controller->sheetDidEnd(code); });
    return controller;
}

VLTextImportSheetController *VLTextImportSheetController::openReading(
    void (VLTextImportSheetController::*read)(const QString &), VLTextImportSheetController *controller,
    const QString &source)
{
    if (controller) {
        (controller->*read)(source);
        controller->open();
    }
    return controller;
}

VLTextImportSheetController *VLTextImportSheetController::runTaskImportSheetForURL(
    const QString &path, VLProject *project, qint64 rowIndex, QWidget *window)
{
    return openReading(
        &VLTextImportSheetController::setFileURL, beginSheet(project, window, ImportTasks, rowIndex, nullptr), path);
}

VLTextImportSheetController *VLTextImportSheetController::runResourceImportSheetForURL(
    const QString &path, VLProject *project, qint64 rowIndex, QWidget *window)
{
    return openReading(&VLTextImportSheetController::setFileURL,
        beginSheet(project, window, ImportResources, rowIndex, nullptr), path);
}

VLTextImportSheetController *VLTextImportSheetController::runTaskPasteSheetForData(
    const QString &text, VLProject *project, VLGridView *gridView)
{
    return openReading(&VLTextImportSheetController::setPboardData,
        beginSheet(project, gridView ? gridView->window() : nullptr, ImportTasks, 0, gridView), text);
}

VLTextImportSheetController *VLTextImportSheetController::runResourcePasteSheetForData(
    const QString &text, VLProject *project, VLGridView *gridView)
{
    return openReading(&VLTextImportSheetController::setPboardData,
        beginSheet(project, gridView ? gridView->window() : nullptr, ImportResources, 0, gridView), text);
}

void VLTextImportSheetController::sheetDidEnd(int code)
{
    VLErrorPopover::closePopover();
    QVariantMap sheetOptions = options();
    if (m_isPaste)
        sheetOptions.insert(VLMappingInfoIsPasteKey, true);
    hide();
    deleteLater();
    // A window closed meanwhile takes its document along: nothing to import
    // into.
    if (code != QDialog::Accepted || !m_onWindow || !m_project)
        return;

    VLError error;
    if (m_isPaste) {
        if (auto *target = dynamic_cast<VLTabularPasteTarget *>(m_gridView.data()))
            target->peformPasteOfTabularData(m_pboardData, sheetOptions);
    } else if (m_entriesToImport == ImportResources) {
        const QList<std::shared_ptr<VLResource>> resources
            = VLProjectFiles::loadResourcesFromUrl(*m_project, m_fileURL, sheetOptions, m_rowIndex, &error);
        if (!resources.isEmpty())
            m_project->insertResources(resources, m_rowIndex);
    } else {
        VLProjectFiles::loadTasksFromUrl(*m_project, m_fileURL, sheetOptions, m_rowIndex, &error);
    }
    // Lines the import could not read are the user's to know about, also
    // when the others came in.
    if (!error.isNull())
        VLUserInteraction::current()->presentError(error);
}

// ---- The controls ----

void VLTextImportSheetController::buildSheet()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    m_titleLabel = new QLabel;
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_titleLabel->setFont(titleFont);
    layout->addWidget(m_titleLabel);

    m_includesHeader = new QCheckBox(importSheetText("IncludesHeader"));
    m_includesHeader->setObjectName(QStringLiteral("includesHeader"));
    m_includesHeader->setChecked(true);
    connect(m_includesHeader, &QCheckBox::toggled, this, [this] { onIncludesHeaderChanged(); });
    layout->addWidget(m_includesHeader);

    QStringList delimiterTitles;
    for (const char *key : { "FieldDelimiterTab", "FieldDelimiterSpace", "FieldDelimiterSemicolon",
             "FieldDelimiterComma", "FieldDelimiterOther" })
        delimiterTitles << importSheetText(key);
    const VLTextSettingsRow row = VLMakeTextSettingsRow(importSheetText("FieldDelimiter"), delimiterTitles,
        importSheetText("OtherDelimiterAccessibleName"), importSheetText("FileEncoding"));
    QHBoxLayout *settings = row.layout;
    m_delimiterMenu = row.delimiterMenu;
    m_delimiterMenu->setCurrentIndex(DelimiterSemicolon);
    connect(m_delimiterMenu, &QComboBox::activated, this, [this](int item) { onFieldDelimiterChanged(item); });
    m_otherDelimiter = row.otherDelimiter;
    m_otherDelimiter->setEnabled(false);
    m_otherDelimiter->setFixedWidth(m_otherDelimiter->fontMetrics().horizontalAdvance(QStringLiteral("MMMM")) + 16);
    connect(m_otherDelimiter, &QLineEdit::textEdited, this, [this] { onEditFieldDelimiterChanged(); });
    m_encodingMenu = row.encodingMenu;
    connect(m_encodingMenu, &QComboBox::activated, this, [this](int item) { onFileEncodingChanged(item); });
    layout->addLayout(settings);

    layout->addSpacing(4);
    layout->addWidget(importSheetHeading("FieldMapping"));

    auto *tables = new QHBoxLayout;
    tables->setSpacing(16);
    auto *fileSide = new QVBoxLayout;
    auto *fileLabel = new QLabel(importSheetText("FieldsIncludedInTheFile"));
    auto *fileTable = new ImportSheetFileFieldTable(
        [this](const QString &identifier, int row) { return mapProgramField(identifier, row); },
        [this](int row) { removeMappingAtRow(row); });
    m_fileFieldTable = fileTable;
    m_fileFieldTable->setObjectName(QStringLiteral("fileFields"));
    m_fileFieldTable->setAccessibleName(importSheetText("FieldsIncludedInTheFile"));
    m_fileFieldTable->setColumnCount(2);
    m_fileFieldTable->setHorizontalHeaderLabels({ importSheetText("FileFieldName"), importSheetText("MappedField") });
    m_fileFieldTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_fileFieldTable->verticalHeader()->hide();
    m_fileFieldTable->setShowGrid(false);
    m_fileFieldTable->setItemDelegateForColumn(
        1, new ImportSheetBadgeDelegate(m_fileFieldTable, true, [this](int row) { removeMappingAtRow(row); }));
    m_fileFieldTable->verticalHeader()->setDefaultSectionSize(m_fileFieldTable->fontMetrics().height() + 12);
    fileLabel->setBuddy(m_fileFieldTable);
    m_removeMappingButton = new QPushButton(importSheetText("RemoveMapping"));
    m_removeMappingButton->setObjectName(QStringLiteral("removeMapping"));
    m_removeMappingButton->setAutoDefault(false);
    connect(m_removeMappingButton, &QPushButton::clicked, this,
        [this] { removeMappingAtRow(m_fileFieldTable->currentRow()); });
    fileSide->addWidget(fileLabel);
    fileSide->addWidget(m_fileFieldTable, 1);
    auto *fileButtons = new QHBoxLayout;
    fileButtons->addWidget(m_removeMappingButton);
    fileButtons->addStretch(1);
    fileSide->addLayout(fileButtons);

    auto *programSide = new QVBoxLayout;
    auto *programLabel = new QLabel(importSheetText("FieldsInVelaro"));
    const auto mapCurrent = [this] {
        const QListWidgetItem *item = m_programFieldTable->currentItem();
        const int row = m_fileFieldTable->currentRow();
        if (!item || row < 0)
            return;
        if (mapProgramField(item->data(importSheetIdentifierRole).toString(), row)
            && row + 1 < m_fileFieldTable->rowCount())
            m_fileFieldTable->setCurrentCell(row + 1, 0);
    };
    m_programFieldTable = new ImportSheetProgramFieldList(mapCurrent);
    m_programFieldTable->setObjectName(QStringLiteral("programFields"));
    m_programFieldTable->setAccessibleName(importSheetText("FieldsInVelaro"));
    m_programFieldTable->setItemDelegate(new ImportSheetBadgeDelegate(m_programFieldTable, false, {}));
    m_programFieldTable->setUniformItemSizes(true);
    programLabel->setBuddy(m_programFieldTable);
    m_mapButton = new QPushButton(importSheetText("Map"));
    m_mapButton->setObjectName(QStringLiteral("map"));
    m_mapButton->setAutoDefault(false);
    connect(m_mapButton, &QPushButton::clicked, this, mapCurrent);
    programSide->addWidget(programLabel);
    programSide->addWidget(m_programFieldTable, 1);
    auto *programButtons = new QHBoxLayout;
    programButtons->addWidget(m_mapButton);
    programButtons->addStretch(1);
    programSide->addLayout(programButtons);

    tables->addLayout(fileSide, 3);
    tables->addLayout(programSide, 2);
    layout->addLayout(tables, 1);

    auto *help = new QLabel(importSheetText("MappingHelpText"));
    help->setWordWrap(true);
    QPalette helpPalette = help->palette();
    helpPalette.setColor(QPalette::WindowText, VLSecondaryTextColor());
    help->setPalette(helpPalette);
    layout->addWidget(help);

    m_problemLabel = new QLabel;
    m_problemLabel->setObjectName(QStringLiteral("problem"));
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont problemFont = m_problemLabel->font();
    problemFont.setBold(true);
    m_problemLabel->setFont(problemFont);
    m_problemLabel->hide();
    layout->addWidget(m_problemLabel);

    m_previewSeparator = new QFrame;
    m_previewSeparator->setFrameShape(QFrame::HLine);
    m_previewSeparator->setFrameShadow(QFrame::Plain);
    QPalette separatorPalette = m_previewSeparator->palette();
    separatorPalette.setColor(QPalette::WindowText, VLSeparatorGreyColor());
    m_previewSeparator->setPalette(separatorPalette);
    m_previewSeparator->hide();
    layout->addWidget(m_previewSeparator);
    m_preview = new QPlainTextEdit;
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAccessibleName(importSheetText("Preview"));
    m_preview->setReadOnly(true);
    // Records stay on one line each and scroll sideways, as the text has them.
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview->setFixedHeight(previewHeight - layout->spacing());
    m_preview->hide();
    layout->addWidget(m_preview);

    auto *buttons = new QHBoxLayout;
    m_advancedButton = new QPushButton(importSheetText("Advanced"));
    m_advancedButton->setObjectName(QStringLiteral("advanced"));
    m_advancedButton->setAutoDefault(false);
    connect(m_advancedButton, &QPushButton::clicked, this, [this] { onButtonAdvancedClicked(); });
    m_previewButton = new QPushButton(importSheetText("ShowPreview"));
    m_previewButton->setObjectName(QStringLiteral("togglePreview"));
    m_previewButton->setAutoDefault(false);
    connect(m_previewButton, &QPushButton::clicked, this, [this] { onButtonTogglePreview(); });
    m_cancelButton = new QPushButton(importSheetText("Cancel"));
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_cancelButton->setAutoDefault(false);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_okButton = new QPushButton(importSheetText("OK"));
    m_okButton->setObjectName(QStringLiteral("ok"));
    m_okButton->setDefault(true);
    m_okButton->setEnabled(false);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_advancedButton);
    buttons->addWidget(m_previewButton);
    buttons->addStretch(1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);

    // The keyboard walks the sheet top to bottom, the text's fields before
    // the program's, as a person reads it.
    setTabOrder(m_includesHeader, m_delimiterMenu);
    setTabOrder(m_delimiterMenu, m_otherDelimiter);
    setTabOrder(m_otherDelimiter, m_encodingMenu);
    setTabOrder(m_encodingMenu, m_fileFieldTable);
    setTabOrder(m_fileFieldTable, m_removeMappingButton);
    setTabOrder(m_removeMappingButton, m_programFieldTable);
    setTabOrder(m_programFieldTable, m_mapButton);
    setTabOrder(m_mapButton, m_preview);
    setTabOrder(m_preview, m_advancedButton);
    setTabOrder(m_advancedButton, m_previewButton);
    setTabOrder(m_previewButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_okButton);

    setTitleOfSheet(QStringLiteral("ImportTasksTitle"));
    resize(720, std::max(500, sizeHint().height()));
    m_initialHeight = height();
}

void VLTextImportSheetController::setTitleOfSheet(const QString &key)
{
    const QString title = VLStringTables::localizedString(VLTextImportSheetStringsTable, key);
    m_titleLabel->setText(title);
    setWindowTitle(title);
}

void VLTextImportSheetController::buildAdvancedPanel()
{
    m_advancedPanel = new VLAdvancedTextSettingsPanel(this, importSheetText("AdvancedOK"), importSheetText("Cancel"));
    connect(m_advancedPanel, &QDialog::finished, this, [this](int code) {
        const QString qualifierBefore = m_advancedValues.value(VLMappingInfoTextQualifierKey).toString();
        if (code != QDialog::Accepted)
            m_advancedPanel->setValues(m_advancedValues);
        // The qualifier tells where the first line and its fields end.
        if (m_advancedPanel->qualifierText() != qualifierBefore)
            initFileFields();
    });
}

void VLTextImportSheetController::fillEncodingMenu()
{
    VLAdvancedTextSettingsPanel::fillEncodingMenu(m_encodingMenu);
}

void VLTextImportSheetController::selectEncoding(quint64 number)
{
    for (int item = 0; item < m_encodingMenu->count(); ++item) {
        const QVariant tag = m_encodingMenu->itemData(item);
        if (tag.isValid() && tag.value<quint64>() == number) {
            m_encodingMenu->setCurrentIndex(item);
            return;
        }
    }
}

// ---- Set-up ----

VLGridView *VLTextImportSheetController::gridView() const
{
    return m_gridView.data();
}

void VLTextImportSheetController::setGridView(VLGridView *gridView)
{
    m_gridView = gridView;
    m_isPaste = gridView != nullptr;
    m_okButton->setText(importSheetText(m_isPaste ? "PasteOK" : "OK"));
}

void VLTextImportSheetController::setEntriesToImport(qint32 entries)
{
    m_entriesToImport = entries == ImportResources ? ImportResources : ImportTasks;
    if (m_entriesToImport == ImportResources)
        initResourceFields();
    else
        initTaskFields();
}

void VLTextImportSheetController::initTaskFields()
{
    setTitleOfSheet(QString::fromLatin1(m_isPaste ? "PasteTasksTitle" : "ImportTasksTitle"));
    setProgramFields(
        m_project ? VLPresentation::of(*m_project).taskColumns().sortedColumns() : QList<VLColumnDescriptionPtr>());
}

void VLTextImportSheetController::initResourceFields()
{
    setTitleOfSheet(QString::fromLatin1(m_isPaste ? "PasteResourcesTitle" : "ImportResourcesTitle"));
    setProgramFields(
        m_project ? VLPresentation::of(*m_project).resourceColumns().sortedColumns() : QList<VLColumnDescriptionPtr>());
}

void VLTextImportSheetController::setProgramFields(const QList<VLColumnDescriptionPtr> &fields)
{
    m_programFields.clear();
    for (const VLColumnDescriptionPtr &field : fields) {
        if (field && !field->readOnly())
            m_programFields.append(field);
    }
    for (VLFieldMappingEntry &entry : m_fileFields)
        entry.setMappedField({});
    reloadProgramFieldTable();
    reloadFileFieldTable();
    updateOKButton();
}

void VLTextImportSheetController::setFileURL(const QString &path)
{
    m_fileURL = path;
    m_pboardData.clear();
    updatePreviewData();
    if (m_previewDataString || m_fileData.isNull())
        return;
    // Text that is not UTF-8 comes most often from a spreadsheet in Windows
    // Latin 1; what does not read as that either reads as Mac OS Roman,
    // which takes every byte.
    for (const quint64 fallback : { quint64(12), quint64(VLImportExportOptions::VLMacOSRomanStringEncoding) }) {
        m_fileEncoding = fallback;
        selectEncoding(fallback);
        updatePreviewData();
        if (m_previewDataString)
            return;
    }
}

void VLTextImportSheetController::setPboardData(const QString &text)
{
    m_pboardData = text;
    m_fileURL.clear();
    m_includesHeader->blockSignals(true);
    m_includesHeader->setChecked(false);
    m_includesHeader->blockSignals(false);
    m_delimiterMenu->setCurrentIndex(DelimiterTab);
    m_otherDelimiter->clear();
    m_otherDelimiter->setEnabled(false);
    m_fieldDelimiter = QStringLiteral("\t");
    // The pasted text is already text: there is nothing to decode.
    m_encodingMenu->setEnabled(false);
    updatePasteboardData();
}

// ---- Reading the text ----

void VLTextImportSheetController::showProblem()
{
    // Why the text could not be read comes before why its line gave no
    // fields.
    m_problemText = m_readProblem.isEmpty() ? m_splitProblem : m_readProblem;
    m_problemLabel->setText(m_problemText);
    m_problemLabel->setVisible(!m_problemText.isEmpty());
}

bool VLTextImportSheetController::readFileWithEncoding(quint64 number)
{
    const QString name = QFileInfo(m_fileURL).fileName();
    QFile file(m_fileURL);
    if (!file.open(QIODevice::ReadOnly)) {
        m_readProblem = (importSheetText("FileNotReadable").arg(name, file.errorString()));
        return false;
    }
    // The import refuses a larger file; reading it here would only hold the
    // sheet up.
    if (file.size() > VLCSVParser::maximumDataSize) {
        m_readProblem = (importSheetText("FileTooLarge").arg(name).arg(VLCSVParser::maximumDataSize / (1024 * 1024)));
        return false;
    }
    m_fileData = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_fileData = QByteArray();
        m_readProblem = (importSheetText("FileNotReadable").arg(name, file.errorString()));
        return false;
    }
    if (m_fileData.isNull())
        m_fileData = QByteArray("");
    m_previewDataString
        = VLCSVParser::decodedText(m_fileData, { { VLMappingInfoTextEncodingKey, uint(number) } }, nullptr);
    if (!m_previewDataString) {
        m_readProblem = (importSheetText("FileNotDecoded").arg(name, m_encodingMenu->currentText()));
        return false;
    }
    return true;
}

void VLTextImportSheetController::updatePreviewData()
{
    m_fileData = QByteArray();
    m_previewDataString.reset();
    m_firstLine.clear();
    m_preview->clear();
    m_readProblem.clear();
    if (!m_fileURL.isEmpty() && readFileWithEncoding(m_fileEncoding))
        showText(*m_previewDataString);
    initFileFields();
}

void VLTextImportSheetController::updatePasteboardData()
{
    m_previewDataString.reset();
    m_firstLine.clear();
    m_preview->clear();
    m_readProblem.clear();
    if (!m_pboardData.isEmpty()) {
        m_previewDataString = m_pboardData;
        showText(m_pboardData);
    }
    initFileFields();
}

void VLTextImportSheetController::showText(const QString &text)
{
    if (text.size() <= maximumPreviewLength) {
        m_preview->setPlainText(text);
        return;
    }
    // A whole line at the end, where there is one.
    qsizetype end = text.lastIndexOf(QLatin1Char('\n'), maximumPreviewLength);
    if (end <= 0)
        end = maximumPreviewLength;
    m_preview->setPlainText(text.left(end) + QLatin1Char('\n') + importSheetText("PreviewShortened"));
}

QString VLTextImportSheetController::qualifier() const
{
    const QString text = m_advancedPanel->qualifierText();
    return text.isEmpty() ? QStringLiteral("\"") : text;
}

// ---- The text's fields and their mapping ----

void VLTextImportSheetController::giveBackProgramField(const VLColumnDescriptionPtr &field)
{
    m_programFields.append(field);
    sortByLocalizedTitle(m_programFields);
}

void VLTextImportSheetController::takeProgramField(const VLColumnDescriptionPtr &field)
{
    m_programFields.removeOne(field);
}

void VLTextImportSheetController::initFileFields()
{
    bool gaveBack = false;
    for (VLFieldMappingEntry &entry : m_fileFields) {
        if (entry.mappedField()) {
            m_programFields.append(entry.mappedField());
            entry.setMappedField({});
            gaveBack = true;
        }
    }
    if (gaveBack)
        sortByLocalizedTitle(m_programFields);
    m_fileFields.clear();

    // The first record as the import will read it: the same line reader,
    // delimiter and qualifier.
    m_firstLine.clear();
    if (m_previewDataString) {
        qsizetype scanPos = 0;
        m_firstLine = getNextCSVLineWithScanPos(*m_previewDataString, scanPos, qualifier(), m_fieldDelimiter);
    }
    m_splitProblem.clear();
    if (m_firstLine.size() > VLCSVParser::maximumLineLength) {
        m_splitProblem = importSheetText("FirstLineTooLong");
    } else if (!m_firstLine.isEmpty()) {
        const QStringList texts = extractComponentsWithDelimiter(m_firstLine, m_fieldDelimiter, qualifier());
        if (texts.size() > maximumFieldCount) {
            m_splitProblem = importSheetText("TooManyFields").arg(texts.size()).arg(maximumFieldCount);
        } else {
            const bool header = m_includesHeader->isChecked();
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const QString text = texts.at(i);
                VLFieldMappingEntry entry(text);
                if (header && !text.isEmpty()) {
                    // Spreadsheets often put a space after the delimiter.
                    const QString name = text.trimmed();
                    VLColumnDescriptionPtr field = columnDescWithIdentifier(name);
                    if (!field)
                        field = columnDescWithName(name);
                    if (field) {
                        entry.setMappedField(field);
                        takeProgramField(field);
                    }
                } else if (text.isEmpty()) {
                    entry.setFieldName(importSheetText("Field") + QStringLiteral(" %1").arg(i + 1));
                }
                m_fileFields.append(entry);
            }
        }
    } else if (m_previewDataString) {
        m_splitProblem = importSheetText("NoFieldsInText");
    }
    showProblem();

    // A paste maps its fields to the columns selected in the table, in order;
    // a column the paste cannot fill (a read-only one, such as the
    // indicators that start a whole selected row) is passed over.
    if (m_gridView) {
        const QList<VLColumnDescriptionPtr> columns = m_gridView->selectedColumnDescs();
        qsizetype column = 0;
        for (VLFieldMappingEntry &entry : m_fileFields) {
            if (entry.mappedField())
                continue;
            VLColumnDescriptionPtr field;
            while (column < columns.size() && !(field = columnDescWithIdentifier(columns.at(column)->identifier())))
                ++column;
            if (!field)
                break;
            entry.setMappedField(field);
            takeProgramField(field);
            ++column;
        }
    }

    reloadFileFieldTable();
    reloadProgramFieldTable();
    updateOKButton();
}

VLColumnDescriptionPtr VLTextImportSheetController::columnDescWithName(const QString &name) const
{
    for (const VLColumnDescriptionPtr &field : m_programFields) {
        if (field->caption().compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return {};
}

VLColumnDescriptionPtr VLTextImportSheetController::columnDescWithIdentifier(const QString &identifier) const
{
    // A display column also answers to the value column whose value it
    // shows, the identifier the export writes for it.
    for (const VLColumnDescriptionPtr &field : m_programFields) {
        const QString valueColumn = VLImportExportOptions::exportedColumnIdentifier(field->identifier());
        if (field->identifier().compare(identifier, Qt::CaseInsensitive) == 0
            || valueColumn.compare(identifier, Qt::CaseInsensitive) == 0)
            return field;
    }
    return {};
}

bool VLTextImportSheetController::mapProgramField(const QString &identifier, qsizetype row)
{
    if (row < 0 || row >= m_fileFields.size())
        return false;
    const auto found = std::find_if(m_programFields.cbegin(), m_programFields.cend(),
        [&identifier](const VLColumnDescriptionPtr &field) { return field->identifier() == identifier; });
    if (found == m_programFields.cend())
        return false;
    const VLColumnDescriptionPtr field = *found;
    VLFieldMappingEntry &entry = m_fileFields[row];
    takeProgramField(field);
    if (entry.mappedField())
        giveBackProgramField(entry.mappedField());
    entry.setMappedField(field);
    reloadFileFieldTable();
    reloadProgramFieldTable();
    updateOKButton();
    return true;
}

void VLTextImportSheetController::removeMappingAtRow(qsizetype row)
{
    if (row < 0 || row >= m_fileFields.size() || !m_fileFields.at(row).mappedField())
        return;
    giveBackProgramField(m_fileFields.at(row).mappedField());
    m_fileFields[row].setMappedField({});
    reloadFileFieldTable();
    reloadProgramFieldTable();
    updateOKButton();
}

qsizetype VLTextImportSheetController::mappedFieldCount() const
{
    return std::count_if(m_fileFields.cbegin(), m_fileFields.cend(),
        [](const VLFieldMappingEntry &entry) { return bool(entry.mappedField()); });
}

void VLTextImportSheetController::reloadFileFieldTable()
{
    const int current = m_fileFieldTable->currentRow();
    m_fileFieldTable->setRowCount(int(m_fileFields.size()));
    for (qsizetype row = 0; row < m_fileFields.size(); ++row) {
        const VLFieldMappingEntry &entry = m_fileFields.at(row);
        auto *name = new QTableWidgetItem(entry.fieldName());
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_fileFieldTable->setItem(int(row), 0, name);
        auto *mapped = new QTableWidgetItem(entry.mappedField() ? entry.mappedField()->caption() : QString());
        mapped->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
        if (entry.mappedField())
            mapped->setData(importSheetIdentifierRole, entry.mappedField()->identifier());
        m_fileFieldTable->setItem(int(row), 1, mapped);
    }
    if (current >= 0 && current < m_fileFieldTable->rowCount())
        m_fileFieldTable->setCurrentCell(current, 0);
    else if (m_fileFieldTable->rowCount() > 0)
        m_fileFieldTable->setCurrentCell(0, 0);
}

void VLTextImportSheetController::reloadProgramFieldTable()
{
    const int current = m_programFieldTable->currentRow();
    m_programFieldTable->clear();
    for (const VLColumnDescriptionPtr &field : m_programFields) {
        auto *item = new QListWidgetItem(field->caption());
        item->setData(importSheetIdentifierRole, field->identifier());
        item->setToolTip(field->localizedTitle());
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        m_programFieldTable->addItem(item);
    }
    if (m_programFieldTable->count() > 0)
        m_programFieldTable->setCurrentRow(std::clamp(current, 0, m_programFieldTable->count() - 1));
}

void VLTextImportSheetController::updateOKButton()
{
    m_okButton->setEnabled(mappedFieldCount() > 0);
    m_removeMappingButton->setEnabled(mappedFieldCount() > 0);
    m_mapButton->setEnabled(!m_fileFields.isEmpty() && !m_programFields.isEmpty());
}

// ---- Actions ----

void VLTextImportSheetController::onIncludesHeaderChanged()
{
    initFileFields();
}

void VLTextImportSheetController::onFieldDelimiterChanged(int item)
{
    VLChooseFieldDelimiter(item, m_otherDelimiter, m_fieldDelimiter);
    initFileFields();
}

void VLTextImportSheetController::onEditFieldDelimiterChanged()
{
    // While the field is empty the text keeps its delimiter: the reader
    // would take an empty one for ";" and split otherwise than the sheet.
    if (m_otherDelimiter->text().isEmpty() || m_otherDelimiter->text() == m_fieldDelimiter)
        return;
    m_fieldDelimiter = m_otherDelimiter->text();
    initFileFields();
}

void VLTextImportSheetController::onFileEncodingChanged(int item)
{
    const QVariant tag = m_encodingMenu->itemData(item);
    if (!tag.isValid())
        return;
    m_fileEncoding = tag.value<quint64>();
    updatePreviewData();
}

void VLTextImportSheetController::onButtonTogglePreview()
{
    const bool show = height() <= m_initialHeight;
    const int newHeight = int(m_initialHeight) + (show ? previewHeight : 0);
    m_preview->setVisible(show);
    m_previewSeparator->setVisible(newHeight != int(m_initialHeight));
    m_previewButton->setText(importSheetText(show ? "HidePreview" : "ShowPreview"));
    // The smallest height follows the preview now, not at the next layout
    // pass, or the sheet could not shrink back.
    layout()->activate();
    resize(width(), newHeight);
}

void VLTextImportSheetController::onButtonAdvancedClicked()
{
    m_advancedValues = m_advancedPanel->values();
    m_advancedPanel->open();
}

QDialog *VLTextImportSheetController::advancedPanel() const
{
    return m_advancedPanel;
}

// ---- The options ----

QVariantMap VLTextImportSheetController::options() const
{
    QVariantMap options;
    options.insert(VLMappingInfoIncludeHeaderKey, m_includesHeader->isChecked());
    options.insert(VLMappingInfoTextDelimiterKey, m_fieldDelimiter);
    options.insert(VLMappingInfoTextEncodingKey, uint(m_encodingMenu->currentData().value<quint64>()));
    m_advancedPanel->insertOptions(options);
    QVariantList mappings;
    for (const VLFieldMappingEntry &entry : m_fileFields)
        mappings.append(entry.mappedField() ? QVariant(entry.mappedField()->identifier()) : QVariant());
    options.insert(VLMappingInfoFieldMappingListKey, mappings);
    return options;
}
