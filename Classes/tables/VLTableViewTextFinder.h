// The find bar of an entry table: a search field with previous/next and Done,
// shown at the top of the table's scroll view. It searches the table's find
// text (VLTableView::textFinderIndex, one piece per searchable cell, so a
// match never spans two cells) as the user types, without regard to case;
// the match found is selected as the table's cell, scrolled into view and
// highlighted in place.
#pragma once

#include "VLTableView.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class VLTextFinderBarViewController;

// The find actions by the codes the find menu items carry as tags.
enum VLTextFinderAction : int {
    VLTextFinderActionShowFindInterface = 1,
    VLTextFinderActionNextMatch = 2,
    VLTextFinderActionPreviousMatch = 3,
    VLTextFinderActionSetSearchString = 7,
    VLTextFinderActionHideFindInterface = 11,
};

class VLTableViewTextFinder : public QObject
{
public:
    explicit VLTableViewTextFinder(VLTableView *client);
    ~VLTableViewTextFinder() override;

    VLTableView *client() const { return m_client; }
    // The bar, made on first use.
    QWidget *barView();
    bool isBarVisible() const;
    QString searchString() const;
    void setSearchString(const QString &text);

    void performAction(int action);
    bool validateAction(int action) const;
    // The table's find text is about to change: the matches go.
    void noteClientStringWillChange();
    // The highlight of the match found goes.
    void cancelFindIndicator();
    // The table is hidden: the bar leaves its scroll view.
    void detach();

    // Every match of the search string, in text order, and the one found.
    const QList<VLTextRange> &matches() const { return m_matches; }
    qint64 currentMatchIndex() const { return m_current; }
    // The match the table highlights; none when nothing is found.
    std::optional<VLTextRange> foundRange() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBar();
    void hideBar();
    // Finds every match; showFirst selects the first, else the next match
    // is the one at or after the last found.
    void search(bool showFirst);
    void findNext(bool forward);
    void showMatch(qint64 index);

    QPointer<VLTableView> m_client;
    std::unique_ptr<VLTextFinderBarViewController> m_bar;
    QList<VLTextRange> m_matches;
    qint64 m_current = -1;
    bool m_showsIndicator = false;
};
