// The indicator strip left of the usage detail grid: the names of the shown
// detail types beside each entry row. A thin host: the grid draws it, takes
// its presses and answers its menu (the detail types).
#pragma once

#include "VLClipViewClient.h"
#include "VLPresevingContentView.h"

#include <QtCore/QPointer>

class VLUsageDetailView;

class VLUsageIndikatorView : public VLPresevingContentView, public VLClipViewClient
{
public:
    explicit VLUsageIndikatorView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~VLUsageIndikatorView() override;

    VLUsageDetailView *usageView() const { return m_usageView; }
    void setUsageView(VLUsageDetailView *view);

    void drawClipViewBackgroundInRect(QPainter &painter, const QRect &rect) override;
    // The clip view declines presses: they reach mousePressEvent.
    bool mouseDownInClipView(VLClipView *, QMouseEvent *) override { return false; }

protected:
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPointer<VLUsageDetailView> m_usageView;
};
