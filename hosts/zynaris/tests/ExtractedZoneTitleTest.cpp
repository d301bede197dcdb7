// The titles of zones extracted by a batch run (slices through each axis,
// an iso-surface) name the plane's position and the level as they are held:
// at map coordinates "Slc: X=500000.5", not a neighbour rounded to six
// digits, and short values keep their short form.
#include "BuiltPrograms.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr std::chrono::minutes RunLimit{2};

// A 3 x 3 x 3 volume over 500000..501000 x 4500000..4501000 x 0..1000
// whose fourth variable is X + Y.
std::string FarVolume() {
  std::ostringstream out;
  out.precision(17);
  out << "VARIABLES = \"X\", \"Y\", \"Z\", \"C\"\nZONE I=3, J=3, K=3\n";
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const double x = 500000 + 500 * i, y = 4500000 + 500 * j;
        out << x << ' ' << y << ' ' << 500 * k << ' ' << x + y << '\n';
      }
  return out.str();
}

struct Extraction_s {
  const char *Command; // the lines that make the zone
  const char *Title;   // its title, as the data file writes it
};
const Extraction_s Extractions[] = {
    {"$!GLOBALTHREED SLICE{ORIGIN{X = 500000.5} NORMAL{X = 1 Y = 0 Z = 0}}\n$!CREATESLICEZONE\n",
     "Slc: X=500000.5 Src= Zone 1"},
    {"$!GLOBALTHREED SLICE{ORIGIN{Y = 4500123.25} NORMAL{X = 0 Y = 1 Z = 0}}\n$!CREATESLICEZONE\n",
     "Slc: Y=4500123.25 Src= Zone 1"},
    {"$!GLOBALTHREED SLICE{ORIGIN{Z = 0.5} NORMAL{X = 0 Y = 0 Z = 1}}\n$!CREATESLICEZONE\n",
     "Slc: Z=0.5 Src= Zone 1"},
    {"$!GLOBALTHREED SLICE{ORIGIN{Z = 0.00001} NORMAL{X = 0 Y = 0 Z = 1}}\n$!CREATESLICEZONE\n",
     "Slc: Z=1E-05 Src= Zone 1"},
    {"$!GLOBALCONTOUR VAR = 4\n$!CONTOURLEVELS NEW RAWDATA\n1\n5000250.5\n$!CREATEISOZONES\n",
     "Iso: C=5000250.5 Src= Zone 1"},
};

class ExtractedZoneTitle : public zynaristest::BatchFolderTest {
protected:
  ExtractedZoneTitle() : BatchFolderTest("zyn_extractedtitle") {}
};

TEST_F(ExtractedZoneTitle, SliceAndIsoSurfaceTitlesNameTheirValuesWhole) {
  std::ofstream(Root / "far.dat") << FarVolume();
  std::string macro = "#!MC 750\n$!READDATASET '\"far.dat\"'\n$!FRAMEMODE = THREED\n"
                      "$!FIELD [1] IJKMODE{CELLTYPE = VOLUME}\n";
  for (const Extraction_s &e : Extractions)
    macro += e.Command;
  macro += "$!WRITEDATASET \"out.dat\" BINARY = NO\n";
  EXPECT_EQ(RunBatch("run.mcr", macro, RunLimit), 0) << BatchLog();
  std::istringstream text(testsupport::ReadFile((Root / "out.dat").string()));
  std::string titles;
  for (std::string line; std::getline(text, line);)
    if (line.rfind("ZONE T=", 0) == 0)
      titles += line + "\n";
  for (const Extraction_s &e : Extractions)
    EXPECT_NE(titles.find(std::string("ZONE T=\"") + e.Title + "\""), std::string::npos)
        << e.Title << " among\n" << titles;
}

} // namespace
