// The blanking test (see Blanking.h).
#include "engine/data/Blanking.h"

#include "engine/data/FieldView.h"
#include "engine/data/FrameAccess.h"
#include "engine/data/Lock.h"

#include <initializer_list>

namespace {

inline Boolean_t IsBlanked(const ValueBlankSettings_s &Settings, double Value) {
  return ValueIsBlanked(Settings.CutBelow, Settings.CutOff, Value);
}

// The corners of a cell, in the order they are tested; the count returned.
int32_t CellCorners(int32_t CellKind, int32_t Index, Boolean_t IsFE, int32_t Corners[8]) {
  // In a finite-element zone CurKMax serves as the number of nodes per element, so it is the
  // stride into the node list. At most 8 corners are written, the size of the array.
  if (IsFE) {
    const int32_t *nodes = GetNodeMapNodesPtr(CurNodeMap) + int64_t(Index) * CurKMax;
    for (int32_t n = 0; n < CurKMax && n < 8; ++n)
      Corners[n] = nodes[n];
    return CurKMax < 8 ? CurKMax : 8;
  }
  // A cell based on the last index of a direction (the add-on checks accept
  // every point) repeats that index instead of stepping out of the zone.
  const int32_t a = Index;
  // With CurIMax 5, base point 3 gets si = 1, but point 4 ends its row and gets 0, so that corner
  // is the base point again. Testing a corner twice cannot change an any-or-all result.
  const int32_t si = a % CurIMax + 1 < CurIMax ? 1 : 0;
  const int32_t sj = (a / CurIMax) % CurJMax + 1 < CurJMax ? CurIMax : 0;
  const int32_t sk = a / CurIJMax + 1 < CurKMax ? CurIJMax : 0;
  const Boolean_t i = CurIMax > 1, j = CurJMax > 1, k = CurKMax > 1;
  int32_t n = 0;
  Corners[n++] = a;
  switch (CellKind) {
  case BlankCell_I:
    if (j)
      Corners[n++] = a + sj;
    if (k)
      Corners[n++] = a + sk;
    if (j && k)
      Corners[n++] = a + sk + sj;
    break;
  case BlankCell_J:
    if (i)
      Corners[n++] = a + si;
    if (k)
      Corners[n++] = a + sk;
    if (i && k)
      Corners[n++] = a + sk + si;
    break;
  case BlankCell_Volume:
    // No test of i, j and k is needed here: a direction with one plane has step 0, which only
    // repeats corners.
    for (int32_t c : {si, sj, sj + si, sk, sk + si, sk + sj, sk + sj + si})
      Corners[n++] = a + c;
    break;
  default: // K cell
    if (i)
      Corners[n++] = a + si;
    if (j)
      Corners[n++] = a + sj;
    if (i && j)
      Corners[n++] = a + sj + si;
    break;
  }
  return n;
}

Boolean_t PassesValue(const ValueBlankSettings_s &Settings, int32_t CellKind, int32_t Index,
                      Boolean_t IsFE, Boolean_t IsPoint) {
  // One value decides here: the point itself, an ordered cell's base point, or the first node of
  // an element.
  if (IsPoint || Settings.CellMode == ValueBlankCellMode_Corner) {
    const int32_t primary =
        IsFE && !IsPoint ? GetNodeMapNodesPtr(CurNodeMap)[int64_t(Index) * CurKMax] : Index;
    return !IsBlanked(Settings, GetFieldDataValue(CurBlankVar, primary));
  }
  int32_t corners[8];
  const int32_t count = CellCorners(CellKind, Index, IsFE, corners);
  // In And mode one unblanked corner shows the cell; in the remaining mode one blanked corner
  // hides it. The loop stops at the first corner that settles it, and the return after it covers
  // the case where none did.
  const Boolean_t visibleWhenOneShows = Settings.CellMode == ValueBlankCellMode_And;
  for (int32_t c = 0; c < count; ++c) {
    const Boolean_t blanked = IsBlanked(Settings, GetFieldDataValue(CurBlankVar, corners[c]));
    if (visibleWhenOneShows && !blanked)
      return true;
    if (!visibleWhenOneShows && blanked)
      return false;
  }
  return !visibleWhenOneShows;
}

// Box limit of an index fraction over Max points.
inline int32_t FractionIndex(double Fraction, int32_t Max) {
  // The cast truncates, so 0.499 rounds to the nearest index with exact halves going down: over 11
  // points 0.25 gives 2.999, index 2, and 1.0 gives 10.
  return int32_t(Fraction * (Max - 1) + 0.499);
}

// Max is excluded because the cell at V reaches to V + 1: limits 2 and 5 hold cells 2, 3 and 4.
Boolean_t InsideCell(int32_t V, int32_t Min, int32_t Max) {
  return Min <= V && V < Max;
}
// Here Min is excluded and Max included, except that a Min of 0 lets point 0 in: limits 2 and 5
// hold points 3, 4 and 5.
Boolean_t InsidePoint(int32_t V, int32_t Min, int32_t Max) {
  return (Min == 0 ? -1 : Min) < V && V <= Max;
}

Boolean_t PassesIJK(const IJKBlankSettings_s &Settings, int32_t CellKind, int32_t Index,
                    Boolean_t IsPoint) {
  const int32_t k = Index / CurIJMax;
  const int32_t i = Index % CurIMax;
  const int32_t j = (Index / CurIMax) % CurJMax;
  const int32_t iMin = FractionIndex(Settings.IMinFract, CurIMax);
  const int32_t jMin = FractionIndex(Settings.JMinFract, CurJMax);
  const int32_t kMin = FractionIndex(Settings.KMinFract, CurKMax);
  int32_t iMax = FractionIndex(Settings.IMaxFract, CurIMax);
  int32_t jMax = FractionIndex(Settings.JMaxFract, CurJMax);
  int32_t kMax = FractionIndex(Settings.KMaxFract, CurKMax);
  Boolean_t inside;
  if (IsPoint) {
    inside = InsidePoint(i, iMin, iMax) && InsidePoint(j, jMin, jMax) && InsidePoint(k, kMin, kMax);
  } else {
    if (CellKind == BlankCell_I && Settings.IMaxFract > 0.99999)
      iMax = CurIMax;
    if (CellKind == BlankCell_J && Settings.JMaxFract > 0.99999)
      jMax = CurJMax;
    if (CellKind == BlankCell_K && Settings.KMaxFract > 0.99999)
      kMax = CurKMax;
    inside = InsideCell(i, iMin, iMax) && InsideCell(j, jMin, jMax) && InsideCell(k, kMin, kMax);
  }
  // Mode 0 hides what is inside the box, other modes what is outside it.
  return Settings.Mode == 0 ? !inside : inside;
}

} // namespace

