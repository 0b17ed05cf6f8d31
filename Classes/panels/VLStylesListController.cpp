#include "VLStylesListController.h"

#include "VLAssignment.h"
#include "VLEntry.h"
#include "VLAssignmentColumns.h"
#include "VLProjectStyleEnvironment.h"
#include "VLListHeaderView.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarButton.h"
#include "VLNotificationCenter.h"
#include "VLPanelImages.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLSidePanelHost.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLStylePreviewController.h"
#include "VLTabBarItem.h"
#include "VLTask.h"
#include "VLUserDefaults.h"
#include "VLUserInteraction.h"

#include <QtCore/QMimeData>
#include <QtCore/QUuid>
#include <QtGui/QDrag>
#include <QtGui/QFontDatabase>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <algorithm>
#include <climits>

namespace {

const QString filterDefaultsKey = QStringLiteral("VLLibraryStyleListCurrentFilterIndex");

QString librariesText(const char *key)
{
    return VLLocalizedString(VLLibrariesStringTable, QString::fromLatin1(key));
}

} // namespace

QByteArray VLStylePasteboardString(const QString &projectGuid, const QString &styleKey)
{
    return (projectGuid + QLatin1Char('|') + styleKey).toUtf8();
}

VLStylesListController::~VLStylesListController()
{
    if (m_nameEditor)
        m_nameEditor->deleteLater();
}

VLProject *VLStylesListController::project() const
{
    return document() ? &document()->plan() : nullptr;
}

VLStyleManager *VLStylesListController::styleManager() const
{
    return document() ? document()->presentation().styleManager() : nullptr;
}

void VLStylesListController::initView()
{
    VLLibrariesListController::initView();
    childView()->setTabBarItem(VLTabBarItem(VLPanelImageNamed(QStringLiteral("Library_StylesList")), librariesText("ShowTheStylesList")));
    childView()->setAccessibleName(librariesText("ShowTheStylesList"));
    m_popUpFilter = new QComboBox(listHeaderView());
    m_popUpFilter->setObjectName(QStringLiteral("VLStylesFilter"));
    m_popUpFilter->setAccessibleName(librariesText("StylesFilter"));
    const auto indented = [](const char *key) { return QStringLiteral("   ") + librariesText(key); };
    m_popUpFilter->addItem(librariesText("AllStyles"));
    m_popUpFilter->insertSeparator(1);
    m_popUpFilter->addItem(librariesText("StandardStyles"));
    m_popUpFilter->addItem(indented("Task"));
    m_popUpFilter->addItem(indented("Resource"));
    m_popUpFilter->addItem(indented("Assignment"));
    m_popUpFilter->insertSeparator(6);
    m_popUpFilter->addItem(librariesText("CustomStyles"));
    auto *headerLayout = new QHBoxLayout(listHeaderView());
    headerLayout->setContentsMargins(4, 1, 4, 1);
    headerLayout->addWidget(m_popUpFilter);
    headerLayout->addStretch(1);
    int stored = host() ? host()->userDefaults().objectForKey(filterDefaultsKey).toInt() : 0;
    if (stored < 0 || stored > CustomStyles || stored == 1 || stored == 6)
        stored = AllStyles;
    m_popUpFilter->setCurrentIndex(stored);
    QObject::connect(m_popUpFilter, &QComboBox::activated, this, [this](int index) { setFilterIndex(index); });
    buildContextMenu();
    QObject::connect(m_contextMenu.get(), &QMenu::aboutToHide, this, [this] {
        // The commands run after the menu hid; the action row is dropped after them.
        QMetaObject::invokeMethod(this, [this] { m_actionItem = nullptr; }, Qt::QueuedConnection);
    });
    VLLibraryOutlineView *outline = outlineView();
    outline->setSelectionMode(QAbstractItemView::ExtendedSelection);
    outline->viewport()->installEventFilter(this);
    outline->viewport()->setAcceptDrops(true);
    QObject::connect(outline, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (auto *item = dynamic_cast<VLStyleListItem *>(itemForIndex(index)); item && item->style)
            showDetailWindow(item);
    });
    QObject::connect(outline->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        updateRemoveButton();
        if (VLStyleListItem *item = selectedItem(); item && previewWindowVisible())
            showDetailWindow(item);
    });
    QObject::connect(outline, &QTreeView::expanded, this, [this] { closeDetailWindow(false); });
    QObject::connect(outline, &QTreeView::collapsed, this, [this] { closeDetailWindow(false); });
}

