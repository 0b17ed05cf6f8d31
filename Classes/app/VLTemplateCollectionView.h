// A collection of template tiles laid out in rows of equal tiles. One tile at
// most is selected. It takes the keyboard focus: the arrows move the
// selection (Up and Down by a row), Return or Enter chooses the selected
// template, and for a user template F2 renames, Delete deletes and the menu
// key opens the tile's menu.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

struct VLCollectionItem;
class VLTemplatePreviewItemController;

class VLTemplateCollectionView : public QWidget
{
public:
    explicit VLTemplateCollectionView(QWidget *parent = nullptr);
    ~VLTemplateCollectionView() override;

    // Tiles per row for n tiles of width w in a width of W: all n when they
    // fit, else as many as fit, and at least one.
    static int itemsPerRow(int n, int width, int itemWidth);
    // Rows for n tiles, p to a row: ⌈n ÷ p⌉, and one row even for no tile.
    static int rowsFor(int n, int perRow);

    // New tiles for the models; the selection is cleared.
    void setContent(const QList<std::shared_ptr<VLCollectionItem>> &items);
    QList<std::shared_ptr<VLCollectionItem>> content() const;
    int count() const { return int(m_items.size()); }
    VLTemplatePreviewItemController *itemAtIndex(int index) const;
    int indexOfItem(const VLTemplatePreviewItemController *item) const;

    // The selected tile's index, or -1.
    int selectedIndex() const;
    // Selects the tile at index (-1 or out of range: none) and shows it.
    void selectItemAtIndex(int index);
    void deselectAll();

    // Told whenever a tile becomes selected.
    void setSelectionDidChange(std::function<void(VLTemplatePreviewItemController *)> handler)
    {
        m_selectionDidChange = std::move(handler);
    }
    void itemDidBecomeSelected(VLTemplatePreviewItemController *item);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void layoutItems();
    int perRow() const;

    std::vector<std::unique_ptr<VLTemplatePreviewItemController>> m_items;
    std::function<void(VLTemplatePreviewItemController *)> m_selectionDidChange;
};
