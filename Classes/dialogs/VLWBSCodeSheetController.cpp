#include "VLWBSCodeSheetController.h"

#include "VLApplicationStyle.h"
#include "VLCommons.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLWBSMask.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>

namespace {

QString wbsSheetText(const QString &key)
{
    return VLLocalizedString(VLWBSCodeSheetStringTable, key);
}

// The titles of a pop-up column, by index.
QStringList wbsColumnTitles(int column)
{
    QStringList titles;
    switch (column) {
    case VLWBSCodeSheetController::SequenceColumn:
        for (const char *key : { "SequenceNumbers", "SequenceLettersUppercase", "SequenceLettersLowercase", "SequenceCustom" })
            titles << wbsSheetText(QString::fromLatin1(key));
        break;
    case VLWBSCodeSheetController::LengthColumn:
        titles << wbsSheetText(QStringLiteral("LengthAny"));
        for (int length = 1; length <= 10; ++length)
            titles << wbsSheetText(QStringLiteral("Length%1").arg(length));
        break;
    case VLWBSCodeSheetController::SeparatorColumn:
        for (const char *key : { "SepararorNone", "SeparatorPoint", "SeparatorMinus", "SeparatorPlus", "SeparatorSlash" })
            titles << wbsSheetText(QString::fromLatin1(key));
        break;
    default:
        break;
    }
    return titles;
}

bool wbsIsPopUpColumn(int column)
{
    return column >= VLWBSCodeSheetController::SequenceColumn && column <= VLWBSCodeSheetController::SeparatorColumn;
}

// The pop-up columns edit in a combo box of their titles.
class VLWBSCodeLevelDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        if (!wbsIsPopUpColumn(index.column()))
            return nullptr;
        auto *popUp = new QComboBox(parent);
        popUp->addItems(wbsColumnTitles(index.column()));
        popUp->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
        // A choice is the edit: it commits at once.
        connect(popUp, &QComboBox::activated, this, [this, popUp] {
            auto *self = const_cast<VLWBSCodeLevelDelegate *>(this);
            emit self->commitData(popUp);
            emit self->closeEditor(popUp);
        });
        return popUp;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *popUp = qobject_cast<QComboBox *>(editor))
            popUp->setCurrentIndex(std::max(0, index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *popUp = qobject_cast<QComboBox *>(editor))
            model->setData(index, popUp->currentIndex(), Qt::EditRole);
    }
    // A cell that edits in a pop-up shows the pop-up's arrows at its right,
    // its value beside them.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!wbsIsPopUpColumn(index.column()) || !(index.flags() & Qt::ItemIsEditable)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QString text = cell.text;
        cell.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        const QRectF arrows(QRectF(option.rect).right() - VLApplicationStyle::popUpArrowsWidth - 2,
            option.rect.top() + 3, VLApplicationStyle::popUpArrowsWidth, option.rect.height() - 6);
        const bool selected = cell.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QColor ink = cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
        textRect.setRight(int(arrows.left()) - 2);
        painter->save();
        painter->setPen(ink);
        painter->setFont(cell.font);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
            cell.fontMetrics.elidedText(text, Qt::ElideRight, std::max(0, textRect.width())));
        painter->restore();
        VLApplicationStyle::drawPopUpArrows(painter, arrows, ink);
    }
};

} // namespace

