// The Quick Edit palette: its window class, controller, fill and listener.
// Every attribute button sends one pick edit ($!PICK EDIT when recording);
// the palette's own edits do not refill it (the busy flag), so its enabled
// states follow the pick list and the frame, not the edits it makes.
#include "engine/dialogs/style/QuickEditDialog.h"

#include "engine/action/PickActions.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/QuickEditInternal.h"
#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/interact/PickAttributes.h"
#include "engine/interact/PickList.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "platform/afx/BitmapButton.h"
#include "platform/win/CommonControls.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace quickeditctl {

using namespace quickedit;

// Turns clicks on the palette into edits of the picked objects and greys the buttons those objects
// cannot use. PaletteEvents gives the controls their event codes; QuickEditDialogCallback raises
// Busy and hands each code to HandleEvent, which tries the groups of buttons in turn and ends in
// Edit, SetInterface or Action_Pick. In the other direction, the state listener calls
// UpdateQuickEditDialog, which gathers the abilities of all picked objects in a PickedKinds_s and
// sets the controls from it. The listener is added by the Init event and handed over again when
// the palette is dropped.
constexpr double Degrees = 57.29577951308232;
// QUICKCOLORMODE: which attribute the colour buttons set.
constexpr int32_t LineColorMode = 0, FillColorMode = 1, TextColorMode = 2;

// TRUE from the start to the end of every controller call; the listener
// ignores every change meanwhile.
Boolean_t Busy = false;

// SubItem picks a button inside a box, counted from 1; 0 means the control itself. C(0) is the
// dialog.
ControlId_t C(int Id, uint32_t SubItem = 0) {
  return MakeControlId(DialogNumber, SubItem, static_cast<uint32_t>(Id));
}

// ---- Window class ----------------------------------------------------------------------------

// A box and the command ids of its buttons, numbered from the box id + 1.
struct BoxSpec_s {
  int Box;
  int Count;
};

// The counts come from the same tables that PaletteEvents reads, so a button added to an event
// table gets its command id and its event together.
std::vector<BoxSpec_s> AllBoxes() {
  std::vector<BoxSpec_s> boxes;
  for (const LayerRow_s &r : FieldRows) {
    boxes.push_back({r.ShowBox, 2});
    boxes.push_back({r.TypeBox, r.TypeCount});
  }
  for (const LayerRow_s &r : XYRows) {
    boxes.push_back({r.ShowBox, 2});
    boxes.push_back({r.TypeBox, r.TypeCount});
  }
  boxes.push_back({ColorBox, static_cast<int>(ColorEvents.size())});
  boxes.push_back({ShapeBox, static_cast<int>(ShapeEvents.size())});
  boxes.push_back({PatternBox, static_cast<int>(PatternEvents.size())});
  boxes.push_back({AttachBox, static_cast<int>(AttachEvents.size())});
  boxes.push_back({ArrowStyleBox, static_cast<int>(ArrowStyleEvents.size())});
  boxes.push_back({AlignBox, static_cast<int>(AlignEvents.size())});
  return boxes;
}

// The click of every box button, menu item and push button.
std::vector<ControlEvent_s> PaletteEvents() {
  using E = ControlEvent_s;
  std::vector<ControlEvent_s> events;
  auto rows = [&events](const auto &Rows) {
    for (const LayerRow_s &r : Rows) {
      // The Y button has id box + 1 and sends ShowEvent; the N button has box + 2 and sends
      // ShowEvent + 1. LayerEvent depends on this pairing.
      events.push_back({r.ShowBox + 1, E::Clicked, r.ShowEvent});
      events.push_back({r.ShowBox + 2, E::Clicked, r.ShowEvent + 1});
      for (int i = 0; i < r.TypeCount; i++)
        events.push_back({r.TypeBox + 1 + i, E::Clicked, r.TypeEvents[size_t(i)]});
    }
  };
  rows(FieldRows);
  rows(XYRows);
  // Button i of a box has id Box + 1 + i and sends Codes[i]. BindBoxes numbers the buttons the
  // same way; a change to one needs the other.
  auto box = [&events](int Box, const auto &Codes) {
    for (size_t i = 0; i < Codes.size(); i++)
      events.push_back({Box + 1 + static_cast<int>(i), E::Clicked, Codes[i]});
  };
  box(ColorBox, ColorEvents);
  box(ShapeBox, ShapeEvents);
  box(PatternBox, PatternEvents);
  box(AttachBox, AttachEvents);
  box(ArrowStyleBox, ArrowStyleEvents);
  box(AlignBox, AlignEvents);
  // Menu items carry their event codes as command ids.
  for (const SizeMenu_s &m : SizeMenus)
    for (int32_t i = 0; i < 6; i++)
      events.push_back({m.FirstItem + i, E::Clicked, m.FirstItem + i});
  // The bound is inclusive: the last code, AngleEnterItem, is the item that asks for an angle.
  for (int32_t code = FirstAngleItem; code <= AngleEnterItem; code++)
    events.push_back({code, E::Clicked, code});
  for (int32_t i = 0; i < NumFonts; i++)
    events.push_back({FirstFontItem + i, E::Clicked, FirstFontItem + i});
  const std::array<std::pair<int, int32_t>, 9> buttons = {{{FillRadio, FillEvent},
                                                           {LineRadio, LineEvent},
                                                           {TextRadio, TextEvent},
                                                           {PushButton, PushEvent},
                                                           {PopButton, PopEvent},
                                                           {CutButton, CutEvent},
                                                           {CopyButton, CopyEvent},
                                                           {PasteButton, PasteEvent},
                                                           {AutoRedrawCheck, AutoRedrawEvent}}};
  for (const auto &[id, code] : buttons)
    events.push_back({id, E::Clicked, code});
  return events;
}

