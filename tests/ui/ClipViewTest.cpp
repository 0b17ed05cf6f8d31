#include "PanelsTestSupport.h"
#include "ScrollViewTestSupport.h"
#include "VLResource.h"
#include "VLTask.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A document of 200 by 100 in a 400 by 300 scroll view: the clip view shows
// empty space right of and below it.
struct ClipTestSmallDocument {
    VLScrollView view;
    ScrollTestDocumentView *document = new ScrollTestDocumentView(0, QSize(200, 100));
    VLClipView *clip = view.contentClipView();
    ClipTestSmallDocument()
    {
        view.resize(400, 300);
        view.setDocumentView(document);
        view.show();
    }
};

TEST(ClipViewClient, TakesPressesAndMenusInTheEmptySpace)
{
    ClipTestSmallDocument f;
    // Clicks go through the window, to whatever lies under them; one on the
    // document goes to the document as usual.
    QWindow *window = f.view.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(f.document->ownPresses, QList<QPoint> {QPoint(50, 50)});
    EXPECT_TRUE(f.document->clipPresses.isEmpty());
    // Presses below and right of it are offered to the client.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(50, 250));
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(300, 20));
    EXPECT_EQ(f.document->clipPresses, (QList<QPoint> {QPoint(50, 250), QPoint(300, 20)}));

    // The document's menu serves the empty space, at the document's point.
    f.view.scrollClipView(f.clip, QPoint(0, 0));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(300, 250), f.clip->mapToGlobal(QPoint(300, 250)));
    QApplication::sendEvent(f.clip, &menu);
    EXPECT_EQ(f.document->menuPositions, QList<QPoint> {QPoint(300, 250)});
    EXPECT_TRUE(menu.isAccepted());
}

TEST(ClipViewClient, DrawsTheBackgroundAndHearsOfSizeChanges)
{
    ClipTestSmallDocument f;
    const QImage image = renderPanelWidget(f.view, 2);
    EXPECT_FALSE(f.document->backgroundRects.isEmpty());
    // The client's fill shows around the document, the document on top.
    EXPECT_EQ(panelPixel(image, 350, 250), ScrollTestDocumentView::clientBackground);
    EXPECT_EQ(panelPixel(image, 100, 250), ScrollTestDocumentView::clientBackground);
    EXPECT_NE(panelPixel(image, 100, 50), ScrollTestDocumentView::clientBackground);

    f.document->clipSizes.clear();
    f.view.resize(350, 280);
    EXPECT_EQ(f.document->clipSizes, QList<QSize> {QSize(350, 280)});
    EXPECT_EQ(f.clip->oldSize(), QSize(400, 300));
    // The same size again is not news.
    f.view.tile();
    EXPECT_EQ(f.document->clipSizes.size(), 1);
}

TEST(ClipViewClient, PlainDocumentKeepsThePlatformBehaviour)
{
    VLScrollView view;
    view.resize(400, 300);
    auto *document = new ScrollTestSolidView(Qt::black, QSize(200, 100));
    view.setDocumentView(document);
    view.show();
    VLClipView *clip = view.contentClipView();
    EXPECT_EQ(clip->backgroundDrawingClient(), nullptr);
    EXPECT_FALSE(clip->acceptDrops());
    const QImage image = renderPanelWidget(view, 1);
    EXPECT_EQ(panelPixel(image, 350, 250), Qt::white);
    // Swapping in a client and back clears it again.
    view.setDocumentView(new ScrollTestDocumentView(0, QSize(10, 10)));
    EXPECT_NE(clip->backgroundDrawingClient(), nullptr);
    EXPECT_TRUE(clip->acceptDrops());
    view.setDocumentView(document);
    EXPECT_EQ(clip->backgroundDrawingClient(), nullptr);
    EXPECT_FALSE(clip->acceptDrops());
}

TEST(ClipViewClient, FixedFrameWins)
{
    VLClipView clip;
    clip.setFrame(QRect(5, 5, 50, 40));
    EXPECT_EQ(clip.geometry(), QRect(5, 5, 50, 40));
    clip.setFixedFrame(QRect(0, 10, 80, 60));
    clip.setFrame(QRect(5, 5, 50, 40));
    EXPECT_EQ(clip.geometry(), QRect(0, 10, 80, 60));
    clip.setFixedFrame(QRect());
    clip.setFrame(QRect(1, 2, 3, 4));
    EXPECT_EQ(clip.geometry(), QRect(1, 2, 3, 4));
}

QMimeData *clipTestMime(const QString &type)
{
    auto *data = new QMimeData;
    data->setData(type, QByteArray("x"));
    return data;
}

TEST(ClipViewDrops, RowsOfTheApplicationReachTheClient)
{
    ClipTestSmallDocument f;
    struct Case {
        const char *name;
        QString type;
        bool offered;
    } cases[] = {
        {"tasks", VLTaskPBoardType, true},
        {"resources", VLResourcePBoardType, true},
        {"tabular text", QStringLiteral("text/tab-separated-values"), true},
        {"plain text", QStringLiteral("text/plain"), false},
    };
    for (const Case &c : cases) {
        f.document->dragsEntered = 0;
        f.document->drops = 0;
        std::unique_ptr<QMimeData> data(clipTestMime(c.type));
        QDragEnterEvent enter(QPoint(300, 250), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(f.clip, &enter);
        EXPECT_EQ(enter.isAccepted(), c.offered) << c.name;
        EXPECT_EQ(f.document->dragsEntered, c.offered ? 1 : 0) << c.name;
        if (!c.offered)
            continue;
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << c.name;
        QDropEvent drop(QPointF(300, 250), Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(f.clip, &drop);
        EXPECT_TRUE(drop.isAccepted()) << c.name;
        EXPECT_EQ(f.document->drops, 1) << c.name;
    }
    EXPECT_EQ(f.document->dragsEnded, 3);
}

TEST(ClipViewDrops, SourceOperationsByTypeAndDestination)
{
    struct Case {
        const char *name;
        QString type;
        bool inside;
        Qt::DropActions expected;
    } cases[] = {
        {"task inside", VLTaskPBoardType, true, Qt::CopyAction | Qt::MoveAction},
        {"task outside", VLTaskPBoardType, false, Qt::CopyAction},
        {"vcard inside", QStringLiteral("text/vcard"), true, Qt::CopyAction | Qt::MoveAction},
        {"tabular text", QStringLiteral("text/tab-separated-values"), true, Qt::IgnoreAction},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QMimeData> data(clipTestMime(c.type));
        EXPECT_EQ(VLClipView::sourceOperationMask(data.get(), c.inside), c.expected) << c.name;
    }
    EXPECT_EQ(VLClipView::sourceOperationMask(nullptr, true), Qt::IgnoreAction);
}

} // namespace
