// What one style looks like, stacked from the top: a table cell with a
// sample text in the style's cell style, a sample task's bar in its bar
// style and that task's network box in its box style. A style without one
// of the three parts shows the others. The view asks for the height its
// parts take (sizeHint), so that the popover around it follows.
#pragma once

#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

#include <memory>

class VLStyle;
class VLTask;
struct VLTaskBarRects;

class VLStylePreviewView : public QWidget
{
public:
    explicit VLStylePreviewView(QWidget *parent = nullptr);
    ~VLStylePreviewView() override;

    const std::shared_ptr<VLStyle> &style() const { return m_style; }
    void setStyle(const std::shared_ptr<VLStyle> &style);

    // The layout pass: the three areas and the height the view asks for.
    void tile();
    QRectF cellRect() const { return m_cellRect; }
    QRectF barRect() const { return m_barRect; }
    QRectF boxRect() const { return m_boxRect; }
    qreal requestedHeight() const { return m_requestedHeight; }
    VLTask &demoTask() const { return *m_demoTask; }
    // The sample bar's rectangle as last laid out.
    QRectF demoBarRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<VLStyle> m_style;
    std::shared_ptr<VLTask> m_demoTask;
    // Where the sample bar is drawn: the demo task is laid out here alone.
    std::unique_ptr<VLTaskBarRects> m_demoRects;
    QString m_sampleString;
    QRectF m_cellRect;
    QRectF m_barRect;
    QRectF m_boxRect;
    qreal m_requestedHeight = 100;
};
