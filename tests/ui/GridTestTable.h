// A grid that shows the visible tasks of a project the way the task table
// does: one row per task of the current view, then the empty rows. The grid
// tests drive it through a real plan.
#pragma once

#include "FixturePlan.h"
#include "VLError.h"
#include "VLGridView.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLProjectFiles.h"
#include "VLTask.h"
#include "VLTextGridCell.h"
#include "VLUndoManager.h"

#include <memory>

class GridTestTable : public VLGridView
{
public:
    using VLGridView::VLGridView;
    using VLGridView::makeRowInfoForEntry;

    int reloadCount = 0;

    // Binds the grid as a window does once a document has been read.
    void showDocument(VLDocument *document)
    {
        setDocument(document);
        // The view shows the plan at the zoom the test gave the grid (binding
        // takes the view's zoom), quietly as a view made at that zoom.
        VLProject *project = this->project();
        if (auto *config = project
                ? dynamic_cast<VLGridViewDisplayConfig *>(VLPresentation::of(*project).currentConfig())
                : nullptr) {
            const bool registerUndo = config->registerUndo();
            const bool notify = config->notify();
            config->setRegisterUndo(false);
            config->setNotify(false);
            config->setScaleFactor(scaleFactor());
            config->setRegisterUndo(registerUndo);
            config->setNotify(notify);
        }
        documentDidFinishLoading();
    }

    void reloadData() override
    {
        ++reloadCount;
        std::vector<VLRowInfo> &rows = mutableRowInfos();
        rows.clear();
        if (VLProject *project = this->project()) {
            for (const auto &task : project->visibleTasks())
                rows.push_back(makeRowInfoForEntry(task.get(), rows.size()));
        }
        for (qint64 i = 0; i < emptyRowCount; ++i)
            rows.push_back(makeEmptyRowInfo(rows.size()));
        VLGridView::reloadData();
    }
    // Test access to the selection the selection model will drive.
    void selectRows(const VLGridIndexSet &rows) { m_selectedRows = rows; }
    void selectCells(const VLGridIndexSet &cells) { m_selectedCells = cells; }
    void selectCols(const VLGridIndexSet &cols) { m_selectedCols = cols; }
    // Rows of the given scaled heights, without entries.
    void setRowHeights(const QList<quint32> &heights)
    {
        std::vector<VLRowInfo> &rows = mutableRowInfos();
        rows.clear();
        for (const quint32 height : heights) {
            VLRowInfo info = makeEmptyRowInfo(rows.size());
            info.setRowHeight(height);
            info.setScaledRowHeight(height);
            rows.push_back(info);
        }
        VLGridView::reloadData();
    }
};

// The tests' own plan (FixturePlan.h), opened into a document of its own as
// an imported file is.
struct GridTestPlan {
    VLPlanDocument document;
    VLUndoManager &undoManager = document.undoManager();
    VLProject *const project = &document.plan();

    GridTestPlan()
    {
        VLError error;
        loaded = VLProjectFiles::loadXMLFile(*project, fixturePlanXML(), &error);
    }
    bool loaded = false;
};
