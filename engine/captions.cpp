// The caption lines: path count and path caption as text.
#include "engine/captions.h"

#include "model/grid.h"
#include "model/path_words.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "platform/words.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

char g_captions[NCAPTIONS][CAPTION_SIZE];

namespace {

// The path caption lists at most this many sets.
constexpr int CAPTION_SETS_MAX = 160;

// Appends formatted text to a caption line, never past its end.
void caption_append(char* line, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void caption_append(char* line, const char* fmt, ...) {
  size_t len = std::strlen(line);
  if (len + 1 >= CAPTION_SIZE) return;
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(line + len, CAPTION_SIZE - len, fmt, ap);
  va_end(ap);
}

void caption_set_list(char* line, const u32* sets, i32 n, bool links) {
  i32 last = -1;
  for (i32 i = 0; i < n; ++i)
    if (((sets[i] & SET_LINK_FLAG) != 0) == links) last = i;
  for (i32 i = 0; i < n; ++i) {
    if (((sets[i] & SET_LINK_FLAG) != 0) != links) continue;
    caption_append(line, "%s%c", set_name(static_cast<i32>(sets[i])), i == last ? ' ' : '-');
  }
}

}  // namespace

void clear_captions() {
  std::memset(g_captions, 0, sizeof(g_captions));
  std::snprintf(g_captions[0], CAPTION_SIZE, "No paths");
}

void path_count_caption() {
  if (g_options & OPT_COMPACT) std::snprintf(g_captions[0], CAPTION_SIZE, "%d", static_cast<int>(g_npaths));
  else std::snprintf(g_captions[0], CAPTION_SIZE, "Paths %d", static_cast<int>(g_npaths));
}

void draw_path_caption(i32 path, const u32* sets, i32 n) {
  if (n < 0 || !sets) n = 0;
  if (n > CAPTION_SETS_MAX) n = CAPTION_SETS_MAX;
  if (g_options & OPT_COMPACT) std::snprintf(g_captions[0], CAPTION_SIZE, "%d/%d", path + 1, static_cast<int>(g_npaths));
  else std::snprintf(g_captions[0], CAPTION_SIZE, "Path %d/%d", path + 1, static_cast<int>(g_npaths));

  i32 truths = 0, links = 0;
  for (i32 i = 0; i < n; ++i) (sets[i] & SET_LINK_FLAG) ? ++links : ++truths;
  char* line = g_captions[1];
  line[0] = 0;
  caption_append(line, "T%d = ", truths);
  caption_set_list(line, sets, n, false);
  if (links) {
    caption_append(line, "  L%d = ", links);
    caption_set_list(line, sets, n, true);
  }
  std::snprintf(g_captions[2], CAPTION_SIZE, "%s", g_stop_search.load() ? "" : "Running...");
}
