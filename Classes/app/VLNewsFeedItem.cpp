#include "VLNewsFeedItem.h"

#include <QDateTime>

VLNewsFeedItem::VLNewsFeedItem(const QVariantMap &dictionary)
{
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const QString key = it.key().toLower();
        if (key == QLatin1String("title"))
            title = it.value().toString();
        else if (key == QLatin1String("description"))
            desc = it.value().toString();
        else if (key == QLatin1String("link"))
            link = it.value().toString();
        else if (key == QLatin1String("guid"))
            guid = it.value().toString();
        else if (key == QLatin1String("pubdate")) {
            const QDateTime moment = it.value().toDateTime();
            if (moment.isValid())
                date = VLDateTimeFromDate(moment);
        }
    }
}
