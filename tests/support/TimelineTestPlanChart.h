// The fixture of the timeline header's tests and of the timescale popovers'
// tests: the tests' plan in its Gantt view under the test chart's header.
#pragma once

#include "FixturePlan.h"
#include "TimelineTestChart.h"
#include "VLError.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLTimelineClientDisplayConfig.h"
#include "VLUndoManager.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

// The tests' plan (FixturePlan.h) in its Gantt view, with the chart and its
// header showing: where the header's and the timescale popovers' tests start.
struct TimelineTestPlanChart {
    VLPlanDocument document;
    VLProject &project = document.plan();
    VLUndoManager &undoManager = document.undoManager();
    VLTimelineClientDisplayConfig *config = nullptr;
    std::unique_ptr<TimelineTestChartView> chartView;
    VLTimelineHeaderView *header = nullptr;

    // False, with the reason, when the plan or its Gantt view is missing.
    bool openChart(QString *failure)
    {
        VLError error;
        if (!VLProjectFiles::loadXMLFile(project, fixturePlanXML(), &error)) {
            *failure = error.failureReason();
            return false;
        }
        document.presentation().setCurrentViewName(VLTaskGanttViewName);
        config = dynamic_cast<VLTimelineClientDisplayConfig *>(document.presentation().currentConfig());
        if (!config) {
            *failure = QStringLiteral("the Gantt view has no timeline");
            return false;
        }
        chartView = std::make_unique<TimelineTestChartView>();
        header = chartView->header();
        header->setDocument(&document);
        chartView->scrollView.show();
        endEvent();
        return true;
    }
    void closeChart()
    {
        if (header)
            header->setDocument(nullptr);
        chartView.reset();
    }
    // The end of the user's event: the undo group closes.
    void endEvent() { undoManager.runLoopPassEnded(); }
    // Chooses the item of the header's context menu.
    void trigger(const QString &item)
    {
        QAction *action = header->contextMenu()->findChild<QAction *>(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        action->trigger();
        endEvent();
    }
};
