#include "KWTokenField.h"

#include "VLControlsAccessibility.h"
#include "VLControlColors.h"
#include "VLSharedColors.h"
#include "VLFocusRing.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

bool KWTokenFieldDelegate::tokenFieldHasMenuForRepresentedObject(KWTokenField *, KWTokenItemRepresentedObject *)
{
    return false;
}

QMenu *KWTokenFieldDelegate::tokenFieldMenuForRepresentedObject(KWTokenField *, KWTokenItemRepresentedObject *)
{
    return nullptr;
}

QMenu *KWTokenFieldDelegate::tokenFieldMenuForEvent(KWTokenField *, QContextMenuEvent *)
{
    return nullptr;
}

void KWTokenFieldDelegate::tokenFieldDeleteRepresentedObjects(KWTokenField *, const QList<KWTokenItemRepresentedObject *> &)
{
}

void KWTokenFieldDelegate::tokenFieldDeleteTokenWithRepresentedObject(KWTokenField *, KWTokenItemRepresentedObject *)
{
}

void KWTokenFieldDelegate::tokenFieldAddNewToken(KWTokenField *)
{
}

void KWTokenFieldDelegate::tokenFieldSelectionDidChange(KWTokenField *)
{
}

bool KWTokenFieldDelegate::tokenFieldDidDblClickItem(KWTokenField *, KWTokenItemRepresentedObject *)
{
    return false;
}

bool KWTokenFieldDelegate::tokenFieldBeginDragWithEvent(KWTokenField *, const QPointF &, const QPointF &)
{
    return false;
}

bool KWTokenFieldDelegate::tokenFieldWriteItemsAtIndexes(KWTokenField *, const std::set<int> &, QMimeData *)
{
    return false;
}

QStringList KWTokenFieldDelegate::tokenFieldNamesOfPromisedFilesDroppedAtDestination(KWTokenField *, const QString &,
                                                                                      const std::set<int> &)
{
    return {};
}

std::optional<bool> KWTokenFieldDelegate::tokenFieldAcceptDragOperation(KWTokenField *, const QMimeData &)
{
    return std::nullopt;
}

void KWTokenFieldDelegate::tokenFieldDidPerformDragOperation(KWTokenField *, const QMimeData &)
{
}

QList<QRectF> KWTokenField::layoutTokenSizes(const QList<QSizeF> &sizes, double availableWidth, double rowHeight,
                                             double *height)
{
    QList<QRectF> frames;
    double x = 0;
    double y = 2;
    double total = rowHeight;
    for (const QSizeF &size : sizes) {
        // Tested for the first token of a row too: a token as wide as the
        // field gets a row of its own.
        if (x + size.width() >= availableWidth) {
            total += rowHeight;
            y += rowHeight - 1;
            x = 0;
        }
        frames.append(QRectF(QPointF(x, y), size));
        x += size.width() + 2;
    }
    if (height)
        *height = total;
    return frames;
}

KWTokenField::KWTokenField(QWidget *parent)
    : QWidget(parent)
{
    VLControlsAccessibilityInstall();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    m_neededSize = size();
    if (QScrollArea *area = enclosingScrollArea()) {
        m_observedViewport = area->viewport();
        area->viewport()->installEventFilter(this);
    }
}

KWTokenField::~KWTokenField()
{
    if (m_observedViewport)
        m_observedViewport->removeEventFilter(this);
}

QScrollArea *KWTokenField::enclosingScrollArea() const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    auto *area = qobject_cast<QScrollArea *>(parent->parentWidget());
    return area && area->viewport() == parent ? area : nullptr;
}

void KWTokenField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ParentChange)
        return;
    // Placed in a scroll area: lay out again whenever its visible part changes size.
    if (m_observedViewport)
        m_observedViewport->removeEventFilter(this);
    m_observedViewport = nullptr;
    if (QScrollArea *area = enclosingScrollArea()) {
        m_observedViewport = area->viewport();
        m_observedViewport->installEventFilter(this);
    }
}

bool KWTokenField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_observedViewport && event->type() == QEvent::Resize)
        layoutItems(true);
    return QWidget::eventFilter(watched, event);
}

double KWTokenField::rowHeight() const
{
    const double base = m_controlSize == 0 ? 20 : 16;
    KWTokenItem probe;
    probe.setControlSize(m_controlSize);
    // A token is one point higher than its title; the row leaves room around it.
    return std::max(base, std::ceil(QFontMetricsF(probe.titleFont()).height()) + 4);
}

