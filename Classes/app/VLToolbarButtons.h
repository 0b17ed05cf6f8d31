// The controls of the document toolbar that are not controls of their own
// elsewhere: the toolbar's pop-up button (a button face showing the title of
// the chosen item of a menu, opened by a press or from the keyboard), the
// toolbar's icon button, and the toolbar's artwork, drawn as vectors so that
// it stays sharp at every scale.
#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QPushButton>

#include <functional>

class QMenu;
class QStyleOptionComboBox;

// The toolbar's images by name: "VLToolbarProjectOptionsTemplate",
// "VLToolbarWorkingTimesTemplate", "VLToolbarPrintTemplate",
// "NSShareTemplate", "VLToolbarColor", "VLToolbarFontTemplate",
// "OBSmileyHappyTemplate", "VLWorkspaceNavigatorsTemplate",
// "VLWorkspaceAuxiliariesTemplate", "VLWorkspaceUtilitiesTemplate". Template
// images are drawn in the text colour (the disabled text colour when
// disabled), or in the selected text colour when onAccent is set (for a
// selected segment). An unknown name gives a null icon.
QIcon VLToolbarImage(const QString &name, bool onAccent = false);

// A pop-up button of the toolbar: the face of the application's pop-up
// buttons with the title of the menu's chosen item; a press, Space, Return
// or the Up and Down keys open the menu under it. The menu is not owned.
class VLToolbarPopUpButton : public QPushButton
{
public:
    explicit VLToolbarPopUpButton(QWidget *parent = nullptr);

    // The menu shown; its changes redraw the button.
    void setPopUpMenu(QMenu *menu);
    QMenu *popUpMenu() const { return menu(); }
    // Which item counts as chosen; without one, the checked item, else the
    // first item that is not a separator.
    void setSelectedItemProvider(std::function<QAction *()> provider) { m_selectedItem = std::move(provider); }
    QAction *selectedItem() const;
    QString titleOfSelectedItem() const;

    // As wide as the chosen title needs, within the range.
    void setWidthRange(int minimum, int maximum);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initComboOption(QStyleOptionComboBox *option) const;

    std::function<QAction *()> m_selectedItem;
    int m_minimumWidth = 0;
    int m_maximumWidth = QWIDGETSIZE_MAX;
};

// An icon button of the toolbar: the application's button face around an
// image, reachable by Tab and pressed with Space.
class VLToolbarButton : public QPushButton
{
public:
    explicit VLToolbarButton(const QIcon &image, QWidget *parent = nullptr);

    QSize sizeHint() const override;
};
