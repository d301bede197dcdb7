// Tests of PLOT3D input: grid, solution and function files written here in
// every variant (text and binary, whole and by planes, multi-grid, record
// framing, the other byte order, unstructured), converted and read back with
// the binary data file reader; plane zones, collapsed dimensions, text
// repeats and limits, and the files that are refused.
#include "ConverterTestUtil.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <variant>

namespace {

using namespace convertertest;
using Doubles = std::vector<double>;
using Strings = std::vector<std::string>;

// ---- Writing PLOT3D files ------------------------------------------------------

// A record: integers (int32 in binary files) and reals (float32).
using Item = std::variant<int32_t, float>;
using Record = std::vector<Item>;

// Binary off means text, and the other two flags then have no effect in Serialize. The tests fill
// this struct by position, as in {true, true, false}, so reordering the fields would silently
// change the variants.
struct FileForm {
  bool Binary = false;
  bool Framed = false;
  bool Foreign = false;
};

// Turns each record into one line of text or one run of 4-byte words. The record boundaries passed
// in therefore decide where the framing lengths go, while unframed binary output loses them.
std::string Serialize(const std::vector<Record> &Records, const FileForm &Form) {
  std::string out;
  // Every binary word goes through here, the framing lengths included, so Foreign reverses
  // integers, reals and lengths alike. Copying the raw bytes lets int32 and float share one path.
  auto put4 = [&](const void *Raw) {
    char bytes[4];
    std::memcpy(bytes, Raw, 4);
    if (Form.Foreign)
      std::reverse(bytes, bytes + 4);
    out.append(bytes, 4);
  };
  for (const Record &record : Records) {
    if (!Form.Binary) {
      for (const Item &item : record) {
        // Nine significant digits are enough to bring any finite float back exactly, and such a
        // number with its sign, exponent and trailing space fits well within 32 characters.
        char text[32];
        if (std::holds_alternative<int32_t>(item))
          std::snprintf(text, sizeof text, "%d ", std::get<int32_t>(item));
        else
          std::snprintf(text, sizeof text, "%.9g ", static_cast<double>(std::get<float>(item)));
        out += text;
      }
      out += "\n";
      continue;
    }
    // The length counts the bytes of the items only, not the two length words around them: a
    // record of four reals is framed by 16 before and 16 after.
    int32_t length = static_cast<int32_t>(record.size() * 4);
    if (Form.Framed)
      put4(&length);
    for (const Item &item : record) {
      if (std::holds_alternative<int32_t>(item))
        put4(&std::get<int32_t>(item));
      else
        put4(&std::get<float>(item));
    }
    if (Form.Framed)
      put4(&length);
  }
  return out;
}

// A structured case: its grids, what is written and how. Values are
// (grid + 1) * 1000 + var * 100 + n / 4 for point n (I fastest); iblank
// values n % 3.
struct StructuredCase {
  // Each grid keeps three sizes whatever Dims is, and the unused ones must be 1, because the point
  // counts multiply all three while only Dims of them reach the file.
  int Dims = 3;
  bool Planes = false; // stored K plane by K plane ("-3dp")
  bool Multi = false;
  bool IBlank = false;
  bool Solution = true;
  int FunctionVars = 0;
  FileForm Form;
  // More than one grid needs Multi, since otherwise no grid count is written ahead of the sizes.
  // The default grid has 2 * 3 * 2 = 12 points.
  std::vector<std::array<int32_t, 3>> Grids = {{2, 3, 2}};
};

// Callers pass kind * 10 + index as Var, so the second solution variable is 21 and its point 5 in
// grid 0 gives 1000 + 2100 + 1.25 = 3101.25. Quarters of this size are exact in a float, which
// allows comparison for equality. Below 400 points a variable's values stay under those of the
// next index.
float ValueOf(int Grid, int Var, int64_t N) {
  return static_cast<float>((Grid + 1) * 1000 + Var * 100 + N / 4.0);
}

// The variables, in the converter's order, as (kind, index): kind 0
// coordinate, 1 iblank, 2 solution, 3 function.
std::vector<std::pair<int, int>> VariablesOf(const StructuredCase &C) {
  // This must list the same variables that WriteStructuredCase puts in the files. The solution has
  // Dims + 2 of them, so 4 in two dimensions and 5 in three.
  std::vector<std::pair<int, int>> vars;
  for (int d = 0; d < C.Dims; ++d)
    vars.push_back({0, d});
  if (C.IBlank && C.Dims > 1)
    vars.push_back({1, 0});
  for (int s = 0; C.Solution && s < C.Dims + 2; ++s)
    vars.push_back({2, s});
  for (int f = 0; f < C.FunctionVars; ++f)
    vars.push_back({3, f});
  return vars;
}

// Counterpart of AddRecordValues for a single point. Both must use the same kind * 10 + index
// numbering and the same iblank rule, or every comparison fails.
float ExpectedValue(int Grid, std::pair<int, int> Var, int64_t N) {
  if (Var.first == 1)
    return static_cast<float>(N % 3);
  return ValueOf(Grid, Var.first * 10 + Var.second, N);
}

// Appends the values of the variables of one kind for points First ..
// First + Count - 1 of a grid.
void AddRecordValues(Record *R, int Grid, int Kind, int NumVars, int64_t First, int64_t Count) {
  // All points of one variable are written before the next variable starts. With First = 6 and
  // Count = 6 and three coordinates this gives X of points 6 to 11, then Y, then Z.
  for (int v = 0; v < NumVars; ++v)
    for (int64_t n = First; n < First + Count; ++n) {
      // Iblank goes in as an integer, so binary files hold an int32 there and not the bits of a
      // float.
      if (Kind == 1)
        R->push_back(static_cast<int32_t>(n % 3));
      else
        R->push_back(ValueOf(Grid, Kind * 10 + v, n));
    }
}

// Builds the records of all three files side by side, then writes the grid and just those others
// the case asks for. Values depend on the point number and not on the layout, so one set of
// expectations serves every variant.
void WriteStructuredCase(const StructuredCase &C, const std::string &Base) {
  std::vector<Record> grid, solution, function;
  // The sizes of all grids share one record. In the function file each grid's sizes are followed
  // by its variable count: grids 2x2x3 and 3x1x2 with two variables give 2 2 3 2 3 1 2 2.
  auto dimsRecord = [&C](bool WithVars) {
    Record r;
    for (const auto &g : C.Grids) {
      for (int d = 0; d < C.Dims; ++d)
        r.push_back(g[d]);
      if (WithVars)
        r.push_back(static_cast<int32_t>(C.FunctionVars));
    }
    return r;
  };
  if (C.Multi) {
    for (auto *file : {&grid, &solution, &function})
      file->push_back({static_cast<int32_t>(C.Grids.size())});
  }
  grid.push_back(dimsRecord(false));
  solution.push_back(dimsRecord(false));
  function.push_back(dimsRecord(true));
  // Same condition as in VariablesOf. OptionsOf still passes -i in one dimension, so that case
  // checks that the option adds no variable and that no values are expected for it.
  const bool iblank = C.IBlank && C.Dims > 1;
  for (size_t g = 0; g < C.Grids.size(); ++g) {
    const auto &d = C.Grids[g];
    const int gi = static_cast<int>(g);
    // Four constants stand in a record of their own before each grid's solution values, once per
    // grid even when the values are split by planes. The tests do not read them back.
    solution.push_back({0.5f, 2.0f, 1e6f, 0.25f});
    const int64_t plane = int64_t(d[0]) * d[1];
    // The default 2x3x2 grid has planes of 6 points: by planes it gives two records per file,
    // starting at points 0 and 6, and whole it gives one record of 12 points.
    const int planes = C.Planes ? d[2] : 1;
    const int64_t count = C.Planes ? plane : plane * d[2];
    for (int k = 0; k < planes; ++k) {
      const int64_t first = C.Planes ? k * plane : 0;
      Record gr, sr, fr;
      // Iblank shares the record of the coordinates and follows them, so with planes each plane
      // carries X, Y, Z and its own iblank values.
      AddRecordValues(&gr, gi, 0, C.Dims, first, count);
      if (iblank)
        AddRecordValues(&gr, gi, 1, 1, first, count);
      AddRecordValues(&sr, gi, 2, C.Dims + 2, first, count);
      AddRecordValues(&fr, gi, 3, C.FunctionVars, first, count);
      grid.push_back(gr);
      solution.push_back(sr);
      function.push_back(fr);
    }
  }
  testsupport::WriteFile(Base + ".g", Serialize(grid, C.Form));
  if (C.Solution)
    testsupport::WriteFile(Base + ".q", Serialize(solution, C.Form));
  if (C.FunctionVars > 0)
    testsupport::WriteFile(Base + ".f", Serialize(function, C.Form));
}

// Must describe exactly what WriteStructuredCase wrote, because the converter is told the layout
// by these options.
Strings OptionsOf(const StructuredCase &C) {
  Strings options = {"-plot3d"};
  options.push_back(C.Dims == 1 ? "-1d" : C.Dims == 2 ? "-2d" : C.Planes ? "-3dp" : "-3dw");
  if (C.Multi)
    options.push_back("-m");
  if (C.IBlank)
    options.push_back("-i");
  // Framed files are announced by -f alone, without -b. A case that sets Framed must therefore set
  // Binary too, or Serialize would write text under a binary option.
  if (C.Form.Framed)
    options.push_back("-f");
  else if (C.Form.Binary)
    options.push_back("-b");
  if (C.Form.Foreign)
    options.push_back("-foreign");
  // A solution without functions is the default and needs no option. The other three combinations
  // of the two files each have one.
  if (!C.Solution)
    options.push_back(C.FunctionVars > 0 ? "-function" : "-gridonly");
  else if (C.FunctionVars > 0)
    options.push_back("-functionandq");
  return options;
}

class Plot3DTest : public ConverterTestBase {
protected:
  // The extra options go before the base name, which is pushed last. As the function returns a
  // value it can only use EXPECT checks, so callers must test the data set for null themselves
  // before using it.
  static std::unique_ptr<Loaded> ConvertCase(const StructuredCase &C, Strings Extra = {}) {
    WriteStructuredCase(C, "case");
    Strings args = OptionsOf(C);
    args.insert(args.end(), Extra.begin(), Extra.end());
    args.push_back("case");
    Outcome outcome = Convert(args);
    EXPECT_TRUE(outcome.Ok) << outcome.Error;
    std::unique_ptr<Loaded> loaded = Load("case.plt");
    EXPECT_EQ(loaded->Errors, Strings{});
    return loaded;
  }
};

// Every zone holds its grid's values of every variable.
void ExpectGridValues(const DataSet_s *DataSet, const StructuredCase &C) {
  const auto vars = VariablesOf(C);
  // The counts are asserted first because the loops below index zones and variables by the case's
  // own numbers, and a shorter data set would be read past its end.
  ASSERT_EQ(DataSet->NumVars, static_cast<int>(vars.size()));
  ASSERT_EQ(DataSet->NumZones, static_cast<int>(C.Grids.size()));
  for (size_t g = 0; g < C.Grids.size(); ++g) {
    const auto &d = C.Grids[g];
    const int64_t count = int64_t(d[0]) * d[1] * d[2];
    for (size_t v = 0; v < vars.size(); ++v) {
      Doubles expected;
      for (int64_t n = 0; n < count; ++n)
        expected.push_back(ExpectedValue(static_cast<int>(g), vars[v], n));
      EXPECT_EQ(ValuesOf(DataSet, static_cast<int32_t>(g), static_cast<int32_t>(v)), expected)
          << "grid " << g << " var " << v;
    }
  }
}

TEST_F(Plot3DTest, TwoDimensionalGridWithIBlank) {
  StructuredCase c;
  c.Dims = 2;
  c.IBlank = true;
  // The third size is never written for two dimensions, but it has to be 1 for the point count of
  // 12 to come out right.
  c.Grids = {{3, 4, 1}};
  std::unique_ptr<Loaded> loaded = ConvertCase(c);
  const DataSet_s *ds = loaded->DataSet.get();
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(VarNames(ds), (Strings{"X", "Y", "IBlnk", "RHO", "RHO-U", "RHO-V", "E"}));
  ASSERT_EQ(ds->NumZones, 1);
  EXPECT_STREQ(ds->Zones[0].Name, "ZONE 001");
  EXPECT_TRUE(ds->Zones[0].IsBlock);
  EXPECT_EQ(ds->Zones[0].IMax, 3);
  EXPECT_EQ(ds->Zones[0].JMax, 4);
  EXPECT_EQ(ds->Zones[0].KMax, 1);
  ExpectGridValues(ds, c);
}

// Each case changes a few settings of the default one, and together they cover the layouts in
// combination. All of them write to the same base name, so a case must be converted and checked
// before the next is written.
TEST_F(Plot3DTest, EveryFileVariant) {
  struct Variant {
    const char *Name;
    StructuredCase Case;
    Strings VarNames;
  };
  StructuredCase whole;
  StructuredCase planes;
  planes.Planes = true;
  planes.IBlank = true;
  StructuredCase multi;
  multi.Multi = true;
  multi.Form.Binary = true;
  multi.FunctionVars = 2;
  // The grids differ in shape and in size, 12 points against 6, so values read with the wrong
  // grid's dimensions would not match.
  multi.Grids = {{2, 2, 3}, {3, 1, 2}};
  StructuredCase framed;
  framed.Form = {true, true, false};
  framed.IBlank = true;
  framed.Multi = true;
  framed.Grids = {{2, 3, 2}, {1, 2, 2}};
  StructuredCase foreign;
  foreign.Form = {true, false, true};
  foreign.Dims = 2;
  foreign.Grids = {{4, 2, 1}};
  StructuredCase framedForeignPlanes;
  framedForeignPlanes.Form = {true, true, true};
  framedForeignPlanes.Planes = true;
  framedForeignPlanes.FunctionVars = 1;
  StructuredCase oneD;
  oneD.Dims = 1;
  oneD.IBlank = true; // no iblank variable in one dimension
  oneD.Grids = {{5, 1, 1}};
  StructuredCase functionOnly;
  functionOnly.Solution = false;
  functionOnly.FunctionVars = 3;
  const Strings xyzQ = {"X", "Y", "Z", "RHO", "RHO-U", "RHO-V", "RHO-W", "E"};
  const Variant variants[] = {
      {"whole, text", whole, xyzQ},
      {"planes, text", planes, {"X", "Y", "Z", "IBlnk", "RHO", "RHO-U", "RHO-V", "RHO-W", "E"}},
      {"multi-grid, binary, function",
       multi,
       {"X", "Y", "Z", "RHO", "RHO-U", "RHO-V", "RHO-W", "E", "V1", "V2"}},
      {"framed records", framed, {"X", "Y", "Z", "IBlnk", "RHO", "RHO-U", "RHO-V", "RHO-W", "E"}},
      {"other byte order", foreign, {"X", "Y", "RHO", "RHO-U", "RHO-V", "E"}},
      {"framed, other byte order, planes",
       framedForeignPlanes,
       {"X", "Y", "Z", "RHO", "RHO-U", "RHO-V", "RHO-W", "E", "V1"}},
      {"one dimension", oneD, {"X", "V1", "V2", "V3"}},
      {"grid and function", functionOnly, {"X", "Y", "Z", "V1", "V2", "V3"}},
  };
  for (const Variant &v : variants) {
    SCOPED_TRACE(v.Name);
    std::unique_ptr<Loaded> loaded = ConvertCase(v.Case);
    const DataSet_s *ds = loaded->DataSet.get();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(VarNames(ds), v.VarNames);
    ExpectGridValues(ds, v.Case);
    // Only the three-dimensional cases are held to this name; the two-dimensional test above
    // expects ZONE 001 instead.
    if (v.Case.Dims == 3) {
      EXPECT_STREQ(ds->Zones[0].Name, "G1");
    }
  }
}

TEST_F(Plot3DTest, PlaneListsWriteOneZonePerPlane) {
  StructuredCase c;
  c.Solution = false;
  c.Grids = {{3, 2, 5}};
  std::unique_ptr<Loaded> loaded = ConvertCase(c, {"-kp", "1,5", "-jp", "2", "-ip", "3,9"});
  const DataSet_s *ds = loaded->DataSet.get();
  ASSERT_NE(ds, nullptr);
  ASSERT_EQ(ds->NumZones, 4);
  struct Expected {
    const char *Name;
    int32_t IMax, JMax;
    // Point numbers are i + 3 * j + 6 * k counted from zero. J plane 2 has j = 1, so it starts
    // with 3, 4, 5 and goes on with 9, 10, 11 in the next K plane.
    std::vector<int64_t> Points; // grid points, in the zone's order
  };
  const Expected zones[] = {
      {"G1  ,P3", 2, 5, {2, 5, 8, 11, 14, 17, 20, 23, 26, 29}}, // I plane 3: J fastest, then K
      {"G1  ,P2", 3, 5, {3, 4, 5, 9, 10, 11, 15, 16, 17, 21, 22, 23, 27, 28, 29}},
      {"G1  ,P1", 3, 2, {0, 1, 2, 3, 4, 5}},
      {"G1  ,P5", 3, 2, {24, 25, 26, 27, 28, 29}},
  };
  for (int z = 0; z < 4; ++z) {
    EXPECT_STREQ(ds->Zones[z].Name, zones[z].Name);
    EXPECT_EQ(ds->Zones[z].IMax, zones[z].IMax);
    EXPECT_EQ(ds->Zones[z].JMax, zones[z].JMax);
    EXPECT_EQ(ds->Zones[z].KMax, 1);
    Doubles expected;
    for (int64_t n : zones[z].Points)
      expected.push_back(ValueOf(0, 2, n)); // Z
    EXPECT_EQ(ValuesOf(ds, z, 2), expected) << zones[z].Name;
  }
}

TEST_F(Plot3DTest, CollapseDropsUnitDimensions) {
  // Sizes above 1 move forward and keep their order, and the freed places become 1: 5x1x20 turns
  // into 5x20x1. The cases put the unit size first, in the middle, and in two places.
  struct Case {
    std::array<int32_t, 3> Grid;
    std::array<int32_t, 3> Written;
  };
  const Case cases[] = {
      {{1, 10, 20}, {10, 20, 1}}, {{5, 1, 20}, {5, 20, 1}}, {{1, 1, 7}, {7, 1, 1}}};
  for (const Case &k : cases) {
    StructuredCase c;
    c.Solution = false;
    c.Grids = {k.Grid};
    std::unique_ptr<Loaded> loaded = ConvertCase(c, {"-collapseijk"});
    const DataSet_s *ds = loaded->DataSet.get();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->Zones[0].IMax, k.Written[0]);
    EXPECT_EQ(ds->Zones[0].JMax, k.Written[1]);
    EXPECT_EQ(ds->Zones[0].KMax, k.Written[2]);
  }
}

