// Shows the toolbar chrome and the small panels of the application shell
// offscreen and saves each at scale 1 and 2 as PNG into a folder:
// `app_toolbar_screenshot OUT_DIR`. The pictures: a document toolbar (path
// control, centring space, status field) over a window, the status field
// idle, busy and with errors and warnings, the path control with and without
// its table part and with keyboard focus, a mini toolbar, the about panel,
// the rating prompt, the attachment accessory, and the image preview halfway
// and fully shown.
#include "WidgetPicture.h"
#include "VLAboutPanelController.h"
#include "VLApplicationStyle.h"
#include "VLAttachmentAccessoryView.h"
#include "VLCenteringSpaceItem.h"
#include "VLImagePreviewView.h"
#include "VLMiniToolbarView.h"
#include "VLPathControl.h"
#include "VLRateApplicationPanelController.h"
#include "VLSharedColors.h"
#include "VLToolbarStatusView.h"
#include "VLUserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeLine>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <cstdio>

namespace {

QString screenshotFolder;
bool screenshotFailed = false;

void waitFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Renders the widget at scales 1 and 2 as NAME@1x.png and NAME@2x.png.
void save(QWidget *widget, const QString &name)
{
    for (const int scale : {1, 2}) {
        const QString path = QDir(screenshotFolder).filePath(QStringLiteral("%1@%2x.png").arg(name).arg(scale));
        if (!saveWidgetPicture(widget, path, scale, VLWindowColor())) {
            std::fprintf(stderr, "app_toolbar_screenshot: cannot write %s\n", qPrintable(path));
            screenshotFailed = true;
        }
    }
}

VLPathItems samplePathItems(bool withTables)
{
    VLPathItems items;
    items.viewNames = {QStringLiteral("Gantt Chart"), QStringLiteral("Task Sheet"), QStringLiteral("Network Diagram")};
    items.viewTitles = items.viewNames;
    items.currentView = withTables ? 0 : 2;
    items.hasTables = withTables;
    items.tableNames = {QStringLiteral("Entry"), QStringLiteral("Cost"), QStringLiteral("Tracking")};
    items.tableTitles = items.tableNames;
    items.currentTable = 1;
    return items;
}

QIcon miniIcon(const QColor &color, bool plus)
{
    QPixmap pixmap(QSize(32, 32));
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3, 8), QPointF(13, 8));
    if (plus)
        painter.drawLine(QPointF(8, 3), QPointF(8, 13));
    return QIcon(pixmap);
}

void shootToolbar()
{
    QMainWindow window;
    auto *toolbar = new QToolBar(&window);
    toolbar->setMovable(false);
    window.addToolBar(toolbar);
    auto *path = new VLPathControl;
    path->setPathItems(samplePathItems(true));
    toolbar->addWidget(path);
    auto *centering = new VLCenteringSpaceItem(toolbar);
    toolbar->addAction(centering);
    auto *status = new VLToolbarStatusView;
    status->setFixedWidth(420);
    status->setStatusString(QStringLiteral("Scheduling “House build”"), 2, 5, true);
    toolbar->addWidget(status);
    auto *content = new QLabel(QStringLiteral("Content"));
    content->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(content);
    window.resize(1100, 160);
    window.show();
    window.activateWindow();
    waitFor(50);
    centering->updateWidth();
    waitFor(700);
    save(&window, QStringLiteral("toolbar"));
}

void shootStatusViews()
{
    struct StatusShot {
        const char *name;
        const char *text;
        unsigned long errors, warnings;
        bool progress;
    };
    const StatusShot shots[] = {
        {"status-idle", "Ready", 0, 0, false},
        {"status-busy", "Loading “Office move.vlp3” …", 0, 0, true},
        {"status-messages", "Scheduled 1,204 tasks", 3, 12, false},
        {"status-busy-messages", "Saving", 1, 0, true},
    };
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(12, 12, 12, 12);
    for (const StatusShot &shot : shots) {
        auto *status = new VLToolbarStatusView;
        status->setFixedWidth(460);
        status->setStatusString(QString::fromUtf8(shot.text));
        status->setStatusString(QString::fromUtf8(shot.text), shot.errors, shot.warnings, shot.progress);
        layout->addWidget(status);
    }
    panel.show();
    panel.activateWindow();
    // A whole turn, so that every fin of the spinners has its shade.
    waitFor(700);
    save(&panel, QStringLiteral("status-views"));
}

