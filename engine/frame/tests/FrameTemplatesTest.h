// Test base: the factory style and frame templates a new engine starts with,
// and the frame layer's state put back after each test.
#pragma once

#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"
#include "engine/templates/FrameTemplates.h"

#include <gtest/gtest.h>

class FrameTemplatesTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    GlobalStyle = FactoryGlobalStyle;
    Boolean_t ok = true;
    InitFactoryFrameTemplate(&ok);
    InitConfigFrameTemplate(&ok);
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    ResetFrameStack();
    ResetFrameTemplates();
    InstallStyleServices({});
    ResetRedraw();
    ResetStyleCore();
  }
};
