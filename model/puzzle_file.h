#pragma once
// Puzzle collection files (".sud"): a 128-byte file header and up to 2000
// entries of 2000 bytes, little-endian, no magic number, no checksum.
//
//   file:   header (128) | entry 0 (2000) | entry 1 | ...
//   entry:  entry header (128) | grid (729) | settings block (1033) | 110 unused
//
// The same layouts serve the clip file "__temp__.cbf" and the template
// "__knew__.su_"; "puzzle.bak" holds a grid and a settings block alone.
//
// Every operation opens, works and closes within one call. A rewrite goes
// through a scratch file beside the target that replaces it only when it was
// written whole; on any failure the file stays byte-identical. Readers open
// read-only and never create; a header shorter than 128 bytes, a count
// outside 0..2000 or a body shorter than the count needs refuses the file.
#include "model/puzzle_settings.h"
#include "platform/types.h"

constexpr i32 RECSIZE = 2000;            // bytes per entry
constexpr i32 FILE_HEADER_SIZE = 128;
constexpr i32 ENTRY_HEADER_SIZE = 128;
constexpr i32 ENTRY_USED_SIZE = 1890;    // entry header, grid and block
constexpr i32 ENTRY_GRID = 128;          // record offset of the grid
constexpr i32 ENTRY_BLOCK = 857;         // record offset of the settings block
constexpr i32 ENTRY_URL = ENTRY_BLOCK + BLK_URL;  // 1129
constexpr i32 MAX_PUZZLES = 2000;        // entries a file may hold
constexpr i32 PUZZLE_FILE_VERSION = 1;
constexpr i32 ENTRY_MARKER = 99998;      // begins every valid entry
constexpr i32 FEATURES_CURRENT = 63;     // feature mask of every entry written here
constexpr u32 NAME_SIZE = 92;            // name field: 91 characters and a NUL
constexpr u32 NAME_MAX_CHARS = NAME_SIZE - 1;
constexpr i32 BACKUP_SIZE = 729 + static_cast<i32>(BLOCK_SIZE);  // "puzzle.bak"
constexpr i32 TEMPLATE_MAX = 9500;       // largest template "__knew__.su_"

// Entry flag bits.
enum : u32 { ENTRY_HAS_ID = 0x1, ENTRY_HAS_URL = 0x2 };

// Offsets of the file header.
enum : u32 { FH_COUNT = 0, FH_CASE = 4, FH_VERSION = 8 };
// Offsets of the entry header.
enum : u32 { EH_MARKER = 0, EH_FLAGS = 4, EH_FEATURES = 8, EH_ID_LOW = 16, EH_ID_HIGH = 20, EH_NAME = 36 };

struct puzzle_file_header {
  i32 count;         // entries, 0..2000
  i32 current_case;  // entry last loaded or saved; -1 right after an append
  i32 version;       // 1
  u8 reserved[116];  // written back as read
};

struct puzzle_entry_header {
  i32 marker;    // ENTRY_MARKER in a valid entry
  u32 flags;     // ENTRY_HAS_ID, ENTRY_HAS_URL
  i32 features;  // FEATURES_CURRENT
  u64 id;        // the puzzle's identity
  char name[NAME_SIZE];
};

// --- The current puzzle file and puzzle -------------------------------------
constexpr u32 DIR_TEXT_SIZE = 1024;
extern char g_home_dir[DIR_TEXT_SIZE];     // the home directory, no trailing separator
extern char g_puzzle_dir[DIR_TEXT_SIZE];   // folder of the current puzzle file
extern char g_library_dir[DIR_TEXT_SIZE];  // the home directory's "library" folder
extern char g_puzzle_file_name[DIR_TEXT_SIZE];  // "kemran.sud" at start

extern i32 g_npuzzles;     // entries of the current file as last read or written
extern i32 g_case_num;     // the current case that the file header carries
extern i32 g_case_restore; // the entry the engine loads next, -1 none
extern i32 g_list_sel;     // the selected line of the puzzle list
extern u32 g_file_version; // the version word of the file last read

extern const char* g_puzzle_names[MAX_PUZZLES];  // names of the listed entries
extern u8 g_puzzle_has_url[MAX_PUZZLES];         // 1 when the entry has a web address

extern char g_puzzle_name[NAME_SIZE];  // the current puzzle's name, "<no case>" at start
extern u64 g_puzzle_id;                // the current puzzle's identity
extern u32 g_cur_has_url;              // the current puzzle's entry has a web address
extern i32 g_feature_mask;             // feature mask of the entry last loaded

// --- Operations (model/puzzle_ops.h, puzzle_memory.h) ----------------------
// Load modes.
enum : i32 { LOAD_GRID = 0, LOAD_WITH_SETTINGS = 1, LOAD_BACKUP = 3 };
// Look-ups by identity (puzzle_ops.cpp; declared here because the puzzle
// buffer and the remembered puzzles below puzzle_ops use them).
// Entry index; -1 not found; -2 the file cannot be opened.
i32 find_puzzle_by_id(const char* path, u32 id_low, u32 id_high);
i32 check_puzzle_id(const char* path, i32 index);
// Return codes of the reload helpers.
enum : i32 { RELOAD_NOTHING = 0, RELOAD_NOT_FOUND = 13, RELOAD_FOUND = 14 };
