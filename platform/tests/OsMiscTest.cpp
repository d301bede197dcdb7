// Shared modules, the environment, and the clock that tests drive.
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Modules, LoadsByPathOnly) {
  std::string Error;
  void *Module = os::LoadModule(PLATFORM_TEST_MODULE, &Error);
  ASSERT_NE(Module, nullptr) << Error;
  auto Answer = reinterpret_cast<int (*)()>(os::ModuleSymbol(Module, "PlatformTestModuleAnswer"));
  ASSERT_NE(Answer, nullptr);
  EXPECT_EQ(Answer(), 42);
  EXPECT_EQ(os::ModuleSymbol(Module, "NoSuchSymbol"), nullptr);
  os::FreeModule(Module);
}

TEST(Modules, FailuresSayWhy) {
  struct Case {
    const char *Path;
    const char *Message; // the start of the error text
  } Cases[] = {
      {"libc.so.6", "cannot load module 'libc.so.6': a module is loaded only from a path"},
      {"", "cannot load module '': a module is loaded only from a path"},
      {"/no/such/module.so", "cannot load module '/no/such/module.so': "},
  };
  for (const Case &C : Cases) {
    std::string Error;
    EXPECT_EQ(os::LoadModule(C.Path, &Error), nullptr) << C.Path;
    EXPECT_EQ(Error.rfind(C.Message, 0), 0u) << Error;
  }
  EXPECT_EQ(os::LoadModule("/no/such/module.so"), nullptr); // no error wanted
  EXPECT_EQ(os::ModuleSymbol(nullptr, "x"), nullptr);
  os::FreeModule(nullptr);
}

TEST(Env, SetGetUnset) {
  const char *Name = "ZYN_OS_TEST_VARIABLE";
  EXPECT_EQ(os::GetEnv(Name), std::nullopt);
  os::SetEnv(Name, "a b=c");
  EXPECT_EQ(os::GetEnv(Name), "a b=c");
  os::SetEnv(Name, "");
  EXPECT_EQ(os::GetEnv(Name), ""); // set, though empty
  os::UnsetEnv(Name);
  EXPECT_EQ(os::GetEnv(Name), std::nullopt);
}

class Clock : public ::testing::Test {
protected:
  void TearDown() override { os::UseManualClock(false); }
};

TEST_F(Clock, ManualClockMovesOnlyWhenTold) {
  os::UseManualClock(true);
  int64_t Start = os::NowMilliseconds();
  int64_t StartSeconds = os::TimeSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(os::NowMilliseconds(), Start);
  EXPECT_EQ(os::TimeSeconds(), StartSeconds);

  os::AdvanceClock(250);
  EXPECT_EQ(os::NowMilliseconds(), Start + 250);
  os::AdvanceClock(-100); // never backwards
  EXPECT_EQ(os::NowMilliseconds(), Start + 250);

  auto RealStart = std::chrono::steady_clock::now();
  os::SleepMilliseconds(60 * 60 * 1000);
  EXPECT_LT(std::chrono::steady_clock::now() - RealStart, std::chrono::seconds(1));
  EXPECT_EQ(os::NowMilliseconds(), Start + 250 + 3600000);

  os::UseManualClock(true); // already manual: no restart
  EXPECT_EQ(os::NowMilliseconds(), Start + 250 + 3600000);
  os::AdvanceClock(750);
  EXPECT_EQ(os::TimeSeconds(), StartSeconds + 3601);
}

TEST_F(Clock, RealClockRuns) {
  int64_t Start = os::NowMilliseconds();
  os::SleepMilliseconds(20);
  EXPECT_GE(os::NowMilliseconds() - Start, 20);
  os::AdvanceClock(100000); // only the manual clock moves by hand
  EXPECT_LT(os::NowMilliseconds() - Start, 100000);
  EXPECT_LE(std::abs(os::TimeSeconds() - static_cast<int64_t>(time(nullptr))), 1);
}

} // namespace
