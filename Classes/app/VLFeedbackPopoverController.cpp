#include "VLFeedbackPopoverController.h"

#include "VLDefaults.h"
#include "VLDrawingExtensions.h"
#include "VLMiniToolbarButton.h"
#include "VLNewsDrawing.h"
#include "VLNewsServiceFields.h"
#include "VLSharedColors.h"
#include "VLShellServices.h"
#include "VLSmallSystemFont.h"
#include "VLStringExtensions.h"
#include "VLStringTables.h"
#include "VLUserDefaults.h"
#include "VLZipWriter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

VLFeedbackPopoverController *g_sharedFeedbackController = nullptr;

const QString feedbackScreenshotName = QStringLiteral("velaro_screenshot.jpg");
constexpr int feedbackContentWidth = 380;

QString feedbackText(const char *key)
{
    return VLStringTables::localizedString(QStringLiteral("VLFeedbackPopoverStrings"), QLatin1String(key));
}

// A header parameter's value as browsers send it in a form: UTF-8 with the
// quote and line ends percent-encoded, so a file name cannot end the
// parameter or start a header of its own.
QByteArray feedbackHeaderValue(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    bytes.replace('"', "%22");
    bytes.replace('\r', "%0D");
    bytes.replace('\n', "%0A");
    return bytes;
}

// The smiley of a kind of feedback, drawn in the text colour.
QPixmap feedbackSmiley(int type, qreal ratio)
{
    const qreal side = 32;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(VLTextColor(), 2));
    painter.drawEllipse(QRectF(2, 2, side - 4, side - 4));
    if (type == VLFeedbackPopoverController::Happy || type == VLFeedbackPopoverController::Sad) {
        painter.setBrush(VLTextColor());
        painter.drawEllipse(QPointF(11.5, 12.5), 1.6, 1.6);
        painter.drawEllipse(QPointF(20.5, 12.5), 1.6, 1.6);
        painter.setBrush(Qt::NoBrush);
        QPainterPath mouth;
        if (type == VLFeedbackPopoverController::Happy) {
            mouth.moveTo(10, 19);
            mouth.quadTo(16, 25, 22, 19);
        } else {
            mouth.moveTo(10, 23);
            mouth.quadTo(16, 17, 22, 23);
        }
        painter.drawPath(mouth);
    } else {
        QFont font = painter.font();
        font.setPixelSize(18);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QStringLiteral("?"));
    }
    return pixmap;
}

QIcon feedbackSignIcon(bool plus)
{
    return VLNewsDrawnIcon(QSize(16, 16), [plus](QPainter &painter) {
        painter.setPen(QPen(VLTextColor(), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(4, 8), QPointF(12, 8));
        if (plus)
            painter.drawLine(QPointF(8, 4), QPointF(8, 12));
    });
}

} // namespace

VLFeedbackPopoverController *VLFeedbackPopoverController::showForButton(QWidget *button, int type)
{
    if (!g_sharedFeedbackController)
        g_sharedFeedbackController = new VLFeedbackPopoverController;
    g_sharedFeedbackController->show(button, type);
    return g_sharedFeedbackController;
}

VLFeedbackPopoverController *VLFeedbackPopoverController::sharedFeedbackController()
{
    return g_sharedFeedbackController;
}

VLFeedbackPopoverController::VLFeedbackPopoverController()
{
    buildView();
    m_popover = std::make_unique<VLFeedbackPopover>(m_view);
    m_popover->setBehavior(VLPopoverBehaviorSemitransient);
    m_popover->setCanBecomeKey(true);
    m_popover->setDelegate(this);
}

VLFeedbackPopoverController::~VLFeedbackPopoverController()
{
    if (g_sharedFeedbackController == this)
        g_sharedFeedbackController = nullptr;
    // Destroying the controller cancels a send that is still running.
    if (m_uploadTask) {
        QNetworkReply *task = m_uploadTask;
        m_uploadTask = nullptr;
        task->disconnect();
        task->abort();
        task->deleteLater();
    }
    // A body still being made writes into the send's folder: it ends
    // before the folder goes.
    if (m_bodyWatcher) {
        m_bodyWatcher->disconnect();
        m_bodyWatcher->waitForFinished();
    }
    if (m_popover) {
        m_popover->setDelegate(nullptr);
        m_popover->close();
    }
}

