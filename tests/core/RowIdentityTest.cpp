// The identity strings of assignments, links and resources, made on first read,
// and the assignment's edit and prior values, kept apart until first written.
#include "AssignmentTestSupport.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLLink.h"

#include <QtCore/QRegularExpression>

#include <functional>

namespace
{

bool looksLikeGuid(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    return pattern.match(text).hasMatch();
}

struct IdentityFixture : AssignmentFixture {
    VLResource *resource = addResource(Work, QStringLiteral("Smith"));
};

// Each kind of row: a fresh one, its identity, and its archive.
struct RowKind {
    const char *name;
    std::function<VLCodingPtr(IdentityFixture &)> make;
    std::function<QString(const VLCodingPtr &)> guid;
};

const RowKind rowKinds[] = {
    { "assignment",
        [](IdentityFixture &f) -> VLCodingPtr {
            return VLAssignment::assignmentWithProject(f.project, f.task, f.resource, 1.0);
        },
        [](const VLCodingPtr &row) { return std::dynamic_pointer_cast<VLAssignment>(row)->guid(); } },
    { "link",
        [](IdentityFixture &f) -> VLCodingPtr {
            return VLLink::linkWithProject(f.project, nullptr, nullptr, VLLinkType::FinishToStart);
        },
        [](const VLCodingPtr &row) { return std::dynamic_pointer_cast<VLLink>(row)->guid(); } },
    { "resource",
        [](IdentityFixture &f) -> VLCodingPtr { return VLResource::resourceWithProject(f.project); },
        [](const VLCodingPtr &row) { return std::dynamic_pointer_cast<VLResource>(row)->guid(); } },
};

TEST(RowIdentityTest, MadeOnFirstReadStableAndArchived)
{
    for (const RowKind &kind : rowKinds) {
        IdentityFixture f;
        const VLCodingPtr row = kind.make(f);
        const VLCodingPtr other = kind.make(f);
        // Archived before anyone asked: the archive holds what is answered
        // afterwards, and a second archive holds the same.
        const QByteArray first = VLArchiveEncoder::archivedDataWithRootObject(row);
        const QString guid = kind.guid(row);
        EXPECT_TRUE(looksLikeGuid(guid)) << kind.name << ": " << guid.toStdString();
        EXPECT_TRUE(first.contains(guid.toLatin1())) << kind.name;
        EXPECT_EQ(VLArchiveEncoder::archivedDataWithRootObject(row), first) << kind.name;
        EXPECT_EQ(kind.guid(row), guid) << kind.name;
        EXPECT_NE(kind.guid(other), guid) << kind.name;
    }
}

TEST(RowIdentityTest, SnapshotsAndCopiesTakenBeforeFirstRead)
{
    IdentityFixture f;
    VLAssignment *assignment = f.assign(f.resource, 1.0);
    // The undo record must find its assignment again: same identity.
    const VLAssignmentPtr snapshot = assignment->undoObject();
    EXPECT_EQ(snapshot->guid(), assignment->guid());
    // Two live assignments never share one.
    VLAssignment *second = f.assign(f.resource, 0.5);
    const VLAssignmentPtr copy = second->copy();
    EXPECT_NE(copy->guid(), second->guid());
    EXPECT_TRUE(looksLikeGuid(copy->guid()));

    const auto resource = VLResource::resourceWithProject(f.project);
    const auto resourceCopy = resource->copy();
    EXPECT_EQ(resourceCopy->guid(), resource->guid());
}

TEST(RowIdentityTest, GivenIdentityKeptEvenEmpty)
{
    VLLink::registerArchiveClasses();
    IdentityFixture f;
    struct Row {
        const char *name;
        QString given;
    } rows[] = { { "given", QStringLiteral("L-1") }, { "none", QString() } };
    for (const Row &row : rows) {
        auto link = VLLink::linkWithProject(f.project, nullptr, nullptr, VLLinkType::FinishToStart);
        link->setGuid(row.given);
        EXPECT_EQ(link->guid(), row.given) << row.name;
        const QByteArray data = VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(link));
        auto read = std::dynamic_pointer_cast<VLLink>(VLArchiveDecoder::unarchiveObjectWithData(data));
        ASSERT_NE(read, nullptr) << row.name;
        EXPECT_EQ(read->guid(), row.given) << row.name << ": a read link without identity keeps none";
    }
}

TEST(AssignmentEditValuesTest, DefaultsUntilWrittenAndOwnPerAssignment)
{
    IdentityFixture f;
    VLAssignment *a = f.assign(f.resource, 1.0);
    VLAssignment *b = f.assign(f.resource, 0.5);
    EXPECT_EQ(a->defaultUnits(), 1.0);
    EXPECT_EQ(a->defaultResourceType(), VLResourceKind::Work);
    EXPECT_EQ(a->newStart(), nullDate);
    EXPECT_EQ(a->newActualWork(), 0.0);
    EXPECT_TRUE(a->editedWork().isNull());
    EXPECT_FALSE(a->editedStart().isValid());
    EXPECT_FALSE(a->editedCost().isValid());

    a->setDefaultUnits(2.5);
    a->setNewActualWork(120.0);
    a->setEditedWork(QStringLiteral("3h"));
    EXPECT_EQ(a->defaultUnits(), 2.5);
    EXPECT_EQ(a->newActualWork(), 120.0);
    EXPECT_EQ(a->editedWork(), QStringLiteral("3h"));
    // The rest of the block keeps its defaults.
    EXPECT_EQ(a->defaultResourceType(), VLResourceKind::Work);
    EXPECT_EQ(a->newStart(), nullDate);
    // Another assignment still reads the defaults.
    EXPECT_EQ(b->defaultUnits(), 1.0);
    EXPECT_EQ(b->newActualWork(), 0.0);
    EXPECT_TRUE(b->editedWork().isNull());
}

TEST(AssignmentPriorValuesTest, RecordingSettersSaveAndRestore)
{
    IdentityFixture f;
    VLAssignment *a = f.assign(f.resource, 1.0);
    EXPECT_EQ(a->oldActualWork(), 0.0);
    EXPECT_EQ(a->oldUnits(), 0.0);

    // The value before each change, a zero after a non-zero one too.
    a->setActualWork(120.0);
    EXPECT_EQ(a->oldActualWork(), 0.0);
    a->setActualWork(0.0);
    EXPECT_EQ(a->oldActualWork(), 120.0);
    a->setActualWork(30.0);
    EXPECT_EQ(a->oldActualWork(), 0.0);
    a->setOldCost(-0.0);
    EXPECT_TRUE(std::signbit(a->oldCost()));
    a->setUnits(0.5);
    EXPECT_EQ(a->oldUnits(), 1.0);

    // saveValues() then restoreValues() put every saved value back.
    VLAssignment *b = f.assign(f.resource, 0.75);
    b->setOvertimeWork(60.0);
    b->setActualWork(90.0);
    b->setActualOvertimeWork(15.0);
    b->setSplitDuration(30);
    b->saveValues();
    const double peakUnits = b->peakUnits();
    b->setUnits(2.0);
    b->setOvertimeWork(0.0);
    b->setActualWork(0.0);
    b->setActualOvertimeWork(0.0);
    b->setSplitDuration(0);
    b->restoreValues();
    EXPECT_EQ(b->units(), 0.75);
    EXPECT_EQ(b->peakUnits(), peakUnits);
    EXPECT_EQ(b->overtimeWork(), 60.0);
    EXPECT_EQ(b->actualWork(), 90.0);
    EXPECT_EQ(b->actualOvertimeWork(), 15.0);
    EXPECT_EQ(b->splitDuration(), 30);
}

} // namespace
