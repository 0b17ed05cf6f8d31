#include "VLMiniToolbarView.h"

#include "VLActiveLook.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarSeparator.h"
#include "VLNotificationCenter.h"
#include "VLSharedColors.h"
#include "VLStringTables.h"
#include "VLTextEditingMonitor.h"
#include "VLVibrantBgView.h"

#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPointer>
#include <QPixmap>

namespace {

// The search field and its margin take this much of a wide bar.
constexpr int miniToolbarSearchBand = 258;
constexpr int miniToolbarButtonWidth = 28;
constexpr int miniToolbarButtonHeight = 22;
constexpr int miniToolbarSeparatorWidth = 4;
constexpr int miniToolbarSeparatorHeight = 13;

// Items are placed bottom-up from the bar's lower edge: origin y ceil((30 −
// height) / 2) − 1 above it. This is their top edge from the bar's top.
int miniToolbarItemTop(int barHeight, int itemHeight)
{
    const int fromBottom = (VLMiniToolbarView::barHeight() - itemHeight + 1) / 2 - 1;
    return barHeight - fromBottom - itemHeight;
}

// The chevron of the overflow button, in the secondary text colour.
void miniToolbarDrawChevron(QPainter &painter)
{
    QPen pen(VLSecondaryTextColor(), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    for (const double x : { 3.5, 8.5 }) {
        QPainterPath chevron;
        chevron.moveTo(x, 4);
        chevron.lineTo(x + 4, 8);
        chevron.lineTo(x, 12);
        painter.drawPath(chevron);
    }
}

} // namespace

VLMiniToolbarView::VLMiniToolbarView(const QRect &frame, QWidget *parent, bool fromArchive)
    : QWidget(parent)
    , m_buttonParent(this)
{
    QRect initial = frame;
    if (!fromArchive)
        initial.setHeight(barHeight());
    setGeometry(initial);
    m_backgroundColor = palette().color(QPalette::Button);
    m_inactiveBackgroundColor = m_backgroundColor;
    setAttribute(Qt::WA_OpaquePaintEvent, isOpaque());

    m_searchField = new QLineEdit;
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setPlaceholderText(VLStringTables::localizedString(
        QStringLiteral("LocalizableStrings"), QStringLiteral("VLSearchFieldPlaceholder"), QStringLiteral("Search")));
    m_searchField->setGeometry(searchFieldFrame());

    VLRepaintOnActiveLookChange(this);
    VLTextEditingMonitor::observe(this, [this] { textDidBeginEditing(); }, [this] { textDidEndEditing(); });
}

VLMiniToolbarView::~VLMiniToolbarView()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    // Items out of the bar for want of room are not its children; the bar owns them.
    for (QWidget *item : std::as_const(m_items)) {
        if (!item->parent())
            delete item;
    }
    if (m_overflowButton && !m_overflowButton->parent())
        delete m_overflowButton;
    if (!m_searchField->parent())
        delete m_searchField;
}

