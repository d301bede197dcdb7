// The Title page: the current axis's title mode and text, colour, font,
// size, offset and position.
#include "engine/dialogs/axis/AxisEditInternal.h"

#include "engine/gui/DialogRegistry.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/settings/StyleCore.h"
#include "platform/win/Win.h"

#include <cstdlib>

namespace {

// Loads the title controls from an axis record and turns their events into title settings on the
// current axis. FillTitlePage does the loading; RunTitlePageEvent matches the event number, sends
// a value or a field's text to the setter, and returns false for events it does not know. A picked
// size is read back from the record, so the field shows what was stored.
constexpr const char *Colors[] = {
    "Black",    "Red",      "Green",    "Blue",     "Cyan",     "Yellow",   "Purple",   "White",
    "Custom 1", "Custom 2", "Custom 3", "Custom 4", "Custom 5", "Custom 6", "Custom 7", "Custom 8"};
constexpr const char *Fonts[] = {"Courier", "Courier Bold", "Helvetica",    "Helvetica Bold",
                                 "Times",   "Times Bold",   "Times Italic", "Tms Italic Bld",
                                 "Greek",   "Math",         "User Defined"};
constexpr int32_t SizeKindFrameText = 6;

ControlId_t T(int Control) {
  return MakeControlId(AxisTitlePageNumber, 0, static_cast<uint32_t>(Control));
}

// Heights are fractions of 0 to 1 shown as 0 to 100, so 0.05 reads as 5.
const InputSpec &SizeSpec() {
  static const InputSpec spec{InputKind_Double, 0, 1, 100, nullptr};
  return spec;
}

const InputSpec &OffsetSpec() {
  static const InputSpec spec{InputKind_Double, -1, 1, 100, nullptr};
  return spec;
}

// Whole-number and pointer values travel in the second argument, so the numeric first one is 0. A
// Sub2 of -1 means there is no deeper keyword.
void SetTitle(ArbParam_t Value, int32_t Sub, int32_t Sub2 = -1) {
  SetAxisDetailValue(0, Value, MacroOption_TITLE, Sub, Sub2);
}

// A copy of the field's text becomes the title (an empty field an empty
// title).
void SetTitleTextFromField() {
  char *text = DlgGetText(T(1212));
  // No text at all leaves the title alone, unlike an empty string, which is stored.
  if (!text)
    return;
  SetTitle(reinterpret_cast<ArbParam_t>(text), MacroOption_TEXT);
  // The text belongs to this function and is released only after SetTitle has used it.
  std::free(text);
}

} // namespace

void FillTitlePage(const AxisDetail_s &Axis) {
  const auto &title = Axis.Title;
  FillList(T(1214), Colors, 16);
  FillList(T(1232), Fonts, 11);
  // The three mode toggles act as one choice, so one at most is checked.
  DlgToggleSet(T(1209), title.TitleMode == 0);
  DlgToggleSet(T(1210), title.TitleMode == 1);
  DlgToggleSet(T(1211), title.TitleMode == 2);
  DlgTextFieldSetString(T(1212), title.Text);
  DlgOptionMenuSet(T(1214), ColorToColorMenuItem(title.Color));
  DlgOptionMenuSet(T(1232), FontToFontMenuItem(title.TextShape.Font));
  DlgTextFieldSetValue(T(1245), &SizeSpec(), title.TextShape.Height, nullptr);
  DlgTextFieldSetValue(T(1252), &OffsetSpec(), title.Offset, nullptr);
  DlgToggleSet(T(1254), title.TitlePosition == 0);
  DlgToggleSet(T(1255), title.TitlePosition == 1);
  DlgToggleSet(T(1256), title.TitlePosition == 2);
}

// The record goes unused because each setting is made on the current axis through the setter.
Boolean_t RunTitlePageEvent(int32_t Event, const AxisDetail_s &) {
  if (Event == 15350 || Event == 15352 || Event == 15354) {
    // The events are two apart: 15350, 15352 and 15354 give modes 0, 1 and 2. The positions at
    // 15440 follow the same rule.
    SetTitle((Event - 15350) / 2, MacroOption_TITLEMODE);
  } else if (Event == 15356) {
    SetTitleTextFromField();
  } else if (Event >= 15370 && Event < 15386) {
    SetTitle(ColorMenuItemToColor(Event - 15370), MacroOption_COLOR);
  } else if (Event >= 15400 && Event < 15411) {
    SetTitle(FontMenuItemToFont(Event - 15400), MacroOption_TEXTSHAPE, MacroOption_FONT);
  } else if (Event == 15420) {
    SetAxisDetailFromField(T(1245), MacroOption_TITLE, MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
  } else if (Event == 15422) {
    DlgOptionMenuSetSizeNames(T(1245), SizeKindFrameText);
  } else if (Event >= 15430 && Event < 15435) {
    // The preset is a fraction and the setter takes percent, hence the factor of 100.
    SetAxisDetailValue(gettextsizefromoptionoffset(Units_Frame, Event - 15430) * 100, 0,
                       MacroOption_TITLE, MacroOption_TEXTSHAPE, MacroOption_HEIGHT);
    if (const AxisDetail_s *axis = CurrentAxisRecord())
      DlgTextFieldSetValue(T(1245), &SizeSpec(), axis->Title.TextShape.Height, nullptr);
  } else if (Event == 15358) {
    SetAxisDetailFromField(T(1252), MacroOption_TITLE, MacroOption_OFFSET, -1);
  } else if (Event == 15440 || Event == 15442 || Event == 15444) {
    SetTitle((Event - 15440) / 2, MacroOption_TITLEPOSITION);
  } else {
    return false;
  }
  return true;
}
