#include "VLComboWindow.h"

#include "VLComboBoxCell.h"
#include "VLApplicationStyle.h"
#include "VLComboBoxTableView.h"
#include "VLDevicePixels.h"
#include "VLNotificationCenter.h"
#include "VLSharedColors.h"
#include "VLSmallSystemFont.h"
#include "VLTrackingLoop.h"
#include "VLWindowShape.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

bool comboTakesSelection(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab;
}

bool comboMovesSelection(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down;
}

bool comboIsPageKey(int key)
{
    return key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// The keys that open a stock combo box's list close it again.
bool comboIsClosingKey(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_F4)
        return !(key.modifiers() & ~Qt::KeypadModifier);
    return (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) && (key.modifiers() & Qt::AltModifier);
}

// Text that selects an item: printable, typed without a command modifier.
bool comboIsTyping(const QKeyEvent &key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

// The list window's hairline outline, laid over the list so that rows
// scrolled to the edge pass under it.
class VLComboWindowOutline : public QWidget
{
public:
    explicit VLComboWindowOutline(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VLDevicePixelLine line = VLDevicePixelLineInside(&painter, QRectF(rect()), 1);
        painter.setPen(QPen(VLSeparatorGreyColor(), line.width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(line.rect, VLApplicationStyle::controlRadius, VLApplicationStyle::controlRadius);
    }
};

VLComboWindow::VLComboWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_list(new VLComboBoxTableView(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    // The list fills the window, whose size is that of its rows: a short list
    // is not held at a scroll area's least height. Its background is the
    // window's rounded one, and the outline is drawn over it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setMinimumSize(1, 1);
    m_list->setAutoFillBackground(false);
    m_list->viewport()->setAutoFillBackground(false);
    m_outline = new VLComboWindowOutline(this);
    m_list->setFont(VLSmallSystemFont());
    resize(200, 200);

    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { listSelectionChanged(); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { clickItem(m_list->row(item)); });
}

VLComboWindow::~VLComboWindow() = default;

VLComboWindow *VLComboWindow::defaultPopUp()
{
    static VLComboWindow *window = new VLComboWindow;
    return window;
}

QSize VLComboWindow::listSizeForCell(const VLComboBoxCell &cell, const QFontMetricsF &metrics, int scrollerWidth,
                                     int defaultRowHeight)
{
    const int items = cell.numberOfItems();
    const int rows = std::min(cell.numberOfVisibleItems(), items);
    const qreal itemHeight = cell.itemHeight() > 0 ? cell.itemHeight() : defaultRowHeight;
    const qreal spacing = cell.intercellSpacing().height() > 0 ? cell.intercellSpacing().height() : 0;
    const int scroller = cell.hasVerticalScroller() ? scrollerWidth : 0;

    qreal width = cell.textCellRect().width();
    for (int index = 0; index < items; ++index)
        width = std::max(width, std::ceil(metrics.horizontalAdvance(cell.stringValueAtIndex(index))) + 10);
    qreal height = (rows - 1) * (spacing + itemHeight) + 2 + itemHeight;
    // An empty list gets a usable height, also with an odd spacing.
    if (height <= 0)
        height = 100;
    return {int(std::ceil(width)) + scroller, int(std::ceil(height))};
}

QPoint VLComboWindow::positionForListSize(const QSize &size, const QRect &textRect, const QRect &screen)
{
    // Under the text, but never off the sides of the screen.
    int x = std::min(textRect.left(), screen.left() + screen.width() - size.width());
    x = std::max(x, screen.left());
    const QPoint below(x, textRect.top() + textRect.height() + 1);
    if (below.y() + size.height() <= screen.top() + screen.height())
        return below;
    const QPoint above(x, textRect.top() - 1 - size.height());
    return above.y() < screen.top() ? below : above;
}

void VLComboWindow::layoutWithComboBoxCell(VLComboBoxCell *cell)
{
    m_list->setFont(cell->listFont());
    const int scroller = m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list);
    const qreal itemHeight = cell->itemHeight() > 0 ? cell->itemHeight() : m_list->rowHeight();
    m_list->setRowHeight(int(itemHeight));
    const QSize size = listSizeForCell(*cell, QFontMetricsF(m_list->font()), scroller, m_list->rowHeight());
    const qreal spacing = cell->intercellSpacing().height() > 0 ? cell->intercellSpacing().height() : 0;
    m_list->setRowPitch(int(std::round(itemHeight + spacing)));
    setGeometry(QRect(QPoint(0, 0), size));
    // The list takes its size now, not when first shown, so that scrolling
    // the selected row into view sees the rows that will show.
    layout()->activate();
}

void VLComboWindow::positionWithComboBoxCell(VLComboBoxCell *cell)
{
    const QPoint oldPosition = pos();
    layoutWithComboBoxCell(cell);
    QWidget *view = cell->controlView();
    if (width() == 0 || height() == 0 || !view) {
        move(oldPosition);
        return;
    }
    const QRect textRect = cell->textCellRect();
    const QRect global(view->mapToGlobal(textRect.topLeft()), textRect.size());
    QScreen *screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    move(positionForListSize(size(), global, screen ? screen->geometry() : QRect()));
}

void VLComboWindow::popUpForComboBoxCell(VLComboBoxCell *cell)
{
    if (!cell || m_loop)
        return;
    m_cell = cell;
    positionWithComboBoxCell(cell);
    cell->selectCompleted();
    reloadData();
    runModalPopUpWithComboBoxCell(cell);

    if (m_cell) {
        QWidget *focus = m_cell->controlView();
        if (m_showEditor) {
            m_cell->showEditor();
            if (QWidget *editor = m_cell->fieldEditor())
                focus = editor;
        }
        VLTrackingLoop::returnFocusTo(focus);
    }
    m_cell = nullptr;
    deselectAll();
}

void VLComboWindow::runModalPopUpWithComboBoxCell(VLComboBoxCell *cell)
{
    QWidget *view = cell->controlView();
    if (view && view->window()->windowHandle()) {
        winId();
        windowHandle()->setTransientParent(view->window()->windowHandle());
    }
    show();
    raise();
    runLoopWithComboBoxCell(cell);
    hide();
}

void VLComboWindow::runLoopWithComboBoxCell(VLComboBoxCell *cell)
{
    m_showEditor = true;
    QWidget *view = cell->controlView();
    VLTrackingLoop loop(view);
    loop.setOwnWindows({this});
    loop.setClickClaim([this](QWidget *receiver, QMouseEvent *event) {
        return m_cell && m_cell->isWantedEvent(receiver, event);
    });
    loop.setHandler([this, &loop](QWidget *receiver, QEvent *event) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const auto *keyEvent = static_cast<QKeyEvent *>(event);
            const int key = keyEvent->key();
            const bool listKey = listTakesKey(*keyEvent);
            if (!comboTakesSelection(key) && !comboMovesSelection(key) && !listKey)
                return VLTrackingLoop::Verdict::Deliver; // typing goes on in the editor
            event->accept();
            if (event->type() == QEvent::ShortcutOverride)
                return VLTrackingLoop::Verdict::Drop;
            if (listKey) {
                handleListKey(*keyEvent);
            } else if (comboMovesSelection(key)) {
                key == Qt::Key_Up ? moveUpSelection() : moveDownSelection();
            } else if (m_cell) {
                m_cell->setSelectedItem(selectedRow());
                validateSelection();
            } else {
                loop.stop();
            }
            return VLTrackingLoop::Verdict::Drop;
        }
        case QEvent::KeyRelease:
            return VLTrackingLoop::Verdict::Deliver;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return VLTrackingLoop::Verdict::Deliver; // the loop passes only own or claimed clicks
        default:
            break;
        }
        if (loop.isOwnWindow(receiver))
            return VLTrackingLoop::Verdict::Deliver;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
            if (m_cell && m_cell->isWantedEvent(receiver, static_cast<QMouseEvent *>(event)))
                return VLTrackingLoop::Verdict::Deliver;
        }
        return VLTrackingLoop::Verdict::Drop;
    });
    m_loop = &loop;
    const VLTrackingLoop::End end = loop.exec();
    m_loop = nullptr;
    if (end == VLTrackingLoop::End::WindowChanged)
        m_showEditor = false;
}

