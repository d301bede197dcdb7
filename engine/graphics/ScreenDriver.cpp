// The screen driver's caches, dashed lines, fills, clipping and fonts.
#include "engine/graphics/ScreenDriver.h"

#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/GrayLevel.h"
#include "engine/settings/StyleCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace gdi;

// Draws lines, fills and characters on up to three device contexts at once, keeping the pen,
// brushes, font, clip and current point in the single state S. The stock objects are created
// first, then the targets are set, which resets the drawing state; pen, brush and font calls
// follow, and drawing calls use what those selected. Dashed lines are walked here piece by piece
// with a solid pen, and their phase carries on from one line to the next. GDI objects are shared
// by the contexts, so an object is taken out of them before it is deleted.
ScreenTargets_s ScreenTargets;
Boolean_t Use16BitCoords = false;
Boolean_t UsePalette = false;
int32_t MSWinTextEscapement = 0;

namespace {

// The output mode last set: 0 screen, 1 printer, 2 metafile.
int32_t OutputMode = 0;

constexpr int32_t Coord16 = 16000;
// A clip side at or past this distance counts as unlimited.
constexpr double NoClip = 1.0e7;
constexpr BYTE OutTrueTypePrecision = 4; // OUT_TT_PRECIS
constexpr BYTE ClipLHAngles = 0x10;      // CLIP_LH_ANGLES
constexpr BYTE ProofQuality = 2;         // PROOF_QUALITY

// The settings the current pen was made from. With the colour NoDeviceColor there is no pen, but
// width, pattern and styles are still kept, so a later change of colour alone brings the same line
// style back.
struct PenCache {
  HPEN Pen;
  COLORREF Color = NoDeviceColor;
  int32_t Width = 1;
  int32_t Pattern = 0;
  double Length = 1.0;
  int32_t End = 0;
  int32_t Join = 2;
};

struct BrushSlot {
  COLORREF Color = NoDeviceColor;
  HBRUSH Brush;
  // The creation count when the brush was made. Using a brush again does not renew it, so slots
  // are reused in order of creation.
  uint32_t Stamp = 0;
};

struct Box {
  double Left = -NoClip, Right = NoClip, Top = -NoClip, Bottom = NoClip;
};

struct DriverState {
  HPEN NullPen;
  HBRUSH NullBrush;
  HFONT DefaultFont;
  HBRUSH PatternBrush[3];
  PenCache Pen;
  DashState_s Dash;
  Box Clip;
  // The clip asked for on the screen contexts, before the limit cut it.
  Box Requested;
  // The clip box grown by half the pen width. Lines are tested against it, since a wide line whose
  // centre is just outside the clip still shows inside.
  Box Wide;
  // The current point before rounding, so that the many short steps of a dashed line do not add up
  // rounding errors. The contexts' own positions may lag behind it.
  double CurX = 0.0, CurY = 0.0;
  BrushSlot Slots[8];
  uint32_t CreationCount = 0;
  COLORREF LastBrushColor = NoDeviceColor;
  HBRUSH LastBrush;
  HBRUSH Selected[3]; // window, back buffer, hardcopy
  COLORREF FillColor = NoDeviceColor;
  int32_t FillPattern = 0;
  HFONT Font;
  int32_t FontHeight = 0;
  int32_t FontKind = 0;
  int32_t FontEscapement = 0;
  // NoDeviceColor means the contexts' text colour is not known, so the next MSWinSetFont with a
  // real colour sets it again.
  COLORREF TextColor = NoDeviceColor;
  // The SaveDC level that clip changes of the hardcopy return to; 0 when there is none.
  int HardcopySave = 0;
};
DriverState S;

// The device contexts in the order window, back buffer, hardcopy.
HDC DcAt(int I) {
  const HDC dcs[3] = {ScreenTargets.Window, ScreenTargets.BackBuffer, ScreenTargets.Hardcopy};
  return dcs[I];
}
// A target is drawn to when it is switched on and also has a context.
bool ActiveAt(int I) {
  const bool on[3] = {ScreenTargets.OutputToWindow, ScreenTargets.OutputToBackBuffer,
                      ScreenTargets.OutputToHardcopy};
  return on[I] && static_cast<bool>(DcAt(I));
}

template <typename F>
void ForActive(F Do) {
  for (int i = 0; i < 3; ++i)
    if (ActiveAt(i))
      Do(DcAt(i), i);
}

// The window and back-buffer contexts only.
template <typename F>
void ForScreen(F Do) {
  for (int i = 0; i < 2; ++i)
    if (ActiveAt(i))
      Do(DcAt(i), i);
}

int32_t Clamp16(int32_t V) {
  return Use16BitCoords ? std::clamp(V, -Coord16, Coord16) : V;
}

POINT Rounded(double X, double Y) {
  return {Clamp16(MSWinRound(X)), Clamp16(MSWinRound(Y))};
}

double Distance(double X1, double Y1, double X2, double Y2) {
  return std::hypot(X2 - X1, Y2 - Y1);
}

// Ignores the output switches: a context switched off for now may still hold an object that is
// about to be deleted.
void SelectEverywhere(HGDIOBJ Object) {
  for (int i = 0; i < 3; ++i)
    if (DcAt(i))
      SelectObject(DcAt(i), Object);
}

} // namespace

int32_t MSWinRound(double Value) {
  // NaN is the one value not equal to itself; it becomes 0.
  if (!(Value == Value))
    return 0;
  // An exact half goes towards zero: 2.5 becomes 2.999 and is cut to 2, while 2.6 becomes 3.099
  // and is cut to 3. The clamp has to come before the cast, because converting a double outside
  // the range of int32_t is undefined.
  double r = Value >= 0.0 ? Value + 0.499 : Value - 0.499;
  r = std::clamp(r, -static_cast<double>(MSWinCoordLimit), static_cast<double>(MSWinCoordLimit));
  return static_cast<int32_t>(r);
}

// ---- Stock objects, targets, colours ----------------------------------------------

