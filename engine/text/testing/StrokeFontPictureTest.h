// The engine's generated stroke font for tests, and a headless picture
// whose texts are drawn with it, and a frame on landscape letter paper as the current frame
// with its transform. The test is skipped when the font was not generated.
#pragma once

#include "engine/fonts/StrokeFontFile.h"
#include "engine/frame/PaperView.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/testing/HeadlessPictureTest.h"
#include "engine/style/ValueRanges.h"
#include "engine/text/RichText.h"
#include "engine/text/TextDrawing.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace picturetest {

// The engine's generated stroke font loaded, and the frame's texts laid out
// with it; the test is skipped when the font was not generated (the caller
// returns when IsSkipped() or HasFatalFailure()).
inline void LoadGeneratedStrokeFont() {
  if (!std::filesystem::exists(ZYN_FONT_FILE))
    GTEST_SKIP() << "no generated font (package hershey-fonts-data missing)";
  FontFileName = ZYN_FONT_FILE;
  Boolean_t status = true;
  LoadStrokeFontFile(&status);
  ASSERT_TRUE(status);
  InstallFrameTextServices();
}

class StrokeFontPictureTest : public HeadlessPictureTest {
protected:
  using HeadlessPictureTest::HeadlessPictureTest;

  void SetUp() override {
    HeadlessPictureTest::SetUp();
    InitValueRangeSpecs();
    WorkAreaMetrics.Width = SurfaceWidth;
    WorkAreaMetrics.Height = SurfaceHeight;
    LoadGeneratedStrokeFont();
    if (IsSkipped() || HasFatalFailure())
      return;
    GlobalStyle.Interface.UseStrokeFontsOnScreen = true;
    Frame.FrameLayout.Position = {0.5, 8.0, 10.5, 0.5};
    PrepareFrame();
    CurFrame = &Frame;
    SetupFrameTransform();
  }
  void TearDown() override {
    GlobalStyle.Interface.UseStrokeFontsOnScreen = false;
    CurFrame = nullptr;
    ResetTextDrawing();
    ResetRichText();
    ResetStrokeFonts();
    ResetPaperView();
    ResetTransform();
    HeadlessPictureTest::TearDown();
  }

  // What a fixture sets on the frame (and around it) before the frame
  // becomes current and its transform is set up.
  virtual void PrepareFrame() {}

  Frame_s Frame;
};

} // namespace picturetest
