// Writing a print job's pages into a PDF file through Cairo: each page's
// pixels (the printable area) are placed on a page of the paper's size.
// The file is written beside its final name and renamed over it only when
// the whole document is done, so a failed or aborted job leaves no file.
#pragma once

#include "platform/gdi/Surface.h"
#include "platform/os/ReplacementFile.h"

#include <cstdio>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace print {

// Where a page's pixels lie on the paper, in printer dots.
struct PageGeometry {
  int Dpi = 600;
  int PaperWidth = 0; // the whole sheet
  int PaperHeight = 0;
  int OffsetX = 0; // the printable area's top left on the sheet
  int OffsetY = 0;
};

class PdfWriter {
public:
  // nullptr (with *Error set) when the file cannot be created.
  static std::unique_ptr<PdfWriter> Open(const std::string &Path, const PageGeometry &Geometry,
                                         std::string *Error);
  // Discards the file unless Finish succeeded.
  ~PdfWriter();
  PdfWriter(const PdfWriter &) = delete;
  PdfWriter &operator=(const PdfWriter &) = delete;

  // Adds a page showing Page (the printable area; white is left out).
  bool AddPage(const gdi::Surface &Page);
  // Completes the document and puts it under its final name.
  bool Finish(std::string *Error);

  // The Cairo stream's output: appends to the file; FALSE on a short write.
  bool WriteBytes(const unsigned char *Data, unsigned Length);

private:
  PdfWriter() = default;

  PageGeometry m_geometry;
  std::string m_final;
  os::ReplacementFile m_file;
  bool m_writeFailed = false;
  cairo_surface_t *m_pdf = nullptr;
};

} // namespace print
