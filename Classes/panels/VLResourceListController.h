// The resources page of the libraries panel: the plan's resources in
// groups by type (or one type, as the filter above the list chooses). From
// here the user adds work, material and cost resources, removes them,
// imports people of the address book (the people picker), resources of
// another plan file (the resource picker) or of a text file, assigns the
// chosen resources to the tasks chosen in the current view, shares
// assignments with a calendar, opens a resource's properties popover and
// working-time sheet, and switches the current view's automatic resource
// usage graph. Rows drag out onto tasks as the resource sheet's rows do;
// resources dragged from another plan and vCards dropped on the list join
// the plan.
#pragma once

#include "VLLibrariesListController.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>
#include <set>

class QComboBox;
class QMenu;
class QToolButton;
class VLABPeoplePickerController;
class VLProject;
class VLResource;
class VLResourceListItem;
class VLResourcePickerController;

inline const QString VLLibraryResourceListCurrentFilterIndexKey = QStringLiteral("VLLibraryResourceListCurrentFilterIndex");

// What the page needs of its window beyond the side-panel host.
struct VLResourcesPageWindow {
    // The plan rows of the tasks chosen in the current view.
    std::function<std::set<qint64>()> selectedTaskRows;
    // The current view shows a summary-graph area below its content.
    std::function<bool()> currentViewHasAuxView;
    // The window's import of resources from a file.
    std::function<void()> importFromFile;
};

class VLResourceListController : public VLLibrariesListController
{
public:
    enum FilterIndex { AllResources = 0, WorkResources = 2, MaterialResources = 3, CostResources = 4 };

    VLResourceListController(VLSidePanelHost *host, const VLResourcesPageWindow &window, QObject *parent = nullptr);
    ~VLResourceListController() override;

    void viewWillShow() override;
    void viewWillHide() override;
    void hideDetailPopover() override;
    void cancelOperation() override;
    QMenu *menuForEvent(QContextMenuEvent *event) override;
    bool outlineViewCommand(Command command) override;

    void reloadData();
    void selectResource(VLResource *resource);
    void addResourceOfType(int type);
    void removeSelectedResources();
    void assignToSelectedTasks();
    void shareAppointments();
    void editResourceAtActionRow();
    void editWorkingTimesAtActionRow();
    void removeResourceAtActionRow();
    void showImportResourcesPopover(const QList<std::shared_ptr<VLResource>> &resources);
    void showImportResourcesFromAdressBookPopover();
    void showResourceProps(VLResourceListItem *item);
    void showUsageGraph(bool show);
    // Hides the properties popover; with focus the list takes the keyboard.
    void hideResourcePropsFocus(bool focus);

    void onButtonAddClicked() override;
    void onButtonRemoveClicked() override { removeSelectedResources(); }

    QMimeData *mimeDataForItems(const QList<VLLibraryListItem *> &items) override;
    QStringList acceptedDropTypes() const override;
    bool canDropMimeData(const QMimeData *data) const override;
    bool dropMimeData(const QMimeData *data) override;

    QComboBox *filterPopUp() const { return m_popUpFilter; }
    QToolButton *usageGraphButton() const { return m_btnShowUsageValues; }
    QMenu *contextMenu() const { return m_contextMenu; }
    QMenu *newItemsMenu() const { return m_newItemsMenu; }
    VLABPeoplePickerController *peoplePicker() const { return m_peoplePicker.get(); }
    VLResourcePickerController *resourcePicker() const { return m_resourcePicker.get(); }
    // The resources of the chosen rows, in row order.
    QList<VLResource *> selectedResources() const;
    // The row the context menu's row commands act on.
    VLResourceListItem *actionItem() const;
    // Brings the commands' enabling up to date (as the menus do on opening).
    void validateMenus();

protected:
    void initView() override;

private:
    VLProject *project() const;
    void buildMenus();
    void selectionDidChange();
    void postCurrentResource();
    void updateUsageGraphButton();
    void resourcesDidChange(bool added, VLResource *resource);
    VLResourceListItem *itemOfResource(const VLResource *resource) const;
    VLResourceListItem *firstSelectedResourceItem() const;
    void releasePicker(bool people);

    VLResourcesPageWindow m_window;
    QComboBox *m_popUpFilter = nullptr;
    QToolButton *m_btnShowUsageValues = nullptr;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_newItemsMenu = nullptr;
    QList<QAction *> m_menuActions;
    std::unique_ptr<VLABPeoplePickerController> m_peoplePicker;
    std::unique_ptr<VLResourcePickerController> m_resourcePicker;
    VLResourceListItem *m_actionItem = nullptr;
    bool m_adding = false;
    int m_oldScrollPos = 0;
};