// The template by the system's dialog base unit: the smaller layout when
// it is wider than 9 pixels (large fonts).
DialogTableRow_s PaletteRow() {
  // Works on a copy, so choosing the other template leaves the shared table as it is. The table
  // must have a row for DialogNumber, as the pointer is used at once.
  DialogTableRow_s row = *FindDialogTableRow(DialogNumber);
  // The low word is the average character width in pixels: 8 keeps the row's own template, 10
  // takes SmallTemplate.
  if (win::LOWORD(static_cast<win::WPARAM>(win::GetDialogBaseUnits())) > 9)
    row.Template = SmallTemplate;
  return row;
}

class CQZQuickEditDialog : public CQZPatternDialog {
public:
  explicit CQZQuickEditDialog(DialogStart_s Start)
      : CQZPatternDialog(PaletteRow(), Start, QuickEditDialogCallback, PaletteEvents()) {}

protected:
  Boolean_t SubclassControls() override {
    // A starting state only; UpdateQuickEditDialog sets the radio that matches QuickColorMode.
    win::CheckRadioButton(m_hWnd, FillRadio, TextRadio, FillRadio);
    for (const SizeMenu_s &m : SizeMenus)
      if (!BindMenu(m.Button))
        return false;
    if (!BindMenu(AngleMenu) || !BindMenu(FontMenu))
      return false;
    if (!BindBoxes())
      return false;
    return BindRowPictures();
  }
  // Both layer groups start hidden; the fill shows the frame's.
  bool OnInitDialog() override {
    // Names CQZBaseDialog directly, so an OnInitDialog of CQZPatternDialog would not run. The Init
    // event is sent by hand below instead.
    CQZBaseDialog::OnInitDialog();
    ShowQuickEditLayerRows(false, false);
    ShowQuickEditLayerRows(true, false);
    // Must follow the two calls that hide the rows, since the fill it starts shows the group for
    // the current frame and would otherwise be undone.
    QuickEditDialogCallback(DialogEvent_Init);
    return true;
  }
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override {
    // WParam holds the id of the button being opened. For a size menu the event refreshes the
    // preset names; for the Angle and Font menus nothing is to be done, but the message still
    // counts as handled.
    if (Message == MenuButtonOpenMessage) {
      for (const SizeMenu_s &m : SizeMenus)
        if (WParam == static_cast<win::WPARAM>(m.Button))
          QuickEditDialogCallback(m.OpenEvent);
      *Result = 0;
      return true;
    }
    return CQZPatternDialog::OnMessage(Message, WParam, LParam, Result);
  }

private:
  // The button object is stored in m_menus before it is attached, because it must live as long as
  // the window. Held by pointer, it keeps its address when the vector grows.
  Boolean_t BindMenu(int Id) {
    auto &button = m_menus.emplace_back(std::make_unique<CQZMenuButton>());
    return button->SubclassDlgItem(Id, m_hWnd, Id);
  }
  Boolean_t BindBoxes() {
    for (const BoxSpec_s &spec : AllBoxes()) {
      // Setup receives a bare pointer to these ids, so the list is kept in m_commands. Each list
      // is a separate heap object and does not move when another is added.
      auto &commands = m_commands.emplace_back(std::make_unique<std::vector<int>>());
      for (int i = 0; i < spec.Count; i++)
        commands->push_back(spec.Box + 1 + i);
      auto &box = m_boxes.emplace_back(std::make_unique<CQZBMButtonBox>());
      if (!box->Setup(spec.Box, m_hWnd, commands->data(), spec.Count, false))
        return false;
    }
    return true;
  }
  // The layer rows' pictures, drawn at their buttons' size; grey while the
  // row is disabled.
  Boolean_t BindRowPictures() {
    // Field rows first, then XY rows: the position in this list is also the index into
    // m_rowPictures, whose size is the sum of both tables.
    std::vector<const LayerRow_s *> rows;
    for (const LayerRow_s &r : FieldRows)
      rows.push_back(&r);
    for (const LayerRow_s &r : XYRows)
      rows.push_back(&r);
    for (size_t i = 0; i < rows.size(); i++) {
      const LayerRow_s &r = *rows[i];
      win::RECT size{};
      // The picture is drawn for the size the control really has, which differs between the two
      // templates and with the dialog font.
      win::GetClientRect(GetDlgItem(r.Picture), &size);
      afx::CBitmapButton &picture = m_rowPictures[i];
      // The four pictures are normal, pressed, focused and disabled. Only the first and last are
      // given, the last being the grey one.
      if (!picture.SubclassDlgItem(r.Picture, m_hWnd) ||
          !picture.LoadBitmaps(MakeLayerPicture(r.PictureName, size.right, size.bottom, false), {},
                               {}, MakeLayerPicture(r.PictureName, size.right, size.bottom, true)))
        return false;
    }
    return true;
  }
  std::vector<std::unique_ptr<CQZMenuButton>> m_menus;
  // Declared before m_boxes on purpose. Members are destroyed in reverse order, so the boxes go
  // while the id lists they were given still exist.
  std::vector<std::unique_ptr<std::vector<int>>> m_commands;
  std::vector<std::unique_ptr<CQZBMButtonBox>> m_boxes;
  std::array<afx::CBitmapButton, FieldRows.size() + XYRows.size()> m_rowPictures;
};

