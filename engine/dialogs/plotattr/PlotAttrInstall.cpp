// The sheet's start-up registration: its resources and launcher, its
// $!LAUNCHDIALOG entry, the Field menu's attribute items and Object Details
// on picked zones.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/gui/MainMenu.h"
#include "engine/interact/PickList.h"

void InstallPlotAttrWindows();

namespace {

// The Field menu's items and the page each opens.
struct FieldItem_s {
  int32_t Code;
  int32_t Page;
};
constexpr FieldItem_s FieldItems[] = {{5130, 0}, {5131, 1}, {5138, 2}, {5145, 3},
                                      {5149, 4}, {5150, 5}, {5151, 6}};

} // namespace

void InstallPlotAttrDialogs() {
  InstallPlotAttrWindows();
  RegisterDialogKindEntries(DialogKind_PlotAttributes, {LaunchPlotAttrSheet, DropPlotAttrSheet});
  for (const FieldItem_s &item : FieldItems)
    RegisterMainMenuOperation(item.Code, [page = item.Page] {
      LaunchPlotAttrSheet();
      ShowPlotAttrFieldPage(page);
    });
  PickEditHooks_s hooks = InstallPickEditHooks({});
  hooks.LaunchPlotAttrSheet = LaunchPlotAttrSheet;
  InstallPickEditHooks(std::move(hooks));
}
