#pragma once
// Result codes of the DIB readers and writers: the BMP reader returns them
// and the PNG converter hands them on, so both read them from here.
#include "platform/types.h"

enum : i32 {
  DIB_OK = 0,
  DIB_ERR_UNKNOWN = 1,
  DIB_ERR_VERSION = 2,
  DIB_ERR_MEMORY = 3,
  DIB_ERR_UNSUPPORTED = 4,
  DIB_ERR_LIBPNG = 5,
  DIB_ERR_BAD_BMP = 6,
  DIB_ERR_BAD_PNG = 7,
  DIB_ERR_READ = 8,
  DIB_ERR_WRITE = 9,
};