TEST_F(Plot3DTest, UnstructuredGrids) {
  // One of the two counts is zero in each case, so the zone has a single element type.
  struct Case {
    int32_t Triangles, Tetrahedra;
    ZoneType_e Type;
  };
  for (const Case &k : {Case{0, 8, ZoneType_FETetra}, Case{3, 0, ZoneType_FETriangle}}) {
    const int32_t points = 6;
    const int nodesPer = k.Triangles > 0 ? 3 : 4;
    const int32_t elements = k.Triangles > 0 ? k.Triangles : k.Tetrahedra;
    Record dims = {points, k.Triangles, k.Tetrahedra};
    Record body;
    AddRecordValues(&body, 0, 0, 3, 0, points);
    AddRecordValues(&body, 0, 1, 1, 0, points);
    std::vector<int32_t> nodes;
    // Node numbers in the file start at 1 and cycle through the points: 1 to 6, then 1 again.
    // Eight tetrahedra need 32 of them, three triangles 9.
    for (int32_t e = 0; e < elements * nodesPer; ++e)
      nodes.push_back(e % points + 1);
    // One real per element sits before the node list for tetrahedra but after it for triangles. It
    // must be skipped at the right place, or the nodes shift; it does not become a variable.
    if (k.Tetrahedra > 0)
      for (int32_t e = 0; e < elements; ++e)
        body.push_back(7.0f);
    for (int32_t n : nodes)
      body.push_back(n);
    if (k.Triangles > 0)
      for (int32_t e = 0; e < elements; ++e)
        body.push_back(7.0f);
    testsupport::WriteFile("un.g", Serialize({dims, body}, FileForm{true, true, false}));
    Outcome outcome = Convert({"-plot3d", "-unstructured", "-gridonly", "-f", "-i", "un"});
    ASSERT_TRUE(outcome.Ok) << outcome.Error;
    std::unique_ptr<Loaded> loaded = Load("un.plt");
    const DataSet_s *ds = loaded->DataSet.get();
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(VarNames(ds), (Strings{"X", "Y", "Z", "IBlnk"}));
    EXPECT_STREQ(ds->Zones[0].Name, "G1   US");
    EXPECT_EQ(ds->Zones[0].Type, k.Type);
    // For finite element zones IMax holds the number of points and JMax the number of elements.
    EXPECT_EQ(ds->Zones[0].IMax, points);
    EXPECT_EQ(ds->Zones[0].JMax, elements);
    std::vector<int32_t> zeroBased;
    // The data set counts nodes from 0, so the first tetrahedron, 1 2 3 4 in the file, reads back
    // as 0 1 2 3.
    for (int32_t n : nodes)
      zeroBased.push_back(n - 1);
    EXPECT_EQ(NodeNumbers(ds, 0), zeroBased);
    EXPECT_EQ(ValuesOf(ds, 0, 3), (Doubles{0, 1, 2, 0, 1, 2}));
  }
}

