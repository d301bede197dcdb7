// Coverage masks and the raster operations: the one place pixels change.
// Binary and ternary operations are evaluated from their truth tables, so
// every R2_* code and every block-transfer code works the same way.
#include "platform/gdi/Raster.h"

#include "platform/gdi/GdiConstants.h"

#include <algorithm>

namespace gdi {

bool IsEmpty(const RECT &R) {
  return R.left >= R.right || R.top >= R.bottom;
}

RECT Intersect(const RECT &A, const RECT &B) {
  RECT R{std::max(A.left, B.left), std::max(A.top, B.top), std::min(A.right, B.right),
         std::min(A.bottom, B.bottom)};
  if (IsEmpty(R))
    return RECT{};
  return R;
}

RECT Normalized(const RECT &R) {
  return RECT{std::min(R.left, R.right), std::min(R.top, R.bottom), std::max(R.left, R.right),
              std::max(R.top, R.bottom)};
}

Coverage::Coverage(const RECT &Box) : m_box(IsEmpty(Box) ? RECT{} : Box) {
  m_cells.assign(static_cast<size_t>(m_box.right - m_box.left) * (m_box.bottom - m_box.top),
                 CoverNone);
}

void Coverage::SetSpan(int Y, int X0, int X1, uint8_t Value) {
  if (Y < m_box.top || Y >= m_box.bottom)
    return;
  X0 = std::max(X0, static_cast<int>(m_box.left));
  X1 = std::min(X1, static_cast<int>(m_box.right));
  if (X0 < X1)
    std::fill_n(m_cells.begin() + static_cast<ptrdiff_t>(Index(X0, Y)), X1 - X0, Value);
}

void Coverage::Subtract(const Coverage &Other) {
  RECT Common = Intersect(m_box, Other.Box());
  for (int Y = Common.top; Y < Common.bottom; ++Y)
    for (int X = Common.left; X < Common.right; ++X)
      if (Other.At(X, Y) != CoverNone)
        m_cells[Index(X, Y)] = CoverNone;
}

// R2 codes are 1 + a truth table over (P, D): bit (P << 1 | D) of Code - 1
// is the result for those input bits. Worked per bit over all 24 at once.
COLORREF Rop2(int Code, COLORREF P, COLORREF D) {
  unsigned Table = static_cast<unsigned>(Code - 1);
  COLORREF R = 0;
  if (Table & 1)
    R |= ~P & ~D;
  if (Table & 2)
    R |= ~P & D;
  if (Table & 4)
    R |= P & ~D;
  if (Table & 8)
    R |= P & D;
  return R & 0xFFFFFF;
}

// The third byte of a ternary code is a truth table over (P, S, D): bit
// (P << 2 | S << 1 | D) is the result for those input bits.
COLORREF Rop3(DWORD Code, COLORREF P, COLORREF S, COLORREF D) {
  unsigned Table = (Code >> 16) & 0xFF;
  COLORREF R = 0;
  for (unsigned I = 0; I < 8; ++I)
    if (Table & (1u << I))
      R |= ((I & 4) ? P : ~P) & ((I & 2) ? S : ~S) & ((I & 1) ? D : ~D);
  return R & 0xFFFFFF;
}

bool Rop3UsesSource(DWORD Code) {
  unsigned T = (Code >> 16) & 0xFF;
  // The result depends on S when flipping S changes some entry.
  return ((T >> 2) & 0x33) != (T & 0x33);
}

bool Rop3UsesPattern(DWORD Code) {
  unsigned T = (Code >> 16) & 0xFF;
  return ((T >> 4) & 0x0F) != (T & 0x0F);
}

void ApplyRop2(Surface &Target, const Coverage &Cover, const Paint &Source, COLORREF Background,
               int Code) {
  const RECT &Box = Cover.Box();
  // A solid pen or brush copied, the most of what is drawn, without the
  // truth table.
  if (Code == R2_COPYPEN && !Source.Patterned) {
    const COLORREF Paint = Source.Colour & 0xFFFFFF, Back = Background & 0xFFFFFF;
    for (int Y = Box.top; Y < Box.bottom; ++Y) {
      COLORREF *Row = nullptr; // taken at the first pixel written: the row is marked changed
      for (int X = Box.left; X < Box.right; ++X) {
        const uint8_t Cell = Cover.At(X, Y);
        if (Cell == CoverNone)
          continue;
        if (!Row)
          Row = Target.Row(Y);
        Row[X] = Cell == CoverBackground ? Back : Paint;
      }
    }
    return;
  }
  for (int Y = Box.top; Y < Box.bottom; ++Y) {
    COLORREF *Row = nullptr; // taken at the first pixel written: the row is marked changed
    for (int X = Box.left; X < Box.right; ++X) {
      uint8_t Cell = Cover.At(X, Y);
      if (Cell == CoverNone)
        continue;
      std::optional<COLORREF> Colour =
          Cell == CoverBackground ? std::optional<COLORREF>(Background) : Source.At(X, Y);
      if (!Colour)
        continue;
      if (!Row)
        Row = Target.Row(Y);
      Row[X] = Rop2(Code, *Colour & 0xFFFFFF, Row[X]);
    }
  }
}

void ApplyRop3(Surface &Target, const RECT &Box, const Paint *Pattern, const Surface *Source,
               int SourceDx, int SourceDy, DWORD Code) {
  if (IsEmpty(Box))
    return;
  // Read the source first: it may be the destination itself, overlapping.
  std::vector<COLORREF> SourcePixels;
  int W = Box.right - Box.left;
  if (Source) {
    SourcePixels.resize(static_cast<size_t>(W) * (Box.bottom - Box.top));
    for (int Y = Box.top; Y < Box.bottom; ++Y) {
      COLORREF *Out = &SourcePixels[static_cast<size_t>(Y - Box.top) * W];
      const int SY = Y + SourceDy;
      const bool RowInside = SY >= 0 && SY < Source->Height();
      for (int X = Box.left; X < Box.right; ++X) {
        const int SX = X + SourceDx;
        Out[X - Box.left] =
            RowInside && SX >= 0 && SX < Source->Width() ? Source->Row(SY)[SX] : CLR_INVALID;
      }
    }
  }
  // A copy of the source and a solid fill, which carry most of the work of
  // the screen, go a row at a time without the truth table.
  const unsigned Table = (Code >> 16) & 0xFF;
  if (Table == 0xCC && Source && !Pattern) {
    for (int Y = Box.top; Y < Box.bottom; ++Y) {
      COLORREF *Row = Target.Row(Y);
      const COLORREF *From = &SourcePixels[static_cast<size_t>(Y - Box.top) * W];
      for (int X = Box.left; X < Box.right; ++X)
        if (From[X - Box.left] != CLR_INVALID)
          Row[X] = From[X - Box.left] & 0xFFFFFF;
    }
    return;
  }
  if (Table == 0xF0 && Pattern && !Pattern->Patterned && !Source) {
    const COLORREF Colour = Pattern->Colour & 0xFFFFFF;
    for (int Y = Box.top; Y < Box.bottom; ++Y)
      std::fill(Target.Row(Y) + Box.left, Target.Row(Y) + Box.right, Colour);
    return;
  }
  for (int Y = Box.top; Y < Box.bottom; ++Y) {
    COLORREF *Row = Target.Row(Y);
    for (int X = Box.left; X < Box.right; ++X) {
      COLORREF S = 0;
      if (Source) {
        S = SourcePixels[static_cast<size_t>(Y - Box.top) * W + (X - Box.left)];
        if (S == CLR_INVALID)
          continue;
      }
      COLORREF P = 0;
      if (Pattern) {
        std::optional<COLORREF> Colour = Pattern->At(X, Y);
        if (!Colour)
          continue;
        P = *Colour & 0xFFFFFF;
      }
      Row[X] = Rop3(Code, P, S, Row[X]);
    }
  }
}

} // namespace gdi
