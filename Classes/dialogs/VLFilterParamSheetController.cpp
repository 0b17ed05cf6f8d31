#include "VLFilterParamSheetController.h"

#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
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

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace {

const QString paramFilterStrings = QStringLiteral("VLFilterEditSheetStrings");

QString paramErrorText(const char *key)
{
    return VLLocalizedString(VLErrorStringTable, QString::fromLatin1(key));
}

} // namespace

QString VLFilterParamSheetController::stringForOperator(qint32 op, qint32 dataType)
{
    const char *key = nullptr;
    switch (op) {
    case 0: key = "OperatorIsEqual"; break;
    case 1: key = "OperatorIsNotEqual"; break;
    case 2: key = dataType == 1 ? "OperatorBeginsWith" : "OperatorIsGreatherThan"; break;
    case 3: key = dataType == 1 ? "OperatorContains" : "OperatorIsGreatherThanOrEqualTo"; break;
    case 4: key = "OperatorIsLessThan"; break;
    case 5: key = "OperatorIsLessThanOrEqualTo"; break;
    case 6: key = "OperatorBeginsWith"; break;
    case 7: key = "OperatorContains"; break;
    default: return QString();
    }
    return VLLocalizedString(paramFilterStrings, QString::fromLatin1(key));
}

VLFilterParamSheetController *VLFilterParamSheetController::runModalSheetWithProject(
    QWidget *window, VLProject *project, std::shared_ptr<VLFilterDescription> filter)
{
    if (!window || !project || !filter)
        return nullptr;
    auto *sheet = new VLFilterParamSheetController(window, project, std::move(filter));
    return beginSheet(sheet) ? sheet : nullptr;
}

VLFilterParamSheetController::VLFilterParamSheetController(
    QWidget *window, VLProject *project, std::shared_ptr<VLFilterDescription> filter)
    : VLSheetController(window, QStringLiteral("VLFilterParamSheet"), paramFilterStrings)
    , m_project(project)
    , m_filter(std::move(filter))
{
    setSheetTitle(localized(QStringLiteral("ParamSheetTitle")) + QStringLiteral(" – ") + m_filter->title());
    VLPresentation &presentation = VLPresentation::of(*project);
    // The values last entered for this filter in this view.
    m_filter->loadParamData(project->filterValues(), presentation.currentViewName());
    VLGridColumn &family = m_filter->filterType() == 2 ? static_cast<VLGridColumn &>(presentation.resourceColumns())
                                                        : static_cast<VLGridColumn &>(presentation.taskColumns());

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    auto *teaser = new QLabel(QStringLiteral("%1 %2").arg(
        localized(m_filter->filterOption() != 0 ? QStringLiteral("Any") : QStringLiteral("All")),
        localized(QStringLiteral("LabelOfTheFollowingAreTrue"))));
    teaser->setObjectName(QStringLiteral("filterOption"));
    grid->addWidget(teaser, 0, 0, 1, 3);
    for (const auto &rule : m_filter->rules()) {
        if (!rule || rule->valueIsColumn())
            continue;
        Row row;
        row.rule = rule;
        const VLColumnDescriptionPtr column = family.column(rule->columnIdentifier());
        row.dataType = column ? column->filterDataType() : 0;
        row.editor = makeEditor(row);
        const int line = int(m_rows.size()) + 1;
        auto *field = new QLabel(column ? column->caption() : rule->columnIdentifier());
        auto *op = new QLabel(stringForOperator(rule->op(), row.dataType));
        grid->addWidget(field, line, 0);
        grid->addWidget(op, line, 1);
        if (row.editor) {
            row.editor->setAccessibleName(field->text() + u' ' + op->text());
            grid->addWidget(row.editor, line, 2);
        }
        m_rows.append(row);
    }
    grid->setColumnStretch(2, 1);
    contentLayout()->addLayout(grid);
    for (const Row &row : m_rows) {
        if (row.editor) {
            row.editor->setFocus();
            if (auto *text = dynamic_cast<QLineEdit *>(row.editor))
                text->selectAll();
            break;
        }
    }
}