void VLStylesListController::buildContextMenu()
{
    m_contextMenu = std::make_unique<QMenu>(QStringLiteral("VLStylesPopupMenu"));
    m_contextMenu->setObjectName(QStringLiteral("VLStylesPopupMenu"));
    const auto isStyleRow = [this] { return m_actionItem && m_actionItem->style; };
    const auto isCustomRow = [this] { return m_actionItem && m_actionItem->isCustomStyleItem; };
    QAction *add = m_contextMenu->addAction(librariesText("NewStyle"), this, [this] { onButtonAddClicked(); });
    QAction *copy = m_contextMenu->addAction(librariesText("NewStyleBasedOn"), this, [this] { onButtonAddCopyClicked(); });
    m_contextMenu->addSeparator();
    QAction *edit = m_contextMenu->addAction(librariesText("EditStyle"), this, [this] { onMenuItemEditClicked(); });
    QAction *rename = m_contextMenu->addAction(librariesText("RenameStyle"), this, [this] { onMenuItemRenameClicked(); });
    m_contextMenu->addSeparator();
    QMenu *families = m_contextMenu->addMenu(librariesText("ChangeFontFamily"));
    families->setTitle(librariesText("ChangeFontFamily"));
    for (const QString &family : QFontDatabase::families())
        families->addAction(family, this, [this, family] { onFontFamilyChanged(family); });
    m_contextMenu->addSeparator();
    QAction *remove = m_contextMenu->addAction(librariesText("DeleteStyle"), this, [this] { onMenuItemRemoveClicked(); });
    QObject::connect(m_contextMenu.get(), &QMenu::aboutToShow, this, [=, this] {
        // The commands act on the first selected row as the menu opens.
        closeDetailWindow(false);
        m_actionItem = selectedItem();
        add->setEnabled(true);
        copy->setEnabled(isStyleRow());
        edit->setEnabled(isStyleRow());
        rename->setEnabled(isCustomRow());
        remove->setEnabled(isCustomRow());
    });
}

QMenu *VLStylesListController::menuForEvent(QContextMenuEvent *event)
{
    m_actionItem = nullptr;
    const QModelIndex index = outlineView()->indexAt(event->pos());
    if (index.isValid()) {
        auto *item = dynamic_cast<VLStyleListItem *>(itemForIndex(index));
        if (!item || item->isGroupItem || item->isSeparatorItem())
            return nullptr;
        m_actionItem = item;
    }
    return m_contextMenu.get();
}

std::unique_ptr<VLStyleListItem> VLStylesListController::styleItem(const std::shared_ptr<VLStyle> &style) const
{
    auto item = std::make_unique<VLStyleListItem>();
    item->caption = style->name();
    item->identifier = style->key();
    item->style = style;
    item->representedObject = style.get();
    item->isCustomStyleItem = style->isCustomStyle();
    item->image = VLPanelImageNamed(item->isCustomStyleItem ? QStringLiteral("LibraryStyleCustomIcon")
                                                            : QStringLiteral("LibraryStyleStandardIcon"));
    return item;
}

std::unique_ptr<VLStyleListItem> VLStylesListController::groupItem(
    const char *captionKey, const char *identifier, const char *defaultsKey) const
{
    auto item = std::make_unique<VLStyleListItem>();
    item->caption = librariesText(captionKey);
    item->identifier = QString::fromLatin1(identifier);
    item->userDefaultsKey = QString::fromLatin1(defaultsKey);
    item->isGroupItem = true;
    item->expanded = groupExpandedInDefaults(*item);
    return item;
}

