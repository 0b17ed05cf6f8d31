// What the entry inspectors' pages share in building and filling their
// controls: a row of labelled lines (a caption column beside a column of
// controls), the fields, pop-ups and steppers as the pages make them, and
// the ways a page shows a value that several selected entries share or
// not: an empty field with the "Multiple" placeholder, a "Multiple" first
// pop-up item, a check box's mixed state, a date field's multiple mode.
#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class VLDatePicker;
class VLProject;
class VLInspectorDataView;
class VLInspectorLabelView;
class VLStepper;

// The label and data view of one content row of an inspector's outline.
struct VLInspectorPanel {
    VLInspectorLabelView *label = nullptr;
    VLInspectorDataView *data = nullptr;
};

// One line of a panel: its caption (empty for a check box's line) and the
// controls side by side.
using VLInspectorPanelLine = QPair<QString, QList<QWidget *>>;

// Lays the lines out in the panel's two views; a control without a name of
// its own takes its line's caption.
void VLInspectorFillPanel(const VLInspectorPanel &panel, const QList<VLInspectorPanelLine> &lines);

// The controls as the inspectors make them, named for the tests and the
// accessibility walk.
QLineEdit *VLInspectorMakeField(const char *objectName);
// A pop-up too narrow for its choice shows it cut short with an ellipsis,
// and whole in its tooltip.
QComboBox *VLInspectorMakePopUp(const char *objectName, const QStringList &items);
// The choice when the pop-up cannot show it whole, else nothing.
QString VLInspectorPopUpHiddenText(const QComboBox *popUp);
QCheckBox *VLInspectorMakeCheckBox(const char *objectName, const QString &title);
VLDatePicker *VLInspectorMakeDatePicker(const char *objectName);
// Up and down arrows beside a field that shows the value itself.
VLStepper *VLInspectorMakeStepper(const char *objectName, const QString &accessibleName, int step, int maximum);

// Values shown, shared or mixed.
void VLInspectorShowText(QLineEdit *field, bool mixed, const QString &text);
void VLInspectorShowCheck(QCheckBox *box, bool mixed, bool checked);
// minutes: the model's date, or its null date.
void VLInspectorShowDate(VLDatePicker *picker, bool mixed, qint64 minutes);
void VLInspectorShowStepper(VLStepper *stepper, double value);
// Selects the index, or inserts the "Multiple" item tagged tag and selects
// it; an index outside the pop-up selects nothing.
void VLInspectorShowPopUp(QComboBox *popUp, bool mixed, int index, int tag);
void VLInspectorShowMultipleItem(QComboBox *popUp, int tag);
void VLInspectorRemoveMultipleItem(QComboBox *popUp, int tag);
bool VLInspectorShowsMultipleItem(const QComboBox *popUp, int tag);
// The pop-up's index as the model counts it: without the "Multiple" item;
// -1 while that item is the one chosen.
int VLInspectorPopUpIndex(const QComboBox *popUp, int tag);

// Controls enabled or not by one rule.
struct VLInspectorEnabling {
    QList<QWidget *> controls;
    bool enabled;
};
void VLInspectorSetEnabled(std::initializer_list<VLInspectorEnabling> rules);

// An item a calendar of the plan, its index the item's data; the project's
// calendar says so in its title.
void VLInspectorAddCalendarItems(QComboBox *popUp, const VLProject &plan);

// A refused value: the message beside the control (when there is one) and a
// beep.
void VLInspectorShowRefusal(QWidget *control, const QString &message);

// The text of a key of the inspectors' and the standard string tables.
QString VLInspectorText(const char *key);
QString VLInspectorStandardText(const char *key);