// ---- Edits -----------------------------------------------------------------------------------

Boolean_t Edit(int32_t Option, int32_t SubOption, ArbParam_t Value, double DValue = 0.0) {
  // Choices and flags travel in Value, sizes and angles in DValue; the one not used stays 0.
  return Action_Pick(Pick_Edit, DValue, 0.0, Option, SubOption, Value);
}

void SetInterface(int32_t Option, ArbParam_t Value) {
  // Goes through SetValue instead of writing GlobalStyle.Interface directly, like any other style
  // change.
  SetValue(0, 0.0, Value, AssignOp_Equals, MacroOption_INTERFACE, Option, -1, -1, -1, -1, true);
}

// A layer row's show (Y, N) and type buttons; TRUE when Event is one.
template <size_t N>
Boolean_t LayerEvent(const std::array<LayerRow_s, N> &Rows, int32_t Event, Boolean_t XY) {
  for (const LayerRow_s &r : Rows) {
    // A row has two show codes in sequence: ShowEvent turns the layer on (1) and ShowEvent + 1
    // turns it off (0).
    if (Event == r.ShowEvent || Event == r.ShowEvent + 1) {
      Edit(r.Group, MacroOption_SHOW, Event == r.ShowEvent ? 1 : 0);
      // The XY rows' enabled states depend on what is shown; the field
      // rows catch up with the next pick-list or frame change.
      if (XY)
        UpdateQuickEditDialog(false);
      return true;
    }
    for (int i = 0; i < r.TypeCount; i++)
      if (Event == r.TypeEvents[size_t(i)]) {
        // The button's position is the value sent, so the order of TypeEvents must follow the
        // values of the option: the third button sends 2.
        Edit(r.Group, r.TypeOption, i);
        return true;
      }
  }
  return false;
}

// A colour button by the colour mode: the line, fill or text colour; "none"
// removes the border (line) or makes the object transparent (fill).
void ColorEvent(int32_t Event) {
  // Read from the style and not from the radio buttons, so a mode set by other means also counts.
  const int32_t mode = GlobalStyle.Interface.QuickColorMode;
  if (Event == NoColorEvent) {
    // In text mode "none" does nothing, as neither branch applies.
    if (mode == LineColorMode)
      Edit(MacroOption_SHOWBORDER, 0, 0);
    else if (mode == FillColorMode)
      Edit(MacroOption_ISTRANSPARENT, 0, 1);
    return;
  }
  // Takes the colour codes as consecutive: ColorEvents[0] + 3 is colour 3. Multicolour is tested
  // first, since its value of 255 does not come from its position.
  const int32_t color = Event == MultiColorEvent ? 255 : Event - ColorEvents[0];
  // Multicolour goes to lines and fills only; in text mode the click is dropped.
  if (mode == LineColorMode)
    Edit(MacroOption_COLOR, 0, color);
  else if (mode == FillColorMode)
    Edit(MacroOption_FILLCOLOR, 0, color);
  else if (Event != MultiColorEvent)
    Edit(MacroOption_TEXTCOLOR, 0, color);
}

template <size_t N>
int IndexOf(const std::array<int32_t, N> &Codes, int32_t Event) {
  // Returns -1 for a code not in the table. Callers use the result both as a test and, for arrow
  // styles and alignment, as the position of the value.
  for (size_t i = 0; i < N; i++)
    if (Codes[i] == Event)
      return static_cast<int>(i);
  return -1;
}

