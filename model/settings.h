#pragma once
// The program's own settings: the settings file "kemra.dfs" (the 808-byte
// settings record; "kemrabak.dfs" is the read-only fallback), the
// method-order file "klogic.set" (four tables of 256 entries), and the two
// text dump files "kdump.txt" and "solver.txt". All live in the home
// directory (g_home_dir). The settings are read once at start-up and written
// once at exit.
#include "platform/shared_field.h"
#include "platform/types.h"

constexpr u32 SETTINGS_SIZE = 808;
constexpr u32 SETTINGS_CONSTANT = 0xC43A53E6;
constexpr u32 SETTINGS_TEXT_SIZE = 200;  // image folder and browser path
constexpr u32 TOUGH_WORDS = 6;

// Ranges of the record's number fields (the step solver window's fields
// allow the same).
constexpr u16 IMAGE_INDEX_MAX = 9999;
constexpr i16 SOLVER_TRUTHS_MAX = 40;    // the minimum goes to one below
constexpr i8 SOLVER_WIDTH_MAX = 5;       // link and forward width, from 1
constexpr i16 SOLVER_PERMS_MAX = 500;    // from 1
constexpr i16 SOLVER_PERMS_MIN_MAX = 50; // from 1

// Offsets of the settings record in the file.
enum : u32 {
  SR_IMAGE_INDEX = 0,       // u16
  SR_OPTIONS = 2,           // u16
  SR_BASE_COLOUR = 4,       // u32
  SR_IMAGE_DIR = 8,         // char[200]
  SR_CONSTANT = 208,        // u32
  SR_BROWSER = 212,         // char[200]
  SR_RESERVED = 412,        // 300 bytes kept as loaded
  SR_MAKER_OPTS = 712,      // u32
  SR_SHADE = 716,           // u32
  SR_SETTINGS_FLAGS = 720,  // u32
  SR_SOLVER_FLAGS = 724,    // u16
  SR_SOLVER_FLAGS2 = 726,   // u16
  SR_TRUTHS_MAX = 728,      // i16
  SR_TRUTHS_MIN = 730,      // i16
  SR_IMAGE_BACKGROUND = 732,  // i8
  SR_LINK_WIDTH = 734,      // i8
  SR_FORWARD_WIDTH = 735,   // i8
  SR_PERMS_MAX = 736,       // i16
  SR_PERMS_MIN = 738,       // i16
  SR_TOUGH_WORDS = 740,     // 6 x u16
  SR_MAIN_X = 752,          // i16
  SR_MAIN_Y = 754,          // i16
  SR_SOLVER_WIN_X = 760,    // i16
  SR_SOLVER_WIN_Y = 762,    // i16
  SR_CLEARED = 768,         // 40 bytes, zero in every saved file
};

// The settings record in memory. Fields the program interprets have their
// own members; the reserved bytes travel unchanged. The image folder, the
// base colour, the shade and the maker options live in their own words
// (below) and are copied in and out by load and save.
// Bits of the settings record's solver_flags.
enum : u16 {
  SF_AUTO = 0x0001,
  SF_RANK0 = 0x0002,           // manual mode: filter the found logic by rank 0
  SF_OPTION_1 = 0x0004,        // the five option boxes: each solver choice
  SF_OPTION_2 = 0x0008,        //   gives them its own meaning and keeps
  SF_OPTION_3 = 0x0010,        //   them in its tough word
  SF_NOTATION = 0x0020,        // logic notation under the step on show; the solver dumps its singles
  SF_OPTION_4 = 0x0040,
  SF_OPTION_5 = 0x0080,
  SF_HOUSES = 0x0F00,          // rows, columns, cells, boxes as truth types
  SF_SKIP_UNCHECKED = 0x1000,
  SF_TREE_PANEL = 0x2000,
  SF_FAVOR_SMALLER = 0x4000,
  SF_OPTION_BITS = 0x70DC,     // what each solver choice keeps of the word
};

// Fields of the settings record's solver_flags2.
enum : u16 {
  SF2_TRUTH_TYPE = 0x000F,     // truth type 0..3
  SF2_SOLVER_TYPE = 0x00F0,    // solver type, cleared by every load
  SF2_SOLVER_CHOICE = 0x0070,  // the solver choices the window offers
  SF2_SOLVER_SHIFT = 4,
};

// Bits of g_options (the record's options word).
constexpr u16 OPT_SIMPLE = 0x0001;         // the simple interface
constexpr u16 OPT_SINGLES_QUIET = 0x0002;  // "Don't Assign Solved Singles": no scan with every analysis
constexpr u16 OPT_AUTO_SINGLES = 0x0004;   // "Always Solve Singles"
constexpr u16 OPT_NO_ANIMATION = 0x0008;   // "Freeze 3D on entry"
constexpr u16 OPT_CHECK_ERRORS = 0x0010;   // "Warn On Errors"
constexpr u16 OPT_PRINT_COLOURS = 0x0020;  // "Use Custom Grid Color": the print colours
constexpr u16 OPT_RATING_OFF = 0x0040;     // "Run the Visualizer"; the maker's rating clears it
constexpr u16 OPT_SHOW_SOLUTION = 0x0080;  // "Show Puzzle Solution"
constexpr u16 OPT_SHOW_AXIS = 0x0100;      // "Show Row/Column Axis"
constexpr u16 OPT_GRID_396 = 0x0200;       // grid size, each alone its pixels, both 360, neither 504;
constexpr u16 OPT_GRID_432 = 0x2000;       //   OPT_GRID_396 also takes the larger labels
constexpr u16 OPT_THUMBNAIL = 0x0400;      // "Save Thumbnail Files"
constexpr u16 OPT_COMPACT = 0x0800;        // compact layout (no solution block, status table hidden)
constexpr u16 OPT_BROWSER_SET = 0x1000;    // the user stored a browser path
constexpr u16 OPT_CLASS_TRACE = 0x4000;    // "Show Logic Classes": trace the classifier
constexpr u16 OPT_LEGEND = 0x8000;         // "Show Image Symbols Legend"

