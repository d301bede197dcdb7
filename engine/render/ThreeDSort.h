// The 3D depth sort: the nodes as the view draws them (zone work arrays 0
// to 2: plot X and Y, after the perspective division in a perspective
// view, and the eye depth), eye-space vectors and node lighting of the
// zones of a 3D frame (zone work arrays 3..6), and the sort
// heap of the frame's items (cells or faces, vector points, node objects
// and 3D line-geometry segments) ordered by depth, nearest first, with the
// refinement passes that settle overlapping faces and lift node objects in
// front of the faces around them. The 3D item drawer (ThreeDItems.h) paints
// the heap from its end; point location reads it through the field view.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/data/FieldView.h"

#include <cstdint>
#include <vector>

struct Frame_s;
struct GeomRecord_s;

enum SortItemKind_e : uint8_t {
  SortItem_Cell = 1,
  SortItem_Vector = 2,
  SortItem_NodeObject = 3,
  SortItem_GeomSegment = 4
};

enum SortCellCode_e : uint8_t {
  SortCell_IFace = 0,
  SortCell_JFace = 1,
  SortCell_KFace = 2,
  SortCell_BlankedFacePlanes = 7,
  SortCell_Volume = 8,
  SortCell_FEElement = 9
};

struct ThreeDSortItem {
  float Depth;      // eye depth less the heap's DepthBase, larger is farther
  int32_t Index;    // cell base node or element, node, or first point of a segment
  uint8_t Kind;     // SortItemKind_e
  uint8_t CellCode; // SortCellCode_e (cells and vectors)
  int16_t Zone;
  union {
    float HalfDepth; // cells: half the depth range
    uint32_t Geom;   // segments: the geometry's place in ThreeDSortState_s::Geoms
  };
};
static_assert(sizeof(ThreeDSortItem) == 16, "sort items are small fixed records");

// What the sort keeps per frame.
struct ThreeDSortState_s {
  std::vector<ThreeDSortItem> Heap; // ThreeDSortHeap; its size is ThreeDSortCount
  // The items keep their depths in single precision, measured from here:
  // 0 unless the data lie so far from the eye against their depth range
  // that a float would round them together (see FillAndSortThreeDHeap).
  double DepthBase = 0.0;
  // An item's eye depth.
  double DepthOf(const ThreeDSortItem &Item) const { return DepthBase + Item.Depth; }
  double EyeDepthMin = 0.0, EyeDepthMax = 0.0;
  // The eye X and Y extents of the nodes (point location's window).
  double EyeXMin = 0.0, EyeXMax = 0.0, EyeYMin = 0.0, EyeYMax = 0.0;
  std::vector<const GeomRecord_s *> Geoms;
  // Cells only, in heap order, for point location; rebuilt on demand.
  std::vector<SortItem_s> LocateList;
  Boolean_t LocateListStale = true;
};

// The sort state of Frame (made on first use).
ThreeDSortState_s &ThreeDSortOf(const Frame_s *Frame);
// Frees the sort state kept for Frame (the frame is going).
void ForgetThreeDSort(const Frame_s *Frame);
int32_t ThreeDSortCount(const Frame_s *Frame);

// Brings CurFrame's work arrays up to date and rebuilds its heap when
// ThreeDSortNeeded is set; FALSE outside 3D frames (nothing touched) and
// after "Cannot allocate space for 3d sort heap".
Boolean_t PerformThreeDSort();
Boolean_t UpdateThreeDScratch();
void ComputeEyeCoordinates();
void ComputeEyeVectors();
Boolean_t AllocThreeDSortHeap();
void FillAndSortThreeDHeap();
// Ascending by Depth over Heap[Lo..Hi].
void QuickSortHeap(ThreeDSortItem *Heap, int32_t Lo, int32_t Hi);
// SORTMODE 2 and up: windows of 6 SORTMODE + 1 items from the top down.
void RunOverlapPasses(int32_t SortMode);
// TRUE when item A (nearer in the order) lies behind item B.
Boolean_t CompareOverlappingItems(const ThreeDSortItem &A, const ThreeDSortItem &B);
void ShiftNodeObjects();
// Light-source shading values of Zone into work array 6: each node the
// mean light intensity of the faces around it.
void ComputeNodeLighting(int32_t Zone);

// The field view of the plots: the frame's blanking, and the sort list and
// eye transform of this module; installed by InstallPlotRendering.
void InstallPlotFieldView();
// Every frame's sort state freed (tests, shut-down).
void ResetThreeDSort();
