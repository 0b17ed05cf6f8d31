// A property stream of an MPP file: a flat list of items, each a type id with
// a block of bytes, read once and looked up by type id. The first item of a
// type id answers; a missing item (or one too short for the value asked for)
// answers the getter's "missing" value.
#pragma once

#include "VLDateTime.h"
#include "VLMppData.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <vector>

class VLOleStream;

struct VLMppPropsItem {
    qint32 typeId = 0;
    qint32 size = 0;
    QByteArray data;
};

class VLMppProps : public VLMppData
{
public:
    // An empty list; the subclasses read their layout from the stream.
    explicit VLMppProps(std::unique_ptr<VLOleStream> stream = nullptr);

    int count() const { return int(m_items.size()); }
    const std::vector<VLMppPropsItem> &items() const { return m_items; }
    // False when the stream ended before every announced item was read.
    bool complete() const { return m_complete; }
    QList<int> keys() const;

    // The item's bytes (owned by the props) and their count; null and 0 when missing.
    const uchar *byteArrayValueOfType(int typeId, int *dataSize) const;
    int byteValueOfType(int typeId) const;
    int shortValueOfType(int typeId) const;
    qint32 intValueOfType(int typeId) const;
    double doubleValueOfType(int typeId) const;
    int timeValueOfType(int typeId) const;
    VLDateTime dateValueOfType(int typeId) const;
    VLDateTime dateTimeValueOfType(int typeId) const;
    bool boolValueOfType(int typeId) const;
    QString unicodeStringValueOfType(int typeId) const;

    // Type ids, sizes and bytes, for looking into a file by hand.
    QString stringValue() const;

protected:
    // The layout shared by MPP9, MPP12 and MPP14.
    void readItemList(VLOleStream *stream);

private:
    const VLMppPropsItem *itemOfType(int typeId, int minimumSize) const;

    std::vector<VLMppPropsItem> m_items;
    bool m_complete = true;
};

class VLMppProps9 : public VLMppProps
{
public:
    explicit VLMppProps9(std::unique_ptr<VLOleStream> stream);
};

class VLMppProps12 : public VLMppProps
{
public:
    explicit VLMppProps12(std::unique_ptr<VLOleStream> stream);
};

class VLMppProps14 : public VLMppProps
{
public:
    explicit VLMppProps14(std::unique_ptr<VLOleStream> stream);
};
