#pragma once
// The per-puzzle settings block: 1033 bytes that travel with every entry of
// a puzzle collection file (and make up "puzzle.bak" together with the grid).
// It holds the view, logic and display options, the original givens, the
// current and base truths and links, the cell colours, the stored diagram
// order and the chaotic-search settings of one puzzle.
//
// The words below are the program's copies of those fields. The ones that
// other parts of the program interpret are declared here because the block
// is where their values live between runs.
#include "platform/types.h"
#include "platform/words.h"

constexpr u32 BLOCK_SIZE = 1033;

// Offsets inside the block.
enum : u32 {
  BLK_KEPT_A = 16,           // u32, stored unchanged
  BLK_KEPT_B = 20,           // u32, stored unchanged
  BLK_3D_FLAGS = 28,         // u32 g_3d_flags; also tells the old layout apart
  BLK_SHOW_FLAGS = 34,       // u8
  BLK_PERM_FLAGS = 36,       // u8
  BLK_VSET_TRUTHS = 38,      // u16
  BLK_KEPT_C = 40,           // u16, stored unchanged
  BLK_TRUTH_SIZES = 42,      // u16
  BLK_ORIG_ROWS = 44,        // 8 x u32, rows 1..8 of the givens
  BLK_DISPLAY_MODE = 76,     // u16
  BLK_TRUTHS = 78,           // 42-byte truth bitmap of the current logic
  BLK_ORIG_ROW9 = 120,       // u32, row 9 of the givens
  BLK_PICTURE_SCALE = 128,   // f32
  BLK_LOGIC_OPTS = 132,      // u32
  BLK_DIGIT_FILTER = 136,    // u32
  BLK_KEPT_BYTES = 140,      // 6 x u8
  BLK_CELL_COLOURS = 159,    // 81 bytes
  BLK_VIEW_ANGLE = 240,      // u32
  BLK_VIEW_STATE_A = 244,    // u32
  BLK_VIEW_STATE_B = 248,    // u32
  BLK_CUR_PATH = 252,        // u32
  BLK_VIEW_STATE_C = 256,    // u32
  BLK_VIEW_FLAGS = 260,      // u32
  BLK_URL = 272,             // 100 bytes, NUL-terminated
  BLK_BASE_TRUTHS = 372,     // 42 bytes
  BLK_BASE_LINKS = 414,      // 42 bytes
  BLK_VIEW_OFFSET_1 = 468,   // i16
  BLK_VIEW_OFFSET_2 = 470,   // i16
  BLK_LINKS = 472,           // 42-byte link bitmap of the current logic
  BLK_CHAOS = 514,           // 32 bytes of chaotic-search settings
  BLK_DIAGRAM_VIEW = 546,    // u8
  BLK_DIAGRAM_ROWS = 557,    // u32
  BLK_DIAGRAM_COLS = 561,    // u32
  BLK_DIAGRAM_STATE = 565,   // u32
  BLK_DIAGRAM_ROW_ORDER = 569,  // 100 x u16
  BLK_DIAGRAM_COL_ORDER = 769,  // 100 x u16
};

// Offsets inside the 32-byte chaotic-search part of the block.
enum : u32 {
  CHAOS_OPTS = 0,          // u32 option bits
  CHAOS_LOGIC_SIZE = 4,    // u8 set-logic size
  CHAOS_TRACE_MODE = 5,    // u8 trace mode 0..3
  CHAOS_RETRACE_ORDER = 6, // u8 retrace order 0..3
  CHAOS_ORDER = 7,         // u8 search order (bits 0..1) and "use marks" (bit 2)
  CHAOS_END_SET = 8,       // i16 last set of the run
  CHAOS_START_SET = 10,    // i16 first set of the run
  CHAOS_ONLY_N = 12,       // i16 second selected candidate (or ~digit)
  CHAOS_ONLY_1 = 14,       // i16 selected candidate (or ~digit)
  CHAOS_RETRACE_LEN = 16,  // u16 set-logic set limit
  CHAOS_SEARCH_LEN = 18,   // u16 node limit
  CHAOS_RETRACE_MS = 20,   // u16 set-logic time limit
  CHAOS_SEARCH_MS = 22,    // u16 time limit
  CHAOS_RETRACE_SIZE = 24, // u32 set-logic filling limit, thousands
  CHAOS_SEARCH_SIZE = 28,  // u32 step limit
};

