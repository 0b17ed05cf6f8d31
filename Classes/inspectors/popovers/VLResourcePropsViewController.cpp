#include "VLResourcePropsViewController.h"

#include "VLAssignment.h"
#include "VLCalendar.h"
#include "VLCommons.h"
#include "VLCostField.h"
#include "VLErrorPopover.h"
#include "VLICUDateFormat.h"
#include "VLICUNumberFormat.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPlanFormatters.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLResource.h"
#include "VLStepper.h"
#include "VLTextField.h"
#include "VLUserInteraction.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

QString resourcePropsText(const char *key, const char *fallback)
{
    return VLLocalizedString(QStringLiteral("VLResourcePropsStrings"), QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// "50", "50 %" and "50%" are half a unit.
std::optional<double> resourcePropsPercent(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    double percent = QLocale().toDouble(number.trimmed(), &ok);
    if (!ok)
        percent = number.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(percent / 100.0) : std::nullopt;
}

QString resourcePropsPercentText(double units)
{
    return QLocale().toString(units * 100.0, 'f', 0) + QStringLiteral(" %");
}

} // namespace

VLResourcePropsViewController *VLResourcePropsViewController::sharedController()
{
    static VLResourcePropsViewController *controller = new VLResourcePropsViewController;
    return controller;
}

VLResourcePropsViewController::VLResourcePropsViewController()
{
    buildView();
    // Application-defined: a click beside it leaves it open.
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorApplicationDefined);
}

