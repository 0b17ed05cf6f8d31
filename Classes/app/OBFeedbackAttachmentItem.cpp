#include "OBFeedbackAttachmentItem.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QStyle>

OBFeedbackAttachmentItem::OBFeedbackAttachmentItem(const QUrl &url)
{
    setUrl(url);
}

void OBFeedbackAttachmentItem::setUrl(const QUrl &url)
{
    m_url = url;
    m_icon = QImage();
    if (url.isEmpty())
        return;
    const QString path = url.toLocalFile();
    const QFileInfo info(path);
    QIcon icon;
    if (info.isDir()) {
        icon = QIcon::fromTheme(QStringLiteral("folder"));
        if (icon.isNull() && QApplication::style())
            icon = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    } else {
        const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        if (icon.isNull() && QApplication::style())
            icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    }
    if (!icon.isNull())
        m_icon = icon.pixmap(QSize(16, 16), 2.0).toImage();
}

QString OBFeedbackAttachmentItem::tokenTitle() const
{
    return m_url.fileName();
}