void VLFeedbackPopoverController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLFeedbackPopover"));
    auto *layout = new QVBoxLayout(m_view);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    m_ivSmiley = new QLabel(m_view);
    m_ivSmiley->setFixedSize(32, 32);
    m_lblTitle = new QLabel(m_view);
    QFont titleFont = m_lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    m_lblTitle->setFont(titleFont);
    header->addWidget(m_ivSmiley);
    header->addWidget(m_lblTitle, 1);
    layout->addLayout(header);

    m_lblDescription = new QLabel(feedbackText("Description"), m_view);
    m_lblDescription->setWordWrap(true);
    m_lblDescription->setFont(VLSmallSystemFont());
    QPalette secondary = m_lblDescription->palette();
    secondary.setColor(QPalette::WindowText, VLSecondaryTextColor());
    m_lblDescription->setPalette(secondary);
    layout->addWidget(m_lblDescription);

    m_edtMessage = new QPlainTextEdit(m_view);
    m_edtMessage->setPlaceholderText(feedbackText("MessagePlaceholder"));
    m_edtMessage->setAccessibleName(feedbackText("MessagePlaceholder"));
    m_edtMessage->setTabChangesFocus(true);
    m_edtMessage->setFixedHeight(110);
    layout->addWidget(m_edtMessage);

    m_cbIncludeEmail = new QCheckBox(feedbackText("IncludeEmail"), m_view);
    layout->addWidget(m_cbIncludeEmail);
    m_edtEmail = new QLineEdit(m_view);
    m_edtEmail->setPlaceholderText(feedbackText("EmailPlaceholder"));
    m_edtEmail->setAccessibleName(feedbackText("IncludeEmail"));
    layout->addWidget(m_edtEmail);

    auto *attachmentsTitle = new QLabel(feedbackText("Attachments"), m_view);
    attachmentsTitle->setFont(VLSmallSystemFont());
    layout->addWidget(attachmentsTitle);
    auto *attachmentsRow = new QHBoxLayout;
    attachmentsRow->setSpacing(6);
    m_attachmentsScroll = new QScrollArea(m_view);
    // The field sizes itself to its rows; the area scrolls it. The field,
    // not the area, is the stop of the Tab chain.
    m_attachmentsScroll->setFocusPolicy(Qt::NoFocus);
    m_attachmentsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_attachmentsScroll->setFixedHeight(56);
    m_tvAttachments = new KWTokenField;
    m_tvAttachments->setPlaceholderString(feedbackText("AttachmentsPlaceholder"));
    m_tvAttachments->setAcceptedPBoardType(QStringLiteral("text/uri-list"));
    m_tvAttachments->setDelegate(this);
    m_tvAttachments->setAccessibleName(feedbackText("Attachments"));
    m_attachmentsScroll->setWidget(m_tvAttachments);
    attachmentsRow->addWidget(m_attachmentsScroll, 1);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    m_btnAddAttachment = new VLMiniToolbarButton(QRect(0, 0, 24, 22), m_view);
    m_btnAddAttachment->setIcon(feedbackSignIcon(true));
    m_btnAddAttachment->setToolTip(feedbackText("AddAttachmentTooltip"));
    m_btnAddAttachment->setAccessibleName(feedbackText("AddAttachmentTooltip"));
    m_btnAddAttachment->setFocusPolicy(Qt::StrongFocus);
    m_btnDeleteAttachment = new VLMiniToolbarButton(QRect(0, 0, 24, 22), m_view);
    m_btnDeleteAttachment->setIcon(feedbackSignIcon(false));
    m_btnDeleteAttachment->setToolTip(feedbackText("DeleteAttachmentTooltip"));
    m_btnDeleteAttachment->setAccessibleName(feedbackText("DeleteAttachmentTooltip"));
    m_btnDeleteAttachment->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(m_btnAddAttachment);
    buttons->addWidget(m_btnDeleteAttachment);
    buttons->addStretch();
    attachmentsRow->addLayout(buttons);
    layout->addLayout(attachmentsRow);
    m_hlAttachments = new QLabel(feedbackText("MoreAttachments"), m_view);
    m_hlAttachments->setObjectName(QStringLiteral("VLFeedbackMoreAttachments"));
    // Its room is kept, so the popover need not grow while it is shown.
    QSizePolicy hintPolicy = m_hlAttachments->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    m_hlAttachments->setSizePolicy(hintPolicy);
    m_hlAttachments->setFont(VLSmallSystemFont());
    m_hlAttachments->hide();
    layout->addWidget(m_hlAttachments);

    m_cbIncludeScreenshot = new QCheckBox(feedbackText("IncludeScreenshot"), m_view);
    layout->addWidget(m_cbIncludeScreenshot);

    m_lblError = new QLabel(m_view);
    m_lblError->setWordWrap(true);
    QPalette errorPalette = m_lblError->palette();
    errorPalette.setColor(QPalette::WindowText, QColor(190, 30, 30));
    m_lblError->setPalette(errorPalette);
    // Room for the error is kept, so that the popover need not grow while
    // it is shown.
    m_lblError->setMinimumHeight(2 * m_lblError->fontMetrics().lineSpacing());
    m_lblError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_lblError);

    auto *footer = new QHBoxLayout;
    m_progressIndicator = new QProgressBar(m_view);
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->setFixedSize(64, 8);
    m_progressIndicator->hide();
    footer->addWidget(m_progressIndicator);
    footer->addStretch();
    m_btnSend = new QPushButton(feedbackText("Send"), m_view);
    m_btnSend->setDefault(true);
    m_btnSend->setAutoDefault(true);
    footer->addWidget(m_btnSend);
    layout->addLayout(footer);

    QWidget::setTabOrder(m_edtMessage, m_cbIncludeEmail);
    QWidget::setTabOrder(m_cbIncludeEmail, m_edtEmail);
    QWidget::setTabOrder(m_edtEmail, m_tvAttachments);
    QWidget::setTabOrder(m_tvAttachments, m_btnAddAttachment);
    QWidget::setTabOrder(m_btnAddAttachment, m_btnDeleteAttachment);
    QWidget::setTabOrder(m_btnDeleteAttachment, m_cbIncludeScreenshot);
    QWidget::setTabOrder(m_cbIncludeScreenshot, m_btnSend);

    QObject::connect(m_edtMessage, &QPlainTextEdit::textChanged, m_view, [this] { controlTextDidChange(); });
    QObject::connect(m_edtEmail, &QLineEdit::textChanged, m_view, [this] { controlTextDidChange(); });
    QObject::connect(m_cbIncludeEmail, &QCheckBox::clicked, m_view, [this] { onIncludeEmailClicked(); });
    QObject::connect(m_cbIncludeScreenshot, &QCheckBox::clicked, m_view, [this] { onIncludeScreenshotClicked(); });
    QObject::connect(m_btnAddAttachment, &QToolButton::clicked, m_view, [this] { onAddAttachment(); });
    QObject::connect(m_btnDeleteAttachment, &QToolButton::clicked, m_view, [this] { onDeleteAttachment(); });
    QObject::connect(m_btnSend, &QPushButton::clicked, m_view, [this] { onBtnSendClicked(); });

    m_view->setFixedWidth(feedbackContentWidth);
    m_cbIncludeScreenshot->setChecked(true);
    m_cbIncludeEmail->setChecked(false);
    m_edtEmail->setEnabled(false);
    m_btnSend->setEnabled(false);
}

