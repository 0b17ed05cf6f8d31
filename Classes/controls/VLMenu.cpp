#include "VLMenu.h"

#include "VLMenuScrollView.h"
#include "VLMenuTableView.h"
#include "VLMenuWindow.h"
#include "VLSmallSystemFont.h"
#include "VLTrackingLoop.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace {

constexpr int menuArrowStepMs = 10;
constexpr int menuWheelLines = 3;

} // namespace

VLMenu::VLMenu()
    : m_font(VLSmallSystemFont())
    , m_window(new VLMenuWindow)
    , m_scrollView(new VLMenuScrollView(m_window))
    , m_table(new VLMenuTableView(this))
    , m_arrowTimer(new QTimer(this))
{
    m_window->setGeometry(0, 0, 100, 20);
    m_scrollView->setGeometry(0, verticalMargin, 100, 10);
    m_scrollView->setWidget(m_table);
    m_scrollView->setWidgetResizable(false);
    m_table->setFont(m_font);
    m_arrowTimer->setInterval(menuArrowStepMs);
    connect(m_arrowTimer, &QTimer::timeout, this, [this] { stepArrowScroll(); });
}

VLMenu::~VLMenu()
{
    if (m_loop)
        m_loop->stop();
    qDeleteAll(m_items);
    delete m_headerView;
    delete m_window;
}

void VLMenu::setFont(const QFont &font)
{
    m_font = font;
    m_table->setFont(font);
    tile();
}

void VLMenu::setHeaderView(QWidget *headerView)
{
    if (headerView == m_headerView)
        return;
    delete m_headerView;
    m_headerView = headerView;
    if (m_headerView) {
        m_headerView->hide();
        m_headerView->setParent(nullptr);
    }
}

bool VLMenu::isHeaderShown() const
{
    return m_headerView && m_headerView->parentWidget() == m_window;
}

QLineEdit *VLMenu::searchField() const
{
    if (!m_headerView)
        return nullptr;
    if (auto *field = qobject_cast<QLineEdit *>(m_headerView))
        return field;
    return m_headerView->findChild<QLineEdit *>();
}

VLMenuItem *VLMenu::itemAtIndex(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void VLMenu::addItem(VLMenuItem *item)
{
    insertItem(item, numberOfItems());
}

void VLMenu::insertItem(VLMenuItem *item, int index)
{
    if (!item || m_items.contains(item))
        return;
    item->setMenu(this);
    m_items.insert(std::clamp(index, 0, numberOfItems()), item);
    tile();
}

void VLMenu::removeItem(VLMenuItem *item)
{
    removeItemAtIndex(int(m_items.indexOf(item)));
}

void VLMenu::removeItemAtIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    delete m_items.takeAt(index);
    tile();
}

void VLMenu::removeAllItems()
{
    qDeleteAll(m_items);
    m_items.clear();
    tile();
}

VLMenuItem *VLMenu::addItemWithTitle(const QString &title, QObject *target, VLMenuItemAction action)
{
    return insertItemWithTitle(title, target, std::move(action), numberOfItems());
}

VLMenuItem *VLMenu::insertItemWithTitle(const QString &title, QObject *target, VLMenuItemAction action, int index)
{
    auto *item = new VLMenuItem(title, target, std::move(action));
    insertItem(item, index);
    return item;
}

void VLMenu::beginUpdate()
{
    ++m_updateDepth;
}

void VLMenu::endUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        tile();
}

void VLMenu::highlightItemAtIndex(int index)
{
    m_table->selectRow(index);
}

int VLMenu::highlightedIndex() const
{
    return m_table->selectedRow();
}

void VLMenu::cancelTracking()
{
    m_stop = true;
    if (m_loop)
        m_loop->stop();
}

QSize VLMenu::listSizeForItems(const QList<VLMenuItem *> &items, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    int height = 0;
    for (const VLMenuItem *item : items) {
        height += item->rowHeightForFont(font);
        if (item->isSeparatorItem())
            continue;
        qreal itemWidth = VLMenuTableView::leftPadding + metrics.horizontalAdvance(item->title());
        if (!item->image().isNull())
            itemWidth += item->image().deviceIndependentSize().width() + 3;
        width = std::max(width, itemWidth);
    }
    return {std::max(50, int(std::round(width))) + 30, std::max(20, height)};
}

