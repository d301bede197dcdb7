// The shell's bitmap-button pictures (see ShellPictures.h).
#include "app/shell/frame/ShellPictures.h"

#include "platform/afx/BitmapButton.h"

#include <string>

namespace {

const gdi::COLORREF Face = gdi::RGB(192, 192, 192);
const gdi::COLORREF Grey = gdi::RGB(128, 128, 128);

void Line(win::HDC Dc, int X1, int Y1, int X2, int Y2, gdi::COLORREF Colour, int Width = 1) {
  gdi::HPEN Pen = gdi::CreatePen(gdi::PS_SOLID, Width, Colour);
  gdi::HGDIOBJ Old = gdi::SelectObject(Dc, Pen);
  gdi::MoveToEx(Dc, X1, Y1, nullptr);
  gdi::LineTo(Dc, X2, Y2);
  gdi::SelectObject(Dc, Old);
  gdi::DeleteObject(Pen);
}

void Fill(win::HDC Dc, int L, int T, int R, int B, gdi::COLORREF Colour) {
  gdi::HBRUSH Brush = gdi::CreateSolidBrush(Colour);
  const win::RECT Box{L, T, R, B};
  gdi::FillRect(Dc, &Box, Brush);
  gdi::DeleteObject(Brush);
}

// A well: the casing from its head above the ground down into the aquifer,
// water standing in it.
void PaintWell(win::HDC Dc, int Width, int Height) {
  afx::PaintPlaceholderBitmap(Dc, Width, Height, Face, "");
  const int Ground = Height / 3, Water = Height * 3 / 5;
  Fill(Dc, 1, Ground, Width - 1, Height - 1, gdi::RGB(160, 120, 64));
  Fill(Dc, 1, Water, Width - 1, Height - 1, gdi::RGB(96, 144, 208));
  const int Left = Width * 2 / 5, Right = Width * 3 / 5, Top = Height / 6;
  Fill(Dc, Left, Top, Right, Height - 2, gdi::RGB(255, 255, 255));
  Fill(Dc, Left, Water, Right, Height - 2, gdi::RGB(0, 64, 192));
  Line(Dc, Left, Top, Left, Height - 2, gdi::RGB(0, 0, 0));
  Line(Dc, Right, Top, Right, Height - 2, gdi::RGB(0, 0, 0));
  Line(Dc, Left - 2, Top, Right + 3, Top, gdi::RGB(0, 0, 0), 2);
  Line(Dc, 1, Ground, Width - 1, Ground, gdi::RGB(0, 96, 0));
}

// A plume from its source on the left: its left line above, its centre line
// and its right line below; the line of Side (0 left, 1 centre, 2 right;
// none for another number) drawn bold in red, all grey while disabled.
void PaintPlumeSide(win::HDC Dc, int Width, int Height, int Side, bool Disabled) {
  afx::PaintPlaceholderBitmap(Dc, Width, Height, Face, "");
  const int X = 3, Y = Height / 2, End = Width - 4, Spread = Height / 2 - 4;
  for (int Which = 0; Which < 3; ++Which) {
    const int EndY = Y + (Which - 1) * Spread;
    const bool Chosen = Which == Side;
    const gdi::COLORREF Colour = Disabled ? Grey : Chosen ? gdi::RGB(192, 0, 0) : gdi::RGB(0, 0, 0);
    Line(Dc, X, Y, End, EndY, Colour, Chosen ? 3 : 1);
  }
  Fill(Dc, X - 2, Y - 2, X + 3, Y + 3, Disabled ? Grey : gdi::RGB(0, 0, 0));
}

} // namespace

void RegisterWellPicture(int Width, int Height) {
  afx::RegisterBitmapResource({}, "WELLU", Width, Height, PaintWell);
}

void RegisterPlumeSidePictures(int Width, int Height) {
  const char *const Names[3] = {"GAUSS_L", "GAUSS_C", "GAUSS_R"};
  for (int Side = 0; Side < 3; ++Side)
    for (bool Disabled : {false, true})
      afx::RegisterBitmapResource({}, std::string(Names[Side]) + (Disabled ? "X" : "U"), Width,
                                  Height, [Side, Disabled](win::HDC Dc, int W, int H) {
                                    PaintPlumeSide(Dc, W, H, Side, Disabled);
                                  });
}

void RegisterPlumePicture(int Width, int Height) {
  afx::RegisterBitmapResource({}, "GAUSSU", Width, Height, [](win::HDC Dc, int W, int H) {
    PaintPlumeSide(Dc, W, H, -1, false);
  });
}