void VLFeedbackPopoverController::show(QWidget *button, int type)
{
    // The picture is taken now, while the main window shows what the user
    // means, but only written out if the user attaches it and sends.
    m_screenShot = QImage();
    VLShellServices *services = VLShellServices::shared();
    if (QWidget *window = services ? services->mainDocumentWindow() : nullptr)
        m_screenShot = window->window()->grab().toImage();
    m_screenShotItem = std::make_shared<OBFeedbackAttachmentItem>(QUrl::fromLocalFile(
        QDir(QDir::tempPath()).filePath(feedbackScreenshotName)));

    m_attachments.clear();
    m_hlAttachments->hide();
    m_type = type;
    static const char *const titles[] = {"HappyTitle", "SadTitle", "SupportTitle"};
    const int kind = type == Happy || type == Sad ? type : Support;
    m_lblTitle->setText(feedbackText(titles[kind]));
    QPixmap smiley = feedbackSmiley(kind, m_view->devicePixelRatioF() > 1.0 ? m_view->devicePixelRatioF() : 2.0);
    m_ivSmiley->setPixmap(smiley);
    m_ivSmiley->setAccessibleName(feedbackText(titles[kind]));
    m_lblDescription->setText(feedbackText(kind == Support ? "SupportDescription" : "Description"));
    // A support request is answered by e-mail, so the address is required.
    m_edtEmail->setEnabled(kind == Support);
    m_cbIncludeEmail->setChecked(kind == Support);
    m_cbIncludeEmail->setEnabled(kind != Support);

    m_edtMessage->clear();
    m_edtEmail->clear();
    m_cbIncludeScreenshot->setChecked(false);
    m_cbIncludeScreenshot->setEnabled(!m_screenShot.isNull());
    m_btnSend->setEnabled(false);
    m_btnDeleteAttachment->setEnabled(false);
    m_lblError->clear();
    updateTokenField();
    m_view->adjustSize();
    m_view->resize(feedbackContentWidth, m_view->sizeHint().height());
    m_popover->showRelativeToRect(QRect(), button, VLPopoverEdgeBelow);
    m_edtMessage->setFocus();
}

