#include "VLComboBoxGridCell.h"

#include "VLComboWindow.h"
#include "VLGridView.h"
#include "VLNotificationCenter.h"
#include "VLTextView.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QPainter>

VLComboBoxGridCell::VLComboBoxGridCell()
{
    setWraps(false);
}

VLComboBoxGridCell::~VLComboBoxGridCell()
{
    // The list window names this cell only while it runs for it.
    if (m_popUp && m_popUp->cell() == this) {
        m_popUp->setCell(nullptr);
        m_popUp->closePopup();
    }
}

QString VLComboBoxGridCell::className() const
{
    return QStringLiteral("VLComboBoxGridCell");
}

std::unique_ptr<VLTextGridCell> VLComboBoxGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLComboBoxGridCell>();
}

void VLComboBoxGridCell::updateValues(const VLTextGridCell &other)
{
    // The list and the mode first: a lookup value shows its item.
    if (const auto *combo = dynamic_cast<const VLComboBoxGridCell *>(&other)) {
        m_items = combo->m_items;
        m_usesDataSource = combo->m_usesDataSource;
        m_dataSource = combo->m_dataSource;
        m_completes = combo->m_completes;
        m_isLookupCombo = combo->m_isLookupCombo;
        m_acceptsOnlyListEntries = combo->m_acceptsOnlyListEntries;
        m_numberOfVisibleItems = combo->m_numberOfVisibleItems;
        m_itemHeight = combo->m_itemHeight;
        m_intercellSpacing = combo->m_intercellSpacing;
        m_hasVerticalScroller = combo->m_hasVerticalScroller;
    }
    VLTextGridCell::updateValues(other);
}

void VLComboBoxGridCell::setNumberOfVisibleItems(int count)
{
    if (count > 10)
        m_numberOfVisibleItems = count;
}

void VLComboBoxGridCell::setItemHeight(qreal height)
{
    if (height > 14)
        m_itemHeight = height;
}

// ---- The own list ----

void VLComboBoxGridCell::addItemWithObjectValue(const QVariant &item)
{
    m_items.append(item);
    reloadData();
}

void VLComboBoxGridCell::addItemsWithObjectValues(const QVariantList &items)
{
    m_items.append(items);
    reloadData();
}

void VLComboBoxGridCell::insertItemWithObjectValue(const QVariant &item, qint64 index)
{
    m_items.insert(std::clamp<qint64>(index, 0, m_items.size()), item);
    reloadData();
}

void VLComboBoxGridCell::removeItemWithObjectValue(const QVariant &item)
{
    m_items.removeAll(item);
    reloadData();
}

void VLComboBoxGridCell::removeItemAtIndex(qint64 index)
{
    if (index >= 0 && index < m_items.size())
        m_items.removeAt(index);
    reloadData();
}

void VLComboBoxGridCell::removeAllItems()
{
    m_items.clear();
    reloadData();
}

QVariant VLComboBoxGridCell::itemObjectValueAtIndex(qint64 index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : QVariant();
}

qint64 VLComboBoxGridCell::indexOfItemWithObjectValue(const QVariant &item) const
{
    const qsizetype index = m_items.indexOf(item);
    return index < 0 ? NotFound : index;
}

int VLComboBoxGridCell::numberOfItems() const
{
    if (m_usesDataSource) {
        auto *self = const_cast<VLComboBoxGridCell *>(this);
        return m_dataSource ? int(m_dataSource->numberOfItemsInComboBoxCell(self)) : 0;
    }
    return int(m_items.size());
}

QString VLComboBoxGridCell::stringValueAtIndex(int index) const
{
    if (m_usesDataSource) {
        if (!m_dataSource)
            return QString();
        auto *self = const_cast<VLComboBoxGridCell *>(this);
        return m_dataSource->comboBoxCellObjectValueForItemAtIndex(self, index).toString();
    }
    return itemObjectValueAtIndex(index).toString();
}

qint64 VLComboBoxGridCell::stringIndexOf(const QString &text, Qt::CaseSensitivity sensitivity) const
{
    const int count = numberOfItems();
    for (int index = 0; index < count; ++index) {
        if (stringValueAtIndex(index).compare(text, sensitivity) == 0)
            return index;
    }
    return -1;
}

// ---- Selection ----

void VLComboBoxGridCell::selectItemAtIndex(qint64 index)
{
    if (index < 0 || index >= numberOfItems() || index == m_selectedItem)
        return;
    m_selectedItem = index;
    if (m_popUp)
        m_popUp->selectItemAtIndex(int(index));
    VLNotificationCenter::defaultCenter().postNotification(VLComboBoxSelectionDidChangeNotification, controlView());
}

void VLComboBoxGridCell::deselectItemAtIndex(qint64 index)
{
    if (index != m_selectedItem || index < 0)
        return;
    m_selectedItem = -1;
    if (m_popUp)
        m_popUp->deselectItemAtIndex(int(index));
    VLNotificationCenter::defaultCenter().postNotification(VLComboBoxSelectionDidChangeNotification, controlView());
}

