// A horizontal hairline in the separator grey across the middle of the view,
// 10 points in from either side. Transparent elsewhere.
#pragma once

#include <QtWidgets/QWidget>

class VLGradientHorizontalLine : public QWidget
{
public:
    explicit VLGradientHorizontalLine(QWidget *parent = nullptr);
    // The one-point rectangle the line fills in a view of this size.
    static QRect lineRect(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;
};
