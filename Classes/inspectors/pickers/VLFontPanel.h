// The application's one font panel: a non-modal font dialog shared by every
// window, made on first use and kept for the whole run. It shows a stored
// style font through the font substitution table (a face the desktop lacks
// shows as the face that stands for it) and hands each change on as a
// converter that changes only what the user changed in the panel: its
// family (back to the stored name when the user kept the substituted face),
// its face or its size. A font picker that took the panel receives the
// changes; while nobody did, the application's fallback does.
#pragma once

#include "VLFontManager.h"
#include "VLSharedPanel.h"

#include <QtCore/QPointer>
#include <QtGui/QFont>

class QFontDialog;
class QWidget;

class VLFontPanel : public VLFontConverter, public VLSharedPanel<VLFontConverter>
{
public:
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

    // The last change of the panel applied to a font.
    std::optional<QFont> convertFont(const QFont &font) const override;
    QVariantMap convertAttributes(const QVariantMap &attributes) const override;

    // What the panel shows for a stored font, and which stored family a
    // family chosen in the panel stands for.
    static QFont displayFont(const QFont &stored);
    // Answers the change as the panel would send it, for a panel font moved
    // from `before` to `after`.
    void panelFontChanged(const QFont &before, const QFont &after);

private:
    VLFontPanel() = default;

    QPointer<QFontDialog> m_panel;
    QFont m_shown;
    QString m_storedFamily;
    bool m_multiple = false;
    bool m_settingFont = false;
    // The last change: each part set only when the user changed it.
    std::optional<QString> m_family;
    std::optional<std::pair<int, bool>> m_face;
    std::optional<qreal> m_size;
};
