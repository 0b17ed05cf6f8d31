// The container of one view of a plan in the document window (task sheet,
// Gantt chart, tracking Gantt, usage views, resource sheet, network
// diagram). It builds and lays out its parts (VLContentClientView): a table
// on the left and, in the chart views, the partner chart or usage grid on
// the right that follows the table's rows. It is the one object through
// which the window reaches the view as a whole: its parts, its selection,
// whether a cell is being edited, the state to restore, and its picture for
// the preview, the image and the PDF export.
//
// A view switch makes a new content view (create() with the configuration);
// it then hears, in this order: viewWillShow, viewDidShow,
// documentDidFinishLoading; later any number of displayConfigDidChange,
// selectionDidChange, setViewState, viewState, abortEditing, inEditing and
// image or PDF requests; last viewWillHide, then its destruction.
#pragma once

#include "VLContentClientView.h"
#include "VLContentViewHost.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVariantMap>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class VLBarView;
class VLContentClientView;
class VLContentViewDisplayConfig;
class VLDocument;
class VLEntry;
class VLGridView;
class VLImageExportView;
class VLMiniToolbarView;
class VLPrintView;
class VLProject;
class VLScrollView;
class VLSplitView;

// The keys of a view-state dictionary that the content views write; the
// parts' own keys (the grid's selection) are merged in after them.
inline constexpr const char *VLLeftViewScrollPosKey = "VLLeftViewScrollPos";
inline constexpr const char *VLRightViewScrollPosKey = "VLRightViewScrollPos";
inline constexpr const char *VLSplitterPosKey = "VLSplitterPos";
inline constexpr const char *VLActiveViewKey = "VLActiveView";

class VLContentView : public QWidget, public VLContentViewHost
{
public:
    VLContentView(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config,
                  QWidget *parent = nullptr);
    ~VLContentView() override;

    // The content view the configuration's viewClass() names, built with the
    // frame; a configuration without a content view class gets none.
    static VLContentView *create(const QRect &frame, VLDocument *document, VLContentViewDisplayConfig *config);

    // A fixed name per class ("VLTaskGantt" ...); empty here.
    virtual QString viewName() const { return QString(); }
    VLDocument *document() const { return m_document; }
    VLProject *project() const;
    VLContentViewDisplayConfig *displayConfig() const { return m_displayConfig; }

    // ---- Parts (none here) ----
    // The table whose cells the format inspector edits.
    virtual VLGridView *gridView() const { return nullptr; }
    virtual VLBarView *barView() const { return nullptr; }
    // The timeline header above the chart or usage grid.
    virtual QWidget *timelineView() const { return nullptr; }
    // The main part (the table, or the diagram); the window gives it the
    // focus.
    virtual VLContentClientView *leftView() const { return nullptr; }
    // The partner beside the table.
    virtual VLContentClientView *rightView() const { return nullptr; }
    virtual VLSplitView *splitView() const { return nullptr; }
    // The part that last took the focus; none before any did.
    VLContentClientView *activeView() const { return m_activeView; }
    // The former active part hears willChangeActiveView() first (not when
    // the same part is set again).
    void setActiveView(QWidget *view) override;
    // A part's selection moved: the document's restorable state is stale.
    void selectionDidChange(QWidget *view) override;

    // The bounds less the mini-toolbar strip at the top.
    QRect contentRect() const;
    double scaleFactor() const { return m_scaleFactor; }
    virtual void setScaleFactor(double factor) { m_scaleFactor = factor; }

    // ---- Lifecycle hooks (nothing here) ----
    virtual void documentDidFinishLoading() {}
    virtual void viewWillShow() {}
    virtual void viewDidShow() {}
    virtual void viewWillHide() {}
    virtual void willShowPrintPreview() {}
    // A new print view of this view's kind over its parts, for the preview
    // and the print commands; none for a view that does not print.
    virtual std::unique_ptr<VLPrintView> printView();
    virtual void abortEditing() {}
    // A setting of the view's configuration changed; changedValue names it
    // where the notification says which.
    virtual void displayConfigDidChange(const QString &) {}
    virtual bool viewCanHide() const { return true; }
    virtual bool inEditing() const { return false; }

    // ---- Forwarded to the active part ----
    VLEntry *entryAtIndex(qint64 row) const;
    void selectEntry(const VLEntry *entry);
    void selectPriorEntry();
    void selectNextEntry();
    std::set<qint64> selectedRows() const;
    std::set<qint64> selectedCells() const;
    std::set<qint64> selectedCols() const;
    QWidget *viewForPopover() const;
    QRectF rectForPopover() const;

