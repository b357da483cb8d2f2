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

void file_header_encode(u8* out, const puzzle_file_header& h);
void file_header_decode(const u8* in, puzzle_file_header* h);
void entry_header_encode(u8* out, const puzzle_entry_header& e);
void entry_header_decode(const u8* in, puzzle_entry_header* e);

// A new puzzle identity from the wall clock: never 0, and larger than every
// identity made before in this run.
u64 new_puzzle_id();
// 1 when text looks like a web address: at least 5 characters, a '.', and
// "http://" or "https://" in it.
i32 url_is_valid(const char* text);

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

// Fills the folder words from the home directory: the puzzle and library
// folders below it and the default file name.
void puzzle_paths_init(const char* home);
// Removes the scratch files that rewrites killed half-way left in the home,
// puzzle and library folders (platform/files.h says which files those are).
void remove_stale_scratch_files();
// The path of the current puzzle file (folder and name joined), in a
// per-thread static buffer; empty when it does not fit.
const char* current_puzzle_path();

// 1 when path opens read-only and its header and length are those of a
// puzzle file (as every operation here checks them); 0 otherwise. Quiet.
i32 puzzle_file_looks_valid(const char* path);

// --- Operations ---------------------------------------------------------------
// Load modes.
enum : i32 { LOAD_GRID = 0, LOAD_WITH_SETTINGS = 1, LOAD_BACKUP = 3 };

i32 create_puzzle_file(const char* folder, const char* name);  // 1 created, 0 refused
i32 read_puzzle_names();                       // number of entries, 0 on failure
i32 load_puzzle(i32 index, char* name_out, i32 mode);  // 1 loaded, 0 not
i32 save_puzzle(i32 index, const char* name);  // 1 saved, 0 not; index -1 appends
i32 insert_puzzle(i32 position, const char* name);  // position + 1, 0 not
i32 delete_puzzle(i32 index);                  // 1 deleted, 0 not
// Makes g_case_restore the case the file header names, the one the next
// start opens, while that entry still holds the grid's puzzle (an append
// leaves the header's case at -1). 1 written; 0 not ("Can't set default
// case" when the file cannot be opened for writing).
i32 set_default_case();
// path null: the current file. 1 done, 0 refused (with its log line).
i32 rename_puzzle(const char* name, const char* path, i32 index);
i32 puzzle_url_io(char* url, const char* path, i32 index, i32 write);
// Entry index; -1 not found; -2 the file cannot be opened.
i32 find_puzzle_by_id(const char* path, u32 id_low, u32 id_high);
i32 check_puzzle_id(const char* path, i32 index);
i32 copy_puzzles_to_clip(const u16* indices, i32 n);  // 1 copied, 0 not
// New index of the followed entry, -1 when it was removed, -2 failure.
i32 delete_puzzle_list(const u16* indices, i32 n, i32 follow);
i32 paste_puzzles(i32 position);               // entries pasted, 0 failure
void remove_clip_file();
void backup_puzzle();
i32 haveorgiload();                            // 14 reload, 13 not found, 0 nothing remembered
void save_last(i32 remember_file);
i32 havelastload();                            // 14 reload, 13 not found, 0 nothing remembered
i32 is_last_file();
// The file of the remembered last puzzle (the one the grid's puzzle was
// loaded from or saved to) and its case, in a per-thread static buffer;
// empty when none is remembered or its entry was removed (case -1).
const char* last_puzzle_path(i32* case_index);
i32 restore_new_puzzle_file(const char* folder);  // 1 rebuilt, 0 not

// Return codes of the reload helpers.
enum : i32 { RELOAD_NOTHING = 0, RELOAD_NOT_FOUND = 13, RELOAD_FOUND = 14 };

// --- Whole lists of puzzles (puzzle_append.cpp, puzzle_entry_text.cpp) ------
// Builds the entry (RECSIZE bytes) that pasting the puzzle digits (81 cells,
// 0 empty) and saving it as a new puzzle named name writes: givens placed,
// the candidates they see removed, the givens as the original rows, a new
// puzzle's settings block, a new identity. Leaves that puzzle in the grid
// and settings words, and calls the singles scan through the model seams.
void build_pasted_entry(u8* rec, const u8* digits, const char* name);
// Makes an empty puzzle file at path as create_puzzle_file does, but never
// in place of one that another writer made meanwhile. 1 made; 0 a file
// stands there (left as it is); -1 failed (file_last_error says why).
i32 create_puzzle_file_at(const char* path);
// Appends n entries (RECSIZE bytes each, one after another in recs) to the
// puzzle file at path in one locked rewrite, as "Save as New" appends one;
// the count grows and the current case stays as it was. Only as many as fit
// below MAX_PUZZLES are written. Returns the entries appended (0..n) with
// the file's count in *count; -1 when the file was refused or could not be
// rewritten (unchanged; logged and told as every rewrite is).
i32 append_puzzle_entries(const char* path, const u8* recs, i32 n, i32* count);

// An entry as a line of a puzzle list shows it.
struct puzzle_entry_text {
  i32 valid;         // the marker is ENTRY_MARKER
  i32 marker;
  char givens[82];   // 81 cells, '1'..'9' or '.': the block's original rows
                     // while the grid still holds them, else the grid's placed digits
  char name[NAME_SIZE];
};
void entry_text(const u8* rec, puzzle_entry_text* out);
// Reads every entry of the puzzle file at path in order, as it stands when
// opened, and hands each to each. The count; -1 when the file is refused
// (as every reader refuses one) or cannot be read.
using puzzle_entry_visit = void (*)(i32 index, const puzzle_entry_text& e, void* ctx);
i32 read_puzzle_entries(const char* path, puzzle_entry_visit each, void* ctx);