void KWTokenField::setControlSize(unsigned size)
{
    m_controlSize = size;
    for (KWTokenItem &item : m_items)
        item.setControlSize(size);
    update();
}

void KWTokenField::setPlaceholderString(const QString &placeholder)
{
    m_placeholderString = placeholder;
    update();
}

void KWTokenField::setObjectValue(const ObjectList &objects)
{
    m_objectValue = objects;
    m_items.clear();
    m_selectedIndexes.clear();
    m_hoverIndex = -1;
    for (const auto &object : objects) {
        KWTokenItem item;
        item.setRepresentedObject(object.get());
        if (object) {
            item.setTitle(object->tokenTitle());
            item.setImage(object->tokenImage());
        }
        item.setControlSize(m_controlSize);
        if (m_delegate && m_delegate->tokenFieldHasMenuForRepresentedObject(this, object.get()))
            item.setHasMenu(true);
        m_items.push_back(std::move(item));
    }
    layoutItems(false);
    VLControlsAccessibilityNotifyValue(this);
}

void KWTokenField::layoutItems(bool fromFrameChange)
{
    QScrollArea *area = enclosingScrollArea();
    if (!area && fromFrameChange)
        return;
    const double available = area ? area->viewport()->width() : width();
    QList<QSizeF> sizes;
    sizes.reserve(qsizetype(m_items.size()));
    for (const KWTokenItem &item : m_items)
        sizes.append(item.cellSize());
    double height = 0;
    const QList<QRectF> frames = layoutTokenSizes(sizes, available, rowHeight(), &height);
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].setItemRect(frames[qsizetype(i)]);
    if (!fromFrameChange)
        height = std::max(height, 16.0);

    if (m_lcScrollviewHeight) {
        m_neededSize = QSizeF(available, height);
        double constant = height + 2;
        if (fromFrameChange && m_maxHeight > 0)
            constant = std::min(constant, m_maxHeight);
        m_lcScrollviewHeight->setFixedHeight(int(std::ceil(constant)));
    } else {
        if (area)
            height = std::max(height, double(area->viewport()->height()));
        m_neededSize = QSizeF(available, height);
    }
    if (area)
        resize(int(available), int(std::ceil(m_neededSize.height())));
    updateGeometry();
    update();
}

QSize KWTokenField::sizeHint() const
{
    // No width of its own: the field takes the width it is given.
    return QSize(width(), int(std::ceil(m_neededSize.height())));
}

QList<const KWTokenItem *> KWTokenField::selectedItems() const
{
    QList<const KWTokenItem *> items;
    for (int index : m_selectedIndexes)
        items.append(&m_items[size_t(index)]);
    return items;
}

QList<KWTokenItemRepresentedObject *> KWTokenField::selectedRepresentedObjects() const
{
    QList<KWTokenItemRepresentedObject *> objects;
    for (int index : m_selectedIndexes)
        objects.append(m_items[size_t(index)].representedObject());
    return objects;
}

int KWTokenField::itemAtPoint(const QPointF &point) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].itemRect().contains(point))
            return int(i);
    }
    return -1;
}

void KWTokenField::scrollRepresentedObjectIntoView(const KWTokenItemRepresentedObject *object)
{
    int match = -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].representedObject() == object)
            match = int(i);
    }
    QScrollArea *area = enclosingScrollArea();
    if (match < 0 || !area)
        return;
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(int(m_items[size_t(match)].itemRect().top()));
}

void KWTokenField::setAcceptedPBoardType(const QString &mimeType)
{
    m_acceptedPBoardType = mimeType;
    setAcceptDrops(!mimeType.isEmpty());
}