    // ---- Forwarded to the left part: the entries commands act on ----
    // The entries the table shows (its empty rows not counted).
    qint64 numberOfEntries() const;
    qint64 rowIndexForInsertTasks() const;
    // Rows of the selected entries, in row order; rows without an entry are
    // left out. The task, resource and assignment rows are those of them
    // whose entry is of that kind.
    std::set<qint64> selectedEntries() const;
    std::set<qint64> selectedTasks() const;
    std::set<qint64> selectedResources() const;
    std::set<qint64> selectedAssignments() const;

    // ---- Summary-graph area (none here) ----
    virtual bool hasAuxView() const { return false; }
    virtual bool isAuxViewVisible() const { return false; }
    virtual void showAuxView() {}
    virtual void hideAuxView() {}

    // ---- View state ----
    // Where the user left the view: VLViewNameKey and the keys above, then
    // the parts' own entries. Empty here.
    virtual QVariantMap viewState() const { return QVariantMap(); }
    // Brings back what the present keys say; the rest stays as it is.
    virtual void setViewState(const QVariantMap &) {}
    // A point as the view state keeps it (the window state archives it):
    // "{x, y}". Reading takes that text or a point; none for anything else.
    static QString stringFromPoint(const QPoint &point);
    static std::optional<QPoint> pointFromVariant(const QVariant &value);

    // ---- Pictures ----
    // The picture of the whole view made by an image export view over the
    // view's parts (the table with the chart or usage grid beside it, or the
    // diagram), cut to the maximum size (0 in a dimension: no limit), handed
    // to work; false, without calling work, for a view without parts.
    virtual bool withImageExportView(const QSizeF &maxSize, const std::function<bool(VLImageExportView &)> &work);
    // That picture as a bitmap; a null image for a view without one.
    virtual QImage imageRepresentationWithMaxSize(const QSizeF &maxSize);
    // The same as a one-page PDF without a size limit; empty for a view
    // without one.
    virtual QByteArray pdfRepresentation();
    // What the view shows on screen; a null image when there is nothing.
    QImage imageRepresentationOfVisibleArea();

    // ---- Commands the view answers itself ----
    // The new task, milestone and resource commands: a new entry above the
    // first selected one (after the last without a selection), as one undo
    // step, selected with its name ready to type. The recurring task opens
    // the recurring task sheet. False when the view has no such command.
    virtual bool tryToPerform(const QString &action, int tag);
    // The window's dialogs for the table's commands that need one
    // ("createNewRecurringTask", "editNotes" ...), with the command's tag.
    using SheetHandler = std::function<void(const QString &action, int tag)>;
    void setSheetHandler(const SheetHandler &handler);
    // A double click on a row: the inspector of the entry type.
    using InspectorHandler = std::function<void(const QString &entryType)>;
    void setInspectorHandler(const InspectorHandler &handler);

protected:
    void paintEvent(QPaintEvent *event) override;
    // The fill behind the parts.
    virtual QColor backgroundColor() const;
    // Hands wheel zooms and pinches over any part on to the window's content
    // area (the window zooms); call after the parts are made.
    void passZoomOn();
    // The visible origin of a scroll view's content.
    static QPoint visibleOrigin(const VLScrollView *scrollView);
    // Scrolls the content to the point unless it shows there already, now
    // and once more when the events waiting now are handled (after a
    // restored window's layout).
    static void scrollToOrigin(VLScrollView *scrollView, const QVariant &point);
    // The grid bound to the document and this view's configuration, then
    // loaded; beforeReload wires its partner first.
    void bindGrid(VLGridView *grid, const std::function<void()> &beforeReload = {});
    // The bar a part shows in the strip above it: an entry table's own mini
    // toolbar where it has one, else the part's.
    static VLMiniToolbarView *toolbarOfPart(VLContentClientView *part);
    // Enables the buttons of that bar as the part validates them.
    static void validateToolbarOfPart(VLContentClientView *part);

private:
    // Selects the entry's row in the table and opens its name for typing.
    void editNameOfEntry(const VLEntry *entry);
    void observeDisplayConfig();

    VLDocument *m_document;
    VLContentViewDisplayConfig *m_displayConfig;
    QPointer<VLContentClientView> m_activeView;
    SheetHandler m_sheetHandler;
    double m_scaleFactor = 1;
};
