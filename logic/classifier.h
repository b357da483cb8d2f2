#pragma once
// The classifier: names the logic of one proved logic path. get_gstats
// gathers statistics over the path's truths, needed links and
// eliminations, decides its rank and either names the logic itself or
// hands it to the staged classifiers, which read g_class_stats
// (logic/class_stats.h).
#include "logic/class_stats.h"
#include "platform/types.h"

// Classifies path; max_rank the largest rank accepted; mode bit 0 from the
// drawing step (picture marks, trace), bit 1 from the pattern searches.
// 1 classified, 0 refused (no logic, overlapping cell truths, rank refused,
// or over the edit limit: then logged, and nothing is written).
i32 get_gstats(u32 path, i32 max_rank, u32 mode);
