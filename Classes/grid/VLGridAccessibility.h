// The grid as assistive tools see it: a table of rows and columns whose cells
// carry the texts the grid copies, the column titles as column descriptions,
// and the grid's selection and focus. The interfaces are made by a factory
// that the grid installs when the first grid is made.
#pragma once

#include <QtGui/QAccessible>

class QObject;
class QString;
class VLGridView;

// The factory Qt asks for a grid's interface; null for other objects.
QAccessibleInterface *VLGridAccessibleFactory(const QString &className, QObject *object);
// Installs the factory once per process.
void VLGridAccessibilityInstall();
// Tells assistive tools that the grid's focused cell or selection changed.
void VLGridAccessibilityNotifySelection(VLGridView &grid);