void VLResourcePropsViewController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLResourceProps"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    layout->setVerticalSpacing(6);
    layout->addWidget(VLPropsPopoverTitleLabel(resourcePropsText("ResourcePropsTitle", "Resource")), 0, 0, 1, 4);

    const auto textField = [](const char *name) {
        auto *field = new VLTextField;
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    const auto readOnly = [](const char *name) {
        auto *field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::TabFocus);
        return field;
    };
    m_edtName = textField("edtName");
    m_edtMaterialLabel = textField("edtMaterialLabel");
    m_edtMaxUnits = textField("edtMaxUnits");
    m_edtStandardRate = textField("edtStandardRate");
    m_edtOvertimeRate = textField("edtOvertimeRate");
    m_edtCostPerUse = new VLCostField;
    m_edtCostPerUse->setObjectName(QStringLiteral("edtCostPerUse"));
    m_stMaxUnits = new VLStepper;
    m_stStandardRate = new VLStepper;
    m_stOvertimeRate = new VLStepper;
    m_stCostPerUse = new VLStepper;
    m_pbCalendar = new QComboBox;
    m_pbCalendar->setObjectName(QStringLiteral("pbCalendar"));
    m_pbCalendar->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pbCalendar->setMinimumContentsLength(12);
    m_btnEditWorkingTime = new QPushButton(resourcePropsText("EditWorkingTimes", "Edit Working Times…"));
    m_btnEditWorkingTime->setObjectName(QStringLiteral("btnEditWorkingTime"));
    m_btnEditWorkingTime->setAutoDefault(false);
    m_pbCostAccrual = new QComboBox;
    m_pbCostAccrual->setObjectName(QStringLiteral("pbCostAccrual"));
    m_cbBudget = new QCheckBox;
    m_cbBudget->setObjectName(QStringLiteral("cbBudget"));
    m_edtType = readOnly("edtType");
    m_edtStart = readOnly("edtStart");
    m_edtFinish = readOnly("edtFinish");
    m_edtUnits = readOnly("edtUnits");
    m_edtWork = readOnly("edtWork");
    m_edtOvertimeWork = readOnly("edtOvertimeWork");
    m_edtCost = readOnly("edtCost");
    m_cbOverallocated = new QCheckBox;
    m_cbOverallocated->setObjectName(QStringLiteral("cbOverallocated"));
    m_cbOverallocated->setTristate(true);
    m_cbOverallocated->setEnabled(false);
    m_btnDone = new QPushButton(resourcePropsText("Done", "Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);

    const auto place = [layout](int row, int column, const char *key, const char *fallback, QWidget *control,
                           QWidget *beside = nullptr) {
        auto *label = new QLabel(resourcePropsText(key, fallback));
        label->setBuddy(control);
        control->setAccessibleName(label->text());
        layout->addWidget(label, row, column * 2, Qt::AlignRight);
        if (!beside) {
            layout->addWidget(control, row, column * 2 + 1);
            return;
        }
        auto *pair = new QHBoxLayout;
        pair->setSpacing(4);
        pair->addWidget(control, 1);
        pair->addWidget(beside);
        layout->addLayout(pair, row, column * 2 + 1);
    };
    // The values edited on the left, what the plan makes of them on the right.
    place(1, 0, "Name", "Name:", m_edtName);
    place(1, 1, "Type", "Type:", m_edtType);
    place(2, 0, "MaterialLabel", "Material Label:", m_edtMaterialLabel);
    place(2, 1, "Start", "Start:", m_edtStart);
    place(3, 0, "MaxUnits", "Max. Units:", m_edtMaxUnits, m_stMaxUnits);
    place(3, 1, "Finish", "Finish:", m_edtFinish);
    place(4, 0, "Calendar", "Calendar:", m_pbCalendar);
    place(4, 1, "Units", "Peak Units:", m_edtUnits);
    layout->addWidget(m_btnEditWorkingTime, 5, 1);
    place(5, 1, "Work", "Work:", m_edtWork);
    place(6, 0, "StandardRate", "Standard Rate:", m_edtStandardRate, m_stStandardRate);
    place(6, 1, "OvertimeWork", "Overtime Work:", m_edtOvertimeWork);
    place(7, 0, "OvertimeRate", "Overtime Rate:", m_edtOvertimeRate, m_stOvertimeRate);
    place(7, 1, "Cost", "Cost:", m_edtCost);
    place(8, 0, "CostPerUse", "Cost per Use:", m_edtCostPerUse, m_stCostPerUse);
    place(8, 1, "Overallocated", "Overallocated:", m_cbOverallocated);
    place(9, 0, "CostAccrual", "Accrue At:", m_pbCostAccrual);
    place(10, 0, "Budget", "Budget:", m_cbBudget);
    layout->addWidget(m_btnDone, 10, 3, Qt::AlignRight);
    const QList<QWidget *> tabOrder { m_edtName, m_edtMaterialLabel, m_edtMaxUnits, m_stMaxUnits, m_pbCalendar,
        m_btnEditWorkingTime, m_edtStandardRate, m_stStandardRate, m_edtOvertimeRate, m_stOvertimeRate,
        m_edtCostPerUse, m_stCostPerUse, m_pbCostAccrual, m_cbBudget, m_edtType, m_edtStart, m_edtFinish, m_edtUnits,
        m_edtWork, m_edtOvertimeWork, m_edtCost, m_btnDone };
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    for (QWidget *field : std::initializer_list<QWidget *> { m_edtName, m_edtStandardRate, m_edtOvertimeRate,
             m_edtCostPerUse, m_edtType, m_edtWork })
        field->setMinimumWidth(130);
    // Long dates with their times.
    for (QLineEdit *field : { m_edtStart, m_edtFinish })
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("Wed, Sep 30, 2026, 12:00 PM")) + 12);

    m_fields = {
        { m_edtName, NameChanged, VLResourceName },
        { m_edtMaterialLabel, MaterialLabelChanged, VLResourceMaterialLabel },
        { m_edtMaxUnits, MaxUnitsChanged, VLResourceMaxUnits },
        { m_edtStandardRate, StandardRateChanged, VLResourceStandardRate },
        { m_edtOvertimeRate, OvertimeRateChanged, VLResourceOvertimeRate },
        { m_edtCostPerUse, CostPerUseChanged, VLResourceCostPerUse },
    };
    for (const Field &field : std::as_const(m_fields)) {
        QLineEdit *edit = field.control;
        const unsigned flag = field.flag;
        VLPropsPopoverConnectField(
            edit, m_view,
            [this, flag] {
                if (!m_filling)
                    m_didChangeFlags |= flag;
            },
            [this, edit] {
                if (const Field *changed = fieldOf(edit))
                    commitField(*changed);
            });
    }
    VLPropsPopoverConnectStepper(m_stMaxUnits, resourcePropsText("MaxUnits", "Max. Units:"), [this](int steps) {
        if (m_filling || !m_currentResource)
            return;
        // Ten percent a click.
        const double units = std::max(0.0, std::round(m_currentResource->maxUnits() * 10.0 + steps) / 10.0);
        if (isValidValue(units, VLResourceMaxUnits, m_edtMaxUnits))
            setValue(units, VLResourceMaxUnits);
    });
    VLPropsPopoverConnectStepper(m_stStandardRate, resourcePropsText("StandardRate", "Standard Rate:"),
        [this](int steps) { stepRate(m_edtStandardRate, VLResourceStandardRate, steps); });
    VLPropsPopoverConnectStepper(m_stOvertimeRate, resourcePropsText("OvertimeRate", "Overtime Rate:"),
        [this](int steps) { stepRate(m_edtOvertimeRate, VLResourceOvertimeRate, steps); });
    VLPropsPopoverConnectStepper(m_stCostPerUse, resourcePropsText("CostPerUse", "Cost per Use:"), [this](int steps) {
        if (m_filling || !m_currentResource)
            return;
        const double cost = std::max(0.0, m_currentResource->costPerUse() + steps);
        if (isValidValue(cost, VLResourceCostPerUse, m_edtCostPerUse))
            setValue(cost, VLResourceCostPerUse);
    });
    QObject::connect(m_pbCalendar, &QComboBox::activated, m_view, [this](int index) {
        if (!m_filling && m_currentResource && index >= 0)
            setValue(qint64(index), VLResourceCalendar);
    });
    QObject::connect(m_pbCostAccrual, &QComboBox::activated, m_view, [this](int index) {
        if (!m_filling && m_currentResource && index >= 0)
            setValue(qint64(index), VLResourceAccrueAt);
    });
    QObject::connect(m_cbBudget, &QCheckBox::clicked, m_view, [this](bool checked) {
        if (!m_filling && m_currentResource)
            setValue(checked, VLResourceBudget);
    });
    QObject::connect(m_btnEditWorkingTime, &QPushButton::clicked, m_view, [this] {
        if (m_currentResource && m_editWorkingTimes && endEditing())
            m_editWorkingTimes(m_currentResource.get());
    });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { onButtonDoneClicked(); });
    m_view->adjustSize();
}

