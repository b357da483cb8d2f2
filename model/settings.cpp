#include "model/settings.h"

#include "model/le_bytes.h"
#include "model/puzzle_file.h"
#include "model/record_fields.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window_services.h"

#include <cstdio>
#include <cstring>

settings_record g_settings;
u16& g_image_index = g_settings.image_index;
shared_field16 g_options{g_settings.options};
u32& g_settings_flags = g_settings.settings_flags;
i8& g_image_background = g_settings.image_background;

char g_image_dir[SETTINGS_TEXT_SIZE] = "./images/";
u32 g_base_colour;
u32 g_shade_colour;
u32 g_maker_opts;

u32 g_method_tree_len;
u16 g_method_default[METHOD_ORDER_SIZE];
u16 g_method_order[METHOD_ORDER_SIZE];
u16 g_method_user1[METHOD_ORDER_SIZE];
u16 g_method_user2[METHOD_ORDER_SIZE];

namespace {

// Bits that every load clears or sets.
constexpr u16 OPTIONS_CLEARED_ON_LOAD = 0x4042;
constexpr u16 SOLVER_FLAGS_SET_ON_LOAD = 0x0001;

u16* const METHOD_TABLES[4] = {g_method_default, g_method_order, g_method_user1, g_method_user2};

int s_dump_fd = -2;  // -2 not opened in this run, -1 failed

bool home_path(char* out, size_t cap, const char* name) { return path_join(out, cap, g_home_dir, name) == 0; }

// Reads a whole file of exactly size bytes; a shorter or longer one counts
// as missing.
bool read_exact(const char* name, u8* buf, size_t size) {
  char path[DIR_TEXT_SIZE + 16];
  return home_path(path, sizeof(path), name) && file_read_whole(path, buf, size) == static_cast<i64>(size);
}

// What reading a settings file found. An unusable file is there but is no
// settings record: of another size, unreadable, or no regular file.
enum settings_read { SETTINGS_READ, SETTINGS_MISSING, SETTINGS_UNUSABLE };

char s_settings_fault[DIR_TEXT_SIZE + 320];

settings_read read_settings_file(const char* name, u8* image, char* why, size_t cap) {
  char path[DIR_TEXT_SIZE + 16];
  if (!home_path(path, sizeof(path), name)) {
    std::snprintf(why, cap, "its path is too long");
    return SETTINGS_UNUSABLE;
  }
  const int fd = file_open_read(path);
  if (fd < 0) {
    const int code = file_last_error();
    if (code == FILE_ERR_MISSING) return SETTINGS_MISSING;
    std::snprintf(why, cap, "it %s", file_error_text(code));
    return SETTINGS_UNUSABLE;
  }
  const i64 size = file_size(fd);
  settings_read result = SETTINGS_READ;
  if (size != SETTINGS_SIZE) {
    std::snprintf(why, cap, "it holds %lld bytes, not %u", static_cast<long long>(size), SETTINGS_SIZE);
    result = SETTINGS_UNUSABLE;
  } else if (file_read(fd, image, SETTINGS_SIZE) != 0) {
    std::snprintf(why, cap, "it cannot be read");
    result = SETTINGS_UNUSABLE;
  }
  file_close(fd);
  return result;
}

// The settings record, field by field. The image folder is loaded by hand:
// a folder without its NUL keeps the current one.
const record_field SETTINGS_FIELDS[] = {
    {.offset = SR_IMAGE_INDEX, .kind = FIELD_U16, .word = &g_settings.image_index},
    {.offset = SR_OPTIONS, .kind = FIELD_U16, .word = &g_settings.options, .clear = OPTIONS_CLEARED_ON_LOAD},
    {.offset = SR_BASE_COLOUR, .kind = FIELD_U32, .word = &g_base_colour},
    {.offset = SR_IMAGE_DIR, .kind = FIELD_TEXT, .word = g_image_dir, .count = SETTINGS_TEXT_SIZE,
     .load_by_hand = true},
    {.offset = SR_BROWSER, .kind = FIELD_TEXT, .word = g_settings.browser, .count = SETTINGS_TEXT_SIZE},
    {.offset = SR_RESERVED, .kind = FIELD_BYTES, .word = g_settings.reserved, .count = sizeof(g_settings.reserved)},
    {.offset = SR_MAKER_OPTS, .kind = FIELD_U32, .word = &g_maker_opts},
    {.offset = SR_SHADE, .kind = FIELD_U32, .word = &g_shade_colour},
    {.offset = SR_SETTINGS_FLAGS, .kind = FIELD_U32, .word = &g_settings.settings_flags},
    {.offset = SR_SOLVER_FLAGS, .kind = FIELD_U16, .word = &g_settings.solver_flags, .set = SOLVER_FLAGS_SET_ON_LOAD},
    {.offset = SR_SOLVER_FLAGS2, .kind = FIELD_U16, .word = &g_settings.solver_flags2,
     .clear = SF2_SOLVER_TYPE},
    {.offset = SR_TRUTHS_MAX, .kind = FIELD_U16, .word = &g_settings.solver_truths_max},
    {.offset = SR_TRUTHS_MIN, .kind = FIELD_U16, .word = &g_settings.solver_truths_min},
    {.offset = SR_IMAGE_BACKGROUND, .kind = FIELD_U8, .word = &g_settings.image_background},
    {.offset = SR_IMAGE_BACKGROUND + 1, .kind = FIELD_U8, .word = &g_settings.reserved_733},
    {.offset = SR_LINK_WIDTH, .kind = FIELD_U8, .word = &g_settings.solver_link_width},
    {.offset = SR_FORWARD_WIDTH, .kind = FIELD_U8, .word = &g_settings.solver_forward_width},
    {.offset = SR_PERMS_MAX, .kind = FIELD_U16, .word = &g_settings.solver_perms_max},
    {.offset = SR_PERMS_MIN, .kind = FIELD_U16, .word = &g_settings.solver_perms_min},
    {.offset = SR_TOUGH_WORDS, .kind = FIELD_U16, .word = g_settings.solver_opt_words, .count = TOUGH_WORDS},
    {.offset = SR_MAIN_X, .kind = FIELD_U16, .word = &g_settings.main_x},
    {.offset = SR_MAIN_Y, .kind = FIELD_U16, .word = &g_settings.main_y},
    {.offset = SR_MAIN_Y + 2, .kind = FIELD_BYTES, .word = g_settings.reserved_756, .count = 4},
    {.offset = SR_SOLVER_WIN_X, .kind = FIELD_U16, .word = &g_settings.solver_win_x},
    {.offset = SR_SOLVER_WIN_Y, .kind = FIELD_U16, .word = &g_settings.solver_win_y},
    {.offset = SR_SOLVER_WIN_Y + 2, .kind = FIELD_BYTES, .word = g_settings.reserved_764, .count = 4},
};
constexpr u32 SETTINGS_FIELD_COUNT = sizeof(SETTINGS_FIELDS) / sizeof(SETTINGS_FIELDS[0]);

}  // namespace

