// The inspector page base and its outline: the tree a page builds, the
// groups' expanded states kept in the settings, the label column, the total
// height, the row and cell views' geometry and drawing, and Tab walking the
// controls of the shown rows.
#include "VLInspectorCellView.h"
#include "VLInspectorController.h"
#include "VLInspectorOutlineView.h"
#include "VLInspectorRowView.h"
#include "VLInspectorSegmentedControl.h"
#include "VLSharedColors.h"
#include "VLUserDefaults.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// A page of two groups: "General" with two rows (captions of given widths)
// and "Extras" with one spanning row.
class TwoGroupInspector : public VLInspectorController
{
public:
    QStringList captions = { QStringLiteral("Name"), QStringLiteral("Duration") };
    QList<QLineEdit *> fields;
    VLInspectorDataView *spanning = nullptr;
    int dataViewsHandedOut = 0;

protected:
    void prepareTreeWithRoot(VLInspectorTreeNode *root) override
    {
        VLInspectorTreeNode *general = root->appendChild(makeGroupItem(QStringLiteral("VLGroupCellTestGeneral"),
            QStringLiteral("VLTestGeneralExpanded"), QStringLiteral("General"), true));
        for (int i = 0; i < 2; ++i) {
            VLInspectorLabelView *label = newLabelView();
            if (i < captions.size() && !captions[i].isEmpty())
                new QLabel(captions[i], label);
            VLInspectorDataView *data = newDataView();
            data->resize(200, 30 + 10 * i);
            auto *field = new QLineEdit(data);
            field->setGeometry(4, 4, 150, 22);
            fields.append(field);
            general->appendChild(makeRowItem(QStringLiteral("Row%1").arg(i), QStringLiteral("Row"), i + 1, label, data));
        }
        VLInspectorTreeNode *extras = root->appendChild(makeGroupItem(QStringLiteral("VLGroupCellTestExtras"),
            QStringLiteral("VLTestExtrasExpanded"), QStringLiteral("Extras"), false));
        spanning = newDataView();
        spanning->resize(200, 50);
        auto *field = new QLineEdit(spanning);
        field->setGeometry(4, 4, 150, 22);
        fields.append(field);
        extras->appendChild(makeRowItem(QStringLiteral("Spanning"), QStringLiteral("Spanning"), 1, nullptr, spanning));
    }
    void initDataView(VLInspectorDataView *) override { ++dataViewsHandedOut; }
};

struct InspectorPage {
    QTemporaryDir dir;
    VLUserDefaults defaults { dir.filePath(QStringLiteral("settings.conf")) };
    TwoGroupInspector inspector;
    explicit InspectorPage(const QVariantMap &stored = {})
    {
        defaults.registerDefaults({ { QStringLiteral("VLTestGeneralExpanded"), true } });
        for (auto it = stored.begin(); it != stored.end(); ++it)
            defaults.setObject(it.value(), it.key());
        inspector.setUserDefaults(&defaults);
        inspector.childView()->resize(260, 400);
    }
    void build() { inspector.reloadLayout(); }
    VLInspectorTreeNode *group(int i) const { return inspector.rootNode()->childAt(i); }
};

} // namespace

