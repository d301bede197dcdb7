// Word-wrapped static text keeps the blanks a line begins with.
#include "WinTestSupport.h"

using namespace wintest;

namespace {

// The first column with dark ink in a control, in its client pixels.
int FirstInkColumn(HWND Control) {
  POINT Origin;
  auto Pixels = GetWindowSurface(Control, &Origin);
  RECT R;
  GetClientRect(Control, &R);
  for (int X = 0; X < R.right; ++X)
    for (int Y = 0; Y < R.bottom; ++Y)
      if (Pixels->Pixel(Origin.x + X, Origin.y + Y) == gdi::RGB(0, 0, 0))
        return X;
  return -1;
}

class StaticTextTest : public WinTest {};

TEST_F(StaticTextTest, WrappedTextKeepsLeadingBlanks) {
  DialogTemplate T;
  T.Caption = "Labels";
  T.Style = WS_POPUP | DS_SETFONT;
  T.FontFace = "MS Sans Serif";
  T.PointSize = 8;
  T.Cx = 120;
  T.Cy = 40;
  T.Items = {
      DialogItem(301, "Static", "flush", SS_LEFT, 5, 5, 100, 10),
      DialogItem(302, "Static", "   indented", SS_LEFT, 5, 20, 100, 10),
  };
  HWND Dialog = CreateDialogIndirectParam(nullptr, &T, nullptr, nullptr, 0);
  ASSERT_TRUE(Dialog);
  ShowWindow(Dialog, SW_SHOW);
  UpdateWindow(Dialog);
  PumpPending();
  HWND Flush = GetDlgItem(Dialog, 301), Indented = GetDlgItem(Dialog, 302);
  HDC Dc = GetDC(Indented);
  gdi::HGDIOBJ Old =
      gdi::SelectObject(Dc, HFONT(static_cast<uint32_t>(SendMessage(Indented, WM_GETFONT, 0, 0))));
  SIZE Blanks;
  gdi::GetTextExtentPoint32(Dc, "   ", 3, &Blanks);
  gdi::SelectObject(Dc, Old);
  ReleaseDC(Indented, Dc);
  ASSERT_GT(Blanks.cx, 3);
  // "f" and "i" both start at their pen position, give or take a pixel.
  EXPECT_NEAR(FirstInkColumn(Indented) - FirstInkColumn(Flush), Blanks.cx, 1);
}

} // namespace
