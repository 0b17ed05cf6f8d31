// The feedback popover: a message of one of three kinds (happy, sad, a
// support request needing an e-mail address), optional attachments shown as
// tokens and an optional screenshot of the main window, posted as one
// multipart form to the feedback service the settings name. Nothing is
// written or sent before the user presses Send; the screenshot and folder
// archives exist only in a temporary folder of that send, removed when it
// has ended.
#pragma once

#include "KWTokenField.h"
#include "OBFeedbackAttachmentItem.h"
#include "VLPopover.h"
#include "VLPopoverDelegate.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTemporaryDir;
class QToolButton;

// The standard close command does not close it; only its behaviour and the
// program do.
class VLFeedbackPopover : public VLPopover
{
public:
    using VLPopover::VLPopover;
    void performClose() {}
};

class VLFeedbackPopoverController : public VLPopoverDelegate, public KWTokenFieldDelegate
{
public:
    enum FeedbackType { Happy = 0, Sad = 1, Support = 2 };
    using FormFields = QList<std::pair<QString, QString>>;
    // Bodies beyond this are refused before anything is sent.
    static constexpr qint64 maximumBodySize = 64 * 1024 * 1024;

    // Opens the popover under the button, making the one controller when
    // there is none. The shared controller lives until the popover closes.
    static VLFeedbackPopoverController *showForButton(QWidget *button, int type);
    static VLFeedbackPopoverController *sharedFeedbackController();

    VLFeedbackPopoverController();
    ~VLFeedbackPopoverController() override;
    VLFeedbackPopoverController(const VLFeedbackPopoverController &) = delete;
    VLFeedbackPopoverController &operator=(const VLFeedbackPopoverController &) = delete;

    void show(QWidget *button, int type);
    bool popoverVisible() const;
    void hidePopover();
    VLFeedbackPopover *popover() const { return m_popover.get(); }
    int type() const { return m_type; }

    static QString generateBoundaryString();
    static QString mimeTypeForPath(const QString &path);
    // The multipart body: the fields in their order, then every existing
    // file (folders packed as "<name>.zip" into archiveFolder first) under
    // fieldName, then the closing line. Empty, with a reason in *errorText,
    // when a folder could not be packed or the body grew too large.
    static QByteArray createBodyWithBoundary(const QString &boundary, const FormFields &parameters,
                                             const QStringList &files, const QString &fieldName,
                                             const QString &archiveFolder, QString *errorText = nullptr);
    // Packs a folder into archiveFolder as "<folder name>.zip", with the zip
    // program when there is one (links stored as links), else with
    // VLZipWriter (links left out). The archive's path, or empty.
    static QString archiveFolder(const QString &folder, const QString &archiveFolder, QString *errorText = nullptr);

    void addAttachments(const QList<QUrl> &urls);
    QList<std::shared_ptr<OBFeedbackAttachmentItem>> attachments() const { return m_attachments; }
    std::shared_ptr<OBFeedbackAttachmentItem> screenShotItem() const { return m_screenShotItem; }
    QImage screenShot() const { return m_screenShot; }
    // The form as Send would post it now.
    FormFields formFields() const;
    bool uploadActive() const { return m_uploadActive; }

    void onAddAttachment();
    void onDeleteAttachment();
    void onIncludeScreenshotClicked();
    void onIncludeEmailClicked();
    void onBtnSendClicked();
    void controlTextDidChange();

    // The form's controls, for the keyboard and for tests.
    QWidget *view() const { return m_view; }
    QPlainTextEdit *messageField() const { return m_edtMessage; }
    QLineEdit *emailField() const { return m_edtEmail; }
    QCheckBox *includeEmailButton() const { return m_cbIncludeEmail; }
    QCheckBox *includeScreenshotButton() const { return m_cbIncludeScreenshot; }
    KWTokenField *attachmentsField() const { return m_tvAttachments; }
    QPushButton *sendButton() const { return m_btnSend; }
    QToolButton *deleteAttachmentButton() const { return m_btnDeleteAttachment; }
    QLabel *errorLabel() const { return m_lblError; }
    QLabel *titleLabel() const { return m_lblTitle; }

    // Popover delegate.
    void popoverDidClose(VLPopover *popover) override;
    // Token field delegate.
    void tokenFieldSelectionDidChange(KWTokenField *field) override;
    void tokenFieldDeleteRepresentedObjects(KWTokenField *field,
                                            const QList<KWTokenItemRepresentedObject *> &objects) override;
    void tokenFieldDeleteTokenWithRepresentedObject(KWTokenField *field, KWTokenItemRepresentedObject *object) override;
    std::optional<bool> tokenFieldAcceptDragOperation(KWTokenField *field, const QMimeData &data) override;
    void tokenFieldDidPerformDragOperation(KWTokenField *field, const QMimeData &data) override;

private:
    void buildView();
    void refreshControls();
    void updateTokenField();
    void removeAttachments(const QList<KWTokenItemRepresentedObject *> &objects);
    using FeedbackBody = std::pair<QByteArray, QString>;
    void upload(const QUrl &service, const QString &boundary, const QByteArray &body, const QString &errorText);
    void uploadDidFinish(QNetworkReply *reply);
    void didSend();
    void reportError(const QString &description);
    void reportError2(const QString &text);
    void stopProgress();

    std::unique_ptr<VLFeedbackPopover> m_popover;
    QWidget *m_view = nullptr;
    int m_type = Happy;
    QList<std::shared_ptr<OBFeedbackAttachmentItem>> m_attachments;
    QImage m_screenShot;
    std::shared_ptr<OBFeedbackAttachmentItem> m_screenShotItem;
    bool m_uploadActive = false;
    std::unique_ptr<QNetworkAccessManager> m_session;
    QPointer<QNetworkReply> m_uploadTask;
    std::unique_ptr<QTemporaryDir> m_sendFolder;
    std::unique_ptr<QFutureWatcher<FeedbackBody>> m_bodyWatcher;

    QLabel *m_lblTitle = nullptr;
    QLabel *m_ivSmiley = nullptr;
    QLabel *m_lblDescription = nullptr;
    QPlainTextEdit *m_edtMessage = nullptr;
    QLineEdit *m_edtEmail = nullptr;
    QCheckBox *m_cbIncludeEmail = nullptr;
    QCheckBox *m_cbIncludeScreenshot = nullptr;
    QScrollArea *m_attachmentsScroll = nullptr;
    KWTokenField *m_tvAttachments = nullptr;
    QLabel *m_hlAttachments = nullptr;
    QToolButton *m_btnAddAttachment = nullptr;
    QToolButton *m_btnDeleteAttachment = nullptr;
    QPushButton *m_btnSend = nullptr;
    QProgressBar *m_progressIndicator = nullptr;
    QLabel *m_lblError = nullptr;
};
