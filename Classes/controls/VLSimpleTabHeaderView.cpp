#include "VLSimpleTabHeaderView.h"

#include "VLControlsAccessibility.h"
#include "VLFocusRing.h"
#include "VLKeyboardCursor.h"
#include "VLSeparatorGradient.h"
#include "VLSharedColors.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace {

// A borderless text tab: its title centred and clipped, in the font and colour
// the header gives it, a little darker while pressed.
class VLSimpleTabHeaderButton final : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

    void setTitleColor(const QColor &color)
    {
        m_titleColor = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        QColor color = isEnabled() ? m_titleColor : palette().color(QPalette::Disabled, QPalette::WindowText);
        if (isDown())
            color = color.darker(140);
        painter.setPen(color);
        painter.setClipRect(rect());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        auto *header = static_cast<const VLSimpleTabHeaderView *>(parentWidget());
        if (VLFocusRing::shows(header) && header->keyboardTab() == header->buttons().indexOf(this))
            VLFocusRing::draw(painter, QRectF(rect()).adjusted(1, 1, -1, -2), 3, palette().color(QPalette::Window));
    }

private:
    QColor m_titleColor;
};

} // namespace

VLSimpleTabHeaderView::VLSimpleTabHeaderView(QWidget *parent)
    : QWidget(parent)
{
    VLControlsAccessibilityInstall();
    // One stop of the Tab chain, as a tab bar is; the tabs themselves are not.
    setFocusPolicy(Qt::TabFocus);
    setMinimumHeight(QFontMetrics(tabFont(true)).height() + 8);
}

VLSimpleTabHeaderView::~VLSimpleTabHeaderView() = default;

QFont VLSimpleTabHeaderView::tabFont(bool bold) const
{
    QFont small = font();
    // The small system font: 11 points where the system font is 13.
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    small.setBold(bold);
    return small;
}

int VLSimpleTabHeaderView::tabWidthForTitle(const QString &title) const
{
    return std::max(40, QFontMetrics(tabFont(true)).horizontalAdvance(title) + 20);
}

QList<int> VLSimpleTabHeaderView::tiledTabPositions(const QList<int> &widths, const QList<bool> &takesPart,
                                                    const QList<int> &currentPositions, int boundsWidth)
{
    QList<int> positions = currentPositions;
    int sum = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (takesPart.value(i))
            sum += widths[i];
    }
    if (sum == 0)
        return positions;
    int x = int(std::floor((boundsWidth - sum) / 2.0));
    for (qsizetype i = 0; i < widths.size(); ++i) {
        if (!takesPart.value(i))
            continue;
        positions[i] = x;
        x += widths[i];
    }
    return positions;
}

void VLSimpleTabHeaderView::addButtonWithTitle(const QString &title)
{
    const int index = int(m_buttons.size());
    auto *button = new VLSimpleTabHeaderButton(this);
    button->setText(title);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(0, 0, tabWidthForTitle(title), height());
    QObject::connect(button, &QAbstractButton::clicked, this, [this, index] { onButtonClicked(index); });
    m_buttons.append(button);
    m_visibleButtons.insert(index);
    m_enabledButtons.insert(index);
    styleTab(index, false);
    button->show();
    tile();
}

void VLSimpleTabHeaderView::removeAllButtons()
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_keyboardTab = -1;
    m_visibleButtons.clear();
    m_enabledButtons.clear();
    update();
}

void VLSimpleTabHeaderView::styleTab(int index, bool selected)
{
    auto *button = static_cast<VLSimpleTabHeaderButton *>(m_buttons[index]);
    button->setFont(tabFont(selected));
    button->setTitleColor(selected ? VLAccentBlueColor() : palette().color(QPalette::WindowText));
}

void VLSimpleTabHeaderView::setSelectedButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return;
    // A selection kept from before removeAllButtons may name no tab now.
    if (m_selectedIndex >= 0 && m_selectedIndex < m_buttons.size())
        styleTab(m_selectedIndex, false);
    m_selectedIndex = index;
    m_visibleButtons.insert(index);
    styleTab(index, true);
    // The keyboard cursor follows the selection, however it was made.
    setKeyboardTab(index);
    VLControlsAccessibilityNotifySelection(this);
}

