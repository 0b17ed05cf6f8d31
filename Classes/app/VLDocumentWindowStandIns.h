// What the document window shows until the views and panels of later
// subsystems exist, each named a stand-in so that those subsystems replace
// it:
// - VLContentViewStandIn: the hooks the window needs of a content view, a
//   stand-in until the content view base exists;
// - VLTableContentViewStandIn: the current view's table shown by the grid,
//   bound to the view's display configuration; a stand-in until the task
//   sheet, Gantt, usage and resource views exist. A view without tables (the
//   network diagram) shows its name over an empty page;
// - VLPanelPageStandIn: a named page of a side panel, a stand-in until the
//   navigation pages, inspectors and libraries exist.
#pragma once

#include "VLContainerChildView.h"
#include "VLEntry.h"

#include <QtCore/QVariantMap>
#include <QtWidgets/QWidget>

#include <set>

class QLabel;
class VLContentViewDisplayConfig;
class VLDocument;
class VLEntry;
class VLGridView;
class VLScrollView;


class VLContentViewStandIn : public QWidget
{
public:
    explicit VLContentViewStandIn(VLContentViewDisplayConfig *config, QWidget *parent = nullptr);

    VLContentViewDisplayConfig *displayConfig() const { return m_config; }

    // Told by the content layout view around installing and removing it.
    virtual void viewWillHide() {}
    virtual void viewWillShow() {}
    virtual void viewDidShow() {}
    // The plan is read: the view binds to it and shows it.
    virtual void documentDidFinishLoading() {}
    virtual void abortEditing() {}
    // The part that takes the focus when the view is shown.
    virtual QWidget *leftView() const { return const_cast<VLContentViewStandIn *>(this); }
    // The grid or chart that last had the focus.
    virtual QWidget *activeView() const { return leftView(); }
    // The view's state for undo and the window state: at least its name
    // under VLViewNameKey.
    virtual QVariantMap viewState() const;
    virtual void setViewState(const QVariantMap &) {}
    virtual void selectEntry(const VLEntry *) {}
    // Whether the view has an area below its chart for summary graphs.
    virtual bool hasAuxView() const { return false; }

    // ---- What the window's commands ask of the view ----
    // Rows of the selected tasks (none outside a task view) and of all
    // selected entries, in row order; rows without an entry are left out.
    virtual std::set<qint64> selectedTasks() const { return {}; }
    virtual std::set<qint64> selectedEntries() const { return {}; }
    virtual VLEntry *entryAtIndex(qint64) const { return nullptr; }
    // The entries the view shows.
    virtual qint64 numberOfEntries() const { return 0; }
    // Whether a cell of the view is being edited.
    virtual bool inEditing() const { return false; }
    // The view's timeline, which takes the timeline commands; none: no view
    // has one yet.
    virtual QWidget *timelineView() const { return nullptr; }
    // Runs a command the view answers itself (the new-entry commands, and
    // the timeline commands in a view with a timeline); false when the view
    // has no such command.
    virtual bool tryToPerform(const QString &, int) { return false; }

private:
    VLContentViewDisplayConfig *m_config;
};

class VLTableContentViewStandIn : public VLContentViewStandIn
{
public:
    VLTableContentViewStandIn(VLDocument *document, VLContentViewDisplayConfig *config, QWidget *parent = nullptr);
    ~VLTableContentViewStandIn() override;

    void documentDidFinishLoading() override;
    void abortEditing() override;
    QWidget *leftView() const override;
    QVariantMap viewState() const override;
    void setViewState(const QVariantMap &state) override;
    void selectEntry(const VLEntry *entry) override;
    std::set<qint64> selectedTasks() const override;
    std::set<qint64> selectedEntries() const override;
    VLEntry *entryAtIndex(qint64 row) const override;
    qint64 numberOfEntries() const override;
    bool inEditing() const override;
    // The new task, milestone and resource commands: a new entry above the
    // first selected one (behind the last without a selection), as one undo
    // step, selected with its name ready to type. The recurring task opens
    // the recurring task sheet.
    bool tryToPerform(const QString &action, int tag) override;

    // None for a view without tables.
    VLGridView *grid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Selects the entry's row and opens its name for typing.
    void editNameOfEntry(const VLEntry *entry);

    VLDocument *m_document;
    VLGridView *m_grid = nullptr;
    VLScrollView *m_scrollView = nullptr;
    QLabel *m_placeholder = nullptr;
};

class VLPanelPageStandIn : public VLContainerChildView
{
public:
    // The page's tab shows one of these drawn silhouettes.
    enum class Glyph { Views, Messages, Project, Entry, Format, Resources, Styles, Columns };

    // The title names the page in its tab's tool tip and over the page.
    VLPanelPageStandIn(const QString &title, Glyph glyph, QWidget *parent = nullptr);
    // The silhouette as the tab bar tints it, at 16 points and twice that.
    static QIcon glyphIcon(Glyph glyph);

    QString title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};
