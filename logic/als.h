#pragma once
// Almost locked sets (cells of one house holding one digit more than
// their count) and almost hidden sets (digits of one house confined to one
// place more than their count), enumerated for the classifier and the step
// solver after every analysis.
#include "model/compact.h"
#include "platform/types.h"

constexpr u32 MAX_ALS = 799;      // table entries
constexpr u32 ALS_LIMIT = 798;    // the enumeration stops past this count
constexpr u32 ALS_PASSES = 6;     // rows, columns, boxes of cells; then of digits
constexpr u32 ALS_MAX_ITEMS = 6;  // largest subset looked at
constexpr u32 ALS_MAX_LOCKED = 8; // locked sets kept per house

// Passes: 0..2 cell items of rows, columns, boxes (ALS); 3..5 digit items of
// rows, columns, boxes (almost hidden sets).
enum : u8 { ALS_PASS_ROW = 0, ALS_PASS_COL = 1, ALS_PASS_BOX = 2, AHS_PASS_ROW = 3, AHS_PASS_COL = 4, AHS_PASS_BOX = 5 };

struct als_record {
  u8 pass;
  u8 house;
  u8 size;
  u8 cand_sum;  // present candidates of its items, added up
};

struct als_entry {
  u8 size;                      // items
  als_record rec;
  u16 digit_mask;               // union of the item masks
  u16 pos_mask;                 // bit p for each item's position p in the house
  u16 items[9];                 // set numbers of the items
  u32 cand_mask[MASK_WORDS];    // union of the items' compact set masks
};

// The entries of one house are contiguous; a house may hold more than 255.
struct als_house {
  u16 first;
  u16 count;
};

extern als_entry g_als[MAX_ALS];
extern u32 g_nals;
extern als_house g_als_house[ALS_PASSES][9];

// Enumerates every ALS and AHS of the analysed grid (nodes and compact
// masks current); returns the number found.
i32 find_als();
// The step solver's analysis leaves the enumeration owed when no logic may
// read it before the grid changes again; the readers settle it first. The
// set records and compact masks it reads stay as they were until then.
void defer_als();
void settle_als();
// For a reader that wants only the entries of the passes in pass_mask that
// lie wholly inside mask: false, the list left as it is, when no such entry
// can exist (no house has two items of those passes inside mask); else the
// list is settled and true.
bool settle_als_inside(u32 pass_mask, const u32* mask);
// Stores the ALS of one house from its n items; returns the table count.
u32 als_build(u32 house, i16 items[], i8 positions[], i32 n, i32 pass);
// Logs every entry's items and stores each as a path of truths.
void als_dump_paths();
