#include "KWTokenField.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Attachment : public KWTokenItemRepresentedObject
{
public:
    explicit Attachment(QString name)
        : name(std::move(name))
    {
    }
    QString tokenTitle() const override { return name; }
    QImage tokenImage() const override { return QImage(); }
    QString name;
};

class RecordingTokenDelegate : public KWTokenFieldDelegate
{
public:
    bool tokenFieldHasMenuForRepresentedObject(KWTokenField *, KWTokenItemRepresentedObject *object) override
    {
        return static_cast<Attachment *>(object)->name.startsWith(QLatin1Char('m'));
    }
    QMenu *tokenFieldMenuForRepresentedObject(KWTokenField *, KWTokenItemRepresentedObject *) override
    {
        ++menusAsked;
        return &menu;
    }
    void tokenFieldDeleteRepresentedObjects(KWTokenField *, const QList<KWTokenItemRepresentedObject *> &objects) override
    {
        for (auto *object : objects)
            deleted.append(static_cast<Attachment *>(object)->name);
    }
    void tokenFieldAddNewToken(KWTokenField *) override { ++additions; }
    void tokenFieldSelectionDidChange(KWTokenField *field) override
    {
        ++selectionChanges;
        if (replaceValueOnSelection)
            field->setObjectValue({std::make_shared<Attachment>(QStringLiteral("only"))});
    }
    bool tokenFieldDidDblClickItem(KWTokenField *, KWTokenItemRepresentedObject *object) override
    {
        if (!answersDoubleClick)
            return false;
        doubleClicked.append(static_cast<Attachment *>(object)->name);
        return true;
    }
    bool tokenFieldBeginDragWithEvent(KWTokenField *, const QPointF &, const QPointF &) override
    {
        if (answersDrag)
            ++drags;
        return answersDrag;
    }
    QMenu *tokenFieldMenuForEvent(KWTokenField *, QContextMenuEvent *) override { return contextMenu; }
    QStringList tokenFieldNamesOfPromisedFilesDroppedAtDestination(KWTokenField *, const QString &destination,
                                                                   const std::set<int> &indexes) override
    {
        QStringList names;
        for (int index : indexes)
            names.append(destination + QStringLiteral("/%1").arg(index));
        return names;
    }
    std::optional<bool> tokenFieldAcceptDragOperation(KWTokenField *, const QMimeData &) override { return acceptsDrops; }
    void tokenFieldDidPerformDragOperation(KWTokenField *, const QMimeData &data) override
    {
        performed.append(data.data(QStringLiteral("application/x-velaro-attachment")));
    }

    QMenu menu;
    QMenu *contextMenu = nullptr;
    bool replaceValueOnSelection = false;
    int menusAsked = 0;
    QStringList deleted;
    int additions = 0;
    int selectionChanges = 0;
    bool answersDoubleClick = true;
    QStringList doubleClicked;
    bool answersDrag = true;
    int drags = 0;
    std::optional<bool> acceptsDrops;
    QList<QByteArray> performed;
};

struct AttachmentList {
    explicit AttachmentList(const QStringList &names, int width = 400)
    {
        field.setDelegate(&delegate);
        field.resize(width, 60);
        KWTokenField::ObjectList objects;
        for (const QString &name : names)
            objects.append(std::make_shared<Attachment>(name));
        field.setObjectValue(objects);
        field.show();
    }
    QPoint centreOf(int index) const { return field.items()[size_t(index)].itemRect().center().toPoint(); }
    QList<int> selection() const { return {field.selectedIndexes().begin(), field.selectedIndexes().end()}; }

    RecordingTokenDelegate delegate;
    KWTokenField field;
};

