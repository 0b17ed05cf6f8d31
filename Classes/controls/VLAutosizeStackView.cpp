#include "VLAutosizeStackView.h"

#include "VLException.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

const QString autosizeStackInconsistency = QStringLiteral("NSInternalInconsistencyException");
constexpr VLAutosizeStackView::Gravity autosizeStackGravities[] = {
    VLAutosizeStackView::GravityTop, VLAutosizeStackView::GravityCenter, VLAutosizeStackView::GravityBottom};

} // namespace

VLAutosizeStackView::VLAutosizeStackView(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(m_edgeInsets);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

VLAutosizeStackView::~VLAutosizeStackView()
{
    for (Gravity gravity : autosizeStackGravities) {
        for (QWidget *view : std::as_const(observed(gravity)))
            view->removeEventFilter(this);
    }
}

bool VLAutosizeStackView::isViewHidden(const QWidget *view)
{
    return view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void VLAutosizeStackView::adopt(QWidget *view)
{
    if (view->parentWidget() != this) {
        const bool hidden = isViewHidden(view);
        view->setParent(this);
        view->setHidden(hidden);
    }
}

void VLAutosizeStackView::setViews(const QList<QWidget *> &views, Gravity gravity)
{
    for (QWidget *view : views)
        adopt(view);
    setObservedViews(views, gravity);
    setVisibleViews(views, gravity);
    invalidateContentSize();
}

void VLAutosizeStackView::setObservedViews(const QList<QWidget *> &views, Gravity gravity)
{
    for (QWidget *view : std::as_const(observed(gravity)))
        view->removeEventFilter(this);
    observed(gravity) = views;
    for (QWidget *view : views)
        view->installEventFilter(this);
}

QList<QWidget *> VLAutosizeStackView::observedViewsInGravity(Gravity gravity) const
{
    return observed(gravity);
}

QList<QWidget *> VLAutosizeStackView::stackedViewsInGravity(Gravity gravity) const
{
    return m_stacked[gravity - 1];
}

QList<QWidget *> VLAutosizeStackView::stackedViews() const
{
    QList<QWidget *> views;
    for (const QList<QWidget *> &group : m_stacked)
        views += group;
    return views;
}

void VLAutosizeStackView::setVisibleViews(const QList<QWidget *> &views, Gravity gravity)
{
    QList<QWidget *> &stacked = m_stacked[gravity - 1];
    stacked.clear();
    for (QWidget *view : views) {
        if (!isViewHidden(view))
            stacked.append(view);
    }
    rebuildLayout();
    invalidateContentSize();
}

void VLAutosizeStackView::rebuildLayout()
{
    m_restacking = true;
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    QWidget *previous = nullptr;
    for (Gravity gravity : autosizeStackGravities) {
        // The groups keep to the top, the middle and the bottom.
        if (gravity != GravityTop)
            m_layout->addStretch(1);
        for (QWidget *view : std::as_const(m_stacked[gravity - 1])) {
            if (previous) {
                const int custom = customSpacingAfterView(previous);
                m_layout->addSpacing(custom == UseDefaultSpacing ? m_spacing : custom);
            }
            previous = view;
            m_layout->addWidget(view);
            if (!isViewHidden(view) && view->isHidden())
                view->show();
        }
    }
    m_layout->invalidate();
    m_restacking = false;
}

void VLAutosizeStackView::commitView(QWidget *view, Gravity gravity)
{
    QList<QWidget *> &managed = observed(gravity);
    if (managed.contains(view))
        throw VLException(autosizeStackInconsistency, QStringLiteral("View already observed"));
    managed.append(view);
    view->installEventFilter(this);
    invalidateContentSize();
}

void VLAutosizeStackView::addView(QWidget *view, Gravity gravity)
{
    adopt(view);
    commitView(view, gravity);
    if (!isViewHidden(view)) {
        m_stacked[gravity - 1].append(view);
        rebuildLayout();
    }
    invalidateContentSize();
}

void VLAutosizeStackView::insertView(QWidget *view, int index, Gravity gravity)
{
    adopt(view);
    QList<QWidget *> &stacked = m_stacked[gravity - 1];
    QList<QWidget *> &managed = observed(gravity);
    if (managed.contains(view))
        throw VLException(autosizeStackInconsistency, QStringLiteral("View already observed"));
    index = std::clamp(index, 0, int(stacked.size()));
    // Its managed place is before the view it goes in front of, so that a
    // later restack keeps the order the caller asked for.
    const qsizetype managedIndex = index < stacked.size() ? managed.indexOf(stacked[index]) : managed.size();
    managed.insert(managedIndex < 0 ? managed.size() : managedIndex, view);
    view->installEventFilter(this);
    if (!isViewHidden(view)) {
        stacked.insert(index, view);
        rebuildLayout();
    }
    invalidateContentSize();
}

void VLAutosizeStackView::removeView(QWidget *view)
{
    const int gravity = gravityForObservedView(view);
    if (gravity == 0) {
        qWarning("View not found in stack.");
        invalidateContentSize();
        return;
    }
    view->removeEventFilter(this);
    m_stacked[gravity - 1].removeOne(view);
    m_layout->removeWidget(view);
    observed(Gravity(gravity)).removeOne(view);
    m_customSpacing.remove(view);
    // It leaves the stack's views too; whoever removes it owns it again.
    view->setParent(nullptr);
    rebuildLayout();
    invalidateContentSize();
}

void VLAutosizeStackView::removeViews(const QList<QWidget *> &views)
{
    for (QWidget *view : views)
        removeView(view);
}

void VLAutosizeStackView::removeAllViews()
{
    for (Gravity gravity : autosizeStackGravities) {
        removeViews(QList<QWidget *>(observed(gravity)));
        if (!observed(gravity).isEmpty())
            throw VLException(autosizeStackInconsistency, QStringLiteral("observed views should be 0"));
    }
}

void VLAutosizeStackView::hideViews(const QList<QWidget *> &views)
{
    for (QWidget *view : views)
        view->hide();
}

void VLAutosizeStackView::showViews(const QList<QWidget *> &views)
{
    for (QWidget *view : views)
        view->show();
}

void VLAutosizeStackView::hideViewsInGravity(Gravity gravity)
{
    hideViews(stackedViewsInGravity(gravity));
}

void VLAutosizeStackView::showViewsInGravity(Gravity gravity)
{
    showViews(stackedViewsInGravity(gravity));
}

int VLAutosizeStackView::gravityForObservedView(const QWidget *view) const
{
    for (Gravity gravity : autosizeStackGravities) {
        if (observed(gravity).contains(view))
            return gravity;
    }
    return 0;
}

int VLAutosizeStackView::gravityForView(const QWidget *view) const
{
    for (Gravity gravity : autosizeStackGravities) {
        if (m_stacked[gravity - 1].contains(view))
            return gravity;
    }
    return 0;
}

void VLAutosizeStackView::suspendAutoLayoutWhenSubviewVisibilityChanges()
{
    m_doLayout = false;
}

void VLAutosizeStackView::resumeAutoLayoutWhenSubviewVisibilityChanges()
{
    m_doLayout = true;
    for (Gravity gravity : autosizeStackGravities)
        setVisibleViews(observed(gravity), gravity);
}

void VLAutosizeStackView::setSpacing(int spacing)
{
    m_spacing = spacing;
    rebuildLayout();
    invalidateContentSize();
}

void VLAutosizeStackView::setCustomSpacing(int spacing, QWidget *afterView)
{
    m_customSpacing.insert(afterView, spacing);
    rebuildLayout();
    invalidateContentSize();
}

void VLAutosizeStackView::setEdgeInsets(const QMargins &insets)
{
    m_edgeInsets = insets;
    m_layout->setContentsMargins(insets);
    invalidateContentSize();
}

int VLAutosizeStackView::contentHeight(const QMargins &insets, const QList<int> &fittingHeights,
                                       const QList<int> &customSpacingsAfter, int spacing)
{
    int height = insets.top() + insets.bottom();
    for (qsizetype i = 0; i < fittingHeights.size(); ++i) {
        height += fittingHeights[i];
        if (i + 1 == fittingHeights.size())
            break;
        const int custom = customSpacingsAfter.value(i, UseDefaultSpacing);
        height += custom == UseDefaultSpacing ? spacing : custom;
    }
    return height;
}

int VLAutosizeStackView::fittingHeight(QWidget *view) const
{
    const int height = view->hasHeightForWidth() ? view->heightForWidth(width()) : view->sizeHint().height();
    return std::max(height, view->minimumHeight());
}

QSize VLAutosizeStackView::intrinsicContentSize() const
{
    QList<int> heights, spacings;
    for (QWidget *view : stackedViews()) {
        heights.append(fittingHeight(view));
        spacings.append(customSpacingAfterView(view));
    }
    return QSize(NoIntrinsicMetric, contentHeight(m_edgeInsets, heights, spacings, m_spacing));
}

QSize VLAutosizeStackView::sizeHint() const
{
    return QSize(m_layout->sizeHint().width(), intrinsicContentSize().height());
}

QSize VLAutosizeStackView::minimumSizeHint() const
{
    return QSize(m_layout->minimumSize().width(), intrinsicContentSize().height());
}

void VLAutosizeStackView::invalidateContentSize()
{
    const QList<QWidget *> views = stackedViews();
    m_pinnedView = views.isEmpty() ? nullptr : views.last();
    updateGeometry();
}

bool VLAutosizeStackView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::HideToParent && event->type() != QEvent::ShowToParent)
        return false;
    if (m_restacking || !m_doLayout || !watched->isWidgetType())
        return false;
    const int gravity = gravityForObservedView(static_cast<QWidget *>(watched));
    if (gravity != 0)
        setVisibleViews(observed(Gravity(gravity)), Gravity(gravity));
    return false;
}
