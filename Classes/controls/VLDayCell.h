// One day of a calendar dialog's day grid: a weekday name or a day number in
// a small framed box, filled when highlighted, underlined when the day differs
// from its default, greyed when disabled.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRectF;

class VLDayCell
{
public:
    explicit VLDayCell(const QString &title = QString());

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    qint64 tag() const { return m_tag; }
    void setTag(qint64 tag) { m_tag = tag; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QColor highlightColor() const { return m_highlightColor; }
    void setHighlightColor(const QColor &color) { m_highlightColor = color; }
    bool edited() const { return m_edited; }
    void setEdited(bool edited) { m_edited = edited; }
    // Shown while the pointer rests on the cell (why the day is marked).
    QString toolTip() const { return m_toolTip; }
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    // The day the cell stands for, in the model's minutes.
    qint64 date() const { return m_date; }
    void setDate(qint64 date) { m_date = date; }
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    // The colour the title is drawn in for the cell's state.
    QColor titleColor() const;
    void drawInteriorWithFrame(QPainter &painter, const QRectF &frame) const;

private:
    QString m_title;
    qint64 m_tag = 0;
    bool m_enabled = true;
    bool m_highlighted = false;
    QColor m_textColor;
    QColor m_highlightColor;
    bool m_edited = false;
    QString m_toolTip;
    qint64 m_date = 0;
    QFont m_font;
};