void VLResourcePropsViewController::stepRate(VLTextField *field, const QString &column, int steps)
{
    if (m_filling || !m_currentResource)
        return;
    // The rate moves by one in the unit it shows: "$40.00/h" becomes
    // "41/h" in the rate's own unit.
    const double shown = std::max(0.0, floatValueForRate(field->text(), project()) + steps);
    const VLUnitFormat format = column == VLResourceStandardRate ? m_currentResource->standardRateFormat()
                                                                 : m_currentResource->overtimeRateFormat();
    const QString text = VLResource::rateStringValueWithRate(
        VLResource::convertRate(shown, format, m_currentResource->project()), format, m_currentResource->type(),
        m_currentResource->project());
    if (isValidValue(text, column, field))
        setValue(text, column);
}

double VLResourcePropsViewController::floatValueForRate(const QString &text, const VLProject *project)
{
    if (text.isEmpty())
        return 0.0;
    QString number = text;
    const VLICUNumberFormat *currency = project ? project->formatters().sharedCurrencyFormatter() : nullptr;
    QString removed = QStringLiteral(" \u00a0\u202f") + QLocale().groupSeparator();
    if (currency)
        removed += currency->currencySymbol() + currency->groupingSeparator();
    for (const QChar c : std::as_const(removed))
        number.remove(c);
    // The number the text starts with; its unit follows.
    qsizetype end = 0;
    const QString decimal = QLocale().decimalPoint();
    while (end < number.size() && (number.at(end).isDigit() || decimal.contains(number.at(end)) || (end == 0 && number.at(end) == u'-')))
        ++end;
    bool ok = false;
    const double value = QLocale().toDouble(number.left(end), &ok);
    return ok ? value : 0.0;
}

const VLResourcePropsViewController::Field *VLResourcePropsViewController::fieldOf(const QWidget *control) const
{
    const auto at = std::find_if(
        m_fields.cbegin(), m_fields.cend(), [control](const Field &field) { return field.control == control; });
    return at == m_fields.cend() ? nullptr : &*at;
}

VLProject *VLResourcePropsViewController::project() const
{
    return m_currentResource ? VLProject::fromPlan(m_currentResource->project()) : nullptr;
}

bool VLResourcePropsViewController::popoverVisible() const
{
    return m_popover->isShown();
}

// ---- Opening and filling ----

bool VLResourcePropsViewController::showRelativeToRect(const QRect &rect, QWidget *view, VLResource *resource)
{
    if (!view || !resource)
        return false;
    if (m_popover->isShown()) {
        if (!endEditing()) {
            VLPropsPopoverKeepInFront(m_popover, m_currentView, view);
            return false;
        }
        stopObserving();
    }
    m_currentView = view;
    m_currentResource = std::dynamic_pointer_cast<VLResource>(resource->shared_from_this());
    if (!m_currentResource)
        return false;
    initControls();
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeLeft);
    startObserving();
    return true;
}

void VLResourcePropsViewController::hidePopover()
{
    stopObserving();
    if (m_popover->isShown())
        m_popover->close();
}

void VLResourcePropsViewController::focusInitialControl()
{
    if (m_popover->isShown()) {
        m_edtName->setFocus(Qt::OtherFocusReason);
        m_edtName->selectAll();
    }
}

