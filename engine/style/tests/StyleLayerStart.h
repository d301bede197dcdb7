// The style layer as tests start and stop it: the factory style records,
// the colour map, value ranges and frame templates built as at start-up
// and SetValue installed; afterwards the frames, templates, SetValue, the
// record sink and the style services taken down again.
#pragma once

#include "engine/frame/FrameStack.h"
#include "engine/settings/StyleCore.h"
#include "engine/settings/StyleServices.h"
#include "engine/style/RecordLine.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "engine/templates/FrameTemplates.h"

#include <gtest/gtest.h>

// Call through ASSERT_NO_FATAL_FAILURE.
inline void StartStyleLayer() {
  InitFactoryGlobalStyle();
  ClearFactoryStyleStrings();
  GlobalStyle = FactoryGlobalStyle;
  InitRawColorMap();
  InitValueRangeSpecs();
  Boolean_t ok = true;
  InitFactoryFrameTemplate(&ok);
  InitConfigFrameTemplate(&ok);
  ASSERT_TRUE(ok);
  InstallStyleSetValue();
}

inline void StopStyleLayer() {
  ResetFrameStack();
  ResetFrameTemplates();
  ResetSetValue();
  InstallMacroRecordSink({});
  InstallStyleServices({});
}
