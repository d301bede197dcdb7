// Helpers shared by the input dialogs and their openers.
#include "app/document/dialogs/DialogSupport.h"

#include "app/document/PluvexDoc.h"
#include "app/document/ShellServices.h"

#include "platform/afx/MessageBox.h"

#include <cstdarg>
#include <cstdio>

std::string formatMessage(const char *Format, ...) {
  va_list Args;
  va_start(Args, Format);
  // The first vsnprintf call uses up Args, so the second pass needs its own copy, taken before any
  // argument is read.
  va_list Again;
  va_copy(Again, Args);
  const int Length = vsnprintf(nullptr, 0, Format, Args);
  va_end(Args);
  // The measured length leaves out the terminator: "Well 12" gives 7, the string gets 7
  // characters, and the size + 1 passed below lets vsnprintf write its terminator onto the
  // string's own. A format error (negative length) or an empty text returns "".
  std::string Text(Length > 0 ? static_cast<size_t>(Length) : 0, '\0');
  if (Length > 0)
    vsnprintf(Text.data(), Text.size() + 1, Format, Again);
  va_end(Again);
  return Text;
}

void finishValueEdit(CPluvexDoc &Doc, unsigned Uses, int Option, int Species) {
  Doc.SetModifiedFlag(true);
  // The drop stands first in the condition so that it runs for every kind of input; only the
  // repaint depends on InputFeedsFlow.
  if (Doc.dropResultsOf(Uses, Option, Species) && (Uses & InputFeedsFlow))
    invalidateView(Doc.m_pView);
}

void focusCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col) {
  const win::HWND Grid = Table.GetSafeHwnd();
  if (!win::IsWindow(Grid))
    return;
  Table.SetCurrentCell(Row, Col);
  // With a last argument of 1, WM_NEXTDLGCTL takes the window to focus from its first. The parent
  // dialog moves the focus itself, which also keeps its default button right, as a bare SetFocus
  // would not.
  win::SendMessage(win::GetParent(Grid), win::WM_NEXTDLGCTL, static_cast<win::WPARAM>(Grid.Id), 1);
}

void refuseCell(grid::GridWnd &Table, grid::ROWCOL Row, grid::ROWCOL Col,
                const std::string &Message) {
  // The box is modal and takes the focus, so the cell can get the keyboard only after it closes.
  afx::AfxMessageBox(Message, afx::MB_OK);
  focusCell(Table, Row, Col);
}

FeatureEditWatch::FeatureEditWatch(CPluvexDoc &Doc,
                                   const std::function<bool(const CSiteFeature &)> &Watched)
    : m_doc(Doc) {
  // Each entry holds copies of the values but only a pointer to the feature, so the watched
  // features must stay at their addresses until finish has run.
  for (const CSiteFeature &F : Doc.m_featureList)
    if (Watched(F))
      m_before.push_back({&F, F.name, F.xSegmentPt, F.ySegmentPt, F.pointConductance,
                          F.pointStage, F.pointConc, F.goodData, F.value1, F.value2, F.value5});
}

// Compares exactly, so an added or removed point counts as a change as well as a moved one. The
// name is left out because finish treats a rename separately.
bool FeatureEditWatch::Inputs::sameValues(const CSiteFeature &F) const {
  return x == F.xSegmentPt && y == F.ySegmentPt && conductance == F.pointConductance &&
         stage == F.pointStage && conc == F.pointConc && given == F.goodData &&
         value1 == F.value1 && value2 == F.value2 && value5 == F.value5;
}

void FeatureEditWatch::finish(unsigned Uses, int Option, int Species) {
  bool Renamed = false;
  for (const Inputs &Before : m_before) {
    const CSiteFeature &Now = *Before.feature;
    if (!Before.sameValues(Now)) {
      // One changed feature settles it: the call covers the whole edit and also marks the document
      // modified, so later features and renames need no look.
      finishValueEdit(m_doc, Uses, Option, Species);
      return;
    }
    Renamed = Renamed || Before.name != Now.name;
  }
  if (Renamed)
    m_doc.SetModifiedFlag(true);
}