void settings_encode(u8* out) {
  std::memset(out, 0, SETTINGS_SIZE);
  record_save(SETTINGS_FIELDS, SETTINGS_FIELD_COUNT, out);
  put_u32(out + SR_CONSTANT, SETTINGS_CONSTANT);
}

void settings_decode(const u8* in) {
  record_load(SETTINGS_FIELDS, SETTINGS_FIELD_COUNT, in);
  if (std::memchr(in + SR_IMAGE_DIR, 0, SETTINGS_TEXT_SIZE)) {
    get_text(g_image_dir, SETTINGS_TEXT_SIZE, in + SR_IMAGE_DIR);
    path_normalise(g_image_dir);
  }
  settings_repair(in);
}

void method_order_default(u16* table) {
  for (u32 i = 0; i < METHOD_ORDER_SIZE; ++i) table[i] = static_cast<u16>(1 + 64 * i);
}

i32 load_settings() {
  u8 image[SETTINGS_SIZE];
  char why[2][160];
  s_settings_fault[0] = 0;
  const settings_read main = read_settings_file("kemra.dfs", image, why[0], sizeof(why[0]));
  const settings_read backup =
      main == SETTINGS_READ ? SETTINGS_READ : read_settings_file("kemrabak.dfs", image, why[1], sizeof(why[1]));
  if (main == SETTINGS_MISSING && backup == SETTINGS_MISSING) return 0;
  // A file that is there but cannot be used is no missing home: the
  // program starts with the default settings (or the backup's) and says so.
  const bool main_bad = main == SETTINGS_UNUSABLE;
  if (main_bad || backup == SETTINGS_UNUSABLE) {
    char path[DIR_TEXT_SIZE + 16];
    home_path(path, sizeof(path), main_bad ? "kemra.dfs" : "kemrabak.dfs");
    // A new file is promised only where one can be written.
    char main_path[DIR_TEXT_SIZE + 16];
    const int can = home_path(main_path, sizeof(main_path), "kemra.dfs") ? file_can_replace(main_path) : FILE_ERR_SYSTEM;
    const bool writable = can == FILE_OK || can == FILE_ERR_NOT_REGULAR;
    std::snprintf(s_settings_fault, sizeof(s_settings_fault), "The settings file %s cannot be used: %s. %s\n", path,
                  why[main_bad ? 0 : 1],
                  backup == SETTINGS_READ ? "The settings come from kemrabak.dfs."
                  : writable ? "Kemra starts with the default settings and writes a new settings file when it closes."
                             : "Kemra starts with the default settings.");
  }
  if (backup == SETTINGS_READ) settings_decode(image);
  else settings_defaults();

  static u8 methods[METHOD_FILE_SIZE];
  bool have = read_exact("klogic.set", methods, sizeof(methods));
  for (u32 t = 0; t < 4; ++t) {
    u16* table = METHOD_TABLES[t];
    bool ok = have;
    for (u32 i = 0; i < METHOD_ORDER_SIZE && ok; ++i) {
      table[i] = static_cast<u16>(get_u16(methods + 8 + (t * METHOD_ORDER_SIZE + i) * 2));
      ok = (table[i] >> 6) < METHOD_ORDER_SIZE;
    }
    if (!ok) method_order_default(table);
  }
  return 1;
}

