// Rows of "field — operator — value" rules with buttons that add a rule
// below a row or remove it, above them the choice whether all or any of the
// rules must hold. The editor hands out what it shows as a plain value that
// filters can store and evaluate.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;
class VLPredicateEditorRow;

// A field the rules may name. filterDataType: a VLFilterDataType code (None:
// not offered; Text to DecimalNumber typed, Date, Flag, and the list types
// TaskType, ConstraintType, ResourceType and CostAccrual).
struct VLPredicateColumn {
    QString identifier;
    QString caption;
    int filterDataType = 0;
};

// operatorCode: a VLFilterRuleItem::Operator code. value: invalid while there
// is none; text (a QString) for the typed types, a QDate for Date, a bool for
// Flag and the index of the chosen title for the list types.
struct VLPredicateRule {
    QString columnIdentifier;
    int operatorCode = 0;
    QVariant value;
    bool operator==(const VLPredicateRule &) const = default;
};

struct VLPredicate {
    bool matchAll = true;
    QList<VLPredicateRule> rules;
    bool operator==(const VLPredicate &) const = default;
};

class VLPredicateEditor : public QWidget
{
public:
    explicit VLPredicateEditor(QWidget *parent = nullptr);
    ~VLPredicateEditor() override;

    // The fields offered, in this order; those of data type 0 are left out.
    // Rules on fields that are no longer offered move to the first one.
    void setColumns(const QList<VLPredicateColumn> &columns);
    const QList<VLPredicateColumn> &columns() const { return m_columns; }

    VLPredicate predicate() const;
    // An empty rule list shows one fresh rule: the editor always has one.
    void setPredicate(const VLPredicate &predicate);
    // Runs after every change the user makes.
    void setAction(std::function<void()> action) { m_action = std::move(action); }

    int rowCount() const { return int(m_rows.size()); }
    // A fresh rule below the row (-1: at the top): the first field, its first
    // operator, no value.
    void addRow(int after);
    // The last rule stays: an empty predicate is not a filter.
    void removeRow(int row);

    // Operator codes offered for a data type, in menu order; none for flags.
    static QList<int> operatorsForDataType(int filterDataType);
    static QString operatorTitle(int operatorCode);
    // Titles of the values of the list types (TaskType to CostAccrual), by index.
    static QStringList valueTitlesForDataType(int filterDataType);

    // The editors of a row, for keyboard focus and for tests.
    QComboBox *optionPopUp() const { return m_optionPopUp; }
    QComboBox *fieldPopUp(int row) const;
    QComboBox *operatorPopUp(int row) const;
    QWidget *valueEditor(int row) const;
    QAbstractButton *addButton(int row) const;
    QAbstractButton *removeButton(int row) const;

private:
    friend class VLPredicateEditorRow;
    void insertRow(int position, const VLPredicateRule &rule);
    void rowDidChange();
    void updateRows();
    int rowIndex(const VLPredicateEditorRow *row) const;
    const VLPredicateColumn *column(const QString &identifier) const;
    QList<VLPredicateColumn> offeredColumns() const;

    QList<VLPredicateColumn> m_columns;
    QList<VLPredicateEditorRow *> m_rows;
    QComboBox *m_optionPopUp = nullptr;
    std::function<void()> m_action;
    bool m_loading = false;
};
