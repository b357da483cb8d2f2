#pragma once
// The user's edits of a method tree: right clicks and drags.
#include <wx/cursor.h>
#include <wx/treebase.h>

// The cursor of a drag in progress over an item: point-left over the dragged
// item's parent (a drop there makes it the first child), the arrow over
// one of its siblings, no-entry elsewhere and while no drag is active.
wxStockCursor method_drag_cursor(const wxTreeItemId& over);
