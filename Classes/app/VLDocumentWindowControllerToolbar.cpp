// The document window's toolbar: its items in their order, each made with
// its control and wired to the window's commands; the zoom pop-up following
// the current view's scale factor; the views item coming and going with the
// navigation panel's views outline; the workspace-layout segments following
// the side panels; and one validation pass that enables the items.
//
// The toolbar is not customisable: the controller alone adds and removes its
// items, so every removal goes through removeToolbarItem(). The window has no
// touch bar on this platform, so nothing here offers one.
#include "VLDocumentWindowController.h"

#include "VLCenteringSpaceItem.h"
#include "VLColorPanel.h"
#include "VLColorPicker.h"
#include "VLCommons.h"
#include "VLContentViewDisplayConfig.h"
#include "VLDocumentSignals.h"
#include "VLFontManager.h"
#include "VLFontPanel.h"
#include "VLContentView.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPathControl.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLSegmentedControl.h"
#include "VLTextView.h"
#include "VLToolbarButtons.h"
#include "VLToolbarStatusView.h"

#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

#include <cmath>

namespace {

void installPanelFallbacks()
{
    static const bool installed = [] {
        VLColorPanel::shared().setFallbackAction([](const QColor &color) {
            if (VLColorPickerPanelActive())
                return;
            if (auto *text = dynamic_cast<VLTextView *>(QApplication::focusWidget())) {
                text->changeColor(color);
                return;
            }
            if (auto *grid = dynamic_cast<VLGridView *>(VLFontManager::sharedFontManager().delegate()))
                grid->changeColor(color);
        });
        VLFontPanel::shared().setFallbackAction([](const VLFontConverter &sender) {
            if (auto *grid = dynamic_cast<VLGridView *>(VLFontManager::sharedFontManager().delegate()))
                grid->changeFont(sender);
        });
        return true;
    }();
    Q_UNUSED(installed);
}

const QString toolbarViewsItem = QStringLiteral("VLToolbarItemViews");
const QString toolbarFilterItem = QStringLiteral("VLToolbarItemFilter");
const QString toolbarZoomItem = QStringLiteral("VLToolbarItemZoom");
const QString toolbarCenterSpaceItem = QStringLiteral("VLCenterSpaceItem");
const QString toolbarStatusItem = QStringLiteral("VLToolbarStatusView");
const QString toolbarWorkspaceLayoutItem = QStringLiteral("VLToolbarItemWorkspaceLayout");
const QString toolbarOptionsItem = QStringLiteral("VLToolbarItemOptions");
const QString toolbarWorkingTimesItem = QStringLiteral("VLToolbarItemWorkingTimes");
const QString toolbarPrintItem = QStringLiteral("VLToolbarPrintItem");
const QString toolbarShareItem = QStringLiteral("VLToolbarItemShare");
const QString toolbarColorsItem = QStringLiteral("VLToolbarShowColorsItem");
const QString toolbarFontsItem = QStringLiteral("VLToolbarShowFontsItem");
const QString toolbarFeedbackItem = QStringLiteral("VLToolbarFeedbackItem");
const QString toolbarFlexibleSpaceItem = QStringLiteral("VLToolbarFlexibleSpaceItem");
const QString toolbarSpaceItem = QStringLiteral("VLToolbarSpaceItem");
const QString toolbarSeparatorItem = QStringLiteral("VLToolbarSeparatorItem");

// The properties that name an item's command, as menu items carry them.
const char *const toolbarActionProperty = "vlAction";
const char *const toolbarTagProperty = "vlTag";

// Items that stay usable while text is edited.
bool toolbarItemServesTextEditing(const QString &identifier)
{
    return identifier == toolbarColorsItem || identifier == toolbarFontsItem || identifier == toolbarStatusItem;
}

// The image and the command of each icon button item.
QString toolbarImageForIdentifier(const QString &identifier)
{
    static const QHash<QString, QString> images = {
        { toolbarOptionsItem, QStringLiteral("VLToolbarProjectOptionsTemplate") },
        { toolbarWorkingTimesItem, QStringLiteral("VLToolbarWorkingTimesTemplate") },
        { toolbarPrintItem, QStringLiteral("VLToolbarPrintTemplate") },
        { toolbarShareItem, QStringLiteral("NSShareTemplate") },
        { toolbarColorsItem, QStringLiteral("VLToolbarColor") },
        { toolbarFontsItem, QStringLiteral("VLToolbarFontTemplate") },
        { toolbarFeedbackItem, QStringLiteral("OBSmileyHappyTemplate") },
    };
    return images.value(identifier);
}

QString toolbarActionForIdentifier(const QString &identifier)
{
    static const QHash<QString, QString> actions = {
        { toolbarFilterItem, QStringLiteral("onFilterClicked") },
        { toolbarZoomItem, QStringLiteral("changeScale") },
        { toolbarStatusItem, QStringLiteral("onToggleMessages") },
        { toolbarWorkspaceLayoutItem, QStringLiteral("onWorkspaceLayoutChanged") },
        { toolbarOptionsItem, QStringLiteral("showProjectOptions") },
        { toolbarWorkingTimesItem, QStringLiteral("showManageProjectCalendarsSheet") },
        { toolbarPrintItem, QStringLiteral("showPrintPreview") },
        { toolbarShareItem, QStringLiteral("onShareToolbarButtonClicked") },
        { toolbarColorsItem, QStringLiteral("orderFrontColorPanel") },
        { toolbarFontsItem, QStringLiteral("orderFrontFontPanel") },
        { toolbarFeedbackItem, QStringLiteral("runFeedbackPanel") },
    };
    return actions.value(identifier);
}

QString toolbarToolTip(const QString &key)
{
    return VLLocalizedString(VLStandardStringTable, key);
}

// The zoom steps of the pop-up, as tags (percent).
constexpr int toolbarZoomTags[] = { 50, 75, 100, 125, 150, 200, 300, 400 };
constexpr int toolbarZoomStepCount = int(std::size(toolbarZoomTags));

// The segments of the workspace-layout control: navigation, auxiliary area,
// inspector side.
enum { toolbarNavigatorsSegment = 0, toolbarAuxiliarySegment = 1, toolbarUtilitiesSegment = 2 };
const char *const toolbarSegmentImages[] = { "VLWorkspaceNavigatorsTemplate", "VLWorkspaceAuxiliariesTemplate",
    "VLWorkspaceUtilitiesTemplate" };

// The status field of the toolbar asks for its full width (the field's own
// hint follows the width it was last given), shrinking only when the toolbar
// is short of room.
class ToolbarStatusField : public VLToolbarStatusView
{
public:
    QSize sizeHint() const override { return QSize(maximumWidth(), VLToolbarStatusView::sizeHint().height()); }
};

// Runs a function when the watched window becomes the active one.
class ToolbarActivationWatcher : public QObject
{
public:
    ToolbarActivationWatcher(QObject *window, std::function<void()> activated)
        : QObject(window)
        , m_activated(std::move(activated))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            m_activated();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_activated;
};

// A zoom item sends its tag (percent) to the scale command.
void toolbarConnectZoomStep(VLDocumentWindowController *controller, QAction *step)
{
    QObject::connect(step, &QAction::triggered, controller, [controller, step] {
        controller->performCommand(QStringLiteral("changeScale"), step->data().toInt());
        // A refused change leaves the pop-up on the factor in force.
        controller->updateZoomButton();
        controller->scheduleToolbarValidation();
    });
}

QWidgetAction *makeToolbarWidgetItem(QObject *parent, const QString &identifier, QWidget *view)
{
    auto *item = new QWidgetAction(parent);
    item->setObjectName(identifier);
    item->setDefaultWidget(view);
    view->setObjectName(identifier);
    return item;
}

} // namespace

