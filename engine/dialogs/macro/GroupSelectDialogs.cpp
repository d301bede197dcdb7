/*
 * Lets the user choose which kinds of object to pick, in two dialogs that share the global
 * PickAllRequest. For a dragged rectangle, LaunchGroupSelectDialog stores the corners, clears the
 * flags and lets PickAddAllInRect mark the kinds found, and the dialog opens only if there are
 * some. Select All needs no search and starts from a cleared request. After that each control
 * event copies one control's state into the request, and OK passes its address to Action_Pick. A
 * dialog closes on OK only when that action succeeds, so a failed pick leaves the choices on
 * screen.
 */
#include "engine/dialogs/macro/GroupSelectDialogs.h"

#include "engine/action/PickActions.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/pattern/TemplateFrame.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/MouseModes.h"

#include <initializer_list>
#include <vector>

PickAllRequest_t PickAllRequest;

namespace {
namespace groupselect {

constexpr int32_t GroupNumber = 121, AllNumber = 122;

// Group Select's controls.
constexpr int TextBox = 3726, GeomBox = 3727, FrameBox = 3728, ZoneBox = 3729, AxisBox = 3730,
              LabelBox = 3731, StreamBox = 3732, TypeBox = 3734, TypeList = 3735, PatternBox = 3741,
              PatternList = 3742, FontBox = 3749, FontList = 3750, ColorBox = 3762,
              ColorList = 3763;
// Select All's controls.
constexpr int AllFrames = 3785, AllZones = 3786, AllText = 3787, AllGeoms = 3788, AllStreams = 3789;

// First event code of each filter list; the row index is added to it. Row 2 of the font list
// arrives as 32050 + 2 = 32052. The bases must stay far enough apart for the row counts below:
// fonts use 32050 to 32060 and colours 32070 to 32085.
constexpr int32_t TypeCodes = 32030, PatternCodes = 32040, FontCodes = 32050, ColorCodes = 32070;
// Row counts that bound the event ranges in HandleGroupFilter. They must equal the number of
// entries given to OptionsMenu in AddGroupSelectResources, since a row beyond the count matches no
// range and is ignored.
constexpr int32_t NumTypes = 5, NumPatterns = 6, NumFonts = 11, NumColors = 16;

// Control 0 addresses the dialog itself, which is how DlgIsUp, DlgExists and DlgDrop are called
// below.
ControlId_t C(int32_t Number, int Control = 0) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}
ControlId_t G(int Control) {
  return C(GroupNumber, Control);
}

// With no current frame the mode counts as empty, so callers can compare modes without testing
// CurFrame first.
FrameMode_e CurMode() {
  return CurFrame ? CurFrame->FrameMode : Frame_Empty;
}

// Zones in 2D and 3D frames, mappings in XY frames; nothing to pick in
// empty and sketch frames.
void SetZoneOrMapToggleLabel(ControlId_t Toggle) {
  DlgLabelSetString(Toggle, CurMode() == Frame_XY ? "XY-Mappings" : "Zones");
  const FrameMode_e mode = CurMode();
  DlgSetSensitivity(Toggle, mode == Frame_TwoD || mode == Frame_ThreeD || mode == Frame_XY);
}

// Right after the search this tells whether an axis or grid area was found. Once
// InitGroupSelectDialog has cleared both flags, it tells whether the user ticked the box.
Boolean_t AxisFound() {
  return PickAllRequest.SelectAxes || PickAllRequest.SelectGridArea;
}

// ---- Group Select ---------------------------------------------------------------------

void SetShown(int Control, Boolean_t On) {
  DlgToggleSet(G(Control), On);
  DlgSetSensitivity(G(Control), On);
}

// Colour applies to every kind, so its filter is available while at least one kind is chosen, and
// its list only while the colour box is ticked as well. The state is read from the box itself, so
// the box must be set before this runs.
void UpdateGroupSelectColorFilter() {
  const PickAllRequest_t &r = PickAllRequest;
  const Boolean_t anyKind = r.SelectText || r.SelectGeoms || r.SelectFrames || r.SelectZones ||
                            r.SelectStreamtraces || r.SelectContourLabels || AxisFound();
  DlgSetSensitivity(G(ColorBox), anyKind);
  DlgSetSensitivity(G(ColorList), anyKind && DlgToggleGet(G(ColorBox)));
}

// Turns the search result into the starting state of the controls. It runs both on the init event
// and directly from LaunchGroupSelectDialog when the dialog is already up, so it sets every box
// and list again and relies on nothing left from before.
void InitGroupSelectDialog() {
  PickAllRequest_t &r = PickAllRequest;
  SetZoneOrMapToggleLabel(G(ZoneBox));
  SetShown(TextBox, r.SelectText);
  SetShown(GeomBox, r.SelectGeoms);
  SetShown(FrameBox, r.SelectFrames);
  SetShown(ZoneBox, r.SelectZones);
  SetShown(StreamBox, r.SelectStreamtraces);
  SetShown(LabelBox, r.SelectContourLabels);
  // An axis or grid area found is offered, not chosen.
  DlgSetSensitivity(G(AxisBox), AxisFound());
  // Cleared only after the line above has used the flags to enable the box. From here on they mean
  // chosen, so an axis alone does not enable the colour filter until the user ticks it.
  r.SelectAxes = r.SelectGridArea = false;
  DlgToggleSet(G(AxisBox), false);
  for (int id : {TypeBox, TypeList, PatternBox, PatternList})
    DlgSetSensitivity(G(id), r.SelectGeoms);
  DlgSetSensitivity(G(FontBox), r.SelectText);
  DlgSetSensitivity(G(FontList), r.SelectText);
  DlgToggleSet(G(ColorBox), r.UseColorFilter);
  DlgToggleSet(G(TypeBox), r.UseGeomFilter);
  DlgToggleSet(G(PatternBox), r.UseLinePatternFilter);
  DlgToggleSet(G(FontBox), r.UseFontFilter);
  DlgOptionMenuSet(G(TypeList), GroupSelectEnumToMenu(r.GeomFilter));
  DlgOptionMenuSet(G(ColorList), ColorToColorMenuItem(r.ColorFilter));
  DlgOptionMenuSet(G(PatternList), r.LinePatternFilter);
  DlgOptionMenuSet(G(FontList), FontToFontMenuItem(r.FontFilter));
  // Needs the colour box already set above, because it reads the box back to decide on the list.
  UpdateGroupSelectColorFilter();
  // These three lines override the list states set from the kinds earlier: a list starts enabled
  // only if its own filter box is ticked. After a reset all filters are off, so the three lists
  // start greyed.
  DlgSetSensitivity(G(TypeList), DlgToggleGet(G(TypeBox)));
  DlgSetSensitivity(G(PatternList), DlgToggleGet(G(PatternBox)));
  DlgSetSensitivity(G(FontList), DlgToggleGet(G(FontBox)));
}

// A value chosen in a filter's list turns that filter on.
void ChooseFilterValue(Boolean_t *Filter, int Box, int List) {
  if (!*Filter) {
    *Filter = true;
    DlgToggleSet(G(Box), true);
  }
  DlgSetSensitivity(G(List), true);
}

// A filter check box: its list follows it.
void ToggleFilter(Boolean_t *Filter, int Box, int List) {
  *Filter = DlgToggleGet(G(Box));
  DlgSetSensitivity(G(List), *Filter);
}

// Returns true when the event was one of the kind boxes, so that GroupSelectDialogCallback tries
// the filters only for the rest. Text and geometries also switch the controls of their own
// filters; the other kinds have only the colour filter, which the callback refreshes after each
// event.
Boolean_t HandleGroupKindToggle(int32_t Event) {
  PickAllRequest_t &r = PickAllRequest;
  switch (Event) {
  case 32002:
    r.SelectText = DlgToggleGet(G(TextBox));
    DlgSetSensitivity(G(FontBox), r.SelectText);
    DlgSetSensitivity(G(FontList), r.SelectText);
    return true;
  case 32004:
    r.SelectGeoms = DlgToggleGet(G(GeomBox));
    for (int id : {TypeBox, TypeList, PatternBox, PatternList})
      DlgSetSensitivity(G(id), r.SelectGeoms);
    return true;
  case 32006:
    r.SelectFrames = DlgToggleGet(G(FrameBox));
    return true;
  case 32009:
    r.SelectZones = DlgToggleGet(G(ZoneBox));
    return true;
  case 32010:
    r.SelectContourLabels = DlgToggleGet(G(LabelBox));
    return true;
  case 32011:
    r.SelectStreamtraces = DlgToggleGet(G(StreamBox));
    return true;
  case 32014:
    // One check box stands for the axes and the grid area.
    r.SelectAxes = r.SelectGridArea = DlgToggleGet(G(AxisBox));
    return true;
  default:
    return false;
  }
}

// Handles the filter boxes by exact code and the lists by range, where the code minus the base is
// the menu row. Event 32071 is row 1 of the colours, Red: it is converted to a colour number and
// the colour filter is switched on. Codes outside these values are ignored.
void HandleGroupFilter(int32_t Event) {
  PickAllRequest_t &r = PickAllRequest;
  if (Event == 32017) {
    ToggleFilter(&r.UseGeomFilter, TypeBox, TypeList);
  } else if (Event == 32018) {
    ToggleFilter(&r.UseLinePatternFilter, PatternBox, PatternList);
  } else if (Event == 32020) {
    ToggleFilter(&r.UseFontFilter, FontBox, FontList);
  } else if (Event == 32022) {
    // Only the flag is stored here; the colour list is enabled or greyed by
    // UpdateGroupSelectColorFilter at the end of the callback.
    r.UseColorFilter = DlgToggleGet(G(ColorBox));
  } else if (Event >= TypeCodes && Event < TypeCodes + NumTypes) {
    r.GeomFilter = GroupSelectMenuToEnum(Event - TypeCodes);
    ChooseFilterValue(&r.UseGeomFilter, TypeBox, TypeList);
  } else if (Event >= PatternCodes && Event < PatternCodes + NumPatterns) {
    // The pattern number is the menu row itself, while type, font and colour go through a
    // conversion in both directions.
    r.LinePatternFilter = Event - PatternCodes;
    ChooseFilterValue(&r.UseLinePatternFilter, PatternBox, PatternList);
  } else if (Event >= FontCodes && Event < FontCodes + NumFonts) {
    r.FontFilter = FontMenuItemToFont(Event - FontCodes);
    ChooseFilterValue(&r.UseFontFilter, FontBox, FontList);
  } else if (Event >= ColorCodes && Event < ColorCodes + NumColors) {
    r.ColorFilter = static_cast<int16_t>(ColorMenuItemToColor(Event - ColorCodes));
    ChooseFilterValue(&r.UseColorFilter, ColorBox, ColorList);
  }
}

// ---- Select All -----------------------------------------------------------------------

ControlId_t A(int Control) {
  return C(AllNumber, Control);
}

// Streamtraces are held separately for 2D and 3D. A 3D frame is judged by its 3D set and every
// other mode by the 2D set.
Boolean_t FrameHasStreamtraces() {
  if (!CurFrame)
    return false;
  const FrameStreams_s &s = CurFrame->Streams;
  return !(CurMode() == Frame_ThreeD ? s.ThreeD : s.TwoD).empty();
}

void InitSelectAllDialog() {
  PickAllRequest_t &r = PickAllRequest;
  SetZoneOrMapToggleLabel(A(AllZones));
  // Picking everywhere: the rectangle is not used.
  r.X1 = r.Y1 = r.X2 = r.Y2 = -1;
  // Leaves the rectangle alone, so the -1 corners set above survive. Every kind is off afterwards
  // and the boxes below therefore start unticked.
  ResetPickAllRequest();
  DlgToggleSet(A(AllFrames), r.SelectFrames);
  DlgToggleSet(A(AllZones), r.SelectZones);
  DlgToggleSet(A(AllText), r.SelectText);
  DlgToggleSet(A(AllGeoms), r.SelectGeoms);
  DlgToggleSet(A(AllStreams), r.SelectStreamtraces);
  DlgSetSensitivity(A(AllText), CurFrame && CurFrame->TextList);
  DlgSetSensitivity(A(AllGeoms), CurFrame && CurFrame->GeomList);
  DlgSetSensitivity(A(AllStreams), FrameHasStreamtraces());
}

// ---- Windows --------------------------------------------------------------------------

class CQZGroupSelectDialog : public CQZPatternDialog {
public:
  explicit CQZGroupSelectDialog(DialogStart_s Start)
      : CQZPatternDialog(GroupNumber, Start, GroupSelectDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // Each list control shares its number with the menu resource that holds its rows, so one
    // number serves for both. The first list that cannot be filled makes the whole step fail.
    for (int list : {TypeList, PatternList, FontList, ColorList})
      if (!FillComboFromMenuResource(win::GetDlgItem(m_hWnd, list), list))
        return false;
    return true;
  }

private:
  // Static because it is called for a base constructor argument, before the object exists. A click
  // entry carries the exact code its box sends, a list entry the base code to which the row is
  // added.
  static std::vector<ControlEvent_s> Events() {
    const ControlEvent_s::Kind_e click = ControlEvent_s::Clicked, list = ControlEvent_s::List;
    return {{TextBox, click, 32002},           {GeomBox, click, 32004},
            {FrameBox, click, 32006},          {ZoneBox, click, 32009},
            {AxisBox, click, 32014},           {LabelBox, click, 32010},
            {StreamBox, click, 32011},         {TypeBox, click, 32017},
            {PatternBox, click, 32018},        {FontBox, click, 32020},
            {ColorBox, click, 32022},          {TypeList, list, TypeCodes},
            {PatternList, list, PatternCodes}, {FontList, list, FontCodes},
            {ColorList, list, ColorCodes}};
  }
};

class CQZSelectAllDialog : public CQZPatternDialog {
public:
  explicit CQZSelectAllDialog(DialogStart_s Start)
      : CQZPatternDialog(AllNumber, Start, SelectAllDialogCallback, Events()) {}

private:
  static std::vector<ControlEvent_s> Events() {
    const ControlEvent_s::Kind_e click = ControlEvent_s::Clicked;
    return {{AllFrames, click, 32100},
            {AllZones, click, 32102},
            {AllText, click, 32106},
            {AllGeoms, click, 32108},
            {AllStreams, click, 32110}};
  }
};

// ---- Templates ------------------------------------------------------------------------

using win::DialogItem;

// Spreads three buttons of width 50 along the bottom with equal gaps. For a width of 250 the gap
// is (250 - 150) / 4 = 25, which puts them at 25, 100 and 175. The item list is assigned here, so
// other controls must be appended afterwards.
win::DialogTemplate Frame(const char *Caption, int Cx, int Cy) {
  win::DialogTemplate t = PopupDialogFrame(Caption, Cx, Cy);
  const int y = Cy - 20, w = 50, gap = (Cx - 3 * w) / 4;
  t.Items = {
      DialogItem(win::IDOK, "Button", "OK", win::BS_DEFPUSHBUTTON | win::WS_TABSTOP, gap, y, w, 14),
      DialogItem(win::IDCANCEL, "Button", "Cancel", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                 2 * gap + w, y, w, 14),
      DialogItem(HelpButtonControl, "Button", "Help", win::BS_PUSHBUTTON | win::WS_TABSTOP,
                 3 * gap + 2 * w, y, w, 14)};
  return t;
}

void Check(win::DialogTemplate *T, int Id, const char *Text, int X, int Y, int W) {
  // An automatic check box flips itself before its click is reported, so the handlers read the new
  // state with DlgToggleGet.
  T->Items.push_back(
      DialogItem(Id, "Button", Text, win::BS_AUTOCHECKBOX | win::WS_TABSTOP, X, Y, W, 10));
}

void List(win::DialogTemplate *T, int Id, int X, int Y, int W) {
  // The height of 100 includes the dropped-down part, as usual for a combo box; the closed box is
  // much lower, which is why rows 22 apart do not collide.
  T->Items.push_back(DialogItem(
      Id, "ComboBox", "", win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP, X, Y, W, 100));
}

win::DialogTemplate GroupTemplate() {
  win::DialogTemplate t = Frame("Group Select", 250, 204);
  t.Items.push_back(DialogItem(3724, "Static", "Choose Items to be Selected within the Region",
                               win::SS_LEFT, 8, 6, 234, 9));
  Check(&t, TextBox, "&Text", 12, 20, 70);
  Check(&t, GeomBox, "&Geometries", 12, 32, 70);
  Check(&t, FrameBox, "&Frames", 12, 44, 70);
  // A placeholder caption; SetZoneOrMapToggleLabel replaces it when the dialog is initialised.
  Check(&t, ZoneBox, "&ZoneOrMap", 12, 56, 70);
  Check(&t, AxisBox, "&Axis GridArea", 130, 20, 100);
  Check(&t, LabelBox, "&Contour Labels", 130, 32, 100);
  Check(&t, StreamBox, "&Streamtraces", 130, 44, 100);
  t.Items.push_back(DialogItem(3733, "Button", "Filters", win::BS_GROUPBOX, 6, 72, 238, 106));
  const struct {
    int Box;
    const char *Text;
    int List;
  } filters[] = {{TypeBox, "Geoms of &Type", TypeList},
                 {PatternBox, "Geoms with &Line Pattern", PatternList},
                 {FontBox, "Text with &Font", FontList},
                 {ColorBox, "&Objects with Color", ColorList}};
  // The four rows start at 86, 108, 130 and 152, inside the Filters box that spans 72 to 178. A
  // fifth row at 174 would run out of it.
  int y = 86;
  for (const auto &f : filters) {
    Check(&t, f.Box, f.Text, 12, y + 1, 110);
    List(&t, f.List, 130, y, 106);
    y += 22;
  }
  return t;
}

win::DialogTemplate AllTemplate() {
  win::DialogTemplate t = Frame("Select All", 180, 112);
  t.Items.push_back(
      DialogItem(3784, "Button", "Choose Items to be Selected", win::BS_GROUPBOX, 6, 4, 168, 82));
  const struct {
    int Id;
    const char *Text;
  } boxes[] = {{AllFrames, "&Frames"},
               {AllZones, "&Zones"},
               {AllText, "&Text"},
               {AllGeoms, "&Geometries"},
               {AllStreams, "&Streamtraces"}};
  int y = 18;
  for (const auto &b : boxes) {
    Check(&t, b.Id, b.Text, 16, y, 140);
    y += 13;
  }
  return t;
}

// The order of the entries is part of the event coding: a row's position is what the handlers
// convert or store. Reordering or inserting names changes what a choice means unless the
// conversions and counts change too.
void AddGroupSelectResources(win::ResourceTable *Table) {
  Table->Menus[TypeList] = OptionsMenu({"Polyline", "Circle", "Ellipse", "Square", "Rectangle"});
  Table->Menus[PatternList] =
      OptionsMenu({"Solid", "Dashed", "DashDot", "Dotted", "LongDash", "DashDotDot"});
  Table->Menus[FontList] =
      OptionsMenu({"Courier", "Courier Bold", "Helvetica", "Helvetica Bold", "Times", "Times Bold",
                   "Times Italic", "Times Italic Bold", "Greek", "Math", "User Defined"});
  Table->Menus[ColorList] = OptionsMenu(
      {"Black", "Red", "Green", "Blue", "Cyan", "Yellow", "Purple", "White", "Custom 1", "Custom 2",
       "Custom 3", "Custom 4", "Custom 5", "Custom 6", "Custom 7", "Custom 8"});
  Table->Dialogs[3723] = GroupTemplate();
  Table->Dialogs[3783] = AllTemplate();
}

} // namespace groupselect
} // namespace

