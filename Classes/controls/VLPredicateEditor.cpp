#include "VLPredicateEditor.h"

#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLFilterRuleItem.h"
#include "VLLocalizedString.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString predicateEditorText(const char *key)
{
    return VLStringTables::localizedString(QStringLiteral("VLFilterEditSheetStrings"), QString::fromLatin1(key));
}

// Pages of a row's value stack, by the kind of value the field holds.
enum PredicateValuePage { PredicateTextPage, PredicateDatePage, PredicateFlagPage, PredicateListPage, PredicateNoPage };

PredicateValuePage predicateValuePage(int filterDataType)
{
    switch (VLFilterDataType(filterDataType)) {
    case VLFilterDataType::Text:
    case VLFilterDataType::Duration:
    case VLFilterDataType::Work:
    case VLFilterDataType::WholeNumber:
    case VLFilterDataType::DecimalNumber:
        return PredicateTextPage;
    case VLFilterDataType::Date:
        return PredicateDatePage;
    case VLFilterDataType::Flag:
        return PredicateFlagPage;
    case VLFilterDataType::TaskType:
    case VLFilterDataType::ConstraintType:
    case VLFilterDataType::ResourceType:
    case VLFilterDataType::CostAccrual:
        return PredicateListPage;
    case VLFilterDataType::None:
        break;
    }
    return PredicateNoPage;
}

// The value titles of the list types, from TaskType on, in the order of their stored indexes.
const QList<QList<const char *>> &predicateListValueKeys()
{
    static const QList<QList<const char *>> keys = {
        {"VLFixedUnits", "VLFixedDuration", "VLFixedWork"},
        {"VLAsSoonAsPossible", "VLAsLateAsPossible", "VLMustStartOn", "VLMustFinishOn", "VLStartNoEarlierThan",
         "VLStartNoLaterThan", "VLFinishNoEarlierThan", "VLFinishNoLaterThan"},
        {"VLResourceTypeMaterial", "VLResourceTypeWork", "VLResourceTypeCost"},
        {"VLCostAccrualStart", "VLCostAccrualProrated", "VLCostAccrualEnd"},
    };
    return keys;
}

} // namespace

class VLPredicateEditorRow : public QWidget
{
public:
    VLPredicateEditorRow(VLPredicateEditor *editor)
        : m_editor(editor)
    {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_field = new QComboBox;
        m_operator = new QComboBox;
        m_field->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        m_operator->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // A flag rule has no operator; its value still lines up with the others.
        QSizePolicy operatorPolicy = m_operator->sizePolicy();
        operatorPolicy.setRetainSizeWhenHidden(true);
        m_operator->setSizePolicy(operatorPolicy);
        m_values = new QStackedWidget;
        m_text = new QLineEdit;
        m_date = new QDateEdit;
        m_date->setCalendarPopup(true);
        m_flag = new QCheckBox;
        m_list = new QComboBox;
        for (QWidget *page : std::initializer_list<QWidget *>{m_text, m_date, m_flag, m_list, new QWidget})
            m_values->addWidget(page);
        m_remove = new QToolButton;
        m_remove->setText(QStringLiteral("\u2212"));
        m_remove->setToolTip(predicateEditorText("RemoveRuleTooltip"));
        m_add = new QToolButton;
        m_add->setText(QStringLiteral("+"));
        m_add->setToolTip(predicateEditorText("AddRuleTooltip"));
        layout->addWidget(m_field);
        layout->addWidget(m_operator);
        layout->addWidget(m_values, 1);
        layout->addWidget(m_remove);
        layout->addWidget(m_add);

        connect(m_field, &QComboBox::activated, this, [this] { fieldDidChange(); });
        connect(m_operator, &QComboBox::activated, this, [this] { m_editor->rowDidChange(); });
        connect(m_text, &QLineEdit::textEdited, this, [this] { m_editor->rowDidChange(); });
        connect(m_date, &QDateEdit::dateChanged, this, [this] { m_editor->rowDidChange(); });
        connect(m_flag, &QCheckBox::toggled, this, [this] { m_editor->rowDidChange(); });
        connect(m_list, &QComboBox::activated, this, [this] { m_editor->rowDidChange(); });
        connect(m_add, &QToolButton::clicked, this, [this] { m_editor->addRow(m_editor->rowIndex(this)); });
        connect(m_remove, &QToolButton::clicked, this, [this] { m_editor->removeRow(m_editor->rowIndex(this)); });
    }

