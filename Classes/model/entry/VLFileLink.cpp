#include "VLFileLink.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace
{

const VLStartupAction fileLinkArchiveClasses(
    [] { VLArchiveClassRegistry::shared().registerClass<VLFileLink>(QStringLiteral("VLFileLink")); });

} // namespace

VLFileLink::VLFileLink(const QString &path, bool embed)
{
    if (embed) {
        embeddFile(path);
    } else {
        setPath(path);
        m_data = QByteArray();
    }
    validateLink();
}

void VLFileLink::embeddFile(const QString &path)
{
    setPath(path);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        // Nothing could be read: calling the link valid would only show a
        // working attachment that cannot be opened.
        m_data = QByteArray();
        validateLink();
        return;
    }
    QByteArray content = file.readAll();
    if (content.isNull())
        content = QByteArray(0, '\0');
    m_data = content;
    m_linkValid = true;
}

void VLFileLink::validateLink()
{
    if (!m_data.isNull()) {
        m_linkValid = true;
        return;
    }
    m_linkValid = !m_path.isEmpty() && QFileInfo(m_path).isFile();
}

void VLFileLink::setPath(const QString &path)
{
    m_path = path;
    if (path.isNull()) {
        m_fileName = QString();
        return;
    }
    m_fileName = QFileInfo(path).fileName();
    validateLink();
}

void VLFileLink::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLFileLinkFileNameKey, m_fileName);
    coder.encodeString(VLFileLinkPathKey, m_path);
    coder.encodeData(VLFileLinkDataKey, m_data);
}

void VLFileLink::initWithCoder(VLArchiveDecoder &coder)
{
    m_fileName = coder.decodeString(VLFileLinkFileNameKey);
    m_path = coder.decodeString(VLFileLinkPathKey);
    m_data = coder.decodeData(VLFileLinkDataKey);
    validateLink();
}
