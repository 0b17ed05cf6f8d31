// What a screen reader learns of the custom-drawn controls: each stands as
// the role of the stock control it plays (a token field as editable text, a
// segmented control as a group of buttons, a mini calendar as a calendar
// table, a tab header as a tab list, the side bar as a list, a day matrix as
// a table), with its name and its value.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// Installs the controls' factory once; every custom control calls it when
// it is made.
void VLControlsAccessibilityInstall();
QAccessibleInterface *VLControlsAccessibleFactory(const QString &className, QObject *object);