    void fillFields(const QList<VLPredicateColumn> &columns)
    {
        m_field->clear();
        for (const VLPredicateColumn &column : columns)
            m_field->addItem(column.caption, column.identifier);
    }

    // Shows a rule; a rule on a field that is not offered moves to the first.
    void load(const VLPredicateRule &rule)
    {
        int fieldIndex = m_field->findData(rule.columnIdentifier);
        VLPredicateRule shown = rule;
        if (fieldIndex < 0) {
            fieldIndex = m_field->count() > 0 ? 0 : -1;
            shown = VLPredicateRule{m_field->itemData(fieldIndex).toString(), VLFilterRuleItem::IsEqual, QVariant()};
        }
        m_field->setCurrentIndex(fieldIndex);
        showEditorsFor(shown);
    }

    VLPredicateRule rule() const
    {
        VLPredicateRule rule;
        rule.columnIdentifier = m_field->currentData().toString();
        rule.operatorCode = m_operator->count() > 0 ? m_operator->currentData().toInt() : int(VLFilterRuleItem::IsEqual);
        switch (predicateValuePage(dataType())) {
        case PredicateTextPage:
            if (!m_text->text().isEmpty())
                rule.value = m_text->text();
            break;
        case PredicateDatePage:
            rule.value = m_date->date();
            break;
        case PredicateFlagPage:
            rule.value = m_flag->isChecked();
            break;
        case PredicateListPage:
            if (m_list->currentIndex() >= 0)
                rule.value = m_list->currentIndex();
            break;
        case PredicateNoPage:
            break;
        }
        return rule;
    }

    int dataType() const
    {
        const VLPredicateColumn *column = m_editor->column(m_field->currentData().toString());
        return column ? column->filterDataType : int(VLFilterDataType::None);
    }

    QComboBox *m_field;
    QComboBox *m_operator;
    QStackedWidget *m_values;
    QLineEdit *m_text;
    QDateEdit *m_date;
    QCheckBox *m_flag;
    QComboBox *m_list;
    QToolButton *m_remove;
    QToolButton *m_add;

private:
    void showEditorsFor(const VLPredicateRule &rule)
    {
        const QSignalBlocker blockDate(m_date);
        const QSignalBlocker blockFlag(m_flag);
        const int type = dataType();
        m_operator->clear();
        for (int code : VLPredicateEditor::operatorsForDataType(type))
            m_operator->addItem(VLPredicateEditor::operatorTitle(code), code);
        m_operator->setCurrentIndex(std::max(0, m_operator->findData(rule.operatorCode)));
        m_operator->setVisible(m_operator->count() > 0);
        const PredicateValuePage page = predicateValuePage(type);
        m_values->setCurrentIndex(page);
        m_text->setText(page == PredicateTextPage ? rule.value.toString() : QString());
        m_date->setDate(page == PredicateDatePage && rule.value.toDate().isValid() ? rule.value.toDate()
                                                                                   : QDate::currentDate());
        // A new flag rule asks for the flag to be set.
        m_flag->setChecked(page != PredicateFlagPage || !rule.value.isValid() || rule.value.toBool());
        m_list->clear();
        m_list->addItems(VLPredicateEditor::valueTitlesForDataType(type));
        m_list->setCurrentIndex(page == PredicateListPage && rule.value.isValid() ? rule.value.toInt() : -1);
    }