// --- The words of the block -------------------------------------------------
// The engine takes it from g_3d_flags_req in its wait; the menu checks read it.
extern shared_word g_3d_flags;  // 3-D view option word
constexpr u32 D3_FLAT_CHOSEN = 0x1;  // the flat view is chosen
constexpr u32 D3_SHADED = 0x4;       // shaded faces; bevelled frame of the flat view
constexpr u32 D3_NO_SHADING = 0x8;   // textured faces at the far side, no bevel
extern u8 g_show_flags;
constexpr u32 SHOW_ALL_LINKS = 0x20;  // g_show_flags: keep every link on the way to truths
extern u8 g_perm_flags;
constexpr u32 PERM_SHOW_ALS = 0x20;   // g_perm_flags: "Show Candidate Permutations", the ALS rows and keys
extern u16 g_vset_truths;     // low four bits: truths the virtual set applies (0..4)
extern u16 g_truth_sizes;     // bit n allows truths of n candidates: the step solver's boxes, stored with the puzzle
extern u16 g_display_mode;    // low four bits: display mode 1..4
extern float g_picture_scale; // (0, 1]
extern u32 g_view_angle;      // 3-D view angle
extern u32 g_view_state[3];   // renderer view-state words, stored unchanged
extern u32 g_view_flags;      // view option word
// Bits of g_view_flags. Some serve two ends: the engine reads them beside
// the menu item that sets them.
constexpr u32 VF_CAND_BOXES = 0x2;         // "Show Candidates in 3D"
constexpr u32 VF_SET_LIST = 0x4;           // "Show Link Zones (weak links)"
constexpr u32 VF_ELIM_ZONES = 0x8;         // "Show Elimination Zones"; the exact-cover check's picture marks
constexpr u32 VF_PERSPECTIVE = 0x10;
constexpr u32 VF_PLACED_BOXES = 0x20;      // "Show Assigned Values in 3D"
constexpr u32 VF_HIDE_ELIMS = 0x40;        // "Hide Diagram Eliminations"
constexpr u32 VF_FIRST_LIST = 0x80;        // "Show Truth Zones (strong links)"
constexpr u32 VF_CELL_COLOURS = 0x100;     // "Highlight ALS and AHS": cells in their colours
constexpr u32 VF_WALL_SHADOWS = 0x200;     // set by every start
constexpr u32 VF_BACK_WALL = 0x400;        // "3D Back Wall"
constexpr u32 VF_HIDE_LOGIC = 0x800;       // "Hide Logic"
constexpr u32 VF_3D_LARGE = 0x2000;        // 3-D size: larger labels
constexpr u32 VF_3D_SMALL = 0x8000;        // 3-D size: smaller labels
constexpr u32 VF_LITE_PLACED = 0x20000;    // "Lite Assigned Values"
constexpr u32 VF_LABEL_DEFAULT = 0x40000;  // set labels: one of these four bits is always on
constexpr u32 VF_THIN_SLABS = 0x80000;
constexpr u32 VF_OUTLINE_SLABS = 0x100000;
constexpr u32 VF_GREY_SLABS = 0x200000;
constexpr u32 VF_LABEL_BITS = VF_LABEL_DEFAULT | VF_THIN_SLABS | VF_OUTLINE_SLABS | VF_GREY_SLABS;
constexpr u32 VF_SLAB_STYLE = VF_THIN_SLABS | VF_OUTLINE_SLABS | VF_GREY_SLABS;
constexpr u32 VF_GREY_CANDS = 0x400000;
constexpr u32 VF_PLACED_HIDDEN = 0x800000;  // "Hide Assigned Values"; a paste or a new puzzle clears it
constexpr u32 VF_RESULT_MARKS = 0x1000000;  // "Show All Eliminates": the picture shows the result marks
constexpr u32 VF_HIDE_CANDS = 0x8000000;    // "Hide Candidates"; clicks then edit candidates
constexpr u32 VF_CELL_TILES = 0x40000000;   // "Show Cell Tiles"
extern i16 g_view_offset[2];  // -999..999
extern u32 g_puzzle_kept[2];  // block 16 and 20, stored unchanged
extern u16 g_puzzle_kept16;   // block 40, stored unchanged
extern u8 g_puzzle_kept_bytes[6];  // block 140..145
constexpr u32 URL_SIZE = 100;
extern char g_puzzle_url[URL_SIZE];  // the puzzle's web address

// Chaotic Search Navigator settings.
extern u32 g_chaos_opts;
extern u8 g_chaos_logic_size, g_chaos_retrace_mode, g_chaos_retrace_order, g_chaos_order;
extern i16 g_chaos_end_set, g_chaos_start_set, g_chaos_only_n, g_chaos_only_1;
extern u16 g_chaos_retrace_len, g_chaos_search_len, g_chaos_retrace_ms, g_chaos_search_ms;
extern u32 g_chaos_retrace_size, g_chaos_search_size;

// The saved row and column order of the interconnect diagram. (Its display
// state, block offset 546, is g_diagram_display of the mouse handlers.)
constexpr u32 DIAGRAM_SAVED_MAX = 100;
extern u32 g_diagram_saved_rows;   // saved row count
extern u32 g_diagram_saved_cols;   // saved column count
extern u32 g_diagram_saved_state;        // saved-state word, 3 after a save
extern u32 g_diagram_saved;        // 1 after a save of the order, until the puzzle is saved
extern u16 g_diagram_row_order[DIAGRAM_SAVED_MAX];
extern u16 g_diagram_col_order[DIAGRAM_SAVED_MAX];

// Set by every load with the settings block: 0 for the current layout, 1 or 2
// for an entry of the old layout (block offset 28 was 0 or 2); the drawing
// step converts the loaded logic accordingly and clears it.
extern u32 g_load_recompute;

// --- The block ---------------------------------------------------------------
// Sets the words of a puzzle that has no block yet (a new grid).
void puzzle_settings_defaults();
// Writes the block from the words (zero fields as zero bytes).
void block_write(u8* block);
// Reads the block into the words. layout 0 is the current layout; 1 and 2
// the old layout, of which only the truths, links and cell colours are read.
// Words that index tables are brought into range.
void block_read(const u8* block, u32 layout);
// The layout of an entry's block: the feature mask decides first (63 is
// always the current layout); otherwise a value of 0 or 2 at offset 28 marks
// the old layout (result 1 or 2), any other value the current one (0).
u32 block_layout(const u8* block, i32 feature_mask);
// The checks after a load with a nonzero feature mask (and after reading the
// backup file). fix_file asks for the defaults of an entry written by an
// earlier version (feature mask 1..62).
void block_post_load(u32 fix_file);
