// The charts as assistive tools see them: the Gantt chart as a table of its
// rows (task name, start, finish; a cell's place is the task's bar), the
// network diagram as a table of its boxes (task name, start, finish, the
// tasks linked before and after; a cell's place is the box). The selection
// is the chart's. The interfaces are made by a factory that every chart
// installs when it is made.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;
class QWidget;

// The factory Qt asks for a chart's interface; null for other objects.
QAccessibleInterface *VLChartAccessibleFactory(const QString &className, QObject *object);
// Installs the factory once per process.
void VLChartAccessibilityInstall();
// Tells assistive tools that the chart's selection changed, and which row
// (its first cell) now has the focus.
void VLChartAccessibilityNotifySelection(QWidget *chart);
