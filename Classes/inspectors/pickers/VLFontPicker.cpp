#include "VLFontPicker.h"

#include "VLFontPanel.h"
#include "VLFontSubstitution.h"
#include "VLPickerStrings.h"
#include "VLNotificationCenter.h"
#include "VLOutlineRowFocus.h"
#include "VLTextAttributes.h"
#include "VLUserInteraction.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

namespace {

const QString didSelectFontPanel = QStringLiteral("VLFontPickerDidSelectFontPanel");


// The family the desktop draws a stored family with.
QString fontPickerDesktopFamily(const QString &family)
{
    const QString desktop = VLDesktopFamilyForFamily(family);
    return desktop.isEmpty() ? family : desktop;
}

void fontPickerBeep()
{
    VLUserInteraction::current()->beep();
}

bool fontPickerSameSize(qreal a, qreal b)
{
    return qAbs(a - b) < 0.05;
}

} // namespace

// ---- Fonts as the menus list them ----

const QList<qreal> &VLFontPickerCell::standardSizes()
{
    static const QList<qreal> sizes { 6, 7, 8, 9, 10, 11, 12, 14, 18, 24, 36 };
    return sizes;
}

QStringList VLFontPickerCell::families()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families.append(family);
    }
    return families;
}

QStringList VLFontPickerCell::facesOfFamily(const QString &family)
{
    return family.isEmpty() ? QStringList() : QFontDatabase::styles(fontPickerDesktopFamily(family));
}

QString VLFontPickerCell::faceOfFont(const QFont &font)
{
    const QString family = fontPickerDesktopFamily(font.family());
    const QStringList faces = QFontDatabase::styles(family);
    if (!font.styleName().isEmpty() && faces.contains(font.styleName()))
        return font.styleName();
    for (const QString &face : faces) {
        if (QFontDatabase::italic(family, face) == font.italic()
            && qAbs(QFontDatabase::weight(family, face) - int(font.weight())) < 50)
            return face;
    }
    return faces.value(0);
}

QString VLFontPickerCell::sizeText(qreal size)
{
    // Always a decimal point, whatever the user's language.
    return QString::number(size, 'f', 1);
}

// ---- The cell ----

VLFontPickerCell::VLFontPickerCell(VLFontPicker *control)
    : m_control(control)
    , m_menu(std::make_unique<QMenu>(control))
{
    m_menu->setAccessibleName(VLPickerText("Font"));
    QObject::connect(m_menu->addAction(VLPickerText("Default")), &QAction::triggered, this, [this] { defaultChosen(); });
    m_menu->addSeparator();
    QObject::connect(m_menu->addAction(VLPickerText("Current")), &QAction::triggered, this, [this] { currentChosen(); });
    m_menu->addSeparator();
    for (int index = FamilyItem; index <= SizeItem; ++index) {
        auto *submenu = new QMenu(m_menu.get());
        m_menu->addMenu(submenu);
    }
    m_menu->addSeparator();
    QObject::connect(m_menu->addAction(VLPickerText("Other...")), &QAction::triggered, this, [this] { showFontPanel(); });
    rebuildFamilyMenu();
    rebuildStyleMenu();
    rebuildSizeMenu();
    updateTitle();
    m_observer = VLNotificationCenter::defaultCenter().addObserver(didSelectFontPanel, nullptr,
        [this](const VLNotification &notification) {
            if (notification.object == this)
                return;
            m_fontPanelActive = false;
            m_control->update();
        },
        this);
}

VLFontPickerCell::~VLFontPickerCell()
{
    VLNotificationCenter::defaultCenter().removeObserver(m_observer);
    parentWindowWillClose();
}

