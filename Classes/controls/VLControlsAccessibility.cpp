#include "VLControlsAccessibility.h"

#include "KWTokenField.h"
#include "KWTokenItem.h"
#include "VLDateTime.h"
#include "VLDayCell.h"
#include "VLDayMatrix.h"
#include "VLMiniCalendar.h"
#include "VLSegmentedControl.h"
#include "VLSideBar.h"
#include "VLSimpleTabHeaderView.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <functional>
#include <utility>

namespace
{

// A custom control as the stock control it plays: the role, the value the
// control shows, and a name for a control nobody named.
class VLControlAccessible final : public QAccessibleWidget
{
public:
    using Text = std::function<QString(QWidget *)>;
    VLControlAccessible(QWidget *control, QAccessible::Role role, Text value, Text unnamed = {})
        : QAccessibleWidget(control, role)
        , m_value(std::move(value))
        , m_unnamed(std::move(unnamed))
    {
    }
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return m_value(widget());
        if (kind == QAccessible::Name && m_unnamed && widget()->accessibleName().isEmpty())
            return m_unnamed(widget());
        return QAccessibleWidget::text(kind);
    }

private:
    Text m_value;
    Text m_unnamed;
};

// The tokens as the field shows them, in order.
QString tokenFieldValue(QWidget *widget)
{
    QStringList titles;
    for (const auto &object : static_cast<KWTokenField *>(widget)->objectValue()) {
        if (object)
            titles.append(object->tokenTitle());
    }
    return titles.join(QStringLiteral(", "));
}

// The selected segments by their labels (their tooltips where they show
// only an image).
QString segmentedControlValue(QWidget *widget)
{
    const auto *control = static_cast<VLSegmentedControl *>(widget);
    QStringList selected;
    for (int segment = 0; segment < control->segmentCount(); ++segment) {
        if (control->isSelected(segment)) {
            const QString label = control->cell().label(segment);
            selected.append(label.isEmpty() ? control->cell().toolTip(segment) : label);
        }
    }
    return selected.join(QStringLiteral(", "));
}

// The selected day in the user's long date form.
QString miniCalendarValue(QWidget *widget)
{
    const VLDateTime day = static_cast<VLMiniCalendar *>(widget)->selectedDay();
    return day == nullDate ? QString() : QLocale().toString(dateFromVLDateTime(day).date(), QLocale::LongFormat);
}

// The chosen tab's title.
QString tabHeaderValue(QWidget *widget)
{
    const auto *header = static_cast<VLSimpleTabHeaderView *>(widget);
    const int selected = header->selectedButton();
    return selected >= 0 && selected < header->buttons().size() ? header->buttons().at(selected)->text() : QString();
}

// The selected row's title.
QString sideBarValue(QWidget *widget)
{
    const auto *bar = static_cast<VLSideBar *>(widget);
    return bar->selectedIndex() >= 0 ? bar->titleOfRow(bar->selectedIndex()) : QString();
}

// The selected day's title.
QString dayMatrixValue(QWidget *widget)
{
    auto *matrix = static_cast<VLDayMatrix *>(widget);
    const VLDayCell *cell = matrix->selectedCell();
    return cell ? cell->title() : QString();
}

} // namespace

QAccessibleInterface *VLControlsAccessibleFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (auto *field = dynamic_cast<KWTokenField *>(object)) {
        return new VLControlAccessible(field, QAccessible::EditableText, tokenFieldValue,
            [](QWidget *widget) { return static_cast<KWTokenField *>(widget)->placeholderString(); });
    }
    if (auto *control = dynamic_cast<VLSegmentedControl *>(object))
        return new VLControlAccessible(control, QAccessible::Grouping, segmentedControlValue);
    if (auto *calendar = dynamic_cast<VLMiniCalendar *>(object))
        return new VLControlAccessible(calendar, QAccessible::Table, miniCalendarValue);
    if (auto *header = dynamic_cast<VLSimpleTabHeaderView *>(object))
        return new VLControlAccessible(header, QAccessible::PageTabList, tabHeaderValue);
    if (auto *bar = dynamic_cast<VLSideBar *>(object))
        return new VLControlAccessible(bar, QAccessible::List, sideBarValue);
    if (auto *matrix = dynamic_cast<VLDayMatrix *>(object))
        return new VLControlAccessible(matrix, QAccessible::Table, dayMatrixValue);
    return nullptr;
}

void VLControlsAccessibilityInstall()
{
    static const bool installed = [] {
        QAccessible::installFactory(VLControlsAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace
{
VLAccessibilityListener controlsAccessibilityListener = nullptr;
}

VLAccessibilityListener VLSetAccessibilityListener(VLAccessibilityListener listener)
{
    return std::exchange(controlsAccessibilityListener, listener);
}

bool VLAccessibilityIsHeard()
{
    return controlsAccessibilityListener || QAccessible::isActive();
}

void VLAccessibilityUpdate(QAccessibleEvent *event)
{
    if (controlsAccessibilityListener)
        controlsAccessibilityListener(event);
    QAccessible::updateAccessibility(event);
}

void VLControlsAccessibilityNotifyValue(QWidget *control)
{
    // A widget still being made would leave the interface of its base class
    // in Qt's cache; nobody reads a hidden one anyway.
    if (!control || !control->isVisible() || !VLAccessibilityIsHeard())
        return;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
    QAccessibleValueChangeEvent event(control, accessible ? accessible->text(QAccessible::Value) : QString());
    VLAccessibilityUpdate(&event);
}

void VLControlsAccessibilityNotifySelection(QWidget *control)
{
    if (!control || !control->isVisible() || !VLAccessibilityIsHeard())
        return;
    QAccessibleEvent selection(control, QAccessible::SelectionWithin);
    VLAccessibilityUpdate(&selection);
    VLControlsAccessibilityNotifyValue(control);
}
