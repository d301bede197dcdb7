// The engine as the tests of moving and restyling picked objects need it:
// started as the application starts it (InteractFixture.h) on an empty
// page, macros run from text with the error boxes they raise collected,
// and the pick list filled directly with the objects a test attached.
#pragma once

#include "InteractFixture.h"

#include "engine/frame/Annotations.h"
#include "engine/framecore/FrameCore.h"
#include "engine/text/TextDrawing.h"
#include "engine/macro/MacroLoader.h"

#include <string>
#include <vector>

namespace pickedit {

using Errors = std::vector<std::string>;

inline std::string ErrorPart(const std::string &Report) {
  return Report.substr(0, Report.find("\n\nError occurred in $! command"));
}

class PickEditFixture : public InteractTest {
protected:
  void SetUp() override {
    InteractTest::SetUp();
    StartWith("");
    Dir = Root.string() + "/";
  }
  void TearDown() override {
    FreeMacroFunctions(true);
    InteractTest::TearDown();
  }

  // Macro text run as a user's macro; the texts of the boxes it raised.
  Errors Run(const std::string &Text) {
    const size_t before = Messages->Boxes.size();
    InteractTest::Run(Text + "\n");
    Errors errors;
    for (size_t n = before; n < Messages->Boxes.size(); ++n)
      errors.push_back(ErrorPart(Messages->Boxes[n].Text));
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