Boolean_t MSWinCreateStockObjects() {
  S.NullPen = HPEN(GetStockObject(NULL_PEN));
  S.NullBrush = HBRUSH(GetStockObject(NULL_BRUSH));
  S.DefaultFont = HFONT(GetStockObject(DEVICE_DEFAULT_FONT));
  // 0 bits take the fill colour; the rows alternate as listed.
  static const uint8_t Rows[3][2] = {{0x00, 0x55}, {0x55, 0xAA}, {0x55, 0xFF}};
  Boolean_t ok = true;
  for (int p = 0; p < 3; ++p) {
    // Bitmap rows are padded to 16 bits, so each row of 8 pixels takes two bytes and the second
    // stays 0.
    uint8_t bits[16] = {};
    for (int row = 0; row < 8; ++row)
      bits[row * 2] = Rows[p][row % 2];
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, bits);
    S.PatternBrush[p] = bitmap ? CreatePatternBrush(bitmap) : HBRUSH();
    // The pattern brush keeps its own copy of the bits, so the bitmap can go at once.
    if (bitmap)
      DeleteObject(bitmap);
    ok = ok && static_cast<bool>(S.PatternBrush[p]);
  }
  // An empty slot holds the null brush and stamp 0: it is filled before any real brush is evicted,
  // and the stock brush is not deleted in its place.
  for (auto &slot : S.Slots)
    slot = {NoDeviceColor, S.NullBrush, 0};
  S.CreationCount = 0;
  S.LastBrushColor = NoDeviceColor;
  S.LastBrush = S.NullBrush;
  for (auto &b : S.Selected)
    b = S.NullBrush;
  return ok;
}

// Deletes the brushes without taking them out of the contexts, so they must already be deselected.
// ResetScreenDriver runs MSWinResetClipping first for this.
void MSWinDeleteStockObjects() {
  for (auto &b : S.PatternBrush) {
    if (b)
      DeleteObject(b);
    b = HBRUSH();
  }
  for (auto &slot : S.Slots) {
    if (slot.Brush && slot.Brush != S.NullBrush)
      DeleteObject(slot.Brush);
    slot = {NoDeviceColor, S.NullBrush, 0};
  }
  // LastBrush may still name a deleted brush. Clearing the colour keeps it from being returned,
  // since MSWinSetBrush does not look up NoDeviceColor.
  S.LastBrushColor = NoDeviceColor;
}

void MSWinSetDrawingTargets(const ScreenTargets_s &Targets) {
  ScreenTargets = Targets;
  // Saved before the reset, which restores this untouched state and then saves it again with the
  // text modes added.
  S.HardcopySave = Targets.Hardcopy ? SaveDC(Targets.Hardcopy) : 0;
  MSWinResetClipping();
}

void MSWinSetOutputMode(int32_t Mode) {
  OutputMode = Mode;
  // No device of this platform keeps 16-bit coordinates; metafiles keep
  // the clamping so their contents stay within the format's range.
  Use16BitCoords = Mode == 2;
  // Looks at the window context, so the drawing targets must be set before the mode.
  UsePalette = Mode == 0 && ScreenTargets.Window &&
               (GetDeviceCaps(ScreenTargets.Window, RASTERCAPS) & RC_PALETTE) != 0;
}

int32_t MSWinPaletteSize(HDC Dc) {
  if (!(GetDeviceCaps(Dc, RASTERCAPS) & RC_PALETTE))
    return 0;
  // A device with 256 entries and 20 reserved gives 236, which is also the upper bound. Fewer than
  // 100 free entries count as no palette at all.
  int32_t size = GetDeviceCaps(Dc, SIZEPALETTE) - GetDeviceCaps(Dc, NUMRESERVED);
  size = std::min(size, 236);
  return size < 100 ? 0 : size;
}

COLORREF MSWinColorOfIndex(int32_t Index) {
  // These three indices have fixed colours and bypass both the palette and the look-up table.
  if (Index == BasicColorBase + 20)
    return RGB(0, 0, 0);
  if (Index == BasicColorBase + 19 || Index == BasicColorBase + 21)
    return RGB(255, 255, 255);
  // The high byte 1 marks the value as a palette index, so GDI takes the colour from the palette
  // entry instead of reading it as red, green and blue.
  if (UsePalette)
    return 0x01000000u | static_cast<uint16_t>(Index);
  int16_t r, g, b;
  GetLookUpTableRGB(Index, &r, &g, &b);
  return RGB(r, g, b);
}

// On the system's printer with WINPRINTERSMAPCOLORTOMONO set, every colour
// is the grey of the print set-up's line and text map; otherwise (and on
// metafiles) the table's colour.
COLORREF MSWinPrinterColorOfIndex(int32_t Index) {
  const PrintSetupStyle_s &p = GlobalStyle.PrintSetup;
  if (OutputMode == 1 && p.WinPrintersMapColorToMono) {
    const double level = PrintDrvGrayLevel(p.MonoFloodMap, p.MonoLineAndTextMap,
                                           static_cast<ColorIndex_t>(Index), true);
    // A level of 0.5 gives 127.5, which rounds to grey 128.
    const auto g = static_cast<uint8_t>(std::lround(std::clamp(level, 0.0, 1.0) * 255.0));
    return RGB(g, g, g);
  }
  int16_t r, g, b;
  GetLookUpTableRGB(Index, &r, &g, &b);
  return RGB(r, g, b);
}

// ---- Pen and dashes ---------------------------------------------------------------

