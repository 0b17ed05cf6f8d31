// What the cell, bar and box styles share: the document they belong to, the
// named style that owns them (their parent), the switches that say whether a
// change registers undo and posts, the style type whose defaults a reset
// restores, and the attention colour that marked rows are drawn in.
//
// A style's document is the project of the document: it gives the undo
// manager, the current view and, as notification object, the document
// itself. Without one, changes register nothing and post nothing.
#pragma once

#include "VLCoding.h"
#include "VLEntryStyle.h"

#include <QtGui/QColor>

#include <functional>

class VLArchiveDecoder;
class VLProject;
class VLStyle;
class VLUndoManager;

class VLStyleComponent : public VLEntryStyle, public VLCoding, public std::enable_shared_from_this<VLStyleComponent>
{
public:
    VLStyleComponent();
    ~VLStyleComponent() override;

    VLProject *document() const { return m_document; }
    void setDocument(VLProject *document) { m_document = document; }
    // The document's undo manager; none without a document.
    VLUndoManager *undoManager() const;
    VLStyle *parent() const { return m_parent; }
    void setParent(VLStyle *parent) { m_parent = parent; }

    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    QString defaultStyleName() const { return m_defaultStyleName; }
    void setDefaultStyleName(const QString &name) { m_defaultStyleName = name; }

    QColor attentionColor() const { return m_attentionColor; }
    virtual void setAttentionColor(const QColor &color) { m_attentionColor = color; }
    bool useAttentionColor() const { return m_useAttentionColor; }
    virtual void setUseAttentionColor(bool use) { m_useAttentionColor = use; }

    virtual void changeFontFamily(const QString &family) = 0;
    // Posts the style's change notification (when notify is on and the
    // style belongs to a document).
    virtual void changed() = 0;

protected:
    // Registers the inverse with the document's undo manager and names the
    // step (an empty key leaves the name alone). The style stays alive while
    // the undo record holds it. Unless `always`, only while registerUndo is on.
    void registerInverse(std::function<void()> inverse, const QString &actionKey, bool always = false);
    // Posts with the document as object and the style under the user-info key;
    // `always` ignores the notify switch (inverses of resets post regardless).
    void postChange(const QString &name, const QString &userInfoKey, bool always = false);
    const void *notificationObject() const;

    // The document the decoder reads for, when it reads a native file.
    static VLProject *documentOfDecoder(VLArchiveDecoder &coder);
    // The colour painted behind a translucent colour: the current view's
    // background, white without one.
    QColor viewBackgroundColor() const;
    QColor effectiveColorFor(const QColor &color) const;

private:
    VLProject *m_document = nullptr; // not owned
    VLStyle *m_parent = nullptr; // not owned; the owner sets and clears it
    bool m_registerUndo = true;
    bool m_notify = true;
    bool m_useAttentionColor = false;
    QString m_defaultStyleName;
    QColor m_attentionColor;
};
