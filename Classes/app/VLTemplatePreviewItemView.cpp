#include "VLTemplatePreviewItemView.h"

#include "VLCollectionItem.h"
#include "VLSharedColors.h"
#include "VLStringTables.h"
#include "VLTemplateChooserViewController.h"
#include "VLTemplateCollectionView.h"
#include "VLTemplates.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolTip>

namespace {

const QString tileStringsTable = QStringLiteral("VLTemplateChooserStrings");

// The caption's rounded fill reaches this far around the label.
constexpr int labelFillOutset = 2;

} // namespace

// ---- Item controller ------------------------------------------------------------

VLTemplatePreviewItemController::VLTemplatePreviewItemController(
    VLTemplateCollectionView *collectionView, std::shared_ptr<VLCollectionItem> item)
    : m_collectionView(collectionView)
    , m_view(new VLTemplatePreviewItemView(collectionView))
{
    setRepresentedObject(std::move(item));
}

VLTemplatePreviewItemController::~VLTemplatePreviewItemController()
{
    delete m_view;
}

void VLTemplatePreviewItemController::setRepresentedObject(std::shared_ptr<VLCollectionItem> item)
{
    m_item = std::move(item);
    if (!m_view)
        return;
    m_view->setController(this);
    if (!m_item)
        return;
    m_view->setCaption(m_item->caption);
    m_view->setImage(m_item->image);
    m_view->setIsEditable(m_item->isCustomTemplate);
}

void VLTemplatePreviewItemController::setSelected(bool selected)
{
    m_selected = selected;
    if (m_view)
        m_view->setIsSelected(selected);
    if (selected && m_collectionView)
        m_collectionView->itemDidBecomeSelected(this);
}

bool VLTemplatePreviewItemController::changeCaption(const QString &caption)
{
    if (!m_item || caption.trimmed().isEmpty())
        return false;
    if (caption == m_item->caption)
        return true;
    if (!VLTemplates::renameUserTemplate(VLTemplates::userTemplatesFolder(), m_item->caption, caption))
        return false;
    VLTemplates::defaultTemplateDidMove(m_item->caption, caption);
    m_item->caption = caption;
    m_item->identifier = caption;
    return true;
}

void VLTemplatePreviewItemController::deleteItem()
{
    if (m_item && m_item->controller)
        m_item->controller->deleteItem(m_item);
}

void VLTemplatePreviewItemController::doubleClickedItem()
{
    if (m_item && m_item->controller)
        m_item->controller->selectItem(m_item);
}

// ---- Tile view ------------------------------------------------------------------

QSize VLTemplatePreviewItemView::tileSize()
{
    return QSize(200, 196);
}

QRect VLTemplatePreviewItemView::imageFrame()
{
    // The thumbnail's 680 : 520 at a quarter of its size.
    return QRect(15, 10, 170, 130);
}

QRect VLTemplatePreviewItemView::labelFrame()
{
    return QRect(15, 150, 170, 34);
}

VLTemplatePreviewItemView::VLTemplatePreviewItemView(QWidget *parent)
    : QWidget(parent)
    , m_captionEdit(new QLineEdit(this))
{
    setFixedSize(tileSize());
    m_captionEdit->hide();
    m_captionEdit->setAlignment(Qt::AlignCenter);
    const QRect label = labelFrame();
    const int editHeight = std::max(m_captionEdit->sizeHint().height(), 24);
    m_captionEdit->setGeometry(label.x(), label.y() + (label.height() - editHeight) / 2, label.width(), editHeight);
    m_captionEdit->installEventFilter(this);
}

VLTemplatePreviewItemView::~VLTemplatePreviewItemView() = default;

void VLTemplatePreviewItemView::setIsSelected(bool selected)
{
    m_isSelected = selected;
    update();
}

void VLTemplatePreviewItemView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void VLTemplatePreviewItemView::setCaption(const QString &caption)
{
    m_caption = caption;
    setToolTip(caption);
    setAccessibleName(caption);
    update();
}

void VLTemplatePreviewItemView::setIsEditable(bool editable)
{
    m_isEditable = editable;
}

bool VLTemplatePreviewItemView::isEditingCaption() const
{
    return m_editing;
}

