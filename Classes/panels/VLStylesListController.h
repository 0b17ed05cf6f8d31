// The styles page of the libraries panel: the document's standard styles
// of tasks, resources and assignments and the user's custom styles, under a
// filter. From it the user adds a custom style (new or as a copy), renames
// and deletes custom styles, changes the font family of every style, shows
// a style in the shared preview popover (and edits it there), and drags
// styles onto entries of any open document, or onto the styles page of
// another document to carry them over.
#pragma once

#include "VLLibrariesListController.h"
#include "VLLibraryListItem.h"
#include "VLStylePreviewController.h"

#include <QtCore/QPointer>

#include <memory>

class QComboBox;
class QLineEdit;
class QMenu;
class QMimeData;
class VLProject;
class VLStyle;
class VLStyleManager;

class VLStyleListItem : public VLLibraryListItem
{
public:
    bool isCustomStyleItem = false;
    std::shared_ptr<VLStyle> style;
};

// The drag's text: the source project's identifier, "|", the style's key.
QByteArray VLStylePasteboardString(const QString &projectGuid, const QString &styleKey);

class VLStylesListController : public VLLibrariesListController
{
public:
    enum Filter { AllStyles = 0, StandardStyles = 2, TaskStyles = 3, ResourceStyles = 4, AssignmentStyles = 5, CustomStyles = 7 };

    using VLLibrariesListController::VLLibrariesListController;
    ~VLStylesListController() override;

    void viewWillShow() override;
    void viewWillHide() override;
    void hideDetailPopover() override;
    QMenu *menuForEvent(QContextMenuEvent *event) override;
    void cancelOperation() override;

    void reloadData();
    QComboBox *filterPopUp() const { return m_popUpFilter; }
    void setFilterIndex(int index);
    QMenu *contextMenu() const { return m_contextMenu.get(); }
    // The row the menu commands act on; none when null.
    VLStyleListItem *actionItem() const { return m_actionItem; }
    void setActionItem(VLStyleListItem *item) { m_actionItem = item; }
    VLStyleListItem *selectedItem() const;
    VLStyleListItem *itemForStyleKey(const QString &key) const;
    void selectItem(VLStyleListItem *item);
    QLineEdit *nameEditor() const { return m_nameEditor; }
    // What Assign in the preview gives the style to: the window's current
    // view and its selected entries.
    void setSelectionProvider(std::function<VLStylePreviewController::Selection()> provider)
    {
        m_selectionProvider = std::move(provider);
    }

    // ---- Commands ----
    void onButtonAddClicked() override;
    void onButtonRemoveClicked() override;
    // The options button pops the context menu up under itself.
    void onButtonOptionsClicked() override;
    void onButtonAddCopyClicked();
    void onMenuItemEditClicked();
    void onMenuItemRenameClicked();
    void onMenuItemRemoveClicked();
    void onFontFamilyChanged(const QString &family);
    // Commits the name being edited; a name of blanks is refused and the
    // editing goes on.
    bool commitRename();
    void showDetailWindow(VLStyleListItem *item, bool takeKeyboard = true);
    void closeDetailWindow(bool focus);
    bool previewWindowVisible() const;

    // ---- Dragging ----
    // The drag data of the rows; none when no row is a style.
    QMimeData *mimeDataForItems(const QList<VLStyleListItem *> &items) const;
    // A style from another document dropped on the page: added as a custom
    // style, or replacing the values of the style of that key here (copy:
    // always added, under a fresh key when the key is taken).
    bool acceptDrop(const std::shared_ptr<VLStyle> &style, bool copy);

protected:
    void initView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VLProject *project() const;
    VLStyleManager *styleManager() const;
    std::unique_ptr<VLStyleListItem> styleItem(const std::shared_ptr<VLStyle> &style) const;
    std::unique_ptr<VLStyleListItem> groupItem(const char *captionKey, const char *identifier, const char *defaultsKey) const;
    void buildContextMenu();
    void updateRemoveButton();
    void startRename(VLStyleListItem *item);
    void endRename();
    void addStyle(const std::shared_ptr<VLStyle> &basedOn);
    void removeActionStyle();
    void postNumberOfStylesDidChange(const std::shared_ptr<VLStyle> &style);
    std::shared_ptr<VLStyle> droppedStyle(const QMimeData *data) const;

    QComboBox *m_popUpFilter = nullptr;
    std::unique_ptr<QMenu> m_contextMenu;
    VLStyleListItem *m_actionItem = nullptr;
    bool m_didPostNotification = false;
    QLineEdit *m_nameEditor = nullptr;
    VLStyleListItem *m_renamedItem = nullptr;
    QPointer<QObject> m_observationToken;
    std::function<VLStylePreviewController::Selection()> m_selectionProvider;
    QPoint m_pressPosition;
    bool m_pressed = false;
};
