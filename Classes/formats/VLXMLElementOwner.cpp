#include "VLXMLElementOwner.h"

#include "VLBaseline.h"
#include "VLEntry.h"
#include "VLTimephasedData.h"
#include "VLXMLElementReader.h"
#include "VLXMLElementWriter.h"
#include "VLXMLTimephaseDataItem.h"

#include <utility>

VLXMLElementOwner::~VLXMLElementOwner() = default;

namespace
{

// The reader of the element read last on this thread, kept for the next
// one: a file holds entities by the ten thousand, read one after the other.
thread_local std::shared_ptr<VLXMLElementReader> spareReader;

} // namespace

VLXMLParserDelegate *VLXMLElementOwner::beginElement(VLXMLParserDelegate *xmlParser)
{
    if (!xmlParser) {
        m_xmlReader = nullptr;
        return nullptr;
    }
    if (spareReader) {
        m_xmlReader = std::exchange(spareReader, nullptr);
        m_xmlReader->reuse(xmlParser, this);
    } else {
        m_xmlReader = std::make_shared<VLXMLElementReader>(xmlParser, this);
    }
    m_timephasedRecords.clear();
    xmlReadDidStart();
    return m_xmlReader.get();
}

void VLXMLElementOwner::recycleXMLReader(std::shared_ptr<VLXMLElementReader> &&reader)
{
    // A reader someone else still holds is theirs.
    if (reader && reader.use_count() == 1)
        spareReader = std::move(reader);
    reader.reset();
}

VLXMLParserDelegate *VLXMLElementOwner::xmlParser() const
{
    return m_xmlReader ? m_xmlReader->xmlParser() : nullptr;
}

bool VLXMLElementOwner::startXMLChild(VLXMLEventReader *, const QString &, VLXMLElementReader &)
{
    return false;
}

bool VLXMLElementOwner::endXMLChild(VLXMLEventReader *, const QString &, VLXMLElementReader &)
{
    return false;
}

VLTimephasedDataXMLElement &VLXMLElementOwner::timephasedRecords(VLTimephasedData *data)
{
    if (VLTimephasedDataXMLElement *records = existingTimephasedRecords(data))
        return *records;
    return m_timephasedRecords.emplace_back(data);
}

VLTimephasedDataXMLElement *VLXMLElementOwner::existingTimephasedRecords(const VLTimephasedData *data)
{
    // An entity has its own distribution and eleven baselines' at most.
    for (VLTimephasedDataXMLElement &records : m_timephasedRecords) {
        if (records.data() == data)
            return &records;
    }
    return nullptr;
}

void VLXMLElementOwner::fileBaselineTimephasedItem(
    const std::shared_ptr<VLXMLTimephaseDataItem> &item, qint64 first, qint64 blockBase, const VLEntry &entity)
{
    const qint64 type = item->type();
    qint64 index = -1;
    bool cost = false;
    if (type == first || type == first + 1) {
        index = 0;
        cost = type == first + 1;
    } else if (type >= blockBase + 6 && type <= blockBase + 61 && (type - blockBase) % 6 <= 1) {
        index = (type - blockBase) / 6;
        cost = (type - blockBase) % 6 == 1;
    }
    VLBaseline *baseline = index >= 0 ? entity.baselineAtIndex(quint64(index)) : nullptr;
    VLTimephasedData *data = baseline ? baseline->timephasedData() : nullptr;
    if (!data)
        return;
    if (cost)
        timephasedRecords(data).addCostItem(item);
    else
        timephasedRecords(data).addWorkItem(item);
}

void VLXMLElementOwner::finishBaselineTimephasedData(const VLEntry &entity)
{
    if (m_timephasedRecords.empty())
        return;
    for (quint64 index = 0; index <= VLBaseline::VLMaximumBaselineIndex; ++index) {
        if (!entity.existingBaselineAtIndex(index))
            continue;
        VLBaseline *baseline = entity.baselineAtIndex(index);
        VLTimephasedData *data = baseline ? baseline->existingTimephasedData() : nullptr;
        VLTimephasedDataXMLElement *records = data ? existingTimephasedRecords(data) : nullptr;
        if (!records || records->isEmpty())
            continue;
        records->normalize();
        if (baseline->start() == nullDate && VLXMLElementWriter::isSet(data->start()))
            baseline->setStart(data->start());
        if (baseline->finish() == nullDate && VLXMLElementWriter::isSet(data->finish()))
            baseline->setFinish(data->finish());
    }
}
