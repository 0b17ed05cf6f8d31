// Find in an entry table: the find text (one piece per searchable, non-empty
// cell of the entry rows, row after row, column after column), the client
// operations the find bar uses on it, and the find bar itself.
#include "VLTableViewTextFinder.h"

#include "VLEntry.h"
#include "VLLocalizedString.h"
#include "VLRowInfo.h"
#include "VLScrollView.h"
#include "VLSearchField.h"
#include "VLSegmentedControl.h"
#include "VLTextFinderBarViewController.h"
#include "VLTextGridCell.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// Sets the column's cell up to show the row's value, as the find text and
// the highlight need it.
VLTextGridCell *tableFindPreparedCell(VLTableView &table, qint64 row, qint64 column)
{
    VLTextGridCell *cell = table.dataCellAtIndex(column);
    const VLRowInfo *info = table.rowInfoForRow(row);
    if (!cell || !info || !info->entry())
        return nullptr;
    cell->setScaleFactor(table.scaleFactor());
    cell->setIsEditable(false);
    cell->setCellStyle(info->styleForCell(cell->identifier()).get());
    cell->setIsEnabled(true);
    cell->setObjectValue(info->entry()->valueForColumn(cell->identifier()));
    return cell;
}

} // namespace

// ---- The find text ----

void VLTableView::rebuildTextFindIndex()
{
    m_textFinder->noteClientStringWillChange();
    m_textFinderIndex.clear();
    m_textFinderIndexLength = 0;
    // Every row placed once, not one placing per row completed on the way.
    completeAllRows();
    const qint64 rows = rowCount();
    const qint64 columns = qint64(dataCells().size());
    for (qint64 row = 0; row < rows; ++row) {
        const VLRowInfo *info = rowInfoForRow(row);
        if (!info || !info->entry())
            continue;
        for (qint64 column = 0; column < columns; ++column) {
            if (!dataCells()[size_t(column)]->isSearchable())
                continue;
            VLTextGridCell *cell = tableFindPreparedCell(*this, row, column);
            const QString text = cell ? cell->stringValue() : QString();
            if (text.isEmpty())
                continue;
            VLTextFinderIndexEntry entry;
            entry.string = text;
            entry.rowIndex = row;
            entry.colIndex = column;
            entry.location = m_textFinderIndexLength;
            entry.length = text.size();
            m_textFinderIndexLength += entry.length;
            m_textFinderIndex.push_back(std::move(entry));
        }
    }
    m_textFinder->cancelFindIndicator();
    m_textFinder->performAction(VLTextFinderActionSetSearchString);
}

const VLTextFinderIndexEntry *VLTableView::indexEntryForCharacterIndex(qint64 position) const
{
    if (position < 0)
        return nullptr;
    // The entries abut in text order: the one that contains the position.
    const auto found = std::upper_bound(m_textFinderIndex.begin(), m_textFinderIndex.end(), position,
        [](qint64 p, const VLTextFinderIndexEntry &entry) { return p < entry.end(); });
    if (found == m_textFinderIndex.end() || !found->contains(position))
        return nullptr;
    return &*found;
}

QString VLTableView::stringAtIndex(qint64 position, VLTextRange *effectiveRange, bool *endsWithSearchBoundary) const
{
    const VLTextFinderIndexEntry *entry = indexEntryForCharacterIndex(position);
    if (!entry)
        return QString();
    if (effectiveRange)
        *effectiveRange = { entry->location, entry->length };
    if (endsWithSearchBoundary)
        *endsWithSearchBoundary = true;
    return entry->string;
}

QList<VLTextRange> VLTableView::visibleTextRanges() const
{
    QList<VLTextRange> ranges;
    const QRectF visible = visibleRect();
    qint64 firstColumn = columnIndexAtPoint(QPointF(visible.x(), 0));
    if (firstColumn == VLGridNotFound)
        firstColumn = 0;
    qint64 lastColumn = columnIndexAtPoint(QPointF(visible.right(), 0));
    if (lastColumn == VLGridNotFound)
        lastColumn = qint64(dataCells().size());
    qint64 firstRow = rowIndexAtPoint(QPointF(0, visible.y()));
    if (firstRow == VLGridNotFound)
        firstRow = 0;
    qint64 lastRow = rowIndexAtPoint(QPointF(0, visible.bottom()));
    if (lastRow == VLGridNotFound)
        lastRow = rowCount();
    qint64 currentRow = -1;
    std::optional<VLTextRange> open;
    for (const VLTextFinderIndexEntry &entry : m_textFinderIndex) {
        if (entry.rowIndex != currentRow) {
            if (open)
                ranges.append(*open);
            open.reset();
            currentRow = entry.rowIndex;
        }
        if (entry.rowIndex < firstRow || entry.colIndex < firstColumn || entry.colIndex > lastColumn)
            continue;
        if (entry.rowIndex > lastRow)
            break;
        if (!open)
            open = VLTextRange { entry.location, entry.length };
        else
            open->length += entry.length;
    }
    if (open)
        ranges.append(*open);
    return ranges;
}

