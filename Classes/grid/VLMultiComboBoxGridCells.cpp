#include "VLMultiComboBoxGridCells.h"

#include "VLDocument.h"
#include "VLGridView.h"
#include "VLListComboGridCells.h"
#include "VLNotificationCenter.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLTextView.h"

namespace {

bool VLMultiComboIsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString VLMultiComboTrimmed(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.length();
    while (start < end && VLMultiComboIsBlank(text.at(start)))
        ++start;
    while (end > start && VLMultiComboIsBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

} // namespace

VLMultiComboBoxCellTextGridCell::VLMultiComboBoxCellTextGridCell()
{
    setUsesDataSource(false);
    setIsLookupCombo(false);
    setAcceptsOnlyListEntries(false);
}

QString VLMultiComboBoxCellTextGridCell::className() const
{
    return QStringLiteral("VLMultiComboBoxCellTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLMultiComboBoxCellTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLMultiComboBoxCellTextGridCell>();
}

VLMultiComboBoxCellTextGridCell::TidyText VLMultiComboBoxCellTextGridCell::tidyText(const QString &typed,
    qsizetype caret)
{
    TidyText tidy;
    qsizetype count = 0;
    QString current;
    bool afterSemicolon = false;
    const auto appendItem = [&](const QString &item) {
        const QString trimmed = VLMultiComboTrimmed(item);
        if (!tidy.text.isEmpty())
            tidy.text += QStringLiteral("; ");
        if (!trimmed.isEmpty()) {
            tidy.text += trimmed;
            tidy.items.append(trimmed);
            ++count;
        }
    };
    for (const QChar c : typed) {
        if (c == QLatin1Char(';')) {
            if (!afterSemicolon)
                appendItem(current);
            current.clear();
            afterSemicolon = true;
        } else {
            current += c;
            afterSemicolon = false;
        }
    }
    if (typed.endsWith(QLatin1Char(';'))) {
        tidy.text += QLatin1Char(';');
        ++count;
    } else {
        // The last item is still being typed: a blank at its end may be the
        // one between two words of a name, so only its front is tidied.
        qsizetype start = 0;
        while (start < current.length() && VLMultiComboIsBlank(current.at(start)))
            ++start;
        const QString last = current.mid(start);
        if (!tidy.text.isEmpty())
            tidy.text += QStringLiteral("; ");
        if (!VLMultiComboTrimmed(last).isEmpty()) {
            tidy.text += last;
            tidy.items.append(last);
        }
        ++count;
    }

    // The caret stays behind the same typed character: tidying only drops
    // and adds blanks and separators.
    const auto kept = [](QChar c) { return c != QLatin1Char(';') && !VLMultiComboIsBlank(c); };
    caret = std::clamp<qsizetype>(caret, 0, typed.length());
    qsizetype before = 0;
    qsizetype lastKept = -1;
    for (qsizetype i = 0; i < caret; ++i) {
        if (kept(typed.at(i))) {
            ++before;
            lastKept = i;
        }
    }
    qsizetype position = 0;
    for (qsizetype seen = 0; position < tidy.text.length() && seen < before; ++position) {
        if (kept(tidy.text.at(position)))
            ++seen;
    }
    const QString between = typed.mid(lastKept + 1, caret - lastKept - 1);
    if (!between.contains(QLatin1Char(';'))) {
        // Blanks typed after the last character stay where tidying kept them.
        for (qsizetype blanks = between.length(); blanks > 0 && position < tidy.text.length()
             && VLMultiComboIsBlank(tidy.text.at(position));
             --blanks)
            ++position;
    } else {
        while (position < tidy.text.length() && !kept(tidy.text.at(position))
            && tidy.text.at(position) != QLatin1Char(';'))
            ++position;
        if (position < tidy.text.length() && tidy.text.at(position) == QLatin1Char(';'))
            ++position;
        if (position < tidy.text.length() && tidy.text.at(position) == QLatin1Char(' '))
            ++position;
    }
    tidy.caret = std::min(position, tidy.text.length());
    tidy.count = count;
    return tidy;
}

QString VLMultiComboBoxCellTextGridCell::completedString(const QString &typed)
{
    if (typed.isNull())
        return QString();
    if (!typed.isEmpty()) {
        const QVariantList &items = objectValues();
        for (qsizetype index = 0; index < items.size(); ++index) {
            const QString text = items.at(index).toString();
            if (text.length() > typed.length() && text.startsWith(typed, Qt::CaseInsensitive)) {
                selectItemAtIndex(index);
                return text;
            }
        }
    }
    clearListSelection();
    return typed;
}

void VLMultiComboBoxCellTextGridCell::textDidChange(VLTextView *editor)
{
    if (!takeTypedChange() || !completes() || m_tidying || !editor)
        return;
    const QString typed = editor->toPlainText();
    const qsizetype caret = VLGridEditorSelection(editor).location;
    if (!typed.isEmpty() && previousSelection().location < caret) {
        TidyText tidy = tidyText(typed, caret);
        const QStringList &items = tidy.items;
        QString replacement;
        VLTextRange selection { tidy.text.length(), 0 };
        if (tidy.count <= 1) {
            const QString completed = completedString(tidy.text);
            if (completed != tidy.text) {
                replacement = completed;
                selection = { tidy.text.length(), completed.length() - tidy.text.length() };
            }
        } else {
            QString rebuilt;
            bool completed = false;
            for (const QString &item : items) {
                if (completed) {
                    rebuilt += QStringLiteral("; ") + item;
                } else if (rebuilt.length() + item.length() < tidy.caret) {
                    rebuilt += item + QStringLiteral("; ");
                } else {
                    const QString completion = completedString(item);
                    rebuilt += completion;
                    selection = { tidy.caret, rebuilt.length() - tidy.caret };
                    completed = true;
                }
            }
            // A caret at the end stays at the end: behind the "; " that
            // follows a finished item, where the next item is typed.
            if (!completed) {
                selection = { tidy.caret >= tidy.text.length() ? rebuilt.length()
                                                               : std::min(tidy.caret, rebuilt.length()),
                    0 };
            }
            if (rebuilt != tidy.text)
                replacement = rebuilt;
        }
        if (!replacement.isNull()) {
            m_tidying = true;
            VLGridEditorReplaceText(editor, replacement, selection);
            m_tidying = false;
        }
    }
    // A row is chosen only by moving to it.
    if (!isPoppedUp())
        schedulePopUp(0);
    else
        deselectAll();
}

QString VLMultiComboBoxCellTextGridCell::textWithChosenItem(const QString &text, qsizetype caret,
    const QString &item, qsizetype *newCaret)
{
    QString result = text;
    qsizetype previous = -1;
    for (qsizetype i = 0; i < text.length(); ++i) {
        if (text.at(i) != QLatin1Char(';'))
            continue;
        if (caret < i && caret >= previous + 1) {
            qsizetype start = previous + 1;
            if (i == start) {
                result.insert(start, item);
            } else {
                if (text.at(start) == QLatin1Char(' ') && previous >= 0)
                    ++start;
                result.replace(start, i - start, item);
            }
            *newCaret = start + item.length();
            return result;
        }
        previous = i;
    }
    if (previous >= 0) {
        result = text.left(previous) + QStringLiteral("; ") + item;
    } else if (!text.isEmpty() && caret == text.length()) {
        result = text + QStringLiteral("; ") + item;
    } else {
        result = item;
    }
    *newCaret = result.length();
    return result;
}

void VLMultiComboBoxCellTextGridCell::validateSelection()
{
    const qint64 selected = indexOfSelectedItem();
    VLTextView *editor = currentEditorOfControlView();
    if (selected < 0 || !editor)
        return;
    const QString item = itemObjectValueAtIndex(selected).toString();
    qsizetype caret = 0;
    const QString text
        = textWithChosenItem(editor->toPlainText(), VLGridEditorSelection(editor).location, item, &caret);
    m_tidying = true;
    VLGridEditorReplaceText(editor, text, { caret, 0 });
    m_tidying = false;
    if (auto *grid = dynamic_cast<VLGridView *>(controlView()))
        grid->updateEditorClipViewFrame();
}

// ---- Resources ----

VLResourcesTextGridCell::VLResourcesTextGridCell()
{
    setUsesDataSource(false);
    setIsLookupCombo(false);
    setCompletes(true);
    for (const QString &name : { VLNumberOfResourcesDidChangeNotification, VLResourceDidChangeNotification,
             VLDocumentDidFinishLoadingNotification }) {
        VLNotificationCenter::defaultCenter().addObserver(
            name, nullptr, [this](const VLNotification &) { updateResources(); }, this);
    }
}

VLResourcesTextGridCell::~VLResourcesTextGridCell()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

QString VLResourcesTextGridCell::className() const
{
    return QStringLiteral("VLResourcesTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLResourcesTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLResourcesTextGridCell>();
}

void VLResourcesTextGridCell::setDocument(VLDocument *document)
{
    VLMultiComboBoxCellTextGridCell::setDocument(document);
    updateResources();
}

void VLResourcesTextGridCell::updateResources()
{
    removeAllItems();
    VLProject *project = document() ? document()->project() : nullptr;
    if (project) {
        for (const auto &resource : project->resources()) {
            if (resource && !resource->name().isEmpty())
                addItemWithObjectValue(resource->name());
        }
    }
    noteNumberOfItemsChanged();
}