void VLComboBoxGridCell::selectItemWithObjectValue(const QVariant &item)
{
    const qsizetype index = m_items.indexOf(item);
    selectItemAtIndex(index < 0 ? -1 : index);
}

void VLComboBoxGridCell::deselectAll()
{
    if (m_popUp)
        m_popUp->deselectAll();
}

QVariant VLComboBoxGridCell::objectValueOfSelectedItem() const
{
    return m_selectedItem < 0 ? QVariant() : itemObjectValueAtIndex(m_selectedItem);
}

void VLComboBoxGridCell::clearListSelection()
{
    m_selectedItem = -1;
    deselectAll();
}

void VLComboBoxGridCell::reloadData()
{
    if (m_popUp)
        m_popUp->reloadData();
}

void VLComboBoxGridCell::noteNumberOfItemsChanged()
{
    if (m_popUp)
        m_popUp->noteNumberOfItemsChanged();
}

void VLComboBoxGridCell::scrollItemAtIndexToTop(qint64 index)
{
    if (m_popUp)
        m_popUp->scrollItemAtIndexToTop(int(index));
}

void VLComboBoxGridCell::scrollItemAtIndexToVisible(qint64 index)
{
    if (m_popUp)
        m_popUp->scrollItemAtIndexToVisible(int(index));
}

// ---- Completion ----

QString VLComboBoxGridCell::completedString(const QString &typed)
{
    if (typed.isNull())
        return QString();
    bool exact = false;
    if (m_usesDataSource) {
        if (!m_dataSource) {
            qWarning().noquote() << QStringLiteral("%1: No data source currently specified").arg(className());
        } else if (const std::optional<QString> answer = m_dataSource->comboBoxCellCompletedString(this, typed)) {
            return *answer;
        } else {
            const int count = numberOfItems();
            for (int index = 0; index < count; ++index) {
                const QString text = stringValueAtIndex(index);
                if (text.isNull())
                    return typed;
                if (text.length() > typed.length() && text.startsWith(typed, Qt::CaseSensitive))
                    return text;
            }
        }
    } else {
        const Qt::CaseSensitivity sensitivity = m_caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (qsizetype index = 0; index < m_items.size(); ++index) {
            const QString text = m_items.at(index).toString();
            if (!text.startsWith(typed, sensitivity))
                continue;
            if (text.length() > typed.length()) {
                selectItemAtIndex(index);
                return text;
            }
            exact = true;
        }
    }
    if (!exact || typed.isEmpty())
        clearListSelection();
    return typed;
}

void VLComboBoxGridCell::selectCompleted()
{
    // While the cell edits, its text is the editor's.
    const VLTextView *editor = currentEditorOfControlView();
    const QString completed = completedString(editor ? editor->toPlainText() : stringValue());
    qint64 index = -1;
    if (m_usesDataSource) {
        if (m_dataSource) {
            const std::optional<qint64> found = m_dataSource->comboBoxCellIndexOfItemWithStringValue(this, completed);
            index = found && *found != NotFound ? *found : -1;
        }
    } else {
        index = m_items.indexOf(QVariant(completed));
    }
    if (index >= 0)
        m_selectedItem = index;
}

void VLComboBoxGridCell::textViewDidChangeSelection(VLTextView *, const VLTextRange &oldSelection)
{
    m_previousSelection = oldSelection;
    m_keyPending = true;
}

bool VLComboBoxGridCell::takeTypedChange()
{
    const bool typed = m_keyPending;
    m_keyPending = false;
    return typed;
}

void VLComboBoxGridCell::textDidChange(VLTextView *editor)
{
    if (!takeTypedChange() || !m_completes || m_changingText || !editor)
        return;
    const QString typed = editor->toPlainText();
    const qsizetype length = typed.length();
    if (length > 0 && VLGridEditorSelection(editor).location == length && m_previousSelection.location < length) {
        const QString completed = completedString(typed);
        if (completed != typed) {
            m_changingText = true;
            VLGridEditorReplaceText(editor, completed, { length, completed.length() - length });
            m_changingText = false;
        }
    }
    // Typing into a completing combo always shows the list.
    if (!isPoppedUp())
        schedulePopUp(0);
}

// ---- The list window ----

void VLComboBoxGridCell::popUp()
{
    QWidget *view = controlView();
    if (!view || !isEnabled())
        return;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    center.postNotification(VLComboBoxWillPopUpNotification, view);
    rememberFocusedCellFrame();
    textRectForCellRect(lastValidFrame());
    const std::shared_ptr<bool> alive = m_alive;
    const QPointer<QWidget> guarded = view;
    VLComboWindow *window = VLComboWindow::defaultPopUp();
    m_popUp = window;
    window->popUpForComboBoxCell(this);
    // The edit (and with it this cell) may have ended while the list ran.
    if (!*alive)
        return;
    m_popUp = nullptr;
    if (guarded)
        center.postNotification(VLComboBoxWillDismissNotification, guarded.data());
}

