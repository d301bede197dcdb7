// The one check of axis ranges and views: every road that changes an axis
// range or the view of a frame (the view operations, the mouse tools, the
// view exports, the axis style commands, 2D, XY, sketch and 3D frames) keeps
// only ranges that pass it, so that what is kept can be drawn, written into
// a layout or stylesheet and read back.
#pragma once

#include "engine/framecore/FrameCore.h"

#include <cstdint>
#include <memory>
#include <string>

// A range at all: finite bounds within +-1e150, the maximum above the
// minimum, and on a log axis both bounds positive and apart in log10, the
// space the axis is drawn in.
Boolean_t IsDrawableAxisRange(double Min, double Max, int32_t CoordScale);
// Ordered finite bounds within +-1e150 (a log range may still begin at or
// below 0, FixLogRange mends that) within the scale limits of DataLength
// (linear axes: 5e-14 to 5e14 times the data's length, and at least 1e-14
// of the larger bound's magnitude; log axes: 1e-100 to 1e100 times).
Boolean_t IsAxisRangeValid(double DataLength, double NewMin, double NewMax, int32_t CoordScale);
// Why IsAxisRangeValid refuses the range ("would be ...", "" when it takes it).
std::string AxisRangeValidity(double DataLength, double NewMin, double NewMax, int32_t CoordScale);
// Whether Axis may take Min..Max: drawable, and valid against its data's
// length (its own length when it has no data range); while a stylesheet or
// layout is read only drawable, since the file holds each range as the program accepted
// it, and a RANGEMIN moves the maximum provisionally until its RANGEMAX.
Boolean_t AxisRangeAcceptable(const AxisDetail_s &Axis, double Min, double Max);
// Why AxisRangeAcceptable refuses Min..Max, "" when it takes it: "the X-axis
// range would be ..." (Letter names the axis in the text).
std::string AxisRangeRefusal(const AxisDetail_s &Axis, char Letter, double Min, double Max);

// The ends of a zoom rectangle as its road was given them, for a side whose
// two ends were told apart (two macro numbers of different value, two
// pixels) but became one double: that side is narrower than any range that
// can be drawn, not empty. Each road that knows its ends holds one of these
// around its zoom; Range is the side as given ("4500000 to
// 4500000.0000000001", "2.5E-11 wide at 4500000"), "" for a side not given
// apart. They nest; the innermost holds.
class GivenZoomEnds {
public:
  GivenZoomEnds(std::string XRange, std::string YRange);
  ~GivenZoomEnds();
  GivenZoomEnds(const GivenZoomEnds &) = delete;
  GivenZoomEnds &operator=(const GivenZoomEnds &) = delete;

private:
  const GivenZoomEnds *Outer;
  std::string X, Y;
  friend std::string ZoomRectangleRefusal(double, double, double, double, Boolean_t);
};

// The one check of a zoom rectangle before the view is tried: "" when X1 <
// X2 and Y1 < Y2; "the zoom rectangle is empty (...)" when a side is
// crossed or has one end only as given; "the X-axis range would be ...,
// narrower than 1E-14 of its magnitude" (ThreeD: "the 3D view's X window")
// for a side whose ends were given apart (GivenZoomEnds) and are one double.
std::string ZoomRectangleRefusal(double X1, double Y1, double X2, double Y2, Boolean_t ThreeD);

// Why a side whose two ends were given apart (Given: "4500000 to
// 4500000.0000000001") but read as one double cannot be drawn: "the X-axis
// range would be <Given>, narrower than 1E-14 of its magnitude" (ThreeD:
// "the 3D view's X window would be ..."). The zoom and the axis dialog's
// range ends say it alike.
std::string OneNumberWideRefusal(char Letter, Boolean_t ThreeD, const std::string &Given);

// How two texts of decimal numbers (the C library's forms, without "inf"
// and "nan") compare as exact decimals: -1, 0 or 1, or 2 when either is no
// such number. "4500000" lies below "4500000.0000000001" though both read
// as one double.
int CompareDecimalTexts(const std::string &A, const std::string &B);

// Why the last change of a view was refused, for the message of the view
// operation that made it; "" when none was noted since the last clear.
// The checks below note it; the view operations read it.
void NoteViewRefusal(const std::string &Why);
const std::string &LastViewRefusal();
void ClearViewRefusal();

// What a change of a view is held to. A fit shows the data: its ranges need
// only be drawable (finite, within +-1e150, ordered, and on a linear axis
// at least 1e-14 of their magnitude wide), however wide they are against
// the data (the dependent-axis rule widens the other axis of data that are
// far wider one way than the other). Any other change must also keep each
// range it moves within the scale limits of its data, or at least no
// farther outside them than it was.
enum class ViewChange_e { Change, Fit };

// A change of the current frame's view that stands only when every axis
// range and eye window it moved passes the range check. Made before the
// change; Keep, after it and before anything is drawn or pushed, keeps the
// change (TRUE) or puts the view back whole as it was (FALSE): the ranges,
// grid areas, 3D view and view stacks of every mode, not the data ranges;
// the reason is noted (NoteViewRefusal).
class CheckedViewChange {
public:
  explicit CheckedViewChange(ViewChange_e Kind = ViewChange_e::Change);
  ~CheckedViewChange();
  CheckedViewChange(const CheckedViewChange &) = delete;
  CheckedViewChange &operator=(const CheckedViewChange &) = delete;
  Boolean_t Keep();

private:
  struct Saved_s;
  std::unique_ptr<Saved_s> Saved;
  ViewChange_e Kind;
};

