#pragma once
// The method-order tables as the method trees see them: which table a
// settings slot edits, how many method-table rows a tree shows, and the
// repair of a table read from a file that would not make a proper tree.
#include "platform/types.h"

// The profile table of slot 0 (User 1), 1 (User 2) or 2 (Default), or null.
u16* method_profile(int slot);
// The root label of the slot's tree, or "" for another slot.
const char* method_slot_label(int slot);
// Number of method-table rows a tree shows: the index of the first end row
// (searched over at most 256 rows) minus 1; 251 with the program's table.
u32 method_tree_count();
// Repairs the first count entries of a table so that they fill a tree
// with one root: row 0 first, then each row below count once in its stored
// order (duplicates and rows out of range dropped), then the rows that are
// missing, in table order with state 1. Entries from count on are kept.
// Returns the number of positions that changed (0: the table was sound).
u32 method_order_repair(u16* table, u32 count);
// Repairs the four tables for the trees, logging one line per repaired one.
void method_orders_check(u32 count);