QIcon VLMiniToolbarView::drawnButtonImage(const std::function<void(QPainter &)> &draw, const QSize &size)
{
    QIcon icon;
    for (const qreal ratio : { 1.0, 2.0 }) {
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QRect VLMiniToolbarView::searchFieldFrame(const QRect &bounds)
{
    QRect frame;
    if (bounds.width() < miniToolbarSearchBand) {
        frame.setX(bounds.x() + 4);
        frame.setWidth(bounds.width() - 8);
    } else {
        frame.setX(bounds.x() + bounds.width() - 254);
        frame.setWidth(250);
    }
    frame.setY(bounds.y() + 4);
    frame.setHeight(bounds.height() - 8);
    return frame;
}

QRect VLMiniToolbarView::buttonAreaRect(const QRect &bounds, bool searchFieldShown)
{
    QRect area = bounds;
    if (searchFieldShown)
        area.setWidth(bounds.width() - miniToolbarSearchBand);
    return area;
}

QList<VLMiniToolbarView::ItemPlacement> VLMiniToolbarView::placeItems(const QList<QRect> &frames,
                                                                      const QRect &buttonArea)
{
    QList<ItemPlacement> placements;
    placements.reserve(frames.size());
    int offset = 0;
    for (const QRect &frame : frames) {
        const QRect moved(offset + 2, frame.y(), frame.width(), frame.height());
        placements.append({moved.x(), buttonArea.contains(moved)});
        offset += frame.width();
    }
    return placements;
}

int VLMiniToolbarView::widthOfViewsInButtonParent() const
{
    int width = 0;
    for (const QObject *child : m_buttonParent->children()) {
        if (child->isWidgetType())
            width += static_cast<const QWidget *>(child)->width();
    }
    return width;
}

void VLMiniToolbarView::addItem(QWidget *item)
{
    m_items.append(item);
    if (buttonAreaRect().contains(item->geometry()) && !m_overflowButton) {
        item->setParent(m_buttonParent);
        item->setVisible(m_buttonsVisible);
    } else {
        // Out of the bar: the chevron offers it.
        updateVisibleItems();
    }
}

VLMiniToolbarButton *VLMiniToolbarView::addButtonWithImage(const QIcon &image, const QString &toolTip, QMenu *menu)
{
    const QRect frame(2 + widthOfViewsInButtonParent(), miniToolbarItemTop(height(), miniToolbarButtonHeight),
                      miniToolbarButtonWidth, miniToolbarButtonHeight);
    auto *button = new VLMiniToolbarButton(frame);
    button->setIcon(image);
    button->setToolTip(toolTip);
    button->setToolbarView(this);
    button->setPopupMenu(menu);
    addItem(button);
    return button;
}

QWidget *VLMiniToolbarView::addSeparator()
{
    const QRect frame(4 + widthOfViewsInButtonParent(),
                      miniToolbarItemTop(height(), miniToolbarSeparatorHeight), miniToolbarSeparatorWidth,
                      miniToolbarSeparatorHeight);
    auto *separator = new VLMiniToolbarSeparator(frame);
    addItem(separator);
    return separator;
}

bool VLMiniToolbarView::showsSearchField() const
{
    return m_searchField->parent() != nullptr;
}

void VLMiniToolbarView::setShowsSearchField(bool shows)
{
    if (shows == showsSearchField())
        return;
    if (shows) {
        m_items.append(m_searchField);
        m_searchField->setParent(m_buttonParent);
        m_searchField->setVisible(m_buttonsVisible);
        updateVisibleItems();
    } else {
        m_items.removeOne(m_searchField);
        m_searchField->setParent(nullptr);
    }
}

void VLMiniToolbarView::updateVisibleItems()
{
    const QRect area = buttonAreaRect();
    if (showsSearchField())
        m_searchField->setGeometry(searchFieldFrame());
    QList<QWidget *> laidOut;
    QList<QRect> frames;
    for (QWidget *item : std::as_const(m_items)) {
        if (item == m_searchField)
            continue;
        laidOut.append(item);
        frames.append(item->geometry());
    }
    QList<ItemPlacement> placements = placeItems(frames, area);
    // A button out of the bar: the chevron takes the right end, and the
    // items are placed again in what is left.
    bool overflows = false;
    for (qsizetype i = 0; i < laidOut.size(); ++i)
        overflows = overflows || (!placements[i].fits && dynamic_cast<VLMiniToolbarButton *>(laidOut[i]));
    QRect chevron;
    if (overflows) {
        QRect rest = area;
        rest.setWidth(std::max(0, area.width() - miniToolbarButtonWidth - 2));
        placements = placeItems(frames, rest);
        chevron = QRect(rest.x() + rest.width(), miniToolbarItemTop(height(), miniToolbarButtonHeight),
            miniToolbarButtonWidth, miniToolbarButtonHeight);
    }
    for (qsizetype i = 0; i < laidOut.size(); ++i) {
        QWidget *item = laidOut[i];
        item->move(placements[i].x, item->y());
        if (!placements[i].fits) {
            item->setParent(nullptr);
        } else if (!item->parent()) {
            item->setParent(m_buttonParent);
            item->setVisible(m_buttonsVisible);
        }
    }
    if (!overflows) {
        if (m_overflowButton)
            m_overflowButton->setParent(nullptr);
        return;
    }
    if (!m_overflowButton) {
        m_overflowMenu = new QMenu(this);
        connect(m_overflowMenu, &QMenu::aboutToShow, this, [this] { fillOverflowMenu(); });
        m_overflowButton = new VLMiniToolbarButton(chevron);
        m_overflowButton->setIcon(drawnButtonImage(miniToolbarDrawChevron));
        m_overflowButton->setToolTip(VLStringTables::localizedString(
            QStringLiteral("LocalizableStrings"), QStringLiteral("VLMoreButtons"), QStringLiteral("More")));
        m_overflowButton->setObjectName(QStringLiteral("VLMiniToolbarOverflow"));
        m_overflowButton->setToolbarView(this);
        m_overflowButton->setPopupMenu(m_overflowMenu);
    }
    m_overflowButton->setGeometry(chevron);
    if (m_overflowButton->parent() != m_buttonParent) {
        m_overflowButton->setParent(m_buttonParent);
        m_overflowButton->setVisible(m_buttonsVisible);
    }
}

VLMiniToolbarButton *VLMiniToolbarView::overflowButton() const
{
    return m_overflowButton && m_overflowButton->parent() ? m_overflowButton : nullptr;
}

void VLMiniToolbarView::fillOverflowMenu()
{
    m_overflowMenu->clear();
    bool separatorDue = false;
    for (QWidget *item : std::as_const(m_items)) {
        if (item == m_searchField || item->parent())
            continue;
        auto *button = dynamic_cast<VLMiniToolbarButton *>(item);
        if (!button) {
            separatorDue = !m_overflowMenu->isEmpty();
            continue;
        }
        if (separatorDue)
            m_overflowMenu->addSeparator();
        separatorDue = false;
        QAction *action = nullptr;
        if (QMenu *menu = button->popupMenu(); menu && !button->hasAction()) {
            action = m_overflowMenu->addAction(button->icon(), button->toolTip());
            action->setMenu(menu);
        } else {
            action = m_overflowMenu->addAction(button->icon(), button->toolTip());
            const QPointer<VLMiniToolbarButton> target(button);
            connect(action, &QAction::triggered, this, [target] {
                if (target)
                    target->click();
            });
        }
        action->setEnabled(button->isEnabled());
    }
}

void VLMiniToolbarView::setButtonsVisible(bool visible)
{
    m_buttonsVisible = visible;
    for (QObject *child : m_buttonParent->children()) {
        if (child->isWidgetType() && child != m_sourceListBackground)
            static_cast<QWidget *>(child)->setVisible(visible);
    }
    update();
}

void VLMiniToolbarView::setDrawTopBorder(bool draw)
{
    m_drawTopBorder = draw;
    update();
}

void VLMiniToolbarView::setDrawBottomBorder(bool draw)
{
    m_drawBottomBorder = draw;
    update();
}

void VLMiniToolbarView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    setAttribute(Qt::WA_OpaquePaintEvent, isOpaque());
    update();
}

void VLMiniToolbarView::setInactiveBackgroundColor(const QColor &color)
{
    m_inactiveBackgroundColor = color;
    update();
}

void VLMiniToolbarView::setIsSourceList(bool sourceList)
{
    m_isSourceList = sourceList;
    if (sourceList && !m_sourceListBackground) {
        // Made once: switching the style off and on again keeps this view.
        m_sourceListBackground = VLVibrantBgView::insertUnderChildrenOf(this, rect());
        m_buttonParent = m_sourceListBackground;
    }
    setAttribute(Qt::WA_OpaquePaintEvent, isOpaque());
    update();
}

void VLMiniToolbarView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_sourceListBackground)
        m_sourceListBackground->resize(width(), m_sourceListBackground->height());
    updateVisibleItems();
}

