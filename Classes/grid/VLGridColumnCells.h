// The header cell and the data cell of one column, as a grid shows the
// column and as a print repeats it: one account of which class, paragraph
// style, width and settings a column description gives its cells.
#pragma once

#include "VLTextAttributes.h"

#include <memory>

class VLCellStyle;
class VLColumnDescription;
class VLDocument;
class VLHeaderGridCell;
class VLTextGridCell;

// Left to right as the alignment says; wrapped by words or cut at the end.
VLParagraphStyle VLGridColumnParagraphStyle(quint64 alignment, bool wraps);
// The column's title, wrapping, in the header style's cell style (not
// owned), as wide as the description.
std::unique_ptr<VLHeaderGridCell> VLGridMakeHeaderCell(const std::shared_ptr<VLColumnDescription> &description,
    VLCellStyle *headerCellStyle);
// A cell of the description's class (a custom column's inner cell of its
// type), as wide as the description, editable when asked and the column is
// not read-only.
std::unique_ptr<VLTextGridCell> VLGridMakeDataCell(const std::shared_ptr<VLColumnDescription> &description,
    VLDocument *document, bool editable, bool showsDatesWithTime);
