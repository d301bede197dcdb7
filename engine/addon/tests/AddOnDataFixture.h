// An engine with its services installed and one frame, in which the tests
// of the data exports build their data sets through the exports themselves,
// as an add-on does.
#pragma once

#include "engine/addon/AddOnFrame.h"
#include "engine/addon/ObjectUtilExports.h"
#include "engine/data/Lock.h"
#include "engine/framecore/FrameCore.h"
#include "engine/frame/FrameStack.h"
#include "engine/gui/EngineStart.h"
#include "engine/gui/StateChange.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

class AddOnDataTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
    InstallEngineServices();
    ResetLockAndCurZone();
    ResetStateChange();
    ZynUtilLockOn();
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
  }
  void TearDown() override {
    ResetFrameStack();
    ResetFrameTemplates();
    ResetStyleCore();
    ResetStateChange();
    ResetLockAndCurZone();
  }

  // A new data set of the current frame with these variables.
  static void NewDataSet(std::initializer_list<const char *> Names) {
    StringList_pa names = ZynUtilStringListAlloc();
    for (const char *name : Names)
      ZynUtilStringListAppendString(names, name);
    ASSERT_TRUE(ZynUtilDataSetCreate("test data", names, 1));
    ZynUtilStringListDealloc(&names);
  }

  // Adds a zone and sets variable Var (1-based) of it to Values, point by
  // point.
  static void Fill(int32_t Zone, int32_t Var, const std::vector<double> &Values) {
    FieldData_pa values = ZynUtilDataValueGetRef(Zone, Var);
    ASSERT_NE(values, nullptr);
    for (size_t i = 0; i < Values.size(); ++i)
      ZynUtilDataValueSetByRef(values, int32_t(i + 1), Values[i]);
  }
};