namespace {

int32_t DashLength(double V) {
  return MSWinRound(V);
}

// Fills Seg with dashes at even places and gaps at odd ones, which is how the walk tells them
// apart, and returns the number used, 0 for a solid line. A dash-dot with L = 10 gives 10, 4, 2,
// 4. Apart from the dotted one, the patterns repeat over about 2 L.
int32_t BuildDashArray(int32_t Pattern, double L, std::array<int32_t, 6> &Seg) {
  switch (Pattern) {
  case LinePattern_Dashed:
    Seg = {DashLength(L), DashLength(L)};
    return 2;
  case LinePattern_DashDot:
    Seg = {DashLength(L), DashLength(0.4 * L), DashLength(0.2 * L), DashLength(0.4 * L)};
    return 4;
  case LinePattern_Dotted:
    Seg = {1, DashLength(std::max(1.0, 0.25 * L - 1.0))};
    return 2;
  case LinePattern_LongDash:
    Seg = {DashLength(1.5 * L), DashLength(0.5 * L)};
    return 2;
  case LinePattern_DashDotDot:
    Seg = {DashLength(L * 11.0 / 12.0), DashLength(0.25 * L), DashLength(L / 6.0),
           DashLength(0.25 * L),        DashLength(L / 6.0),  DashLength(0.25 * L)};
    return 6;
  default:
    return 0;
  }
}

// Wide pens draw round-ended dashes: shorten each dash and lengthen each gap
// by two thirds of the width.
void CorrectDashesForWidth(int32_t Width, bool PenMade) {
  DashState_s &d = S.Dash;
  // A width of 6 gives g = 4, so 10, 10 becomes 6, 14. Dashes and gaps come in pairs, so the
  // period stays 20. A short dash can end up zero or negative: with width 12, 10, 4, 2, 4 becomes
  // 2, 12, -6, 12, and WalkDashStep draws such a dash as a dot.
  int32_t g = (2 * Width) / 3;
  if (g < 1 || !PenMade)
    g = 1;
  int64_t sum = 0;
  for (int32_t i = 0; i < d.Count; ++i) {
    d.Segment[i] += (i % 2 == 0) ? -g : g;
    sum += d.Segment[i];
  }
  // Very short patterns round away: a dash-dot with L = 1 gives 1, 0, 0, 0. Such a line is drawn
  // solid, because the walk needs a positive period to divide by and to get ahead.
  if (sum <= 1) {
    d.Patterned = false;
    return;
  }
  d.Period = static_cast<double>(sum);
  MSWinResetDashPhase();
}

// Must follow each change of the clip or of the pen width. A width of 5 grows the box by 3.
void UpdateWideBox() {
  int32_t half = (S.Pen.Width + 1) / 2;
  S.Wide = {S.Clip.Left - half, S.Clip.Right + half, S.Clip.Top - half, S.Clip.Bottom + half};
}

// The requested clip cut to the limit, on the window and back-buffer
// contexts: an unlimited request without a limit removes the clip.
void ApplyScreenClip() {
  Box b = S.Requested;
  if (ScreenTargets.LimitRight > 0)
    b.Right = std::min(b.Right, double(ScreenTargets.LimitRight));
  if (ScreenTargets.LimitBottom > 0)
    b.Bottom = std::min(b.Bottom, double(ScreenTargets.LimitBottom));
  const bool unlimited =
      b.Left <= -NoClip && b.Right >= NoClip && b.Top <= -NoClip && b.Bottom >= NoClip;
  for (int i = 0; i < 2; ++i)
    if (DcAt(i)) {
      // The old region is removed first, because IntersectClipRect can shrink a clip but not widen
      // it.
      SelectClipRgn(DcAt(i), HRGN());
      if (!unlimited)
        IntersectClipRect(DcAt(i), int(std::max(b.Left, -NoClip)), int(std::max(b.Top, -NoClip)),
                          int(std::min(b.Right, NoClip)), int(std::min(b.Bottom, NoClip)));
    }
  S.Clip = b;
  UpdateWideBox();
}

// Without a pen there is no match, so a request for NoDeviceColor goes through the full path of
// MSWinSetPen each time.
bool SamePen(COLORREF Color, int32_t Width, int32_t Pattern, double Length, int32_t End,
             int32_t Join) {
  const PenCache &p = S.Pen;
  return p.Pen && p.Color == Color && p.Width == Width && p.Pattern == Pattern &&
         p.Length == Length && p.End == End && p.Join == Join;
}

} // namespace

// Returns half the width, rounded up. The defaults for -1 and the limits are applied before the
// comparison, so that equal requests written differently find the same cached pen.
int32_t MSWinSetPen(COLORREF Color, int32_t Width, int32_t Pattern, double PatternLength,
                    int32_t EndStyle, int32_t JoinStyle) {
  Width = std::max(Width, 1);
  if (Use16BitCoords)
    Width = std::min(Width, Coord16);
  if (Pattern == -1)
    Pattern = 0;
  // Written as a negated test so that NaN also becomes 1.
  if (!(PatternLength >= 1.0))
    PatternLength = 1.0;
  if (EndStyle == -1)
    EndStyle = 0;
  if (JoinStyle == -1)
    JoinStyle = 2;
  if (SamePen(Color, Width, Pattern, PatternLength, EndStyle, JoinStyle)) {
    // Setting the same pen again keeps it but starts the dash pattern afresh.
    if (S.Dash.Patterned)
      MSWinResetDashPhase();
    return (Width + 1) / 2;
  }
  // GDI does not delete a pen that is still selected, so the null pen takes its place first.
  SelectEverywhere(S.NullPen);
  if (S.Pen.Pen)
    DeleteObject(S.Pen.Pen);
  S.Pen = {HPEN(), Color, Width, Pattern, PatternLength, EndStyle, JoinStyle};
  S.Dash.Patterned = false;
  UpdateWideBox();
  // The contexts keep the null pen here, so shapes are drawn without an outline.
  if (Color == NoDeviceColor)
    return (Width + 1) / 2;
  S.Dash.Count = BuildDashArray(Pattern, PatternLength, S.Dash.Segment);
  // Solid for dashed lines too: each dash is drawn as a separate solid piece.
  S.Pen.Pen = CreatePen(PS_SOLID, Width, Color);
  if (S.Pen.Pen)
    ForActive([](HDC dc, int) { SelectObject(dc, S.Pen.Pen); });
  S.Dash.Patterned = Pattern != 0 && S.Dash.Count > 0;
  if (S.Dash.Patterned)
    CorrectDashesForWidth(Width, static_cast<bool>(S.Pen.Pen));
  return (Width + 1) / 2;
}

