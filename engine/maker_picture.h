#pragma once
// The puzzle maker's picture: while it runs the maker draws into the square
// image and posts it to the GUI (the hooks of solvers/maker_view.h).
#include "platform/types.h"

void maker_picture_begin();
void maker_picture_show();
// A new puzzle is shown: its picture marks are gone, its first cover group
// and joining as a truth start afresh.
void maker_picture_end();
// A make that left the puzzle as it was: the picture marks, the cover group
// on show and the joining mode are those from before it.
void maker_picture_put_back();
