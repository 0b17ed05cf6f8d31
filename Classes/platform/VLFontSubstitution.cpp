#include "VLFontSubstitution.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <iterator>

namespace {

enum class VLFontKind { Sans, Mono, Serif };

struct VLFontSubstitutionEntry {
    const char *family;
    VLFontKind kind;
};

// Faces that documents and the defaults name, by the kind of desktop face
// that stands for them.
constexpr VLFontSubstitutionEntry VLFontSubstitutionTable[] = {
    { "Helvetica Neue", VLFontKind::Sans },
    { "Helvetica", VLFontKind::Sans },
    { "Lucida Grande", VLFontKind::Sans },
    { ".AppleSystemUIFont", VLFontKind::Sans },
    { "Geneva", VLFontKind::Sans },
    { "Arial", VLFontKind::Sans },
    { "Menlo", VLFontKind::Mono },
    { "Monaco", VLFontKind::Mono },
    { "Courier", VLFontKind::Mono },
    { "Courier New", VLFontKind::Mono },
    { "Times", VLFontKind::Serif },
    { "Times New Roman", VLFontKind::Serif },
};

QString VLDesktopFamilyOfKind(VLFontKind kind)
{
    switch (kind) {
    case VLFontKind::Sans:
        return QGuiApplication::font().family();
    case VLFontKind::Mono:
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    case VLFontKind::Serif:
        break;
    }
    QFont serif;
    serif.setStyleHint(QFont::Serif);
    return serif.defaultFamily();
}

} // namespace

QFont VLDefaultCellFont()
{
    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPointSizeF(VLDefaultCellFontPointSize);
    return font;
}

QString VLDesktopFamilyForFamily(const QString &family)
{
    const auto entry = std::find_if(std::begin(VLFontSubstitutionTable), std::end(VLFontSubstitutionTable),
        [&family](const VLFontSubstitutionEntry &candidate) {
            return family.compare(QLatin1String(candidate.family), Qt::CaseInsensitive) == 0;
        });
    return entry == std::end(VLFontSubstitutionTable) ? QString() : VLDesktopFamilyOfKind(entry->kind);
}

qreal VLFontSizeScale()
{
    const QFont desktop = QGuiApplication::font();
    qreal pixels = desktop.pixelSize() > 0 ? qreal(desktop.pixelSize()) : 0;
    if (pixels <= 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        pixels = std::max<qreal>(desktop.pointSizeF(), 1) * (dpi > 0 ? dpi : 96.0) / 72.0;
    }
    // Views open at the standard zoom, which enlarges the styles' fonts by
    // half: there the default cell text is the desktop's size.
    return pixels / (VLDefaultCellFontPointSize * VLStandardViewZoomFactor);
}

QFont VLRenderingFont(const QFont &styleFont)
{
    QFont rendered(styleFont);
    const QString desktop = VLDesktopFamilyForFamily(styleFont.family());
    if (!desktop.isEmpty()) {
        rendered.setFamilies({ desktop });
        rendered.setFamily(desktop);
    }
    const qreal scale = VLFontSizeScale();
    if (styleFont.pointSizeF() > 0)
        rendered.setPointSizeF(styleFont.pointSizeF() * scale);
    else if (styleFont.pixelSize() > 0)
        rendered.setPixelSize(std::max(1, qRound(styleFont.pixelSize() * scale)));
    return rendered;
}