QWidget *VLFilterParamSheetController::makeEditor(const Row &row)
{
    const QVariant value = row.rule->value();
    const QString name = QStringLiteral("value%1").arg(m_rows.size() + 1);
    QWidget *editor = nullptr;
    if (row.dataType >= 1 && row.dataType <= 5) {
        auto *text = new QLineEdit;
        text->setMinimumWidth(160);
        if (value.isValid() && !value.isNull())
            text->setText(value.toString());
        // A new value closes the reason shown for the old one.
        connect(text, &QLineEdit::textEdited, this, [] { acceptInput(); });
        editor = text;
    } else if (row.dataType == 6) {
        auto *picker = new VLDatePicker;
        picker->setDefaultDate(dateFromVLDateTime(stripTime(m_project->currentDate())));
        if (value.toDateTime().isValid())
            picker->setObjectValue(value.toDateTime());
        editor = picker;
    } else if (row.dataType == 7) {
        auto *box = new QCheckBox;
        box->setChecked(value.toBool());
        editor = box;
    } else if (row.dataType >= 8 && row.dataType <= 11) {
        auto *list = new QComboBox;
        list->addItems(VLPredicateEditor::valueTitlesForDataType(row.dataType));
        list->setCurrentIndex(value.isValid() ? value.toInt() : 0);
        editor = list;
    }
    if (editor)
        editor->setObjectName(name);
    return editor;
}

QWidget *VLFilterParamSheetController::valueEditor(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).editor : nullptr;
}

bool VLFilterParamSheetController::readValue(const Row &row, QVariant *value, QString *refusal) const
{
    *value = QVariant();
    if (auto *text = dynamic_cast<QLineEdit *>(row.editor)) {
        const QString typed = text->text().trimmed();
        if (typed.isEmpty()) {
            *refusal = paramErrorText("ValueNotEmpty");
            return false;
        }
        // A value the filter cannot read would match nothing without a word:
        // it is refused as an empty one is.
        switch (row.dataType) {
        case 2:
        case 3:
            if (!VLTask::isDurationText(typed)) {
                *refusal = paramErrorText("DurationTextNotValid");
                return false;
            }
            *value = typed;
            return true;
        case 4:
        case 5: {
            const VLPlanFormatters &formatters = m_project->formatters();
            const VLICUNumberFormat *format = row.dataType == 4 ? formatters.sharedIntegerNumberFormatter()
                                                                : formatters.sharedDezimalNumberFormatter();
            int consumed = 0;
            const std::optional<double> number = format ? format->parse(typed, &consumed) : std::nullopt;
            if (!number || consumed != typed.size() || !std::isfinite(*number)
                || (row.dataType == 4 && *number != std::trunc(*number))) {
                *refusal = paramErrorText(row.dataType == 4 ? "ValueNotWholeNumber" : "ValueNotNumber");
                return false;
            }
            *value = row.dataType == 4 ? QVariant(qint64(*number)) : QVariant(*number);
            return true;
        }
        default:
            *value = typed;
            return true;
        }
    }
    if (auto *picker = dynamic_cast<VLDatePicker *>(row.editor)) {
        if ((picker->isEditing() && !picker->commitEditing()) || !picker->objectValue().toDateTime().isValid()) {
            *refusal = paramErrorText("ValueNotEmpty");
            return false;
        }
        *value = picker->objectValue().toDateTime();
        return true;
    }
    if (auto *box = dynamic_cast<QCheckBox *>(row.editor)) {
        *value = box->isChecked();
        return true;
    }
    if (auto *list = dynamic_cast<QComboBox *>(row.editor)) {
        *value = list->currentIndex();
        return true;
    }
    return true;
}

bool VLFilterParamSheetController::validateSheet()
{
    m_values.clear();
    for (const Row &row : m_rows) {
        QVariant value;
        QString refusal;
        if (!readValue(row, &value, &refusal))
            return refuseInput(row.editor, refusal);
        m_values.append(value);
    }
    return true;
}

void VLFilterParamSheetController::applySheet()
{
    for (qsizetype i = 0; i < m_rows.size() && i < m_values.size(); ++i)
        m_rows.at(i).rule->setValue(m_values.at(i));
    VLPresentation &presentation = VLPresentation::of(*m_project);
    m_filter->saveParamData(m_project->filterValues(), presentation.currentViewName());
    // Applying the filter reads the values just kept.
    presentation.setCurrentFilterName(m_filter->name());
}
