#include "VLResourceUsagePropsController.h"

#include "VLColorPicker.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPopover.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLResource.h"
#include "VLResourceList.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace
{

QString resourceUsagePropsText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLResourceUsageProps"), QString::fromLatin1(key));
}


} // namespace

VLResourceUsagePropsController &VLResourceUsagePropsController::sharedController()
{
    // Lives as long as the program, as the other shared popovers do.
    static VLResourceUsagePropsController *shared = new VLResourceUsagePropsController;
    return *shared;
}

VLResourceUsagePropsController::VLResourceUsagePropsController()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLResourceUsageProps"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    auto *title = VLPropsPopoverTitleLabel(resourceUsagePropsText("ResourceUsagePropsTitle"));
    auto *lblResource = new QLabel(resourceUsagePropsText("Resource"));
    m_pbResource = new QComboBox;
    m_pbResource->setObjectName(QStringLiteral("pbResource"));
    m_pbResource->setMinimumWidth(200);
    m_pbResource->setAccessibleName(lblResource->text());
    lblResource->setBuddy(m_pbResource);
    auto *lblBarColor = new QLabel(resourceUsagePropsText("BarColor"));
    m_cpBarColor = new VLColorPicker;
    m_cpBarColor->setObjectName(QStringLiteral("cpBarColor"));
    m_cpBarColor->setAccessibleName(lblBarColor->text());
    lblBarColor->setBuddy(m_cpBarColor);
    m_cbShowLabels = new QCheckBox(resourceUsagePropsText("ShowLabels"));
    m_cbShowLabels->setObjectName(QStringLiteral("cbShowLabels"));
    m_btnDone = new QPushButton(resourceUsagePropsText("Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnDone);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(lblResource, 1, 0, Qt::AlignRight);
    layout->addWidget(m_pbResource, 1, 1);
    layout->addWidget(lblBarColor, 2, 0, Qt::AlignRight);
    layout->addWidget(m_cpBarColor, 2, 1, Qt::AlignLeft);
    layout->addWidget(m_cbShowLabels, 3, 1);
    layout->addLayout(buttons, 4, 0, 1, 2);

    QObject::connect(m_pbResource, &QComboBox::activated, m_view, [this](int) { onResourceChanged(); });
    m_cpBarColor->setAction([this](VLColorPicker *) { onBarColorChanged(); });
    QObject::connect(m_cbShowLabels, &QCheckBox::clicked, m_view, [this] { onShowLabelsChanged(); });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { onBtnDoneClicked(); });
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorTransient);
    // Every control writes its change at once: nothing waits to be dropped.
    VLPropsPopoverCloseOnEscape(m_popover, [] {});
}

void VLResourceUsagePropsController::showRelativeToRect(const QRectF &rect, QWidget *view, VLSummaryGraph *graph)
{
    if (!graph || !view)
        return;
    m_popover->finishClosing();
    stopObserving();
    m_graph = graph->weak_from_this();
    m_pbResource->clear();
    m_resources.clear();
    initControls();
    m_view->adjustSize();
    m_popover->showRelativeToRect(rect.toAlignedRect(), view, VLPopoverEdgeBelow);
    startObserving();
    m_pbResource->setFocus(Qt::PopupFocusReason);
}

void VLResourceUsagePropsController::updateResourceList()
{
    const std::shared_ptr<VLSummaryGraph> graph = m_graph.lock();
    m_pbResource->clear();
    m_resources.clear();
    VLProject *project = graph ? graph->document() : nullptr;
    if (!project)
        return;
    int selected = -1;
    for (VLResource *resource : project->resourceList().resourcesSortedByName()) {
        if (resource->resourceType() != VLResourceKind::Work)
            continue;
        if (resource == graph->resource())
            selected = int(m_resources.size());
        m_resources.append(resource);
        m_pbResource->addItem(resource->name(), QVariant::fromValue(qlonglong(resource->resourceId())));
    }
    if (selected < 0 && !m_resources.isEmpty()) {
        // A graph without a resource shows the first one; that is no change
        // of the user's, so neither an undo step nor a notification.
        selected = 0;
        VLSummaryGraphQuietChange quiet(*graph, false);
        graph->setResource(m_resources.first());
    }
    m_pbResource->setCurrentIndex(selected);
}

void VLResourceUsagePropsController::initControls()
{
    const std::shared_ptr<VLSummaryGraph> graph = m_graph.lock();
    if (!graph)
        return;
    m_filling = true;
    updateResourceList();
    m_pbResource->setEnabled(graph->summaryGraphType() == VLSummaryGraph::ResourceUsageGraph);
    if (const auto value = graph->valueAtIndex(0)) {
        m_cpBarColor->setDefaultColor(value->defaultColor());
        m_cpBarColor->setCurrentColor(value->color());
        m_cbShowLabels->setChecked(value->showLabel());
    }
    m_cpBarColor->setEnabled(graph->valueAtIndex(0) != nullptr);
    m_cbShowLabels->setEnabled(graph->valueAtIndex(0) != nullptr);
    m_filling = false;
}

void VLResourceUsagePropsController::onResourceChanged()
{
    const std::shared_ptr<VLSummaryGraph> graph = m_graph.lock();
    const int index = m_pbResource->currentIndex();
    if (m_filling || !graph || index < 0 || index >= m_resources.size())
        return;
    if (m_resources.at(index) != graph->resource())
        graph->setResource(m_resources.at(index));
}

void VLResourceUsagePropsController::onBarColorChanged()
{
    const std::shared_ptr<VLSummaryGraph> graph = m_graph.lock();
    const auto value = graph ? graph->valueAtIndex(0) : nullptr;
    if (m_filling || !value)
        return;
    if (m_cpBarColor->indexOfSelectedItem() == VLColorPickerCell::DefaultItem) {
        m_cpBarColor->selectItemAtIndex(VLColorPickerCell::CurrentItem);
        value->setColor(m_cpBarColor->defaultColor());
    } else {
        value->setColor(m_cpBarColor->currentColor());
    }
}

void VLResourceUsagePropsController::onShowLabelsChanged()
{
    const std::shared_ptr<VLSummaryGraph> graph = m_graph.lock();
    if (const auto value = graph ? graph->valueAtIndex(0) : nullptr; value && !m_filling)
        value->setShowLabel(m_cbShowLabels->isChecked());
}

void VLResourceUsagePropsController::onBtnDoneClicked()
{
    hidePopover();
}

void VLResourceUsagePropsController::hidePopover()
{
    stopObserving();
    if (m_popover->isShown())
        m_popover->close();
}

bool VLResourceUsagePropsController::popoverVisible() const
{
    return m_popover->isShown();
}

void VLResourceUsagePropsController::popoverDidClose(VLPopover *)
{
    m_pbResource->clear();
    m_resources.clear();
    stopObserving();
}

void VLResourceUsagePropsController::startObserving()
{
    const std::shared_ptr<VLSummaryGraph> graph = m_graph.lock();
    if (!graph || !graph->document())
        return;
    m_observing = true;
    VLNotificationCenter::defaultCenter().addObserver(VLSummaryGraphConfigDidChangeNotifictaion,
        graph->document()->notificationObject(), [this](const VLNotification &) { initControls(); }, this);
}

void VLResourceUsagePropsController::stopObserving()
{
    if (!m_observing)
        return;
    m_observing = false;
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}
