// One item of the news feed: what an RSS item says, with its publication
// date as a plan date (minutes).
#pragma once

#include "VLDateTime.h"

#include <QString>
#include <QVariantMap>

class VLNewsFeedItem
{
public:
    VLNewsFeedItem() = default;
    // Element name to value ("title", "description", "link", "guid" as text,
    // "pubDate" as a QDateTime); names match whatever their case, others are
    // ignored. A missing or invalid date leaves date 0, so undated items sort
    // after dated ones.
    explicit VLNewsFeedItem(const QVariantMap &dictionary);

    QString title;
    QString desc;
    QString link;
    QString guid;
    VLDateTime date = 0;
};
