// The month-and-year title of the mini calendar ("2021 June") with small
// up-down arrows; a press opens a menu of the eleven years around the shown one.
#pragma once

#include <QDate>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QMenu;
class QPainter;
class QPoint;
class QRectF;
class QWidget;
class VLICUDateFormat;

class VLMiniCalendarYearPopUpCell
{
public:
    // `action` runs with the chosen year's first day of the shown month.
    explicit VLMiniCalendarYearPopUpCell(std::function<void(const QDate &)> action);
    ~VLMiniCalendarYearPopUpCell();
    VLMiniCalendarYearPopUpCell(const VLMiniCalendarYearPopUpCell &) = delete;
    VLMiniCalendarYearPopUpCell &operator=(const VLMiniCalendarYearPopUpCell &) = delete;

    QDate objectValue() const { return m_value; }
    // An invalid date stands for now.
    void setObjectValue(const QDate &value);
    qint64 currentYear() const { return m_currentYear; }
    void setCurrentYear(qint64 year);
    QString stringValue() const;

    // The year menu, rebuilt whenever the year or the locale changes.
    QMenu *yearMenu() const { return m_popUpMenu.get(); }
    void buildYearMenu();
    // Opens the year menu beside the title.
    void trackMouse(const QRectF &cellFrame, QWidget *view);
    // Chooses a year as the menu's item does.
    void didSelectYear(qint64 year);
    // The title formatter follows the locale.
    void currentLocaleDidChange();

    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // On screen the arrows take the 9 points at the right; in print the text takes the whole frame.
    void draw(QPainter *painter, const QRectF &cellFrame, bool toScreen) const;

private:
    std::function<void(const QDate &)> m_action;
    std::unique_ptr<VLICUDateFormat> m_titleFormat;
    std::unique_ptr<QMenu> m_popUpMenu;
    QDate m_value;
    qint64 m_currentYear = 0;
    QFont m_font;
    bool m_enabled = true;
};
