#include "VLGroupedPickerController.h"

#include "VLLocalizedString.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLPropsPopoverControls.h"
#include "VLSearchField.h"

#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int rowIndexRole = Qt::UserRole + 1;

} // namespace

// The list: Return and Enter add the chosen rows, a drag carries their items.
class VLGroupedPickerList : public QListWidget
{
public:
    explicit VLGroupedPickerList(VLGroupedPickerController *owner)
        : m_owner(owner)
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !selectedItems().isEmpty()) {
            m_owner->addSelected();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
    QStringList mimeTypes() const override { return { QStringLiteral("application/x-velaro-picker") }; }
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        QList<qsizetype> indexes;
        for (const QListWidgetItem *item : items) {
            const qsizetype index = item->data(rowIndexRole).toLongLong();
            if (index >= 0)
                indexes.append(index);
        }
        return indexes.isEmpty() ? nullptr : m_owner->mimeDataForItems(indexes);
    }

private:
    VLGroupedPickerController *m_owner;
};

QList<VLGroupedPickerController::Row> VLGroupedPickerController::groupedRows(const QStringList &captions)
{
    QList<Row> rows;
    QString letter;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const QString &caption = captions.at(i);
        if (caption.trimmed().isEmpty())
            continue;
        // A whole character, also beyond the basic plane.
        const qsizetype length = caption.at(0).isHighSurrogate() && caption.size() > 1 ? 2 : 1;
        const QString initial = caption.left(length).toUpper();
        if (initial != letter) {
            rows.append({ true, initial, -1 });
            letter = initial;
        }
        rows.append({ false, caption, i });
    }
    return rows;
}

VLGroupedPickerController::VLGroupedPickerController(VLProject *project, const QString &objectName, const QString &stringTable)
    : m_project(project)
    , m_stringTable(stringTable)
{
    m_view = new QWidget;
    m_view->setObjectName(objectName);
    auto *layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    m_lblTitle = VLPropsPopoverTitleLabel(text("PopoverTitle", "Add Resources"));
    m_lblTitle->setObjectName(QStringLiteral("lblPopoverTitle"));
    layout->addWidget(m_lblTitle);
    m_accessory = new QVBoxLayout;
    m_accessory->setSpacing(6);
    layout->addLayout(m_accessory);
    m_edtSearch = new VLSearchField;
    m_edtSearch->setObjectName(QStringLiteral("edtSearch"));
    m_edtSearch->setAccessibleName(text("Search", "Search"));
    m_edtSearch->setPlaceholderText(text("Search", "Search"));
    m_edtSearch->setClearButtonEnabled(true);
    layout->addWidget(m_edtSearch);
    m_list = new VLGroupedPickerList(this);
    m_list->setObjectName(QStringLiteral("lstPicker"));
    m_list->setAccessibleName(text("ListTooltip", "Double-click to add to the plan"));
    m_list->setToolTip(text("ListTooltip", "Double-click to add to the plan"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    m_list->setDefaultDropAction(Qt::CopyAction);
    m_list->setMinimumSize(240, 280);
    m_list->setMaximumHeight(360);
    layout->addWidget(m_list, 1);
    m_btnDone = new QPushButton(text("Done", "Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);
    layout->addWidget(m_btnDone, 0, Qt::AlignRight);
    QObject::connect(m_edtSearch, &QLineEdit::textChanged, m_view, [this] { search(); });
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, m_view, [this] { addSelected(); });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { hidePopover(); });
    m_view->setFixedWidth(300);
    m_view->adjustSize();
    // Application-defined: it stays open until Done.
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorApplicationDefined);
}

VLGroupedPickerController::~VLGroupedPickerController()
{
    m_closeHandler = nullptr;
    if (m_popover->isShown())
        m_popover->close();
    delete m_popover;
}

QString VLGroupedPickerController::text(const char *key, const char *fallback) const
{
    return VLLocalizedString(m_stringTable, QString::fromLatin1(key), QString::fromUtf8(fallback));
}

QIcon VLGroupedPickerController::iconForItem(qsizetype) const
{
    return {};
}

void VLGroupedPickerController::setRows(const QList<Row> &rows)
{
    m_rows = rows;
    m_list->clear();
    QFont bold = m_list->font();
    bold.setBold(true);
    for (const Row &row : rows) {
        auto *item = new QListWidgetItem(row.caption, m_list);
        item->setData(rowIndexRole, qlonglong(row.index));
        if (row.isGroup) {
            // Group rows are headings: never chosen, never dragged.
            item->setFlags(Qt::ItemIsEnabled);
            item->setFont(bold);
            item->setForeground(m_list->palette().color(QPalette::PlaceholderText));
        } else {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            item->setIcon(iconForItem(row.index));
        }
    }
}

QList<qsizetype> VLGroupedPickerController::selectedIndexes() const
{
    QList<qsizetype> indexes;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem *item = m_list->item(i);
        if (item->isSelected() && item->data(rowIndexRole).toLongLong() >= 0)
            indexes.append(item->data(rowIndexRole).toLongLong());
    }
    return indexes;
}

void VLGroupedPickerController::addSelected()
{
    const QList<qsizetype> indexes = selectedIndexes();
    if (!indexes.isEmpty() && m_project)
        addItems(indexes);
}

void VLGroupedPickerController::showRelativeToRect(const QRect &rect, QWidget *view)
{
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeLeft);
    m_edtSearch->setFocus(Qt::PopupFocusReason);
}

void VLGroupedPickerController::hidePopover()
{
    if (m_popover->isShown())
        m_popover->close();
}

bool VLGroupedPickerController::popoverVisible() const
{
    return m_popover->isShown();
}

void VLGroupedPickerController::popoverDidClose(VLPopover *)
{
    if (std::function<void()> handler = m_closeHandler)
        handler();
}