void VLTemplatePreviewItemView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect imageRect = imageFrame();
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(imageRect, m_image);
    }
    painter.setPen(VLSeparatorGreyColor());
    painter.drawRect(QRectF(imageRect).adjusted(0.5, 0.5, -0.5, -0.5));
    const QColor accent = VLAccentColor();
    if (m_isSelected) {
        painter.setPen(QPen(accent, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(imageRect).adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    if (m_editing)
        return;
    const QRect label = labelFrame();
    const QFontMetrics metrics(font());
    // Two lines at most; a longer name is elided in its second line.
    QString text = m_caption;
    int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    QRect textRect = metrics.boundingRect(label, flags, text);
    if (textRect.height() > label.height() || textRect.width() > label.width()) {
        flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere;
        text = metrics.elidedText(m_caption, Qt::ElideMiddle, label.width() * 2 - metrics.averageCharWidth() * 2);
        textRect = metrics.boundingRect(label, flags, text);
    }
    textRect = textRect.intersected(label);
    if (m_isSelected) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawRoundedRect(QRectF(textRect).adjusted(-labelFillOutset - 3, -labelFillOutset, labelFillOutset + 3, labelFillOutset), 4, 4);
    }
    painter.setPen(m_isSelected ? VLSelectedTextColor() : VLTextColor());
    painter.drawText(label, flags, text);
}

void VLTemplatePreviewItemView::selectFromClick()
{
    VLTemplateCollectionView *collection = m_controller ? m_controller->collectionView() : nullptr;
    if (!collection)
        return;
    if (!collection->hasFocus())
        collection->setFocus(Qt::MouseFocusReason);
    const int index = collection->indexOfItem(m_controller);
    if (index >= 0 && collection->selectedIndex() != index)
        collection->selectItemAtIndex(index);
    collection->update();
    update();
}

void VLTemplatePreviewItemView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        selectFromClick();
    QWidget::mousePressEvent(event);
}

void VLTemplatePreviewItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_editing) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    selectFromClick();
    if (m_controller)
        m_controller->doubleClickedItem();
}

QMenu *VLTemplatePreviewItemView::menuForEvent()
{
    if (!m_isEditable)
        return nullptr;
    if (!m_isSelected)
        selectFromClick();
    auto *menu = new QMenu(this);
    QAction *rename = menu->addAction(VLStringTables::localizedString(tileStringsTable, QStringLiteral("Rename")));
    rename->setData(0);
    QObject::connect(rename, &QAction::triggered, this, [this] { editCaption(); });
    QAction *remove = menu->addAction(VLStringTables::localizedString(tileStringsTable, QStringLiteral("Delete")));
    remove->setData(1);
    QObject::connect(remove, &QAction::triggered, this, [this] { removeItem(); });
    return menu;
}

void VLTemplatePreviewItemView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = menuForEvent();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                    : mapToGlobal(imageFrame().center());
    menu->popup(at);
}

void VLTemplatePreviewItemView::removeItem()
{
    if (m_controller)
        m_controller->deleteItem();
}

void VLTemplatePreviewItemView::editCaption()
{
    if (!m_isEditable || m_editing)
        return;
    if (m_controller && !m_isSelected)
        selectFromClick();
    m_editing = true;
    m_captionEdit->setText(m_caption);
    m_captionEdit->selectAll();
    m_captionEdit->show();
    update();
    m_captionEdit->setFocus(Qt::OtherFocusReason);
}

bool VLTemplatePreviewItemView::controlTextShouldEndEditing(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    return m_controller && m_controller->changeCaption(text);
}

bool VLTemplatePreviewItemView::endEditing()
{
    if (!m_editing)
        return true;
    const QString text = m_captionEdit->text();
    if (!controlTextShouldEndEditing(text)) {
        // The name is refused: the editor stays, and says why.
        QToolTip::showText(m_captionEdit->mapToGlobal(QPoint(0, m_captionEdit->height())),
                           VLStringTables::localizedString(tileStringsTable, QStringLiteral("NameNotAccepted")),
                           m_captionEdit);
        QApplication::beep();
        return false;
    }
    m_caption = text;
    setToolTip(text);
    setAccessibleName(text);
    captionDidChange();
    return true;
}

void VLTemplatePreviewItemView::hideEditor()
{
    m_editing = false;
    const bool hadFocus = m_captionEdit->hasFocus();
    m_captionEdit->hide();
    m_captionEdit->clear();
    // The keys go back to the tile's collection, not to the next control.
    if (hadFocus && m_controller && m_controller->collectionView())
        m_controller->collectionView()->setFocus(Qt::OtherFocusReason);
    update();
}

void VLTemplatePreviewItemView::captionDidChange()
{
    hideEditor();
}

void VLTemplatePreviewItemView::cancelOperation()
{
    if (m_editing)
        hideEditor();
}

bool VLTemplatePreviewItemView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_captionEdit || !m_editing)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyPress)
                cancelOperation();
            event->accept();
            return true;
        }
        // Return ends the edit only; it must not reach the window's default
        // button and choose the template as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (event->type() == QEvent::KeyPress)
                endEditing();
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const auto *focus = static_cast<QFocusEvent *>(event);
        // A click elsewhere ends the edit as Return does; a refused name keeps
        // the editor open for the next try.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason)
            endEditing();
    }
    return QWidget::eventFilter(watched, event);
}
