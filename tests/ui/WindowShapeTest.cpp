// Popovers, menus and the drop-down list where the window system cannot show
// translucency: cut to their outline by a mask instead of showing black
// corners.
#include "VLComboWindow.h"
#include "VLMenuWindow.h"
#include "VLPopoverBackgroundView.h"
#include "VLPopoverWindow.h"
#include "VLWindowShape.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TranslucencyAnswer {
    explicit TranslucencyAnswer(bool shows) { VLSetWindowSystemShowsTranslucency(shows); }
    ~TranslucencyAnswer() { VLSetWindowSystemShowsTranslucency(std::nullopt); }
};

TEST(WindowShape, MenuPopoverAndDropDownListAreMaskedToTheirOutlineOnlyWithoutTranslucency)
{
    const QSize popoverSize =
        VLPopoverBackgroundView::sizeForBackgroundViewWithContentSize(QSizeF(120, 60), VLPopoverEdgeBelow).toSize();
    struct Case {
        const char *name;
        std::function<QWidget *()> make;
        QSize size;
    };
    const Case cases[] = {
        {"menu", [] { return new VLMenuWindow; }, QSize(140, 90)},
        {"drop-down list", [] { return new VLComboWindow; }, QSize(140, 90)},
        {"popover",
         [popoverSize] {
             auto *window = new VLPopoverWindow(nullptr, false);
             window->setBackgroundView(new VLPopoverBackgroundView(QRect(QPoint(0, 0), popoverSize),
                                                                   VLPopoverEdgeBelow, QRectF()));
             return window;
         },
         popoverSize},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            TranslucencyAnswer none(false);
            std::unique_ptr<QWidget> window(c.make());
            window->resize(c.size);
            window->show();
            const QRegion mask = window->mask();
            ASSERT_FALSE(mask.isEmpty());
            EXPECT_FALSE(mask.contains(QPoint(0, 0))) << "a corner outside the outline stays in";
            EXPECT_FALSE(mask.contains(QPoint(c.size.width() - 1, c.size.height() - 1)));
            EXPECT_TRUE(mask.contains(QRect(QPoint(0, 0), c.size).center()));
            // Every pixel the mask keeps is opaque: the antialiased edge of
            // the outline must not leave half-transparent pixels, which such
            // a window system shows dark.
            const QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            int translucentInside = 0;
            for (const QRect &r : mask & QRect(QPoint(0, 0), c.size))
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        translucentInside += qAlpha(image.pixel(x, y)) < 255;
            EXPECT_EQ(translucentInside, 0);

            // Translucency back (a compositing manager started): the mask goes.
            VLSetWindowSystemShowsTranslucency(true);
            window->hide();
            window->show();
            EXPECT_TRUE(window->mask().isEmpty());
        }
        TranslucencyAnswer composited(true);
        std::unique_ptr<QWidget> window(c.make());
        window->resize(c.size);
        window->show();
        EXPECT_TRUE(window->mask().isEmpty());
    }
}

TEST(WindowShape, OffscreenWindowsCountAsTranslucent)
{
    // Only an X11 display without a compositing manager lacks translucency;
    // there the answer depends on the desktop the tests run on.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the window system is " << QGuiApplication::platformName().toStdString();
    EXPECT_TRUE(VLWindowSystemShowsTranslucency());
}

} // namespace