QRect VLMenu::fitFrameToScreen(const QRect &frame, const QRect &visibleScreen, const QRect &screen)
{
    if (screen.isEmpty())
        return frame;
    const QRect area = visibleScreen.isEmpty() ? screen : visibleScreen;
    int limit = screen.top() + screen.height() - 10;
    limit = std::min(limit, area.top() + area.height());
    QRect fitted = frame;
    // Never off the sides of the screen.
    if (fitted.left() + fitted.width() > area.left() + area.width())
        fitted.moveLeft(area.left() + area.width() - fitted.width());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    const int bottom = frame.top() + frame.height();
    if (bottom <= limit)
        return fitted;
    fitted.setHeight(frame.height() - (bottom - limit));
    // Opened right at the bottom, the menu would keep no room for its rows:
    // it moves up instead, so that a few rows show.
    const int minimum = std::min(frame.height(), minimumShortenedHeight);
    if (fitted.height() < minimum) {
        fitted.setHeight(minimum);
        fitted.moveTop(std::max(area.top(), limit - minimum));
    }
    return fitted;
}

void VLMenu::tile()
{
    if (m_updateDepth > 0)
        return;
    m_table->reloadData();
    const QSize list = listSizeForItems(m_items, m_font);
    int width = list.width();
    int headerHeight = 0;
    int scrollTop = verticalMargin;
    if (isHeaderShown()) {
        const QSize header = m_headerView->size().isEmpty() ? m_headerView->sizeHint() : m_headerView->size();
        width = std::max(width, header.width());
        headerHeight = header.height();
        scrollTop += headerHeight;
        m_headerView->setGeometry(0, verticalMargin, header.width(), headerHeight);
    }
    const QRect frame = fitFrameToScreen(
        QRect(m_window->pos(), QSize(width, list.height() + headerHeight + 2 * verticalMargin)), m_visibleScreen,
        m_screen);
    const int listHeight = frame.height() - headerHeight - 2 * verticalMargin;
    m_window->setGeometry(frame);
    m_table->resize(width, m_table->documentHeight());
    m_scrollView->setGeometry(0, scrollTop, width, listHeight);
    m_scrollView->tile();
}

bool VLMenu::shouldSelectRow(int row) const
{
    const VLMenuItem *item = itemAtIndex(row);
    return item && item->isEnabled();
}

void VLMenu::selectFirstAllowedRow(int from, int step)
{
    for (int row = from; row >= 0 && row < numberOfItems(); row += step) {
        if (!shouldSelectRow(row))
            continue;
        m_table->selectRow(row);
        const QRect rect = m_table->rectOfRow(row);
        m_scrollView->ensureVisible(rect.x(), rect.center().y(), 0, rect.height() / 2);
        return;
    }
}

void VLMenu::moveDownSelection()
{
    selectFirstAllowedRow(m_table->selectedRow() + 1, 1);
}

void VLMenu::moveUpSelection()
{
    if (m_table->selectedRow() >= 0)
        selectFirstAllowedRow(m_table->selectedRow() - 1, -1);
}

void VLMenu::selectRowByTyping(const QString &text)
{
    if (text.isEmpty() || !text.at(0).isPrint())
        return;
    // Keys typed in quick succession make one prefix; a new one starts after a pause.
    if (!m_typingClock.isValid() || m_typingClock.elapsed() > QApplication::keyboardInputInterval())
        m_typedPrefix.clear();
    m_typingClock.start();
    m_typedPrefix += text;
    // A repeated single letter steps on to the next row that starts with it.
    const int selected = m_table->selectedRow();
    const int start = m_typedPrefix.size() == 1 ? selected + 1 : std::max(selected, 0);
    for (int i = 0; i < numberOfItems(); ++i) {
        const int row = (start + i) % numberOfItems();
        if (shouldSelectRow(row) && m_items.at(row)->title().startsWith(m_typedPrefix, Qt::CaseInsensitive)) {
            selectFirstAllowedRow(row, 1);
            return;
        }
    }
}

void VLMenu::validateSelection()
{
    m_stop = true;
    if (m_loop)
        m_loop->stop();
    // Sent while the menu is still on screen.
    if (VLMenuItem *item = itemAtIndex(m_table->selectedRow()))
        item->sendAction();
}

