// PDF output of print jobs through Cairo. A page's printable area goes in as
// one image of the smallest box holding everything that is not white, at the
// printer's resolution, so blank margins and blank pages cost nothing.
#include "platform/print/PdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

namespace print {
namespace {

// Turns page bitmaps into a PDF that Cairo streams into a replacement file. Open creates that file
// and the Cairo surface, AddPage is then called once per page, and Finish comes last, since it
// gives up the surface the other calls draw on. Cairo's output returns through WriteToWriter to
// WriteBytes, where a short write sets m_writeFailed; AddPage and Finish check that flag along
// with Cairo's own status.
constexpr gdi::COLORREF White = gdi::RGB(255, 255, 255);

// The smallest box [left, right) x [top, bottom) holding every pixel that is
// not white; empty (right == left) when there is none.
gdi::RECT InkBox(const gdi::Surface &Page) {
  // Starts inside out, so the first inked pixel sets all four edges: a single one at (7, 3) gives
  // [7, 8) x [3, 4).
  gdi::RECT Box{Page.Width(), Page.Height(), 0, 0};
  for (int Y = 0; Y < Page.Height(); ++Y) {
    const gdi::COLORREF *Row = Page.Row(Y);
    for (int X = 0; X < Page.Width(); ++X) {
      // The top byte is masked off, so white with stray bits there still counts as blank.
      if ((Row[X] & 0xFFFFFF) == White)
        continue;
      Box.left = std::min<gdi::LONG>(Box.left, X);
      Box.right = std::max<gdi::LONG>(Box.right, X + 1);
      Box.top = std::min<gdi::LONG>(Box.top, Y);
      Box.bottom = std::max<gdi::LONG>(Box.bottom, Y + 1);
    }
  }
  if (Box.right <= Box.left)
    return gdi::RECT{};
  return Box;
}

// Converts printer dots to PDF points, 72 to the inch: 5100 dots at 600 dpi give 612.
double Points(int Dots, int Dpi) {
  return Dots * 72.0 / Dpi;
}

} // namespace

namespace {

cairo_status_t WriteToWriter(void *Closure, const unsigned char *Data, unsigned Length) {
  return static_cast<PdfWriter *>(Closure)->WriteBytes(Data, Length) ? CAIRO_STATUS_SUCCESS
                                                                     : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

// A failure sticks: once one write falls short, later calls return false even if their own bytes
// go out.
bool PdfWriter::WriteBytes(const unsigned char *Data, unsigned Length) {
  if (std::fwrite(Data, 1, Length, m_file.Stream()) != Length)
    m_writeFailed = true;
  return !m_writeFailed;
}

std::unique_ptr<PdfWriter> PdfWriter::Open(const std::string &Path, const PageGeometry &Geometry,
                                           std::string *Error) {
  std::unique_ptr<PdfWriter> Writer(new PdfWriter());
  Writer->m_geometry = Geometry;
  Writer->m_final = Path;
  // The path the print job named (OutputPath), made as given.
  if (!Writer->m_file.Open(Path, os::ReplacementFile::Naming::AsGiven)) {
    *Error = "cannot create the print file '" + Path + "'";
    return nullptr;
  }
  Writer->m_pdf = cairo_pdf_surface_create_for_stream(WriteToWriter, Writer.get(),
                                                      Points(Geometry.PaperWidth, Geometry.Dpi),
                                                      Points(Geometry.PaperHeight, Geometry.Dpi));
  if (cairo_surface_status(Writer->m_pdf) != CAIRO_STATUS_SUCCESS) {
    *Error = "cannot start the PDF document '" + Path + "'";
    return nullptr;
  }
  return Writer;
}

// Destroying an unfinished surface can still write through WriteBytes, so it happens here in the
// body, before m_file is destroyed and abandons its temporary file.
PdfWriter::~PdfWriter() {
  if (m_pdf)
    cairo_surface_destroy(m_pdf);
}

bool PdfWriter::AddPage(const gdi::Surface &Page) {
  gdi::RECT Box = InkBox(Page);
  int Width = Box.right - Box.left, Height = Box.bottom - Box.top;
  if (Width > 0 && Height > 0) {
    cairo_surface_t *Image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    if (cairo_surface_status(Image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(Image);
      return false;
    }
    cairo_surface_flush(Image);
    unsigned char *Data = cairo_image_surface_get_data(Image);
    int Stride = cairo_image_surface_get_stride(Image);
    for (int Y = 0; Y < Height; ++Y) {
      const gdi::COLORREF *From = Page.Row(Box.top + Y) + Box.left;
      // Stride counts bytes and may include padding, so rows are located by it and not by Width.
      auto *To = reinterpret_cast<uint32_t *>(Data + static_cast<size_t>(Y) * Stride);
      for (int X = 0; X < Width; ++X) // 0x00BBGGRR to Cairo's 0x00RRGGBB
        To[X] =
            gdi::GetRValue(From[X]) << 16 | gdi::GetGValue(From[X]) << 8 | gdi::GetBValue(From[X]);
    }
    cairo_surface_mark_dirty(Image);
    cairo_t *Cr = cairo_create(m_pdf);
    // User units become printer dots, one image pixel each. At 600 dpi, OffsetX 150 and Box.left
    // 450 put the image at dot 600, which is 72 points.
    double Scale = 72.0 / m_geometry.Dpi;
    cairo_scale(Cr, Scale, Scale);
    cairo_set_source_surface(Cr, Image, m_geometry.OffsetX + Box.left,
                             m_geometry.OffsetY + Box.top);
    cairo_pattern_set_filter(cairo_get_source(Cr), CAIRO_FILTER_NEAREST);
    cairo_paint(Cr);
    cairo_destroy(Cr);
    cairo_surface_destroy(Image);
  }
  // Runs for a blank page too, so the sheet keeps its place in the document.
  cairo_surface_show_page(m_pdf);
  return cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS && !m_writeFailed;
}

bool PdfWriter::Finish(std::string *Error) {
  // Finishing writes the rest of the document, so the status and m_writeFailed are read only
  // afterwards, and Commit follows both.
  cairo_surface_finish(m_pdf);
  bool Ok = cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS && !m_writeFailed;
  cairo_surface_destroy(m_pdf);
  // Keeps the destructor from destroying the surface again.
  m_pdf = nullptr;
  if (Ok && m_file.Commit())
    return true;
  m_file.Abandon();
  *Error = "cannot write the print file '" + m_final + "'";
  return false;
}

} // namespace print
