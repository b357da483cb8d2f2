// The clipboard's text as the bytes another program put there. The
// library's text object turns a text that is not well-formed UTF-8 into an
// empty one; this object takes the bytes as they come, so that the paste
// can keep what is valid.
#pragma once

#include <wx/dataobj.h>

#include <string>

class ClipBytes : public wxDataObjectSimple {
 public:
  ClipBytes() : wxDataObjectSimple(wxDataFormat(wxDF_UNICODETEXT)) {}
  explicit ClipBytes(std::string bytes) : ClipBytes() { bytes_ = std::move(bytes); }

  const std::string& bytes() const { return bytes_; }

  size_t GetDataSize() const override { return bytes_.size(); }
  bool GetDataHere(void* buf) const override;
  bool SetData(size_t len, const void* buf) override;

 private:
  using wxDataObjectSimple::GetDataHere;
  using wxDataObjectSimple::GetDataSize;
  using wxDataObjectSimple::SetData;
  std::string bytes_;
};
