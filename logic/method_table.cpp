// The method table: the program's fixed vocabulary of solving methods, in
// the order of the method tree. Names are kept exactly as the tree shows
// them, trailing blanks and all.
#include "logic/methods.h"

const method_rec g_method_table[METHOD_ROWS + 1] = {
    {.name = "All Logic", .kind = KIND_ROOT, .group_flags = 0, .id = 0},  // 0
    {.name = "Singles", .kind = KIND_GROUP, .group_flags = 0, .id = 1},  // 1
    {.name = "Naked Singles", .kind = KIND_METHOD, .group_flags = 0, .id = 3},  // 2
    {.name = "Hidden Singles", .kind = KIND_METHOD, .group_flags = 0, .id = 2},  // 3
    {.name = "Full House", .kind = KIND_METHOD, .group_flags = 0, .id = 5},  // 4
    {.name = "Last Digit", .kind = KIND_METHOD, .group_flags = 0, .id = 4},  // 5
    {.name = "Multi House", .kind = KIND_METHOD, .group_flags = 0, .id = 6},  // 6
    {.name = "Intersections", .kind = KIND_GROUP, .group_flags = 0, .id = 7},  // 7
    {.name = "Locked Candidates, Pointing", .kind = KIND_METHOD, .group_flags = 0, .id = 8},  // 8
    {.name = "Locked Candidates, Claiming", .kind = KIND_METHOD, .group_flags = 0, .id = 9},  // 9
    {.name = "Locked Pairs", .kind = KIND_METHOD, .group_flags = 0, .id = 10},  // 10
    {.name = "Locked Triples", .kind = KIND_METHOD, .group_flags = 0, .id = 11},  // 11
    {.name = "Locked Quads, single lock", .kind = KIND_METHOD, .group_flags = 0, .id = 12},  // 12
    {.name = "Locked Quads, multi- ock", .kind = KIND_METHOD, .group_flags = 0, .id = 13},  // 13
    {.name = "ALC, Almost Locked Candidates", .kind = KIND_GROUP, .group_flags = 0, .id = 14},  // 14
    {.name = "ALC, 2 Digits", .kind = KIND_SUBGROUP, .group_flags = 0, .id = 15},  // 15
    {.name = "ALC-2, Box-R (M-Ring D)", .kind = KIND_METHOD, .group_flags = 0, .id = 16},  // 16
    {.name = "ALC-2, Box-C (M-Ring D)", .kind = KIND_METHOD, .group_flags = 0, .id = 17},  // 17
    {.name = "ALC-2, Row (M-Ring C)", .kind = KIND_METHOD, .group_flags = 0, .id = 18},  // 18
    {.name = "ALC-2, Col (M-Ring C)", .kind = KIND_METHOD, .group_flags = 0, .id = 19},  // 19
    {.name = "ALC, 3 Digits", .kind = KIND_SUBGROUP, .group_flags = 0, .id = 20},  // 20
    {.name = "ALC, 3 Digits (box-row)", .kind = KIND_METHOD, .group_flags = 0, .id = 21},  // 21
    {.name = "ALC, 3 Digits (box-col)", .kind = KIND_METHOD, .group_flags = 0, .id = 22},  // 22
    {.name = "ALC, 3 Digits (row-box)", .kind = KIND_METHOD, .group_flags = 0, .id = 23},  // 23
    {.name = "ALC, 3 Digits (col-box)", .kind = KIND_METHOD, .group_flags = 0, .id = 24},  // 24
    {.name = "Single Digit Patterns", .kind = KIND_GROUP, .group_flags = 0, .id = 25},  // 25
    {.name = "Two_String_Kite", .kind = KIND_METHOD, .group_flags = 0, .id = 26},  // 26
    {.name = "Two_String_Kite, Grouped", .kind = KIND_METHOD, .group_flags = 0, .id = 27},  // 27
    {.name = "Empty Rectangle", .kind = KIND_METHOD, .group_flags = 0, .id = 28},  // 28
    {.name = "Double Empty Rectangle", .kind = KIND_METHOD, .group_flags = 0, .id = 29},  // 29
    {.name = "Triple Empty Rectangle", .kind = KIND_METHOD, .group_flags = 0, .id = 30},  // 30
    {.name = "Turbo_Fish", .kind = KIND_METHOD, .group_flags = 0, .id = 31},  // 31
    {.name = "Turbo_Fish, 3 Box", .kind = KIND_METHOD, .group_flags = 0, .id = 32},  // 32
    {.name = "Turbo_Fish, Grouped", .kind = KIND_METHOD, .group_flags = 0, .id = 33},  // 33
    {.name = "Skyscraper", .kind = KIND_METHOD, .group_flags = 0, .id = 34},  // 34
    {.name = "X-Cycles", .kind = KIND_METHOD, .group_flags = 0, .id = 35},  // 35
    {.name = "Finned X-Cycles", .kind = KIND_METHOD, .group_flags = 0, .id = 36},  // 36
    {.name = "X-Cycles, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 37},  // 37
    {.name = "Complex S.D. Patterns", .kind = KIND_METHOD, .group_flags = 0, .id = 38},  // 38
    {.name = "Other SDPs with Endofins", .kind = KIND_METHOD, .group_flags = 0, .id = 39},  // 39
    {.name = "XY-Wings, etc.", .kind = KIND_GROUP, .group_flags = 0, .id = 40},  // 40
    {.name = "XY-Wings", .kind = KIND_METHOD, .group_flags = 0, .id = 41},  // 41
    {.name = "XYZ-Wings", .kind = KIND_METHOD, .group_flags = 0, .id = 42},  // 42
    {.name = "WXYZ-Wings", .kind = KIND_METHOD, .group_flags = 0, .id = 43},  // 43
    {.name = "Extended WXYZ-Wings", .kind = KIND_METHOD, .group_flags = 0, .id = 44},  // 44
    {.name = "Reduced WXYZ-Wings", .kind = KIND_METHOD, .group_flags = 0, .id = 45},  // 45
    {.name = "Rings, all ", .kind = KIND_GROUP, .group_flags = 0, .id = 46},  // 46
    {.name = "W-Ring, continuous", .kind = KIND_METHOD5, .group_flags = 0, .id = 47},  // 47
    {.name = "W-Ring, continuous, locked", .kind = KIND_METHOD5, .group_flags = 0, .id = 48},  // 48
    {.name = "XY-Ring, continuous", .kind = KIND_METHOD5, .group_flags = 0, .id = 49},  // 49
    {.name = "M-Rings", .kind = KIND_SUBGROUP, .group_flags = 2, .id = 50},  // 50
    {.name = "M-Rings, Type A", .kind = KIND_METHOD, .group_flags = 2, .id = 51},  // 51
    {.name = "M-Rings, Type B", .kind = KIND_METHOD, .group_flags = 2, .id = 52},  // 52
    {.name = "M-Rings, Type C (ALC Line)", .kind = KIND_METHOD, .group_flags = 2, .id = 53},  // 53
    {.name = "M-Rings, Type D (ALC Box)", .kind = KIND_METHOD, .group_flags = 2, .id = 54},  // 54
    {.name = "Subsets", .kind = KIND_GROUP, .group_flags = 0, .id = 99},  // 55
    {.name = "Naked Pair", .kind = KIND_METHOD, .group_flags = 0, .id = 100},  // 56
    {.name = "Naked Triple", .kind = KIND_METHOD, .group_flags = 0, .id = 102},  // 57
    {.name = "Naked Quad", .kind = KIND_METHOD, .group_flags = 0, .id = 104},  // 58
    {.name = "Naked Subsets,Large", .kind = KIND_METHOD, .group_flags = 0, .id = 106},  // 59
    {.name = "Hidden Pair", .kind = KIND_METHOD, .group_flags = 0, .id = 101},  // 60
    {.name = "Hidden Triple", .kind = KIND_METHOD, .group_flags = 0, .id = 103},  // 61
    {.name = "Hidden Quad", .kind = KIND_METHOD, .group_flags = 0, .id = 105},  // 62
    {.name = "Hidden Subsets,Large", .kind = KIND_METHOD, .group_flags = 0, .id = 107},  // 63
    {.name = "Box/Line Subsets", .kind = KIND_METHOD, .group_flags = 0, .id = 108},  // 64
    {.name = "Wings, (WMSH) ", .kind = KIND_GROUP, .group_flags = 2, .id = 55},  // 65
    {.name = "W-Wings", .kind = KIND_METHOD5, .group_flags = 2, .id = 56},  // 66
    {.name = "M-Wings", .kind = KIND_SUBGROUP, .group_flags = 2, .id = 57},  // 67
    {.name = "M-Wing, Type 1A", .kind = KIND_METHOD, .group_flags = 2, .id = 58},  // 68
    {.name = "M-Wing, Type 1B", .kind = KIND_METHOD, .group_flags = 2, .id = 59},  // 69
    {.name = "M-Wing, Type 2A", .kind = KIND_METHOD, .group_flags = 2, .id = 60},  // 70
    {.name = "M-Wing, Type 2B", .kind = KIND_METHOD, .group_flags = 2, .id = 61},  // 71
    {.name = "M-Wing, Type 2C", .kind = KIND_METHOD, .group_flags = 2, .id = 62},  // 72
    {.name = "M-Wing, Type 3A", .kind = KIND_METHOD, .group_flags = 2, .id = 63},  // 73
    {.name = "M-Wing, Type 3B", .kind = KIND_METHOD, .group_flags = 2, .id = 64},  // 74
    {.name = "M-Wing, Type 4A", .kind = KIND_METHOD, .group_flags = 2, .id = 65},  // 75
    {.name = "M-Wing, Type 4B", .kind = KIND_METHOD, .group_flags = 2, .id = 66},  // 76
    {.name = "M-Wing, Type 5A", .kind = KIND_METHOD, .group_flags = 2, .id = 67},  // 77
    {.name = "M-Wing, Type 5B", .kind = KIND_METHOD, .group_flags = 2, .id = 68},  // 78
    {.name = "M-Wing, Type 6A", .kind = KIND_METHOD, .group_flags = 2, .id = 69},  // 79
    {.name = "M-Wing, Type 6B", .kind = KIND_METHOD, .group_flags = 2, .id = 70},  // 80
    {.name = "M-Wing, Type 7A", .kind = KIND_METHOD, .group_flags = 2, .id = 71},  // 81
    {.name = "M-Wing, Type 7B", .kind = KIND_METHOD, .group_flags = 2, .id = 72},  // 82
    {.name = "M-Wing, Type Unknown", .kind = KIND_METHOD, .group_flags = 2, .id = 73},  // 83
    {.name = "S-Wings", .kind = KIND_SUBGROUP, .group_flags = 2, .id = 74},  // 84
    {.name = "S-Wing, Type 1", .kind = KIND_METHOD, .group_flags = 2, .id = 75},  // 85
    {.name = "S-Wing, Type 1A", .kind = KIND_METHOD, .group_flags = 2, .id = 76},  // 86
    {.name = "S-Wing, Type 1B", .kind = KIND_METHOD, .group_flags = 2, .id = 77},  // 87
    {.name = "S-Wing, Type 2", .kind = KIND_METHOD, .group_flags = 2, .id = 78},  // 88
    {.name = "S-Wing, Type 2A", .kind = KIND_METHOD, .group_flags = 2, .id = 79},  // 89
    {.name = "S-Wing, Type 2B", .kind = KIND_METHOD, .group_flags = 2, .id = 80},  // 90
    {.name = "S-Wing, Type 3", .kind = KIND_METHOD, .group_flags = 2, .id = 81},  // 91
    {.name = "S-Wing, Type 3A", .kind = KIND_METHOD, .group_flags = 2, .id = 82},  // 92
    {.name = "S-Wing, Type 4", .kind = KIND_METHOD, .group_flags = 2, .id = 83},  // 93
    {.name = "S-Wing, Type 4A", .kind = KIND_METHOD, .group_flags = 2, .id = 84},  // 94
    {.name = "S-Wing, Type 4B", .kind = KIND_METHOD, .group_flags = 2, .id = 85},  // 95
    {.name = "S-Wing, Type 4C", .kind = KIND_METHOD, .group_flags = 2, .id = 86},  // 96
    {.name = "S-Wing, Type 5", .kind = KIND_METHOD, .group_flags = 2, .id = 87},  // 97
    {.name = "S-Wing, Type 5A", .kind = KIND_METHOD, .group_flags = 2, .id = 88},  // 98
    {.name = "S-Wing, Type 6", .kind = KIND_METHOD, .group_flags = 2, .id = 89},  // 99
    {.name = "S-Wing, Type 6A", .kind = KIND_METHOD, .group_flags = 2, .id = 90},  // 100
    {.name = "S-Wing, Type 6B", .kind = KIND_METHOD, .group_flags = 2, .id = 91},  // 101
    {.name = "S-Wing, Type Unknown", .kind = KIND_METHOD, .group_flags = 2, .id = 92},  // 102
    {.name = "Hybrid, H-Wings", .kind = KIND_SUBGROUP, .group_flags = 2, .id = 93},  // 103
    {.name = "H-Wing, type 1", .kind = KIND_METHOD, .group_flags = 2, .id = 94},  // 104
    {.name = "H-Wing, type 2", .kind = KIND_METHOD, .group_flags = 2, .id = 95},  // 105
    {.name = "H-Wing, type 3", .kind = KIND_METHOD, .group_flags = 2, .id = 96},  // 106
    {.name = "Purple Cows,Rows", .kind = KIND_METHOD5, .group_flags = 2, .id = 97},  // 107
    {.name = "Purple Cows,Columns", .kind = KIND_METHOD5, .group_flags = 2, .id = 98},  // 108
    {.name = "Fish, Basic", .kind = KIND_GROUP, .group_flags = 1, .id = 109},  // 109
    {.name = "X-Wings", .kind = KIND_METHOD, .group_flags = 1, .id = 110},  // 110
    {.name = "Swordfish", .kind = KIND_METHOD, .group_flags = 1, .id = 111},  // 111
    {.name = "Jellyfish", .kind = KIND_METHOD, .group_flags = 1, .id = 112},  // 112
    {.name = "Starfish", .kind = KIND_METHOD, .group_flags = 1, .id = 113},  // 113
    {.name = "Whales", .kind = KIND_METHOD, .group_flags = 1, .id = 114},  // 114
    {.name = "Larger Fish", .kind = KIND_METHOD, .group_flags = 1, .id = 115},  // 115
    {.name = "Fish, Fraken/Mutant", .kind = KIND_GROUP, .group_flags = 1, .id = 116},  // 116
    {.name = "Franken X-Wings", .kind = KIND_METHOD, .group_flags = 1, .id = 117},  // 117
    {.name = "Franken Swordfish", .kind = KIND_METHOD, .group_flags = 1, .id = 118},  // 118
    {.name = "Franken Jellyfish", .kind = KIND_METHOD, .group_flags = 1, .id = 119},  // 119
    {.name = "Franken Starfish", .kind = KIND_METHOD, .group_flags = 1, .id = 120},  // 120
    {.name = "Franken Whale", .kind = KIND_METHOD, .group_flags = 1, .id = 121},  // 121
    {.name = "Larger Franken Fish", .kind = KIND_METHOD, .group_flags = 1, .id = 122},  // 122
    {.name = "Mutant X-Wings", .kind = KIND_METHOD, .group_flags = 1, .id = 123},  // 123
    {.name = "Mutant Swordfish", .kind = KIND_METHOD, .group_flags = 1, .id = 124},  // 124
    {.name = "Mutant Jellyfish", .kind = KIND_METHOD, .group_flags = 1, .id = 125},  // 125
    {.name = "Mutant Starfish", .kind = KIND_METHOD, .group_flags = 1, .id = 126},  // 126
    {.name = "Mutant Whale", .kind = KIND_METHOD, .group_flags = 1, .id = 127},  // 127
    {.name = "Larger Mutant Fish", .kind = KIND_METHOD, .group_flags = 1, .id = 128},  // 128
    {.name = "Fish, Sashimi/Finned", .kind = KIND_GROUP, .group_flags = 1, .id = 129},  // 129
    {.name = "Finned X-Wings", .kind = KIND_METHOD, .group_flags = 1, .id = 135},  // 130
    {.name = "Finned Swordfish", .kind = KIND_METHOD, .group_flags = 1, .id = 136},  // 131
    {.name = "Finned Jellyfish", .kind = KIND_METHOD, .group_flags = 1, .id = 137},  // 132
    {.name = "Finned Starfish", .kind = KIND_METHOD, .group_flags = 1, .id = 138},  // 133
    {.name = "Larger Finned Fish", .kind = KIND_METHOD, .group_flags = 1, .id = 139},  // 134
    {.name = "Sashimi X-Wings", .kind = KIND_METHOD, .group_flags = 1, .id = 130},  // 135
    {.name = "Sashimi Swordfish", .kind = KIND_METHOD, .group_flags = 1, .id = 131},  // 136
    {.name = "Sashimi Jellyfish", .kind = KIND_METHOD, .group_flags = 1, .id = 132},  // 137
    {.name = "Sashimi Starfish", .kind = KIND_METHOD, .group_flags = 1, .id = 133},  // 138
    {.name = "Larger Sashimi Fish", .kind = KIND_METHOD, .group_flags = 1, .id = 134},  // 139
    {.name = "Fish, Other", .kind = KIND_GROUP, .group_flags = 1, .id = 140},  // 140
    {.name = "Fish, Endo Fins", .kind = KIND_SUBGROUP, .group_flags = 1, .id = 141},  // 141
    {.name = "X-Wings, Endo Fins", .kind = KIND_METHOD, .group_flags = 1, .id = 142},  // 142
    {.name = "Swordfish, Endo Fins", .kind = KIND_METHOD, .group_flags = 1, .id = 143},  // 143
    {.name = "Jellyfish, Endo Fins", .kind = KIND_METHOD, .group_flags = 1, .id = 144},  // 144
    {.name = "Starfish, Endo Fins", .kind = KIND_METHOD, .group_flags = 1, .id = 145},  // 145
    {.name = "Whales, Endo Fins", .kind = KIND_METHOD, .group_flags = 1, .id = 146},  // 146
    {.name = "Larger Fish, Endo Fins", .kind = KIND_METHOD, .group_flags = 1, .id = 147},  // 147
    {.name = "Fish, Reduced", .kind = KIND_SUBGROUP, .group_flags = 0, .id = 148},  // 148
    {.name = "X-Wings, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 149},  // 149
    {.name = "Swordfish, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 150},  // 150
    {.name = "Jellyfish, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 151},  // 151
    {.name = "Starfish, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 152},  // 152
    {.name = "Whale, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 153},  // 153
    {.name = "Larger Fish, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 154},  // 154
    {.name = "Fish, Complex", .kind = KIND_SUBGROUP, .group_flags = 0, .id = 155},  // 155
    {.name = "X-Wings, Complex", .kind = KIND_METHOD, .group_flags = 0, .id = 156},  // 156
    {.name = "Swordfish, Complex", .kind = KIND_METHOD, .group_flags = 0, .id = 157},  // 157
    {.name = "Jellyfish, Complex", .kind = KIND_METHOD, .group_flags = 0, .id = 158},  // 158
    {.name = "Starfish, Complex", .kind = KIND_METHOD, .group_flags = 0, .id = 159},  // 159
    {.name = "Whale, Complex", .kind = KIND_METHOD, .group_flags = 0, .id = 160},  // 160
    {.name = "Larger Fish, Complex", .kind = KIND_METHOD, .group_flags = 0, .id = 161},  // 161
    {.name = "Kraken Fish", .kind = KIND_GROUP, .group_flags = 0, .id = 162},  // 162
    {.name = "Kraken X-Wings", .kind = KIND_METHOD, .group_flags = 0, .id = 163},  // 163
    {.name = "Kraken Swordfish", .kind = KIND_METHOD, .group_flags = 0, .id = 164},  // 164
    {.name = "Larger Kraken Fish", .kind = KIND_METHOD, .group_flags = 0, .id = 167},  // 165
    {.name = "Kraken Cells, Sets", .kind = KIND_GROUP, .group_flags = 0, .id = 168},  // 166
    {.name = "Kraken Cells", .kind = KIND_METHOD, .group_flags = 0, .id = 172},  // 167
    {.name = "Kraken Rows", .kind = KIND_METHOD, .group_flags = 0, .id = 169},  // 168
    {.name = "Kraken Columns", .kind = KIND_METHOD, .group_flags = 0, .id = 170},  // 169
    {.name = "Kraken Boxes", .kind = KIND_METHOD, .group_flags = 0, .id = 171},  // 170
    {.name = "Other Kraken Logic", .kind = KIND_METHOD, .group_flags = 0, .id = 173},  // 171
    {.name = "Chains", .kind = KIND_GROUP, .group_flags = 0, .id = 185},  // 172
    {.name = "X-Chain", .kind = KIND_METHOD, .group_flags = 0, .id = 186},  // 173
    {.name = "X-Chain, Grouped", .kind = KIND_METHOD, .group_flags = 0, .id = 187},  // 174
    {.name = "XY-Chain", .kind = KIND_METHOD, .group_flags = 0, .id = 188},  // 175
    {.name = "XY-Chain, Dual End", .kind = KIND_METHOD, .group_flags = 0, .id = 189},  // 176
    {.name = "Discontinuous Nice Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 190},  // 177
    {.name = "Discon. Nice Loop, Len=3", .kind = KIND_METHOD, .group_flags = 0, .id = 191},  // 178
    {.name = "Discon. Nice Loop, Grouped", .kind = KIND_METHOD, .group_flags = 0, .id = 192},  // 179
    {.name = "Grouped Turbot Chain", .kind = KIND_METHOD, .group_flags = 0, .id = 193},  // 180
    {.name = "Grouped Turbot Chain", .kind = KIND_METHOD, .group_flags = 0, .id = 193},  // 181
    {.name = "Finned Chain", .kind = KIND_METHOD, .group_flags = 0, .id = 194},  // 182
    {.name = "Finned 1-Digit Chain", .kind = KIND_METHOD, .group_flags = 0, .id = 195},  // 183
    {.name = "Chain, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 198},  // 184
    {.name = "Chain, 3-Way Overlap", .kind = KIND_METHOD, .group_flags = 0, .id = 196},  // 185
    {.name = "Chain, 4-Way Overlap", .kind = KIND_METHOD, .group_flags = 0, .id = 197},  // 186
    {.name = "Branched Chains", .kind = KIND_METHOD, .group_flags = 0, .id = 199},  // 187
    {.name = "Branched Chains, Reduced", .kind = KIND_METHOD, .group_flags = 0, .id = 200},  // 188
    {.name = "Loops", .kind = KIND_GROUP, .group_flags = 0, .id = 174},  // 189
    {.name = "XY Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 175},  // 190
    {.name = "Continuous Loops", .kind = KIND_METHOD, .group_flags = 0, .id = 176},  // 191
    {.name = "Continuous Loops,Grouped", .kind = KIND_METHOD, .group_flags = 0, .id = 177},  // 192
    {.name = "Cont. Double Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 178},  // 193
    {.name = "Cont. Double Loop, Grouped", .kind = KIND_METHOD, .group_flags = 0, .id = 179},  // 194
    {.name = "All Row Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 181},  // 195
    {.name = "All Column Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 182},  // 196
    {.name = "All Box Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 180},  // 197
    {.name = "Finned Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 183},  // 198
    {.name = "Other Continuous Loops", .kind = KIND_METHOD, .group_flags = 0, .id = 184},  // 199
    {.name = "ALS and AHS Loops", .kind = KIND_GROUP, .group_flags = 0, .id = 201},  // 200
    {.name = "Sue De Coq", .kind = KIND_METHOD, .group_flags = 4, .id = 202},  // 201
    {.name = "Sue De Coq, Locked", .kind = KIND_METHOD, .group_flags = 4, .id = 203},  // 202
    {.name = "Single ALS Loop", .kind = KIND_METHOD, .group_flags = 4, .id = 204},  // 203
    {.name = "ALS-XZ Rule, Double Link", .kind = KIND_METHOD, .group_flags = 4, .id = 205},  // 204
    {.name = "ALS-XZ Rule, 2-Link Cell", .kind = KIND_METHOD, .group_flags = 4, .id = 206},  // 205
    {.name = "ALS-XZ Rule, Triple Link", .kind = KIND_METHOD, .group_flags = 4, .id = 207},  // 206
    {.name = "Multi ALS Loop", .kind = KIND_METHOD, .group_flags = 4, .id = 208},  // 207
    {.name = "Multi ALS+Cell Loop", .kind = KIND_METHOD, .group_flags = 4, .id = 209},  // 208
    {.name = "Mixed Logic 1-AHS Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 210},  // 209
    {.name = "Mixed Logic 1-ALS Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 211},  // 210
    {.name = "Mixed Logic 2-AHS Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 212},  // 211
    {.name = "Mixed Logic 2-ALS Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 213},  // 212
    {.name = "Mixed Logic AHS Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 214},  // 213
    {.name = "Mixed Logic ALS Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 215},  // 214
    {.name = "Mixed Logic ALS+AHS Loop", .kind = KIND_METHOD, .group_flags = 0, .id = 216},  // 215
    {.name = "ALS and AHS Chains", .kind = KIND_GROUP, .group_flags = 0, .id = 217},  // 216
    {.name = "Death Blossom", .kind = KIND_METHOD, .group_flags = 4, .id = 218},  // 217
    {.name = "ALS-XZ Rule", .kind = KIND_METHOD, .group_flags = 4, .id = 219},  // 218
    {.name = "ALS-XY Wing", .kind = KIND_METHOD, .group_flags = 4, .id = 220},  // 219
    {.name = "ALS-XY Chain", .kind = KIND_METHOD, .group_flags = 4, .id = 221},  // 220
    {.name = "ALS,AHS Chains, Reduced", .kind = KIND_SUBGROUP, .group_flags = 4, .id = 222},  // 221
    {.name = "Death Blossom, Reduced", .kind = KIND_METHOD, .group_flags = 4, .id = 223},  // 222
    {.name = "ALS-XZ Rule, Reduced", .kind = KIND_METHOD, .group_flags = 4, .id = 224},  // 223
    {.name = "ALS-XY Wing, Reduced", .kind = KIND_METHOD, .group_flags = 4, .id = 225},  // 224
    {.name = "ALS-XY Chain, Reduced", .kind = KIND_METHOD, .group_flags = 4, .id = 226},  // 225
    {.name = "More ALS/AHS Logic", .kind = KIND_GROUP, .group_flags = 4, .id = 227},  // 226
    {.name = "Single ALS Logic", .kind = KIND_METHOD, .group_flags = 4, .id = 228},  // 227
    {.name = "Single AHS Logic", .kind = KIND_METHOD, .group_flags = 4, .id = 229},  // 228
    {.name = "ALS Logic", .kind = KIND_METHOD, .group_flags = 4, .id = 230},  // 229
    {.name = "AHS Logic", .kind = KIND_METHOD, .group_flags = 4, .id = 231},  // 230
    {.name = "ALS+AHS Logic", .kind = KIND_METHOD, .group_flags = 4, .id = 232},  // 231
    {.name = "Complex ALS/AHS Logic", .kind = KIND_METHOD, .group_flags = 4, .id = 233},  // 232
    {.name = "More ALS/AHS Logic, Reduced", .kind = KIND_SUBGROUP, .group_flags = 0, .id = 234},  // 233
    {.name = "Single ALS Logic, Red.", .kind = KIND_METHOD, .group_flags = 0, .id = 236},  // 234
    {.name = "Single AHS Logic, Red.", .kind = KIND_METHOD, .group_flags = 0, .id = 235},  // 235
    {.name = "ALS Logic, Red.", .kind = KIND_METHOD, .group_flags = 0, .id = 237},  // 236
    {.name = "AHS Logic, Red.", .kind = KIND_METHOD, .group_flags = 0, .id = 238},  // 237
    {.name = "ALS/AHS Logic, Red.", .kind = KIND_METHOD, .group_flags = 0, .id = 239},  // 238
    {.name = "Complex ALS/AHS Logic, Red.    ", .kind = KIND_METHOD, .group_flags = 0, .id = 240},  // 239
    {.name = "SK and Monster Loops", .kind = KIND_GROUP, .group_flags = 0, .id = 241},  // 240
    {.name = "SK Loops Row/Column", .kind = KIND_METHOD, .group_flags = 16, .id = 242},  // 241
    {.name = "SK Loops All Cells", .kind = KIND_METHOD, .group_flags = 16, .id = 243},  // 242
    {.name = "Monster Loops, All Rank 0", .kind = KIND_METHOD, .group_flags = 16, .id = 244},  // 243
    {.name = "Monster Loops, Part Rank 0", .kind = KIND_METHOD, .group_flags = 16, .id = 245},  // 244
    {.name = "Miscellaneous", .kind = KIND_GROUP, .group_flags = 0, .id = 246},  // 245
    {.name = "Other Rank 0 Logic", .kind = KIND_METHOD, .group_flags = 0, .id = 247},  // 246
    {.name = "Other Reduced Logic", .kind = KIND_METHOD, .group_flags = 0, .id = 248},  // 247
    {.name = "Uncovered Candidates", .kind = KIND_METHOD, .group_flags = 0, .id = 250},  // 248
    {.name = "Cannibalized Logic", .kind = KIND_METHOD, .group_flags = 0, .id = 249},  // 249
    {.name = "Everthing Else", .kind = KIND_METHOD, .group_flags = 0, .id = 251},  // 250
    {.name = " ", .kind = KIND_GROUP, .group_flags = 0, .id = 0},  // 251
    {.name = "", .kind = KIND_END, .group_flags = 0, .id = 0},  // 252
};
