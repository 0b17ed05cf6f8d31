// Lays out every registered section of controls in one window and saves it as
// PNG at scale 1, 1.5 and 2: `controls_gallery OUTDIR` writes
// OUTDIR/controls@1x.png, OUTDIR/controls@1.5x.png and OUTDIR/controls@2x.png,
// in the program's own style. Runs offscreen.
#include "ControlsGallery.h"

#include "VLApplicationStyle.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

struct GallerySection {
    const char *title;
    int order;
    std::function<QWidget *(QWidget *)> build;
};

std::vector<GallerySection> &gallerySections()
{
    static std::vector<GallerySection> sections;
    return sections;
}

bool saveGalleryImage(QWidget &window, qreal scale, const QString &path)
{
    QImage image(window.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(window.palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        window.render(&painter);
    }
    return image.save(path, "PNG");
}

} // namespace

VLGallerySectionRegistration::VLGallerySectionRegistration(const char *title, int order,
                                                           std::function<QWidget *(QWidget *)> build)
{
    gallerySections().push_back({title, order, std::move(build)});
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VLApplicationStyle::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: controls_gallery OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "controls_gallery: cannot create %s\n", argv[1]);
        return 1;
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Velaro controls"));
    auto *layout = new QVBoxLayout(&window);
    auto sections = gallerySections();
    std::stable_sort(sections.begin(), sections.end(),
                     [](const GallerySection &a, const GallerySection &b) { return a.order < b.order; });
    for (const GallerySection &section : sections) {
        auto *box = new QGroupBox(QString::fromUtf8(section.title), &window);
        auto *boxLayout = new QVBoxLayout(box);
        if (QWidget *content = section.build(box))
            boxLayout->addWidget(content);
        layout->addWidget(box);
    }
    layout->addStretch();
    window.adjustSize();
    window.show();
    QApplication::processEvents();

    bool saved = true;
    for (qreal scale : {1.0, 1.5, 2.0}) {
        const QString path = QDir(outDir).filePath(QStringLiteral("controls@%1x.png").arg(scale));
        if (!saveGalleryImage(window, scale, path)) {
            std::fprintf(stderr, "controls_gallery: cannot write %s\n", qPrintable(path));
            saved = false;
        }
    }
    return saved ? 0 : 1;
}
