#include "VLSaveBaselineController.h"

#include "VLBaseline.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLTask.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>

namespace {

// Baseline 0 and the ten numbered ones.
constexpr int saveBaselineCount = 11;

} // namespace

VLSaveBaselineController *VLSaveBaselineController::runModalSheetWithProject(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
{
    if (!project || !window)
        return nullptr;
    auto *sheet = new VLSaveBaselineController(window, project, selectedRows);
    return beginSheet(sheet) ? sheet : nullptr;
}

QList<int> VLSaveBaselineController::baselineNumbers(const QComboBox *box)
{
    QList<int> numbers;
    for (int i = 0; i < box->count(); ++i) {
        const QVariant number = box->itemData(i);
        if (number.isValid())
            numbers.append(number.toInt());
    }
    return numbers;
}

VLSaveBaselineController::VLSaveBaselineController(
    QWidget *window, VLProject *project, const std::set<qint64> &selectedRows)
    : VLSheetController(window, QStringLiteral("VLSaveBaseline"), QStringLiteral("VLSaveBaseline"))
    , m_project(project)
    , m_selectedRows(selectedRows)
    , m_rbBaseline(new QRadioButton(localized(QStringLiteral("SaveBaseline"))))
    , m_rbInterimPlan(new QRadioButton(localized(QStringLiteral("CopyBaseline"))))
    , m_pbSaveTo(new QComboBox)
    , m_pbCopyFrom(new QComboBox)
    , m_pbCopyTo(new QComboBox)
    , m_entireProject(new QRadioButton(localized(QStringLiteral("EntireProject"))))
    , m_selectedTasks(new QRadioButton(localized(QStringLiteral("SelectedTasks"))))
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_rbBaseline->setObjectName(QStringLiteral("saveBaseline"));
    m_rbInterimPlan->setObjectName(QStringLiteral("copyBaseline"));
    m_pbSaveTo->setObjectName(QStringLiteral("saveTo"));
    m_pbCopyFrom->setObjectName(QStringLiteral("copyFrom"));
    m_pbCopyTo->setObjectName(QStringLiteral("copyTo"));
    m_entireProject->setObjectName(QStringLiteral("entireProject"));
    m_selectedTasks->setObjectName(QStringLiteral("selectedTasks"));
    auto *mode = new QButtonGroup(this);
    mode->addButton(m_rbBaseline);
    mode->addButton(m_rbInterimPlan);
    auto *scope = new QButtonGroup(this);
    scope->addButton(m_entireProject);
    scope->addButton(m_selectedTasks);

    QFormLayout *form = formLayout();
    form->addRow(m_rbBaseline);
    form->addRow(localized(QStringLiteral("SaveTo")), m_pbSaveTo);
    form->addRow(m_rbInterimPlan);
    form->addRow(localized(QStringLiteral("CopyFrom")), m_pbCopyFrom);
    form->addRow(localized(QStringLiteral("CopyTo")), m_pbCopyTo);
    auto *scopeRow = new QWidget;
    auto *scopeLayout = new QHBoxLayout(scopeRow);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    scopeLayout->addWidget(m_entireProject);
    scopeLayout->addWidget(m_selectedTasks);
    scopeLayout->addStretch(1);
    form->addRow(localized(QStringLiteral("SaveFor")), scopeRow);
    m_pbSaveTo->setAccessibleName(localized(QStringLiteral("SaveTo")));
    m_pbCopyFrom->setAccessibleName(localized(QStringLiteral("CopyFrom")));
    m_pbCopyTo->setAccessibleName(localized(QStringLiteral("CopyTo")));

    connect(m_rbBaseline, &QRadioButton::clicked, this, [this] { setBaselineMode(true); });
    connect(m_rbInterimPlan, &QRadioButton::clicked, this, [this] { setBaselineMode(false); });
    connect(m_pbCopyFrom, &QComboBox::activated, this, [this] { copyFromChanged(); });
    setMinimumWidth(480);
    initSheet();
}

void VLSaveBaselineController::fillBaselines(QComboBox *box, int first, int leftOut) const
{
    box->clear();
    const VLTask *summary = m_project->projectTask();
    for (int number = first; number < saveBaselineCount; ++number) {
        if (number == leftOut)
            continue;
        // Looking does not make the baseline: a plan keeps only those it saved.
        const VLBaseline *baseline = summary ? summary->existingBaselineAtIndex(quint64(number)) : nullptr;
        QString name = baseline ? baseline->localizedName() : VLLocalizedString(VLStandardStringTable, QStringLiteral("Baseline"));
        if (!baseline && number != 0)
            name += QString::number(number);
        box->addItem(name, number);
        if (number == 0)
            box->insertSeparator(box->count());
    }
    box->setCurrentIndex(0);
}

void VLSaveBaselineController::initSheet()
{
    fillBaselines(m_pbSaveTo, 0, -1);
    fillBaselines(m_pbCopyFrom, 0, -1);
    fillBaselines(m_pbCopyTo, 1, -1);
    m_entireProject->setChecked(true);
    setBaselineMode(true);
}

void VLSaveBaselineController::setBaselineMode(bool baseline)
{
    m_rbBaseline->setChecked(baseline);
    m_rbInterimPlan->setChecked(!baseline);
    m_pbSaveTo->setEnabled(baseline);
    m_pbCopyFrom->setEnabled(!baseline);
    m_pbCopyTo->setEnabled(!baseline);
    // Either switch starts again from the whole plan.
    m_entireProject->setChecked(true);
    m_entireProject->setEnabled(baseline);
    m_selectedTasks->setEnabled(baseline && !m_selectedRows.empty());
}

void VLSaveBaselineController::copyFromChanged()
{
    fillBaselines(m_pbCopyTo, 0, m_pbCopyFrom->currentData().toInt());
}

void VLSaveBaselineController::applySheet()
{
    if (m_rbBaseline->isChecked()) {
        const quint64 number = m_pbSaveTo->currentData().toULongLong();
        if (m_selectedTasks->isChecked() && !m_selectedRows.empty())
            m_project->saveBaseline(number, m_selectedRows);
        else
            m_project->saveBaseline(number);
    } else {
        const int from = m_pbCopyFrom->currentData().toInt();
        const int to = m_pbCopyTo->currentData().toInt();
        // A baseline copied onto itself would only restamp its date.
        if (from != to)
            m_project->copyBaseline(quint64(from), quint64(to));
    }
}
