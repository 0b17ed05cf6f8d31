#include "VLNotesEditController.h"

#include "VLAssignment.h"
#include "VLEntry.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlaceholderTextView.h"
#include "VLPopover.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLResource.h"
#include "VLStringExtensions.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <array>

namespace
{

const QString VLNotesEditViewTable = QStringLiteral("VLNotesEditViewStrings");

QString notesEditText(const char *key, const char *fallback)
{
    return VLLocalizedString(VLNotesEditViewTable, QString::fromLatin1(key), QString::fromLatin1(fallback));
}

} // namespace

VLNotesEditController *VLNotesEditController::sharedController()
{
    // Lives as long as the process, as the other shared popovers do.
    static VLNotesEditController *controller = new VLNotesEditController;
    return controller;
}

VLNotesEditController::VLNotesEditController()
{
    buildView();
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorSemitransient);
}

void VLNotesEditController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLNotesEditView"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    m_lblTitle = VLPropsPopoverTitleLabel(notesEditText("PopOverTitle", "Notes"));
    m_edtNotes = new VLPlaceholderTextView;
    m_edtNotes->setObjectName(QStringLiteral("edtNotes"));
    m_edtNotes->setAccessibleName(notesEditText("PopOverTitle", "Notes"));
    m_edtNotes->setMinimumSize(300, 160);
    m_lblTitle->setBuddy(m_edtNotes);
    m_btnDone = new QPushButton(notesEditText("Done", "Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);
    layout->addWidget(m_lblTitle, 0, 0);
    layout->addWidget(m_edtNotes, 1, 0, 1, 2);
    layout->addWidget(m_btnDone, 2, 1, Qt::AlignRight);
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { onBtnDoneClicked(); });
    m_view->adjustSize();
}

bool VLNotesEditController::popoverVisible() const
{
    return m_popover->isShown();
}

void VLNotesEditController::showRelativeToRect(const QRect &rect, QWidget *view, VLProject *project,
    const std::set<qint64> &entries, int preferredEdge, EntryAtRow entryAtRow)
{
    m_project = project;
    m_entries = entries;
    m_entryAtRow = std::move(entryAtRow);
    if (m_entries.empty() || !m_project || !m_entryAtRow || !view)
        return;
    const VLEntry *first = m_entryAtRow(*m_entries.begin());
    QString text = first ? first->notes() : QString();
    if (m_entries.size() == 1) {
        m_lblTitle->setText(notesEditText("PopOverTitle", "Notes"));
        m_edtNotes->setPlaceholder(QString());
    } else {
        // An entry without notes never shares them: a first entry without
        // notes leaves nothing in common.
        for (const qint64 row : m_entries) {
            const VLEntry *entry = m_entryAtRow(row);
            if (!entry || entry->notes().isEmpty() || entry->notes() != text) {
                text = QString();
                break;
            }
        }
        const QString multiple = notesEditText("MultipleSelection", "Multiple Selection");
        m_lblTitle->setText(notesEditText("PopOverTitle", "Notes") + QStringLiteral(" (") + multiple + QLatin1Char(')'));
        m_edtNotes->setPlaceholder(multiple);
    }
    m_edtNotes->setPlainText(text);
    // Typing undone before this opening belongs to other notes.
    m_edtNotes->document()->clearUndoRedoStacks();
    m_oldString = m_edtNotes->toPlainText();
    m_popover->showRelativeToRect(rect, view, preferredEdge);
    m_edtNotes->setFocus(Qt::PopupFocusReason);
}

bool VLNotesEditController::popoverShouldClose(VLPopover *)
{
    writeBack();
    return true;
}

void VLNotesEditController::writeBack()
{
    if (!m_project || !m_entryAtRow)
        return;
    const QString newText = m_edtNotes->toPlainText();
    if (newText == m_oldString)
        return;
    // Written once: a later close of the same opening finds nothing new.
    m_oldString = newText;
    const QVariant value = isNullOrEmpty(newText) ? QVariant() : QVariant(newText);
    // Notes of several entries are one edit of the user: one undo step.
    VLUndoManager *undoManager = m_project->documentUndoManager();
    if (undoManager)
        undoManager->beginUndoGrouping();
    std::array<bool, 3> writtenKinds {};
    VLEntry *writtenEntry = nullptr;
    for (const qint64 row : m_entries) {
        VLEntry *entry = m_entryAtRow(row);
        if (!entry)
            continue;
        bool written = false;
        entry->setValue(value, VLEntryNotesColumn, VLChange::RegisterUndo, [&written](bool done) { written = done; });
        const qint64 kind = entry->entryType();
        if (written && kind >= 0 && kind < qint64(writtenKinds.size())) {
            writtenKinds[size_t(kind)] = true;
            writtenEntry = entry;
        }
    }
    if (undoManager)
        undoManager->endUndoGrouping();
    const QString notifications[]
        = { VLTaskDidChangeNotification, VLResourceDidChangeNotification, VLAssignmentDidChangeNotification };
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    for (size_t kind = 0; kind < writtenKinds.size(); ++kind) {
        if (!writtenKinds[kind])
            continue;
        QVariantMap userInfo;
        if (m_entries.size() == 1)
            userInfo.insert(VLEntryKey, QVariant::fromValue(writtenEntry));
        center.postNotification(notifications[kind], m_project->notificationObject(), userInfo);
    }
}

void VLNotesEditController::popoverDidClose(VLPopover *)
{
    clear();
}

void VLNotesEditController::onBtnDoneClicked()
{
    popoverShouldClose(m_popover);
    // Already written: the close asks again and finds nothing new.
    m_popover->close();
    clear();
}

void VLNotesEditController::hidePopover()
{
    // Closing without writing back: the delegate's question finds no project.
    m_project = nullptr;
    if (m_popover->isShown())
        m_popover->close();
    clear();
}

void VLNotesEditController::clear()
{
    m_edtNotes->document()->clearUndoRedoStacks();
    m_project = nullptr;
    m_entries.clear();
    m_entryAtRow = nullptr;
    m_edtNotes->setPlainText(QString());
    m_oldString = QString();
}