TEST_F(Plot3DTest, TextRepeatsAndLimits) {
  // The repeat fills all five X values. Y then shows the limits: 1e40 is cut to 1e31, 1d-40
  // becomes 0, and 3.5D1 is read as 35 because D works like E. The values after the tenth are left
  // over and do no harm.
  testsupport::WriteFile("t.g", "5 1\n5*2.0 1e40 -1E40 1d-40 3.5D1 7 2*-1 0 12\n");
  Outcome outcome = Convert({"-plot3d", "-2d", "-gridonly", "t"});
  ASSERT_TRUE(outcome.Ok) << outcome.Error;
  std::unique_ptr<Loaded> loaded = Load("t.plt");
  ASSERT_NE(loaded->DataSet, nullptr);
  EXPECT_EQ(ValuesOf(loaded->DataSet.get(), 0, 0), (Doubles{2, 2, 2, 2, 2}));
  EXPECT_EQ(ValuesOf(loaded->DataSet.get(), 0, 1),
            (Doubles{static_cast<float>(1e31), static_cast<float>(-1e31), 0, 35, 7}));
}

TEST_F(Plot3DTest, RefusedFiles) {
  struct Case {
    std::string Grid;
    std::string Solution; // none when empty
    Strings Options;
    std::string Error;
  };
  const Strings twoD = {"-plot3d", "-2d", "-gridonly"};
  const Strings twoDQ = {"-plot3d", "-2d"};
  const Strings multi = {"-plot3d", "-2d", "-m"};
  // A 2x2 grid needs four X and four Y values, so the first case stops two short. Messages are
  // compared in full, including the file name and the step being read.
  const Case cases[] = {
      {"2 2\n1 2 3 4\n5 6", "", twoD,
       "Err: Unexpected end of PLOT3D file p.g while reading the coordinates of grid 1"},
      {"2 2\n1 2 3 4\n5 6 x 8", "", twoD,
       "Err: Bad value \"x\" in PLOT3D file p.g while reading the coordinates of grid 1"},
      {"2 2\n1 2 3 4\n5 6 7-1 8", "", twoD,
       "Err: Bad value \"7-1\" in PLOT3D file p.g while reading the coordinates of grid 1"},
      // a run longer than a number may be is refused, never read in part
      {"2 2\n1 2 3 4\n5 6 " + std::string(40, '0') + "7 8", "", twoD,
       "Err: Bad value \"" + std::string(40, '0') + "7\" in PLOT3D file p.g while reading the "
       "coordinates of grid 1"},
      {"2", "", twoD, "Err: Unexpected end of PLOT3D file p.g while reading the grid dimensions"},
      {"2 2\n1 2 3 4\n5 6 7 8", "2 2\n1 2 3", twoDQ,
       "Err: Unexpected end of PLOT3D file p.q while reading the solution constants of grid 1"},
      {"2 2\n1 2 3 4\n5 6 7 8", "", twoDQ, "Err: Cannot find input file p.q\n"},
      {"2 0\n", "", twoD, "Err: Error in PLOT3D dimensions."},
      {"2 2\n2*x", "", twoD, "Err: Bad Repeat"},
      {"1\n1 1\n1 1", "2\n1 1\n1 1", multi, "Err: inconsistant .g and .q files"},
  };
  for (const Case &c : cases) {
    testsupport::WriteFile("p.g", c.Grid);
    // The solution file of an earlier case must be removed, or the case that expects p.q to be
    // missing would find the one written just before it.
    if (!c.Solution.empty())
      testsupport::WriteFile("p.q", c.Solution);
    else
      std::remove("p.q");
    Strings args = c.Options;
    args.push_back("p");
    Outcome outcome = Convert(args);
    EXPECT_FALSE(outcome.Ok) << c.Grid;
    EXPECT_EQ(outcome.Error, c.Error) << c.Grid;
    EXPECT_FALSE(FileExists("p.plt"));
  }

  // A binary file that ends early, and a function file that does not agree.
  testsupport::WriteFile("b.g", Serialize({{2, 2}, {1.0f, 2.0f}}, FileForm{true, false, false}));
  EXPECT_EQ(Convert({"-plot3d", "-2d", "-gridonly", "-b", "b"}).Error,
            "Err: Unexpected end of PLOT3D file b.g while reading the coordinates of grid 1");
  // The grid file is complete, so only the function file can be at fault: its two grids announce 1
  // and 2 variables.
  testsupport::WriteFile("f.g", "2\n1 1\n1 1\n1\n1\n2\n2\n");
  testsupport::WriteFile("f.f", "2\n1 1 1\n1 1 2\n");
  EXPECT_EQ(Convert({"-plot3d", "-2d", "-m", "-function", "f"}).Error,
            "Err: Each grid in multi-grid files must have the same number of variables");
  testsupport::WriteFile("f.f", "1\n1 1 51\n");
  testsupport::WriteFile("f.g", "1\n1 1\n1\n1\n");
  EXPECT_EQ(Convert({"-plot3d", "-2d", "-m", "-function", "f"}).Error,
            "Err: Too many vars in PLOT3D Function file.  Increase MaxPlot3DVars in kelvo.c");
  // With the zone limit set to one, a file of two grids still leaves the error text empty, and
  // nothing more is checked here.
  GlobalStyle.Limits.MaxKelvoZones = 1;
  testsupport::WriteFile("f.g", "2\n1 1\n1 1\n1\n1\n2\n2\n");
  EXPECT_EQ(Convert({"-plot3d", "-2d", "-m", "-gridonly", "f"}).Error, "");
}

} // namespace
