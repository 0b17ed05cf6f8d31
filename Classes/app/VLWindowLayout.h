// The geometry of a document window's workspace as plain functions: where
// the navigation panel, the content area and the inspector side go, how far
// the dividers may be dragged, how wide a side is at each mark of its show or
// hide animation, and the text form of a window frame that the per-project
// window state stores. The window controller calls them; tests call them
// without a window.
#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <optional>
#include <utility>

class QWidget;

// What the layout of the three panes depends on.
struct VLWorkspaceTileInput {
    QSizeF bounds; // the main split view's bounds
    double dividerThickness = 1;
    bool inVersionBrowser = false;
    bool navigationVisible = false;
    double navigationWidth = 250;
    bool inspectorVisible = true;
    double inspectorWidth = 250;
};

struct VLWorkspaceTile {
    QRectF navigationFrame;
    QRectF contentFrame;
    QRectF inspectorFrame; // the inner split view: inspectors above libraries
    bool navigationHidden = true;
    bool inspectorHidden = true;
};

// Lays out the panes left to right, each as high as the bounds. A hidden
// side takes no room; a shown one its width, with one divider between it and
// the content. The content never gets a negative width.
VLWorkspaceTile VLTileWorkspace(const VLWorkspaceTileInput &input);

// The side panels' limits: the navigation panel is 100 to 300 points wide,
// the inspector side 250 to 350; the inspector container inside the inner
// split view at least 90 points high and at most its height minus 110.
inline constexpr double VLNavigationMinWidth = 100;
inline constexpr double VLNavigationMaxWidth = 300;
inline constexpr double VLInspectorMinWidth = 250;
inline constexpr double VLInspectorMaxWidth = 350;
inline constexpr double VLInspectorMinHeight = 90;
inline constexpr double VLLibraryMinHeight = 110;
// The width a side returns to when the stored one is 0 (never set), and the
// inspector height likewise.
inline constexpr double VLDefaultSideWidth = 250;
inline constexpr double VLDefaultInspectorHeight = 300;

// The range a main divider may be dragged to in a split view of width W:
// divider 0 (right of the navigation) 100 to 300, divider 1 (left of the
// inspector side) W - 350 to W - 250. Any other divider: unlimited.
std::pair<double, double> VLMainDividerRange(int divider, double width);
// The proposed divider position held within that range.
double VLConstrainedMainDividerPosition(int divider, double proposed, double width);
// The inspector container's height range in an inner split view of that
// height: 90 to height - 110.
std::pair<double, double> VLInspectorHeightRange(double innerHeight);

// The side-panel animation: 150 ms, ten progress marks 0.1 … 1.0.
inline constexpr int VLWorkspaceAnimationDuration = 150;
QList<double> VLWorkspaceAnimationMarks();
// The width of the animating side at a mark: growing to the pending width
// (pending × mark), or, with a pending width of 0, shrinking from the old
// one (old − mark × old).
double VLWorkspaceAnimationWidth(double pendingWidth, double oldWidth, double mark);

// A frame as the stored window state writes it: "{{x, y}, {w, h}}".
QString VLStringFromRect(const QRect &rect);
// Reads that form back; none for anything else, or for a frame without
// area or with numbers no screen has.
std::optional<QRect> VLRectFromString(const QString &text);

// Where an application-wide window (preferences, news) of that frame size
// goes: centred on the document window's frame, else on the screen, and
// then moved wholly into the screen's available area (never under the
// menu bar or a panel); a window larger than the area starts at its top
// left.
QRect VLPlacedWindowFrame(const QSize &frameSize, const QRect &documentFrame, const QRect &available);
// Places the window so on the screen of the document window (the primary
// screen without one) and makes the document window its transient parent,
// so that the window system keeps it above the window it was opened from.
void VLPlaceWindowForDocumentWindow(QWidget *window, QWidget *documentWindow);

// The standard view a tag or segment picks: below 0 is the first, above 6
// the last.
int VLClampedStandardViewIndex(int index);
