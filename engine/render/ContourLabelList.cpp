// The contour label lists (see ContourLabelList.h).
#include "engine/render/ContourLabelList.h"

#include "engine/base/ErrorReport.h"
#include "engine/framecore/FrameCore.h"
#include "engine/render/RenderHostServices.h"

#include <map>

namespace {

// Keeps one chain of labels per frame in a map keyed by the frame's address, where each node owns
// the next and the map entry owns the first. Adding and removing work on the current frame and
// walk by the owning slot, so the head needs no case of its own. The pick list is told to drop a
// label before the label is destroyed.
std::map<const Frame_s *, std::unique_ptr<ContourLabel>> Lists;

} // namespace

ContourLabel *ContourLabelList(const Frame_s *Frame) {
  auto found = Lists.find(Frame);
  return found == Lists.end() ? nullptr : found->second.get();
}

Boolean_t AddContourLabel(double X, double Y, double Z, Boolean_t Aligned, int32_t Zone) {
  if (!CurFrame)
    return false;
  std::unique_ptr<ContourLabel> *slot = &Lists[CurFrame];
  while (*slot)
    slot = &(*slot)->Next;
  try {
    *slot = std::make_unique<ContourLabel>();
  } catch (const std::bad_alloc &) {
    return false;
  }
  (*slot)->X = X, (*slot)->Y = Y, (*slot)->Z = Z, (*slot)->IsAligned = Aligned;
  (*slot)->Zone = Zone;
  return true;
}

void RemoveContourLabel(const ContourLabel *Node) {
  if (CurFrame) {
    std::unique_ptr<ContourLabel> *slot = &Lists[CurFrame];
    while (*slot && slot->get() != Node)
      slot = &(*slot)->Next;
    if (*slot && Node) {
      RenderHost().RemovePickedRecord(PickObject_ContourLabel, Node);
      // The followers are taken out before the slot is overwritten, because destroying the node
      // would destroy whatever its Next still owned.
      std::unique_ptr<ContourLabel> rest = std::move((*slot)->Next);
      *slot = std::move(rest);
      return;
    }
  }
  ReportError("Internal Error! Attempt to delete non-existent contour label");
}

void FreeContourLabels(const Frame_s *Frame) {
  auto found = Lists.find(Frame);
  if (found == Lists.end())
    return;
  // Unlinked one by one, so a long list frees without deep recursion; the
  // pick list lets go of each label first.
  std::unique_ptr<ContourLabel> head = std::move(found->second);
  while (head) {
    RenderHost().RemovePickedRecord(PickObject_ContourLabel, head.get());
    head = std::move(head->Next);
  }
  // An entry can exist with an empty chain, so it is erased even when nothing was freed;
  // FreeEveryContourLabel loops until the map is empty and relies on this.
  Lists.erase(found);
}

void FreeEveryContourLabel() {
  while (!Lists.empty())
    FreeContourLabels(Lists.begin()->first);
}
