// The desktop's ways of handing a file to another program ("sharing"): a
// list of services, each with a title and an icon name, that take files and
// report back when they have taken them or failed.
//
// The desktop offers one service where its tools are installed: sending the
// files as e-mail attachments through xdg-email, started with its arguments
// as a list (never through a shell), so a file name cannot change the
// command. Further services can be registered (tests register their own).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class VLSharingService;

// Told by a service when it has handed the files on or could not.
class VLSharingServiceDelegate
{
public:
    virtual ~VLSharingServiceDelegate() = default;
    virtual void sharingServiceDidShareItems(VLSharingService *service, const QStringList &files) = 0;
    virtual void sharingServiceDidFailToShareItems(
        VLSharingService *service, const QStringList &files, const QString &reason) = 0;
};

class VLSharingService
{
public:
    virtual ~VLSharingService() = default;

    // The services that can take the files, in the order they are offered.
    // The list is made on first use; the services live as long as the
    // program.
    static std::vector<VLSharingService *> sharingServicesForItems(const QStringList &files);
    // Adds a service to the list (before the desktop's own when first is
    // set); the list owns it.
    static VLSharingService *registerService(std::unique_ptr<VLSharingService> service, bool first = false);
    // Removes a registered service (for tests).
    static void unregisterService(VLSharingService *service);

    virtual QString title() const = 0;
    // A freedesktop icon name.
    virtual QString iconName() const { return QString(); }
    virtual bool canPerformWithItems(const QStringList &files) const = 0;
    // Hands the files on; the delegate hears how it went (possibly later).
    virtual void performWithItems(const QStringList &files) = 0;

    void setDelegate(VLSharingServiceDelegate *delegate) { m_delegate = delegate; }
    VLSharingServiceDelegate *delegate() const { return m_delegate; }
    // The files of the last performWithItems().
    QStringList attachmentFileURLs() const { return m_attachments; }

protected:
    void setAttachmentFileURLs(const QStringList &files) { m_attachments = files; }
    void reportShared();
    void reportFailed(const QString &reason);

private:
    VLSharingServiceDelegate *m_delegate = nullptr;
    QStringList m_attachments;
};
