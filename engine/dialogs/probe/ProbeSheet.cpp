/*
 * Shows the latest probe result in a modeless sheet whose pages follow the frame mode: two field
 * pages, or one XY page for either a nearest point or interpolated values. ProbeModeCallback
 * stores the record in the shared ProbeDisplay state, then launches the sheet or refills it. Page
 * and button events go through ProbeSheetCallback, which changes that state and fills again;
 * FillProbeSheet picks the page to write. While the sheet is up, a state listener drops it when
 * the probed data may have changed. The templates at the end number their controls to match the
 * ids used by the fills.
 */
#include "engine/dialogs/probe/ProbeSheet.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/Lock.h"
#include "engine/data/VarValueText.h"
#include "engine/dialogs/pattern/DialogFrames.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/dialogs/probe/ProbeSheetSupport.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/HelpTopics.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/interact/MouseModes.h"
#include "engine/macro/MacroKeywords.h"

#include "platform/os/NumberText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/dialogs/probe/ProbeAtSheet.h"

namespace {
namespace probesheet {

constexpr int32_t SheetNumber = 134, VarsPage = 135, InfoPage = 136, InterpPage = 137,
                  NodePage = 138;
constexpr const char *Dashes = "---------";

// One layout of rows on the values pages: the first row's label id, the
// step between rows, the row count and the header ids.
struct Layout_s {
  // A row takes three ids in sequence: label, name and value. With FirstLabel 4224, row 2 uses
  // 4230, 4231 and 4232.
  int FirstLabel;
  int Rows;
  std::vector<int> Headers;
};
// The ids follow on from each other: ten rows from 4224 end at 4253, so the two-line header is
// 4254 and its rows start at 4255. AddValueLayouts computes the same numbers and must change
// together with these tables.
const Layout_s VarsOneLine{4224, 10, {4222, 4223}};
const Layout_s VarsTwoLine{4255, 5, {4254}};
const Layout_s MapsOneLine{4308, 10, {4306, 4307}};
const Layout_s MapsTwoLine{4339, 5, {4338}};

// Control 0, the default, stands for the page or sheet itself, as the DlgExists and DlgIsUp calls
// use it.
ControlId_t C(int32_t Page, int Control = 0) {
  return MakeControlId(uint32_t(Page), 0, uint32_t(Control));
}

DataSet_s *Data() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

Boolean_t FieldFrame() {
  return CurFrame && (CurFrame->FrameMode == Frame_TwoD || CurFrame->FrameMode == Frame_ThreeD);
}

Boolean_t XYFrame() {
  return CurFrame && CurFrame->FrameMode == Frame_XY;
}

std::string Text(const char *Format, int Value) {
  char text[64];
  std::snprintf(text, sizeof text, Format, Value);
  return text;
}

// A probed value of variable Var in Zone in Format, or with the digits that
// read back as the value held (a single-precision variable's as a float)
// where Format's would not: neighbouring points far from the origin never
// read alike.
std::string ValueText(int32_t Zone, int32_t Var, double V, const char *Format) {
  return VarValueText(CurFrame ? CurFrame->DataSet : nullptr, Zone, Var, V, Format);
}

// The values' form of the layout in use: six digits on one line, twelve
// on two.
const char *ValuesFormat() {
  return ProbeDisplay().ProbeOneLinePerRow ? "%.6lG" : "%.12lG";
}

void Put(int32_t Page, int Control, const std::string &Text) {
  DlgLabelSetString(C(Page, Control), Text.c_str());
}

// Takes over Name and frees it once the text is copied, so callers must pass a malloc-style string
// they own and not use it again. Null or empty text becomes one blank.
std::string OwnedOrBlank(char *Name) {
  std::string text = Name && *Name ? Name : " ";
  std::free(Name);
  return text;
}

// Zones are counted from 0 inside and from 1 on screen, so zone 0 reads "1 : name". Text beyond 95
// characters is cut off.
std::string ZoneText(int32_t Zone) {
  const char *name = Data() ? GetZoneName(Data(), Zone) : nullptr;
  char text[96];
  std::snprintf(text, sizeof text, "%d : %s", int(Zone + 1), name && *name ? name : " ");
  return text;
}

// Gives null for a missing frame or an index outside the frame's maps, so FillInterpPage can pass
// a row lookup straight in and test only the pointer.
const XYMapAttributes_s *Map(int32_t M) {
  if (!CurFrame || M < 0 || M >= CurFrame->NumXYMaps)
    return nullptr;
  return CurFrame->XYMapAttributes[size_t(M)].get();
}

// FunctionDependency 0 means Y is a function of X; with other values the two axis variables trade
// roles in the helpers below.
Boolean_t IndependentOnX(const XYMapAttributes_s &M) {
  return M.Assign.FunctionDependency == 0;
}

// The independent and the dependent variable of a map.
int32_t IndependentVar(const XYMapAttributes_s &M) {
  return IndependentOnX(M) ? M.Assign.XAxisVar : M.Assign.YAxisVar;
}
int32_t DependentVar(const XYMapAttributes_s &M) {
  return IndependentOnX(M) ? M.Assign.YAxisVar : M.Assign.XAxisVar;
}

// Shows one layout of a values page and hides the other.
void ShowLayout(int32_t Page, const Layout_s &Layout, Boolean_t Show) {
  std::vector<int> ids = Layout.Headers;
  for (int row = 0; row < Layout.Rows; row++)
    for (int n = 0; n < 3; n++)
      ids.push_back(Layout.FirstLabel + 3 * row + n);
  for (int id : ids) {
    DlgSetVisibility(C(Page, id), Show);
    DlgSetSensitivity(C(Page, id), Show);
  }
}

// Both layouts lie over the same area of the page, so one must be hidden whenever the other is
// shown.
void ShowValuesLayout(int32_t Page) {
  const Boolean_t one = ProbeDisplay().ProbeOneLinePerRow;
  const bool vars = Page == VarsPage;
  ShowLayout(Page, vars ? VarsTwoLine : MapsTwoLine, !one);
  ShowLayout(Page, vars ? VarsOneLine : MapsOneLine, one);
}

const Layout_s &LayoutInUse(int32_t Page) {
  const Boolean_t one = ProbeDisplay().ProbeOneLinePerRow;
  if (Page == VarsPage)
    return one ? VarsOneLine : VarsTwoLine;
  return one ? MapsOneLine : MapsTwoLine;
}

// Writes into whichever layout the one-line flag selects, so ShowValuesLayout must have run with
// the same flag or the text lands in hidden controls. Row counts from 0 on the page, not from the
// first variable or map.
void PutRow(int32_t Page, int Row, const std::string &Label, const std::string &Name,
            const std::string &Val) {
  const int first = LayoutInUse(Page).FirstLabel + 3 * Row;
  Put(Page, first, Label);
  Put(Page, first + 1, Name);
  Put(Page, first + 2, Val);
}

int16_t ClampTopRow(int16_t *Top, int32_t Count, int ScrollUp, int ScrollDown, int32_t Page) {
  // n is the last useful top row. With 23 entries and 10 rows it is 13, so a top of 20 becomes 13
  // and Scroll Down goes insensitive. With 4 entries it is -6, the top becomes 0 and both buttons
  // are off.
  const int32_t n = Count - ProbeDisplay().ProbeRowsPerPage;
  if (*Top > n)
    *Top = int16_t(n < 0 ? 0 : n);
  DlgSetSensitivity(C(Page, ScrollUp), *Top > 0);
  DlgSetSensitivity(C(Page, ScrollDown), *Top < n);
  return *Top;
}

// The field result's point, narrowed to one that hit a node or a cell.
Boolean_t FieldResult(int32_t *Zone, int32_t *Node, Boolean_t *CellValid, int32_t *Cell) {
  ProbeDisplayState_s &d = ProbeDisplay();
  // ProbeFieldPoint fills the outputs only when it succeeds, so Node and CellValid are tested
  // last. A null record is turned down there as well.
  Boolean_t valid = d.ProbeResultValid &&
                    ProbeFieldPoint(d.ProbeResult, Zone, Node, CellValid, Cell) &&
                    (*Node >= 0 || *CellValid);
  // The verdict goes back into the shared state: a record that hit neither node nor cell stays
  // rejected on later fills until the flag is set again.
  d.ProbeResultValid = valid;
  return valid;
}

// A hit on a cell alone clears the flag but leaves the previous node index and zone in place, so
// those two mean something only while ProbeNodeIsValid is true.
void NoteEditablePoint(int32_t Zone, int32_t Node) {
  ProbeDisplayState_s &d = ProbeDisplay();
  d.ProbeNodeIsValid = Node >= 0;
  if (Node >= 0) {
    d.ProbeNodeIndex = Node;
    d.ProbeEditZone = int16_t(Zone);
  }
}

void FillVarsPage() {
  ProbeDisplayState_s &d = ProbeDisplay();
  const int32_t vars = Data() ? MemberCount(Data()->EnabledVars) : 0;
  ShowValuesLayout(VarsPage);
  int32_t zone = -1, node = -1, cell = -1;
  Boolean_t cellValid = false;
  const Boolean_t valid = FieldResult(&zone, &node, &cellValid, &cell);
  // The top row must be clamped before the loop, which reads it to look up each row's variable.
  // ProbeRowsPerPage must already match the layout; FillProbeSheet sets it.
  ClampTopRow(&d.ProbeVarTopRow, vars, 4270, 4271, VarsPage);
  DlgToggleSet(C(VarsPage, 4221), d.ProbeOneLinePerRow);
  for (int row = 0; row < d.ProbeRowsPerPage; row++) {
    // Rows count through the enabled variables only. If variables 0, 2 and 5 are enabled and the
    // top row is 1, the first row shows V3.
    const int32_t v =
        Data() ? GetMemberAtPosition(Data()->EnabledVars, d.ProbeVarTopRow + row) : -1;
    if (v < 0) {
      PutRow(VarsPage, row, "---", Dashes, Dashes);
      continue;
    }
    double value = 0.0;
    // A variable without a probed value still gets its label and name, with an empty value, unlike
    // a row past the last variable, which is all dashes.
    const bool shown = valid && ProbeFieldValue(d.ProbeResult, v, &value);
    PutRow(VarsPage, row, Text("V%d:", v + 1), OwnedOrBlank(GetVarName(Data(), v)),
           shown ? ValueText(zone, v, value, ValuesFormat()) : "");
  }
  if (valid) {
    NoteEditablePoint(zone, node);
    Put(VarsPage, 4273, ZoneText(zone));
  } else {
    Put(VarsPage, 4273, Dashes);
  }
}

// The value controls of the info page, six for the zone and eight for the rows. They have odd ids,
// each one above its label's even id.
constexpr int InfoValue[14] = {4277, 4279, 4281, 4283, 4285, 4287, 4289,
                               4291, 4293, 4295, 4297, 4299, 4301, 4303};
constexpr int InfoLabelA = 4280, InfoLabelB = 4282, InfoLabelC = 4284, InfoLabelD = 4286;
// Row counts from 1: row 1 has label 4288 and value 4289, row 8 has 4302 and 4303.
constexpr int RowLabel(int Row) { return 4288 + 2 * (Row - 1); }
constexpr int RowValue(int Row) { return RowLabel(Row) + 1; }

// Quads and tetrahedra both take the default of 4. The result is also the stride through the node
// map in FillFEInfo, so a wrong count would show another element's nodes.
int32_t NodesPerElement(ZoneType_e Type) {
  switch (Type) {
  case ZoneType_FETriangle:
    return 3;
  case ZoneType_FEBrick:
    return 8;
  default:
    return 4;
  }
}

void PutIJK(int32_t Point, int32_t IMax, int32_t JMax, int FirstRow) {
  const int32_t ij = IMax * JMax;
  Put(InfoPage, RowValue(FirstRow), Text("%d", Point % IMax + 1));
  Put(InfoPage, RowValue(FirstRow + 1), Text("%d", (Point % ij) / IMax + 1));
  Put(InfoPage, RowValue(FirstRow + 2), Text("%d", Point / ij + 1));
}

void FillOrderedInfo(int32_t Zone, int32_t Node, Boolean_t CellValid, int32_t Cell,
                     int32_t IMax, int32_t JMax, int32_t KMax) {
  Put(InfoPage, 4279, "Ordered");
  Put(InfoPage, 4281, Text("%d", IMax));
  Put(InfoPage, 4283, Text("%d", JMax));
  Put(InfoPage, 4285, Text("%d", KMax));
  DlgSetSensitivity(C(InfoPage, InfoLabelC), true);
  // The record may be read without a null test because FillInfoPage gets here only after
  // FieldResult has accepted it. An empty plane list or a plane outside 0 to 2 reads "Unknown".
  const auto &planes = ProbeDisplay().ProbeResult->Field.ProbePlane;
  const int32_t plane = planes.empty() ? -1 : planes[0];
  static const char *const names[3] = {"I-Plane", "J-Plane", "K-Plane"};
  Put(InfoPage, 4287, plane >= 0 && plane < 3 ? names[plane] : "Unknown");
  DlgSetSensitivity(C(InfoPage, InfoLabelD), true);
  // A node hit wins over a cell. Either index is split with the same zone dimensions, and
  // PutInfoLabels then names the rows I-Index or I-Cell to match.
  const int32_t p = Node >= 0 ? Node : (CellValid ? Cell : -1);
  for (int row = 1; row <= 3; row++)
    DlgSetSensitivity(C(InfoPage, RowLabel(row)), p >= 0);
  if (p >= 0 && IMax > 0 && JMax > 0)
    PutIJK(p, IMax, JMax, 1);
  (void)Zone;
}

// For a finite-element zone IMax is the number of points and JMax the number of elements, as the
// labels in PutInfoLabels show. Node and element are shown independently, so a hit may fill one or
// both.
void FillFEInfo(int32_t Zone, int32_t Node, Boolean_t CellValid, int32_t Cell, int32_t IMax,
                int32_t JMax) {
  const ZoneType_e type = GetZoneType(Data(), Zone);
  static const char *const formats[4] = {"FE-Triangle", "FE-Quad", "FE-Tetra", "FE-Brick"};
  // The names are indexed by the enum's value less one, so their order must follow the ZoneType_e
  // values 1 to 4.
  Put(InfoPage, 4279, type >= 1 && type <= 4 ? formats[type - 1] : "");
  Put(InfoPage, 4281, Text("%d", IMax));
  Put(InfoPage, 4283, Text("%d", JMax));
  const int32_t perElement = NodesPerElement(type);
  DlgSetSensitivity(C(InfoPage, InfoLabelD), CellValid);
  int32_t *nodes = nullptr;
  GetZoneNodeMapRawPtr(Data(), Zone, &nodes);
  // All eight rows are cleared first, because a triangle writes only three and the other labels
  // are made insensitive.
  for (int row = 1; row <= 8; row++) {
    DlgClearText(C(InfoPage, RowValue(row)));
    DlgSetSensitivity(C(InfoPage, RowLabel(row)), CellValid && row <= perElement);
  }
  if (CellValid && Cell >= 0 && Cell < JMax) {
    Put(InfoPage, 4287, Text("%d", Cell + 1));
    // The node map is flat, with each element's nodes side by side. For a brick, Cell 2 and row 3
    // read nodes[2 * 8 + 2] = nodes[18], shown plus one. A null map leaves the rows blank.
    for (int row = 1; row <= perElement && nodes; row++)
      Put(InfoPage, RowValue(row), Text("%d", nodes[Cell * perElement + row - 1] + 1));
  } else {
    DlgClearText(C(InfoPage, 4287));
  }
  DlgSetSensitivity(C(InfoPage, InfoLabelC), Node >= 0);
  if (Node >= 0)
    Put(InfoPage, 4285, Text("%d", Node + 1));
  else
    DlgClearText(C(InfoPage, 4285));
}

// Reads the zone kind and the node flag from the shared state, so it has to run after the fill has
// updated them. Without a valid result the labels keep the kind of zone shown last.
void PutInfoLabels() {
  const ProbeDisplayState_s &d = ProbeDisplay();
  if (d.ProbeZoneIsOrdered) {
    Put(InfoPage, InfoLabelA, "I-Max : ");
    Put(InfoPage, InfoLabelB, "J-Max : ");
    Put(InfoPage, InfoLabelC, "K-Max : ");
    Put(InfoPage, InfoLabelD, "Plane : ");
    static const char *const node[3] = {"I-Index : ", "J-Index : ", "K-Index : "};
    static const char *const cell[3] = {"I-Cell : ", "J-Cell : ", "K-Cell : "};
    for (int row = 1; row <= 3; row++)
      Put(InfoPage, RowLabel(row), d.ProbeNodeIsValid ? node[row - 1] : cell[row - 1]);
    for (int row = 4; row <= 8; row++)
      Put(InfoPage, RowLabel(row), " ");
    return;
  }
  Put(InfoPage, InfoLabelA, "Total Pts : ");
  Put(InfoPage, InfoLabelB, "Total Elems : ");
  Put(InfoPage, InfoLabelC, "Node Num : ");
  Put(InfoPage, InfoLabelD, "Elem Num : ");
  for (int row = 1; row <= 8; row++)
    Put(InfoPage, RowLabel(row), Text("Node %d : ", row));
}

void FillInfoPage() {
  ProbeDisplayState_s &d = ProbeDisplay();
  int32_t zone = -1, node = -1, cell = -1;
  Boolean_t cellValid = false;
  const Boolean_t valid = FieldResult(&zone, &node, &cellValid, &cell);
  // Ordered and finite-element zones use different rows, so every value is cleared before either
  // fill writes its own.
  for (int id : InfoValue)
    DlgClearText(C(InfoPage, id));
  int32_t i = 0, j = 0, k = 0;
  if (valid && GetZoneIndicies(Data(), zone, &i, &j, &k)) {
    NoteEditablePoint(zone, node);
    d.ProbeZoneIsOrdered = GetZoneType(Data(), zone) == ZoneType_Ordered;
    SetupCurZoneDimensions(Data(), zone);
    Put(InfoPage, 4277, ZoneText(zone));
    if (d.ProbeZoneIsOrdered)
      FillOrderedInfo(zone, node, cellValid, cell, i, j, k);
    else
      FillFEInfo(zone, node, cellValid, cell, i, j);
  } else {
    for (int id : {4277, 4279, 4281, 4283, 4285, 4287, RowValue(1), RowValue(2), RowValue(3)})
      Put(InfoPage, id, Dashes);
    // An ordered zone labels only three rows, so rows 4 to 8 stay empty for it; a finite-element
    // zone gets dashes in all eight.
    for (int row = 4; row <= 8; row++)
      Put(InfoPage, RowValue(row), d.ProbeZoneIsOrdered ? "" : Dashes);
  }
  PutInfoLabels();
}

// The XY result, read only within the maps it was filled for.
Boolean_t MapValue(const ProbeInfo_t *R, int32_t M, double *V) {
  // Flags and values are separate arrays, so both lengths are tested before either is indexed. The
  // index here is the map number, whereas FillNodePage reads entry 0 for the one map that was hit.
  if (!R || M < 0 || size_t(M) >= R->XY.DepValueValid.size() ||
      size_t(M) >= R->XY.DepValues.size() || !R->XY.DepValueValid[size_t(M)])
    return false;
  *V = R->XY.DepValues[size_t(M)];
  return true;
}

// Uses CurFrame without a test; FillProbeSheet calls it only in an XY frame.
void FillInterpPage() {
  ProbeDisplayState_s &d = ProbeDisplay();
  const int32_t maps = MemberCount(CurFrame->ActiveXYMaps);
  // Remembers which XY page was filled last, so that FillProbeSheet can choose between the two
  // when no valid result decides it.
  d.ProbeXYPageIsInterpolated = true;
  const ProbeInfo_t *r = d.ProbeResultValid ? d.ProbeResult : nullptr;
  // The independent value is written only when there is a result; otherwise the text already on
  // the page remains.
  if (r)
    Put(InterpPage, 4357, os::FormatOrRoundTripText("%.6g", r->XY.IndValue));
  ShowValuesLayout(InterpPage);
  char axis[32];
  std::snprintf(axis, sizeof axis, "%s%d : ", d.ProbeAxisIsX ? "X" : "Y",
                int(d.ProbeAxisNumber + 1));
  Put(InterpPage, 4356, axis);
  DlgToggleSet(C(InterpPage, 4305), d.ProbeOneLinePerRow);
  ClampTopRow(&d.ProbeMapTopRow, maps, 4354, 4355, InterpPage);
  for (int row = 0; row < d.ProbeRowsPerPage; row++) {
    const int32_t m = GetMemberAtPosition(CurFrame->ActiveXYMaps, d.ProbeMapTopRow + row);
    const XYMapAttributes_s *map = Map(m);
    const int first = LayoutInUse(InterpPage).FirstLabel + 3 * row;
    if (!map) {
      // An empty row is made sensitive again, since an earlier fill may have dimmed the same
      // controls for a map off the probed axis.
      PutRow(InterpPage, row, "---", Dashes, Dashes);
      for (int n = 0; n < 3; n++)
        DlgSetSensitivity(C(InterpPage, first + n), true);
      continue;
    }
    // A row is active only if its map lies on the probed axis number and its independent variable
    // runs along that axis. When probing along X1, a map on X2 is dimmed, and so is a map on X1
    // whose X depends on Y.
    const bool sameAxis =
        (d.ProbeAxisIsX ? map->Assign.XAxis : map->Assign.YAxis) == d.ProbeAxisNumber;
    const bool onAxis = IndependentOnX(*map) == d.ProbeAxisIsX;
    double value = 0.0;
    std::string shown;
    if (r && MapValue(r, m, &value))
      shown = ValueText(map->Assign.Zone, DependentVar(*map), value, ValuesFormat());
    else if (r && onAxis)
      shown = Dashes;
    PutRow(InterpPage, row, Text("%2d:", m + 1), OwnedOrBlank(ExpandXYMapName(CurFrame, m)),
           shown);
    for (int n = 0; n < 3; n++)
      DlgSetSensitivity(C(InterpPage, first + n), sameAxis && onAxis);
  }
}

constexpr int NodeValues[12] = {4361, 4363, 4365, 4367, 4369, 4371,
                                4373, 4375, 4377, 4379, 4381, 4383};

// Shows the single data point of a nearest-point result.
void FillNodePage() {
  ProbeDisplayState_s &d = ProbeDisplay();
  d.ProbeXYPageIsInterpolated = false;
  const ProbeInfo_t *r = d.ProbeResultValid ? d.ProbeResult : nullptr;
  const XYMapAttributes_s *map = r ? Map(r->XY.MapNum) : nullptr;
  int32_t i = 0, j = 0, k = 0;
  // The null test on map comes first because map is null whenever r is, which keeps r from being
  // read. The tests on i and j keep the divisions below away from zero.
  if (!map || r->XY.DepValues.empty() ||
      !GetZoneIndicies(Data(), map->Assign.Zone, &i, &j, &k) || i < 1 || j < 1) {
    for (int id : NodeValues)
      Put(NodePage, id, Dashes);
    return;
  }
  d.ProbeNodeIsValid = true;
  d.ProbeNodeIndex = r->XY.PointIndex;
  const int32_t zone = map->Assign.Zone;
  const std::string ind = ValueText(zone, IndependentVar(*map), r->XY.IndValue, "%.6lG"),
                    dep = ValueText(zone, DependentVar(*map), r->XY.DepValues[0], "%.6lG");
  // The record holds independent and dependent values, while the page shows X and Y, so the two
  // are swapped back for a map whose X depends on Y.
  Put(NodePage, 4361, IndependentOnX(*map) ? ind : dep);
  Put(NodePage, 4363, IndependentOnX(*map) ? dep : ind);
  SetupCurZoneDimensions(Data(), map->Assign.Zone);
  const int32_t p = r->XY.PointIndex, ij = i * j;
  Put(NodePage, 4365, Text("%d", p % i + 1));
  Put(NodePage, 4367, Text("%d", (p % ij) / i + 1));
  Put(NodePage, 4369, Text("%d", p / ij + 1));
  char text[96];
  // The temporary string lives until the snprintf call ends, so its c_str is valid for the copy,
  // and the expanded name has already been freed.
  std::snprintf(text, sizeof text, "%d : %s", int(r->XY.MapNum + 1),
                OwnedOrBlank(ExpandXYMapName(CurFrame, r->XY.MapNum)).c_str());
  Put(NodePage, 4371, text);
  Put(NodePage, 4373, ZoneText(map->Assign.Zone));
  Put(NodePage, 4375, Text("%d", i));
  Put(NodePage, 4377, Text("%d", j));
  Put(NodePage, 4379, Text("%d", k));
  Put(NodePage, 4381, Text("X%d", map->Assign.XAxis + 1));
  Put(NodePage, 4383, Text("Y%d", map->Assign.YAxis + 1));
}

// ---- Windows -------------------------------------------------------------------------

struct PageEvent_s {
  // Pairs a button's control id with the event its click sends to ProbeSheetCallback.
  int Control;
  int32_t Code;
};

// One class serves all four pages; they differ only in template, the event sent when shown and the
// table of button events. The page number is public so that ShowPageSet can tell which pages to
// keep.
class CQZProbePage : public CQZEnginePage {
public:
  CQZProbePage(int32_t Number, int Template, int32_t ShownEvent, std::vector<PageEvent_s> Events)
      : CQZEnginePage(Number, Template), m_number(Number), m_shownEvent(ShownEvent),
        m_events(std::move(Events)) {}
  const int32_t m_number;

protected:
  void CreatePageControls() override {}
  void OnPageShown() override {
    // The fill shows the layout in use.
    if (m_number == VarsPage || m_number == InterpPage) {
      // Both layouts are hidden first, so the page does not show one drawn over the other if the
      // fill that follows is skipped.
      ShowLayout(m_number, m_number == VarsPage ? VarsOneLine : MapsOneLine, false);
      ShowLayout(m_number, m_number == VarsPage ? VarsTwoLine : MapsTwoLine, false);
    }
    ProbeSheetCallback(m_shownEvent);
  }
  // Only clicks on controls in the table are handled here; other commands go on to the base page.
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    if (win::HIWORD(WParam) == win::BN_CLICKED)
      for (const PageEvent_s &e : m_events)
        if (e.Control == win::LOWORD(WParam)) {
          ProbeSheetCallback(e.Code);
          return true;
        }
    return CQZBasePage::OnCommand(WParam, LParam);
  }

private:
  int32_t m_shownEvent;
  std::vector<PageEvent_s> m_events;
};

// The two field pages send 35030 and 35031 when shown, and ProbeSheetCallback subtracts 35030 to
// get the page index, so these codes must stay consecutive. Any number not listed gives the
// nearest-point page.
std::unique_ptr<CQZProbePage> MakePage(int32_t Number) {
  switch (Number) {
  case VarsPage:
    return std::make_unique<CQZProbePage>(
        VarsPage, 4220, 35030,
        std::vector<PageEvent_s>{{4221, 35000}, {4270, 35001}, {4271, 35002}, {4274, 35012}});
  case InfoPage:
    return std::make_unique<CQZProbePage>(InfoPage, 4275, 35031, std::vector<PageEvent_s>{});
  case InterpPage:
    return std::make_unique<CQZProbePage>(
        InterpPage, 4304, 35037,
        std::vector<PageEvent_s>{{4305, 35013}, {4354, 35014}, {4355, 35016}, {4358, 35022}});
  default:
    return std::make_unique<CQZProbePage>(NodePage, 4359, 35038,
                                          std::vector<PageEvent_s>{{4384, 35026}});
  }
}

// Owns its pages, while the base sheet holds plain pointers to them, so a page must be removed
// from the sheet before it is freed. It starts with the field pages, which is what m_set 0
// records.
class CQZProbeSheet : public CQZProbeSheetBase {
public:
  explicit CQZProbeSheet(win::HWND Parent)
      : CQZProbeSheetBase("Probe", Parent, SheetNumber, ProbeSheetCallback, 1265) {
    for (int32_t number : {VarsPage, InfoPage})
      AddOwnedPage(number);
  }
  ~CQZProbeSheet() override { m_pages.clear(); }

