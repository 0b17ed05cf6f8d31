// The style editor's samples: a sample text in a cell style (none stands
// for several different styles and says so), and a sample task's network
// box in a box style, centred in the view. Both only draw.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <memory>

class VLBoxStyle;
class VLCellStyle;
class VLTask;

class VLCellStylePreviewView : public QWidget
{
public:
    explicit VLCellStylePreviewView(QWidget *parent = nullptr);

    const std::shared_ptr<VLCellStyle> &cellStyle() const { return m_cellStyle; }
    void setCellStyle(const std::shared_ptr<VLCellStyle> &style);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);

    QSize sizeHint() const override { return QSize(200, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<VLCellStyle> m_cellStyle;
    QColor m_backgroundColor = Qt::white;
};

class VLBoxStylePreviewView : public QWidget
{
public:
    explicit VLBoxStylePreviewView(QWidget *parent = nullptr);
    ~VLBoxStylePreviewView() override;

    const std::shared_ptr<VLBoxStyle> &boxStyle() const { return m_boxStyle; }
    void setBoxStyle(const std::shared_ptr<VLBoxStyle> &style);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    // Where the box is drawn: the style's box size, centred in the view
    // (overhanging a view smaller than it equally on both sides).
    QRectF boxFrame() const;

    QSize sizeHint() const override { return QSize(240, 80); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<VLBoxStyle> m_boxStyle;
    QColor m_backgroundColor = Qt::white;
    std::shared_ptr<VLTask> m_demoTask;
};