TEST(InspectorOutline, TreeFollowsTheStoredGroupStates)
{
    // "Extras" is not registered: it reads as off unless stored.
    struct Case {
        const char *name;
        QVariantMap stored;
        bool general, extras;
        double height;
    };
    const double group = VLInspectorOutlineView::standardRowHeight();
    const Case cases[] = {
        { "registered defaults", {}, true, false, group + 30 + 40 + group },
        { "general stored off", { { "VLTestGeneralExpanded", false } }, false, false, 2 * group },
        { "extras stored on", { { "VLTestExtrasExpanded", true } }, true, true, group + 70 + group + 50 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InspectorPage page(c.stored);
        page.build();
        ASSERT_EQ(page.inspector.rootNode()->childCount(), 2);
        EXPECT_EQ(page.group(0)->item()->isExpanded(), c.general);
        EXPECT_EQ(page.group(1)->item()->isExpanded(), c.extras);
        EXPECT_EQ(page.inspector.outlineView()->isItemExpanded(page.group(0)), c.general);
        EXPECT_EQ(page.inspector.outlineView()->isItemExpanded(page.group(1)), c.extras);
        EXPECT_DOUBLE_EQ(page.inspector.viewHeight(), c.height);
        // The rows of a collapsed group are not shown.
        EXPECT_EQ(page.inspector.outlineView()->shownRowViews().size(),
            2 + (c.general ? 2 : 0) + (c.extras ? 1 : 0));
    }
}

TEST(InspectorOutline, ToggleStoresTheStateAndHeight)
{
    InspectorPage page;
    page.build();
    VLInspectorOutlineView *outline = page.inspector.outlineView();
    const double before = page.inspector.viewHeight();
    // The group's title is its toggle for keys and clicks.
    auto *general = page.group(0)->item()->rowView()->groupView();
    ASSERT_TRUE(general);
    QTest::mouseClick(general->titleButton(), Qt::LeftButton);
    EXPECT_FALSE(outline->isItemExpanded(page.group(0)));
    EXPECT_FALSE(page.defaults.boolForKey(QStringLiteral("VLTestGeneralExpanded")));
    EXPECT_DOUBLE_EQ(page.inspector.viewHeight(), before - 70);
    general->hideShowButton()->click();
    EXPECT_TRUE(outline->isItemExpanded(page.group(0)));
    EXPECT_TRUE(page.defaults.boolForKey(QStringLiteral("VLTestGeneralExpanded")));
    EXPECT_DOUBLE_EQ(page.inspector.viewHeight(), before);
    // A rebuild (a new document) comes back as stored.
    page.defaults.setBool(true, QStringLiteral("VLTestExtrasExpanded"));
    page.build();
    EXPECT_TRUE(outline->isItemExpanded(page.group(1)));
}

TEST(InspectorOutline, LabelColumnFitsTheWidestCaption)
{
    struct Case {
        const char *name;
        double widest;
        int column;
    };
    const Case cases[] = { { "no caption", 0, 0 }, { "narrow", 60, 74 }, { "clipped at 200", 350, 214 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLInspectorController::labelColumnWidthFor(c.widest), c.column);
    }
    InspectorPage page;
    page.inspector.captions = { QString(), QString() };
    page.build();
    // Without captions the column keeps the width it had.
    EXPECT_EQ(page.inspector.outlineView()->labelColumnWidth(), 100);
    InspectorPage captioned;
    captioned.build();
    const int widest = QLabel(QStringLiteral("Duration")).sizeHint().width();
    EXPECT_EQ(captioned.inspector.outlineView()->labelColumnWidth(), widest + 14);
    VLInspectorRowView *row = captioned.group(0)->childAt(0)->item()->rowView();
    captioned.inspector.outlineView()->show();
    QApplication::processEvents();
    EXPECT_EQ(row->labelView()->width(), widest + 14);
    EXPECT_EQ(row->dataView()->x(), widest + 14);
}

TEST(InspectorOutline, RowsAndCellsAsBuilt)
{
    InspectorPage page({ { QStringLiteral("VLTestExtrasExpanded"), true } });
    page.build();
    VLInspectorOutlineView *outline = page.inspector.outlineView();
    outline->show();
    QApplication::processEvents();
    const QList<VLInspectorRowView *> rows = outline->shownRowViews();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_TRUE(rows[0]->isGroupRow());
    EXPECT_FALSE(rows[0]->isOpaqueRow());
    EXPECT_TRUE(rows[1]->isOpaqueRow());
    EXPECT_EQ(rows[1]->numberOfColumns(), 2);
    EXPECT_EQ(rows[4]->numberOfColumns(), 1);
    // Rows stack with their items' heights.
    EXPECT_EQ(rows[2]->y(), rows[1]->y() + 30);
    EXPECT_EQ(rows[2]->height(), 40);
    // The spanning data view takes the whole row.
    EXPECT_EQ(page.inspector.spanning->geometry(), rows[4]->rect());
    EXPECT_EQ(page.inspector.spanning->rowIndex(), 1);
    EXPECT_EQ(page.inspector.dataViewsHandedOut, 3);
    // The gradient runs from the item's colour at 90 % to nothing.
    const QGradientStops stops = rows[0]->gradient().stops();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_NEAR(stops[0].second.alphaF(), 0.9, 0.01);
    EXPECT_EQ(stops[1].second.alpha(), 0);
    EXPECT_EQ(stops[0].second.rgb(), VLPanelGreyColor().rgb());
    // The Show/Hide button sits 9 points in from the right end.
    const QRect cell = outline->frameOfOutlineCellAtRow(0);
    EXPECT_EQ(cell.right() + 1, rows[0]->width() - 9 + 4);
}

TEST(InspectorOutline, SeparatorsAndHeaderLooks)
{
    struct Line {
        const char *name;
        bool firstColumn;
        qint64 rowIndex;
        QLineF line;
    };
    const QRect bounds(0, 0, 100, 30);
    const Line lines[] = {
        { "first row of a group", true, 1, QLineF() },
        { "label column", true, 2, QLineF(10, 0.5, 100, 0.5) },
        { "data column", false, 3, QLineF(0, 0.5, 92, 0.5) },
    };
    for (const Line &c : lines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VLInspectorCellView::separatorLine(bounds, c.firstColumn, c.rowIndex), c.line);
    }
    struct Look {
        const char *name;
        int rowY, visibleY, scrollY;
        bool floating, topLine;
    };
    const Look looks[] = {
        { "top of an unscrolled outline", 0, 0, 0, false, false },
        { "floating at the top", 120, 120, 120, true, false },
        { "any other header", 60, 0, 0, false, true },
    };
    for (const Look &c : looks) {
        SCOPED_TRACE(c.name);
        const VLInspectorGroupView::Look look = VLInspectorGroupView::lookFor(c.rowY, c.visibleY, c.scrollY);
        EXPECT_EQ(look.floating, c.floating);
        EXPECT_EQ(look.topLine, c.topLine);
    }
    // The second row of a group draws its line in the separator colour.
    VLInspectorDataView data;
    data.resize(100, 30);
    data.setRowIndex(2);
    data.move(120, 0);
    const QImage image = data.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 0).rgb(), VLSeparatorGreyColor().rgb());
    EXPECT_EQ(image.pixelColor(95, 0).rgb(), VLPanelGreyColor().rgb());
    EXPECT_EQ(image.pixelColor(50, 10).rgb(), VLPanelGreyColor().rgb());
}

