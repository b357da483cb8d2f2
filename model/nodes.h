#pragma once
// Candidate nodes, set records and links: a fixed table that ties each
// candidate to its four real sets and each set to its nine members, and
// links every two present candidates that share a set. Rebuilt from g_grid
// at the start of every analysis, in the order build_candidate_nodes,
// build_set_records, build_links.
#include "model/grid.h"

constexpr int MAXLINK = 37;  // link slots per node; in use at most 32

struct cand_node {
  u16 link_cand[MAXLINK];  // linked candidates, in the order the links were made
  u16 link_set[MAXLINK];   // the set each link shares (0..323)
  u16 row_set;             // R set: row * 9 + digit
  u16 col_set;             // C set: 81 + column * 9 + digit
  u16 cell_set;            // N set: 162 + row * 9 + column
  u16 box_set;             // B set: 243 + box * 9 + digit
  u16 cand;                // its candidate index
  u16 nlinks;              // links made, 0..MAXLINK
  u8 row, col, digit, box;
  u8 box_pos;              // (row mod 3) * 3 + column mod 3
};

constexpr u8 SET_NO_COORD = 255;

struct set_rec {
  u8 row;             // fixed row, 255 for C and B sets
  u8 col;             // fixed column, 255 for R and B sets
  u8 digit;           // fixed digit, 255 for N sets
  u8 box;             // fixed box, 255 for R and C sets; an N set carries its cell's box
  u16 members[9];     // the nine member candidates in member order (fixed)
  u16 present[9];     // the members still present, in member order
  u16 count;          // number of present members
};

extern cand_node g_cand_nodes[NCANDS];
// 324 real sets, then the record of the virtual set 324.
extern set_rec g_set_recs[NREALSETS + 1];
// Bit k set when member k of the set is present.
extern u16 g_set_posmask[NSETS];

// The four real sets of a node, in the order R, C, N, B.
inline int node_set(const cand_node& n, int kind) {
  return kind == KIND_ROW ? n.row_set : kind == KIND_COL ? n.col_set : kind == KIND_CELL ? n.cell_set : n.box_set;
}

// Fills the fixed fields of all nodes, clears the link counts and writes
// the set members.
void build_candidate_nodes();
// Writes the nine member candidates of every real set.
void build_set_members();
// Lists the present members of every real set and their position masks.
int build_set_records();
// Links every unordered pair of present candidates that share a real set,
// once per shared set, partners in increasing candidate order.
void build_links();
// The step solver reads the links of a few candidates per find: it leaves
// them owed after an analysis, and each node is linked when first read
// through linked_node. The grid must not change until the next analysis.
void defer_links();
// The node of a candidate with its links made; every reader of the links
// goes through here.
const cand_node& linked_node(int cand);
