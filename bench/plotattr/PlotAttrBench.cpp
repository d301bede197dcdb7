// Times the Plot Attributes sheet on the headless display over N zones
// (default 32700, the most a data set holds) of 2 x 2 points: opening it,
// Select All with the selection put into the grid, one colour under
// "Mesh\Color" for all of them, and one repaint of the grid.
//   zyn_plotattr_bench [N]
// prints "time open", "time selectall", "time color" and "time repaint"
// lines (BenchTiming.h) and the grid's rows and selected rows.
#include "bench/support/BenchTiming.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/macro/EntryDialogs.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/DialogRegistry.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"
#include "platform/afx/Dialog.h"
#include "platform/win/CommonControls.h"
#include "platform/win/Win.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool StartEngineParts() {
  win::SetRunMode(win::RunMode::Headless);
  win::InitCommonControls();
  InitFactoryGlobalStyle();
  GlobalStyle = FactoryGlobalStyle;
  InitRawColorMap();
  InitValueRangeSpecs();
  Boolean_t ok = true;
  InitFactoryFrameTemplate(&ok);
  InitConfigFrameTemplate(&ok);
  InstallStyleSetValue();
  InstallFrameCoreAccess();
  InstallEntryDialogs();
  InstallPlotAttrDialogs();
  afx::AfxSetResourceHandle(RegisterEngineResources());
  return ok && CreateNewFrame(nullptr, false);
}

bool AttachZones(int32_t Count) {
  DataSet_s *data = AllocDataSet(nullptr, true);
  if (!AllocDataSetArrays(data, Count, 2, true))
    return false;
  AddVarToDataSet(data, 0, "X", true);
  AddVarToDataSet(data, 1, "Y", true);
  for (int32_t z = 0; z < Count; z++) {
    ZoneSpec_t spec;
    spec.IMax = 2;
    spec.JMax = 2;
    spec.KMax = 1;
    if (!AddZoneToDataSet(data, z, &spec, true))
      return false;
  }
  if (!ReplaceFrameDataSet(&data, Replace_CurrentFrame, true, Frame_TwoD))
    return false;
  CurFrame->FrameMode = Frame_TwoD;
  return true;
}

} // namespace

int main(int argc, char **argv) {
  const int32_t zones = argc > 1 ? std::atoi(argv[1]) : 32700;
  if (!StartEngineParts() || !AttachZones(zones)) {
    std::fprintf(stderr, "could not set up %d zones\n", static_cast<int>(zones));
    return 1;
  }
  bench::Report("open", bench::Time([] { LaunchPlotAttrSheet(); }));
  bench::Report("selectall", bench::Time([] { PlotAttrSheetCallback(10032); }));
  bench::Report("color", bench::Time([] { PlotAttrSheetCallback(10081); }));
  const win::HWND grid = DlgIdToWindow(MakeControlId(10, 0, 896));
  std::printf("rows %d selected %d\n",
              static_cast<int>(win::SendMessage(grid, win::LB_GETCOUNT, 0, 0)),
              static_cast<int>(win::SendMessage(grid, win::LB_GETSELCOUNT, 0, 0)));
  bench::Report("repaint", bench::Time([grid] {
                  win::InvalidateRect(grid, nullptr, true);
                  win::UpdateWindow(grid);
                }));
  ResetPlotAttrSheet();
  return 0;
}
