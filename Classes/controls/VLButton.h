// A push button for inspector rows and forms: takes the focus on a click
// first, shows its title as tooltip while the title does not fit, and opens a
// menu set with setMenu on a long press (see VLButtonCell).
#pragma once

#include "VLOutlineFocusControl.h"

#include <QPushButton>

class QMenu;
class VLButtonCell;

class VLButton : public VLOutlineFocusControl<QPushButton>
{
public:
    explicit VLButton(const QString &title = QString(), QWidget *parent = nullptr);

    VLButtonCell *cell() const { return m_cell; }
    // The long-press menu of the cell (not Qt's drop-down menu of a push button).
    void setMenu(QMenu *menu);
    QMenu *menu() const;
    // Whether anything listens to the button's clicks.
    bool hasAction() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void updateTruncationToolTip();

    VLButtonCell *m_cell;
};
