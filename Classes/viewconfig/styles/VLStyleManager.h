// All styles of one document: the thirteen standard styles, one per style
// type key, and the user's custom styles. It answers style lookups by key,
// adds, copies, updates and removes custom styles with undo (a removal takes
// the entries' references to the style with it and undo gives them back),
// changes the font family of every style in one undo step, and archives the
// styles inside the native file.
//
// The project makes it on first use; its document is that project.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <functional>
#include <memory>

class VLArchiveDecoder;
class VLArchiveEncoder;
class VLEntry;
class VLEntryStyleEnvironment;
class VLProject;
class VLStyle;
class VLUndoManager;

inline const QString VLNumberOfStylesDidChangeNotification = QStringLiteral("NumberOfStylesDidChange");
inline const QString VLStylesDidChangeNotification = QStringLiteral("StylesDidChange");
inline const QString VLStyleKeyUserInfoKey = QStringLiteral("VLStyleKey");
inline const QString VLActionUserInfoKey = QStringLiteral("VLAction");

inline const QString VLStyleManagerStandardStylesKey = QStringLiteral("VLStyleManagerStandardStyles");
inline const QString VLStyleManagerCustomStylesKey = QStringLiteral("VLStyleManagerCustomStyles");

class VLStyleManager
{
public:
    using StylePtr = std::shared_ptr<VLStyle>;

    explicit VLStyleManager(VLProject *document);
    ~VLStyleManager();
    VLStyleManager(const VLStyleManager &) = delete;
    VLStyleManager &operator=(const VLStyleManager &) = delete;

    VLProject *document() const { return m_document; }
    void setDocument(VLProject *document) { m_document = document; }
    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    // ---- Lookups ----
    const QStringList &standardStyleNames() const { return m_standardStyleNames; }
    const QHash<QString, StylePtr> &standardStyles() const { return m_standardStyles; }
    QList<StylePtr> customStyles() const { return m_customStyles.values(); }
    QStringList customStyleNames() const { return m_customStyles.keys(); }
    // By name, ignoring case.
    QList<StylePtr> sortedCustomStyles() const;
    StylePtr standardStyleWithName(const QString &key) const { return m_standardStyles.value(key); }
    StylePtr customStyleWithName(const QString &key) const { return m_customStyles.value(key); }
    // A custom style key among the custom styles, any other among the standard ones.
    StylePtr styleWithName(const QString &key) const;

    // ---- Changes ----
    // The key the style is held under; none when a custom style holds its key
    // already, or when its key is no custom style key (it could never be found).
    QString addCustomStyle(const StylePtr &style);
    // The key under which this document knows a style dropped on one of its
    // entries: the style's own when this document holds that very style, one
    // of the same name and looks under its key, or the standard style of
    // that key;
    // otherwise a copy of it joins the custom styles, under a key of its own
    // when this document has a different style of that key. The dropped
    // style (perhaps another document's) is left as it is. None when no key
    // can be had.
    QString keyForDroppedStyle(const StylePtr &style);
    StylePtr addNewCustomStyle();
    StylePtr addNewCustomStyleBasedOn(const StylePtr &style);
    // Entries that used the style drop it; undo gives it back to them. Does
    // nothing for a key that no custom style holds.
    void removeCustomStyle(const QString &key);
    // The target takes the source's look (sub-styles, column styles,
    // attention colour) and keeps its own key, and a standard style its name
    // as well, so that it stays filed where it is.
    void updateStyle(const StylePtr &target, const StylePtr &source);
    // One undo step for every style's fonts.
    void changeFontFamily(const QString &family);

    // What the entries' formatting asks of a document that installed no
    // environment of its own: these styles and the project's current view.
    VLEntryStyleEnvironment *entryStyleEnvironment();

    // ---- Archive ----
    void saveStylesWithCoder(VLArchiveEncoder &coder) const;
    void loadStylesWithCoder(VLArchiveDecoder &coder);

private:
    // What removing a custom style takes away: the style and every entry's
    // record of the custom styles it uses.
    struct CustomStyleUndo {
        QString key;
        StylePtr style;
        QList<std::pair<VLEntry *, QHash<QString, QString>>> entries;
    };
    CustomStyleUndo customStyleUndo(const QString &key) const;
    QList<VLEntry *> entries() const;
    VLUndoManager *undoManager() const;
    void registerUndoStep(std::function<void()> inverse, const QString &actionKey);
    void post(const QString &name, const QVariantMap &userInfo) const;
    void postAdded(const QString &key, const StylePtr &style) const;
    // Files the style under its key and registers its quiet removal as the inverse.
    void insertCustomStyle(const StylePtr &style, const QString &actionKey);
    void undoAddCustomStyle(const QString &key);
    void redoAddCustomStyle(const StylePtr &style);
    void restoreCustomStyle(const CustomStyleUndo &undo);
    void removeRestoredCustomStyle(const CustomStyleUndo &undo);
    void applyStyle(const StylePtr &target, const StylePtr &source);
    void undoUpdateStyle(const StylePtr &target, const StylePtr &source);

    QStringList m_standardStyleNames;
    QHash<QString, StylePtr> m_standardStyles;
    QHash<QString, StylePtr> m_customStyles;
    VLProject *m_document = nullptr; // not owned
    std::unique_ptr<VLEntryStyleEnvironment> m_entryStyleEnvironment; // made on first use
    bool m_registerUndo = true;
    bool m_notify = true;
};
