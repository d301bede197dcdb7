// The sheet's start-up registration: its resources and launcher, its
// $!LAUNCHDIALOG entry, the Field and XY menus' attribute items and Object
// Details on picked zones and XY-maps.
#include "engine/dialogs/plotattr/PlotAttrInternal.h"

#include "engine/gui/MainMenu.h"
#include "engine/interact/PickList.h"

void InstallPlotAttrWindows();
void InstallMapDialogs();

namespace {

// The Field menu's items and the page each opens.
struct FieldItem_s {
  int32_t Code;
  int32_t Page;
};
constexpr FieldItem_s FieldItems[] = {{5130, 0}, {5131, 1}, {5138, 2}, {5145, 3},
                                      {5149, 4}, {5150, 5}, {5151, 6}};
// The XY menu's items, pages 0 to 6 in order.
constexpr int32_t FirstXYItem = 5170;

} // namespace

void InstallPlotAttrDialogs() {
  InstallPlotAttrWindows();
  InstallMapDialogs();
  RegisterDialogKindEntries(DialogKind_PlotAttributes, {LaunchPlotAttrSheet, DropPlotAttrSheet});
  for (const FieldItem_s &item : FieldItems)
    RegisterMainMenuOperation(item.Code, [page = item.Page] {
      LaunchPlotAttrSheet();
      ShowPlotAttrFieldPage(page);
    });
  for (int32_t page = 0; page < 7; page++)
    RegisterMainMenuOperation(FirstXYItem + page, [page] {
      LaunchPlotAttrSheet();
      ShowPlotAttrXYPage(page);
    });
  PickEditHooks_s hooks = InstallPickEditHooks({});
  hooks.LaunchPlotAttrSheet = LaunchPlotAttrSheet;
  InstallPickEditHooks(std::move(hooks));
}
