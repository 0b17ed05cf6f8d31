// A vertical stack of views in three gravity groups (top, centre, bottom) that
// takes hidden views out of the stack entirely, puts them back in their place
// when they are shown again, and reports a height equal to what its stacked
// views need, so that whoever holds it can size itself to the content.
//
// The stack watches every view it manages; restacking can be paused around a
// batch of visibility changes. Managing a view twice, or views left after
// removeAllViews, raise a VLException ("NSInternalInconsistencyException").
#pragma once

#include <QtCore/QHash>
#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

class QVBoxLayout;

class VLAutosizeStackView : public QWidget
{
public:
    enum Gravity { GravityTop = 1, GravityCenter = 2, GravityBottom = 3 };
    // An intrinsic size without a width.
    static constexpr int NoIntrinsicMetric = -1;
    // The custom spacing that stands for "use the stack's spacing".
    static constexpr int UseDefaultSpacing = -1;

    explicit VLAutosizeStackView(QWidget *parent = nullptr);
    ~VLAutosizeStackView() override;

    // The views of a gravity, stacked in order but for the hidden ones.
    void setViews(const QList<QWidget *> &views, Gravity gravity);
    // Makes these the managed views of the gravity without stacking anything.
    void setObservedViews(const QList<QWidget *> &views, Gravity gravity);
    QList<QWidget *> observedViewsInGravity(Gravity gravity) const;
    // Stacks exactly the views of the list that are not hidden, in order.
    void setVisibleViews(const QList<QWidget *> &views, Gravity gravity);
    // The views in the stack now (managed and not hidden, or hidden while
    // restacking was paused).
    QList<QWidget *> stackedViewsInGravity(Gravity gravity) const;
    QList<QWidget *> stackedViews() const;

    void addView(QWidget *view, Gravity gravity);
    // A visible view goes to index among the stacked views of the gravity; its
    // managed place is just before the view it was put in front of.
    void insertView(QWidget *view, int index, Gravity gravity);
    void commitView(QWidget *view, Gravity gravity);
    // The view leaves the stack and its children; the caller owns it again.
    // A view the stack does not manage is only logged.
    void removeView(QWidget *view);
    void removeViews(const QList<QWidget *> &views);
    void removeAllViews();
    void hideViews(const QList<QWidget *> &views);
    void showViews(const QList<QWidget *> &views);
    void hideViewsInGravity(Gravity gravity);
    void showViewsInGravity(Gravity gravity);
    // The gravity that manages (or stacks) the view; 0 for none.
    int gravityForObservedView(const QWidget *view) const;
    int gravityForView(const QWidget *view) const;

    void suspendAutoLayoutWhenSubviewVisibilityChanges();
    void resumeAutoLayoutWhenSubviewVisibilityChanges();
    bool doLayout() const { return m_doLayout; }
    void setDoLayout(bool doLayout) { m_doLayout = doLayout; }

    void setSpacing(int spacing);
    int spacing() const { return m_spacing; }
    void setCustomSpacing(int spacing, QWidget *afterView);
    int customSpacingAfterView(QWidget *view) const { return m_customSpacing.value(view, UseDefaultSpacing); }
    void setEdgeInsets(const QMargins &insets);
    QMargins edgeInsets() const { return m_edgeInsets; }

    // The height the stacked views need: insets, their fitting heights and
    // the spacing after every one but the last (custom or the stack's).
    static int contentHeight(const QMargins &insets, const QList<int> &fittingHeights,
                             const QList<int> &customSpacingsAfter, int spacing);
    // Width NoIntrinsicMetric; the height of contentHeight.
    QSize intrinsicContentSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The last stacked view, whose bottom is pinned to the stack's bottom;
    // none while nothing is stacked.
    QWidget *autoContentHeightView() const { return m_pinnedView; }
    void invalidateContentSize();

    // A view counts as hidden when it was hidden explicitly.
    static bool isViewHidden(const QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QWidget *> &observed(Gravity gravity) { return m_observed[gravity - 1]; }
    const QList<QWidget *> &observed(Gravity gravity) const { return m_observed[gravity - 1]; }
    void adopt(QWidget *view);
    void rebuildLayout();
    int fittingHeight(QWidget *view) const;

    QList<QWidget *> m_observed[3];
    QList<QWidget *> m_stacked[3];
    QHash<const QWidget *, int> m_customSpacing;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_pinnedView = nullptr;
    QMargins m_edgeInsets;
    int m_spacing = 8;
    bool m_doLayout = true;
    bool m_restacking = false;
};
