#include "VLFilterEditSheetController.h"

#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLErrorPopover.h"
#include "VLFilterDescription.h"
#include "VLFilterRuleItem.h"
#include "VLGridColumn.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanFormatters.h"
#include "VLPredicateEditor.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLTask.h"
#include "VLUndoManager.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

const QString filterEditStrings = QStringLiteral("VLFilterEditSheetStrings");
// The list's data role of a filter row's filter name.
constexpr int filterNameRole = Qt::UserRole + 1;
constexpr int filterTaskRole = Qt::UserRole + 2;

QString filterEditText(const char *key)
{
    return VLLocalizedString(filterEditStrings, QString::fromLatin1(key));
}

// The value editors of a rule, by the kind of its field.
enum FilterValuePage { TextPage, DatePage, FlagPage, ListPage, FieldPage, NoValuePage };

FilterValuePage pageForDataType(qint32 type)
{
    if (type >= 1 && type <= 5)
        return TextPage;
    if (type == 6)
        return DatePage;
    if (type == 7)
        return FlagPage;
    if (type >= 8 && type <= 11)
        return ListPage;
    return NoValuePage;
}

} // namespace

// The editor of one rule: field, operator, whether the value is a constant
// or another field, and the value.
class VLFilterRuleTableCellViewController : public QWidget
{
public:
    VLFilterRuleTableCellViewController(VLFilterEditSheetController *sheet, VLProject *project,
        std::shared_ptr<VLFilterRuleItem> rule, bool needsParamEntry)
        : m_sheet(sheet)
        , m_project(project)
        , m_rule(std::move(rule))
        , m_needsParamEntry(needsParamEntry)
    {
        setObjectName(QStringLiteral("filterRule"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        m_field = new QComboBox;
        m_field->setObjectName(QStringLiteral("field"));
        m_operator = new QComboBox;
        m_operator->setObjectName(QStringLiteral("operator"));
        m_valueType = new QComboBox;
        m_valueType->setObjectName(QStringLiteral("valueType"));
        m_valueType->addItem(filterEditText("ValueTypeConstant"));
        m_valueType->addItem(filterEditText("ValueTypeFieldValue"));
        m_values = new QStackedWidget;
        m_text = new QLineEdit;
        m_text->setObjectName(QStringLiteral("textValue"));
        m_date = new VLDatePicker;
        m_date->setObjectName(QStringLiteral("dateValue"));
        m_flag = new QCheckBox;
        m_flag->setObjectName(QStringLiteral("flagValue"));
        m_list = new QComboBox;
        m_list->setObjectName(QStringLiteral("listValue"));
        m_valueField = new QComboBox;
        m_valueField->setObjectName(QStringLiteral("valueField"));
        for (QWidget *page : { static_cast<QWidget *>(m_text), static_cast<QWidget *>(m_date),
                 static_cast<QWidget *>(m_flag), static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_valueField),
                 new QWidget })
            m_values->addWidget(page);
        m_remove = new QPushButton(QStringLiteral("−"));
        m_remove->setObjectName(QStringLiteral("removeRule"));
        m_remove->setToolTip(filterEditText("RemoveRuleTooltip"));
        m_remove->setAccessibleName(filterEditText("RemoveRuleTooltip"));
        m_add = new QPushButton(QStringLiteral("+"));
        m_add->setObjectName(QStringLiteral("addRule"));
        m_add->setToolTip(filterEditText("AddRuleTooltip"));
        m_add->setAccessibleName(filterEditText("AddRuleTooltip"));
        for (QPushButton *button : { m_remove, m_add })
            button->setFixedWidth(28);
        m_field->setAccessibleName(filterEditText("FieldLabel"));
        m_operator->setAccessibleName(filterEditText("OperatorLabel"));
        m_valueType->setAccessibleName(filterEditText("ValueTypeLabel"));
        m_values->setMinimumWidth(150);
        m_field->setMinimumWidth(150);
        m_field->setMaximumWidth(200);
        layout->addWidget(m_field);
        layout->addWidget(m_operator);
        layout->addWidget(m_valueType);
        layout->addWidget(m_values, 1);
        layout->addWidget(m_remove);
        layout->addWidget(m_add);
        for (const auto &column : m_sheet->filterableColumns())
            m_field->addItem(column->caption(), column->identifier());

        connect(m_field, &QComboBox::activated, this, [this] { fieldChanged(); });
        connect(m_operator, &QComboBox::activated, this,
            [this] { m_rule->setOperator(m_operator->currentData().toInt()); });
        connect(m_valueType, &QComboBox::activated, this, [this](int index) { valueTypeChanged(index); });
        connect(m_text, &QLineEdit::editingFinished, this, [this] { textChanged(); });
        m_date->setValueChangedHandler([this] {
            if (!m_filling)
                m_rule->setValue(m_date->objectValue().toDateTime());
        });
        connect(m_flag, &QCheckBox::toggled, this, [this](bool on) {
            if (!m_filling)
                m_rule->setValue(on);
        });
        connect(m_list, &QComboBox::activated, this, [this](int index) { m_rule->setValue(index); });
        connect(m_valueField, &QComboBox::activated, this,
            [this] { m_rule->setValue(VLFilterRuleItem::columnValue(m_valueField->currentData().toString())); });
        connect(m_remove, &QPushButton::clicked, this, [this] { m_sheet->removeRule(this); });
        connect(m_add, &QPushButton::clicked, this, [this] { m_sheet->addRule(this); });
        updateValues();
    }

    VLFilterRuleItem *rule() const { return m_rule.get(); }
    int selectedFieldIndex() const { return m_field->currentIndex(); }
    QPushButton *addButton() const { return m_add; }
    // A value typed but not readable: the reason, else empty.
    QString refusal() const { return m_refusal; }
    QLineEdit *textEditor() const { return m_text; }

private:
    qint32 dataType() const
    {
        for (const auto &column : m_sheet->columns())
            if (column->identifier() == m_rule->columnIdentifier())
                return column->filterDataType();
        return 0;
    }

    void fillValueFields(qint32 type)
    {
        m_valueField->clear();
        for (const auto &column : m_sheet->columns())
            if (column->filterDataType() == type)
                m_valueField->addItem(column->caption(), column->identifier());
    }

    void showEditors(qint32 type)
    {
        m_operator->clear();
        for (int code : VLPredicateEditor::operatorsForDataType(type))
            m_operator->addItem(VLPredicateEditor::operatorTitle(code), code);
        m_operator->setVisible(m_operator->count() > 0);
        const FilterValuePage page = pageForDataType(type);
        m_valueType->setVisible(page == TextPage || page == DatePage);
        m_list->clear();
        m_list->addItems(VLPredicateEditor::valueTitlesForDataType(type));
        fillValueFields(type);
        m_values->setCurrentIndex(page);
    }

    // Shows the rule in the editors.
    void updateValues()
    {
        m_filling = true;
        m_field->setCurrentIndex(m_field->findData(m_rule->columnIdentifier()));
        const qint32 type = dataType();
        showEditors(type);
        m_text->clear();
        m_date->setObjectValue(QVariant());
        m_date->setDefaultDate(dateFromVLDateTime(stripTime(m_project->currentDate())));
        m_flag->setChecked(true);
        m_operator->setCurrentIndex(std::max(0, m_operator->findData(m_rule->op())));
        const FilterValuePage page = pageForDataType(type);
        if ((page == TextPage || page == DatePage) && m_rule->valueIsColumn()) {
            m_valueType->setCurrentIndex(1);
            m_values->setCurrentIndex(FieldPage);
            m_valueField->setCurrentIndex(
                m_valueField->findData(m_rule->value().value<VLFilterColumnReference>().identifier));
        } else {
            m_valueType->setCurrentIndex(0);
            // A filter that asks for its values keeps no constant.
            if (m_needsParamEntry && page != ListPage && page != FlagPage)
                m_rule->setValue(QVariant());
            const QVariant value = m_rule->value();
            if (page == TextPage && value.isValid() && !value.isNull())
                m_text->setText(value.toString());
            else if (page == DatePage && value.toDateTime().isValid())
                m_date->setObjectValue(value.toDateTime());
            else if (page == FlagPage)
                m_flag->setChecked(!value.isValid() || value.toBool());
            else if (page == ListPage)
                m_list->setCurrentIndex(value.isValid() ? value.toInt() : -1);
            m_text->setEnabled(!m_needsParamEntry);
            m_date->setEnabled(!m_needsParamEntry);
        }
        m_filling = false;
    }

    void fieldChanged()
    {
        m_rule->setColumnIdentifier(m_field->currentData().toString());
        m_rule->setOperator(0);
        m_rule->setValue(QVariant());
        m_refusal.clear();
        if (pageForDataType(dataType()) == FlagPage)
            m_rule->setValue(true);
        updateValues();
        if (QWidget *editor = m_values->currentWidget())
            editor->setFocus(Qt::OtherFocusReason);
    }

    void valueTypeChanged(int index)
    {
        m_rule->setValue(QVariant());
        m_refusal.clear();
        if (index == 1) {
            m_values->setCurrentIndex(FieldPage);
            m_valueField->setCurrentIndex(0);
            if (m_valueField->count() > 0)
                m_rule->setValue(VLFilterRuleItem::columnValue(m_valueField->currentData().toString()));
        } else {
            m_values->setCurrentIndex(pageForDataType(dataType()));
        }
    }

    // A typed constant, normalised as the field reads it; text the field
    // cannot read is not stored and is refused.
    void textChanged()
    {
        if (m_filling)
            return;
        m_refusal.clear();
        const QString typed = m_text->text().trimmed();
        const qint32 type = dataType();
        if (typed.isEmpty()) {
            m_rule->setValue(QVariant());
            return;
        }
        switch (type) {
        case 2:
        case 3: {
            if (!VLTask::isDurationText(typed)) {
                m_refusal = VLLocalizedString(VLErrorStringTable, QStringLiteral("DurationTextNotValid"));
                break;
            }
            VLDurationFormat format = m_project->options().durationFormat();
            const QString normal = type == 2
                ? VLTask::durationStringValue(VLTask::durationFromStringValue(typed, &format, m_project), format, m_project)
                : VLTask::workStringValue(VLTask::workFromStringValue(typed, m_project), m_project);
            m_rule->setValue(normal);
            m_text->setText(normal);
            break;
        }
        case 4:
        case 5: {
            const VLICUNumberFormat *format = type == 4 ? m_project->formatters().sharedIntegerNumberFormatter()
                                                        : m_project->formatters().sharedDezimalNumberFormatter();
            int consumed = 0;
            const std::optional<double> number = format ? format->parse(typed, &consumed) : std::nullopt;
            if (!number || consumed != typed.size() || !std::isfinite(*number)) {
                m_refusal = VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotNumber"));
                break;
            }
            m_rule->setValue(type == 4 ? QVariant(qint64(*number)) : QVariant(*number));
            break;
        }
        default:
            m_rule->setValue(typed);
            break;
        }
        if (!m_refusal.isEmpty())
            VLErrorPopover::showRelativeToRect(m_text->rect(), m_text, m_refusal);
    }

    VLFilterEditSheetController *m_sheet;
    VLProject *m_project;
    std::shared_ptr<VLFilterRuleItem> m_rule;
    bool m_needsParamEntry;
    bool m_filling = false;
    QString m_refusal;
    QComboBox *m_field;
    QComboBox *m_operator;
    QComboBox *m_valueType;
    QStackedWidget *m_values;
    QLineEdit *m_text;
    VLDatePicker *m_date;
    QCheckBox *m_flag;
    QComboBox *m_list;
    QComboBox *m_valueField;
    QPushButton *m_remove;
    QPushButton *m_add;
};

VLFilterEditSheetController *VLFilterEditSheetController::runModalSheetWithProject(QWidget *window, VLProject *project)
{
    if (!window || !project)
        return nullptr;
    auto *sheet = new VLFilterEditSheetController(window, project);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLFilterEditSheetController::VLFilterEditSheetController(QWidget *window, VLProject *project)
    : VLSheetController(window, QStringLiteral("VLFilterEditSheet"), filterEditStrings)
    , m_project(project)
    , m_filters(new QListWidget)
    , m_btnAddFilter(new QToolButton)
    , m_btnRemoveFilter(new QPushButton(QStringLiteral("−")))
    , m_options(new QComboBox)
    , m_btnAddRule(new QPushButton(QStringLiteral("+")))
    , m_rulesPane(new QWidget)
    , m_rulesLayout(new QVBoxLayout(m_rulesPane))
    , m_showSummaries(new QCheckBox(localized(QStringLiteral("ShowSummaries"))))
    , m_needsParamEntry(new QCheckBox(localized(QStringLiteral("NeedsParamEntry"))))
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    // What the sheet changes goes back on Cancel, and is the undo step of OK.
    for (const VLProject::VLFilterMap *map : { &std::as_const(*project).taskFilters(), &std::as_const(*project).resourceFilters() })
        for (const auto &filter : *map)
            m_snapshot.append(filter->copy());

    m_filters->setObjectName(QStringLiteral("filters"));
    m_filters->setAccessibleName(localized(QStringLiteral("SheetTitle")));
    m_filters->setFixedWidth(200);
    m_filters->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_btnAddFilter->setObjectName(QStringLiteral("addFilter"));
    m_btnAddFilter->setText(QStringLiteral("+"));
    m_btnAddFilter->setToolTip(localized(QStringLiteral("AddFilterTooltip")));
    m_btnAddFilter->setAccessibleName(localized(QStringLiteral("AddFilterTooltip")));
    m_btnAddFilter->setPopupMode(QToolButton::InstantPopup);
    auto *addMenu = new QMenu(m_btnAddFilter);
    QAction *addTask = addMenu->addAction(localized(QStringLiteral("AddTaskFilter")));
    addTask->setObjectName(QStringLiteral("addTaskFilter"));
    QAction *addResource = addMenu->addAction(localized(QStringLiteral("AddResourceFilter")));
    addResource->setObjectName(QStringLiteral("addResourceFilter"));
    m_btnAddFilter->setMenu(addMenu);
    m_btnRemoveFilter->setObjectName(QStringLiteral("removeFilter"));
    m_btnRemoveFilter->setToolTip(localized(QStringLiteral("RemoveFilterTooltip")));
    m_btnRemoveFilter->setAccessibleName(localized(QStringLiteral("RemoveFilterTooltip")));
    m_btnRemoveFilter->setFixedWidth(28);
    m_options->setObjectName(QStringLiteral("options"));
    m_options->addItem(localized(QStringLiteral("All")));
    m_options->addItem(localized(QStringLiteral("Any")));
    m_options->setAccessibleName(localized(QStringLiteral("LabelOfTheFollowingAreTrue")));
    m_btnAddRule->setObjectName(QStringLiteral("addRuleAtEnd"));
    m_btnAddRule->setToolTip(localized(QStringLiteral("AddRuleTooltip")));
    m_btnAddRule->setAccessibleName(localized(QStringLiteral("AddRuleTooltip")));
    m_btnAddRule->setFixedWidth(28);
    m_showSummaries->setObjectName(QStringLiteral("showSummaries"));
    m_needsParamEntry->setObjectName(QStringLiteral("needsParamEntry"));

    auto *left = new QVBoxLayout;
    left->addWidget(m_filters, 1);
    auto *leftButtons = new QHBoxLayout;
    leftButtons->addWidget(m_btnAddFilter);
    leftButtons->addWidget(m_btnRemoveFilter);
    leftButtons->addStretch(1);
    left->addLayout(leftButtons);
    auto *right = new QVBoxLayout;
    auto *optionsRow = new QHBoxLayout;
    optionsRow->addWidget(m_options);
    optionsRow->addWidget(new QLabel(localized(QStringLiteral("LabelOfTheFollowingAreTrue"))), 1);
    optionsRow->addWidget(m_btnAddRule);
    right->addLayout(optionsRow);
    m_rulesLayout->setContentsMargins(0, 0, 0, 0);
    m_rulesLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(m_rulesPane);
    scroll->setWidgetResizable(true);
    // The rules grow downwards only: every control of a row stays in view.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumSize(700, 220);
    right->addWidget(scroll, 1);
    right->addWidget(m_showSummaries);
    right->addWidget(m_needsParamEntry);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    contentLayout()->addLayout(columns);

    connect(addTask, &QAction::triggered, this, [this] { addFilter(true); });
    connect(addResource, &QAction::triggered, this, [this] { addFilter(false); });
    connect(m_btnRemoveFilter, &QPushButton::clicked, this, [this] { removeFilter(); });
    connect(m_btnAddRule, &QPushButton::clicked, this, [this] { addRule(); });
    connect(m_options, &QComboBox::activated, this, [this](int index) {
        if (m_currentFilter)
            m_currentFilter->setFilterOption(index);
    });
    connect(m_showSummaries, &QCheckBox::toggled, this, [this](bool on) {
        if (m_currentFilter && !m_initializing)
            m_currentFilter->setShowSummaries(on);
    });
    connect(m_needsParamEntry, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_currentFilter || m_initializing)
            return;
        m_currentFilter->setNeedsParamEntry(on);
        // The rules' value fields follow at once: a filter that asks keeps
        // no constants to type.
        acceptInput();
        initSheet();
    });
    connect(m_filters, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current, QListWidgetItem *previous) {
        if (m_initializing)
            return;
        acceptInput();
        std::shared_ptr<VLFilterDescription> filter;
        if (current) {
            const VLProject::VLFilterMap &map = current->data(filterTaskRole).toBool() ? m_project->taskFilters()
                                                                                        : m_project->resourceFilters();
            filter = map.value(current->data(filterNameRole).toString());
        }
        // A filter without a rule may not be left.
        if (!setCurrentFilter(filter)) {
            m_initializing = true;
            m_filters->setCurrentItem(previous);
            m_initializing = false;
        }
    });
    connect(m_filters, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { titleEdited(item); });

    reloadData();
    for (int row = 0; row < m_filters->count(); ++row) {
        if (!m_filters->item(row)->data(filterNameRole).toString().isEmpty()) {
            m_filters->setCurrentRow(row);
            break;
        }
    }
    initSheet();
}

