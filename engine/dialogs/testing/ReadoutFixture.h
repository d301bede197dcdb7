// The fixture of the read-out sweeps: the engine's dialog fixture with the
// values a read-out may stand for, each with its shortest text (a
// single-precision variable's as a float), and the work area driven as a
// user drives it. The probe sheets and the mouse mode are put back after
// each test.
#pragma once

#include "EngineDialogFixture.h"
#include "ShownNumbers.h"

#include "engine/data/DataSet.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/probe/ProbeDisplay.h"
#include "engine/dialogs/probe/ProbeSheet.h"
#include "engine/frame/Transform.h"
#include "engine/gui/WorkArea.h"
#include "engine/interact/Probe.h"
#include "platform/os/NumberText.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

class ReadoutTest : public EngineDialogTest {
protected:
  void TearDown() override {
    SetMouseMode(Mouse_Select);
    ResetProbeSheet();
    ResetProbeDisplay();
    EngineDialogTest::TearDown();
  }

  void Run(const std::string &Text) { RunMacroText("#!MC 750\n" + Text + "$!REDRAW\n"); }

  void AddDouble(double Value) { Doubles.emplace(Value, os::RoundTripText(Value)); }
  void AddFloat(float Value) { Floats.emplace(Value, os::RoundTripText(Value)); }

  // Every value of the current frame's data set.
  void AddDataValues() {
    const DataSet_s *data = CurFrame->DataSet;
    for (int32_t zone = 0; zone < data->NumZones; zone++)
      for (int32_t var = 0; var < data->NumVars; var++) {
        const FieldData_s *values = GetFieldDataPtr(data, zone, var);
        for (int32_t n = 0; values && n < values->Count; n++) {
          const double v = GetFieldDataValue(values, n);
          if (GetFieldDataType(values) == FieldDataType_Float)
            AddFloat(static_cast<float>(v));
          else
            AddDouble(v);
        }
      }
  }

  // The shortest text of the value Text reads back as, or "" when it reads
  // back as none of them.
  std::string StoredTextOf(const std::string &Text) const {
    const double back = std::strtod(Text.c_str(), nullptr);
    if (const auto d = Doubles.find(back); d != Doubles.end())
      return d->second;
    if (const auto f = Floats.find(static_cast<float>(back)); f != Floats.end())
      return f->second;
    return "";
  }

  static win::testing::Driver WorkArea() { return win::testing::Driver(WorkAreaWindow()); }
  static int PixelX(double X) {
    return int(std::lround(TransformXCoord(CoordSys_Grid, CoordSys_Screen, X)));
  }
  static int PixelY(double Y) {
    return int(std::lround(TransformYCoord(CoordSys_Grid, CoordSys_Screen, Y)));
  }
  static win::HWND DialogWindow(int32_t Number) {
    return DlgIdToWindow(MakeControlId(uint32_t(Number), 0, 0));
  }
  static void Launch(int32_t Number) {
    LaunchModelessDialog(Number);
    win::PumpPending();
  }

  using Check_f = std::function<void(win::HWND Window, const std::string &Name)>;

  // A probe at X, Y (with Ctrl: of the nearest data point) opens the probe
  // results sheet; Check sees both layouts of its values page.
  void ProbeAndCheck(double X, double Y, bool Ctrl, const Check_f &Check) {
    WorkArea().MouseClick(PixelX(X), PixelY(Y), {false, Ctrl, false});
    ASSERT_TRUE(DlgIsUp(MakeControlId(134, 0, 0))) << "the probe opens the results sheet";
    for (int layout = 0; layout < 2; layout++) {
      Check(DialogWindow(134), "Probe, " + std::string(layout ? "two lines" : "one line"));
      win::testing::Driver(DialogWindow(135)).Click(4221);
    }
  }

  // Dataset Information with each of the first Count variables in turn.
  void CheckEachVariableInformation(int Count, const Check_f &Check) {
    Launch(55);
    for (int var = 0; var < Count; var++) {
      win::testing::Driver(DialogWindow(55)).SelectEntry(1696, var);
      Check(DialogWindow(55), "Dataset Information, variable " + std::to_string(var + 1));
    }
    CloseDialog(55);
  }

  std::map<double, std::string> Doubles;
  std::map<float, std::string> Floats;
  int Checked = 0;
};
