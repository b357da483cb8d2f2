// Bringing a loaded settings record into range, field by field.
//
// The record has no checksum, so a damaged or foreign file reads as values
// that steer the whole program: the window's place, the grid layout, every
// menu option. Fields with a range are clamped to it; option words, whose
// every bit pattern is a legal choice, can only be trusted when the record
// carries the constant that every save writes, and fall back to their
// defaults otherwise. Every repair is logged.
#include "model/settings.h"

#include "model/le_bytes.h"
#include "platform/window_services.h"

#include <cstdio>
#include <cstring>

namespace {

// Defaults; data/home/README.md lists them for the shipped settings file.
constexpr u16 DEF_OPTIONS = 0x0110;  // Warn On Errors, Show Row/Column Axis; grid of 504 pixels
constexpr u32 DEF_BASE_COLOUR = 0xECEAE0;
constexpr u32 DEF_MAKER_OPTS = 0x00010003;  // level 3, symmetrical puzzles
constexpr u32 DEF_SHADE = 0xB3B0AC;
constexpr u16 DEF_SOLVER_FLAGS = 0x0F01;  // automatic settings; every house kind as truths
constexpr i16 DEF_MAIN_POS = 40, DEF_SOLVER_POS = 80;

// Bits that mean something; the rest of each word is cleared.
constexpr u32 SETTINGS_FLAG_BITS = SETTINGS_FIXED_THUMB | SETTINGS_NO_OVERLAP_CHECK;
constexpr u32 MAKER_BITS = 0x70000;          // symmetrical, the further option, minimal
constexpr u32 MAKER_LEVEL_MAX = 20;          // 20 keeps making harder
constexpr u16 SOLVER_FLAG_BITS = 0x7FFF;
constexpr u32 COLOUR_BITS = 0x00FFFFFF;
constexpr i8 IMAGE_BACKGROUND_MAX = 3;

u32 s_repairs;

void note(const char* field, long was, long now) {
  ++s_repairs;
  log_printf(LOG_FAULT, "Settings: %s %ld out of range, set to %ld\n", field, was, now);
}

template <class T>
void clamp_field(const char* field, T& v, long lo, long hi) {
  const long was = static_cast<long>(v);
  const long now = was < lo ? lo : was > hi ? hi : was;
  if (now == was) return;
  v = static_cast<T>(now);
  note(field, was, now);
}

template <class T>
void keep_bits(const char* field, T& v, u32 allowed) {
  const u32 was = static_cast<u32>(v);
  if ((was & ~allowed) == 0) return;
  v = static_cast<T>(was & allowed);
  note(field, static_cast<long>(was), static_cast<long>(was & allowed));
}

template <class T>
void reset_field(const char* field, T& v, T fallback) {
  if (v == fallback) return;
  const long was = static_cast<long>(v);
  v = fallback;
  note(field, was, static_cast<long>(fallback));
}

// A text field of the record without its terminator: the load keeps the
// current image folder and cuts the browser path to what fits.
void note_unterminated(const u8* image, u32 offset, const char* field, const char* repair) {
  if (std::memchr(image + offset, 0, SETTINGS_TEXT_SIZE)) return;
  ++s_repairs;
  log_printf(LOG_FAULT, "Settings: %s not terminated, %s\n", field, repair);
}

void reset_option_words() {
  settings_record& r = g_settings;
  reset_field("option word", r.options, DEF_OPTIONS);
  reset_field("base colour", g_base_colour, DEF_BASE_COLOUR);
  reset_field("maker options", g_maker_opts, DEF_MAKER_OPTS);
  reset_field("shade", g_shade_colour, DEF_SHADE);
  reset_field("second option word", r.settings_flags, 0u);
  reset_field("solver flags", r.solver_flags, DEF_SOLVER_FLAGS);
  reset_field("solver type word", r.solver_flags2, static_cast<u16>(0));
  for (u16& w : r.solver_opt_words) reset_field("tough option word", w, static_cast<u16>(0));
  reset_field("main window x", r.main_x, DEF_MAIN_POS);
  reset_field("main window y", r.main_y, DEF_MAIN_POS);
  reset_field("step solver window x", r.solver_win_x, DEF_SOLVER_POS);
  reset_field("step solver window y", r.solver_win_y, DEF_SOLVER_POS);
}

}  // namespace