QAction *VLFontPickerCell::itemAtIndex(int index) const
{
    const QList<QAction *> items = m_menu->actions();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

QMenu *VLFontPickerCell::submenu(int index) const
{
    QAction *item = itemAtIndex(index);
    return item ? item->menu() : nullptr;
}

void VLFontPickerCell::setCurrentFont(const std::optional<QFont> &font)
{
    m_currentFont = font;
    if (font) {
        m_currentFamily = font->family();
        m_currentFace = faceOfFont(*font);
        m_currentSize = font->pointSizeF();
    } else {
        m_currentFamily.clear();
        m_currentFace.clear();
        m_currentSize = 0;
    }
    m_selectedFamily = m_currentFamily;
    m_selectedFace = m_currentFace;
    m_selectedSize = m_currentSize;
    rebuildFamilyMenu();
    rebuildStyleMenu();
    rebuildSizeMenu();
    updateTitle();
    if (m_fontPanelActive) {
        VLFontPanel::shared().setPanelFont(m_currentFont, !m_currentFont);
        if (m_delegate)
            VLFontPanel::shared().setPanelColors(m_delegate->panelTextColor(), m_delegate->panelDocumentColor());
    }
}

void VLFontPickerCell::setCurrentFamily(const QString &family)
{
    m_currentFamily = family;
    m_selectedFamily = family;
    rebuildCurrentFontFromParts();
    rebuildFamilyMenu();
    updateTitle();
}

void VLFontPickerCell::setCurrentFace(const QString &face)
{
    m_currentFace = face;
    m_selectedFace = face;
    rebuildCurrentFontFromParts();
    rebuildStyleMenu();
    updateTitle();
}

void VLFontPickerCell::setCurrentSize(qreal size)
{
    m_currentSize = size;
    m_selectedSize = size;
    rebuildCurrentFontFromParts();
    rebuildSizeMenu();
    updateTitle();
}

void VLFontPickerCell::rebuildCurrentFontFromParts()
{
    // Only a known family makes a font; the face does not take part, so a
    // partly known font is plain.
    if (m_currentFamily.isEmpty()) {
        m_currentFont.reset();
        return;
    }
    m_currentFont = fontWithFamily(m_currentFamily, 4, false, false, m_currentSize > 0 ? m_currentSize : 12);
}

void VLFontPickerCell::setDefaultFont(const std::optional<QFont> &font)
{
    m_defaultFont = font;
    QAction *item = itemAtIndex(DefaultItem);
    if (font) {
        item->setText(QStringLiteral("%1: %2 %3")
                          .arg(VLPickerText("Default"), font->family(), QString::number(font->pointSizeF(), 'f', 0)));
    } else {
        item->setText(QStringLiteral("%1: %2").arg(VLPickerText("Default"), VLPickerText("Multiple Fonts")));
    }
    m_control->update();
}

void VLFontPickerCell::rebuildFamilyMenu()
{
    QMenu *menu = submenu(FamilyItem);
    menu->clear();
    const QString caption = VLPickerText("FontFamily");
    menu->setTitle(caption + QLatin1Char(':'));
    const QString shown = fontPickerDesktopFamily(m_currentFamily);
    for (const QString &family : families()) {
        QAction *item = menu->addAction(family);
        // A stored family the desktop lacks checks the family that stands
        // for it. Only the chosen item carries a mark.
        if (!m_currentFamily.isEmpty() && (family == m_currentFamily || family == shown)) {
            item->setCheckable(true);
            item->setChecked(true);
            menu->setTitle(QStringLiteral("%1: %2").arg(caption, m_currentFamily));
        }
        QObject::connect(item, &QAction::triggered, this, [this, family] { familyChosen(family); });
    }
}

void VLFontPickerCell::rebuildStyleMenu()
{
    QMenu *menu = submenu(StyleItem);
    menu->clear();
    const QString caption = VLPickerText("FontStyle");
    menu->setTitle(caption + QLatin1Char(':'));
    if (m_currentFamily.isEmpty()) {
        menu->addAction(VLPickerText("FontStyleRegular"));
        return;
    }
    for (const QString &face : facesOfFamily(m_currentFamily)) {
        QAction *item = menu->addAction(face);
        item->setData(face);
        if (face == m_currentFace) {
            item->setCheckable(true);
            item->setChecked(true);
            menu->setTitle(QStringLiteral("%1: %2").arg(caption, face));
        }
        QObject::connect(item, &QAction::triggered, this, [this, face] { faceChosen(face); });
    }
}

void VLFontPickerCell::rebuildSizeMenu()
{
    QMenu *menu = submenu(SizeItem);
    menu->clear();
    const QString caption = VLPickerText("FontSize");
    menu->setTitle(caption + QLatin1Char(':'));
    const QLocale locale;
    bool matched = false;
    const auto addSize = [&](qreal size) {
        QAction *item = menu->addAction(locale.toString(size, 'f', 1));
        item->setData(size);
        QObject::connect(item, &QAction::triggered, this, [this, size] { sizeChosen(size); });
        return item;
    };
    for (const qreal size : standardSizes()) {
        QAction *item = addSize(size);
        if (m_currentSize > 0 && fontPickerSameSize(size, m_currentSize)) {
            item->setCheckable(true);
            item->setChecked(true);
            matched = true;
            menu->setTitle(QStringLiteral("%1: %2").arg(caption, locale.toString(size, 'f', 1)));
        }
    }
    if (!matched && m_currentSize > 0) {
        menu->addSeparator();
        QAction *item = addSize(m_currentSize);
        item->setCheckable(true);
        item->setChecked(true);
    }
}

void VLFontPickerCell::updateTitle()
{
    if (m_currentFamily.isEmpty()) {
        m_title = VLPickerText("MultipleFonts");
    } else {
        m_title = m_currentFamily;
        const QStringList faces = facesOfFamily(m_currentFamily);
        // The family's first face (its regular one) goes without saying.
        if (!m_currentFace.isEmpty() && faces.indexOf(m_currentFace) > 0)
            m_title += QLatin1Char(' ') + m_currentFace;
        if (m_currentSize > 0)
            m_title += QLatin1Char(' ') + sizeText(m_currentSize);
    }
    itemAtIndex(CurrentItem)->setText(QStringLiteral("%1: %2").arg(VLPickerText("Current"), m_title));
    m_control->updateFace();
}

std::optional<QFont> VLFontPickerCell::convertFont(const QFont &font) const
{
    if (m_selectedSize > 0 && !fontPickerSameSize(font.pointSizeF(), m_selectedSize))
        return convertFontToSize(font, m_selectedSize);
    if (!m_selectedFamily.isEmpty() && font.family() != m_selectedFamily) {
        if (!families().contains(fontPickerDesktopFamily(m_selectedFamily)))
            return std::nullopt;
        return convertFontToFamily(font, m_selectedFamily);
    }
    if (!m_selectedFace.isEmpty() && faceOfFont(font) != m_selectedFace) {
        const QString family = fontPickerDesktopFamily(font.family());
        if (!QFontDatabase::styles(family).contains(m_selectedFace))
            return std::nullopt;
        QFont converted = font;
        converted.setWeight(QFont::Weight(QFontDatabase::weight(family, m_selectedFace)));
        converted.setItalic(QFontDatabase::italic(family, m_selectedFace));
        return converted;
    }
    return font;
}

QVariantMap VLFontPickerCell::convertAttributes(const QVariantMap &attributes) const
{
    QVariantMap converted = attributes;
    if (m_currentFont)
        converted.insert(VLFontAttributeName, *m_currentFont);
    else
        converted.remove(VLFontAttributeName);
    return converted;
}

bool VLFontPickerCell::acceptConverted(const std::optional<QFont> &font)
{
    if (!font) {
        fontPickerBeep();
        return false;
    }
    setCurrentFont(font);
    m_control->update();
    return true;
}

void VLFontPickerCell::familyChosen(const QString &family)
{
    m_selectedFamily = family;
    if (m_currentFont && !acceptConverted(convertFont(*m_currentFont)))
        return;
    sendAction();
}

void VLFontPickerCell::faceChosen(const QString &face)
{
    m_selectedFace = face;
    if (m_currentFont && !acceptConverted(convertFont(*m_currentFont)))
        return;
    sendAction();
}

void VLFontPickerCell::sizeChosen(qreal size)
{
    m_selectedSize = size;
    if (m_currentFont && !acceptConverted(convertFont(*m_currentFont)))
        return;
    sendAction();
}

void VLFontPickerCell::defaultChosen()
{
    if (!m_defaultFont)
        return;
    m_selectedFamily = m_defaultFont->family();
    m_selectedFace = faceOfFont(*m_defaultFont);
    m_selectedSize = m_defaultFont->pointSizeF();
    m_selectedIndex = DefaultItem;
    sendAction();
}

void VLFontPickerCell::currentChosen()
{
    if (!m_currentFont)
        return;
    m_selectedFamily = m_currentFont->family();
    m_selectedFace = faceOfFont(*m_currentFont);
    m_selectedSize = m_currentFont->pointSizeF();
    m_selectedIndex = CurrentItem;
    sendAction();
}

void VLFontPickerCell::changeFont(const VLFontConverter &sender)
{
    if (!m_currentFont) {
        if (m_delegate)
            m_delegate->changePanelFont(sender);
        return;
    }
    const std::optional<QFont> converted = sender.convertFont(*m_currentFont);
    if (!converted)
        return;
    if (converted->pointSizeF() > largestSize) {
        fontPickerBeep();
        return;
    }
    setCurrentFont(converted);
    m_control->update();
    m_selectedIndex = CurrentItem;
    sendAction();
}

void VLFontPickerCell::changeAttributes(const VLFontConverter &sender)
{
    if (m_delegate)
        m_delegate->changePanelAttributes(sender);
}

void VLFontPickerCell::changeDocumentColor(const VLFontConverter &sender)
{
    if (m_delegate)
        m_delegate->changePanelDocumentColor(sender);
}

void VLFontPickerCell::parentWindowWillClose()
{
    VLFontPanel &panel = VLFontPanel::shared();
    if (panel.delegate() != this && panel.target() != this)
        return;
    releaseFontPanel();
    setPanelActive(false);
}

void VLFontPickerCell::showFontPanel()
{
    takeFontPanel();
    setPanelActive(true);
    m_selectedIndex = CurrentItem;
}

void VLFontPickerCell::titlePressed()
{
    setPanelActive(!m_fontPanelActive);
    if (!m_fontPanelActive)
        releaseFontPanel();
}

void VLFontPickerCell::titleReleased(bool inside)
{
    if (!m_fontPanelActive)
        return;
    if (!inside) {
        setPanelActive(false);
        return;
    }
    m_control->setFocus(Qt::MouseFocusReason);
    takeFontPanel();
}

void VLFontPickerCell::takeFontPanel()
{
    VLFontPanel &panel = VLFontPanel::shared();
    panel.orderFront(m_control->window());
    panel.setTarget(this, [this](const VLFontConverter &sender) {
        switch (VLFontPanel::shared().lastChange()) {
        case VLFontPanel::Change::Font:
            changeFont(sender);
            break;
        case VLFontPanel::Change::TextColor:
            changeAttributes(sender);
            break;
        case VLFontPanel::Change::DocumentColor:
            changeDocumentColor(sender);
            break;
        }
    });
    panel.setDelegate(this, [this] {
        releaseFontPanel();
        setPanelActive(false);
    });
    panel.setPanelFont(m_currentFont, !m_currentFont);
    panel.setPanelColors(m_delegate ? m_delegate->panelTextColor() : QColor(),
        m_delegate ? m_delegate->panelDocumentColor() : QColor());
    VLNotificationCenter::defaultCenter().postNotification(didSelectFontPanel, this);
}

void VLFontPickerCell::releaseFontPanel()
{
    VLFontPanel &panel = VLFontPanel::shared();
    if (panel.delegate() == this || panel.target() == this) {
        panel.setTarget(nullptr, {});
        panel.setDelegate(nullptr, {});
    }
}

void VLFontPickerCell::setPanelActive(bool active)
{
    m_fontPanelActive = active;
    m_control->update();
}

void VLFontPickerCell::sendAction()
{
    m_control->sendAction();
}

// ---- The control ----

VLFontPicker::VLFontPicker(QWidget *parent)
    : VLCellPicker(parent)
{
    m_cell = std::make_unique<VLFontPickerCell>(this);
    addItem(m_cell->title());
    setAccessibleName(VLPickerText("Font"));
    updateFace();
}

VLFontPicker::~VLFontPicker() = default;

QVariantMap VLFontPicker::convertAttributes(const QVariantMap &attributes) const
{
    return m_cell->convertAttributes(attributes);
}

void VLFontPicker::updateFace()
{
    if (count() > 0) {
        setItemText(0, m_cell->title());
        // The whole title, where the face shows it shortened.
        setToolTip(m_cell->title());
    }
    update();
}

QSize VLFontPicker::sizeHint() const
{
    return QSize(160, 22);
}

QSize VLFontPicker::minimumSizeHint() const
{
    return QSize(80, 22);
}

void VLFontPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBezel(painter);
    if (!isEnabled())
        return;
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRect textRect = titleRect(rect()).adjusted(8, 2, -2, -2);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
        fittedFontTitle(fontMetrics(), m_cell->title(), m_cell->currentFamily(), textRect.width()));
}

QString VLFontPicker::fittedFontTitle(const QFontMetrics &metrics, const QString &title, const QString &family, int width)
{
    if (metrics.horizontalAdvance(title) <= width || family.isEmpty() || !title.startsWith(family))
        return metrics.elidedText(title, Qt::ElideRight, width);
    // A narrow picker shortens the family and keeps the face and size,
    // which tell fonts of one family apart.
    const QString tail = title.mid(family.size());
    const int familyWidth = width - metrics.horizontalAdvance(tail);
    if (familyWidth < metrics.horizontalAdvance(family.left(3) + QChar(0x2026)))
        return metrics.elidedText(title, Qt::ElideRight, width);
    return metrics.elidedText(family, Qt::ElideRight, familyWidth) + tail;
}
