// One attachment of the feedback form, shown as a token: the file's name and
// the icon of its type.
#pragma once

#include "KWTokenItem.h"

#include <QImage>
#include <QUrl>

class OBFeedbackAttachmentItem : public KWTokenItemRepresentedObject
{
public:
    explicit OBFeedbackAttachmentItem(const QUrl &url = {});

    QUrl url() const { return m_url; }
    // Also picks the icon of the file's type (none for no address).
    void setUrl(const QUrl &url);
    QImage icon() const { return m_icon; }

    QString tokenTitle() const override;
    QImage tokenImage() const override { return m_icon; }

private:
    QUrl m_url;
    QImage m_icon;
};
