// Printing the task and resource sheets from the window's views: the view
// hands out a table print over its grid, which pages the table across and
// down, repeats columns for the timeline prints, fits the page, and writes
// its pages with the grid's cells into a PDF; the report view prints its
// drawer's page.
#include "DocumentTestSupport.h"
#include "DocumentWindowTestSupport.h"
#include "PrintTestSupport.h"

#include "VLContentView.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"
#include "VLPresentation.h"
#include "VLPrintInfo.h"
#include "VLPrintReportView.h"
#include "VLPrintTableView.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTextGridCell.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using namespace documenttest;

namespace
{

std::shared_ptr<VLPrintInfo> settings(VLDocument *document, const QSizeF &paper)
{
    auto info = std::make_shared<VLPrintInfo>(document);
    info->setRegisterUndo(false);
    info->setPaperSize(paper);
    info->setMargins(20, 20, 20, 20);
    info->setDrawsHeader(false);
    info->setDrawsFooter(false);
    info->setLegendPrintType(0);
    info->setContentScaleType(0);
    info->setContentScaling(1);
    info->setRegisterUndo(true);
    return info;
}

using printtest::run;
using printtest::writePdf;

QString pageText(const QString &path, quint64 page)
{
    return run(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), path, QStringLiteral("-") });
}

// The page column that prints the grid column.
quint64 pageColumnOf(const VLPrintTableView &view, const QString &identifier)
{
    const auto &pages = view.horizontalPageData();
    for (quint64 c = 0; c < pages.size(); ++c) {
        for (const auto &cell : pages[c].headerCells) {
            if (cell->identifier() == identifier)
                return c;
        }
    }
    return pages.size();
}

// What the window's task sheet hands out as its print view.
std::unique_ptr<VLPrintView> taskSheetPrintView(OpenWindow &w)
{
    w.controller->showViewWithConfig(w.plan.presentation().displayConfigForViewWithName(VLTaskSheetViewName));
    return w.controller->currentView()->printView();
}

} // namespace

TEST(TablePrinting, SheetsPrintAcrossAndDownIntoPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "needs pdftotext and pdfinfo (poppler-utils)";
    SAMPLE_PLAN_WINDOW_OR_SKIP(SamplePlanWindow, w);
    QTemporaryDir dir;
    struct Case {
        QString viewName;
        QString nameColumn;
        QString nameValue;
        double paperHeight; // room for a few of the plan's rows
    };
    const Case cases[] = { { VLTaskSheetViewName, VLTaskNameForDisclosure, VLTaskName, 160 },
        { VLResourceSheetViewName, VLResourceName, VLResourceName, 75 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.viewName.toStdString());
        w.choose(c.viewName);
        std::unique_ptr<VLPrintView> printView = w.window->currentView()->printView();
        auto *view = dynamic_cast<VLPrintTableView *>(printView.get());
        ASSERT_NE(view, nullptr);
        VLGridView *grid = w.grid();
        ASSERT_EQ(view->gridView(), grid);
        EXPECT_TRUE(view->hasColumns());
        // A narrow, short page: the table goes across and down.
        view->setConfig(settings(w.document, QSizeF(300, c.paperHeight)));
        ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
        const quint64 across = view->pageCountHorizontal();
        const quint64 down = view->pageCountVertical();
        EXPECT_GE(across, 2u);
        EXPECT_GE(down, 2u);
        EXPECT_EQ(view->pageCount(), across * down);
        ASSERT_EQ(view->horizontalPageData().size(), across);
        ASSERT_EQ(view->verticalPageData().size(), down);
        // Every grid column prints once; the row indicator on the first page
        // column only.
        qint64 printed = 0;
        for (quint64 p = 0; p < across; ++p) {
            const auto &cells = view->horizontalPageData()[p].headerCells;
            printed += qint64(cells.size());
            for (size_t i = 0; i < cells.size(); ++i)
                EXPECT_EQ(cells[i]->identifier() == VLEntryIdColumn, p == 0 && i == 0);
        }
        EXPECT_EQ(printed, grid->columnCount() + 1);
        // Every entry row prints once, in order, none split.
        EXPECT_EQ(view->verticalPageData().front().firstRowIndex, 0);
        EXPECT_EQ(view->verticalPageData().back().lastRowIndex, grid->entryCount() - 1);
        for (quint64 r = 0; r < down; ++r) {
            const VLVerticalPageDataItem &item = view->verticalPageData()[r];
            EXPECT_LE(item.tableHeight, view->contentRect().height());
            if (r > 0)
                EXPECT_EQ(item.firstRowIndex, view->verticalPageData()[r - 1].lastRowIndex + 1);
        }

        const QString path = dir.filePath(c.viewName + QStringLiteral(".pdf"));
        ASSERT_TRUE(writePdf(*view, path));
        const QString info = run(QStringLiteral("pdfinfo"), { path });
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(view->pageCount()))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("300 x %1 pts").arg(c.paperHeight))) << info.toStdString();

        // Each entry's name is on the page of its row and of the name column,
        // and on no other page of that column.
        const quint64 nameColumn = pageColumnOf(*view, c.nameColumn);
        ASSERT_LT(nameColumn, across);
        for (quint64 r = 0; r < down; ++r) {
            const VLVerticalPageDataItem &item = view->verticalPageData()[r];
            const QString text = pageText(path, r * across + nameColumn + 1);
            for (qint64 row = item.firstRowIndex; row <= item.lastRowIndex; ++row) {
                const QString name = grid->entryAtIndex(row)->valueForColumn(c.nameValue).toString();
                if (name.isEmpty())
                    continue;
                EXPECT_TRUE(text.contains(name)) << name.toStdString() << " missing on page row " << r;
            }
            // The first row of the next page row is not on this page (names
            // that are prefixes of others aside).
            if (r + 1 < down) {
                const QString next = grid->entryAtIndex(view->verticalPageData()[r + 1].firstRowIndex)
                                         ->valueForColumn(c.nameValue)
                                         .toString();
                if (!next.isEmpty() && !text.contains(next + QStringLiteral(" ")))
                    EXPECT_FALSE(text.split(QLatin1Char('\n')).contains(next)) << next.toStdString();
            }
        }
        // The row numbers print at the left of the first page column.
        for (quint64 r = 0; r < down; ++r) {
            const VLVerticalPageDataItem &item = view->verticalPageData()[r];
            QStringList firstWords;
            for (const QString &line : pageText(path, r * across + 1).split(QLatin1Char('\n')))
                firstWords.append(line.simplified().section(QLatin1Char(' '), 0, 0));
            for (qint64 row = item.firstRowIndex; row <= item.lastRowIndex; ++row) {
                const QString id = grid->entryAtIndex(row)->valueForColumn(VLEntryIdColumn).toString();
                EXPECT_TRUE(firstWords.contains(id)) << "row number " << id.toStdString() << " on page row " << r;
            }
        }
        // The column titles print on every page row of their page column.
        const QString caption = view->captionForColumnWithName(c.nameColumn);
        for (quint64 r = 0; r < down; ++r)
            EXPECT_TRUE(pageText(path, r * across + nameColumn + 1).contains(caption.split(QLatin1Char(' ')).first()));
    }
}