void ResetPickAllRequest() {
  PickAllRequest_t &r = PickAllRequest;
  r.SelectText = r.SelectGeoms = r.SelectFrames = r.SelectZones = false;
  r.SelectAxes = r.SelectGridArea = r.SelectStreamtraces = r.SelectContourLabels = false;
  r.UseColorFilter = r.UseLinePatternFilter = r.UseFontFilter = r.UseGeomFilter = false;
  r.ColorFilter = 7;
  r.GeomFilter = 0;
  r.FontFilter = 0;
  // Like the three values above, this waits behind a filter that is off. Pattern 1 is the second
  // menu row, Dashed.
  r.LinePatternFilter = 1;
}

void LaunchGroupSelectDialog(double X1, double Y1, double X2, double Y2) {
  using namespace groupselect;
  PickAllRequest.X1 = X1;
  PickAllRequest.Y1 = Y1;
  PickAllRequest.X2 = X2;
  PickAllRequest.Y2 = Y2;
  // Must come before the search, which reports the kinds it finds in these flags; stale flags
  // would offer kinds that are not in the rectangle.
  ResetPickAllRequest();
  if (!PickAddAllInRect(true, &PickAllRequest, false))
    return;
  // A second drag while the dialog is up reuses the window and only refreshes its controls.
  if (DlgIsUp(G(0))) {
    InitGroupSelectDialog();
    return;
  }
  DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), G(0),
            LaunchPatternDialog<CQZGroupSelectDialog>, DialogMode_ModelessLocked);
}

