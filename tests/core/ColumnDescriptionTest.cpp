// Column descriptions and the column families: the standard catalogue, the
// archive of a description and of a family, and the undoable edits of a
// column's properties.
#include "CoreTestSupport.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLColumnDescription.h"
#include "VLGridColumn.h"
#include "VLLocalizedString.h"
#include "VLPresentation.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray archived(const VLColumnDescriptionPtr &column)
{
    return VLArchiveEncoder::archivedDataWithRootObject(column);
}

VLColumnDescriptionPtr unarchived(const QByteArray &data)
{
    return std::dynamic_pointer_cast<VLColumnDescription>(VLArchiveDecoder::unarchiveObjectWithData(data));
}

QString undoName(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLUndoActionStrings"), QString::fromLatin1(key));
}

// ---- The standard catalogue ----

TEST(ColumnFamilies, CatalogueHoldsTheStandardColumnsAndTables)
{
    VLGridTaskColumns tasks;
    VLGridResourceColumns resources;
    VLGridAssignmentColumns assignments;
    VLResourceAssignmentColumns newAssignments;
    EXPECT_EQ(tasks.columns().size(), 87);
    EXPECT_EQ(resources.columns().size(), 60);
    EXPECT_EQ(assignments.columns().size(), 3);
    EXPECT_EQ(assignments.detailUsageColumns().size(), 12);
    EXPECT_EQ(newAssignments.columns().size(), 10);
    EXPECT_EQ(tasks.tables().size(), 11);
    EXPECT_EQ(resources.tables().size(), 7);
    EXPECT_EQ(VLGridAssignmentColumns::taskTables().size(), 10);
    EXPECT_EQ(VLGridAssignmentColumns::resourceTables().size(), 6);
    EXPECT_EQ(newAssignments.tables().size(), 4);

    // Every table names columns its family holds.
    const auto expectResolves = [](VLGridColumn &family, const QStringList &tables) {
        for (const QString &table : tables) {
            const auto names = family.columnNamesForTable(table);
            ASSERT_TRUE(names) << table.toStdString();
            for (const QString &name : *names)
                EXPECT_TRUE(family.column(name)) << table.toStdString() << " " << name.toStdString();
        }
    };
    expectResolves(tasks, tasks.tables());
    expectResolves(resources, resources.tables());
    expectResolves(newAssignments, newAssignments.tables());
    const auto expectUsageTableResolves = [&assignments](VLGridColumn &family, const QStringList &tables) {
        for (const QString &table : tables) {
            const QStringList names = assignments.columnNamesForTable(table).value_or(QStringList());
            EXPECT_FALSE(names.isEmpty()) << table.toStdString();
            for (const QString &name : names)
                EXPECT_TRUE(family.column(name)) << name.toStdString();
        }
    };
    expectUsageTableResolves(tasks, VLGridAssignmentColumns::taskTables());
    expectUsageTableResolves(resources, VLGridAssignmentColumns::resourceTables());

    struct Sample {
        VLGridColumn *family;
        const char *identifier;
        const char *cellClass;
        bool readOnly;
        qint64 standardWidth, minimumWidth, width;
        quint64 headerAlignment, dataAlignment;
        qint32 filterDataType;
    };
    VLColumnDictionary details = assignments.detailUsageColumns();
    struct DetailFamily : VLGridColumn {
        explicit DetailFamily(const VLColumnDictionary &columns) { m_columns = columns; }
    } detailFamily(details);
    const Sample samples[] = {
        { &tasks, "VLTaskBaseWork", "VLDurationTextGridCell", true, 50, 50, 50, 0, 0, 2 },
        { &tasks, "VLTaskWork", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 3 },
        { &tasks, "VLTaskCostBudget", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 0 },
        { &tasks, "VLTaskMilestone", "VLCheckBoxGridCell", false, 40, 20, 40, 0, 2, 7 },
        { &tasks, "VLTaskId", "VLTextGridCell", true, 33, 30, 33, 0, 0, 4 },
        { &tasks, "VLTaskNameForDisclosure", "VLDisclosureTextGridCell", false, 150, 100, 150, 0, 0, 1 },
        { &tasks, "VLTaskConstraintType", "VLConstraintTypeGridCell", false, 100, 50, 100, 0, 0, 9 },
        { &resources, "VLResourceInfo", "VLTaskInfoGridCell", true, 50, 30, 50, 2, 0, 0 },
        { &resources, "VLResourceState", "VLTextGridCell", false, 50, 30, 50, 0, 0, 0 },
        { &resources, "VLResourceCity", "VLTextGridCell", false, 50, 30, 50, 0, 0, 1 },
        { &resources, "VLResourceType", "VLResourceTypeGridCell", false, 75, 55, 75, 0, 0, 10 },
        { &resources, "VLResourceAccrueAt", "VLCostAccrualGridCell", false, 80, 55, 80, 0, 0, 11 },
        { &assignments, "VLAssignmentUnits", "VLDurationTextGridCell", false, 50, 50, 50, 0, 0, 1 },
        { &detailFamily, "VLUsageDetailWork", "VLDurationTextGridCell", false, 55, 55, 100, 0, 1, 0 },
        { &detailFamily, "VLUsageDetailCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 0 },
        { &newAssignments, "VLAssignmentEditedCost", "VLCurrencyTextGridCell", false, 80, 80, 80, 0, 1, 0 },
        { &newAssignments, "VLAssignmentEditedRemainingWork", "VLDurationTextGridCell", true, 110, 50, 110, 0, 0, 0 },
    };
    for (const Sample &sample : samples) {
        SCOPED_TRACE(sample.identifier);
        const VLColumnDescriptionPtr column = sample.family->column(QString::fromLatin1(sample.identifier));
        ASSERT_TRUE(column);
        EXPECT_EQ(column->cellClass(), QString::fromLatin1(sample.cellClass));
        EXPECT_EQ(column->readOnly(), sample.readOnly);
        EXPECT_EQ(column->standardWidth(), sample.standardWidth);
        EXPECT_EQ(column->minimumWidth(), sample.minimumWidth);
        EXPECT_EQ(column->maximumWidth(), 1000);
        EXPECT_EQ(column->width(), sample.width);
        EXPECT_EQ(column->headerAlignment(), sample.headerAlignment);
        EXPECT_EQ(column->dataAlignment(), sample.dataAlignment);
        EXPECT_EQ(column->filterDataType(), sample.filterDataType);
        EXPECT_EQ(column->cellType(), -1);
        EXPECT_FALSE(column->isCustomColumn());
    }

    EXPECT_EQ(tasks.columnNamesForTable(QStringLiteral("TaskTableCostColumns"))->first(),
        QStringLiteral("VLTaskNameForDisclosure"));
    EXPECT_EQ(tasks.columnNamesForTable(QStringLiteral("TaskTableEntryColumns"))->first(), QStringLiteral("VLTaskInfo"));
    EXPECT_EQ(*assignments.columnNamesForTable(QStringLiteral("ResourceUsageTableEntryColumns")),
        *resources.columnNamesForTable(QStringLiteral("ResourceTableEntryColumns")));
    EXPECT_EQ(VLGridAssignmentColumns::defaultTaskCustomTableColumns(),
        *tasks.columnNamesForTable(QStringLiteral("TaskTableEntryColumns")));
    EXPECT_FALSE(tasks.columnNamesForTable(QStringLiteral("ResourceTableEntryColumns")));
    EXPECT_TRUE(assignments.tables().isEmpty());
    EXPECT_TRUE(assignments.customColumnPrefix().isEmpty());
    EXPECT_TRUE(assignments.defaultCustomTableColumnNames().isEmpty());
    EXPECT_TRUE(newAssignments.column(QStringLiteral("VLAssignmentDurationString")));

    const QStringList menu = VLGridAssignmentColumns::detailUsageColumnNames();
    ASSERT_EQ(menu.size(), 13);
    EXPECT_EQ(menu.indexOf(VLGridAssignmentColumns::separatorName), 8);
    EXPECT_EQ(menu.first(), QStringLiteral("VLUsageDetailWork"));
    EXPECT_EQ(menu.last(), QStringLiteral("VLUsageDetailCostVariance"));
}

// Every standard column explains itself in a sentence of its own; the text
// is no echo of its title.
TEST(ColumnDescription, EveryStandardColumnHasAnExplanation)
{
    VLGridTaskColumns tasks;
    VLGridResourceColumns resources;
    VLGridAssignmentColumns assignments;
    VLResourceAssignmentColumns newAssignments;
    QList<VLColumnDescriptionPtr> columns;
    for (const VLGridColumn *family : std::initializer_list<const VLGridColumn *> { &tasks, &resources, &assignments,
             &newAssignments })
        columns += family->columns().values();
    columns += assignments.detailUsageColumns().values();
    for (const VLColumnDescriptionPtr &column : columns) {
        SCOPED_TRACE(column->identifier().toStdString());
        const QString text = column->localizedDescription();
        EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << text.toStdString();
        EXPECT_GT(text.size(), column->localizedTitle().size() + 10);
        EXPECT_NE(text, column->identifier());
    }
    const auto custom = VLColumnDescription::customColumn(
        QStringLiteral("VLTaskCustomColumnX"), QStringLiteral("Mine"), 100, 20, 1000, 100, 0, 0, 0);
    EXPECT_EQ(custom->localizedDescription(), QString()) << "a custom column has no standard text";
}

// ---- Titles and kinds ----

TEST(ColumnDescription, TitlesCaptionsAndKinds)
{
    VLGridTaskColumns tasks;
    const VLColumnDescriptionPtr start = tasks.column(QStringLiteral("VLTaskStart"));
    const QString standardName = start->localizedTitle();
    EXPECT_FALSE(standardName.isEmpty());
    EXPECT_NE(standardName, QStringLiteral("VLTaskStart"));
    start->setTitle(QStringLiteral("Begins"));
    EXPECT_EQ(start->caption(), QStringLiteral("Begins"));
    start->setTitle(QStringLiteral(" \t\n"));
    EXPECT_FALSE(start->title());
    EXPECT_EQ(start->caption(), standardName);
    EXPECT_EQ(start->localizedParentName(), VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Task")));

    // A custom column's empty title shows as empty, never as a standard name.
    const auto untitled = VLColumnDescription::customColumn(
        QStringLiteral("VLTaskCustomColumnX"), QStringLiteral(""), 100, 20, 1000, 100, 0, 0, 0);
    EXPECT_TRUE(untitled->isCustomColumn());
    EXPECT_TRUE(untitled->title());
    EXPECT_EQ(untitled->caption(), QString());
    EXPECT_EQ(untitled->localizedTitle(), QString());
    EXPECT_EQ(untitled->localizedDescription(), QString());
    EXPECT_EQ(untitled->cellClass(), VLCustomGridCellClass);
    EXPECT_FALSE(untitled->readOnly());

    struct Kind {
        qint32 cellType;
        qint32 filterDataType;
    } kinds[] = { { 0, 1 }, { 1, 6 }, { 2, 1 }, { 3, 5 }, { 4, 5 }, { 5, 7 }, { 7, 0 }, { -1, 0 } };
    for (const Kind &kind : kinds) {
        const auto column = VLColumnDescription::customColumn(
            QStringLiteral("VLResourceCustomColumnY"), QStringLiteral("Y"), 100, 20, 1000, 100, 0, 0, kind.cellType);
        EXPECT_EQ(column->filterDataType(), kind.filterDataType) << kind.cellType;
    }

    // Standard columns of the other families take their owner's name.
    VLGridAssignmentColumns assignments;
    EXPECT_EQ(assignments.column(QStringLiteral("VLAssignmentUnits"))->localizedParentName(),
        VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Assignment")));
    EXPECT_TRUE(assignments.detailUsageColumns().first()->localizedParentName().isEmpty());

    // Sorted by localized title, and equal when the identifiers are.
    const auto &sorted = tasks.sortedColumns();
    ASSERT_EQ(sorted.size(), 87);
    for (qsizetype i = 1; i < sorted.size(); ++i)
        EXPECT_FALSE(sorted[i]->compareLocalizedTitle(*sorted[i - 1]));
    EXPECT_TRUE(*start == *VLGridTaskColumns().standardColumns().value(QStringLiteral("VLTaskStart")));
}

// ---- Archive of one description ----

TEST(ColumnDescriptionArchive, EveryValueRoundTrips)
{
    const auto standard = std::make_shared<VLColumnDescription>(QStringLiteral("VLTaskStart"),
        QStringLiteral("Begins"), QStringLiteral("VLTextGridCell"), true, 90, 40, 500, 120, 2, 1, 6, 3);
    const auto custom = VLColumnDescription::customColumn(
        QStringLiteral("VLTaskCustomColumnABC"), QStringLiteral(""), 70, 25, 400, 60, 1, 2, 5);
    const auto untitled = VLColumnDescription::columnDescription(
        QStringLiteral("VLResourceName"), QStringLiteral("VLDisclosureTextGridCell"), false, 150, 100, 1000, 150, 0, 0, 1);
    for (const auto &column : { standard, custom, untitled }) {
        SCOPED_TRACE(column->identifier().toStdString());
        const QByteArray data = archived(column);
        const VLColumnDescriptionPtr decoded = unarchived(data);
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(decoded->hasSameValues(*column));
        EXPECT_EQ(decoded->title().has_value(), column->title().has_value());
        EXPECT_EQ(archived(decoded), data);
        EXPECT_TRUE(column->copy()->hasSameValues(*column));
    }
    EXPECT_TRUE(unarchived(archived(custom))->isCustomColumn());
}

// A stand-in that writes whatever keys a damaged or hand-made file holds.
struct RawColumn : VLCoding {
    std::function<void(VLArchiveEncoder &)> write;
    QString archiveClassName() const override { return QStringLiteral("VLColumnDescription"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override { write(coder); }
};

QByteArray rawArchive(std::function<void(VLArchiveEncoder &)> write)
{
    auto raw = std::make_shared<RawColumn>();
    raw->write = std::move(write);
    return VLArchiveEncoder::archivedDataWithRootObject(raw);
}

TEST(ColumnDescriptionArchive, DamagedOrMissingValuesAreRepaired)
{
    const QString id = QStringLiteral("VLColumnDescriptionIdentifier");
    struct Case {
        const char *name;
        std::function<void(VLArchiveEncoder &)> write;
        std::function<void(const VLColumnDescription &)> check;
    } cases[] = {
        { "only an identifier",
            [&](VLArchiveEncoder &c) { c.encodeString(id, QStringLiteral("VLTaskCustomColumnQ")); },
            [](const VLColumnDescription &d) {
                EXPECT_TRUE(d.isCustomColumn());
                EXPECT_FALSE(d.title());
                EXPECT_EQ(d.cellType(), -1);
                EXPECT_EQ(d.maximumWidth(), 1000);
                EXPECT_EQ(d.width(), 0);
                EXPECT_TRUE(d.cellClass().isEmpty());
            } },
        { "a class that is no grid cell",
            [&](VLArchiveEncoder &c) {
                c.encodeString(id, QStringLiteral("VLTaskStart"));
                c.encodeString(QStringLiteral("VLColumnDescriptionCellClass"), QStringLiteral("QProcess"));
            },
            [](const VLColumnDescription &d) { EXPECT_TRUE(d.cellClass().isEmpty()); } },
        { "widths out of their limits",
            [&](VLArchiveEncoder &c) {
                c.encodeString(id, QStringLiteral("VLTaskStart"));
                c.encodeInteger(QStringLiteral("VLColumnDescriptionMinimumWidth"), -5);
                c.encodeInteger(QStringLiteral("VLColumnDescriptionMaximumWidth"), 300);
                c.encodeInteger(QStringLiteral("VLColumnDescriptionStandardWidth"), 9000);
                c.encodeInteger(QStringLiteral("VLColumnDescriptionWidth"), -40);
            },
            [](const VLColumnDescription &d) {
                EXPECT_EQ(d.minimumWidth(), 0);
                EXPECT_EQ(d.maximumWidth(), 300);
                EXPECT_EQ(d.standardWidth(), 300);
                EXPECT_EQ(d.width(), 0);
            } },
        { "limits that are no range",
            [&](VLArchiveEncoder &c) {
                c.encodeString(id, QStringLiteral("VLTaskStart"));
                c.encodeInteger(QStringLiteral("VLColumnDescriptionMinimumWidth"), 80);
                c.encodeInteger(QStringLiteral("VLColumnDescriptionMaximumWidth"), 10);
                c.encodeInteger(QStringLiteral("VLColumnDescriptionWidth"), 90);
            },
            [](const VLColumnDescription &d) {
                EXPECT_EQ(d.minimumWidth(), 80);
                EXPECT_EQ(d.maximumWidth(), 1000);
                EXPECT_EQ(d.width(), 90);
            } },
        { "unknown codes",
            [&](VLArchiveEncoder &c) {
                c.encodeString(id, QStringLiteral("VLTaskStart"));
                c.encodeInteger(QStringLiteral("VLColumnDescriptionHeaderAlignment"), 9);
                c.encodeInteger(QStringLiteral("VLColumnDescriptionDataAlignment"), -1);
                c.encodeInt32(QStringLiteral("VLColumnDescriptionFilterDateType"), 99);
            },
            [](const VLColumnDescription &d) {
                EXPECT_EQ(d.headerAlignment(), 0u);
                EXPECT_EQ(d.dataAlignment(), 0u);
                EXPECT_EQ(d.filterDataType(), 0);
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const VLColumnDescriptionPtr decoded = unarchived(rawArchive(c.write));
        ASSERT_TRUE(decoded);
        c.check(*decoded);
    }

    // A value of the wrong kind is a damaged file: refused, never read.
    EXPECT_THROW(unarchived(rawArchive([&](VLArchiveEncoder &c) {
        c.encodeString(id, QStringLiteral("VLTaskStart"));
        c.encodeString(QStringLiteral("VLColumnDescriptionWidth"), QStringLiteral("wide"));
    })),
        VLArchiveException);
}

// ---- Archive of the families ----

QByteArray savedColumns(const VLProject &project)
{
    VLArchiveEncoder coder;
    VLPresentation::of(project).saveColumnsWithCoder(coder);
    return coder.finishEncoding();
}

TEST(ColumnFamilyArchive, LoadingTakesWhatUsersChangeAndKeepsTheLiveObjects)
{
    TestProject saved;
    const auto start = VLPresentation::of(*saved).taskColumns().column(QStringLiteral("VLTaskStart"));
    start->setTitle(QStringLiteral("Begins"));
    start->setWidth(140);
    start->setDataAlignment(1);
    // A file whose ID column claims to be editable with another cell class
    // and other limits, and one with a width beyond its limits.
    const auto id = VLPresentation::of(*saved).taskColumns().column(QStringLiteral("VLTaskId"));
    id->loadValues(VLColumnDescription(QStringLiteral("VLTaskId"), std::nullopt, QStringLiteral("VLDatePickerGridCell"),
        false, 33, 1, 5000, 33, 0, 0, 6, -1));
    VLPresentation::of(*saved).resourceColumns().column(QStringLiteral("VLResourceName"))->setWidth(5000);
    const QByteArray data = savedColumns(*saved.project);

    TestProject loaded;
    const auto liveStart = VLPresentation::of(*loaded).taskColumns().column(QStringLiteral("VLTaskStart"));
    VLArchiveDecoder coder(data);
    VLPresentation::of(*loaded).loadColumnsWithCoder(coder);
    EXPECT_EQ(VLPresentation::of(*loaded).taskColumns().column(QStringLiteral("VLTaskStart")), liveStart);
    EXPECT_EQ(liveStart->title(), QStringLiteral("Begins"));
    EXPECT_EQ(liveStart->width(), 140);
    EXPECT_EQ(liveStart->dataAlignment(), 1u);
    const auto liveId = VLPresentation::of(*loaded).taskColumns().column(QStringLiteral("VLTaskId"));
    EXPECT_TRUE(liveId->readOnly());
    EXPECT_EQ(liveId->cellClass(), QStringLiteral("VLTextGridCell"));
    EXPECT_EQ(liveId->minimumWidth(), 30);
    EXPECT_EQ(liveId->maximumWidth(), 1000);
    EXPECT_EQ(liveId->filterDataType(), 4);
    EXPECT_EQ(VLPresentation::of(*loaded).resourceColumns().column(QStringLiteral("VLResourceName"))->width(), 1000);

    // Everything else keeps its standard values.
    const VLColumnDictionary standard = VLGridTaskColumns().standardColumns();
    for (const auto &column : VLPresentation::of(*loaded).taskColumns().columns()) {
        if (column == liveStart)
            continue;
        EXPECT_TRUE(column->hasSameValues(*standard.value(column->identifier()))) << column->identifier().toStdString();
    }

    // Only the three assignment columns go under the assignment key.
    VLArchiveDecoder again(data);
    EXPECT_EQ(again.decodeVariant(QStringLiteral("VLAssignmentColumnsDictionary")).toMap().size(), 3);
}

TEST(ColumnFamilyArchive, StrangeArchivesLeaveTheStandardValues)
{
    VLColumnDescription foreign(QStringLiteral("VLTaskBogus"), QStringLiteral("X"), QStringLiteral("VLTextGridCell"),
        false, 10, 10, 10, 10, 0, 0, 1, -1);
    const auto misfiled = VLColumnDescription::columnDescription(
        QStringLiteral("VLTaskFinish"), QStringLiteral("VLTextGridCell"), false, 10, 10, 10, 10, 0, 0, 1);
    misfiled->setTitle(QStringLiteral("Misfiled"));
    struct Case {
        const char *name;
        std::function<void(VLArchiveEncoder &)> write;
    } cases[] = {
        { "no key", [](VLArchiveEncoder &) {} },
        { "no dictionary",
            [](VLArchiveEncoder &c) { c.encodeString(QStringLiteral("VLTaskColumnsDictionary"), QStringLiteral("x")); } },
        { "unknown identifier, plain values and a column filed under another identifier",
            [&](VLArchiveEncoder &c) {
                c.encodeVariant(QStringLiteral("VLTaskColumnsDictionary"),
                    QVariantMap { { QStringLiteral("VLTaskBogus"), VLCoding::toVariant(foreign.copy()) },
                        { QStringLiteral("VLTaskStart"), 42 },
                        { QStringLiteral("VLTaskDurationString"), VLCoding::toVariant(misfiled) } });
            } },
    };
    const VLColumnDictionary standard = VLGridTaskColumns().standardColumns();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VLArchiveEncoder encoder;
        c.write(encoder);
        VLArchiveDecoder coder(encoder.finishEncoding());
        TestProject project;
        VLPresentation::of(*project).loadColumnsWithCoder(coder);
        EXPECT_FALSE(VLPresentation::of(*project).taskColumns().column(QStringLiteral("VLTaskBogus")));
        for (const auto &column : VLPresentation::of(*project).taskColumns().columns())
            EXPECT_TRUE(column->hasSameValues(*standard.value(column->identifier())))
                << column->identifier().toStdString();
    }
}

TEST(ColumnFamilies, DocumentsNeverShareDescriptions)
{
    TestProject first;
    TestProject second;
    VLPresentation::of(*first).setColumnWidth(
        VLPresentation::of(*first).taskColumns().column(QStringLiteral("VLTaskStart")), 200);
    const auto detail = VLPresentation::of(*first).assignmentsColumns().detailUsageColumns().value(
        QStringLiteral("VLUsageDetailWork"));
    VLPresentation::of(*first).setColumnWidth(detail, 300);
    EXPECT_EQ(VLPresentation::of(*second).taskColumns().column(QStringLiteral("VLTaskStart"))->width(), 112);
    EXPECT_EQ(VLPresentation::of(*second)
                  .assignmentsColumns()
                  .detailUsageColumns()
                  .value(QStringLiteral("VLUsageDetailWork"))
                  ->width(),
        100);
    EXPECT_EQ(VLGridAssignmentColumns::makeDetailUsageColumns().value(QStringLiteral("VLUsageDetailWork"))->width(), 100);
}

// ---- Undoable edits ----

TEST(ColumnEdits, UndoAndRedoRestoreTheStoredColumnExactly)
{
    struct Case {
        const char *name;
        std::function<VLColumnDescriptionPtr(VLProject &)> prepare;
        std::function<void(VLProject &, const VLColumnDescriptionPtr &)> edit;
        const char *actionKey;
    } cases[] = {
        { "title of an untitled column",
            [](VLProject &p) { return VLPresentation::of(p).taskColumns().column(QStringLiteral("VLTaskStart")); },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).setColumnTitle(c, QStringLiteral("Begins")); },
            "VLUndoActionColumnCaptionChange" },
        { "blank title",
            [](VLProject &p) {
                auto c = VLPresentation::of(p).taskColumns().column(QStringLiteral("VLTaskFinish"));
                c->setTitle(QStringLiteral("Ends"));
                return c;
            },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).setColumnTitle(c, QStringLiteral("  ")); },
            "VLUndoActionColumnCaptionChange" },
        { "width",
            [](VLProject &p) {
                return VLPresentation::of(p).resourceColumns().column(QStringLiteral("VLResourceName"));
            },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).setColumnWidth(c, 222); },
            "VLUndoActionColumnWidthChange" },
        { "header alignment",
            [](VLProject &p) { return VLPresentation::of(p).taskColumns().column(QStringLiteral("VLTaskCost")); },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).setColumnHeaderAlignment(c, 2); },
            "VLUndoActionColumnHeaderAlignmentChange" },
        { "data alignment",
            [](VLProject &p) {
                return VLPresentation::of(p).assignmentsColumns().column(QStringLiteral("VLAssignmentUnits"));
            },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).setColumnDataAlignment(c, 1); },
            "VLUndoActionColumnDataAlignmentChange" },
        { "reset",
            [](VLProject &p) {
                auto c = VLPresentation::of(p).taskColumns().column(QStringLiteral("VLTaskWork"));
                c->setTitle(QStringLiteral("Effort"));
                c->setWidth(99);
                c->setHeaderAlignment(1);
                c->setDataAlignment(2);
                return c;
            },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).resetColumnToDefault(c); },
            "VLUndoActionColumnReset" },
        { "custom title", [](VLProject &p) { return VLPresentation::of(p).addNewTaskCustomColumn(); },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).setColumnTitle(c, QStringLiteral("Budget code")); },
            "VLUndoActionColumnCaptionChange" },
        { "custom cell type", [](VLProject &p) { return VLPresentation::of(p).addNewResourceCustomColumn(); },
            [](VLProject &p, const auto &c) { VLPresentation::of(p).changeCustomColumnCellType(c->identifier(), 1); },
            "VLUndoActionColumnTypeChange" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestProject fixture;
        const VLColumnDescriptionPtr column = c.prepare(*fixture.project);
        fixture.endUndoStep();
        const QByteArray before = archived(column);
        int posts = 0;
        const auto token = VLNotificationCenter::defaultCenter().addObserver(VLColumnsDidChangeNotification,
            testDocument(), [&](const VLNotification &n) {
                posts += n.userInfo.value(VLColumnDescriptionKey).value<VLColumnDescription *>() == column.get();
            });
        c.edit(*fixture.project, column);
        fixture.endUndoStep();
        const QByteArray after = archived(column);
        EXPECT_NE(after, before);
        EXPECT_EQ(fixture.undoManager->undoActionName(), undoName(c.actionKey));
        fixture.undoManager->undo();
        EXPECT_EQ(archived(column), before);
        fixture.undoManager->redo();
        EXPECT_EQ(archived(column), after);
        fixture.undoManager->undo();
        EXPECT_EQ(archived(column), before);
        EXPECT_EQ(posts, 4);
        VLNotificationCenter::defaultCenter().removeObserver(token);
    }
}

