#include "engine/set_display.h"

#include <cstring>

#include "engine/frame_loop.h"
#include "engine/loop_words.h"
#include "engine/view_state.h"
#include "logic/paths.h"
#include "platform/words.h"

namespace {

bool taken(u8 f, u32 mode) {
  switch (mode) {
    case SHOW_MARKED_4: return (f & 4) != 0;
    case SHOW_BUT_LINKS: return !((f & 2) && !(f & 16));
    case SHOW_TESTING: return (f & 16) != 0;
    default: return false;
  }
}
}  // namespace

i32 show_sets_and_wait(const u8 set_flags[], u32 caption, u32 forced_set, u32 mode) {
  // The scratch path sits just past the stored ones (a record is kept for
  // it even when the buffer is full) and counts as one of them meanwhile.
  const i32 saved_npaths = g_npaths;
  const u32 scratch = static_cast<u32>(saved_npaths < 0 ? 0 : saved_npaths);
  const logic_path saved_record = g_paths[scratch];
  u8 saved_pair[SET_PAIR_BYTES];
  const u32 off = scratch * SET_PAIR_BYTES;
  std::memcpy(saved_pair, g_path_bitmaps + off, sizeof saved_pair);
  const u32 saved_cur = g_cur_path;
  u8* const saved_sets = g_sets;
  u8* const saved_lets = g_lets;
  const i32 saved_shown = g_shown_path_number;
  const bool forced_ok = forced_set < static_cast<u32>(NSETS);
  const u16 saved_forced = forced_ok ? g_set_flags[forced_set] : 0;

  logic_path& lp = g_paths[scratch];
  std::memset(&lp, 0, sizeof lp);
  lp.result_word = 0xFFFF;
  lp.truth_off = off;
  lp.link_off = off + SET_BITMAP_BYTES;
  lp.truth_start = lp.link_start = TEMP_LIST_START;
  u8* truths = g_path_bitmaps + lp.truth_off;
  u8* links = g_path_bitmaps + lp.link_off;
  bm_zero(truths);
  bm_zero(links);
  i16* tl = path_truth_list(&lp);
  i16* ll = path_link_list(&lp);
  auto add = [&](u32 s, bool truth) {
    if (truth && lp.ntruths < static_cast<i16>(MAX_LIST_SETS)) {
      bm_set(truths, s);
      tl[lp.ntruths++] = static_cast<i16>(s);
    } else if (!truth && lp.nlinks < static_cast<i16>(MAX_LIST_SETS)) {
      bm_set(links, s);
      ll[lp.nlinks++] = static_cast<i16>(s);
    }
  };
  if (forced_ok) {
    g_set_flags[forced_set] |= SETF_FORCED;
    add(forced_set, true);
  }
  for (u32 s = 0; s < static_cast<u32>(NREALSETS); ++s) {
    const u8 f = set_flags[s];
    if (s == forced_set || !taken(f, mode)) continue;
    if (mode == SHOW_TESTING || (f & 1)) add(s, true);
    else if (f & 2) add(s, false);
  }
  // The scratch path counts as drawn with its results current, so the
  // drawing step shows it without proving it inside the reduction.
  lp.flags = PF_RESULTS;
  lp.step_word = static_cast<u16>(g_logic_step);
  const i32 saved_drawn = g_last_drawn_path;
  g_last_drawn_path = static_cast<i32>(scratch);
  g_npaths = static_cast<i32>(scratch) + 1;
  g_cur_path = scratch;
  g_sets = truths;
  g_lets = links;
  set_shown_path_number(static_cast<i32>(caption));
  g_redraw.store(1);
  // The status texts stay as they were while the selection is on screen.
  const u32 saved_frozen = g_status_frozen.load();
  g_status_frozen.store(1);
  const i32 code = render_and_wait(RW_ONE_FRAME | RW_AFTER_PRESENT);
  g_status_frozen.store(saved_frozen);

  g_npaths = saved_npaths;
  g_last_drawn_path = saved_drawn;
  g_shown_path_number = saved_shown;
  if (forced_ok) g_set_flags[forced_set] = saved_forced;
  g_cur_path = saved_cur;
  g_sets = saved_sets;
  g_lets = saved_lets;
  g_paths[scratch] = saved_record;
  std::memcpy(g_path_bitmaps + off, saved_pair, sizeof saved_pair);
  return code;
}
