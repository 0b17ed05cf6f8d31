#include "VLInspectorForm.h"

#include "VLCommons.h"
#include "VLDatePicker.h"
#include "VLDateTime.h"
#include "VLErrorPopover.h"
#include "VLInspectorCellView.h"
#include "VLCalendar.h"
#include "VLProject.h"
#include "VLLocalizedString.h"
#include "VLStepper.h"
#include "VLUserInteraction.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int inspectorFormLineHeight = 26;

// Shows a pop-up's choice whole in the tooltip while the pop-up shows it
// cut short (names of calendars and resources are the user's and may be
// long; the inspector's column is narrow).
class VLInspectorPopUpTip : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *popUp = qobject_cast<QComboBox *>(watched);
        if (event->type() != QEvent::ToolTip || !popUp || !popUp->toolTip().isEmpty())
            return false;
        const QString hidden = VLInspectorPopUpHiddenText(popUp);
        if (hidden.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), hidden, popUp);
        }
        return true;
    }
};

} // namespace

QString VLInspectorText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLInspectorsStrings"), QString::fromLatin1(key));
}

void VLInspectorSetEnabled(std::initializer_list<VLInspectorEnabling> rules)
{
    for (const VLInspectorEnabling &rule : rules) {
        for (QWidget *control : rule.controls)
            control->setEnabled(rule.enabled);
    }
}

void VLInspectorAddCalendarItems(QComboBox *popUp, const VLProject &plan)
{
    const VLCalendar *projectCalendar = plan.projectCalendar();
    const auto &calendars = plan.calendars();
    for (qsizetype i = 0; i < calendars.size(); ++i) {
        QString title = calendars[i]->name();
        if (calendars[i].get() == projectCalendar)
            title += VLInspectorStandardText("VLProjectStandartCalendarSuffix");
        popUp->addItem(title, qint64(i));
    }
}

QString VLInspectorStandardText(const char *key)
{
    return VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key));
}

void VLInspectorFillPanel(const VLInspectorPanel &panel, const QList<VLInspectorPanelLine> &lines)
{
    auto *labels = new QVBoxLayout(panel.label);
    labels->setContentsMargins(4, 4, 6, 4);
    labels->setSpacing(0);
    auto *controls = new QVBoxLayout(panel.data);
    // As narrow at the right as at the left: a date with its time needs
    // the room.
    controls->setContentsMargins(2, 4, 2, 4);
    controls->setSpacing(0);
    for (const auto &[caption, widgets] : lines) {
        auto *label = new QLabel(caption, panel.label);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFixedHeight(inspectorFormLineHeight);
        labels->addWidget(label);
        auto *line = new QWidget(panel.data);
        line->setFixedHeight(inspectorFormLineHeight);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        for (QWidget *widget : widgets) {
            widget->setParent(line);
            // Fields take twice the room of pop-ups beside them.
            row->addWidget(widget, qobject_cast<QLineEdit *>(widget) ? 2 : qobject_cast<QComboBox *>(widget) ? 1 : 0);
            if (widget->accessibleName().isEmpty() && !caption.isEmpty())
                widget->setAccessibleName(caption);
        }
        if (widgets.size() == 1
            && (qobject_cast<QCheckBox *>(widgets.first()) || qobject_cast<QPushButton *>(widgets.first())))
            row->addStretch(1);
        controls->addWidget(line);
        if (!caption.isEmpty() && !widgets.isEmpty())
            label->setBuddy(widgets.first());
    }
    panel.data->resize(220, 8 + inspectorFormLineHeight * int(lines.size()));
    panel.label->resize(100, panel.data->height());
}

QLineEdit *VLInspectorMakeField(const char *objectName)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(objectName));
    // Room for the "Multiple" placeholder of a mixed selection, beside the
    // stepper and pop-up that share the line.
    const QMargins margins = edit->textMargins();
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(VLInspectorStandardText("Multiple")) + margins.left()
        + margins.right() + 16);
    return edit;
}

QComboBox *VLInspectorMakePopUp(const char *objectName, const QStringList &items)
{
    auto *box = new QComboBox;
    box->setObjectName(QString::fromLatin1(objectName));
    for (const QString &item : items)
        box->addItem(item);
    box->installEventFilter(new VLInspectorPopUpTip(box));
    return box;
}

