// The document of one open plan in the application: which kinds of file it
// reads and writes, reading a file off the interface thread, saving the
// native file, reverting, autosaving to a recovery file, the review of
// unsaved changes before it closes, its one window and the undo manager's
// view state.
//
// A file of another kind becomes an untitled native plan, unchanged until
// the user edits it; Save then asks where to save it as a native file.
// Autosave never writes over the file the user saved: it writes a recovery
// file of its own in the support folder (readable by the user alone), so
// that revert still brings the saved state back; the recovery file goes
// when the document is saved, reverted or closed without saving, and one
// found at start is offered back (VLDocumentController).
//
// The Save command and autosave encode the plan in a snapshot of the
// process (VLSnapshotProcess), so the interface thread waits only for the
// snapshot to be taken, never for the encoding: edits made meanwhile land
// in the plan and are still to be saved when the save ends. Before writing
// over its file, Save looks whether another program replaced or deleted it
// since it was read or written, and asks.
#pragma once

#include "VLError.h"
#include "VLPlanDocument.h"

#include <QFuture>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QMainWindow;
class VLUserDefaults;
class QTimer;
class QWidget;
class VLDocumentWindowHost;

// Posted on the interface thread with the document (as a VLDocument *, the
// object of the plan's own notifications) as object when a read
// begins and when it ended, successfully or not; user information "Url" (the
// file's path) and "Type" (the document type).
inline const QString VLDocumentLoadingStartNotification = QStringLiteral("DocumentLoadingStart");
inline const QString VLDocumentLoadingReadyNotification = QStringLiteral("DocumentLoadingReady");
inline const QString VLDocumentLoadingURLKey = QStringLiteral("Url");
inline const QString VLDocumentLoadingTypeKey = QStringLiteral("Type");

// The native template's document type; the other types are the file
// formats' identifiers (VLFileFormat.h).
inline const QString VLNativeTemplateType = QStringLiteral("org.velaro.template");

class VLProjectDocument : public QObject, public VLPlanDocument
{
    Q_OBJECT

public:
    // Makes the object that shows the document; it must derive from
    // VLDocumentWindowHost.
    using WindowFactory = std::function<std::unique_ptr<QObject>(VLProjectDocument &)>;
    using CloseCompletion = std::function<void(bool shouldClose)>;

    // ---- Kinds of file ----
    // The document types read as whole plans, in the order of the file
    // types: native project and template, legacy project and template, MS
    // Project (mpp, mpt) and MS Project XML.
    static QStringList readableTypes();
    // The native project alone.
    static QStringList writableTypes();
    static bool isNativeType(const QString &type);
    // The document type of a file by its extension (any case): one of the
    // readable types, a list type (the file format's identifier of csv, txt,
    // ics, vcs, opml), or empty for a file no format reads.
    static QString typeForPath(const QString &path);
    // A file whose tasks are imported into a new plan rather than read as a
    // plan of its own.
    static bool isListFile(const QString &path);
    // Why the file at path cannot be opened before any reader looks at it,
    // in the user's words: it is not there, it is a folder, it cannot be
    // read, or it holds nothing (no bytes, or blank space only). A null
    // error for a file a reader may try.
    static VLError fileProblemError(const QString &path);
    // Every extension the file formats read, plans and lists, as the open
    // panel offers them.
    static QStringList openableExtensions();
    // The extensions the window's import commands offer.
    static QStringList importableTypesForProjects();
    static QStringList importableTypesForTasks();
    static QStringList importableTypesForResources();
    // Autosave is on while the user's setting says so, read each time.
    static bool autosavesInPlace();
    static QString autosavingFileType() { return defaultType(); }
    static QString defaultType();
    // The settings the document reads: the shell's, else the standard ones.
    static VLUserDefaults &applicationDefaults();
    // A window-modal alert on the parent (application-modal without one)
    // with the message and the error's reason; it deletes itself when
    // dismissed.
    static QMessageBox *presentError(QWidget *parent, const QString &message, const VLError &error);
    // A message box of the shell's alerts, not yet shown, deleting itself
    // when dismissed: window-modal on the parent, application-modal without.
    static QMessageBox *makeAlert(QWidget *parent, const QString &objectName, QMessageBox::Icon icon,
        const QString &text, const QString &informativeText);
    // Shows an alert made by makeAlert: window-modal on its parent, or, with
    // none, an application-modal window of its own centred on the screen and
    // brought to the front (window-modal on no window would be modal to
    // nothing, and could be stacked out of sight).
    static void showAlert(QMessageBox *box);

