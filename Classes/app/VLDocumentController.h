// The one application-wide object of the shell: it sets the process up
// (registered settings, support folders, update checks), decides how new
// plans are made (template chooser or default template), opens files of
// every kind the file formats read, keeps template files from being opened
// as plans, shows the progress display while files are read, keeps the open
// documents and the recent files, hands locale, palette and setting changes
// on to every document, offers autosaved work back at start and reviews
// unsaved documents before the program quits.
//
// One instance lives from start-up to the end of the run; it registers
// itself as the shell's services for that time.
#pragma once

#include "VLError.h"
#include "VLShellServices.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class VLProjectDocument;
class VLUserInteraction;
class VLWindowUserInteraction;

// Recent files kept, newest first.
// The code of the error a list import answers when the user cancelled its
// sheet: the file is not opened, and nothing is said about it.
inline constexpr qint64 VLUserCancelledErrorCode = 3072;

inline const QString VLDefaultsRecentDocumentsKey = QStringLiteral("VLRecentDocuments");

class VLDocumentController : public QObject, public VLShellServices
{
    Q_OBJECT

public:
    struct Setup {
        // The settings; none: the standard user defaults.
        VLUserDefaults *userDefaults = nullptr;
        // The support folder; empty: the application data folder.
        QString supportFolderPath;
    };
    using OpenCompletion = std::function<void(VLProjectDocument *document, const VLError &error)>;
    // Imports the tasks of a list file (csv, txt, ics, vcs, opml) into the
    // new document; calls done with false (and the reason) when nothing was
    // imported or the user cancelled. Without one the list comes in as
    // Project > Import brings it (VLTaskListImport), into the window the
    // user works in.
    using ListImport = std::function<void(
        VLProjectDocument &document, const QString &path, std::function<void(bool ok, const VLError &error)> done)>;

    explicit VLDocumentController(const Setup &setup, QObject *parent = nullptr);
    explicit VLDocumentController(QObject *parent = nullptr);
    ~VLDocumentController() override;

    // The running controller, or null.
    static VLDocumentController *sharedDocumentController();

    // ---- Shell services ----
    VLUserDefaults &userDefaults() override;
    QString supportFolderPath() const override { return m_supportFolderPath; }
    QString userTemplatesPath() const override { return m_userTemplatesPath; }
    bool newDocumentWithTemplate(const QString &templateName) override;
    QWidget *mainDocumentWindow() const override;
    // Automatic update checks follow the update setting again.
    void userDefaultsDidChange() override;
    // Ends the program when no plan is open, being read or asked about and
    // no other window shows (with setQuitsAfterLastDocument()).
    void applicationWindowDidClose() override { quitIfNothingIsLeft(); }

    // ---- Templates and new documents ----
    static QString defaultType();
    // "VLTemplateStandard", "VLTemplate24Hours", "VLTemplateNightShift".
    static QStringList standardTemplates();
    // The template a new document is made from: the one being made now,
    // else none while the template chooser is on, else the stored name or
    // the standard template.
    QString templateName() const;
    bool showTemplateChooser() const { return m_showTemplateChooser; }
    // The New command: the template chooser, or a plan from templateName().
    void newDocument();
    // A new untitled document from templateName(), shown; null with the
    // error when its template cannot be read.
    VLProjectDocument *openUntitledDocumentAndDisplay(bool display, VLError *error);
    // Shows the template chooser (set by the chooser's owner); without one
    // New makes a plan from the stored template.
    void setTemplateChooserHandler(std::function<void()> handler);
    // Takes a template file into the user's templates (set by the template
    // chooser); without one the file is copied into the templates folder.
    void setAddTemplateHandler(std::function<void(const QString &path)> handler);
    void setListImportHandler(ListImport handler);
    // Work of the application-wide panels that starts with the program (the
    // news feed's timer); run first thing when launching has finished.
    void addLaunchHook(std::function<void()> hook);

    // ---- Opening ----
    // The Open command: an open panel offering every kind of file read.
    void openDocument();
    // Opens the file as File > Open does: a template file is offered to the
    // templates instead, an open file's window comes to the front, any other
    // is read off the interface thread while the progress display shows and
    // then shown. The completion gets the document, or null and the error
    // (which the user also sees in an alert naming the file).
    void openDocumentWithContentsOfURL(const QString &path, bool display = true, const OpenCompletion &completion = {});
    // Opens a file of the recent list.
    void reopenDocumentForURL(const QString &path);

    // ---- Open documents ----
    QList<VLProjectDocument *> documents() const;
    VLProjectDocument *documentForURL(const QString &path) const;
    VLProjectDocument *documentForProjectGuid(const QString &guid) const;
    // The document whose window is active, else the last opened.
    VLProjectDocument *currentDocument() const;
    // Takes the document; it is shown when display is set.
    void addDocument(VLProjectDocument *document, bool display);
    // As above, the window built at once and the plan bound to it and shown
    // in the next turn of the event loop, when shown is told.
    void addDocument(
        VLProjectDocument *document, bool display, const std::function<void(VLProjectDocument *)> &shown);
    // Closes the document (after the review of its unsaved changes) and
    // deletes it later.
    void closeDocument(VLProjectDocument *document, const std::function<void(bool closed)> &completion = {});
    // The files being read, by path, with "Url" and "Type".
    QVariantMap documentsToLoad() const { return m_documentsToLoad; }

