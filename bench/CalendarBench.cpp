// Calendar arithmetic over spans from one day to ten years on a calendar with
// 200 exception ranges. Whole weeks between ranges are counted arithmetically,
// so the time per call should grow with the logarithm of the span, not with
// the number of days it covers. Run with --benchmark_counters_tabular=true.
//
// BM_AddHolidays reads a holiday file whose monthly rule gives that many
// days into a new calendar: the days go in as one batch, so the time should
// grow with their number, not with its square.
#include "VLCalendar.h"
#include "VLCalendarProject.h"
#include "VLCommons.h"
#include "VLICalHolidayParser.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{

class BenchProject : public VLCalendarProject
{
public:
    qint64 newCalendarUID() override { return m_next++; }
    VLCalendar *calendarWithUID(qint64) const override { return nullptr; }
    qint64 indexOfCalendar(const VLCalendar *) const override { return -1; }
    qint64 calendarCount() const override { return 0; }
    QList<VLCalendar *> resourceCalendars() const override { return {}; }
    qint64 weekStartDay() const override { return 1; }

private:
    qint64 m_next = 1;
};

BenchProject project;

std::shared_ptr<VLCalendar> calendarWithExceptions(bool plainWalk)
{
    auto calendar = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Bench"));
    std::mt19937_64 random(42);
    const VLDateTime first = makeDate(2024, 1, 1);
    // 200 ranges spread over the ten years: holidays, short days, working weekends.
    for (int i = 0; i < 200; ++i) {
        const VLDateTime from = first + qint64(i) * 18 * 1440 + qint64(random() % 10) * 1440;
        const VLDateTime to = from + qint64(random() % 4) * 1440;
        VLCalendarWeekday day(from, to, 0, i % 3 != 0);
        if (i % 3 == 1) {
            day.clearWorkingTimes();
            day.setFromTime(480, 0);
            day.setToTime(720, 0);
        }
        calendar->addException(day);
    }
    calendar->setUsesPlainDayWalk(plainWalk);
    return calendar;
}

// Working minutes of span days on the standard week.
qint64 workOfDays(qint64 days)
{
    return days * 480 * 5 / 7;
}

void finishBench(benchmark::State &state, bool plainWalk)
{
    auto calendar = calendarWithExceptions(plainWalk);
    _VLDateData data;
    initDateData(&data);
    const VLDateTime start = makeDate(2024, 1, 2) + 600;
    data.duration = std::max<qint64>(workOfDays(state.range(0)), 1);
    for (auto _ : state) {
        data.start = start;
        calendar->calculateFinish(&data);
        benchmark::DoNotOptimize(data.finish);
    }
    state.counters["days"] = double(state.range(0));
}

void startBench(benchmark::State &state, bool plainWalk)
{
    auto calendar = calendarWithExceptions(plainWalk);
    _VLDateData data;
    initDateData(&data);
    const VLDateTime finish = makeDate(2024, 1, 2) + 600 + state.range(0) * 1440;
    data.duration = std::max<qint64>(workOfDays(state.range(0)), 1);
    for (auto _ : state) {
        data.finish = finish;
        calendar->calculateStart(&data);
        benchmark::DoNotOptimize(data.start);
    }
    state.counters["days"] = double(state.range(0));
}

void durationBench(benchmark::State &state, bool plainWalk)
{
    auto calendar = calendarWithExceptions(plainWalk);
    _VLDateData data;
    initDateData(&data);
    data.start = makeDate(2024, 1, 2) + 600;
    data.finish = data.start + state.range(0) * 1440 + 77;
    for (auto _ : state) {
        calendar->calculateDuration(&data);
        benchmark::DoNotOptimize(data.duration);
    }
    state.counters["days"] = double(state.range(0));
}

void BM_CalculateFinish(benchmark::State &state)
{
    finishBench(state, false);
}
void BM_CalculateStart(benchmark::State &state)
{
    startBench(state, false);
}
void BM_CalculateDuration(benchmark::State &state)
{
    durationBench(state, false);
}
// The same through the plain day walk, for comparison.
void BM_CalculateFinishPlainDayWalk(benchmark::State &state)
{
    finishBench(state, true);
}
void BM_CalculateDurationPlainDayWalk(benchmark::State &state)
{
    durationBench(state, true);
}

void BM_AddHolidays(benchmark::State &state)
{
    const QByteArray file = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240131\r\n"
                            "DURATION:P1D\r\nSUMMARY:Month end\r\n"
                            "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT="
        + QByteArray::number(state.range(0)) + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    for (auto _ : state) {
        auto calendar = VLCalendar::baseCalendarWithProject(&project, QStringLiteral("Holidays"));
        VLICalHolidayParser::addHolidaysToCalendar(*calendar, makeDate(2024, 1, 1), { file }, nullptr);
        benchmark::DoNotOptimize(calendar->exceptions().size());
    }
    state.counters["days"] = double(state.range(0));
}

void spans(benchmark::internal::Benchmark *benchmark)
{
    for (qint64 days : { 1, 7, 30, 90, 365, 730, 1825, 3650 })
        benchmark->Arg(days);
}

} // namespace

BENCHMARK(BM_CalculateFinish)->Apply(spans);
BENCHMARK(BM_CalculateStart)->Apply(spans);
BENCHMARK(BM_CalculateDuration)->Apply(spans);
BENCHMARK(BM_CalculateFinishPlainDayWalk)->Apply(spans);
BENCHMARK(BM_CalculateDurationPlainDayWalk)->Apply(spans);
BENCHMARK(BM_AddHolidays)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
