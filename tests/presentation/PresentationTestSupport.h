// What the presentation tests share: the tests' own plan opened into a
// document of its own as an imported file is, a check of an item model's
// consistency (QAbstractItemModelTester) whose complaints fail the test, and a
// grid that shows a sheet's rows the way the task and resource tables do.
#pragma once

#include "FixturePlan.h"
#include "VLDocument.h"
#include "VLDocumentSignals.h"
#include "VLError.h"
#include "VLGridView.h"
#include "VLGridViewDisplayConfig.h"
#include "VLProject.h"
#include "VLPresentation.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLSheetItemModel.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QStringList>
#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <memory>

struct PresentationPlan {
    VLDocument document;
    VLUndoManager undoManager;
    std::unique_ptr<VLProject> project = std::make_unique<VLProject>(&document, &undoManager);
    // Shows the plan; made after it and gone before it.
    std::unique_ptr<VLPresentation> presentation = std::make_unique<VLPresentation>(*project);
    bool loaded = false;
    std::unique_ptr<VLDocumentSignals> documentSignals;

    PresentationPlan()
    {
        VLError error;
        loaded = VLProjectFiles::loadXMLFile(*project, fixturePlanXML(), &error);
        undoManager.removeAllActions();
    }
    // The document's facade, made on first use as a window showing the
    // document makes it.
    VLDocumentSignals *facade()
    {
        if (!documentSignals)
            documentSignals = std::make_unique<VLDocumentSignals>(&document);
        return documentSignals.get();
    }
    // The end of the event-loop pass a user's command runs in: its undo step
    // closes.
    void endCommand() { undoManager.runLoopPassEnded(); }
    VLTask *task(const char *name) const
    {
        for (const auto &task : project->tasks()) {
            if (task->name() == QLatin1String(name))
                return task.get();
        }
        return nullptr;
    }
};

// Runs QAbstractItemModelTester over the model for as long as it lives; what
// the tester finds wrong is collected and fails the test at the end.
class ModelConsistency
{
public:
    explicit ModelConsistency(QAbstractItemModel *model)
    {
        s_complaints.clear();
        m_previous = qInstallMessageHandler(&ModelConsistency::handler);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelConsistency()
    {
        m_tester.reset();
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(s_complaints.isEmpty()) << s_complaints.join(QLatin1Char('\n')).toStdString();
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtDebugMsg && context.category && QLatin1String(context.category) == QLatin1String("qt.modeltest"))
            s_complaints.append(message);
    }
    static inline QStringList s_complaints;
    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

// A sheet of the plan as its model, under the consistency check.
struct OpenSheet {
    PresentationPlan plan;
    VLSheetItemModel model;
    ModelConsistency consistency;

    explicit OpenSheet(const QString &viewName)
        : model(plan.facade(), viewName)
        , consistency(&model)
    {
    }
    VLProject *project() const { return plan.project.get(); }
};

// A grid showing the rows of a sheet, the plan's visible tasks or resources,
// with the columns of the view's current table.
class SheetTestGrid : public VLGridView
{
public:
    SheetTestGrid(VLDocument *document, const QString &viewName)
    {
        setDocument(document);
        setDisplayConfig(dynamic_cast<VLGridViewDisplayConfig *>(
            VLPresentation::of(*project()).displayConfigForViewWithName(viewName)));
        reloadData();
    }
    void reloadData() override
    {
        std::vector<VLRowInfo> &rows = mutableRowInfos();
        rows.clear();
        VLProject *plan = project();
        const bool resources = displayConfig() && displayConfig()->filterType() == VLResourceFilterType;
        if (plan && resources) {
            for (const auto &resource : plan->visibleResources())
                rows.push_back(makeRowInfoForEntry(resource.get(), rows.size()));
        } else if (plan) {
            for (const auto &task : plan->visibleTasks())
                rows.push_back(makeRowInfoForEntry(task.get(), rows.size()));
        }
        VLGridView::reloadData();
    }
};

// The rows of the model as the texts of their cells, tab-separated.
inline QStringList modelRowTexts(const QAbstractItemModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells.append(model.index(row, column).data().toString());
        rows.append(cells.join(QLatin1Char('\t')));
    }
    return rows;
}

inline int columnOf(const VLSheetItemModel &model, const QString &identifier)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal, VLSheetItemModel::ColumnIdentifierRole).toString() == identifier)
            return column;
    }
    return -1;
}