bool VLFeedbackPopoverController::popoverVisible() const
{
    return m_popover && m_popover->isShown();
}

void VLFeedbackPopoverController::hidePopover()
{
    if (popoverVisible())
        m_popover->close();
}

void VLFeedbackPopoverController::popoverDidClose(VLPopover *)
{
    // Every opening after a close starts from a fresh form; the controller
    // goes once the popover has finished calling it.
    if (g_sharedFeedbackController == this) {
        g_sharedFeedbackController = nullptr;
        QTimer::singleShot(0, qApp, [this] { delete this; });
    }
}

void VLFeedbackPopoverController::controlTextDidChange()
{
    bool enabled = !isNullOrEmpty(m_edtMessage->toPlainText());
    if (enabled && m_type != Happy && m_type != Sad) {
        const QString email = m_edtEmail->text().trimmed();
        enabled = !email.isEmpty() && isValidEmail(email);
    }
    m_btnSend->setEnabled(enabled && !m_uploadActive);
}

void VLFeedbackPopoverController::refreshControls()
{
    m_btnDeleteAttachment->setEnabled(!m_tvAttachments->selectedIndexes().empty());
    m_hlAttachments->setVisible(m_tvAttachments->height() > m_attachmentsScroll->viewport()->height());
}

void VLFeedbackPopoverController::updateTokenField()
{
    KWTokenField::ObjectList objects;
    for (const auto &item : std::as_const(m_attachments))
        objects.append(item);
    m_tvAttachments->setObjectValue(objects);
    refreshControls();
}

void VLFeedbackPopoverController::addAttachments(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            m_attachments.append(std::make_shared<OBFeedbackAttachmentItem>(url));
    }
    updateTokenField();
}