  // 0: the field pages; 1: the XY nearest-point page; 2: the XY
  // interpolation page.
  void ShowPageSet(int32_t Set) {
    std::vector<int32_t> wanted = Set == 0   ? std::vector<int32_t>{VarsPage, InfoPage}
                                  : Set == 1 ? std::vector<int32_t>{NodePage}
                                             : std::vector<int32_t>{InterpPage};
    if (m_set == Set)
      return;
    const bool had = !m_pages.empty();
    // New pages are appended before old ones are removed, so the sheet is never without a page.
    // Going from the two field pages to interpolation, first is 2; that page is made active, then
    // pages 1 and 0 are removed.
    const int first = GetPageCount();
    for (int32_t number : wanted)
      AddOwnedPage(number);
    if (had && m_hWnd)
      SetActivePage(first);
    // Counting down keeps the indices still to be visited unchanged when a page is removed.
    for (int n = GetPageCount() - 1; n >= 0; n--) {
      auto *page = dynamic_cast<CQZProbePage *>(GetPage(n));
      if (page && std::find(wanted.begin(), wanted.end(), page->m_number) == wanted.end()) {
        // The sheet lets go of its pointer before the erase destroys the page object.
        RemovePage(n);
        m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                                     [&](const auto &p) { return p.get() == page; }),
                      m_pages.end());
      }
    }
    m_set = Set;
  }

  static void Launch(RegisteredWindow_c *Parent, DialogMode_e Mode);