void VLResourcePropsViewController::updateCalendars()
{
    const QSignalBlocker blocker(m_pbCalendar);
    m_pbCalendar->clear();
    VLProject *plan = project();
    if (!plan)
        return;
    const VLCalendar *projectCalendar = plan->projectCalendar();
    for (const auto &calendar : plan->calendars()) {
        QString title = calendar->name();
        if (calendar.get() == projectCalendar)
            title += VLLocalizedString(VLStandardStringTable, QStringLiteral("VLProjectStandartCalendarSuffix"));
        m_pbCalendar->addItem(title);
        // Cut in the narrow field, the whole name shows on pointing at it.
        m_pbCalendar->setItemData(m_pbCalendar->count() - 1, title, Qt::ToolTipRole);
    }
}

void VLResourcePropsViewController::initControls()
{
    VLResource *resource = m_currentResource.get();
    VLProject *plan = project();
    if (!resource || !plan)
        return;
    m_filling = true;
    const VLICUNumberFormat *currency = plan->formatters().sharedCurrencyFormatter();
    const auto money = [currency](double value) { return currency ? currency->format(value) : QString::number(value); };
    m_edtCostPerUse->setFormatter(money);
    updateCalendars();
    {
        const QSignalBlocker blocker(m_pbCostAccrual);
        m_pbCostAccrual->clear();
        for (const char *key : { "VLCostAccrualStart", "VLCostAccrualProrated", "VLCostAccrualEnd" })
            m_pbCostAccrual->addItem(VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key)));
    }
    const VLResourceKind type = resource->type();
    const bool work = type == VLResourceKind::Work;
    const bool material = type == VLResourceKind::Material;
    const bool cost = type == VLResourceKind::Cost;
    const bool budget = resource->budget();
    m_edtName->setText(resource->name());
    m_edtMaterialLabel->setText(material ? resource->materialLabel() : QString());
    m_edtMaterialLabel->setEnabled(material);
    if (work) {
        m_edtMaxUnits->setText(resourcePropsPercentText(resource->maxUnits()));
        m_pbCalendar->setCurrentIndex(int(resource->baseCalendarIndex()));
        m_edtOvertimeRate->setText(VLResource::rateStringValueWithRate(
            resource->overtimeRate(), resource->overtimeRateFormat(), type, resource->project()));
    } else {
        m_edtMaxUnits->clear();
        m_pbCalendar->setCurrentIndex(-1);
        m_edtOvertimeRate->clear();
    }
    for (QWidget *control : std::initializer_list<QWidget *> {
             m_edtMaxUnits, m_stMaxUnits, m_pbCalendar, m_btnEditWorkingTime, m_edtOvertimeRate, m_stOvertimeRate })
        control->setEnabled(work);
    if (cost) {
        m_edtStandardRate->clear();
        m_edtCostPerUse->clear();
    } else {
        m_edtStandardRate->setText(VLResource::rateStringValueWithRate(
            resource->standardRate(), resource->standardRateFormat(), type, resource->project()));
        m_edtCostPerUse->setText(money(resource->costPerUse()));
    }
    for (QWidget *control : std::initializer_list<QWidget *> { m_edtStandardRate, m_stStandardRate, m_edtCostPerUse, m_stCostPerUse })
        control->setEnabled(!cost);
    m_pbCostAccrual->setCurrentIndex(std::clamp(int(resource->accrueAt()) - 1, 0, 2));
    m_pbCostAccrual->setEnabled(true);
    m_cbBudget->setChecked(budget);
    m_cbBudget->setEnabled(resource->assignments().isEmpty());
    if (budget) {
        for (QWidget *control : std::initializer_list<QWidget *> { m_edtMaxUnits, m_stMaxUnits, m_edtStandardRate,
                 m_stStandardRate, m_edtOvertimeRate, m_stOvertimeRate, m_edtCostPerUse, m_stCostPerUse, m_pbCostAccrual })
            control->setEnabled(false);
    }
    m_edtType->setText(resource->localizedResourceTypeString());
    const VLICUDateFormat *dates = plan->formatters().sharedLongDateFormatter();
    const auto showDate = [dates](QLineEdit *field, VLDateTime date) {
        field->setText(isDate(date) && dates ? dates->format(dateFromVLDateTime(date)) : QString());
        field->setCursorPosition(0);
    };
    showDate(m_edtStart, resource->start());
    showDate(m_edtFinish, resource->finish());
    m_cbOverallocated->setCheckState(Qt::Unchecked);
    if (cost) {
        m_edtUnits->clear();
        m_edtWork->clear();
        m_edtOvertimeWork->clear();
    } else {
        m_edtUnits->setText(VLAssignment::unitStringValue(
            resource->peakUnits(), VLUnitFormat(0), type, resource->materialLabel(), resource->project()));
        m_edtWork->setText(VLResource::workStringValueWithWork(resource->work(), resource->project(), resource));
        if (work) {
            m_edtOvertimeWork->setText(
                VLResource::workStringValueWithWork(resource->overtimeWork(), resource->project(), resource));
            m_cbOverallocated->setCheckState(resource->overAllocated() ? Qt::Checked : Qt::Unchecked);
        } else {
            m_edtOvertimeWork->clear();
        }
    }
    m_edtCost->setText(money(resource->cost()));
    m_didChangeFlags = 0;
    m_filling = false;
}