void VLFeedbackPopoverController::onAddAttachment()
{
    auto *panel = new QFileDialog(m_popover->popoverWindow() ? m_popover->popoverWindow() : m_view,
                                  feedbackText("ChooseAttachments"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::ExistingFiles);
    panel->setWindowModality(Qt::WindowModal);
    QObject::connect(panel, &QFileDialog::urlsSelected, m_view, [this](const QList<QUrl> &urls) { addAttachments(urls); });
    panel->open();
}

void VLFeedbackPopoverController::removeAttachments(const QList<KWTokenItemRepresentedObject *> &objects)
{
    bool screenshotRemoved = false;
    m_attachments.removeIf([&](const std::shared_ptr<OBFeedbackAttachmentItem> &item) {
        if (!objects.contains(item.get()))
            return false;
        screenshotRemoved = screenshotRemoved || item == m_screenShotItem;
        return true;
    });
    if (screenshotRemoved)
        m_cbIncludeScreenshot->setChecked(false);
    updateTokenField();
}

void VLFeedbackPopoverController::onDeleteAttachment()
{
    const QList<KWTokenItemRepresentedObject *> selected = m_tvAttachments->selectedRepresentedObjects();
    if (!selected.isEmpty())
        removeAttachments(selected);
}

void VLFeedbackPopoverController::onIncludeScreenshotClicked()
{
    if (!m_screenShotItem)
        return;
    m_attachments.removeAll(m_screenShotItem);
    if (m_cbIncludeScreenshot->isChecked()) {
        m_attachments.append(m_screenShotItem);
        updateTokenField();
        m_tvAttachments->scrollRepresentedObjectIntoView(m_screenShotItem.get());
    } else {
        updateTokenField();
    }
}

void VLFeedbackPopoverController::onIncludeEmailClicked()
{
    if (m_cbIncludeEmail->isChecked()) {
        m_edtEmail->setEnabled(true);
        m_edtEmail->setFocus();
    } else {
        m_edtEmail->setEnabled(false);
        m_edtEmail->clear();
    }
    controlTextDidChange();
}

void VLFeedbackPopoverController::tokenFieldSelectionDidChange(KWTokenField *)
{
    refreshControls();
}

void VLFeedbackPopoverController::tokenFieldDeleteRepresentedObjects(KWTokenField *,
                                                                     const QList<KWTokenItemRepresentedObject *> &objects)
{
    removeAttachments(objects);
}

void VLFeedbackPopoverController::tokenFieldDeleteTokenWithRepresentedObject(KWTokenField *,
                                                                             KWTokenItemRepresentedObject *object)
{
    removeAttachments({object});
}

std::optional<bool> VLFeedbackPopoverController::tokenFieldAcceptDragOperation(KWTokenField *, const QMimeData &data)
{
    const QList<QUrl> urls = data.urls();
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
}

void VLFeedbackPopoverController::tokenFieldDidPerformDragOperation(KWTokenField *, const QMimeData &data)
{
    addAttachments(data.urls());
}

QString VLFeedbackPopoverController::generateBoundaryString()
{
    return QStringLiteral("Boundary-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
}

QString VLFeedbackPopoverController::mimeTypeForPath(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name() : QStringLiteral("application/octet-stream");
}

QString VLFeedbackPopoverController::archiveFolder(const QString &folder, const QString &archiveFolder,
                                                    QString *errorText)
{
    QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    if (name.isEmpty() || name == QLatin1String(".."))
        name = QStringLiteral("folder");
    const QString archive = QDir(archiveFolder).filePath(name + QStringLiteral(".zip"));
    // A fresh name in the send's own folder; an archive of the same name is
    // never updated in place.
    QFile::remove(archive);
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (!zip.isEmpty()) {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProgram(zip);
        process.setArguments({QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-y"), archive,
                              QStringLiteral("."), QStringLiteral("-i"), QStringLiteral("*")});
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        if (process.waitForFinished(120 * 1000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0 && QFileInfo::exists(archive))
            return archive;
        process.kill();
        process.waitForFinished(1000);
        QFile::remove(archive);
    }
    // No zip program, or it failed: our own writer.
    if (VLZipWriter::zipFolder(folder, archive, errorText))
        return archive;
    return {};
}

QByteArray VLFeedbackPopoverController::createBodyWithBoundary(const QString &boundary, const FormFields &parameters,
                                                               const QStringList &files, const QString &fieldName,
                                                               const QString &archiveFolder, QString *errorText)
{
    const QByteArray separator = "--" + boundary.toUtf8() + "\r\n";
    QByteArray body;
    for (const auto &[name, value] : parameters) {
        body += separator;
        body += "Content-Disposition: form-data; name=\"" + feedbackHeaderValue(name) + "\"\r\n\r\n";
        body += value.toUtf8() + "\r\n";
    }
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.exists())
            continue;
        QString path = info.absoluteFilePath();
        if (info.isDir()) {
            path = VLFeedbackPopoverController::archiveFolder(path, archiveFolder, errorText);
            if (path.isEmpty()) {
                if (errorText)
                    *errorText = feedbackText("ArchiveFailed").arg(info.fileName());
                return {};
            }
        }
        QFile content(path);
        if (!content.open(QIODevice::ReadOnly))
            continue;
        if (body.size() + content.size() > maximumBodySize) {
            if (errorText)
                *errorText = feedbackText("AttachmentsTooLarge");
            return {};
        }
        body += separator;
        body += "Content-Disposition: form-data; name=\"" + feedbackHeaderValue(fieldName) + "\"; filename=\""
                + feedbackHeaderValue(QFileInfo(path).fileName()) + "\"\r\n";
        body += "Content-Type: " + mimeTypeForPath(path).toUtf8() + "\r\n\r\n";
        body += content.readAll();
        body += "\r\n";
    }
    body += "--" + boundary.toUtf8() + "--\r\n";
    return body;
}

VLFeedbackPopoverController::FormFields VLFeedbackPopoverController::formFields() const
{
    VLShellServices *services = VLShellServices::shared();
    VLUserDefaults &defaults = services ? services->userDefaults() : VLUserDefaults::standardUserDefaults();
    const QUrl service(defaults.stringForKey(VLDefaultsFeedbackURLKey));
    FormFields fields{
        {VLNewsServiceFields::languageCodeField, VLNewsServiceFields::languageCode(defaults)},
        {VLNewsServiceFields::appIdentifierField, VLNewsServiceFields::applicationIdentifier()},
        {VLNewsServiceFields::macAddressField, VLNewsServiceFields::installationIdentifier(defaults, service)},
        {VLNewsServiceFields::osNameField, VLNewsServiceFields::osName()},
        {QStringLiteral("MVFeedbackType"), QString::number((m_type == Happy || m_type == Sad ? m_type : Support) + 1)},
    };
    const QString message = m_edtMessage->toPlainText();
    if (!isNullOrEmpty(message))
        fields.append({QStringLiteral("MVFeedbackMessage"), message});
    const QString email = m_edtEmail->text().trimmed();
    if (m_cbIncludeEmail->isChecked() && !email.isEmpty())
        fields.append({QStringLiteral("MVFeedbackEmail"), email});
    return fields;
}

void VLFeedbackPopoverController::onBtnSendClicked()
{
    if (m_uploadActive)
        return;
    VLShellServices *services = VLShellServices::shared();
    VLUserDefaults &defaults = services ? services->userDefaults() : VLUserDefaults::standardUserDefaults();
    const QUrl service(defaults.stringForKey(VLDefaultsFeedbackURLKey));
    if (!VLNewsServiceFields::isWebAddress(service)) {
        reportError2(feedbackText("NoService"));
        return;
    }
    m_sendFolder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("velaro-feedback-XXXXXX")));
    if (!m_sendFolder->isValid()) {
        m_sendFolder.reset();
        reportError2(feedbackText("TemporaryFolderFailed"));
        return;
    }
    QStringList files;
    for (const auto &item : std::as_const(m_attachments)) {
        if (item != m_screenShotItem) {
            files.append(item->url().toLocalFile());
            continue;
        }
        const QString path = QDir(m_sendFolder->path()).filePath(feedbackScreenshotName);
        QFile screenshot(path);
        if (screenshot.open(QIODevice::WriteOnly) && screenshot.write(jpgDataWithCompression(m_screenShot, 0.85)) > 0) {
            screenshot.close();
            files.append(path);
        }
    }
    // Packing folders and reading the files may take a while: the body is
    // made on a worker thread while the popover shows the progress.
    const QString boundary = generateBoundaryString();
    const FormFields fields = formFields();
    const QString archiveFolder = m_sendFolder->path();
    m_lblError->clear();
    m_progressIndicator->show();
    m_uploadActive = true;
    m_btnSend->setEnabled(false);
    m_bodyWatcher = std::make_unique<QFutureWatcher<FeedbackBody>>();
    QObject::connect(m_bodyWatcher.get(), &QFutureWatcherBase::finished, m_view, [this, service, boundary] {
        const FeedbackBody prepared = m_bodyWatcher->result();
        upload(service, boundary, prepared.first, prepared.second);
    });
    m_bodyWatcher->setFuture(QtConcurrent::run([boundary, fields, files, archiveFolder] {
        QString errorText;
        QByteArray body = createBodyWithBoundary(boundary, fields, files, QStringLiteral("MVFeedbackAttachments"),
                                                 archiveFolder, &errorText);
        return FeedbackBody(body, errorText);
    }));
}

