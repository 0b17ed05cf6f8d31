// The application's one font panel: a non-modal font dialog shared by every
// window, made on first use and kept for the whole run. It shows a stored
// style font through the font substitution table (a face the desktop lacks
// shows as the face that stands for it) and hands each change on as a
// converter that changes only what the user changed in the panel: its
// family (back to the stored name when the user kept the substituted face),
// its face or its size. A font picker that took the panel receives the
// changes; while nobody did, the application's fallback does.
//
// Below the fonts the panel has a text colour and a document colour picker:
// it shows the edited text's colours there, and a colour chosen there is a
// change of its own (of the attributes' foreground colour, or of the
// document colour), told to the owner like a font change.
#pragma once

#include "VLFontManager.h"
#include "VLSharedPanel.h"

#include <QtCore/QPointer>
#include <QtGui/QFont>

class QFontDialog;
class VLColorPicker;
class QWidget;

class VLFontPanel : public VLFontConverter, public VLSharedPanel<VLFontConverter>
{
public:
    // What the panel's last change was.
    enum class Change { Font, TextColor, DocumentColor };

    static VLFontPanel &shared();

    QFontDialog *panel();
    bool exists() const { return !m_panel.isNull(); }
    bool isVisible() const;
    void orderFront(QWidget *window);

    // Shows a font without telling anybody; `multiple` marks that the edited
    // objects have no single font (the panel then shows the font given, or
    // the default cell font without one).
    void setPanelFont(const std::optional<QFont> &font, bool multiple);
    bool isMultiple() const { return m_multiple; }
    // Shows the edited text's colours without telling anybody (invalid: no
    // colour).
    void setPanelColors(const QColor &text, const QColor &document);
    VLColorPicker *textColorPicker();
    VLColorPicker *documentColorPicker();
    Change lastChange() const { return m_change; }

    // The last change of the panel applied to a font.
    std::optional<QFont> convertFont(const QFont &font) const override;
    // After a text colour change: the attributes with that foreground
    // colour (removed for no colour); else the attributes as they are.
    QVariantMap convertAttributes(const QVariantMap &attributes) const override;
    QColor documentColor() const override;

    // What the panel shows for a stored font, and which stored family a
    // family chosen in the panel stands for.
    static QFont displayFont(const QFont &stored);
    // Answers the change as the panel would send it, for a panel font moved
    // from `before` to `after`.
    void panelFontChanged(const QFont &before, const QFont &after);

private:
    VLFontPanel() = default;
    void colorChanged(Change change);

    QPointer<QFontDialog> m_panel;
    QFont m_shown;
    QString m_storedFamily;
    bool m_multiple = false;
    bool m_settingFont = false;
    // The last change: each part set only when the user changed it.
    std::optional<QString> m_family;
    std::optional<std::pair<int, bool>> m_face;
    std::optional<qreal> m_size;
    Change m_change = Change::Font;
    QPointer<VLColorPicker> m_textColor;
    QPointer<VLColorPicker> m_documentColor;
};
