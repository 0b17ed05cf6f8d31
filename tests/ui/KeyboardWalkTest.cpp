// The whole set of controls walked by keyboard, as the gallery lays them out:
// Tab reaches every interactive control in reading order and comes back, and
// every stop shows that it has the focus.
#include "ControlsGallery.h"
#include "KWTokenField.h"
#include "PanelsTestSupport.h"
#include "VLBlueButton.h"
#include "VLDayMatrix.h"
#include "VLDeleteingTableView.h"
#include "VLFocusRing.h"
#include "VLFooterView.h"
#include "VLMiniCalendar.h"
#include "VLPlaceholderTextView.h"
#include "VLSharedColors.h"
#include "VLSideBar.h"
#include "VLSimpleTabHeaderView.h"
#include "VLTabBarView.h"
#include "VLTextView.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

namespace {

QWidget *walkFocused()
{
    return QApplication::focusWidget();
}

// The gallery section (its group box) that holds widget, as an index in the
// window's layout, or -1.
int walkSectionOf(QWidget &window, QWidget *widget)
{
    auto *layout = window.layout();
    for (QWidget *ancestor = widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<QGroupBox *>(ancestor) && ancestor->parentWidget() == &window)
            return layout->indexOf(ancestor);
    }
    return -1;
}

// The window's pixels around widget, a ring's width beyond its edges.
QImage walkPicture(QWidget &window, QWidget *widget)
{
    const int margin = int(std::ceil(VLFocusRing::width)) + 1;
    const QRect area(widget->mapTo(&window, QPoint(-margin, -margin)), widget->size() + QSize(2 * margin, 2 * margin));
    return window.grab(area).toImage();
}

// The gallery shown and active, with the first stop of its Tab chain.
class ControlsGalleryKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VLBuildControlsGallery(window);
        // A control outside the gallery's sections, to take the focus away
        // (no text field: the bars would lock their buttons for its edit).
        outside = new QPushButton(QStringLiteral("Elsewhere"), &window);
        outside->setFocusPolicy(Qt::ClickFocus);
        window.layout()->addWidget(outside);
        ASSERT_TRUE(activatePanelWindow(window));
        first = VLControlsGalleryFirstStop(window);
        ASSERT_TRUE(first);
    }

    QWidget window;
    QPushButton *outside = nullptr;
    QWidget *first = nullptr;
};

// Where a stop is, for the failure messages: its class and place in the window.
std::string walkDescription(QWidget &window, const QList<QWidget *> &stops)
{
    std::string text;
    for (QWidget *stop : stops) {
        const QPoint at = stop->mapTo(&window, QPoint(0, 0));
        text += std::string(typeid(*stop).name()) + " @" + std::to_string(at.x()) + "," + std::to_string(at.y())
                + " section " + std::to_string(walkSectionOf(window, stop)) + "\n";
    }
    return text;
}

// Tab from the first stop until the focus comes back to it; the stops in
// order. A control may keep a few Tabs for its own parts (a date edit steps
// through day, month and year) before letting the focus go.
QList<QWidget *> walkTabChain(QWidget *first, Qt::KeyboardModifiers modifiers)
{
    QList<QWidget *> stops {first};
    first->setFocus(Qt::TabFocusReason);
    int kept = 0;
    for (int presses = 0; presses < 1000 && walkFocused(); ++presses) {
        QWidget *from = walkFocused();
        QTest::keyClick(from, Qt::Key_Tab, modifiers);
        QWidget *reached = walkFocused();
        if (reached == from && ++kept < 8)
            continue;
        kept = 0;
        if (reached == first || !reached || stops.contains(reached))
            break;
        stops.append(reached);
    }
    return stops;
}

