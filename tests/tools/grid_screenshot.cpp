// Opens the tests' own plan (FixturePlan.h), shows its tasks in a grid with
// column header and row indicator inside a scroll view, and saves the view as
// PNG: `grid_screenshot OUT.png [SCALE]` (the grid's zoom, by default the
// zoom views open at, 1.5; the
// picture takes the screen's device pixel ratio, QT_SCALE_FACTOR). Runs
// offscreen; the header style gets a light fill, a row is selected and the view scrolled a little so that the
// outline and the strips' following of the rows show.
#include "GridTestTable.h"
#include "WidgetPicture.h"

#include "VLApplicationStyle.h"
#include "VLCellStyle.h"
#include "VLFontSubstitution.h"
#include "VLScrollView.h"
#include "VLStyle.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    screenshotPlatformDefault();
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: grid_screenshot OUT.png [SCALE]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const double scale = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : VLStandardViewZoomFactor;
    GridTestPlan plan;
    if (!plan.loaded) {
        std::fprintf(stderr, "grid_screenshot: the built plan could not be read\n");
        return 1;
    }
    VLScrollView scrollView;
    auto *grid = new GridTestTable;
    // The scale first: the reload that showing the plan runs lays the rows
    // out at it.
    grid->setScaleFactor(scale > 0 ? scale : 1.0);
    grid->showDocument(&plan.document);
    // A header fill in the header style, as the style inspector sets one.
    if (const auto &headerStyle = grid->headerStyle())
        headerStyle->cellStyle()->setCellColor(QColor(228, 232, 238));
    grid->createEdgeViews();
    scrollView.resize(960, 480);
    scrollView.setDocumentView(grid);
    scrollView.show();
    grid->selectRow(2, false);
    scrollView.scrollClipView(scrollView.contentClipView(), QPoint(0, int(grid->rectForRow(1).y())));

    // At the screen's device pixel ratio (QT_SCALE_FACTOR), as the window
    // would show it.
    const qreal ratio = scrollView.devicePixelRatioF();
    QImage image(scrollView.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    {
        QPainter painter(&image);
        scrollView.render(&painter);
    }
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "grid_screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
