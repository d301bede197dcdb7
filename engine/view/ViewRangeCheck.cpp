// The range check of axes and views (see ViewRangeCheck.h).
#include "engine/view/ViewRangeCheck.h"

#include "engine/frame/FrameStack.h"
#include "engine/frame/Transform.h"
#include "engine/style/StyleCommandSupport.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// COORDSCALE = LOG.
constexpr int32_t LogCoordScale = 1;

// The text is cut at 159 characters. A Format with a single conversion leaves B unread, which C
// allows for surplus arguments.
std::string Text(const char *Format, double A, double B = 0.0) {
  char text[160];
  std::snprintf(text, sizeof text, Format, A, B);
  return text;
}

// V in as few digits as read back to it, its whole part written out
// (500000, not 5E+05).
std::string Shortest(double V) {
  return os::RoundTripText(V, os::NumberCase::Upper);
}

std::string RangeText(double Min, double Max) {
  return Shortest(Min) + " to " + Shortest(Max);
}

// Why Min..Max cannot be drawn on an axis of CoordScale ("would be ...", or
// "" when it can). With Magnitude, a linear range narrower than 1e-14 of its
// magnitude, which holds too few distinct doubles to draw, is refused too.
std::string UndrawableReason(double Min, double Max, int32_t CoordScale, Boolean_t Magnitude) {
  const std::string range = RangeText(Min, Max);
  // Tested first so that a NaN or infinite bound gets this reason; a NaN would also fail Min < Max
  // below and be called empty.
  if (!std::isfinite(Min) || !std::isfinite(Max) || std::fabs(Min) > 1e150 ||
      std::fabs(Max) > 1e150)
    return "would be " + range + ", outside -1E+150 to 1E+150";
  if (!(Min < Max))
    return "would be empty (" + range + ")";
  if (CoordScale == LogCoordScale) {
    if (!(Min > 0))
      return "would be " + range + ", not positive on a logarithmic axis";
    // Two distinct doubles can round to the same log10, as 1e100 and the next double above it do,
    // which leaves the axis no length.
    if (!(std::log10(Min) < std::log10(Max)))
      return "would be " + range + ", too narrow to draw on a logarithmic axis";
    return "";
  }
  // At 4500000 doubles lie about 9.3E-10 apart and the least width taken is 4.5E-8, some 48 steps.
  // The divisor cannot be 0, since Min < Max rules out two zero bounds.
  if (Magnitude && (Max - Min) / std::max(std::fabs(Min), std::fabs(Max)) < 1e-14)
    return "would be " + range + ", narrower than 1E-14 of its magnitude";
  return "";
}

// Length over DataLength, the measure of the scale limits.
double ScaleOf(double DataLength, double Min, double Max) {
  // With data 2 long, a range of 0 to 10 measures 5. Data of no length would divide by 0, so the
  // plain width is measured instead.
  return DataLength != 0 ? (Max - Min) / DataLength : Max - Min;
}

// Why Min..Max lies outside the scale limits of data DataLength long ("" when
// it does not).
std::string ScaleLimitReason(double DataLength, double Min, double Max, int32_t CoordScale) {
  const double g = ScaleOf(DataLength, Min, Max);
  const Boolean_t log = CoordScale == LogCoordScale;
  // A range exactly on a limit passes. With data 10 long, 0 to 1E-13 measures 1E-14: refused on a
  // linear axis as narrower than 5E-14 times the data, taken on a log axis.
  const double low = log ? 1e-100 : 5e-14, high = log ? 1e100 : 5e14;
  if (g >= low && g <= high)
    return "";
  return "would be " + RangeText(Min, Max) +
         Text(g < low ? ", narrower than %G" : ", wider than %G", g < low ? low : high) +
         Text(" times the width of its data (%G)", DataLength);
}

// The data length an axis's range is measured against: its data's, or its
// own before it has data.
double DataLengthOf(const AxisDetail_s &Axis, double Min, double Max) {
  // Measured against itself, a range gives a ratio of 1 in ScaleOf, so the scale limits refuse
  // nothing until the axis has data.
  return Axis.DataMax > Axis.DataMin ? Axis.DataMax - Axis.DataMin : Max - Min;
}