void GroupSelectDialogCallback(int32_t Event) {
  using namespace groupselect;
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init) {
    InitGroupSelectDialog();
  } else if (Event == DialogEvent_OK) {
    if (Action_Pick(Pick_AddAllInRect, 0, 0, ArbParam_t(&PickAllRequest), 0, 0))
      DlgDrop(G(0));
  } else if (Event == DialogEvent_Cancel) {
    DlgDrop(G(0));
  } else if (!HandleGroupKindToggle(Event)) {
    HandleGroupFilter(Event);
  }
  // OK and Cancel may just have dropped the dialog, so its controls are touched only if it still
  // exists.
  if (DlgExists(G(0)))
    UpdateGroupSelectColorFilter();
}

void SelectAllDialogCallback(int32_t Event) {
  using namespace groupselect;
  ResetIncompleteMouseMode(0);
  PickAllRequest_t &r = PickAllRequest;
  switch (Event) {
  case DialogEvent_Init:
    if (DlgExists(A(0)))
      InitSelectAllDialog();
    break;
  case DialogEvent_OK:
    if (Action_Pick(Pick_AddAll, 0, 0, ArbParam_t(&r), 0, 0))
      DlgDrop(A(0));
    break;
  case DialogEvent_Cancel:
    DlgDrop(A(0));
    break;
  case 32100:
    r.SelectFrames = DlgToggleGet(A(AllFrames));
    break;
  case 32102:
    r.SelectZones = DlgToggleGet(A(AllZones));
    break;
  case 32106:
    r.SelectText = DlgToggleGet(A(AllText));
    break;
  case 32108:
    r.SelectGeoms = DlgToggleGet(A(AllGeoms));
    break;
  case 32110:
    r.SelectStreamtraces = DlgToggleGet(A(AllStreams));
    break;
  default:
    break;
  }
}

void InstallGroupSelectDialogs() {
  using namespace groupselect;
  AddEngineResourceAdder(AddGroupSelectResources);
  RegisterDialogLauncher(GroupNumber, LaunchPatternDialog<CQZGroupSelectDialog>);
  RegisterDialogLauncher(AllNumber, LaunchPatternDialog<CQZSelectAllDialog>);
  InstallMouseRequestHandler(GroupSelectDialogNumber, [] {
    // Read when the request arrives, not at installation, so each drag supplies its own region.
    const Rect_s &r = MouseDialogRequest.Region;
    LaunchGroupSelectDialog(r.X1, r.Y1, r.X2, r.Y2);
  });
}
