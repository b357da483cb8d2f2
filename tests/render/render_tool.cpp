// Headless render tool: draws one of the fixed scenes (or a puzzle given on
// the command line with the X-wing path left off) and writes the visible
// window of the frame as a PNG, as the grid panel would show it. It prints
// the frame's hash, the method name of the current path and the number of
// evaluations.
//
// Usage: kemra_render <out.png> [scene]   (scenes: xwing_flat, xwing_turned,
//        nopath_flat; default xwing_flat)
//        kemra_render <out.png> --puzzle <81 givens> [flat|turned]
//        kemra_render <out.png> --chain [texture factor]   (the X-wing's four sets as a
//        chain in the turned view, coloured along the colour ramp; a texture
//        factor of 0.95 or more leaves the flat picture off the cube)
#include "engine/frame.h"
#include "logic/colour_ramps.h"
#include "engine/raster/png_writer.h"
#include "model/puzzle_ops.h"
#include "tests/render/scene_frames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <out.png> [scene | --puzzle <givens> [flat|turned]]\n", argv[0]);
    return 2;
  }
  if (load_fonts_from(KEMRA_HOME_DIR "/gfonts") != 0) std::fprintf(stderr, "fonts missing: glyphs stay blank\n");

  if (argc >= 4 && std::strcmp(argv[2], "--puzzle") == 0) {
    if (std::strlen(argv[3]) < 81) {
      std::fprintf(stderr, "a puzzle is 81 characters\n");
      return 2;
    }
    const bool turned = argc >= 5 && std::strcmp(argv[4], "turned") == 0;
    scenes::set_view(turned ? scenes::TURNED : scenes::FLAT);
    scenes::load_puzzle(argv[3]);
    new_path(1);
  } else if (argc >= 3 && std::strcmp(argv[2], "--chain") == 0) {
    scenes::set_view(scenes::TURNED);
    init_colour_tables(3);  // as the engine's start-up does
    scenes::load_puzzle(scenes::XWING_GIVENS);
    const int chain[] = {scenes::XWING_TRUTHS[0], scenes::XWING_LINKS[0], scenes::XWING_TRUTHS[1],
                         scenes::XWING_LINKS[1]};
    scenes::set_path(chain, 4, nullptr, 0);  // a chain's node path is its truth list
    logic_path& lp = g_paths[g_cur_path];
    for (int i = 0; i < 4; ++i) lp.nodes[i] = static_cast<u16>(chain[i]);
    lp.nnodes = 4;
    lp.flags |= PF_NODE_PATH;
    if (argc >= 4) g_texture_factor = static_cast<float>(std::atof(argv[3]));
  } else {
    const char* name = argc >= 3 ? argv[2] : "xwing_flat";
    const scenes::scene* s = scenes::find(name);
    if (!s) {
      std::fprintf(stderr, "no scene %s\n", name);
      return 2;
    }
    scenes::prepare(*s);
  }
  scenes::draw_one_frame();

  // The display buffer holds R, G, B; the writer takes B, G, R.
  const u8* panel = panel_begin_read();
  std::vector<u8> bgr(PANEL_BYTES);
  for (u32 i = 0; i < PANEL_BYTES; i += 3) {
    bgr[i] = panel[i + 2];
    bgr[i + 1] = panel[i + 1];
    bgr[i + 2] = panel[i];
  }
  panel_end_read();
  const int failed = save_picture_png(argv[1], bgr.data(), PANEL_W, PANEL_H, PANEL_W);
  const bool any = g_npaths > 0 && g_cur_path < static_cast<u32>(g_npaths);
  std::printf("frame %016llx  paths %d  name \"%s\"  evaluations %u\n",
              static_cast<unsigned long long>(scenes::frame_hash()), g_npaths, any ? g_path_names[g_cur_path] : "",
              g_logic_evaluations);
  return failed ? 1 : 0;
}
