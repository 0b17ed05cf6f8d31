// Saves the controls gallery as PNG at scale 1, 1.5 and 2, in the program's
// own style: `controls_gallery OUTDIR` writes OUTDIR/controls@1x.png,
// OUTDIR/controls@1.5x.png and OUTDIR/controls@2x.png. Each
// further argument N also saves the gallery with the keyboard focus on the
// Nth stop of its Tab chain (counted from 1), at scale 1, 1.5 and 2, as
// OUTDIR/focus-N@1x.png and so on, for a person to look at the focus rings.
// Runs offscreen.
//
// `controls_gallery --live` instead shows the gallery as a real window with a
// popover, a HUD popover and a menu open over it as windows of their own, and
// keeps them open until the program is ended, so that a screenshot of a real
// display (with or without a compositor) shows their corners.
#include "ControlsGallery.h"
#include "VLApplicationStyle.h"
#include "VLMenu.h"
#include "VLMenuItem.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLPopoverTextView.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

bool saveGalleryImage(QWidget &window, qreal scale, const QString &path)
{
    QImage image((QSizeF(window.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(window.palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        window.render(&painter);
    }
    return image.save(path, "PNG");
}

QString galleryScaleName(qreal scale)
{
    return QString::number(scale);
}

// Opens the gallery's popovers and a menu as real windows over `window`.
void showLiveWindows(QWidget &window)
{
    auto popoverWithText = [&window](const QString &text, quint64 appearance, const QRect &anchor, int edge) {
        // The HUD's text view writes light on dark; the minimal popover
        // holds ordinary controls.
        QWidget *content = nullptr;
        if (appearance == VLPopoverAppearanceHUD) {
            auto *hudText = new VLPopoverTextView(220);
            hudText->setText(text);
            content = hudText;
        } else {
            auto *label = new QLabel(text);
            label->setWordWrap(true);
            label->setContentsMargins(8, 6, 8, 6);
            label->setFixedWidth(240);
            label->adjustSize();
            content = label;
        }
        auto *popover = new VLPopover(content, &window);
        popover->setAnimates(false);
        popover->setPopoverAppearance(appearance);
        popover->showRelativeToRect(anchor, &window, edge);
    };
    popoverWithText(QStringLiteral("A popover over the window: its corners must show the window behind them."),
                    VLPopoverAppearanceMinimal, QRect(60, 60, 40, 20), VLPopoverEdgeBelow);
    popoverWithText(QStringLiteral("The HUD popover, as errors are shown."), VLPopoverAppearanceHUD,
                    QRect(480, 60, 40, 20), VLPopoverEdgeBelow);
    QTimer::singleShot(200, &window, [&window] {
        auto *menu = new VLMenu;
        for (const char *title : {"Task Sheet", "Gantt Chart", "Resource Sheet", "Network Diagram"})
            menu->addItemWithTitle(QString::fromLatin1(title), nullptr, nullptr);
        // Tracks until the program is ended.
        menu->popUpMenuPositioningItem(nullptr, QPoint(300, 260), &window);
    });
}

} // namespace

int main(int argc, char **argv)
{
    const bool live = argc > 1 && qstrcmp(argv[1], "--live") == 0;
    if (!live && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    if (live) {
        QWidget window;
        VLBuildControlsGallery(window);
        window.move(0, 0);
        window.show();
        QTimer::singleShot(300, &window, [&window] { showLiveWindows(window); });
        return app.exec();
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: controls_gallery OUTDIR [FOCUS_STOP...]\n");
        return 2;
    }
    const QDir outDir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(outDir.path())) {
        std::fprintf(stderr, "controls_gallery: cannot create %s\n", argv[1]);
        return 1;
    }

    QWidget window;
    VLBuildControlsGallery(window);
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    bool saved = true;
    auto save = [&](qreal scale, const QString &name) {
        const QString path = outDir.filePath(QStringLiteral("%1@%2x.png").arg(name, galleryScaleName(scale)));
        if (!saveGalleryImage(window, scale, path)) {
            std::fprintf(stderr, "controls_gallery: cannot write %s\n", qPrintable(path));
            saved = false;
        }
    };
    for (qreal scale : {1.0, 1.5, 2.0})
        save(scale, QStringLiteral("controls"));
    for (int arg = 2; arg < argc; ++arg) {
        const int stop = QString::fromLocal8Bit(argv[arg]).toInt();
        if (stop < 1)
            continue;
        QWidget *focus = VLControlsGalleryFocusStop(window, stop);
        if (!focus) {
            std::fprintf(stderr, "controls_gallery: the Tab chain has no stop %d\n", stop);
            saved = false;
            continue;
        }
        focus->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QRect area(focus->mapTo(&window, QPoint(0, 0)), focus->size());
        std::printf("focus-%d: %s at %d,%d %dx%d\n", stop, focus->metaObject()->className(), area.x(), area.y(),
                    area.width(), area.height());
        for (qreal scale : {1.0, 1.5, 2.0})
            save(scale, QStringLiteral("focus-%1").arg(stop));
    }
    return saved ? 0 : 1;
}
