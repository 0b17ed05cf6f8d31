#include "VLTemplateCollectionView.h"

#include "VLCollectionItem.h"
#include "VLFocusRing.h"
#include "VLSharedColors.h"
#include "VLTemplatePreviewItemView.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>

VLTemplateCollectionView::VLTemplateCollectionView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

VLTemplateCollectionView::~VLTemplateCollectionView() = default;

int VLTemplateCollectionView::itemsPerRow(int n, int width, int itemWidth)
{
    if (itemWidth <= 0)
        return 1;
    const int perRow = qint64(width) > qint64(n) * itemWidth ? n : width / itemWidth;
    return std::max(perRow, 1);
}

int VLTemplateCollectionView::rowsFor(int n, int perRow)
{
    if (n <= 0 || perRow <= 0)
        return 1;
    return (n + perRow - 1) / perRow;
}

void VLTemplateCollectionView::setContent(const QList<std::shared_ptr<VLCollectionItem>> &items)
{
    m_items.clear();
    for (const auto &item : items) {
        auto controller = std::make_unique<VLTemplatePreviewItemController>(this, item);
        controller->view()->show();
        m_items.push_back(std::move(controller));
    }
    layoutItems();
    update();
}

QList<std::shared_ptr<VLCollectionItem>> VLTemplateCollectionView::content() const
{
    QList<std::shared_ptr<VLCollectionItem>> items;
    for (const auto &item : m_items)
        items.append(item->representedObject());
    return items;
}

VLTemplatePreviewItemController *VLTemplateCollectionView::itemAtIndex(int index) const
{
    return index >= 0 && index < count() ? m_items[size_t(index)].get() : nullptr;
}

int VLTemplateCollectionView::indexOfItem(const VLTemplatePreviewItemController *item) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_items[size_t(i)].get() == item)
            return i;
    }
    return -1;
}

int VLTemplateCollectionView::selectedIndex() const
{
    for (int i = 0; i < count(); ++i) {
        if (m_items[size_t(i)]->isSelected())
            return i;
    }
    return -1;
}

void VLTemplateCollectionView::selectItemAtIndex(int index)
{
    VLTemplatePreviewItemController *target = itemAtIndex(index);
    for (const auto &item : m_items) {
        if (item.get() != target && item->isSelected())
            item->setSelected(false);
    }
    if (target && !target->isSelected())
        target->setSelected(true);
    if (target) {
        // Inside a scrolling area, bring the tile into sight.
        for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(ancestor)) {
                scroll->ensureWidgetVisible(target->view(), 8, 8);
                break;
            }
        }
    }
    update();
}

void VLTemplateCollectionView::deselectAll()
{
    selectItemAtIndex(-1);
}

void VLTemplateCollectionView::itemDidBecomeSelected(VLTemplatePreviewItemController *item)
{
    if (m_selectionDidChange)
        m_selectionDidChange(item);
}

QSize VLTemplateCollectionView::sizeHint() const
{
    const QSize tile = VLTemplatePreviewItemView::tileSize();
    return QSize(tile.width() * std::max(count(), 1), rowsFor(count(), perRow()) * tile.height());
}

int VLTemplateCollectionView::perRow() const
{
    return itemsPerRow(count(), width(), VLTemplatePreviewItemView::tileSize().width());
}

void VLTemplateCollectionView::layoutItems()
{
    const QSize tile = VLTemplatePreviewItemView::tileSize();
    const int p = perRow();
    for (int i = 0; i < count(); ++i)
        m_items[size_t(i)]->view()->move((i % p) * tile.width(), (i / p) * tile.height());
}

void VLTemplateCollectionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void VLTemplateCollectionView::keyPressEvent(QKeyEvent *event)
{
    if (count() == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int current = selectedIndex();
    const int p = perRow();
    int next = current;
    switch (event->key()) {
    case Qt::Key_Left:
        next = current < 0 ? 0 : std::max(current - 1, 0);
        break;
    case Qt::Key_Right:
        next = current < 0 ? 0 : std::min(current + 1, count() - 1);
        break;
    case Qt::Key_Up:
        next = current < 0 ? 0 : (current - p >= 0 ? current - p : current);
        break;
    case Qt::Key_Down:
        next = current < 0 ? 0 : (current + p < count() ? current + p : current);
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count() - 1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (VLTemplatePreviewItemController *item = itemAtIndex(current))
            item->doubleClickedItem();
        event->accept();
        return;
    case Qt::Key_F2:
        if (VLTemplatePreviewItemController *item = itemAtIndex(current))
            item->view()->editCaption();
        event->accept();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (VLTemplatePreviewItemController *item = itemAtIndex(current); item && item->view()->isEditable())
            item->view()->removeItem();
        event->accept();
        return;
    case Qt::Key_Menu:
        if (VLTemplatePreviewItemController *item = itemAtIndex(current)) {
            if (QMenu *menu = item->view()->menuForEvent()) {
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(item->view()->mapToGlobal(VLTemplatePreviewItemView::imageFrame().center()));
            }
        }
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (next != current)
        selectItemAtIndex(next);
    event->accept();
}

void VLTemplateCollectionView::paintEvent(QPaintEvent *)
{
    if (!VLFocusRing::shows(this))
        return;
    // The keyboard's place: a ring around the selected tile, or around the
    // first one while none is selected.
    const int index = selectedIndex() >= 0 ? selectedIndex() : 0;
    const VLTemplatePreviewItemController *item = itemAtIndex(index);
    if (!item)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect tile = item->view()->geometry().adjusted(4, 2, -4, -2);
    VLFocusRing::draw(painter, tile, 6, palette().color(QPalette::Window));
}

void VLTemplateCollectionView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void VLTemplateCollectionView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