VLFilterEditSheetController::~VLFilterEditSheetController() = default;

QList<std::shared_ptr<VLColumnDescription>> VLFilterEditSheetController::filterableColumns() const
{
    QList<std::shared_ptr<VLColumnDescription>> offered;
    for (const auto &column : m_columns)
        if (column->filterDataType() != 0)
            offered.append(column);
    return offered;
}

QWidget *VLFilterEditSheetController::ruleEditor(qsizetype index) const
{
    return index >= 0 && index < m_rules.size() ? m_rules.at(index) : nullptr;
}

void VLFilterEditSheetController::reloadData()
{
    m_initializing = true;
    m_filters->clear();
    const auto addGroup = [this](const char *caption, const VLProject::VLFilterMap &map, bool task) {
        auto *heading = new QListWidgetItem(localized(QString::fromLatin1(caption)), m_filters);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setFlags(Qt::ItemIsEnabled);
        QList<std::shared_ptr<VLFilterDescription>> filters;
        for (const auto &filter : map)
            if (filter->isCustom())
                filters.append(filter);
        std::sort(filters.begin(), filters.end(), [](const auto &a, const auto &b) { return a->compareTitle(*b) < 0; });
        for (const auto &filter : filters) {
            auto *row = new QListWidgetItem(filter->title(), m_filters);
            row->setData(filterNameRole, filter->name());
            row->setData(filterTaskRole, task);
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        }
    };
    addGroup("TaskFilterGroupCaption", m_project->taskFilters(), true);
    addGroup("ResourceFilterGroupCaption", m_project->resourceFilters(), false);
    // The current filter's row stays chosen.
    for (int row = 0; m_currentFilter && row < m_filters->count(); ++row)
        if (m_filters->item(row)->data(filterNameRole).toString() == m_currentFilter->name()
            && m_filters->item(row)->data(filterTaskRole).toBool() == (m_currentFilter->filterType() == 1))
            m_filters->setCurrentRow(row);
    m_initializing = false;
}