// The option and value of a box button or font item that sets a fixed
// value; FALSE for other events.
Boolean_t FixedValueOf(int32_t Event, int32_t *Option, int32_t *Value) {
  // In the order of AlignEvents. The first three are horizontal and the last two vertical, the
  // same split SetAttributeControls uses to enable them.
  constexpr std::array<int32_t, 5> aligns = {ObjectAlign_LeftJustify, ObjectAlign_Center,
                                             ObjectAlign_RightJustify, ObjectAlign_Top,
                                             ObjectAlign_Bottom};
  // Stops short of AsciiShapeEvent, which has no fixed value and is taken earlier by CommandEvent.
  // Shape, pattern and attachment values are offsets from the first code, so those codes must be
  // consecutive; arrow styles go by table position.
  if (Event >= ShapeEvents[0] && Event < AsciiShapeEvent) {
    *Option = MacroOption_GEOMSHAPE;
    *Value = Event - ShapeEvents[0];
  } else if (IndexOf(PatternEvents, Event) >= 0) {
    *Option = MacroOption_LINEPATTERN;
    *Value = Event - PatternEvents[0];
  } else if (IndexOf(AttachEvents, Event) >= 0) {
    *Option = MacroOption_ARROWHEADATTACHMENT;
    *Value = Event - AttachEvents[0];
  } else if (IndexOf(ArrowStyleEvents, Event) >= 0) {
    *Option = MacroOption_ARROWHEADSTYLE;
    *Value = IndexOf(ArrowStyleEvents, Event);
  } else if (IndexOf(AlignEvents, Event) >= 0) {
    *Option = MacroOption_OBJECTALIGN;
    *Value = aligns[size_t(IndexOf(AlignEvents, Event))];
  } else if (Event >= FirstFontItem && Event < FirstFontItem + NumFonts) {
    *Option = MacroOption_FONT;
    *Value = FontMenuItemToFont(Event - FirstFontItem);
  } else {
    return false;
  }
  return true;
}

// The value prompt of a size menu's "Enter..." item.
struct SizePrompt_s {
  const char *Prompt;
  const char *Label;
  const char *Unit;
  // Limits are in the unit the value is held in, followed by the factor to the unit shown. Limits
  // of 0 and 1 with factor 100 thus accept 0 to 100 percent and return a fraction.
  InputSpec Spec;
};

SizePrompt_s PromptOf(int32_t Option) {
  switch (Option) {
  case MacroOption_SIZE:
    return {"Enter the symbol size (Frame %).", "Size:", "%", {InputKind_Double, 0, 1, 100, {}}};
  // The ranges of every other setter of these values.
  case MacroOption_PATTERNLENGTH:
    return {"Enter the pattern length (Frame %).", "Pattern Length:", "%", PatternLengthRange};
  case MacroOption_LINETHICKNESS:
    return {"Enter the Line Thickness (Frame %).", "Line Thickness:", "%", LineThicknessRange};
  case MacroOption_ARROWHEADSIZE:
    return {"Enter the arrowhead size (Frame %).", "Size:", "%", ArrowheadSizeRange};
  case MacroOption_TEXTHEIGHTBYPERCENT:
    return {"Enter the font size in Frame %.", "Size:", "%", {InputKind_Double, 0, 1, 100, {}}};
  case MacroOption_TEXTHEIGHTBYPOINTS:
    // Points are held as they are typed, so the factor is 1 and the limits are 0.5 to 2500 points.
    return {"Enter the font size in points.", "Size:", "pts", {InputKind_Double, 0.5, 2500, 1, {}}};
  default: // ARROWHEADANGLE, held in radians
    return {"Enter the arrowhead angle (degrees).", "Angle:", "degrees", ArrowheadAngleRange};
  }
}

// The value entered for Option in the units the edit takes; FALSE when the
// prompt was cancelled.
Boolean_t EnterSize(int32_t Option, double *Value) {
  // The prompt returns the held unit, but the edit wants the shown one, so the value is scaled
  // back. Typing 5 percent yields 0.05 and sends 5; typing 15 degrees yields about 0.262 radians
  // and sends 15; points pass unchanged. On cancel *Value is not written.
  SizePrompt_s p = PromptOf(Option);
  double entered = 0.0;
  if (!DialogEnterValue(p.Prompt, p.Label, p.Unit, &p.Spec, &entered, false))
    return false;
  *Value = entered * (Option == MacroOption_ARROWHEADANGLE       ? Degrees
                      : Option == MacroOption_TEXTHEIGHTBYPOINTS ? 1.0
                                                                 : 100.0);
  return true;
}

double PresetSize(const SizeMenu_s &M, int32_t Preset) {
  const BasicSizeStyle_s &s = GlobalStyle.BasicSize;
  // Frame sizes are held as fractions and sent as percent, matching EnterSize: a preset of 0.02
  // gives 2. Point sizes need no scaling.
  switch (M.Option) {
  case MacroOption_SIZE:
    return GetPresetSize(s.SymbolSizes, Preset) * 100;
  case MacroOption_PATTERNLENGTH:
    return GetPresetSize(s.LinePatLengths, Preset) * 100;
  case MacroOption_LINETHICKNESS:
    return GetPresetSize(s.LineThicknesses, Preset) * 100;
  case MacroOption_ARROWHEADSIZE:
    return GetPresetSize(s.ArrowheadSizes, Preset) * 100;
  case MacroOption_TEXTHEIGHTBYPERCENT:
    return gettextsizefromoptionoffset(Units_Frame, Preset) * 100;
  default: // TEXTHEIGHTBYPOINTS
    return gettextsizefromoptionoffset(Units_Point, Preset);
  }
}

