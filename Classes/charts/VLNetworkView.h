// The network diagram: every reachable task of the plan as a box in a grid
// of rows and columns (VLNetworkLayout places them), joined by its links, on
// the configuration's background. Boxes are selected with the mouse and the
// arrow keys; the commands of the mini toolbar, the context menu and the
// keyboard act on the selected tasks through the plan's row commands.
//
// Coordinates. A box's rectangle follows from its cell at the current zoom:
// (sx + column × (sx + bw), sy + row × (sy + bh), bw, bh) with the spacing
// s and the box size b of the zoom. With the project summary hidden the
// summary's box stays in cell (0, 0) but everything is shown one column
// pitch (bw + sx) further left: shownRect() of a box is its rectangle moved
// so. These are diagram coordinates: every rectangle, point and hit test of
// the view's interface is in them.
//
// The diagram is a virtual canvas (VLVirtualCanvasView) as large as the grid:
// a long plan at a high zoom is far wider than a widget may be. The widget is
// only as large as what shows; the scroll origin is a diagram point, and
// mapToCanvas() turns the widget's event positions into diagram points.
//
// Large plans. Painting walks only the rows and cells that meet the dirty
// rectangle (fixed pitch: arithmetic, no search), and links sorted by their
// top edge stop at the first one below it. A box's text is built when the
// box is first drawn or searched, not at layout time.
//
// Selection. The selected boxes are held as task IDs (a task's position in
// the plan's task list); selectedRows() are their rows in the plan's list
// of visible tasks, which the content view, the commands and the inspectors
// read.
#pragma once

#include "VLPresevingContentView.h"
#include "VLScrollViewDocumentView.h"
#include "VLVirtualCanvasView.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

class QLineEdit;
class QMenu;
class VLTextFinderBarViewController;
class QMimeData;
class VLBoxStyle;
class VLDocument;
class VLLink;
class VLMiniToolbarView;
class VLNetworkLayout;
class VLNetworkPrintSource;
class VLFormatEntryPopover;
class VLNetworkViewDisplayConfig;
struct VLNetworkCell;
class VLProject;
class VLResource;
class VLScrollView;
class VLStyleManager;
class VLTask;
class VLEntryStyle;
struct VLTaskBoxText;

// What the window lends the diagram: the dialogs and the inspector some
// commands open, and the items a drag from another view carries. Each may
// be empty; the command or drop then does nothing.
struct VLNetworkViewHooks {
    // "createNewRecurringTask" (tag: the row the tasks go to), "editNotes",
    // "tasksMoveForwardCustom", "tasksMoveBackCustom", "taskAssignResources",
    // "taskReplaceResource", "showNewAssignments".
    std::function<void(const QString &action, int tag)> runSheet;
    // The inspector of the entry type ("VLTask").
    std::function<void(const QString &entryType)> showInspector;
    std::function<QList<std::shared_ptr<VLResource>>()> draggedResources;
    // The new-assignments dialog for resources dropped on a task's box.
    std::function<void(VLTask *task, const QList<std::shared_ptr<VLResource>> &resources)> showNewAssignments;
    // The style a drop's text names (none when it names no style of an open
    // plan).
    std::function<std::shared_ptr<VLEntryStyle>(const QByteArray &payload)> draggedStyle;
};

class VLNetworkView : public VLPresevingContentView, public VLScrollViewDocumentView, public VLVirtualCanvasView
{
public:
    explicit VLNetworkView(const QRect &frame = QRect(), QWidget *parent = nullptr);
    ~VLNetworkView() override;

    // ---- Document and configuration ----
    VLDocument *document() const { return m_document; }
    // Observes the document's notifications; takes the project's current
    // configuration when it is a network configuration. None clears the
    // configuration and ends all observation.
    void setDocument(VLDocument *document);
    VLProject *project() const;
    VLStyleManager *styleManager() const;
    VLNetworkViewDisplayConfig *displayConfig() const { return m_displayConfig; }
    void setDisplayConfig(VLNetworkViewDisplayConfig *config);
    void setHooks(VLNetworkViewHooks hooks) { m_hooks = std::move(hooks); }
    const VLNetworkViewHooks &hooks() const { return m_hooks; }
    void documentDidFinishLoading();
    void viewWillHide() override;
    VLMiniToolbarView *toolbarView() const override;

    // ---- Layout ----
    // Lays the grid out anew from the plan, keeps the selection of the tasks
    // that still show, sizes the view and redraws.
    void reloadData();
    const VLNetworkLayout &layout() const { return *m_layout; }
    double scaleFactor() const { return m_scaleFactor; }
    // Rescales the rectangles; the grid stays as it is.
    void setScaleFactor(double factor);
    // 0 with the project summary shown, 1 with it hidden.
    qint64 startIndex() const { return m_startIndex; }
    QSizeF boxSize() const;
    double cellSpacing() const;
    double summaryClosureSize() const;
    // The box rectangle of a cell, and where it shows (moved one column
    // pitch left with the project summary hidden).
    QRectF cellRect(qint64 row, qint64 column) const;
    QRectF shownRectForCell(qint64 row, qint64 column) const;
    // Where the task's box shows; null for a task without a box.
    QRectF shownRectForTask(const VLTask *task) const;
    // The task whose box shows at the point; none there.
    VLTask *boxAtPoint(const QPointF &point) const;
    // The box style a task's box is drawn with (shared among boxes).
    VLBoxStyle *boxStyleForTask(const VLTask *task) const;
    // The size the grid needs at the current zoom.
    QSizeF contentSize() const;

