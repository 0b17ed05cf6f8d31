// Import and export of delimited text: 10,000 and 100,000 task lines (name,
// duration in minutes, start day first, notes with a quoted delimiter and
// line break), read by the CSV parser, inserted into a new project and
// recalculated; and the same plan written back as text.
// Run in a Release build.
// Measurements and their history: bench/NOTES.md.
#include "VLCSVParser.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"

#include <benchmark/benchmark.h>

namespace
{

QVariantMap textBenchOptions()
{
    return { { VLMappingInfoTextDelimiterKey, QStringLiteral(";") }, { VLMappingInfoTextEncodingKey, 4u },
        { VLMappingInfoEntryTypeKey, 0 }, { VLMappingInfoDateOrderKey, 1 },
        { VLMappingInfoDateDelimiterKey, QStringLiteral(".") }, { VLMappingInfoTimeDelimiterKey, QStringLiteral(":") },
        { VLMappingInfoFieldMappingListKey,
            QVariantList { VLTaskName, VLTaskDuration, VLTaskStart, VLTaskNotes } } };
}

QByteArray textBenchFile(qint64 lines)
{
    QByteArray text;
    for (qint64 i = 0; i < lines; ++i) {
        text += "Task " + QByteArray::number(i) + ";" + QByteArray::number(480 * (1 + i % 10)) + ";"
            + QByteArray::number(1 + i % 28).rightJustified(2, '0') + ".03.2026 08:00;\"note; of " + QByteArray::number(i)
            + "\nsecond line\"\r\n";
    }
    return text;
}

void BM_ImportTaskLines(benchmark::State &state)
{
    const QByteArray file = textBenchFile(state.range(0));
    const QVariantMap options = textBenchOptions();
    for (auto _ : state) {
        VLUndoManager undoManager;
        VLProject project(nullptr, &undoManager);
        VLPresentation presentation(project);
        QList<std::shared_ptr<VLTask>> tasks;
        VLError error;
        VLCSVParser(&project).parseDataForTasks(file, tasks, options, &error);
        project.copyTasks(tasks, 1);
        project.recalcProjectWithRootTask(nullptr, true);
        if (project.tasks().size() != state.range(0) + 1)
            state.SkipWithError("lines lost");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ImportTaskLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportTaskLines(benchmark::State &state)
{
    const QByteArray file = textBenchFile(state.range(0));
    const QVariantMap options = textBenchOptions();
    VLUndoManager undoManager;
    VLProject project(nullptr, &undoManager);
    VLPresentation presentation(project);
    QList<std::shared_ptr<VLTask>> tasks;
    VLCSVParser(&project).parseDataForTasks(file, tasks, options, nullptr);
    project.copyTasks(tasks, 1);
    project.recalcProjectWithRootTask(nullptr, true);
    for (auto _ : state) {
        const QByteArray written = VLProjectFiles::exportTextFileWithOptions(project, options);
        benchmark::DoNotOptimize(written.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ExportTaskLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
