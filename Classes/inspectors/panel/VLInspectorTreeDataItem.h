// One row of an inspector outline: a group header, or a content row made of
// a label view (captions) and a data view (controls), or of one data view
// that spans the row. The inspector page builds a tree of them and the
// outline shows it; the print settings panel builds the same kind of tree.
// The label and data views belong to the page that made them; the row view
// is made for the item on first request and goes with the item.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <memory>
#include <vector>

class VLInspectorDataView;
class VLInspectorLabelView;
class VLInspectorRowView;
class QWidget;

class VLInspectorTreeDataItem
{
public:
    enum class RowViewClass { Row, SingleRow };

    VLInspectorTreeDataItem();
    ~VLInspectorTreeDataItem();
    VLInspectorTreeDataItem(const VLInspectorTreeDataItem &) = delete;
    VLInspectorTreeDataItem &operator=(const VLInspectorTreeDataItem &) = delete;

    bool isGroupItem() const { return m_isGroupItem; }
    void setIsGroupItem(bool group) { m_isGroupItem = group; }
    bool isExpanded() const { return m_isExpanded; }
    void setIsExpanded(bool expanded) { m_isExpanded = expanded; }
    VLInspectorDataView *dataView() const { return m_dataView; }
    void setDataView(VLInspectorDataView *view) { m_dataView = view; }
    VLInspectorLabelView *labelView() const { return m_labelView; }
    void setLabelView(VLInspectorLabelView *view) { m_labelView = view; }
    VLInspectorRowView *rowView() const { return m_rowView; }
    // The item takes the row view; a former one goes.
    void setRowView(VLInspectorRowView *view);
    RowViewClass rowViewClass() const { return m_rowViewClass; }
    void setRowViewClass(RowViewClass rowClass) { m_rowViewClass = rowClass; }
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    QString userDefaultsKey() const { return m_userDefaultsKey; }
    void setUserDefaultsKey(const QString &key) { m_userDefaultsKey = key; }
    QString pBoardType() const { return m_pBoardType; }
    void setPBoardType(const QString &type) { m_pBoardType = type; }
    qint64 rowIndex() const { return m_rowIndex; }
    void setRowIndex(qint64 index) { m_rowIndex = index; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }

private:
    bool m_isGroupItem = false;
    bool m_isExpanded = false;
    QPointer<VLInspectorDataView> m_dataView;
    QPointer<VLInspectorLabelView> m_labelView;
    QPointer<VLInspectorRowView> m_rowView;
    RowViewClass m_rowViewClass = RowViewClass::Row;
    double m_rowHeight = 0;
    QString m_name;
    QString m_identifier;
    QString m_userDefaultsKey;
    QString m_pBoardType;
    qint64 m_rowIndex = 0;
    QColor m_backgroundColor;
};

// A node of the item tree: the root carries no item, its children are the
// groups, theirs the content rows.
class VLInspectorTreeNode
{
public:
    explicit VLInspectorTreeNode(std::unique_ptr<VLInspectorTreeDataItem> item = {});

    VLInspectorTreeDataItem *item() const { return m_item.get(); }
    VLInspectorTreeNode *parent() const { return m_parent; }
    const std::vector<std::unique_ptr<VLInspectorTreeNode>> &children() const { return m_children; }
    qsizetype childCount() const { return qsizetype(m_children.size()); }
    VLInspectorTreeNode *childAt(qsizetype index) const;
    VLInspectorTreeNode *appendChild(std::unique_ptr<VLInspectorTreeDataItem> item);
    void removeAllChildren() { m_children.clear(); }

private:
    std::unique_ptr<VLInspectorTreeDataItem> m_item;
    VLInspectorTreeNode *m_parent = nullptr;
    std::vector<std::unique_ptr<VLInspectorTreeNode>> m_children;
};
