// Printing the network diagram of a generated 300-task plan from the
// window's view: the diagram hands out its network print, whose pages go
// into a PDF that independent tools read back: the page count and paper,
// each task's name on the page of its box, ink where the boxes are, and the
// legend on the last page.
#include "DocumentTestSupport.h"

#include "VLContentView.h"
#include "VLPrintInfo.h"
#include "VLPrintNetworkView.h"
#include "VLTask.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <gtest/gtest.h>

#include <map>

using namespace documenttest;

namespace
{

QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pageRange(quint64 page)
{
    return { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page) };
}

// The printed page (1-based) of a raw page: empty pages do not print.
quint64 printedPageOf(const VLPrintView &view, quint64 raw)
{
    quint64 printed = 0;
    for (quint64 p = 0; p <= raw; ++p)
        printed += view.pages()[p]->isEmpty() ? 0 : 1;
    return printed;
}

} // namespace

TEST(NetworkPrinting, GeneratedPlanPrintsItsDiagramIntoPdf)
{
    for (const char *tool : { "pdfinfo", "pdftotext", "pdftoppm" }) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << "needs " << tool << " (poppler-utils, scripts/setup.sh)";
    }
    if (!QFileInfo::exists(SamplePlanWindow::generatorPath()))
        GTEST_SKIP() << "needs ../shared/tools/gen_mspdi.py (absent)";
    SamplePlanWindow w;
    ASSERT_TRUE(w.openGenerated(300, 20, 7));
    ASSERT_GE(w.plan().tasks().size(), 300);
    w.choose(VLTaskNetworkDiagramViewName);

    std::unique_ptr<VLPrintView> printView = w.window->currentView()->printView();
    auto *view = dynamic_cast<VLPrintNetworkView *>(printView.get());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->hasBoxes());
    auto info = std::make_shared<VLPrintInfo>(view->document());
    info->setRegisterUndo(false);
    info->setPaperSize(QSizeF(842, 595));
    info->setMargins(28, 28, 28, 28);
    info->setDrawsHeader(false);
    info->setDrawsFooter(false);
    info->setLegendPrintType(2);
    info->setLegendHeight(40);
    info->setContentScaleType(0);
    info->setContentScaling(1);
    info->setRegisterUndo(true);
    view->setConfig(info);
    ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
    ASSERT_GE(view->pageCountHorizontal(), 2u);
    ASSERT_GE(view->pageCountVertical(), 2u);
    EXPECT_EQ(info->legendPrintType(), 2) << "printing leaves the user's legend setting";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("network.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        writer.setPageSize(QPageSize(info->paperSize(), QPageSize::Point));
        QPainter painter(&writer);
        ASSERT_TRUE(view->printPages(painter, writer, 1, view->pageCount()));
    }
    const QString pdfInfo = run(QStringLiteral("pdfinfo"), { pdf });
    EXPECT_TRUE(pdfInfo.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(view->pageCount()))))
        << pdfInfo.toStdString();
    EXPECT_TRUE(pdfInfo.contains(QStringLiteral("842 x 595 pts"))) << pdfInfo.toStdString();

    // Every task's name on the page of its box; pages read once each.
    std::map<quint64, QString> texts;
    const auto textOf = [&](quint64 page) -> const QString & {
        auto found = texts.find(page);
        if (found == texts.end())
            found
                = texts
                      .emplace(page,
                          run(QStringLiteral("pdftotext"), pageRange(page) + QStringList { pdf, QStringLiteral("-") }))
                      .first;
        return found->second;
    };
    qint64 printedTasks = 0;
    std::map<quint64, QList<const VLTask *>> tasksOnPage;
    for (const auto &task : w.plan().tasks()) {
        const VLPrintNetworkView::Placement *placement = view->placementOfTask(task.get());
        if (!placement)
            continue;
        ++printedTasks;
        const quint64 raw = placement->pageVertical * view->pageCountHorizontal() + placement->pageHorizontal;
        const quint64 page = printedPageOf(*view, raw);
        tasksOnPage[page].append(task.get());
        const QRegularExpression name(QRegularExpression::escape(task->name()) + QStringLiteral("(?!\\d)"));
        EXPECT_TRUE(textOf(page).contains(name)) << task->name().toStdString() << " not on page " << page;
    }
    EXPECT_GE(printedTasks, 300);
    EXPECT_TRUE(textOf(view->pageCount()).contains(QStringLiteral("Legend")));

    // Ink where the boxes of the last page with boxes are.
    const quint64 page = tasksOnPage.rbegin()->first;
    const QString png = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        pageRange(page)
            + QStringList { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, png });
    const QImage image(png + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), QSize(842, 595));
    const QRectF content = view->contentRect();
    for (const VLTask *task : tasksOnPage.rbegin()->second) {
        const VLPrintNetworkView::Placement &placement = *view->placementOfTask(task);
        const QRect box = placement.rect
                              .translated(-double(placement.pageHorizontal) * content.width(),
                                  -double(placement.pageVertical) * content.height())
                              .toAlignedRect()
                              .adjusted(2, 2, -2, -2);
        ASSERT_TRUE(QRectF(content).contains(box)) << task->name().toStdString();
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                ink += image.pixelColor(x, y).lightness() < 220 ? 1 : 0;
        EXPECT_GT(ink, 40) << task->name().toStdString();
    }
}
