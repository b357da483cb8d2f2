#pragma once
// Handing the engine's pictures to the GUI.
//
// present_frame copies the visible window of g_frame into the display
// buffer that g_panel_front does not name (bytes R,G,B), flips the word and
// asks the GUI to blit; the grid panel paints the newest complete buffer.
// The square image goes to the GUI as its own copy, g_square_gui, announced
// by g_image_pending and a posted paint event.
#include "engine/raster/pixels.h"
#include "platform/types.h"

// Steps of 3 ms that show_square_image_wait waits for the GUI's paint.
extern u32 g_image_wait_steps;

// Top-left pixel of the visible window in g_frame; it may lie partly outside.
void view_window_origin(i32* x, i32* y);

// Copies the visible window into the free display buffer (flat view through
// the sharpening filter, turned view plain), publishes it and asks the GUI
// to blit it. Window pixels outside the frame repeat its edge pixels.
void present_frame();

// GUI side of the display buffers: the newest complete buffer, held until
// panel_end_read; present_frame does not overwrite a buffer while it is held.
const u8* panel_begin_read();
void panel_end_read();

// Copies the square image for the GUI (B and R swapped), sets
// g_image_pending and posts the paint event.
void post_square_image();
// Results of show_square_image_wait.
enum : i32 { IMAGE_SHOWN = 0, IMAGE_TIMED_OUT = 1, IMAGE_QUIT = 2 };
// Posts the square image and waits in 3 ms sleeps until the GUI painted it;
// with wait_buttons then also until no mouse button is held. Gives up after
// g_image_wait_steps (buttons: ten times as many) or when the engine quits.
i32 show_square_image_wait(u32 wait_buttons);
