// A geometry's shape values (sizes, polyline points) are kept in the
// geometry's data type and written into data files in it. A data file holds
// a single-precision value within plus or minus 1e36 and a double within
// 1e150, and reads a smaller magnitude than 1e-36 (1e-150) as 0.
// $!ATTACHGEOM RAWDATA (and so a layout) refuses a value no geometry of its
// data type holds with its message, and the run ends non-zero; a
// single-precision value beyond 1e36 that a float holds (a far shape of a
// layout) keeps its geometry in double precision, as the binary reader does
// for one of an older file; a tiny value is 0 at once. A value taken is
// written to a layout, a binary and an ASCII data file and read back from
// each as itself.
#include "BuiltPrograms.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace geometryvaluerange {

constexpr std::chrono::seconds RunLimit{120};

constexpr const char *Data =
    "VARIABLES = \"X\" \"Y\"\nZONE I=2, J=2, F=POINT\n0 0\n1 0\n0 1\n1 1\n";

// The shapes and the raw data of one value V in each of their values.
struct Shape {
  const char *Type;
  std::string (*RawData)(const std::string &V);
};
const Shape Shapes[] = {
    {"CIRCLE", [](const std::string &V) { return V; }},
    {"SQUARE", [](const std::string &V) { return V; }},
    {"RECTANGLE", [](const std::string &V) { return "1 " + V; }},
    {"ELLIPSE", [](const std::string &V) { return V + " 1"; }},
    {"LINESEGS", [](const std::string &V) { return "1\n2\n0 0\n1 " + V; }},
    {"LINESEGS3D", [](const std::string &V) { return "1\n2\n0 0 0\n1 1 " + V; }},
};

struct DataType {
  const char *Option;
  const char *AtBound, *BeyondBound;
};
const DataType Types[] = {{"", "1e36", "1.0000001e36"},
                          {" DATATYPE = DOUBLE", "1e150", "1.0000000000001e150"}};

class GeometryValueRange : public zynaristest::BatchFolderTest {
protected:
  GeometryValueRange() : BatchFolderTest("zyn_geometryvaluerange") {}

  void SetUp() override {
    BatchFolderTest::SetUp();
    std::ofstream(Root / "d.dat") << Data;
  }

  static std::string Attach(const Shape &S, const DataType &T, const std::string &V) {
    return std::string("$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = ") + S.Type + T.Option +
           " RAWDATA\n" + S.RawData(V) + "\n";
  }

  std::string Text(const char *Name) const { return testsupport::ReadFile((Root / Name).string()); }
};

// A value beyond the bound in a batch run: the command is refused with its
// message, nothing is written and the run ends non-zero. (Every shape and
// data type is swept on the started engine: GeometryShapeBoundTest.cpp.)
TEST_F(GeometryValueRange, ABatchRunMeetingAShapeValueBeyondItsDataTypeEndsNonZero) {
  for (const std::string v : {"1e300", "-3.5e38"}) {
    std::filesystem::remove(Root / "g.dat");
    EXPECT_EQ(RunBatch("run.mcr",
                       "#!MC 750\n$!READDATASET '\"d.dat\"'\n$!FRAMEMODE = TWOD\n" +
                           Attach(Shapes[0], Types[0], v) +
                           "$!WRITEDATASET \"g.dat\" BINARY = FALSE\n",
                       RunLimit),
              1)
        << v << "\n"
        << BatchLog();
    EXPECT_NE(BatchLog().find("Invalid RAWDATA value"), std::string::npos) << BatchLog();
    EXPECT_FALSE(std::filesystem::exists(Root / "g.dat")) << v;
  }
}

