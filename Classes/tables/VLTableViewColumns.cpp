// The column menus of an entry table (the header menu of a column and the
// corner menu), their "Columns" submenus that follow the current table's
// columns, the commands behind the items, and the table's validation of
// commands.
#include "VLTableView.h"

#include "VLColumnDescription.h"
#include "VLColumnPropsController.h"
#include "VLGridViewDisplayConfig.h"
#include "VLHeaderGridCell.h"
#include "VLLocalizedString.h"
#include "VLTableCornerView.h"
#include "VLTableHeaderView.h"
#include "VLTableIndikatorView.h"
#include "VLTableViewTextFinder.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cstring>

namespace {

QString tableColumnsText(const char *key)
{
    return VLLocalizedString(VLTableViewStringTable, QString::fromLatin1(key), QString());
}

// The identifier of the description a submenu item stands for.
QString tableColumnsItemIdentifier(const QAction *item)
{
    const auto description = item->data().value<std::shared_ptr<VLColumnDescription>>();
    return description ? description->identifier() : QString();
}

// The style draws the titles of a menu with a submenu item in less room than
// the menu's width gives them, and would cut long titles in the middle: the
// menu is made wider by that room. (Not the long "Columns" submenus, which
// wrap into several columns.)
void tableColumnsKeepTitlesWhole(QMenu *menu)
{
    menu->setMinimumWidth(0);
    const int room = 3 * (menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 12);
    menu->setMinimumWidth(menu->sizeHint().width() + room);
}

// The "Columns" submenus are long and wrap into several columns, all as wide
// as the menu's minimum width asks (when it asks for more than the style
// measured): the longest title, its check mark and the style's margins. The
// style may draw the titles in the application's menu font rather than the
// menu's smaller one: the wider of the two counts.
void tableColumnsKeepSubmenuTitlesWhole(QMenu *menu)
{
    int widest = 0;
    for (const QFont &font : { menu->font(), QApplication::font("QMenu") }) {
        const QFontMetrics metrics(font);
        for (const QAction *item : menu->actions())
            if (!item->isSeparator())
                widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    }
    const int room = 3 * (menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 12);
    menu->setMinimumWidth(widest + room);
}

} // namespace

void VLTableView::buildMenus()
{
    // The column menus are small, as context menus of a table's edge are.
    QFont menuFont = QApplication::font("QMenu");
    if (menuFont.pointSizeF() > 0)
        menuFont.setPointSizeF(std::max(8.0, menuFont.pointSizeF() - 1));
    else if (menuFont.pixelSize() > 0)
        menuFont.setPixelSize(std::max(10, menuFont.pixelSize() - 1));

    m_columnMenu = std::make_unique<QMenu>(tableColumnsText("ColumnMenu"));
    m_columnMenu->setObjectName(QStringLiteral("ColumnMenu"));
    m_columnMenu->setFont(menuFont);
    const auto addItem = [this](QMenu *menu, const char *key, const char *action, void (VLTableView::*run)()) {
        QAction *item = menu->addAction(tableColumnsText(key));
        item->setObjectName(QString::fromLatin1(key));
        item->setProperty("vlAction", QString::fromLatin1(action));
        QObject::connect(item, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return item;
    };
    const auto addColumnsItem = [this](QMenu *menu) {
        QAction *item = menu->addAction(tableColumnsText("ColumnsMenuItemColumns"));
        item->setObjectName(QStringLiteral("ColumnsMenuItemColumns"));
        auto *submenu = new QMenu(tableColumnsText("ColumnsMenuItemColumns"), menu);
        submenu->setObjectName(QStringLiteral("Columns"));
        submenu->setFont(menu->font());
        QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu] { tableColumnsKeepSubmenuTitlesWhole(submenu); });
        item->setMenu(submenu);
        return submenu;
    };
    addItem(m_columnMenu.get(), "ColumnsMenuSortAscending", "columnSortAscending", &VLTableView::columnSortAscending);
    addItem(m_columnMenu.get(), "ColumnsMenuSortDescending", "columnSortDescending",
        &VLTableView::columnSortDescending);
    m_columnMenu->addSeparator();
    addItem(m_columnMenu.get(), "ColumnsMenuItemHide", "columnHide", &VLTableView::columnHide);
    addItem(m_columnMenu.get(), "ColumnsMenuItemEdit", "columnEdit", &VLTableView::columnEdit);
    m_columnMenu->addSeparator();
    m_columnsSubmenu = addColumnsItem(m_columnMenu.get());
    addItem(m_columnMenu.get(), "ColumnsMenuItemNewCustomColumn", "columnNewColumn", &VLTableView::columnNewColumn);
    addItem(m_columnMenu.get(), "ColumnsMenuItemEditColumns", "columnEditColumns", &VLTableView::columnEditColumns);

    m_cornerMenu = std::make_shared<QMenu>(tableColumnsText("CornerViewMenu"));
    m_cornerMenu->setObjectName(QStringLiteral("CornerViewMenu"));
    m_cornerMenu->setFont(menuFont);
    addItem(m_cornerMenu.get(), "ColumnsMenuSortAscending", "columnIDSortAscending",
        &VLTableView::columnIDSortAscending);
    addItem(m_cornerMenu.get(), "ColumnsMenuSortDescending", "columnIDSortDescending",
        &VLTableView::columnIDSortDescending);
    m_cornerMenu->addSeparator();
    m_columnsSubmenu2 = addColumnsItem(m_cornerMenu.get());
    addItem(m_cornerMenu.get(), "ColumnsMenuItemNewCustomColumn", "columnNewColumn", &VLTableView::columnNewColumn);
    addItem(m_cornerMenu.get(), "ColumnsMenuItemEditColumns", "columnEditColumns", &VLTableView::columnEditColumns);
    if (VLTableCornerView *corner = cornerView())
        corner->setMenu(m_cornerMenu);

    // Every item is enabled by the table's validation as the menu opens.
    const auto validateOnShow = [this](QMenu *menu) {
        QObject::connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            tableColumnsKeepTitlesWhole(menu);
            for (QAction *item : menu->actions()) {
                const QByteArray action = item->property("vlAction").toString().toLatin1();
                if (!action.isEmpty())
                    item->setEnabled(validateSelector(action.constData(), item));
            }
        });
    };
    validateOnShow(m_columnMenu.get());
    validateOnShow(m_cornerMenu.get());
}

