// A view filled with one colour (white unless set), with a separator-grey
// hairline along its bottom edge.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class VLColoredBackgroundView : public QWidget
{
public:
    explicit VLColoredBackgroundView(QWidget *parent = nullptr);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor = Qt::white;
};