// A size menu's opening, presets and "Enter..."; the Angle menu's items.
Boolean_t SizeEvent(int32_t Event) {
  for (const SizeMenu_s &m : SizeMenus) {
    if (Event == m.OpenEvent) {
      // Done at every opening, so the menu shows the current presets; nothing is edited.
      DlgMenuButtonSetSizeNames(C(m.Button), m.Kind);
      return true;
    }
    // A menu owns six consecutive codes: FirstItem + 0 to + 4 are presets and + 5 is "Enter...".
    if (Event < m.FirstItem || Event > m.FirstItem + 5)
      continue;
    double value = 0.0;
    // A cancelled prompt still returns TRUE: the event was this menu's, so no later group should
    // try it, but no edit is sent.
    if (Event < m.FirstItem + 5)
      value = PresetSize(m, Event - m.FirstItem);
    else if (!EnterSize(m.Option, &value))
      return true;
    Edit(m.Option, 0, 0, value);
    return true;
  }
  // The Angle menu is not in SizeMenus and is handled after the loop. Its last code asks for a
  // value.
  if (Event < FirstAngleItem || Event > AngleEnterItem)
    return false;
  // Kept in degrees for both paths: the presets are in radians and are converted here, while
  // EnterSize has already converted its result.
  double degrees = 0.0;
  if (Event < AngleEnterItem)
    degrees = PresetArrowheadAngle(Event - FirstAngleItem) * Degrees;
  else if (!EnterSize(MacroOption_ARROWHEADANGLE, &degrees))
    return true;
  Edit(MacroOption_ARROWHEADANGLE, 0, 0, degrees);
  return true;
}

void AsciiSymbol() {
  // "A" is the symbol the prompt starts with. The edit gets the address of this local buffer as
  // its value, so the text must not be needed after the call returns.
  char symbol[8] = "A";
  if (DialogEnterCharSymbol(symbol))
    Edit(MacroOption_ASCIICHAR, 0, reinterpret_cast<ArbParam_t>(symbol));
}

// The fixed buttons: radios, check box, the pick commands.
Boolean_t CommandEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    // Added here and not at installation, so the palette follows changes only while it is open.
    // DropQuickEditDialog is its counterpart.
    AddStateChangeListener(QuickEditDialogStateListener);
    // Forced, as this is the first fill after opening; later updates pass FALSE.
    UpdateQuickEditDialog(true);
    return true;
  case DialogEvent_Close:
    DropQuickEditDialog();
    return true;
  case FillEvent:
    // Only the mode is stored. The next colour click reads it, so nothing else on the palette
    // needs a refresh.
    SetInterface(MacroOption_QUICKCOLORMODE, FillColorMode);
    return true;
  case LineEvent:
    SetInterface(MacroOption_QUICKCOLORMODE, LineColorMode);
    return true;
  case TextEvent:
    SetInterface(MacroOption_QUICKCOLORMODE, TextColorMode);
    return true;
  case AutoRedrawEvent:
    // The new value is the opposite of the style's, not the state of the check box.
    SetInterface(MacroOption_AUTOREDRAWQUICKEDIT, !GlobalStyle.Interface.AutoRedrawQuickEdit);
    return true;
  case CutEvent:
  case CopyEvent:
    // The listener is silent during the call, so the pick buttons are refreshed by hand: a cut or
    // copy can change whether Paste is possible.
    Action_Pick(Event == CutEvent ? Pick_Cut : Pick_Copy, 0.0, 0.0, 0, 0, 0);
    UpdateQuickEditPickButtons();
    return true;
  case PasteEvent:
    Action_Pick(Pick_Paste, 0.0, 0.0, 0, 0, 0);
    return true;
  case PushEvent:
  case PopEvent:
    Action_Pick(Event == PushEvent ? Pick_Push : Pick_Pop, 0.0, 0.0, 0, 0, 0);
    return true;
  case AsciiShapeEvent:
    AsciiSymbol();
    return true;
  default:
    return false;
  }
}

void HandleEvent(int32_t Event) {
  // The first group that knows the event ends the search. CommandEvent has to come first because
  // Init, Close and the ASCII shape are settled there.
  if (CommandEvent(Event) || LayerEvent(FieldRows, Event, false) ||
      LayerEvent(XYRows, Event, true) || SizeEvent(Event))
    return;
  // Colours come last as their meaning depends on the colour mode, so they have no fixed option. A
  // code that no group knows is ignored.
  int32_t option = 0, value = 0;
  if (FixedValueOf(Event, &option, &value))
    Edit(option, 0, value);
  else if (IndexOf(ColorEvents, Event) >= 0)
    ColorEvent(Event);
}

