// The Gantt bar view beside a task table on a real plan, offscreen, for the
// bar view's tests and its screenshot program. The table is a small entry
// table of the plan's visible tasks that reloads through the partner
// protocol as the task table does: the partner hears the count, lends the
// default row height, scales every row's height, then hears each row and
// the end.
#pragma once

#include "VLBarView.h"
#include "VLError.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLRowInfo.h"
#include "VLScrollView.h"
#include "VLTableView.h"
#include "VLTableViewPartner.h"
#include "VLTask.h"

#include <QtCore/QFile>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QWidget>

#include <memory>

class BarViewTestTable : public VLTableView
{
public:
    void reloadData() override
    {
        VLProject *plan = project();
        std::vector<VLRowInfo> &infos = mutableRowInfos();
        infos.clear();
        if (!plan) {
            VLTableView::reloadData();
            return;
        }
        const auto &tasks = plan->visibleTasks();
        partnerWillReloadWithCount(qint64(tasks.size()), true);
        quint64 index = 0;
        for (const auto &task : tasks) {
            VLRowInfo info = makeRowInfoForEntry(task.get(), index++);
            info.setIsBarViewVisible(partnerView() != nullptr);
            infos.push_back(info);
        }
        if (VLTableViewPartner *partner = partnerView()) {
            for (qint64 row = 0; row < qint64(infos.size()); ++row) {
                VLRowInfo &info = infos[size_t(row)];
                info.setScaledRowHeight(quint32(partner->scaledRowHeightForRowHeight(info.rowHeight(), row)));
            }
        }
        updateRowHints();
        for (qint64 row = 0; row < qint64(tasks.size()); ++row)
            partnerDidProcessRow(row);
        VLTableView::reloadData();
        partnerDidReload();
    }
};

// A window with the table on the left and the chart on the right, each in
// its scroll view, on the Gantt view of the plan.
struct BarViewTestWindow {
    VLPlanDocument document;
    VLProject &project = document.plan();
    VLGanttViewDisplayConfig *config = nullptr;
    std::unique_ptr<QWidget> window;
    BarViewTestTable *table = nullptr;
    VLBarView *bars = nullptr;
    VLScrollView *tableScroll = nullptr;
    VLScrollView *chartScroll = nullptr;

    // False (with the reason) when the plan cannot be read.
    bool open(const QByteArray &xml, const QString &viewName, QString *failure)
    {
        VLError error;
        if (!VLProjectFiles::loadXMLFile(project, xml, &error)) {
            *failure = error.failureReason();
            return false;
        }
        document.presentation().setCurrentViewName(viewName);
        config = dynamic_cast<VLGanttViewDisplayConfig *>(document.presentation().currentConfig());
        if (!config) {
            *failure = QStringLiteral("the view is no Gantt view");
            return false;
        }
        window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        tableScroll = new VLScrollView;
        chartScroll = new VLScrollView;
        layout->addWidget(tableScroll, 1);
        layout->addWidget(chartScroll, 2);
        table = new BarViewTestTable;
        bars = new VLBarView;
        // As the content view wires them: the table's document, the
        // partner, the chart's document, then its table.
        table->setDocument(&document);
        table->setDisplayConfig(config);
        table->setPartnerView(bars);
        bars->setDocument(&document);
        bars->setTableView(table);
        tableScroll->setDocumentView(table);
        chartScroll->setDocumentView(bars);
        window->resize(1100, 520);
        window->show();
        table->reloadData();
        return true;
    }

    bool openFile(const QString &path, const QString &viewName, QString *failure)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *failure = QStringLiteral("cannot read ") + path;
            return false;
        }
        return open(file.readAll(), viewName, failure);
    }

    qint64 rowOfTaskNamed(const QString &name) const
    {
        for (qint64 row = 0; row < table->entryCount(); ++row) {
            if (const VLTask *task = bars->taskAtRow(row); task && task->name() == name)
                return row;
        }
        return -1;
    }
};