// ---- Item lists ----

QStringList VLDocumentWindowController::toolbarDefaultItemIdentifiers()
{
    return { toolbarViewsItem, toolbarFilterItem, toolbarZoomItem, toolbarCenterSpaceItem, toolbarStatusItem,
        toolbarFlexibleSpaceItem, toolbarOptionsItem, toolbarWorkingTimesItem, toolbarSpaceItem, toolbarPrintItem,
        toolbarShareItem, toolbarSpaceItem, toolbarWorkspaceLayoutItem, toolbarFeedbackItem };
}

QStringList VLDocumentWindowController::toolbarAllowedItemIdentifiers()
{
    return { toolbarViewsItem, toolbarFilterItem, toolbarZoomItem, toolbarCenterSpaceItem, toolbarStatusItem,
        toolbarWorkspaceLayoutItem, toolbarOptionsItem, toolbarWorkingTimesItem, toolbarPrintItem, toolbarShareItem,
        toolbarColorsItem, toolbarFontsItem, toolbarFeedbackItem, toolbarFlexibleSpaceItem, toolbarSpaceItem,
        toolbarSeparatorItem };
}

// ---- Building ----

void VLDocumentWindowController::buildToolbar()
{
    registerCommand(QStringLiteral("onToggleMessages"), [this](int) { onToggleMessages(); });
    registerCommand(
        QStringLiteral("onWorkspaceLayoutChanged"),
        [this](int segment) {
            switch (segment) {
            case toolbarNavigatorsSegment:
                toggleNavigationContainerVisibility();
                break;
            case toolbarAuxiliarySegment:
                toggleAuxAreaVisibility();
                break;
            case toolbarUtilitiesSegment:
                toggleInspectorContainerVisibility();
                break;
            default:
                break;
            }
            updateWorkspaceLayoutControl();
        },
        [this](int segment) {
            if (segment == toolbarAuxiliarySegment)
                return m_currentView && m_currentView->hasAuxView();
            return segment == toolbarNavigatorsSegment || segment == toolbarUtilitiesSegment;
        });
    // The application's colour and font panels, shared by every window;
    // while no picker holds them they act on the cells of the grid whose
    // selection moved last (or the text being edited in it).
    registerCommand(QStringLiteral("orderFrontColorPanel"), [this](int) {
        installPanelFallbacks();
        VLColorPanel::shared().orderFront(m_window.get());
    });
    registerCommand(QStringLiteral("orderFrontFontPanel"), [this](int) {
        installPanelFallbacks();
        VLFontPanel::shared().orderFront(m_window.get());
    });

    // Room between the items, as between the controls of a form.
    if (QLayout *layout = m_toolbar->layout())
        layout->setSpacing(6);
    for (const QString &identifier : toolbarDefaultItemIdentifiers()) {
        if (QAction *item = itemForItemIdentifier(identifier))
            m_toolbar->addAction(item);
    }
    m_toolbar->show();
    m_toolbarBuilt = true;

    // The items follow what the window shows and what can be done now.
    VLDocumentSignals &facade = m_document.documentSignals();
    const auto validate = [this] { scheduleToolbarValidation(); };
    connect(&facade, &VLDocumentSignals::undoStateChanged, this, validate);
    connect(&facade, &VLDocumentSignals::taskListChanged, this, validate);
    connect(&facade, &VLDocumentSignals::currentViewChanged, this, validate);
    connect(&facade, &VLDocumentSignals::displayConfigChanged, this, validate);
    connect(&facade, &VLDocumentSignals::filterChanged, this, validate);
    connect(&facade, &VLDocumentSignals::projectInfoChanged, this, validate);
    connect(qApp, &QApplication::focusChanged, this, validate);
    VLNotificationCenter::defaultCenter().addObserver(VLGridSelectionDidChangedNotification,
        static_cast<VLDocument *>(&m_document), [this](const VLNotification &) { scheduleToolbarValidation(); }, this);
    new ToolbarActivationWatcher(m_window.get(), validate);
    scheduleToolbarValidation();
}

