// Shared modules, the environment, the clock that tests drive, and the
// texts of numbers.
#include "platform/os/NumberText.h"
#include "platform/os/Os.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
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
      {"libc.so.6", "a module is loaded only from a path"},
      {"", "a module is loaded only from a path"},
      // The loader's own reason, without the path it was given.
      {"/no/such/module.so", "cannot open shared object file"},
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

// Copies of a real module, cut short or with one header field spoilt, are
// refused with the reason before the system loader maps them (a module cut
// short kills the process inside the loader).
TEST(Modules, DamagedModuleIsRefusedBeforeTheLoaderSeesIt) {
  const std::string module = testsupport::ReadFile(PLATFORM_TEST_MODULE);
  ASSERT_GT(module.size(), sizeof(ElfW(Ehdr)));
  using Header = ElfW(Ehdr);
  using Segment = ElfW(Phdr);
  using Section = ElfW(Shdr);
  const auto header = [](std::string &Bytes) { return reinterpret_cast<Header *>(Bytes.data()); };
  const auto firstSegment = [&](std::string &Bytes) {
    return reinterpret_cast<Segment *>(Bytes.data() + header(Bytes)->e_phoff);
  };
  // Where the module's segments end in the file.
  std::string whole = module;
  size_t segmentsEnd = 0;
  for (int i = 0; i < header(whole)->e_phnum; ++i) {
    const Segment &segment = firstSegment(whole)[i];
    segmentsEnd = std::max(segmentsEnd, size_t(segment.p_offset + segment.p_filesz));
  }
  ASSERT_LT(segmentsEnd, header(whole)->e_shoff);
  const std::string cut = "the file is cut short or damaged: ";
  const struct {
    const char *Name;
    std::string Bytes;
    std::function<void(std::string &)> Spoil;
    std::string Reason;
  } cases[] = {
      {"cut inside its segments", module.substr(0, segmentsEnd - 1), nullptr,
       cut + "a segment lies past its end"},
      {"cut before its section headers", module.substr(0, header(whole)->e_shoff), nullptr,
       cut + "its section headers lie past its end"},
      {"cut after the header", module.substr(0, sizeof(Header)), nullptr,
       cut + "its program headers lie past its end"},
      {"cut inside the header", module.substr(0, 20), nullptr,
       "the file is too short for a module"},
      {"text", std::string(200, 'x'), nullptr, "the file is not a module"},
      {"other class", module,
       [&](std::string &B) {
         header(B)->e_ident[EI_CLASS] = sizeof(void *) == 8 ? ELFCLASS32 : ELFCLASS64;
       },
       "the module is not built for this system"},
      {"other byte order", module,
       [&](std::string &B) { header(B)->e_ident[EI_DATA] ^= ELFDATA2LSB ^ ELFDATA2MSB; },
       "the module is not built for this system"},
      {"object file", module, [&](std::string &B) { header(B)->e_type = ET_REL; },
       "the file is not a shared module"},
      {"other machine", module,
       [&](std::string &B) {
         header(B)->e_machine = header(B)->e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
       },
       "the module is built for another machine"},
      {"segment offset that wraps", module,
       [&](std::string &B) {
         firstSegment(B)->p_offset = ~decltype(Segment::p_offset)(0) - 8;
         firstSegment(B)->p_filesz = 64;
       },
       cut + "a segment lies past its end"},
      {"too many program headers", module, [&](std::string &B) { header(B)->e_phnum = 0xfffe; },
       cut + "its program headers lie past its end"},
      {"section headers past the end", module,
       [&](std::string &B) { header(B)->e_shoff = B.size() - sizeof(Section) / 2; },
       cut + "its section headers lie past its end"},
      {"section count in the first section", module,
       [&](std::string &B) {
         header(B)->e_shnum = 0;
         reinterpret_cast<Section *>(B.data() + header(B)->e_shoff)->sh_size = 1u << 30;
       },
       cut + "its section headers lie past its end"},
  };
  // Each copy has a name of its own: the loader would hand back a module
  // it already holds under the same name.
  int copy = 0;
  for (const auto &c : cases) {
    std::string bytes = c.Bytes;
    if (c.Spoil)
      c.Spoil(bytes);
    const std::string path = testsupport::WriteFile(
        testsupport::ScratchPath("damaged/libdamaged" + std::to_string(++copy) + ".so"), bytes);
    std::string error;
    EXPECT_EQ(os::LoadModule(path, &error), nullptr) << c.Name;
    EXPECT_EQ(error, c.Reason) << c.Name;
  }
  // The whole module, copied to the same place, loads.
  const std::string path =
      testsupport::WriteFile(testsupport::ScratchPath("whole/libwhole.so"), module);
  std::string error;
  void *loaded = os::LoadModule(path, &error);
  EXPECT_NE(loaded, nullptr) << error;
  os::FreeModule(loaded);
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

// ---- Number texts ----------------------------------------------------------

TEST(NumberText, FewestDigitsThatReadBack) {
  struct Case {
    double Value;
    const char *AsDouble, *AsFloat;
  } Cases[] = {
      {4500546.83, "4500546.83", "4500547"},
      {-500480.125, "-500480.125", "-500480.12"},
      {1.23456789e-7, "1.23456789e-07", "1.2345679e-07"},
      {501095.8887987009, "501095.8887987009", "501095.88"},
      {0.1, "0.1", "0.1"},
      {10, "10", "10"},
      {1e150, "1e+150", "inf"},
      {123456789012345678.0, "1.2345678901234568e+17", "1.2345679e+17"},
      {0, "0", "0"},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(os::RoundTripText(C.Value), C.AsDouble) << C.AsDouble;
    EXPECT_EQ(os::RoundTripText(static_cast<float>(C.Value)), C.AsFloat) << C.AsDouble;
  }
  EXPECT_EQ(os::RoundTripText(1.5e-9, os::NumberCase::Upper), "1.5E-09");
}

// Every value, far from 0 or near it, comes back to the bit; a value shown
// in another unit comes back from the shown text taken back to the stored
// unit as every reader takes it (where any product does: else a field that
// is left alone keeps it).
TEST(NumberText, EveryValueReadsBack) {
  double Value = 1.23456789e-7;
  for (int I = 0; I < 2000; ++I) {
    Value = -Value * 1.0371 + (I % 7) * 4500000.3;
    const auto Single = static_cast<float>(Value);
    EXPECT_EQ(std::strtod(os::RoundTripText(Value).c_str(), nullptr), Value);
    EXPECT_EQ(std::strtof(os::RoundTripText(Single).c_str(), nullptr), Single);
    // Where the product taken back gives the value at all: the text reads
    // back as the value, and a field holding the value keeps it while it
    // shows the text.
    for (double Scale : {100.0, 0.001, 57.29577951308232, 1.0 / 86400}) {
      if (os::FromShownUnit(os::ToShownUnit(Value, Scale), Scale) != Value)
        continue;
      const std::string Text = os::ScaledRoundTripText(Value, Scale);
      const double Read = std::strtod(Text.c_str(), nullptr);
      EXPECT_TRUE(os::ReadsBackAs(Text.c_str(), Scale, Value)) << Text << " / " << Scale;
      EXPECT_EQ(os::FromShownUnit(Read, Scale, Value), Value) << Text << " / " << Scale;
    }
  }
  EXPECT_EQ(os::ScaledRoundTripText(0.1 + 0.2, 100.0), "30.000000000000004");
  EXPECT_EQ(os::ScaledRoundTripText(0.3, 100.0), "30");
  EXPECT_EQ(os::ScaledRoundTripText(0.3f, 100.0), "30");
  // A unit a power of ten away moves the point: 3.6 percent is 0.036 to the
  // bit (the double nearest 3.6, divided by 100, is the one above it).
  EXPECT_EQ(os::ScaledRoundTripText(0.036, 100.0), "3.6");
  EXPECT_EQ(os::FromShownUnit(3.6, 100.0), 0.036);
  EXPECT_EQ(os::FromShownUnit(3.6, 100.0, 0.036), 0.036);
  EXPECT_EQ(os::FromShownUnit(3.7, 100.0, 0.036), 0.037);
  EXPECT_EQ(os::FromShownUnit(36.0, 1000.0), 0.036);
  EXPECT_EQ(os::FromShownUnit(0.0036, 0.1), 0.036);
  EXPECT_EQ(os::ScaledRoundTripText(0.036f, 100.0), "3.6");
}

// A decimal typed in the stored unit is shown in a unit a power of ten
// away in its own digits, and those digits, typed there, keep it to the
// bit (0.00003 mg/L is 0.03 ug/L, not 0.030000000000000002); the division
// alone misses about one value in ten.
TEST(NumberText, DecimalsShownAPowerOfTenAwayKeepTheirDigits) {
  for (double Scale : {1000.0, 100.0, 0.001, 1e6})
    for (int Mantissa : {3, 7, 12, 13, 123, 4567, 123456789})
      for (int Exponent = -9; Exponent <= 3; ++Exponent) {
        const std::string Typed = std::to_string(Mantissa) + "e" + std::to_string(Exponent);
        const double Stored = std::strtod(Typed.c_str(), nullptr);
        const std::string Text = os::ScaledRoundTripText(Stored, Scale);
        std::string Digits;
        for (char C : Text.substr(0, Text.find_first_of("eE")))
          if (C >= '0' && C <= '9')
            Digits += C;
        Digits.erase(0, Digits.find_first_not_of('0'));
        Digits.erase(Digits.find_last_not_of('0') + 1);
        EXPECT_EQ(Digits, std::to_string(Mantissa)) << Typed << " x " << Scale << ": " << Text;
        EXPECT_EQ(os::FromShownUnit(std::strtod(Text.c_str(), nullptr), Scale), Stored) << Text << " / " << Scale;
        EXPECT_EQ(os::FromShownUnit(std::strtod(Text.c_str(), nullptr), Scale), Stored) << Text;
      }
  EXPECT_EQ(os::ScaledRoundTripText(0.00003, 1000.0), "0.03");
  EXPECT_EQ(os::ScaledRoundTripText(12.3456789, 1000.0), "12345.6789");
  // Values kept by the division still show short.
  EXPECT_EQ(os::ScaledRoundTripText(0.03 / 1000.0, 1000.0), "0.03");
  // Other scales divide, as before.
  EXPECT_EQ(os::FromShownUnit(1.0, 86400.0), 1.0 / 86400.0);
}
