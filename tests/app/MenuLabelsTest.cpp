// Menu labels drawn whole: every item of the document window's menus, and
// of a menu of long labels beside short ones with shortcuts, is drawn with
// its full label in the program's style, at scale 1 and 2. The texts are
// taken from what the menu really paints, so a label elided to fit a
// narrower rect than the one it was measured with shows.
#include "DocumentTestSupport.h"
#include "VLApplicationStyle.h"
#include "VLDocumentWindowController.h"

#include <QAction>
#include <QMenu>
#include <QMap>
#include <QMenuBar>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStyleFactory>

#include <algorithm>

using namespace documenttest;

namespace {

// A paint engine that keeps the texts drawn on it with where they start.
class TextRecordingEngine : public QPaintEngine
{
public:
    struct Run {
        QPointF at;
        QString text;
        qreal pointSize;
    };
    QList<Run> runs;

    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        runs.append({ painter()->transform().map(p), textItem.text(), textItem.font().pointSizeF() });
    }
    Type type() const override { return QPaintEngine::User; }
};

class TextRecordingDevice : public QPaintDevice
{
public:
    TextRecordingDevice(QSize size, qreal ratio)
        : m_size(size)
        , m_ratio(ratio)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<TextRecordingEngine::Run> &runs() const { return m_engine.runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return int(m_ratio);
        case PdmDevicePixelRatioScaled:
            return int(m_ratio * devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    qreal m_ratio;
    mutable TextRecordingEngine m_engine;
};

// The label as shown: mnemonics taken out, the shortcut left off.
QString shownLabel(const QAction *action)
{
    QString label = action->text().section(QLatin1Char('\t'), 0, 0);
    QString shown;
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (label.at(i) == QLatin1Char('&') && i + 1 < label.size())
            ++i;
        shown.append(label.at(i));
    }
    return shown;
}

// What the open menu draws in an item: a line of text (its runs on one
// baseline joined left to right) and the point size it is drawn in.
struct DrawnItem {
    QString text;
    qreal pointSize = 0;
};

// The line of each item that starts with its label, else its last line.
QHash<QAction *, DrawnItem> drawnItems(QMenu *menu, qreal ratio)
{
    TextRecordingDevice device(menu->size(), ratio);
    menu->render(&device);
    QHash<QAction *, QMap<qreal, QList<TextRecordingEngine::Run>>> lines;
    for (const TextRecordingEngine::Run &run : device.runs()) {
        for (QAction *action : menu->actions()) {
            const QRect item = menu->actionGeometry(action);
            if (item.top() <= run.at.y() && run.at.y() <= item.bottom() + 1) {
                lines[action][run.at.y()].append(run);
                break;
            }
        }
    }
    QHash<QAction *, DrawnItem> drawn;
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        for (QList<TextRecordingEngine::Run> &line : *it) {
            std::sort(line.begin(), line.end(), [](const auto &a, const auto &b) { return a.at.x() < b.at.x(); });
            DrawnItem item;
            for (const TextRecordingEngine::Run &run : line)
                item.text += run.text;
            item.pointSize = line.constFirst().pointSize;
            if (!drawn.contains(it.key()) || item.text.startsWith(shownLabel(it.key())))
                drawn.insert(it.key(), item);
        }
    }
    return drawn;
}

// Opens the menu, as the bar does (its items filled and titled), and
// checks every label it draws, then its submenus the same way.
void expectWholeLabels(QMenu *menu, const QString &path, int depth = 0)
{
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    for (const qreal ratio : { 1.0, 2.0 }) {
        const QHash<QAction *, DrawnItem> drawn = drawnItems(menu, ratio);
        for (QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible() || shownLabel(action).isEmpty())
                continue;
            const DrawnItem item = drawn.value(action);
            EXPECT_TRUE(item.text.startsWith(shownLabel(action)))
                << qPrintable(path) << " > " << qPrintable(shownLabel(action)) << " at scale " << ratio
                << " drawn as \"" << qPrintable(item.text) << "\"";
            // In the font the menu measured the label with.
            EXPECT_EQ(item.pointSize, action->font().resolve(menu->font()).pointSizeF())
                << qPrintable(path) << " > " << qPrintable(shownLabel(action));
        }
    }
    QList<QMenu *> submenus;
    for (QAction *action : menu->actions())
        if (action->menu() && action->isVisible())
            submenus.append(action->menu());
    menu->hide();
    if (depth < 2) {
        for (QMenu *submenu : submenus)
            expectWholeLabels(submenu, path + QStringLiteral(" > ") + submenu->title(), depth + 1);
    }
}

class MenuLabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousStyle = QApplication::style()->name();
        QApplication::setStyle(new VLApplicationStyle);
        opened = shell.open(shell.writeFixturePlan());
        ASSERT_TRUE(opened.document) << qPrintable(opened.error.failureReason());
        window = dynamic_cast<VLDocumentWindowController *>(opened.document->controller());
        ASSERT_TRUE(window);
    }
    void TearDown() override
    {
        if (opened.document)
            opened.document->close();
        QApplication::setStyle(QStyleFactory::create(m_previousStyle));
    }

    Shell shell;
    Shell::Opened opened;
    VLDocumentWindowController *window = nullptr;

private:
    QString m_previousStyle;
};

TEST_F(MenuLabelsTest, EveryMenuOfTheWindowDrawsItsLabelsWhole)
{
    QMenuBar *bar = window->window()->menuBar();
    int menus = 0;
    for (QAction *top : bar->actions()) {
        if (QMenu *menu = top->menu()) {
            ++menus;
            expectWholeLabels(menu, menu->title());
        }
    }
    EXPECT_GE(menus, 6);
}

TEST_F(MenuLabelsTest, LongLabelsBesideShortcutsAndSubmenusDrawWhole)
{
    const struct {
        const char *label;
        const char *shortcut; // empty: none
        bool submenu;
    } items[] = {
        { "&New", "Ctrl+N", false },
        { "Pr&eferences…", "Ctrl+,", false },
        { "Move Incomplete Parts Forward", "", false },
        { "Save As Template…", "", false },
        { "Recurring Task…", "", false },
        { "Work Resource", "", true },
        { "A Rather Long Submenu Title For Its Items", "", true },
        { "&Print Preview…", "Ctrl+P", false },
    };
    for (const bool bold : { false, true }) {
        QMenu menu(window->window());
        if (bold) {
            QFont font = menu.font();
            font.setBold(true);
            menu.setFont(font);
        }
        for (const auto &item : items) {
            if (item.submenu) {
                menu.addMenu(QString::fromUtf8(item.label))->addAction(QStringLiteral("Item"));
                continue;
            }
            QAction *action = menu.addAction(QString::fromUtf8(item.label));
            if (*item.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        }
        expectWholeLabels(&menu, bold ? QStringLiteral("bold labels") : QStringLiteral("labels"));
    }
}

} // namespace
