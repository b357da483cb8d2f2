// The step solver window's menu bar. The " Favor " menu is left out at the
// simple interface, so the menus are reached by pointer, never by position.
#include "gui/main/menu_pictures.h"
#include "gui/tools/solver_window.h"
#include "gui/tools/tool_icons.h"
#include "platform/words.h"
#include "solvers/step_solver.h"

#include <wx/menu.h>

// Builds the window's three menus and hands them to a menu bar, which then owns them. BuildMenus
// creates every menu first and decides afterwards, by interface level, whether the favor menu
// joins the bar or is deleted. The global pointers stay as the way to reach the menus later, and
// favor_menu is null when that menu is absent.
wxMenuBar* solver_menu_bar = nullptr;
wxMenu* settings_menu = nullptr;
wxMenu* favor_menu = nullptr;
wxMenu* print_menu = nullptr;

namespace {

// GTK has no owner-drawn items: the item carries the table picture.
wxMenuItem* logic_settings_item(wxMenu* menu) {
  auto* item = new wxMenuItem(menu, SW_ID_LOGIC_SETTINGS, "Logic Settings and Favor", "hello");
  const wxBitmap picture = tool_icon("bitmaps/table.ico", 16);
  // A picture that fails to load leaves a plain text item, still usable.
  if (picture.IsOk()) item->SetBitmap(picture);
  return item;
}

}  // namespace

void D_POP::BuildMenus() {
  settings_menu = new wxMenu;
  settings_menu->AppendCheckItem(SW_ID_NOTATION, "Show Logic Notation With Eliminations",
                                 "Show logic notation underneath the selected elimination in the solution window.");
  settings_menu->AppendCheckItem(SW_ID_SKIP_IDENTICAL, "Skip Identical Box/Line Constraints",
                                 "Skip Box constraints that are identical to row or column constraints.");

  favor_menu = new wxMenu;
  always_show_picture(favor_menu->Append(logic_settings_item(favor_menu)));
  favor_menu->AppendSeparator();
  favor_menu->AppendCheckItem(SW_ID_MULTI_ELIM, "Favor Multi-Elimination Logic",
                              "Choose multi-elimination paths over single elimination ones.");
  favor_menu->AppendCheckItem(SW_ID_FAVOR_SMALLER, "Favor Smaller Logic",
                              "Smaller logic will override user set ordering.");
  favor_menu->AppendSeparator();
  // Neighbouring radio items form one group, so the separators around these two keep the choice
  // between them exclusive.
  favor_menu->AppendRadioItem(SW_ID_UNCHECKED_SKIP, "Unchecked Items: Don't Find ",
                              "Uncheck items are skipped, Can cause degenerate logic in grids.");
  favor_menu->AppendRadioItem(SW_ID_UNCHECKED_LAST, "Unchecked Items: Find as Last Resort",
                              "Unchecked Items are rated very low and reported last.");
  favor_menu->AppendSeparator();

  print_menu = new wxMenu;
  print_menu->AppendCheckItem(SW_ID_PRINT, "Print Solution to <kdump.txt>",
                              "Print the current contents of the solver to file <kdump.txt>");

  solver_menu_bar = new wxMenuBar;
  solver_menu_bar->Append(settings_menu, " Settings ");
  if (g_interface_level.load() != 0) {
    solver_menu_bar->Append(favor_menu, " Favor ");
  } else {
    // A menu that was not appended has no owner, so it is deleted here; the null pointer tells
    // later code, such as the loop below, that there is none.
    delete favor_menu;
    favor_menu = nullptr;
  }
  solver_menu_bar->Append(print_menu, " Print ");
  SetMenuBar(solver_menu_bar);
  // EnableTop takes a position, so the menu is looked up by pointer. It also works on a bar
  // attached to a frame, hence after SetMenuBar. The menu is usable only under solver choice 0.
  for (size_t i = 0; favor_menu && i < solver_menu_bar->GetMenuCount(); ++i)
    if (solver_menu_bar->GetMenu(i) == favor_menu) solver_menu_bar->EnableTop(i, g_solver_type == 0);
}