void VLStylesListController::reloadData()
{
    endRename();
    items().clear();
    VLStyleManager *styles = styleManager();
    if (!styles || !m_popUpFilter) {
        reloadOutline();
        updateRemoveButton();
        return;
    }
    const int filter = m_popUpFilter->currentIndex();
    struct Kind {
        const char *caption, *identifier, *defaultsKey;
        QStringList keys;
        int filter;
    };
    const Kind kinds[] = {
        { "Task", "VLTaskStandardStyles", "VLLibraryStyleListTaskGroupExpanded", VLTask::entryStyles(), TaskStyles },
        { "Resource", "VLResourceStandardStyles", "VLLibraryStyleListResourceGroupExpanded", VLResource::entryStyles(),
            ResourceStyles },
        { "Assignment", "VLAssignmentStandardStyles", "VLLibraryStyleListAssignmentGroupExpanded",
            VLAssignment::entryStyles(), AssignmentStyles },
    };
    for (const Kind &kind : kinds) {
        if (filter == AllStyles || filter == StandardStyles) {
            auto group = groupItem(kind.caption, kind.identifier, kind.defaultsKey);
            for (const QString &key : kind.keys) {
                if (const std::shared_ptr<VLStyle> style = styles->standardStyleWithName(key))
                    group->addChild(styleItem(style));
            }
            items().push_back(std::move(group));
        } else if (filter == kind.filter) {
            for (const QString &key : kind.keys) {
                if (const std::shared_ptr<VLStyle> style = styles->standardStyleWithName(key))
                    items().push_back(styleItem(style));
            }
        }
    }
    const QList<std::shared_ptr<VLStyle>> custom = styles->sortedCustomStyles();
    if (filter == AllStyles && !custom.isEmpty()) {
        auto group = groupItem("CustomStyles", "VLCustomStyles", "VLLibraryStyleListCustomGroupExpanded");
        for (const std::shared_ptr<VLStyle> &style : custom)
            group->addChild(styleItem(style));
        items().push_back(std::move(group));
    } else if (filter == CustomStyles) {
        for (const std::shared_ptr<VLStyle> &style : custom)
            items().push_back(styleItem(style));
    }
    for (size_t row = 0; row < items().size(); ++row)
        items()[row]->setIndexInParent(int(row));
    outlineView()->setIndentation(filter == AllStyles || filter == StandardStyles ? 2 : 0);
    reloadOutline();
    updateRemoveButton();
}

void VLStylesListController::setFilterIndex(int index)
{
    if (index == 1 || index == 6 || index < 0 || index > CustomStyles)
        return;
    m_popUpFilter->setCurrentIndex(index);
    reloadData();
    outlineView()->setFocus();
    if (host())
        host()->userDefaults().setObject(index, filterDefaultsKey);
}

VLStyleListItem *VLStylesListController::selectedItem() const
{
    const QModelIndexList rows = outlineView() ? outlineView()->selectionModel()->selectedRows() : QModelIndexList();
    VLStyleListItem *first = nullptr;
    int firstRow = INT_MAX;
    for (const QModelIndex &index : rows) {
        auto *item = dynamic_cast<VLStyleListItem *>(itemForIndex(index));
        const int row = outlineView()->visualRect(index).y();
        if (item && row < firstRow) {
            first = item;
            firstRow = row;
        }
    }
    return first;
}

VLStyleListItem *VLStylesListController::itemForStyleKey(const QString &key) const
{
    std::function<VLStyleListItem *(const VLLibraryListItems &)> find = [&](const VLLibraryListItems &list) -> VLStyleListItem * {
        for (const auto &item : list) {
            auto *styleRow = dynamic_cast<VLStyleListItem *>(item.get());
            if (styleRow && styleRow->style && styleRow->identifier == key)
                return styleRow;
            if (VLStyleListItem *child = find(item->childs()))
                return child;
        }
        return nullptr;
    };
    return find(const_cast<VLStylesListController *>(this)->items());
}

void VLStylesListController::selectItem(VLStyleListItem *item)
{
    const QModelIndex index = indexForItem(item);
    if (!index.isValid())
        return;
    if (item->parent())
        outlineView()->setExpanded(indexForItem(item->parent()), true);
    outlineView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    outlineView()->setCurrentIndex(index);
    outlineView()->scrollTo(index);
}

void VLStylesListController::updateRemoveButton()
{
    VLStyleListItem *item = selectedItem();
    removeButton()->setEnabled(item && item->isCustomStyleItem);
}