    // A blank plan, not yet shown.
    explicit VLProjectDocument(QObject *parent = nullptr);
    ~VLProjectDocument() override;

    // A new untitled plan from the named template: nothing for an empty
    // name, a standard template's settings, or the template file of that
    // name. False, with the reason, when the template file cannot be read;
    // the plan is a blank one then.
    bool initWithTemplate(const QString &templateName, VLError *error);

    // ---- Reading ----
    // Starts reading the file on a worker thread and answers at once; the
    // loading notifications and readFinished() come on the interface thread.
    // The document must not be shown or edited until readFinished().
    void readFromURL(const QString &path);
    bool isReading() const { return m_reading; }
    // The tasks a list file put into this new plan are what was opened, as
    // a plan read from a file is: no undo step, and no change to save.
    void settleImportAsOpened();
    // The kind of the document now: the native project type once a foreign
    // file was read.
    QString fileType() const { return m_fileType; }
    bool isNativType() const { return isNativeType(m_fileType); }
    // The file's name without its extension, or "Untitled" (numbered).
    QString displayName() const;
    // Changes that need saving; discardable ones (such as switching the
    // shown view) neither mark the window nor ask to save.
    bool hasUnsavedChanges() const { return changeCount() != 0; }

    // ---- Saving and reverting ----
    // The native file of the plan; a null array without error for any other
    // type.
    QByteArray dataOfType(const QString &type, VLError *error);
    // Writes the native file at the path (the extension vlp3 is added when
    // missing) atomically; the document then belongs to that file and holds
    // no unsaved changes. On failure the error names the file and the reason,
    // and the document, its file and its changes stay as they were.
    bool saveToURL(const QString &path, VLError *error);
    using SaveCompletion = std::function<void(bool saved, const VLError &error)>;
    // The same, with the encoding and writing in a snapshot of the plan as
    // it is now: answers at once, the completion comes on the interface
    // thread when the file is written or the save failed. A save asked for
    // while another runs starts after it.
    void saveToURLInBackground(const QString &path, const SaveCompletion &completion);
    // True from the start of a save or autosave in the background to its end.
    bool isSaving() const { return m_saving; }
    // The Save command: to the document's file, or to one the user picks
    // in a save panel first; a failure is shown in a window-modal alert.
    // The completion, when given, hears whether the document was saved.
    void saveDocument(const CloseCompletion &completion = {});
    // The Save As command: always asks for the file.
    void saveDocumentAs(const CloseCompletion &completion = {});
    // Reads the saved file again, dropping every change and undo step; false
    // when the document has no file or it cannot be read (a file that is
    // gone or unreadable leaves the plan untouched).
    bool revertToSaved(VLError *error);

    // ---- Autosave ----
    // Where this document's recovery file goes, and the file holding what it
    // stands for (the saved file's path and the name shown).
    QString autosaveFilePath() const;
    QString autosaveInfoPath() const;
    // The information file that goes with a recovery file.
    static QString autosaveInfoPathFor(const QString &recoveryFile);
    // Writes the recovery file now; never the saved file.
    bool autosave(VLError *error);
    // The same in a snapshot, as the autosave timer does it.
    void autosaveInBackground(const SaveCompletion &completion = {});
    bool hasAutosave() const;
    void removeAutosave();
    // Milliseconds between a change and the autosave it leads to.
    void setAutosaveDelay(int milliseconds);
    // The folder of every recovery file, made on first use and kept for
    // the user alone.
    static QString autosaveFolder();
    // Removes a file without waiting on the disk: renamed out of the way at
    // once (its name is free when this returns), deleted on a worker.
    static void removeFileInBackground(const QString &path);
    // Removes what such removals left in the folder when the program ended
    // before they did (at start, before recovery copies are offered).
    static void removeLeftoversOfRemovals(const QString &folder);
    static void setAutosaveFolder(const QString &path);
    // Adopts a recovery file: the document writes its later autosaves there
    // and stands for the saved file it was made from (none: untitled).
    void adoptAutosave(const QString &recoveryFile, const QString &savedPath, const QString &displayName);

    // ---- Window ----
    // Replaces the document window controller by another window (tests);
    // an empty factory brings the controller back.
    static void setWindowFactory(WindowFactory factory);
    // Makes the window (the factory's, else a VLDocumentWindowController)
    // unless there is one.
    virtual void makeWindowControllers();
    VLDocumentWindowHost *controller() const;
    // The top-level widget of the document's window, or null.
    QWidget *windowForSheet() const;
    void showWindows();
    // The preview picture stored with a save: the window's content view as
    // shown, in points; none without a window.
    QImage imageRepresentationOfVisibleArea() const override;
    // The user asked to close the window: reviews unsaved changes and
    // emits closeRequested(). Used by the window's close button.
    void requestClose();

