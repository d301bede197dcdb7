// The host's start and loop on an engine library that defines only the host
// entries (tests/entries): every message reaches the engine's filter and
// pre-translation, and the engine's exit code ends the run. In the clang
// build with the undefined-behaviour sanitizer (preset ubsan) this also
// holds the host to the entries' declared types: a call through a pointer
// of another type stops the test.
#include "hosts/zynaris/ZynHost.h"

#include <gtest/gtest.h>

namespace {

TEST(HostEntries, EveryMessagePassesTheEnginesFilterAndPreTranslation) {
  EXPECT_EQ(host::RunEngineHost(ZYN_ENTRY_RECORDER), 3);
}

} // namespace
