#pragma once
// The main frame's menu bar: eleven menus, built at the full or the simple
// interface level, with long or short titles.
#include "platform/types.h"

class wxMenuBar;

// The frame's menu bar, kept so that the menu-state helpers reach it.
extern wxMenuBar* g_menu_bar;

constexpr int MENU_COUNT = 11;       // menus of the full interface
constexpr int MENU_ROW_ASSUME = 3;   // the "Assume" menu, left off the simple interface's bar
constexpr int SUBMENU_ID = 577;      // every item that opens a submenu
constexpr int INTERNAL_SUBMENU_ID = 12;  // ... except "Internal Settings"

// Title of the menu in bar row 0..10 (long or short form).
const char* menu_title(int row, bool short_form);

// The bar position of a menu row at the current level, -1 when the row has
// no menu on the bar (the "Assume" menu of the simple interface).
int menu_bar_position(int row);

// Deletes the "Assume" menu that the simple interface keeps off the bar
// (when the bar is rebuilt and when the frame goes).
void release_detached_menus();

// A new menu bar at the current interface level (SimFrame::BuildMenuBar
// gives it to the frame).
wxMenuBar* new_menu_bar();
// Takes the bar the frame now shows: deletes the bar it replaced (null for
// none), keeps the simple interface's "Assume" menu off it and sets the
// titles.
void adopt_menu_bar(wxMenuBar* bar, wxMenuBar* replaced);
// Titles of the menus, short or long.
void set_menu_titles(int short_form);
