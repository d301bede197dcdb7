// The contour legend of a 2D or 3D frame: the listed levels with their
// values (and numbers), a colour bar of the bands, laid out vertically or
// horizontally at the legend's position inside an optional box. All
// geometry is in frame units.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// The levels listed: all, or those inside an included flood cut-off.
void CountLegendLevels(int32_t *First, int32_t *Last);
// Returns whether level numbers are shown; *UsesColorBar when some zone
// draws in band colours, *ContourInUse when some zone uses the contour
// variable at all.
Boolean_t ContourLegendUsage(Boolean_t *UsesColorBar, Boolean_t *ContourInUse);
// The widest formatted value of the listed levels (every AutoLevelSkip-th).
double LegendLabelWidth();
Boolean_t LayoutVerticalLegend(Boolean_t MeasureOnly, double *X1, double *X2, double *Y1,
                               double *Y2);
Boolean_t LayoutHorizontalLegend(Boolean_t MeasureOnly, double *X1, double *X2, double *Y1,
                                 double *Y2);
// FALSE unless the frame is 2D or 3D and the legend shown; else the box of
// the layout in force, grown by the box margin with WithMargin.
Boolean_t ComputeContourLegendBox(Boolean_t WithMargin, double *X1, double *X2, double *Y1,
                                  double *Y2);
// Bands First .. Last + 1 from (X, Y) along the bar, Step apart (the end
// bands Step / 2), Thickness across.
void DrawLegendColorBar(Boolean_t Vertical, double X, double Y, double Thickness, double Step,
                        int32_t First, int32_t Last);
// Mode 1 draws, 0 erases.
void DrawContourLegend(int32_t Mode);
