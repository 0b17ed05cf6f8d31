#include "VLSharingService.h"

#include "VLLocalizedString.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Sends the files as attachments of a new message in the desktop's e-mail
// program.
class VLEmailSharingService final : public VLSharingService
{
public:
    explicit VLEmailSharingService(QString program) : m_program(std::move(program)) {}

    QString title() const override
    {
        return VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("VLShareByEmail"),
                                 QStringLiteral("Email"));
    }
    QString iconName() const override { return QStringLiteral("mail-message-new"); }
    bool canPerformWithItems(const QStringList &files) const override
    {
        // Any files: the menu asks with a sample name before a copy exists.
        return !files.isEmpty();
    }
    void performWithItems(const QStringList &files) override
    {
        setAttachmentFileURLs(files);
        QStringList arguments;
        for (const QString &file : files)
            arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
        // The program hands the files to the mail program and ends at once;
        // the attachments must stay readable until then.
        auto *process = new QProcess;
        QObject::connect(process, &QProcess::finished, process, [this, process](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            if (status == QProcess::NormalExit && code == 0)
                reportShared();
            else
                reportFailed(QString::fromLocal8Bit(process->readAllStandardError()).trimmed());
        });
        QObject::connect(process, &QProcess::errorOccurred, process, [this, process](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            process->deleteLater();
            reportFailed(process->errorString());
        });
        process->start(m_program, arguments);
    }

private:
    QString m_program;
};

std::vector<std::unique_ptr<VLSharingService>> &services()
{
    static std::vector<std::unique_ptr<VLSharingService>> list = [] {
        std::vector<std::unique_ptr<VLSharingService>> made;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (!program.isEmpty())
            made.push_back(std::make_unique<VLEmailSharingService>(program));
        return made;
    }();
    return list;
}

} // namespace

std::vector<VLSharingService *> VLSharingService::sharingServicesForItems(const QStringList &files)
{
    std::vector<VLSharingService *> usable;
    for (const auto &service : services())
        if (service->canPerformWithItems(files))
            usable.push_back(service.get());
    return usable;
}

VLSharingService *VLSharingService::registerService(std::unique_ptr<VLSharingService> service, bool first)
{
    VLSharingService *added = service.get();
    auto &list = services();
    list.insert(first ? list.begin() : list.end(), std::move(service));
    return added;
}

void VLSharingService::unregisterService(VLSharingService *service)
{
    auto &list = services();
    list.erase(std::remove_if(list.begin(), list.end(), [service](const auto &item) { return item.get() == service; }),
               list.end());
}

void VLSharingService::reportShared()
{
    if (m_delegate)
        m_delegate->sharingServiceDidShareItems(this, m_attachments);
}

void VLSharingService::reportFailed(const QString &reason)
{
    if (m_delegate)
        m_delegate->sharingServiceDidFailToShareItems(this, m_attachments, reason);
}
