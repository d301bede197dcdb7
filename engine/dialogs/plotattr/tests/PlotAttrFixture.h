// The Plot Attributes sheet in the headless display: the style layer as at
// start-up (SetValue recording into a list of lines, broadcasts reaching the
// sheet's listener, redraw marks counted), the entry dialogs, and a frame
// with zones of chosen sizes and names.
#pragma once

#include "DialogFixture.h"
#include "StyleLayerStart.h"

#include "engine/base/testing/SetMembers.h"
#include "engine/data/DataSet.h"
#include "engine/dialogs/macro/EntryDialogs.h"
#include "engine/dialogs/plotattr/PlotAttrSheet.h"
#include "engine/frame/DataSetAttach.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/style/RecordLine.h"
#include "engine/style/SetValue.h"
#include "engine/settings/StyleServices.h"
#include "engine/style/ValueRanges.h"
#include "platform/afx/Dialog.h"
#include "platform/win/CommonControls.h"

#include <string>
#include <vector>

struct ZoneMade_s {
  const char *Name;
  int32_t IMax, JMax, KMax;
  ZoneType_e Type = ZoneType_Ordered;
};

class PlotAttrTest : public DialogTest {
protected:
  void SetUp() override {
    DialogTest::SetUp();
    win::InitCommonControls();
    ASSERT_NO_FATAL_FAILURE(StartStyleLayer());
    InstallFrameCoreAccess();
    InstallMacroRecordSink(
        {[] { return true; }, [this](const char *Line) { RecordLines.push_back(Line); }, [] {}});
    InstallStyleServices(
        {[](StateChange_e Code, ArbParam_t Data) { BroadcastStateChange(Code, Data); },
         [this](Boolean_t Pending) { RedrawMarks += Pending ? 1 : 0; }});
    InstallEntryDialogs();
    InstallPlotAttrDialogs();
    afx::AfxSetResourceHandle(RegisterEngineResources());
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    // The host's filter: a click on OK commits the field first.
    Filter = win::AddMessageFilter([](win::MSG &M) { return FilterHostMessage(0, &M) != 0; });
  }
  void TearDown() override {
    win::RemoveMessageHook(Filter);
    ResetPlotAttrSheet();
    StopStyleLayer();
    DialogTest::TearDown();
  }

  // A data set of the given zones (all active) in the current frame.
  void Attach(const std::vector<ZoneMade_s> &Zones, FrameMode_e Mode = Frame_TwoD) {
    DataSet_s *data = AllocDataSet(nullptr, false);
    ASSERT_TRUE(AllocDataSetArrays(data, static_cast<int32_t>(Zones.size()), 3, false));
    for (int32_t v = 0; v < 3; v++)
      ASSERT_TRUE(AddVarToDataSet(data, v, ("V" + std::to_string(v + 1)).c_str(), false));
    for (size_t z = 0; z < Zones.size(); z++) {
      ZoneSpec_t spec;
      spec.IMax = Zones[z].IMax;
      spec.JMax = Zones[z].JMax;
      spec.KMax = Zones[z].KMax;
      spec.Type = Zones[z].Type;
      ASSERT_TRUE(AddZoneToDataSet(data, static_cast<int32_t>(z), &spec, false));
      ASSERT_TRUE(SetZoneName(data, static_cast<int32_t>(z), Zones[z].Name));
    }
    ASSERT_TRUE(ReplaceFrameDataSet(&data, Replace_CurrentFrame, true, Mode));
    CurFrame->FrameMode = Mode;
  }
  // Zones "Zone 1" .. of 3 x 2 points.
  void AttachZones(int32_t Count) {
    std::vector<ZoneMade_s> zones;
    static std::vector<std::string> names;
    names.resize(static_cast<size_t>(Count));
    for (int32_t z = 0; z < Count; z++) {
      names[static_cast<size_t>(z)] = "Zone " + std::to_string(z + 1);
      zones.push_back({names[static_cast<size_t>(z)].c_str(), 3, 2, 1});
    }
    Attach(zones);
  }

  win::HWND Sheet() const { return DlgIdToWindow(MakeControlId(10, 0, 0)); }
  win::HWND Grid() const { return DlgIdToWindow(MakeControlId(10, 0, 896)); }
  // The page of the sheet that is shown.
  win::HWND ActivePage() const {
    RegisteredWindow_c *sheet = DialogRegistry.Window[10];
    return sheet ? sheet->ActivePageWindow() : win::HWND();
  }
  // Rows selected as a user clicks them (the grid tells its sheet).
  void SelectRows(std::initializer_list<int> Rows) {
    win::SendMessage(Grid(), win::LB_SETSEL, 0, -1);
    for (int row : Rows)
      win::SendMessage(Grid(), win::LB_SETSEL, 1, row);
    PlotAttrSheetCallback(10010);
  }
  std::vector<int> SelectedRows() const {
    std::vector<int> rows(256);
    const auto n = win::SendMessage(Grid(), win::LB_GETSELITEMS, rows.size(),
                                    reinterpret_cast<win::LPARAM>(rows.data()));
    rows.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return rows;
  }
  // A menu item of the shown page, as the header's menu sends it.
  void ChooseItem(int Item) {
    win::SendMessage(ActivePage(), win::WM_COMMAND, static_cast<win::WPARAM>(Item), 0);
  }
  std::vector<std::string> CellTexts(int Row) const {
    std::vector<std::string> texts;
    for (const PlotAttrCell_s &c : PlotAttrRowCells(Row))
      texts.push_back(c.Text);
    return texts;
  }

  std::vector<std::string> RecordLines;
  int32_t RedrawMarks = 0;
  int Filter = 0;
};
