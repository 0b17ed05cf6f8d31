#include "VLWindowLayout.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>

VLWorkspaceTile VLTileWorkspace(const VLWorkspaceTileInput &input)
{
    const double width = input.bounds.width();
    const double height = input.bounds.height();
    const double d = input.dividerThickness;
    VLWorkspaceTile tile;
    if (input.inVersionBrowser) {
        tile.navigationFrame = QRectF(0, 0, 0, height);
        tile.contentFrame = QRectF(0, 0, std::max(0.0, width), height);
        tile.inspectorFrame = QRectF(width, 0, 0, height);
        return tile;
    }
    const double navigation = input.navigationVisible ? input.navigationWidth : 0;
    const double contentX = input.navigationVisible ? navigation + d : 0;
    double contentWidth;
    if (input.inspectorVisible) {
        const double inspector = input.inspectorWidth;
        tile.inspectorFrame = QRectF(width - inspector, 0, inspector, height);
        contentWidth = width - inspector - contentX - d;
    } else {
        tile.inspectorFrame = QRectF(width, 0, 0, height);
        contentWidth = width - navigation - (navigation != 0 ? d : 0);
    }
    tile.navigationFrame = QRectF(0, 0, navigation, height);
    tile.contentFrame = QRectF(contentX, 0, std::max(0.0, contentWidth), height);
    tile.navigationHidden = !input.navigationVisible;
    tile.inspectorHidden = !input.inspectorVisible;
    return tile;
}

std::pair<double, double> VLMainDividerRange(int divider, double width)
{
    switch (divider) {
    case 0:
        return { VLNavigationMinWidth, VLNavigationMaxWidth };
    case 1:
        return { width - VLInspectorMaxWidth, width - VLInspectorMinWidth };
    default:
        return { -INFINITY, INFINITY };
    }
}

double VLConstrainedMainDividerPosition(int divider, double proposed, double width)
{
    const auto [low, high] = VLMainDividerRange(divider, width);
    // A window narrower than the inspector's range: the upper limit wins, so
    // the inspector keeps its least width.
    return std::min(std::max(proposed, low), high);
}

std::pair<double, double> VLInspectorHeightRange(double innerHeight)
{
    return { VLInspectorMinHeight, innerHeight - VLLibraryMinHeight };
}

QList<double> VLWorkspaceAnimationMarks()
{
    QList<double> marks;
    for (int i = 1; i <= 10; ++i)
        marks.append(i / 10.0);
    return marks;
}

double VLWorkspaceAnimationWidth(double pendingWidth, double oldWidth, double mark)
{
    if (pendingWidth != 0)
        return pendingWidth * mark;
    return oldWidth - mark * oldWidth;
}

QString VLStringFromRect(const QRect &rect)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

std::optional<QRect> VLRectFromString(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*\{\s*\{\s*(-?\d+(?:\.\d+)?)\s*,\s*(-?\d+(?:\.\d+)?)\s*\}\s*,\s*\{\s*(\d+(?:\.\d+)?)\s*,\s*(\d+(?:\.\d+)?)\s*\}\s*\}\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Screens are far smaller than this; larger numbers are damage, and
    // would overflow the window system's coordinates.
    constexpr double limit = 1 << 20;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        values[i] = match.captured(i + 1).toDouble();
        if (!std::isfinite(values[i]) || std::abs(values[i]) > limit)
            return std::nullopt;
    }
    const QRect rect(int(std::lround(values[0])), int(std::lround(values[1])), int(std::lround(values[2])),
        int(std::lround(values[3])));
    if (rect.width() <= 0 || rect.height() <= 0)
        return std::nullopt;
    return rect;
}

int VLClampedStandardViewIndex(int index)
{
    return std::clamp(index, 0, 6);
}

QRect VLPlacedWindowFrame(const QSize &frameSize, const QRect &documentFrame, const QRect &available)
{
    QRect frame(QPoint(), frameSize);
    frame.moveCenter(documentFrame.isValid() ? documentFrame.center() : available.center());
    frame.moveLeft(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())));
    frame.moveTop(std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
    return frame;
}

void VLPlaceWindowForDocumentWindow(QWidget *window, QWidget *documentWindow)
{
    if (!window)
        return;
    if (documentWindow && !documentWindow->isVisible())
        documentWindow = nullptr;
    QScreen *screen = documentWindow ? documentWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The frame the window system adds is known once the window was shown;
    // before that the document window's frame stands for it.
    QSize margins = window->frameGeometry().size() - window->size();
    if (!window->isVisible() && documentWindow)
        margins = documentWindow->frameGeometry().size() - documentWindow->size();
    // A window never shown nor sized takes the size of its contents, as
    // showing it would give it; one larger than the screen's area is made
    // to fit it.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    const QSize fitting = window->size().boundedTo(available.size() - margins);
    if (fitting != window->size())
        window->resize(fitting);
    const QRect placed = VLPlacedWindowFrame(
        window->size() + margins, documentWindow ? documentWindow->frameGeometry() : QRect(), available);
    window->move(placed.topLeft());
    if (documentWindow && documentWindow->window()->windowHandle()) {
        window->winId();
        if (QWindow *handle = window->windowHandle())
            handle->setTransientParent(documentWindow->window()->windowHandle());
    }
}
