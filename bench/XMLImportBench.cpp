// Import of generated MS Project XML files of 10,000 and 100,000 tasks: every
// tenth task a summary of the nine after it, the leaves linked in a chain
// within their summary, one resource per twenty tasks and two assignments per
// leaf task. Reports the import including the recalculation, the peak memory
// it took, and as the floor a bare libxml2 SAX pass over the same bytes (no
// callbacks but counting elements). The ratio counter is import ÷ floor.
// Run in a Release build with --benchmark_counters_tabular=true.
//
// The peak is the rise of the resident size over the import, after freed
// memory has been given back to the system (malloc_trim), so that pages
// freed by earlier steps do not flatter it.
//
// Last measured (Release, 8 cores shared with other builds, Debian 12,
// libxml2 2.9.14, Qt 6.4; medians of five runs):
//   10,000 tasks + 18,000 assignments:   import 288 ms, floor 77 ms,
//                                        ratio 3.7, peak 1.92 KB per task
//                                        and assignment
//   100,000 tasks + 180,000 assignments: import 3.4 s, floor 0.78 s,
//                                        ratio 4.2-4.3, peak 1.90 KB
// (before this round: ratio 6.6 and 7.2, peak 3.0 KB measured the same way).
// What brought it there: a task record of 1.5 KB instead of 2.6 KB and an
// assignment of 720 bytes instead of 1,080 (drawing state, edit buffers and
// dialog values in blocks made on first write), identities made on first
// read, resource baselines made on first use, resource calendars sharing
// their base calendar's unedited weekdays, element names compared by length
// and ASCII, text widened in place, numbers and durations read in place,
// the document pulled by libxml2 from memory without a copy, lists already
// in order left unsorted, bars built once after the recalculation, and
// earned values skipped where there is nothing to earn.
// The larger file is slower per row than the smaller one (about 12 against
// 10 microseconds per task or assignment): with 5,000 resources, each
// assignment reaches a resource and its calendars that are rarely in the
// cache (resource type, calendar day look-ups and the assignment's
// calculation calendar show up at twice their share). libxml2 itself is
// about a quarter of the import.
//
// BM_ImportGeneratedPlan reads the plan of shared/tools/gen_mspdi.py 100000
// 5000 7 (64 MB: 40 holidays, 5,000 resources each with a calendar of its
// own, about 1.2 years, two assignments per leaf), generated on the first
// run and kept in the build directory, from its path as opening it does
// (VLFileFormatRegistry::readProjectFromFile), against a `xmllint --stream --noout` pass over
// the same file in the same iteration. Goal: within 4 times that pass.
// Last measured (Release, 8 cores shared with other developers' builds,
// three iterations a run, best of the runs; only runs side by side compare,
// as the import and xmllint rise and fall with the load, not in step):
//   before this round (load 26): import 10.0 s wall, 7.9 s CPU; xmllint
//     0.61 s; ratio 16.4; peak 637 MB.
//   with the record pool alone (load 24): import 7.4 s wall; ratio 11.9;
//     peak 636 MB.
//   with all of this round (load 11.4): import 4.6 s wall, 4.4 s CPU;
//     xmllint 0.72 s; ratio 6.4 (a second run at the same load: 5.8 s
//     against 0.58 s, ratio 10); peak 589 MB.
// Not within the goal. The cost was mostly the first touch of fresh memory,
// which is expensive on this virtual machine (about 17 microseconds a 4 KB
// page, a third of the samples were stores of the allocator into fresh
// pages). What brought it there: tasks, assignments, their distributions
// and links come from the record pool (VLRecordPool.h), 2 MB slabs offered
// as huge pages (one fault a slab instead of 512, no allocator header per
// record), whose next slabs a thread of the pool maps and touches while the
// file is read; and opening reads the file as the parser pulls it instead
// of reading it whole first (64 MB less, and no copy into fresh pages).
// The kernel's clearing of the huge pages is now the largest single item
// (a fifth of the samples, on the pool's thread for all but the first two
// slabs of each size).
// Smaller records since: a task's contact, tags, attached file and
// recurrence data, every entry's calendar identity, formatted notes and
// image, and a distribution's day buffer and baseline-cost list in blocks
// made on first write, the task's flags packed together. A task is 1,376
// bytes instead of 1,592, an assignment 632 instead of 696, a distribution
// 200 instead of 280. Measured side by side (load 8.2-8.9; the new code in
// the RelWithDebInfo build, the old in the Release build, one run each):
//   new: import 6.1 s wall, 6.1 s CPU; xmllint 0.75 s; ratio 8.1;
//     peak 532 MB.
//   old: import 5.8 s wall, 5.9 s CPU; xmllint 0.62 s; ratio 9.4;
//     peak 588 MB.
// The peak fell by the 56 MB the records lost; the times are within the
// noise of the shared machine. Still not within the goal.
// Since then a distribution keeps its first interval inside itself (288
// bytes instead of 200, but no list of its own: 104 bytes and an
// allocation less for each of the 285,000 distributions), and the
// over-allocation sums of the recalculation take the resources one at a
// time with one day list instead of a list over the plan's span for each
// of the 5,000 resources. The benchmark now also counts CPU time (user and
// system, every thread of the process; xmllint's from its child usage).
// Measured side by side, old and new Release binaries alternating (load
// 9.2-9.7, 15-minute load 12.6):
//   new: import 5.0 s wall, 5.4 s CPU; xmllint 0.49 s wall, 0.48 s CPU;
//     ratio 10.3, CPU ratio 11.3; peak 506 MB.
//     again: 6.8 s wall, 7.6 s CPU; xmllint 0.73 s, 0.63 s CPU; ratio
//     9.3, CPU ratio 12.1.
//   old: import 7.3 s wall, 9.0 s CPU; xmllint 0.68 s, 0.67 s CPU; ratio
//     10.7, CPU ratio 13.6; peak 533 MB.
//     again: 7.8 s wall, 8.2 s CPU; xmllint 0.67 s, 0.57 s CPU; ratio
//     11.5, CPU ratio 14.2.
//   a third pair at load 12: old 8.7 s wall, 8.8 s CPU, ratio 13.1, CPU
//     ratio 14.9; new 6.8 s wall, 7.1 s CPU, ratio 8.4, CPU ratio 9.6.
// (At load 11 before the change: 5.3 s wall, 5.4 s CPU against xmllint
// 0.67 s, 0.58 s CPU; ratio 8.0.) Still not within the goal. A quarter of
// the samples are the kernel clearing fresh pages (most on the pool's
// thread) and a tenth the allocator's first stores into fresh heap memory:
// the time still follows the memory the plan takes. Next: an assignment's
// rarely set values (tags, texts) in a block, the entry's styles and row
// heights (48 bytes) in a block, the calendar copies that every resource
// and its assignments' calculation calendar make (each copy's summaries
// are computed anew), and the task and project assignment lists that grow
// an allocation at a time.
// Since then a resource calendar and its calculation copy no longer copy
// the list of the base's holidays when they sum them up (reading the list
// detached it), and share the base's table of holiday sums while their week
// is the base's (for each resource three table builds of some fifteen
// allocations and two list copies of 40 holidays less); every entry's styles and row heights (48 bytes) and
// an assignment's tags are blocks made on first write; the project's list
// of assignments is reserved from the number of tasks, a task's for two.
// Measured side by side, old and new Release binaries alternating, seven
// and eight runs at load 7-13 (medians; only the peak is steady):
//   new: import 4.7 s wall, 5.1 s CPU; ratio 5.0-9.7 (median 7.2);
//     peak 460 MB; page faults 79,000 a run of three imports.
//   old: import 5.6 s wall, 6.1 s CPU; ratio 6.8-11.0 (median 8.8);
//     peak 506 MB; page faults 100,000.
// Still not within the goal: xmllint itself took 0.45-0.94 s over these
// runs, and the import's share of fresh pages and allocations is still
// the largest (the kernel's clearing of pages a fifth of the samples,
// _int_malloc a tenth, most of it sorting freed blocks into its bins:
// the resources' assignment lists that grow one allocation at a time, the
// links' lists, and the cost rate tables each resource makes).
// Since then a resource's assignment list is made once the assignments are
// read, at its length (a count per resource, one reservation, the appends,
// one sort), and a task's first predecessor and successor link make room
// for two. Measured side by side, old and new Release binaries
// alternating, three runs each at load 9-13:
//   new: import 3.6-3.8 s wall (median 3.65), 4.0-4.3 s CPU (median 4.1);
//     ratio 5.3-7.1, CPU ratio 5.8-8.2; peak 456 MB.
//   old: import 3.3-3.8 s wall (median 3.79), 3.6-4.7 s CPU (median 4.3);
//     ratio 5.5-5.9, CPU ratio 6.5-7.9; peak 460 MB.
// (Three pairs at load 19-21 gave new 6.7-8.3 s wall, 4.5-5.4 s CPU against
// old 7.7-10.3 s, 4.9-6.2 s.) The ratios move with xmllint (0.50-0.69 s
// CPU over these runs) more than with the change. Under callgrind (the
// 10,000-task file) the instructions are the same within 1%: the hash of
// counts costs what the growth steps did; what goes is some 90,000 growth
// steps (an allocation, a copy and a free each) and 3 MB. Still not within
// the goal: of the import's samples half are the reading (libxml2 an
// eighth of those), a third the recalculation, a sixth the pool's thread
// clearing huge pages.
// Since then the recalculation allocates about half as often: 1.14 million
// allocations an import of the 100,000-task plan instead of 2.4 million
// (heaptrack; temporary ones 136,000 instead of 416,000). The usage targets
// of a record stay on the stack (two allocations an assignment), the
// over-allocation pass takes each task's assignments once, outline walks
// and moves below a task without children make no list, outline numbers
// are put together in one allocation, and a rebuild of a task's sections
// makes over the section and the room only its own list holds. A task is
// 1,272 bytes instead of 1,336 (rolled-up bars and baseline bar sections in
// a block made on first write, a list that was never filled gone).
// Measured side by side, old and new Release binaries alternating, seven
// runs each at load 3-6 (medians; xmllint took 0.39-0.86 s CPU):
//   new: import 2.7 s wall (2.0-3.9), 3.4 s CPU; ratio 5.6 (3.9-7.7), CPU
//     ratio 6.4; peak 448 MB.
//   old: import 2.6 s wall (2.0-3.8), 3.1 s CPU; ratio 4.7 (3.2-8.6), CPU
//     ratio 5.5; peak 456 MB.
// The times are within the noise of the shared machine; only the peak and
// the allocation counts are steady (_int_malloc itself went from 6.6% of
// the samples to 3.7-5.4%). What is left is mostly the records' own size
// (the pool's slabs: some 330 MB of the peak, the heap 85 MB) and the
// calendar look-ups of 5,000 resource calendars that rarely stay in cache.
// Since then libxml2 runs on a worker thread for documents of 1 MB or more
// (VLXMLEventReader: compact event records in 256 KB blocks, delivered on
// the calling thread), the calendar's day searches count whole weeks, and
// the benchmark runs five iterations and reports best_ratio (the fastest
// import over the fastest xmllint pass of the run). Instructions per import
// (callgrind): 11.6 G on one thread before, 7.3 G on the calling thread and
// 4.5 G on the worker after. Three alternating pairs in the quietest window:
// old 1.75-1.90 s (ratio 3.8-4.8), new 1.63-1.70 s (ratio 3.2-4.3); in
// noisier windows the new code ranged 3.0-6.4.
// Since then the over-allocation sums run side by side (VLSideBySide.h:
// the resources on up to eight threads, those sharing a calculation
// calendar together), the reader keeps up to 16 MB of records in flight
// instead of 4 (with 4 MB each side waited for the other in turn: the
// reading took 925 ms of wall time for 690 ms of the calling thread's and
// 705 ms of the worker's work), task bar sections come from the record
// pool, and a calendar keeps the fields its look-ups read together (curDay
// misses the first-level cache a third less often under callgrind's cache
// simulation). The calling thread's phases of one import, before: reading
// 925 ms, after the reading 95 ms, scheduling passes 430 ms,
// over-allocation 255 ms (250-360 ms over five runs); after: reading
// 830-875 ms (now the calling thread's own work), over-allocation 135-145
// ms in a slower window (passes 615-640 ms there). Measured
// side by side, old and new Release binaries alternating, seven runs each
// at load 2.3-3.0 with a fuzzer running (medians and ranges; xmllint
// 407-623 ms):
//   new: import 2.21 s (1.74-2.33), ratio 4.5 (3.8-5.7), best_ratio 4.3
//     (3.8-5.6); peak 467 MB.
//   old: import 2.49 s (2.03-2.72), ratio 5.4 (4.0-6.4), best_ratio 5.5
//     (4.5-6.5); peak 452 MB.
// Six runs each at load 1.1-1.3 (xmllint 376-591 ms), the old code, the
// side-by-side sums and 16 MB in flight, and that with pooled sections:
//   old: import 2.24 s (1.84-2.38), ratio 4.4, best_ratio 4.7 (4.4-6.0).
//   sums: import 1.89 s (1.59-2.46), ratio 4.8, best_ratio 4.2 (3.7-6.3).
//   with sections: import 1.92 s (1.62-2.08), ratio 3.6 (3.2-4.8),
//     best_ratio 4.1 (3.3-5.1).
// Within the goal in the quietest runs, not with a margin. The calling
// thread is the path the user waits on: of its import half is the reading
// (a third of that the assignments: their calculation calendars, costs and
// distributions, mostly cache misses over 5,000 resources and calendars),
// a third the recalculation (the scheduling passes 430 ms), the rest the
// values after the reading and the bars. The page faults of fresh heap
// memory are some 7% of it (with the heap in huge pages,
// GLIBC_TUNABLES=glibc.malloc.hugetlb=1, a run faults 40% less often).
// Then a task's calculation calendar no longer compares the week days its
// resources' calendars share with their base nor looks up every pair of
// calendars in a hash (the exception lists they share are checked once:
// the values after the reading take a sixth fewer instructions), tasks and
// resources are found by UID in a list where the UIDs are small, and the
// usage walks take a task's assignments and children in a list on the
// stack (the over-allocation's walk a fifth fewer instructions). Measured
// side by side before the last of these, old and new Release binaries
// alternating, six runs each at load 1.1-1.8 with a fuzzer running
// (medians and ranges; xmllint 399-726 ms):
//   new: import 1.89 s (1.57-2.19), ratio 3.4 (2.2-4.2), best_ratio 3.6
//     (2.3-5.3), CPU ratio 5.0; peak 466 MB.
//   old: import 2.57 s (1.80-2.67), ratio 4.8 (3.7-6.2), best_ratio 6.0
//     (2.9-6.2), CPU ratio 6.0; peak 452 MB.
// With all of them and a resource's hot fields (type, units, calendar,
// distribution, cost rate tables, assignments) together at the start of
// the resource, six runs each at load 1.1-1.3 (xmllint 391-612 ms):
//   new: import 1.88 s (1.48-2.16), ratio 3.1 (2.9-5.5), best_ratio 3.6
//     (3.0-5.5), CPU ratio 4.5; peak 466 MB.
//   old: import 2.26 s (2.05-2.59), ratio 4.7 (3.7-6.4), best_ratio 4.7
//     (4.6-4.8), CPU ratio 6.0; peak 452 MB.
// The median ratio is now within the goal; single runs still reach 5.5
// where xmllint happens to run fast and the import slow.
// The machine's slow spells lengthen the import far more than xmllint's
// pass (its CPU time grows with its wall time: memory waits, not waiting
// threads). Two changes then. Calendars keep their day look-ups' place per
// thread side by side, so the bars of the tasks without children are made
// once after the passes, on several threads (the passes used to make each
// on the calling thread and the read again: 6.6% of the import), and the
// over-allocation sums take a resource per job. And the heap of the calling
// thread grows in 16 MB steps that a helper thread makes resident, as huge
// pages, ahead of use (VLHeapReadinessScope). The latter alone, one binary
// with and without it, five runs each alternating at load 1.0-1.3
// (xmllint 396-644 ms; medians and ranges):
//   with: import 1.42 s (1.41-1.64), ratio 3.4 (2.2-3.6), best_ratio 2.8
//     (2.6-3.3); peak 475 MB.
//   without: import 2.01 s (1.72-2.05), ratio 4.6 (3.6-5.1), best_ratio
//     5.1 (3.3-5.3); peak 466 MB.
// All of it against the code before, five runs each alternating at load
// 2.5-5.7 (xmllint 386-600 ms):
//   new: import 1.38 s (1.28-1.81), ratio 3.0 (2.9-3.6), best_ratio 3.3
//     (3.1-4.4), CPU ratio 5.1; peak 475 MB.
//   old: import 1.54 s (1.43-2.00), ratio 3.5 (3.3-4.3), best_ratio 3.8
//     (3.5-4.3), CPU ratio 5.5; peak 465 MB.
// In a slow spell before the heap change (six runs each, load 0.9-1.3)
// both took 1.6-2.3 s at ratios 3.0-4.7. Six more runs each, alternating at
// load 0.9-1.3 (xmllint 394-555 ms):
//   new: import 1.37 s (1.21-1.89), ratio 3.1 (2.7-4.1), best_ratio 3.1
//     (2.6-4.5), CPU ratio 5.4; peak 475 MB.
//   old: import 1.67 s (1.40-1.88), ratio 3.8 (3.3-4.7), best_ratio 3.7
//     (3.4-3.9), CPU ratio 5.6; peak 464 MB.
// Within the goal in the median and in ten of the eleven runs of the new
// code; the eleventh (4.1) fell in a moment when the import ran slow.
// Then the allocator policy left the libraries: no heap scope (its mallopt
// calls switched glibc's sliding mmap threshold off for the rest of the
// process, and its thread polled the break every 500 microseconds), and a
// record pool whose slabs are per thread, with no lock and no thread of its
// own (it used to serialise every record on one mutex and keep a thread
// that touched the next slabs ahead). Measured side by side, the code
// before in one Release build, the new in another, three runs each
// alternating at load 9.5-13.6 (the machine shared with other builds):
//   new: import 2.56 s (2.39-4.04), best_ratio 4.8 (4.3-6.5), import CPU
//     3.4 s (3.3-5.0); peak 459 MB.
//   old: import 2.57 s (2.48-3.74), best_ratio 4.4 (3.8-6.3), import CPU
//     4.2 s (4.2-6.3); peak 475 MB.
// The same time with a fifth less CPU (the helper threads' touching is
// gone) and 16 MB less. Plain std::make_shared for the records instead of
// the pool, in the same runs: 5.9-8.3 s, or 3.3-3.8 s with glibc's heap on
// huge pages (GLIBC_TUNABLES=glibc.malloc.hugetlb=1), and a full
// recalculation of 100,000 tasks (SchedulingBench) 30-60% slower either
// way: records of one kind no longer lie together.
#include "MSProjectXMLBench.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLProject.h"
#include "VLProjectFiles.h"