bool VLFilterEditSheetController::setCurrentFilter(const std::shared_ptr<VLFilterDescription> &filter)
{
    if (filter == m_currentFilter)
        return true;
    if (!validateRules())
        return false;
    m_currentFilter = filter;
    m_columns.clear();
    if (filter) {
        VLPresentation &presentation = VLPresentation::of(*m_project);
        m_columns = filter->filterType() == 2 ? presentation.resourceColumns().sortedColumns()
                                              : presentation.taskColumns().sortedColumns();
    }
    initSheet();
    return true;
}

void VLFilterEditSheetController::initSheet()
{
    for (VLFilterRuleTableCellViewController *editor : std::as_const(m_rules))
        delete editor;
    m_rules.clear();
    const bool has = m_currentFilter != nullptr;
    for (QWidget *control : { static_cast<QWidget *>(m_options), static_cast<QWidget *>(m_showSummaries),
             static_cast<QWidget *>(m_needsParamEntry), static_cast<QWidget *>(m_btnRemoveFilter) })
        control->setEnabled(has);
    if (has) {
        m_initializing = true;
        m_showSummaries->setChecked(m_currentFilter->showSummaries());
        m_needsParamEntry->setChecked(m_currentFilter->needsParamEntry());
        m_options->setCurrentIndex(m_currentFilter->filterOption() != 0 ? 1 : 0);
        m_initializing = false;
        for (const auto &rule : m_currentFilter->rules()) {
            auto *editor = new VLFilterRuleTableCellViewController(this, m_project, rule, m_currentFilter->needsParamEntry());
            m_rulesLayout->insertWidget(int(m_rules.size()), editor);
            m_rules.append(editor);
        }
    }
    updateAddButtons();
}

