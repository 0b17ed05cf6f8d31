#include "VLMiniToolbarView.h"

#include "VLActiveLook.h"
#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarSeparator.h"
#include "VLNotificationCenter.h"
#include "VLSharedColors.h"
#include "VLStringTables.h"
#include "VLTextEditingMonitor.h"
#include "VLVibrantBgView.h"

#include <QLineEdit>
#include <QPainter>
#include <QPaintEvent>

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
    if (!m_searchField->parent())
        delete m_searchField;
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
    if (buttonAreaRect().contains(item->geometry())) {
        item->setParent(m_buttonParent);
        item->setVisible(m_buttonsVisible);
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
    const QList<ItemPlacement> placements = placeItems(frames, area);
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