private:
  void AddOwnedPage(int32_t Number) {
    m_pages.push_back(MakePage(Number));
    AddPage(m_pages.back().get());
  }
  std::vector<std::unique_ptr<CQZProbePage>> m_pages;
  int32_t m_set = 0;
};

// The slot is created on first use and has no destructor run at exit; ResetProbeSheet empties it
// instead.
ProbeSheetSlot_s<CQZProbeSheet> &Holders() {
  static auto *holders = new ProbeSheetSlot_s<CQZProbeSheet>();
  return *holders;
}

void CQZProbeSheet::Launch(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  Holders().Launch(Parent, Mode, "Unable to open the \"Probe\" dialog.");
}

// Changes to the data, zones, maps, frames or picks drop the sheet, because the record could then
// refer to a zone, variable or map that has changed or gone.
void ProbeSheetListener(StateChange_e Code, ArbParam_t Data) {
  switch (Code) {
  case StateChange_VarValuesAltered:
  case StateChange_VarsCreated:
  case StateChange_ZonesRemoved:
  case StateChange_ZonesCreated:
  case StateChange_NodeMapAltered:
  case StateChange_FrameRemoved:
  case StateChange_TopFrameChanged:
  case StateChange_DataSetReplaced:
  case StateChange_LayoutCleared:
  case StateChange_CompleteReset:
  case StateChange_XYMapAssignment:
  case StateChange_Quitting:
  case StateChange_PickListCleared:
  case StateChange_PickSelection:
    DropProbeSheet();
    return;
  default:
    break;
  }
  // Tested for every remaining code: the sheet also goes when the mouse leaves probe mode, the
  // frame is a sketch, no XY map is active, or a style change touches the frame mode or the active
  // zones or maps.
  if (CurrentMouseMode != Mouse_Probe || !CurFrame || CurFrame->FrameMode == Frame_Sketch ||
      (Code == StateChange_Style &&
       (Data == MacroOption_FRAMEMODE || Data == MacroOption_ACTIVEFIELDZONES ||
        Data == MacroOption_ACTIVEXYMAPS)) ||
      (XYFrame() && MemberCount(CurFrame->ActiveXYMaps) == 0)) {
    DropProbeSheet();
    return;
  }
  // A new name leaves the probed values as they were, so the page is only written again.
  if (Code == StateChange_ZoneNameChanged || Code == StateChange_VarNameChanged ||
      Code == StateChange_XYMapNameChanged)
    FillProbeSheet();
}