// ---- Fill ------------------------------------------------------------------------------------

// What the picked objects carry, collected over the pick list.
struct PickedKinds_s {
  // Flags are only ever set, never cleared, while the list is read. The result is the union: a
  // control is enabled when at least one picked object can use it.
  Boolean_t Any = false, Zone = false, Map = false, MultiColor = false;
  Boolean_t Mesh = false, Contour = false, Vector = false, Scatter = false, Shade = false,
            Boundary = false;
  Boolean_t Lines = false, Symbols = false, Bars = false, ErrorBars = false;
  // Attributes rather than layers: each opens a group of buttons or a menu in
  // SetAttributeControls.
  Boolean_t Pattern = false, Thickness = false, Symbol = false, Text = false;
  Boolean_t HAlign = false, VAlign = false, Arrowhead = false, ArrowStyle = false;
};

void AddZone(PickedKinds_s &K, int32_t Zone) {
  // Set before the checks, so a picked zone opens the show buttons and multicolour even when its
  // attributes cannot be read.
  K.Zone = K.MultiColor = true;
  if (!CurFrame || Zone < 0 || size_t(Zone) >= CurFrame->FieldAttributes.size() ||
      !CurFrame->FieldAttributes[size_t(Zone)])
    return;
  const FieldAttributes_s &z = *CurFrame->FieldAttributes[size_t(Zone)];
  const FieldLayers_s &f = CurFrame->FieldLayers;
  // A layer counts only when it is on both in the frame and in the zone. With the frame's mesh
  // off, a zone's own mesh setting opens nothing.
  if (f.ShowMesh && z.Mesh.Show)
    K.Mesh = K.Pattern = K.Thickness = true;
  // The type buttons open for any contour type, but line pattern and thickness only when lines are
  // drawn.
  if (f.ShowContour && z.Contour.Show) {
    K.Contour = true;
    // Lines, or lines and flood.
    if (z.Contour.ContourType == 0 || z.Contour.ContourType == 2)
      K.Pattern = K.Thickness = true;
  }
  if (f.ShowVector && z.Vector.Show)
    K.Vector = K.Pattern = K.Thickness = K.ArrowStyle = true;
  if (f.ShowScatter && z.Scatter.Show)
    K.Scatter = K.Symbol = K.Thickness = true;
  if (f.ShowShade && z.Shade.Show)
    K.Shade = true;
  if (f.ShowBoundary && z.Boundary.Show)
    K.Boundary = K.Thickness = true;
}

void AddMap(PickedKinds_s &K, int32_t Map) {
  // As with zones, set before the checks: the show buttons open even for a map without readable
  // attributes.
  K.Map = true;
  if (!CurFrame || Map < 0 || size_t(Map) >= CurFrame->XYMapAttributes.size() ||
      !CurFrame->XYMapAttributes[size_t(Map)])
    return;
  const XYMapAttributes_s &m = *CurFrame->XYMapAttributes[size_t(Map)];
  const XYLayers_s &l = CurFrame->XYLayers;
  if (l.ShowLines && m.Lines.Show)
    K.Lines = K.Pattern = K.Thickness = true;
  if (l.ShowSymbols && m.Symbols.Show) {
    K.Symbols = K.Symbol = true;
    // Line thickness is opened by outlined symbols, not by filled ones.
    if (!m.Symbols.IsFilled)
      K.Thickness = true;
  }
  if (l.ShowBarCharts && m.BarCharts.Show)
    K.Bars = K.Thickness = true;
  if (l.ShowErrorBars && m.ErrorBars.Show)
    K.ErrorBars = K.Thickness = true;
}

// An axis part: 0 the grid area, 1 an axis line, 2 an axis title.
void AddAxis(PickedKinds_s &K, int32_t Part) {
  // In select mode any axis part opens text, pattern and thickness. Otherwise the part decides:
  // the grid area gives pattern and thickness, a line gives text and thickness, a title gives
  // text. Adjust mode adds horizontal alignment for a title.
  const Boolean_t select = CurrentMouseMode == Mouse_Select;
  const Boolean_t adjust = CurrentMouseMode == Mouse_Adjust;
  K.Text |= select || Part != 0;
  K.HAlign |= adjust && Part == 2;
  K.Pattern |= select || Part == 0;
  K.Thickness |= select || Part != 2;
}

