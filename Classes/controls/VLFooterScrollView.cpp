#include "VLFooterScrollView.h"

#include "VLFooterView.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

VLFooterScrollView::VLFooterScrollView(QWidget *parent)
    : QScrollArea(parent)
{
    // The base class places its scroll bar again whenever it likes; each time
    // the bar is shortened above the footer once more.
    if (QWidget *scrollerBox = verticalScrollBar()->parentWidget(); scrollerBox && scrollerBox != this)
        scrollerBox->installEventFilter(this);
}

bool VLFooterScrollView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == verticalScrollBar()->parentWidget()
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        tile();
    return QScrollArea::eventFilter(watched, event);
}

QRect VLFooterScrollView::footerFrame(const QRect &content, int footerHeight, int scrollerWidth,
                                      bool scrollerTakesRoom)
{
    const int width = content.width() + (scrollerTakesRoom ? scrollerWidth : 0);
    return QRect(content.x(), content.y() + content.height(), width, footerHeight);
}

void VLFooterScrollView::setFooterView(VLFooterView *footer)
{
    m_footerView = footer;
    if (footer) {
        footer->setParent(this);
        QColor background = viewport()->palette().color(viewport()->backgroundRole());
        if (!background.isValid())
            background = palette().color(QPalette::Base);
        footer->setBackgroundColor(background);
        footer->setDrawBackground(true);
        footer->show();
    }
    tile();
}

void VLFooterScrollView::tile()
{
    if (m_tiling)
        return;
    m_tiling = true;
    const int footerHeight = m_footerView ? m_footerView->height() : 0;
    setViewportMargins(0, 0, 0, footerHeight);
    if (m_footerView) {
        QScrollBar *scroller = verticalScrollBar();
        QWidget *scrollerBox = scroller->parentWidget();
        const bool overlay = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, scroller);
        const bool takesRoom = scrollerBox && scrollerBox != this && scrollerBox->isVisible() && !overlay;
        if (scrollerBox && scrollerBox != this && scrollerBox->isVisible()) {
            QRect frame = scrollerBox->geometry();
            frame.setHeight(viewport()->geometry().bottom() + 1 - frame.y());
            scrollerBox->setGeometry(frame);
        }
        m_footerView->setGeometry(
            footerFrame(viewport()->geometry(), footerHeight, takesRoom ? scrollerBox->width() : 0, takesRoom));
        m_footerView->raise();
    }
    m_tiling = false;
}

void VLFooterScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    tile();
}

bool VLFooterScrollView::event(QEvent *event)
{
    const bool handled = QScrollArea::event(event);
    // The base class lays its scroll bars out again on these.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::StyleChange
        || event->type() == QEvent::Show)
        tile();
    return handled;
}
