// The screen driver: draws the layer's primitives on up to three device
// contexts at once (the work-area window, its back buffer, and a hardcopy
// context for a printer or metafile). It caches one pen, eight solid
// brushes and one font, draws dashed lines itself with a phase that runs on
// from line to line, and paints stipple fills transparently in two passes.
// Which device contexts are active is set by the drawing-target code.
#pragma once

#include "engine/graphics/GraphicsTypes.h"
#include "platform/gdi/Gdi.h"

#include <array>

using gdi::COLORREF;
constexpr COLORREF NoDeviceColor = 0xFFFFFFFFu; // -1: no pen, no brush, no text colour

// ---- Drawing targets ------------------------------------------------------------

struct ScreenTargets_s {
  gdi::HDC Window;
  gdi::HDC BackBuffer;
  gdi::HDC Hardcopy;
  Boolean_t OutputToWindow = false;
  Boolean_t OutputToBackBuffer = false;
  Boolean_t OutputToHardcopy = false;
  // Drawing on the window and back-buffer contexts stays left of
  // LimitRight and above LimitBottom (pixels; 0: no limit), whatever clip is
  // set: the work area keeps its frames off the ruler bands this way.
  int32_t LimitRight = 0, LimitBottom = 0;
};
extern ScreenTargets_s ScreenTargets;
extern Boolean_t Use16BitCoords;
extern Boolean_t UsePalette;

// Makes the given contexts and flags current and starts them clean
// (MSWinResetClipping).
void MSWinSetDrawingTargets(const ScreenTargets_s &Targets);

// ---- Operations -----------------------------------------------------------------

Boolean_t MSWinCreateStockObjects();
void MSWinDeleteStockObjects();
void MSWinSetOutputMode(int32_t Mode);
int32_t MSWinPaletteSize(gdi::HDC Dc);
COLORREF MSWinColorOfIndex(int32_t Index);
COLORREF MSWinPrinterColorOfIndex(int32_t Index);
int32_t MSWinSetPen(COLORREF Color, int32_t Width, int32_t Pattern, double PatternLength,
                    int32_t EndStyle, int32_t JoinStyle);
void MSWinSetPenColor(int32_t Index);
// The cached pen's width, pattern and ends in the given device colour.
void MSWinSetPenDeviceColor(COLORREF Color);
// The cached pen's colour (NoDeviceColor when there is no pen).
COLORREF MSWinPenColor();
// The current fill colour and the cached text colour (NoDeviceColor for none).
COLORREF MSWinFillColor();
COLORREF MSWinTextColor();
void MSWinResetDashPhase();
void MSWinMoveTo(double X, double Y);
void MSWinSetCurrentPoint(double X, double Y);
void MSWinLineTo(double X, double Y);
void MSWinDrawSegment(double X, double Y);
void MSWinPolyline(const gdi::POINT *Points, int32_t Count);
void MSWinPolygon(const gdi::POINT *Points, int32_t Count, Boolean_t Fill, COLORREF FillColor,
                  Boolean_t Outline, COLORREF OutlineColor);
void MSWinFillPolygon(const gdi::POINT *Points, int32_t Count);
void MSWinRectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, Boolean_t Outline,
                    COLORREF OutlineColor, Boolean_t Fill, COLORREF FillColor);
void MSWinDrawRectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                        COLORREF OutlineColor, Boolean_t Fill, COLORREF FillColor);
// One pixel at the rounded point on the window and back-buffer contexts.
void MSWinSetPixel(double X, double Y, COLORREF Color);
void MSWinSetBrush(COLORREF Color, int32_t Pattern);
void MSWinSetClipRect(double X1, double Y1, double X2, double Y2, Boolean_t Clamp);
void MSWinApplyClipBox(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, Boolean_t Screen);
// Sets the limit of the screen contexts (0: none) and applies the clip in
// force again within it.
void MSWinSetScreenLimit(int32_t Right, int32_t Bottom);
void MSWinResetClipping();
void MSWinSetFont(int32_t Height, int32_t Font, int32_t Escapement, COLORREF TextColor);
void MSWinSetDeviceFont(double Height, int32_t Font, COLORREF TextColor);
// (X, Y) is the start of the character's baseline: every context draws text
// baseline-aligned (MSWinResetClipping), turned by the font's escapement.
void MSWinTextOutChar(double X, double Y, int32_t Character);
// A device font's character turned by Angle (radians); with Room (the
// stroke font's advance, pixels along the baseline) it stands in the middle
// of that room.
void MSWinDrawDeviceChar(int32_t Character, double Angle, double X, double Y, double Room = 0);
void MSWinEllipsePolygon(double Cx, double Cy, double Rx, double Ry, int32_t StartAngle,
                         int32_t Count, Boolean_t Outline, COLORREF OutlineColor, Boolean_t Fill,
                         COLORREF FillColor);
// The current text angle (tenths of a degree) for device fonts.
extern int32_t MSWinTextEscapement;

// The coordinate range the device contexts take: keeps arithmetic on
// rounded points in range.
constexpr int32_t MSWinCoordLimit = 1 << 28;
// Rounds half away from zero (add or subtract 0.499, truncate), kept inside
// the coordinate range the device contexts take.
int32_t MSWinRound(double Value);

// ---- State seen by tests ---------------------------------------------------------

struct DashState_s {
  Boolean_t Patterned = false;
  std::array<int32_t, 6> Segment{};
  int32_t Count = 0;
  double Period = 0.0;
  int32_t Index = 0;
  double Left = 0.0;
};
const DashState_s &MSWinDashState();
// The colours held by the eight brush slots (NoDeviceColor when empty).
std::array<COLORREF, 8> MSWinBrushCacheColors();

// Deletes every cached object and puts the driver back to its start (tests
// and shut-down).
void ResetScreenDriver();