// ---- Validation and commits ----

QVariant VLResourcePropsViewController::fieldValue(const Field &field) const
{
    const QString text = field.control->text();
    if (field.column == VLResourceMaxUnits) {
        const std::optional<double> units = resourcePropsPercent(text);
        return units ? QVariant(*units) : QVariant(text);
    }
    if (field.column == VLResourceStandardRate || field.column == VLResourceOvertimeRate)
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    if (field.column == VLResourceCostPerUse) {
        const VLProject *plan = project();
        const VLICUNumberFormat *currency = plan ? plan->formatters().sharedCurrencyFormatter() : nullptr;
        std::optional<double> amount = currency ? currency->parse(text) : std::nullopt;
        if (!amount) {
            bool ok = false;
            const double plain = QLocale().toDouble(text.trimmed(), &ok);
            amount = ok ? std::optional<double>(plain) : std::nullopt;
        }
        return amount ? QVariant(*amount) : QVariant();
    }
    return text;
}

bool VLResourcePropsViewController::isValidValue(const QVariant &value, const QString &column, QWidget *control)
{
    if (!m_currentResource)
        return true;
    QString error("");
    if (m_currentResource->isValidValue(value, column, &error)) {
        VLErrorPopover::closePopover();
        return true;
    }
    if (control && !error.isEmpty())
        VLErrorPopover::showRelativeToRect(control->rect(), control, error);
    VLUserInteraction::current()->beep();
    return false;
}

bool VLResourcePropsViewController::commitField(const Field &field)
{
    if (m_filling || !m_currentResource || !(m_didChangeFlags & field.flag))
        return true;
    const QVariant value = fieldValue(field);
    if (!isValidValue(value, field.column, field.control)) {
        field.control->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_didChangeFlags &= ~field.flag;
    setValue(value, field.column);
    return true;
}

void VLResourcePropsViewController::setValue(const QVariant &value, const QString &column)
{
    // The resource posts its change, which refills the controls.
    m_currentResource->setValue(value, column, VLChange::RegisterUndo | VLChange::Notify, nullptr);
}

bool VLResourcePropsViewController::endEditing()
{
    for (const Field &field : std::as_const(m_fields)) {
        if ((m_didChangeFlags & field.flag) && !commitField(field))
            return false;
    }
    return true;
}

// ---- Observing and closing ----

void VLResourcePropsViewController::startObserving()
{
    VLProject *plan = project();
    const void *document = plan ? plan->notificationObject() : nullptr;
    if (!document)
        return;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    center.addObserver(
        VLResourceDidChangeNotification, document,
        [this](const VLNotification &) {
            if (m_popover->isShown())
                initControls();
        },
        this);
    center.addObserver(
        VLNumberOfCalendarsDidChangeNotification, document,
        [this](const VLNotification &) {
            if (m_popover->isShown())
                initControls();
        },
        this);
    // The question must not hide behind the popover.
    center.addObserver(
        VLShedulingMessageWillShowNotification, document,
        [this](const VLNotification &) {
            if (m_popover->isShown())
                m_popover->close();
        },
        this);
}

void VLResourcePropsViewController::stopObserving()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

void VLResourcePropsViewController::onButtonDoneClicked()
{
    if (!endEditing())
        return;
    stopObserving();
    m_popover->close();
    VLErrorPopover::closePopover();
}

bool VLResourcePropsViewController::popoverShouldClose(VLPopover *)
{
    if (endEditing())
        return true;
    VLUserInteraction::current()->beep();
    return false;
}

void VLResourcePropsViewController::popoverDidClose(VLPopover *)
{
    stopObserving();
    VLErrorPopover::closePopover();
    m_currentView = nullptr;
    m_currentResource.reset();
    m_didChangeFlags = 0;
}
