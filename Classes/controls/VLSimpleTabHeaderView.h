// A strip of text tabs above the pages of a dialog: a centred row of
// borderless text buttons, the selected one in bold accent blue, with a
// separator along the bottom edge. A click asks the delegate first; then the
// header selects the tab, runs its action and tells the delegate. A tab
// switched off looks grey and ignores clicks. From the keyboard the header is
// one stop of the Tab chain: the arrows, Home and End move a ringed cursor
// over the tabs that can be chosen, and Space or Return chooses as a click.
#pragma once

#include <QtWidgets/QWidget>

#include <QtCore/QSet>

#include <functional>

class QAbstractButton;
class VLSimpleTabHeaderView;

class VLSimpleTabHeaderViewDelegate
{
public:
    virtual ~VLSimpleTabHeaderViewDelegate() = default;
    virtual bool tabHeaderViewShouldSelectTab(VLSimpleTabHeaderView *, int) { return true; }
    virtual void tabHeaderViewDidSelectTab(VLSimpleTabHeaderView *, int) {}
};

class VLSimpleTabHeaderView : public QWidget
{
public:
    explicit VLSimpleTabHeaderView(QWidget *parent = nullptr);
    ~VLSimpleTabHeaderView() override;

    void addButtonWithTitle(const QString &title);
    void removeAllButtons();
    const QList<QAbstractButton *> &buttons() const { return m_buttons; }
    // The index of an added tab; −1 before the first selection.
    void setSelectedButton(int index);
    int selectedButton() const { return m_selectedIndex; }
    void setVisible(bool visible, int buttonIndex);
    using QWidget::setVisible;
    bool isButtonVisible(int buttonIndex) const { return m_visibleButtons.contains(buttonIndex); }
    void setEnabled(bool enabled, int buttonIndex);
    using QWidget::setEnabled;
    bool isButtonEnabled(int buttonIndex) const { return m_enabledButtons.contains(buttonIndex); }
    void setDrawSeparatorAsGradient(bool gradient);
    bool drawSeparatorAsGradient() const { return m_drawSeparatorAsGradient; }
    void setDelegate(VLSimpleTabHeaderViewDelegate *delegate) { m_delegate = delegate; }
    VLSimpleTabHeaderViewDelegate *delegate() const { return m_delegate; }
    // Runs after every accepted click.
    void setAction(std::function<void(VLSimpleTabHeaderView *)> action) { m_action = std::move(action); }

    // The small system font of the tab titles, and its bold form.
    QFont tabFont(bool bold) const;
    // The width of a tab with this title.
    int tabWidthForTitle(const QString &title) const;
    // Left edges of the tabs after a layout: the tabs that take part form one
    // group centred in the width; the others keep the edge they have.
    static QList<int> tiledTabPositions(const QList<int> &widths, const QList<bool> &takesPart,
                                        const QList<int> &currentPositions, int boundsWidth);

    void onButtonClicked(int index);
    // The tab under the keyboard cursor, −1 for none; it shows the focus ring
    // while the header has the focus.
    int keyboardTab() const { return m_keyboardTab; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isTabChoosable(int index) const;
    void setKeyboardTab(int index);

    void tile();
    void styleTab(int index, bool selected);

    QList<QAbstractButton *> m_buttons;
    QSet<int> m_visibleButtons;
    QSet<int> m_enabledButtons;
    int m_selectedIndex = -1;
    int m_keyboardTab = -1;
    bool m_drawSeparatorAsGradient = true;
    VLSimpleTabHeaderViewDelegate *m_delegate = nullptr;
    std::function<void(VLSimpleTabHeaderView *)> m_action;
};
