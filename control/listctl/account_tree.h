// The marks of an account tree's rows and the repair of a tree after a save. A tree is
// "built" when Kjkm::BuildOutline(grid, true) would change nothing in it but fold its
// nodes: rows in code order, each a node at its stored level with its code bold and the
// colours of its disabled and system marks, the code column sized to its widest code.
#pragma once

#include "platform/VSFlexGrid.h"

namespace QVN_J_RWT {

// Makes the account row a node at outline level `level` - 1 (level: the row's level as
// LevelOfStoredRow gives it) with its code bold, and gives it the disabled colour when
// 是否使用 is 0, then the system colour when it is a system account. Uses the thread's
// value converter (the control's Init sets it up).
void MarkAccountRow(platform::VSFlexGrid& grid, int row, int level);

// Brings a built tree in which only `row` changed (appended at the end, or given another
// code) to exactly what BuildOutline(grid, true) makes of it: the row moved to its place
// in code order (among equal codes, where a stable sort puts it), marked as above, every
// node folded, the code column sized to its widest code. Its cost does not grow with the
// rows but for a few passes over plain row fields. level is the row's level as for
// MarkAccountRow; width_before the code column width the row needed before its change
// (AutoSizeWidth), or -1 for an appended row. Returns the row's new number.
int RepairAccountTree(platform::VSFlexGrid& grid, int row, int level, int width_before);

}  // namespace QVN_J_RWT
