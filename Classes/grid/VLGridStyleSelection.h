// What a format change of a grid reaches, for the pages that show the
// formats before they change them: the cells, and the text being edited.
#pragma once

#include "VLGridViewDisplayConfig.h"

#include <QtCore/QVariantMap>

class VLGridView;

// The cells a style change reaches, as cell indexes: the selected cells,
// else every cell of the selected columns, else of the selected rows.
VLGridIndexSet VLGridCellIndexesForStyleChange(const VLGridView &grid);
// The edited text's attributes (its first character's, or the typing
// attributes of an empty text); none while no cell is edited.
QVariantMap VLGridEditorAttributes(const VLGridView &grid);
