// The base of the views that make up a standard view's content (a table, its
// Gantt or usage partner, a chart's header, a diagram). It knows the content
// view that hosts it (none when it stands alone) and makes itself that
// content view's active view when it takes the keyboard focus; it owns the
// mini toolbar the content view places above it, an optional auxiliary view
// (the summary-graph part shown below it in its VLScrollView) and the menu
// offered for its entries. Every query a content view forwards to its parts
// has an answer here, so the content view treats its parts alike; the
// tables, charts and diagrams answer with their own.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVariantMap>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QAction;
class QMenu;
class VLContentViewDisplayConfig;
class VLContentViewHost;
class VLEntry;
class VLMiniToolbarView;
class VLScrollView;

// A view shown in the auxiliary area below a client view.
class VLAuxView
{
public:
    virtual ~VLAuxView() = default;
    // The small view beside the auxiliary area, or none.
    virtual QWidget *auxCornerView() const = 0;
    virtual void reloadData() = 0;
};

class VLContentClientView : public QWidget
{
public:
    // The command a mini-toolbar button or menu item stands for, as a
    // property of the button or action ("addTaskSummaryGraph" ...), the
    // same property the window's own items carry.
    static constexpr const char *selectorProperty = "vlAction";

    explicit VLContentClientView(QWidget *parent = nullptr);
    ~VLContentClientView() override;

    VLContentViewHost *contentView() const { return m_contentView; }
    void setContentView(VLContentViewHost *contentView) { m_contentView = contentView; }

    // The bar the content view puts in the strip above the view's scroll
    // view: as wide as the view, VLMiniToolbarView::barHeight() high, no top
    // border. Made on first use; the view deletes it unless its new parent
    // did first.
    virtual VLMiniToolbarView *toolbarView() const;

    // ---- Hooks the content view calls ----
    virtual void viewWillShow() {}
    virtual void viewDidShow() {}
    virtual void viewWillHide() {}
    virtual void willShowPrintPreview() {}
    // Another part of the content view becomes active; the tables clear
    // their selection here. The answer is not used.
    virtual bool willChangeActiveView(QWidget *) { return true; }

    // ---- Entries and selection (none here) ----
    // The grid and the chart answer their selected rows, cells, columns and
    // entries themselves; the content view asks them by their kind.
    virtual VLEntry *entryAtIndex(qint64) const { return nullptr; }
    virtual qint64 numberOfEntries() const { return 0; }
    // Where new entries go: after the last one.
    virtual qint64 rowIndexForInsertTasks() const { return numberOfEntries(); }
    virtual void unselectAll() {}
    virtual void selectPriorEntry() {}
    virtual void selectNextEntry() {}
    virtual void selectEntry(const VLEntry *) {}
    // Where a popover about the selection points; none and the zero
    // rectangle here.
    virtual QWidget *viewForPopover() { return nullptr; }
    virtual QRectF rectForPopover() const { return QRectF(); }
    // The part of the view that holds content (the image export reads it).
    virtual QRectF contentBounds() const { return QRectF(rect()); }

    // ---- View state: nothing of its own here ----
    virtual QVariantMap viewState() const { return QVariantMap(); }
    virtual void setViewState(const std::optional<QVariantMap> &) {}

    // ---- Commands ----
    // Commands are enabled unless a subclass says otherwise.
    virtual bool validateSelector(const char *selector, QObject *sender) const;
    // Menu items and toolbar buttons are both validated by
    // validateSelector() with the command they carry (selectorProperty), so
    // a subclass validates them in one place. An item without a command is
    // enabled.
    bool validateUserInterfaceItem(QObject *item) const;
    // Enables each button of the mini toolbar as validateSelector() says.
    virtual void validateToolbarButtons();

    // ---- Auxiliary view ----
    // Owned; setting another deletes the former one (unless it is the same).
    void setAuxView(QWidget *view);
    virtual QWidget *auxView() const { return m_auxView; }
    bool hasAuxView() const { return m_auxView != nullptr; }
    virtual QWidget *auxCornerView() const;
    // Only inside a VLScrollView and with an auxiliary view: whether the
    // scroll view shows the area, and showing or hiding it (animated).
    bool isAuxViewVisible() const;
    void showAuxView();
    void hideAuxView();

    // The menu offered for the view's entries; owned.
    void setEntryMenu(QMenu *menu);
    QMenu *entryMenu() const { return m_entryMenu.get(); }

protected:
    void focusInEvent(QFocusEvent *event) override;
    // A chart on its configuration's background: the mini toolbar (active
    // and inactive) and the enclosing scroll view take the same colour.
    // Nothing without a configuration.
    void applyBackgroundColor(const VLContentViewDisplayConfig *config);

private:
    VLScrollView *auxScrollView() const;

    VLContentViewHost *m_contentView = nullptr;
    mutable QPointer<VLMiniToolbarView> m_toolbarView;
    QPointer<QWidget> m_auxView;
    std::unique_ptr<QMenu> m_entryMenu;
};
