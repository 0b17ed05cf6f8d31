// The filter parameters sheet: a filter that asks for its values when it is
// applied lists its rules that compare with a constant, each with the field,
// the operator and an editor for the value. OK keeps the values for the
// filter and the current view and makes the filter the view's filter; an
// empty or unreadable value is refused beside its editor.
#pragma once

#include "VLSheetController.h"

#include <memory>

class VLFilterDescription;
class VLFilterRuleItem;
class VLProject;

class VLFilterParamSheetController : public VLSheetController
{
public:
    // Nothing without a plan, a filter or a window.
    static VLFilterParamSheetController *runModalSheetWithProject(
        QWidget *window, VLProject *project, std::shared_ptr<VLFilterDescription> filter);

    // The text of an operator for a field of the data type.
    static QString stringForOperator(qint32 op, qint32 dataType);
    // The editor of the value of the rule's row (n from 0), or none.
    QWidget *valueEditor(qsizetype row) const;
    qsizetype rowCount() const { return m_rows.size(); }

private:
    struct Row {
        std::shared_ptr<VLFilterRuleItem> rule;
        qint32 dataType = 0;
        QWidget *editor = nullptr;
    };

    VLFilterParamSheetController(QWidget *window, VLProject *project, std::shared_ptr<VLFilterDescription> filter);
    QWidget *makeEditor(const Row &row);
    // The value the row's editor holds; false and the reason when it is
    // empty or cannot be read.
    bool readValue(const Row &row, QVariant *value, QString *refusal) const;
    bool validateSheet() override;
    void applySheet() override;

    VLProject *m_project;
    std::shared_ptr<VLFilterDescription> m_filter;
    QList<Row> m_rows;
    QList<QVariant> m_values;
};