void AddEntry(PickedKinds_s &K, const PickListEntry_t &E) {
  K.Any = true;
  // What E.Object holds depends on the type: a number for zones and mappings, a pointer to the
  // record for geometries. It may be read only after the type is known.
  switch (E.ObjectType) {
  case PickObject_Zone:
    return AddZone(K, int32_t(E.Object));
  case PickObject_XYMapping:
    return AddMap(K, int32_t(E.Object));
  case PickObject_Axis:
    return AddAxis(K, PickedAxisPart(E));
  case PickObject_Geom: {
    K.HAlign = K.VAlign = K.Pattern = K.Thickness = true;
    const auto *g = reinterpret_cast<const GeomRecord_s *>(E.Object);
    // Arrowheads apply to line segments alone; other shapes keep the general attributes set above.
    if (g && g->GeomType == GeomForm_LineSegs)
      K.ArrowStyle = K.Arrowhead = true;
    return;
  }
  case PickObject_Text:
    K.HAlign = K.VAlign = K.Text = K.Thickness = true;
    return;
  case PickObject_ContourLegend:
  case PickObject_ScatterLegend:
  case PickObject_XYLegend:
    K.Text = K.Thickness = true;
    return;
  case PickObject_Frame:
  case PickObject_ThreeDOrientationAxis:
  case PickObject_ReferenceVector:
  case PickObject_ReferenceScatterSymbol:
    K.Thickness = true;
    return;
  case PickObject_StreamtracePosition:
    K.Thickness = K.MultiColor = true;
    return;
  default: // contour labels, termination lines, the paper
    return;
  }
}

PickedKinds_s CollectPickedKinds() {
  // With nothing picked all flags stay FALSE, which greys every attribute control.
  PickedKinds_s k;
  for (int32_t i = 0; i < NumPickObjects; i++)
    AddEntry(k, PickObjects[i]);
  return k;
}

// Box buttons From .. To (1-based positions).
void SetButtons(int Box, int From, int To, Boolean_t Enable) {
  for (int i = From; i <= To; i++)
    DlgSetSensitivity(C(Box, static_cast<uint32_t>(i)), Enable);
}

// Row and Types are separate so that a hidden layer can be switched on. With a zone picked and its
// mesh off, the Y and N buttons work while the mesh type buttons are grey.
void SetRow(const LayerRow_s &R, Boolean_t Row, Boolean_t Types) {
  DlgSetSensitivity(C(R.Picture), Row);
  SetButtons(R.ShowBox, 1, 2, Row);
  SetButtons(R.TypeBox, 1, R.TypeCount, Types);
}

void SetFieldRows(const PickedKinds_s &K) {
  // CurFrame is used unchecked; UpdateQuickEditDialog calls this only when there is a frame in 2D
  // or 3D mode.
  const Boolean_t threeD = CurFrame->FrameMode == Frame_ThreeD;
  // In the order of FieldRows, as the loop pairs them by index. Shade types are opened in 3D only.
  const std::array<Boolean_t, 6> types = {K.Mesh,    K.Contour,         K.Vector,
                                          K.Scatter, K.Shade && threeD, K.Boundary};
  for (size_t i = 0; i < FieldRows.size(); i++)
    SetRow(FieldRows[i], K.Zone, types[i]);
  // Hidden lines only in 3D.
  SetButtons(FieldRows[0].TypeBox, 3, 3, K.Mesh && threeD);
}

void SetXYRows(const PickedKinds_s &K) {
  // In the order of XYRows; a row moved in that table must be moved here too.
  const std::array<Boolean_t, 4> types = {K.Lines, K.Symbols, K.Bars, K.ErrorBars};
  for (size_t i = 0; i < XYRows.size(); i++)
    SetRow(XYRows[i], K.Map, types[i]);
}

void SetAttributeControls(const PickedKinds_s &K) {
  for (int id : {FillRadio, LineRadio, TextRadio})
    DlgSetSensitivity(C(id), K.Any);
  // The colour buttons come in three runs because the ninth is multicolour, which only zones and
  // streamtraces open, while the others need just some picked object.
  SetButtons(ColorBox, 1, 8, K.Any);
  SetButtons(ColorBox, 9, 9, K.MultiColor);
  SetButtons(ColorBox, 10, 18, K.Any);
  SetButtons(ShapeBox, 1, static_cast<int>(ShapeEvents.size()), K.Symbol);
  SetButtons(PatternBox, 1, static_cast<int>(PatternEvents.size()), K.Pattern);
  SetButtons(AttachBox, 1, static_cast<int>(AttachEvents.size()), K.Arrowhead);
  SetButtons(ArrowStyleBox, 1, static_cast<int>(ArrowStyleEvents.size()), K.ArrowStyle);
  // The first three buttons align horizontally and the last two vertically. A picked axis title
  // can open the first run without the second.
  SetButtons(AlignBox, 1, 3, K.HAlign);
  SetButtons(AlignBox, 4, 5, K.VAlign);
  // Menus are named by their index in SizeMenus, so reordering that table would tie the flags to
  // the wrong menus.
  const std::array<std::pair<int, Boolean_t>, 8> menus = {{{SizeMenus[0].Button, K.Symbol},
                                                           {SizeMenus[1].Button, K.Pattern},
                                                           {SizeMenus[2].Button, K.Thickness},
                                                           {SizeMenus[3].Button, K.Arrowhead},
                                                           {AngleMenu, K.Arrowhead},
                                                           {FontMenu, K.Text},
                                                           {SizeMenus[4].Button, K.Text},
                                                           {SizeMenus[5].Button, K.Text}}};
  for (const auto &[id, enable] : menus)
    DlgSetSensitivity(C(id), enable);
}

} // namespace quickeditctl
} // namespace

