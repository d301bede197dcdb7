// The one clock of the process and sleeping on it. States:
//   real   (the start): NowMilliseconds is CLOCK_MONOTONIC, TimeSeconds is
//          time(), SleepMilliseconds sleeps.
//   manual (UseManualClock(true)): both clocks stand still from the moment
//          of the switch and move only by AdvanceClock and SleepMilliseconds,
//          which returns at once. UseManualClock(false) goes back to real.
#include "platform/os/Os.h"

#include <cerrno>
#include <ctime>

namespace os {
namespace {

struct ManualClock {
  bool On = false;
  int64_t Now = 0;          // milliseconds, on the monotonic scale
  int64_t Start = 0;        // Now when the clock was switched to manual
  int64_t EpochAtStart = 0; // milliseconds since the epoch at that moment
};

ManualClock Manual;

int64_t ReadClock(clockid_t Id) {
  timespec Value{};
  clock_gettime(Id, &Value);
  return static_cast<int64_t>(Value.tv_sec) * 1000 + Value.tv_nsec / 1000000;
}

} // namespace

int64_t NowMilliseconds() {
  return Manual.On ? Manual.Now : ReadClock(CLOCK_MONOTONIC);
}

int64_t TimeSeconds() {
  if (!Manual.On)
    return static_cast<int64_t>(time(nullptr));
  return (Manual.EpochAtStart + (Manual.Now - Manual.Start)) / 1000;
}

void SleepMilliseconds(int64_t Milliseconds) {
  if (Milliseconds <= 0)
    return;
  if (Manual.On) {
    Manual.Now += Milliseconds;
    return;
  }
  timespec Remaining{static_cast<time_t>(Milliseconds / 1000),
                     static_cast<long>(Milliseconds % 1000) * 1000000};
  while (nanosleep(&Remaining, &Remaining) != 0 && errno == EINTR) {
  }
}

void UseManualClock(bool On) {
  if (On == Manual.On)
    return;
  Manual.On = On;
  if (!On)
    return;
  Manual.Now = Manual.Start = ReadClock(CLOCK_MONOTONIC);
  Manual.EpochAtStart = ReadClock(CLOCK_REALTIME);
}

void AdvanceClock(int64_t Milliseconds) {
  // The clock never runs backwards, and the real one is not ours to move.
  if (Manual.On && Milliseconds > 0)
    Manual.Now += Milliseconds;
}

} // namespace os