QImage KWTokenField::dragImage() const
{
    QRectF bounds;
    for (int index : m_selectedIndexes)
        bounds = bounds.united(m_items[size_t(index)].itemRect());
    if (bounds.isEmpty())
        return QImage();
    const qreal scale = devicePixelRatioF();
    QImage image((bounds.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Each token where it sits in the field, relative to the union.
    for (int index : m_selectedIndexes) {
        KWTokenItem item = m_items[size_t(index)];
        item.setDrawingMode(KWTokenItem::Normal);
        item.drawWithFrame(painter, item.itemRect().translated(-bounds.topLeft()));
    }
    return image;
}

QStringList KWTokenField::namesOfPromisedFilesDroppedAtDestination(const QString &destination)
{
    if (!m_delegate)
        return {};
    return m_delegate->tokenFieldNamesOfPromisedFilesDroppedAtDestination(this, destination, m_selectedIndexes);
}

void KWTokenField::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), VLControlColors::controlBackgroundColor());
    if (m_items.empty()) {
        if (m_placeholderString.isEmpty()) {
            paintFocusRing(painter);
            return;
        }
        KWTokenItem probe;
        probe.setControlSize(m_controlSize);
        painter.setFont(probe.titleFont());
        // A placeholder is read: secondary text, not the disabled grey.
        painter.setPen(VLSecondaryTextColor());
        const QRectF area = QRectF(rect()).translated(2, m_controlSize == 0 ? 2 : 0);
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_placeholderString);
        paintFocusRing(painter);
        return;
    }
    for (size_t i = 0; i < m_items.size(); ++i) {
        KWTokenItem &item = m_items[i];
        unsigned mode = m_selectedIndexes.count(int(i)) ? KWTokenItem::Selected : KWTokenItem::Normal;
        if (mode == KWTokenItem::Normal && int(i) == m_hoverIndex)
            mode = KWTokenItem::Hover;
        item.setDrawingMode(mode);
        item.drawWithFrame(painter, item.itemRect());
    }
    paintFocusRing(painter);
}

void KWTokenField::paintFocusRing(QPainter &painter)
{
    if (VLFocusRing::shows(this))
        VLFocusRing::draw(painter, shownRect(), 2, VLControlColors::controlBackgroundColor());
}

void KWTokenField::setHover(int index)
{
    if (index == m_hoverIndex)
        return;
    m_hoverIndex = index;
    update();
}

void KWTokenField::selectionChanged()
{
    update();
    if (isVisible() && VLAccessibilityIsHeard()) {
        QAccessibleEvent selection(this, QAccessible::SelectionWithin);
        VLAccessibilityUpdate(&selection);
    }
    if (m_delegate)
        m_delegate->tokenFieldSelectionDidChange(this);
}

void KWTokenField::selectAlone(int index)
{
    m_selectedIndexes = {index};
}

void KWTokenField::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    handleClick(itemAtPoint(event->position()), event->modifiers(), false);
    if (m_trackedIndex >= 0)
        m_pressLocation = event->position();
}

void KWTokenField::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    handleClick(itemAtPoint(event->position()), event->modifiers(), true);
    if (m_trackedIndex >= 0)
        m_pressLocation = event->position();
}

void KWTokenField::handleClick(int index, Qt::KeyboardModifiers modifiers, bool doubleClick)
{
    m_trackedIndex = -1;
    if (index < 0) {
        m_selectedIndexes.clear();
        selectionChanged();
        return;
    }
    if (doubleClick) {
        selectAlone(index);
        if (m_delegate && m_delegate->tokenFieldDidDblClickItem(this, m_items[size_t(index)].representedObject())) {
            update();
            return;
        }
    }
    if (modifiers & Qt::ShiftModifier) {
        const int anchor = m_selectedIndexes.empty() ? 0 : *m_selectedIndexes.begin();
        for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i)
            m_selectedIndexes.insert(i);
        selectionChanged();
        return;
    }
    if (modifiers & Qt::ControlModifier) {
        if (!m_selectedIndexes.erase(index))
            m_selectedIndexes.insert(index);
        selectionChanged();
        return;
    }
    // A plain press: wait for the release, or for a drag.
    m_trackedIndex = index;
}

void KWTokenField::finishPlainClick(const QPointF &location)
{
    const int index = m_trackedIndex;
    m_trackedIndex = -1;
    selectAlone(index);
    selectionChanged();
    // The delegate may have given the field a new value meanwhile.
    if (index >= int(m_items.size()) || m_selectedIndexes != std::set<int> {index})
        return;
    const KWTokenItem &item = m_items[size_t(index)];
    if (!item.hasMenu() || !m_delegate)
        return;
    const QRectF button = item.buttonRectForBounds(item.itemRect()).adjusted(-2, -2, 2, 2);
    if (!button.contains(location))
        return;
    if (QMenu *menu = m_delegate->tokenFieldMenuForRepresentedObject(this, item.representedObject()))
        menu->popup(mapToGlobal(location.toPoint()));
}

void KWTokenField::mouseMoveEvent(QMouseEvent *event)
{
    if (m_trackedIndex < 0 || !(event->buttons() & Qt::LeftButton)) {
        setHover(itemAtPoint(event->position()));
        return;
    }
    const QPointF moved = event->position() - m_pressLocation;
    if (std::abs(moved.x()) <= dragThreshold && std::abs(moved.y()) <= dragThreshold)
        return;
    if (m_delegate && m_delegate->tokenFieldBeginDragWithEvent(this, m_pressLocation, event->position())) {
        m_trackedIndex = -1;
        return;
    }
    finishPlainClick(event->position());
}

