// The method table: the program's fixed vocabulary of solving methods, in
// the order of the method tree. Names are kept exactly as the tree shows
// them, trailing blanks and all.
#include "logic/methods.h"

const method_rec g_method_table[METHOD_ROWS + 1] = {
    {"All Logic", KIND_ROOT, 0, 0},  // 0
    {"Singles", KIND_GROUP, 0, 1},  // 1
    {"Naked Singles", KIND_METHOD, 0, 3},  // 2
    {"Hidden Singles", KIND_METHOD, 0, 2},  // 3
    {"Full House", KIND_METHOD, 0, 5},  // 4
    {"Last Digit", KIND_METHOD, 0, 4},  // 5
    {"Multi House", KIND_METHOD, 0, 6},  // 6
    {"Intersections", KIND_GROUP, 0, 7},  // 7
    {"Locked Candidates, Pointing", KIND_METHOD, 0, 8},  // 8
    {"Locked Candidates, Claiming", KIND_METHOD, 0, 9},  // 9
    {"Locked Pairs", KIND_METHOD, 0, 10},  // 10
    {"Locked Triples", KIND_METHOD, 0, 11},  // 11
    {"Locked Quads, single lock", KIND_METHOD, 0, 12},  // 12
    {"Locked Quads, multi- ock", KIND_METHOD, 0, 13},  // 13
    {"ALC, Almost Locked Candidates", KIND_GROUP, 0, 14},  // 14
    {"ALC, 2 Digits", KIND_SUBGROUP, 0, 15},  // 15
    {"ALC-2, Box-R (M-Ring D)", KIND_METHOD, 0, 16},  // 16
    {"ALC-2, Box-C (M-Ring D)", KIND_METHOD, 0, 17},  // 17
    {"ALC-2, Row (M-Ring C)", KIND_METHOD, 0, 18},  // 18
    {"ALC-2, Col (M-Ring C)", KIND_METHOD, 0, 19},  // 19
    {"ALC, 3 Digits", KIND_SUBGROUP, 0, 20},  // 20
    {"ALC, 3 Digits (box-row)", KIND_METHOD, 0, 21},  // 21
    {"ALC, 3 Digits (box-col)", KIND_METHOD, 0, 22},  // 22
    {"ALC, 3 Digits (row-box)", KIND_METHOD, 0, 23},  // 23
    {"ALC, 3 Digits (col-box)", KIND_METHOD, 0, 24},  // 24
    {"Single Digit Patterns", KIND_GROUP, 0, 25},  // 25
    {"Two_String_Kite", KIND_METHOD, 0, 26},  // 26
    {"Two_String_Kite, Grouped", KIND_METHOD, 0, 27},  // 27
    {"Empty Rectangle", KIND_METHOD, 0, 28},  // 28
    {"Double Empty Rectangle", KIND_METHOD, 0, 29},  // 29
    {"Triple Empty Rectangle", KIND_METHOD, 0, 30},  // 30
    {"Turbo_Fish", KIND_METHOD, 0, 31},  // 31
    {"Turbo_Fish, 3 Box", KIND_METHOD, 0, 32},  // 32
    {"Turbo_Fish, Grouped", KIND_METHOD, 0, 33},  // 33
    {"Skyscraper", KIND_METHOD, 0, 34},  // 34
    {"X-Cycles", KIND_METHOD, 0, 35},  // 35
    {"Finned X-Cycles", KIND_METHOD, 0, 36},  // 36
    {"X-Cycles, Reduced", KIND_METHOD, 0, 37},  // 37
    {"Complex S.D. Patterns", KIND_METHOD, 0, 38},  // 38
    {"Other SDPs with Endofins", KIND_METHOD, 0, 39},  // 39
    {"XY-Wings, etc.", KIND_GROUP, 0, 40},  // 40
    {"XY-Wings", KIND_METHOD, 0, 41},  // 41
    {"XYZ-Wings", KIND_METHOD, 0, 42},  // 42
    {"WXYZ-Wings", KIND_METHOD, 0, 43},  // 43
    {"Extended WXYZ-Wings", KIND_METHOD, 0, 44},  // 44
    {"Reduced WXYZ-Wings", KIND_METHOD, 0, 45},  // 45
    {"Rings, all ", KIND_GROUP, 0, 46},  // 46
    {"W-Ring, continuous", KIND_METHOD5, 0, 47},  // 47
    {"W-Ring, continuous, locked", KIND_METHOD5, 0, 48},  // 48
    {"XY-Ring, continuous", KIND_METHOD5, 0, 49},  // 49
    {"M-Rings", KIND_SUBGROUP, 2, 50},  // 50
    {"M-Rings, Type A", KIND_METHOD, 2, 51},  // 51
    {"M-Rings, Type B", KIND_METHOD, 2, 52},  // 52
    {"M-Rings, Type C (ALC Line)", KIND_METHOD, 2, 53},  // 53
    {"M-Rings, Type D (ALC Box)", KIND_METHOD, 2, 54},  // 54
    {"Subsets", KIND_GROUP, 0, 99},  // 55
    {"Naked Pair", KIND_METHOD, 0, 100},  // 56
    {"Naked Triple", KIND_METHOD, 0, 102},  // 57
    {"Naked Quad", KIND_METHOD, 0, 104},  // 58
    {"Naked Subsets,Large", KIND_METHOD, 0, 106},  // 59
    {"Hidden Pair", KIND_METHOD, 0, 101},  // 60
    {"Hidden Triple", KIND_METHOD, 0, 103},  // 61
    {"Hidden Quad", KIND_METHOD, 0, 105},  // 62
    {"Hidden Subsets,Large", KIND_METHOD, 0, 107},  // 63
    {"Box/Line Subsets", KIND_METHOD, 0, 108},  // 64
    {"Wings, (WMSH) ", KIND_GROUP, 2, 55},  // 65
    {"W-Wings", KIND_METHOD5, 2, 56},  // 66
    {"M-Wings", KIND_SUBGROUP, 2, 57},  // 67
    {"M-Wing, Type 1A", KIND_METHOD, 2, 58},  // 68
    {"M-Wing, Type 1B", KIND_METHOD, 2, 59},  // 69
    {"M-Wing, Type 2A", KIND_METHOD, 2, 60},  // 70
    {"M-Wing, Type 2B", KIND_METHOD, 2, 61},  // 71
    {"M-Wing, Type 2C", KIND_METHOD, 2, 62},  // 72
    {"M-Wing, Type 3A", KIND_METHOD, 2, 63},  // 73
    {"M-Wing, Type 3B", KIND_METHOD, 2, 64},  // 74
    {"M-Wing, Type 4A", KIND_METHOD, 2, 65},  // 75
    {"M-Wing, Type 4B", KIND_METHOD, 2, 66},  // 76
    {"M-Wing, Type 5A", KIND_METHOD, 2, 67},  // 77
    {"M-Wing, Type 5B", KIND_METHOD, 2, 68},  // 78
    {"M-Wing, Type 6A", KIND_METHOD, 2, 69},  // 79
    {"M-Wing, Type 6B", KIND_METHOD, 2, 70},  // 80
    {"M-Wing, Type 7A", KIND_METHOD, 2, 71},  // 81
    {"M-Wing, Type 7B", KIND_METHOD, 2, 72},  // 82
    {"M-Wing, Type Unknown", KIND_METHOD, 2, 73},  // 83
    {"S-Wings", KIND_SUBGROUP, 2, 74},  // 84
    {"S-Wing, Type 1", KIND_METHOD, 2, 75},  // 85
    {"S-Wing, Type 1A", KIND_METHOD, 2, 76},  // 86
    {"S-Wing, Type 1B", KIND_METHOD, 2, 77},  // 87
    {"S-Wing, Type 2", KIND_METHOD, 2, 78},  // 88
    {"S-Wing, Type 2A", KIND_METHOD, 2, 79},  // 89
    {"S-Wing, Type 2B", KIND_METHOD, 2, 80},  // 90
    {"S-Wing, Type 3", KIND_METHOD, 2, 81},  // 91
    {"S-Wing, Type 3A", KIND_METHOD, 2, 82},  // 92
    {"S-Wing, Type 4", KIND_METHOD, 2, 83},  // 93
    {"S-Wing, Type 4A", KIND_METHOD, 2, 84},  // 94
    {"S-Wing, Type 4B", KIND_METHOD, 2, 85},  // 95
    {"S-Wing, Type 4C", KIND_METHOD, 2, 86},  // 96
    {"S-Wing, Type 5", KIND_METHOD, 2, 87},  // 97
    {"S-Wing, Type 5A", KIND_METHOD, 2, 88},  // 98
    {"S-Wing, Type 6", KIND_METHOD, 2, 89},  // 99
    {"S-Wing, Type 6A", KIND_METHOD, 2, 90},  // 100
    {"S-Wing, Type 6B", KIND_METHOD, 2, 91},  // 101
    {"S-Wing, Type Unknown", KIND_METHOD, 2, 92},  // 102
    {"Hybrid, H-Wings", KIND_SUBGROUP, 2, 93},  // 103
    {"H-Wing, type 1", KIND_METHOD, 2, 94},  // 104
    {"H-Wing, type 2", KIND_METHOD, 2, 95},  // 105
    {"H-Wing, type 3", KIND_METHOD, 2, 96},  // 106
    {"Purple Cows,Rows", KIND_METHOD5, 2, 97},  // 107
    {"Purple Cows,Columns", KIND_METHOD5, 2, 98},  // 108
    {"Fish, Basic", KIND_GROUP, 1, 109},  // 109
    {"X-Wings", KIND_METHOD, 1, 110},  // 110
    {"Swordfish", KIND_METHOD, 1, 111},  // 111
    {"Jellyfish", KIND_METHOD, 1, 112},  // 112
    {"Starfish", KIND_METHOD, 1, 113},  // 113
    {"Whales", KIND_METHOD, 1, 114},  // 114
    {"Larger Fish", KIND_METHOD, 1, 115},  // 115
    {"Fish, Fraken/Mutant", KIND_GROUP, 1, 116},  // 116
    {"Franken X-Wings", KIND_METHOD, 1, 117},  // 117
    {"Franken Swordfish", KIND_METHOD, 1, 118},  // 118
    {"Franken Jellyfish", KIND_METHOD, 1, 119},  // 119
    {"Franken Starfish", KIND_METHOD, 1, 120},  // 120
    {"Franken Whale", KIND_METHOD, 1, 121},  // 121
    {"Larger Franken Fish", KIND_METHOD, 1, 122},  // 122
    {"Mutant X-Wings", KIND_METHOD, 1, 123},  // 123
    {"Mutant Swordfish", KIND_METHOD, 1, 124},  // 124
    {"Mutant Jellyfish", KIND_METHOD, 1, 125},  // 125
    {"Mutant Starfish", KIND_METHOD, 1, 126},  // 126
    {"Mutant Whale", KIND_METHOD, 1, 127},  // 127
    {"Larger Mutant Fish", KIND_METHOD, 1, 128},  // 128
    {"Fish, Sashimi/Finned", KIND_GROUP, 1, 129},  // 129
    {"Finned X-Wings", KIND_METHOD, 1, 135},  // 130
    {"Finned Swordfish", KIND_METHOD, 1, 136},  // 131
    {"Finned Jellyfish", KIND_METHOD, 1, 137},  // 132
    {"Finned Starfish", KIND_METHOD, 1, 138},  // 133
    {"Larger Finned Fish", KIND_METHOD, 1, 139},  // 134
    {"Sashimi X-Wings", KIND_METHOD, 1, 130},  // 135
    {"Sashimi Swordfish", KIND_METHOD, 1, 131},  // 136
    {"Sashimi Jellyfish", KIND_METHOD, 1, 132},  // 137
    {"Sashimi Starfish", KIND_METHOD, 1, 133},  // 138
    {"Larger Sashimi Fish", KIND_METHOD, 1, 134},  // 139
    {"Fish, Other", KIND_GROUP, 1, 140},  // 140
    {"Fish, Endo Fins", KIND_SUBGROUP, 1, 141},  // 141
    {"X-Wings, Endo Fins", KIND_METHOD, 1, 142},  // 142
    {"Swordfish, Endo Fins", KIND_METHOD, 1, 143},  // 143
    {"Jellyfish, Endo Fins", KIND_METHOD, 1, 144},  // 144
    {"Starfish, Endo Fins", KIND_METHOD, 1, 145},  // 145
    {"Whales, Endo Fins", KIND_METHOD, 1, 146},  // 146
    {"Larger Fish, Endo Fins", KIND_METHOD, 1, 147},  // 147
    {"Fish, Reduced", KIND_SUBGROUP, 0, 148},  // 148
    {"X-Wings, Reduced", KIND_METHOD, 0, 149},  // 149
    {"Swordfish, Reduced", KIND_METHOD, 0, 150},  // 150
    {"Jellyfish, Reduced", KIND_METHOD, 0, 151},  // 151
    {"Starfish, Reduced", KIND_METHOD, 0, 152},  // 152
    {"Whale, Reduced", KIND_METHOD, 0, 153},  // 153
    {"Larger Fish, Reduced", KIND_METHOD, 0, 154},  // 154
    {"Fish, Complex", KIND_SUBGROUP, 0, 155},  // 155
    {"X-Wings, Complex", KIND_METHOD, 0, 156},  // 156
    {"Swordfish, Complex", KIND_METHOD, 0, 157},  // 157
    {"Jellyfish, Complex", KIND_METHOD, 0, 158},  // 158
    {"Starfish, Complex", KIND_METHOD, 0, 159},  // 159
    {"Whale, Complex", KIND_METHOD, 0, 160},  // 160
    {"Larger Fish, Complex", KIND_METHOD, 0, 161},  // 161
    {"Kraken Fish", KIND_GROUP, 0, 162},  // 162
    {"Kraken X-Wings", KIND_METHOD, 0, 163},  // 163
    {"Kraken Swordfish", KIND_METHOD, 0, 164},  // 164
    {"Larger Kraken Fish", KIND_METHOD, 0, 167},  // 165
    {"Kraken Cells, Sets", KIND_GROUP, 0, 168},  // 166
    {"Kraken Cells", KIND_METHOD, 0, 172},  // 167
    {"Kraken Rows", KIND_METHOD, 0, 169},  // 168
    {"Kraken Columns", KIND_METHOD, 0, 170},  // 169
    {"Kraken Boxes", KIND_METHOD, 0, 171},  // 170
    {"Other Kraken Logic", KIND_METHOD, 0, 173},  // 171
    {"Chains", KIND_GROUP, 0, 185},  // 172
    {"X-Chain", KIND_METHOD, 0, 186},  // 173
    {"X-Chain, Grouped", KIND_METHOD, 0, 187},  // 174
    {"XY-Chain", KIND_METHOD, 0, 188},  // 175
    {"XY-Chain, Dual End", KIND_METHOD, 0, 189},  // 176
    {"Discontinuous Nice Loop", KIND_METHOD, 0, 190},  // 177
    {"Discon. Nice Loop, Len=3", KIND_METHOD, 0, 191},  // 178
    {"Discon. Nice Loop, Grouped", KIND_METHOD, 0, 192},  // 179
    {"Grouped Turbot Chain", KIND_METHOD, 0, 193},  // 180
    {"Grouped Turbot Chain", KIND_METHOD, 0, 193},  // 181
    {"Finned Chain", KIND_METHOD, 0, 194},  // 182
    {"Finned 1-Digit Chain", KIND_METHOD, 0, 195},  // 183
    {"Chain, Reduced", KIND_METHOD, 0, 198},  // 184
    {"Chain, 3-Way Overlap", KIND_METHOD, 0, 196},  // 185
    {"Chain, 4-Way Overlap", KIND_METHOD, 0, 197},  // 186
    {"Branched Chains", KIND_METHOD, 0, 199},  // 187
    {"Branched Chains, Reduced", KIND_METHOD, 0, 200},  // 188
    {"Loops", KIND_GROUP, 0, 174},  // 189
    {"XY Loop", KIND_METHOD, 0, 175},  // 190
    {"Continuous Loops", KIND_METHOD, 0, 176},  // 191
    {"Continuous Loops,Grouped", KIND_METHOD, 0, 177},  // 192
    {"Cont. Double Loop", KIND_METHOD, 0, 178},  // 193
    {"Cont. Double Loop, Grouped", KIND_METHOD, 0, 179},  // 194
    {"All Row Loop", KIND_METHOD, 0, 181},  // 195
    {"All Column Loop", KIND_METHOD, 0, 182},  // 196
    {"All Box Loop", KIND_METHOD, 0, 180},  // 197
    {"Finned Loop", KIND_METHOD, 0, 183},  // 198
    {"Other Continuous Loops", KIND_METHOD, 0, 184},  // 199
    {"ALS and AHS Loops", KIND_GROUP, 0, 201},  // 200
    {"Sue De Coq", KIND_METHOD, 4, 202},  // 201
    {"Sue De Coq, Locked", KIND_METHOD, 4, 203},  // 202
    {"Single ALS Loop", KIND_METHOD, 4, 204},  // 203
    {"ALS-XZ Rule, Double Link", KIND_METHOD, 4, 205},  // 204
    {"ALS-XZ Rule, 2-Link Cell", KIND_METHOD, 4, 206},  // 205
    {"ALS-XZ Rule, Triple Link", KIND_METHOD, 4, 207},  // 206
    {"Multi ALS Loop", KIND_METHOD, 4, 208},  // 207
    {"Multi ALS+Cell Loop", KIND_METHOD, 4, 209},  // 208
    {"Mixed Logic 1-AHS Loop", KIND_METHOD, 0, 210},  // 209
    {"Mixed Logic 1-ALS Loop", KIND_METHOD, 0, 211},  // 210
    {"Mixed Logic 2-AHS Loop", KIND_METHOD, 0, 212},  // 211
    {"Mixed Logic 2-ALS Loop", KIND_METHOD, 0, 213},  // 212
    {"Mixed Logic AHS Loop", KIND_METHOD, 0, 214},  // 213
    {"Mixed Logic ALS Loop", KIND_METHOD, 0, 215},  // 214
    {"Mixed Logic ALS+AHS Loop", KIND_METHOD, 0, 216},  // 215
    {"ALS and AHS Chains", KIND_GROUP, 0, 217},  // 216
    {"Death Blossom", KIND_METHOD, 4, 218},  // 217
    {"ALS-XZ Rule", KIND_METHOD, 4, 219},  // 218
    {"ALS-XY Wing", KIND_METHOD, 4, 220},  // 219
    {"ALS-XY Chain", KIND_METHOD, 4, 221},  // 220
    {"ALS,AHS Chains, Reduced", KIND_SUBGROUP, 4, 222},  // 221
    {"Death Blossom, Reduced", KIND_METHOD, 4, 223},  // 222
    {"ALS-XZ Rule, Reduced", KIND_METHOD, 4, 224},  // 223
    {"ALS-XY Wing, Reduced", KIND_METHOD, 4, 225},  // 224
    {"ALS-XY Chain, Reduced", KIND_METHOD, 4, 226},  // 225
    {"More ALS/AHS Logic", KIND_GROUP, 4, 227},  // 226
    {"Single ALS Logic", KIND_METHOD, 4, 228},  // 227
    {"Single AHS Logic", KIND_METHOD, 4, 229},  // 228
    {"ALS Logic", KIND_METHOD, 4, 230},  // 229
    {"AHS Logic", KIND_METHOD, 4, 231},  // 230
    {"ALS+AHS Logic", KIND_METHOD, 4, 232},  // 231
    {"Complex ALS/AHS Logic", KIND_METHOD, 4, 233},  // 232
    {"More ALS/AHS Logic, Reduced", KIND_SUBGROUP, 0, 234},  // 233
    {"Single ALS Logic, Red.", KIND_METHOD, 0, 236},  // 234
    {"Single AHS Logic, Red.", KIND_METHOD, 0, 235},  // 235
    {"ALS Logic, Red.", KIND_METHOD, 0, 237},  // 236
    {"AHS Logic, Red.", KIND_METHOD, 0, 238},  // 237
    {"ALS/AHS Logic, Red.", KIND_METHOD, 0, 239},  // 238
    {"Complex ALS/AHS Logic, Red.    ", KIND_METHOD, 0, 240},  // 239
    {"SK and Monster Loops", KIND_GROUP, 0, 241},  // 240
    {"SK Loops Row/Column", KIND_METHOD, 16, 242},  // 241
    {"SK Loops All Cells", KIND_METHOD, 16, 243},  // 242
    {"Monster Loops, All Rank 0", KIND_METHOD, 16, 244},  // 243
    {"Monster Loops, Part Rank 0", KIND_METHOD, 16, 245},  // 244
    {"Miscellaneous", KIND_GROUP, 0, 246},  // 245
    {"Other Rank 0 Logic", KIND_METHOD, 0, 247},  // 246
    {"Other Reduced Logic", KIND_METHOD, 0, 248},  // 247
    {"Uncovered Candidates", KIND_METHOD, 0, 250},  // 248
    {"Cannibalized Logic", KIND_METHOD, 0, 249},  // 249
    {"Everthing Else", KIND_METHOD, 0, 251},  // 250
    {" ", KIND_GROUP, 0, 0},  // 251
    {"", KIND_END, 0, 0},  // 252
};