// A value equal to CutOff is blanked in both directions.
Boolean_t ValueIsBlanked(Boolean_t CutBelow, double CutOff, double Value) {
  return CutBelow ? Value <= CutOff : Value >= CutOff;
}

Boolean_t PassesValueBlanking(int32_t CellKind, int32_t Index, Boolean_t IsFE, Boolean_t IsPoint,
                              int32_t Zone) {
  const Frame_s *frame = CurrentFrame();
  const BlankSettings_s &settings = FieldView().GetBlankSettings(frame);
  if (CellKind == BlankCell_Volume && !IsFE && Frames().GetFrameMode(frame) != Frame_ThreeD)
    CellKind = BlankCell_K;
  if (settings.Value.Include && CurBlankVar &&
      !PassesValue(settings.Value, CellKind, Index, IsFE, IsPoint))
    return false;
  // Value blanking has passed by now, so a visible cell must satisfy both tests when both apply.
  if (IsFE || !settings.IJK.Include || Zone != settings.IJK.Zone)
    return true;
  return PassesIJK(settings.IJK, CellKind, Index, IsPoint);
}

// These conditions must stay in step with those of PassesValueBlanking: a test added only there
// would be missed by loops that skip it on FALSE.
Boolean_t BlankingMayHide(Boolean_t IsFE, int32_t Zone) {
  const BlankSettings_s &settings = FieldView().GetBlankSettings(CurrentFrame());
  return (settings.Value.Include && CurBlankVar) ||
         (!IsFE && settings.IJK.Include && Zone == settings.IJK.Zone);
}
