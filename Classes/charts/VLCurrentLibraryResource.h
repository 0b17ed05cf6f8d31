// The resource the user is working with, for the document's summary-graph
// areas: the automatic resource usage graph follows it. Posted with the
// document as object; the user info names the resource under "VLResource",
// or is empty when no resource is current.
#pragma once

#include <QtCore/QString>

class VLDocument;
class VLResource;
struct VLNotification;

inline const QString VLCurrentLibraryResourceDidChangeNotification =
    QStringLiteral("VLCurrentLibraryResourceDidChange");

void VLPostCurrentLibraryResourceDidChange(VLDocument *document, VLResource *resource);
// The resource a posting names; none when it names none.
VLResource *VLCurrentLibraryResourceOf(const VLNotification &notification);
