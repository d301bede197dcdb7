// zynio writes the same bytes as the engine's add-on data-file writer for
// the same calls (files of zones, values and shared variables, a file of
// no zones, an end with nothing open), and the site program's way of
// calling it gives a file the engine loads with its names and values.
#include "zynio/zynio.h"
#include "engine/datawriter/AddOnWriterCore.h"
#include "engine/data/tests/DataLoadTestKit.h"

#include <functional>

namespace {

using namespace loadkit;

// One writer session given as calls of either interface.
struct Calls {
  // Each member returns the integer its writer call gives, so a session can be compared call by
  // call as well as by its file.
  std::function<int(const char *Variables, const char *Name, bool Double)> Ini;
  // Shared lists the 1-based numbers of variables the zone takes from an earlier zone instead of
  // getting its own values; empty means it shares none.
  std::function<int(const char *Title, int I, int J, int K, const char *Packing,
                    std::vector<int> Shared)>
      Zne;
  std::function<int(std::vector<float> Values)> Dat;
  std::function<int()> End;
};

Calls Zynio() {
  return {[](const char *Variables, const char *Name, bool Double) {
            // The zynio calls take their integers by address, so each argument needs a local
            // variable that lives through the call.
            int debug = 1;
            int isDouble = Double;
            return zynini("Title", Variables, Name, ".", &debug, &isDouble);
          },
          [](const char *Title, int I, int J, int K, const char *Packing, std::vector<int> Shared) {
            // No sharing is passed as a null pointer, not as a list holding only the end mark.
            if (Shared.empty())
              return zynzne(Title, &I, &J, &K, Packing, nullptr);
            // The array carries no length, so a 0 ends it: {1, 2} goes in as 1, 2, 0. Shared is
            // the lambda's own copy, so the caller's list stays as it was.
            Shared.push_back(0);
            return zynzne(Title, &I, &J, &K, Packing, Shared.data());
          },
          [](std::vector<float> Values) {
            int count = static_cast<int>(Values.size());
            // The values are floats in memory, so this stays 0 even in a session whose Ini asked
            // for doubles.
            int isDouble = 0;
            return zyndat(&count, Values.data(), &isDouble);
          },
          [] { return zynend(); }};
}

// The engine side: the writer core as the add-on exports call it, with the
// share list as the add-on's text.
Calls Engine() {
  return {[](const char *Variables, const char *Name, bool Double) {
            return AddOnWriterIni("Title", Variables, Name, ".", Double);
          },
          [](const char *Title, int I, int J, int K, const char *Packing, std::vector<int> Shared) {
            // The same list goes in as text with a comma after each number, so {1, 2} becomes
            // "1,2," and an empty list becomes "".
            std::string dupList;
            for (int v : Shared)
              dupList += std::to_string(v) + ",";
            AddOnWriterShares shares;
            // A list that does not parse counts as a failed zone call, and the writer core is not
            // reached.
            if (!AddOnWriterParseDupList(dupList.c_str(), &shares))
              return -1;
            return AddOnWriterZne(Title, I, J, K, Packing, shares);
          },
          [](std::vector<float> Values) {
            return AddOnWriterDat(static_cast<int32_t>(Values.size()), Values.data(), false);
          },
          [] { return AddOnWriterEnd(); }};
}

using Session = std::function<std::vector<int>(const Calls &, const char *Name)>;

class ZynioTest : public LoadFixture {
protected:
  // The engine writer keeps its state outside the fixture, so it is reset on both sides of a test;
  // a file left open by one test would otherwise change the results of the next.
  void SetUp() override {
    LoadFixture::SetUp();
    ResetAddOnWriter();
  }
  void TearDown() override {
    ResetAddOnWriter();
    LoadFixture::TearDown();
  }
};

TEST_F(ZynioTest, WritesTheBytesOfTheEngineWriter) {
  const std::pair<const char *, Session> sessions[] = {
      {"zones",
       [](const Calls &C, const char *Name) {
         // A braced list evaluates its items from left to right, which keeps the calls in order.
         // Each variable of a 3 x 2 x 1 zone needs 6 values, hence three Dat calls; Layer 2 shares
         // variables 1 and 2 and sends only HEAD.
         return std::vector<int>{C.Ini("X,Y,HEAD", Name, false),
                                 C.Zne("Layer 1", 3, 2, 1, "BLOCK", {}),
                                 C.Dat({1, 2, 3, 4, 5, 6}),
                                 C.Dat({7, 8, 9, 10, 11, 12}),
                                 C.Dat({-1, -2, -3, -4, -5, -6}),
                                 C.Zne("Layer 2", 3, 2, 1, "BLOCK", {1, 2}),
                                 C.Dat({0.5f, 0.25f, 0, 1e30f, -1e-30f, 7}),
                                 C.End()};
       }},
      {"doubles in points",
       [](const Calls &C, const char *Name) {
         // Two points of three variables make 6 values, with 1, 2, 3 belonging to the first point.
         return std::vector<int>{C.Ini("X(m) Y(m) C(mg/L)", Name, true),
                                 C.Zne("P", 2, 1, 1, "POINT", {}), C.Dat({1, 2, 3, 4, 5, 6}),
                                 C.End()};
       }},
      {"no zones",
       [](const Calls &C, const char *Name) {
         return std::vector<int>{C.Ini("A B", Name, false), C.End()};
       }},
      {"refused calls",
       [](const Calls &C, const char *Name) {
         // Covers an end before any start, lower-case packing, sharing before a zone exists, a
         // share number above the two variables, and a second end. The good zone between them
         // takes 2 x 2 = 4 values in one call.
         return std::vector<int>{C.End(),
                                 C.Ini("A,B", Name, false),
                                 C.Zne("Z", 2, 1, 1, "block", {}),
                                 C.Zne("Z", 2, 1, 1, "BLOCK", {1}),
                                 C.Zne("Z", 2, 1, 1, "BLOCK", {}),
                                 C.Dat({1, 2, 3, 4}),
                                 C.Zne("Z", 2, 1, 1, "BLOCK", {3}),
                                 C.End(),
                                 C.End()};
       }},
  };
  for (const auto &[label, session] : sessions) {
    SCOPED_TRACE(label);
    std::vector<int> zynioResults = session(Zynio(), "zynio.plt");
    std::vector<int> engineResults = session(Engine(), "engine.plt");
    EXPECT_EQ(zynioResults, engineResults);
    std::string zynioBytes = testsupport::ReadFile("zynio.plt");
    // Two empty reads would compare equal, so this must hold before the bytes are compared.
    ASSERT_FALSE(zynioBytes.empty());
    EXPECT_EQ(zynioBytes, testsupport::ReadFile("engine.plt"));
    ASSERT_TRUE(Load({testsupport::ScratchPath("work/zynio.plt")}));
  }
  EXPECT_EQ(-1, zynend());
}

TEST_F(ZynioTest, ResultFileOfTheSiteProgramLoads) {
  int debug = 1;
  int isDouble = 0;
  ASSERT_EQ(0, zynini("Head", "X(m),Y(m),HEAD(m)", "HEAD.PLT", ".", &debug, &isDouble));
  int iMax = 4, jMax = 3, kMax = 1;
  ASSERT_EQ(0, zynzne("Flow", &iMax, &jMax, &kMax, "BLOCK", nullptr));
  // BLOCK packing sends one whole variable after another: 12 values each, starting at 0, 100 and
  // 200.
  for (float base : {0.0f, 100.0f, 200.0f}) {
    std::vector<float> values;
    for (int i = 0; i < iMax * jMax; ++i)
      values.push_back(base + float(i));
    int count = iMax * jMax;
    ASSERT_EQ(0, zyndat(&count, values.data(), &isDouble));
  }
  ASSERT_EQ(0, zynend());
  ASSERT_TRUE(Load({testsupport::ScratchPath("work/HEAD.PLT")}));
  EXPECT_EQ((Texts{"X(m)", "Y(m)", "HEAD(m)"}), VarNamesOf(Current()));
  EXPECT_STREQ("Head", Current()->Title);
  // The last of HEAD's 12 values is 200 + 11 = 211; zone and variable count from 0 here.
  EXPECT_EQ(211.0, ValuesOf(Current(), 0, 2).back());
  EXPECT_EQ(-1, zynini("T", "X", "x.plt", ".", nullptr, &isDouble));
}

} // namespace
