// What a project document needs of the object that shows it: the window,
// showing it, the end of a read, closing, and the few services the document
// hands on to its window (the status line, the state of the current view for
// undo, abandoning an edit before a revert). The document window controller
// derives from it; the document makes it through its window factory.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QMainWindow;

class VLDocumentWindowHost : public QObject
{
public:
    using QObject::QObject;
    ~VLDocumentWindowHost() override = default;

    // The document's window; null once it is gone.
    virtual QMainWindow *window() const = 0;
    virtual void showWindow() = 0;
    // The file was read (or read again by a revert) and the plan is
    // recalculated: the window may show it.
    virtual void documentDidFinishLoading() = 0;
    // Closes the window without asking anything; the document has already
    // reviewed its unsaved changes.
    virtual void close() = 0;

    // The status line: the text and whether work is going on
    // (VLUserInteraction::StatusWorking) or done (StatusDone).
    virtual void setCurrentStatus(const QString &text, int type)
    {
        Q_UNUSED(text);
        Q_UNUSED(type);
    }
    // The state of the current view (scroll position, selection) that an
    // undo step records, and putting the view back into a recorded state.
    virtual QVariantMap viewState() const { return QVariantMap(); }
    virtual void setViewState(const QVariantMap &state) { Q_UNUSED(state); }
    // Ends an edit in progress without keeping it (before a revert).
    virtual void abortEditing() { }
    // The application reviews its documents before it quits: a preview that
    // holds the window's content ends as its Done button ends it.
    virtual void endContentPreview() { }
    // The plan is about to be emptied and read again (a revert): nothing
    // shown may keep pointing into it until documentDidFinishLoading().
    virtual void documentWillReload() { }
};
