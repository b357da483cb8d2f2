#pragma once
// Exact-cover work on whole paths: the links a group of truths needs, the
// eliminations of a path, links that add nothing, truths that may be links,
// and a path from the candidates highlighted in the grid.
#include "platform/types.h"

i32 compute_path_eliminations(u32 path, u32 keep_assumptions);
// compute_path_eliminations(path, 0) for a find whose logic is checked
// again right after: the same links, results and path, but what the last
// trial of the link reduction leaves in the store is not kept, so a trial
// whose outcome is known is not run.
i32 compute_find_eliminations(u32 path);
i32 derive_path_sets(u32 path);
i32 convert_unused_truths(u32 path);
i32 drop_excess_links(u32 path);
i32 links_from_truths(i32 mode);
void mark_links_of_truths();
u32 count_logic_results(u32 flags);
