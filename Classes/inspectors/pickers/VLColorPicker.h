// The pop-up control every formatting surface chooses a colour with: its
// face shows a swatch of the current colour; its arrow opens a menu with the
// default colour, the current colour, the swatch matrix and "Other...", and
// a click on the swatch takes the application's colour panel, whose every
// change then reaches the picker's action. Several edited objects of
// different colours show as "multiple".
//
// Owners set the default and current colour and the multiple states when
// their selection changes and call parentWindowWillClose when they hide. In
// their action they read indexOfSelectedItem(): Default (0) means apply the
// default colour and select Current (2) again; else apply currentColor()
// (invalid: no colour).
#pragma once

#include "VLPickerButton.h"

#include <QtCore/QObject>
#include <QtGui/QColor>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPixmap;
class VLColorMatrix;
class VLColorPicker;

// True while some colour picker owns the shared colour panel: text views and
// grids then leave the panel's changes alone.
bool VLColorPickerPanelActive();

class VLColorPickerCell : public QObject
{
public:
    enum MenuIndex { DefaultItem = 0, CurrentItem = 2, ColorsItem = 4, OtherItem = 6 };

    explicit VLColorPickerCell(VLColorPicker *control);
    ~VLColorPickerCell() override;

    QColor defaultColor() const { return m_defaultColor; }
    void setDefaultColor(const QColor &color);
    QColor currentColor() const { return m_currentColor; }
    void setCurrentColor(const QColor &color);
    bool isMultiple() const { return m_isMultiple; }
    void setIsMultiple(bool multiple);
    bool hasMultipleDefaultColors() const { return m_hasMultipleDefaultColors; }
    void setHasMultipleDefaultColors(bool multiple);
    // A table column's cell gives its colour as its value rather than the
    // chosen item.
    bool sendsColorAsObjectValue() const { return m_sendsColorAsObjectValue; }
    void setSendsColorAsObjectValue(bool sends) { m_sendsColorAsObjectValue = sends; }
    void setObjectValue(const QVariant &value);
    QVariant objectValue();

    int indexOfSelectedItem() const { return m_selectedIndex; }
    void selectItemAtIndex(int index) { m_selectedIndex = index; }
    bool colorPanelActive() const { return m_colorPanelActive; }

    QMenu *menu() const { return m_menu.get(); }
    QAction *itemAtIndex(int index) const;
    VLColorMatrix *matrix() const { return m_matrix; }

    // Lets go of the colour panel (which stays on screen) when this cell
    // owns it.
    void parentWindowWillClose();

    // The swatch on the face of a frame (a table's cell shows it wider).
    static QRect swatchRect(const QRect &frame, bool inTable = false);
    // The 28 by 8 image of a colour in the menu (invalid colour: none).
    static QPixmap menuImage(const QColor &color, bool multiple, qreal devicePixelRatio);
    // Draws a swatch: the colour over half white, half black; none as white
    // with a diagonal; multiple as the gradient.
    static void drawSwatch(QPainter &painter, const QRectF &rect, const QColor &color, bool multiple);

    // The steps a click on the swatch takes: pressed toggles the panel's
    // ownership; released inside takes the panel, outside gives it up.
    void swatchPressed();
    void swatchReleased(bool inside);
    // The "Other..." item.
    void showColorPanel();
    // The matrix chose a swatch, the panel changed its colour.
    void colorPicked(VLColorMatrix *matrix);
    void colorPanelChanged(const QColor &color);

private:
    void takeColorPanel();
    void releaseColorPanel();
    void setPanelActive(bool active);
    void updateItem(int index);
    void sendAction();

    VLColorPicker *m_control;
    QColor m_currentColor;
    QColor m_defaultColor;
    bool m_colorPanelActive = false;
    bool m_isMultiple = false;
    bool m_hasMultipleDefaultColors = false;
    bool m_sendsColorAsObjectValue = false;
    int m_selectedIndex = CurrentItem;
    std::unique_ptr<QMenu> m_menu;
    VLColorMatrix *m_matrix = nullptr;
    quint64 m_observer = 0;
};

class VLColorPicker : public VLCellPicker<VLColorPicker, VLColorPickerCell>
{
public:
    explicit VLColorPicker(QWidget *parent = nullptr);
    ~VLColorPicker() override;

    QColor defaultColor() const { return m_cell->defaultColor(); }
    void setDefaultColor(const QColor &color) { m_cell->setDefaultColor(color); }
    QColor currentColor() const { return m_cell->currentColor(); }
    void setCurrentColor(const QColor &color) { m_cell->setCurrentColor(color); }
    QColor color() const { return m_cell->currentColor(); }
    bool isMultiple() const { return m_cell->isMultiple(); }
    void setIsMultiple(bool multiple) { m_cell->setIsMultiple(multiple); }
    bool hasMultipleDefaultColors() const { return m_cell->hasMultipleDefaultColors(); }
    void setHasMultipleDefaultColors(bool multiple) { m_cell->setHasMultipleDefaultColors(multiple); }

    // The text attributes with the current colour as their foreground colour
    // (removed when there is none), as a font manager would convert them.
    QVariantMap convertAttributes(const QVariantMap &attributes) const;

    // Keeps what a screen reader reads as the value current.
    void updateFace();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hasPanelArea() const override { return true; }
    bool holdsPanel() const override { return m_cell->colorPanelActive(); }
    void panelAreaPressed() override { m_cell->swatchPressed(); }
    void panelAreaReleased(bool inside) override { m_cell->swatchReleased(inside); }
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
