// The site program's picture-button bitmaps (see ShellPictures.h), drawn
// in code on a raised button face with a few strokes each.
#include "app/shell/frame/ShellPictures.h"

#include "platform/afx/BitmapButton.h"
#include "platform/gdi/Gdi.h"

#include <initializer_list>
#include <utility>

namespace {

void Stroke(win::HDC Dc, int Width, win::COLORREF Colour,
            std::initializer_list<std::pair<int, int>> Points) {
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, Width, Colour);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Pen);
  bool First = true;
  for (const auto &[X, Y] : Points) {
    if (First)
      gdi::MoveToEx(Dc, X, Y, nullptr);
    else
      gdi::LineTo(Dc, X, Y);
    First = false;
  }
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Pen);
}

void Fill(win::HDC Dc, int L, int T, int R, int B, win::COLORREF Colour) {
  gdi::HBRUSH Brush = gdi::CreateSolidBrush(Colour);
  const win::RECT Box{L, T, R, B};
  gdi::FillRect(Dc, &Box, Brush);
  gdi::DeleteObject(Brush);
}

const win::COLORREF Black = gdi::RGB(0, 0, 0), Grey = gdi::RGB(128, 128, 128),
                    Red = gdi::RGB(192, 0, 0), Water = gdi::RGB(0, 96, 192),
                    Soil = gdi::RGB(160, 120, 64), Sand = gdi::RGB(224, 192, 128);

constexpr int WellWidth = 60, WellHeight = 64;

// A well: its casing through the soil down into the water-bearing sand,
// the water level inside it, and the pump head above the ground.
void PaintWell(win::HDC Dc, int Width, int Height) {
  afx::PaintPlaceholderBitmap(Dc, Width, Height, win::GetSysColor(win::COLOR_BTNFACE), "");
  Fill(Dc, 2, 22, Width - 2, 42, Soil);
  Fill(Dc, 2, 42, Width - 2, Height - 2, Sand);
  Fill(Dc, 26, 36, 34, Height - 4, Water);
  Stroke(Dc, 1, Black, {{2, 22}, {Width - 2, 22}});
  Stroke(Dc, 1, Water, {{2, 36}, {Width - 2, 36}});
  Stroke(Dc, 2, Grey, {{25, 14}, {25, Height - 4}});
  Stroke(Dc, 2, Grey, {{34, 14}, {34, Height - 4}});
  Fill(Dc, 22, 8, 38, 14, Black);
  Stroke(Dc, 2, Black, {{38, 10}, {46, 10}, {46, 16}});
}

constexpr int SideSize = 32;

// A plume spreading downstream (to the right) from its source, with the
// boundary side the button stands for in red: 0 left (the upper edge,
// looking downstream), 1 the centre line, 2 right.
void PaintPlumeSide(win::HDC Dc, int Width, int Height, int Side) {
  afx::PaintPlaceholderBitmap(Dc, Width, Height, win::GetSysColor(win::COLOR_BTNFACE), "");
  const std::pair<int, int> Ends[3] = {{28, 7}, {28, 16}, {28, 25}};
  for (int i = 0; i < 3; ++i)
    Stroke(Dc, i == Side ? 2 : 1, i == Side ? Red : Grey, {{5, 16}, Ends[i]});
  Fill(Dc, 3, 14, 7, 18, Black);
}

} // namespace

void RegisterShellPictures() {
  afx::RegisterBitmapResource({}, "WELLU", WellWidth, WellHeight, PaintWell);
  const char *const Sides[3] = {"GAUSS_LU", "GAUSS_CU", "GAUSS_RU"};
  for (int Side = 0; Side < 3; ++Side)
    afx::RegisterBitmapResource(
        {}, Sides[Side], SideSize, SideSize,
        [Side](win::HDC Dc, int Width, int Height) { PaintPlumeSide(Dc, Width, Height, Side); });
}
