// The engine's one drawing interface. Every picture element goes through
// these Gr calls, which keep the drawing state (current point, line style,
// pen mode, the polygon under construction) and send each call to the
// installed print driver while printing, to nothing while the interface is
// suspended or in batch mode, and otherwise to the screen driver
// (ScreenDriver.h). Text drawing is in GraphicsText.cpp.
#pragma once

#include "engine/graphics/GraphicsTypes.h"
#include "engine/graphics/PrintDriver.h"

// Set by the print job for the duration of a print or export.
extern Boolean_t PrintFlag;
// x' = x * PrintScaleX + PrintOffsetX, y' = y * PrintScaleY + PrintOffsetY.
extern double PrintScaleX, PrintOffsetX, PrintScaleY, PrintOffsetY;
extern double CurrentPointX, CurrentPointY;
extern GrAttributes_t GrAttributes;
extern Boolean_t XORFlag;
// Capacity of the polygon buffer.
extern int32_t PolylineScratchSize;

// The driver that receives the print path (not owned); null drops it.
void SetPrintDriver(PrintDriver *Driver);

void GrMoveTo(double X, double Y);
void GrLineTo(double X, double Y);
void GrDrawRectOutline(double X, double Y);
void GrSetLineStyle(double Thickness, int32_t Pattern, double PatternLength, int32_t EndStyle,
                    int32_t JoinStyle);
void GrSetColor(ColorIndex_t Color, int32_t PenMapIndex, Boolean_t KeepPosition);
void GrSetPenMode(int32_t Mode);
void GrSetClipRect(double X1, double Y1, double X2, double Y2, Boolean_t Clamp);
// The bounds of a frame's plot (drawing units): while they are set, every
// clip rectangle is cut to them, so that whatever the plot draws stays out
// of the frame's header bar on every device. The frame renderer sets them
// around the drawing of a frame's plot.
void GrSetPlotBounds(double X1, double Y1, double X2, double Y2);
void GrClearPlotBounds();
// The plot bounds now set (drawing units); false when none are.
Boolean_t GrGetPlotBounds(double *X1, double *Y1, double *X2, double *Y2);
// The limit of the screen path (pixels; 0: none): whatever clip is set,
// nothing is drawn right of Right or below Bottom. The work area sets it to
// its usable area, so that frames stay off the rulers.
void GrSetScreenLimit(int32_t Right, int32_t Bottom);
void GrGetScreenLimit(int32_t *Right, int32_t *Bottom);
void GrSetFillPattern(int32_t Pattern);
void GrBeginPolygon();
void GrAddPolygonPoint(double X, double Y);
void GrEndPolygon(Boolean_t Fill, ColorIndex_t FillColor, Boolean_t Outline,
                  ColorIndex_t OutlineColor, Boolean_t FillUsesLineMap);
Boolean_t GrGetPolygonPoint(int32_t Index, double *X, double *Y);
int32_t GrPolygonPointCount();
// While a print driver draws a polygon: its points in device units, clipped
// to the driver's coordinate limit (DeviceClip.h). Drivers read these, not
// the buffer.
int32_t GrPrintPolygonPointCount();
Boolean_t GrGetPrintPolygonPoint(int32_t Index, double *X, double *Y);
void GrDrawRectangle(double X1, double Y1, double X2, double Y2, Boolean_t Outline,
                     ColorIndex_t OutlineColor, Boolean_t Fill, ColorIndex_t FillColor,
                     Boolean_t FillUsesLineMap);
void GrDrawEllipse(double Cx, double Cy, double Rx, double Ry, int16_t StartAngle,
                   int32_t PointCount, Boolean_t Outline, ColorIndex_t OutlineColor, Boolean_t Fill,
                   ColorIndex_t FillColor, Boolean_t FillUsesLineMap);
void GrDrawDotGrid(double X1, double Y1, double X2, double Y2, int32_t Columns, int32_t Rows,
                   double DotSize, ColorIndex_t Color);
void GrFillWorkArea(int32_t BasicColor);
void GrResetAttributes();
void GrSetDeviceFont(Boolean_t ExplicitColor, int32_t PenMapIndex, ColorIndex_t Color, int32_t Font,
                     double Height);
// Draws a device-font character at (X, Y); Advance is how far the text
// moves past it (0 when not known).
void GrDrawDeviceChar(int32_t Character, double Angle, double X, double Y, double Advance = 0.0);
void GrSetStrokeTextStyle(int32_t PenMapIndex, ColorIndex_t Color);
void GrDrawStrokeChar(int32_t Slot, int32_t Entry, double Scale, double X0, double Y0, double Cos,
                      double Sin, Boolean_t ForcePrint);
// Draws Text at (*X, *Y); on return they hold the point after the last
// character.
void GrDrawText(const char *Text, const GrTextShape_s &Shape, double Angle, ColorIndex_t Color,
                const TextBoxStyle_s *Box, Boolean_t AbsoluteColor, int32_t Anchor,
                double LineSpacing, int32_t PenMapIndex, double *X, double *Y,
                Boolean_t LastLineOnly, Boolean_t SingleLineOnly);
void ProcessPaintMessages(Boolean_t OnlyPaint);
void SaveGraphicsAttributes();
void RestoreGraphicsAttributes();

// Start-up: the polygon buffer, the screen metrics (fixed ones in batch
// mode, else those of MetricsDc), the colour tables and the calibration
// file. FALSE when the buffer cannot be had.
Boolean_t InitGraphics(int Argc, char **Argv);
void CloseGraphics();

// ---- Shared with the text drawing ------------------------------------------------
// TRUE when the screen path is taken: not printing, not suspended, not batch.
Boolean_t ScreenPathOpen();
Boolean_t InterfaceIsSuspended();

// Everything back to its start values (tests).
void ResetGraphicsLayer();