void MSWinSetPenColor(int32_t Index) {
  MSWinSetPenDeviceColor(MSWinColorOfIndex(Index));
}

void MSWinSetPenDeviceColor(COLORREF Color) {
  const PenCache p = S.Pen;
  MSWinSetPen(Color, p.Width, p.Pattern, p.Length, p.End, p.Join);
}

COLORREF MSWinPenColor() {
  return S.Pen.Color;
}
COLORREF MSWinFillColor() {
  return S.FillColor;
}
COLORREF MSWinTextColor() {
  return S.TextColor;
}

// Goes back to the start of the first dash.
void MSWinResetDashPhase() {
  S.Dash.Index = 0;
  S.Dash.Left = S.Dash.Segment[0];
}

const DashState_s &MSWinDashState() {
  return S.Dash;
}

// Leaves the dash phase alone, so the dash walk itself can call it; MSWinMoveTo is the one that
// restarts the pattern.
void MSWinSetCurrentPoint(double X, double Y) {
  POINT p = Rounded(X, Y);
  ForActive([&](HDC dc, int) { MoveToEx(dc, p.x, p.y, nullptr); });
  S.CurX = X;
  S.CurY = Y;
}

void MSWinMoveTo(double X, double Y) {
  if (S.Dash.Patterned)
    MSWinResetDashPhase();
  MSWinSetCurrentPoint(X, Y);
}

void MSWinDrawSegment(double X, double Y) {
  POINT from = Rounded(S.CurX, S.CurY), to = Rounded(X, Y);
  bool thin = S.Pen.Width == 1;
  ForActive([&](HDC dc, int) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
    // LineTo leaves out its end pixel. For a one-pixel pen a step down from the end lights it, so
    // that a segment of no length still shows as a dot.
    if (thin) {
      LineTo(dc, to.x, to.y + 1);
      MoveToEx(dc, to.x, to.y, nullptr);
    }
  });
  S.CurX = X;
  S.CurY = Y;
}

namespace {

void NextDashSegment() {
  DashState_s &d = S.Dash;
  d.Index = (d.Index + 1) % d.Count;
}

// Moves the phase over the distance to (X, Y) without drawing.
void AdvanceDashTo(double X, double Y) {
  DashState_s &d = S.Dash;
  double m = Distance(S.CurX, S.CurY, X, Y);
  // Whole periods leave the phase unchanged: with a period of 20, a distance of 47 moves it by 7.
  double skipped = m - std::trunc(m / d.Period) * d.Period;
  d.Left -= skipped;
  // Segments may be zero or negative, but the loop ends because a full period adds up to more than
  // 0.
  while (d.Left <= 0.0) {
    NextDashSegment();
    d.Left += d.Segment[d.Index];
  }
  S.CurX = X;
  S.CurY = Y;
}

enum Side { LeftSide, RightSide, TopSide, BottomSide };

// A point exactly on a side is not beyond it, so a crossing point counts as having come in.
bool Beyond(Side Which, double X, double Y) {
  switch (Which) {
  case LeftSide:
    return X < S.Wide.Left;
  case RightSide:
    return X > S.Wide.Right;
  case TopSide:
    return Y < S.Wide.Top;
  default:
    return Y > S.Wide.Bottom;
  }
}

bool Inside(double X, double Y) {
  for (Side s : {LeftSide, RightSide, TopSide, BottomSide})
    if (Beyond(s, X, Y))
      return false;
  return true;
}

// A quick test: a line passing outside a corner can fail it and still miss the box, and
// EnterClipBox sorts that case out for dashed lines.
bool BothBeyondOneSide(double X1, double Y1, double X2, double Y2) {
  for (Side s : {LeftSide, RightSide, TopSide, BottomSide})
    if (Beyond(s, X1, Y1) && Beyond(s, X2, Y2))
      return true;
  return false;
}

// Where the segment from the current point to (Ex, Ey) crosses the side.
void CrossSide(Side Which, double Ex, double Ey, double *X, double *Y) {
  double cx = S.CurX, cy = S.CurY;
  double t = 0.0;
  if (Which == LeftSide || Which == RightSide)
    t = ((Which == LeftSide ? S.Wide.Left : S.Wide.Right) - cx) / (Ex - cx);
  else
    t = ((Which == TopSide ? S.Wide.Top : S.Wide.Bottom) - cy) / (Ey - cy);
  *X = cx + t * (Ex - cx);
  *Y = cy + t * (Ey - cy);
}

// Brings the current point into the widened box along the segment;
// FALSE when the rest of the segment stays outside (the phase has then
// been moved to the end).
bool EnterClipBox(double Ex, double Ey) {
  // Crossing one side may leave the point beyond another, as when it starts above and to the left,
  // so the sides are tested again after each move.
  for (bool moved = true; moved;) {
    moved = false;
    for (Side s : {LeftSide, RightSide, TopSide, BottomSide}) {
      if (!Beyond(s, S.CurX, S.CurY))
        continue;
      if (Beyond(s, Ex, Ey)) {
        AdvanceDashTo(Ex, Ey);
        return false;
      }
      double x, y;
      CrossSide(s, Ex, Ey, &x, &y);
      AdvanceDashTo(x, y);
      moved = true;
      break;
    }
  }
  return true;
}

// A gap moves just the stored point; the contexts are brought up to it when the next dash is
// drawn.
void DrawOrMove(bool Draw, double X, double Y) {
  if (Draw) {
    MSWinSetCurrentPoint(S.CurX, S.CurY);
    MSWinDrawSegment(X, Y);
  } else {
    S.CurX = X;
    S.CurY = Y;
  }
}

// One step of the dash walk; FALSE when the end point is reached.
bool WalkDashStep(double Ex, double Ey) {
  DashState_s &d = S.Dash;
  bool dash = d.Index % 2 == 0;
  // A dash shortened to nothing or less is drawn as a dot at the current point. Its shortfall is
  // taken from the next segment: -6 followed by a gap of 12 leaves 6.
  if (d.Left <= 0.0) {
    if (dash)
      DrawOrMove(true, S.CurX, S.CurY);
    while (d.Left <= 0.0) {
      NextDashSegment();
      d.Left += d.Segment[d.Index];
    }
    return true;
  }
  double dist = Distance(S.CurX, S.CurY, Ex, Ey);
  if (dist <= d.Left) {
    DrawOrMove(dash && Inside(Ex, Ey), Ex, Ey);
    // What is left of the segment carries into the next line, so the pattern runs on round a
    // corner.
    d.Left -= dist;
    return false;
  }
  // With 5 left of the segment and 20 to go, f is 0.25 and the step ends a quarter of the way
  // along.
  double f = d.Left / dist;
  DrawOrMove(dash, S.CurX + f * (Ex - S.CurX), S.CurY + f * (Ey - S.CurY));
  NextDashSegment();
  d.Left = d.Segment[d.Index];
  return true;
}

} // namespace

