// The set-up the text and geometry export tests share: the factory style,
// the limit records, two frames (the second current) and the engine lock
// held as an add-on holds it; and the helper that runs a call which must end
// the process with an assertion report.
#pragma once

#include "engine/action/AnnotationActions.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/base/ErrorReport.h"
#include "engine/data/Lock.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/FrameStack.h"
#include "engine/text/TextDrawing.h"
#include "engine/frame/Transform.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace annotation_exports_test {

class AnnotationExportsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    InitValueLimits(nullptr, nullptr);
    InitValueRangeSpecs();
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    OtherFrame = CurFrame;
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    ResetLockAndCurZone();
    ZynUtilLockOn();
  }
  void TearDown() override {
    ResetLockAndCurZone();
    ResetAnnotationActions();
    ResetFrameStack();
    ResetTransform();
    ResetFrameTemplates();
    ResetStyleCore();
  }

  Frame_s *OtherFrame = nullptr;
};

// A call that breaks one check: the process ends with exit code 1 and the
// report names the assertion and its explanation.
struct StopCase {
  const char *Name;
  std::function<void()> Call;
  const char *Assertion;
  const char *Explanation;
};

inline std::string EscapeForRegex(const std::string &Text) {
  std::string escaped;
  for (char c : Text) {
    if (std::string(".[]{}()*+?^$|\\").find(c) != std::string::npos)
      escaped += '\\';
    escaped += c;
  }
  return escaped;
}

inline void ExpectStop(const StopCase &Case) {
  SCOPED_TRACE(Case.Name);
  const std::string expected = EscapeForRegex(std::string("Assertion: ") + Case.Assertion) +
                               "\n(.*\n)*" +
                               EscapeForRegex(std::string("Explanation: ") + Case.Explanation);
  EXPECT_EXIT(
      {
        BatchModeFlag = true; // the report goes to standard error, no box
        Case.Call();
      },
      ::testing::ExitedWithCode(1), expected);
}

} // namespace annotation_exports_test
