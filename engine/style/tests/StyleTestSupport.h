// Test fixture of the style layer: the factory style records, value ranges
// and frame templates built as at start-up, record lines, broadcasts and
// redraw marks captured, every message box recorded; all of it undone
// afterwards.
#pragma once

#include "MessageRecorder.h"
#include "StyleLayerStart.h"
#include "engine/frame/FrameStack.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"
#include "engine/style/RecordLine.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class StyleTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartStyleLayer());
    InstallMacroRecordSink({[this] { return Recording; },
                            [this](const char *Line) { RecordLines.push_back(Line); },
                            [this] { Recording = false; }});
    InstallStyleServices({[this](StateChange_e Code, ArbParam_t Data) {
                            Broadcasts.push_back({Code, Data});
                          },
                          [this](Boolean_t Pending) { RedrawMarks += Pending ? 1 : 0; }});
  }

  void TearDown() override {
    StopStyleLayer();
    ResetStyleCore();
  }

  // A frame on the stack, made current.
  Frame_s *NewFrame() {
    EXPECT_TRUE(CreateNewFrame(nullptr, false));
    return CurFrame;
  }

  MessageRecorder Messages;
  Boolean_t Recording = true;
  std::vector<std::string> RecordLines;
  std::vector<std::pair<int32_t, ArbParam_t>> Broadcasts;
  int32_t RedrawMarks = 0;
};