QWidget *VLComboBoxGridCell::fieldEditor() const
{
    return currentEditorOfControlView();
}

void VLComboBoxGridCell::replaceEditorTextWithSelectedItem(VLTextView *editor)
{
    const QString text = stringValueAtIndex(int(m_selectedItem));
    m_changingText = true;
    VLGridEditorReplaceText(editor, text, { text.length(), 0 });
    m_changingText = false;
}

void VLComboBoxGridCell::selectionDidChange()
{
    if (!m_isLookupCombo)
        return;
    VLTextView *editor = currentEditorOfControlView();
    if (editor && m_selectedItem >= 0)
        replaceEditorTextWithSelectedItem(editor);
    else if (!editor && controlView())
        controlView()->update(lastValidFrame().toAlignedRect());
}

void VLComboBoxGridCell::validateSelection()
{
    VLTextView *editor = currentEditorOfControlView();
    if (editor && m_selectedItem >= 0) {
        replaceEditorTextWithSelectedItem(editor);
        VLGridEditorSelect(editor, { 0, editor->toPlainText().length() });
    } else if (!editor && controlView()) {
        controlView()->update(lastValidFrame().toAlignedRect());
    }
}

// ---- Text cell ----

void VLComboBoxGridCell::setObjectValue(const QVariant &value)
{
    VLTextGridCell::setObjectValue(value);
    m_selectedItem = -1;
    if (!m_isLookupCombo)
        return;
    bool isNumber = false;
    const qint64 index = value.isValid() && !value.isNull() ? value.toLongLong(&isNumber) : -1;
    if (isNumber && index >= 0 && index < numberOfItems()) {
        m_selectedItem = index;
        setDisplayString(stringValueAtIndex(int(index)));
    } else {
        setDisplayString(QString());
    }
}

QRectF VLComboBoxGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    QRectF rect = VLTextGridCell::textRectForCellRect(cellRect);
    if (!printing()) {
        const double button = ButtonWidth * (scaleFactor() < 1 ? scaleFactor() : 1);
        rect.setWidth(std::max(0.0, rect.width() - button));
    }
    m_textArea = rect;
    return rect;
}

QRectF VLComboBoxGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    const double button = ButtonWidth * (scaleFactor() < 1 ? scaleFactor() : 1);
    return { cellRect.x() + cellRect.width() - button, cellRect.y() + cellRect.height() - button, button, button };
}

void VLComboBoxGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    VLTextGridCell::drawWithFrame(cellRect, view, painter);
    if (!isPastLastData() && focused() && isEnabled() && isEditable())
        drawDownArrowInRect(buttonRectForCellRect(cellRect), painter);
}

void VLComboBoxGridCell::editWithFrame(const QRectF &cellRect, QWidget *view, VLTextView *editor,
    const QEvent *event, bool select, bool popup)
{
    if (!popup) {
        VLTextGridCell::editWithFrame(cellRect, view, editor, event, select, false);
        return;
    }
    VLTextGridCell::editWithFrame(cellRect, view, editor, nullptr, false, false);
    schedulePopUp(200);
}

void VLComboBoxGridCell::endEditing(VLTextView *editor)
{
    if (m_popUp)
        m_popUp->closePopup();
    VLTextGridCell::endEditing(editor);
}

bool VLComboBoxGridCell::isEntryAcceptable(const QString &string, QVariant *newObject, QString *) const
{
    if (m_popUp && m_popUp->cell() == this && m_popUp->isPoppedUp())
        m_popUp->closePopup();
    const auto give = [newObject](const QVariant &value) {
        if (newObject)
            *newObject = value;
        return true;
    };
    if (m_usesDataSource) {
        if (!m_dataSource) {
            qWarning().noquote() << QStringLiteral("%1: No data source currently specified").arg(className());
            return false;
        }
        const qint64 index = stringIndexOf(string, Qt::CaseSensitive);
        if (index < 0)
            return false;
        auto *self = const_cast<VLComboBoxGridCell *>(this);
        return give(m_dataSource->comboBoxCellObjectValueForItemAtIndex(self, index));
    }
    if (m_isLookupCombo || m_acceptsOnlyListEntries) {
        const qint64 index = stringIndexOf(string, m_caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        if (index < 0)
            return false;
        return give(m_isLookupCombo ? QVariant(index) : m_items.at(index));
    }
    return give(string);
}

bool VLComboBoxGridCell::doCommandBySelector(VLTextView *, VLGridEditorCommand command)
{
    if (command != VLGridEditorCommand::MoveDown)
        return false;
    rememberFocusedCellFrame();
    popUp();
    return true;
}
