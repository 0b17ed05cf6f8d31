// The resource side of the resource usage table: the mapping of rows named
// after resources, the scroll to the selected entry's values, and the mini
// toolbar.
#include "VLResourceAssignmentsView.h"

#include "VLMiniToolbarButton.h"
#include "VLMiniToolbarView.h"
#include "VLTableViewPartner.h"
#include "VLTaskTableShared.h"
#include "VLTaskTableToolbarIcons.h"

#include <QtWidgets/QApplication>

VLResourceAssignmentsView::VLResourceAssignmentsView(QWidget *parent)
    : VLUsageTable<VLResourcesView>(parent)
{
    useUsageEntryMenu();
}

VLResourceAssignmentsView::~VLResourceAssignmentsView() = default;

void VLResourceAssignmentsView::fillToolbar(VLMiniToolbarView *toolbar)
{
    setMiniToolbar(toolbar);
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::New),
        VLEntryTables::text("VLNewItem", "New"), newItemMenu());
    toolbar->addSeparator();
    const auto button = [this, toolbar](VLEntryTableGlyph glyph, const char *key, const char *fallback,
                            const QString &action, int tag) {
        VLMiniToolbarButton *item
            = toolbar->addButtonWithImage(VLEntryTableGlyphIcon(glyph), VLEntryTables::text(key, fallback), nullptr);
        item->setProperty("vlAction", action);
        item->setProperty("vlTag", tag);
        connect(item, &QAbstractButton::clicked, this, [this, action, tag] { performAction(action, tag); });
    };
    button(VLEntryTableGlyph::GoTo, "VLEntryGoTo", "Scroll to Resource", QStringLiteral("scrollEntryIntoView"), 0);
    button(VLEntryTableGlyph::Search, "VLFindText", "Find", QStringLiteral("performFindPanelAction"), 1);
    toolbar->addSeparator();
    toolbar->addButtonWithImage(VLEntryTableGlyphIcon(VLEntryTableGlyph::Gear),
        VLEntryTables::text("VLEntryActions", "Actions"), entryMenu());
}

// ---- Row mapping ----

qint64 VLResourceAssignmentsView::resourceRowIndexForResourceAtRow(qint64 row) const
{
    return usageRows().ownerPlanRow(row);
}

qint64 VLResourceAssignmentsView::nextResourceIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().nextOwnerRow(row);
}

qint64 VLResourceAssignmentsView::priorResourceIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().priorOwnerRow(row);
}

qint64 VLResourceAssignmentsView::nextResourceRowIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().nextOwnerPlanRow(row);
}

qint64 VLResourceAssignmentsView::priorResourceRowIndexForAssignmentAtRow(qint64 row) const
{
    return usageRows().priorOwnerPlanRow(row);
}

// ---- Selection ----

std::set<qint64> VLResourceAssignmentsView::selectedResourceIndexes() const
{
    return usageRows().selectedOwnerRows();
}

std::set<qint64> VLResourceAssignmentsView::selectedResourceRowIndexes() const
{
    return usageRows().selectedOwnerPlanRows();
}

std::set<qint64> VLResourceAssignmentsView::selectedResources() const
{
    return selectedResourceRowIndexes();
}

// ---- Commands ----

bool VLResourceAssignmentsView::validateAction(const QString &action, int tag) const
{
    if (action == QLatin1String("scrollEntryIntoView"))
        return project() && !QApplication::activeModalWidget() && !isEditing() && selectedEntries().size() == 1
            && partnerView();
    return VLUsageTable<VLResourcesView>::validateAction(action, tag);
}

bool VLResourceAssignmentsView::performAction(const QString &action, int tag, Qt::KeyboardModifiers modifiers)
{
    if (action == QLatin1String("scrollEntryIntoView")) {
        if (validateAction(action, tag))
            partnerView()->scrollEntryAtRowIntoView(*selectedEntries().begin());
        return true;
    }
    return VLUsageTable<VLResourcesView>::performAction(action, tag, modifiers);
}