void MSWinLineTo(double X, double Y) {
  // An invisible line still moves the phase, so the dashes that show later fall where they would
  // have without the clip.
  if (BothBeyondOneSide(S.CurX, S.CurY, X, Y)) {
    if (S.Dash.Patterned)
      AdvanceDashTo(X, Y);
    MSWinSetCurrentPoint(X, Y);
    return;
  }
  if (!S.Dash.Patterned) {
    MSWinDrawSegment(X, Y);
    return;
  }
  // Each step starts inside the widened box. The loop ends when the rest of the line is outside or
  // the end is reached.
  while (EnterClipBox(X, Y) && WalkDashStep(X, Y)) {
  }
  // Skipped stretches moved just the stored point, so the contexts' positions are brought level
  // with it here.
  MSWinSetCurrentPoint(X, Y);
}

void MSWinPolyline(const POINT *Points, int32_t Count) {
  if (Count < 1)
    return;
  // Dashed lines go through MSWinLineTo, which keeps the phase across the corners. Solid ones are
  // sent to each context directly.
  if (S.Dash.Patterned) {
    MSWinMoveTo(Points[0].x, Points[0].y);
    for (int32_t i = 1; i < Count; ++i)
      MSWinLineTo(Points[i].x, Points[i].y);
    return;
  }
  ForActive([&](HDC dc, int) {
    MoveToEx(dc, Points[0].x, Points[0].y, nullptr);
    for (int32_t i = 1; i < Count; ++i)
      LineTo(dc, Points[i].x, Points[i].y);
  });
  S.CurX = Points[Count - 1].x;
  S.CurY = Points[Count - 1].y;
}

// ---- Brushes and fills ---------------------------------------------------------------

namespace {

// Replaces an evicted brush wherever it is selected, then deletes it.
void EvictBrush(HBRUSH Old, HBRUSH New) {
  for (int i = 0; i < 3; ++i) {
    if (S.Selected[i] != Old || !DcAt(i))
      continue;
    // A context that is switched off gets the null brush instead of the new one. The old brush is
    // deleted after it has left all the contexts.
    S.Selected[i] = ActiveAt(i) ? New : S.NullBrush;
    SelectObject(DcAt(i), S.Selected[i]);
  }
  if (Old && Old != S.NullBrush)
    DeleteObject(Old);
}

// Tries the last colour used, then the eight slots, and otherwise makes a brush in the slot with
// the lowest stamp. A ninth colour thus drops the first one made, however recently it was used.
HBRUSH CachedSolidBrush(COLORREF Color) {
  if (Color == S.LastBrushColor)
    return S.LastBrush;
  for (auto &slot : S.Slots)
    if (slot.Color == Color) {
      S.LastBrushColor = Color;
      S.LastBrush = slot.Brush;
      return slot.Brush;
    }
  BrushSlot *oldest = &S.Slots[0];
  for (auto &slot : S.Slots)
    if (slot.Stamp < oldest->Stamp)
      oldest = &slot;
  HBRUSH brush = CreateSolidBrush(Color);
  // A failed creation leaves the cache as it was and gives no fill.
  if (!brush)
    return S.NullBrush;
  EvictBrush(oldest->Brush, brush);
  *oldest = {Color, brush, ++S.CreationCount};
  S.LastBrushColor = Color;
  S.LastBrush = brush;
  return brush;
}

} // namespace

void MSWinSetBrush(COLORREF Color, int32_t Pattern) {
  if (Pattern < 0 || Pattern > 3)
    Pattern = 0;
  HBRUSH solid = Color == NoDeviceColor ? S.NullBrush : CachedSolidBrush(Color);
  ForActive([&](HDC dc, int i) {
    HBRUSH brush = solid;
    // Patterns 1 to 3 use brushes 0 to 2. The hardcopy gets the solid brush, and so do the others
    // when the pattern brush could not be made.
    if (Color != NoDeviceColor && Pattern > 0 && i != 2 && S.PatternBrush[Pattern - 1])
      brush = S.PatternBrush[Pattern - 1];
    S.Selected[i] = brush;
    SelectObject(dc, brush);
  });
  S.FillColor = Color;
  S.FillPattern = Pattern;
}

std::array<COLORREF, 8> MSWinBrushCacheColors() {
  std::array<COLORREF, 8> colors;
  for (int i = 0; i < 8; ++i)
    colors[i] = S.Slots[i].Color;
  return colors;
}