qsizetype VLFilterEditSheetController::nextFieldIndex() const
{
    QList<int> taken;
    for (const VLFilterRuleTableCellViewController *editor : m_rules)
        taken.append(editor->selectedFieldIndex());
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    qsizetype next = 0;
    for (int position : taken) {
        if (position < 0)
            continue;
        if (position != next)
            break;
        ++next;
    }
    return next;
}

void VLFilterEditSheetController::updateAddButtons()
{
    // Once every field has a rule, no new rule has a field to take.
    const bool free = m_currentFilter && nextFieldIndex() < filterableColumns().size();
    m_btnAddRule->setEnabled(free);
    for (VLFilterRuleTableCellViewController *editor : std::as_const(m_rules))
        editor->addButton()->setEnabled(free);
}

void VLFilterEditSheetController::addRule(VLFilterRuleTableCellViewController *after)
{
    const QList<std::shared_ptr<VLColumnDescription>> offered = filterableColumns();
    const qsizetype field = nextFieldIndex();
    if (!m_currentFilter || field >= offered.size())
        return;
    auto rule = std::make_shared<VLFilterRuleItem>(offered.at(field)->identifier(), 0, QVariant());
    m_currentFilter->rules().append(rule);
    auto *editor = new VLFilterRuleTableCellViewController(this, m_project, rule, m_currentFilter->needsParamEntry());
    const qsizetype position = after ? m_rules.indexOf(after) + 1 : m_rules.size();
    m_rulesLayout->insertWidget(int(position), editor);
    m_rules.insert(position, editor);
    acceptInput();
    updateAddButtons();
}

