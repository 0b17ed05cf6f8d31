#include "VLToolbarButtons.h"

#include "VLSharedColors.h"

#include <QtCore/QEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QIconEngine>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStylePainter>

#include <cmath>

namespace {

// ---- Artwork ----

enum class ToolbarArtGlyph {
    None,
    ProjectOptions,
    WorkingTimes,
    Print,
    Share,
    Color,
    Font,
    Smiley,
    Navigators,
    Auxiliaries,
    Utilities,
};

ToolbarArtGlyph toolbarArtGlyphNamed(const QString &name)
{
    static const QHash<QString, ToolbarArtGlyph> glyphs = {
        { QStringLiteral("VLToolbarProjectOptionsTemplate"), ToolbarArtGlyph::ProjectOptions },
        { QStringLiteral("VLToolbarWorkingTimesTemplate"), ToolbarArtGlyph::WorkingTimes },
        { QStringLiteral("VLToolbarPrintTemplate"), ToolbarArtGlyph::Print },
        { QStringLiteral("NSShareTemplate"), ToolbarArtGlyph::Share },
        { QStringLiteral("VLToolbarColor"), ToolbarArtGlyph::Color },
        { QStringLiteral("VLToolbarFontTemplate"), ToolbarArtGlyph::Font },
        { QStringLiteral("OBSmileyHappyTemplate"), ToolbarArtGlyph::Smiley },
        { QStringLiteral("VLWorkspaceNavigatorsTemplate"), ToolbarArtGlyph::Navigators },
        { QStringLiteral("VLWorkspaceAuxiliariesTemplate"), ToolbarArtGlyph::Auxiliaries },
        { QStringLiteral("VLWorkspaceUtilitiesTemplate"), ToolbarArtGlyph::Utilities },
    };
    return glyphs.value(name, ToolbarArtGlyph::None);
}

// A window outline with one of its areas filled: the workspace segments.
void drawToolbarArtWorkspaceGlyph(QPainter &painter, ToolbarArtGlyph glyph, const QColor &ink)
{
    const QRectF frame(1.5, 2.5, 13, 11);
    QRectF area;
    if (glyph == ToolbarArtGlyph::Navigators)
        area = QRectF(frame.left(), frame.top(), 4.5, frame.height());
    else if (glyph == ToolbarArtGlyph::Utilities)
        area = QRectF(frame.right() - 4.5, frame.top(), 4.5, frame.height());
    else
        area = QRectF(frame.left(), frame.bottom() - 4, frame.width(), 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRect(area);
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 1.5, 1.5);
}

// Draws the glyph into a 16 × 16 box.
void drawToolbarArtGlyph(QPainter &painter, ToolbarArtGlyph glyph, const QColor &ink, bool disabled)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen line(ink, 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
    case ToolbarArtGlyph::ProjectOptions:
        // Three sliders.
        for (int i = 0; i < 3; ++i) {
            const qreal y = 3.5 + i * 4.5;
            const qreal knob = i == 1 ? 10.5 : i == 0 ? 5 : 8;
            painter.setPen(line);
            painter.drawLine(QPointF(1.5, y), QPointF(14.5, y));
            painter.setBrush(ink);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(knob, y), 2, 2);
            painter.setBrush(Qt::NoBrush);
        }
        break;
    case ToolbarArtGlyph::WorkingTimes:
        // A clock.
        painter.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case ToolbarArtGlyph::Print: {
        // A printer with a sheet in and a sheet out.
        painter.drawRect(QRectF(4.5, 1.5, 7, 4));
        QPainterPath body;
        body.addRoundedRect(QRectF(1.5, 5.5, 13, 6.5), 1.5, 1.5);
        painter.drawPath(body);
        painter.setBrush(disabled ? QColor(Qt::transparent) : VLControlBackgroundColor());
        painter.drawRect(QRectF(4.5, 9.5, 7, 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(6, 11.75), QPointF(10, 11.75));
        break;
    }
    case ToolbarArtGlyph::Share: {
        // A tray with an arrow leaving it.
        const QPointF tray[] = { { 5, 6.5 }, { 2.5, 6.5 }, { 2.5, 14.5 }, { 13.5, 14.5 }, { 13.5, 6.5 }, { 11, 6.5 } };
        painter.drawPolyline(tray, int(std::size(tray)));
        painter.drawLine(QPointF(8, 1.5), QPointF(8, 10));
        const QPointF head[] = { { 5, 4.25 }, { 8, 1.25 }, { 11, 4.25 } };
        painter.drawPolyline(head, int(std::size(head)));
        break;
    }
    case ToolbarArtGlyph::Color: {
        // A colour wheel of six sectors (grey when disabled).
        const QRectF wheel(1.5, 1.5, 13, 13);
        const QColor sectors[] = { QColor(230, 60, 50), QColor(245, 160, 40), QColor(240, 215, 50),
            QColor(80, 185, 80), QColor(50, 130, 225), QColor(150, 80, 200) };
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < 6; ++i) {
            QColor color = sectors[i];
            if (disabled) {
                const int grey = qGray(color.rgb());
                color = QColor(grey, grey, grey, 110);
            }
            painter.setBrush(color);
            painter.drawPie(wheel, (90 - i * 60) * 16, -60 * 16);
        }
        painter.setBrush(disabled ? VLWindowColor() : VLControlBackgroundColor());
        painter.drawEllipse(QPointF(8, 8), 2.5, 2.5);
        break;
    }
    case ToolbarArtGlyph::Font: {
        // A capital A with its bar.
        const QPointF letter[] = { { 2.5, 14.5 }, { 8, 1.75 }, { 13.5, 14.5 } };
        painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(letter, int(std::size(letter)));
        painter.drawLine(QPointF(4.75, 9.75), QPointF(11.25, 9.75));
        break;
    }
    case ToolbarArtGlyph::Smiley: {
        painter.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(QPointF(5.75, 6.25), 1, 1.1);
        painter.drawEllipse(QPointF(10.25, 6.25), 1, 1.1);
        painter.setPen(line);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(4.5, 5, 7, 6.5), -20 * 16, -140 * 16);
        break;
    }
    case ToolbarArtGlyph::Navigators:
    case ToolbarArtGlyph::Auxiliaries:
    case ToolbarArtGlyph::Utilities:
        drawToolbarArtWorkspaceGlyph(painter, glyph, ink);
        break;
    case ToolbarArtGlyph::None:
        break;
    }
}

