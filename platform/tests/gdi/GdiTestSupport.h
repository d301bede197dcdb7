// Shared pieces of the gdi tests: a small memory device context with a
// white bitmap, and pictures of surfaces as text (one character a pixel) so
// that pixel-exact expectations read as drawings.
#pragma once

#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

namespace gditest {

using namespace gdi;

// A memory device context drawing on a Width x Height bitmap, white at first.
class Canvas {
public:
  Canvas(int Width, int Height) {
    Dc = CreateCompatibleDC(nullptr);
    Bitmap = CreateCompatibleBitmap(Dc, Width, Height);
    Old = SelectObject(Dc, Bitmap);
    Pixels = SurfaceOfBitmap(Bitmap);
    Pixels->Fill(RGB(255, 255, 255));
  }
  ~Canvas() {
    SelectObject(Dc, Old);
    DeleteDC(Dc);
    DeleteObject(Bitmap);
  }
  Canvas(const Canvas &) = delete;
  Canvas &operator=(const Canvas &) = delete;

  HDC Dc;
  HBITMAP Bitmap;
  HGDIOBJ Old;
  std::shared_ptr<Surface> Pixels;
};

// White '.', black '#', and the legend's characters for other colours ('?'
// for any other); rows end with '\n'.
inline std::string Picture(const Surface &Pixels, const std::map<COLORREF, char> &Legend = {}) {
  std::string Text;
  for (int Y = 0; Y < Pixels.Height(); ++Y) {
    for (int X = 0; X < Pixels.Width(); ++X) {
      COLORREF C = Pixels.Pixel(X, Y);
      auto Found = Legend.find(C);
      if (Found != Legend.end())
        Text += Found->second;
      else
        Text += C == RGB(255, 255, 255) ? '.' : C == RGB(0, 0, 0) ? '#' : '?';
    }
    Text += '\n';
  }
  return Text;
}

// Joins rows into the form Picture gives: Rows({"#..", "..."}).
inline std::string Rows(std::initializer_list<const char *> Lines) {
  std::string Text;
  for (const char *Line : Lines)
    Text += std::string(Line) + "\n";
  return Text;
}

// Selects a new object into the device context for the scope, then puts
// the old one back and deletes it.
class ScopedSelection {
public:
  ScopedSelection(HDC Dc, HGDIOBJ Object)
      : m_dc(Dc), m_object(Object), m_old(SelectObject(Dc, Object)) {}
  ~ScopedSelection() {
    SelectObject(m_dc, m_old);
    DeleteObject(m_object);
  }
  ScopedSelection(const ScopedSelection &) = delete;
  ScopedSelection &operator=(const ScopedSelection &) = delete;

private:
  HDC m_dc;
  HGDIOBJ m_object;
  HGDIOBJ m_old;
};

// A new pen, selected for the scope.
class ScopedPen : public ScopedSelection {
public:
  ScopedPen(HDC Dc, int Style, int Width, COLORREF Colour)
      : ScopedSelection(Dc, CreatePen(Style, Width, Colour)) {}
};

} // namespace gditest