#include <QtCore/QDate>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <limits>
#include <map>

#include <malloc.h>

namespace
{

struct GeneratedFile {
    QByteArray data;
    qint64 tasks = 0;
    qint64 assignments = 0;
};

QByteArray dateText(qint64 day, int hour)
{
    // Working days from Monday 2024-01-08, weekends skipped.
    const qint64 weeks = day / 5;
    const qint64 weekday = day % 5;
    const QDate date = QDate(2024, 1, 8).addDays(weeks * 7 + weekday);
    return date.toString(Qt::ISODate).toLatin1() + QByteArray("T") + QByteArray::number(hour).rightJustified(2, '0')
        + ":00:00";
}

GeneratedFile generateFile(qint64 taskCount)
{
    GeneratedFile file;
    const qint64 resourceCount = std::max<qint64>(1, taskCount / 20);
    QByteArray &x = file.data;
    x.reserve(taskCount * 1400);
    x += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<Project xmlns=\"http://schemas.microsoft.com/project\">\n"
         "  <Name>Generated</Name>\n  <StartDate>2024-01-08T08:00:00</StartDate>\n"
         "  <CalendarUID>1</CalendarUID>\n  <MinutesPerDay>480</MinutesPerDay>\n"
         "  <MinutesPerWeek>2400</MinutesPerWeek>\n  <DaysPerMonth>20</DaysPerMonth>\n"
         "  <Calendars>\n    <Calendar>\n      <UID>1</UID>\n      <Name>Standard</Name>\n"
         "      <IsBaseCalendar>1</IsBaseCalendar>\n      <BaseCalendarUID>-1</BaseCalendarUID>\n"
         "    </Calendar>\n  </Calendars>\n  <Tasks>\n";
    x += "    <Task>\n      <UID>0</UID>\n      <ID>0</ID>\n      <Name>Generated</Name>\n"
         "      <OutlineNumber>0</OutlineNumber>\n      <OutlineLevel>0</OutlineLevel>\n      <Summary>1</Summary>\n"
         "    </Task>\n";
    QList<qint64> leaves;
    qint64 summaryNumber = 0;
    qint64 childNumber = 0;
    qint64 day = 0;
    for (qint64 uid = 1; uid <= taskCount; ++uid) {
        const bool summary = (uid - 1) % 10 == 0;
        QByteArray number;
        if (summary) {
            ++summaryNumber;
            childNumber = 0;
            number = QByteArray::number(summaryNumber);
        } else {
            number = QByteArray::number(summaryNumber) + '.' + QByteArray::number(++childNumber);
        }
        x += "    <Task>\n      <UID>" + QByteArray::number(uid) + "</UID>\n      <ID>" + QByteArray::number(uid)
            + "</ID>\n      <Name>Task " + QByteArray::number(uid) + "</Name>\n      <Type>0</Type>\n"
            + "      <IsNull>0</IsNull>\n      <OutlineNumber>" + number + "</OutlineNumber>\n      <OutlineLevel>"
            + (summary ? "1" : "2") + "</OutlineLevel>\n      <Priority>500</Priority>\n";
        if (summary) {
            x += "      <Summary>1</Summary>\n";
        } else {
            x += "      <Start>" + dateText(day, 8) + "</Start>\n      <Finish>" + dateText(day, 17)
                + "</Finish>\n      <Duration>PT8H0M0S</Duration>\n      <DurationFormat>7</DurationFormat>\n"
                + "      <Work>PT16H0M0S</Work>\n      <Summary>0</Summary>\n      "
                  "<FixedCostAccrual>3</FixedCostAccrual>\n"
                + "      <ConstraintType>0</ConstraintType>\n      <CalendarUID>-1</CalendarUID>\n";
            if (childNumber > 1) {
                x += "      <PredecessorLink>\n        <PredecessorUID>" + QByteArray::number(uid - 1)
                    + "</PredecessorUID>\n        <Type>1</Type>\n        <LinkLag>0</LinkLag>\n"
                    + "        <LagFormat>7</LagFormat>\n      </PredecessorLink>\n";
            }
            leaves.append(uid);
            ++day;
        }
        x += "    </Task>\n";
        if (summary)
            day = 0;
    }
    x += "  </Tasks>\n  <Resources>\n";
    for (qint64 r = 1; r <= resourceCount; ++r) {
        x += "    <Resource>\n      <UID>" + QByteArray::number(r) + "</UID>\n      <ID>" + QByteArray::number(r)
            + "</ID>\n      <Name>Resource " + QByteArray::number(r) + "</Name>\n      <Type>1</Type>\n"
            + "      <MaxUnits>1.00</MaxUnits>\n      <StandardRate>50</StandardRate>\n"
            + "      <StandardRateFormat>2</StandardRateFormat>\n      <CalendarUID>-1</CalendarUID>\n"
            + "    </Resource>\n";
    }
    x += "  </Resources>\n  <Assignments>\n";
    qint64 assignmentUID = 0;
    for (qsizetype i = 0; i < leaves.size(); ++i) {
        for (int k = 0; k < 2; ++k) {
            const qint64 resource = 1 + (i * 2 + k) % resourceCount;
            x += "    <Assignment>\n      <UID>" + QByteArray::number(++assignmentUID) + "</UID>\n      <TaskUID>"
                + QByteArray::number(leaves.at(i)) + "</TaskUID>\n      <ResourceUID>" + QByteArray::number(resource)
                + "</ResourceUID>\n      <Units>1</Units>\n      <Work>PT8H0M0S</Work>\n"
                + "      <RegularWork>PT8H0M0S</RegularWork>\n      <WorkContour>0</WorkContour>\n"
                + "    </Assignment>\n";
        }
    }
    x += "  </Assignments>\n</Project>\n";
    file.tasks = taskCount;
    file.assignments = assignmentUID;
    return file;
}

const GeneratedFile &fileOf(qint64 tasks)
{
    static std::map<qint64, GeneratedFile> files;
    auto found = files.find(tasks);
    if (found == files.end())
        found = files.emplace(tasks, generateFile(tasks)).first;
    return found->second;
}

// The floor: libxml2 reads every byte and reports every element, and the
// handler does nothing but count.
struct SaxCount {
    qint64 elements = 0;
};

double saxPassMilliseconds(const QByteArray &data, qint64 *elements)
{
    xmlSAXHandler handler = {};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = [](void *context, const xmlChar *, const xmlChar *, const xmlChar *, int, const xmlChar **,
                                 int, int, const xmlChar **) { ++static_cast<SaxCount *>(context)->elements; };
    handler.characters = [](void *, const xmlChar *, int) {};
    SaxCount count;
    const auto start = std::chrono::steady_clock::now();
    xmlSAXUserParseMemory(&handler, &count, data.constData(), int(data.size()));
    const auto end = std::chrono::steady_clock::now();
    if (elements)
        *elements = count.elements;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_SaxFloor(benchmark::State &state)
{
    const GeneratedFile &file = fileOf(state.range(0));
    qint64 elements = 0;
    for (auto _ : state) {
        const double ms = saxPassMilliseconds(file.data, &elements);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["elements"] = double(elements);
    state.counters["MB"] = double(file.data.size()) / 1e6;
}

void BM_Import(benchmark::State &state)
{
    const GeneratedFile &file = fileOf(state.range(0));
    const double floor = saxPassMilliseconds(file.data, nullptr);
    double peakBytes = 0.0;
    double retainedBytes = 0.0;
    double totalMs = 0.0;
    qint64 runs = 0;
    bool ok = true;
    for (auto _ : state) {
        auto project = std::make_unique<VLProject>();
        // Memory freed earlier (the generated file's growth, the previous
        // run) goes back to the system first, so that the import's own pages
        // are what the peak counts.
        malloc_trim(0);
        const double before = statusBytes("VmRSS:");
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        VLError error;
        ok = VLProjectFiles::loadXMLFile(*project, file.data, &error) && ok;
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++runs;
        peakBytes = std::max(peakBytes, statusBytes("VmHWM:") - before);
        retainedBytes = std::max(retainedBytes, statusBytes("VmRSS:") - before);
        if (!ok)
            state.SkipWithError(qPrintable(error.failureReason()));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    const double entries = double(file.tasks + file.assignments);
    state.counters["tasks"] = double(file.tasks);
    state.counters["assignments"] = double(file.assignments);
    state.counters["floor_ms"] = floor;
    state.counters["ratio"] = runs ? totalMs / double(runs) / floor : 0.0;
    state.counters["peakBytesPerEntry"] = peakBytes / entries;
    state.counters["retainedBytesPerEntry"] = retainedBytes / entries;
}

// The generator script's plan of 100,000 tasks and 5,000 resources, read
// from its file as opening it reads it, against xmllint's streaming pass
// over the same file in the same iteration.
void BM_ImportGeneratedPlan(benchmark::State &state)
{
    const QString path = generatedPlanPath(
        { QString::number(state.range(0)), QString::number(state.range(1)), QString::number(state.range(2)) });
    if (path.isEmpty()) {
        state.SkipWithError("the plan could not be generated");
        return;
    }
    double importMs = 0.0;
    double floorMs = 0.0;
    double importCpuMs = 0.0;
    double floorCpuMs = 0.0;
    double peakBytes = 0.0;
    double bestImportMs = std::numeric_limits<double>::max();
    double bestFloorMs = std::numeric_limits<double>::max();
    qint64 tasks = 0;
    qint64 assignments = 0;
    for (auto _ : state) {
        double floorCpu = 0.0;
        const double floor = xmllintStreamMilliseconds(path, &floorCpu);
        if (floor < 0) {
            state.SkipWithError("xmllint failed");
            break;
        }
        auto project = std::make_unique<VLProject>();
        VLError error;
        bool ok = false;
        const MeasuredWork import = measureWithPeak(
            [&] { ok = VLFileFormatRegistry::shared().readProjectFromFile(*project, path, QString(), &error); });
        state.SetIterationTime(import.milliseconds / 1000.0);
        importMs += import.milliseconds;
        floorMs += floor;
        bestImportMs = std::min(bestImportMs, import.milliseconds);
        bestFloorMs = std::min(bestFloorMs, floor);
        importCpuMs += import.cpuMilliseconds;
        floorCpuMs += floorCpu;
        peakBytes = std::max(peakBytes, import.peakBytes);
        if (!ok) {
            state.SkipWithError(qPrintable(error.failureReason()));
            break;
        }
        tasks = project->tasks().size();
        assignments = project->assignments().size();
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    state.counters["tasks"] = double(tasks);
    state.counters["assignments"] = double(assignments);
    state.counters["MB"] = fileBytes(path) / 1e6;
    state.counters["xmllint_ms"] = floorMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["ratio"] = floorMs > 0 ? importMs / floorMs : 0.0;
    // The fastest of each side: on a shared machine, the run least disturbed.
    state.counters["best_ratio"] = bestFloorMs > 0 && state.iterations() > 0 ? bestImportMs / bestFloorMs : 0.0;
    state.counters["import_cpu_ms"] = importCpuMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["xmllint_cpu_ms"] = floorCpuMs / double(std::max<qint64>(state.iterations(), 1));
    state.counters["cpu_ratio"] = floorCpuMs > 0 ? importCpuMs / floorCpuMs : 0.0;
    state.counters["peakMB"] = peakBytes / 1e6;
}

BENCHMARK(BM_SaxFloor)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// The small plan is for instruction counts under callgrind.
BENCHMARK(BM_ImportGeneratedPlan)
    ->Args({ 10000, 500, 7 })
    ->Args({ 100000, 5000, 7 })
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace
