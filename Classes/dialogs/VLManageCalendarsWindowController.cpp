#include "VLManageCalendarsWindowController.h"

#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLErrorPopover.h"
#include "VLLocalizedString.h"
#include "VLNewCalendarPanel.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLUndoManager.h"
#include "VLUpdateScope.h"
#include "VLWorkingTimeEditor.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString manageCalendarsTable = QStringLiteral("VLManageCalendars");

QString manageCalendarsText(const char *key)
{
    return VLLocalizedString(manageCalendarsTable, QString::fromLatin1(key));
}

QString manageCalendarsSuffix()
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLProjectStandartCalendarSuffix"));
}

// Where a row keeps its calendar and resource.
constexpr int manageCalendarsCalendarRole = Qt::UserRole + 1;
constexpr int manageCalendarsResourceRole = Qt::UserRole + 2;

// Calendar edits of the open sheet are not steps of their own: OK makes one.
constexpr VLUpdateModes manageCalendarsQuiet = VLUpdateMode::NoUndo | VLUpdateMode::NoNotify;

} // namespace

VLManageCalendarsWindowController *VLManageCalendarsWindowController::runModalSheetWithProject(
    QWidget *window, VLProject *project)
{
    if (!window || !project)
        return nullptr;
    auto *sheet = new VLManageCalendarsWindowController(window, project);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLManageCalendarsWindowController::VLManageCalendarsWindowController(QWidget *window, VLProject *project)
    : VLSheetController(window, QStringLiteral("VLManageCalendars"), manageCalendarsTable)
    , m_project(project)
{
    setSheetTitle(manageCalendarsText("VLSheetTitle"));
    m_table = new QTreeWidget(this);
    m_table->setObjectName(QStringLiteral("calendarsTable"));
    m_table->setAccessibleName(manageCalendarsText("VLCalendarsList"));
    m_table->setColumnCount(2);
    m_table->setHeaderHidden(true);
    m_table->setRootIsDecorated(false);
    m_table->setItemsExpandable(false);
    m_table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_table->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->header()->setStretchLastSection(false);
    m_table->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Resource calendar name (Project Calendar)")) + 24);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table, &QTreeWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    connect(m_table, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) { itemChanged(item, column); });
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { showContextMenu(at); });

    const auto listButton = [this](const char *name, const QString &text, const char *tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(manageCalendarsText(tip));
        button->setAccessibleName(manageCalendarsText(tip));
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_add = listButton("calendarsTableBtnAdd", QStringLiteral("+"), "VLAddCalendarTooltip");
    m_remove = listButton("calendarsTableBtnRemove", QStringLiteral("−"), "VLRemoveCalendarTooltip");
    connect(m_add, &QToolButton::clicked, this, [this] {
        m_menuItem = nullptr;
        onButtonAddCalendarClicked();
    });
    connect(m_remove, &QToolButton::clicked, this, [this] {
        m_menuItem = nullptr;
        onButtonRemoveCalendarClicked();
    });

    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("ContextMenu"));
    const auto menuItem = [this](const char *key, void (VLManageCalendarsWindowController::*command)()) {
        QAction *action = m_contextMenu->addAction(manageCalendarsText(key));
        action->setObjectName(QString::fromLatin1(key));
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
        return action;
    };
    menuItem("VLAddCalendar", &VLManageCalendarsWindowController::onButtonAddCalendarClicked);
    m_contextMenu->addSeparator();
    menuItem("VLRenameCalendar", &VLManageCalendarsWindowController::onButtonRenameCalendarClicked);
    menuItem("VLDeleteCalendar", &VLManageCalendarsWindowController::onButtonRemoveCalendarClicked);
    m_contextMenu->addSeparator();
    menuItem("VLMakeProjectCalendar", &VLManageCalendarsWindowController::onMakeProjectCalendarClicked);

    m_baseArea = new QWidget(this);
    m_baseLabel = new QLabel(manageCalendarsText("VLBaseCalendarLabel"), m_baseArea);
    m_basePopUp = new QComboBox(m_baseArea);
    m_basePopUp->setObjectName(QStringLiteral("baseCalendarPopUpButton"));
    m_basePopUp->setAccessibleName(m_baseLabel->text());
    m_baseLabel->setBuddy(m_basePopUp);
    connect(m_basePopUp, &QComboBox::activated, this, [this](int index) {
        auto *base = reinterpret_cast<VLCalendar *>(m_basePopUp->itemData(index).value<quintptr>());
        if (!m_currentCalendar || m_currentCalendar->isBaseCalendar() || !base || base == m_currentCalendar->baseCalendar())
            return;
        m_currentCalendar->setBaseCalendar(base);
        m_editor->refresh();
    });
    auto *baseRow = new QHBoxLayout(m_baseArea);
    baseRow->setContentsMargins(0, 0, 0, 0);
    baseRow->addWidget(m_baseLabel);
    baseRow->addWidget(m_basePopUp, 1);

    m_editor = new VLWorkingTimeEditor(this);
    m_editor->setProjectStart(project->startDate());
    // A click that chooses another weekday or day asks the sheet's check.

    auto *listColumn = new QVBoxLayout;
    listColumn->setSpacing(4);
    listColumn->addWidget(m_table, 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->setSpacing(2);
    listButtons->addWidget(m_add);
    listButtons->addWidget(m_remove);
    listButtons->addStretch(1);
    listColumn->addLayout(listButtons);
    auto *editorColumn = new QVBoxLayout;
    editorColumn->addWidget(m_baseArea);
    editorColumn->addWidget(m_editor, 1);
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    row->addLayout(listColumn);
    row->addLayout(editorColumn, 1);
    contentLayout()->addLayout(row, 1);
    setTabOrder(m_table, m_add);
    setTabOrder(m_add, m_remove);
    setTabOrder(m_remove, m_basePopUp);
    setTabOrder(m_basePopUp, m_editor->tabHeader());

    initSheet();
}

void VLManageCalendarsWindowController::initSheet()
{
    m_snapshot = m_project->savedCalendarSet();
    m_projectCalendar = m_project->projectCalendar();
    m_updating = true;
    m_baseGroup = new QTreeWidgetItem(m_table, { manageCalendarsText("VLBaseCalendars") });
    m_resourceGroup = new QTreeWidgetItem(m_table, { manageCalendarsText("VLResourceCalendars") });
    for (QTreeWidgetItem *group : { m_baseGroup, m_resourceGroup }) {
        group->setFlags(Qt::ItemIsEnabled);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        group->setFirstColumnSpanned(true);
    }
    for (const auto &calendar : m_project->calendars()) {
        calendar->saveCalendar();
        addCalendarRow(m_baseGroup, calendar.get(), nullptr);
    }
    for (const auto &resource : m_project->resources()) {
        if (resource->resourceType() != VLResourceKind::Work || !resource->calendar())
            continue;
        resource->calendar()->saveCalendar();
        addCalendarRow(m_resourceGroup, resource->calendar(), resource.get());
    }
    m_table->expandAll();
    fillBasePopUp();
    updateRowTexts();
    m_updating = false;
    m_baseArea->setVisible(false);
    if (QTreeWidgetItem *item = itemOfCalendar(m_projectCalendar))
        m_table->setCurrentItem(item);
    else
        showCalendar(nullptr, nullptr);
    setMinimumSize(sizeHint().expandedTo(QSize(0, 600)));
}

QTreeWidgetItem *VLManageCalendarsWindowController::addCalendarRow(
    QTreeWidgetItem *group, VLCalendar *calendar, VLResource *resource, int index)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, resource ? resource->name() : calendar->name());
    item->setData(0, manageCalendarsCalendarRole, QVariant::fromValue(quintptr(calendar)));
    item->setData(0, manageCalendarsResourceRole, QVariant::fromValue(quintptr(resource)));
    item->setForeground(1, palette().color(QPalette::PlaceholderText));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Base calendars other than the built-in ones can be renamed in place.
    if (!resource && calendar->isBaseCalendar() && !calendar->isStandardCalender())
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (index < 0 || index > group->childCount())
        group->addChild(item);
    else
        group->insertChild(index, item);
    return item;
}

