#include "VLMenuExtensions.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(MenuExtensions, ItemsCarryWhatTheyName)
{
    QMenu menu;
    QObject target;
    QList<qint64> triggered;
    auto record = [&](QAction *item) { triggered.append(tagOfMenuItem(item)); };

    QAction *plain = addItemWithTitle(&menu, QStringLiteral("Open"), &target, record, QStringLiteral("o"));
    QAction *tagged = addItemWithTitle(&menu, QStringLiteral("Zoom"), &target, record, QString(), 7);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QAction *withImage = addItemWithTitle(&menu, QStringLiteral("Red"), &target, record, QString(), 3,
                                          QIcon(QPixmap::fromImage(image)));
    QAction *represented = addItemWithTitle(&menu, QStringLiteral("View"), &target, record, QString(), 9,
                                            QVariant(QStringLiteral("Gantt")));
    QAction *separator = addSeparator(&menu);

    ASSERT_EQ(menu.actions().size(), 5);
    EXPECT_EQ(plain->text(), QStringLiteral("Open"));
    EXPECT_EQ(plain->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(tagOfMenuItem(plain), 0);
    EXPECT_EQ(tagOfMenuItem(tagged), 7);
    EXPECT_FALSE(withImage->icon().isNull());
    EXPECT_EQ(represented->data().toString(), QStringLiteral("Gantt"));
    EXPECT_TRUE(separator->isSeparator());

    tagged->trigger();
    represented->trigger();
    EXPECT_EQ(triggered, (QList<qint64> {7, 9}));
}

TEST(MenuExtensions, HandlerEndsWithItsTarget)
{
    QMenu menu;
    int calls = 0;
    QAction *item = nullptr;
    {
        QObject target;
        item = addItemWithTitle(&menu, QStringLiteral("Once"), &target, [&](QAction *) { ++calls; }, QString());
        item->trigger();
    }
    item->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(addItemWithTitle(nullptr, QStringLiteral("x"), nullptr, {}, QString()), nullptr);
}

} // namespace