std::string LastRefusal;

} // namespace

// The first reason noted stays until ClearViewRefusal: after "a" and then "b", LastViewRefusal
// returns "a". A reason left from an earlier change would therefore hide a new one.
void NoteViewRefusal(const std::string &Why) {
  if (LastRefusal.empty())
    LastRefusal = Why;
}

// This is a reference to the live string, so text needed after ClearViewRefusal must be copied
// first.
const std::string &LastViewRefusal() {
  return LastRefusal;
}

void ClearViewRefusal() {
  LastRefusal.clear();
}

namespace {

// A decimal number's text taken apart: its sign (0 for zero), its
// significant digits without leading or trailing zeros, and the exponent
// of the point before the first of them.
struct Decimal_s {
  int Sign = 0;
  std::string Digits;
  // "4500000" has digits "45" and exponent 7 (0.45 times 10 to the 7th); "0.0012" has digits "12"
  // and exponent -2.
  long Exponent = 0;
};

// Out is written only once the whole text has proved to be a number, so on FALSE it keeps what it
// held. Leftover characters, as in "12x" or after a second point, make it fail.
Boolean_t ParseDecimal(const std::string &Text, Decimal_s *Out) {
  size_t at = 0;
  const auto blank = [&](size_t i) { return i < Text.size() && std::isspace(static_cast<unsigned char>(Text[i])); };
  const auto digit = [&](size_t i) { return i < Text.size() && std::isdigit(static_cast<unsigned char>(Text[i])); };
  while (blank(at))
    at++;
  int sign = 1;
  if (at < Text.size() && (Text[at] == '+' || Text[at] == '-'))
    sign = Text[at++] == '-' ? -1 : 1;
  std::string digits;
  long pointAt = 0; // digits before the point
  Boolean_t any = false, point = false;
  for (; digit(at) || (at < Text.size() && Text[at] == '.' && !point); at++) {
    if (Text[at] == '.') {
      point = true;
      continue;
    }
    any = true;
    // Leading zeros are not stored, but each one after the point lowers the exponent by one, so
    // 0.0012 and 1.2E-3 end with the same digits and exponent.
    if (digits.empty() && Text[at] == '0') {
      if (point)
        pointAt--;
      continue;
    }
    digits += Text[at];
    if (!point)
      pointAt++;
  }
  if (!any)
    return false;
  long exponent = 0;
  if (at < Text.size() && (Text[at] == 'e' || Text[at] == 'E')) {
    size_t e = at + 1;
    int esign = 1;
    if (e < Text.size() && (Text[e] == '+' || Text[e] == '-'))
      esign = Text[e++] == '-' ? -1 : 1;
    if (!digit(e))
      return false;
    // The cap keeps the multiplication by ten from overflowing, however many digits the exponent
    // has.
    for (; digit(e); e++)
      exponent = std::min(exponent * 10 + (Text[e] - '0'), 100000L);
    exponent *= esign;
    at = e;
  }
  while (blank(at))
    at++;
  if (at != Text.size())
    return false;
  while (!digits.empty() && digits.back() == '0')
    digits.pop_back();
  // Zero loses its sign and exponent, so "-0" and "0.00E5" compare equal.
  Out->Sign = digits.empty() ? 0 : sign;
  Out->Digits = digits;
  Out->Exponent = digits.empty() ? 0 : pointAt + exponent;
  return true;
}

std::string ThreeDOrAxis(char Letter, Boolean_t ThreeD) {
  return ThreeD ? std::string("the 3D view's ") + Letter + " window"
                : std::string("the ") + Letter + "-axis range";
}

// Head of the chain of live GivenZoomEnds, linked through Outer; null when there is none.
const GivenZoomEnds *InnermostZoomEnds = nullptr;

} // namespace