// The levels of the sheet's mask copy, one per row, then empty rows.
class VLWBSCodeLevelsModel : public QAbstractTableModel
{
public:
    VLWBSCodeLevelsModel(VLWBSCodeSheetController *sheet)
        : QAbstractTableModel(sheet)
        , m_sheet(sheet)
    {
    }
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    qsizetype levelCount() const { return m_sheet->currentMask()->items().size(); }
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : VLWBSCodeSheetController::RowCount;
    }
    int columnCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : VLWBSCodeSheetController::ColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *const headers[] = { "Level", "Text", "Sequence", "Length", "Separator" };
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
            return wbsSheetText(QString::fromLatin1(headers[section]));
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The levels and the row just below them can be chosen; the pop-up
        // columns of those rows edit.
        if (index.row() > levelCount())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (wbsIsPopUpColumn(index.column()))
            flags |= Qt::ItemIsEditable;
        return flags;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (index.row() >= levelCount())
            return {};
        const VLWBSMaskItem *level = m_sheet->currentMask()->items().at(index.row()).get();
        int value = -1;
        switch (index.column()) {
        case VLWBSCodeSheetController::LevelColumn:
            return role == Qt::DisplayRole ? QVariant(index.row() + 1) : QVariant();
        case VLWBSCodeSheetController::SequenceColumn:
            value = level->type();
            break;
        case VLWBSCodeSheetController::LengthColumn:
            value = level->length();
            break;
        case VLWBSCodeSheetController::SeparatorColumn:
            value = level->separator();
            break;
        default:
            return {};
        }
        if (role == Qt::EditRole)
            return value;
        if (role == Qt::DisplayRole)
            return wbsColumnTitles(index.column()).value(value);
        return {};
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        return role == Qt::EditRole && m_sheet->setLevelValue(index.row(), index.column(), value.toInt());
    }
    void rowsChanged(int first, int last) { emit dataChanged(index(first, 0), index(last, VLWBSCodeSheetController::ColumnCount - 1)); }

private:
    VLWBSCodeSheetController *m_sheet;
};

VLWBSCodeSheetController *VLWBSCodeSheetController::runModalSheetWithProject(QWidget *window, VLProject *project)
{
    if (!project || !window)
        return nullptr;
    auto *sheet = new VLWBSCodeSheetController(window, project);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLWBSCodeSheetController::VLWBSCodeSheetController(QWidget *window, VLProject *project)
    : VLSheetController(window, QStringLiteral("VLWBSCodeSheet"), VLWBSCodeSheetStringTable)
    , m_project(project)
    , m_edtPrefix(new QLineEdit)
    , m_edtPreview(new QLineEdit)
    , m_tvCodeDefs(new VLDeleteingTableView)
    , m_cbGenerateNewCodes(new QCheckBox(wbsSheetText(QStringLiteral("GenerateCodeForNewTasks"))))
    , m_cbVerifyUniqueness(new QCheckBox(wbsSheetText(QStringLiteral("VerifyUniquenessOfNewCodes"))))
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_currentMask = project->wbsMask()->copy();
    m_edtPrefix->setObjectName(QStringLiteral("prefix"));
    m_edtPrefix->setPlaceholderText(localized(QStringLiteral("Prefix")));
    m_edtPrefix->setAccessibleName(localized(QStringLiteral("Prefix")));
    m_edtPreview->setObjectName(QStringLiteral("preview"));
    m_edtPreview->setPlaceholderText(localized(QStringLiteral("Preview")));
    m_edtPreview->setAccessibleName(localized(QStringLiteral("Preview")));
    m_edtPreview->setReadOnly(true);
    m_cbGenerateNewCodes->setObjectName(QStringLiteral("generateCodes"));
    m_cbVerifyUniqueness->setObjectName(QStringLiteral("verifyUniqueCodes"));

    m_levels = new VLWBSCodeLevelsModel(this);
    m_tvCodeDefs->setObjectName(QStringLiteral("codeDefinitions"));
    m_tvCodeDefs->setAccessibleName(localized(QStringLiteral("SheetTitle")));
    m_tvCodeDefs->setModel(m_levels);
    m_tvCodeDefs->setItemDelegate(new VLWBSCodeLevelDelegate(m_tvCodeDefs));
    m_tvCodeDefs->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed);
    m_tvCodeDefs->setCommandDelegate(this);
    m_tvCodeDefs->verticalHeader()->hide();
    m_tvCodeDefs->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tvCodeDefs->horizontalHeader()->setSectionResizeMode(LevelColumn, QHeaderView::ResizeToContents);
    m_tvCodeDefs->setWordWrap(false);
    m_tvCodeDefs->setMinimumSize(580, 200);

    QFormLayout *form = formLayout();
    form->addRow(localized(QStringLiteral("PrefixLabel")), m_edtPrefix);
    form->addRow(localized(QStringLiteral("PreviewLabel")), m_edtPreview);
    contentLayout()->addWidget(m_tvCodeDefs, 1);
    contentLayout()->addWidget(m_cbGenerateNewCodes);
    contentLayout()->addWidget(m_cbVerifyUniqueness);
    connect(m_edtPrefix, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_currentMask->setPrefix(text);
        updatePreview();
    });
    setTabOrder(m_edtPrefix, m_tvCodeDefs);
    setTabOrder(m_tvCodeDefs, m_cbGenerateNewCodes);
    setTabOrder(m_cbGenerateNewCodes, m_cbVerifyUniqueness);
    initSheet();
}

