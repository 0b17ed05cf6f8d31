// The pop-up control the format inspector and the style panes choose a text
// or bar shadow with. Its face says whether a shadow is on, with a small
// sample; its menu offers the default shadow, the current shadow, the
// shadow's editor (enable, angle, distance, blur, opacity) and a colour
// submenu with the swatch matrix.
//
// Owners set the default and current shadow when their selection changes.
// In their action, Default (0) means apply their default shadow and select
// Current (2) again; else apply currentShadow() (none: no shadow).
#pragma once

#include "VLPickerButton.h"
#include "VLShadowPropsViewController.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QPixmap;
class VLColorMatrix;
class VLShadowPicker;

class VLShadowPickerCell : public QObject, public VLShadowPropsViewDelegate
{
public:
    enum MenuIndex { DefaultItem = 0, CurrentItem = 2, ShadowItem = 4, ColorItem = 6 };

    explicit VLShadowPickerCell(VLShadowPicker *control);
    ~VLShadowPickerCell() override;

    VLShadowPropsViewController *propsViewController() const { return m_props.get(); }
    const VLShadow &defaultShadow() const { return m_props->defaultShadow(); }
    void setDefaultShadow(const std::optional<VLShadow> &shadow);
    const std::optional<VLShadow> &currentShadow() const { return m_props->currentShadow(); }
    void setCurrentShadow(const std::optional<VLShadow> &shadow) { m_props->setCurrentShadow(shadow); }

    int indexOfSelectedItem() const { return m_selectedIndex; }
    void selectItemAtIndex(int index) { m_selectedIndex = index; }
    QMenu *menu() const { return m_menu.get(); }
    QAction *itemAtIndex(int index) const;
    VLColorMatrix *matrix() const { return m_matrix; }
    // What the face shows.
    QString faceTitle() const { return m_faceTitle; }

    // The matrix chose the shadow's colour.
    void colorPicked(VLColorMatrix *matrix);

    void updateGui() override;
    void shadowDidChange() override;

    // The menu's images: a colour (28 by 8), and a bar with a shadow (28 by
    // 17; none: the bare bar).
    static QPixmap menuImageWithColor(const QColor &color, qreal devicePixelRatio);
    static QPixmap menuImageWithShadow(const std::optional<VLShadow> &shadow, qreal devicePixelRatio);

private:
    VLShadowPicker *m_control;
    std::unique_ptr<VLShadowPropsViewController> m_props;
    bool m_haveDefaultShadow = false;
    std::unique_ptr<QMenu> m_menu;
    VLColorMatrix *m_matrix = nullptr;
    QString m_faceTitle;
    int m_selectedIndex = CurrentItem;
};

class VLShadowPicker : public VLCellPicker<VLShadowPicker, VLShadowPickerCell>
{
public:
    explicit VLShadowPicker(QWidget *parent = nullptr);
    ~VLShadowPicker() override;
    const VLShadow &defaultShadow() const { return m_cell->defaultShadow(); }
    void setDefaultShadow(const std::optional<VLShadow> &shadow) { m_cell->setDefaultShadow(shadow); }
    const std::optional<VLShadow> &currentShadow() const { return m_cell->currentShadow(); }
    void setCurrentShadow(const std::optional<VLShadow> &shadow) { m_cell->setCurrentShadow(shadow); }

    // The attributes with a copy of the current shadow (removed without one).
    QVariantMap convertAttributes(const QVariantMap &attributes) const;

    // Shows the face item's title and sample.
    void updateFace(const QString &title, const QPixmap &sample);

    QSize sizeHint() const override;
};
