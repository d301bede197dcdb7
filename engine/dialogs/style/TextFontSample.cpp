// The Text panel's font sample: "Abc 123" drawn with device text in the
// edited record's font, height, colour and box.
#include "engine/dialogs/style/TextDialogs.h"

#include "engine/dialogs/style/TextDialogsInternal.h"
#include "engine/framecore/FrameCore.h"
#include "engine/text/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/ScreenDriver.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace txd {
namespace {

// The face of a text font in the sample, as the screen shows device text.
const char *SampleFace(int32_t Font, Boolean_t *Bold, Boolean_t *Italic) {
  *Bold = Font == Font_HelveticaBold || Font == Font_TimesBold || Font == Font_TimesItalicBold ||
          Font == Font_CourierBold;
  *Italic = Font == Font_TimesItalic || Font == Font_TimesItalicBold;
  switch (Font) {
  case Font_Courier:
  case Font_CourierBold:
    return "Courier New";
  case Font_Times:
  case Font_TimesBold:
  case Font_TimesItalic:
  case Font_TimesItalicBold:
    return "Times New Roman";
  case Font_Greek:
  case Font_Math:
    return "Symbol";
  default:
    return "Arial";
  }
}

// The sample's text height in pixels: the edited text's height as the
// current frame shows it on the screen, kept inside the area.
int SampleHeightPixels(const TextShape_s &Shape, int32_t AreaHeight) {
  // The conversion works on a copy, because the edited record must keep the units its user chose;
  // only the sample needs the height in frame units.
  TextShape_s inFrame = Shape;
  ConvertTextSizeUnits(&inFrame, Units_Frame);
  // The distance on the screen between frame heights 0 and 1 is the number of pixels in one frame
  // unit. The absolute value is needed because screen y may run opposite to frame y.
  const double frameHeight = std::fabs(TransformYCoord(CoordSys_Frame, CoordSys_Screen, 0.0) -
                                       TransformYCoord(CoordSys_Frame, CoordSys_Screen, 1.0));
  const int pixels = int(std::lround(inFrame.Height * frameHeight));
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow. An area 40 pixels high gives a range of 4 to 36, while one 6 pixels high gives 4 to
  // 4.
  return std::clamp(pixels, 4, std::max(4, AreaHeight - 4));
}

gdi::COLORREF SampleColor(int16_t Color) {
  return MSWinColorOfIndex(Color + BasicColorBase);
}

} // namespace
} // namespace txd

void DrawFontSample() {
  const txd::TextState_s &s = txd::St();
  win::HWND area = DlgIdToWindow(txd::X(txd::SampleArea));
  // The sizes stay 0 until the sample area has been measured, and callers such as the Options
  // panel draw after every event, so a panel that is absent or not yet sized has to end here
  // quietly.
  if (!area || !CurFrame || s.SampleWidth <= 0 || s.SampleHeight <= 0)
    return;
  const TextRecord_s *t = txd::Edited();
  const FrameLayout_s &layout = CurFrame->FrameLayout;
  win::HDC dc = win::GetDC(area);
  const win::RECT all{0, 0, s.SampleWidth, s.SampleHeight};
  // A transparent frame has no background colour of its own to show, so basic colour 7 stands in
  // for it.
  gdi::HBRUSH background =
      gdi::CreateSolidBrush(txd::SampleColor(layout.IsTransparent ? 7 : layout.BackgroundColor));
  gdi::FillRect(dc, &all, background);
  gdi::DeleteObject(background);

  Boolean_t bold = false, italic = false;
  gdi::LOGFONT lf{};
  // A negative lfHeight asks GDI for a character height, without the internal leading that a
  // positive cell height would include.
  lf.lfHeight = -txd::SampleHeightPixels(t->TextShape, s.SampleHeight);
  lf.lfWeight = bold ? gdi::FW_BOLD : gdi::FW_NORMAL;
  // The copy stops one byte short of the array; lf was zeroed, so the last byte stays the
  // terminator. This call also fills bold and italic, so it has to come before the weight and
  // slant are set from them.
  std::strncpy(lf.lfFaceName, txd::SampleFace(t->TextShape.Font, &bold, &italic),
               sizeof lf.lfFaceName - 1);
  lf.lfWeight = bold ? gdi::FW_BOLD : gdi::FW_NORMAL;
  lf.lfItalic = italic;
  gdi::HFONT font = gdi::CreateFontIndirect(&lf);
  gdi::HGDIOBJ oldFont = gdi::SelectObject(dc, font);
  constexpr const char *Sample = "Abc 123";
  gdi::SIZE size{};
  gdi::GetTextExtentPoint32(dc, Sample, 7, &size);
  // The text is centred by its measured size: in an area 100 wide, a text 60 wide starts at x 20.
  // The box below is laid out from the same x and y.
  const int x = (s.SampleWidth - size.cx) / 2, y = (s.SampleHeight - size.cy) / 2;
  if (t->Box.BoxType != TextBox_None) {
    // The margin is a fraction of the text height, so 0.2 around a text 20 pixels high gives 4
    // pixels on each side.
    const int margin = int(std::lround(t->Box.Margin * size.cy));
    gdi::HBRUSH fill = t->Box.BoxType == TextBox_Filled
                           ? gdi::CreateSolidBrush(txd::SampleColor(t->Box.FillColor))
                           : gdi::HBRUSH();
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, txd::SampleColor(t->Box.Color));
    gdi::HGDIOBJ oldPen = gdi::SelectObject(dc, pen);
    gdi::HGDIOBJ oldBrush =
        gdi::SelectObject(dc, fill ? gdi::HGDIOBJ(fill) : gdi::GetStockObject(gdi::NULL_BRUSH));
    // One call draws both parts: the pen draws the outline and the brush the interior. With the
    // null brush of an unfilled box the background stays visible inside.
    gdi::Rectangle(dc, x - margin, y - margin, x + size.cx + margin, y + size.cy + margin);
    gdi::SelectObject(dc, oldBrush);
    gdi::SelectObject(dc, oldPen);
    gdi::DeleteObject(pen);
    if (fill)
      gdi::DeleteObject(fill);
  }
  // Without transparent mode TextOut would paint the background colour behind the letters and
  // cover the box's fill.
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, txd::SampleColor(t->Color));
  gdi::TextOut(dc, x, y, Sample, 7);
  // The font must be out of the device context before it is deleted, so the old one is selected
  // back first.
  gdi::SelectObject(dc, oldFont);
  gdi::DeleteObject(font);
  win::ReleaseDC(area, dc);
}
