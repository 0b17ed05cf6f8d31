// The box magnifier: the enlarged box above a box of a view (its frame, the
// clear margin, the flips at the screen's right and top edges), the display
// that lasts while the mouse button is held, hiding, and a task that goes
// away while it is shown.

#include "VLBoxMagnifier.h"
#include "VLBoxStyle.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace
{

struct MagnifierFixture : ::testing::Test {
    VLUndoManager undoManager;
    VLProject project { nullptr, &undoManager };
    VLTaskPtr task;
    std::shared_ptr<VLBoxStyle> style = std::make_shared<VLBoxStyle>();
    QWidget view;
    QRect screen;

    MagnifierFixture()
    {
        task = VLTask::taskWithProject(&project, QStringLiteral("Pour the foundation"), project.startDate(), 960);
        project.projectTask()->addChildTask(task);
        style->setFillColor(QColor(200, 230, 255));
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        view.setGeometry(screen.left() + 100, screen.top() + 200, 400, 300);
        view.show();
    }
    ~MagnifierFixture() override { VLBoxMagnifierWindow::hidePanel(); }

    static QRect panelFrame() { return VLBoxMagnifierWindow::sharedPanel()->geometry(); }
};

TEST_F(MagnifierFixture, KeyDownShowsTheEnlargedBoxAboveTheBoxUntilHidden)
{
    const QRectF box(40, 120, 111, 31); // a box at scale 0.5
    VLBoxMagnifierWindow::showPanelForKeyDownWithBox(task.get(), style.get(), &view, box, 0);
    ASSERT_TRUE(VLBoxMagnifierWindow::isPanelVisible());
    const QRect frame = panelFrame();
    // 275 by 75 at scale 1.25, with 2 points clear on every side.
    EXPECT_EQ(frame.size(), QSize(279, 79));
    const QPoint boxTopLeft = view.mapToGlobal(QPoint(40, 120));
    EXPECT_EQ(frame.left(), boxTopLeft.x() + 111 - 20 - 2);
    EXPECT_EQ(frame.top() + frame.height(), boxTopLeft.y() + 2);
    EXPECT_EQ(VLBoxMagnifierWindow::sharedPanel()->magnifierView()->task(), task.get());

    // A button going up does not hide it; only hidePanel does.
    QTest::mouseRelease(&view, Qt::LeftButton);
    EXPECT_TRUE(VLBoxMagnifierWindow::isPanelVisible());
    VLBoxMagnifierWindow::hidePanel();
    EXPECT_FALSE(VLBoxMagnifierWindow::isPanelVisible());
    EXPECT_EQ(VLBoxMagnifierWindow::sharedPanel()->magnifierView()->task(), nullptr);
}

TEST_F(MagnifierFixture, MouseDownShowsItWhileTheButtonIsHeld)
{
    const QPoint pointer = view.mapToGlobal(QPoint(50, 150));
    VLBoxMagnifierWindow::showPanelForMouseDownWithBox(task.get(), style.get(), &view, pointer);
    ASSERT_TRUE(VLBoxMagnifierWindow::isPanelVisible());
    const QRect frame = panelFrame();
    EXPECT_EQ(frame.left(), pointer.x() + 5 - 2);
    EXPECT_EQ(frame.top() + frame.height(), pointer.y() - 5 + 2);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(60, 160));
    EXPECT_FALSE(VLBoxMagnifierWindow::isPanelVisible());
    // Afterwards releases pass by unnoticed.
    QTest::mouseRelease(&view, Qt::LeftButton);
    EXPECT_FALSE(VLBoxMagnifierWindow::isPanelVisible());
}

TEST_F(MagnifierFixture, ThePanelStaysOnTheScreen)
{
    const QSize box(275, 75);
    const QRect area(0, 0, 1000, 800);
    // Room on the right: right of the anchor.
    EXPECT_EQ(VLBoxMagnifierWindow::frameForAnchor(QPoint(100, 300), box, 320, area), QRect(98, 302 - 79, 279, 79));
    // Near the right edge: the panel opens to the left of the anchor.
    EXPECT_EQ(VLBoxMagnifierWindow::frameForAnchor(QPoint(900, 300), box, 320, area).right(), 898 - 1);
    // Near the top: below the given line.
    EXPECT_EQ(VLBoxMagnifierWindow::frameForAnchor(QPoint(100, 40), box, 60, area).top(), 60);
}

TEST_F(MagnifierFixture, TheBoxIsDrawnWithAClearMargin)
{
    VLBoxMagnifierWindow::showPanelForKeyDownWithBox(task.get(), style.get(), &view, QRectF(40, 120, 111, 31), 0);
    VLBoxMagnifierView *magnifier = VLBoxMagnifierWindow::sharedPanel()->magnifierView();
    QImage image(magnifier->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    magnifier->render(&image);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(0, image.height() / 2)), 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
    EXPECT_GT(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0);
}

TEST_F(MagnifierFixture, ATaskThatGoesAwayEmptiesIt)
{
    VLBoxMagnifierWindow::showPanelForKeyDownWithBox(task.get(), style.get(), &view, QRectF(40, 120, 111, 31), 0);
    VLBoxMagnifierView *magnifier = VLBoxMagnifierWindow::sharedPanel()->magnifierView();
    project.projectTask()->removeChildTask(task.get());
    task.reset();
    EXPECT_EQ(magnifier->task(), nullptr);
    EXPECT_TRUE(magnifier->boxSize().isEmpty());
    QImage image(magnifier->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    magnifier->render(&image); // paints nothing, and does not crash
    EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 0);
    // Nothing to show: the panel does not open.
    VLBoxMagnifierWindow::hidePanel();
    VLBoxMagnifierWindow::showPanelForKeyDownWithBox(nullptr, style.get(), &view, QRectF(40, 120, 111, 31), 0);
    EXPECT_FALSE(VLBoxMagnifierWindow::isPanelVisible());
}

} // namespace
