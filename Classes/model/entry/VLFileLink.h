// A file attached to a task: either linked by its path or embedded with its
// content, so that the document carries it. Whether it can be opened is
// recomputed (validateLink) rather than stored, so that a linked file missing
// on another machine shows as a broken attachment.
#pragma once

#include "VLCoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

inline const QString VLFileLinkFileNameKey = QStringLiteral("VLFileLinkFileName");
inline const QString VLFileLinkPathKey = QStringLiteral("VLFileLinkPath");
inline const QString VLFileLinkDataKey = QStringLiteral("VLFileLinkData");

class VLFileLink : public VLCoding
{
public:
    VLFileLink() = default;
    // initWithFile:embedd:
    VLFileLink(const QString &path, bool embed);

    // Links the path and reads the file's content into the link. Valid when
    // the content could be read; otherwise as a plain link to the path.
    void embeddFile(const QString &path);
    // Valid with embedded content, or when a file exists at the path.
    void validateLink();
    bool isLinkValid() const { return m_linkValid; }
    bool isEmbedded() const { return !m_data.isNull(); }

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QString path() const { return m_path; }
    // A null path also clears the file name and leaves the validity alone;
    // any other path takes its last component as the file name and is checked.
    void setPath(const QString &path);
    QByteArray data() const { return m_data; }
    void setData(const QByteArray &data) { m_data = data; }

    QString archiveClassName() const override { return QStringLiteral("VLFileLink"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    QString m_fileName;
    QString m_path;
    QByteArray m_data;
    bool m_linkValid = false;
};
