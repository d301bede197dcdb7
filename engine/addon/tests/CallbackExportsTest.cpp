// The callback registration exports: callbacks reach the registry's lists
// and are called in their order, the add-on's state-change announcement is
// checked, the probe getters read only what the last probe holds, and the
// macro-recording exports write while recording is on.
#include "engine/addon/CallbackExports.h"

#include "ExportStops.h"
#include "MessageRecorder.h"
#include "RecordedCallbacks.h"
#include "engine/action/MacroRecord.h"
#include "engine/addon/AddOnServices.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/RefRegistry.h"
#include "engine/data/DataSet.h"
#include "engine/data/Lock.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/StatusLine.h"
#include "engine/interact/Probe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace callback_exports_test {
namespace {

using recorded_callbacks::AllowQuit;
using recorded_callbacks::Calls;
using recorded_callbacks::FirstListener;
using recorded_callbacks::RefuseQuit;
using recorded_callbacks::SecondListener;
// Claims any command. These tests only register it, so its answer never reaches the dispatcher.
ZynBoolean_t TakeCommand(char *, char **) {
  return 1;
}
// 2 is neither true nor false. DispatchAddOnMacroCommand has to stop the process on such an answer
// instead of treating it as a yes.
ZynBoolean_t AnswerTwo(char *, char **) {
  return 2;
}
// Static storage that never came from ZynUtilStringAlloc, so the engine must not free it. The
// array is writable because the callback hands it out as a plain char pointer.
char OwnMessage[] = "own text";
// Keeps the address handed out by RefuseWithEngineString, so that the test can ask the reference
// registry about it after the dispatch.
char *EngineMessage = nullptr;
ZynBoolean_t RefuseWithOwnText(char *, char **ErrorMessage) {
  *ErrorMessage = OwnMessage;
  return 0;
}
ZynBoolean_t RefuseWithEngineString(char *, char **ErrorMessage) {
  // Eight characters hold the seven letters of "refused" and the terminating zero.
  EngineMessage = ZynUtilStringAlloc(8, nullptr);
  std::strcpy(EngineMessage, "refused");
  *ErrorMessage = EngineMessage;
  return 0;
}
// Leaves "probe 1" for a nearest-point probe and "probe 0" for an interpolated one, so Calls shows
// both the kind and the order of the probes delivered.
void NoteProbe(ZynBoolean_t WasNearestPoint) {
  Calls.push_back("probe " + std::to_string(WasNearestPoint));
}

// Each test starts with freshly initialized add-on lists, the engine lock held and one current
// frame whose data set has the single variable X. The death cases rely on that count of one.
class CallbackExportsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Calls is shared by all the recording callbacks and outlives a test, so entries of an earlier
    // test would spoil the comparisons.
    Calls.clear();
    ResetLockAndCurZone();
    ResetStateChange();
    InitAddOnLists();
    InstallAddOnServices();
    ResetCallbackExports();
    // Taken once for the whole test. No matching unlock follows; TearDown resets the lock state
    // instead.
    ZynUtilLockOn();
    // FrameStackTop is the index of the top frame, not a count, hence the increment before the
    // store. UpdateCurFrame has to follow before CurFrame is used below.
    FrameStack[++FrameStackTop] = new Frame_s;
    UpdateCurFrame();
    DataSet = AllocDataSet("t", true);
    ASSERT_TRUE(AddVarToDataSet(DataSet, 0, "X", true));
    CurFrame->DataSet = DataSet;
  }
  void TearDown() override {
    // The fixture frees the data set itself, so the frame lets go of it first. Otherwise the frame
    // would still point at freed memory when ResetFrameStack runs.
    CurFrame->DataSet = nullptr;
    DeallocDataSet(&DataSet);
    ResetFrameStack();
    ResetCallbackExports();
    InitAddOnLists();
    ResetLockAndCurZone();
  }

  // An XY frame of two maps, the first active.
  static void MakeXYFrame() {
    CurFrame->FrameMode = Frame_XY;
    CurFrame->NumXYMaps = 2;
    CurFrame->ActiveXYMaps = AllocSet(true);
    // Set members count from 0 while the exports count from 1: member 0 is the add-on's map 1. Map
    // 2 exists but stays inactive.
    AddToSet(CurFrame->ActiveXYMaps, 0, true);
  }

  // Hands Probe to the add-on as the engine's probe mode does.
  static void Deliver(const ProbeInfo_t &Probe) {
    // The probe travels as its address in the callback parameter, so it must stay alive at least
    // for the length of the call.
    ForwardProbeToAddOn(reinterpret_cast<ArbParam_t>(&Probe));
  }

  DataSet_s *DataSet = nullptr;
};