QString VLInspectorPopUpHiddenText(const QComboBox *popUp)
{
    if (!popUp || popUp->isEditable())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(popUp);
    option.frame = popUp->hasFrame();
    option.currentText = popUp->currentText();
    option.currentIcon = popUp->itemIcon(popUp->currentIndex());
    option.iconSize = popUp->iconSize();
    // The room the style leaves the text of the choice.
    const QRect field = popUp->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popUp);
    const int room = field.width() - (option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4) - 4;
    return popUp->fontMetrics().horizontalAdvance(option.currentText) > room ? option.currentText : QString();
}

QCheckBox *VLInspectorMakeCheckBox(const char *objectName, const QString &title)
{
    auto *box = new QCheckBox(title);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

VLDatePicker *VLInspectorMakeDatePicker(const char *objectName)
{
    auto *date = new VLDatePicker;
    date->setObjectName(QString::fromLatin1(objectName));
    return date;
}

VLStepper *VLInspectorMakeStepper(const char *objectName, const QString &accessibleName, int step, int maximum)
{
    auto *arrows = new VLStepper;
    // The arrows alone: the value stands in the field beside them.
    arrows->findChild<QLineEdit *>()->hide();
    arrows->setObjectName(QString::fromLatin1(objectName));
    arrows->setRange(0, maximum);
    arrows->setSingleStep(step);
    arrows->setFixedWidth(20);
    arrows->setAccessibleName(accessibleName);
    return arrows;
}

void VLInspectorShowText(QLineEdit *field, bool mixed, const QString &text)
{
    field->setPlaceholderText(mixed ? VLInspectorStandardText("Multiple") : QString());
    field->setText(mixed ? QString() : text);
    field->setCursorPosition(0);
}

void VLInspectorShowCheck(QCheckBox *box, bool mixed, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setTristate(mixed);
    box->setCheckState(mixed ? Qt::PartiallyChecked : checked ? Qt::Checked : Qt::Unchecked);
}

void VLInspectorShowDate(VLDatePicker *picker, bool mixed, qint64 minutes)
{
    picker->setIsMultiple(mixed);
    const VLDateTime date = mixed ? nullDate : VLDateTime(minutes);
    const QDateTime value = dateFromVLDateTime(date);
    picker->setObjectValue(value.isValid() ? QVariant(value) : QVariant());
}

void VLInspectorShowStepper(VLStepper *stepper, double value)
{
    const QSignalBlocker blocker(stepper);
    // A value past the arrows' range rests at its end; NaN rests at 0.
    const double clamped = std::isfinite(value) ? std::clamp(value, double(stepper->minimum()), double(stepper->maximum()))
                                                : 0.0;
    stepper->setValue(int(std::lround(clamped)));
}

void VLInspectorShowMultipleItem(QComboBox *popUp, int tag)
{
    const QSignalBlocker blocker(popUp);
    popUp->insertItem(0, VLInspectorStandardText("Multiple"), tag);
    popUp->setCurrentIndex(0);
}

bool VLInspectorShowsMultipleItem(const QComboBox *popUp, int tag)
{
    return popUp->count() > 0 && popUp->itemData(0).isValid() && popUp->itemData(0).toInt() == tag;
}

void VLInspectorRemoveMultipleItem(QComboBox *popUp, int tag)
{
    const QSignalBlocker blocker(popUp);
    if (VLInspectorShowsMultipleItem(popUp, tag))
        popUp->removeItem(0);
}

void VLInspectorShowPopUp(QComboBox *popUp, bool mixed, int index, int tag)
{
    if (mixed) {
        VLInspectorShowMultipleItem(popUp, tag);
        return;
    }
    const QSignalBlocker blocker(popUp);
    popUp->setCurrentIndex(index >= 0 && index < popUp->count() ? index : -1);
}

int VLInspectorPopUpIndex(const QComboBox *popUp, int tag)
{
    return popUp->currentIndex() - (VLInspectorShowsMultipleItem(popUp, tag) ? 1 : 0);
}

void VLInspectorShowRefusal(QWidget *control, const QString &message)
{
    if (!message.isEmpty())
        VLErrorPopover::showRelativeToRect(control->rect(), control, message);
    if (VLUserInteraction *interaction = VLUserInteraction::current())
        interaction->beep();
}
