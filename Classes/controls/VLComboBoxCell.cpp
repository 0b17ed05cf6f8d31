#include "VLComboBoxCell.h"

#include "VLComboWindow.h"
#include "VLSmallSystemFont.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

bool VLComboBoxCell::isWantedEvent(QWidget *receiver, const QMouseEvent *event) const
{
    QWidget *view = controlView();
    if (!view || !receiver || receiver->window() != view->window())
        return false;
    const QPoint inView = view->mapFromGlobal(event->globalPosition().toPoint());
    return textCellRect().contains(inView);
}

QFont VLComboBoxCell::listFont() const
{
    return VLSmallSystemFont();
}

VLComboBoxPopUpCell::VLComboBoxPopUpCell(QComboBox *combo)
    : m_combo(combo)
{
}

VLComboBoxPopUpCell::~VLComboBoxPopUpCell()
{
    VLComboWindow *window = VLComboWindow::defaultPopUp();
    if (window->cell() == this) {
        window->setCell(nullptr);
        window->closePopup();
    }
}

void VLComboBoxPopUpCell::popUp()
{
    if (!m_combo || m_combo->count() == 0)
        return;
    VLComboWindow *window = VLComboWindow::defaultPopUp();
    if (window->isPoppedUp())
        return;
    QMetaObject::Connection edits;
    if (QLineEdit *edit = m_combo->lineEdit())
        edits = QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString &text) { followEditedText(text); });
    const QPointer<QComboBox> alive = m_combo;
    window->popUpForComboBoxCell(this);
    QObject::disconnect(edits);
    // A control deleted while its list was open took this cell with it.
    if (alive)
        m_selected = -1;
}

void VLComboBoxPopUpCell::close()
{
    VLComboWindow *window = VLComboWindow::defaultPopUp();
    if (window->cell() == this)
        window->closePopup();
}

bool VLComboBoxPopUpCell::isPoppedUp() const
{
    const VLComboWindow *window = VLComboWindow::defaultPopUp();
    return window->cell() == this && window->isPoppedUp();
}

int VLComboBoxPopUpCell::numberOfItems() const
{
    return m_combo ? m_combo->count() : 0;
}

int VLComboBoxPopUpCell::numberOfVisibleItems() const
{
    return m_combo ? std::max(1, m_combo->maxVisibleItems()) : 1;
}

qreal VLComboBoxPopUpCell::itemHeight() const
{
    // Rows follow the font: its line height and room above and below.
    return std::ceil(QFontMetricsF(listFont()).height()) + 4;
}

bool VLComboBoxPopUpCell::hasVerticalScroller() const
{
    return numberOfItems() > numberOfVisibleItems();
}

QRect VLComboBoxPopUpCell::textCellRect() const
{
    return m_combo ? m_combo->rect() : QRect();
}

QWidget *VLComboBoxPopUpCell::controlView() const
{
    return m_combo;
}

void VLComboBoxPopUpCell::selectCompleted()
{
    if (!m_combo)
        m_selected = -1;
    else if (m_combo->isEditable())
        m_selected = m_combo->findText(m_combo->currentText(), Qt::MatchFixedString);
    else
        m_selected = m_combo->currentIndex();
}

QString VLComboBoxPopUpCell::stringValueAtIndex(int index) const
{
    return m_combo ? m_combo->itemText(index) : QString();
}

void VLComboBoxPopUpCell::validateSelection()
{
    if (!m_combo || m_selected < 0 || m_selected >= m_combo->count())
        return;
    if (!isItemEnabled(m_selected))
        return;
    const int index = m_selected;
    const QPointer<QComboBox> combo = m_combo;
    // As the toolkit's own list does: a new index is made current, an edited
    // text of the same item is put back, and the choice is announced.
    if (index != combo->currentIndex())
        combo->setCurrentIndex(index);
    else if (combo->isEditable() && combo->currentText() != combo->itemText(index))
        combo->setEditText(combo->itemText(index));
    if (!combo)
        return;
    emit combo->activated(index);
    if (!combo)
        return;
    emit combo->textActivated(combo->itemText(index));
}

void VLComboBoxPopUpCell::selectionDidChange()
{
    if (!m_combo || m_selected < 0)
        return;
    const QPointer<QComboBox> combo = m_combo;
    emit combo->highlighted(m_selected);
    if (combo)
        emit combo->textHighlighted(combo->itemText(m_selected));
}

QFont VLComboBoxPopUpCell::listFont() const
{
    return m_combo ? m_combo->font() : VLComboBoxCell::listFont();
}

QIcon VLComboBoxPopUpCell::imageAtIndex(int index) const
{
    return m_combo ? m_combo->itemIcon(index) : QIcon();
}

bool VLComboBoxPopUpCell::isItemEnabled(int index) const
{
    if (!m_combo)
        return false;
    const QModelIndex item = m_combo->model()->index(index, m_combo->modelColumn(), m_combo->rootModelIndex());
    return item.isValid() && (m_combo->model()->flags(item) & Qt::ItemIsEnabled);
}

bool VLComboBoxPopUpCell::typingSelectsItem() const
{
    return m_combo && !m_combo->isEditable();
}

void VLComboBoxPopUpCell::followEditedText(const QString &text)
{
    VLComboWindow *window = VLComboWindow::defaultPopUp();
    if (!m_combo || window->cell() != this)
        return;
    const int index = text.isEmpty() ? -1 : m_combo->findText(text, Qt::MatchStartsWith);
    if (index < 0) {
        // Return then keeps the typed text.
        window->deselectAll();
        m_selected = -1;
    } else {
        window->selectItemAtIndex(index);
    }
}