QAction *VLDocumentWindowController::itemForItemIdentifier(const QString &identifier)
{
    if (!m_toolbar)
        return nullptr;
    if (identifier == toolbarViewsItem) {
        auto *control = new VLPathControl;
        control->setToolTip(toolbarToolTip(identifier));
        control->viewCell().setAction([this, control](int index) {
            const QString view = control->viewCell().identifiers().value(index);
            if (!view.isEmpty())
                onViewEntryClicked(view);
        });
        control->tableCell().setAction([this, control](int index) {
            const QString table = control->tableCell().identifiers().value(index);
            if (!table.isEmpty())
                onTableEntryClicked(VLPresentation::of(*project()).currentConfig(), table);
        });
        QWidgetAction *item = makeToolbarWidgetItem(m_toolbar, identifier, control);
        m_viewPathControl = control;
        m_viewPathToolbarItem = item;
        updateViewPathControl();
        return item;
    }
    if (identifier == toolbarFilterItem) {
        auto *button = new VLToolbarPopUpButton;
        button->setWidthRange(67, 150);
        button->setToolTip(toolbarToolTip(identifier));
        button->setAccessibleName(button->toolTip());
        button->setPopUpMenu(m_filterMenu);
        button->setSelectedItemProvider([this]() -> QAction * {
            return m_filterMenu ? m_filterMenu->actions().value(m_selectedFilterItem) : nullptr;
        });
        QWidgetAction *item = makeToolbarWidgetItem(m_toolbar, identifier, button);
        item->setProperty(toolbarActionProperty, toolbarActionForIdentifier(identifier));
        item->setProperty(toolbarTagProperty, int(VLFilterTagNone));
        m_filterButton = button;
        return item;
    }
    if (identifier == toolbarZoomItem) {
        auto *button = new VLToolbarPopUpButton;
        button->setWidthRange(65, 65);
        button->setToolTip(toolbarToolTip(identifier));
        button->setAccessibleName(button->toolTip());
        auto *menu = new QMenu(button);
        auto *group = new QActionGroup(menu);
        group->setExclusive(true);
        for (const int tag : toolbarZoomTags) {
            QAction *step = menu->addAction(VLLocalizedString(VLStandardStringTable, QStringLiteral("VLZoomPercent"))
                                                .arg(tag));
            step->setData(tag);
            step->setCheckable(true);
            group->addAction(step);
            toolbarConnectZoomStep(this, step);
        }
        menu->actions().at(2)->setChecked(true);
        button->setPopUpMenu(menu);
        QWidgetAction *item = makeToolbarWidgetItem(m_toolbar, identifier, button);
        item->setProperty(toolbarActionProperty, toolbarActionForIdentifier(identifier));
        m_zoomButton = button;
        updateZoomButton();
        return item;
    }
    if (identifier == toolbarCenterSpaceItem) {
        auto *item = new VLCenteringSpaceItem(m_toolbar);
        item->setObjectName(identifier);
        m_centerSpaceToolbarItem = item;
        return item;
    }
    if (identifier == toolbarStatusItem) {
        auto *status = new ToolbarStatusField;
        status->setMinimumWidth(150);
        status->setMaximumWidth(500);
        status->setAction([this] { performCommand(QStringLiteral("onToggleMessages")); });
        QWidgetAction *item = makeToolbarWidgetItem(m_toolbar, identifier, status);
        m_statusView = status;
        // A text shown before the field existed appears at once.
        showLastStatusMessage();
        return item;
    }
    if (identifier == toolbarWorkspaceLayoutItem) {
        auto *control = new VLSegmentedControl;
        VLSegmentedCell cell;
        cell.setSegmentCount(3);
        cell.setSegmentStyle(VLSegmentedCell::SegmentStyle::TexturedRounded);
        cell.setTrackingMode(VLSegmentedCell::TrackingMode::SelectAny);
        const QString tips[] = { QStringLiteral("VLToolbarItemWorkspaceLayoutNavigators"),
            QStringLiteral("VLToolbarItemWorkspaceLayoutAuxiliary"), QStringLiteral("VLToolbarItemWorkspaceLayoutUtilities") };
        for (int segment = 0; segment < 3; ++segment) {
            cell.setTag(segment, segment);
            cell.setToolTip(toolbarToolTip(tips[segment]), segment);
            cell.setImage(VLToolbarImage(QString::fromLatin1(toolbarSegmentImages[segment])), segment);
        }
        control->setCell(cell);
        control->setFixedSize(102, 25);
        control->setFocusPolicy(Qt::TabFocus);
        control->setAccessibleName(toolbarToolTip(identifier));
        control->setAction([this](int segment) {
            // The click has turned the segment on or off; the panel follows,
            // and the segments show what the panels did.
            performCommand(QStringLiteral("onWorkspaceLayoutChanged"), segment);
            updateWorkspaceLayoutControl();
        });
        QWidgetAction *item = makeToolbarWidgetItem(m_toolbar, identifier, control);
        item->setProperty(toolbarActionProperty, toolbarActionForIdentifier(identifier));
        m_workspaceLayout = control;
        updateWorkspaceLayoutControl();
        return item;
    }
    if (!toolbarImageForIdentifier(identifier).isEmpty())
        return makeToolbarButtonItem(identifier);
    if (identifier == toolbarFlexibleSpaceItem || identifier == toolbarSpaceItem) {
        auto *space = new QWidget;
        space->setFocusPolicy(Qt::NoFocus);
        space->setAttribute(Qt::WA_TransparentForMouseEvents);
        if (identifier == toolbarFlexibleSpaceItem) {
            space->setMinimumWidth(8);
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        } else {
            space->setFixedWidth(12);
        }
        space->setFixedHeight(1);
        return makeToolbarWidgetItem(m_toolbar, identifier, space);
    }
    if (identifier == toolbarSeparatorItem) {
        auto *separator = new QAction(m_toolbar);
        separator->setObjectName(identifier);
        separator->setSeparator(true);
        return separator;
    }
    return nullptr;
}