QString VLManageCalendarsWindowController::popUpTitle(const VLCalendar *calendar) const
{
    return calendar == m_projectCalendar ? calendar->name() + manageCalendarsSuffix() : calendar->name();
}

void VLManageCalendarsWindowController::fillBasePopUp()
{
    m_basePopUp->clear();
    for (const auto &calendar : m_project->calendars())
        m_basePopUp->addItem(popUpTitle(calendar.get()), QVariant::fromValue(quintptr(calendar.get())));
    if (m_currentCalendar && !m_currentCalendar->isBaseCalendar())
        m_basePopUp->setCurrentIndex(m_basePopUp->findData(QVariant::fromValue(quintptr(m_currentCalendar->baseCalendar()))));
}

void VLManageCalendarsWindowController::updateRowTexts()
{
    const bool wasUpdating = m_updating;
    m_updating = true;
    for (int i = 0; i < m_baseGroup->childCount(); ++i) {
        QTreeWidgetItem *item = m_baseGroup->child(i);
        const VLCalendar *calendar = calendarOfItem(item);
        item->setText(1, calendar == m_projectCalendar ? manageCalendarsSuffix().trimmed() : QString());
    }
    m_updating = wasUpdating;
}

VLCalendar *VLManageCalendarsWindowController::calendarOfItem(const QTreeWidgetItem *item) const
{
    return item ? reinterpret_cast<VLCalendar *>(item->data(0, manageCalendarsCalendarRole).value<quintptr>()) : nullptr;
}