    void fieldDidChange()
    {
        showEditorsFor(VLPredicateRule{m_field->currentData().toString(), VLFilterRuleItem::IsEqual, QVariant()});
        // The value editor takes the keyboard, so typing goes on at once.
        if (m_values->currentWidget())
            m_values->currentWidget()->setFocus(Qt::OtherFocusReason);
        m_editor->updateRows();
        m_editor->rowDidChange();
    }

    VLPredicateEditor *m_editor;
};

VLPredicateEditor::VLPredicateEditor(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    m_optionPopUp = new QComboBox;
    m_optionPopUp->addItem(predicateEditorText("All"));
    m_optionPopUp->addItem(predicateEditorText("Any"));
    header->addWidget(m_optionPopUp);
    header->addWidget(new QLabel(predicateEditorText("LabelOfTheFollowingAreTrue")));
    header->addStretch(1);
    layout->addLayout(header);
    connect(m_optionPopUp, &QComboBox::activated, this, [this] { rowDidChange(); });
    insertRow(0, VLPredicateRule());
}

VLPredicateEditor::~VLPredicateEditor() = default;

QList<int> VLPredicateEditor::operatorsForDataType(int filterDataType)
{
    using Rule = VLFilterRuleItem;
    static const QList<int> equality{Rule::IsEqual, Rule::IsNotEqual};
    static const QList<int> text{Rule::IsEqual, Rule::IsNotEqual, Rule::BeginsWith, Rule::Contains};
    static const QList<int> ordered{Rule::IsEqual,    Rule::IsNotEqual,         Rule::IsGreaterThan,
                                    Rule::IsGreaterThanOrEqualTo, Rule::IsLessThan, Rule::IsLessThanOrEqualTo};
    switch (predicateValuePage(filterDataType)) {
    case PredicateTextPage:
        return VLFilterDataType(filterDataType) == VLFilterDataType::Text ? text : ordered;
    case PredicateDatePage:
        return ordered;
    case PredicateListPage:
        return equality;
    case PredicateFlagPage:
    case PredicateNoPage:
        break;
    }
    return {};
}

QString VLPredicateEditor::operatorTitle(int operatorCode)
{
    switch (VLFilterRuleItem::Operator(operatorCode)) {
    case VLFilterRuleItem::IsEqual:
        return predicateEditorText("OperatorIsEqual");
    case VLFilterRuleItem::IsNotEqual:
        return predicateEditorText("OperatorIsNotEqual");
    case VLFilterRuleItem::IsGreaterThan:
        return predicateEditorText("OperatorIsGreatherThan");
    case VLFilterRuleItem::IsGreaterThanOrEqualTo:
        return predicateEditorText("OperatorIsGreatherThanOrEqualTo");
    case VLFilterRuleItem::IsLessThan:
        return predicateEditorText("OperatorIsLessThan");
    case VLFilterRuleItem::IsLessThanOrEqualTo:
        return predicateEditorText("OperatorIsLessThanOrEqualTo");
    case VLFilterRuleItem::BeginsWith:
        return predicateEditorText("OperatorBeginsWith");
    case VLFilterRuleItem::Contains:
        return predicateEditorText("OperatorContains");
    }
    return QString();
}

QStringList VLPredicateEditor::valueTitlesForDataType(int filterDataType)
{
    QStringList titles;
    if (predicateValuePage(filterDataType) != PredicateListPage)
        return titles;
    for (const char *key : predicateListValueKeys()[filterDataType - int(VLFilterDataType::TaskType)])
        titles.append(VLStandardText(QString::fromLatin1(key)));
    return titles;
}

QList<VLPredicateColumn> VLPredicateEditor::offeredColumns() const
{
    QList<VLPredicateColumn> offered;
    for (const VLPredicateColumn &column : m_columns) {
        if (VLFilterDataType(column.filterDataType) != VLFilterDataType::None)
            offered.append(column);
    }
    return offered;
}

const VLPredicateColumn *VLPredicateEditor::column(const QString &identifier) const
{
    for (const VLPredicateColumn &column : m_columns) {
        if (column.identifier == identifier && VLFilterDataType(column.filterDataType) != VLFilterDataType::None)
            return &column;
    }
    return nullptr;
}

