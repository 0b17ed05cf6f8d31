#include "VLInspectorCellView.h"

#include "VLInspectorRowView.h"
#include "VLLocalizedString.h"
#include "VLSharedColors.h"

#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <cmath>

VLInspectorCellView::VLInspectorCellView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VLInspectorCellView::setRowIndex(qint64 index)
{
    m_rowIndex = index;
    update();
}

void VLInspectorCellView::setBackgroudColor(const QColor &color)
{
    m_backgroudColor = color;
    update();
}

QColor VLInspectorCellView::effectiveBackgroundColor() const
{
    return m_backgroudColor.isValid() ? m_backgroudColor : VLPanelGreyColor();
}

QLineF VLInspectorCellView::separatorLine(const QRect &bounds, bool firstColumn, qint64 rowIndex)
{
    if (rowIndex < 2)
        return QLineF();
    const double y = std::floor(double(bounds.y())) + 0.5;
    const double x0 = firstColumn ? bounds.x() + 10 : bounds.x();
    const double length = firstColumn ? bounds.width() - 10 : bounds.width() - 8;
    return QLineF(x0, y, x0 + length, y);
}

void VLInspectorCellView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), effectiveBackgroundColor());
    // A spanning cell is both columns at once: inset on both sides.
    const bool firstColumn = geometry().x() == 0;
    QLineF line = separatorLine(rect(), firstColumn, m_rowIndex);
    if (line.isNull())
        return;
    if (firstColumn && dynamic_cast<VLInspectorSingleRowDataView *>(this))
        line.setP2(QPointF(rect().right() + 1 - 8, line.y2()));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(VLSeparatorGreyColor(), 1));
    painter.drawLine(line);
}

double VLInspectorLabelView::maxLabelWidth() const
{
    double widest = 0;
    for (const QLabel *label : findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            widest = std::max(widest, double(label->sizeHint().width()));
    }
    return widest;
}

VLInspectorGroupView::VLInspectorGroupView(QWidget *parent)
    : QWidget(parent)
    , m_titleButton(new QToolButton(this))
    , m_hideShowButton(new QToolButton(this))
{
    // The title is the group's toggle for the keyboard and for screen
    // readers; the Show/Hide button is the mouse's, shown on hover.
    m_titleButton->setAutoRaise(true);
    m_titleButton->setCheckable(true);
    m_titleButton->setFocusPolicy(Qt::StrongFocus);
    m_titleButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont font = m_titleButton->font();
    font.setBold(true);
    m_titleButton->setFont(font);
    // The style sheet drops the style's own focus frame: the ring comes back
    // in the accent colour, as on every other control.
    m_titleButton->setStyleSheet(
        QStringLiteral("QToolButton { border: 2px solid transparent; border-radius: 4px; padding: 0 2px; color: %1; }"
                       "QToolButton:focus { border-color: %2; }")
            .arg(VLSecondaryTextColor().name(), VLFocusRingColor().name()));
    QObject::connect(m_titleButton, &QToolButton::clicked, m_titleButton, [this] { toggle(); });
    m_hideShowButton->setAutoRaise(true);
    m_hideShowButton->setFocusPolicy(Qt::NoFocus);
    m_hideShowButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_hideShowButton->setStyleSheet(QStringLiteral("QToolButton { border: none; color: %1; }")
                                        .arg(VLSecondaryTextColor().name()));
    m_hideShowButton->hide();
    QObject::connect(m_hideShowButton, &QToolButton::clicked, m_hideShowButton, [this] { toggle(); });
    updateTexts();
}

void VLInspectorGroupView::setTitle(const QString &title)
{
    m_titleButton->setText(title);
    updateTexts();
    resizeEvent(nullptr);
}

QString VLInspectorGroupView::title() const
{
    return m_titleButton->text();
}

void VLInspectorGroupView::setExpanded(bool expanded)
{
    m_expanded = expanded;
    updateTexts();
}

void VLInspectorGroupView::setHideShowButtonVisible(bool visible)
{
    m_hideShowButton->setVisible(visible);
}

void VLInspectorGroupView::toggle()
{
    const bool expand = !m_expanded;
    setExpanded(expand);
    if (m_toggle)
        m_toggle(expand);
}

void VLInspectorGroupView::updateTexts()
{
    const QString table = QStringLiteral("VLInspectorsStrings");
    m_titleButton->setChecked(m_expanded);
    m_hideShowButton->setText(VLLocalizedString(table, m_expanded ? QStringLiteral("GroupHide") : QStringLiteral("GroupShow")));
    m_titleButton->setAccessibleName(title());
    m_titleButton->setAccessibleDescription(
        VLLocalizedString(table, m_expanded ? QStringLiteral("GroupExpandedDescription") : QStringLiteral("GroupCollapsedDescription")));
    m_hideShowButton->setAccessibleName(m_hideShowButton->text() + QLatin1Char(' ') + title());
    resizeEvent(nullptr);
}

void VLInspectorGroupView::resizeEvent(QResizeEvent *)
{
    const QSize title = m_titleButton->sizeHint();
    m_titleButton->setGeometry(6, (height() - title.height()) / 2, std::min(title.width(), width() - 60), title.height());
    const QSize button = m_hideShowButton->sizeHint();
    // At the right end of the row, 9 points in.
    m_hideShowButton->setGeometry(width() - 9 - button.width(), (height() - button.height()) / 2, button.width(),
        button.height());
}

VLInspectorGroupView::Look VLInspectorGroupView::lookFor(int rowY, int visibleY, int scrollY)
{
    Look look;
    look.floating = scrollY > 0 && rowY == visibleY;
    look.topLine = rowY != visibleY;
    return look;
}

void VLInspectorGroupView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    VLInspectorRowView *row = m_rowView;
    if (!row || !row->isGroupRow()) {
        painter.fillRect(rect(), VLPanelGreyColor());
        return;
    }
    // The outline scrolls its rows inside a scroll area: the visible top is
    // the scroll position.
    int visibleY = 0;
    int scrollY = 0;
    for (QWidget *ancestor = row->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *area = dynamic_cast<QAbstractScrollArea *>(ancestor)) {
            scrollY = area->verticalScrollBar()->value();
            visibleY = scrollY;
            break;
        }
    }
    const Look look = lookFor(row->y(), visibleY, scrollY);
    const QColor color = row->effectiveBackgroundColor();
    if (look.floating) {
        // Opaque: the rows scrolling under it would show through the title.
        painter.fillRect(QRect(0, 0, width(), height() - 3), color);
        painter.fillRect(QRect(0, height() - 3, width(), 3), row->gradient(height() - 3, 3));
    } else {
        painter.fillRect(rect(), color);
    }
    if (look.topLine)
        painter.fillRect(QRect(event->rect().x(), 0, event->rect().width(), 1), VLSeparatorGreyColor());
}
