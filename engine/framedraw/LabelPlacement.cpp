// Boxes of tick labels and their overlaps (see LabelPlacement.h).
#include "engine/framedraw/LabelPlacement.h"

#include "engine/text/TextDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

// Two convex outlines (Na and Nb corners; a segment is an outline of two)
// overlap by more than Slack along every axis that could part them.
Boolean_t OutlinesOverlap(const double *AX, const double *AY, int32_t Na, const double *BX,
                          const double *BY, int32_t Nb, double Slack) {
  // Separating-axis test: the first pass tries the edge normals of A, the second those of B. One
  // axis along which the outlines lie apart settles it, so true is reached only after every usable
  // normal has failed to part them.
  for (int32_t pass = 0; pass < 2; pass++) {
    const double *px = pass == 0 ? AX : BX, *py = pass == 0 ? AY : BY;
    const int32_t n = pass == 0 ? Na : Nb;
    for (int32_t i = 0; i < n; i++) {
      const int32_t j = (i + 1) % n;
      const double nx = -(py[j] - py[i]), ny = px[j] - px[i];
      const double length = std::hypot(nx, ny);
      // Skips an edge of no length, which has no normal and would divide by zero below.
      if (!(length > 0))
        continue;
      double aLo = 1e300, aHi = -1e300, bLo = 1e300, bHi = -1e300;
      for (int32_t k = 0; k < Na; k++) {
        // Dividing by the length makes d a distance in drawing units, so that it can be compared
        // with Slack.
        const double d = (AX[k] * nx + AY[k] * ny) / length;
        aLo = std::min(aLo, d), aHi = std::max(aHi, d);
      }
      for (int32_t k = 0; k < Nb; k++) {
        const double d = (BX[k] * nx + BY[k] * ny) / length;
        bLo = std::min(bLo, d), bHi = std::max(bHi, d);
      }
      // Spans 0 to 10 and 9.5 to 20 share 0.5: an overlap with Slack 0, apart with Slack 0.5. A
      // negative Slack asks for a distance instead: with -1, spans less than 1 apart still count
      // as overlapping.
      if (std::min(aHi, bHi) - std::max(aLo, bLo) <= Slack)
        return false;
    }
  }
  return true;
}

} // namespace

LabelBox_s MeasureLabelBox(const std::string &Text, double Height, int32_t Font, double Angle,
                           int32_t Anchor, double LineSpacing, double X, double Y) {
  LabelBox_s box;
  TextBox_s none;
  none.BoxType = TextBox_None;
  int32_t lines = 0;
  ComputeTextBox(Text.c_str(), Height, Font, Angle, none, Anchor, LineSpacing, X, Y, box.X, box.Y,
                 &lines);
  return box;
}

LabelBox_s MovedLabelBox(const LabelBox_s &Box, double DX, double DY) {
  LabelBox_s moved = Box;
  for (int32_t i = 0; i < 4; i++)
    moved.X[i] += DX, moved.Y[i] += DY;
  return moved;
}

Boolean_t LabelBoxesOverlap(const LabelBox_s &A, const LabelBox_s &B, double Slack) {
  return OutlinesOverlap(A.X, A.Y, 4, B.X, B.Y, 4, Slack);
}

Boolean_t LabelBoxCrossesLine(const LabelBox_s &Box, double X1, double Y1, double X2, double Y2,
                              double Slack) {
  // Along the box's two sides the segment must reach more than Slack into
  // it; across the segment (where it is a point) the box must lie on both
  // sides of it by more than Slack.
  const double x[2] = {X1, X2}, y[2] = {Y1, Y2};
  const double axes[3][2] = {{Box.X[1] - Box.X[0], Box.Y[1] - Box.Y[0]},
                             {Box.X[2] - Box.X[1], Box.Y[2] - Box.Y[1]},
                             {-(Y2 - Y1), X2 - X1}};
  for (int32_t a = 0; a < 3; a++) {
    const double length = std::hypot(axes[a][0], axes[a][1]);
    // A segment of no length has no third axis and is judged along the box's sides alone.
    if (!(length > 0))
      continue;
    const double ux = axes[a][0] / length, uy = axes[a][1] / length;
    double bLo = 1e300, bHi = -1e300, sLo = 1e300, sHi = -1e300;
    for (int32_t k = 0; k < 4; k++) {
      const double d = Box.X[k] * ux + Box.Y[k] * uy;
      bLo = std::min(bLo, d), bHi = std::max(bHi, d);
    }
    for (int32_t k = 0; k < 2; k++) {
      const double d = x[k] * ux + y[k] * uy;
      sLo = std::min(sLo, d), sHi = std::max(sHi, d);
    }
    // Across itself the segment has no width, so a shared span would come out as 0 at most; its
    // position is compared with the box's ends instead. With a box from 0 to 10 and Slack -2, a
    // line at 11 still counts as crossing, one at 12 does not.
    if (a == 2 ? !(sLo > bLo + Slack && sLo < bHi - Slack)
               : std::min(bHi, sHi) - std::max(bLo, sLo) <= Slack)
      return false;
  }
  return true;
}