void VLFilterEditSheetController::removeRule(VLFilterRuleTableCellViewController *editor)
{
    const qsizetype position = m_rules.indexOf(editor);
    if (!m_currentFilter || position < 0)
        return;
    m_currentFilter->rules().removeIf([editor](const auto &rule) { return rule.get() == editor->rule(); });
    m_rules.removeAt(position);
    editor->deleteLater();
    editor->hide();
    updateAddButtons();
}

bool VLFilterEditSheetController::validateRules()
{
    if (!m_currentFilter)
        return true;
    if (m_rules.isEmpty()) {
        refuseInput(m_options, localized(QStringLiteral("AtLeastOneRuleIsRequired")));
        return false;
    }
    for (VLFilterRuleTableCellViewController *editor : std::as_const(m_rules))
        if (!editor->refusal().isEmpty())
            return refuseInput(editor->textEditor(), editor->refusal());
    acceptInput();
    return true;
}

QString VLFilterEditSheetController::validTaskFilterName() const
{
    const QString base = QStringLiteral("VLTaskCustomFilter");
    if (!m_project->taskFilters().contains(base))
        return base;
    for (int number = 2;; ++number)
        if (!m_project->taskFilters().contains(base + QString::number(number)))
            return base + QString::number(number);
}

QString VLFilterEditSheetController::validResourceFilterName() const
{
    const QString base = QStringLiteral("VLResourceCustomFilter");
    if (!m_project->resourceFilters().contains(base))
        return base;
    for (int number = 2;; ++number)
        if (!m_project->resourceFilters().contains(base + QString::number(number)))
            return base + QString::number(number);
}