VLWBSCodeSheetController::~VLWBSCodeSheetController() = default;

void VLWBSCodeSheetController::initSheet()
{
    m_edtPrefix->setText(m_currentMask->prefix());
    m_cbGenerateNewCodes->setChecked(m_currentMask->generateCodes());
    m_cbVerifyUniqueness->setChecked(m_currentMask->verifyUniqueCodes());
    updatePreview();
}

void VLWBSCodeSheetController::updatePreview()
{
    m_edtPreview->setText(m_currentMask->previewString());
}

bool VLWBSCodeSheetController::setLevelValue(int row, int column, int index)
{
    auto &items = m_currentMask->items();
    if (row < 0 || row > items.size() || !wbsIsPopUpColumn(column))
        return false;
    if (index < 0 || index >= wbsColumnTitles(column).size())
        return false;
    if (row == items.size()) {
        // The row below the last level makes the next level.
        m_currentMask->addItem(VLWBSMaskItem::Numbers, 0, VLWBSMaskItem::Point);
        m_levels->rowsChanged(row, std::min(row + 1, RowCount - 1));
    }
    VLWBSMaskItem *level = items.at(row).get();
    switch (column) {
    case SequenceColumn:
        level->setType(index);
        break;
    case LengthColumn:
        level->setLength(index);
        if (index == 0 && level->separator() == VLWBSMaskItem::None)
            level->setSeparator(VLWBSMaskItem::Point);
        break;
    case SeparatorColumn:
        if (level->length() == 0 && index == VLWBSMaskItem::None) {
            const QRect cell = m_tvCodeDefs->visualRect(m_levels->index(row, SeparatorColumn));
            VLErrorPopover::showRelativeToRect(cell, m_tvCodeDefs->viewport(),
                VLLocalizedString(VLErrorStringTable, QStringLiteral("VLWBSCodeInvalideSeparator")));
            QApplication::beep();
            return false;
        }
        level->setSeparator(index);
        break;
    default:
        break;
    }
    m_levels->rowsChanged(row, row);
    updatePreview();
    return true;
}

bool VLWBSCodeSheetController::deleteRows(VLDeleteingTableView *table)
{
    const int row = table->selectedRow();
    auto &items = m_currentMask->items();
    if (row < 0 || row >= items.size())
        return false;
    items.removeAt(row);
    // The deeper levels move up one.
    for (qsizetype i = row; i < items.size(); ++i)
        items.at(i)->setLevel(i + 1);
    m_levels->reload();
    updatePreview();
    return true;
}

void VLWBSCodeSheetController::applySheet()
{
    m_currentMask->setGenerateCodes(m_cbGenerateNewCodes->isChecked());
    m_currentMask->setVerifyUniqueCodes(m_cbVerifyUniqueness->isChecked());
    m_project->setWbsMask(*m_currentMask, VLChange::RegisterUndo | VLChange::Notify);
}
