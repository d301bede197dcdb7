// The contour label positions of each frame: a list in insertion order,
// kept apart from their drawing so that the level sets can drop them.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <memory>

struct Frame_s;

struct ContourLabel {
  double X = 0.0, Y = 0.0, Z = 0.0; // grid units (Z 0 in 2D)
  Boolean_t IsAligned = true;
  // The zone whose line an automatic label was placed on: the label shows
  // that zone's level there, whatever other zones lie at the point. -1 for
  // labels placed by hand or by macro, which show the first zone found.
  int32_t Zone = -1;
  std::unique_ptr<ContourLabel> Next;
};

// The head of Frame's label list (NULL for none).
ContourLabel *ContourLabelList(const Frame_s *Frame);
// Appends a label to the current frame's list (on a line of Zone, -1 for
// none); FALSE when out of memory.
Boolean_t AddContourLabel(double X, double Y, double Z, Boolean_t Aligned, int32_t Zone = -1);
// Unlinks and frees Node of the current frame's list; a node not in the
// list reports "Internal Error! Attempt to delete non-existent contour
// label".
void RemoveContourLabel(const ContourLabel *Node);
void FreeContourLabels(const Frame_s *Frame);
// Every frame's labels freed.
void FreeEveryContourLabel();
