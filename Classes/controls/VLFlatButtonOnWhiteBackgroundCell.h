// A flat image button: its background colour over the whole frame and its
// icon over that; no bezel and no title. The focus ring runs around the icon.
#pragma once

#include <QAbstractButton>
#include <QColor>

class VLFlatButtonOnWhiteBackgroundCell : public QAbstractButton
{
public:
    explicit VLFlatButtonOnWhiteBackgroundCell(QWidget *parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor = Qt::white;
};
