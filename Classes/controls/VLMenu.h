// A pop-up menu the program draws and tracks itself: rows of VLMenuItem in a
// frameless window, a tracking loop of its own (VLTrackingLoop) that runs
// until an item is chosen or the menu is dismissed, keyboard navigation that
// skips separators and disabled items, scroll arrows for long lists, and an
// optional header with a search field that appears as soon as the user types
// a letter or digit (without a header, typing selects the row whose title
// starts with the typed text). Tab leaves the menu like Escape. The owner
// refills the menu on the search field's textChanged, between beginUpdate()
// and endUpdate().
#pragma once

#include "VLMenuItem.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRect>
#include <QtGui/QFont>

class QLineEdit;
class QTimer;
class VLMenuScrollView;
class VLMenuTableView;
class VLMenuWindow;
class VLTrackingLoop;

class VLMenu : public QObject
{
public:
    static constexpr int verticalMargin = 5;
    // The least a shortened menu keeps: three standard rows and the margins.
    static constexpr int minimumShortenedHeight = 3 * 18 + 2 * verticalMargin;

    VLMenu();
    ~VLMenu() override;

    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    // The menu owns its header; its first line edit is the search field.
    QWidget *headerView() const { return m_headerView; }
    void setHeaderView(QWidget *headerView);
    bool isHeaderShown() const;

    QList<VLMenuItem *> itemArray() const { return m_items; }
    int numberOfItems() const { return int(m_items.size()); }
    VLMenuItem *itemAtIndex(int index) const;
    // The menu owns the items added to it.
    void addItem(VLMenuItem *item);
    void insertItem(VLMenuItem *item, int index);
    void removeItem(VLMenuItem *item);
    void removeItemAtIndex(int index);
    void removeAllItems();
    VLMenuItem *addItemWithTitle(const QString &title, QObject *target, VLMenuItemAction action);
    VLMenuItem *insertItemWithTitle(const QString &title, QObject *target, VLMenuItemAction action, int index);

    // Item changes in between lay the menu out once, at endUpdate().
    void beginUpdate();
    void endUpdate();

    void highlightItemAtIndex(int index);
    int highlightedIndex() const;
    void cancelTracking();
    void cancelTrackingWithoutAnimation() { cancelTracking(); }

    // Shows the menu with its top-left corner at `location` of `view`, tracks
    // it until it ends and closes it; a chosen item's action has been called
    // before it returns. The item is not used; the answer is always false.
    bool popUpMenuPositioningItem(VLMenuItem *item, const QPoint &location, QWidget *view);
    bool isTracking() const { return m_loop != nullptr; }

    bool shouldSelectRow(int row) const;
    void moveUpSelection();
    void moveDownSelection();
    void validateSelection();
    void tile();

    // Width (at least 80) and list height (at least 20) for items in a font.
    static QSize listSizeForItems(const QList<VLMenuItem *> &items, const QFont &font);
    // The frame shortened so that its bottom stays at or above the lower
    // limit of the screen: 10 points above the screen's bottom, and inside
    // its visible part. Its top stays where it is unless fewer than three
    // rows would be left; it is moved in from the sides of the screen.
    static QRect fitFrameToScreen(const QRect &frame, const QRect &visibleScreen, const QRect &screen);

    VLMenuWindow *window() const { return m_window; }
    VLMenuTableView *tableView() const { return m_table; }
    VLMenuScrollView *scrollView() const { return m_scrollView; }

private:
    void runLoop(QWidget *ownerWindow);
    bool handleKey(QWidget *receiver, QEvent *event);
    void showHeaderWithText(const QString &text);
    QLineEdit *searchField() const;
    void stepArrowScroll();
    // Selects and shows the first row from `from` on, by `step`, that may be selected.
    void selectFirstAllowedRow(int from, int step);
    // Without a search header, typing selects the next row whose title starts
    // with what was typed.
    void selectRowByTyping(const QString &text);

    QList<VLMenuItem *> m_items;
    QFont m_font;
    QWidget *m_headerView = nullptr;
    VLMenuWindow *m_window;
    VLMenuScrollView *m_scrollView;
    VLMenuTableView *m_table;
    QTimer *m_arrowTimer;
    QPoint m_lastPointer;
    int m_updateDepth = 0;
    bool m_stop = false;
    QRect m_visibleScreen;
    QRect m_screen;
    QString m_typedPrefix;
    QElapsedTimer m_typingClock;
    VLTrackingLoop *m_loop = nullptr;
};