void QuickEditDialogCallback(int32_t Event) {
  // Kept over nested calls (a prompt's loop may deliver another event).
  const Boolean_t wasBusy = quickeditctl::Busy;
  quickeditctl::Busy = true;
  ResetIncompleteMouseMode(0);
  quickeditctl::HandleEvent(Event);
  // Restores the earlier value instead of FALSE. A nested call finds TRUE and leaves TRUE, so the
  // listener stays silent until the outermost call puts back FALSE.
  quickeditctl::Busy = wasBusy;
}

void UpdateQuickEditDialog(Boolean_t Force) {
  using namespace quickeditctl;
  // Nothing below runs unless DialogToFill agrees, so callers need not check whether the palette
  // is open.
  if (!DialogToFill(C(0), Force))
    return;
  QuickEditShowGroups();
  const int32_t mode = GlobalStyle.Interface.QuickColorMode;
  DlgToggleSet(C(FillRadio), mode == FillColorMode);
  DlgToggleSet(C(LineRadio), mode == LineColorMode);
  DlgToggleSet(C(TextRadio), mode == TextColorMode);
  DlgToggleSet(C(AutoRedrawCheck), GlobalStyle.Interface.AutoRedrawQuickEdit);
  const PickedKinds_s kinds = CollectPickedKinds();
  // Only the group that fits the frame's mode is set. Without a frame, or in another mode, the
  // rows stay as they were, but the attribute controls below are still updated.
  if (CurFrame && (CurFrame->FrameMode == Frame_ThreeD || CurFrame->FrameMode == Frame_TwoD))
    SetFieldRows(kinds);
  else if (CurFrame && CurFrame->FrameMode == Frame_XY)
    SetXYRows(kinds);
  SetAttributeControls(kinds);
  UpdateQuickEditPickButtons();
}

void UpdateQuickEditPickButtons() {
  using namespace quickeditctl;
  // Checked here because the Edit menu's Cut and Copy call this whether or not the palette is
  // open.
  if (!DlgExists(C(0)))
    return;
  const Boolean_t copy = CanCopyPickedObjects();
  DlgSetSensitivity(C(CutButton), copy);
  DlgSetSensitivity(C(CopyButton), copy);
  DlgSetSensitivity(C(PasteButton), CanPastePickedObjects());
  const Boolean_t pushPop = CanPushOrPopPicked();
  DlgSetSensitivity(C(PushButton), pushPop);
  DlgSetSensitivity(C(PopButton), pushPop);
}

void DropQuickEditDialog() {
  using namespace quickeditctl;
  // Passes the same listener that the Init event added, so that closing ends the following as
  // well.
  DropFollowingDialog(C(0), QuickEditDialogStateListener);
}

void QuickEditDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  if (quickeditctl::Busy)
    return;
  switch (Code) {
  case StateChange_Quitting:
    DropQuickEditDialog();
    return;
  // These changes alter what is picked or what the picked objects show, and so which controls
  // apply.
  case StateChange_PickListCleared:
  case StateChange_PickListChanged:
  case StateChange_PickSelection:
  case StateChange_PickedObjectsEdited:
    UpdateQuickEditDialog(false);
    return;
  case StateChange_Style:
    // For a style change Detail is the option that changed. Only the frame mode and the layer
    // switches affect the rows, so the many other style changes cost no refill.
    if (Detail == MacroOption_FRAMEMODE || Detail == MacroOption_FIELDLAYERS ||
        Detail == MacroOption_XYLAYERS)
      UpdateQuickEditDialog(false);
    return;
  default:
    // A change in the frame stack can make another frame current, with other layers and another
    // mode.
    if (IsFrameStackChange(Code))
      UpdateQuickEditDialog(false);
    return;
  }
}

void InstallQuickEditDialog() {
  AddEngineResourceAdder(AddQuickEditResources);
  // The window class is created by the launcher, so installation itself opens nothing.
  RegisterDialogLauncher(quickedit::DialogNumber,
                         LaunchPatternDialog<quickeditctl::CQZQuickEditDialog>);
  RegisterDialogKindEntries(DialogKind_QuickEdit, {LaunchQuickEdit, DropQuickEditDialog});
  // Edit > Cut and Copy: the pick action, then the palette's pick buttons.
  for (const auto &[code, op] : {std::pair{5064, Pick_Cut}, std::pair{5065, Pick_Copy}})
    RegisterMainMenuOperation(code, [op = op] {
      // op is copied into the lambda by its capture, as the operation runs long after the loop
      // variables are gone. The refresh follows the action so that it sees the result of the cut
      // or copy.
      Action_Pick(op, 0.0, 0.0, 0, 0, 0);
      UpdateQuickEditPickButtons();
    });
}
