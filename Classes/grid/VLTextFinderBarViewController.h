// The controller of a search bar: a search field, a previous/next control and
// a Done button. It only lays the bar out; its actions do nothing (the tables
// search through the find bar their scroll view shows).
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QPushButton;
class QWidget;
class VLSearchField;
class VLSegmentedControl;

class VLTextFinderBarViewController : public QObject
{
public:
    explicit VLTextFinderBarViewController(QObject *parent = nullptr);
    ~VLTextFinderBarViewController() override;

    // The bar, made on first use; the caller places it (a scroll view's
    // setFindBarView) and owns it from then on.
    QWidget *view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void viewDidLoad() {}

    VLSearchField *searchField() const { return m_searchField; }
    VLSegmentedControl *priorNextButton() const { return m_priorNextButton; }
    QPushButton *doneButton() const { return m_doneButton; }

    // The controls' actions.
    void onPerformSearch() {}
    void onPriorNextClicked() {}
    void onButtonDoneClicked() {}

private:
    void loadView();

    QPointer<QWidget> m_view;
    QPointer<VLSearchField> m_searchField;
    QPointer<VLSegmentedControl> m_priorNextButton;
    QPointer<QPushButton> m_doneButton;
};
