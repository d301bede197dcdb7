// A line longer than the equation field of Data > Alter > Specify
// Equations..., typed on the keyboard of a real window: Control+End puts
// the caret after the line's last character where it can be seen, and
// Control+Home at the field's left before its first. The caret is found
// as the field draws it: the pixels that change when Left (or Right) moves
// it by one character. GoogleTest and the drawing surfaces before Xlib,
// whose macros (None, Status) clash with their names.
#include <gtest/gtest.h>

#include "ZynarisWindowTest.h"

#include <X11/keysym.h>

#include <optional>
#include <string>

namespace {
namespace long_line_field {

using namespace displaytest;

using LongLineFieldDisplayTest = zynaristest::ZynarisWindowTest;

bool White(gdi::COLORREF C) {
  return gdi::GetRValue(C) > 0xF0 && gdi::GetGValue(C) > 0xF0 && gdi::GetBValue(C) > 0xF0;
}
bool Ink(gdi::COLORREF C) {
  return gdi::GetRValue(C) < 0x80 && gdi::GetGValue(C) < 0x80 && gdi::GetBValue(C) < 0x80;
}

// The inside of the field, empty: the first row of the dialog's picture
// with a run of white 200 pixels long (the equation field is the dialog's
// first wide white area), down as far as its middle column stays white
// (its left one holds the caret, which a white run of its first row may
// start after: the caret is looked for from three pixels farther left).
struct Inside {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
};
std::optional<Inside> FieldInside(const gdi::Surface &P) {
  for (int Y = 0; Y < P.Height(); ++Y)
    for (int X = 0, Run = 0; X < P.Width(); ++X) {
      Run = White(P.Pixel(X, Y)) ? Run + 1 : 0;
      if (Run < 200)
        continue;
      Inside F{X - Run + 1, X, Y, Y};
      while (F.Right + 1 < P.Width() && White(P.Pixel(F.Right + 1, Y)))
        ++F.Right;
      const int Middle = (F.Left + F.Right) / 2;
      while (F.Bottom + 1 < P.Height() && White(P.Pixel(Middle, F.Bottom + 1)))
        ++F.Bottom;
      return F;
    }
  return std::nullopt;
}

// The caret's column: where the pictures Here (the caret there) and Moved
// (the caret a character away) differ inside the field, the column that
// holds ink in Here; its first and last rows.
struct Caret {
  int X = -1, Top = 0, Bottom = 0;
};
Caret CaretBetween(const gdi::Surface &Here, const gdi::Surface &Moved, const Inside &F) {
  Caret C;
  for (int X = F.Left - 3; X <= F.Right && C.X < 0; ++X)
    for (int Y = F.Top; Y <= F.Bottom; ++Y)
      if (Here.Pixel(X, Y) != Moved.Pixel(X, Y) && Ink(Here.Pixel(X, Y))) {
        if (C.X < 0)
          C = {X, Y, Y};
        C.Bottom = Y;
      }
  return C;
}

// Whether the field shows ink on the caret's rows in columns From to To.
bool InkIn(const gdi::Surface &P, const Caret &C, int From, int To) {
  for (int X = From; X <= To; ++X)
    for (int Y = C.Top; Y <= C.Bottom; ++Y)
      if (X != C.X && Ink(P.Pixel(X, Y)))
        return true;
  return false;
}

TEST_F(LongLineFieldDisplayTest, TheEquationFieldShowsTheEndAndTheStartOfALongLine) {
  const ::Window Dialog = OpenFromMenu({XK_d, XK_a, XK_e}, "Specify Equations");
  ASSERT_NE(Dialog, 0u) << "Data > Alter > Specify Equations... showed no dialog";
  std::optional<gdi::Surface> Empty = RestingPicture(Dialog);
  ASSERT_TRUE(Empty.has_value());
  const std::optional<Inside> F = FieldInside(*Empty);
  ASSERT_TRUE(F.has_value()) << "no equation field in the dialog";
  // V=1+2+3+...: far wider than the field, no blanks.
  Type(XK_V, {XK_Shift_L});
  Type(XK_equal);
  for (int N = 1; N <= 60; ++N) {
    for (char D : std::to_string(N))
      Type(static_cast<KeySym>(D));
    Type(XK_plus, {XK_Shift_L});
  }
  Type(XK_9);

  Type(XK_End, {XK_Control_L});
  std::optional<gdi::Surface> AtEnd = RestingPicture(Dialog);
  Type(XK_Left);
  std::optional<gdi::Surface> Before = RestingPicture(Dialog);
  ASSERT_TRUE(AtEnd && Before);
  Keep(*AtEnd, "zynaris-long-line-end");
  const Caret End = CaretBetween(*AtEnd, *Before, *F);
  ASSERT_GE(End.X, 0) << "Control+End shows no caret in the field";
  EXPECT_TRUE(InkIn(*AtEnd, End, End.X - 6, End.X - 1)) << "no character before the caret";
  EXPECT_FALSE(InkIn(*AtEnd, End, End.X + 1, std::min(End.X + 12, F->Right)))
      << "the caret is not after the last character";

  Type(XK_Home, {XK_Control_L});
  std::optional<gdi::Surface> AtStart = RestingPicture(Dialog);
  Type(XK_Right);
  std::optional<gdi::Surface> After = RestingPicture(Dialog);
  ASSERT_TRUE(AtStart && After);
  Keep(*AtStart, "zynaris-long-line-start");
  const Caret Start = CaretBetween(*AtStart, *After, *F);
  ASSERT_GE(Start.X, 0) << "Control+Home shows no caret in the field";
  EXPECT_LE(Start.X - F->Left, 3) << "the caret is not at the field's left";
  EXPECT_LE(Start.Top - F->Top, 3) << "the caret is not on the field's first row";
  EXPECT_TRUE(InkIn(*AtStart, Start, Start.X + 1, Start.X + 8)) << "no character after the caret";

  Type(XK_Escape);
  if (::Window Question = WindowTitled(Peer, "Question"))
    SendKey(Peer, Question, XK_Return);
  EXPECT_EQ(Quit(), std::optional<int>(0)) << Zynaris->Output();
}

} // namespace long_line_field
} // namespace