VLTextRange VLTableView::visibleCharacterRange() const
{
    const QList<VLTextRange> ranges = visibleTextRanges();
    if (ranges.isEmpty())
        return {};
    const qint64 start = ranges.first().location;
    return { start, ranges.last().location + ranges.last().length - start };
}

void VLTableView::scrollRangeToVisible(const VLTextRange &range)
{
    const VLTextFinderIndexEntry *entry = indexEntryForCharacterIndex(range.location);
    if (!entry)
        return;
    scrollRowToVisible(entry->rowIndex);
    const qint64 cell = cellIndexForRow(entry->rowIndex, entry->colIndex);
    if (cell != VLGridNotFound)
        scrollCellToVisible(cell);
}

QList<QRectF> VLTableView::rectsForCharacterRange(const VLTextRange &range)
{
    const VLTextFinderIndexEntry *entry = indexEntryForCharacterIndex(range.location);
    if (!entry)
        return {};
    VLTextGridCell *cell = tableFindPreparedCell(*this, entry->rowIndex, entry->colIndex);
    if (!cell)
        return {};
    // Only the part of the range inside the first cell is covered.
    const qint64 start = range.location - entry->location;
    const qint64 length = std::min(range.length, entry->length - start);
    return cell->rectsForGlyphRange(start, length, rectForCellAtRow(entry->rowIndex, entry->colIndex));
}

void VLTableView::drawCharactersInRange(QPainter &painter, const VLTextRange &range, QWidget *view)
{
    const VLTextFinderIndexEntry *entry = indexEntryForCharacterIndex(range.location);
    if (!entry)
        return;
    VLTextGridCell *cell = tableFindPreparedCell(*this, entry->rowIndex, entry->colIndex);
    if (!cell)
        return;
    cell->setPrinting(false);
    cell->setIsPastLastData(false);
    cell->drawWithFrame(rectForCellAtRow(entry->rowIndex, entry->colIndex), view, painter);
}

void VLTableView::performTextFinderAction(int action)
{
    VLScrollView *scrollView = enclosingScrollView();
    const bool wasVisible = scrollView && scrollView->isFindBarVisible() && m_textFinder->isBarVisible();
    if (!wasVisible)
        rebuildTextFindIndex();
    m_textFinder->performAction(action);
}

void VLTableView::cancelOperation()
{
    if (m_textFinder->isBarVisible()) {
        m_textFinder->performAction(VLTextFinderActionHideFindInterface);
        return;
    }
    VLGridView::cancelOperation();
}

// ---- The find bar ----

VLTableViewTextFinder::VLTableViewTextFinder(VLTableView *client)
    : m_client(client)
{
}

VLTableViewTextFinder::~VLTableViewTextFinder()
{
    // A bar still placed in a scroll view goes with the finder.
    if (m_bar && m_bar->isViewLoaded()) {
        if (QWidget *bar = m_bar->view())
            delete bar;
    }
}

QWidget *VLTableViewTextFinder::barView()
{
    if (!m_bar) {
        m_bar = std::make_unique<VLTextFinderBarViewController>();
        QWidget *bar = m_bar->view();
        bar->setObjectName(QStringLiteral("VLTableFindBar"));
        VLSearchField *field = m_bar->searchField();
        field->setPlaceholderText(VLLocalizedString(VLTableViewStringTable, QStringLiteral("VLFindBarPlaceholder"),
            QStringLiteral("Find")));
        QObject::connect(field, &QLineEdit::textChanged, this, [this] { search(true); });
        QObject::connect(field, &QLineEdit::returnPressed, this, [this] {
            findNext(!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier));
        });
        m_bar->priorNextButton()->setAction([this](int segment) { findNext(segment != 0); });
        m_bar->doneButton()->setText(
            VLLocalizedString(VLTableViewStringTable, QStringLiteral("VLFindBarDone"), QStringLiteral("Done")));
        QObject::connect(m_bar->doneButton(), &QPushButton::clicked, this,
            [this] { performAction(VLTextFinderActionHideFindInterface); });
        // Escape in the field closes the bar and hands the focus back.
        field->setLastResponder(m_client);
        field->installEventFilter(this);
    }
    return m_bar->view();
}