void VLStylesListController::viewWillShow()
{
    VLLibrariesListController::viewWillShow();
    if (document()) {
        VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
        const void *sender = document()->plan().notificationObject();
        // The page hears the style notifications through the centre; the
        // tokens go when the page hides.
        auto *token = new QObject(this);
        const auto rebuildUnlessOwn = [this](const VLNotification &notification) {
            if (std::exchange(m_didPostNotification, false))
                return;
            closeDetailWindow(false);
            reloadData();
            const QString key = notification.userInfo.value(VLStyleKeyUserInfoKey).toString();
            if (VLStyleListItem *item = key.isEmpty() ? nullptr : itemForStyleKey(key))
                selectItem(item);
        };
        const quint64 count = center.addObserver(VLNumberOfStylesDidChangeNotification, sender, rebuildUnlessOwn, token);
        const quint64 loaded = center.addObserver(VLStylesDidChangeNotification, sender, [this](const VLNotification &) {
            reloadData();
        }, token);
        const quint64 renamed = center.addObserver(VLCustomStyleDidRenameNotification, sender, [this](const VLNotification &) {
            if (m_renamedItem)
                return;
            const QString key = selectedItem() ? selectedItem()->identifier : QString();
            reloadData();
            if (VLStyleListItem *item = itemForStyleKey(key))
                selectItem(item);
        }, token);
        addObservation(QObject::connect(token, &QObject::destroyed, [count, loaded, renamed] {
            VLNotificationCenter::defaultCenter().removeObserver(count);
            VLNotificationCenter::defaultCenter().removeObserver(loaded);
            VLNotificationCenter::defaultCenter().removeObserver(renamed);
        }));
        m_observationToken = token;
    }
    reloadData();
}

void VLStylesListController::viewWillHide()
{
    if (m_observationToken)
        delete m_observationToken;
    closeDetailWindow(false);
    endRename();
    items().clear();
    reloadOutline();
    VLLibrariesListController::viewWillHide();
}

void VLStylesListController::hideDetailPopover()
{
    closeDetailWindow(false);
}

bool VLStylesListController::previewWindowVisible() const
{
    const VLStylePreviewController &preview = VLStylePreviewController::sharedController();
    return preview.popoverVisible() && preview.currentView() == outlineView();
}

void VLStylesListController::showDetailWindow(VLStyleListItem *item, bool takeKeyboard)
{
    if (!item || !item->style) {
        closeDetailWindow(false);
        return;
    }
    VLStylePreviewController &preview = VLStylePreviewController::sharedController();
    preview.setSelectionProvider(m_selectionProvider);
    const QRect rect = outlineView()->visualRect(indexForItem(item)).translated(outlineView()->viewport()->pos());
    if (preview.showWithRect(rect, outlineView(), item->style, takeKeyboard) && takeKeyboard)
        outlineView()->setFocus();
}

void VLStylesListController::closeDetailWindow(bool focus)
{
    if (!previewWindowVisible())
        return;
    if (VLStylePreviewController::sharedController().hidePopover() && focus)
        outlineView()->setFocus();
}

void VLStylesListController::cancelOperation()
{
    if (m_nameEditor && m_nameEditor->isVisible()) {
        endRename();
        outlineView()->setFocus();
        return;
    }
    closeDetailWindow(true);
}

// ---- Adding, removing, renaming ----

void VLStylesListController::postNumberOfStylesDidChange(const std::shared_ptr<VLStyle> &style)
{
    m_didPostNotification = true;
    QVariantMap info;
    if (style)
        info.insert(VLStyleKeyUserInfoKey, style->key());
    VLNotificationCenter::defaultCenter().postNotification(
        VLNumberOfStylesDidChangeNotification, project() ? project()->notificationObject() : nullptr, info);
    m_didPostNotification = false;
}

void VLStylesListController::addStyle(const std::shared_ptr<VLStyle> &basedOn)
{
    VLStyleManager *styles = styleManager();
    if (!styles)
        return;
    closeDetailWindow(false);
    const bool notify = styles->notify();
    styles->setNotify(false);
    const std::shared_ptr<VLStyle> style = basedOn ? styles->addNewCustomStyleBasedOn(basedOn) : styles->addNewCustomStyle();
    styles->setNotify(notify);
    if (!style)
        return;
    if (m_popUpFilter->currentIndex() != AllStyles && m_popUpFilter->currentIndex() != CustomStyles) {
        m_popUpFilter->setCurrentIndex(CustomStyles);
        if (host())
            host()->userDefaults().setObject(int(CustomStyles), filterDefaultsKey);
    }
    reloadData();
    if (VLStyleListItem *item = itemForStyleKey(style->key())) {
        selectItem(item);
        // The new style's name is typed at once: the preview beside it
        // leaves the keys with the name.
        showDetailWindow(item, false);
        startRename(item);
    }
    postNumberOfStylesDidChange(style);
}

