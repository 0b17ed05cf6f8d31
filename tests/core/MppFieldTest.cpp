// MPP field identifiers: translation to our field types in both table
// versions, the bit-15 fold, reverse lookups, data types and baselines.
#include "VLMppAssignmentField.h"
#include "VLMppAssignmentField14.h"
#include "VLMppResourceField.h"
#include "VLMppResourceField14.h"
#include "VLMppTaskField.h"
#include "VLMppTaskField14.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using MppFieldLookup = qint32 (*)(qint32);
using MppFieldMaker = std::shared_ptr<VLMppField> (*)(qint32);

// One identifier class: its translations and the size of its table.
struct MppFieldClass
{
    const char *name;
    MppFieldLookup fieldType;
    MppFieldLookup identifier;
    MppFieldMaker field;
    MppFieldLookup dataType;
    qint32 tableSize;
    qint32 noField;
    qint32 lastFieldType;
};

const MppFieldClass mppFieldClasses[] = {
    {"task9", VLMppTaskField::taskFieldId, VLMppTaskField::identifierForTaskFieldId,
     VLMppTaskField::fieldWithIdentifier, VLMppField::dataTypeForTaskField, 1336, 610, 968},
    {"task14", VLMppTaskField14::unmappedTaskFieldId, VLMppTaskField14::identifierForTaskFieldId,
     VLMppTaskField14::fieldWithUnmappedIdentifier, VLMppField::dataTypeForTaskField, 1341, 610, 968},
    {"resource9", VLMppResourceField::resourceFieldId, VLMppResourceField::identifierForResourceFieldId,
     VLMppResourceField::fieldWithIdentifier, VLMppField::dataTypeForResourceField, 809, 461, 581},
    {"resource14", VLMppResourceField14::resourceFieldId, VLMppResourceField14::identifierForResourceFieldId,
     VLMppResourceField14::fieldWithUnmappedIdentifier, VLMppField::dataTypeForResourceField, 809, 461, 581},
    {"assignment9", VLMppAssignmentField::assignmentFieldId, VLMppAssignmentField::identifierForAssignmentFieldId,
     VLMppAssignmentField::fieldWithIdentifier, VLMppField::dataTypeForAssignmentField, 715, 485, 537},
    {"assignment14", VLMppAssignmentField14::assignmentFieldId,
     VLMppAssignmentField14::identifierForAssignmentFieldId, VLMppAssignmentField14::fieldWithUnmappedIdentifier,
     VLMppField::dataTypeForAssignmentField, 715, 485, 537},
};

TEST(MppFieldIdentifiers, TranslateToFieldTypes)
{
    struct Case
    {
        const char *name;
        MppFieldLookup lookup;
        qint32 identifier;
        qint32 fieldType;
    };
    const Case cases[] = {
        {"task first range", VLMppTaskField::taskFieldId, 14, 29},
        {"task14 keeps it", VLMppTaskField14::taskFieldId, 14, 29},
        {"task duration", VLMppTaskField::taskFieldId, 27, 41},
        {"task14 duration moved", VLMppTaskField14::taskFieldId, 1301, 41},
        {"task14 identifier reused", VLMppTaskField14::taskFieldId, 27, 486},
        {"task14 counts down", VLMppTaskField14::taskFieldId, 36, 599},
        {"task14 counts down end", VLMppTaskField14::taskFieldId, 1340, 598},
        {"task counts down", VLMppTaskField::taskFieldId, 1177, 482},
        {"task last range end", VLMppTaskField::taskFieldId, 1118, 899},
        {"task last entry", VLMppTaskField::taskFieldId, 1276, 585},
        {"task gap", VLMppTaskField::taskFieldId, 114, 610},
        {"task past the table", VLMppTaskField::taskFieldId, 1336, 610},
        {"task dropped in 14", VLMppTaskField14::taskFieldId, 152, 610},
        {"task kept in 9", VLMppTaskField::taskFieldId, 152, 1},
        {"task14 unmapped", VLMppTaskField14::unmappedTaskFieldId, 1283, 0},
        {"task fold", VLMppTaskField::taskFieldId, 0x8000, 749},
        {"task fold next", VLMppTaskField::taskFieldId, 0x8001, 750},
        {"task14 fold", VLMppTaskField14::taskFieldId, 0x8000, 749},
        {"task fold ignores bits 12-14", VLMppTaskField::taskFieldId, 0x9000, 749},
        {"task below bit 15", VLMppTaskField::taskFieldId, 0x7FFF, 610},
        {"task fold past the table", VLMppTaskField::taskFieldId, 0x8000 + 420, 610},
        {"task14 fold reaches its end", VLMppTaskField14::taskFieldId, 0x8000 + 420, 600},
        {"task negative", VLMppTaskField::taskFieldId, -1, 610},
        {"resource first", VLMppResourceField::resourceFieldId, 0, 11},
        {"resource counts down", VLMppResourceField::resourceFieldId, 71, 481},
        {"resource last", VLMppResourceField::resourceFieldId, 803, 400},
        {"resource 152", VLMppResourceField::resourceFieldId, 152, 462},
        {"resource14 152 dropped", VLMppResourceField14::resourceFieldId, 152, 461},
        {"resource 808", VLMppResourceField::resourceFieldId, 808, 461},
        {"resource14 808", VLMppResourceField14::resourceFieldId, 808, 399},
        {"resource14 changed", VLMppResourceField14::resourceFieldId, 272, 209},
        {"resource fold", VLMppResourceField::resourceFieldId, 0x8000 + 272, 400},
        {"resource fold past the table", VLMppResourceField::resourceFieldId, 0x8000 + 278, 461},
        {"resource fold into table", VLMppResourceField::resourceFieldId, 0x8000 + 209, 449},
        {"assignment first", VLMppAssignmentField::assignmentFieldId, 0, 30},
        {"assignment 25", VLMppAssignmentField::assignmentFieldId, 25, 14},
        {"assignment14 25", VLMppAssignmentField14::assignmentFieldId, 25, 29},
        {"assignment last", VLMppAssignmentField::assignmentFieldId, 714, 484},
        {"assignment fold", VLMppAssignmentField::assignmentFieldId, 0x8000, 357},
        {"assignment gap", VLMppAssignmentField::assignmentFieldId, 15, 485},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.lookup(c.identifier), c.fieldType) << c.name;
}