void VLTableView::fillColumnsSubmenu(QMenu *submenu, bool separatorBeforeCustom)
{
    if (!submenu)
        return;
    submenu->clear();
    VLGridViewDisplayConfig *config = displayConfig();
    if (!config)
        return;
    const auto current = config->columnsForTableWithName(config->currentTableName())
                             .value_or(VLGridViewDisplayConfig::ColumnList());
    const auto inTable = [&current](const std::shared_ptr<VLColumnDescription> &description) {
        for (const auto &column : current) {
            if (column && column->identifier() == description->identifier())
                return true;
        }
        return false;
    };
    const auto addDescription = [&](const std::shared_ptr<VLColumnDescription> &description) {
        if (!description)
            return;
        QAction *item = submenu->addAction(description->caption());
        item->setCheckable(true);
        item->setChecked(inTable(description));
        item->setData(QVariant::fromValue(description));
        item->setProperty("vlAction", QStringLiteral("columnAddColumn"));
        QObject::connect(item, &QAction::triggered, this, [this, item] { columnAddColumn(item); });
    };
    for (const auto &description : config->sortedStandardColumns())
        addDescription(description);
    if (!config->customColumnNames().isEmpty()) {
        if (separatorBeforeCustom)
            submenu->addSeparator();
        for (const auto &description : config->sortedCustomColumns())
            addDescription(description);
    }
    submenu->addSeparator();
    QAction *item = submenu->addAction(tableColumnsText("ColumnsMenuItemNewCustomColumn"));
    item->setObjectName(QStringLiteral("ColumnsMenuItemNewCustomColumn"));
    item->setProperty("vlAction", QStringLiteral("columnNewColumn"));
    QObject::connect(item, &QAction::triggered, this, [this] { columnNewColumn(); });
}

void VLTableView::buildColumnMenu()
{
    fillColumnsSubmenu(m_columnsSubmenu, true);
    fillColumnsSubmenu(m_columnsSubmenu2, false);
}

void VLTableView::setColumnItemState(const QString &identifier, bool on)
{
    for (QMenu *submenu : { m_columnsSubmenu.data(), m_columnsSubmenu2.data() }) {
        if (!submenu)
            continue;
        for (QAction *item : submenu->actions()) {
            if (!identifier.isEmpty() && tableColumnsItemIdentifier(item) == identifier) {
                item->setChecked(on);
                break;
            }
        }
    }
}

