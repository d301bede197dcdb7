// The input change step shared by the editing workers.
#include "app/edit/EditState.h"

#include "app/document/ProjectState.h"

void markInputsChanged(EditContext &C) {
  C.Surface.setModified();
  if (C.Doc.m_needRepaint)
    C.Surface.invalidate(false);
  C.Doc.m_needRepaint = 0;
  C.Doc.m_needRepaint2 = 0;
  C.Doc.m_needRepaint3 = 0;
}