void VLFeedbackPopoverController::upload(const QUrl &service, const QString &boundary, const QByteArray &body,
                                         const QString &errorText)
{
    if (body.isEmpty()) {
        m_uploadActive = false;
        m_sendFolder.reset();
        reportError2(errorText);
        return;
    }
    QNetworkRequest request(service);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("multipart/form-data; boundary=%1").arg(boundary));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(120 * 1000);
    // A session of its own, nothing kept beyond this form.
    if (!m_session)
        m_session = std::make_unique<QNetworkAccessManager>();
    QNetworkReply *task = m_session->post(request, body);
    m_uploadTask = task;
    QObject::connect(task, &QNetworkReply::finished, m_view, [this, task] { uploadDidFinish(task); });
}

void VLFeedbackPopoverController::uploadDidFinish(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_uploadTask)
        return;
    m_uploadTask = nullptr;
    m_uploadActive = false;
    // The screenshot and the archives were sent or will be made again.
    m_sendFolder.reset();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200)
        reportError2(feedbackText("SendError"));
    else if (reply->error() != QNetworkReply::NoError)
        reportError(reply->errorString());
    else
        didSend();
}

void VLFeedbackPopoverController::stopProgress()
{
    m_progressIndicator->hide();
    controlTextDidChange();
}

void VLFeedbackPopoverController::didSend()
{
    stopProgress();
    m_btnSend->setEnabled(true);
    hidePopover();
}

void VLFeedbackPopoverController::reportError(const QString &description)
{
    reportError2(description);
}

void VLFeedbackPopoverController::reportError2(const QString &text)
{
    stopProgress();
    m_lblError->setText(text);
}