// Does nothing unless the sheet has a live window, so it may be called while the sheet is closed.
void SetPages(int32_t Set) {
  if (Holders().Sheet && win::IsWindow(Holders().Sheet->Window()))
    Holders().Sheet->ShowPageSet(Set);
}

Boolean_t XYNearestPoint() {
  const ProbeDisplayState_s &d = ProbeDisplay();
  return d.ProbeResult && d.ProbeResult->IsXYProbe && d.ProbeResult->XY.NodeIsValid;
}

Boolean_t ProbeAlongXAxis() {
  return ProbeDisplay().ProbeAxisIsX;
}

// Declared here for InstallProbeSheet; the definition follows the templates further down, in the
// same namespace opened again.
void AddProbeSheetResources(win::ResourceTable *Table);

} // namespace probesheet
} // namespace

// Record carries a ProbeInfo_t pointer, and zero means no result. Only the pointer is kept, so the
// record must outlive its use by the sheet. It is stored even outside probe mode, but no window is
// then opened or filled.
void ProbeModeCallback(ArbParam_t Record) {
  using namespace probesheet;
  ProbeDisplayState_s &d = ProbeDisplay();
  d.ProbeResult = reinterpret_cast<ProbeInfo_t *>(Record);
  d.ProbeResultValid = d.ProbeResult != nullptr;
  if (CurrentMouseMode != Mouse_Probe)
    return;
  if (DlgIsUp(C(SheetNumber))) {
    // The page set is brought in line first, because FillProbeSheet writes only to pages that
    // exist.
    ProbeSheetSetPagesForFrameMode();
    FillProbeSheet();
    return;
  }
  if (d.ProbeSheetLaunching)
    return;
  // Guards against a second launch if this callback is entered again while the sheet is opening.
  // Such a call has already stored its newer record, and the pages read it when shown.
  d.ProbeSheetLaunching = true;
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), C(SheetNumber), CQZProbeSheet::Launch,
            DialogMode_Modeless);
  d.ProbeSheetLaunching = false;
}