void VLFilterEditSheetController::addFilter(bool task)
{
    if (!validateRules())
        return;
    auto filter = std::make_shared<VLFilterDescription>();
    filter->setIsCustom(true);
    filter->setName(task ? validTaskFilterName() : validResourceFilterName());
    filter->setTitle(localized(QStringLiteral("NewFilterTitle")));
    filter->setShowSummaries(true);
    filter->setNeedsParamEntry(false);
    filter->setFilterType(task ? 1 : 2);
    filter->setFilterOption(0);
    VLPresentation &presentation = VLPresentation::of(*m_project);
    const auto columns = task ? presentation.taskColumns().sortedColumns() : presentation.resourceColumns().sortedColumns();
    for (const auto &column : columns) {
        if (column->filterDataType() != 0) {
            filter->rules().append(std::make_shared<VLFilterRuleItem>(column->identifier(), 0, QVariant()));
            break;
        }
    }
    (task ? m_project->taskFilters() : m_project->resourceFilters()).insert(filter->name(), filter);
    setCurrentFilter(filter);
    reloadData();
    if (QListWidgetItem *row = m_filters->currentItem()) {
        m_filters->scrollToItem(row);
        m_filters->editItem(row);
    }
}

void VLFilterEditSheetController::removeFilter()
{
    if (!m_currentFilter)
        return;
    // The filter that goes may be the one without rules.
    const std::shared_ptr<VLFilterDescription> filter = m_currentFilter;
    if (!validateRules())
        return;
    (filter->filterType() == 1 ? m_project->taskFilters() : m_project->resourceFilters()).remove(filter->name());
    m_currentFilter.reset();
    m_columns.clear();
    reloadData();
    initSheet();
}

