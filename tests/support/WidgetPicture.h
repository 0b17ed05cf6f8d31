// A widget rendered into a picture at a device pixel ratio, as the screenshot
// programs save them for people to look at. The fill shows through wherever
// the widget paints nothing (magenta makes such holes stand out).
#pragma once

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

#include <cstdio>

inline QImage widgetPicture(QWidget *widget, qreal ratio, const QColor &fill = Qt::transparent)
{
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    QPainter painter(&image);
    widget->render(&painter);
    painter.end();
    return image;
}

// Saves the picture as PNG; false when the file could not be written.
inline bool saveWidgetPicture(QWidget *widget, const QString &path, qreal ratio, const QColor &fill = Qt::transparent)
{
    return widgetPicture(widget, ratio, fill).save(path, "PNG");
}

// Saves the widget as NAME@1.png, NAME@1.5.png and NAME@2.png in the folder; false, with
// the path on stderr under the program's name, when one cannot be written.
inline bool saveWidgetAtBothScales(
    QWidget *widget, const QDir &folder, const QString &name, const char *program, const QColor &fill = Qt::magenta)
{
    bool ok = true;
    for (const qreal scale : { 1.0, 1.5, 2.0 }) {
        const QString path = folder.filePath(name + QStringLiteral("@%1.png").arg(QString::number(scale)));
        if (!saveWidgetPicture(widget, path, scale, fill)) {
            std::fprintf(stderr, "%s: cannot write %s\n", program, qPrintable(path));
            ok = false;
        }
    }
    return ok;
}

// Offscreen unless the caller chose a platform; call before the application
// is made.
inline void screenshotPlatformDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
}

// The folder a screenshot program writes to, named first on its command
// line and made when missing; empty, with the usage or the reason on
// stderr, when it is not named or cannot be made. usage is the program's
// name and arguments.
inline QString screenshotOutputFolder(int argc, char **argv, const char *usage)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return QString();
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "%s: cannot make %s\n", QByteArray(usage).split(' ').constFirst().constData(), argv[1]);
        return QString();
    }
    return folder;
}

// What a screenshot program returns when it has nothing to show here: its
// test reports it as skipped (SKIP_RETURN_CODE in tests/CMakeLists.txt).
constexpr int screenshotSkipped = 77;

// The plan a screenshot program shows: the file named second on its command
// line, else `sample`, the corpus's plan beside the checkout. Empty, with why
// on stderr, when no file is named and the corpus is absent (a checkout
// alone): the program then returns screenshotSkipped.
inline QString screenshotPlanFile(int argc, char **argv, const QString &sample, const char *program)
{
    if (argc > 2)
        return QString::fromLocal8Bit(argv[2]);
    if (!QFileInfo::exists(sample)) {
        std::fprintf(stderr, "%s: skipped, %s is absent (it needs ../shared beside the checkout)\n", program,
                     qPrintable(sample));
        return QString();
    }
    return sample;
}

// Lets the program's events run for a while: layouts, deferred paints and
// timers settle before a picture is taken.
inline void screenshotSettle(int milliseconds = 100)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}
