#include "VLInspectorController.h"

#include "VLFooterView.h"
#include "VLInspectorCellView.h"
#include "VLInspectorHost.h"
#include "VLInspectorRowView.h"
#include "VLInspectorForm.h"
#include "VLNotesEditController.h"
#include "VLPlanDocument.h"
#include "VLPopoverBackgroundView.h"
#include "VLLocalizedString.h"
#include "VLSharedColors.h"
#include "VLUserDefaults.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString inspectorStrings = QStringLiteral("VLInspectorsStrings");

// Clears the layout flag on every way out of the expansion pass.
struct LayoutPass {
    bool &flag;
    explicit LayoutPass(bool &f)
        : flag(f)
    {
        flag = true;
    }
    ~LayoutPass() { flag = false; }
};

} // namespace

VLInspectorController::VLInspectorController(QObject *parent)
    : VLContainerChildViewController(parent)
    , m_rootNode(std::make_unique<VLInspectorTreeNode>())
{
}

VLInspectorController::~VLInspectorController()
{
    if (m_outlineView) {
        m_outlineView->setDelegate(nullptr);
        m_outlineView->setRootNode(nullptr);
    }
    // The items hand the page's views back before the views go.
    m_rootNode.reset();
    for (const QPointer<QWidget> &view : std::as_const(m_ownedViews))
        delete view.data();
}

VLUserDefaults &VLInspectorController::userDefaults() const
{
    if (m_userDefaults)
        return *m_userDefaults;
    if (m_host)
        return m_host->inspectorUserDefaults();
    return VLUserDefaults::standardUserDefaults();
}

void VLInspectorController::initView()
{
    VLContainerChildView *page = childView();
    page->setBackgroundColor(VLPanelGreyColor());
    if (!hasOutline())
        return;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_outlineView = new VLInspectorOutlineView(page);
    m_outlineView->setObjectName(QStringLiteral("VLInspectorOutlineView"));
    m_outlineView->setDelegate(this);
    m_outlineView->setRootNode(m_rootNode.get());
    layout->addWidget(m_outlineView, 1);

    auto *footer = new VLFooterView(QRect(0, 0, 250, VLFooterView::barHeight()), page);
    footer->setFixedHeight(VLFooterView::barHeight());
    footer->setBackgroundColor(VLPanelGreyColor());
    setFooterView(footer);
    auto *buttons = new QHBoxLayout(footer);
    buttons->setContentsMargins(6, 2, 6, 2);
    buttons->setSpacing(2);
    const auto makeButton = [footer](const char *name, Qt::ArrowType arrow, const char *tooltip) {
        auto *button = new QToolButton(footer);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(arrow);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        const QString text = VLLocalizedString(inspectorStrings, QString::fromLatin1(tooltip));
        button->setToolTip(text);
        button->setAccessibleName(text);
        return button;
    };
    m_priorBtn = makeButton("VLInspectorPriorButton", Qt::UpArrow, "PriorEntryButtonTooltip");
    m_nextBtn = makeButton("VLInspectorNextButton", Qt::DownArrow, "NextEntryButtonTooltip");
    m_gearBtn = makeButton("VLInspectorGearButton", Qt::NoArrow, "GearButtonTooltip");
    m_gearBtn->hide();
    QObject::connect(m_priorBtn, &QToolButton::clicked, this, [this] { onPriorBtnClicked(); });
    QObject::connect(m_nextBtn, &QToolButton::clicked, this, [this] { onNextBtnClicked(); });
    buttons->addWidget(m_gearBtn);
    buttons->addStretch(1);
    buttons->addWidget(m_priorBtn);
    buttons->addWidget(m_nextBtn);
    layout->addWidget(footer);
    validateNavigationButtons();
}

void VLInspectorController::setDocument(VLPlanDocument *document)
{
    VLContainerChildViewController::setDocument(document);
    childView();
    m_rootNode->removeAllChildren();
    if (m_outlineView)
        m_outlineView->reloadData();
    if (document && m_outlineView)
        reloadLayout();
}

void VLInspectorController::updateData()
{
    validateNavigationButtons();
}

void VLInspectorController::clearData()
{
    validateNavigationButtons();
}

bool VLInspectorController::isValidValue(const QVariant &, QWidget *)
{
    return true;
}

void VLInspectorController::reloadData()
{
    if (m_outlineView)
        m_outlineView->noteHeightOfRowsChanged();
}

int VLInspectorController::labelColumnWidthFor(double widestLabel)
{
    if (widestLabel <= 0)
        return 0;
    return int(std::ceil(std::min(200.0, widestLabel))) + 14;
}