void VLFilterEditSheetController::titleEdited(QListWidgetItem *item)
{
    if (m_initializing || !item || !m_currentFilter || item->data(filterNameRole).toString() != m_currentFilter->name())
        return;
    const QString title = item->text().trimmed();
    if (title.isEmpty()) {
        // The old title stays and the reason shows beside the list.
        m_initializing = true;
        item->setText(m_currentFilter->title());
        m_initializing = false;
        refuseInput(m_filters, VLLocalizedString(VLErrorStringTable, QStringLiteral("ValueNotEmpty")));
        return;
    }
    if (title == m_currentFilter->title())
        return;
    m_currentFilter->setTitle(title);
    reloadData();
}

bool VLFilterEditSheetController::validateSheet()
{
    return validateRules();
}

void VLFilterEditSheetController::applySheet()
{
    if (VLUndoManager *undo = m_project->documentUndoManager()) {
        VLProject *project = m_project;
        const QList<std::shared_ptr<VLFilterDescription>> snapshot = m_snapshot;
        undo->registerUndo(project, [project, snapshot] { project->updateFiltersWithFiltersInArray(snapshot); });
        undo->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionProjectFilters")));
    }
    m_project->filtersDidChange();
}

void VLFilterEditSheetController::sheetDidEnd(int code)
{
    acceptInput();
    if (code != Accepted)
        m_project->updateFiltersWithFiltersInArray(m_snapshot);
}