namespace {

// The polygon without a closing repeat of its first point.
int32_t OpenCount(const POINT *Points, int32_t Count) {
  if (Count > 1 && Points[Count - 1].x == Points[0].x && Points[Count - 1].y == Points[0].y)
    return Count - 1;
  return Count;
}

// Fills so that what lies under the pattern's 1 bits shows through. The first pass masks: 0 bits
// turn the picture black and 1 bits, being white, leave it. The second merges: 0 bits add the fill
// colour and 1 bits, now black, change nothing. The null pen keeps the outline out of both passes.
void StippleFill(HDC Dc, const POINT *Points, int32_t Count) {
  HGDIOBJ oldPen = SelectObject(Dc, S.NullPen);
  SetBkColor(Dc, RGB(255, 255, 255));
  SetTextColor(Dc, RGB(0, 0, 0));
  SetROP2(Dc, R2_MASKPEN);
  Polygon(Dc, Points, Count);
  SetBkColor(Dc, RGB(0, 0, 0));
  SetTextColor(Dc, S.FillColor);
  SetROP2(Dc, R2_MERGEPEN);
  Polygon(Dc, Points, Count);
  SetROP2(Dc, R2_COPYPEN);
  SelectObject(Dc, oldPen);
}

void OutlineAfterFill(const POINT *Points, int32_t Count, int32_t Only) {
  if (S.Pen.Color == NoDeviceColor)
    return;
  if (S.Dash.Patterned) {
    MSWinPolyline(Points, Count);
    return;
  }
  ForActive([&](HDC dc, int i) {
    // Only is the highest context to draw on: 1 leaves the hardcopy out, and a negative value
    // means no limit.
    if (Only >= 0 && i > Only)
      return;
    HGDIOBJ old = SelectObject(dc, S.NullBrush);
    Polygon(dc, Points, OpenCount(Points, Count));
    SelectObject(dc, old);
  });
}

} // namespace

void MSWinFillPolygon(const POINT *Points, int32_t Count) {
  int32_t open = OpenCount(Points, Count);
  if (open < 3)
    return;
  // With output to the hardcopy switched on, the pattern is not used in this way and the polygon
  // takes the brushes already selected.
  bool stipple = S.FillPattern != 0 && !ScreenTargets.OutputToHardcopy;
  if (stipple) {
    ForScreen([&](HDC dc, int) { StippleFill(dc, Points, open); });
    OutlineAfterFill(Points, Count, 1);
    // StippleFill changed the contexts' text colour, so the remembered one no longer holds.
    S.TextColor = NoDeviceColor;
    return;
  }
  // The pen itself is solid, so Polygon would draw an unbroken outline. The fill is done with the
  // null pen and the dashes are walked afterwards.
  if (S.Dash.Patterned) {
    ForActive([&](HDC dc, int) {
      HGDIOBJ old = SelectObject(dc, S.NullPen);
      Polygon(dc, Points, open);
      SelectObject(dc, old);
    });
    if (S.Pen.Color != NoDeviceColor)
      MSWinPolyline(Points, Count);
    return;
  }
  ForActive([&](HDC dc, int) { Polygon(dc, Points, open); });
}

void MSWinPolygon(const POINT *Points, int32_t Count, Boolean_t Fill, COLORREF FillColor,
                  Boolean_t Outline, COLORREF OutlineColor) {
  const PenCache p = S.Pen;
  MSWinSetPen(Outline ? OutlineColor : NoDeviceColor, p.Width, p.Pattern, p.Length, p.End, p.Join);
  if (Fill) {
    MSWinSetBrush(FillColor, S.FillPattern);
    MSWinFillPolygon(Points, Count);
  } else if (Outline) {
    MSWinPolyline(Points, Count);
  }
}

void MSWinRectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, Boolean_t Outline,
                    COLORREF OutlineColor, Boolean_t Fill, COLORREF FillColor) {
  const PenCache p = S.Pen;
  MSWinSetPen(Outline ? OutlineColor : NoDeviceColor, p.Width, p.Pattern, p.Length, p.End, p.Join);
  MSWinSetBrush(Fill ? FillColor : NoDeviceColor, S.FillPattern);
  if (X1 > X2)
    std::swap(X1, X2);
  if (Y1 > Y2)
    std::swap(Y1, Y2);
  // Clamped one higher because the edge passed to GDI lies one past the last pixel: under 16-bit
  // limits, X2 = 20000 gives x2 = 15999.
  int32_t x2 = Clamp16(X2 + 1) - 1, y2 = Clamp16(Y2 + 1) - 1;
  X1 = Clamp16(X1);
  Y1 = Clamp16(Y1);
  if (S.Dash.Patterned) {
    if (Fill)
      ForActive([&](HDC dc, int) {
        HGDIOBJ old = SelectObject(dc, S.NullPen);
        Rectangle(dc, X1, Y1, x2 + 2, y2 + 2);
        SelectObject(dc, old);
      });
    if (Outline) {
      const POINT outline[5] = {{X1, y2}, {X1, Y1}, {x2, Y1}, {x2, y2}, {X1, y2}};
      MSWinPolyline(outline, 5);
    }
    return;
  }
  // Rectangle leaves out its right and bottom edges, and with the null pen it covers one pixel
  // less again. To fill 0 to 9, the edge is 10 with an outline and 11 without.
  int32_t extra = Outline ? 1 : 2;
  ForActive([&](HDC dc, int) { Rectangle(dc, X1, Y1, x2 + extra, y2 + extra); });
}

void MSWinSetPixel(double X, double Y, COLORREF Color) {
  POINT p = Rounded(X, Y);
  ForScreen([&](HDC dc, int) { SetPixel(dc, p.x, p.y, Color); });
}

void MSWinDrawRectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                        COLORREF OutlineColor, Boolean_t Fill, COLORREF FillColor) {
  // A rectangle less than about the square root of 2 in both directions becomes one pixel at its
  // middle, on the screen contexts.
  if (std::fabs(X2 - X1) < 1.414216 && std::fabs(Y2 - Y1) < 1.414216) {
    MSWinSetPixel((X1 + X2) / 2.0, (Y1 + Y2) / 2.0, Outline ? OutlineColor : FillColor);
    return;
  }
  MSWinRectangle(MSWinRound(X1), MSWinRound(Y1), MSWinRound(X2), MSWinRound(Y2), Outline,
                 OutlineColor, Fill, FillColor);
}