void FillProbeSheet() {
  using namespace probesheet;
  ProbeDisplayState_s &d = ProbeDisplay();
  // Set before the early return, so the page size used by the scroll events follows the one-line
  // flag even when there is no sheet.
  d.ProbeRowsPerPage = int16_t(d.ProbeOneLinePerRow ? 10 : 5);
  if (!DlgExists(C(SheetNumber)) || !CurFrame)
    return;
  if (FieldFrame()) {
    // A record of the other kind, left from before a frame mode change, is marked invalid here so
    // that its field or XY part is not misread.
    d.ProbeResultValid = d.ProbeResultValid && d.ProbeResult && !d.ProbeResult->IsXYProbe;
    if (d.ProbeFieldPage == 0 && DlgExists(C(VarsPage)))
      FillVarsPage();
    else if (d.ProbeFieldPage == 1 && DlgExists(C(InfoPage)))
      FillInfoPage();
  } else if (XYFrame()) {
    d.ProbeResultValid = d.ProbeResultValid && d.ProbeResult && d.ProbeResult->IsXYProbe;
    // A valid record decides the XY page by itself; otherwise the page filled last is used again.
    const bool node = d.ProbeResultValid ? bool(d.ProbeResult->XY.NodeIsValid)
                                         : !d.ProbeXYPageIsInterpolated;
    if (node && DlgExists(C(NodePage)))
      FillNodePage();
    else if (!node && DlgExists(C(InterpPage)))
      FillInterpPage();
  }
}

