// The picture export (see picture_export.h): names and paths, the picture
// colours, one frame drawn for the picture, the BMP intermediates and their
// PNG conversions, and the link line. A failure anywhere removes whatever
// this export wrote, so the folder and the dump file are as they were.
#include "engine/picture_export.h"

#include "engine/frame_loop.h"
#include "engine/raster/bmp_reader.h"
#include "engine/raster/colours.h"
#include "engine/raster/png_writer.h"
#include "engine/raster/thumbnail.h"
#include "model/settings.h"
#include "platform/engine_lock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window_services.h"
#include "platform/words.h"

#include <cstdio>
#include <cstring>

u32 g_export_no_confirm;
u32 g_export_link_lines = 1;
const char* g_image_host = "images.kemra.example";

namespace {

constexpr u32 INTERFACE_HOSTED = 3;       // from this level the link lines name the host
constexpr u32 BACKGROUNDS[4] = {0xECEAE0, 0xFFFFFC, 0xEFEFEC, 0xDEE3E8};
constexpr size_t LINK_LINE_MAX = 600;

struct picture_paths {
  char png[4096], thumb_png[4096], bmp[4096], thumb_bmp[4096];
};

bool file_path(char* out, const char* name, const char* suffix) {
  char leaf[PICTURE_NAME_MAX + 8];
  std::snprintf(leaf, sizeof leaf, "%s%s", name, suffix);
  return path_join(out, 4096, g_image_dir, leaf) == 0;
}

bool make_paths(picture_paths* p, const char* name) {
  return file_path(p->png, name, ".png") && file_path(p->thumb_png, name, "t.png") &&
         file_path(p->bmp, name, ".bmp") && file_path(p->thumb_bmp, name, "t.bmp");
}

// The colours the export changes, kept to be put back.
struct kept_colours {
  u32 frame, shade, grid_line, box_a, box_b, paper;
};

kept_colours picture_colours() {
  const kept_colours kept{g_frame_colour, g_frame_colour_shade, g_grid_line_colour,
                          g_box_colour_a, g_box_colour_b,       g_export_paper};
  const i32 choice = g_image_background;
  if (choice >= 0 && choice < 4) {
    const u32 paper = BACKGROUNDS[choice];
    g_frame_colour = g_box_colour_a = paper;
    g_frame_colour_shade = g_grid_line_colour = g_box_colour_b = colour_sub_sat(paper, 0x080808);
    g_export_paper = paper;
  } else {
    g_export_paper = g_frame_colour;  // another choice keeps the colours on screen
  }
  return kept;
}

void restore_colours(const kept_colours& k) {
  g_frame_colour = k.frame;
  g_frame_colour_shade = k.shade;
  g_grid_line_colour = k.grid_line;
  g_box_colour_a = k.box_a;
  g_box_colour_b = k.box_b;
  g_export_paper = k.paper;
}

// Opens (creates) the BMP files first, so that a folder that cannot take
// them refuses the export before anything is drawn.
bool probe_folder(const picture_paths& p, bool thumb) {
  const int fd = file_create(p.bmp);
  if (fd >= 0) file_close(fd);
  int tfd = 0;
  if (fd >= 0 && thumb) {
    tfd = file_create(p.thumb_bmp);
    if (tfd >= 0) file_close(tfd);
  }
  if (fd >= 0 && tfd >= 0) return true;
  file_remove(p.bmp);
  log_msg("Can't open output, check image directory setting\n", LOG_FAULT);
  return false;
}

// Draws the frame in the picture colours and writes the BMP files.
i32 draw_and_write(const picture_paths& p, bool thumb, const u8* pixels, i32 w, i32 h, i32 row_pixels) {
  const kept_colours kept = picture_colours();
  g_export_active = 1;
  render_and_wait(RW_ONE_FRAME);
  i32 result = EXPORT_WRITTEN;
  if (write_bmp24(p.bmp, pixels, w, h, row_pixels) != 0) result = EXPORT_NO_FOLDER;
  if (result == EXPORT_WRITTEN && thumb) {
    thumb_image t;
    const i32 made = make_thumbnail(pixels, w, h, row_pixels, (g_settings_flags & SETTINGS_FIXED_THUMB) != 0,
                                    g_frame_colour, &t);
    if (made == THUMB_NO_MEMORY) {
      log_msg("can't malloc thumb\n", LOG_FAULT);
      result = EXPORT_NO_MEMORY;
    } else if (write_bmp24(p.thumb_bmp, t.pixels, t.width, t.height, t.width) != 0) {
      result = EXPORT_NO_FOLDER;
    }
    thumb_release(&t);
  }
  if (result == EXPORT_NO_FOLDER) log_msg("Can't open output, check image directory setting\n", LOG_FAULT);
  g_export_active = 0;
  restore_colours(kept);
  // The frame on screen was drawn in the picture colours.
  g_redraw.store(1);
  return result;
}

// Both conversions or neither: a picture without its thumbnail is removed.
i32 convert(const picture_paths& p, bool thumb) {
  if (bmp_file_to_png(p.bmp, p.png) == 0 && (!thumb || bmp_file_to_png(p.thumb_bmp, p.thumb_png) == 0))
    return EXPORT_WRITTEN;
  file_remove(p.png);
  if (thumb) file_remove(p.thumb_png);
  log_msg("export_image:picture not saved\n", LOG_FAULT);
  return EXPORT_PNG_FAILED;
}

void write_link(const picture_paths& p, const char* name, bool thumb) {
  if (!g_export_link_lines) {
    write_dump(p.png, 1);
    if (thumb) write_dump(p.thumb_png, 1);
    return;
  }
  const char* host = g_interface_level.load() < INTERFACE_HOSTED ? "ROOT" : g_image_host;
  char line[LINK_LINE_MAX];
  picture_link_line(line, sizeof line, host, name, thumb);
  write_dump(line, 1);
}

}  // namespace

