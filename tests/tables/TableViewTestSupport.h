// An entry table of the tests on the tests' own plan (FixturePlan.h): it
// shows the visible tasks as the task table does, drives its partner through
// the reload protocol, and sits in a scroll view offscreen. A recording
// partner writes down every call the table makes, in order.
#pragma once

#include "FixturePlan.h"
#include "VLError.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLScrollView.h"
#include "VLTableView.h"
#include "VLTableViewPartner.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLUndoManager.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class TestTableView : public VLTableView
{
public:
    using VLTableView::VLTableView;
    using VLTableView::execColumnDrag;

    int reloadCount = 0;
    // Replaces the real drag of moved columns when set.
    std::function<void(QDrag *)> columnDrag;

    void showDocument(VLDocument *document)
    {
        setDocument(document);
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
        VLProject *project = this->project();
        const qint64 count = project ? project->visibleTasks().size() : 0;
        partnerWillReloadWithCount(count, true);
        if (project) {
            for (const auto &task : project->visibleTasks()) {
                rows.push_back(makeRowInfoForEntry(task.get(), rows.size()));
                partnerDidProcessRow(qint64(rows.size()) - 1);
            }
        }
        for (qint64 i = 0; i < emptyRowCount; ++i)
            rows.push_back(makeEmptyRowInfo(rows.size()));
        VLTableView::reloadData();
        partnerDidReload();
    }

    QString entryIdIdentifier() const override { return VLTaskId; }

protected:
    void execColumnDrag(QDrag *drag) override
    {
        if (columnDrag)
            columnDrag(drag);
        else
            VLTableView::execColumnDrag(drag);
    }
};

// Writes down the calls; answers as the Gantt bar view does, with knobs.
class RecordingPartner : public QWidget, public VLTableViewPartner
{
public:
    QStringList calls;
    double factor = 1;
    double unscaledHeader = 40;
    qint64 focused = -1;
    // Added to the unscaled height asked for in tableRowHeightWillChange.
    double extraHeight = 0;
    bool wantsSelectionPath = false;

    void setScaleFactor(double f) override
    {
        factor = f;
        calls << QStringLiteral("setScaleFactor %1").arg(f);
    }
    double scaleFactor() const override { return factor; }
    double headerHeight() const override { return unscaledHeader; }
    double scaledHeaderHeight() const override { return std::floor(unscaledHeader * factor); }
    double scaledDefaultRowHeightForRowHeight(double h) override
    {
        calls << QStringLiteral("scaledDefaultRowHeight %1").arg(h);
        return h + 4;
    }
    void scrollEntryAtRowIntoView(qint64 row) override { calls << QStringLiteral("scrollEntry %1").arg(row); }
    qint64 focusedRow() const override { return focused; }
    double tableRowHeightWillChange(double h, qint64 row) override
    {
        calls << QStringLiteral("heightWillChange %1 %2").arg(h).arg(row);
        return h + extraHeight;
    }
    double scaledRowHeightForRowHeight(double h, qint64 row) override
    {
        calls << QStringLiteral("scaledRowHeight %1 %2").arg(h).arg(row);
        return std::ceil(h * factor);
    }
    void tableRowHeightDidChange(double h, qint64 row) override
    {
        calls << QStringLiteral("heightDidChange %1 %2").arg(h).arg(row);
    }
    void tableRowHeightChangedFromHeight(double from, double to, double amount, qint64 row) override
    {
        calls << QStringLiteral("heightChanged %1 %2 %3 %4").arg(from).arg(to).arg(amount).arg(row);
    }
    double getScaledMinimumLineHeight(qint64 row) override
    {
        calls << QStringLiteral("minimumLineHeight %1").arg(row);
        return 7;
    }
    void tableViewSelectionMovedFromRect(const QRectF &, const QRectF &) override { calls << QStringLiteral("selectionMoved"); }
    bool needsSelectionPathUpdate() const override { return wantsSelectionPath; }
    void updateSelectionPath() override { calls << QStringLiteral("updateSelectionPath"); }
    void tableViewDidUnselectAll() override { calls << QStringLiteral("didUnselectAll"); }
    void tableViewWillReloadDataWithCount(qint64 count) override { calls << QStringLiteral("willReload %1").arg(count); }
    void tableDidProcessRowData(VLRowInfo *, qint64 row) override { calls << QStringLiteral("row %1").arg(row); }
    void tableViewDidReloadData() override { calls << QStringLiteral("didReload"); }

    QStringList callsStartingWith(const QString &prefix) const { return calls.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix))); }
};

// The tests' plan in a document, the table in a scroll view offscreen.
struct TableFixture {
    VLPlanDocument document;
    VLProject *const project = &document.plan();
    VLScrollView scrollView;
    TestTableView *table = new TestTableView;
    bool loaded = false;

    explicit TableFixture(QSize size = QSize(700, 420))
    {
        VLError error;
        loaded = VLProjectFiles::loadXMLFile(*project, fixturePlanXML(), &error);
        table->showDocument(&document);
        scrollView.resize(size);
        scrollView.setDocumentView(table);
        scrollView.show();
    }
    VLUndoManager &undoManager() { return document.undoManager(); }
    VLGridViewDisplayConfig *config() const { return table->displayConfig(); }
    QStringList columnIdentifiers() const
    {
        QStringList identifiers;
        const auto columns = config()->columnsForTableWithName(config()->currentTableName());
        for (const auto &column : columns.value_or(VLGridViewDisplayConfig::ColumnList()))
            identifiers << column->identifier();
        return identifiers;
    }
    QWidget *header() const { return table->vlHeaderView(); }
    QWidget *indicator() const { return table->indikatorView(); }
    // Ends the undo group of the present event, as the run loop does.
    void endEvent() { undoManager().runLoopPassEnded(); }
};
