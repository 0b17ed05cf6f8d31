// One copied row: its entry type and the values of its copied columns in
// column order. The grid archives a list of these onto the pasteboard; the
// entry tables' paste reads them back.
#pragma once

#include "VLCoding.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class VLColumnPasteboardData;

inline const QString VLEntryPasteboardDataEntryTypeKey = QStringLiteral("EntryType");
inline const QString VLEntryPasteboardDataColumnDataKey = QStringLiteral("ColumnData");

class VLEntryPasteboardData : public VLCoding
{
public:
    VLEntryPasteboardData();
    ~VLEntryPasteboardData() override;

    // 0 task, 1 resource, 2 assignment.
    qint32 entryType() const { return m_entryType; }
    void setEntryType(qint32 entryType) { m_entryType = entryType; }
    // The writer appends to the list itself.
    QList<std::shared_ptr<VLColumnPasteboardData>> &columnData() { return m_columnData; }
    const QList<std::shared_ptr<VLColumnPasteboardData>> &columnData() const { return m_columnData; }

    QString archiveClassName() const override { return QStringLiteral("VLEntryPasteboardData"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    qint32 m_entryType = 0;
    QList<std::shared_ptr<VLColumnPasteboardData>> m_columnData;
};