void VLTableView::addColumn(const std::shared_ptr<VLColumnDescription> &column, qint64 index)
{
    VLGridView::addColumn(column, index);
    if (column)
        setColumnItemState(column->identifier(), true);
}

void VLTableView::removeColumnAtIndex(qint64 index)
{
    if (index >= 0 && index < columnCount())
        setColumnItemState(headerCells()[size_t(index)]->identifier(), false);
    VLGridView::removeColumnAtIndex(index);
}

// ---- Opening the menus ----

QMenu *VLTableView::menuForEventInHeader(QContextMenuEvent *event)
{
    const qint64 column = columnIndexAtPoint(QPointF(event->pos().x(), 0));
    m_currentHeaderBtnIndex = column;
    return m_columnMenu.get();
}

QMenu *VLTableView::menuForEventInIndikator(QContextMenuEvent *event)
{
    const qint64 row = rowIndexAtPoint(QPointF(0, event->pos().y()));
    if (row == VLGridNotFound)
        return nullptr;
    m_currentRowBtnIndex = row;
    return entryMenu();
}

QMenu *VLTableView::menuForEvent(QContextMenuEvent *event)
{
    // From the keyboard (the menu key, Shift+F10): the header menu of the
    // first selected column, else the entry menu of the selected rows.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (!selectedCols().empty()) {
            m_currentHeaderBtnIndex = *selectedCols().begin();
            return m_columnMenu.get();
        }
        return selectedEntries().empty() ? nullptr : entryMenu();
    }
    const QPointF point = event->pos();
    const qint64 row = rowIndexAtPoint(point);
    if (row == VLGridNotFound)
        return nullptr;
    if (!selectedEntries().count(row)) {
        const qint64 column = columnIndexAtPoint(point);
        if (column != VLGridNotFound)
            selectCellAtRow(row, column, false);
    }
    return entryMenu();
}

// ---- Commands ----

void VLTableView::clearHeaderButton()
{
    if (m_currentHeaderBtnIndex >= 0 && m_currentHeaderBtnIndex < columnCount()) {
        VLTextGridCell &cell = *headerCells()[size_t(m_currentHeaderBtnIndex)];
        if (auto *header = dynamic_cast<VLHeaderGridCell *>(&cell))
            header->setMouseInButton(false);
        if (QWidget *view = vlHeaderView())
            view->update(cell.frame().toAlignedRect());
    }
}

qint64 VLTableView::takeMenuColumnIndex()
{
    if (m_currentHeaderBtnIndex == VLGridNotFound)
        m_currentHeaderBtnIndex = -1;
    const qint64 before = m_currentHeaderBtnIndex;
    if (before >= 0) {
        clearHeaderButton();
    } else if (VLTableCornerView *corner = cornerView()) {
        corner->setMouseInButton(false);
        corner->update(corner->buttonRect().toAlignedRect());
    }
    m_currentHeaderBtnRect = QRectF();
    m_currentHeaderBtnIndex = -1;
    return before;
}

void VLTableView::sortCurrentTable(const QString &identifier, bool ascending)
{
    VLGridViewDisplayConfig *config = displayConfig();
    if (!config || identifier.isEmpty())
        return;
    config->setOrderByColumnNames(
        { QStringLiteral("%1|%2").arg(identifier, ascending ? QStringLiteral("asc") : QStringLiteral("desc")) });
}

void VLTableView::columnSortAscending()
{
    clearHeaderButton();
    if (m_currentHeaderBtnIndex >= 0 && m_currentHeaderBtnIndex < columnCount())
        sortCurrentTable(headerCells()[size_t(m_currentHeaderBtnIndex)]->identifier(), true);
}

void VLTableView::columnSortDescending()
{
    clearHeaderButton();
    if (m_currentHeaderBtnIndex >= 0 && m_currentHeaderBtnIndex < columnCount())
        sortCurrentTable(headerCells()[size_t(m_currentHeaderBtnIndex)]->identifier(), false);
}

void VLTableView::columnIDSortAscending()
{
    takeMenuColumnIndex();
    sortCurrentTable(entryIdIdentifier(), true);
}

void VLTableView::columnIDSortDescending()
{
    takeMenuColumnIndex();
    sortCurrentTable(entryIdIdentifier(), false);
}

