// The network diagram's paste and drops of data from outside: the bytes go
// onto the clipboard (Paste) or into a drop onto a box, in the network
// content view of the small plan; the change is then undone, which must
// bring back the plan's tasks and their assignments, and redone.
//
// Pasteboard identifiers ("GUID|ID") name entries in the application's list
// of copied or dragged entries; the harness lists every task and resource
// of the plan and of a second open plan there, so that the bytes choose
// among entries of this plan, of another one and of none. In the data
// "$PLAN" stands for the plan's identifier and "$OTHER" for the other
// plan's (both new for every input).
//
// The first byte: bits 0-1 the road (0 copied task rows pasted, 1 resources
// dropped on a box, 2 a style dropped on a box, 3 task rows pasted from
// what a table's copy writes: the rows with their tabular text), bit 2 the
// project summary shown, bit 3 every summary task collapsed, bits 4-7 the
// selected rows among the first four. The second byte: the task (by
// ID, modulo the count) whose box the drop lands on; 0xff a point beside
// every box. The rest: the data. A dropped style is the one the data names
// by key: the other plan's custom style of that key first, else this
// plan's; "$STYLE" stands for the key of a custom style both plans hold
// (with different looks), "$OTHERSTYLE" for one only the other plan has,
// and "$NOKEY" for a style without a key.
#include "FuzzTablePaste.h"

#include "VLContentView.h"
#include "VLContentViews.h"
#include "VLNetworkView.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLResource.h"
#include "VLStyle.h"
#include "VLStyleManager.h"
#include "VLTaskTableShared.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>

namespace
{

const bool networkPasteApplication = [] {
    VLFuzz::setApplicationMaker(VLFuzz::makeWidgetsApplication);
    return true;
}();

enum NetworkPasteRoad { PastedRows, DroppedResources, DroppedStyle, PastedTableCopy };

qsizetype assignmentCount(const VLProject &plan)
{
    qsizetype count = 0;
    for (const auto &task : plan.tasks())
        count += task->assignments().size();
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)networkPasteApplication;
    if (size < 2)
        return 0;
    const int road = data[0] & 3;
    const bool showsSummary = data[0] & 4;
    const bool collapsed = data[0] & 8;
    const int selection = data[0] >> 4;
    const uint8_t target = data[1];
    QByteArray payload = VLFuzz::bytes(data + 2, size - 2);

    VLFuzz::PlanWithNeighbour plans;
    VLFuzz::PlanDocument &plan = plans.plan;
    VLFuzz::PlanDocument &other = plans.other;
    // A custom style whose key both plans hold, with different looks, and
    // one only the other plan has.
    VLStyleManager &styles = *plan.document.presentation().styleManager();
    VLStyleManager &otherStyles = *other.document.presentation().styleManager();
    const auto shared = styles.addNewCustomStyle();
    const auto twin = shared->copy();
    twin->setDocument(other.project);
    twin->setAttentionColor(QColor(Qt::red));
    otherStyles.addCustomStyle(twin);
    const auto foreign = otherStyles.addNewCustomStyle();
    payload.replace("$OTHERSTYLE", foreign->key().toUtf8());
    payload.replace("$STYLE", shared->key().toUtf8());
    plans.nameThePlans(payload);

    plan.document.presentation().setCurrentViewName(VLTaskNetworkDiagramViewName);
    auto *config = dynamic_cast<VLNetworkViewDisplayConfig *>(plan.document.presentation().currentConfig());
    if (!config)
        abort();
    config->setShowsProjectSummary(showsSummary);
    if (collapsed)
        plan.project->collapseAllTasks();
    std::unique_ptr<VLContentView> content(VLContentView::create(QRect(0, 0, 900, 500), &plan.document, config));
    auto *networkContent = dynamic_cast<VLContentViewNetworkView *>(content.get());
    if (!networkContent)
        abort();
    content->show();
    content->documentDidFinishLoading();
    VLNetworkView *network = networkContent->networkView();

    plans.listEntries();

    // What the window lends a drop: the resources the drag's identifiers
    // name, and the style the data names.
    QMimeData drag;
    VLNetworkViewHooks hooks = network->hooks();
    hooks.draggedResources = [&drag]() {
        QList<std::shared_ptr<VLResource>> dragged;
        for (const auto &entry : VLEntryTables::copiedEntriesForIdentifiers(drag.data(VLResourcePBoardType))) {
            if (auto resource = std::dynamic_pointer_cast<VLResource>(entry))
                dragged.append(resource);
        }
        return dragged;
    };
    const QString styleKey = QString::fromUtf8(payload).trimmed();
    hooks.draggedStyle = [&styles, &otherStyles, styleKey](const QByteArray &) -> std::shared_ptr<VLEntryStyle> {
        if (auto style = otherStyles.customStyleWithName(styleKey))
            return style;
        if (styleKey == QLatin1String("$NOKEY")) {
            // A style without a key, as another program may drag one.
            auto style = otherStyles.customStyles().first()->copy();
            style->setKey(QString());
            return style;
        }
        return styles.styleWithName(styleKey);
    };
    network->setHooks(hooks);
    plan.settle();

    network->deselectAllBoxes();
    for (int row = 0; row < 4; ++row) {
        if (selection & (1 << row))
            network->selectEntry(network->entryAtIndex(row));
    }

    const qsizetype tasksBefore = plan.project->tasks().size();
    const qsizetype assignmentsBefore = assignmentCount(*plan.project);
    QPointF point(-5, -5);
    if (target != 0xff && !plan.project->tasks().isEmpty()) {
        const VLTask *task = plan.project->tasks().at(target % plan.project->tasks().size()).get();
        const QRectF box = network->shownRectForTask(task);
        if (!box.isNull())
            point = box.center();
    }
    switch (road) {
    case PastedRows:
    case PastedTableCopy: {
        auto *copied = new QMimeData;
        copied->setData(VLTaskPBoardType, payload);
        if (road == PastedTableCopy)
            copied->setData(VLTabularTextPBoardType, payload);
        QGuiApplication::clipboard()->setMimeData(copied);
        network->performAction(QStringLiteral("paste"));
        break;
    }
    case DroppedResources:
    case DroppedStyle:
        drag.setData(road == DroppedResources ? VLResourcePBoardType : VLEntryStylePBoardType, payload);
        if (network->dropActionFor(&drag, point) != Qt::IgnoreAction)
            network->performDrop(&drag, point);
        break;
    }

    VLFuzz::undoAndRedo(plan, [&plan, tasksBefore, assignmentsBefore]() {
        const qsizetype tasksAfter = plan.project->tasks().size();
        const qsizetype assignmentsAfter = assignmentCount(*plan.project);
        if (tasksAfter == tasksBefore && assignmentsAfter == assignmentsBefore)
            return QString();
        return QStringLiteral("%1 tasks of %2, %3 assignments of %4")
            .arg(tasksAfter).arg(tasksBefore).arg(assignmentsAfter).arg(assignmentsBefore);
    });
    QGuiApplication::clipboard()->clear();
    return 0;
}
