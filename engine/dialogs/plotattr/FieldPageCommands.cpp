// The commands of the field pages' header menus: each event code finds its
// header in the page tables and assigns one value under FIELD to every
// selected zone; the index skips, the character symbol, the symbol size and
// the IJK plane ranges ask first.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"

#include <algorithm>

namespace {

// Runs the header-menu commands of the field pages on the selected zones. RunFieldPageCommand
// passes RunHeaderCommand to the page-table lookup; that function turns the event code into a menu
// position, offers it to the commands shared between pages and only then switches on the header's
// own kind. The handlers ask for a value where one is needed and assign it through the
// SetSelection helpers, so a cancelled dialog leaves the zones as they were. Zone sizes from
// GetZoneIJKMax steer both the values offered and the warnings.
constexpr int32_t IJKSKIP = MacroOption_IJKSKIP;
constexpr int32_t Directions[3] = {MacroOption_I, MacroOption_J, MacroOption_K};

void ResetSelectionSkip(int32_t Layer) {
  if (!VerifyPlotAttrSelection())
    return;
  // A skip of 1 takes every index, so writing 1 in all three directions turns skipping off.
  for (int32_t d : Directions)
    SetSelectionSkip(Layer, IJKSKIP, d, 1);
  SyncPlotAttrSelection(true, false);
}

// One or more selected zones have an index size of 1 in a direction that is
// skipped: skipping does not reach them there.
void WarnFlatZoneSkip(const int32_t Skip[3]) {
  // Starting at 2 is enough, since only the presence of a 1 matters. Zones of 10x5x1 and 8x8x8 end
  // as {2, 2, 1}: a K skip of 3 then brings the warning, a K skip of 1 does not.
  int32_t smallest[3] = {2, 2, 2};
  for (int32_t zone : SelectedMembers()) {
    int32_t m[3];
    GetZoneIJKMax(zone, &m[0], &m[1], &m[2]);
    for (int i = 0; i < 3; i++)
      smallest[i] = std::min(smallest[i], m[i]);
  }
  for (int i = 0; i < 3; i++)
    if (smallest[i] == 1 && Skip[i] > 1) {
      ReportWarning("One or more selected zones have an IMax, JMax, and/or KMax of 1 and will "
                    "not be affected by skipping for that index");
      // One message covers all directions, so the first hit ends the search.
      return;
    }
}

void EnterSelectionSkip(int32_t Layer) {
  if (!VerifyPlotAttrSelection())
    return;
  int32_t largest[3] = {1, 1, 1};
  int32_t skip[3] = {0, 0, 0};
  Boolean_t first = true;
  for (int32_t zone : SelectedMembers()) {
    int32_t m[3];
    GetZoneIJKMax(zone, &m[0], &m[1], &m[2]);
    for (int i = 0; i < 3; i++)
      largest[i] = std::max(largest[i], m[i]);
    const FieldAttributes_s &style = ZoneStyle(zone);
    const int32_t *own = Layer == MacroOption_VECTOR ? style.Vector.IJKSkip : style.Scatter.IJKSkip;
    // The first zone supplies the proposal, and a later zone that differs in any direction resets
    // all three: {2, 2, 1} followed by {3, 2, 1} proposes {1, 1, 1}.
    if (first)
      std::copy(own, own + 3, skip);
    else if (!std::equal(own, own + 3, skip))
      skip[0] = skip[1] = skip[2] = 1;
    first = false;
  }
  // A direction is closed only when no selected zone has more than one index in it; a single
  // larger zone keeps it open for the whole selection.
  for (int i = 0; i < 3; i++)
    if (largest[i] == 1)
      skip[i] = -1; // offered disabled, returned as 1
  if (DialogEnterIJKSkip("Enter the skipping for the IJK-indicies.", &skip[0], &skip[1],
                         &skip[2])) {
    for (int i = 0; i < 3; i++)
      SetSelectionSkip(Layer, IJKSKIP, Directions[i], skip[i]);
    SyncPlotAttrSelection(true, false);
    // Runs after the assignment and on the values the dialog returned, so it informs without
    // holding anything back. It matters for mixed selections, where one zone opens a direction
    // that is flat in another.
    WarnFlatZoneSkip(skip);
  }
}

// Some selected zone is not an ordered volume: the IJK settings pass it by.
void WarnNonVolumeZones() {
  int32_t smallest[3] = {2, 2, 2};
  for (int32_t zone : SelectedMembers()) {
    int32_t m[3];
    GetZoneIJKMax(zone, &m[0], &m[1], &m[2]);
    for (int i = 0; i < 3; i++)
      smallest[i] = std::min(smallest[i], m[i]);
  }
  // One flat direction in one zone is enough: a 10x10x1 zone gives {2, 2, 1} and so the warning.
  // The caller carries on with its command either way.
  if (std::min({smallest[0], smallest[1], smallest[2]}) == 1)
    ReportWarning("One or more selected zones are not IJK-ordered and will not be affected by IJK "
                  "Attributes");
}

void SetSelectionSymbolSize(int32_t Preset) {
  SetSelectionSize(MacroOption_SCATTER, MacroOption_FRAMESIZE,
                   GetPresetSize(GlobalStyle.BasicSize.SymbolSizes, Preset));
  // A fixed size and sizing by variable exclude each other, so choosing a size also clears the
  // flag.
  SetSelectionFlag(MacroOption_SCATTER, MacroOption_SIZEBYVARIABLE, false);
}

void EnterSelectionSymbolSize() {
  if (!VerifyPlotAttrSelection())
    return;
  const InputSpec spec{4, 0, 1, 100, nullptr};
  double value = 0;
  if (!DialogEnterValue("Enter the size of scatter symbols in frame units.", "Size", "%", &spec,
                        &value, false))
    return;
  SetSelectionSize(MacroOption_SCATTER, MacroOption_FRAMESIZE, value);
  SetSelectionFlag(MacroOption_SCATTER, MacroOption_SIZEBYVARIABLE, false);
}

void SizeSelectionByVariable() {
  if (!VerifyPlotAttrSelection())
    return;
  // A negative index means that the frame has no sizing variable yet. It belongs to the frame and
  // not to a zone, so it is asked for once; cancelling leaves the flag untouched.
  if (CurFrame->GlobalScatter.Var < 0) {
    int32_t var = -1;
    if (!DialogEnterVariables("Select a scatter-sizing variable", &var, "", nullptr, nullptr,
                              nullptr, nullptr))
      return;
    // SetValue takes variables counted from one: index 3 is passed as 4.
    SetValue(0, 0, var + 1, AssignOp_Equals, MacroOption_GLOBALSCATTER, MacroOption_VAR, -1, -1, -1,
             -1, true);
  }
  SetSelectionFlag(MacroOption_SCATTER, MacroOption_SIZEBYVARIABLE, true);
}

const IndexRange_t &StoredRange(const IJKMode_s &Mode, int32_t Keyword) {
  return Keyword == MacroOption_IRANGE   ? Mode.IRange
         : Keyword == MacroOption_JRANGE ? Mode.JRange
                                         : Mode.KRange;
}

void EnterSelectionIJKRange(int32_t Keyword) {
  const int direction = Keyword == MacroOption_IRANGE ? 0 : Keyword == MacroOption_JRANGE ? 1 : 2;
  EnterSelectionIndexRange(
      MacroOption_IJKMODE, Keyword,
      [Keyword](int32_t Zone) -> const IndexRange_t & {
        return StoredRange(ZoneStyle(Zone).IJKMode, Keyword);
      },
      [direction](int32_t Zone) {
        int32_t m[3];
        GetZoneIJKMax(Zone, &m[0], &m[1], &m[2]);
        // The highest zero-based index in the direction: an IMax of 10 gives 9.
        return m[direction] - 1;
      });
}

void RunHeaderCommand(const PageHeader_s &H, int32_t Code) {
  const int32_t at = MenuPosition(H, Code);
  // Positions from Run.Count on lie behind the header's regular run of entries and stand for its
  // additional commands.
  const Boolean_t extra = at >= H.Run.Count;
  if (RunSharedHeaderCommand(H, at, extra))
    return;
  switch (H.Command) {
  case HeaderCommand_IJKEnum:
    WarnNonVolumeZones();
    return SetSelectionEnum(H.Sub1, H.Sub2, at + H.EnumOffset);
  case HeaderCommand_Skip:
    return at == 0 ? ResetSelectionSkip(H.Sub1) : EnterSelectionSkip(H.Sub1);
  case HeaderCommand_SymbolShape:
    return extra ? EnterSelectionSymbolChar(MacroOption_SCATTER,
                                            [](int32_t Zone) -> const SymbolShape_s & {
                                              return ZoneStyle(Zone).Scatter.SymbolShape;
                                            })
                 : SetSelectionSymbolShape(MacroOption_SCATTER, at);
  case HeaderCommand_SymbolSize:
    // With a run of five, positions 0 to 4 are preset sizes, 5 asks for a size and anything above
    // sizes by variable.
    if (at < H.Run.Count)
      return SetSelectionSymbolSize(at);
    return at == H.Run.Count ? EnterSelectionSymbolSize() : SizeSelectionByVariable();
  case HeaderCommand_IJKRange:
    WarnNonVolumeZones();
    return EnterSelectionIJKRange(H.Sub2);
  default:
    return;
  }
}

} // namespace

Boolean_t RunFieldPageCommand(int32_t Event) {
  return RunPageHeaderCode(FieldPages, Event, RunHeaderCommand);
}