void VLTableView::columnHide()
{
    const qint64 column = m_currentHeaderBtnIndex;
    clearHeaderButton();
    m_currentHeaderBtnRect = QRectF();
    m_currentHeaderBtnIndex = -1;
    if (column >= 0 && column < columnCount())
        removeColumnAtIndex(column);
}

namespace {

VLTableView::ManageColumnsRunner &manageColumnsRunner()
{
    static VLTableView::ManageColumnsRunner runner;
    return runner;
}

// The column's properties in a popover at its header.
void showColumnProps(VLTableView *table, qint64 column)
{
    if (column < 0 || column >= table->columnCount())
        return;
    const std::shared_ptr<VLColumnDescription> description = table->headerCells()[size_t(column)]->columnDescription();
    if (!description)
        return;
    QWidget *header = table->vlHeaderView();
    QWidget *anchor = header ? header : table;
    const QRect rect = table->rectForColumn(column, QRectF(0, 0, table->width(), anchor->height())).toAlignedRect();
    VLColumnPropsController::controllerForColumn(*description)->showAsPopoverForHeader(anchor, rect, description, table->project());
}

} // namespace

void VLTableView::setManageColumnsRunner(ManageColumnsRunner runner)
{
    manageColumnsRunner() = std::move(runner);
}

void VLTableView::columnEdit()
{
    clearHeaderButton();
    showColumnProps(this, m_currentHeaderBtnIndex);
}

void VLTableView::columnAddColumn(QAction *item)
{
    const qint64 before = takeMenuColumnIndex();
    const auto description = item ? item->data().value<std::shared_ptr<VLColumnDescription>>() : nullptr;
    if (!description)
        return;
    // The item's check mark has already flipped when it triggers: what the
    // table holds decides.
    const bool shown = indexOfColumnWithIdentifier(description->identifier()) != VLGridNotFound;
    if (shown)
        removeColumnWithIdentifier(description->identifier());
    else
        addColumn(description, before + 1);
    buildColumnMenu();
}

void VLTableView::columnNewColumn()
{
    const qint64 before = takeMenuColumnIndex();
    const qint64 before1 = before + 1;
    const qint64 count = columnCount();
    addCustomColumnAtIndex(before1);
    if (columnCount() > count)
        showColumnProps(this, std::min(before1, columnCount() - 1));
}

void VLTableView::columnEditColumns()
{
    takeMenuColumnIndex();
    if (displayConfig() && manageColumnsRunner())
        manageColumnsRunner()(this);
}

// ---- Validation ----

bool VLTableView::validateSelector(const char *selector, QObject *sender) const
{
    if (QWidget *top = window()) {
        // A sheet (a window-modal dialog) on the table's window refuses all.
        for (QWidget *child : top->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isWindow() && child->isVisible() && child->windowModality() == Qt::WindowModal)
                return false;
        }
    }
    const auto is = [selector](const char *name) { return selector && std::strcmp(selector, name) == 0; };
    if (is("performTextFinderAction")) {
        const int tag = sender ? sender->property("vlTag").toInt() : 0;
        return m_textFinder->validateAction(tag);
    }
    if (is("selectPriorEntry") || is("selectNextEntry")) {
        if (rowCount() == 0)
            return false;
        qint64 reference = VLGridNotFound;
        if (!selectedRows().empty()) {
            reference = *selectedRows().begin();
        } else if (!selectedCells().empty()) {
            qint64 row = 0;
            qint64 column = 0;
            if (getRowColumnForCellIndex(&row, &column, *selectedCells().begin()))
                reference = row;
        } else {
            return false;
        }
        if (reference == VLGridNotFound)
            return false;
        return is("selectPriorEntry") ? reference != 0 : reference < rowCount() - 1;
    }
    if (is("fitHeightsOfSelectedRows"))
        return !selectedEntries().empty();
    if (is("fitHeightsOfAllRows"))
        return rowCount() > 0;
    if (is("columnSortAscending") || is("columnSortDescending")) {
        if (m_currentHeaderBtnIndex < 0 || m_currentHeaderBtnIndex >= columnCount())
            return false;
        const auto description = headerCells()[size_t(m_currentHeaderBtnIndex)]->columnDescription();
        return description && description->filterDataType() != 0;
    }
    if (is("columnHide") || is("columnEdit"))
        return m_currentHeaderBtnIndex >= 0 && m_currentHeaderBtnIndex < columnCount();
    return VLGridView::validateSelector(selector, sender);
}
