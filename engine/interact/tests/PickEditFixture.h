// The engine as the tests of moving and restyling picked objects need it:
// factory styles, the action layer with the interaction services installed,
// one frame, macros run from text with their error boxes collected, and the
// pick list filled directly with the objects a test attached.
#pragma once

#include "MessageRecorder.h"
#include "engine/action/ActionCommandWriters.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/AnnotationCommands.h"
#include "engine/action/FramePlotServices.h"
#include "engine/action/MacroRecord.h"
#include "engine/action/PickActions.h"
#include "engine/base/HeapString.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameCore.h"
#include "engine/frame/FrameDrawServices.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/GraphicsLayer.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/interact/Interaction.h"
#include "engine/interact/PickList.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroLoader.h"
#include "engine/macro/MacroVariables.h"
#include "engine/render/PolylineClip.h"
#include "engine/style/FrameTemplates.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCore.h"
#include "engine/style/ValueRanges.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pickedit {

using Errors = std::vector<std::string>;

inline std::string ErrorPart(const std::string &Report) {
  return Report.substr(0, Report.find("\n\nError occurred in $! command"));
}

class PickEditFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = testing::TempDir() + "pickedit/";
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    InitValueLimits(nullptr, nullptr);
    InitValueRangeSpecs();
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
    InstallMacroCommandExpander();
    InstallActionLayer();
    InstallStyleSetValue();
    InstallFrameCoreAccess();
    InstallAnnotationCommandWriters();
    InstallFramePlotServices();
    InstallInteraction();
    // Drawing annotations needs the polyline scratch the renderer keeps.
    AllocPolylineScratch(400);
    PolylineScratchSize = 400;
    CurrentMouseMode = Mouse_Select;
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    SetupFrameTransform();
  }
  void TearDown() override {
    ResetPickList();
    ResetPickActions();
    FreePolylineScratch();
    ResetGraphicsLayer();
    ResetMacroRecording();
    FreeMacroFunctions(true);
    InstallFrameObjectWriters({});
    ResetFrameDrawServices();
    InstallMacroActionDispatcher({});
    ResetTextDrawing();
    ResetFrameStack();
    ResetFrameTemplates();
    ResetStyleCore();
    ClearMacroVariables();
    ResetMouseDispatch();
    ResetTransform();
  }

  // Macro text run as a file; the error boxes' texts.
  Errors Run(const std::string &Text) {
    const std::string path = Dir + "run.mcr";
    std::ofstream(path) << "#!MC 750\n" << Text << "\n";
    MessageRecorder recorder;
    ProcessMacroFile(path.c_str(), false);
    Errors errors;
    for (const RecordedBox &box : recorder.Boxes)
      errors.push_back(ErrorPart(box.Text));
    return errors;
  }
  // The last text or geometry of the current frame.
  static TextRecord_s *LastText() {
    return CurFrame->TextList ? CurFrame->TextList->Prev : nullptr;
  }
  static GeomRecord_s *LastGeom() {
    return CurFrame->GeomList ? CurFrame->GeomList->Prev : nullptr;
  }

  static void Pick(int32_t Kind, const void *Object, int32_t SubIndex = 0) {
    ASSERT_TRUE(AddPickedObject(MakePickEntry(Kind, reinterpret_cast<intptr_t>(Object), SubIndex)));
  }
  static void PickText(const TextRecord_s *Text) { Pick(PickObject_Text, Text); }
  static void PickGeom(const GeomRecord_s *Geom) { Pick(PickObject_Geom, Geom); }
  static void PickFrame(const Frame_s *Frame) { Pick(PickObject_Frame, Frame); }

  std::string Dir;
};

} // namespace pickedit