void MSWinEllipsePolygon(double Cx, double Cy, double Rx, double Ry, int32_t StartAngle,
                         int32_t Count, Boolean_t Outline, COLORREF OutlineColor, Boolean_t Fill,
                         COLORREF FillColor) {
  if (Count < 1)
    return;
  std::vector<POINT> points;
  for (int32_t i = 0; i < Count; ++i) {
    // The steps are whole degrees: with 7 points, the second is at 360 / 7 = 51. The sine is
    // subtracted below because y grows downwards.
    double a = (StartAngle + (360 * i) / Count) * M_PI / 180.0;
    points.push_back(Rounded(Cx + Rx * std::cos(a), Cy - Ry * std::sin(a)));
  }
  // Closes the outline for MSWinPolyline; the fill drops the repeated point through OpenCount.
  points.push_back(points[0]);
  MSWinPolygon(points.data(), static_cast<int32_t>(points.size()), Fill, FillColor, Outline,
               OutlineColor);
}

// ---- Clipping -----------------------------------------------------------------------

void MSWinSetClipRect(double X1, double Y1, double X2, double Y2, Boolean_t Clamp) {
  if (Clamp) {
    double w, h;
    GetGraphicsFrameServices().DeviceSize(&w, &h);
    X1 = std::max(X1, 0.0);
    Y1 = std::max(Y1, 0.0);
    X2 = std::min(X2, w);
    Y2 = std::min(Y2, h);
  }
  MSWinApplyClipBox(MSWinRound(X1), MSWinRound(Y1), MSWinRound(X2), MSWinRound(Y2), true);
}

// Takes the corners in any order. GDI's right and bottom edges are exclusive, so columns 10 to 19
// become 10 and 20.
void MSWinApplyClipBox(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, Boolean_t Screen) {
  int32_t left = std::min(X1, X2), right = std::max(X1, X2) + 1;
  int32_t top = std::min(Y1, Y2), bottom = std::max(Y1, Y2) + 1;
  const Box box{double(left), double(right), double(top), double(bottom)};
  if (Screen) {
    S.Requested = box;
    ApplyScreenClip();
    return;
  }
  HDC hard = ScreenTargets.Hardcopy;
  if (!ActiveAt(2) || GetGraphicsInterfaceServices().Interrupted())
    return;
  // RestoreDC brings back the objects of the saved state, so the current ones are taken out first
  // and selected again afterwards. With stock objects in their place, the new saved state holds
  // nothing that may be deleted later.
  HGDIOBJ pen = SelectObject(hard, S.NullPen);
  HGDIOBJ brush = SelectObject(hard, S.NullBrush);
  HGDIOBJ font = SelectObject(hard, S.DefaultFont);
  if (S.HardcopySave > 0)
    RestoreDC(hard, S.HardcopySave);
  S.HardcopySave = SaveDC(hard);
  SelectObject(hard, pen);
  SelectObject(hard, brush);
  SelectObject(hard, font);
  // Comes after SaveDC, so the next clip change can drop this clip by restoring.
  IntersectClipRect(hard, left, top, right, bottom);
  S.Clip = box;
  UpdateWideBox();
}

// 0 or less means no limit. The clip is worked out again from the one requested, so raising the
// limit gives back the area it had cut off.
void MSWinSetScreenLimit(int32_t Right, int32_t Bottom) {
  ScreenTargets.LimitRight = std::max(Right, 0);
  ScreenTargets.LimitBottom = std::max(Bottom, 0);
  ApplyScreenClip();
}

namespace {

// Characters are drawn from the start of their baseline, on a transparent
// background.
void SetTextModes(HDC Dc) {
  SetBkMode(Dc, TRANSPARENT);
  SetTextAlign(Dc, TA_BASELINE | TA_LEFT);
}

} // namespace

// Resets more than the clip: pen, brush and font go back to stock objects, and the pen and font
// made here are deleted. The solid brushes stay cached but leave the contexts.
void MSWinResetClipping() {
  S.Requested = Box();
  ApplyScreenClip();
  if (HDC hard = ScreenTargets.Hardcopy) {
    if (S.HardcopySave > 0)
      RestoreDC(hard, S.HardcopySave);
    // Into the saved state, which every clip change of the hardcopy
    // returns to.
    SetTextModes(hard);
    S.HardcopySave = SaveDC(hard);
  }
  SelectEverywhere(S.NullPen);
  if (S.Pen.Pen)
    DeleteObject(S.Pen.Pen);
  S.Pen = PenCache();
  S.Dash.Patterned = false;
  SelectEverywhere(S.NullBrush);
  for (auto &b : S.Selected)
    b = S.NullBrush;
  S.FillColor = NoDeviceColor;
  S.FillPattern = 0;
  SelectEverywhere(S.DefaultFont);
  for (int i = 0; i < 2; ++i)
    if (DcAt(i))
      SetTextModes(DcAt(i));
  if (S.Font)
    DeleteObject(S.Font);
  S.Font = HFONT();
  S.TextColor = NoDeviceColor;
  UpdateWideBox();
}

// ---- Fonts and characters ------------------------------------------------------------