void VLInspectorController::reloadLayout()
{
    m_rootNode->removeAllChildren();
    if (!m_outlineView) {
        return;
    }
    prepareTreeWithRoot(m_rootNode.get());
    m_outlineView->setDelegate(this);
    m_outlineView->setRootNode(m_rootNode.get());
    m_outlineView->reloadData();
    double widest = 0;
    {
        LayoutPass pass(m_inLayout);
        VLUserDefaults &defaults = userDefaults();
        for (const auto &group : m_rootNode->children()) {
            VLInspectorTreeDataItem *item = group->item();
            const bool expanded = defaults.boolForKey(item->userDefaultsKey());
            item->setIsExpanded(expanded);
            if (expanded)
                m_outlineView->expandItem(group.get());
            else
                m_outlineView->collapseItem(group.get());
            // Collapsed groups count too: the column must not jump when one
            // opens.
            for (const auto &row : group->children()) {
                if (VLInspectorLabelView *label = row->item()->labelView())
                    widest = std::max(widest, label->maxLabelWidth());
            }
        }
    }
    if (const int width = labelColumnWidthFor(widest); width > 0)
        m_outlineView->setLabelColumnWidth(width);
    updateViewHeight();
}

void VLInspectorController::updateViewHeight()
{
    if (!m_outlineView)
        return;
    double total = 0;
    for (const auto &group : m_rootNode->children()) {
        const VLInspectorTreeDataItem *item = group->item();
        total += item->rowHeight();
        if (!item->isExpanded())
            continue;
        for (const auto &row : group->children())
            total += row->item()->rowHeight();
    }
    if (total == m_viewHeight)
        return;
    m_viewHeight = total;
    viewFrameSizeDidChange(QSize());
}

void VLInspectorController::viewFrameSizeDidChange(const QSize &)
{
    // The footer's line marks content that runs on below the visible area.
    if (!m_outlineView || !footerView())
        return;
    footerView()->setDrawBorderLine(m_outlineView->viewport()->height() < m_outlineView->contentHeight());
}

void VLInspectorController::validateNavigationButtons()
{
    if (!m_priorBtn)
        return;
    m_priorBtn->setEnabled(m_host && m_host->inspectorCanSelectAdjacentEntry(false));
    m_nextBtn->setEnabled(m_host && m_host->inspectorCanSelectAdjacentEntry(true));
}

void VLInspectorController::onPriorBtnClicked()
{
    if (m_host && m_host->inspectorCanSelectAdjacentEntry(false))
        m_host->inspectorSelectAdjacentEntry(false);
}

void VLInspectorController::onNextBtnClicked()
{
    if (m_host && m_host->inspectorCanSelectAdjacentEntry(true))
        m_host->inspectorSelectAdjacentEntry(true);
}

void VLInspectorController::selectCustomStyleWithName(const QString &key, QComboBox *popUp)
{
    if (!popUp)
        return;
    popUp->setCurrentIndex(-1);
    for (int i = 0; i < popUp->count(); ++i) {
        const QVariant data = popUp->itemData(i);
        if (data.isValid() && data.toString() == key) {
            popUp->setCurrentIndex(i);
            return;
        }
    }
}

void VLInspectorController::viewWillShow()
{
    VLContainerChildViewController::viewWillShow();
    if (m_outlineView)
        m_outlineView->setDelegate(this);
}

void VLInspectorController::viewDidShow()
{
    VLContainerChildViewController::viewDidShow();
    viewFrameSizeDidChange(QSize());
}

void VLInspectorController::viewWillHide()
{
    VLContainerChildViewController::viewWillHide();
}

VLInspectorRowView *VLInspectorController::outlineRowViewForItem(VLInspectorTreeNode *node)
{
    VLInspectorTreeDataItem *item = node ? node->item() : nullptr;
    if (!item)
        return nullptr;
    if (!item->rowView()) {
        const QRect frame(0, 0, 250, int(std::lround(item->rowHeight())));
        item->setRowView(item->rowViewClass() == VLInspectorTreeDataItem::RowViewClass::SingleRow
                ? new VLInspectorSingleRowView(frame)
                : new VLInspectorRowView(frame));
    }
    VLInspectorRowView *row = item->rowView();
    row->setBackgroundColor(item->backgroundColor());
    row->setCustomBackgroundColor(item->backgroundColor());
    row->setParentView(m_outlineView);
    row->setIsGroupRow(item->isGroupItem());
    return row;
}

