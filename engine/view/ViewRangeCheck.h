// The one check of axis ranges and views: every road that changes an axis
// range or the view of a frame (the view operations, the mouse tools, the
// view exports, the axis style commands, 2D, XY, sketch and 3D frames) keeps
// only ranges that pass it, so that what is kept can be drawn, written into
// a layout or stylesheet and read back.
#pragma once

#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <memory>

// A range at all: finite bounds within +-1e150, the maximum above the
// minimum, and on a log axis both bounds positive and apart in log10, the
// space the axis is drawn in.
Boolean_t IsDrawableAxisRange(double Min, double Max, int32_t CoordScale);
// Ordered finite bounds within +-1e150 (a log range may still begin at or
// below 0, FixLogRange mends that) within the scale limits of DataLength
// (linear axes: 5e-14 to 5e14 times the data's length, and at least 1e-14
// of the larger bound's magnitude; log axes: 1e-100 to 1e100 times).
Boolean_t IsAxisRangeValid(double DataLength, double NewMin, double NewMax, int32_t CoordScale);
// Whether Axis may take Min..Max: drawable, and valid against its data's
// length (its own length when it has no data range); while a stylesheet or
// layout is read only drawable, since the file holds each range as the program accepted
// it, and a RANGEMIN moves the maximum provisionally until its RANGEMAX.
Boolean_t AxisRangeAcceptable(const AxisDetail_s &Axis, double Min, double Max);

// A change of the current frame's view that stands only when every axis
// range and eye window it moved passes the range check. Made before the
// change; Keep, after it and before anything is drawn or pushed, keeps the
// change (TRUE) or puts the view back whole as it was (FALSE): the ranges,
// grid areas, 3D view and view stacks of every mode, not the data ranges.
class CheckedViewChange {
public:
  CheckedViewChange();
  ~CheckedViewChange();
  CheckedViewChange(const CheckedViewChange &) = delete;
  CheckedViewChange &operator=(const CheckedViewChange &) = delete;
  Boolean_t Keep();

private:
  struct Saved_s;
  std::unique_ptr<Saved_s> Saved;
};

