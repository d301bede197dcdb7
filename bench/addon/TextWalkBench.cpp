// Times a walk over all texts of a frame as an add-on makes it: from the
// first text through ZynUtilTextGetNext to the end, setting one attribute
// (the colour) on each, for 10 000 and 20 000 texts (or the counts given).
//   zyn_text_walk_bench [N1 N2 ...]
// prints "time walk-<N> <wall> <cpu> <visited>" per count (BenchTiming.h)
// and the ratio of the last two times, which stays near the ratio of the
// counts when the walk is linear.
#include "bench/support/BenchTiming.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/data/Lock.h"
#include "engine/data/ValueLimits.h"
#include "engine/frame/Annotations.h"
#include "engine/frame/FrameStack.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/settings/StyleCore.h"
#include "engine/style/ValueRanges.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool StartEngineParts() {
  InitFactoryGlobalStyle();
  GlobalStyle = FactoryGlobalStyle;
  InitValueLimits(nullptr, nullptr);
  InitValueRangeSpecs();
  Boolean_t ok = true;
  InitFactoryFrameTemplate(&ok);
  InitConfigFrameTemplate(&ok);
  return ok && CreateNewFrame(nullptr, false);
}

// The time to walk N new texts of a fresh frame; *Visited counts them.
bench::Timing TimeWalk(int32_t N, int32_t *Visited) {
  ResetFrameStack();
  CreateNewFrame(nullptr, false);
  for (int32_t i = 0; i < N; ++i)
    ZynUtilTextCreate(1, 50.0, 50.0, 1, 5.0, "t");
  *Visited = 0;
  return bench::Time([&] {
    for (int32_t tid = ZynUtilTextGetBase(); tid != 0; tid = ZynUtilTextGetNext(tid)) {
      ZynUtilTextSetColor(tid, int16_t(*Visited % 16));
      ++*Visited;
    }
  });
}

} // namespace

int main(int argc, char **argv) {
  std::vector<int32_t> counts;
  for (int a = 1; a < argc; ++a)
    counts.push_back(std::atoi(argv[a]));
  if (counts.empty())
    counts = {10000, 20000};
  if (!StartEngineParts()) {
    std::fprintf(stderr, "cannot set up a frame\n");
    return 1;
  }
  ZynUtilLockOn();
  std::vector<bench::Timing> times;
  for (int32_t n : counts) {
    int32_t visited = 0;
    times.push_back(TimeWalk(n, &visited));
    bench::Report("walk-" + std::to_string(n), times.back(), std::to_string(visited));
  }
  if (times.size() >= 2) {
    const size_t last = times.size() - 1;
    bench::ReportRatio("walk-" + std::to_string(counts[last]) + "/" +
                           std::to_string(counts[last - 1]),
                       times[last], times[last - 1]);
  }
  ZynUtilLockOff();
  return 0;
}