void VLPredicateEditor::setColumns(const QList<VLPredicateColumn> &columns)
{
    const VLPredicate shown = predicate();
    m_columns = columns;
    setPredicate(shown);
}

VLPredicate VLPredicateEditor::predicate() const
{
    VLPredicate predicate;
    predicate.matchAll = m_optionPopUp->currentIndex() != 1;
    for (const VLPredicateEditorRow *row : m_rows)
        predicate.rules.append(row->rule());
    return predicate;
}

void VLPredicateEditor::setPredicate(const VLPredicate &predicate)
{
    const QScopedValueRollback loading(m_loading, true);
    m_optionPopUp->setCurrentIndex(predicate.matchAll ? 0 : 1);
    while (!m_rows.isEmpty())
        delete m_rows.takeLast();
    for (const VLPredicateRule &rule : predicate.rules)
        insertRow(rowCount(), rule);
    if (m_rows.isEmpty())
        insertRow(0, VLPredicateRule());
}

void VLPredicateEditor::insertRow(int position, const VLPredicateRule &rule)
{
    auto *row = new VLPredicateEditorRow(this);
    row->fillFields(offeredColumns());
    row->load(rule);
    // The header row comes first in the layout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(position + 1, row);
    m_rows.insert(position, row);
    updateRows();
}

void VLPredicateEditor::addRow(int after)
{
    const int position = std::clamp(after + 1, 0, rowCount());
    insertRow(position, VLPredicateRule());
    m_rows[position]->m_field->setFocus(Qt::OtherFocusReason);
    rowDidChange();
}

void VLPredicateEditor::removeRow(int row)
{
    if (row < 0 || row >= rowCount() || rowCount() == 1)
        return;
    VLPredicateEditorRow *removed = m_rows.takeAt(row);
    // The focus stays in the rules rather than falling out of the editor.
    const bool hadFocus = removed->isAncestorOf(QApplication::focusWidget());
    removed->deleteLater();
    removed->hide();
    updateRows();
    if (hadFocus)
        m_rows[std::min(row, rowCount() - 1)]->m_field->setFocus(Qt::OtherFocusReason);
    rowDidChange();
}

void VLPredicateEditor::updateRows()
{
    // The pop-ups of all rows share their widths, so the columns line up.
    int fieldWidth = 0;
    int operatorWidth = 0;
    for (VLPredicateEditorRow *row : m_rows) {
        fieldWidth = std::max(fieldWidth, row->m_field->sizeHint().width());
        operatorWidth = std::max(operatorWidth, row->m_operator->sizeHint().width());
    }
    // Tab follows the rows as shown, also through rows inserted in between.
    QWidget *previous = m_optionPopUp;
    for (VLPredicateEditorRow *row : m_rows) {
        row->m_field->setMinimumWidth(fieldWidth);
        row->m_operator->setMinimumWidth(operatorWidth);
        row->m_remove->setEnabled(rowCount() > 1);
        for (QWidget *next : std::initializer_list<QWidget *>{row->m_field, row->m_operator, row->m_text, row->m_date,
                                                              row->m_flag, row->m_list, row->m_remove, row->m_add}) {
            QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }
}

void VLPredicateEditor::rowDidChange()
{
    if (!m_loading && m_action)
        m_action();
}

int VLPredicateEditor::rowIndex(const VLPredicateEditorRow *row) const
{
    return int(m_rows.indexOf(row));
}

QComboBox *VLPredicateEditor::fieldPopUp(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[row]->m_field : nullptr;
}

QComboBox *VLPredicateEditor::operatorPopUp(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[row]->m_operator : nullptr;
}

QWidget *VLPredicateEditor::valueEditor(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[row]->m_values->currentWidget() : nullptr;
}

QAbstractButton *VLPredicateEditor::addButton(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[row]->m_add : nullptr;
}

QAbstractButton *VLPredicateEditor::removeButton(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[row]->m_remove : nullptr;
}