i32 picture_name_ok(const char* name) {
  return name && path_name_is_safe(name) && std::strlen(name) <= PICTURE_NAME_MAX ? 1 : 0;
}

void picture_link_line(char* out, size_t cap, const char* host, const char* name, i32 thumb) {
  if (cap == 0) return;
  if (thumb)
    std::snprintf(out, cap, "[url=http://%s/%s.png][img]http://%s/%st.png[/img][/url]", host, name, host, name);
  else
    std::snprintf(out, cap, "[img]http://%s/%s.png[/img]", host, name);
  for (size_t i = 0; i < cap && out[i]; ++i)
    if (out[i] == '\\') out[i] = '/';
}

i32 export_picture(const char* name, const u8* pixels, i32 width, i32 height, i32 row_pixels) {
  if (!picture_name_ok(name)) {
    log_printf(LOG_RESULT, "export_image:bad name \"%.80s\"\n", name ? name : "");
    return EXPORT_BAD_NAME;
  }
  if (!pixels || width < PICTURE_SIDE_MIN || height < PICTURE_SIDE_MIN || row_pixels < width) {
    log_msg("export_image:empty region\n", LOG_RESULT);
    return EXPORT_EMPTY_REGION;
  }
  picture_paths p;
  if (!make_paths(&p, name)) {
    log_msg("Can't open output, check image directory setting\n", LOG_FAULT);
    return EXPORT_NO_FOLDER;
  }
  if (!g_export_no_confirm && file_exists(p.png) && !confirm_overwrite(p.png)) return EXPORT_NOT_OVERWRITTEN;
  const bool thumb = (g_options & OPT_THUMBNAIL) != 0;
  if (!probe_folder(p, thumb)) return EXPORT_NO_FOLDER;

  // The engine stays stopped from the frame drawn to the colours put back.
  const bool stopped_here = !engine_lock_held();
  i32 result = EXPORT_ENGINE_BUSY;
  if (!stopped_here || engine_thread_ctl(3) == 0) {
    result = draw_and_write(p, thumb, pixels, width, height, row_pixels);
    if (stopped_here) engine_thread_ctl(4);
  } else {
    log_msg("export_image:engine busy\n", LOG_RESULT);
  }
  if (result == EXPORT_WRITTEN) result = convert(p, thumb);
  if (result == EXPORT_WRITTEN) write_link(p, name, thumb);
  file_remove(p.bmp);
  if (thumb) file_remove(p.thumb_bmp);
  return result;
}

i32 export_image(const char* name, const u8* pixels, i32 width, i32 height, i32 row_pixels) {
  return export_picture(name, pixels, width, height, row_pixels) == EXPORT_WRITTEN ? 1 : 0;
}
