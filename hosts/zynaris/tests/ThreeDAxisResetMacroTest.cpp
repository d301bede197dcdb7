// $!RESET3DAXES right after a change of the data, in batch runs of the
// executable: the box is fitted once, to the padded data as they are after
// the change, whatever the change was. The ranges are read back from the
// stylesheet the run writes.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds ResetRunLimit{120};

// A unit cube of 2 x 2 x 2 points, its X shifted by XShift.
std::string CubeZone(const char *Title, double XShift) {
  std::ostringstream zone;
  zone << "ZONE T=\"" << Title << "\", I=2, J=2, K=2, F=POINT\n";
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 2; ++i)
        zone << i + XShift << " " << j << " " << k << "\n";
  return zone.str();
}

struct AxisRange {
  double Min = 0.0, Max = 0.0;
};

// RANGEMIN and RANGEMAX of the 3D axis Detail ("XDETAIL" ...) in the last
// THREEDAXIS command of a stylesheet that sets it.
AxisRange StylesheetRange(const std::string &Sheet, const std::string &Detail) {
  AxisRange range;
  const size_t at = Sheet.rfind("  " + Detail + "\n");
  if (at == std::string::npos)
    return range;
  std::istringstream in(Sheet.substr(at));
  std::string word, equals;
  for (int found = 0; found < 2 && in >> word;) {
    if (word == "RANGEMIN" && in >> equals >> range.Min)
      ++found;
    else if (word == "RANGEMAX" && in >> equals >> range.Max)
      ++found;
  }
  return range;
}

class ThreeDAxisResetMacroTest : public zynaristest::BatchFolderTest {
protected:
  ThreeDAxisResetMacroTest() : BatchFolderTest("zyn_threedaxisreset") {}
};

TEST_F(ThreeDAxisResetMacroTest, OneResetAfterADataChangeFitsTheBoxToTheChangedData) {
  // Zone 1 the unit cube, zone 2 the same at X 2..3: Y and Z stay 0..1.
  std::ofstream(Root / "cubes.dat") << "VARIABLES = X Y Z\n"
                                    << CubeZone("near", 0) << CubeZone("far", 2);
  std::ofstream(Root / "farther.dat") << "VARIABLES = X Y Z\n" << CubeZone("farther", 8);
  struct Case {
    const char *Change;
    double XMin, XMax; // the X data after it
  };
  const Case cases[] = {
      {"$!ALTERDATA EQUATION = '{X} = 3*(1+{X})'", 3, 12},
      {"$!SETFIELDVALUE ZONE = 1 VAR = 1 INDEX = 8 FIELDVALUE = -4", -4, 3},
      {"$!DELETEZONES [2]", 0, 1},
      {"$!ACTIVEFIELDZONES = [2]", 2, 3},
      {"$!CREATERECTANGULARZONE IMAX = 2 JMAX = 2 KMAX = 2 X1 = 5 Y1 = 0 Z1 = 0 X2 = 7 Y2 = 1 "
       "Z2 = 1\n$!ACTIVEFIELDZONES += [3]",
       0, 7},
      {"$!READDATASET '\"farther.dat\"' READDATAOPTION = APPEND\n$!ACTIVEFIELDZONES += [3]", 0, 9},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Change);
    fs::remove(Root / "after.sty");
    ASSERT_EQ(RunBatch("reset.mcr",
                       std::string("#!MC 750\n$!READDATASET '\"cubes.dat\"'\n"
                                   "$!FRAMEMODE = THREED\n$!REDRAW\n") +
                           c.Change + "\n$!RESET3DAXES\n$!WRITESTYLESHEET \"after.sty\"\n",
                       ResetRunLimit),
              0)
        << BatchLog();
    const std::string sheet = testsupport::ReadFile((Root / "after.sty").string());
    // The data range with a ten-thousandth added at its top, padded by 5 %
    // of its length on each side.
    struct Expected {
      const char *Detail;
      double DataMin, DataMax;
    };
    for (const Expected &e : {Expected{"XDETAIL", c.XMin, c.XMax}, Expected{"YDETAIL", 0, 1},
                              Expected{"ZDETAIL", 0, 1}}) {
      const double length = (e.DataMax - e.DataMin) * 1.0001;
      const AxisRange range = StylesheetRange(sheet, e.Detail);
      EXPECT_NEAR(range.Min, e.DataMin - 0.05 * length, 1e-4 * length) << e.Detail << "\n" << sheet;
      EXPECT_NEAR(range.Max, e.DataMin + 1.05 * length, 1e-4 * length) << e.Detail;
    }
  }
}

} // namespace
