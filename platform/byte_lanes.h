#pragma once
// Masks that treat a u64 as eight byte lanes, for the scans that test eight
// grid bytes at a time. A byte b is zero exactly when
// ~(((b & LANE_LOW7) + LANE_LOW7) | b) has its high bit.
#include "platform/types.h"

constexpr u64 LANE_ONES = 0x0101010101010101ull;    // each byte 1
constexpr u64 LANE_LOW7 = 0x7F7F7F7F7F7F7F7Full;    // each byte's low seven bits
constexpr u64 LANE_HIGH = 0x8080808080808080ull;    // each byte's high bit
// Times a word of lanes that hold 0 or 1: bit 0 of lane k lands on bit 56 + k,
// the eight products on distinct bits, so no carry mixes them.
constexpr u64 LANE_GATHER = 0x0102040810204080ull;
