// Where tick labels may stand: each label is a box of four corners in
// drawing units (a text turned with its angle), and a drawing of the axes
// keeps the boxes of the labels it placed and the lines they must leave
// clear. A label whose box overlaps a placed label of another axis, or
// covers a kept line, is not drawn: no label hides another or an axis
// line, and none is read together with its neighbour as another number.
#pragma once

#include "engine/framecore/FrameCore.h"

#include <string>
#include <vector>

// What labels of two axes keep between their lines of text, in label
// heights.
constexpr double LabelLineGap = 0.25;

struct LabelBox_s {
  double X[4] = {0, 0, 0, 0}, Y[4] = {0, 0, 0, 0};
};

// The box of Text drawn with Height (drawing units) and Font at Angle from
// its Anchor at (X, Y), as the text drawer measures it.
LabelBox_s MeasureLabelBox(const std::string &Text, double Height, int32_t Font, double Angle,
                           int32_t Anchor, double LineSpacing, double X, double Y);
LabelBox_s MovedLabelBox(const LabelBox_s &Box, double DX, double DY);

// Whether two boxes share more than a touch (Slack drawing units of
// overlap are forgiven); whether a box is crossed by the segment from
// (X1, Y1) to (X2, Y2).
Boolean_t LabelBoxesOverlap(const LabelBox_s &A, const LabelBox_s &B, double Slack);
Boolean_t LabelBoxCrossesLine(const LabelBox_s &Box, double X1, double Y1, double X2, double Y2,
                              double Slack);

// What neighbouring labels of one axis keep between them along their line
// of text, in label heights: a space, so that two numbers never read as one.
constexpr double LabelSpaceGap = 0.5;

// Every how many labels of one axis are drawn so that each stands Gap
// drawing units or more from the next along its line of text: 1 when all
// do, else the least step that parts them. Counts numbers the labels (a
// label is drawn when its count is a multiple of the step).
int32_t LabelThinningStep(const std::vector<LabelBox_s> &Boxes, const std::vector<int32_t> &Counts,
                          double Gap);

// The labels of one drawing of a frame's axes, by the axis each belongs
// to, and the lines they keep clear.
class PlacedLabels_s {
public:
  void Clear(const void *Owner);
  const void *Owner() const { return OwnerOf; }
  // A box edge the labels keep clear, drawn Width drawing units thick.
  void AddLine(double X1, double Y1, double X2, double Y2, double Width = 0.0);
  // A tick mark, Width thick: titles keep clear of it (labels stand at
  // their ticks).
  void AddTick(double X1, double Y1, double X2, double Y2, double Width);
  // Whether Box is clear of every kept line (Slack drawing units of
  // overlap forgiven) and of the labels of the other axes (Axis: any number
  // that tells the axes apart), with Gap drawing units between their lines
  // of text: a label standing over another reads apart from it, as lines
  // of a text do.
  Boolean_t IsClear(const LabelBox_s &Box, int32_t Axis, double Slack, double Gap) const;
  // Whether Box keeps Gap drawing units from the ink of every kept line
  // and tick mark (their thickness counted): where a title may stand.
  Boolean_t IsClearOfMarks(const LabelBox_s &Box, double Gap) const;
  void Add(const LabelBox_s &Box, int32_t Axis);
  // Whether Box comes within Gap of a placed label of any axis but Except.
  Boolean_t OverlapsLabel(const LabelBox_s &Box, double Gap, int32_t Except) const;

private:
  struct Line_s {
    double X1, Y1, X2, Y2;
    double Width = 0.0;
  };
  struct Placed_s {
    LabelBox_s Box;
    int32_t Axis;
  };
  const void *OwnerOf = nullptr;
  std::vector<Line_s> Lines, Ticks;
  std::vector<Placed_s> Labels;
};