bool VLMenu::popUpMenuPositioningItem(VLMenuItem *, const QPoint &location, QWidget *view)
{
    if (!view || m_loop)
        return false;
    QWidget *ownerWindow = view->window();
    ownerWindow->setMouseTracking(true);
    if (QScreen *screen = view->screen()) {
        m_visibleScreen = screen->availableGeometry();
        m_screen = screen->geometry();
    }
    QPointer<QWidget> focus = QApplication::focusWidget();
    m_typedPrefix.clear();
    m_typingClock.invalidate();

    m_window->move(view->mapToGlobal(location));
    tile();
    m_scrollView->setScrollOffset(0);
    if (ownerWindow->windowHandle()) {
        m_window->winId();
        m_window->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    m_window->show();
    m_window->raise();
    runLoop(ownerWindow);

    m_arrowTimer->stop();
    m_window->hide();
    if (m_headerView) {
        m_headerView->hide();
        m_headerView->setParent(nullptr);
    }
    VLTrackingLoop::returnFocusTo(focus);
    return false;
}

void VLMenu::stepArrowScroll()
{
    if (!m_scrollView->mouseInArrowOverlay(m_lastPointer)) {
        m_arrowTimer->stop();
        return;
    }
    m_scrollView->trackMouseForArrowOverlay(m_lastPointer);
}

void VLMenu::showHeaderWithText(const QString &text)
{
    QLineEdit *field = searchField();
    m_headerView->setParent(m_window);
    m_headerView->show();
    m_window->activateWindow();
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        field->setText(text); // the owner refills the menu on textChanged
        field->end(false);
    }
    tile();
}

bool VLMenu::handleKey(QWidget *receiver, QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    m_arrowTimer->stop();
    const bool shortcutOverride = event->type() == QEvent::ShortcutOverride;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->accept();
        if (shortcutOverride)
            return true;
        if (key->key() == Qt::Key_Up)
            moveUpSelection();
        else if (key->key() == Qt::Key_Down)
            moveDownSelection();
        else
            validateSelection();
        return true;
    default:
        break;
    }
    if (shortcutOverride) {
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        event->accept();
        return true;
    }
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // Tab leaves the menu without choosing, like Escape.
        cancelTracking();
        return true;
    }
    if (!m_headerView) {
        selectRowByTyping(key->text());
        return true;
    }
    if (isHeaderShown()) {
        QLineEdit *field = searchField();
        if (!field || receiver == field)
            return false;
        // The menu window may not have become active yet: hand the key over.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(field, &copy);
        return true;
    }
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isLetterOrNumber())
        showHeaderWithText(text);
    return true;
}

void VLMenu::runLoop(QWidget *ownerWindow)
{
    VLTrackingLoop loop(ownerWindow);
    loop.setOwnWindows({m_window});
    loop.setHandler([this, &loop](QWidget *receiver, QEvent *event) {
        const bool own = loop.isOwnWindow(receiver);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            return handleKey(receiver, event) ? VLTrackingLoop::Verdict::Drop : VLTrackingLoop::Verdict::Deliver;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_arrowTimer->stop();
            return VLTrackingLoop::Verdict::Deliver; // only clicks in the menu get here
        case QEvent::MouseButtonRelease: {
            if (!own)
                return VLTrackingLoop::Verdict::Drop;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint inList = m_table->mapFromGlobal(mouse->globalPosition().toPoint());
            if (!m_table->visibleRegion().contains(inList))
                return VLTrackingLoop::Verdict::Deliver;
            validateSelection();
            return VLTrackingLoop::Verdict::Drop;
        }
        case QEvent::MouseMove: {
            m_arrowTimer->stop();
            if (!own)
                return VLTrackingLoop::Verdict::Drop;
            m_lastPointer = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            if (m_scrollView->mouseInArrowOverlay(m_lastPointer)) {
                m_scrollView->trackMouseForArrowOverlay(m_lastPointer);
                m_arrowTimer->start();
                return VLTrackingLoop::Verdict::Drop;
            }
            const QPoint inList = m_table->mapFromGlobal(m_lastPointer);
            if (m_table->visibleRegion().contains(inList))
                m_table->selectRowAtPoint(inList);
            return VLTrackingLoop::Verdict::Deliver;
        }
        case QEvent::Wheel: {
            m_arrowTimer->stop();
            if (!own)
                return VLTrackingLoop::Verdict::Drop;
            const auto *wheel = static_cast<QWheelEvent *>(event);
            const int lines = wheel->angleDelta().y() * menuWheelLines / 120;
            const int pixels = wheel->pixelDelta().isNull() ? lines * 18 : wheel->pixelDelta().y();
            const int maximum = std::max(0, m_table->height() - m_scrollView->viewport()->height());
            m_scrollView->setScrollOffset(std::clamp(m_scrollView->scrollOffset() - pixels, 0, maximum));
            const QPoint inList = m_table->mapFromGlobal(wheel->globalPosition().toPoint());
            if (m_table->visibleRegion().contains(inList))
                m_table->selectRowAtPoint(inList);
            return VLTrackingLoop::Verdict::Drop;
        }
        default:
            return own ? VLTrackingLoop::Verdict::Deliver : VLTrackingLoop::Verdict::Drop;
        }
    });
    m_stop = false;
    if (m_window->isVisible()) {
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    m_stop = false;
}
