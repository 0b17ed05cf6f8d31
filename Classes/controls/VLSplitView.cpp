#include "VLSplitView.h"

#include "VLMiniToolbarView.h"
#include "VLSharedColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitterHandle>
#include <QStyle>

namespace {

class VLSplitViewDivider final : public QSplitterHandle
{
public:
    VLSplitViewDivider(Qt::Orientation orientation, VLSplitView *parent)
        : QSplitterHandle(orientation, parent)
        , m_splitView(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_splitView->dividerStyle() != VLSplitView::DividerStyleThin) {
            QSplitterHandle::paintEvent(event);
            return;
        }
        QPainter painter(this);
        // A thin divider's grab area is wider than its line.
        const QRect line = VLSplitView::dividerLineRect(size(), m_splitView->dividerThickness(), orientation());
        m_splitView->drawDividerInRect(painter, line, this);
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const bool endsDrag = event->button() == Qt::LeftButton;
        QSplitterHandle::mouseReleaseEvent(event);
        if (endsDrag)
            m_splitView->dividerDidEndMouseTracking();
    }

private:
    VLSplitView *m_splitView;
};

} // namespace

VLSplitView::VLSplitView(Qt::Orientation orientation, QWidget *parent)
    : QSplitter(orientation, parent)
    , m_dividerColor(VLSeparatorGreyColor())
{
    setChildrenCollapsible(false);
    setHandleWidth(dividerThickness());
    // Only the toolbar segment depends on the active state.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
        if (m_shouldDrawToolbarSplitter)
            update();
    });
}

VLSplitView::~VLSplitView() = default;

void VLSplitView::setShouldDrawToolbarSplitter(bool draw)
{
    m_shouldDrawToolbarSplitter = draw;
    update();
}

void VLSplitView::setDividerStyle(DividerStyle style)
{
    m_dividerStyle = style;
    setHandleWidth(dividerThickness());
    update();
}

int VLSplitView::dividerThickness() const
{
    if (m_dividerStyle == DividerStyleThin)
        return 1;
    return style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, this);
}

QList<int> VLSplitView::dividerPositions(const QList<int> &paneSizes, int thickness)
{
    QList<int> positions;
    int offset = 0;
    for (qsizetype i = 0; i + 1 < paneSizes.size(); ++i) {
        offset += paneSizes[i];
        positions.append(offset);
        offset += thickness;
    }
    return positions;
}

int VLSplitView::constrainedDividerPosition(int position, int dividerIndex, const QList<int> &paneSizes,
                                            const QList<int> &minimumSizes, int thickness)
{
    if (dividerIndex < 0 || dividerIndex + 1 >= paneSizes.size())
        return position;
    const QList<int> positions = dividerPositions(paneSizes, thickness);
    const int before = dividerIndex == 0 ? 0 : positions[dividerIndex - 1] + thickness;
    const int after = positions[dividerIndex] + thickness + paneSizes[dividerIndex + 1];
    const int lowest = before + minimumSizes.value(dividerIndex);
    const int highest = after - thickness - minimumSizes.value(dividerIndex + 1);
    if (highest < lowest)
        return lowest;
    return std::clamp(position, lowest, highest);
}

QRect VLSplitView::dividerLineRect(const QSize &dividerSize, int thickness, Qt::Orientation orientation)
{
    if (orientation == Qt::Horizontal)
        return QRect((dividerSize.width() - thickness) / 2, 0, thickness, dividerSize.height());
    return QRect(0, (dividerSize.height() - thickness) / 2, dividerSize.width(), thickness);
}

QList<QRect> VLSplitView::dividerFillRects(const QRect &divider, const QRect &bounds, bool drawToolbarSplitter)
{
    QList<QRect> rects {divider};
    if (drawToolbarSplitter)
        rects.append(QRect(divider.x(), bounds.y(), divider.width(), VLMiniToolbarView::barHeight()));
    return rects;
}

void VLSplitView::setPosition(int position, int dividerIndex)
{
    if (dividerIndex < 0 || dividerIndex + 1 >= count())
        return;
    QList<int> minimums;
    for (int i = 0; i < count(); ++i) {
        const QWidget *pane = widget(i);
        const QSize minimum = pane->minimumSize().expandedTo(pane->minimumSizeHint());
        minimums.append(orientation() == Qt::Horizontal ? minimum.width() : minimum.height());
    }
    const int constrained = constrainedDividerPosition(position, dividerIndex, sizes(), minimums, handleWidth());
    // QSplitter counts its handles from the one before the first pane.
    moveSplitter(constrained, dividerIndex + 1);
}

void VLSplitView::drawDividerInRect(QPainter &painter, const QRect &rect, QWidget *divider)
{
    // The divider paints itself in its own coordinates; the toolbar band lies
    // outside it and is painted by the split view (paintEvent).
    Q_UNUSED(divider);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, m_dividerColor);
    painter.restore();
}

void VLSplitView::paintEvent(QPaintEvent *)
{
    if (m_dividerStyle != DividerStyleThin || !m_shouldDrawToolbarSplitter)
        return;
    // Under the panes, as the band lies under the panes' own toolbars.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 1; i < count(); ++i) {
        const QSplitterHandle *divider = handle(i);
        if (!divider || divider->isHidden())
            continue;
        const QRect line = dividerLineRect(divider->size(), dividerThickness(), orientation())
                               .translated(divider->pos());
        for (const QRect &fill : dividerFillRects(line, rect(), true))
            painter.fillRect(fill, m_dividerColor);
    }
}

QSplitterHandle *VLSplitView::createHandle()
{
    return new VLSplitViewDivider(orientation(), this);
}

void VLSplitView::dividerDidEndMouseTracking()
{
    if (m_delegate)
        m_delegate->splitViewDidEndMouseTracking(this);
}
