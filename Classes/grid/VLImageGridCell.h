// An entry's image, drawn at the row's height with its aspect ratio kept.
// The button of the focused cell (or space, Return, Enter) opens a panel to
// pick an image file, which becomes the entry's image through the grid; a
// double click on the image asks the grid for a large preview.
#pragma once

#include "VLTextGridCell.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>

class QFileDialog;

class VLImageGridCell : public VLTextGridCell
{
public:
    VLImageGridCell();
    ~VLImageGridCell() override;
    QString className() const override;
    bool isEditable() const override { return false; }
    bool isSearchable() const override { return false; }

    // The value's image; a null image for any other value.
    QImage image() const;

    // 15 points square (smaller below scale 1), 1 point inside the
    // bottom-right corner.
    double buttonSide() const;
    QRectF buttonRectForCellRect(const QRectF &cellRect) const override;
    QRectF textRectForCellRect(const QRectF &cellRect) const override;
    // Where the image goes: the cell's height, the image's aspect ratio.
    QRectF imageRectForCellRect(const QRectF &cellRect) const;
    // The file picker button: pressed, normal or disabled.
    void drawDownArrowInRect(const QRectF &rect, QPainter &painter) const override;
    void drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter) override;
    bool buttonDown() const { return m_buttonDown; }

    // A press (points in the view's coordinates) with its click count: a
    // double click on the image shows the preview; a press on the button is
    // tracked until the release, which opens the panel on the button.
    bool mouseDownAtPoint(const QPointF &point, int clickCount, const QRectF &cellRect, QWidget *view);
    bool isTrackingButton() const { return m_tracking; }
    void mouseDraggedToPoint(const QPointF &point);
    bool mouseUpAtPoint(const QPointF &point);
    bool keyDownWithText(const QString &text, const QRectF &cellRect, QWidget *view);

    // Opens the panel for image files on the view's window; choosing a file
    // takes its image.
    void pickFile();
    QFileDialog *openPanel() const;
    // The image of the file (none when it cannot be read) becomes the value
    // and goes to the focused cell of the grid.
    void takeImageFromFile(const QString &path);
    // Asks the grid to preview the image from where the cell draws it.
    void showImage();

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    void setButtonDown(bool down);
    bool m_buttonDown = false;
    bool m_tracking = false;
    QPointF m_lastTrackedPoint;
    QPointer<QObject> m_openPanel; // a QFileDialog
};
