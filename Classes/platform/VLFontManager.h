// The application's one font manager: the object the font panel's requests
// come from. A view that receives a font or attribute change asks the sender
// to convert what it has (convertFont, convertAttributes), so one request
// works on many differently styled cells at once: a family picked in the
// panel keeps each cell's size, a size step keeps each cell's family. The
// manager's delegate is the view the panel acts on.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <functional>
#include <optional>

// What a font or attribute request converts: the font manager, or any
// control that stands in for the panel (the format inspector's font picker).
class VLFontConverter
{
public:
    virtual ~VLFontConverter() = default;
    // The font the request makes of the given one; none leaves it as it is.
    virtual std::optional<QFont> convertFont(const QFont &font) const = 0;
    // The attributes the request makes of the given ones (text attributes by
    // their attribute names).
    virtual QVariantMap convertAttributes(const QVariantMap &attributes) const = 0;
    // The document (background) colour a request to change it carries; none
    // for any other request.
    virtual QColor documentColor() const { return QColor(); }
};

class VLFontManager : public VLFontConverter
{
public:
    enum class Trait { Bold, Italic };

    static VLFontManager &sharedFontManager();

    // The view the panel's requests go to; not owned, forgotten when it goes.
    QObject *delegate() const { return m_delegate.data(); }
    void setDelegate(QObject *delegate) { m_delegate = delegate; }

    // The pending font request, as the panel's last action sets it: a font
    // chosen in the panel (family, style and size), a trait added or taken
    // away, or a size step in points. No request converts nothing.
    void setSelectedFont(const QFont &font);
    void addFontTrait(Trait trait);
    void removeFontTrait(Trait trait);
    void modifyFontSize(qreal delta);
    void clearFontRequest();
    // The pending attribute request: the attributes to set (an invalid value
    // removes the attribute).
    void setAttributeChanges(const QVariantMap &changes) { m_attributeChanges = changes; }

    std::optional<QFont> convertFont(const QFont &font) const override;
    QVariantMap convertAttributes(const QVariantMap &attributes) const override;

private:
    void setFontTraitRequest(Trait trait, bool on);

    QPointer<QObject> m_delegate;
    std::function<QFont(const QFont &)> m_fontRequest;
    QVariantMap m_attributeChanges;
};