    // ---- Virtual canvas ----
    // The diagram, never smaller than the widget that shows it.
    QSizeF canvasSize() const override;
    void setCanvasOrigin(const QPointF &origin) override;
    QPointF canvasOrigin() const override { return m_canvasOrigin; }
    QPointF mapToCanvas(const QPointF &widgetPoint) const { return widgetPoint + m_canvasOrigin; }
    QRectF mapRectFromCanvas(const QRectF &diagramRect) const { return diagramRect.translated(-m_canvasOrigin); }
    // The part of the diagram that shows.
    QRectF visibleCanvasRect() const;

    // ---- Drawing ----
    // The part r of the diagram, on a painter set up in diagram coordinates.
    void drawDiagramInRect(QPainter &painter, const QRectF &r);
    // While set, boxes are drawn unselected (pictures of the whole view).
    void setHideSelection(bool hide) { m_hideSelection = hide; }
    bool hidesSelection() const { return m_hideSelection; }
    // The task's box as the diagram draws it (also the magnifier's and the
    // print's).
    void drawBox(QPainter &painter, VLTask *task, const QRectF &frame, double scaleFactor, bool selected,
        bool isPrinting = false) const;
    // Half the arrowhead's height at the zoom.
    static double arrowHeadSize(double scaleFactor);
    // What the print of the diagram reads of it: the grid, the links and
    // the box painter. It follows the diagram while the diagram lives and
    // prints nothing after.
    std::shared_ptr<VLNetworkPrintSource> printSource();

    // ---- Selection ----
    // The IDs of the selected tasks.
    const std::set<qint64> &selectedBoxes() const { return m_selectedBoxes; }
    // Their rows in the plan's visible tasks.
    const std::set<qint64> &selectedRows() const { return m_selectedRows; }
    const std::set<qint64> &selectedEntries() const { return m_selectedRows; }
    QRectF selectedRect() const;
    // Opens the box format popover at the task's box (the first selected
    // box without one).
    void showBoxFormatPopoverForTask(VLTask *task = nullptr);
    VLFormatEntryPopover *formatBoxPopover() const { return m_formatBoxPopover.get(); }
    void selectBox(VLTask *task, bool extend);
    void selectFirstBox(bool extend);
    void deselectAllBoxes();
    void selectPriorVerticalBox(bool extend);
    void selectNextVerticalBox(bool extend);
    void selectPriorHorizontalBox(bool extend);
    void selectNextHorizontalBox(bool extend);
    bool canGoToPreviousItem() const;
    bool canGoToNextItem() const;
    void goToPreviousItem();
    void goToNextItem();
    void scrollBoxInView(const VLTask *task);
    // Expands a collapsed or collapses an expanded summary task.
    void toggleSummary(VLTask *summary);

    VLEntry *entryAtIndex(qint64 row) const override;
    qint64 numberOfEntries() const override;
    void unselectAll() override { deselectAllBoxes(); }
    void selectPriorEntry() override { goToPreviousItem(); }
    void selectNextEntry() override { goToNextItem(); }
    void selectEntry(const VLEntry *entry) override;
    QWidget *viewForPopover() override { return this; }
    // In the widget's coordinates, as popovers are placed.
    QRectF rectForPopover() const override { return mapRectFromCanvas(selectedRect()); }
    QRectF contentBounds() const override;
    // {"VLSelectedBoxes": the selected task IDs}.
    QVariantMap viewState() const override;
    void setViewState(const std::optional<QVariantMap> &state) override;

    // ---- Commands ----
    bool validateSelector(const char *selector, QObject *sender) const override;
    bool validateAction(const QString &action) const;
    // Runs the command when it is enabled; false for a command the diagram
    // does not know.
    bool performAction(const QString &action, int tag = 0);
    void copy();
    void paste();
    bool canPaste() const;
    QMenu *contextMenu() const { return m_contextMenu; }
    // The menu for a click at the point: none over empty space; over a box
    // that is not selected, the box is selected alone first.
    QMenu *menuForPoint(const QPointF &point);

    // ---- Find ----
    // The box texts as one searchable text, row by row, left to right; the
    // range of each task's text in it.
    QString findText() const;
    // Selects and shows the next box (after the selection, in find order)
    // whose text contains the string; false when none does.
    bool findNext(const QString &string, bool backwards = false);
    // The find bar below the diagram: shown with the search field focused;
    // typing selects the first box whose text holds the string, Return and
    // the arrows go on to the next or previous one; Escape or Done hide it.
    void showFindBar();
    void hideFindBar();
    bool isFindBarVisible() const;
    QLineEdit *findField() const;