// Points the display at the engine's current probe record before filling, or at null when the
// result is not valid. The scroll and layout events use it.
void RefillProbeSheet() {
  ProbeDisplayState_s &d = ProbeDisplay();
  d.ProbeResult = d.ProbeResultValid ? &CurrentProbeInfo : nullptr;
  FillProbeSheet();
}

void DropProbeSheet() {
  using namespace probesheet;
  if (!DlgExists(C(SheetNumber)))
    return;
  // The listener goes first, so a state change sent out while the sheet closes cannot call back
  // into this function.
  RemoveStateChangeListener(ProbeSheetListener);
  DlgDrop(C(SheetNumber));
}

void ProbeSheetCallback(int32_t Event) {
  using namespace probesheet;
  ProbeDisplayState_s &d = ProbeDisplay();
  switch (Event) {
  // Event 0 adds the listener that DropProbeSheet removes, so the two must stay paired.
  case 0:
    AddStateChangeListener(ProbeSheetListener);
    ProbeSheetSetPagesForFrameMode();
    break;
  case 20:
    DropProbeSheet();
    break;
  case 35000:
  case 35013:
    d.ProbeOneLinePerRow = !d.ProbeOneLinePerRow;
    RefillProbeSheet();
    break;
  case 35001:
    // Scrolling up stops at 0: from row 4 with 10 rows a page, 4 - 10 gives 0.
    d.ProbeVarTopRow = int16_t(std::max(0, d.ProbeVarTopRow - d.ProbeRowsPerPage));
    RefillProbeSheet();
    break;
  case 35002:
    // No upper limit is applied here; ClampTopRow does that during the refill. With 13 variables
    // and 10 rows, 0 goes to 10 and is pulled back to 3, so the last page is full.
    d.ProbeVarTopRow = int16_t(d.ProbeVarTopRow + d.ProbeRowsPerPage);
    RefillProbeSheet();
    break;
  case 35014:
    d.ProbeMapTopRow = int16_t(std::max(0, d.ProbeMapTopRow - d.ProbeRowsPerPage));
    RefillProbeSheet();
    break;
  case 35016:
    d.ProbeMapTopRow = int16_t(d.ProbeMapTopRow + d.ProbeRowsPerPage);
    RefillProbeSheet();
    break;
  case 35012:
  case 35022:
  case 35026:
    LaunchAtProbeSheet();
    break;
  case 35030:
  case 35031:
    // A field page shown while the frame is not a field frame is ignored, so the remembered page
    // does not change.
    if (FieldFrame()) {
      d.ProbeFieldPage = Event - 35030;
      FillProbeSheet();
    }
    break;
  case 35037:
  case 35038:
    // Both XY pages take the same path, since FillProbeSheet works out the page from the record
    // and not from the event.
    if (XYFrame())
      RefillProbeSheet();
    break;
  default:
    break;
  }
}