void shootPathControls()
{
    QWidget panel;
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(12, 12, 12, 12);
    for (const bool tables : {true, false}) {
        auto *path = new VLPathControl;
        path->setPathItems(samplePathItems(tables));
        layout->addWidget(path);
    }
    auto *focused = new VLPathControl;
    focused->setPathItems(samplePathItems(true));
    layout->addWidget(focused);
    auto *mini = new VLMiniToolbarView(QRect(0, 0, 260, 30));
    mini->setFixedSize(260, 30);
    auto *menu = new QMenu(mini);
    menu->addAction(QStringLiteral("Add Task"));
    mini->addButtonWithImage(miniIcon(VLTextColor(), true), QStringLiteral("Add"), menu);
    mini->addButtonWithImage(miniIcon(VLTextColor(), false), QStringLiteral("Remove"), nullptr);
    mini->addSeparator();
    mini->addButtonWithImage(miniIcon(VLAccentColor(), true), QStringLiteral("More"), nullptr);
    layout->addWidget(mini);
    panel.resize(300, 170);
    panel.show();
    panel.activateWindow();
    focused->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(focused, &right);
    waitFor(50);
    save(&panel, QStringLiteral("path-controls"));
}

void shootPanels()
{
    VLAboutPanelController about;
    about.show();
    waitFor(30);
    save(&about, QStringLiteral("about-panel"));

    QTemporaryDir dir;
    VLUserDefaults defaults(dir.filePath(QStringLiteral("settings.conf")));
    defaults.setObject(QStringLiteral("https://rate.invalid/"), VLRateApplicationPageURLKey);
    VLRateApplicationPanelController rate(defaults);
    rate.show();
    waitFor(30);
    save(&rate, QStringLiteral("rate-panel"));

    VLAttachmentAccessoryView accessory;
    accessory.setEmbed(true);
    accessory.resize(360, accessory.sizeHint().height());
    accessory.show();
    save(&accessory, QStringLiteral("attachment-accessory"));
}

void shootImagePreview()
{
    QImage background(600, 400, QImage::Format_RGB32);
    background.fill(VLPanelGreyColor());
    {
        QPainter painter(&background);
        painter.setPen(VLSeparatorGreyColor());
        for (int y = 0; y < 400; y += 22)
            painter.drawLine(0, y, 600, y);
        painter.fillRect(QRect(40, 60, 80, 50), QColor(90, 150, 220));
    }
    QImage image(900, 500, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 900, 500);
        gradient.setColorAt(0, QColor(90, 150, 220));
        gradient.setColorAt(1, QColor(240, 180, 60));
        painter.fillRect(image.rect(), gradient);
        painter.setPen(QPen(Qt::white, 12));
        painter.drawEllipse(QRect(300, 100, 300, 300));
    }
    VLImagePreviewView view;
    view.resize(600, 400);
    view.show();
    view.animation()->setDuration(2000);
    view.showImage(image, QRectF(40, 60, 80, 50), background);
    waitFor(1000);
    save(&view, QStringLiteral("image-preview-opening"));
    waitFor(1400);
    save(&view, QStringLiteral("image-preview-shown"));
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velaro3"));
    QApplication::setApplicationVersion(QStringLiteral("3.0.0"));
    VLApplicationStyle::install(app);
    if (argc < 2) {
        std::fprintf(stderr, "usage: app_toolbar_screenshot OUT_DIR\n");
        return 2;
    }
    screenshotFolder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(screenshotFolder)) {
        std::fprintf(stderr, "app_toolbar_screenshot: cannot make %s\n", argv[1]);
        return 1;
    }
    shootToolbar();
    shootStatusViews();
    shootPathControls();
    shootPanels();
    shootImagePreview();
    return screenshotFailed ? 1 : 0;
}