    // ---- Drops ----
    Qt::DropAction dropActionFor(const QMimeData *data, const QPointF &point) const;
    bool performDrop(const QMimeData *data, const QPointF &point);

    // VLScrollViewDocumentView
    QWidget *vlCornerView() const override { return nullptr; }
    QWidget *vlHeaderView() const override { return nullptr; }
    QWidget *indikatorView() const override { return nullptr; }
    QWidget *auxView() const override { return nullptr; }
    QWidget *auxCornerView() const override { return nullptr; }

protected:
    // The widget's dirty rectangle: the part of the diagram at the origin.
    void drawContentInRect(QPainter &painter, const QRectF &dirtyRect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void observeDocument();
    void stopObservingDocument();
    void onDisplayConfigDidChange();
    void onEntryStyleDidChange(const VLEntry *entry);
    void updateFrameSize();
    // Repaints what shows of a part of the diagram.
    void updateCanvasRect(const QRectF &diagramRect);
    VLScrollView *enclosingScrollView() const;
    QRectF visibleRectInView() const;
    // The task with the ID, when the plan still has it.
    VLTask *taskWithId(qint64 id) const;
    // The box style for a new layout (the task's own for this view, else
    // its named style's), with the configuration's date and attention
    // settings.
    VLBoxStyle *chooseBoxStyle(const VLTask &task) const;
    const VLTaskBoxText &boxText(const VLTask *task) const;
    void rebuildLinks();
    void drawLinksInRect(QPainter &painter, const QRectF &rect) const;
    void drawSummaryClosure(QPainter &painter, const QRectF &frame, bool expanded) const;
    void updateSelectedRows();
    void selectionMoved(const QRectF &oldRect);
    void selectCell(qint64 row, qint64 column, bool extend);
    // Above the selected box, or at the pointer while the button is held.
    void showMagnifierForSelection(bool atPointer = false);
    void hideMagnifier();
    bool performArrowKey(int key, bool extend);
    // Up (-1) or down (1) to the nearest box of the next row.
    void selectVerticalBox(int direction, bool extend);
    // The cell left and right start from: the box of the highest selected
    // ID. False when there is none (after a beep without boxes, or after
    // selecting the first box without a selection).
    bool horizontalMoveStart(VLNetworkCell *cell);
    void buildToolbar();
    void buildMenus();
    std::set<qint64> selectedRowSet() const { return m_selectedRows; }
    // The task of the first selected row.
    VLTask *firstSelectedTask() const;
    qint64 insertRow(bool below) const;
    void createTask(const QString &action, int tag);

    VLDocument *m_document = nullptr;
    VLNetworkViewDisplayConfig *m_displayConfig = nullptr;
    VLNetworkViewHooks m_hooks;
    std::unique_ptr<VLNetworkLayout> m_layout;
    // The popover that edits one task's own box style, made on first use.
    std::unique_ptr<VLFormatEntryPopover> m_formatBoxPopover;
    std::vector<quint64> m_observers;
    quint64 m_localeObserver = 0;
    QPointer<VLMiniToolbarView> m_toolbarView;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_addMenu = nullptr;
    QMenu *m_linkMenu = nullptr;
    std::unique_ptr<VLTextFinderBarViewController> m_findBar;

    // The style of each placed box, and its text once built.
    std::unordered_map<const VLTask *, VLBoxStyle *> m_boxStyles;
    mutable std::unordered_map<const VLTask *, std::unique_ptr<VLTaskBoxText>> m_boxTexts;
    // Keeps the styles alive for as long as boxes point at them.
    std::vector<std::shared_ptr<VLBoxStyle>> m_heldStyles;
    // The links between placed boxes, by the top of their frames.
    struct DrawnLink {
        VLLink *link;
        const VLTask *predecessor;
        const VLTask *successor;
        QRectF frame; // unshifted
    };
    std::vector<DrawnLink> m_links;
    double m_tallestLinkHeight = 0;
    // Visible tasks and their rows at the last layout.
    std::unordered_map<const VLTask *, qint64> m_visibleRows;

    std::set<qint64> m_selectedBoxes;
    std::set<qint64> m_selectedRows;

    double m_scaleFactor = 1.0;
    bool m_indicateCriticalTasks = false;
    bool m_showDatesWithTime = false;
    qint64 m_startIndex = 1;
    QPointF m_canvasOrigin;
    bool m_hideSelection = false;
    // A press on a summary's mark: the summary, until the release.
    VLTask *m_trackedSummary = nullptr;
    QRectF m_trackedMark;
    // A press on a box: the magnifier shows once the button was held.
    int m_heldTimer = 0;

protected:
    void timerEvent(QTimerEvent *event) override;
};