void VLComboWindow::closePopup()
{
    m_showEditor = false;
    if (m_loop)
        m_loop->stop();
}

bool VLComboWindow::isPoppedUp() const
{
    return m_loop != nullptr;
}

void VLComboWindow::reloadData()
{
    m_reloading = true;
    m_list->clear();
    const int items = m_cell ? m_cell->numberOfItems() : 0;
    for (int index = 0; index < items; ++index) {
        auto *item = new QListWidgetItem(m_cell->imageAtIndex(index), m_cell->stringValueAtIndex(index), m_list);
        if (!m_cell->isItemEnabled(index))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        item->setSizeHint(QSize(0, m_list->rowPitch()));
    }
    m_reloading = false;
    if (m_cell && m_cell->indexOfSelectedItem() >= 0)
        selectItemAtIndex(m_cell->indexOfSelectedItem());
}

void VLComboWindow::scrollItemAtIndexToTop(int index)
{
    if (QListWidgetItem *item = m_list->item(index))
        m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void VLComboWindow::scrollItemAtIndexToVisible(int index)
{
    if (QListWidgetItem *item = m_list->item(index))
        m_list->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

int VLComboWindow::selectedRow() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.constFirst());
}

void VLComboWindow::selectItemAtIndex(int index)
{
    if (index < 0 || index == selectedRow() || index >= m_list->count())
        return;
    m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollItemAtIndexToVisible(index);
}

