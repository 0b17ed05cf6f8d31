// The strip over a library page's list (the page's header view): a line
// along its lower edge in the shared line grey unless switched off. It draws
// no background of its own.
#pragma once

#include <QtWidgets/QWidget>

class VLListHeaderView : public QWidget
{
public:
    explicit VLListHeaderView(QWidget *parent = nullptr);

    bool drawBorderLine() const { return m_drawBorderLine; }
    // Takes effect at the next drawing.
    void setDrawBorderLine(bool draw) { m_drawBorderLine = draw; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_drawBorderLine = true;
};
