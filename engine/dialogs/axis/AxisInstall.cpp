// The sheet's start-up registration: its resources and launcher, the Axis
// menu's "&Edit...", the Plot Attributes sheet's page hooks and the pick
// layer's axis selection.
#include "engine/dialogs/axis/AxisEditInternal.h"

#include "engine/dialogs/axis/AxisEditSheet.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainMenu.h"
#include "engine/interact/PickList.h"

// Connects the axis dialogs to the rest of the program by registering windows, a menu operation
// and callbacks. InstallAxisDialogs does it all in one call, and the callbacks run later, when
// another sheet or the pick layer needs the axis sheet.
void InstallAxisEditWindows();
void InstallThreeDAxisDialogs();

namespace {

constexpr int32_t AxisEditMenuCode = 5100;

} // namespace

void InstallAxisDialogs() {
  InstallAxisEditWindows();
  InstallThreeDAxisDialogs();
  RegisterMainMenuOperation(AxisEditMenuCode, LaunchAxisEditSheet);
  InstallAxisEditSheetHooks({[](int32_t Page) {
                               const int position = AxisEditPagePosition(Page);
                               // The page is switched only if the window exists and the page has a
                               // position; the update runs either way.
                               if (CQZAxisEditSheet *sheet = AxisEditSheetWindow())
                                 if (position >= 0)
                                   sheet->SelectPage(position);
                               UpdateAxisEditSheet(true);
                             },
                             ShowRangePageGroups});
  // Installing an empty set hands back a hook set. Two members are replaced and the rest are
  // reinstalled as returned.
  PickEditHooks_s hooks = InstallPickEditHooks({});
  hooks.SelectAxisInDialogs = [](char Letter, int32_t Number) {
    SelectAxisEditSheetAxis(DlgIdIsValid(MakeControlId(AxisEditSheetNumber, 0, 0)),
                            AxisEditPageIndex(), Letter, static_cast<int16_t>(Number));
  };
  hooks.LaunchAxisEditSheet = LaunchAxisEditSheet;
  InstallPickEditHooks(std::move(hooks));
}
