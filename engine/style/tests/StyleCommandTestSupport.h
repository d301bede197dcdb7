// Fixture of the style command tests: the style layer as at start-up, the
// position limits, recording stand-ins of the frame, view and window hooks,
// and small data sets attached to the current frame.
#pragma once

#include "StyleTestSupport.h"

#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/ValueLimits.h"
#include "engine/style/StyleCommandHooks.h"
#include "engine/style/StyleCommands.h"

#include <initializer_list>
#include <string>
#include <vector>

struct ZoneDims {
  int32_t IMax, JMax, KMax;
  ZoneType_e Type = ZoneType_Ordered;
};

class StyleCommandTest : public StyleTest {
protected:
  void SetUp() override {
    StyleTest::SetUp();
    InitValueLimits(nullptr, nullptr);
    StyleCommandHooks_s hooks;
    hooks.SetStandardColors = [this] { PaletteRebuilds++; };
    hooks.AskYesNo = [this](const std::string &Question) {
      Questions.push_back(Question);
      return AnswerYes;
    };
    hooks.FindFreeXYAxisPosition = [this](char Letter, int32_t Number) {
      PlacedAxes.push_back(std::string(1, Letter) + std::to_string(Number + 1));
    };
    InstallStyleCommandHooks(hooks);
  }

  void TearDown() override {
    for (Set_pa &set : Sets)
      DeallocSet(&set);
    InstallStyleCommandHooks({});
    StyleTest::TearDown();
  }

  SetValueReturnCode_e Set(double DValue, ArbParam_t IValue, std::initializer_list<ArbParam_t> Path,
                           AssignOp_e Op = AssignOp_Equals) {
    ArbParam_t p[6] = {-1, -1, -1, -1, -1, -1};
    int32_t i = 0;
    for (ArbParam_t word : Path)
      p[i++] = word;
    return SetValue(0, DValue, IValue, Op, int32_t(p[0]), p[1], p[2], p[3], p[4], p[5], true);
  }

  // A set of 0-based members, freed after the test, as an argument.
  ArbParam_t Members(std::initializer_list<int32_t> List) {
    Set_pa set = AllocSet(false);
    for (int32_t member : List)
      AddToSet(set, member, false);
    Sets.push_back(set);
    return reinterpret_cast<ArbParam_t>(set);
  }

  std::string LastMessage() {
    const char *message = GetSetValueErrorMessage();
    return message ? message : "<none>";
  }

  // A data set of the given zones and NumVars enabled variables, attached
  // to Frame (released with the frame).
  DataSet_s *AttachData(Frame_s *Frame, std::initializer_list<ZoneDims> Zones, int32_t NumVars) {
    DataSet_s *data = AllocDataSet("test", false);
    EXPECT_TRUE(AllocDataSetArrays(data, int32_t(Zones.size()), NumVars, false));
    int32_t zone = 0;
    for (const ZoneDims &dims : Zones) {
      ZoneSpec_t spec;
      spec.IMax = dims.IMax;
      spec.JMax = dims.JMax;
      spec.KMax = dims.KMax;
      spec.Type = dims.Type;
      EXPECT_TRUE(AddZoneToDataSet(data, zone++, &spec, false));
    }
    if (!data->EnabledVars)
      data->EnabledVars = AllocSet(false);
    for (int32_t var = 0; var < NumVars; var++)
      AddToSet(data->EnabledVars, var, false);
    data->NumVars = int16_t(NumVars);
    Frame->DataSet = data;
    return data;
  }

  Frame_s *FrameWithData(FrameMode_e Mode, std::initializer_list<ZoneDims> Zones, int32_t NumVars) {
    Frame_s *frame = NewFrame();
    AttachData(frame, Zones, NumVars);
    frame->FrameMode = Mode;
    return frame;
  }

  int32_t PaletteRebuilds = 0;
  Boolean_t AnswerYes = false;
  std::vector<std::string> Questions;
  std::vector<std::string> PlacedAxes;
  std::vector<Set_pa> Sets;
};