void VLSimpleTabHeaderView::setVisible(bool visible, int buttonIndex)
{
    if (buttonIndex < 0 || buttonIndex >= m_buttons.size())
        return;
    if (visible)
        m_visibleButtons.insert(buttonIndex);
    else
        m_visibleButtons.remove(buttonIndex);
    m_buttons[buttonIndex]->setHidden(!visible);
    tile();
    update();
}

void VLSimpleTabHeaderView::setEnabled(bool enabled, int buttonIndex)
{
    if (buttonIndex < 0 || buttonIndex >= m_buttons.size())
        return;
    if (enabled)
        m_enabledButtons.insert(buttonIndex);
    else
        m_enabledButtons.remove(buttonIndex);
    m_buttons[buttonIndex]->setEnabled(enabled);
}

void VLSimpleTabHeaderView::setDrawSeparatorAsGradient(bool gradient)
{
    m_drawSeparatorAsGradient = gradient;
    update();
}

void VLSimpleTabHeaderView::onButtonClicked(int index)
{
    if (index < 0 || index >= m_buttons.size() || !m_enabledButtons.contains(index))
        return;
    if (m_delegate && !m_delegate->tabHeaderViewShouldSelectTab(this, index))
        return;
    setSelectedButton(index);
    if (m_action)
        m_action(this);
    if (m_delegate)
        m_delegate->tabHeaderViewDidSelectTab(this, index);
}

bool VLSimpleTabHeaderView::isTabChoosable(int index) const
{
    return m_visibleButtons.contains(index) && m_enabledButtons.contains(index);
}

void VLSimpleTabHeaderView::setKeyboardTab(int index)
{
    m_keyboardTab = index;
    for (QAbstractButton *button : std::as_const(m_buttons))
        button->update();
}

void VLSimpleTabHeaderView::focusInEvent(QFocusEvent *event)
{
    // The cursor starts on the selected tab, or on the first that can be chosen.
    if (!isTabChoosable(m_keyboardTab)) {
        const auto available = [this](int index) { return isTabChoosable(index); };
        m_keyboardTab = isTabChoosable(m_selectedIndex)
                            ? m_selectedIndex
                            : VLKeyboardCursorTarget(Qt::Key_Home, -1, int(m_buttons.size()), available).value_or(-1);
    }
    setKeyboardTab(m_keyboardTab);
    QWidget::focusInEvent(event);
}

void VLSimpleTabHeaderView::focusOutEvent(QFocusEvent *event)
{
    setKeyboardTab(m_keyboardTab);
    QWidget::focusOutEvent(event);
}

void VLSimpleTabHeaderView::keyPressEvent(QKeyEvent *event)
{
    if (VLKeyboardCursorChooses(event->key())) {
        if (isTabChoosable(m_keyboardTab))
            onButtonClicked(m_keyboardTab);
        return;
    }
    const auto available = [this](int index) { return isTabChoosable(index); };
    if (const auto target = VLKeyboardCursorTarget(event->key(), m_keyboardTab, int(m_buttons.size()), available)) {
        setKeyboardTab(*target);
        return;
    }
    QWidget::keyPressEvent(event);
}

void VLSimpleTabHeaderView::tile()
{
    QList<int> widths, positions;
    QList<bool> takesPart;
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        widths.append(m_buttons[i]->width());
        positions.append(m_buttons[i]->x());
        takesPart.append(m_visibleButtons.contains(int(i)));
    }
    const QList<int> tiled = tiledTabPositions(widths, takesPart, positions, width());
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setGeometry(tiled[i], 0, m_buttons[i]->width(), height());
}

void VLSimpleTabHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tile();
}

void VLSimpleTabHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect line(0, height() - 1, width(), 1);
    if (m_drawSeparatorAsGradient)
        VLSeparatorGradient().drawInRect(painter, line);
    else
        painter.fillRect(line, VLSeparatorGreyColor());
}
