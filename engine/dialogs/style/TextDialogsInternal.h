// What the Text and Text Options panels share: the Text panel's controls
// and events, the record both edit and its redraw, the panels' state, and
// the Options panel's launch and resources for the Text panel's
// installation.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/frame/Annotations.h"
#include "engine/gui/DialogBase.h"
#include "engine/gui/DialogRegistry.h"
#include "platform/win/Resources.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace txd {

constexpr int32_t TextNumber = 151;
constexpr int32_t OptionsNumber = 152;

// Text dialog controls and events.
constexpr int StringField = 4963, ColorCombo = 4965, FontCombo = 4983, AngleCombo = 4996,
              HeightCombo = 5011, HeightField = 5017, HeightSpinner = 5018, SampleArea = 5019,
              XField = 5022, YField = 5024, FrameFrameRadio = 5026, FramePointRadio = 5027,
              GridGridRadio = 5028, GridFrameRadio = 5029, OptionsButton = 5030,
              CancelButton = 5032;
constexpr int32_t StringCommitEvent = 38000, StringChangeEvent = 38001, FontEvent = 38010,
                  ColorEvent = 38030, AngleCommitEvent = 38059, AnglePresetEvent = 38060,
                  HeightCommitEvent = 38088, HeightOpenEvent = 38089, HeightPresetEvent = 38090,
                  GridHeightEvent = 38100, HeightUpEvent = 38102, HeightDownEvent = 38103,
                  XEvent = 38176, YEvent = 38178, CoordSysEvent = 38179, OptionsEvent = 38183,
                  SamplePaintEvent = 38184, SampleSizeEvent = 38185, CancelEvent = 38186;

constexpr int32_t TextMouseMode = 6;
constexpr const char *RealFormat = "%.12lG";

struct TextState_s {
  // The string under construction and the construction's macro function.
  std::string Typed;
  std::string Macro;
  // The default text as a record, made anew whenever it is asked for.
  TextRecord_s Work;
  // The picked text as it was when the dialog opened, with its own
  // strings.
  TextRecord_s Undo;
  bool HaveUndo = false;
  // The engine lock: taken at the dialog's first event, given back when it
  // drops, so a launch that opened nothing holds none.
  DialogLock_c Lock;
  int32_t SampleWidth = 0;
  int32_t SampleHeight = 0;
};

TextState_s &St();
ControlId_t X(int Id); // a control of the Text panel
ControlId_t P(int Id); // a control of the Options panel

// The first picked text while a pick edit is under way, else nothing.
TextRecord_s *PickedText();
// The picked text, else the default text with the string under
// construction.
TextRecord_s *Edited();
Boolean_t IsConstruction(const TextRecord_s *T);
// The changed attributes of the construction go back into DEFAULTTEXT.
void Save(const TextRecord_s *T);
// Shows a change of T's attributes as a redraw of the frame draws it (the
// construction with it): nothing is wiped with the background first, which
// would leave holes in the plot beneath the text's old place.
void ShowChangedText(const TextRecord_s *T);

// The combo boxes of the Options dialog and the colour and font boxes of
// the Text dialog are filled from menus of their own id.
Boolean_t FillTextMenus(win::HWND Dialog, std::initializer_list<int> Ids);

void LaunchOptionsWindow(RegisteredWindow_c *Parent, DialogMode_e Mode);
void AddOptionsResources(win::ResourceTable *Table);

} // namespace txd
