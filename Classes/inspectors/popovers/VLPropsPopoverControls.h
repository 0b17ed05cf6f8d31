// What the property popovers share: the popover around their form, the form's
// grid, the bold title, the stepper that moves a value by one step a click,
// the one-line field that commits what was typed on Return and when it is
// left, Escape from any control, and keeping a refused edit in front of the
// user.
#pragma once

#include <QtCore/QString>

#include <functional>

#include <QtGlobal>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class VLPopover;
class VLPopoverDelegate;
class VLStepper;

// A popover of the content that takes the keyboard, with the behaviour
// given, telling the delegate.
VLPopover *VLPropsPopoverMake(QWidget *content, VLPopoverDelegate *delegate, quint64 behavior);
// Escape in any control of the popover closes it, after `discard` has dropped
// what was typed and not accepted (what was accepted stays written). A list
// or calendar a control has open takes that Escape itself; the next one
// closes the popover. Its controls must all be built.
void VLPropsPopoverCloseOnEscape(VLPopover *popover, std::function<void()> discard);
// The grid of labels and controls that fills the content view.
QGridLayout *VLPropsPopoverFormLayout(QWidget *content);
// A popover whose edit is refused stays as it is; asked for from another
// window, its own window comes to the front with the popover as key.
void VLPropsPopoverKeepInFront(VLPopover *popover, QWidget *shownView, QWidget *requestedView);

QLabel *VLPropsPopoverTitleLabel(const QString &text);

// The stepper rests at 0; a click (or an arrow key) reports +1 or -1 and the
// stepper goes back to 0, so that every click is one step of the owner's unit.
void VLPropsPopoverConnectStepper(
    VLStepper *stepper, const QString &accessibleName, std::function<void(int steps)> clicked);

// edited runs when the user types into the field; commit on Return and when
// the field is left with something typed (the owner tells by its flag).
void VLPropsPopoverConnectField(
    QLineEdit *field, QWidget *context, std::function<void()> edited, std::function<void()> commit);
