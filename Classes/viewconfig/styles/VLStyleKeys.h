// Keys of the named styles that are not entry types (the entry-type keys,
// "VLTaskTypeNormal" and the others, live with their entities), the prefix of
// custom style keys, and the notifications and archive keys shared by the
// cell, bar and box styles.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

inline const QString VLHeaderStyleTypeKey = QStringLiteral("VLHeaderStyleType");
inline const QString VLSummaryTitleStyleTypeKey = QStringLiteral("VLSummaryTitleStyleType");
inline const QString VLSummaryLabelStyleTypeKey = QStringLiteral("VLSummaryLabelStyleType");
inline const QString VLTaskAssignmentsStyleTypeKey = QStringLiteral("VLTaskAssignmentsStyleType");
inline const QString VLResourceAssignmentsStyleTypeKey = QStringLiteral("VLResourceAssignmentsStyleType");
// The usage-detail cells' style type: no standard style of its own.
inline const QString VLUsageStyleTypeKey = QStringLiteral("VLUsageStyleType");

inline const QString VLCustomStyleKeyPrefix = QStringLiteral("VLCustomStyle");

// The thirteen standard style keys in the order the style manager offers them.
QStringList standardStyleKeys();
// Whether the key names a custom style: it holds the custom prefix anywhere.
// Styles, lookups and additions all use this one test, so that a style filed
// as custom is also found as custom.
bool isCustomStyleKey(const QString &key);
// "VLCustomStyle" followed by a new UUID string.
QString newCustomStyleKey();

// Posted with the document as object when a header, summary-graph title or
// summary-graph label style changed; views that show them observe these.
inline const QString VLHeaderStyleDidChangedNotification = QStringLiteral("VLHeaderStyleDidChanged");
inline const QString VLSummaryTitleStyleDidChangedNotification = QStringLiteral("VLSummaryTitleStyleDidChanged");
inline const QString VLSummaryLabelStyleDidChangedNotification = QStringLiteral("VLSummaryLabelStyleDidChanged");

inline const QString VLUndoActionStringTable = QStringLiteral("VLUndoActionStrings");
inline const QString VLEntryTypesStringTable = QStringLiteral("VLEntryTypesStrings");
inline const QString VLLibrariesStringTable = QStringLiteral("VLLibrariesStrings");