TEST_F(ControlsGalleryKeyboard, TabReachesEveryControlInReadingOrderAndComesBack)
{
    const QList<QWidget *> stops = walkTabChain(first, Qt::NoModifier);
    EXPECT_EQ(walkFocused(), first) << "Tab does not come back to the first control";
    SCOPED_TRACE(walkDescription(window, stops));

    // Every control someone works with is one of the stops.
    struct Kind {
        const char *name;
        std::function<bool(QWidget *)> is;
    };
    const Kind kinds[] = {
        {"token field", [](QWidget *w) { return dynamic_cast<KWTokenField *>(w); }},
        {"mini calendar", [](QWidget *w) { return dynamic_cast<VLMiniCalendar *>(w); }},
        {"blue button", [](QWidget *w) { return dynamic_cast<VLBlueButton *>(w); }},
        {"weekday grid", [](QWidget *w) { return dynamic_cast<VLWeekdayMatrix *>(w); }},
        {"month grid", [](QWidget *w) { return dynamic_cast<VLDayOfMonthMatrix *>(w); }},
        {"field editor", [](QWidget *w) { return dynamic_cast<VLTextView *>(w); }},
        {"side bar", [](QWidget *w) { return dynamic_cast<VLSideBar *>(w); }},
        {"tab header", [](QWidget *w) { return dynamic_cast<VLSimpleTabHeaderView *>(w); }},
        {"container tabs", [](QWidget *w) { return dynamic_cast<VLTabBarView *>(w); }},
        {"footer button",
         [](QWidget *w) { return qobject_cast<QAbstractButton *>(w) && dynamic_cast<VLFooterView *>(w->parentWidget()); }},
        {"small table", [](QWidget *w) { return dynamic_cast<VLDeleteingTableView *>(w); }},
        {"notes field", [](QWidget *w) { return dynamic_cast<VLPlaceholderTextView *>(w); }},
    };
    for (const Kind &kind : kinds)
        EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), kind.is)) << kind.name << " is never reached by Tab";
    EXPECT_EQ(std::count_if(stops.begin(), stops.end(), [](QWidget *w) { return dynamic_cast<VLMiniCalendar *>(w); }),
              2);

    // Reading order: the sections one after the other, each walked whole.
    for (qsizetype i = 1; i < stops.size(); ++i) {
        EXPECT_LE(walkSectionOf(window, stops[i - 1]), walkSectionOf(window, stops[i]))
            << "stop " << i << " (" << stops[i]->metaObject()->className() << ") goes back to an earlier section";
    }

    // Shift+Tab walks the same stops backwards.
    QList<QWidget *> backwards = walkTabChain(first, Qt::ShiftModifier);
    std::reverse(backwards.begin() + 1, backwards.end());
    EXPECT_EQ(backwards, stops) << "backwards:\n" << walkDescription(window, backwards);
}

TEST_F(ControlsGalleryKeyboard, EveryStopShowsTheFocus)
{
    const QList<QWidget *> stops = walkTabChain(first, Qt::NoModifier);
    ASSERT_GT(stops.size(), 20);
    for (QWidget *stop : stops) {
        stop->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(walkFocused(), stop);
        const QImage focused = walkPicture(window, stop);
        outside->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = walkPicture(window, stop);
        EXPECT_NE(focused, unfocused) << stop->metaObject()->className() << " at "
                                      << stop->mapTo(&window, QPoint(0, 0)).x() << ","
                                      << stop->mapTo(&window, QPoint(0, 0)).y() << " shows no focus";
    }
}

TEST(KeyboardFocus, TabLeavesTheSmallTableAndTheNotesField)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *table = new VLDeleteingTableView;
    auto *notes = new VLPlaceholderTextView;
    auto *after = new QLineEdit;
    for (QWidget *widget : {static_cast<QWidget *>(table), static_cast<QWidget *>(notes), static_cast<QWidget *>(after)})
        layout->addWidget(widget);
    ASSERT_TRUE(activatePanelWindow(window));
    struct Case {
        const char *name;
        QWidget *from;
        Qt::KeyboardModifiers modifiers;
        QWidget *to;
    };
    const Case cases[] = {
        {"table, Tab", table, Qt::NoModifier, notes},
        {"notes, Tab", notes, Qt::NoModifier, after},
        {"notes, Shift+Tab", notes, Qt::ShiftModifier, table},
        {"line edit, Shift+Tab", after, Qt::ShiftModifier, notes},
    };
    for (const Case &c : cases) {
        c.from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c.from, Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(walkFocused(), c.to) << c.name;
    }
    EXPECT_TRUE(notes->toPlainText().isEmpty()) << "Tab typed into the notes";
}

TEST(KeyboardFocus, RingStandsOutFromWhatLiesUnderIt)
{
    // The accent itself on a white field, a light ring on the accent fill of
    // a selection and on the dark side bar: 3:1 at least everywhere.
    const QColor backgrounds[] = {Qt::white, VLPanelGreyColor(), VLAccentBlueColor(), QColor(60, 60, 60),
                                  QGuiApplication::palette().color(QPalette::Highlight)};
    for (const QColor &background : backgrounds)
        EXPECT_GE(VLContrastRatio(VLFocusRing::colorOn(background), background), 3.0) << background.name().toStdString();
    EXPECT_EQ(VLFocusRing::colorOn(Qt::white), VLAccentBlueColor());
    EXPECT_NEAR(VLContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

} // namespace