QAction *VLDocumentWindowController::makeToolbarButtonItem(const QString &identifier)
{
    auto *button = new VLToolbarButton(VLToolbarImage(toolbarImageForIdentifier(identifier)));
    button->setMinimumWidth(31);
    button->setMaximumWidth(47);
    button->setToolTip(toolbarToolTip(identifier));
    button->setAccessibleName(button->toolTip());
    const QString action = toolbarActionForIdentifier(identifier);
    if (identifier == toolbarShareItem) {
        // The share menu opens as the button goes down and is chosen from
        // while it is held.
        connect(button, &QAbstractButton::pressed, this, [this, button, action] {
            performCommand(action);
            if (button && QApplication::activePopupWidget())
                button->setDown(false);
            scheduleToolbarValidation();
        });
    } else {
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            performCommand(action);
            scheduleToolbarValidation();
        });
    }
    QWidgetAction *item = makeToolbarWidgetItem(m_toolbar, identifier, button);
    item->setProperty(toolbarActionProperty, action);
    item->setProperty(toolbarTagProperty, 0);
    if (identifier == toolbarFeedbackItem)
        m_currentFeedbackButton = button;
    return item;
}

// ---- Removing ----

void VLDocumentWindowController::removeToolbarItem(QAction *item)
{
    if (!item || !m_toolbar)
        return;
    m_toolbar->removeAction(item);
    toolbarDidRemoveItem(item);
    // Later: the item may be the one whose control is being used now.
    item->deleteLater();
}

