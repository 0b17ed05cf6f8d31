#include "VLSummaryGraphLegendPropsStandIn.h"

#include "VLLocalizedString.h"
#include "VLPopover.h"
#include "VLSummaryGraph.h"

#include <QtCore/QPointer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

const QString legendPropsStrings = QStringLiteral("LocalizableStrings");

// The one popover: its content and the graph it edits (weakly: the graph
// may go while the popover shows).
struct LegendPropsPopover {
    QWidget *view = nullptr;
    QLabel *heading = nullptr;
    QLineEdit *title = nullptr;
    VLPopover *popover = nullptr;
    std::weak_ptr<VLSummaryGraph> graph;
    // The view that opened the popover gets the keyboard back.
    QPointer<QWidget> opener;

    LegendPropsPopover()
    {
        view = new QWidget;
        view->setObjectName(QStringLiteral("VLSummaryGraphPropsView"));
        auto *layout = new QGridLayout(view);
        layout->setContentsMargins(14, 12, 14, 12);
        layout->setHorizontalSpacing(8);
        heading = new QLabel;
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        auto *label = new QLabel(VLLocalizedString(legendPropsStrings, QStringLiteral("VLSummaryGraphTitleLabel")));
        title = new QLineEdit;
        title->setObjectName(QStringLiteral("VLSummaryGraphTitleField"));
        title->setMinimumWidth(200);
        label->setBuddy(title);
        layout->addWidget(heading, 0, 0, 1, 2);
        layout->addWidget(label, 1, 0, Qt::AlignRight);
        layout->addWidget(title, 1, 1);
        QObject::connect(title, &QLineEdit::editingFinished, view, [this] { apply(); });
        // Return sets the title and closes.
        QObject::connect(title, &QLineEdit::returnPressed, view, [] { VLSummaryGraphPropsStandIn::close(); });
        view->adjustSize();
        popover = new VLPopover(view);
        popover->setBehavior(VLPopoverBehaviorTransient);
        popover->setCanBecomeKey(true);
    }

    void apply()
    {
        const std::shared_ptr<VLSummaryGraph> shown = graph.lock();
        if (!shown || title->isReadOnly())
            return;
        // An empty title gives the graph its default caption back.
        const QString text = title->text().trimmed();
        if (text != shown->title() && !(text == shown->defaultTitle() && shown->title().isEmpty()))
            shown->setTitle(text);
    }
};

LegendPropsPopover &legendPropsPopover()
{
    // Lives as long as the process, as the other shared popovers do.
    static LegendPropsPopover *shared = new LegendPropsPopover;
    return *shared;
}

} // namespace

void VLSummaryGraphPropsStandIn::showRelativeToRect(const QRectF &rect, QWidget *view, VLSummaryGraph *graph)
{
    if (!graph || !view)
        return;
    LegendPropsPopover &props = legendPropsPopover();
    props.graph = graph->weak_from_this();
    props.opener = view;
    const bool usage = graph->summaryGraphType() == VLSummaryGraph::ResourceUsageGraph
        || graph->summaryGraphType() == VLSummaryGraph::AutoResourceUsageGraph;
    props.heading->setText(VLLocalizedString(legendPropsStrings,
        usage ? QStringLiteral("VLResourceUsageGraphTitle") : QStringLiteral("VLTaskSummaryGraphTitle")));
    props.title->setText(graph->caption());
    props.title->setReadOnly(usage);
    props.popover->showRelativeToRect(rect.toAlignedRect(), view, VLPopoverEdgeRight);
    props.title->setFocus(Qt::PopupFocusReason);
    props.title->selectAll();
}

bool VLSummaryGraphPropsStandIn::isShown()
{
    return legendPropsPopover().popover->isShown();
}

VLSummaryGraph *VLSummaryGraphPropsStandIn::shownGraph()
{
    return isShown() ? legendPropsPopover().graph.lock().get() : nullptr;
}

void VLSummaryGraphPropsStandIn::close()
{
    LegendPropsPopover &props = legendPropsPopover();
    props.apply();
    props.graph.reset();
    props.title->clearFocus();
    props.popover->close();
    if (QWidget *opener = props.opener.data(); opener && opener->isVisible()) {
        opener->activateWindow();
        opener->setFocus(Qt::PopupFocusReason);
    }
    props.opener = nullptr;
}

QWidget *VLSummaryGraphPropsStandIn::titleField()
{
    return legendPropsPopover().title;
}
