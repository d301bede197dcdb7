// Axis ranges of the site map: the nice step of a span and the range that
// widens a span outward to multiples of it, used by the grid layout of the
// view and by the limits of a DXF overlay. The world-to-logical mapping
// itself lives beside the document (worldToLogical, copyZoomLevel and
// computeWorldToLogicalScale in app/document/ShellServices.h).
#pragma once

// A round step for the span b - a: 0.2, 0.5 or 1 times the power of ten
// below the span, by the span's leading digit (below 2, below 5, otherwise).
// A span that is not positive and finite gets 1.
double computeNiceStep(double a, double b);

struct NiceRange {
  double start = 0;
  double end = 1;
  double steps = 1; // number of steps, a whole number
  double step = 1;
};

// Widens [a, b] outward to multiples of the nice step of the span narrowed
// by a thousandth at each end, so a limit that lies on a nice value already
// adds no extra step: (0, 2100) gives 0 .. 2500 in 5 steps of 500. A span
// that is not positive and finite gives one step of 1 from floor(a) (from 0
// when a is not finite).
NiceRange computeNiceRange(double a, double b);