TEST(ColumnEdits, UnchangedValuesAndNoUndoManager)
{
    TestProject fixture;
    const auto start = VLPresentation::of(*fixture).taskColumns().column(QStringLiteral("VLTaskStart"));
    VLPresentation::of(*fixture).setColumnWidth(start, start->width());
    VLPresentation::of(*fixture).setColumnTitle(start, QString());
    EXPECT_FALSE(fixture.undoManager->canUndo());

    // The same cell type changes nothing and records nothing, yet observers hear of it.
    const auto custom = VLColumnDescription::customColumn(
        QStringLiteral("VLTaskCustomColumnZ"), QStringLiteral("Z"), 100, 20, 1000, 100, 0, 0, 4);
    int posts = 0;
    const auto token = VLNotificationCenter::defaultCenter().addObserver(
        VLColumnsDidChangeNotification, nullptr, [&](const VLNotification &) { ++posts; });
    VLColumnChange sameType;
    sameType.project = fixture.project.get();
    sameType.cellType = 4;
    custom->undoValues(sameType);
    EXPECT_FALSE(fixture.undoManager->canUndo());

    // Without a project the values change, nothing is recorded.
    VLColumnChange width;
    width.width = 77;
    custom->undoValues(width);
    EXPECT_EQ(custom->width(), 77);
    EXPECT_FALSE(fixture.undoManager->canUndo());
    EXPECT_EQ(posts, 2);
    VLNotificationCenter::defaultCenter().removeObserver(token);

    // Reset leaves custom columns and identifiers no family holds alone.
    custom->setWidth(55);
    custom->resetToDefault();
    EXPECT_EQ(custom->width(), 55);
    VLColumnDescription stray(QStringLiteral("VLTaskBogus"), QStringLiteral("T"), QStringLiteral("VLTextGridCell"),
        false, 10, 10, 100, 42, 1, 1, 1, -1);
    stray.resetToDefault();
    EXPECT_EQ(stray.width(), 42);
    EXPECT_EQ(stray.title(), QStringLiteral("T"));

    // With the project's undo switch off an edit records nothing.
    fixture->modes().setRegisterUndo(false);
    VLPresentation::of(*fixture).setColumnWidth(start, 120);
    EXPECT_EQ(start->width(), 120);
    EXPECT_FALSE(fixture.undoManager->canUndo());
}

} // namespace
