// Reading the tool windows' icons. The file is tested first, so a missing
// icon does not make the library report an error for each window opened.
#include "gui/tools/tool_icons.h"

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagbmp.h>

wxBitmap tool_icon(const char* file, int size) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_ICO)) wxImage::AddHandler(new wxICOHandler);
  wxImage image;
  if (!wxFileExists(file) || !image.LoadFile(file, wxBITMAP_TYPE_ICO) || !image.IsOk()) return wxBitmap();
  if (image.GetWidth() != size || image.GetHeight() != size) image.Rescale(size, size, wxIMAGE_QUALITY_HIGH);
  return wxBitmap(image);
}
