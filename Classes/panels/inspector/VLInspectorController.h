// The base of every page of the inspector side panel (project, entry, task,
// resource, assignment and format inspector). A page shows its controls as
// the rows of an outline: collapsible groups of content rows, each row a
// label view with the captions and a data view with the controls. The page
// builds the tree of rows (prepareTreeWithRoot), the base serves it to the
// outline, keeps each group's expanded state in the user defaults, sizes the
// label column to the widest caption, keeps the total height, and drives the
// prior and next entry buttons of the page's footer.
#pragma once

#include "VLInspectorForm.h"

#include "VLContainerChildViewController.h"
#include "VLInspectorOutlineView.h"
#include "VLInspectorTreeDataItem.h"

#include <QtCore/QPointer>

#include <memory>
#include <set>

class QComboBox;
class QToolButton;
class VLInspectorDataView;
class VLInspectorHost;
class VLInspectorLabelView;
class VLUserDefaults;

class VLInspectorController : public VLContainerChildViewController, public VLInspectorOutlineDelegate
{
public:
    explicit VLInspectorController(QObject *parent = nullptr);
    ~VLInspectorController() override;

    // The window the page works for; the entry inspector hands its own to
    // the inspector it hosts.
    VLInspectorHost *host() const { return m_host; }
    void setHost(VLInspectorHost *host) { m_host = host; }
    // The settings of the groups' states: set ones, else the host's, else
    // the application's.
    VLUserDefaults &userDefaults() const;
    void setUserDefaults(VLUserDefaults *defaults) { m_userDefaults = defaults; }

    // Empties the tree and, with a document and an outline, builds it anew.
    void setDocument(VLPlanDocument *document) override;
    const std::set<qint64> &selectedEntries() const { return m_selectedEntries; }
    virtual void setSelectedEntries(const std::set<qint64> &entries) { m_selectedEntries = entries; }

    // Show the selection, empty the controls: here the prior and next
    // buttons follow the current view.
    virtual void updateData();
    virtual void clearData();
    // Checks a control's value; the page shows the refusal.
    virtual bool isValidValue(const QVariant &value, QWidget *control);
    // Whether the edit in progress may end; a page refuses to hide while not.
    virtual bool areEntriesValid() { return true; }
    virtual void reloadData();
    virtual void reloadLayout();
    virtual void updateViewHeight();
    double viewHeight() const { return m_viewHeight; }
    void viewFrameSizeDidChange(const QSize &size) override;
    void validateNavigationButtons();
    void onPriorBtnClicked();
    void onNextBtnClicked();
    void onGearBtnClicked() {}
    // Selects the pop-up item whose style key (the item's data) is key; no
    // item when none has it.
    static void selectCustomStyleWithName(const QString &key, QComboBox *popUp);

    void viewWillShow() override;
    void viewDidShow() override;
    void viewWillHide() override;

    VLInspectorOutlineView *outlineView() const { return m_outlineView; }
    VLInspectorTreeNode *rootNode() const { return m_rootNode.get(); }
    QToolButton *priorButton() const { return m_priorBtn; }
    QToolButton *nextButton() const { return m_nextBtn; }
    QToolButton *gearButton() const { return m_gearBtn; }
    bool inLayout() const { return m_inLayout; }

    // ---- The outline's delegate ----
    VLInspectorRowView *outlineRowViewForItem(VLInspectorTreeNode *node) override;
    QWidget *outlineViewForItem(VLInspectorTreeNode *node, bool labelColumn) override;
    void outlineItemDidExpand(VLInspectorTreeNode *node) override;
    void outlineItemDidCollapse(VLInspectorTreeNode *node) override;
    void outlineViewBoundsDidChange() override;

    // The label column's width for the widest caption: min(200, widest) +
    // 14; 0 (keep the column) when no row has a caption.
    static int labelColumnWidthFor(double widestLabel);

protected:
    void initView() override;
    // Whether the page shows an outline and footer of its own (the entry
    // inspector shows the hosted inspector's instead).
    virtual bool hasOutline() const { return true; }
    // The page appends its group nodes to the root.
    virtual void prepareTreeWithRoot(VLInspectorTreeNode *) {}
    // A content row's data view is handed to the outline.
    virtual void initDataView(VLInspectorDataView *) {}
    // A group item and a content item as the pages build them.
    std::unique_ptr<VLInspectorTreeDataItem> makeGroupItem(const QString &identifier, const QString &defaultsKey,
        const QString &title, bool expanded) const;
    static std::unique_ptr<VLInspectorTreeDataItem> makeRowItem(const QString &identifier, const QString &name,
        qint64 rowIndex, VLInspectorLabelView *label, VLInspectorDataView *data);
    // The groups of content rows of a page, each row a label and data view;
    // titles are keys of the inspectors' string table.
    struct PanelRow {
        PanelRow(const char *identifier, const char *name, const VLInspectorPanel &panel)
            : identifier(identifier)
            , name(name)
            , label(panel.label)
            , data(panel.data)
        {
        }
        const char *identifier;
        const char *name;
        VLInspectorLabelView *label;
        VLInspectorDataView *data;
    };
    struct PanelGroup {
        const char *identifier;
        const char *defaultsKey;
        const char *titleKey;
        bool expanded;
        QList<PanelRow> rows;
    };
    void appendPanelGroups(VLInspectorTreeNode *root, const QList<PanelGroup> &groups) const;
    // The shared notes popover beside the button, for every entry selected
    // in the view (also when the page shows several).
    void showNotesPopover(QWidget *button) const;
    // A label and data view pair, one caption and one line of controls per
    // entry (an empty caption for a check box's line).
    using Panel = VLInspectorPanel;
    Panel buildPanel(const QList<VLInspectorPanelLine> &lines);
    // Label and data views the page owns (they live as long as the page).
    VLInspectorLabelView *newLabelView();
    VLInspectorDataView *newDataView();
    void adoptView(QWidget *view);

private:
    VLInspectorHost *m_host = nullptr;
    VLUserDefaults *m_userDefaults = nullptr;
    std::set<qint64> m_selectedEntries;
    QPointer<VLInspectorOutlineView> m_outlineView;
    QToolButton *m_priorBtn = nullptr;
    QToolButton *m_nextBtn = nullptr;
    QToolButton *m_gearBtn = nullptr;
    bool m_inLayout = false;
    std::unique_ptr<VLInspectorTreeNode> m_rootNode;
    double m_viewHeight = 0;
    QList<QPointer<QWidget>> m_ownedViews;
};
