// The XY-Plot Curve Information dialog (see CurveInfoDialog.h). It holds the
// engine lock while up, so nothing it shows can change: it has no listener.
#include "engine/dialogs/data/CurveInfoDialog.h"

#include "engine/action/CurveInfoActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/data/VarNameAlt.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/Interrupts.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/render/RenderHostServices.h"
#include "engine/render/XYCurves.h"
#include "engine/settings/StyleCore.h"

#include <cstdio>
#include <string>

namespace {
namespace curveinfo {

constexpr int32_t CurveInfoNumber = 50;
constexpr int MapList = 1583, XVarText = 1574, YVarText = 1575, ZoneText = 1576, DetailsBox = 1578,
              CoefficientsButton = 1579, PointsButton = 1580;
constexpr int32_t CoefficientsEvent = 51026, PointsEvent = 51028, MapEvent = 51034;

// Zero-based number of the map on show, or -1 for none. It outlives the window, so a reopened
// dialog returns to the same map as long as Fill still finds it active.
int16_t CurrentMap = -1;

ControlId_t C(int Control = 0) {
  return MakeControlId(CurveInfoNumber, 0, static_cast<uint32_t>(Control));
}

const Set_s *ActiveMaps() {
  return CurFrame ? CurFrame->ActiveXYMaps : nullptr;
}

// Null when there is no frame, no chosen map, or a number past the end of the frame's map table.
// It does not ask whether the map is active, so WriteCurveInfo checks that separately.
const XYMapAttributes_s *Map() {
  if (!CurFrame || CurrentMap < 0 ||
      static_cast<size_t>(CurrentMap) >= CurFrame->XYMapAttributes.size())
    return nullptr;
  return CurFrame->XYMapAttributes[static_cast<size_t>(CurrentMap)].get();
}

// Numbers are zero-based inside and one-based on screen: Var 0 named X reads "V1: X". The name is
// cut at 50 characters so that it fits the buffer together with the number; without names only
// "V1: " remains.
std::string VarLabel(int32_t Var) {
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  UniqueHeapString names(data && data->VarNames ? GetNameAliasesText(data->VarNames, Var)
                                                : nullptr);
  char text[80];
  std::snprintf(text, sizeof text, "V%d: %.50s", static_cast<int>(Var + 1),
                names ? names.get() : "");
  return text;
}

void ShowLabels(const XYMapAttributes_s &M) {
  DlgLabelSetString(C(XVarText), VarLabel(M.Assign.XAxisVar).c_str());
  DlgLabelSetString(C(YVarText), VarLabel(M.Assign.YAxisVar).c_str());
  const DataSet_s *data = CurFrame ? CurFrame->DataSet : nullptr;
  // The name is asked for only when the zone is enabled. Otherwise, or when the name is empty, the
  // number stands with a blank after it; a name too long for the buffer is cut, not overrun.
  const char *name =
      data && IsZoneEnabled(data, M.Assign.Zone) ? GetZoneName(data, M.Assign.Zone) : nullptr;
  char text[100];
  std::snprintf(text, sizeof text, "%d: %s", static_cast<int>(M.Assign.Zone + 1),
                name && *name ? name : " ");
  DlgLabelSetString(C(ZoneText), text);
}

// Without an active map the text stays empty and the writes are refused.
void Fill() {
  // A remembered map that is no longer active gives way to the first active one. This must come
  // before the list selection and Map(), which both use the result.
  if (!InSet(ActiveMaps(), CurrentMap))
    CurrentMap = static_cast<int16_t>(GetNextMember(ActiveMaps(), BAD_SET_VALUE));
  DlgOptionMenuSelectSetMember(C(MapList), ActiveMaps(), CurrentMap, SetList_XYMaps);
  // Cleared before the early return below, so the details of the map shown before cannot linger
  // when no map is left.
  ClearCurveInfoText();
  DlgClearText(C(DetailsBox));
  const XYMapAttributes_s *map = Map();
  if (!map || CurrentMap < 0) {
    for (int id : {XVarText, YVarText, ZoneText})
      DlgLabelSetString(C(id), "");
    return;
  }
  ShowLabels(*map);
  // A flag still set from earlier work would otherwise be standing when this curve is processed.
  InterruptFlag = false;
  // The result does not come back from the call: in this mode the details are left in
  // CurveInfoText, which is copied to the box below.
  ProcessXYMapCurve(CurrentMap, true, ProcessXY_CurveInfoText, 0, 0, nullptr, nullptr, nullptr,
                    nullptr);
  DlgSetRedraw(C(DetailsBox), false);
  DlgMultiLineSetString(C(DetailsBox), CurveInfoText.c_str());
  DlgSetRedraw(C(DetailsBox), true);
  DlgTextScrollToTop(C(DetailsBox));
}

// A list position is a rank among the active maps, not a map number: with maps 0, 3 and 5 active,
// the second entry means map 3. If nothing is selected, the current map stays and is simply shown
// again.
void ChooseMap() {
  for (int id : {MapList, DetailsBox})
    DlgSetRedraw(C(id), false);
  // The window is frozen along with its controls so that labels and details change in one repaint.
  // Each redraw switched off here has to be switched on again below, since Fill restores only the
  // details box.
  DlgSetRedraw(C(), false);
  const int32_t position = DlgOptionMenuGet(C(MapList));
  const int32_t map = position >= 0 ? GetMemberAtPosition(ActiveMaps(), position) : BAD_SET_VALUE;
  if (map != BAD_SET_VALUE)
    CurrentMap = static_cast<int16_t>(map);
  Fill();
  for (int id : {MapList, DetailsBox})
    DlgSetRedraw(C(id), true);
  DlgSetRedraw(C(), true);
}

// What differs between the two writes. Mode is a ProcessXYMode_e held as an integer; the same
// value serves the trial run and the write itself, so both work on the same kind of output.
struct WriteKind_s {
  const char *Title;
  const char *FilterDescription;
  int32_t HelpId;
  int32_t Mode;
  const char *Done;
};

// The file dialog until a write succeeds or the user cancels. A curve
// that cannot be made is reported before any file is asked for: no file
// name would mend it.
void WriteCurveInfo(const WriteKind_s &Kind, const char *Filter) {
  // Both tests are needed: Map() shows that the number lies within the table, InSet that the map
  // is still active.
  if (!Map() || !InSet(ActiveMaps(), CurrentMap)) {
    ReportError("No XY Maps are active.");
    return;
  }
  // Built only to learn whether the curve can be made. The text is then dropped, as the action
  // below is given the map and the mode instead.
  std::string text;
  if (!MakeCurveInfoText(CurrentMap, static_cast<ProcessXYMode_e>(Kind.Mode), &text))
    return;
  // The first proposal is the last file name used. After a failed write the loop proposes the name
  // just entered, so the user can correct it instead of starting over.
  std::string proposed = LastCurveInfoFileName;
  for (;;) {
    std::string name;
    if (!DialogGetFileName(FileDialog_Write, &name, Kind.Title, proposed.c_str(),
                           Kind.FilterDescription, Filter, DlgIdToWindow(C()), Kind.HelpId))
      return;
    proposed = name;
    // The action counts maps from one, unlike MakeCurveInfoText above: CurrentMap 0 is passed as
    // 1. A failure falls through to the next turn of the loop and asks for a file again.
    if (Action_WriteCurveInfo(name.c_str(), CurrentMap + 1, Kind.Mode)) {
      ShowMessageBox(Kind.Done, MessageBox_Information);
      return;
    }
  }
}

// The controller for both the standard dialog events and the codes from Events(). An unfinished
// mouse mode is reset before any of them is handled, even the first fill.
void DoEvent(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init:
    Fill();
    break;
  // The panel edits nothing, so there is nothing to accept or undo and the three ways out are the
  // same.
  case DialogEvent_OK:
  case DialogEvent_Cancel:
  case DialogEvent_Close:
    DlgDrop(C());
    break;
  case MapEvent:
    ChooseMap();
    break;
  case CoefficientsEvent:
    WriteCurveInfo({"Write Coefficients to File", "Text Files", 1172, ProcessXY_WriteCoefficients,
                    "Curve coefficient information written"},
                   "*.txt");
    break;
  case PointsEvent: {
    // The extension set in the style's file configuration wins; "*.dat" stands in when it is null
    // or empty.
    const char *filter = GlobalStyle.FileConfig.FNameExtension[Filter_OutputAsciiDataFile];
    WriteCurveInfo({"Write DataPoints to File", "ASCII Data Files", 1173,
                    ProcessXY_WriteCurvePoints, "Curve data points written"},
                   filter && *filter ? filter : "*.dat");
    break;
  }
  default:
    break;
  }
}

// The window side of the dialog. It turns control notifications into event codes and leaves the
// work to DoEvent, reached through CurveInfoDialogCallback.
class CQZCurveInfoDialog : public CQZPatternDialog {
public:
  explicit CQZCurveInfoDialog(DialogStart_s Start)
      : CQZPatternDialog(CurveInfoNumber, Start, CurveInfoDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // The template makes these buttons BS_OWNERDRAW, so Windows does not paint them itself and
    // each needs its control object attached. The objects are members so that they live as long as
    // the dialog object does.
    return m_coefficients.SubclassDlgItem(CoefficientsButton, m_hWnd) &&
           m_points.SubclassDlgItem(PointsButton, m_hWnd);
  }
  // OK and Cancel both end the dialog as OK.
  void OnCancel() override { CurveInfoDialogCallback(DialogEvent_OK); }

private:
  // Each code here needs its case in DoEvent; a code without one falls to the default there and
  // does nothing.
  static std::vector<ControlEvent_s> Events() {
    return {{MapList, ControlEvent_s::ListEnd, MapEvent},
            {CoefficientsButton, ControlEvent_s::Clicked, CoefficientsEvent},
            {PointsButton, ControlEvent_s::Clicked, PointsEvent}};
  }
  CQZMultilineButton m_coefficients;
  CQZMultilineButton m_points;
};

void AddCurveInfoResources(win::ResourceTable *Table) {
  using win::DialogItem;
  constexpr win::DWORD Push = win::BS_PUSHBUTTON | win::WS_TABSTOP;
  win::DialogTemplate t = PopupDialogFrame("XY-Plot Curve Information", 300, 220);
  // Captions and value fields share this one-line shape. The value fields start empty and are
  // filled by ShowLabels, so they are given the full width left in the frame: 52 + 242 = 294 of
  // 300.
  auto label = [](int Id, const char *Text, int X, int Y, int W) {
    return DialogItem(Id, "Static", Text, win::SS_LEFT, X, Y, W, 9);
  };
  t.Items = {label(1582, "XY-&Map", 6, 7, 34),
             DialogItem(MapList, "ComboBox", "",
                        win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, 42, 5, 252, 80),
             label(1571, "X-Axis Var:", 6, 24, 44),
             label(XVarText, "", 52, 24, 242),
             label(1572, "Y-Axis Var:", 6, 36, 44),
             label(YVarText, "", 52, 36, 242),
             label(1573, "Zone:", 6, 48, 44),
             label(ZoneText, "", 52, 48, 242),
             label(1577, "Coefficient Details", 6, 62, 120),
             // A Tab stop: the keys scroll the details as the mouse does.
             DialogItem(DetailsBox, "Edit", "",
                        win::WS_BORDER | win::WS_VSCROLL | win::ES_MULTILINE | win::ES_READONLY |
                            win::WS_TABSTOP,
                        6, 72, 288, 112),
             DialogItem(CoefficientsButton, "Button", "Write Coefficients\\To File...",
                        win::BS_OWNERDRAW | win::WS_TABSTOP, 6, 190, 80, 24),
             DialogItem(PointsButton, "Button", "Write DataPoints\\To File...",
                        win::BS_OWNERDRAW | win::WS_TABSTOP, 92, 190, 80, 24),
             DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, 188,
                        200, 50, 14),
             DialogItem(HelpButtonControl, "Button", "Help", Push, 244, 200, 50, 14)};
  // The key is the template's resource number, which is not the dialog number 50 used for control
  // ids and the launcher.
  Table->Dialogs[1569] = t;
}

} // namespace curveinfo
} // namespace

void CurveInfoDialogCallback(int32_t Event) {
  curveinfo::DoEvent(Event);
}

// Opens nothing: it hands over the function that adds the template and ties the dialog number to
// its launcher.
void InstallCurveInfoDialog() {
  AddEngineResourceAdder(curveinfo::AddCurveInfoResources);
  RegisterDialogLauncher(curveinfo::CurveInfoNumber,
                         LaunchPatternDialog<curveinfo::CQZCurveInfoDialog>);
}

void ResetCurveInfoDialog() {
  curveinfo::CurrentMap = -1;
}
