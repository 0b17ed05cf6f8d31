// The popover of a task or resource summary graph beside the Gantt chart,
// opened from the graph legend: the graph's title, whether it sums up a
// summary task or a resource and which, the time unit of its values, whether
// it covers the whole plan or the timeline's range, and its value rows (the
// usage column plotted, the operation, bars/line/numbers, labels, colour).
// Every change is written at once through the graph's and the values' own
// setters, one undo step each; the views and this popover follow the
// graph's notifications. A graph keeps at least one value.
#pragma once

#include "VLPopoverDelegate.h"

#include <QtCore/QList>
#include <QtCore/QRectF>

#include <memory>

class QButtonGroup;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class VLColumnDescription;
class VLDeleteingTableView;
class VLPopover;
class VLResource;
class VLSummaryGraph;
class VLTask;

class VLSummaryGraphPropsController : private VLPopoverDelegate
{
public:
    static VLSummaryGraphPropsController &sharedController();

    void showRelativeToRect(const QRectF &rect, QWidget *view, VLSummaryGraph *graph);
    // Closes when an edit of the title can end (it is written first).
    void hidePopover();
    bool popoverVisible() const;
    VLPopover *popover() const { return m_popover; }
    VLSummaryGraph *currentGraph() const { return m_graph.get(); }

    void initControls();
    void onTitleChanged();
    void onSummaryTypeChanged();
    void onSummaryTaskChanged();
    void onRessourceChanged();
    void onUnitsChanged();
    void onRangeChanged();
    void onBtnAddValueClicked();
    void onBtnRemoveValueClicked();
    void onBtnDoneClicked();

    // The position of the usage column in the value pop-up (the separator
    // counts), or -1.
    int indexForColumnDesc(const std::shared_ptr<VLColumnDescription> &column) const;
    // The pop-up's columns by position; none at the separator.
    const QList<std::shared_ptr<VLColumnDescription>> &columnItems() const { return m_columnItems; }

    QLineEdit *titleField() const { return m_edtTitle; }
    QRadioButton *taskRadio() const { return m_rbTypeTask; }
    QRadioButton *resourceRadio() const { return m_rbTypeResource; }
    QComboBox *summaryTaskPopUp() const { return m_pbSummaryTask; }
    QComboBox *resourcePopUp() const { return m_pbResource; }
    QComboBox *unitsPopUp() const { return m_pbUnits; }
    QRadioButton *wholeProjectRadio() const { return m_rbWholeProject; }
    QRadioButton *timelineRangeRadio() const { return m_rbTimelineRange; }
    VLDeleteingTableView *valuesTable() const { return m_tableValues; }
    QFrame *valuesSeparator() const { return m_tableValuesSeparator; }
    QPushButton *addButton() const { return m_btnAddValue; }
    QPushButton *removeButton() const { return m_btnRemoveValue; }
    QPushButton *doneButton() const { return m_btnDone; }
    QWidget *view() const { return m_view; }

private:
    class ValuesModel;
    class ValuesDelegate;
    class TableCommands;

    VLSummaryGraphPropsController();
    void buildView();
    void updateSummaryTaskList();
    void updateResourceList();
    void updateRemoveButton();
    void updateSeparator();
    void reloadTable();
    void selectRow(int row);
    void startObserving();
    void stopObserving();
    // Writes a typed title; false while the field keeps an edit.
    bool endEditing();
    bool popoverShouldClose(VLPopover *popover) override;
    void popoverDidClose(VLPopover *popover) override;

    QWidget *m_view = nullptr;
    VLPopover *m_popover = nullptr;
    QLineEdit *m_edtTitle = nullptr;
    QRadioButton *m_rbTypeTask = nullptr;
    QRadioButton *m_rbTypeResource = nullptr;
    QComboBox *m_pbSummaryTask = nullptr;
    QComboBox *m_pbResource = nullptr;
    QComboBox *m_pbUnits = nullptr;
    QRadioButton *m_rbWholeProject = nullptr;
    QRadioButton *m_rbTimelineRange = nullptr;
    VLDeleteingTableView *m_tableValues = nullptr;
    QFrame *m_tableValuesSeparator = nullptr;
    QPushButton *m_btnAddValue = nullptr;
    QPushButton *m_btnRemoveValue = nullptr;
    QPushButton *m_btnDone = nullptr;
    ValuesModel *m_model = nullptr;
    std::unique_ptr<TableCommands> m_tableCommands;

    std::shared_ptr<VLSummaryGraph> m_graph;
    QList<std::shared_ptr<VLColumnDescription>> m_columnItems;
    QList<VLTask *> m_summaryTasks;
    QList<VLResource *> m_resources;
    bool m_filling = false;
    bool m_observing = false;
};
