/*
 * Holds the storage for the main window's shared pointers and words, and hands out the panel font
 * and the menu icons through accessors that build them on demand. Both accessors return references
 * into objects owned here, so no reference may be kept past release_gui_objects. An accessor
 * called after that release builds a new, empty object.
 */
#include "gui/main/globals.h"

#include <wx/bitmap.h>
#include <wx/font.h>

#include <memory>

SimFrame* g_main_frame = nullptr;
SimPanel* g_grid_panel = nullptr;
wxFrame* g_main_window = nullptr;
wxPanel* g_grid_window = nullptr;
wxStatusBar* g_status_bar = nullptr;
u32 g_status_fields = 0;
wxComboBox* g_puzzle_list = nullptr;

wxStaticText* g_status_name_labels[STATUS_TABLE_ROWS];
wxStaticText* g_status_value_labels[STATUS_TABLE_ROWS];
wxSlider* g_logic_slider = nullptr;
wxStaticText* g_slider_caption = nullptr;
wxStaticText* g_log_caption = nullptr;

u32 g_exit_confirmed = 0;
u32 g_button_modifiers = 0;
std::atomic<u32> g_msg_answer{0};

char g_explorer_dir[EXPLORER_DIR_SIZE];

const char* const menu_icon_files[MENU_ICON_COUNT] = {
    "bitmaps/m_mps.ico", "bitmaps/m_dead2.ico", "bitmaps/m_explor.ico",
    "bitmaps/m_lib.ico", "bitmaps/m_lib2.ico",
};

namespace {
// Created on first use and released before the library shuts down, so no
// font or bitmap outlives the toolkit.
std::unique_ptr<wxFont> g_panel_font_obj;
std::unique_ptr<wxBitmap[]> g_menu_icon_objs;
}  // namespace

wxFont& panel_font() {
  if (!g_panel_font_obj) g_panel_font_obj = std::make_unique<wxFont>();
  return *g_panel_font_obj;
}

wxBitmap& menu_icon(int i) {
  // All the icons are made at once; i is not checked and must be 0 to MENU_ICON_COUNT - 1.
  if (!g_menu_icon_objs) g_menu_icon_objs = std::make_unique<wxBitmap[]>(MENU_ICON_COUNT);
  return g_menu_icon_objs[i];
}

void release_gui_objects() {
  g_panel_font_obj.reset();
  g_menu_icon_objs.reset();
}