void InstallProbeSheet() {
  using namespace probesheet;
  AddEngineResourceAdder(AddProbeSheetResources);
  RegisterDialogLauncher(SheetNumber, CQZProbeSheet::Launch);
  // The set returned by installing an empty one gets two more hooks and is installed again, so its
  // other members are kept.
  UpdaterServices_s updaters = InstallUpdaterServices({});
  updaters.XYProbeNearestPoint = XYNearestPoint;
  updaters.SetProbeSheetPages = SetPages;
  InstallUpdaterServices(std::move(updaters));
  InstallProbeModeHooks({ProbeModeCallback, ProbeAlongXAxis});
}

void ResetProbeSheet() {
  using namespace probesheet;
  // The sheet is dropped while its holder still exists. The shared display state is left alone;
  // ResetProbeDisplay handles that.
  DropProbeSheet();
  Holders().Reset();
}

// ---- Page templates --------------------------------------------------------------------

namespace {
namespace probesheet {

using win::DialogItem;
constexpr win::DWORD PushStyle = win::BS_PUSHBUTTON | win::WS_TABSTOP;

win::DialogTemplate PageTemplate(const char *Tab) {
  return SheetPageFrame(Tab, 230, 176);
}

win::DialogItemTemplate Static(int Id, const char *Text, int X, int Y, int W) {
  return DialogItem(Id, "Static", Text, 0, X, Y, W, 9);
}

// The one- and two-line layouts of a values page, on top of each other.
void AddValueLayouts(win::DialogTemplate *T, int OneHeaders, const char *Name,
                     const char *TwoHeader, const char *Prefix) {
  T->Items.push_back(Static(OneHeaders, Name, 34, 20, 90));
  T->Items.push_back(Static(OneHeaders + 1, "Value", 130, 20, 90));
  for (int row = 0; row < 10; row++) {
    const int id = OneHeaders + 2 + 3 * row, y = 32 + 11 * row;
    char label[16];
    std::snprintf(label, sizeof label, "%s%d:", Prefix, row + 1);
    T->Items.push_back(Static(id, label, 6, y, 26));
    T->Items.push_back(Static(id + 1, "", 34, y, 94));
    T->Items.push_back(Static(id + 2, "", 130, y, 94));
  }
  const int two = OneHeaders + 32;
  T->Items.push_back(Static(two, TwoHeader, 34, 20, 150));
  for (int row = 0; row < 5; row++) {
    // A two-line row is 22 units high, twice a one-line row, with the value 10 below the name, so
    // five rows fill the height of ten.
    const int id = two + 1 + 3 * row, y = 32 + 22 * row;
    char label[16];
    std::snprintf(label, sizeof label, "%s%d:", Prefix, row + 1);
    T->Items.push_back(Static(id, label, 6, y, 26));
    T->Items.push_back(Static(id + 1, "", 34, y, 190));
    T->Items.push_back(Static(id + 2, "", 34, y + 10, 190));
  }
}

// A values page: the one-line check box, both layouts, the scroll buttons,
// what the values belong to (a caption and its text) and Probe At...,
// numbered from First on in that order.
struct ValuesPage_s {
  const char *Tab, *OneLine, *Name, *TwoHeader, *Prefix;
  const char *OwnerCaption;
  int OwnerCaptionWidth;
  const char *Owner;
  int OwnerX, OwnerWidth;
};

win::DialogTemplate ValuesTemplate(int First, const ValuesPage_s &P) {
  win::DialogTemplate t = PageTemplate(P.Tab);
  t.Items.push_back(DialogItem(First, "Button", P.OneLine, win::BS_AUTOCHECKBOX | win::WS_TABSTOP,
                               6, 6, 120, 10));
  AddValueLayouts(&t, First + 1, P.Name, P.TwoHeader, P.Prefix);
  // The layouts take 48 ids from First + 1, so the next free one is First + 49. For the variables
  // page that makes the scroll buttons 4270 and 4271, which MakePage and FillVarsPage use by
  // number.
  t.Items.push_back(DialogItem(First + 49, "Button", "Scroll &Up", PushStyle, 6, 146, 50, 14));
  t.Items.push_back(DialogItem(First + 50, "Button", "Scroll &Down", PushStyle, 60, 146, 50, 14));
  t.Items.push_back(Static(First + 51, P.OwnerCaption, 6, 164, P.OwnerCaptionWidth));
  t.Items.push_back(Static(First + 52, P.Owner, P.OwnerX, 164, P.OwnerWidth));
  t.Items.push_back(DialogItem(First + 53, "Button", "Probe At...", PushStyle, 164, 146, 60, 14));
  return t;
}

win::DialogTemplate VarsTemplate() {
  return ValuesTemplate(4221, {"Var Values", "&One Line per Variable", "Variable",
                               "Variable / Value", "V", "Zone :", 26, "Zone", 34, 110});
}

// Captions have even ids and values the odd id after. Only "Zone" and "Format" are final;
// PutInfoLabels replaces the lettered and numbered placeholders to suit the kind of zone.
win::DialogTemplate InfoTemplate() {
  win::DialogTemplate t = PageTemplate("Zone/Cell Info");
  static const char *const labels[6] = {"Zone : ",    "Format : ",  "Label A : ",
                                        "Label B : ", "Label C : ", "Label D : "};
  for (int n = 0; n < 6; n++) {
    t.Items.push_back(Static(4276 + 2 * n, labels[n], 6, 6 + 12 * n, 60));
    t.Items.push_back(Static(4277 + 2 * n, "", 70, 6 + 12 * n, 150));
  }
  for (int row = 1; row <= 8; row++) {
    char label[16];
    std::snprintf(label, sizeof label, "Label %d : ", row);
    t.Items.push_back(Static(4288 + 2 * (row - 1), label, 6, 78 + 12 * (row - 1), 60));
    t.Items.push_back(Static(4289 + 2 * (row - 1), "", 70, 78 + 12 * (row - 1), 150));
  }
  return t;
}

// With First 4305 the caption is 4356, rewritten by FillInterpPage to name the probed axis, and
// 4357 holds the independent value.
win::DialogTemplate InterpTemplate() {
  return ValuesTemplate(4305, {"Interpolated Values", "One Line per XY-Map", "XY-Map",
                               "XY-Map / Value", "", "X :", 40, "", 48, 100});
}

// These captions are final, so FillNodePage writes only the odd ids 4361 to 4383. The button takes
// the next id, 4384.
win::DialogTemplate NodeTemplate() {
  win::DialogTemplate t = PageTemplate("Specific Values");
  static const char *const labels[12] = {"X-Value :", "Y-Value :", "I-Index :", "J-Index :",
                                         "K-Index :", "Map :",     "Zone :",    "IMax :",
                                         "JMax :",    "KMax :",    "X-Axis :",  "Y-Axis :"};
  for (int n = 0; n < 12; n++) {
    t.Items.push_back(Static(4360 + 2 * n, labels[n], 6, 6 + 11 * n, 50));
    t.Items.push_back(Static(4361 + 2 * n, "", 60, 6 + 11 * n, 160));
  }
  t.Items.push_back(DialogItem(4384, "Button", "Probe At...", PushStyle, 164, 146, 60, 14));
  return t;
}

// The dialog keys must equal the template numbers MakePage passes to its pages.
void AddProbeSheetResources(win::ResourceTable *Table) {
  Table->Strings[4219] = "Probe";
  Table->Dialogs[4220] = VarsTemplate();
  Table->Dialogs[4275] = InfoTemplate();
  Table->Dialogs[4304] = InterpTemplate();
  Table->Dialogs[4359] = NodeTemplate();
}

} // namespace probesheet
} // namespace
