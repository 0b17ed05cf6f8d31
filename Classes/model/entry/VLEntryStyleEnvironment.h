// What the entries' formatting needs of the document around them: the
// current view's display configuration, the style manager's custom styles,
// the dragged style of a drop, and the reading of archived styles so that
// decoded styles belong to the document. The document installs one for
// itself; without one, entries format only what they hold.
#pragma once

#include "VLEntryStyle.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

class VLDocument;
class VLEntryDisplayConfig;

class VLEntryStyleEnvironment
{
public:
    virtual ~VLEntryStyleEnvironment() = default;

    // The display configuration of the view on screen; none without a view.
    virtual VLEntryDisplayConfig *currentConfig() const = 0;
    // styleWithName: of the style manager; none when it has no such style.
    virtual VLEntryStylePtr styleWithName(const QString &name) const = 0;
    // addCustomStyle: files the style as a custom style and answers its key;
    // an empty text when a custom style of that key exists (nothing added).
    virtual QString addCustomStyle(const VLEntryStylePtr &style) = 0;
    // The first of the document controller's dragged items when it is a style.
    virtual VLEntryStylePtr draggedStyle() const { return nullptr; }
    // Decodes an archive made by the entries (a style, or a dictionary of
    // styles) for this document. None for data that is no such archive.
    virtual QVariant unarchiveStyleData(const QByteArray &data) const { return decodeStyleData(data); }
    // Reads such an archive with the shared class registry; none when damaged.
    static QVariant decodeStyleData(const QByteArray &data);

    // The environment of a document; none when it installed none.
    static VLEntryStyleEnvironment *environmentForDocument(const VLDocument *document);
    // Installs (or with none removes) a document's environment, not owned.
    static void setEnvironmentForDocument(const VLDocument *document, VLEntryStyleEnvironment *environment);
};
