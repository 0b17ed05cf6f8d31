// The tree part of the side-panel pages' row items (navigation rows, library
// rows): the children a row owns, its parent and its place among its
// siblings, which an item model needs to answer parent() and index().
#pragma once

#include <memory>
#include <vector>

template<class Item>
class VLTreeItem
{
public:
    using Children = std::vector<std::unique_ptr<Item>>;

    const Children &childs() const { return m_childs; }
    bool hasChildren() const { return !m_childs.empty(); }
    Item *addChild(std::unique_ptr<Item> child)
    {
        child->m_parent = static_cast<Item *>(this);
        child->m_indexInParent = int(m_childs.size());
        m_childs.push_back(std::move(child));
        return m_childs.back().get();
    }
    Item *parent() const { return m_parent; }
    // The row among its parent's children, or among the top-level rows the
    // page holds (set by whoever appends it there).
    int indexInParent() const { return m_indexInParent; }
    void setIndexInParent(int index) { m_indexInParent = index; }

private:
    Children m_childs;
    Item *m_parent = nullptr;
    int m_indexInParent = 0;
};

// Appends a top-level row to a page's list, keeping its place.
template<class Item>
Item *VLAppendTopLevelItem(std::vector<std::unique_ptr<Item>> &list, std::unique_ptr<Item> item)
{
    item->setIndexInParent(int(list.size()));
    list.push_back(std::move(item));
    return list.back().get();
}
