#include "VLInspectorFieldsController.h"

#include "VLDocumentSignals.h"
#include "VLEntry.h"
#include "VLInspectorHost.h"
#include "VLStepper.h"
#include "VLErrorPopover.h"
#include "VLInspectorCommit.h"
#include "VLInspectorForm.h"
#include "VLLocalizedString.h"
#include "VLPlanDocument.h"
#include "VLProject.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QLineEdit>

VLInspectorFieldsController::~VLInspectorFieldsController()
{
    stopObserving();
}

VLProject *VLInspectorFieldsController::project() const
{
    return document() ? &document()->plan() : nullptr;
}

QString VLInspectorFieldsController::notANumber()
{
    return VLLocalizedString(QStringLiteral("VLErrorStrings"), QStringLiteral("ValueNotNumber"));
}

void VLInspectorFieldsController::addTextField(
    QLineEdit *field, const QString &column, quint32 flag, QWidget *control, bool commit)
{
    const TextField typed { field, column, flag, control ? control : field };
    m_textFields.append(typed);
    QObject::connect(field, &QLineEdit::textEdited, this, [this, flag] { m_didChangeFlags |= flag; });
    if (commit)
        QObject::connect(field, &QLineEdit::editingFinished, this, [this, typed] { commitText(typed); });
}

QLineEdit *VLInspectorFieldsController::textFieldForColumn(const QString &column) const
{
    for (const TextField &typed : m_textFields) {
        if (typed.column == column)
            return typed.field;
    }
    return nullptr;
}

QString VLInspectorFieldsController::columnForControl(const QWidget *control) const
{
    for (const TextField &typed : m_textFields) {
        if (typed.field == control || typed.control == control)
            return typed.column;
    }
    return QString();
}

QVariant VLInspectorFieldsController::valueForControl(QWidget *, const QString &text) const
{
    return text;
}

bool VLInspectorFieldsController::isValidValue(const QVariant &given, QWidget *control)
{
    const QString column = columnForControl(control);
    if (column.isEmpty())
        return true;
    const QVariant value = valueForControl(control, given.toString());
    QString error;
    if (isValidForColumn(value, column, &error))
        return true;
    VLInspectorShowRefusal(control, error);
    return false;
}

void VLInspectorFieldsController::commitText(const TextField &typed)
{
    // Leaving a field untouched commits nothing.
    if (m_showingData || !(m_didChangeFlags & typed.flag))
        return;
    QLineEdit *field = typed.field;
    const QString text = field->text();
    if (!isValidValue(text, typed.control)) {
        // The user stays in the field with the text as typed.
        QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
        return;
    }
    VLErrorPopover::closePopover();
    m_didChangeFlags &= ~typed.flag;
    setValue(valueForControl(typed.control, text), typed.column);
}

bool VLInspectorFieldsController::areEntriesValid()
{
    QWidget *focus = childView() ? childView()->focusWidget() : nullptr;
    for (const TextField &typed : std::as_const(m_textFields)) {
        if (typed.field == focus && (m_didChangeFlags & typed.flag))
            return isValidValue(typed.field->text(), typed.control);
    }
    return true;
}

void VLInspectorFieldsController::commitToEntries(
    const QVariant &value, const QString &column, VLUpdateMode batchMode, const QString &notification)
{
    VLProject *plan = project();
    const QList<VLEntry *> entries = pageEntries();
    if (!plan || entries.isEmpty() || m_showingData)
        return;
    QPointer<QObject> guard(this);
    VLInspectorCommit::runAndPost(plan, entries, value, column, batchMode, {}, notification, {}, [this, guard] {
        // Nothing changed: the controls show the entries' values again.
        if (guard)
            updateData();
    });
}

void VLInspectorFieldsController::updateData()
{
    VLProject *plan = project();
    // No text fields yet: the controls are not built.
    if (selectedEntries().empty() || !host() || !plan || m_textFields.isEmpty())
        return;
    const QList<VLEntry *> entries = pageEntries();
    if (entries.isEmpty())
        return;
    m_showingData = true;
    showEntries(entries, *plan);
    m_didChangeFlags = 0;
    m_showingData = false;
    VLInspectorController::updateData();
}

void VLInspectorFieldsController::reloadData()
{
    VLInspectorController::reloadData();
    updateViewHeight();
}

void VLInspectorFieldsController::viewDidShow()
{
    VLInspectorController::viewDidShow();
    stopObserving();
    if (document())
        observeDocument(document()->documentSignals());
}

void VLInspectorFieldsController::viewWillHide()
{
    VLInspectorController::viewWillHide();
    stopObserving();
    clearData();
}

void VLInspectorFieldsController::stopObserving()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_observations))
        QObject::disconnect(connection);
    m_observations.clear();
}

QList<VLEntry *> VLInspectorFieldsController::pageEntries() const
{
    QList<VLEntry *> entries;
    if (!host())
        return entries;
    // A selection of several kinds goes to the first one's page: the page
    // edits those of its own kind.
    for (const qint64 row : selectedEntries()) {
        VLEntry *entry = host()->inspectorEntryAtIndex(row);
        if (entry && entry->entryType() == pageEntryType())
            entries.append(entry);
    }
    return entries;
}

void VLInspectorFieldsController::connectStepper(VLStepper *stepper, const QString &column, double divisor)
{
    QObject::connect(stepper, &QSpinBox::valueChanged, this,
        [this, column, divisor](int value) { setValue(value / divisor, column); });
}