int CompareDecimalTexts(const std::string &A, const std::string &B) {
  Decimal_s a, b;
  if (!ParseDecimal(A, &a) || !ParseDecimal(B, &b))
    return 2;
  if (a.Sign != b.Sign)
    return a.Sign < b.Sign ? -1 : 1;
  if (a.Sign == 0)
    return 0;
  int magnitude = 0;
  // The first stored digit is never 0, so the larger exponent means the larger magnitude whatever
  // the digits: 1000 has exponent 4, 999 has 3.
  if (a.Exponent != b.Exponent) {
    magnitude = a.Exponent < b.Exponent ? -1 : 1;
  } else {
    const size_t n = std::max(a.Digits.size(), b.Digits.size());
    // At equal length, text order is numeric order: "45" padded to 17 digits lies below
    // "45000000000000001", which tells 4500000 from 4500000.0000000001.
    a.Digits.resize(n, '0');
    b.Digits.resize(n, '0');
    const int c = a.Digits.compare(b.Digits);
    magnitude = c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  // The order of magnitudes turns round for negative numbers: -2 against -1 gives 1 times -1, so
  // -1.
  return a.Sign * magnitude;
}

GivenZoomEnds::GivenZoomEnds(std::string XRange, std::string YRange)
    : Outer(InnermostZoomEnds), X(std::move(XRange)), Y(std::move(YRange)) {
  // Objects must be destroyed in the reverse order of their making, as locals are, because the
  // destructor puts Outer back without checking that it was the innermost.
  InnermostZoomEnds = this;
}

GivenZoomEnds::~GivenZoomEnds() {
  InnermostZoomEnds = Outer;
}

std::string ZoomRectangleRefusal(double X1, double Y1, double X2, double Y2, Boolean_t ThreeD) {
  const std::string none;
  const std::string &givenX = InnermostZoomEnds ? InnermostZoomEnds->X : none;
  const std::string &givenY = InnermostZoomEnds ? InnermostZoomEnds->Y : none;
  // Ends given apart that became one double make a side too narrow to draw.
  const Boolean_t xOne = X1 == X2 && !givenX.empty(), yOne = Y1 == Y2 && !givenY.empty();
  // Both sides are tested for emptiness before either is called too narrow: X from 5 to 5 with its
  // ends given apart, and Y from 3 to 2, is reported as empty. A NaN end lands here too.
  if (!((X1 < X2 || xOne) && (Y1 < Y2 || yOne)))
    return "the zoom rectangle is empty (X1 must lie below X2, and Y1 below Y2)";
  if (xOne)
    return OneNumberWideRefusal('X', ThreeD, givenX);
  if (yOne)
    return OneNumberWideRefusal('Y', ThreeD, givenY);
  return "";
}

std::string OneNumberWideRefusal(char Letter, Boolean_t ThreeD, const std::string &Given) {
  return ThreeDOrAxis(Letter, ThreeD) + " would be " + Given +
         ", narrower than 1E-14 of its magnitude";
}

// These are the conditions of UndrawableReason without Magnitude, tested without building a text;
// a change to the bounds belongs in both.
Boolean_t IsDrawableAxisRange(double Min, double Max, int32_t CoordScale) {
  if (!std::isfinite(Min) || !std::isfinite(Max) || std::fabs(Min) > 1e150 ||
      std::fabs(Max) > 1e150 || !(Min < Max))
    return false;
  return CoordScale != LogCoordScale || (Min > 0 && std::log10(Min) < std::log10(Max));
}

std::string AxisRangeValidity(double DataLength, double NewMin, double NewMax, int32_t CoordScale) {
  // Scale 0 keeps the logarithmic tests off, so a log range of 0 to 100 gets past this step and is
  // then held to the log scale limits.
  const std::string why = UndrawableReason(NewMin, NewMax, 0, CoordScale != LogCoordScale);
  return why.empty() ? ScaleLimitReason(DataLength, NewMin, NewMax, CoordScale) : why;
}

Boolean_t IsAxisRangeValid(double DataLength, double NewMin, double NewMax, int32_t CoordScale) {
  return AxisRangeValidity(DataLength, NewMin, NewMax, CoordScale).empty();
}

std::string AxisRangeRefusal(const AxisDetail_s &Axis, char Letter, double Min, double Max) {
  // While such a file is read, both the magnitude test and the scale limits are dropped. The
  // axis's own scale is passed on, so a log range of 0 to 100 is refused here either way.
  const Boolean_t restricted = ReadingRestrictedFile();
  std::string why = UndrawableReason(Min, Max, Axis.CoordScale, !restricted);
  if (why.empty() && !restricted)
    why = ScaleLimitReason(DataLengthOf(Axis, Min, Max), Min, Max, Axis.CoordScale);
  return why.empty() ? why : std::string("the ") + Letter + "-axis range " + why;
}

// The letter goes only into a text that is thrown away, so 'X' serves for the other axes too.
Boolean_t AxisRangeAcceptable(const AxisDetail_s &Axis, double Min, double Max) {
  return AxisRangeRefusal(Axis, 'X', Min, Max).empty();
}

namespace {

// Why a range that a change of the view moved from OldMin..OldMax to
// Min..Max may not stand ("" when it may), DataLength being the width of
// what it shows.
std::string MovedRangeReason(double Min, double Max, double OldMin, double OldMax,
                             double DataLength, int32_t CoordScale, ViewChange_e Kind) {
  if (ReadingRestrictedFile())
    return UndrawableReason(Min, Max, CoordScale, false);
  std::string why = UndrawableReason(Min, Max, CoordScale, true);
  if (!why.empty() || Kind == ViewChange_e::Fit)
    return why;
  why = ScaleLimitReason(DataLength, Min, Max, CoordScale);
  if (why.empty())
    return why;
  // Outside the limits already: a change that goes no farther out stands
  // (a view widened for its dependent axis can still be moved).
  const double g = ScaleOf(DataLength, Min, Max), before = ScaleOf(DataLength, OldMin, OldMax);
  // With data 1 long on a linear axis, a view already 8E14 wide may become 7E14 wide but not 9E14.
  // Below the lower limit the comparison turns round: the range may stay or widen.
  const Boolean_t narrow = g < (CoordScale == LogCoordScale ? 1e-100 : 5e-14);
  return (narrow ? before <= g : before >= g) ? "" : why;
}

// Saved_s::Blocks is filled and read back by the same index, so slot i of both must mean the same
// block.
AxisBlock_s Frame_s::*const ViewBlocks[] = {&Frame_s::ThreeDAxes, &Frame_s::TwoDAxes,
                                            &Frame_s::XYAxes, &Frame_s::SketchAxes};
constexpr int NumViewBlocks = 4;

// The axis details of a block: the X axes, the Y axes, the Z axis.
constexpr int NumBlockDetails = 2 * MaxXYAxes + 1;
// Slots 0 to 4 are the X axes, 5 to 9 the Y axes and 10 the Z axis, the order Keep's letters
// follow. The pointers lead into Block itself, so writing through them changes it.
std::array<AxisDetail_s *, NumBlockDetails> Details(AxisBlock_s &Block) {
  std::array<AxisDetail_s *, NumBlockDetails> details{};
  for (int n = 0; n < MaxXYAxes; n++) {
    details[n] = &Block.XDetail[n];
    details[MaxXYAxes + n] = &Block.YDetail[n];
  }
  details[2 * MaxXYAxes] = &Block.ZDetail;
  return details;
}

} // namespace

struct CheckedViewChange::Saved_s {
  Frame_s *Frame = nullptr;
  AxisBlock_s Blocks[NumViewBlocks];
  GlobalThreeD_s ThreeD;
  XYView XYStack[ViewStackSize];
  TwoDView TwoDStack[ViewStackSize];
  SketchView SketchStack[ViewStackSize];
  ThreeDView ThreeDStack[ViewStackSize];
};

// Without a current frame Saved stays null, and Keep then returns TRUE with nothing checked.
CheckedViewChange::CheckedViewChange(ViewChange_e Kind) : Kind(Kind) {
  if (!CurFrame)
    return;
  Saved = std::make_unique<Saved_s>();
  Frame_s &f = *CurFrame;
  Saved->Frame = &f;
  for (int i = 0; i < NumViewBlocks; i++)
    Saved->Blocks[i] = f.*ViewBlocks[i];
  Saved->ThreeD = f.GlobalThreeD;
  std::copy(f.XYViewStack, f.XYViewStack + ViewStackSize, Saved->XYStack);
  std::copy(f.TwoDViewStack, f.TwoDViewStack + ViewStackSize, Saved->TwoDStack);
  std::copy(f.SketchViewStack, f.SketchViewStack + ViewStackSize, Saved->SketchStack);
  std::copy(f.ThreeDViewStack, f.ThreeDViewStack + ViewStackSize, Saved->ThreeDStack);
}

// Defined here because unique_ptr needs the complete Saved_s to delete it. Nothing is put back on
// destruction: a change whose Keep was not called stands.
CheckedViewChange::~CheckedViewChange() = default;

Boolean_t CheckedViewChange::Keep() {
  // If another frame has become current, the copies do not belong to it, so nothing is compared or
  // put back.
  if (!Saved || Saved->Frame != CurFrame)
    return true;
  Frame_s &f = *CurFrame;
  std::string why;
  const char letters[NumBlockDetails] = {'X', 'X', 'X', 'X', 'X', 'Y', 'Y', 'Y', 'Y', 'Y', 'Z'};
  static_assert(NumBlockDetails == 11, "five X axes, five Y axes, one Z axis");
  for (int i = 0; i < NumViewBlocks && why.empty(); i++) {
    const auto now = Details(f.*ViewBlocks[i]), before = Details(Saved->Blocks[i]);
    for (int n = 0; n < NumBlockDetails && why.empty(); n++) {
      const AxisDetail_s &d = *now[n], &old = *before[n];
      // A range left alone is skipped, so one already outside the limits does not block a change
      // made elsewhere.
      if (d.RangeMin == old.RangeMin && d.RangeMax == old.RangeMax)
        continue;
      why = MovedRangeReason(d.RangeMin, d.RangeMax, old.RangeMin, old.RangeMax,
                             DataLengthOf(d, d.RangeMin, d.RangeMax), d.CoordScale, Kind);
      if (!why.empty())
        why = std::string("the ") + letters[n] + "-axis range " + why;
    }
  }
  const GlobalThreeD_s &g = f.GlobalThreeD, &old = Saved->ThreeD;
  // Does nothing once a reason is found, so an axis range is named before an eye window, and X
  // before Y. The windows are held to the linear limits.
  const auto eye = [&](char Letter, double Min, double Max, double OldMin, double OldMax,
                       double DataMin, double DataMax) {
    if (!why.empty() || (Min == OldMin && Max == OldMax))
      return;
    why = MovedRangeReason(Min, Max, OldMin, OldMax,
                           DataMax > DataMin ? DataMax - DataMin : Max - Min, 0, Kind);
    if (!why.empty())
      why = std::string("the 3D view's ") + Letter + " window " + why;
  };
  eye('X', g.TransformMin.X, g.TransformMax.X, old.TransformMin.X, old.TransformMax.X,
      f.ThreeDDataMin.X, f.ThreeDDataMax.X);
  eye('Y', g.TransformMin.Y, g.TransformMax.Y, old.TransformMin.Y, old.TransformMax.Y,
      f.ThreeDDataMin.Y, f.ThreeDDataMax.Y);
  const Boolean_t valid = why.empty();
  if (valid)
    return true;
  // Back as it was; the data ranges found meanwhile stay.
  for (int i = 0; i < NumViewBlocks; i++) {
    const auto now = Details(f.*ViewBlocks[i]), before = Details(Saved->Blocks[i]);
    for (int n = 0; n < NumBlockDetails; n++) {
      // The new data ranges go into the saved block first; the assignment of the whole block below
      // would otherwise overwrite them with the old ones.
      before[n]->DataMin = now[n]->DataMin;
      before[n]->DataMax = now[n]->DataMax;
    }
    f.*ViewBlocks[i] = Saved->Blocks[i];
  }
  f.GlobalThreeD = Saved->ThreeD;
  std::copy(Saved->XYStack, Saved->XYStack + ViewStackSize, f.XYViewStack);
  std::copy(Saved->TwoDStack, Saved->TwoDStack + ViewStackSize, f.TwoDViewStack);
  std::copy(Saved->SketchStack, Saved->SketchStack + ViewStackSize, f.SketchViewStack);
  std::copy(Saved->ThreeDStack, Saved->ThreeDStack + ViewStackSize, f.ThreeDViewStack);
  // Comes after the ranges and the 3D view are back, so that the transform is not set up from the
  // refused ones.
  SetupFrameTransform();
  NoteViewRefusal(why);
  return false;
}