bool VLTableViewTextFinder::eventFilter(QObject *watched, QEvent *event)
{
    if (m_bar && watched == m_bar->searchField() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        performAction(VLTextFinderActionHideFindInterface);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool VLTableViewTextFinder::isBarVisible() const
{
    if (!m_bar || !m_bar->isViewLoaded() || !m_client)
        return false;
    VLScrollView *scrollView = m_client->enclosingScrollView();
    return scrollView && scrollView->findBarView() == m_bar->view() && scrollView->isFindBarVisible();
}

QString VLTableViewTextFinder::searchString() const
{
    return m_bar && m_bar->searchField() ? m_bar->searchField()->text() : QString();
}

void VLTableViewTextFinder::setSearchString(const QString &text)
{
    barView();
    m_bar->searchField()->setText(text);
}

void VLTableViewTextFinder::showBar()
{
    VLScrollView *scrollView = m_client ? m_client->enclosingScrollView() : nullptr;
    if (!scrollView)
        return;
    QWidget *bar = barView();
    // The scroll view gives the bar the room of its height.
    bar->resize(std::max(bar->width(), 1), bar->sizeHint().height());
    if (scrollView->findBarView() != bar)
        scrollView->setFindBarView(bar);
    scrollView->setFindBarVisible(true);
    m_bar->searchField()->setFocus(Qt::ShortcutFocusReason);
    m_bar->searchField()->selectAll();
}

void VLTableViewTextFinder::hideBar()
{
    cancelFindIndicator();
    VLScrollView *scrollView = m_client ? m_client->enclosingScrollView() : nullptr;
    if (scrollView && m_bar && scrollView->findBarView() == m_bar->view())
        scrollView->setFindBarVisible(false);
    if (m_client)
        m_client->setFocus(Qt::OtherFocusReason);
}

void VLTableViewTextFinder::detach()
{
    noteClientStringWillChange();
    cancelFindIndicator();
    VLScrollView *scrollView = m_client ? m_client->enclosingScrollView() : nullptr;
    if (scrollView && m_bar && m_bar->isViewLoaded() && scrollView->findBarView() == m_bar->view()) {
        scrollView->setFindBarVisible(false);
        scrollView->setFindBarView(nullptr);
    }
}

bool VLTableViewTextFinder::validateAction(int action) const
{
    switch (action) {
    case VLTextFinderActionShowFindInterface:
    case VLTextFinderActionSetSearchString:
        return m_client != nullptr;
    case VLTextFinderActionNextMatch:
    case VLTextFinderActionPreviousMatch:
        return m_client && !searchString().isEmpty();
    case VLTextFinderActionHideFindInterface:
        return isBarVisible();
    default:
        return false;
    }
}

void VLTableViewTextFinder::performAction(int action)
{
    if (!m_client)
        return;
    switch (action) {
    case VLTextFinderActionShowFindInterface:
        showBar();
        break;
    case VLTextFinderActionNextMatch:
    case VLTextFinderActionPreviousMatch:
        if (!isBarVisible())
            showBar();
        findNext(action == VLTextFinderActionNextMatch);
        break;
    case VLTextFinderActionSetSearchString:
        // The find text changed under the search: the matches are found
        // again, the selection stays, and the next match is the one at or
        // after the last found.
        if (isBarVisible())
            search(false);
        break;
    case VLTextFinderActionHideFindInterface:
        hideBar();
        break;
    default:
        break;
    }
}

void VLTableViewTextFinder::noteClientStringWillChange()
{
    m_matches.clear();
    m_current = -1;
}

void VLTableViewTextFinder::cancelFindIndicator()
{
    if (m_showsIndicator && m_client)
        m_client->update();
    m_showsIndicator = false;
}

std::optional<VLTextRange> VLTableViewTextFinder::foundRange() const
{
    if (!m_showsIndicator || m_current < 0 || m_current >= m_matches.size())
        return std::nullopt;
    return m_matches[m_current];
}

void VLTableViewTextFinder::search(bool showFirst)
{
    const qint64 lastFound = m_current >= 0 && m_current < m_matches.size() ? m_matches[m_current].location : -1;
    m_matches.clear();
    const QString text = searchString();
    if (!m_client || text.isEmpty()) {
        m_current = -1;
        cancelFindIndicator();
        return;
    }
    // Each cell is searched on its own: a match never spans two cells.
    for (const VLTextFinderIndexEntry &entry : m_client->textFinderIndex()) {
        qsizetype from = 0;
        while ((from = entry.string.indexOf(text, from, Qt::CaseInsensitive)) >= 0) {
            m_matches.append({ entry.location + from, text.size() });
            from += text.size();
        }
    }
    if (showFirst) {
        // Incremental search starts at the top each time the text changes.
        showMatch(m_matches.isEmpty() ? -1 : 0);
        return;
    }
    cancelFindIndicator();
    m_current = -1;
    while (m_current + 1 < m_matches.size() && m_matches[m_current + 1].location < lastFound)
        ++m_current;
}

void VLTableViewTextFinder::findNext(bool forward)
{
    if (m_matches.isEmpty())
        search(false);
    if (m_matches.isEmpty())
        return;
    const qint64 count = m_matches.size();
    qint64 next = m_current < 0 ? (forward ? 0 : count - 1) : (m_current + (forward ? 1 : count - 1)) % count;
    showMatch(next);
}

void VLTableViewTextFinder::showMatch(qint64 index)
{
    cancelFindIndicator();
    m_current = index;
    if (index < 0 || !m_client)
        return;
    const VLTextRange range = m_matches[index];
    const VLTextFinderIndexEntry *entry = m_client->indexEntryForCharacterIndex(range.location);
    if (!entry)
        return;
    m_client->selectCellAtRow(entry->rowIndex, entry->colIndex, false);
    m_client->scrollRangeToVisible(range);
    m_showsIndicator = true;
    m_client->update();
}