void VLComboWindow::deselectItemAtIndex(int)
{
    deselectAll();
}

void VLComboWindow::deselectAll()
{
    m_list->clearSelection();
}

void VLComboWindow::moveUpSelection()
{
    const int row = selectedRow();
    if (row > 0 && row <= m_list->count())
        selectItemAtIndex(row - 1);
}

void VLComboWindow::moveDownSelection()
{
    const int row = selectedRow() + 1;
    if (row < m_list->count())
        selectItemAtIndex(row);
}

void VLComboWindow::moveSelectionBy(int rows)
{
    if (m_list->count() == 0)
        return;
    const int row = selectedRow();
    const int target = row < 0 ? 0 : std::clamp(row + rows, 0, m_list->count() - 1);
    selectItemAtIndex(target);
}

bool VLComboWindow::listTakesKey(const QKeyEvent &key) const
{
    if (!m_cell)
        return false;
    if (comboIsPageKey(key.key()) || comboIsClosingKey(key))
        return m_cell->listTakesNavigationKeys();
    return m_cell->typingSelectsItem() && comboIsTyping(key);
}

void VLComboWindow::handleListKey(const QKeyEvent &key)
{
    // A page is the rows shown less one, so that one row stays in sight.
    if (comboIsClosingKey(key)) {
        closePopup();
        return;
    }
    const int page = std::max(1, (m_cell ? m_cell->numberOfVisibleItems() : 1) - 1);
    switch (key.key()) {
    case Qt::Key_Home:
        selectItemAtIndex(0);
        return;
    case Qt::Key_End:
        selectItemAtIndex(m_list->count() - 1);
        return;
    case Qt::Key_PageUp:
        moveSelectionBy(-page);
        return;
    case Qt::Key_PageDown:
        moveSelectionBy(page);
        return;
    default:
        break;
    }
    // Letters typed in quick succession search for the item they begin.
    m_list->keyboardSearch(key.text());
    scrollItemAtIndexToVisible(selectedRow());
}

QPainterPath VLComboWindow::outline() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), VLApplicationStyle::controlRadius, VLApplicationStyle::controlRadius);
    return path;
}

void VLComboWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A translucent window starts each paint cleared already; under a mask
    // the window system's backdrop fill must stay behind the outline's edge.
    painter.fillPath(outline(), VLControlBackgroundColor());
}

void VLComboWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_outline) {
        m_outline->setGeometry(rect());
        m_outline->raise();
    }
    VLShapeWindowToOutline(this, outline());
}

void VLComboWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A compositing manager may have come or gone since the last time.
    VLShapeWindowToOutline(this, outline());
}

void VLComboWindow::validateSelection()
{
    if (!m_cell)
        return;
    m_cell->validateSelection();
    m_showEditor = true;
    if (m_loop)
        m_loop->stop();
}

void VLComboWindow::clickItem(int row)
{
    if (!m_cell || row < 0)
        return;
    m_cell->setSelectedItem(row);
    validateSelection();
}

void VLComboWindow::listSelectionChanged()
{
    if (m_reloading || !m_cell)
        return;
    const int row = selectedRow();
    if (row < 0)
        return;
    m_cell->setSelectedItem(row);
    VLNotificationCenter::defaultCenter().postNotification(VLComboBoxSelectionDidChangeNotification,
                                                           m_cell->controlView());
    m_cell->selectionDidChange();
}
