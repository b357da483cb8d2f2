// BMP to JPEG through libjpeg's compression interface. libjpeg's own error
// manager ends the process on an error; this one jumps back and the writer
// reports the failure instead.
#include "engine/raster/jpeg_writer.h"

#include "engine/raster/bmp_reader.h"
#include "engine/raster/png_writer.h"
#include "platform/files.h"
#include "platform/window_services.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <jpeglib.h>

#include <csetjmp>

namespace {

struct jpeg_failure {
  jpeg_error_mgr mgr;  // first, so that the library's pointer is ours
  jmp_buf back;
  char text[JMSG_LENGTH_MAX];
};

void on_jpeg_error(j_common_ptr cinfo) {
  auto* f = reinterpret_cast<jpeg_failure*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, f->text);
  std::longjmp(f->back, 1);
}

void on_jpeg_message(j_common_ptr) {}

// The state of one compression, on the heap so that the error jump finds
// it as it was.
struct jpeg_job {
  jpeg_compress_struct cinfo;
  jpeg_failure failure;
  FILE* out;
  u8* row;
};

i32 jpeg_fail(const char* what, const char* name) {
  log_printf(LOG_FAULT, "bmp_to_jpeg:%s %s\n", what, name);
  return -1;
}

}  // namespace

i32 bmp_to_jpeg(const char* bmp_name, const char* jpeg_name, i32 quality) {
  u8* file;
  size_t size;
  if (read_whole_file(bmp_name, &file, &size) != 0) return jpeg_fail("can't read", bmp_name);

  char why[120] = "";
  const u8* bits = nullptr;
  bmp_image img;
  std::memset(&img, 0, sizeof(img));
  i32 code = bmp_file_bits(file, size, &bits, why, sizeof(why));
  if (code == DIB_OK)
    code = bmp_parse(file + BMP_FILE_HEADER, size - BMP_FILE_HEADER, bits, 0, &img, why, sizeof(why));
  if (code == DIB_OK && img.expanded) code = DIB_ERR_UNSUPPORTED;  // compressed
  if (code == DIB_OK && img.bits != 8 && img.bits != 24) code = DIB_ERR_UNSUPPORTED;
  if (code != DIB_OK) {
    bmp_release(&img);
    std::free(file);
    log_printf(LOG_FAULT, "bmp_to_jpeg:%s %s\n", why[0] ? why : "unsupported BMP", bmp_name);
    return -1;
  }

  file_replace rep;
  if (file_replace_begin(&rep, jpeg_name) != 0) {
    std::free(file);
    return jpeg_fail("can't open", jpeg_name);
  }
  auto* job = static_cast<jpeg_job*>(std::calloc(1, sizeof(jpeg_job)));
  int out_fd = dup(rep.fd);
  if (job && out_fd >= 0) job->out = fdopen(out_fd, "wb");
  if (job) job->row = static_cast<u8*>(std::malloc(static_cast<size_t>(img.width) * 3));
  if (!job || !job->out || !job->row) {
    if (job && job->out) std::fclose(job->out);
    else if (out_fd >= 0) close(out_fd);
    if (job) std::free(job->row);
    std::free(job);
    std::free(file);
    file_replace_abort(&rep);
    return jpeg_fail("no memory for", jpeg_name);
  }

  jpeg_compress_struct* cinfo = &job->cinfo;
  cinfo->err = jpeg_std_error(&job->failure.mgr);
  job->failure.mgr.error_exit = on_jpeg_error;
  job->failure.mgr.output_message = on_jpeg_message;
  bool ok = false;
  if (setjmp(job->failure.back) == 0) {
    jpeg_create_compress(cinfo);
    jpeg_stdio_dest(cinfo, job->out);
    cinfo->image_width = static_cast<JDIMENSION>(img.width);
    cinfo->image_height = static_cast<JDIMENSION>(img.height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_default_colorspace(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    for (i32 y = 0; y < img.height; ++y) {
      const u8* src = bmp_row(img, y);
      for (i32 x = 0; x < img.width; ++x) {
        const u8* bgr = img.bits == 8 ? img.palette[src[x]] : src + x * 3;
        job->row[x * 3] = bgr[2];
        job->row[x * 3 + 1] = bgr[1];
        job->row[x * 3 + 2] = bgr[0];
      }
      JSAMPROW rows[1] = {job->row};
      jpeg_write_scanlines(cinfo, rows, 1);
    }
    jpeg_finish_compress(cinfo);
    ok = true;
  } else {
    log_printf(LOG_FAULT, "bmp_to_jpeg:%s\n", job->failure.text);
  }
  jpeg_destroy_compress(cinfo);
  bool written = ok && std::fflush(job->out) == 0 && !std::ferror(job->out);
  written = std::fclose(job->out) == 0 && written;
  std::free(job->row);
  std::free(job);
  bmp_release(&img);
  std::free(file);
  if (!written) {
    file_replace_abort(&rep);
    return ok ? jpeg_fail("can't write", jpeg_name) : -1;
  }
  if (file_replace_commit(&rep) != 0) return jpeg_fail("can't write", jpeg_name);
  return 0;
}