// FirstListener notes the state change code and the call data, SecondListener the code alone.
// "first 3 0" is thus code 3 with call data 0.
TEST_F(CallbackExportsTest, StateChangesReachAddOnsInRegistrationOrder) {
  EXPECT_TRUE(ZynUtilStateChangeAddCallback(FirstListener));
  EXPECT_TRUE(ZynUtilStateChangeAddCallback(SecondListener));
  ZynUtilStateChanged(StateChange_ZonesCreated, 0); // needs no data set
  // Holds index 0, the only variable there is, so the subset check passes. The listener receives
  // the set's address, which it notes as a number.
  Set_pa vars = AllocSet(true);
  AddToSet(vars, 0, true);
  ZynUtilStateChanged(StateChange_VarValuesAltered, reinterpret_cast<ArbParam_t>(vars));
  EXPECT_EQ(Calls,
            (std::vector<std::string>{"first 3 0", "second 3",
                                      "first 0 " + std::to_string(intptr_t(vars)), "second 0"}));
  // Freed only after the comparison, because the expected text is built from the pointer's value.
  DeallocSet(&vars);
}

// The refusing callback is registered first; in the other order both would have to be asked before
// the answer is known.
TEST_F(CallbackExportsTest, QuitQueryAnsweringFalseStopsTheQuestions) {
  EXPECT_TRUE(ZynUtilQuitAddQueryCallback(RefuseQuit));
  EXPECT_TRUE(ZynUtilQuitAddQueryCallback(AllowQuit));
  EXPECT_FALSE(QueryToMopupAddOns());
  EXPECT_EQ(Calls, std::vector<std::string>{"refuse"});
}

TEST_F(CallbackExportsTest, SecondMacroCommandCallbackForAnIdInAnyCaseIsRefused) {
  MessageRecorder recorder;
  EXPECT_TRUE(ZynUtilMacroAddCommandCallback("FOO", TakeCommand));
  // The ids differ only in case. The message quotes the id as this second call spells it, not as
  // it was first registered.
  EXPECT_FALSE(ZynUtilMacroAddCommandCallback("foo", TakeCommand));
  EXPECT_EQ(
      recorder.Texts(),
      std::vector<std::string>{"A macro command add-on callback is already registered for foo."});
}

// The engine frees a refusal's message only when it allocated it for the
// add-on; the add-on's own text is reported and left alone.
TEST_F(CallbackExportsTest, RefusalMessageIsFreedOnlyWhenTheEngineAllocatedIt) {
  MessageRecorder recorder;
  // The release function stays installed until it is replaced, so the last line of the test takes
  // it out again for the tests that follow.
  InstallAddOnErrorMessageRelease(ReleaseHandedOutString);
  EXPECT_TRUE(ZynUtilMacroAddCommandCallback("own", RefuseWithOwnText));
  EXPECT_TRUE(ZynUtilMacroAddCommandCallback("engine", RefuseWithEngineString));
  EXPECT_FALSE(DispatchAddOnMacroCommand("own", "x", 3, "$!ADDONCOMMAND"));
  EXPECT_STREQ(OwnMessage, "own text");
  EXPECT_FALSE(DispatchAddOnMacroCommand("engine", "x", 4, "$!ADDONCOMMAND"));
  // Looks the address up without reading through it, since the memory behind it may be gone by
  // now.
  EXPECT_FALSE(IsRegisteredRef(RefKind_String, EngineMessage)); // freed
  // An assertion that ends the test, because the next lines index both entries.
  ASSERT_EQ(recorder.Texts().size(), 2u);
  EXPECT_NE(recorder.Texts()[0].find("own text"), std::string::npos) << recorder.Texts()[0];
  EXPECT_NE(recorder.Texts()[1].find("refused"), std::string::npos) << recorder.Texts()[1];
  InstallAddOnErrorMessageRelease(nullptr);
}