    // Asks what to do with unsaved changes in a window-modal box (Save,
    // Don't Save, Cancel) and reports whether the document may close; a
    // document without unsaved changes may close at once. Save of an untitled
    // document asks for a file first.
    void canCloseDocument(const CloseCompletion &completion);
    // Closes the window and drops the recovery file; the document is not
    // deleted (its owner does that).
    void close();

    // ---- Changes and the environment ----
    void updateChangeCount(VLDocumentChangeType change) override;
    // The scheduling-messages setting goes to the plan.
    void userDefaultsDidChange();
    // Redraws the window (after a locale or colour change).
    void display();

    // While set, every undo step records the state of the window's current
    // view, and undoing it puts the view back.
    bool registerViewState() const { return m_registerViewState; }
    void setRegisterViewState(bool registers) { m_registerViewState = registers; }

Q_SIGNALS:
    // The read that readFromURL() started ended; on failure the error names
    // the reason.
    void readFinished(bool ok, const VLError &error);
    void documentEditedChanged(bool edited);
    void displayNameChanged(const QString &name);
    // The user closed the window and the review allowed it.
    void closeRequested();
    // Saved, with the file's path.
    void documentSaved(const QString &path);

public:
    // ---- The saved file on disk ----
    // What the document knows of its file as it last read or wrote it.
    struct DiskState {
        qint64 size = -1;
        qint64 modified = 0;
        QByteArray digest;
        bool isKnown() const { return size >= 0; }
        bool operator==(const DiskState &) const = default;
    };
    enum class DiskChange { None, Replaced, Deleted };
    // The state of the file at the path now (its bytes hashed); unknown
    // for a file that is not there.
    static DiskState diskStateOf(const QString &path);
    // Whether the file at the path is still the one described: its size
    // and time, and its digest only when those agree.
    static DiskChange diskChangeOf(const QString &path, const DiskState &state);
    const DiskState &diskState() const { return m_diskState; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ReadResult {
        bool ok = false;
        VLError error;
        DiskState disk;
    };
    enum class SaveKind { Document, Autosave };
    ReadResult readContents(const QString &path);
    void finishRead(const QString &path, const ReadResult &result);
    void postLoading(const QString &name, const QString &path);
    void updateWindowTitle();
    void scheduleAutosave();
    void observeUndoManager();
    void runSavePanelThenSave(const CloseCompletion &completion);
    void setStatus(const QString &key, const QString &fallback, int type);
    void saveOrPresentError(const QString &path, const CloseCompletion &completion);
    void saveAfterLookingAtTheFile(const CloseCompletion &completion);
    void askAboutTheFileOnDisk(DiskChange change, const CloseCompletion &completion);
    bool writeNativeFile(const QString &path, SaveKind kind, DiskState *written, VLError *error);
    QByteArray autosaveInfo();
    void startSave(const QString &path, SaveKind kind, const SaveCompletion &completion);
    void takeSnapshot(const QString &path, SaveKind kind, const SaveCompletion &completion);
    void finishSave(const QString &path, SaveKind kind, int changeCountAtSave, bool ok, const QByteArray &reply,
        const SaveCompletion &completion);
    void didSave(const QString &path, const DiskState &written, int changeCountAtSave);
    void changeCountDidChange(bool wasEdited, bool cleared);

    QString m_fileType;
    QString m_displayName;
    int m_untitledNumber = 0;
    bool m_reading = false;
    bool m_closing = false;
    bool m_registerViewState = true;
    QFuture<void> m_readFuture;
    std::unique_ptr<QObject> m_windowController;
    QPointer<QMainWindow> m_window;
    QTimer *m_autosaveTimer;
    QString m_autosaveKey;
    QString m_autosaveSavedPath;
    int m_lastUndoCount = 0;
    std::vector<quint64> m_observers;
    DiskState m_diskState;
    bool m_saving = false;
    // Set while a snapshot is taken: the preview picture is the one just
    // stored in the presentation, as the snapshot has no window to draw.
    bool m_useStoredPreview = false;
    std::vector<std::function<void()>> m_waitingSaves;
    // Tells the autosave in the background that its recovery file is no
    // longer wanted: the document closed meanwhile, and may be gone when
    // the file is written.
    std::shared_ptr<std::atomic<bool>> m_discardAutosave;
    std::function<void()> m_stopAutosave;
    // The recovery copy was removed (saved, reverted) since the last one
    // was begun.
    bool m_recoveryCopyIsStale = false;
};
