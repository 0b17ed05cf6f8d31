// The thin bar at the edge of lists, tables, charts and side panels: a row of
// small image buttons and separators laid out from the left and an optional
// search field at the right. Items that do not wholly fit leave the bar from
// its right end and come back, in order, when it grows; while any button is
// out, a chevron button at the right end offers the buttons that are out in
// its menu, so every command of the bar stays reachable. Its buttons are locked
// while text is edited in its window, and it draws its active look only while
// its window is the main window of the active application.
//
// Geometry is y-down; the pure layout functions below take the bar's bounds.
#pragma once

#include <QtGui/QColor>
#include <functional>
#include <QtWidgets/QWidget>

class QLineEdit;
class QIcon;
class QPainter;
class QMenu;
class VLMiniToolbarButton;
class VLVibrantBgView;

class VLMiniToolbarView : public QWidget
{
public:
    // Created from code, the bar takes the frame with its height replaced by
    // the bar height; restored from an interface file (fromArchive) it keeps
    // the frame as it is.
    explicit VLMiniToolbarView(const QRect &frame, QWidget *parent = nullptr, bool fromArchive = false);
    ~VLMiniToolbarView() override;

    // The height of every mini toolbar, side-panel tab bar and split-view
    // toolbar band.
    // (QWidget::height() is the instance's own height.)
    static constexpr int barHeight() { return 30; }

    // Where the search field goes in a bar with these bounds.
    static QRect searchFieldFrame(const QRect &bounds);
    // The part of the bounds that buttons may use.
    static QRect buttonAreaRect(const QRect &bounds, bool searchFieldShown);
    // One item's place after a layout: its new left edge and whether the
    // moved frame lies wholly inside the button area.
    struct ItemPlacement {
        int x;
        bool fits;
    };
    // Lays the item frames (in order) one after the other from x = 2.
    static QList<ItemPlacement> placeItems(const QList<QRect> &frames, const QRect &buttonArea);

    VLMiniToolbarButton *addButtonWithImage(const QIcon &image, const QString &toolTip, QMenu *menu);
    // A button image of 16 points drawn (antialiased) for scale 1 and 2.
    static QIcon drawnButtonImage(const std::function<void(QPainter &)> &draw, const QSize &size = QSize(16, 16));
    QWidget *addSeparator();
    void setShowsSearchField(bool shows);
    bool showsSearchField() const;
    QLineEdit *searchField() const { return m_searchField; }
    QWidget *buttonParent() const { return m_buttonParent; }
    const QList<QWidget *> &items() const { return m_items; }
    QRect searchFieldFrame() const { return searchFieldFrame(rect()); }
    QRect buttonAreaRect() const { return buttonAreaRect(rect(), showsSearchField()); }

    void setButtonsVisible(bool visible);
    bool buttonsVisible() const { return m_buttonsVisible; }
    void setDrawTopBorder(bool draw);
    bool drawTopBorder() const { return m_drawTopBorder; }
    void setDrawBottomBorder(bool draw);
    bool drawBottomBorder() const { return m_drawBottomBorder; }
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }
    void setInactiveBackgroundColor(const QColor &color);
    QColor inactiveBackgroundColor() const { return m_inactiveBackgroundColor; }
    void setIsSourceList(bool sourceList);
    bool isSourceList() const { return m_isSourceList; }
    // A source-list bar draws no background: what lies behind shows through.
    bool isOpaque() const { return !m_isSourceList && m_backgroundColor.alpha() == 255; }
    bool hadBegin() const { return m_hadBegin; }

    // Moves every item but the search field into its place; see placeItems.
    virtual void updateVisibleItems();
    // The chevron button while buttons are out of the bar, else none.
    VLMiniToolbarButton *overflowButton() const;
    // Its menu: the buttons out of the bar, each with its menu or its click.
    QMenu *overflowMenu() const { return m_overflowMenu; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    virtual void drawActiveBackgroundInRect(QPainter &painter, const QRect &rect);
    virtual void drawInActiveBackgroundInRect(QPainter &painter, const QRect &rect);
    virtual void drawBordersInRect(QPainter &painter, const QRect &rect);
    // Content of a subclass, drawn over background and borders.
    virtual void drawInteriorInRect(QPainter &painter, const QRect &rect);

private:
    void addItem(QWidget *item);
    int widthOfViewsInButtonParent() const;
    void textDidBeginEditing();
    void textDidEndEditing();
    void fillBackground(QPainter &painter, const QRect &rect, const QColor &color);
    void fillOverflowMenu();

    QList<QWidget *> m_items;
    QLineEdit *m_searchField = nullptr;
    QWidget *m_buttonParent = nullptr;
    VLVibrantBgView *m_sourceListBackground = nullptr;
    bool m_isSourceList = false;
    bool m_hadBegin = false;
    bool m_drawTopBorder = false;
    bool m_drawBottomBorder = true;
    bool m_buttonsVisible = true;
    QColor m_backgroundColor;
    QColor m_inactiveBackgroundColor;
    VLMiniToolbarButton *m_overflowButton = nullptr;
    QMenu *m_overflowMenu = nullptr;
};
