#include "VLMiniCalendarYearPopUpCell.h"

#include "VLClock.h"
#include "VLICUDateFormat.h"
#include "VLSharedCalendar.h"
#include "VLSharedColors.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>

namespace
{

constexpr qreal kYearArrowsWidth = 9;

QDate yearCellToday()
{
    return VLClock::currentDateTimeUtc().date();
}

} // namespace

VLMiniCalendarYearPopUpCell::VLMiniCalendarYearPopUpCell(std::function<void(const QDate &)> action)
    : m_action(std::move(action))
    , m_popUpMenu(std::make_unique<QMenu>())
{
    currentLocaleDidChange();
}

VLMiniCalendarYearPopUpCell::~VLMiniCalendarYearPopUpCell() = default;

void VLMiniCalendarYearPopUpCell::setObjectValue(const QDate &value)
{
    m_value = value;
    setCurrentYear((value.isValid() ? value : yearCellToday()).year());
}

void VLMiniCalendarYearPopUpCell::setCurrentYear(qint64 year)
{
    if (year == m_currentYear)
        return;
    m_currentYear = year;
    buildYearMenu();
}

QString VLMiniCalendarYearPopUpCell::stringValue() const
{
    if (!m_value.isValid())
        return QString();
    return m_titleFormat->format(QDateTime(m_value, QTime(0, 0), Qt::UTC));
}

void VLMiniCalendarYearPopUpCell::buildYearMenu()
{
    m_popUpMenu->clear();
    for (qint64 year = m_currentYear - 5; year <= m_currentYear + 5; ++year) {
        // Years are written without grouping separators.
        QAction *item = m_popUpMenu->addAction(QString::number(year));
        item->setData(year);
        item->setCheckable(true);
        item->setChecked(year == m_currentYear);
        QObject::connect(item, &QAction::triggered, m_popUpMenu.get(), [this, year] { didSelectYear(year); });
    }
}

void VLMiniCalendarYearPopUpCell::trackMouse(const QRectF &cellFrame, QWidget *view)
{
    if (!m_enabled)
        return;
    QFont menuFont = m_popUpMenu->font();
    menuFont.setPointSizeF(menuFont.pointSizeF() * 0.9);
    m_popUpMenu->setFont(menuFont);
    // The checked year comes up beside the title; the menu keeps itself on screen.
    QAction *checked = nullptr;
    for (QAction *item : m_popUpMenu->actions()) {
        if (item->isChecked())
            checked = item;
    }
    const QPoint at = view->mapToGlobal(QPointF(cellFrame.x(), cellFrame.center().y()).toPoint());
    m_popUpMenu->popup(at, checked);
}

void VLMiniCalendarYearPopUpCell::didSelectYear(qint64 year)
{
    const int month = (m_value.isValid() ? m_value : yearCellToday()).month();
    const QDate chosen(int(year), month, 1);
    setObjectValue(chosen);
    if (m_action)
        m_action(chosen);
}

void VLMiniCalendarYearPopUpCell::currentLocaleDidChange()
{
    // Month and year in the locale's own order and words ("June 2021",
    // "juin 2021", "2021年6月"), not a fixed pattern.
    const QString localeId = VLSharedCalendar::shared().localeId();
    m_titleFormat = std::make_unique<VLICUDateFormat>(
        VLICUDateFormat::patternForSkeleton(QStringLiteral("yMMMM"), localeId), localeId);
    buildYearMenu();
}

void VLMiniCalendarYearPopUpCell::draw(QPainter *painter, const QRectF &cellFrame, bool toScreen) const
{
    const QColor textColour = m_enabled ? VLTextColor() : VLDisabledTextColor();
    QRectF textFrame = cellFrame;
    if (toScreen)
        textFrame.setWidth(cellFrame.width() - kYearArrowsWidth);
    painter->save();
    painter->setFont(m_font);
    painter->setPen(textColour);
    const QString title = painter->fontMetrics().elidedText(stringValue(), Qt::ElideRight, int(textFrame.width()));
    const QRectF drawn = painter->boundingRect(textFrame, Qt::AlignLeft | Qt::AlignVCenter, title);
    painter->drawText(textFrame, Qt::AlignLeft | Qt::AlignVCenter, title);
    if (toScreen) {
        // Two small triangles right after the title, one up, one down.
        const qreal x = std::min(drawn.right() + 3, cellFrame.right() - kYearArrowsWidth);
        const QRectF arrows(x, cellFrame.center().y() - 5, kYearArrowsWidth, 10);
        const qreal mid = arrows.center().x();
        QPainterPath up;
        up.moveTo(mid - 3, arrows.top() + 4);
        up.lineTo(mid + 3, arrows.top() + 4);
        up.lineTo(mid, arrows.top());
        up.closeSubpath();
        QPainterPath down;
        down.moveTo(mid - 3, arrows.bottom() - 4);
        down.lineTo(mid + 3, arrows.bottom() - 4);
        down.lineTo(mid, arrows.bottom());
        down.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(textColour);
        painter->drawPath(up);
        painter->drawPath(down);
    }
    painter->restore();
}