TEST(TokenField, TokensWrapIntoRows)
{
    struct Case {
        const char *name;
        QList<QSizeF> sizes;
        double width;
        QList<QPointF> origins;
        double height;
    };
    const Case cases[] = {
        {"one row", {{40, 17}, {50, 17}}, 200, {{0, 2}, {42, 2}}, 20},
        {"second token wraps", {{40, 17}, {150, 17}}, 180, {{0, 2}, {0, 21}}, 40},
        {"exact fit still wraps", {{40, 17}, {58, 17}}, 100, {{0, 2}, {0, 21}}, 40},
        {"wide first token has a row of its own", {{250, 17}, {20, 17}}, 200, {{0, 21}, {0, 40}}, 60},
        {"no tokens", {}, 200, {}, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double height = 0;
        const QList<QRectF> frames = KWTokenField::layoutTokenSizes(c.sizes, c.width, 20, &height);
        QList<QPointF> origins;
        for (const QRectF &frame : frames)
            origins.append(frame.topLeft());
        EXPECT_EQ(origins, c.origins);
        EXPECT_EQ(height, c.height);
    }
}

TEST(TokenField, ClicksSelect)
{
    struct Case {
        const char *name;
        QList<int> before;
        int clicked;
        Qt::KeyboardModifiers modifiers;
        QList<int> after;
    };
    const Case cases[] = {
        {"plain click selects alone", {0, 1}, 2, {}, {2}},
        {"shift with nothing selected", {}, 2, Qt::ShiftModifier, {0, 1, 2}},
        {"shift above the anchor", {3}, 1, Qt::ShiftModifier, {1, 2, 3}},
        {"shift keeps the selection", {0, 4}, 2, Qt::ShiftModifier, {0, 1, 2, 4}},
        {"ctrl adds", {0}, 3, Qt::ControlModifier, {0, 3}},
        {"ctrl on a selected token removes it", {0, 3}, 3, Qt::ControlModifier, {0}},
        {"shift wins over ctrl", {1}, 3, Qt::ShiftModifier | Qt::ControlModifier, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentList list({"a", "b", "c", "d", "e"}, 600);
        for (int index : c.before)
            QTest::mouseClick(&list.field, Qt::LeftButton, Qt::ControlModifier, list.centreOf(index));
        list.delegate.selectionChanges = 0;
        QTest::mouseClick(&list.field, Qt::LeftButton, c.modifiers, list.centreOf(c.clicked));
        EXPECT_EQ(list.selection(), c.after);
        EXPECT_EQ(list.delegate.selectionChanges, 1);
    }
}

TEST(TokenField, ClickOutsideEveryTokenClearsTheSelection)
{
    AttachmentList list({"a", "b"});
    QTest::mouseClick(&list.field, Qt::LeftButton, {}, list.centreOf(1));
    QTest::mouseClick(&list.field, Qt::LeftButton, {}, QPoint(390, 50));
    EXPECT_TRUE(list.field.selectedIndexes().empty());
    EXPECT_EQ(list.delegate.selectionChanges, 2);
}

TEST(TokenField, DoubleClickGoesToTheDelegate)
{
    for (bool answers : {true, false}) {
        SCOPED_TRACE(answers);
        AttachmentList list({"report.pdf", "log.txt"});
        list.delegate.answersDoubleClick = answers;
        QTest::mouseClick(&list.field, Qt::LeftButton, {}, list.centreOf(1));
        QTest::mouseDClick(&list.field, Qt::LeftButton, {}, list.centreOf(1));
        EXPECT_EQ(list.delegate.doubleClicked, answers ? QStringList {"log.txt"} : QStringList {});
        EXPECT_EQ(list.selection(), QList<int> {1});
    }
}

TEST(TokenField, PressThatMovesFarStartsADrag)
{
    struct Case {
        const char *name;
        QPoint move;
        bool delegateDrags;
        int drags;
        QList<int> selection;
    };
    const Case cases[] = {
        {"within five points selects", {5, -5}, true, 0, {1}},
        {"further drags and keeps the selection", {6, 0}, true, 1, {0}},
        {"further without a drag delegate selects", {0, 8}, false, 0, {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentList list({"a", "b"});
        list.delegate.answersDrag = c.delegateDrags;
        QTest::mouseClick(&list.field, Qt::LeftButton, {}, list.centreOf(0));
        const QPoint start = list.centreOf(1);
        QTest::mousePress(&list.field, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, start + c.move, list.field.mapToGlobal(start + c.move), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&list.field, &move);
        QTest::mouseRelease(&list.field, Qt::LeftButton, {}, start + c.move);
        EXPECT_EQ(list.delegate.drags, c.drags);
        EXPECT_EQ(list.selection(), c.selection);
    }
}

TEST(TokenField, PointerHighlightsTheTokenUnderIt)
{
    AttachmentList list({"a", "b"});
    QTest::mouseMove(&list.field, list.centreOf(1));
    EXPECT_EQ(list.field.currentItemUnderMouse(), 1);
    QTest::mouseMove(&list.field, QPoint(390, 50));
    EXPECT_EQ(list.field.currentItemUnderMouse(), -1);
    QTest::mouseMove(&list.field, list.centreOf(0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&list.field, &leave);
    EXPECT_EQ(list.field.currentItemUnderMouse(), -1);
}

TEST(TokenField, MenuButtonOpensTheDelegatesMenu)
{
    AttachmentList list({"a", "menu"});
    const KWTokenItem &item = list.field.items()[1];
    ASSERT_TRUE(item.hasMenu());
    EXPECT_FALSE(list.field.items()[0].hasMenu());
    QTest::mouseClick(&list.field, Qt::LeftButton, {}, item.itemRect().topLeft().toPoint() + QPoint(6, 6));
    EXPECT_EQ(list.delegate.menusAsked, 0);
    QTest::mouseClick(&list.field, Qt::LeftButton, {}, item.buttonRectForBounds(item.itemRect()).center().toPoint());
    EXPECT_EQ(list.delegate.menusAsked, 1);
    EXPECT_TRUE(list.delegate.menu.isVisible());
    list.delegate.menu.close();

    // A delegate that replaces the tokens when the selection changes.
    AttachmentList replacing({"a", "b", "menu"});
    replacing.delegate.replaceValueOnSelection = true;
    const KWTokenItem &last = replacing.field.items()[2];
    QTest::mouseClick(&replacing.field, Qt::LeftButton, {}, last.buttonRectForBounds(last.itemRect()).center().toPoint());
    EXPECT_EQ(replacing.field.items().size(), 1u);
    EXPECT_EQ(replacing.delegate.menusAsked, 0);
}

TEST(TokenField, KeysDeleteAndAdd)
{
    struct Case {
        const char *name;
        Qt::Key key;
        bool withSelection;
        QStringList deleted;
        int additions;
    };
    const Case cases[] = {
        {"delete the selection", Qt::Key_Delete, true, {"b"}, 0},
        {"backspace the selection", Qt::Key_Backspace, true, {"b"}, 0},
        {"delete with nothing selected", Qt::Key_Delete, false, {}, 0},
        {"return adds", Qt::Key_Return, false, {}, 1},
        {"enter adds", Qt::Key_Enter, true, {}, 1},
        {"down arrow adds", Qt::Key_Down, false, {}, 1},
        {"up arrow does nothing", Qt::Key_Up, true, {}, 0},
        {"left arrow neither deletes nor adds", Qt::Key_Left, true, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentList list({"a", "b"});
        if (c.withSelection)
            QTest::mouseClick(&list.field, Qt::LeftButton, {}, list.centreOf(1));
        QTest::keyClick(&list.field, c.key);
        EXPECT_EQ(list.delegate.deleted, c.deleted);
        EXPECT_EQ(list.delegate.additions, c.additions);
    }
}

TEST(TokenField, ArrowsHomeAndEndMoveTheSelectionAlongTheTokens)
{
    struct Case {
        const char *name;
        QList<int> before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QList<int> after;
    };
    const Case cases[] = {
        {"right from nothing takes the first", {}, Qt::Key_Right, Qt::NoModifier, {0}},
        {"left from nothing takes the last", {}, Qt::Key_Left, Qt::NoModifier, {3}},
        {"right steps on", {1}, Qt::Key_Right, Qt::NoModifier, {2}},
        {"left steps back", {1}, Qt::Key_Left, Qt::NoModifier, {0}},
        {"right stops at the last", {3}, Qt::Key_Right, Qt::NoModifier, {3}},
        {"left stops at the first", {0}, Qt::Key_Left, Qt::NoModifier, {0}},
        {"right from a range leaves it after its end", {0, 1}, Qt::Key_Right, Qt::NoModifier, {2}},
        {"left from a range leaves it before its start", {1, 2}, Qt::Key_Left, Qt::NoModifier, {0}},
        {"home", {2}, Qt::Key_Home, Qt::NoModifier, {0}},
        {"end", {1}, Qt::Key_End, Qt::NoModifier, {3}},
        {"shift right grows", {1}, Qt::Key_Right, Qt::ShiftModifier, {1, 2}},
        {"shift left grows", {1, 2}, Qt::Key_Left, Qt::ShiftModifier, {0, 1, 2}},
        {"shift end grows to the last", {1}, Qt::Key_End, Qt::ShiftModifier, {1, 2, 3}},
        {"shift home grows to the first", {2}, Qt::Key_Home, Qt::ShiftModifier, {0, 1, 2}},
        {"shift right from nothing takes the first", {}, Qt::Key_Right, Qt::ShiftModifier, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentList list({"a", "b", "c", "d"});
        for (int index : c.before)
            QTest::mouseClick(&list.field, Qt::LeftButton, Qt::ControlModifier, list.centreOf(index));
        const int changesBefore = list.delegate.selectionChanges;
        QTest::keyClick(&list.field, c.key, c.modifiers);
        EXPECT_EQ(list.selection(), c.after);
        // The delegate hears of a change, and only of one.
        EXPECT_EQ(list.delegate.selectionChanges - changesBefore, c.before == c.after ? 0 : 1);
        EXPECT_TRUE(list.delegate.deleted.isEmpty());
        EXPECT_EQ(list.delegate.additions, 0);
    }

    // An empty field takes the keys without a word to the delegate.
    AttachmentList empty(QStringList {});
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        QTest::keyClick(&empty.field, key);
    EXPECT_EQ(empty.delegate.selectionChanges, 0);
}

// Twelve tokens in a scroll area too small for them.
struct ScrolledAttachments {
    ScrolledAttachments(const QSize &size, const QString &pattern)
    {
        area.resize(size);
        area.setWidget(field);
        area.show();
        for (int i = 0; i < 12; ++i)
            objects.append(std::make_shared<Attachment>(pattern.arg(i)));
        field->setObjectValue(objects);
    }
    QScrollArea area;
    KWTokenField *field = new KWTokenField;
    KWTokenField::ObjectList objects;
};

TEST(TokenField, KeyboardSelectionScrollsItsTokenIntoView)
{
    ScrolledAttachments scrolled(QSize(90, 40), QStringLiteral("token %1"));
    QTest::keyClick(scrolled.field, Qt::Key_End);
    const QRect last = scrolled.field->items().back().itemRect().toAlignedRect();
    const QRect shown(-scrolled.field->pos(), scrolled.area.viewport()->size());
    EXPECT_TRUE(shown.contains(last.center())) << "last token at " << last.y() << ", shown from " << shown.y();
    QTest::keyClick(scrolled.field, Qt::Key_Home);
    EXPECT_EQ(scrolled.area.verticalScrollBar()->value(), 0);
}

TEST(TokenField, ContextMenuAndPromisedFilesComeFromTheDelegate)
{
    AttachmentList list({"a", "b", "c"});
    QContextMenuEvent unanswered(QContextMenuEvent::Mouse, list.centreOf(0), list.field.mapToGlobal(list.centreOf(0)));
    QApplication::sendEvent(&list.field, &unanswered);
    EXPECT_FALSE(unanswered.isAccepted());

    QMenu menu;
    menu.addAction(QStringLiteral("Remove"));
    list.delegate.contextMenu = &menu;
    QContextMenuEvent answered(QContextMenuEvent::Mouse, list.centreOf(0), list.field.mapToGlobal(list.centreOf(0)));
    QApplication::sendEvent(&list.field, &answered);
    EXPECT_TRUE(menu.isVisible());
    menu.close();

    QTest::mouseClick(&list.field, Qt::LeftButton, {}, list.centreOf(2));
    QTest::mouseClick(&list.field, Qt::LeftButton, Qt::ControlModifier, list.centreOf(0));
    EXPECT_EQ(list.field.namesOfPromisedFilesDroppedAtDestination(QStringLiteral("/tmp")),
              (QStringList {"/tmp/0", "/tmp/2"}));
    EXPECT_EQ(list.field.draggingSourceOperationMask(), Qt::CopyAction);
}

TEST(TokenField, NewValueClearsTheSelectionQuietly)
{
    AttachmentList list({"a", "b"});
    QTest::mouseClick(&list.field, Qt::LeftButton, {}, list.centreOf(1));
    const int changes = list.delegate.selectionChanges;
    list.field.setObjectValue({});
    EXPECT_TRUE(list.field.items().empty());
    EXPECT_TRUE(list.field.selectedIndexes().empty());
    EXPECT_EQ(list.delegate.selectionChanges, changes);
    EXPECT_GE(list.field.neededSize().height(), 16);
}

TEST(TokenField, DropsOfTheAcceptedTypeReachTheDelegateLater)
{
    const QString fileUrls = QStringLiteral("application/x-velaro-attachment");
    struct Case {
        const char *name;
        QString acceptedType;
        QString droppedType;
        std::optional<bool> delegateAccepts;
        bool accepted;
    };
    const Case cases[] = {
        {"accepted type", fileUrls, fileUrls, std::nullopt, true},
        {"delegate refuses", fileUrls, fileUrls, false, false},
        {"other type", fileUrls, QStringLiteral("text/plain"), std::nullopt, false},
        {"no type set", QString(), fileUrls, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AttachmentList list({"a"});
        list.field.setAcceptedPBoardType(c.acceptedType);
        list.delegate.acceptsDrops = c.delegateAccepts;
        QMimeData data;
        data.setData(c.droppedType, "file:///tmp/plan.xml");
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&list.field, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
        if (!c.accepted)
            continue;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&list.field, &drop);
        EXPECT_EQ(list.field.draggedData(), QByteArray("file:///tmp/plan.xml"));
        EXPECT_TRUE(list.delegate.performed.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list.delegate.performed.isEmpty(); }, 1000));
        EXPECT_EQ(list.delegate.performed.first(), QByteArray("file:///tmp/plan.xml"));
    }
}

TEST(TokenField, DrawsTokensByStateAndTheDragImage)
{
    for (qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        AttachmentList list({"alpha", "beta", "gamma"});
        QTest::mouseClick(&list.field, Qt::LeftButton, {}, list.centreOf(1));
        QImage image((QSizeF(list.field.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        list.field.render(&image);
        const KWTokenItem &selected = list.field.items()[1];
        const KWTokenItem &plain = list.field.items()[0];
        auto pixelAt = [&](QPointF p) { return image.pixelColor((p * scale).toPoint()); };
        // Right of the title, inside the rounded box.
        auto inside = [](const KWTokenItem &item) { return QPointF(item.itemRect().right() - 4.5, item.itemRect().center().y()); };
        EXPECT_EQ(pixelAt(inside(selected)), selected.tokenFillColorForDrawingMode());
        EXPECT_EQ(pixelAt(inside(plain)), plain.tokenFillColorForDrawingMode());
        EXPECT_NE(pixelAt(inside(plain)), pixelAt(inside(selected)));

        QTest::mouseClick(&list.field, Qt::LeftButton, Qt::ShiftModifier, list.centreOf(2));
        const QImage drag = list.field.dragImage();
        const QRectF both = list.field.items()[1].itemRect().united(list.field.items()[2].itemRect());
        EXPECT_EQ(drag.deviceIndependentSize(), both.size());
    }
}

TEST(TokenField, ScrollsAnObjectsTokenToTheTop)
{
    ScrolledAttachments scrolled(QSize(120, 60), QStringLiteral("file-%1.txt"));
    KWTokenField *field = scrolled.field;
    QScrollArea &area = scrolled.area;
    EXPECT_GT(field->height(), area.viewport()->height());
    field->scrollRepresentedObjectIntoView(scrolled.objects.last().get());
    EXPECT_EQ(area.verticalScrollBar()->value(),
              std::min(int(field->items().back().itemRect().top()), area.verticalScrollBar()->maximum()));
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
}

} // namespace
