// What a screen reader learns of the custom-drawn controls: each stands as
// the role of the stock control it plays (a token field as editable text, a
// segmented control as a group of buttons, a mini calendar as a calendar
// table, a tab header as a tab list, the side bar as a list, a day matrix as
// a table), with its name and its value.
#pragma once

class QAccessibleEvent;
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// Installs the controls' factory once; every custom control calls it when
// it is made.
void VLControlsAccessibilityInstall();
QAccessibleInterface *VLControlsAccessibleFactory(const QString &className, QObject *object);

// Tell assistive tools that what a control shows changed, with the value its
// interface now reads: the value alone (a token field's tokens), or a new
// selection within it and the value that follows (a segment, a day, a row, a
// tab). A hidden control, also one still being made, tells nothing.
void VLControlsAccessibilityNotifyValue(QWidget *control);
void VLControlsAccessibilityNotifySelection(QWidget *control);

// Every accessibility event of the controls and the grid goes through here:
// to Qt, which passes it on only while an assistive tool listens, and to the
// one listener installed, if any. A test installs one, as Qt's own update
// handler hears nothing where no tool can be active (the offscreen
// platform). Answers the listener it replaces.
using VLAccessibilityListener = void (*)(QAccessibleEvent *event);
VLAccessibilityListener VLSetAccessibilityListener(VLAccessibilityListener listener);
// Whether anybody would hear an event now.
bool VLAccessibilityIsHeard();
void VLAccessibilityUpdate(QAccessibleEvent *event);
