#pragma once
// The grid's right-click menu: built afresh from the engine's state for each
// right click, popped up on the main frame, its commands edit the grid.
#include "platform/types.h"

#include <wx/menu.h>

#include <memory>

class wxMouseEvent;

// The menu class of the pop-up; its event table routes the commands.
class SxMenu : public wxMenu {
 public:
  SxMenu(const wxString& title, long style);
  ~SxMenu() override;
  // Retitles the menu, and on toolkits that show the title as an item,
  // that item too.
  void set_title(const wxString& title);
  void OnMenuCommand(wxCommandEvent& event);
  void OnMouseDown(wxMouseEvent& event);

 private:
  bool title_item_ = false;  // the first item shows the title
  wxDECLARE_EVENT_TABLE();
};

// The seven menus of one pop-up. Each is owned here until it is attached
// to the top menu as a submenu; the top menu then owns it.
struct grid_menu_set {
  std::unique_ptr<wxMenu> swatches;
  std::unique_ptr<SxMenu> top, base_sets, digits_to_set, digits_to_add, cover_sets, planes;
};

enum grid_menu_case { GM_CANDIDATE, GM_ONE_CELL, GM_SEVERAL_CELLS };

// Which menu a right click gives, from the grid byte of the clicked
// candidate and the engine's words.
grid_menu_case grid_menu_case_for(u32 grid_byte);
// Builds the menus for the grid byte (under the engine lock, which the
// caller holds).
grid_menu_set make_grid_context_menu(u32 grid_byte);
// Builds, pops up on the main frame and discards the menus.
void build_grid_context_menu(u32 grid_byte);
// True while the pop-up is open.
bool grid_menu_showing();
// Runs the command of a pop-up id; false for an id that has no command.
bool run_grid_menu_command(int id);
// The pop-up's place in the main frame's client coordinates.
wxPoint grid_menu_position();
void set_redraw_flag(u32 value);

// A window call (platform/window_call_list.h) that the bridge runs on the GUI thread.
void gui_show_grid_context_menu(u8 grid_byte, i32 arg);
