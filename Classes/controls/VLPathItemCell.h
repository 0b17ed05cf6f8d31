// One item of a path bar: its title cut short at the end when it does not fit.
#pragma once

#include <QLabel>

class VLPathItemCell : public QLabel
{
public:
    explicit VLPathItemCell(const QString &title = QString(), QWidget *parent = nullptr);

    // The title as shown in width points.
    QString displayedTextForWidth(int width) const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
