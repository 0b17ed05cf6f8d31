#include "VLInspectorTreeDataItem.h"

#include "VLInspectorRowView.h"
#include "VLSharedColors.h"

VLInspectorTreeDataItem::VLInspectorTreeDataItem()
    : m_backgroundColor(VLPanelGreyColor())
{
}

VLInspectorTreeDataItem::~VLInspectorTreeDataItem()
{
    // The row view is the item's; the label and data views stay with the
    // page, so they leave the row before it goes.
    if (!m_rowView)
        return;
    for (QWidget *view : { static_cast<QWidget *>(m_labelView.data()), static_cast<QWidget *>(m_dataView.data()) }) {
        if (view && view->parentWidget() == m_rowView) {
            view->hide();
            view->setParent(nullptr);
        }
    }
    delete m_rowView.data();
}

void VLInspectorTreeDataItem::setRowView(VLInspectorRowView *view)
{
    if (m_rowView == view)
        return;
    delete m_rowView.data();
    m_rowView = view;
}

VLInspectorTreeNode::VLInspectorTreeNode(std::unique_ptr<VLInspectorTreeDataItem> item)
    : m_item(std::move(item))
{
}

VLInspectorTreeNode *VLInspectorTreeNode::childAt(qsizetype index) const
{
    return index >= 0 && index < childCount() ? m_children[size_t(index)].get() : nullptr;
}

VLInspectorTreeNode *VLInspectorTreeNode::appendChild(std::unique_ptr<VLInspectorTreeDataItem> item)
{
    auto node = std::make_unique<VLInspectorTreeNode>(std::move(item));
    node->m_parent = this;
    m_children.push_back(std::move(node));
    return m_children.back().get();
}