    // ---- Recent documents ----
    QStringList recentDocumentURLs() const;
    void noteNewRecentDocumentURL(const QString &path);
    void clearRecentDocuments();
    // A menu of the recent files that fills itself each time it opens.
    QMenu *makeRecentDocumentsMenu(QWidget *parent);
    static constexpr int maximumRecentDocumentCount = 10;

    // ---- Autosaved work ----
    // Recovery files left by an earlier run that no open document writes.
    QStringList autosavedDocumentPaths() const;
    // Opens each as a changed document in place of the file it was made
    // from.
    void restoreAutosavedDocuments(const QStringList &recoveryFiles);
    void discardAutosavedDocuments(const QStringList &recoveryFiles);

    // ---- Start and end ----
    // Opens the files named on the command line, offers autosaved work back
    // once they are shown (over the plan's window, or centred on the screen
    // in a window of its own while none shows), and, when nothing was
    // opened, makes the new document or shows the template chooser.
    void applicationDidFinishLaunching(const QStringList &files);
    // Asked when the program has no window: chooser or new plan. Answers
    // false (the shell made whatever was needed itself).
    bool applicationShouldOpenUntitledFile();
    // Reviews every document with unsaved changes, one after the other; done
    // hears false when the user cancelled.
    void reviewUnsavedDocuments(const std::function<void(bool reviewed)> &done);
    // The Quit command: the review, then every document closes and the
    // program ends.
    void terminate();
    // Whether the program ends when its last document window closes (set by
    // the program, not by tests).
    void setQuitsAfterLastDocument(bool quits) { m_quitsAfterLastDocument = quits; }

    // ---- Update checks (kept in settings; the release page opens in the browser) ----
    QString updateFeedURL() const;
    // Whether the updater checks by itself: the update setting as read at
    // start and by userDefaultsDidChange().
    bool automaticallyChecksForUpdates() const;
    // Seconds between automatic checks.
    int updateCheckInterval() const;
    // The extra parameters of a feed request: pairs {"key", "value"} for the
    // application identifier, language, hardware address and system.
    static QVariantList feedParametersForUpdater();
    // The user's command: opens the release feed's page in the browser
    // (http and https only); false when the address is not one of those.
    bool checkForUpdates();

    // ---- Environment ----
    void currentLocaleDidChange();
    void systemColorsDidChange();

Q_SIGNALS:
    void documentAdded(VLProjectDocument *document);
    void documentRemoved(VLProjectDocument *document);
    // An open failed; the alert naming the file is up.
    void documentFailedToOpen(const QString &path, const VLError &error);
    // A template file was handed to the templates instead of being opened.
    void templateFileIntercepted(const QString &path);
    void loadingStateChanged(bool loading);
    // The program is about to end: Quit was reviewed, or nothing is left
    // to show. Told before the application is asked to quit.
    void applicationWillTerminate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUp(const Setup &setup);
    void documentDidBeginLoading(const QVariantMap &info);
    void documentDidFinishLoading(const QVariantMap &info);
    void finishOpening(VLProjectDocument *document, const QString &path, bool display, bool ok,
        const VLError &error, const OpenCompletion &completion);
    void failOpening(const QString &path, const VLError &error, const OpenCompletion &completion);
    void askToAddTemplate(const QString &path);
    void reviewNext(QList<QPointer<VLProjectDocument>> pending, std::function<void(bool)> done);
    // Asks whether to restore the work earlier runs left, then ends the launch.
    void offerAutosavedDocuments();
    QWidget *windowForAutosavedDocuments(const QStringList &recoveryFiles) const;
    void quitIfNothingIsLeft();
    void endOfLaunch();

    VLUserDefaults *m_userDefaults = nullptr;
    QString m_supportFolderPath;
    QString m_userTemplatesPath;
    QString m_currentTemplate;
    bool m_showTemplateChooser = true;
    bool m_quitsAfterLastDocument = false;
    bool m_terminating = false;
    bool m_automaticUpdateChecks = false;
    QVariantMap m_documentsToLoad;
    QList<VLProjectDocument *> m_documents;
    QPointer<VLProjectDocument> m_lastActive;
    std::function<void()> m_templateChooserHandler;
    std::function<void(const QString &)> m_addTemplateHandler;
    ListImport m_listImportHandler;
    std::vector<std::function<void()>> m_launchHooks;
    std::vector<quint64> m_observers;
    // How the plans reach the user (questions, status, beeps, errors,
    // panels) while this controller runs, and what was installed before.
    std::unique_ptr<VLWindowUserInteraction> m_userInteraction;
    VLUserInteraction *m_previousUserInteraction = nullptr;
};