namespace {

struct DeviceFace {
  const char *Face;
  LONG Weight;
  bool Italic;
  BYTE Charset;
  BYTE PitchFamily;
};

// An unknown font gets an empty face name, which leaves the choice to GDI from the character set
// and family.
DeviceFace FaceOf(int32_t Font) {
  constexpr BYTE swiss = VARIABLE_PITCH | FF_SWISS, roman = VARIABLE_PITCH | FF_ROMAN;
  constexpr BYTE modern = FIXED_PITCH | FF_MODERN;
  switch (Font) {
  case Font_Helvetica:
    return {"Helvetica", FW_NORMAL, false, ANSI_CHARSET, swiss};
  case Font_HelveticaBold:
    return {"Helvetica", FW_BOLD, false, ANSI_CHARSET, swiss};
  case Font_Greek:
  case Font_Math:
    return {"Symbol", FW_NORMAL, false, SYMBOL_CHARSET, swiss};
  case Font_Times:
    return {"Times", FW_NORMAL, false, ANSI_CHARSET, roman};
  case Font_TimesItalic:
    return {"Times", FW_NORMAL, true, ANSI_CHARSET, roman};
  case Font_TimesBold:
    return {"Times", FW_BOLD, false, ANSI_CHARSET, roman};
  case Font_TimesItalicBold:
    return {"Times", FW_BOLD, true, ANSI_CHARSET, roman};
  case Font_Courier:
    return {"Courier New", FW_NORMAL, false, ANSI_CHARSET, modern};
  case Font_CourierBold:
    return {"Courier New", FW_BOLD, false, ANSI_CHARSET, modern};
  default:
    return {"", FW_NORMAL, false, ANSI_CHARSET, roman};
  }
}

HFONT MakeFont(int32_t Height, int32_t Font, int32_t Escapement) {
  DeviceFace face = FaceOf(Font);
  LOGFONT lf;
  // A negative height asks for the height of the characters themselves rather than of their cell.
  lf.lfHeight = -Height;
  lf.lfEscapement = lf.lfOrientation = Escapement;
  lf.lfWeight = face.Weight;
  lf.lfItalic = face.Italic;
  lf.lfCharSet = face.Charset;
  lf.lfOutPrecision = OutTrueTypePrecision;
  lf.lfClipPrecision = ClipLHAngles;
  lf.lfQuality = ProofQuality;
  lf.lfPitchAndFamily = face.PitchFamily;
  std::strncpy(lf.lfFaceName, face.Face, sizeof lf.lfFaceName - 1);
  return CreateFontIndirect(&lf);
}

} // namespace

void MSWinSetFont(int32_t Height, int32_t Font, int32_t Escapement, COLORREF TextColor) {
  Height = std::max(Height, 1);
  if (Use16BitCoords)
    Height = std::min(Height, Coord16);
  if (Font == -2)
    Font = 0;
  // A change of colour alone keeps the font; a change of height, kind or angle drops it.
  if (!S.Font || Height != S.FontHeight || Font != S.FontKind || Escapement != S.FontEscapement) {
    SelectEverywhere(S.DefaultFont);
    if (S.Font)
      DeleteObject(S.Font);
    S.Font = HFONT();
  }
  S.FontHeight = Height;
  S.FontKind = Font;
  S.FontEscapement = Escapement;
  if (TextColor != S.TextColor) {
    S.TextColor = TextColor;
    // The hardcopy's text colour is set in MSWinDrawDeviceChar instead.
    if (TextColor != NoDeviceColor)
      ForScreen([&](HDC dc, int) { SetTextColor(dc, TextColor); });
  }
  if (S.Font || Font == Font_UserDefined)
    return;
  S.Font = MakeFont(Height, Font, Escapement);
  // If the font cannot be made, the default one is used, and since S.Font stays empty the next
  // call tries again.
  HGDIOBJ selected = S.Font ? HGDIOBJ(S.Font) : HGDIOBJ(S.DefaultFont);
  ForActive([&](HDC dc, int) { SelectObject(dc, selected); });
}

void MSWinSetDeviceFont(double Height, int32_t Font, COLORREF TextColor) {
  MSWinSetFont(MSWinRound(Height), Font, MSWinTextEscapement, TextColor);
}

void MSWinTextOutChar(double X, double Y, int32_t Character) {
  // The space and the no-break space have nothing to draw.
  if (Character == 32 || Character == 160)
    return;
  const char c = static_cast<char>(Character);
  const POINT p = Rounded(X, Y);
  ForActive([&](HDC dc, int) { TextOut(dc, p.x, p.y, &c, 1); });
}

namespace {

// The advance of a character in the font selected, on the first context
// drawn to (0 when none measures it).
double DeviceCharAdvance(int32_t Character) {
  for (int i = 0; i < 3; ++i)
    if (ActiveAt(i)) {
      const char c = static_cast<char>(Character);
      SIZE size{};
      return GetTextExtentPoint32(DcAt(i), &c, 1, &size) ? double(size.cx) : 0.0;
    }
  return 0.0;
}

} // namespace

void MSWinDrawDeviceChar(int32_t Character, double Angle, double X, double Y, double Room) {
  // Radians to tenths of a degree: a quarter turn, pi / 2, gives 900.
  int32_t escapement = MSWinRound(Angle * 1800.0 / M_PI);
  MSWinSetFont(S.FontHeight, S.FontKind, escapement, S.TextColor);
  if (ActiveAt(2)) {
    SetTextColor(ScreenTargets.Hardcopy, RGB(0, 0, 0));
    SetTextColor(ScreenTargets.Hardcopy, S.TextColor);
  }
  // The character stands in the middle of its room: a "+" narrower than
  // the stroke font's leaves no gap after it, an "E" wider reaches as far
  // into the room before it as into the one after. Whole pixels only: a
  // part of one would, rounded, set a small label's decimal point against
  // the digit after it.
  const double advance = Room > 0 ? DeviceCharAdvance(Character) : 0.0;
  if (advance > 0) {
    // Room 10 and advance 7 give 1.5, cut to 1; advance 13 gives -1.5, cut to -1. The shift
    // follows the slanted baseline, with y growing downwards.
    const double shift = std::trunc((Room - advance) / 2);
    X += shift * std::cos(Angle);
    Y -= shift * std::sin(Angle);
  }
  MSWinTextOutChar(X, Y, Character);
}

// The order matters: the reset needs the old targets to take the objects out of their contexts,
// after which the brushes can be deleted and the state cleared.
void ResetScreenDriver() {
  MSWinResetClipping();
  MSWinDeleteStockObjects();
  S = DriverState();
  ScreenTargets = ScreenTargets_s();
  Use16BitCoords = false;
  UsePalette = false;
  OutputMode = 0;
  MSWinTextEscapement = 0;
}