void KWTokenField::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_trackedIndex >= 0 && event->button() == Qt::LeftButton)
        finishPlainClick(event->position());
}

void KWTokenField::enterEvent(QEnterEvent *event)
{
    setHover(-1);
    QWidget::enterEvent(event);
}

void KWTokenField::leaveEvent(QEvent *event)
{
    setHover(-1);
    QWidget::leaveEvent(event);
}

void KWTokenField::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    bool ignore = false;
    bool remove = false;
    bool add = false;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        remove = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        add = true;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        event->accept();
        moveSelectionByKey(event->key(), event->modifiers() & Qt::ShiftModifier);
        return;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        ignore = true;
        break;
    default:
        break;
    }
    if (ignore) {
        event->accept();
        return;
    }
    if (remove) {
        event->accept();
        if (!m_selectedIndexes.empty() && m_delegate)
            m_delegate->tokenFieldDeleteRepresentedObjects(this, selectedRepresentedObjects());
        return;
    }
    if (add) {
        event->accept();
        if (m_delegate)
            m_delegate->tokenFieldAddNewToken(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void KWTokenField::moveSelectionByKey(int key, bool extend)
{
    // The tokens read as one line of text: Left and Right step to the token
    // before or after the selection (from outside it, to the last or first),
    // Home and End jump to either end; with Shift the selection grows there.
    const int count = int(m_items.size());
    if (count == 0)
        return;
    const bool none = m_selectedIndexes.empty();
    const int first = none ? count : *m_selectedIndexes.begin();
    const int last = none ? -1 : *m_selectedIndexes.rbegin();
    int target = 0;
    switch (key) {
    case Qt::Key_Left:
        target = std::max(std::min(first, count) - 1, 0);
        break;
    case Qt::Key_Right:
        target = std::min(last + 1, count - 1);
        break;
    case Qt::Key_End:
        target = count - 1;
        break;
    default:
        target = 0;
        break;
    }
    const std::set<int> before = m_selectedIndexes;
    if (extend && !none) {
        for (int i = std::min(target, first); i <= std::max(target, last); ++i)
            m_selectedIndexes.insert(i);
    } else {
        selectAlone(target);
    }
    if (QScrollArea *area = enclosingScrollArea()) {
        const QRect shown = m_items[size_t(target)].itemRect().toAlignedRect();
        area->ensureVisible(shown.center().x(), shown.center().y(), shown.width() / 2 + 2, shown.height() / 2 + 2);
    }
    if (m_selectedIndexes != before)
        selectionChanged();
}

QRect KWTokenField::shownRect() const
{
    // Inside a scroll area only the part in its viewport is seen.
    QRect shown = rect();
    if (QScrollArea *area = enclosingScrollArea())
        shown &= QRect(mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
    return shown;
}

void KWTokenField::moveEvent(QMoveEvent *event)
{
    // A scroll moves the field under its viewport; the ring must follow the
    // viewport's edges, not be carried along with the copied pixels.
    if (VLFocusRing::shows(this))
        update();
    QWidget::moveEvent(event);
}

void KWTokenField::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_delegate ? m_delegate->tokenFieldMenuForEvent(this, event) : nullptr;
    if (!menu) {
        event->ignore();
        return;
    }
    menu->popup(event->globalPos());
}

void KWTokenField::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (m_acceptedPBoardType.isEmpty() || !data || !data->hasFormat(m_acceptedPBoardType)) {
        event->ignore();
        return;
    }
    const std::optional<bool> accepted = m_delegate ? m_delegate->tokenFieldAcceptDragOperation(this, *data) : std::nullopt;
    if (accepted == false) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void KWTokenField::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (m_acceptedPBoardType.isEmpty() || !data || !data->hasFormat(m_acceptedPBoardType)) {
        event->ignore();
        return;
    }
    m_draggedData = data->data(m_acceptedPBoardType);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The drop's data is gone once the drop returns: the delegate gets a copy,
    // a moment later, when the drop animation has ended.
    auto copy = std::make_shared<QMimeData>();
    for (const QString &format : data->formats())
        copy->setData(format, data->data(format));
    QPointer<KWTokenField> field(this);
    QTimer::singleShot(dropDelayMilliseconds, this, [field, copy] {
        if (field && field->m_delegate)
            field->m_delegate->tokenFieldDidPerformDragOperation(field, *copy);
    });
}