void settings_defaults() {
  g_settings = settings_record{};
  settings_record& r = g_settings;
  r.options = DEF_OPTIONS;
  g_base_colour = DEF_BASE_COLOUR;
  std::snprintf(g_image_dir, sizeof(g_image_dir), "%s", "./images/");
  g_maker_opts = DEF_MAKER_OPTS;
  g_shade_colour = DEF_SHADE;
  r.solver_flags = DEF_SOLVER_FLAGS;
  r.solver_truths_max = 20;
  r.solver_truths_min = 1;
  r.solver_link_width = 3;
  r.solver_forward_width = 3;
  r.solver_perms_max = 500;
  r.solver_perms_min = 1;
  r.main_x = r.main_y = DEF_MAIN_POS;
  r.solver_win_x = r.solver_win_y = DEF_SOLVER_POS;
}

u32 settings_repair(const u8* image) {
  s_repairs = 0;
  settings_record& r = g_settings;
  note_unterminated(image, SR_IMAGE_DIR, "image folder", "kept the current one");
  note_unterminated(image, SR_BROWSER, "browser path", "cut to 199 characters");
  if (get_u32(image + SR_CONSTANT) != SETTINGS_CONSTANT) {
    log_msg("Settings: the settings file was not saved by Kemra; options reset\n", LOG_FAULT);
    reset_option_words();
  }
  if (r.image_index > IMAGE_INDEX_MAX) reset_field("image index", r.image_index, static_cast<u16>(0));
  keep_bits("base colour", g_base_colour, COLOUR_BITS);
  keep_bits("maker options", g_maker_opts, MAKER_BITS | MAKER_LEVEL_MASK);
  if ((g_maker_opts & MAKER_LEVEL_MASK) > MAKER_LEVEL_MAX) {
    const u32 was = g_maker_opts;
    g_maker_opts = (g_maker_opts & MAKER_BITS) | (DEF_MAKER_OPTS & MAKER_LEVEL_MASK);
    note("maker options", static_cast<long>(was), static_cast<long>(g_maker_opts));
  }
  keep_bits("shade", g_shade_colour, COLOUR_BITS);
  keep_bits("second option word", r.settings_flags, SETTINGS_FLAG_BITS);
  keep_bits("solver flags", r.solver_flags, SOLVER_FLAG_BITS);
  keep_bits("solver type word", r.solver_flags2, static_cast<u16>(SF2_TRUTH_TYPE | SF2_SOLVER_TYPE));
  if ((r.solver_flags2 & SF2_TRUTH_TYPE) > 3) reset_field("solver type word", r.solver_flags2, static_cast<u16>(r.solver_flags2 & ~SF2_TRUTH_TYPE));
  clamp_field("maximum truths", r.solver_truths_max, 0, SOLVER_TRUTHS_MAX);
  clamp_field("minimum truths", r.solver_truths_min, 0, SOLVER_TRUTHS_MAX - 1);
  if (r.image_background < 0 || r.image_background > IMAGE_BACKGROUND_MAX)
    reset_field("picture background", r.image_background, static_cast<i8>(0));
  clamp_field("link width", r.solver_link_width, 1, SOLVER_WIDTH_MAX);
  clamp_field("forward width", r.solver_forward_width, 1, SOLVER_WIDTH_MAX);
  clamp_field("permutations maximum", r.solver_perms_max, 1, SOLVER_PERMS_MAX);
  clamp_field("permutations minimum", r.solver_perms_min, 1, SOLVER_PERMS_MIN_MAX);
  for (u16& w : r.solver_opt_words) keep_bits("tough option word", w, static_cast<u16>(SF_OPTION_BITS));
  // The upper bound of a window position is the screen's, which the window
  // applies when it opens.
  clamp_field("main window x", r.main_x, 0, 32767);
  clamp_field("main window y", r.main_y, 0, 32767);
  clamp_field("step solver window x", r.solver_win_x, 0, 32767);
  clamp_field("step solver window y", r.solver_win_y, 0, 32767);
  return s_repairs;
}