// Paints a glyph at whatever size and pixel ratio it is asked for.
class ToolbarArtIconEngine : public QIconEngine
{
public:
    ToolbarArtIconEngine(ToolbarArtGlyph glyph, bool onAccent)
        : m_glyph(glyph)
        , m_onAccent(onAccent)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const bool disabled = mode == QIcon::Disabled;
        QColor ink = m_onAccent ? VLSelectedTextColor() : disabled ? VLDisabledTextColor() : VLTextColor();
        if (mode == QIcon::Active || mode == QIcon::Selected)
            ink = m_onAccent ? VLSelectedTextColor() : VLTextColor();
        painter->save();
        const qreal side = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 16.0, side / 16.0);
        drawToolbarArtGlyph(*painter, m_glyph, ink, disabled);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine *clone() const override { return new ToolbarArtIconEngine(m_glyph, m_onAccent); }
    QString key() const override { return QStringLiteral("VLToolbarIconEngine"); }

private:
    ToolbarArtGlyph m_glyph;
    bool m_onAccent;
};

constexpr int toolbarArtControlHeight = 27;
constexpr int toolbarArtIconSide = 18;

} // namespace

QIcon VLToolbarImage(const QString &name, bool onAccent)
{
    const ToolbarArtGlyph glyph = toolbarArtGlyphNamed(name);
    if (glyph == ToolbarArtGlyph::None)
        return QIcon();
    return QIcon(new ToolbarArtIconEngine(glyph, onAccent));
}

// ---- VLToolbarPopUpButton ----

VLToolbarPopUpButton::VLToolbarPopUpButton(QWidget *parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void VLToolbarPopUpButton::setPopUpMenu(QMenu *newMenu)
{
    if (QMenu *old = menu())
        old->removeEventFilter(this);
    setMenu(newMenu);
    if (newMenu)
        newMenu->installEventFilter(this);
    updateGeometry();
    update();
}

QAction *VLToolbarPopUpButton::selectedItem() const
{
    if (m_selectedItem)
        return m_selectedItem();
    const QMenu *popUp = menu();
    if (!popUp)
        return nullptr;
    QAction *first = nullptr;
    for (QAction *item : popUp->actions()) {
        if (item->isSeparator())
            continue;
        if (item->isChecked())
            return item;
        if (!first)
            first = item;
    }
    return first;
}

QString VLToolbarPopUpButton::titleOfSelectedItem() const
{
    const QAction *item = selectedItem();
    return item ? item->text() : QString();
}

bool VLToolbarPopUpButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == menu()) {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
            updateGeometry();
            update();
            break;
        default:
            break;
        }
    }
    return QPushButton::eventFilter(watched, event);
}

void VLToolbarPopUpButton::setWidthRange(int minimum, int maximum)
{
    m_minimumWidth = minimum;
    m_maximumWidth = std::max(minimum, maximum);
    setMaximumWidth(m_maximumWidth);
    updateGeometry();
}

void VLToolbarPopUpButton::initComboOption(QStyleOptionComboBox *option) const
{
    option->initFrom(this);
    option->editable = false;
    option->frame = true;
    option->subControls = QStyle::SC_All;
    if (isDown())
        option->state |= QStyle::State_Sunken;
    option->currentText = titleOfSelectedItem();
}

QSize VLToolbarPopUpButton::sizeHint() const
{
    // The chosen title in the face the style gives pop-up buttons, within
    // the widths the toolbar item allows.
    QStyleOptionComboBox option;
    initComboOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(option.currentText) + 4, fontMetrics().height());
    const int width = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this).width();
    return QSize(std::clamp(width, m_minimumWidth, m_maximumWidth), toolbarArtControlHeight);
}

QSize VLToolbarPopUpButton::minimumSizeHint() const
{
    // Never narrower than its title: the status field gives way first.
    return sizeHint();
}

void VLToolbarPopUpButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (menu() && isEnabled()) {
            showMenu();
            return;
        }
        break;
    default:
        break;
    }
    QPushButton::keyPressEvent(event);
}

void VLToolbarPopUpButton::paintEvent(QPaintEvent *)
{
    // Drawn as the style draws the application's pop-up buttons: the button
    // face with the chevrons, and the chosen item's title.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initComboOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.setPen(isEnabled() ? VLTextColor() : VLDisabledTextColor());
    painter.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, text.width() - 2));
}

// ---- VLToolbarButton ----

VLToolbarButton::VLToolbarButton(const QIcon &image, QWidget *parent)
    : QPushButton(parent)
{
    setIcon(image);
    setIconSize(QSize(toolbarArtIconSide, toolbarArtIconSide));
    setAutoDefault(false);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize VLToolbarButton::sizeHint() const
{
    return QSize(std::clamp(47, minimumWidth(), maximumWidth()), toolbarArtControlHeight);
}
