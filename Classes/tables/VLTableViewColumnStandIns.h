// Stand-ins for the column property popovers and the manage-columns sheet,
// which the column library work replaces (VLStandardColumnPropsController,
// VLCustomColumnPropsController, VLManageColumnsController). They let the
// header menu's commands work meanwhile: a window-modal dialog edits the
// column's title, or shows and hides the current table's columns, each as
// one undo step through the column description or the display
// configuration.
#pragma once

#include <QtCore/QtGlobal>

class VLTableView;

namespace VLColumnPropsStandIn {
// Edits the title of the table's column; nothing for a column it lacks.
void showForColumnAtIndex(qint64 column, VLTableView *table);
} // namespace VLColumnPropsStandIn

namespace VLManageColumnsStandIn {
// The columns of the view's column family, those of the current table
// checked; OK replaces the current table's columns.
void runForTable(VLTableView *table);
} // namespace VLManageColumnsStandIn
