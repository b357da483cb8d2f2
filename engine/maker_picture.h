#pragma once
// The puzzle maker's picture: while it runs the maker draws into the square
// image and posts it to the GUI (the hooks of solvers/maker_view.h).
#include "platform/types.h"

void maker_picture_begin();
void maker_picture_show();
void maker_picture_end();
