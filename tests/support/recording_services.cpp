#include "tests/support/recording_services.h"

#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<std::string> g_calls;
i32 g_bad_list_answer = 1;
i32 g_overwrite_answer = 0;

void record(const std::string& line) {
  std::lock_guard<std::mutex> lk(g_mutex);
  g_calls.push_back(line);
}

std::string args(std::initializer_list<long long> values) {
  std::string s;
  for (long long v : values) s += " " + std::to_string(v);
  return s;
}

void rec_log(const char* text, u32 style) {
  std::fputs(text ? text : "", stderr);
  record("log " + std::to_string(style) + " " + (text ? text : ""));
}

}  // namespace

void install_recording_services() {
  window_services t{};
  t.log_msg = rec_log;
  t.gui_callback2 = [](i32 code, i32 arg) { record("gui_callback2" + args({code, arg})); };
  t.blit_panel_image = [] { record(g_status_frozen.load() ? "blit_panel_image frozen" : "blit_panel_image"); };
  t.enable_undo = [](u32 on) { record("enable_undo" + args({on})); };
  t.enable_redo = [](u32 on) { record("enable_redo" + args({on})); };
  t.enable_edit_menu = [](i32 on) { record("enable_edit_menu" + args({on})); };
  t.enable_menus_by_mask = [](u32 mask, u32 state) { record("enable_menus_by_mask" + args({mask, state})); };
  t.enable_buttons_by_mask = [](u32 mask) { record("enable_buttons_by_mask" + args({mask})); };
  t.disable_buttons_by_mask = [](u32 mask) { record("disable_buttons_by_mask" + args({mask})); };
  t.set_button_state = [](i32 b, i32 x, i32 y) { record("set_button_state" + args({b, x, y})); };
  t.update_maker_button = [] { record("update_maker_button"); };
  t.refresh_button_bitmaps = [](i32 a) { record("refresh_button_bitmaps" + args({a})); };
  t.set_filter_button_bitmaps = [](i32 a) { record("set_filter_button_bitmaps" + args({a})); };
  t.relayout_frame = [](i32 show) { record("relayout_frame" + args({show})); };
  t.regrid_and_render = [] { record("regrid_and_render"); };
  t.refresh_popups = [] { record("refresh_popups"); };
  t.refresh_solver_window = [] { record("refresh_solver_window"); };
  t.sync_menu_checks = [](i32 a) { record("sync_menu_checks" + args({a})); };
  t.update_mode_cursor = [](i32 op) -> i32 {
    record("update_mode_cursor" + args({op}));
    return 0;
  };
  t.set_cover_edit_flags = [](u32 f) { record("set_cover_edit_flags" + args({f})); };
  t.fill_puzzle_list = [](i32 mode) { record("fill_puzzle_list" + args({mode})); };
  t.set_frame_title = [](const char* folder, const char* file, i32 c) {
    record(std::string("set_frame_title ") + (folder ? folder : "") + " " + (file ? file : "") + args({c}));
  };
  t.load_case_number_dialog = [](u32 m) { record("load_case_number_dialog" + args({m})); };
  t.show_grid_context_menu = [](u8 b, i32 a) { record("show_grid_context_menu" + args({b, a})); };
  t.confirm_bad_list = [](i32 n) -> i32 {
    record("confirm_bad_list" + args({n}));
    return g_bad_list_answer;
  };
  t.confirm_overwrite = [](const char* path) -> i32 {
    record(std::string("confirm_overwrite ") + (path ? path : ""));
    return g_overwrite_answer;
  };
  t.update_region_menu = [] { record("update_region_menu"); };
  t.engine_thread_ctl = [](i32 op) -> i32 {
    record("engine_thread_ctl" + args({op}));
    return -1;
  };
  t.draw_solver_status = [](i32 w, i32 f) { record("draw_solver_status" + args({w, f})); };
  t.show_linking_step = [](i32 s) { record("show_linking_step" + args({s})); };
  t.show_notice = [](const char* text, const char* caption) -> i32 {
    record(std::string("show_notice ") + (caption ? caption : "") + ": " + (text ? text : ""));
    return 1;
  };
  install_window_services(&t);
}

void uninstall_recording_services() { install_window_services(nullptr); }

std::vector<std::string> recorded_calls() {
  std::lock_guard<std::mutex> lk(g_mutex);
  return g_calls;
}

void clear_recorded_calls() {
  std::lock_guard<std::mutex> lk(g_mutex);
  g_calls.clear();
}

int count_calls(const std::string& prefix) {
  std::lock_guard<std::mutex> lk(g_mutex);
  int n = 0;
  for (const auto& c : g_calls)
    if (c.compare(0, prefix.size(), prefix) == 0) ++n;
  return n;
}

std::vector<std::string> logged_with_style(u32 style) {
  std::string prefix = "log " + std::to_string(style) + " ";
  std::lock_guard<std::mutex> lk(g_mutex);
  std::vector<std::string> out;
  for (const auto& c : g_calls)
    if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c.substr(prefix.size()));
  return out;
}

int logged(const std::string& text) {
  std::lock_guard<std::mutex> lk(g_mutex);
  for (const auto& c : g_calls)
    if (c.compare(0, 4, "log ") == 0 && c.find(text) != std::string::npos) return 1;
  return 0;
}

void set_recorded_answers(i32 bad_list, i32 overwrite) {
  g_bad_list_answer = bad_list;
  g_overwrite_answer = overwrite;
}
