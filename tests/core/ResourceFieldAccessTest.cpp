#include "AssignmentTestSupport.h"
#include "CoreTestSupport.h"
#include "VLLocalizedString.h"
#include "VLResource.h"
#include "VLResourceBaseline.h"

#include <gtest/gtest.h>

namespace
{

struct FieldFixture : ::testing::Test {
    TestProject fixture;
    ScriptedUser user;
    std::shared_ptr<VLResource> resource;
    std::shared_ptr<VLResource> other;

    void SetUp() override
    {
        resource = VLResource::resourceWithProject(fixture.project.get());
        resource->setName(QStringLiteral("Anna"));
        resource->setIsNull(false);
        fixture->addResource(resource);
        other = VLResource::resourceWithProject(fixture.project.get());
        other->setName(QStringLiteral("Crane"));
        fixture->addResource(other);
        fixture.endUndoStep();
    }

    QByteArray archive() const { return VLArchiveEncoder::archivedDataWithRootObject(VLCodingPtr(resource)); }
};

TEST_F(FieldFixture, CommitsCallTheHandlerOnceAndUndoRedoRestore)
{
    struct Case {
        const char *name;
        QString column;
        QVariant value;
        bool written;
        const char *readBack; // the column's value afterwards, as text; empty: not checked
    } cases[] = {
        { "name", VLResourceName, QStringLiteral("Anna Berg"), true, "Anna Berg" },
        { "same name", VLResourceName, QStringLiteral("Anna"), false, "Anna" },
        { "name of another", VLResourceName, QStringLiteral("crane"), false, "Anna" },
        { "name with blank", VLResourceName, QStringLiteral("Anna "), false, "Anna" },
        { "name with bracket", VLResourceName, QStringLiteral("Anna (A)"), false, "Anna" },
        { "code", VLResourceCode, QStringLiteral("C-1"), true, "C-1" },
        { "accrual", VLResourceAccrueAt, 0, true, "0" },
        { "same accrual", VLResourceAccrueAt, 1, false, "1" },
        { "standard rate number", VLResourceStandardRate, 30.0, true, "" },
        { "standard rate text", VLResourceStandardRate, QStringLiteral("480/d"), true, "" },
        { "max units", VLResourceMaxUnits, 2.0, true, "2" },
        { "same max units", VLResourceMaxUnits, 1.0, false, "1" },
        { "negative max units", VLResourceMaxUnits, -1.0, false, "1" },
        { "calendar", VLResourceCalendar, 1, true, "1" },
        { "same calendar", VLResourceCalendar, 0, true, "0" },
        { "calendar out of range", VLResourceCalendar, 99, false, "0" },
        { "type", VLResourceType, 0, true, "0" },
        { "cost per use", VLResourceCostPerUse, 5.0, true, "5" },
        { "notes", VLResourceNotes, QStringLiteral("call"), true, "call" },
        { "tags", VLResourceTags, QStringList { QStringLiteral("a") }, true, "" },
        { "budget", VLResourceBudget, true, true, "true" },
        { "work (not editable)", VLResourceWork, QStringLiteral("8 h"), false, "" },
        { "custom column", QStringLiteral("VLResourceCustomColumn1"), 4, true, "4" },
        { "unknown column", QStringLiteral("VLResourceNoSuchColumn"), 4, false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = archive();
        int calls = 0;
        bool handled = false;
        const bool answer
            = resource->setValue(c.value, c.column, VLChange::RegisterUndo | VLChange::Notify, [&](bool written) {
                  ++calls;
                  handled = written;
              });
        fixture.endUndoStep();
        EXPECT_EQ(calls, 1) << "the handler runs exactly once";
        EXPECT_EQ(handled, c.written);
        EXPECT_EQ(answer, c.written);
        if (*c.readBack) {
            EXPECT_EQ(resource->valueForColumn(c.column).toString(), QString::fromUtf8(c.readBack));
        }
        if (!c.written) {
            EXPECT_EQ(archive(), before) << "a refused value changes nothing";
            continue;
        }
        const QByteArray after = archive();
        const bool changed = after != before;
        fixture.undoManager->undo();
        EXPECT_EQ(archive(), before) << "undo restores the exact prior state";
        fixture.undoManager->redo();
        if (changed) {
            EXPECT_EQ(archive(), after) << "redo repeats the change";
        }
        fixture.undoManager->undo();
        EXPECT_EQ(archive(), before);
    }
}

TEST_F(FieldFixture, ValidationMessages)
{
    struct Case {
        const char *name;
        QString column;
        QVariant value;
        const char *key;
    } cases[] = {
        { "empty name", VLResourceName, QString(""), "ValueNotEmpty" },
        { "trailing blank", VLResourceName, QStringLiteral("Anna "), "ResourceNameStartsOrEndsWithWhitespace" },
        { "bracket", VLResourceName, QStringLiteral("A(1)"), "ResourceContainsBrackets" },
        { "taken", VLResourceName, QStringLiteral("CRANE"), "ResourceNameAlreadyExists" },
        { "negative units", VLResourceMaxUnits, -0.5, "ValueGreaterOrEqualThanZero" },
        { "no rate", VLResourceStandardRate, QVariant(), "ValueNotEmpty" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(resource->isValidValue(c.value, c.column, &error));
        EXPECT_EQ(error, VLLocalizedString(VLErrorStringTable, QLatin1String(c.key)));
    }
    QString error;
    EXPECT_TRUE(resource->isValidValue(QStringLiteral("Anna"), VLResourceName, &error)) << "its own name is valid";
    EXPECT_TRUE(VLResource::isValidValue(QStringLiteral("Dora"), VLResourceName, &error, fixture.project.get()));
    EXPECT_FALSE(VLResource::isValidValue(QStringLiteral("anna"), VLResourceName, &error, fixture.project.get()));
}

TEST(ResourceFieldAccessTest, TypeIsFixedWhileAssigned)
{
    AssignmentFixture f(2400);
    ScriptedUser user;
    VLResource *worker = f.addResource(Work, QStringLiteral("Worker"));
    f.assign(worker, 1.0);
    EXPECT_FALSE(worker->isFieldEditable(VLResourceType));
    QString error;
    EXPECT_FALSE(worker->isValidValue(0, VLResourceType, &error));
    int calls = 0;
    EXPECT_FALSE(worker->setValue(0, VLResourceType, VLChange::RegisterUndo, [&](bool) { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(user.user.beepCount(), 1);
    // Text import keeps the rule too: the assignments hold work in the
    // encoding of the old type.
    EXPECT_FALSE(worker->setStringValue(QStringLiteral("0"), VLResourceType, {}));
    EXPECT_EQ(worker->type(), VLResourceKind::Work);
}

TEST_F(FieldFixture, RatesAndAccrualRead)
{
    resource->setValue(30.0, VLResourceStandardRate, VLChange::None, nullptr);
    EXPECT_DOUBLE_EQ(resource->standardRate(), 0.5);
    resource->setValue(QStringLiteral("8/d"), VLResourceStandardRate, VLChange::None, nullptr);
    EXPECT_EQ(resource->standardRateFormat(), VLUnitFormat::Days);
    resource->setValue(0, VLResourceAccrueAt, VLChange::None, nullptr);
    EXPECT_EQ(resource->accrueAt(), VLCostAccrual::Start);
    EXPECT_EQ(resource->valueForColumn(VLResourceAccrueAt).toLongLong(), 0);
}

TEST_F(FieldFixture, CellCommitRestoresValueAndRowHeightInOneStep)
{
    const QString table = QStringLiteral("Table"), view = QStringLiteral("View");
    resource->setValue(
        QStringLiteral("C-7"), std::make_shared<TestStyle>(3), 40, VLResourceCode, table, view, VLChange::RegisterUndo);
    fixture.endUndoStep();
    EXPECT_EQ(resource->code(), QStringLiteral("C-7"));
    EXPECT_EQ(resource->rowHeightForTable(table, view), 40u);
    EXPECT_EQ(TestStyle::valueOf(resource->cellStyleForColumn(VLResourceCode, table, view)), 3);
    fixture.undoManager->undo();
    EXPECT_TRUE(resource->code().isEmpty());
    EXPECT_EQ(resource->rowHeightForTable(table, view), 0u);
    EXPECT_EQ(resource->cellStyleForColumn(VLResourceCode, table, view), nullptr);
    fixture.undoManager->redo();
    EXPECT_EQ(resource->code(), QStringLiteral("C-7"));
    EXPECT_EQ(resource->rowHeightForTable(table, view), 40u);
}

TEST_F(FieldFixture, SortingByDescriptors)
{
    resource->setCost(10);
    other->setCost(5);
    const auto order
        = [&](const QStringList &descriptors) { return resource->compareColumnNames(descriptors, *other); };
    EXPECT_EQ(order({ QStringLiteral("VLResourceName|asc") }), -1);
    EXPECT_EQ(order({ QStringLiteral("VLResourceName|desc") }), 1);
    // The first descriptor that differs decides; the later ones break ties.
    EXPECT_EQ(order({ QStringLiteral("VLResourceName|asc"), QStringLiteral("VLResourceCost|asc") }), -1);
    other->setName(QStringLiteral("anna"));
    EXPECT_EQ(order({ QStringLiteral("VLResourceName|asc"), QStringLiteral("VLResourceCost|asc") }), 1);
    EXPECT_EQ(order({ QStringLiteral("VLResourceName"), QStringLiteral("VLResourceCost|desc") }), -1);
}

TEST_F(FieldFixture, TextExportAndImport)
{
    EXPECT_EQ(resource->stringValueForColumn(VLResourceMaxUnits, {}), QStringLiteral("100"));
    EXPECT_TRUE(resource->stringValueForColumn(VLResourceStart, {}).isEmpty());
    // An exported maximum reads back as the same fraction.
    ASSERT_TRUE(resource->setStringValue(QStringLiteral("150"), VLResourceMaxUnits, {}));
    EXPECT_DOUBLE_EQ(resource->maxUnits(), 1.5);
    EXPECT_FALSE(resource->setStringValue(QStringLiteral("abc"), VLResourceMaxUnits, {}));
    EXPECT_FALSE(resource->setStringValue(QStringLiteral("1"), VLResourceType, {})) << "already a work resource";
    ASSERT_TRUE(resource->setStringValue(QStringLiteral("480"), VLResourceWork, {}));
    EXPECT_DOUBLE_EQ(resource->work(), 480);
    ASSERT_TRUE(resource->setStringValue(QStringLiteral("2 h"), VLResourceWork, {}));
    EXPECT_DOUBLE_EQ(resource->work(), 120);
    ASSERT_TRUE(resource->setStringValue(QStringLiteral("Material"), VLResourceType, {}));
    EXPECT_EQ(resource->type(), VLResourceKind::Material);
    EXPECT_TRUE(resource->setStringValue(QStringLiteral("crane"), VLResourceName, {}));
    EXPECT_EQ(resource->name(), QStringLiteral("crane 1"));
    EXPECT_FALSE(resource->setStringValue(QStringLiteral("x"), VLResourceUid, {}));
    // Assignment identifiers name the resource's fields on resource rows.
    EXPECT_EQ(resource->stringValueForColumn(QStringLiteral("VLAssignmentName"), {}), QStringLiteral("crane 1"));
}

} // namespace