void VLDocumentWindowController::toolbarDidRemoveItem(QAction *item)
{
    if (!item)
        return;
    const QString identifier = item->objectName();
    if (identifier == toolbarWorkspaceLayoutItem)
        m_workspaceLayout = nullptr;
    else if (identifier == toolbarViewsItem) {
        // The path control goes with its item; a new item brings a new one.
        m_viewPathToolbarItem = nullptr;
        m_viewPathControl = nullptr;
    } else if (identifier == toolbarZoomItem)
        m_zoomButton = nullptr;
    else if (identifier == toolbarStatusItem)
        m_statusView = nullptr;
    else if (identifier == toolbarFilterItem)
        m_filterButton = nullptr;
    else if (identifier == toolbarCenterSpaceItem)
        m_centerSpaceToolbarItem = nullptr;
    else if (identifier == toolbarFeedbackItem)
        m_currentFeedbackButton = nullptr;
}

QAction *VLDocumentWindowController::toolbarItem(const QString &identifier) const
{
    if (!m_toolbar)
        return nullptr;
    for (QAction *item : m_toolbar->actions()) {
        if (item->objectName() == identifier)
            return item;
    }
    return nullptr;
}

// ---- Following the window ----

void VLDocumentWindowController::updateZoomButton()
{
    if (!m_zoomButton || !m_windowDidLoadCalled)
        return;
    const VLContentViewDisplayConfig *config = VLPresentation::of(*project()).currentConfig();
    QMenu *menu = m_zoomButton->popUpMenu();
    if (!config || !menu)
        return;
    const double factor = config->scaleFactor();
    const quint64 level = zoomLevelForScaleFactor(factor);
    QList<QAction *> items = menu->actions();
    if (level >= quint64(toolbarZoomStepCount)) {
        // Truncated to whole percent; the small allowance keeps a factor
        // such as 0.29, stored as 0.28999…, at 29.
        const int percent = int(std::trunc(factor * 100 + 1e-7));
        const QString title = VLLocalizedString(VLStandardStringTable, QStringLiteral("VLZoomPercent")).arg(percent);
        QAction *other = items.value(toolbarZoomStepCount);
        if (!other) {
            other = menu->addAction(title);
            other->setCheckable(true);
            if (QActionGroup *group = items.first()->actionGroup())
                group->addAction(other);
            toolbarConnectZoomStep(this, other);
        }
        other->setText(title);
        other->setData(percent);
        other->setChecked(true);
    } else {
        if (QAction *other = items.value(toolbarZoomStepCount)) {
            if (QActionGroup *group = other->actionGroup())
                group->removeAction(other);
            menu->removeAction(other);
            // Later: it may be the item being chosen right now.
            other->deleteLater();
        }
        items.at(int(level))->setChecked(true);
    }
    m_zoomButton->update();
}

