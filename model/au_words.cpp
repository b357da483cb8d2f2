// The AU and virtual-set words (model/au_words.h).
#include "model/au_words.h"

u32 g_au_count;
u8 g_au_bounds[MAX_AU_SETS][6];
u32 g_au_status;
u32 g_vset_count;

void clear_aur_count() { g_au_count = 0; }