QWidget *VLInspectorController::outlineViewForItem(VLInspectorTreeNode *node, bool labelColumn)
{
    VLInspectorTreeDataItem *item = node ? node->item() : nullptr;
    if (!item)
        return nullptr;
    if (item->isGroupItem()) {
        VLInspectorRowView *row = item->rowView();
        auto *group = row ? row->groupView() : nullptr;
        if (!group) {
            group = new VLInspectorGroupView;
            group->setObjectName(item->identifier());
            group->setToggleHandler([this, node](bool expand) {
                if (!m_outlineView)
                    return;
                if (expand)
                    m_outlineView->expandItem(node);
                else
                    m_outlineView->collapseItem(node);
            });
        }
        group->setTitle(item->name());
        group->setExpanded(item->isExpanded());
        group->setRowView(row);
        return group;
    }
    if (item->rowViewClass() != VLInspectorTreeDataItem::RowViewClass::SingleRow && labelColumn) {
        if (VLInspectorLabelView *label = item->labelView()) {
            label->setRowIndex(item->rowIndex());
            return label;
        }
        return nullptr;
    }
    VLInspectorDataView *data = item->dataView();
    if (!data)
        return nullptr;
    initDataView(data);
    data->setRowIndex(item->rowIndex());
    return data;
}

void VLInspectorController::outlineItemDidExpand(VLInspectorTreeNode *node)
{
    if (m_inLayout || !node || !node->item())
        return;
    node->item()->setIsExpanded(true);
    userDefaults().setBool(true, node->item()->userDefaultsKey());
    updateViewHeight();
}

void VLInspectorController::outlineItemDidCollapse(VLInspectorTreeNode *node)
{
    if (m_inLayout || !node || !node->item())
        return;
    node->item()->setIsExpanded(false);
    userDefaults().setBool(false, node->item()->userDefaultsKey());
    updateViewHeight();
}

void VLInspectorController::outlineViewBoundsDidChange()
{
    viewFrameSizeDidChange(QSize());
}

std::unique_ptr<VLInspectorTreeDataItem> VLInspectorController::makeGroupItem(
    const QString &identifier, const QString &defaultsKey, const QString &title, bool expanded) const
{
    auto item = std::make_unique<VLInspectorTreeDataItem>();
    item->setIsGroupItem(true);
    item->setRowHeight(VLInspectorOutlineView::standardRowHeight());
    item->setIdentifier(identifier);
    item->setUserDefaultsKey(defaultsKey);
    item->setName(title);
    item->setRowIndex(1);
    item->setIsExpanded(expanded);
    return item;
}

std::unique_ptr<VLInspectorTreeDataItem> VLInspectorController::makeRowItem(const QString &identifier,
    const QString &name, qint64 rowIndex, VLInspectorLabelView *label, VLInspectorDataView *data)
{
    auto item = std::make_unique<VLInspectorTreeDataItem>();
    item->setIdentifier(identifier);
    item->setName(name);
    item->setRowIndex(rowIndex);
    item->setLabelView(label);
    item->setDataView(data);
    item->setRowHeight(data ? data->height() : 0);
    if (!label)
        item->setRowViewClass(VLInspectorTreeDataItem::RowViewClass::SingleRow);
    return item;
}

VLInspectorLabelView *VLInspectorController::newLabelView()
{
    auto *view = new VLInspectorLabelView;
    adoptView(view);
    return view;
}

VLInspectorDataView *VLInspectorController::newDataView()
{
    auto *view = new VLInspectorDataView;
    adoptView(view);
    return view;
}

void VLInspectorController::adoptView(QWidget *view)
{
    m_ownedViews.append(view);
}

void VLInspectorController::appendPanelGroups(VLInspectorTreeNode *root, const QList<PanelGroup> &groups) const
{
    for (const PanelGroup &group : groups) {
        VLInspectorTreeNode *node = root->appendChild(makeGroupItem(QString::fromLatin1(group.identifier),
            QString::fromLatin1(group.defaultsKey), VLInspectorText(group.titleKey), group.expanded));
        qint64 index = 1;
        for (const PanelRow &row : group.rows) {
            node->appendChild(makeRowItem(
                QString::fromLatin1(row.identifier), QString::fromLatin1(row.name), index++, row.label, row.data));
        }
    }
}

void VLInspectorController::showNotesPopover(QWidget *button) const
{
    VLInspectorHost *window = host();
    if (!window || !button || !document())
        return;
    VLNotesEditController::sharedController()->showRelativeToRect(button->geometry(), button->parentWidget(),
        &document()->plan(), window->inspectorSelectedEntries(), VLPopoverEdgeLeft,
        [window](qint64 row) { return window->inspectorEntryAtIndex(row); });
}

VLInspectorController::Panel VLInspectorController::buildPanel(const QList<VLInspectorPanelLine> &lines)
{
    Panel panel { newLabelView(), newDataView() };
    VLInspectorFillPanel(panel, lines);
    return panel;
}
