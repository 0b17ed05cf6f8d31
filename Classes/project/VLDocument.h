// The document a project belongs to, as the model sees it: whether a file is
// being read into it, where it is saved, how many changes it holds since then
// and whether its restorable window state must be written again. Which view
// it shows is the project's (currentViewName). The application shell's window
// and file handling build on this and override the change recording.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>


class VLProject;

// What a change means for saving: a done change needs saving; a discardable
// one (such as switching the shown view or table, or zooming) is kept with
// the plan when it is saved but is no edit: it neither marks the document
// edited nor asks for a save; undone and redone changes move the done count
// back and forth; cleared means the document was just saved or read.

enum class VLDocumentChangeType {
    Done = 0,
    Undone = 1,
    Cleared = 2,
    Redone = 5,
    Discardable = 256,
};

class VLDocument
{
public:
    VLDocument();
    virtual ~VLDocument();
    VLDocument(const VLDocument &) = delete;
    VLDocument &operator=(const VLDocument &) = delete;

    // The project shown in the document; not owned (the project names its
    // document when it is made and forgets it when it goes).
    VLProject *project() const { return m_project; }
    void setProject(VLProject *project) { m_project = project; }

    // False while a file is read into the document, true otherwise.
    bool didFinishLoading() const { return m_didFinishLoading; }
    void setDidFinishLoading(bool finished) { m_didFinishLoading = finished; }

    // Where the document is saved; empty while it is untitled.
    const QString &fileURL() const { return m_fileURL; }
    void setFileURL(const QString &fileURL) { m_fileURL = fileURL; }
    bool hasFileURL() const { return !m_fileURL.isEmpty(); }

    virtual void updateChangeCount(VLDocumentChangeType change);
    // A save of the plan as it was when the change count stood at
    // changeCountAtSave has ended: the changes made since it began are
    // still to be saved (and undoing back past it is a change again).
    void savedStateReached(int changeCountAtSave);
    // Changes that need saving (done less undone, plus redone).
    int changeCount() const { return m_changeCount; }
    // Edits since the last save: what the window marks as changed. Looking
    // at the plan otherwise never makes it edited.
    bool isDocumentEdited() const { return m_changeCount != 0; }
    // A discardable change since the last save, such as another view shown.
    bool hasDiscardableChanges() const { return m_discardableChanges; }

    virtual void invalidateRestorableState() { m_restorableStateIsStale = true; }
    bool restorableStateIsStale() const { return m_restorableStateIsStale; }
    // The shell calls this once it wrote the window's state.
    void restorableStateWasSaved() { m_restorableStateIsStale = false; }
    // The preview picture a save stores with the file: while the print
    // preview is shown, the project keeps the picture it stored last;
    // otherwise the window renders what it shows of the current view. A
    // document without a window has no picture.
    virtual bool isPrintPreviewActive() const { return false; }
    virtual QImage imageRepresentationOfVisibleArea() const { return QImage(); }

private:
    VLProject *m_project = nullptr;
    QString m_fileURL;
    int m_changeCount = 0;
    bool m_didFinishLoading = true;
    bool m_discardableChanges = false;
    bool m_restorableStateIsStale = false;
};
