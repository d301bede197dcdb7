// Which frames an annotation shows in (see AnnotationScope.h).
#include "engine/render/AnnotationScope.h"

#include "engine/base/Set.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"

// The tests run from strictest to loosest: a usable stack index, sketch-mode ownership, the active
// zone or map, and last the scope and data set.
Boolean_t FrameIncludesObject(Boolean_t AttachToZone, int16_t ZoneOrMap, int32_t Scope,
                              int32_t FrameStackIndex) {
  if (!CurFrame || FrameStackIndex < 0 || FrameStackIndex > FrameStackTop)
    return false;
  const Frame_s *owner = FrameStack[FrameStackIndex];
  if (CurFrame->FrameMode == Frame_Sketch)
    return owner == CurFrame;
  if (AttachToZone) {
    const Set_s *set =
        CurFrame->FrameMode == Frame_XY ? CurFrame->ActiveXYMaps : CurFrame->ActiveFieldZones;
    if (!set || !InSet(set, ZoneOrMap))
      return false;
  }
  // Reached after the active-set test, so an inactive zone or map hides the annotation even in its
  // owner.
  if (owner == CurFrame)
    return true;
  if (Scope == 1)
    return false;
  return owner->DataSet == CurFrame->DataSet;
}