void VLMiniToolbarView::paintEvent(QPaintEvent *)
{
    if (m_isSourceList)
        return;
    QPainter painter(this);
    const QRect bounds = rect();
    if (VLShowsActiveLook(this))
        drawActiveBackgroundInRect(painter, bounds);
    else
        drawInActiveBackgroundInRect(painter, bounds);
    drawBordersInRect(painter, bounds);
    drawInteriorInRect(painter, bounds);
}

void VLMiniToolbarView::fillBackground(QPainter &painter, const QRect &rect, const QColor &color)
{
    if (m_isSourceList)
        return;
    painter.save();
    painter.setClipRect(rect);
    // A translucent background shows over white, whichever colour is drawn.
    if (m_backgroundColor.alpha() < 255)
        painter.fillRect(rect, Qt::white);
    painter.fillRect(rect, color);
    painter.restore();
}

void VLMiniToolbarView::drawActiveBackgroundInRect(QPainter &painter, const QRect &rect)
{
    fillBackground(painter, rect, m_backgroundColor);
}

void VLMiniToolbarView::drawInActiveBackgroundInRect(QPainter &painter, const QRect &rect)
{
    fillBackground(painter, rect, m_inactiveBackgroundColor);
}

void VLMiniToolbarView::drawBordersInRect(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor border = VLSeparatorGreyColor();
    if (m_drawTopBorder)
        painter.fillRect(QRectF(rect.x(), rect.y(), rect.width(), 1), border);
    if (m_drawBottomBorder)
        painter.fillRect(QRectF(rect.x(), rect.y() + rect.height() - 1, rect.width(), 1), border);
    painter.restore();
}

void VLMiniToolbarView::drawInteriorInRect(QPainter &, const QRect &)
{
}

void VLMiniToolbarView::textDidBeginEditing()
{
    if (m_hadBegin || !VLIsInMainWindow(this))
        return;
    m_hadBegin = true;
    // All buttons, also those out of the bar for want of room, so that each
    // gets back its own state whenever it returns.
    for (QWidget *item : std::as_const(m_items)) {
        if (auto *button = dynamic_cast<VLMiniToolbarButton *>(item)) {
            button->setWasEnabled(button->isEnabled());
            button->setEnabled(false);
        }
    }
}

void VLMiniToolbarView::textDidEndEditing()
{
    // The lock is released whichever window is main by now: an edit that ends
    // after the window lost its main status must not leave the buttons dead.
    if (!m_hadBegin)
        return;
    m_hadBegin = false;
    for (QWidget *item : std::as_const(m_items)) {
        if (auto *button = dynamic_cast<VLMiniToolbarButton *>(item))
            button->setEnabled(button->wasEnabled());
    }
}
