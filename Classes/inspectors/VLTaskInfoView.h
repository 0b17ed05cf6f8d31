// The content of the grids' hover info popover: one line per entry state
// indicator, its image in a white rounded frame and its text in white, on
// the popover's dark background; the view sizes itself to its lines.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtWidgets/QWidget>

#include <memory>

class VLEntryStateInfoData;

class VLTaskInfoView : public QWidget
{
public:
    explicit VLTaskInfoView(QWidget *parent = nullptr);

    const QList<std::shared_ptr<VLEntryStateInfoData>> &infos() const { return m_infos; }
    // Keeps the list and lays its lines out.
    void setInfos(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos);
    // Sizes the view to its lines: one line per info, as high as an image.
    void tile();
    double textHeight() const { return m_textHeight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_textHeight = 0;
    double m_lineHeight = 16;
    QRectF m_imageRect;
    QRectF m_textRect;
    QList<std::shared_ptr<VLEntryStateInfoData>> m_infos;
};