VLResource *VLManageCalendarsWindowController::resourceOfItem(const QTreeWidgetItem *item) const
{
    return item ? reinterpret_cast<VLResource *>(item->data(0, manageCalendarsResourceRole).value<quintptr>()) : nullptr;
}

QTreeWidgetItem *VLManageCalendarsWindowController::itemOfCalendar(const VLCalendar *calendar) const
{
    for (QTreeWidgetItem *group : { m_baseGroup, m_resourceGroup }) {
        for (int i = 0; i < group->childCount(); ++i) {
            if (calendarOfItem(group->child(i)) == calendar)
                return group->child(i);
        }
    }
    return nullptr;
}

bool VLManageCalendarsWindowController::selectCalendar(const VLCalendar *calendar)
{
    QTreeWidgetItem *item = itemOfCalendar(calendar);
    if (!item)
        return false;
    m_table->setCurrentItem(item);
    return m_currentCalendar == calendar;
}

VLNewCalendarPanel *VLManageCalendarsWindowController::newCalendarPanel() const
{
    for (VLNewCalendarPanel *panel : findChildren<VLNewCalendarPanel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (panel->isVisible())
            return panel;
    }
    return nullptr;
}

void VLManageCalendarsWindowController::selectionChanged()
{
    if (m_updating)
        return;
    const QList<QTreeWidgetItem *> selected = m_table->selectedItems();
    QTreeWidgetItem *item = selected.isEmpty() ? nullptr : selected.constFirst();
    if (item == m_shownItem)
        return;
    // Another calendar only while the times shown pass; the row stays.
    if (m_currentCalendar && !m_editor->validateWorkingTimes()) {
        m_updating = true;
        m_table->clearSelection();
        if (m_shownItem) {
            m_table->setCurrentItem(m_shownItem);
            m_shownItem->setSelected(true);
        }
        m_updating = false;
        return;
    }
    VLErrorPopover::closePopover();
    m_shownItem = item;
    showCalendar(calendarOfItem(item), resourceOfItem(item));
}

void VLManageCalendarsWindowController::showCalendar(VLCalendar *calendar, VLResource *resource)
{
    m_currentCalendar = calendar;
    m_baseArea->setVisible(resource != nullptr);
    if (calendar && !calendar->isBaseCalendar()) {
        if (calendar->baseCalendar())
            calendar->mergeCalendar(calendar->baseCalendar());
        m_basePopUp->setCurrentIndex(m_basePopUp->findData(QVariant::fromValue(quintptr(calendar->baseCalendar()))));
    }
    m_editor->setCalendar(calendar);
}

