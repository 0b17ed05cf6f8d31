// What the resource and assignment inspectors share: their typed fields
// with one change flag each (set by typing, cleared by every display, so
// that leaving an untouched field writes nothing), the check of a typed text
// when the field is left (a refusal keeps the field with the message beside
// it, and the page will not hide while it lasts), the commit of a value to
// every selected entry of the page's kind in one undo step, and the
// document's signals the page follows while shown.
#pragma once

#include "VLInspectorController.h"
#include "VLUpdateScope.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariant>

class QLineEdit;
class VLDocumentSignals;
class VLEntry;
class VLProject;
class VLStepper;

class VLInspectorFieldsController : public VLInspectorController
{
public:
    using VLInspectorController::VLInspectorController;
    ~VLInspectorFieldsController() override;

    quint32 changeFlags() const { return m_didChangeFlags; }
    bool isValidValue(const QVariant &value, QWidget *control) override;
    bool areEntriesValid() override;
    bool viewShouldHide() override { return areEntriesValid(); }
    void viewDidShow() override;
    void viewWillHide() override;
    void reloadData() override;
    // Shows the page entries' values, shared or mixed, through showEntries;
    // every change flag is cleared after.
    void updateData() final;

protected:
    struct TextField {
        QLineEdit *field;
        QString column;
        quint32 flag;
        // The control a refusal shows beside (the field's combo box).
        QWidget *control;
    };

    VLProject *project() const;
    // A typed field of the page; commit: its end of editing commits.
    void addTextField(QLineEdit *field, const QString &column, quint32 flag, QWidget *control = nullptr,
        bool commit = true);
    const QList<TextField> &textFields() const { return m_textFields; }
    QLineEdit *textFieldForColumn(const QString &column) const;
    virtual QString columnForControl(const QWidget *control) const;
    // The value a text stands for, as the column takes it.
    virtual QVariant valueForControl(QWidget *control, const QString &text) const;
    // The model's check of the value, for one entry or several.
    virtual bool isValidForColumn(const QVariant &value, const QString &column, QString *error) const = 0;
    void commitText(const TextField &typed);
    // Commits the value of the column to the selected entries.
    virtual void setValue(const QVariant &value, const QString &column) = 0;
    // The entries the page edits: those of its kind (VLEntryType) at the
    // selected rows.
    virtual qint64 pageEntryType() const = 0;
    QList<VLEntry *> pageEntries() const;
    // Fills the controls from the entries (at least one, all of the page's
    // kind) while m_showingData keeps their signals from committing.
    virtual void showEntries(const QList<VLEntry *> &entries, VLProject &plan) = 0;
    // A stepper commits its value divided by divisor (percent steppers of
    // fractions: 100).
    void connectStepper(VLStepper *stepper, const QString &column, double divisor = 1.0);
    // Commits the value of the column to every page entry: one undo step,
    // one recalculation, the notification posted.
    void commitToEntries(
        const QVariant &value, const QString &column, VLUpdateMode batchMode, const QString &notification);
    // The signals the page follows while shown.
    virtual void observeDocument(VLDocumentSignals &signals_) = 0;
    void addObservation(const QMetaObject::Connection &connection) { m_observations.append(connection); }
    void stopObserving();
    // Refusals of texts that hold no number: the fields whose value reads
    // as none though something was typed.
    static QString notANumber();

    quint32 m_didChangeFlags = 0;
    bool m_showingData = false;

private:
    QList<TextField> m_textFields;
    QList<QMetaObject::Connection> m_observations;
};