TEST(MppFieldIdentifiers, ReverseTranslationKeepsTheHighestIdentifier)
{
    struct Case
    {
        const char *name;
        MppFieldLookup lookup;
        qint32 fieldType;
        qint32 identifier;
    };
    const Case cases[] = {
        {"task 96", VLMppTaskField::identifierForTaskFieldId, 96, 249},
        {"task 105", VLMppTaskField::identifierForTaskFieldId, 105, 94},
        {"task 126", VLMppTaskField::identifierForTaskFieldId, 126, 202},
        {"task 477", VLMppTaskField::identifierForTaskFieldId, 477, 387},
        {"task 41", VLMppTaskField::identifierForTaskFieldId, 41, 27},
        {"task14 41", VLMppTaskField14::identifierForTaskFieldId, 41, 1301},
        {"task14 598", VLMppTaskField14::identifierForTaskFieldId, 598, 1340},
        {"task14 600", VLMppTaskField14::identifierForTaskFieldId, 600, 1338},
        {"task14 1 has none", VLMppTaskField14::identifierForTaskFieldId, 1, -1},
        {"task no-field value", VLMppTaskField::identifierForTaskFieldId, 610, -1},
        {"task beyond the table", VLMppTaskField::identifierForTaskFieldId, 5000, -1},
        {"task negative", VLMppTaskField::identifierForTaskFieldId, -3, -1},
        {"resource 38", VLMppResourceField::identifierForResourceFieldId, 38, 28},
        {"resource14 38", VLMppResourceField14::identifierForResourceFieldId, 38, 28},
        {"resource14 209", VLMppResourceField14::identifierForResourceFieldId, 209, 272},
        {"assignment 14", VLMppAssignmentField::identifierForAssignmentFieldId, 14, 25},
        {"assignment14 14 has none", VLMppAssignmentField14::identifierForAssignmentFieldId, 14, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.lookup(c.fieldType), c.identifier) << c.name;
}

TEST(MppFieldIdentifiers, DataTypesOfFieldTypes)
{
    struct Case
    {
        const char *name;
        MppFieldLookup lookup;
        qint32 fieldType;
        qint32 dataType;
    };
    const Case cases[] = {
        {"task 0", VLMppField::dataTypeForTaskField, 0, 2},
        {"task 478", VLMppField::dataTypeForTaskField, 478, 25},
        {"task unnamed", VLMppField::dataTypeForTaskField, 29, 1},
        {"task last", VLMppField::dataTypeForTaskField, 968, 2},
        {"task range end", VLMppField::dataTypeForTaskField, 829, 5},
        {"task past the table", VLMppField::dataTypeForTaskField, 969, 1},
        {"task negative", VLMppField::dataTypeForTaskField, -1, 1},
        {"resource 196", VLMppField::dataTypeForResourceField, 196, 24},
        {"resource 481", VLMppField::dataTypeForResourceField, 481, 26},
        {"resource last", VLMppField::dataTypeForResourceField, 581, 2},
        {"resource past the table", VLMppField::dataTypeForResourceField, 582, 1},
        {"assignment 14", VLMppField::dataTypeForAssignmentField, 14, 22},
        {"assignment 15", VLMppField::dataTypeForAssignmentField, 15, 23},
        {"assignment timephased", VLMppField::dataTypeForAssignmentField, 57, 21},
        {"assignment last", VLMppField::dataTypeForAssignmentField, 537, 2},
        {"assignment past the table", VLMppField::dataTypeForAssignmentField, 538, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.lookup(c.fieldType), c.dataType) << c.name;
}

TEST(MppFieldIdentifiers, BaselineFieldTypes)
{
    using Single = qint32 (*)(quint64);
    using ByField = qint32 (*)(qint32, quint64);
    struct Case
    {
        const char *name;
        Single single;
        ByField byField;
        qint32 baseField;
        quint64 index;
        qint32 fieldType;
    };
    const Case cases[] = {
        {"task start 0", VLMppTaskField::baselineStartId, VLMppTaskField::baselineFieldId, 54, 0, 54},
        {"task start 1", VLMppTaskField::baselineStartId, VLMppTaskField::baselineFieldId, 54, 1, 266},
        {"task start 10", VLMppTaskField::baselineStartId, VLMppTaskField::baselineFieldId, 54, 10, 311},
        {"task start 11", VLMppTaskField::baselineStartId, VLMppTaskField::baselineFieldId, 54, 11, 610},
        {"task start huge", VLMppTaskField::baselineStartId, VLMppTaskField::baselineFieldId, 54, ~quint64(0), 610},
        {"task finish", VLMppTaskField::baselineFinishId, VLMppTaskField::baselineFieldId, 55, 3, 277},
        {"task duration", VLMppTaskField::baselineDurationId, VLMppTaskField::baselineFieldId, 41, 5, 290},
        {"task estimated start", VLMppTaskField::baselineEstimatedStartId, VLMppTaskField::baselineFieldId, 487, 2,
         500},
        {"task estimated finish", VLMppTaskField::baselineEstimatedFinishId, VLMppTaskField::baselineFieldId, 488,
         10, 573},
        {"task estimated duration", VLMppTaskField::baselineEstimatedDurationId, VLMppTaskField::baselineFieldId,
         486, 1, 493},
        {"task duration format", VLMppTaskField::baselineDurationFormatId, VLMppTaskField::baselineFieldId, 2, 7,
         262},
        {"task work", VLMppTaskField::baselineWorkId, VLMppTaskField::baselineFieldId, 16, 9, 309},
        {"task cost", VLMppTaskField::baselineCostId, VLMppTaskField::baselineFieldId, 21, 4, 283},
        {"task fixed cost", VLMppTaskField::baselineFixedCostId, VLMppTaskField::baselineFieldId, 489, 6, 539},
        {"task fixed cost accrual", VLMppTaskField::baselineFixedCostAccrualId, VLMppTaskField::baselineFieldId, 490,
         8, 558},
        {"resource start", VLMppResourceField::baselineStartId, VLMppResourceField::baselineFieldId, 185, 1, 406},
        {"resource finish", VLMppResourceField::baselineFinishId, VLMppResourceField::baselineFieldId, 186, 10, 441},
        {"resource work", VLMppResourceField::baselineWorkId, VLMppResourceField::baselineFieldId, 26, 2, 215},
        {"resource cost", VLMppResourceField::baselineCostId, VLMppResourceField::baselineFieldId, 28, 11, 461},
        {"assignment start", VLMppAssignmentField::baselineStartId, VLMppAssignmentField::baselineFieldId, 18, 1,
         222},
        {"assignment finish", VLMppAssignmentField::baselineFinishId, VLMppAssignmentField::baselineFieldId, 20, 10,
         259},
        {"assignment work", VLMppAssignmentField::baselineWorkId, VLMppAssignmentField::baselineFieldId, 22, 0, 22},
        {"assignment cost", VLMppAssignmentField::baselineCostId, VLMppAssignmentField::baselineFieldId, 24, 3, 229},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.single(c.index), c.fieldType) << c.name;
        EXPECT_EQ(c.byField(c.baseField, c.index), c.fieldType) << c.name;
    }
    // Only a baseline field of baseline 0 names a row.
    EXPECT_EQ(VLMppTaskField::baselineFieldId(482, 1), 610);
    EXPECT_EQ(VLMppTaskField::baselineFieldId(266, 1), 610);
    EXPECT_EQ(VLMppResourceField::baselineFieldId(54, 0), 461);
    EXPECT_EQ(VLMppAssignmentField::baselineFieldId(54, 0), 485);
}

TEST(MppFieldIdentifiers, FieldsCarryTheirClassAndNumbers)
{
    const auto duration = VLMppTaskField::fieldWithIdentifier(27);
    ASSERT_TRUE(duration);
    EXPECT_TRUE(dynamic_cast<VLMppTaskField *>(duration.get()));
    EXPECT_EQ(duration->fieldId(), 27);
    EXPECT_EQ(duration->fieldType(), 41);
    EXPECT_EQ(duration->dataType(), 6);
    EXPECT_TRUE(duration->stringValue().isEmpty());

    const auto folded = VLMppTaskField14::fieldWithUnmappedIdentifier(0x9000);
    ASSERT_TRUE(folded);
    EXPECT_TRUE(dynamic_cast<VLMppTaskField14 *>(folded.get()));
    EXPECT_EQ(folded->fieldId(), 0x9000);
    EXPECT_EQ(folded->fieldType(), 749);

    const auto rate = VLMppResourceField14::fieldWithIdentifier(22);
    ASSERT_TRUE(rate);
    EXPECT_TRUE(dynamic_cast<VLMppResourceField14 *>(rate.get()));
    EXPECT_EQ(rate->dataType(), VLMppField::dataTypeForResourceField(rate->fieldType()));

    const auto contour = VLMppAssignmentField::fieldWithUnmappedIdentifier(270);
    ASSERT_TRUE(contour);
    EXPECT_TRUE(dynamic_cast<VLMppAssignmentField *>(contour.get()));
    EXPECT_EQ(contour->fieldType(), 15);
    EXPECT_EQ(contour->dataType(), 23);

    EXPECT_FALSE(VLMppTaskField::fieldWithIdentifier(114));
    EXPECT_FALSE(VLMppTaskField14::fieldWithIdentifier(152));
    EXPECT_FALSE(VLMppResourceField::fieldWithIdentifier(808));
    EXPECT_FALSE(VLMppAssignmentField14::fieldWithIdentifier(0x8000 + 300));
    EXPECT_FALSE(VLMppField::fieldWithIdentifier(27));
    EXPECT_FALSE(VLMppField::fieldWithUnmappedIdentifier(27));
}

// The tables as a whole: how many identifiers give a field, that every field
// type they give is one the data types know, and that forward and reverse
// tables agree.
TEST(MppFieldIdentifiers, TablesAgreeWithThemselves)
{
    struct Expectation
    {
        const char *name;
        int identifiersWithField;
    };
    const Expectation expected[] = {{"task9", 870},     {"task14", 919},      {"resource9", 531},
                                    {"resource14", 529}, {"assignment9", 486}, {"assignment14", 486}};
    for (size_t k = 0; k < std::size(mppFieldClasses); ++k) {
        const MppFieldClass &fields = mppFieldClasses[k];
        int withField = 0;
        std::set<qint32> reachable;
        for (qint32 id = 0; id < fields.tableSize; ++id) {
            const qint32 type = fields.fieldType(id);
            if (type == fields.noField) {
                EXPECT_FALSE(fields.field(id)) << fields.name << " " << id;
                continue;
            }
            ++withField;
            reachable.insert(type);
            EXPECT_GE(type, 0) << fields.name << " " << id;
            EXPECT_LE(type, fields.lastFieldType) << fields.name << " " << id;
            const qint32 back = fields.identifier(type);
            EXPECT_GE(back, id) << fields.name << " " << id;
            EXPECT_EQ(fields.fieldType(back), type) << fields.name << " " << id;
            const auto field = fields.field(id);
            ASSERT_TRUE(field) << fields.name << " " << id;
            EXPECT_EQ(field->dataType(), fields.dataType(type)) << fields.name << " " << id;
        }
        EXPECT_EQ(withField, expected[k].identifiersWithField) << fields.name;
        EXPECT_EQ(reachable.count(fields.noField), 0u) << fields.name;
        for (qint32 type = 0; type < fields.tableSize; ++type) {
            if (!reachable.count(type)) {
                EXPECT_EQ(fields.identifier(type), -1) << fields.name << " " << type;
            }
        }
    }
}

} // namespace