void VLDocumentWindowController::updateViewPathControl()
{
    if (!m_viewPathControl)
        return;
    m_viewPathControl->setPathItems(pathItemsForPresentation(VLPresentation::of(*project())));
    // The item is as wide as the path (within 102 … 250) and keeps that
    // width in a narrow window; the status field moves with it.
    const int width = std::clamp(qCeil(m_viewPathControl->pathCell().cellSize().width()), 102, 250);
    m_viewPathControl->setMinimumWidth(width);
    m_viewPathControl->setMaximumWidth(width);
    updateCenteringSpace();
}

void VLDocumentWindowController::updateToolbarForPanels()
{
    if (!m_toolbarBuilt)
        return;
    const bool outlineShown
        = m_navigationContainerVisible && m_navigationContainer->selectedIndex() == VLNavigationViewsPage;
    if (outlineShown && m_viewPathToolbarItem) {
        removeToolbarItem(m_viewPathToolbarItem);
        updateCenteringSpace();
    } else if (!outlineShown && !m_viewPathToolbarItem) {
        QAction *item = itemForItemIdentifier(toolbarViewsItem);
        m_toolbar->insertAction(m_toolbar->actions().value(0), item);
        // Tab reaches the new path control first, as before it went.
        if (m_filterButton && m_viewPathControl) {
            QWidget::setTabOrder(m_filterButton->previousInFocusChain(), m_viewPathControl);
            QWidget::setTabOrder(m_viewPathControl, m_filterButton);
        }
        updateCenteringSpace();
        scheduleToolbarValidation();
    }
    updateWorkspaceLayoutControl();
}