// Scrolled, the header of the group at the top stays over its rows until
// the next header pushes it up; a row brought into view is not left under it.
TEST(InspectorOutline, TheHeaderOfTheGroupAtTheTopFloats)
{
    // General: header 0, rows at 24 and 54, ends at 94; Extras: header 94,
    // its row 118 to 168.
    InspectorPage page({ { "VLTestExtrasExpanded", true } });
    page.inspector.childView()->resize(260, 60);
    page.build();
    page.inspector.childView()->show();
    QCoreApplication::processEvents();
    VLInspectorOutlineView *outline = page.inspector.outlineView();
    QScrollBar *bar = outline->verticalScrollBar();
    ASSERT_EQ(outline->contentHeight(), 168);
    ASSERT_GE(bar->maximum(), 100);
    VLInspectorRowView *general = page.group(0)->item()->rowView();
    VLInspectorRowView *extras = page.group(1)->item()->rowView();
    struct Case {
        const char *name;
        int scroll;
        int generalY, extrasY;
        bool generalFloats; // drawn as the floating header
    };
    const Case cases[] = {
        { "unscrolled: every header in its place", 0, 0, 94, false },
        { "the first group's header at the top", 30, 30, 94, true },
        { "pushed up by the next header", 80, 70, 94, false },
        { "the next group's header at the top", 100, 70, 100, false },
        { "back to the start", 0, 0, 94, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bar->setValue(c.scroll);
        EXPECT_EQ(general->y(), c.generalY);
        EXPECT_EQ(extras->y(), c.extrasY);
        EXPECT_EQ(VLInspectorGroupView::lookFor(general->y(), bar->value(), bar->value()).floating, c.generalFloats);
        // The header at the top is the one the viewport shows there, over
        // the rows scrolled under it.
        QWidget *top = outline->viewport()->childAt(QPoint(40, 4));
        VLInspectorRowView *expected = c.scroll >= 94 ? extras : general;
        EXPECT_TRUE(top && (top == expected || expected->isAncestorOf(top)));
    }
    // The first row brought into view lands below the floating header.
    bar->setValue(40);
    outline->scrollRowToVisible(1);
    EXPECT_LE(bar->value() + VLInspectorOutlineView::standardRowHeight(), 24);
    EXPECT_EQ(general->y(), bar->value());
}

TEST(InspectorOutline, TabWalksTheShownControls)
{
    InspectorPage page;
    page.build();
    QWidget *window = page.inspector.childView();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TwoGroupInspector &inspector = page.inspector;
    auto *general = page.group(0)->item()->rowView()->groupView()->titleButton();
    auto *extras = page.group(1)->item()->rowView()->groupView()->titleButton();
    general->setFocus();
    // General's toggle, its two fields, Extras' toggle; the collapsed
    // group's field is skipped.
    const QList<QWidget *> expected = { inspector.fields[0], inspector.fields[1], extras };
    for (QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    // The toggle with the focus shows the ring in the accent colour.
    extras->repaint();
    const QImage ring = extras->grab().toImage();
    EXPECT_EQ(ring.pixelColor(ring.width() / 2, 0).rgb(), VLFocusRingColor().rgb());
    // Space on a toggle opens the group; its field joins the walk.
    QTest::keyClick(extras, Qt::Key_Space);
    EXPECT_TRUE(page.inspector.outlineView()->isItemExpanded(page.group(1)));
    QTest::keyClick(extras, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), inspector.fields[2]);
}

TEST(InspectorOutline, SegmentedControlDismissingTheFocus)
{
    VLInspectorSegmentedControl control;
    EXPECT_EQ(control.focusPolicy(), Qt::StrongFocus);
    control.setDismissFirstResponder(true);
    EXPECT_EQ(control.focusPolicy(), Qt::NoFocus);
    control.setDismissFirstResponder(false);
    EXPECT_EQ(control.focusPolicy(), Qt::StrongFocus);
}

TEST(InspectorOutline, NoDocumentBuildsNothing)
{
    InspectorPage page;
    page.build();
    ASSERT_EQ(page.inspector.rootNode()->childCount(), 2);
    page.inspector.setDocument(nullptr);
    EXPECT_EQ(page.inspector.rootNode()->childCount(), 0);
    EXPECT_TRUE(page.inspector.outlineView()->shownRowViews().isEmpty());
    // Without a host both navigation buttons stay off.
    EXPECT_FALSE(page.inspector.priorButton()->isEnabled());
    EXPECT_FALSE(page.inspector.nextButton()->isEnabled());
}