void VLStylesListController::onButtonAddClicked()
{
    addStyle(nullptr);
}

void VLStylesListController::onButtonOptionsClicked()
{
    m_actionItem = nullptr;
    m_contextMenu->popup(optionsButton()->mapToGlobal(QPoint(0, optionsButton()->height())));
}

void VLStylesListController::onButtonAddCopyClicked()
{
    if (m_actionItem && m_actionItem->style)
        addStyle(m_actionItem->style);
}

void VLStylesListController::onMenuItemEditClicked()
{
    if (m_actionItem && m_actionItem->style)
        showDetailWindow(m_actionItem);
}

void VLStylesListController::onMenuItemRenameClicked()
{
    if (!m_actionItem || !m_actionItem->isCustomStyleItem)
        return;
    selectItem(m_actionItem);
    startRename(m_actionItem);
}

void VLStylesListController::onButtonRemoveClicked()
{
    closeDetailWindow(false);
    m_actionItem = selectedItem();
    removeActionStyle();
}

void VLStylesListController::onMenuItemRemoveClicked()
{
    closeDetailWindow(false);
    removeActionStyle();
}

void VLStylesListController::removeActionStyle()
{
    VLStyleManager *styles = styleManager();
    if (!styles || !m_actionItem || !m_actionItem->isCustomStyleItem)
        return;
    const QString key = m_actionItem->identifier;
    const bool inGroup = m_actionItem->parent() != nullptr;
    m_actionItem = nullptr;
    const bool notify = styles->notify();
    styles->setNotify(false);
    styles->removeCustomStyle(key);
    styles->setNotify(notify);
    reloadData();
    // The last row of the list it was in (of the last group when its group went).
    VLLibraryListItem *last = nullptr;
    if (!items().empty()) {
        VLLibraryListItem *top = items().back().get();
        last = inGroup && top->isGroupItem && !top->childs().empty() ? top->childs().back().get() : top;
        if (last && last->isGroupItem)
            last = last->childs().empty() ? nullptr : last->childs().back().get();
    }
    if (auto *row = dynamic_cast<VLStyleListItem *>(last))
        selectItem(row);
    postNumberOfStylesDidChange(nullptr);
}

void VLStylesListController::startRename(VLStyleListItem *item)
{
    endRename();
    if (!item || !item->isCustomStyleItem)
        return;
    m_renamedItem = item;
    m_nameEditor = new QLineEdit(outlineView()->viewport());
    m_nameEditor->setObjectName(QStringLiteral("VLStyleNameEditor"));
    m_nameEditor->setAccessibleName(librariesText("RenameStyle"));
    m_nameEditor->setText(item->style->name());
    m_nameEditor->setGeometry(outlineView()->visualRect(indexForItem(item)));
    m_nameEditor->installEventFilter(this);
    QObject::connect(m_nameEditor, &QLineEdit::returnPressed, this, [this] {
        if (commitRename())
            outlineView()->setFocus();
    });
    m_nameEditor->show();
    m_nameEditor->selectAll();
    m_nameEditor->setFocus();
}

void VLStylesListController::endRename()
{
    m_renamedItem = nullptr;
    if (m_nameEditor) {
        m_nameEditor->removeEventFilter(this);
        m_nameEditor->hide();
        m_nameEditor->deleteLater();
        m_nameEditor = nullptr;
    }
}

bool VLStylesListController::commitRename()
{
    if (!m_nameEditor || !m_renamedItem || !m_renamedItem->style)
        return true;
    const QString text = m_nameEditor->text();
    const std::shared_ptr<VLStyle> style = m_renamedItem->style;
    if (text == style->name()) {
        endRename();
        return true;
    }
    // A name of blanks is no name.
    if (text.trimmed().isEmpty()) {
        VLUserInteraction::current()->beep();
        return false;
    }
    style->setName(text);
    const QString key = style->key();
    endRename();
    reloadData();
    if (VLStyleListItem *item = itemForStyleKey(key))
        selectItem(item);
    postNumberOfStylesDidChange(nullptr);
    return true;
}

