// One row of a resource's cost rate table: the standard and overtime rate
// (per minute of work, or per unit for material and cost resources) and the
// cost per use that apply from its start date to its end date, with the time
// units in which the rates are shown. A resource has five tables (A to E);
// the current row of table A mirrors the resource's own rates.
#pragma once

#include "VLCoding.h"
#include "VLDateTime.h"
#include "VLEntry.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

inline const QString VLResourceCostRateTableItemStartDateKey = QStringLiteral("VLResourceCostRateTableItemStartDate");
inline const QString VLResourceCostRateTableItemEndDateKey = QStringLiteral("VLResourceCostRateTableItemEndDate");
inline const QString VLResourceCostRateTableItemStandardRateKey
    = QStringLiteral("VLResourceCostRateTableItemStandardRate");
inline const QString VLResourceCostRateTableItemOvertimeRateKey
    = QStringLiteral("VLResourceCostRateTableItemOvertimeRate");
inline const QString VLResourceCostRateTableItemCostPerUseKey = QStringLiteral("VLResourceCostRateTableItemCostPerUse");
inline const QString VLResourceCostRateTableItemStandardRateFormatKey
    = QStringLiteral("VLResourceCostRateTableItemStandardRateFormat");
inline const QString VLResourceCostRateTableItemOvertimeRateFormatKey
    = QStringLiteral("VLResourceCostRateTableItemOvertimeRateFormat");

class VLResourceCostRateTableItem : public VLCoding
{
public:
    // costRateTableItem: applies from no date to the last date, rates 0 per hour.
    VLResourceCostRateTableItem() = default;
    static std::shared_ptr<VLResourceCostRateTableItem> costRateTableItem();

    // The table (0-4) a row belongs to while a file reader collects rows.
    quint64 table() const { return m_table; }
    void setTable(quint64 table) { m_table = table; }
    VLDateTime startDate() const { return m_startDate; }
    void setStartDate(VLDateTime date) { m_startDate = date; }
    VLDateTime endDate() const { return m_endDate; }
    void setEndDate(VLDateTime date) { m_endDate = date; }
    double standardRate() const { return m_standardRate; }
    void setStandardRate(double rate) { m_standardRate = rate; }
    double overtimeRate() const { return m_overtimeRate; }
    void setOvertimeRate(double rate) { m_overtimeRate = rate; }
    double costPerUse() const { return m_costPerUse; }
    void setCostPerUse(double cost) { m_costPerUse = cost; }
    VLUnitFormat standardRateFormat() const { return m_standardRateFormat; }
    void setStandardRateFormat(VLUnitFormat format) { m_standardRateFormat = format; }
    VLUnitFormat overtimeRateFormat() const { return m_overtimeRateFormat; }
    void setOvertimeRateFormat(VLUnitFormat format) { m_overtimeRateFormat = format; }

    // Every field but the table.
    std::shared_ptr<VLResourceCostRateTableItem> copy() const;
    // By end date: -1, 0 or 1.
    int compare(const VLResourceCostRateTableItem &other) const;
    // Every archived field.
    bool isEqualTo(const VLResourceCostRateTableItem &other) const;

    // The rates and the cost per use are written as doubles: costs are
    // computed from these rows, and single precision would change them on
    // every save. Older files hold 32-bit reals under the same keys; reading
    // takes either.
    QString archiveClassName() const override { return QStringLiteral("VLResourceCostRateTableItem"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();

private:
    quint64 m_table = 0;
    VLDateTime m_startDate = nullDate;
    VLDateTime m_endDate = lastDate;
    double m_standardRate = 0.0;
    double m_overtimeRate = 0.0;
    double m_costPerUse = 0.0;
    VLUnitFormat m_standardRateFormat = VLUnitFormat::Hours;
    VLUnitFormat m_overtimeRateFormat = VLUnitFormat::Hours;
};

using VLResourceCostRateTableItemPtr = std::shared_ptr<VLResourceCostRateTableItem>;
using VLResourceCostRateTable = QList<VLResourceCostRateTableItemPtr>;