void VLDocumentWindowController::updateWorkspaceLayoutControl()
{
    if (!m_workspaceLayout || !m_windowDidLoadCalled)
        return;
    // A side counts as shown from the start of its showing to the start of
    // its hiding, as the toggles count it.
    const bool selected[] = {
        m_navigationContainerVisible && m_newNavigationContainerWidth != 0,
        isAuxAreaVisible(),
        m_inspectorContainerVisible && m_newInspectorContainerWidth != 0,
    };
    VLSegmentedCell cell = m_workspaceLayout->cell();
    for (int segment = 0; segment < 3; ++segment) {
        cell.setSelected(selected[segment], segment);
        cell.setEnabled(validateUserInterfaceItem(QStringLiteral("onWorkspaceLayoutChanged"), segment), segment);
        // A selected segment lies on the accent: its image turns light.
        cell.setImage(VLToolbarImage(QString::fromLatin1(toolbarSegmentImages[segment]), selected[segment]), segment);
    }
    m_workspaceLayout->setCell(cell);
}

void VLDocumentWindowController::updateCenteringSpace()
{
    if (!m_centerSpaceToolbarItem || !m_toolbar)
        return;
    // Measured once the toolbar has laid the items out again.
    if (QLayout *layout = m_toolbar->layout())
        layout->activate();
    m_centerSpaceToolbarItem->updateWidth();
    QTimer::singleShot(0, m_centerSpaceToolbarItem, [item = m_centerSpaceToolbarItem] {
        if (item)
            item->updateWidth();
    });
}

// ---- Validation ----

void VLDocumentWindowController::scheduleToolbarValidation()
{
    if (m_toolbarValidationScheduled || !m_toolbar)
        return;
    m_toolbarValidationScheduled = true;
    QTimer::singleShot(0, this, [this] { validateToolbarItems(); });
}

void VLDocumentWindowController::validateToolbarItems()
{
    m_toolbarValidationScheduled = false;
    if (!m_toolbar || m_closed)
        return;
    for (QAction *item : m_toolbar->actions()) {
        const QString identifier = item->objectName();
        // The status field and the spaces have nothing to enable.
        if (identifier == toolbarStatusItem || identifier == toolbarCenterSpaceItem
            || identifier == toolbarFlexibleSpaceItem || identifier == toolbarSpaceItem || item->isSeparator())
            continue;
        const QString action = item->property(toolbarActionProperty).toString();
        bool enabled = true;
        if (identifier == toolbarZoomItem) {
            const QAction *step = m_zoomButton ? m_zoomButton->selectedItem() : nullptr;
            enabled = validateUserInterfaceItem(action, step ? step->data().toInt() : 100);
        } else if (identifier == toolbarWorkspaceLayoutItem) {
            enabled = false;
            for (int segment = 0; segment < 3; ++segment)
                enabled = enabled || validateUserInterfaceItem(action, segment);
        } else if (!action.isEmpty()) {
            enabled = validateUserInterfaceItem(action, item->property(toolbarTagProperty).toInt());
        } else {
            // The path control: a view cannot be switched under a preview.
            enabled = !isContentSwapped();
        }
        if (m_textEditingLocked && !toolbarItemServesTextEditing(identifier))
            enabled = false;
        item->setEnabled(enabled);
    }
    updateWorkspaceLayoutControl();
}

// ---- The items' controls ----

VLPathControl *VLDocumentWindowController::viewPathControl() const
{
    return m_viewPathControl.data();
}

QAction *VLDocumentWindowController::viewPathToolbarItem() const
{
    return m_viewPathToolbarItem.data();
}

VLToolbarPopUpButton *VLDocumentWindowController::filterButton() const
{
    return m_filterButton.data();
}

VLToolbarPopUpButton *VLDocumentWindowController::zoomButton() const
{
    return m_zoomButton.data();
}

VLCenteringSpaceItem *VLDocumentWindowController::centerSpaceToolbarItem() const
{
    return m_centerSpaceToolbarItem.data();
}

VLSegmentedControl *VLDocumentWindowController::workspaceLayout() const
{
    return m_workspaceLayout.data();
}

QAbstractButton *VLDocumentWindowController::currentFeedbackButton() const
{
    return qobject_cast<QAbstractButton *>(m_currentFeedbackButton.data());
}
