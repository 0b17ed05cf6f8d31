// The pop-up control the format inspector and the style panes choose a font
// with. Its face shows the current font as text (family, face, size); its
// menu offers the default font, the current font, submenus of families,
// faces of the current family and sizes, and "Other..." for the font panel;
// a click on the text takes the application's font panel.
//
// Several edited objects whose fonts agree only in part: the owner sets
// family, face and size one by one (an unknown part stays unset and is left
// out of the face), and applies the user's choice with convertFont() to each
// edited font, which changes exactly the part the user chose. A panel change
// with no single current font goes to the delegate.
#pragma once

#include "VLFontManager.h"
#include "VLPickerButton.h"

#include <QtCore/QObject>
#include <QtGui/QFont>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFontMetrics;
class QMenu;
class VLFontPicker;

class VLFontPickerDelegate
{
public:
    virtual ~VLFontPickerDelegate() = default;
    // The panel changed the font while the picker had no single font: the
    // delegate converts each edited font with the sender.
    virtual void changePanelFont(const VLFontConverter &sender) = 0;
    virtual void changePanelAttributes(const VLFontConverter &sender) = 0;
    virtual void changePanelDocumentColor(const VLFontConverter &sender) = 0;
    // The edited text's colour and its document (background) colour, which
    // the font panel shows while the picker owns it; invalid: none.
    virtual QColor panelTextColor() const { return QColor(); }
    virtual QColor panelDocumentColor() const { return QColor(); }
};

class VLFontPickerCell : public QObject, public VLFontConverter
{
public:
    enum MenuIndex { DefaultItem = 0, CurrentItem = 2, FamilyItem = 4, StyleItem = 5, SizeItem = 6, OtherItem = 8 };
    // Larger fonts are refused.
    static constexpr qreal largestSize = 36;

    explicit VLFontPickerCell(VLFontPicker *control);
    ~VLFontPickerCell() override;

    // The sizes the Size submenu offers.
    static const QList<qreal> &standardSizes();
    // The families the font manager lists, and the faces of a family (a
    // stored family the desktop lacks answers the faces of the family that
    // stands for it).
    static QStringList families();
    static QStringList facesOfFamily(const QString &family);
    // The face of a font among its family's faces; empty when the family has
    // none.
    static QString faceOfFont(const QFont &font);
    // Sizes are always shown with a decimal point.
    static QString sizeText(qreal size);

    const std::optional<QFont> &currentFont() const { return m_currentFont; }
    void setCurrentFont(const std::optional<QFont> &font);
    QString currentFamily() const { return m_currentFamily; }
    void setCurrentFamily(const QString &family);
    QString currentFace() const { return m_currentFace; }
    void setCurrentFace(const QString &face);
    qreal currentSize() const { return m_currentSize; }
    void setCurrentSize(qreal size);
    const std::optional<QFont> &defaultFont() const { return m_defaultFont; }
    void setDefaultFont(const std::optional<QFont> &font);

    QString selectedFamily() const { return m_selectedFamily; }
    void setSelectedFamily(const QString &family) { m_selectedFamily = family; }
    QString selectedFace() const { return m_selectedFace; }
    void setSelectedFace(const QString &face) { m_selectedFace = face; }
    qreal selectedSize() const { return m_selectedSize; }
    void setSelectedSize(qreal size) { m_selectedSize = size; }

    VLFontPickerDelegate *delegate() const { return m_delegate; }
    void setDelegate(VLFontPickerDelegate *delegate) { m_delegate = delegate; }

    // What the face shows.
    QString title() const { return m_title; }
    int indexOfSelectedItem() const { return m_selectedIndex; }
    void selectItemAtIndex(int index) { m_selectedIndex = index; }
    bool fontPanelActive() const { return m_fontPanelActive; }
    QMenu *menu() const { return m_menu.get(); }
    QAction *itemAtIndex(int index) const;
    QMenu *submenu(int index) const;

    // The user's last choice applied to one edited font: the size when it
    // differs, else the family, else the face.
    std::optional<QFont> convertFont(const QFont &font) const override;
    QVariantMap convertAttributes(const QVariantMap &attributes) const override;
    // A change from the font panel.
    void changeFont(const VLFontConverter &sender);
    void changeAttributes(const VLFontConverter &sender);
    void changeDocumentColor(const VLFontConverter &sender);

    void parentWindowWillClose();

    // The menu's handlers, as its items call them.
    void familyChosen(const QString &family);
    void faceChosen(const QString &face);
    void sizeChosen(qreal size);
    void defaultChosen();
    void currentChosen();
    void showFontPanel();
    void titlePressed();
    void titleReleased(bool inside);

private:
    void rebuildFamilyMenu();
    void rebuildStyleMenu();
    void rebuildSizeMenu();
    void rebuildCurrentFontFromParts();
    void updateTitle();
    void takeFontPanel();
    void releaseFontPanel();
    void setPanelActive(bool active);
    // A new current font from a conversion; a failed one beeps.
    bool acceptConverted(const std::optional<QFont> &font);
    void sendAction();

    VLFontPicker *m_control;
    bool m_fontPanelActive = false;
    QString m_title = QStringLiteral("-");
    std::optional<QFont> m_currentFont;
    std::optional<QFont> m_defaultFont;
    QString m_selectedFamily;
    QString m_selectedFace;
    qreal m_selectedSize = 0;
    QString m_currentFamily;
    QString m_currentFace;
    qreal m_currentSize = 0;
    VLFontPickerDelegate *m_delegate = nullptr;
    int m_selectedIndex = CurrentItem;
    std::unique_ptr<QMenu> m_menu;
    quint64 m_observer = 0;
};

class VLFontPicker : public VLCellPicker<VLFontPicker, VLFontPickerCell>, public VLFontConverter
{
public:
    explicit VLFontPicker(QWidget *parent = nullptr);
    ~VLFontPicker() override;

    void setDelegate(VLFontPickerDelegate *delegate) { m_cell->setDelegate(delegate); }
    VLFontPickerDelegate *delegate() const { return m_cell->delegate(); }
    const std::optional<QFont> &currentFont() const { return m_cell->currentFont(); }
    void setCurrentFont(const std::optional<QFont> &font) { m_cell->setCurrentFont(font); }
    QString currentFamily() const { return m_cell->currentFamily(); }
    void setCurrentFamily(const QString &family) { m_cell->setCurrentFamily(family); }
    QString currentFace() const { return m_cell->currentFace(); }
    void setCurrentFace(const QString &face) { m_cell->setCurrentFace(face); }
    qreal currentSize() const { return m_cell->currentSize(); }
    void setCurrentSize(qreal size) { m_cell->setCurrentSize(size); }
    const std::optional<QFont> &defaultFont() const { return m_cell->defaultFont(); }
    void setDefaultFont(const std::optional<QFont> &font) { m_cell->setDefaultFont(font); }

    std::optional<QFont> convertFont(const QFont &font) const override { return m_cell->convertFont(font); }
    // The attributes with the current font (removed without one).
    QVariantMap convertAttributes(const QVariantMap &attributes) const override;

    void updateFace();
    // The title as the face shows it in a width: whole where it fits, else
    // with the family shortened before the face and size.
    static QString fittedFontTitle(const QFontMetrics &metrics, const QString &title, const QString &family, int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool hasPanelArea() const override { return true; }
    bool holdsPanel() const override { return m_cell->fontPanelActive(); }
    void panelAreaPressed() override { m_cell->titlePressed(); }
    void panelAreaReleased(bool inside) override { m_cell->titleReleased(inside); }
    void paintEvent(QPaintEvent *event) override;
};
