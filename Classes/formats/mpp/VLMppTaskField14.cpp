#include "VLMppTaskField14.h"

#include "VLMppFieldRanges.h"

namespace {

// What changed against the version-9 table.
constexpr VLMppFieldRange mppTaskFieldChanges14[] = {
    {27, 27, 486, 486}, {29, 29, 598, 598}, {35, 36, 600, 599}, {43, 44, 487, 488}, {109, 109, 591, 591}, {402, 402, 606, 606},
    {482, 483, 491, 492}, {487, 487, 493, 493}, {493, 494, 500, 501}, {498, 498, 502, 502}, {504, 505, 509, 510}, {509, 509, 511, 511},
    {515, 516, 518, 519}, {520, 520, 520, 520}, {526, 527, 527, 528}, {531, 531, 529, 529}, {544, 545, 536, 537}, {549, 549, 538, 538},
    {555, 556, 545, 546}, {560, 560, 547, 547}, {566, 567, 554, 555}, {571, 571, 556, 556}, {577, 578, 563, 564}, {582, 582, 565, 565},
    {588, 589, 572, 573}, {593, 593, 574, 574}, {1279, 1280, 479, 480}, {1281, 1281, 595, 595}, {1282, 1282, 609, 609}, {1283, 1283, 0, 0},
    {1284, 1284, 968, 968}, {1285, 1287, 611, 613}, {1288, 1289, 615, 614}, {1295, 1297, 915, 917}, {1299, 1300, 54, 55}, {1301, 1301, 41, 41},
    {1302, 1303, 266, 267}, {1304, 1306, 270, 272}, {1307, 1309, 275, 277}, {1310, 1312, 280, 282}, {1313, 1315, 285, 287}, {1316, 1318, 290, 292},
    {1319, 1321, 295, 297}, {1322, 1324, 300, 302}, {1325, 1327, 305, 307}, {1328, 1330, 310, 312}, {1331, 1331, 315, 315}, {1332, 1332, 592, 592},
    {1335, 1335, 593, 593}, {1338, 1340, 600, 598}
};
constexpr qint32 mppTaskFieldsDropped14[] = {152, 202, 372};

constexpr VLMppFieldTable<1341> mppTaskFieldTable14(VLMppTaskField14::noFieldValue, 918,
                                                    {VLMppTaskFieldRanges9, mppTaskFieldChanges14},
                                                    mppTaskFieldsDropped14);

} // namespace

qint32 VLMppTaskField14::taskFieldId(qint32 identifier)
{
    return mppTaskFieldTable14.fieldType(identifier);
}

qint32 VLMppTaskField14::unmappedTaskFieldId(qint32 identifier)
{
    return mppTaskFieldTable14.fieldType(identifier);
}

qint32 VLMppTaskField14::identifierForTaskFieldId(qint32 fieldType)
{
    return mppTaskFieldTable14.identifier(fieldType);
}

std::shared_ptr<VLMppField> VLMppTaskField14::fieldWithIdentifier(qint32 identifier)
{
    return mppTaskFieldTable14.field<VLMppTaskField14>(identifier, dataTypeForTaskField);
}

std::shared_ptr<VLMppField> VLMppTaskField14::fieldWithUnmappedIdentifier(qint32 identifier)
{
    return fieldWithIdentifier(identifier);
}