namespace {

// The box grown by Gap on both sides across its line of text, or along
// it (its corners run along the base line first, then up).
LabelBox_s Grown(const LabelBox_s &Box, double Gap, Boolean_t Along) {
  // Corner 1 lies along the base line from corner 0, corner 3 up from it.
  const int32_t to = Along ? 1 : 3;
  const double ux = Box.X[to] - Box.X[0], uy = Box.Y[to] - Box.Y[0];
  const double length = std::hypot(ux, uy);
  if (!(length > 0) || Gap == 0)
    return Box;
  const double dx = Gap * ux / length, dy = Gap * uy / length;
  LabelBox_s grown = Box;
  for (int32_t i = 0; i < 4; i++) {
    // The side holding corner 0 moves back and the opposite one forward, each by Gap: a width from
    // 0 to 10 with Gap 2 becomes -2 to 12.
    const double side = (Along ? i == 0 || i == 3 : i < 2) ? -1.0 : 1.0;
    grown.X[i] += side * dx, grown.Y[i] += side * dy;
  }
  return grown;
}

LabelBox_s GrownAcrossItsLine(const LabelBox_s &Box, double Gap) {
  return Grown(Box, Gap, false);
}

LabelBox_s GrownAlongItsLine(const LabelBox_s &Box, double Gap) {
  return Grown(Box, Gap, true);
}

} // namespace

int32_t LabelThinningStep(const std::vector<LabelBox_s> &Boxes, const std::vector<int32_t> &Counts,
                          double Gap) {
  const auto kept = [](int32_t Count, int32_t Step) { return Count % Step == 0; };
  // Each box takes half of Gap at both ends, so two grown neighbours overlap just when less than
  // Gap parts them. With Gap 4, ends at 10 and 13 grow to 12 and 11 and collide; 10 and 14 only
  // touch.
  std::vector<LabelBox_s> grown;
  for (const LabelBox_s &box : Boxes)
    grown.push_back(GrownAlongItsLine(box, Gap / 2));
  int32_t step = 1;
  // The step equal to the number of boxes is returned untested; among consecutive counts it keeps
  // a single label. No boxes or one box give 1.
  for (; step < int32_t(Boxes.size()); step++) {
    Boolean_t apart = true;
    for (size_t a = 0; a < Boxes.size() && apart; a++)
      for (size_t b = a + 1; b < Boxes.size() && apart; b++)
        if (kept(Counts[a], step) && kept(Counts[b], step) &&
            LabelBoxesOverlap(grown[a], grown[b], 0.0))
          apart = false;
    if (apart)
      break;
  }
  return step;
}

// Owner is only kept for comparison. The 3D box gathers its lines anew when it differs from the
// current frame, so clearing with a null owner forces that.
void PlacedLabels_s::Clear(const void *Owner) {
  OwnerOf = Owner;
  Lines.clear();
  Ticks.clear();
  Labels.clear();
}

void PlacedLabels_s::AddLine(double X1, double Y1, double X2, double Y2, double Width) {
  Lines.push_back({X1, Y1, X2, Y2, std::fabs(Width)});
}

// Kept apart from Lines because IsClear must not reject a label for the ticks it stands at.
void PlacedLabels_s::AddTick(double X1, double Y1, double X2, double Y2, double Width) {
  Ticks.push_back({X1, Y1, X2, Y2, std::fabs(Width)});
}

Boolean_t PlacedLabels_s::IsClearOfMarks(const LabelBox_s &Box, double Gap) const {
  // The negative slack turns the crossing test into a distance test from the line's middle: Gap 1
  // and Width 0.5 ask for 1.25.
  for (const std::vector<Line_s> *marks : {&Lines, &Ticks})
    for (const Line_s &l : *marks)
      if (LabelBoxCrossesLine(Box, l.X1, l.Y1, l.X2, l.Y2, -(Gap + l.Width / 2)))
        return false;
  return true;
}


Boolean_t PlacedLabels_s::IsClear(const LabelBox_s &Box, int32_t Axis, double Slack,
                                  double Gap) const {
  for (const Line_s &l : Lines)
    if (LabelBoxCrossesLine(Box, l.X1, l.Y1, l.X2, l.Y2, Slack))
      return false;
  // Only one box of a pair is grown at a time, so the distance asked is Gap and not twice that.
  // Both are tried because labels at different angles grow in different directions.
  const LabelBox_s grown = GrownAcrossItsLine(Box, Gap);
  for (const Placed_s &p : Labels)
    if (p.Axis != Axis && (LabelBoxesOverlap(grown, p.Box, 0.0) ||
                           LabelBoxesOverlap(Box, GrownAcrossItsLine(p.Box, Gap), 0.0)))
      return false;
  return true;
}

Boolean_t PlacedLabels_s::OverlapsLabel(const LabelBox_s &Box, double Gap, int32_t Except) const {
  const LabelBox_s grown = GrownAlongItsLine(GrownAcrossItsLine(Box, Gap), Gap);
  for (const Placed_s &p : Labels)
    if (p.Axis != Except && LabelBoxesOverlap(grown, p.Box, 0.0))
      return true;
  return false;
}

// Adds without testing, so callers check first; whatever is placed earlier takes precedence over
// later labels.
void PlacedLabels_s::Add(const LabelBox_s &Box, int32_t Axis) {
  Labels.push_back({Box, Axis});
}