const char* settings_fault() { return s_settings_fault; }

namespace {

char s_save_fault[DIR_TEXT_SIZE + 320];

// Writes one settings file of the home whole; a FIFO or the like that stood
// in its place gives way to a good file. FILE_OK or why it failed.
int write_home_file(const char* name, const u8* data, size_t n, char* path, size_t cap) {
  if (!home_path(path, cap, name)) return FILE_ERR_SYSTEM;
  if (file_kind(path) == FILE_ERR_NOT_REGULAR) file_remove(path);
  return file_write_whole(path, data, n) == 0 ? FILE_OK : file_last_error();
}

// What the user reads: the file, why, and what is lost.
void note_save_fault(const char* path, int code, const char* lost) {
  std::snprintf(s_save_fault, sizeof(s_save_fault), "The settings file\n%s\n%s.\n%s", path, file_error_text(code),
                lost);
}

}  // namespace

const char* settings_save_problem() {
  static char text[DIR_TEXT_SIZE + 320];
  text[0] = 0;
  static const char* const names[] = {"kemra.dfs", "klogic.set"};
  for (const char* name : names) {
    char path[DIR_TEXT_SIZE + 16];
    if (!home_path(path, sizeof(path), name)) continue;
    const int code = file_can_replace(path);
    // A FIFO or the like is replaced by the save.
    if (code == FILE_OK || code == FILE_ERR_NOT_REGULAR) continue;
    std::snprintf(text, sizeof(text),
                  "Kemra cannot save its settings: the file\n%s\n%s.\nSettings changed now will be lost when "
                  "Kemra closes.",
                  path, file_error_text(code));
    break;
  }
  return text;
}

i32 save_settings() {
  char path[DIR_TEXT_SIZE + 16];
  u8 image[SETTINGS_SIZE];
  s_save_fault[0] = 0;
  settings_encode(image);
  int code = write_home_file("kemra.dfs", image, sizeof(image), path, sizeof(path));
  if (code != FILE_OK) {
    log_msg("Can't save defs file\n", LOG_FAULT);
    note_save_fault(path, code, "The settings of this session were not saved.");
    return code;
  }
  u8 methods[METHOD_FILE_SIZE];
  put_u32(methods, g_method_tree_len);
  put_u32(methods + 4, 0);
  for (u32 t = 0; t < 4; ++t)
    for (u32 i = 0; i < METHOD_ORDER_SIZE; ++i)
      put_u16(methods + 8 + (t * METHOD_ORDER_SIZE + i) * 2, METHOD_TABLES[t][i]);
  code = write_home_file("klogic.set", methods, sizeof(methods), path, sizeof(path));
  if (code != FILE_OK) {
    log_msg("can't save settings file\n", LOG_RESULT);
    note_save_fault(path, code, "The method order of this session was not saved.");
  }
  return code;
}

const char* settings_save_fault() { return s_save_fault; }

void write_dump(const char* text, i32 newline) {
  if (s_dump_fd == -2) {
    char path[DIR_TEXT_SIZE + 16];
    s_dump_fd = home_path(path, sizeof(path), "kdump.txt") ? file_create(path) : -1;
    if (s_dump_fd < 0) {
      s_dump_fd = -1;
      log_msg("Can't open dumpfile\n", LOG_FAULT);
    }
  }
  if (s_dump_fd < 0) return;
  if (text) file_write(s_dump_fd, text, std::strlen(text));
  if (newline) file_write(s_dump_fd, "\n", 1);
}

void dump_file_close() {
  if (s_dump_fd >= 0) file_close(s_dump_fd);
  s_dump_fd = -2;
}
