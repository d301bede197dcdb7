// What a picture of the engine's work area shows of the example's flow
// line-contour plot: the macro draws the contour lines in blue on the white
// paper inside a frame whose border and axes are black. The counts and the
// box of the blue pixels say whether the plot is there; both host tests
// (headless and on an X server) read their pixels through it.
#pragma once

#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace plottest {

constexpr int Margin = 6;

struct PlotPicture {
  long Blue = 0, Black = 0, White = 0;
  // The box of the blue pixels (inclusive); empty when there are none.
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  // Black pixels in the blue box grown by Margin: the grid area's border
  // and the axes around the contours.
  long BlackAmongBlue = 0;
  int BoxWidth() const { return Right - Left + 1; }
  int BoxHeight() const { return Bottom - Top + 1; }
};

inline int Red(uint32_t C) {
  return int(C >> 16) & 0xFF;
}
inline int Green(uint32_t C) {
  return int(C >> 8) & 0xFF;
}
inline int BlueOf(uint32_t C) {
  return int(C) & 0xFF;
}
// With some room for a display's colour depth.
inline bool IsBlue(uint32_t C) {
  return BlueOf(C) >= 160 && Red(C) < 64 && Green(C) < 64;
}
inline bool IsBlack(uint32_t C) {
  return Red(C) < 40 && Green(C) < 40 && BlueOf(C) < 40;
}
inline bool IsWhite(uint32_t C) {
  return Red(C) > 224 && Green(C) > 224 && BlueOf(C) > 224;
}

// Pixel gives 0xRRGGBB at (X, Y) of a Width x Height picture.
inline PlotPicture ReadPlotPicture(int Width, int Height,
                                   const std::function<uint32_t(int X, int Y)> &Pixel) {
  PlotPicture P;
  P.Left = Width;
  P.Top = Height;
  for (int Y = 0; Y < Height; ++Y)
    for (int X = 0; X < Width; ++X) {
      const uint32_t C = Pixel(X, Y);
      if (IsBlue(C)) {
        ++P.Blue;
        P.Left = std::min(P.Left, X);
        P.Right = std::max(P.Right, X);
        P.Top = std::min(P.Top, Y);
        P.Bottom = std::max(P.Bottom, Y);
      } else if (IsBlack(C)) {
        ++P.Black;
      } else if (IsWhite(C)) {
        ++P.White;
      }
    }
  if (P.Blue == 0) {
    P.Left = P.Top = 0;
    return P;
  }
  for (int Y = std::max(P.Top - Margin, 0); Y <= std::min(P.Bottom + Margin, Height - 1); ++Y)
    for (int X = std::max(P.Left - Margin, 0); X <= std::min(P.Right + Margin, Width - 1); ++X)
      if (IsBlack(Pixel(X, Y)))
        ++P.BlackAmongBlue;
  return P;
}

inline PlotPicture ReadPlotPicture(const gdi::Surface &Picture) {
  return ReadPlotPicture(Picture.Width(), Picture.Height(), [&](int X, int Y) {
    const gdi::COLORREF C = Picture.Pixel(X, Y);
    return (uint32_t(gdi::GetRValue(C)) << 16) | (uint32_t(gdi::GetGValue(C)) << 8) |
           gdi::GetBValue(C);
  });
}

// Pixels of the red the contour lines take when recoloured, with room for
// a display's colour depth.
inline long RedPixels(const gdi::Surface &Picture) {
  long Count = 0;
  for (int Y = 0; Y < Picture.Height(); ++Y)
    for (int X = 0; X < Picture.Width(); ++X) {
      const gdi::COLORREF C = Picture.Pixel(X, Y);
      Count += gdi::GetRValue(C) >= 160 && gdi::GetGValue(C) < 64 && gdi::GetBValue(C) < 64;
    }
  return Count;
}

} // namespace plottest
