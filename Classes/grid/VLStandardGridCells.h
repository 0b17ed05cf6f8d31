// The data cell classes the column descriptions name, registered with the
// text cell's class registry the first time a cell is made by name.
#pragma once

void VLRegisterStandardGridCells();
