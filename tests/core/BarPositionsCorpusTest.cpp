// The Gantt layout of the plans in the corpus of Microsoft Project files,
// compared with the rectangles it gave when its positions still lived in the
// tasks (tests/core/fixtures/bar-positions-corpus.txt). Every bar, progress,
// baseline, deadline, text, mouse area and section rectangle of every task,
// and the frame and end rectangles of every link, must come out the same.
// VELARO_WRITE_BAR_POSITIONS=1 writes the fixture anew from the layout.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "VLBarLayout.h"
#include "VLError.h"
#include "VLLink.h"
#include "VLProjectFiles.h"
#include "VLTask.h"
#include "VLTaskSection.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include <gtest/gtest.h>

namespace
{

QString barPositionsFixturePath()
{
    return QStringLiteral(VELARO_SOURCE_DIR "/tests/core/fixtures/bar-positions-corpus.txt");
}

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x(), 0, 'f', 2).arg(r.y(), 0, 'f', 2).arg(r.width(), 0, 'f', 2).arg(
        r.height(), 0, 'f', 2);
}

QString rectsText(const QList<QRectF> &rects)
{
    QStringList parts;
    for (const QRectF &r : rects)
        parts.append(rectText(r));
    return parts.join(QLatin1Char(' '));
}

// One line per laid-out task and link of the plan laid out at the scale.
QStringList laidOutLines(const QString &file, double scale)
{
    QStringList lines;
    QFile in(corpusPath(file));
    if (!in.open(QIODevice::ReadOnly))
        return lines;
    TestProject plan;
    VLError error;
    if (!VLProjectFiles::loadXMLFile(*plan.project, in.readAll(), &error))
        return lines;
    plan.project->recalcProjectWithRootTask(nullptr, true);
    const VLLinearTimeAxis axis(stripTime(plan.project->startDate()) - 1440 * 7, 0.05 * scale);
    VLBarLayout layout(*plan.project, VLTaskGanttViewName, axis, scale);
    QList<VLTask *> rows;
    for (const VLTaskPtr &task : plan.project->tasks()) {
        if (task.get() != plan.project->projectTask())
            rows.append(task.get());
    }
    layout.updateBarRects(rows, 4000);
    layout.updateLinkRects();
    const QString head = QStringLiteral("%1 @%2 ").arg(file).arg(scale);
    for (const VLTask *task : std::as_const(rows)) {
        const VLTaskBarRects &r = layout.positions().of(task);
        QList<QRectF> sections;
        for (const QList<QRectF> &list : { r.taskSectionRects, r.baseSectionRects })
            sections += list;
        lines.append(head
            + QStringLiteral("task %1: bar %2 progress %3 base %4 deadline %5 row %6 tracking %7 display %8 "
                             "texts %9 sections %10")
                  .arg(task->uid())
                  .arg(rectText(r.barRect), rectText(r.progressRect), rectText(r.baseRect), rectText(r.deadlineRect),
                      rectText(r.rowRect), rectText(r.trackingRect), rectText(r.displayRect),
                      rectsText({ r.topTextRect, r.bottomTextRect, r.leftTextRect, r.insideTextRect, r.rightTextRect }),
                      rectsText(sections)));
    }
    for (const VLLink *link : layout.links()) {
        const VLLinkRects &r = layout.positions().of(link);
        lines.append(head
            + QStringLiteral("link %1-%2: frame %3 from %4 to %5")
                  .arg(link->predecessor()->uid())
                  .arg(link->successor()->uid())
                  .arg(rectText(r.frame), rectText(r.predecessorRect), rectText(r.successorRect)));
    }
    return lines;
}

} // namespace

TEST(BarPositionsCorpus, LayoutGivesTheRectanglesItAlwaysGave)
{
    SKIP_WITHOUT_CORPUS();
    QStringList lines;
    for (const QString &file : corpusFiles()) {
        for (const double scale : { 1.0, 1.5 })
            lines += laidOutLines(file, scale);
    }
    ASSERT_FALSE(lines.isEmpty());
    if (qEnvironmentVariableIntValue("VELARO_WRITE_BAR_POSITIONS") == 1) {
        QFile out(barPositionsFixturePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        GTEST_SKIP() << "wrote " << lines.size() << " lines to " << qPrintable(barPositionsFixturePath());
    }
    QFile in(barPositionsFixturePath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString());
}
