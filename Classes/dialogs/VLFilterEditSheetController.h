// The filter edit sheet: the plan's own task and resource filters, listed by
// title in two groups, and the rules of the chosen one. A rule compares a
// field with a constant or with another field of the same kind; a filter
// that asks for its values keeps no constants. Every edit goes into the
// plan's filters at once; OK makes it one undo step, Cancel puts every
// filter back as it was when the sheet opened. A filter without a rule
// cannot be left; a new rule takes the first field no rule names yet, and
// Add is off once every field has a rule.
#pragma once

#include "VLSheetController.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class VLColumnDescription;
class VLFilterDescription;
class VLFilterRuleItem;
class VLFilterRuleTableCellViewController;
class VLProject;

class VLFilterEditSheetController : public VLSheetController
{
public:
    // Nothing without a plan or a window.
    static VLFilterEditSheetController *runModalSheetWithProject(QWidget *window, VLProject *project);
    ~VLFilterEditSheetController() override;

    QListWidget *filterList() const { return m_filters; }
    VLFilterDescription *currentFilter() const { return m_currentFilter.get(); }
    // Makes the filter current; false when the current one may not be left.
    bool setCurrentFilter(const std::shared_ptr<VLFilterDescription> &filter);
    const QList<std::shared_ptr<VLColumnDescription>> &columns() const { return m_columns; }
    QList<std::shared_ptr<VLColumnDescription>> filterableColumns() const;
    qsizetype ruleCount() const { return m_rules.size(); }
    QWidget *ruleEditor(qsizetype index) const;
    QPushButton *addRuleButton() const { return m_btnAddRule; }

    bool validateRules();
    // The position, among the filterable fields, of the first field no
    // rule names (see the rules' fields in order).
    qsizetype nextFieldIndex() const;
    QString validTaskFilterName() const;
    QString validResourceFilterName() const;
    void addFilter(bool task);
    void removeFilter();
    // A new rule on the next free field, below the editor (none: at the end).
    void addRule(VLFilterRuleTableCellViewController *after = nullptr);
    void removeRule(VLFilterRuleTableCellViewController *editor);

private:
    VLFilterEditSheetController(QWidget *window, VLProject *project);
    void reloadData();
    void initSheet();
    void updateAddButtons();
    void titleEdited(QListWidgetItem *item);
    bool validateSheet() override;
    void applySheet() override;
    void sheetDidEnd(int code) override;

    VLProject *m_project;
    QList<std::shared_ptr<VLFilterDescription>> m_snapshot;
    QList<std::shared_ptr<VLColumnDescription>> m_columns;
    std::shared_ptr<VLFilterDescription> m_currentFilter;
    QList<VLFilterRuleTableCellViewController *> m_rules;
    QListWidget *m_filters;
    QToolButton *m_btnAddFilter;
    QPushButton *m_btnRemoveFilter;
    QComboBox *m_options;
    QPushButton *m_btnAddRule;
    QWidget *m_rulesPane;
    QVBoxLayout *m_rulesLayout;
    QCheckBox *m_showSummaries;
    QCheckBox *m_needsParamEntry;
    bool m_initializing = false;
};