struct settings_record {
  u16 image_index;         // number of the next exported picture
  u16 options;             // g_options
  char browser[SETTINGS_TEXT_SIZE];  // program that opens a web address
  u8 reserved[300];
  u32 settings_flags;      // g_settings_flags
  u16 solver_flags;
  u16 solver_flags2;       // bits 0..3 truth types, bits 4..7 solver type
  i16 solver_truths_max;
  i16 solver_truths_min;
  i8 image_background;     // 0..3 picture background choice
  u8 reserved_733;
  i8 solver_link_width;
  i8 solver_forward_width;
  i16 solver_perms_max;
  i16 solver_perms_min;
  u16 solver_opt_words[TOUGH_WORDS];
  i16 main_x, main_y;
  u8 reserved_756[4];
  i16 solver_win_x, solver_win_y;
  u8 reserved_764[4];
};

extern settings_record g_settings;
// Short names of the record's fields that the menus and the engine use.
extern u16& g_image_index;
// Both threads read it; the engine changes bits of it for a while (the
// maker's rating, the candidate editor) as the GUI does for its options.
extern shared_field16 g_options;
extern u32& g_settings_flags;
extern i8& g_image_background;

extern char g_image_dir[SETTINGS_TEXT_SIZE];  // "./images/" until one is chosen
extern u32 g_base_colour;   // grid background colour 0x00RRGGBB
extern u32 g_shade_colour;  // shade colour of the colour set-up
extern u32 g_maker_opts;    // puzzle-maker options
// g_maker_opts: the level in the low 16 bits, and the two options.
constexpr u32 MAKER_LEVEL_MASK = 0xFFFF;
constexpr u32 MAKER_SYMMETRIC = 0x10000;
constexpr u32 MAKER_MINIMAL = 0x40000;  // ignored for symmetric puzzles
// Levels from here on ("Make Harder and Harder") have no end of their own:
// the maker keeps the hardest puzzle it finds until the user takes it.
constexpr u32 MAKER_LEVEL_ENDLESS = 16;
// g_settings_flags
constexpr u32 SETTINGS_FIXED_THUMB = 0x20000;       // "Equal Thumb Size"
constexpr u32 SETTINGS_NO_OVERLAP_CHECK = 0x40000;  // "Show Non-overlap Tracks": always draw as overlapping

// The method-order tables: entry = method-table row << 6 | state.
constexpr u32 METHOD_ORDER_SIZE = 256;
constexpr u32 METHOD_FILE_SIZE = 8 + 4 * METHOD_ORDER_SIZE * 2;  // 2056
extern u32 g_method_tree_len;
extern u16 g_method_default[METHOD_ORDER_SIZE];
extern u16 g_method_order[METHOD_ORDER_SIZE];
extern u16 g_method_user1[METHOD_ORDER_SIZE];
extern u16 g_method_user2[METHOD_ORDER_SIZE];

// The settings file image (808 bytes) from g_settings and the words above,
// with the constant at 208 and zeros at 768..807.
void settings_encode(u8* out);
// Takes a settings file image into g_settings and the words above, with the
// rules of a load: an image folder without a NUL in its 200 bytes keeps the
// current one; then settings_repair.
void settings_decode(const u8* in);
// Brings the fields just decoded from image into their ranges: numbers are
// clamped, undefined bits cleared, a position left of or above the screen
// moved onto it; without the save constant at 208 (a file this program did
// not write) the option words, colours and positions take their defaults.
// Logs each repair (style 3) and returns their number.
u32 settings_repair(const u8* image);
// The default settings, those of the shipped "kemrabak.dfs".
void settings_defaults();
// Fills one method-order table with the default order: entry i = 1 + 64 * i.
void method_order_default(u16* table);

// 1 when the settings were set: from "kemra.dfs", else "kemrabak.dfs",
// else, when one of them is there but cannot be used (of another size than
// 808 bytes, unreadable, or no regular file), from the defaults; 0 when
// neither file exists.
i32 load_settings();
// After load_settings: "" when the settings came from a good file, else one
// line that names the file that could not be used, why, and what was done.
const char* settings_fault();
// Before any change: "" when "kemra.dfs" and "klogic.set" can be written at
// exit, else a text for the user that names the file, why not, and that
// the settings changed in this run will be lost.
const char* settings_save_problem();
// Writes "kemra.dfs", then "klogic.set". 0 when both were written, else
// the file error code (platform/files.h) of the one that failed, and
// settings_save_fault() tells the user which file, why and what was lost.
i32 save_settings();
const char* settings_save_fault();
// Appends text to "kdump.txt" (and "\n" when newline is nonzero); the first
// write of a run starts the file anew.
void write_dump(const char* text, i32 newline);
// Closes "kdump.txt"; the next write_dump starts it anew.
void dump_file_close();
