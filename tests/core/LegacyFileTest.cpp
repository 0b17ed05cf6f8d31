// Legacy project files (vlp, vlt), opened as the document opens them: by
// the format the registry names for the file's extension. A plan is written
// by the tests' own writer in both layouts (the keyed archive, and the tagged
// archive in all four magics) and must read back with what the format
// carries; the loader's own rules (units, calendars, templates) are checked
// on small plans; damaged files end in the corrupt-file error, never in a
// crash.
#include "CoreTestSupport.h"
#include "LegacyFileWriter.h"
#include "MSProjectCorpus.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveException.h"
#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLClock.h"
#include "VLError.h"
#include "VLFileFormat.h"
#include "VLFileFormatRegistry.h"
#include "VLLink.h"
#include "VLResource.h"
#include "VLTask.h"
#include "ZAKeyedUnarchiver.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{

const QList<QByteArray> legacyMagics = { "uRuR", "AkAZ", "RuRu", "ZAkA" };

void registerLegacyTestClasses()
{
    VLTask::registerArchiveClasses();
    VLLink::registerArchiveClasses();
    VLResource::registerArchiveClasses();
    VLAssignment::registerArchiveClasses();
    VLCalendar::registerArchiveClasses();
}

struct OpenedFile {
    std::unique_ptr<TestProject> plan = std::make_unique<TestProject>(0, false);
    bool ok = false;
    VLError error;
};

// The file opened as a document: written to disk under the extension and
// read by the format the registry has for it.
OpenedFile openLegacyFile(const QByteArray &data, const QString &extension = QStringLiteral("vlp"))
{
    OpenedFile opened;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.") + extension);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return opened;
    file.close();
    const VLFileFormat *format = VLFileFormatRegistry::shared().formatForPath(path);
    if (format)
        opened.ok = format->readProjectFromFile(*opened.plan->project, path, &opened.error);
    return opened;
}

// What the legacy format carries of a plan, in words.
QString legacyImage(const VLProject &project)
{
    QStringList lines;
    lines << QStringLiteral("project %1|%2|%3|%4|%5|%6 start %7 finish %8 units %9/%10/%11")
                 .arg(project.name(), project.title(), project.subject(), project.company(), project.manager(),
                     project.author())
                 .arg(project.startDate())
                 .arg(project.finishDate())
                 .arg(project.minutesPerDay())
                 .arg(project.minutesPerWeek())
                 .arg(project.daysPerMonth());
    lines << QStringLiteral("calendar %1 of %2, currency %3")
                 .arg(project.indexOfCalendar(project.projectCalendar()))
                 .arg(project.calendars().size())
                 .arg(project.currencySymbol());
    for (const auto &calendar : project.calendars())
        lines << QStringLiteral("calendar %1").arg(calendar->name());
    for (const auto &task : project.tasks()) {
        lines << QStringLiteral("task %1 uid %2 level %3 start %4 finish %5 duration %6 work %7 cost %8 done %9")
                     .arg(task->name())
                     .arg(task->uid())
                     .arg(task->outlineLevel())
                     .arg(task->start())
                     .arg(task->finish())
                     .arg(task->duration())
                     .arg(task->work())
                     .arg(task->cost())
                     .arg(task->percentComplete())
            + QStringLiteral(" constraint %1 at %2 wbs %3 summary %4")
                  .arg(qint32(task->constraintType()))
                  .arg(task->constraintDate())
                  .arg(task->wbsCode())
                  .arg(task->summaryTask() ? task->summaryTask()->uid() : -1);
    }
    for (const auto &link : project.links()) {
        lines << QStringLiteral("link %1 -> %2 type %3 lag %4")
                     .arg(link->predecessor() ? link->predecessor()->uid() : -1)
                     .arg(link->successor() ? link->successor()->uid() : -1)
                     .arg(qint32(link->type()))
                     .arg(link->lag());
    }
    for (const auto &resource : project.resources())
        lines << QStringLiteral("resource %1 uid %2").arg(resource->name()).arg(resource->uid());
    for (const auto &assignment : project.assignments()) {
        lines << QStringLiteral("assignment %1 on %2 work %3 units %4")
                     .arg(assignment->resource() ? assignment->resource()->name() : QString())
                     .arg(assignment->task() ? assignment->task()->uid() : -1)
                     .arg(assignment->work())
                     .arg(assignment->units());
    }
    return lines.join(u'\n');
}

class LegacyFileCorpusTest : public ::testing::TestWithParam<QString>
{
protected:
    void SetUp() override { registerLegacyTestClasses(); }
    const VLClockPin m_clock;
};

TEST_P(LegacyFileCorpusTest, PlanReadsBackFromBothLayoutsInEveryByteOrder)
{
    SKIP_WITHOUT_CORPUS();
    QFile source(corpusPath(GetParam()));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    TestProject plan(0, false);
    VLError error;
    ASSERT_TRUE(plan.project->loadXMLFile(source.readAll(), &error)) << qPrintable(error.failureReason());
    // A legacy load numbers the WBS codes afresh from the outline.
    plan.project->projectTask()->rebuildWbsCodes();
    const QString expected = legacyImage(*plan.project);
    const QByteArray keyed = legacyKeyedProject(*plan.project);

    QList<std::pair<QString, QByteArray>> files { { QStringLiteral("keyed"), keyed } };
    for (const QByteArray &magic : legacyMagics)
        files.append({ QString::fromLatin1(magic), taggedFromKeyed(keyed, magic) });
    for (const auto &[layout, data] : files) {
        const OpenedFile opened = openLegacyFile(data);
        ASSERT_TRUE(opened.ok) << qPrintable(layout) << ": " << qPrintable(opened.error.failureReason());
        EXPECT_EQ(legacyImage(*opened.plan->project).toStdString(), expected.toStdString()) << qPrintable(layout);
    }
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LegacyFileCorpusTest);
INSTANTIATE_TEST_SUITE_P(Corpus, LegacyFileCorpusTest, ::testing::ValuesIn(corpusFiles()),
    [](const ::testing::TestParamInfo<QString> &info) {
        QString name = info.param;
        name.chop(4);
        return name.replace(u'-', u'_').toStdString();
    });

} // namespace