TEST(TablePrinting, FitToPageNeverEnlargesAndFitsTheWidth)
{
    OpenWindow w;
    std::unique_ptr<VLPrintView> printView = taskSheetPrintView(w);
    auto *view = dynamic_cast<VLPrintTableView *>(printView.get());
    ASSERT_NE(view, nullptr);
    auto info = settings(&w.plan.document, QSizeF(300, 200));
    view->setConfig(info);
    ASSERT_FALSE(view->hadError());
    ASSERT_GE(view->pageCountHorizontal(), 2u);

    struct Case {
        const char *name;
        qint32 type;
        QSizeF paper;
        bool oneAcross, oneDown;
        bool scaled;
    };
    const Case cases[] = {
        { "fit width on narrow paper", 2, QSizeF(300, 200), true, false, true },
        { "fit both on narrow paper", 1, QSizeF(300, 200), true, true, true },
        { "fit height ignores the columns", 3, QSizeF(300, 120), false, true, true },
        { "fit both on large paper stays at 1", 1, QSizeF(3000, 3000), true, true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        info->setRegisterUndo(false);
        info->setContentScaling(1);
        info->setPaperSize(c.paper);
        info->setContentScaleType(c.type);
        info->setRegisterUndo(true);
        view->calculateLayout();
        ASSERT_FALSE(view->hadError()) << view->errorMsg().toStdString();
        const double scale = info->contentScaling();
        EXPECT_LE(scale, 1.0);
        EXPECT_GT(scale, 0.0);
        EXPECT_DOUBLE_EQ(scale, std::round(scale * 100) / 100);
        EXPECT_EQ(scale < 1.0, c.scaled);
        EXPECT_DOUBLE_EQ(view->scaleFactor(), scale);
        if (c.oneAcross)
            EXPECT_EQ(view->pageCountHorizontal(), 1u);
        if (c.oneDown)
            EXPECT_EQ(view->pageCountVertical(), 1u);
    }
}

TEST(TablePrinting, RepeatingColumnsThatTakeHalfThePageStopTheLayout)
{
    OpenWindow w;
    std::unique_ptr<VLPrintView> printView = taskSheetPrintView(w);
    auto *view = dynamic_cast<VLPrintTableView *>(printView.get());
    ASSERT_NE(view, nullptr);
    auto info = settings(&w.plan.document, QSizeF(842, 595));
    view->setConfig(info);
    ASSERT_FALSE(view->hadError());
    const double half = view->contentRect().width() / 2;

    // The menu offers the columns not yet repeated; choosing one repeats it.
    QMenu menu;
    view->updateColumnsMenu(menu);
    ASSERT_FALSE(menu.actions().isEmpty());
    qsizetype offered = 0;
    for (QAction *action : menu.actions())
        offered += action->isSeparator() ? 0 : 1;
    QAction *name = nullptr;
    for (QAction *action : menu.actions())
        name = action->data().toString() == VLTaskNameForDisclosure ? action : name;
    ASSERT_NE(name, nullptr);
    name->trigger();
    EXPECT_EQ(view->repeatingColumns(), QStringList { VLTaskNameForDisclosure });
    EXPECT_EQ(info->arrayForEntryType(VLPrintInfo::TaskColumns), QStringList { VLTaskNameForDisclosure });
    view->updateColumnsMenu(menu);
    qsizetype offeredNow = 0;
    for (QAction *action : menu.actions()) {
        offeredNow += action->isSeparator() ? 0 : 1;
        EXPECT_NE(action->data().toString(), VLTaskNameForDisclosure);
    }
    EXPECT_EQ(offeredNow, offered - 1);
    ASSERT_FALSE(view->hadError());
    ASSERT_EQ(view->fixedHeaderCells().size(), 1u);
    EXPECT_EQ(view->fixedColumnsWidth(), double(view->fixedHeaderCells()[0]->printWidth()));
    // The table pages themselves do not carry the repeated column twice.
    EXPECT_EQ(view->horizontalPageData().front().headerCells.size(), size_t(w.grid()->columnCount() + 1));

    // Add columns until the repeated ones take half the width: the layout
    // stops with the message; the remedy drops those from there on.
    QStringList added { VLTaskNameForDisclosure };
    for (const auto &description : view->gridDisplayConfig()->sortedStandardColumns()) {
        if (view->fixedColumnsWidth() >= half || view->hadError())
            break;
        if (added.contains(description->identifier()) || description->width() <= 0)
            continue;
        view->addRepeatingColumn(description->identifier());
        added.append(description->identifier());
    }
    info->undoManager()->runLoopPassEnded();
    ASSERT_TRUE(view->hadError());
    EXPECT_TRUE(view->hadRepeatingColumnsError());
    EXPECT_EQ(view->errorMsg(),
        VLLocalizedString(QStringLiteral("VLPrintPreviewViewStrings"), QStringLiteral("ToManyColumnsErrorMsg")));
    QList<qsizetype> expectedKept;
    double sum = 0;
    for (const auto &cell : view->fixedHeaderCells()) {
        sum += double(cell->printWidth());
        if (sum < half)
            expectedKept.append(0);
    }
    view->fixRepeatingColumns();
    info->undoManager()->runLoopPassEnded();
    EXPECT_FALSE(view->hadError()) << view->errorMsg().toStdString();
    EXPECT_EQ(view->repeatingColumns(), added.mid(0, expectedKept.size()));
    EXPECT_GT(view->pageCount(), 0u);
    // One undo step in the settings' own history per change.
    info->undoManager()->undo();
    EXPECT_EQ(view->repeatingColumns(), added);

    // With fit width the repeating columns are not built.
    info->setContentScaleType(2);
    EXPECT_FALSE(view->hadError());
    EXPECT_TRUE(view->fixedHeaderCells().empty());
}

TEST(TablePrinting, ReportPrintsItsDrawersPage)
{
    WindowTestPlan plan;
    ASSERT_TRUE(plan.loaded);
    int drawn = 0;
    VLPrintReportView view(nullptr, &plan.document, nullptr, [&drawn](QPainter &painter, const QRectF &rect) {
        ++drawn;
        painter.drawText(rect, QStringLiteral("Quarterly report"));
    });
    view.setConfig(settings(&plan.document, QSizeF(595, 842)));
    ASSERT_FALSE(view.hadError());
    EXPECT_EQ(view.pageCount(), 1u);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(writePdf(view, path));
    EXPECT_EQ(drawn, 1);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        EXPECT_TRUE(pageText(path, 1).contains(QStringLiteral("Quarterly report")));
    // The copy for printing prints the same.
    std::unique_ptr<VLPrintView> copy = view.printViewForPrinting();
    EXPECT_TRUE(copy->printOperationActive());
}
