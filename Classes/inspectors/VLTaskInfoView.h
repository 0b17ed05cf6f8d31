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
    // Keeps the list and lays the lines out (tile).
    void setInfos(const QList<std::shared_ptr<VLEntryStateInfoData>> &infos);
    // Lines of 16 points, 6 points apart, 4 points above the first and below
    // the last; images at x 4, texts from x 26; 8 points right of the widest
    // text.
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
