// The input change step shared by the editing workers.
#include "app/edit/EditState.h"

#include "app/document/ProjectState.h"

void markInputsChanged(EditContext &C, unsigned Uses, int Option, int Species) {
  C.Surface.setModified();
  // The drop must stay the first operand: it has to run for plume changes too, although only a
  // flow change that dropped something repaints the view.
  if (C.Doc.dropResultsOf(Uses, Option, Species) && (Uses & InputFeedsFlow))
    C.Surface.invalidate(false);
}

void markFeatureChanged(EditContext &C, int32_t Kind, int32_t Option, int32_t Species) {
  if (IsPlumeLineKind(Kind))
    markInputsChanged(C, InputFeedsPlume, Option, Species);
  else
    markInputsChanged(C, InputFeedsFlow);
}