QTreeWidgetItem *VLManageCalendarsWindowController::targetItem() const
{
    if (m_menuItem)
        return m_menuItem;
    const QList<QTreeWidgetItem *> selected = m_table->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void VLManageCalendarsWindowController::showContextMenu(const QPoint &position)
{
    QTreeWidgetItem *item = m_table->itemAt(position);
    m_menuItem = calendarOfItem(item) ? item : nullptr;
    const VLCalendar *calendar = calendarOfItem(m_menuItem);
    const bool base = calendar && calendar->isBaseCalendar() && !resourceOfItem(m_menuItem);
    for (QAction *action : m_contextMenu->actions()) {
        if (action->objectName() == QLatin1String("VLRenameCalendar"))
            action->setEnabled(base && !calendar->isStandardCalender());
        else if (action->objectName() == QLatin1String("VLDeleteCalendar")
            || action->objectName() == QLatin1String("VLMakeProjectCalendar"))
            action->setEnabled(base && calendar != m_projectCalendar);
    }
    m_contextMenu->exec(m_table->viewport()->mapToGlobal(position));
    m_menuItem = nullptr;
}

void VLManageCalendarsWindowController::refuseAtItem(QTreeWidgetItem *item, const char *messageKey)
{
    QApplication::beep();
    VLErrorPopover::showRelativeToRect(m_table->visualItemRect(item), m_table->viewport(),
        VLLocalizedString(QStringLiteral("VLErrorStrings"), QString::fromLatin1(messageKey)));
}

void VLManageCalendarsWindowController::onButtonAddCalendarClicked()
{
    m_menuItem = nullptr;
    if (!m_editor->validateWorkingTimes() || newCalendarPanel())
        return;
    auto *panel = new VLNewCalendarPanel(this, m_project, [this](std::shared_ptr<VLCalendar> calendar) {
        addCreatedCalendar(calendar);
    });
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->open();
}

void VLManageCalendarsWindowController::addCreatedCalendar(const std::shared_ptr<VLCalendar> &calendar)
{
    {
        VLUpdateScope quiet(m_project, manageCalendarsQuiet);
        m_project->addCalendar(calendar);
    }
    m_createdCalendars.append(calendar);
    m_updating = true;
    addCalendarRow(m_baseGroup, calendar.get(), nullptr);
    m_basePopUp->addItem(calendar->name(), QVariant::fromValue(quintptr(calendar.get())));
    updateRowTexts();
    m_updating = false;
    m_table->setCurrentItem(itemOfCalendar(calendar.get()));
}

void VLManageCalendarsWindowController::onButtonRemoveCalendarClicked()
{
    QTreeWidgetItem *item = targetItem();
    m_menuItem = nullptr;
    if (!m_editor->validateWorkingTimes() || !item)
        return;
    VLCalendar *calendar = calendarOfItem(item);
    if (!calendar)
        return;
    if (resourceOfItem(item) || !calendar->isBaseCalendar())
        return refuseAtItem(item, "VLResourceCalendarDeleteError");
    if (m_project->calendars().size() <= 1)
        return refuseAtItem(item, "VLBaseCalendarDeleteError");
    if (calendar == m_projectCalendar)
        return refuseAtItem(item, "VLProjectCalendarDeleteError");
    calendar->updateChildCalendars();
    const QList<VLCalendar *> children = calendar->childCalendars();
    if (children.isEmpty())
        deleteCalendar(calendar);
    else
        askReplacementBase(calendar, children);
}

void VLManageCalendarsWindowController::deleteCalendar(VLCalendar *calendar)
{
    std::shared_ptr<VLCalendar> held;
    for (const auto &candidate : m_project->calendars()) {
        if (candidate.get() == calendar)
            held = candidate;
    }
    if (!held)
        return;
    m_deletedCalendars.append(held);
    {
        VLUpdateScope quiet(m_project, manageCalendarsQuiet);
        m_project->removeCalendar(held);
    }
    m_basePopUp->removeItem(m_basePopUp->findData(QVariant::fromValue(quintptr(calendar))));
    QTreeWidgetItem *item = itemOfCalendar(calendar);
    if (item == m_shownItem) {
        m_shownItem = nullptr;
        showCalendar(nullptr, nullptr);
    }
    m_updating = true;
    delete item;
    m_updating = false;
    selectionChanged();
}

void VLManageCalendarsWindowController::askReplacementBase(VLCalendar *calendar, const QList<VLCalendar *> &children)
{
    auto *panel = new QDialog(this);
    panel->setObjectName(QStringLiteral("baseCalendarPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setWindowModality(Qt::WindowModal);
    const QString title = manageCalendarsText("VLSelectBaseCalendarTitle").arg(children.size());
    panel->setWindowTitle(title);
    panel->setAccessibleName(title);
    auto *text = new QLabel(title, panel);
    text->setWordWrap(true);
    auto *label = new QLabel(manageCalendarsText("VLBaseCalendarLabel"), panel);
    auto *popUp = new QComboBox(panel);
    popUp->setObjectName(QStringLiteral("baseCalendarPanelPopupButton"));
    popUp->setAccessibleName(label->text());
    label->setBuddy(popUp);
    for (const auto &other : m_project->calendars()) {
        if (other.get() != calendar)
            popUp->addItem(popUpTitle(other.get()), QVariant::fromValue(quintptr(other.get())));
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, panel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setText(manageCalendarsText("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(manageCalendarsText("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, panel, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, panel, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(popUp, 1);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addWidget(buttons);
    connect(panel, &QDialog::accepted, this, [this, calendar, children, popUp] {
        auto *base = reinterpret_cast<VLCalendar *>(popUp->currentData().value<quintptr>());
        if (!base)
            return;
        for (VLCalendar *child : children)
            child->setBaseCalendar(base);
        deleteCalendar(calendar);
    });
    panel->open();
}

void VLManageCalendarsWindowController::onButtonRenameCalendarClicked()
{
    QTreeWidgetItem *item = targetItem();
    m_menuItem = nullptr;
    const VLCalendar *calendar = calendarOfItem(item);
    if (!calendar || !calendar->isBaseCalendar() || resourceOfItem(item) || !(item->flags() & Qt::ItemIsEditable))
        return;
    m_table->setCurrentItem(item);
    m_table->editItem(item, 0);
}

void VLManageCalendarsWindowController::itemChanged(QTreeWidgetItem *item, int column)
{
    if (m_updating || column != 0 || resourceOfItem(item))
        return;
    if (item != m_shownItem) {
        m_updating = true;
        item->setText(0, calendarOfItem(item) ? calendarOfItem(item)->name() : QString());
        m_updating = false;
        return;
    }
    renameCurrentCalendar(item->text(0));
}

void VLManageCalendarsWindowController::renameCurrentCalendar(const QString &typed)
{
    VLCalendar *calendar = m_currentCalendar;
    QTreeWidgetItem *item = m_shownItem;
    if (!calendar || !item || !calendar->isBaseCalendar() || resourceOfItem(item))
        return;
    const QString trimmed = typed.trimmed();
    if (trimmed != calendar->name()) {
        if (trimmed.isEmpty()) {
            QApplication::beep();
        } else {
            // A change of case alone finds the calendar itself: the name
            // gets a number as any other taken name does.
            calendar->setName(VLNewCalendarPanel::uniqueName(*m_project, typed));
        }
    }
    m_updating = true;
    item->setText(0, calendar->name());
    m_updating = false;
    const int index = m_basePopUp->findData(QVariant::fromValue(quintptr(calendar)));
    if (index >= 0)
        m_basePopUp->setItemText(index, popUpTitle(calendar));
    m_table->scrollToItem(item);
}

void VLManageCalendarsWindowController::onMakeProjectCalendarClicked()
{
    QTreeWidgetItem *item = targetItem();
    m_menuItem = nullptr;
    VLCalendar *calendar = calendarOfItem(item);
    if (!calendar || !calendar->isBaseCalendar() || resourceOfItem(item))
        return;
    m_projectCalendar = calendar;
    updateRowTexts();
    for (int i = 0; i < m_basePopUp->count(); ++i) {
        const auto *shown = reinterpret_cast<const VLCalendar *>(m_basePopUp->itemData(i).value<quintptr>());
        if (shown)
            m_basePopUp->setItemText(i, popUpTitle(shown));
    }
}

bool VLManageCalendarsWindowController::validateSheet()
{
    return m_editor->validateWorkingTimes();
}

void VLManageCalendarsWindowController::applySheet()
{
    if (m_projectCalendar && m_projectCalendar != m_project->projectCalendar()) {
        // Only the calendar and its task times here: the recalculation
        // below tells the entries.
        VLUpdateScope load(m_project, VLUpdateMode::FileLoad);
        m_project->setProjectCalendar(m_projectCalendar->shared_from_this());
    }
    if (VLUndoManager *undoManager = m_project->documentUndoManager()) {
        const QList<std::shared_ptr<VLCalendar>> snapshot = m_snapshot;
        VLProject *project = m_project;
        undoManager->registerUndo(project, [project, snapshot] { project->updateCalendarsWithCalandarsInArray(snapshot); });
        undoManager->setActionName(VLUndoActionName("VLUndoActionProjectCalendars"));
    }
    m_project->calendarsDidChange();
}

void VLManageCalendarsWindowController::sheetDidEnd(int code)
{
    m_editor->setCalendar(nullptr);
    if (code == Accepted)
        return;
    {
        VLUpdateScope quiet(m_project, manageCalendarsQuiet);
        for (const auto &calendar : std::as_const(m_deletedCalendars))
            m_project->addCalendar(calendar);
        for (const auto &calendar : std::as_const(m_createdCalendars))
            m_project->removeCalendar(calendar);
    }
    m_deletedCalendars.clear();
    m_createdCalendars.clear();
    for (const auto &calendar : m_project->calendars())
        calendar->restoreCalendar();
    for (const auto &resource : m_project->resources()) {
        if (resource->calendar())
            resource->calendar()->restoreCalendar();
    }
}