// Every shape of both data types at the bound either way, and tiny (kept as
// 0), in one frame: the ASCII file, the binary file and the layout each read
// back and write the same ASCII file again.
TEST_F(GeometryValueRange, AShapeValueTakenReadsBackFromEveryFile) {
  std::string attach;
  for (const DataType &t : Types)
    for (const Shape &s : Shapes)
      for (const std::string &v : {std::string(t.AtBound), std::string("-") + t.AtBound,
                                   std::string("1e-300"), std::string("-1e-300")})
        attach += Attach(s, t, v);
  // Single precision beyond its bound, within a float's: kept in double as written.
  for (const Shape &s : Shapes)
    for (const std::string v : {"1.0000001e36", "-3e38", "3.4028234e38"})
      attach += Attach(s, Types[0], v);
  ASSERT_EQ(RunBatch("run.mcr",
                     "#!MC 750\n$!READDATASET '\"d.dat\"'\n$!FRAMEMODE = TWOD\n" + attach +
                         "$!WRITEDATASET \"g.dat\" BINARY = FALSE\n"
                         "$!WRITEDATASET \"g.plt\"\n"
                         "$!SAVELAYOUT \"g.lay\"\n"
                         "$!NEWLAYOUT\n$!READDATASET '\"g.plt\"'\n"
                         "$!WRITEDATASET \"binary.dat\" BINARY = FALSE\n"
                         "$!NEWLAYOUT\n$!READDATASET '\"g.dat\"'\n"
                         "$!WRITEDATASET \"ascii.dat\" BINARY = FALSE\n"
                         "$!OPENLAYOUT \"g.lay\"\n"
                         "$!WRITEDATASET \"layout.dat\" BINARY = FALSE\n",
                     RunLimit),
            0)
      << BatchLog();
  const std::string text = Text("g.dat");
  // Single precision at its bound (in a float's fewest digits), double at
  // its own, tiny values as 0.
  for (const char *written : {"T=Circle 1E+36\n", "T=Circle -1E+36\n", "DT=DOUBLE\nT=Circle 1E+150",
                              "DT=DOUBLE\nT=Circle -1E+150", "T=Circle 0\n",
                              "DT=DOUBLE\nT=Circle -3E+38",
                              "DT=DOUBLE\n1\n2\n0 0\n1 -3E+38"})
    EXPECT_NE(text.find(written), std::string::npos) << written << "\n" << text;
  EXPECT_EQ(text.find("E-300"), std::string::npos) << text;
  for (const char *name : {"binary.dat", "ascii.dat", "layout.dat"})
    EXPECT_EQ(Text(name), text) << name;
}

// A binary file of an older writer may hold a single-precision shape value
// beyond 1e36 (the float carries up to 3.4e38): it loads with the geometry
// kept in double precision and its value as it was, and then writes and
// reads back.
TEST_F(GeometryValueRange, AFarValueOfAnOlderBinaryFileIsKeptInDoublePrecision) {
  ASSERT_EQ(RunBatch("write.mcr",
                     "#!MC 750\n$!READDATASET '\"d.dat\"'\n$!FRAMEMODE = TWOD\n"
                     "$!ATTACHGEOM POSITIONCOORDSYS = GRID GEOMTYPE = CIRCLE RAWDATA\n1e36\n"
                     "$!WRITEDATASET \"old.plt\"\n",
                     RunLimit),
            0)
      << BatchLog();
  // The radius as an older writer left it: 3e38.
  std::string bytes = Text("old.plt");
  const float bound = 1e36f, far = 3e38f;
  const size_t at = bytes.find(std::string(reinterpret_cast<const char *>(&bound), 4));
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 4, std::string(reinterpret_cast<const char *>(&far), 4));
  std::ofstream(Root / "old.plt", std::ios::binary) << bytes;
  ASSERT_EQ(RunBatch("read.mcr",
                     "#!MC 750\n$!READDATASET '\"old.plt\"'\n"
                     "$!WRITEDATASET \"g.dat\" BINARY = FALSE\n"
                     "$!NEWLAYOUT\n$!READDATASET '\"g.dat\"'\n"
                     "$!WRITEDATASET \"again.dat\" BINARY = FALSE\n",
                     RunLimit),
            0)
      << BatchLog();
  const std::string text = Text("g.dat");
  EXPECT_NE(text.find("DT=DOUBLE\nT=Circle 3.0000000054977558E+38"), std::string::npos) << text;
  EXPECT_EQ(Text("again.dat"), text);
}

} // namespace geometryvaluerange