TEST_F(CallbackExportsTest, XYProbeGettersReadTheNearestPointOrTheActiveMaps) {
  // The frame mode has to be set first: installing a probe callback in a frame that is not XY, 2D
  // or 3D ends the process.
  MakeXYFrame();
  EXPECT_TRUE(ZynUtilProbeInstallCallback(NoteProbe, "Click a point"));
  EXPECT_EQ(MouseModeHintOverride, "Click a point");
  ProbeInfo_t nearest;
  nearest.IsXYProbe = true;
  nearest.XY.NodeIsValid = true;
  // The probe counts from 0 and the getters from 1: point index 4 is read back as 5, and map 1
  // below as 2.
  nearest.XY.PointIndex = 4;
  nearest.XY.MapNum = 1;
  nearest.XY.DepValues = {2.5};
  Deliver(nearest);
  double value = -1.0;
  EXPECT_TRUE(ZynUtilProbeXYGetDepValue(1, &value)); // any map: the hit point's value
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(ZynUtilProbeXYGetSourceMap(), 2);
  EXPECT_EQ(ZynUtilProbeGetPointIndex(), 5);

  ProbeInfo_t interpolated;
  interpolated.IsXYProbe = true;
  interpolated.XY.IndValue = 0.5;
  // Both values are marked valid, so only the inactive map 2 can be the reason for the refusal
  // below. Its 8.0 must not come through: the getter answers false and stores 0.
  interpolated.XY.DepValueValid = {1, 1};
  interpolated.XY.DepValues = {7.0, 8.0};
  Deliver(interpolated);
  EXPECT_EQ(ZynUtilProbeXYGetIndValue(), 0.5);
  EXPECT_TRUE(ZynUtilProbeXYGetDepValue(1, &value));
  EXPECT_EQ(value, 7.0);
  EXPECT_FALSE(ZynUtilProbeXYGetDepValue(2, &value)); // map 2 is not active
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(Calls, (std::vector<std::string>{"probe 1", "probe 0"}));
}

TEST_F(CallbackExportsTest, RawCommandsAndAddOnCommandsGoToTheRecordFile) {
  FILE *file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  // Recording is switched on through the globals alone, with a temporary file in place of a named
  // macro file.
  MacroRecordFile = file;
  MacroRecordingActive = true;
  EXPECT_TRUE(ZynUtilMacroRecordAddOnComRaw("TestAddOn", "ping", "a\nb"));
  EXPECT_TRUE(ZynUtilMacroRecordRawCommand("$!REDRAW"));
  EXPECT_TRUE(MacroRecordingActive);
  // Both globals are cleared before the file is closed, so that nothing can record into a closed
  // stream.
  MacroRecordingActive = false;
  MacroRecordFile = nullptr;
  // A stream that was just written must be repositioned before it is read.
  std::rewind(file);
  std::string text;
  // An int, so that EOF stays distinct from every character value.
  for (int c; (c = std::fgetc(file)) != EOF;)
    text += char(c);
  std::fclose(file);
  // Searching backwards from position 0 can match only at the very start of the file.
  EXPECT_EQ(text.rfind("$!ADDONCOMMAND", 0), 0u) << text;
  EXPECT_NE(text.find("ADDONID = \"TestAddOn\"\n  COMMAND = \"ping\""), std::string::npos) << text;
  EXPECT_NE(text.find("\nRAWDATA\na\nb\n$!REDRAW\n"), std::string::npos) << text;
}

// Each row breaks one check; the process ends with the row's explanation.
using CallbackExportsDeathTest = CallbackExportsTest;

