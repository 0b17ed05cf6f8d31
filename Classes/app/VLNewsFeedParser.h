// Reads the news service's RSS 2.0 document: the items at /rss/channel/item,
// newest first. The document comes from the network, so nothing in it is
// trusted: no external entity is loaded and a damaged document ends in an
// error, never in part of a list.
#pragma once

#include "VLNewsFeedItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace VLNewsFeedParser
{
// The items of the document, sorted by date, newest first (items of one date
// keep the document's order). False, with a reason in *errorText, when the
// document is not well-formed XML.
bool parse(const QByteArray &data, QList<VLNewsFeedItem> *items, QString *errorText = nullptr);

// An RSS publication date: RFC 2822 with a 24-hour clock, the day name
// optional and not checked, seconds optional, and the zone as an offset or
// one of the names RFC 822 allows (UT, GMT, Z, EST ... PDT; the one-letter
// military zones count as GMT, as RFC 2822 says they must). Invalid when
// the text is no such date.
QDateTime dateFromString(const QString &text);
} // namespace VLNewsFeedParser