void VLStylesListController::onFontFamilyChanged(const QString &family)
{
    if (VLStyleManager *styles = styleManager())
        styles->changeFontFamily(family);
}

// ---- Dragging ----

QMimeData *VLStylesListController::mimeDataForItems(const QList<VLStyleListItem *> &rows) const
{
    QList<VLEntryStylePtr> dragged;
    QByteArray text;
    for (VLStyleListItem *item : rows) {
        if (!item || !item->style || item->isGroupItem)
            continue;
        dragged.append(item->style);
        if (text.isEmpty())
            text = VLStylePasteboardString(project() ? project()->guid() : QString(), item->style->key());
    }
    if (dragged.isEmpty())
        return nullptr;
    // The drop targets find the style through its plan's environment.
    if (VLStyleManager *styles = styleManager())
        styles->entryStyleEnvironment();
    VLProjectStyleEnvironment::setDraggedStyles(dragged);
    auto *data = new QMimeData;
    data->setData(VLEntryStylePBoardType, text);
    return data;
}

std::shared_ptr<VLStyle> VLStylesListController::droppedStyle(const QMimeData *data) const
{
    if (!data || !data->hasFormat(VLEntryStylePBoardType))
        return nullptr;
    const auto style = std::dynamic_pointer_cast<VLStyle>(
        VLProjectStyleEnvironment::styleForDropOn(project(), data->data(VLEntryStylePBoardType)));
    // A style of this same document is no drop here.
    if (!style || !project() || style->document() == project())
        return nullptr;
    return style;
}

bool VLStylesListController::acceptDrop(const std::shared_ptr<VLStyle> &style, bool copy)
{
    VLStyleManager *styles = styleManager();
    if (!styles || !style || style->document() == project())
        return false;
    const std::shared_ptr<VLStyle> existing = styles->styleWithName(style->key());
    if (copy || !existing) {
        const std::shared_ptr<VLStyle> added = style->copy();
        if (existing)
            added->setKey(VLCustomStyleKeyPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces));
        styles->addCustomStyle(added);
    } else {
        styles->updateStyle(existing, style);
    }
    return true;
}

bool VLStylesListController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nameEditor) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            cancelOperation();
            return true;
        }
        // Another window taking the keyboard (the preview popover) leaves
        // the name being edited; leaving it inside the window commits it.
        if (event->type() == QEvent::FocusOut && m_nameEditor
            && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason && !commitRename()) {
            QMetaObject::invokeMethod(m_nameEditor, [editor = QPointer<QLineEdit>(m_nameEditor)] {
                if (editor)
                    editor->setFocus();
            }, Qt::QueuedConnection);
        }
        return false;
    }
    if (!outlineView() || watched != outlineView()->viewport())
        return VLLibrariesListController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressed = mouse->button() == Qt::LeftButton;
        m_pressPosition = mouse->position().toPoint();
        if (!outlineView()->indexAt(m_pressPosition).isValid())
            closeDetailWindow(false);
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        break;
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || (mouse->position().toPoint() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
            break;
        m_pressed = false;
        QList<VLStyleListItem *> rows;
        for (const QModelIndex &index : outlineView()->selectionModel()->selectedRows())
            rows.append(dynamic_cast<VLStyleListItem *>(itemForIndex(index)));
        if (QMimeData *data = mimeDataForItems(rows)) {
            auto *drag = new QDrag(outlineView());
            drag->setMimeData(data);
            drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::LinkAction);
            VLProjectStyleEnvironment::setDraggedStyles({});
        }
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->source() != outlineView() && droppedStyle(drag->mimeData())) {
            drag->acceptProposedAction();
            return true;
        }
        drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const bool copy = drop->modifiers().testFlag(Qt::ControlModifier);
        if (drop->source() != outlineView() && acceptDrop(droppedStyle(drop->mimeData()), copy)) {
            drop->acceptProposedAction();
            return true;
        }
        drop->ignore();
        return true;
    }
    default:
        break;
    }
    return VLLibrariesListController::eventFilter(watched, event);
}