TEST_F(CallbackExportsDeathTest, BrokenContractsEndTheProcessWithTheirExplanation) {
  const auto xyProbe = [](Boolean_t Nearest) {
    MakeXYFrame();
    // Static, so that the probe outlives this lambda for the getter the row calls next.
    static ProbeInfo_t probe;
    probe.IsXYProbe = true;
    probe.XY.NodeIsValid = Nearest;
    probe.XY.DepValues = {1.0};
    probe.XY.DepValueValid = {1};
    Deliver(probe);
  };
  const auto fieldProbe = [](Boolean_t Nearest) {
    CurFrame->FrameMode = Frame_TwoD;
    static ProbeInfo_t probe;
    probe.Field.NodesAreValid = Nearest;
    probe.Field.ProbeZone = {0};
    probe.Field.ProbePlane = {0};
    probe.Field.CellIndex = {0};
    probe.Field.NodeIndex = {0};
    probe.Field.ProbeValues = {{1.0, 0.0}};
    Deliver(probe);
  };
  const std::vector<exportstops::StopCase> cases = {
      {"style code", [] { ZynUtilStateChanged(7, 0); }, "Invalid state change type."},
      {"complete reset", [] { ZynUtilStateChanged(10, 0); }, "Invalid state change type."},
      {"past the last code", [] { ZynUtilStateChanged(31, 0); }, "Invalid state change type."},
      {"variable that does not exist",
       [] {
         // Index 4 would be the fifth variable, while the data set has one.
         Set_pa vars = AllocSet(true);
         AddToSet(vars, 4, true);
         ZynUtilStateChanged(0, reinterpret_cast<ArbParam_t>(vars));
       },
       "Var is not a subset of the enabled variables."},
      {"call data that is no set", [] { ZynUtilStateChanged(0, 12345); },
       "Var is not a subset of the enabled variables."},
      {"getter before any probe", [] { ZynUtilProbeFieldGetZone(); }, "Invalid Probe state."},
      {"source map after an interpolated probe",
       [&] {
         xyProbe(false);
         ZynUtilProbeXYGetSourceMap();
       },
       "Invalid state - only call this function when a probe nearest point event has occurred."},
      {"XY map added after the probe",
       [&] {
         xyProbe(false);
         // Map 3 now exists and is active, so the frame would accept it. The probe holds a value
         // for one map only, and the getter must check against that.
         CurFrame->NumXYMaps = 3;
         AddToSet(CurFrame->ActiveXYMaps, 2, true);
         double v;
         ZynUtilProbeXYGetDepValue(3, &v);
       },
       "Invalid MapNum parameter."},
      {"field getter on an XY probe in a 2D frame",
       [&] {
         xyProbe(true);
         // The frame mode alone would now pass. The stop comes from the last probe still being an
         // XY probe.
         CurFrame->FrameMode = Frame_TwoD;
         ZynUtilProbeFieldGetValue(1);
       },
       "Invalid probe request, Frame mode is not 2D or 3D."},
      {"variable added after the probe",
       [&] {
         fieldProbe(false);
         // The data set grows from one variable to three, but the probe holds two values. Variable
         // 3 is therefore enabled and yet has no value to read.
         AddVarToDataSet(CurFrame->DataSet, 1, "Y", true);
         AddVarToDataSet(CurFrame->DataSet, 2, "Z", true);
         ZynUtilProbeFieldGetValue(3);
       },
       "Invalid VarNum parameter."},
      {"cell of a nearest-node probe",
       [&] {
         fieldProbe(true);
         ZynUtilProbeFieldGetCell();
       },
       "Invalid Probe request, Probe must not be nearest point to get cell number."},
      {"point index of a cell probe",
       [&] {
         fieldProbe(false);
         ZynUtilProbeGetPointIndex();
       },
       "Cannot get Point Index, Last probe was not a nearest point probe."},
      {"probe callback in a sketch frame", [] { ZynUtilProbeInstallCallback(NoteProbe, nullptr); },
       "The current frame must be in XY, 2D, or 3D to install a probe callback"},
      {"extract callback in an XY frame",
       [] {
         MakeXYFrame();
         ZynUtilExtractInstallCallback(
             [](int32_t, double *, double *) -> ZynBoolean_t { return 1; }, nullptr);
       },
       "The current frame must be in 2D or 3D to install the extract callback"},
      {"raw command while not recording", [] { ZynUtilMacroRecordRawCommand("$!REDRAW"); },
       "Invalid recording state."},
      {"macro command callback answering 2",
       [] {
         // Registration cannot see the bad answer; it shows only once the dispatch has called the
         // callback.
         ZynUtilMacroAddCommandCallback("two", AnswerTwo);
         DispatchAddOnMacroCommand("two", "x", 1, "$!ADDONCOMMAND");
       },
       "Invalid boolean result."},
  };
  exportstops::ExpectStops(cases);
}

} // namespace
} // namespace callback_exports_test
