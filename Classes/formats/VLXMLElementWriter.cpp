#include "VLXMLElementWriter.h"

#include "VLBaseline.h"
#include "VLEntry.h"
#include "VLTimephasedData.h"
#include "VLTimephasedDataXMLElement.h"

#include <cmath>

using namespace Qt::StringLiterals;

void VLXMLText::appendDateTime(QString &out, VLDateTime date)
{
    if (!isDate(date))
        return;
    qint64 year = 0;
    qint64 month = 0;
    qint64 day = 0;
    ymdFromDate(date, &year, &month, &day);
    const qint64 minutes = minutesSinceMidnight(date);
    if (month < 1 || month > 12 || day < 1 || day > 31 || minutes < 0 || minutes >= VLMinutesPerDay) {
        out.append(xmlDateTimeString(date));
        return;
    }
    // The year as the date formatter writes it: four digits, within 0 to 9999.
    year = std::clamp<qint64>(year, 0, 9999);
    char text[] = "0000-00-00T00:00:00";
    const auto put = [&text](int at, qint64 value, int width) {
        for (int i = at + width - 1; i >= at; --i, value /= 10)
            text[i] = char('0' + value % 10);
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    put(11, minutes / 60, 2);
    put(14, minutes % 60, 2);
    out.append(QLatin1StringView(text, sizeof text - 1));
}

void VLXMLText::appendDuration(QString &out, qint64 minutes)
{
    // Division and remainder truncate toward zero: a negative duration
    // carries the sign on each part, as xmlDurationString writes it.
    out.append(QLatin1StringView("PT"));
    appendInteger(out, minutes / 60);
    out.append(u'H');
    appendInteger(out, minutes % 60);
    out.append(QLatin1StringView("M0S"));
}

void VLXMLText::appendFractionalDuration(QString &out, double minutes)
{
    const qint64 whole = qint64(std::trunc(minutes));
    const double seconds = (minutes - double(whole)) * 60.0;
    // Whole minutes, by far the most, have no seconds to write; a negative
    // zero would be written with its sign.
    if (seconds == 0.0 && !std::signbit(seconds))
        appendDuration(out, whole);
    else
        out.append(xmlFractionalDurationString(minutes));
}

bool VLXMLElementWriter::baselineHoldsValues(const VLBaseline &baseline)
{
    // A baseline that holds only one of its dates (files give such) still
    // carries that date.
    return baseline.start() != nullDate || baseline.finish() != nullDate || baseline.saved() != nullDate || baseline.baseWork() != 0.0 || baseline.cost() != 0.0
        || baseline.duration() != 0 || baseline.fixedCost() != 0.0;
}

QList<const VLBaseline *> VLXMLElementWriter::baselines(
    const VLEntry &entity, const std::function<void(const VLBaseline &baseline)> &fields)
{
    QList<const VLBaseline *> written;
    for (quint64 index = 0; index <= VLBaseline::VLMaximumBaselineIndex; ++index) {
        const VLBaseline *baseline = entity.existingBaselineAtIndex(index);
        if (!baseline || !baselineHoldsValues(*baseline))
            continue;
        written.append(baseline);
        begin("Baseline"_L1);
        integer("Number"_L1, qint64(index));
        fields(*baseline);
        end("Baseline"_L1);
    }
    return written;
}

void VLXMLElementWriter::baselineTimephasedData(
    const QList<const VLBaseline *> &written, quint64 ownerUID, int requestType)
{
    for (const VLBaseline *baseline : written) {
        VLTimephasedData *data = baseline->existingTimephasedData();
        if (!data || (data->data().isEmpty() && std::as_const(*data).baselineCostData().isEmpty()))
            continue;
        VLTimephasedDataXMLElement::appendXMLRepresentation(*data, m_indentation, ownerUID, requestType, *m_out);
    }
}
