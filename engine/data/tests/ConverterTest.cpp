// Tests of the converter on ASCII data files: what a file becomes (read back
// with the binary data file reader), zone and point selection, the values of
// each data type, finite-element zones, every refused file with its message,
// the options and the file handling, and a failed write.
#include "ConverterTestUtil.h"

#include "engine/settings/StyleCore.h"
#include "platform/os/Os.h"

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

using namespace convertertest;
using Doubles = std::vector<double>;
using Strings = std::vector<std::string>;

// The tests feed text or argument lists to the converter and judge the Outcome, which carries a
// success flag and an error string. ConvertText takes the data as a string, and ConvertAndLoad
// chains it with Load to give back the data set and the reader's own errors. Accepted input is
// checked by the names, sizes and values of the loaded zones, refused input by its message and
// mostly by the absence of out.plt. Tests of options and file names write their own input files
// and call Convert directly. The refusal test also sets the limits in GlobalStyle before each
// conversion.
class ConverterTest : public ConverterTestBase {};

// Converts Text (with Options) and reads the result back; the test stops
// when either fails.
std::unique_ptr<Loaded> ConvertAndLoad(const std::string &Text, Strings Options = {}) {
  Outcome outcome = ConvertText(Text, std::move(Options));
  // EXPECT records a failure and goes on, since the fatal ASSERT macros need a function that
  // returns void. Callers that use the data set therefore put their own ASSERT_NE on it.
  EXPECT_TRUE(outcome.Ok) << outcome.Error;
  std::unique_ptr<Loaded> loaded = Load();
  EXPECT_NE(loaded->DataSet, nullptr);
  EXPECT_EQ(loaded->Errors, Strings{});
  return loaded;
}

TEST_F(ConverterTest, NumbersAloneMakeOnePointZone) {
  std::unique_ptr<Loaded> loaded = ConvertAndLoad("1 2 3\n4 5 6\n");
  const DataSet_s *ds = loaded->DataSet.get();
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(VarNames(ds), (Strings{"V1", "V2", "V3"}));
  ASSERT_EQ(ds->NumZones, 1);
  EXPECT_STREQ(ds->Zones[0].Name, "ZONE 001");
  EXPECT_EQ(ds->Zones[0].IMax, 2);
  EXPECT_EQ(ds->Zones[0].JMax, 1);
  EXPECT_EQ(ds->Zones[0].KMax, 1);
  EXPECT_FALSE(ds->Zones[0].IsBlock);
  EXPECT_EQ(ValuesOf(ds, 0, 0), (Doubles{1, 4}));
  EXPECT_EQ(ValuesOf(ds, 0, 2), (Doubles{3, 6}));
}

TEST_F(ConverterTest, RepeatsAndNumberForms) {
  std::unique_ptr<Loaded> loaded = ConvertAndLoad(
      "VARIABLES = A\nZONE I=7 DT=(DOUBLE)\n3*1.0 1.0D-2 1.0-2\n# a comment between values\n"
      "1.0e-2 2+1\n");
  ASSERT_NE(loaded->DataSet, nullptr);
  EXPECT_EQ(ValuesOf(loaded->DataSet.get(), 0, 0), (Doubles{1, 1, 1, 0.01, 0.01, 0.01, 20}));
}

TEST_F(ConverterTest, BadRepeatIsShownAtItsPlace) {
  Outcome outcome = ConvertText("1 2\n3 0*1.0\n");
  EXPECT_FALSE(outcome.Ok);
  // The whole error text is compared here, including line number and marker. The marker stands
  // after "0*", so the repeat count has already been consumed when it is refused.
  EXPECT_EQ(outcome.Error, "Err:  Bad Repeat\n\nError occurred on line 2 near position\n"
                           "marked with \"@\" below:\n\n3 0*@1.0");
  EXPECT_FALSE(FileExists("out.plt"));
}

TEST_F(ConverterTest, RecordsOfTheHeaderAndTheirEdges) {
  struct Case {
    const char *Text;
    const char *Title;
    Strings Names;
    Doubles FirstVar;
  };
  // In the first row an unknown word before the data is passed over, the later TITLE replaces the
  // earlier one and its trailing blanks are cut. The next two rows differ in the quotes: "ZONE" in
  // quotes is a variable name, while the bare word ends the variable list and starts a zone. Names
  // may hold parentheses, with or without quotes, and be separated by commas.
  const Case cases[] = {
      {"TITLE = \"T1\"\nfoo#bar\nTITLE=\"Second  \"\n1 2\n3 4\n", "Second", {"V1", "V2"}, {1, 3}},
      {"VARIABLES = X \"ZONE\"\nZONE I=1\n1 2\n", "", {"X", "ZONE"}, {1}},
      {"VARIABLES = X ZONE I=1\n5\n", "", {"X"}, {5}},
      {"VARIABLES = \"X(m)\",Y(s)\n1 2\n", "", {"X(m)", "Y(s)"}, {1}},
      // values left over after a complete zone are skipped line by line
      {"VARIABLES = X\nZONE I=2\n1\n2 3 4\n5 6\nZONE I=1\n7\n", "", {"X"}, {1, 2}},
      // the first zone's header read while counting the variables
      {"ZONE T=\"first\" I=2 7 8\n9 10\n", "", {"V1", "V2"}, {7, 9}},
  };
  for (const Case &c : cases) {
    std::unique_ptr<Loaded> loaded = ConvertAndLoad(c.Text);
    const DataSet_s *ds = loaded->DataSet.get();
    ASSERT_NE(ds, nullptr) << c.Text;
    EXPECT_STREQ(ds->Title ? ds->Title : "", c.Title) << c.Text;
    EXPECT_EQ(VarNames(ds), c.Names) << c.Text;
    EXPECT_EQ(ValuesOf(ds, 0, 0), c.FirstVar) << c.Text;
  }
}

// A range is given as zone, start, end and skip. An empty or zero end means the last index, and
// the last index is kept even when the skip misses it: "0,1,0,2" over ten points gives 1, 3, 5, 7,
// 9 and also 10. An end past the zone is cut to its size, so "1,3,40" gives 3 to 10. A start of 0,
// or one beyond the end, becomes the end, so "1,9,4" gives point 4 alone.
TEST_F(ConverterTest, IndexRangesSelectPoints) {
  // Each value equals its position in the zone, so the values read back tell which points were
  // selected.
  const std::string tenPoints = "VARIABLES = X\nZONE I=10\n1 2 3 4 5 6 7 8 9 10\n";
  // With I=4 the value at I, J is I + 4 * (J - 1). Taking I 2 and 4 with J 1 and 3 therefore gives
  // 2, 4, 10, 12.
  const std::string block =
      "VARIABLES = X\nZONE I=4 J=3 F=BLOCK\n1 2 3 4 5 6 7 8 9 10 11 12\nZONE I=2\n1 2\n";
  struct Case {
    std::string Text;
    Strings Options;
    int32_t IMax, JMax;
    Doubles Values;
  };
  const Case cases[] = {
      {tenPoints, {"-iset", "0,1,0,2"}, 6, 1, {1, 3, 5, 7, 9, 10}},
      {tenPoints, {"-iset", "1,,,3"}, 4, 1, {1, 4, 7, 10}},
      {tenPoints, {"-iset", "1,4,6"}, 3, 1, {4, 5, 6}},
      {tenPoints, {"-iset", "2,4,6"}, 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {tenPoints, {"-iset", "1,3,40"}, 8, 1, {3, 4, 5, 6, 7, 8, 9, 10}},
      {tenPoints, {"-iset", "1,9,4"}, 1, 1, {4}},
      {tenPoints, {"-iset", "1,0,5"}, 1, 1, {5}},
      {block, {"-iset", "1,2,4,2", "-jset", "1,,,2"}, 2, 2, {2, 4, 10, 12}},
      // a POINT zone whose I is counted from the data
      {"1\n2\n3\n4\n5\n", {"-iset", "0,2,0,2"}, 2, 1, {2, 4}},
      {"1\n2\n3\n", {"-iset", "0,5"}, 0, 0, {}},
  };
  for (const Case &c : cases) {
    std::unique_ptr<Loaded> loaded = ConvertAndLoad(c.Text, c.Options);
    const DataSet_s *ds = loaded->DataSet.get();
    ASSERT_NE(ds, nullptr) << c.Options[1];
    if (c.IMax == 0) {
      // nothing selected: a zone of sizes 0, 0, 0, which loads as nothing
      EXPECT_FALSE(IsZoneEnabled(ds, 0));
      continue;
    }
    EXPECT_EQ(ds->Zones[0].IMax, c.IMax) << c.Options[1];
    EXPECT_EQ(ds->Zones[0].JMax, c.JMax) << c.Options[1];
    EXPECT_EQ(ValuesOf(ds, 0, 0), c.Values) << c.Options[1];
  }
}

TEST_F(ConverterTest, ZoneListWritesOnlyListedZonesButReadsAll) {
  const std::string zones = "VARIABLES = X\nZONE T=a I=1\n1\nZONE T=b I=1\n2\nZONE T=c I=1\n3\n"
                            "ZONE T=d I=1\n4\n";
  // The list counts zones from 1, so 2:3 picks b and c, which become zones 0 and 1 of the output.
  std::unique_ptr<Loaded> loaded = ConvertAndLoad(zones, {"-zonelist", "2:3"});
  const DataSet_s *ds = loaded->DataSet.get();
  ASSERT_NE(ds, nullptr);
  ASSERT_EQ(ds->NumZones, 2);
  EXPECT_STREQ(ds->Zones[0].Name, "b");
  EXPECT_STREQ(ds->Zones[1].Name, "c");
  EXPECT_EQ(ValuesOf(ds, 0, 0), Doubles{2});
  EXPECT_EQ(ValuesOf(ds, 1, 0), Doubles{3});

  // Only zone 1 is listed, yet the short zone e still fails the conversion, because zones left out
  // are parsed too. The numbers in the message say that the file ended at point 2 with 0 of its
  // values read.
  Outcome outcome = ConvertText(zones + "ZONE T=e I=2\n5\n", {"-zonelist", "1"});
  EXPECT_EQ(MessageOf(outcome.Error), "Unexpected End of file, IJKN = 2,1,1,0");
}

TEST_F(ConverterTest, ValuesOfEachDataType) {
  struct Case {
    const char *Type;
    const char *Text;
    double Expected;
  };
  // Values out of range are clamped and not refused. A float is held within 1e36 in size and a
  // double within 1e150, while sizes too small for the type become 0. Integer types drop the
  // fraction toward zero, so -3.9 is -3, and then stop at their limit: 3e9 becomes 2147483646 and
  // 40000 becomes 32766. A bit goes by the truncated value, so 0.99 is 0 and 7 is 1. The float
  // rows are cast because the file holds the nearest float, not 1e36 itself.
  const Case cases[] = {
      {"FLOAT", "1e40", static_cast<float>(1e36)},
      {"SINGLE", "-1e40", static_cast<float>(-1e36)},
      {"FLOAT", "1e-40", 0},
      {"DOUBLE", "1e200", 1e150},
      {"DOUBLE", "-1e-200", 0},
      {"LONGINT", "-3.9", -3},
      {"LONGINT", "3e9", 2147483646},
      {"SHORTINT", "40000", 32766},
      {"SHORTINT", "-7.8", -7},
      {"BYTE", "300.7", 255},
      {"BYTE", "12.9", 12},
      {"BYTE", "-5", 0},
      {"BIT", "0.99", 0},
      {"BIT", "7", 1},
  };
  for (const Case &c : cases) {
    // The zones are BLOCK because the BIT rows would be refused in a POINT zone.
    std::string text =
        std::string("VARIABLES = A\nZONE I=1 F=BLOCK DT=(") + c.Type + ")\n" + c.Text;
    std::unique_ptr<Loaded> loaded = ConvertAndLoad(text);
    ASSERT_NE(loaded->DataSet, nullptr) << c.Type;
    EXPECT_EQ(ValuesOf(loaded->DataSet.get(), 0, 0), Doubles{c.Expected})
        << c.Type << " " << c.Text;
  }
}

TEST_F(ConverterTest, BitBlocksArePaddedToWholeBytes) {
  // The pattern has a 1 at every third value, a period that does not divide 8, so values shifted
  // by a byte or stored in the wrong bit order do not read back equal.
  auto convertedSize = [](int Count) {
    std::string text = "VARIABLES = A\nZONE F=BLOCK DT=(BIT) I=" + std::to_string(Count) + "\n";
    for (int n = 0; n < Count; ++n)
      text += n % 3 == 0 ? "1 " : "0 ";
    std::unique_ptr<Loaded> loaded = ConvertAndLoad(text);
    Doubles expected;
    for (int n = 0; n < Count; ++n)
      expected.push_back(n % 3 == 0 ? 1 : 0);
    EXPECT_EQ(ValuesOf(loaded->DataSet.get(), 0, 0), expected) << Count;
    // The size is taken inside the lambda because the next call writes out.plt again.
    return testsupport::ReadFile("out.plt").size();
  };
  size_t eight = convertedSize(8);
  size_t sixteen = convertedSize(16);
  size_t seventeen = convertedSize(17);
  // Only differences are compared, which cancels the header: 8, 16 and 17 bits need 1, 2 and 3
  // bytes, so each step adds one.
  EXPECT_EQ(sixteen - eight, 1u);
  EXPECT_EQ(seventeen - sixteen, 1u);
}

TEST_F(ConverterTest, FiniteElementZones) {
  std::unique_ptr<Loaded> loaded = ConvertAndLoad("VARIABLES = X Y\n"
                                                  "ZONE N=4 E=2 F=FEPOINT ET=TRIANGLE\n"
                                                  "0 0\n1 0\n1 1\n0 1\n1 2 3\n1 3 4\n"
                                                  "ZONE N=4 F=FEBLOCK ET=TRIANGLE D=(1 FECONNECT)\n"
                                                  "5 6 7 8\n"
                                                  "ZONE N=3 F=FEPOINT ET=TRIANGLE NV=1\n"
                                                  "10 0\n20 1\n30 2\n30 10 20\n");
  const DataSet_s *ds = loaded->DataSet.get();
  ASSERT_NE(ds, nullptr);
  ASSERT_EQ(ds->NumZones, 3);
  EXPECT_EQ(ds->Zones[0].Type, ZoneType_FETriangle);
  // For finite-element zones IMax holds the nodes and JMax the elements. Node numbers count from 1
  // in the text and from 0 once loaded, so 1 3 4 reads back as 0, 2, 3.
  EXPECT_EQ(ds->Zones[0].JMax, 2);
  EXPECT_EQ(NodeNumbers(ds, 0), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
  // shared variable and connectivity
  EXPECT_EQ(ValuesOf(ds, 1, 0), (Doubles{0, 1, 1, 0}));
  // X is shared, so the four numbers in this zone's text are all Y. Its header gives no E, and the
  // count of two elements comes with the shared connectivity.
  EXPECT_EQ(ValuesOf(ds, 1, 1), (Doubles{5, 6, 7, 8}));
  EXPECT_EQ(ds->Zones[1].JMax, 2);
  EXPECT_EQ(NodeNumbers(ds, 1), NodeNumbers(ds, 0));
  // node labels of the node variable; the element count read from the data
  EXPECT_EQ(ds->Zones[2].JMax, 1);
  // NV=1 makes the connectivity name nodes by their value of the first variable. The labels 30 10
  // 20 belong to the third, first and second node, which gives 2, 0, 1.
  EXPECT_EQ(NodeNumbers(ds, 2), (std::vector<int32_t>{2, 0, 1}));
}

// The defaults let a row give only its text and message. The two limits match the values
// GetKelvoLimits reports for an unchanged style.
struct RefusedCase {
  std::string Text;
  std::string Message;
  Strings Options = {};
  int16_t MaxVars = 2048;
  int16_t MaxZones = 5000;
};

// Each row is built to break one rule, with the rest of its text acceptable up to that point,
// because the first error ends the conversion and is the one reported.
TEST_F(ConverterTest, RefusedFiles) {
  const std::string x = "VARIABLES = X\n";
  const std::string xy = "VARIABLES = X Y\n";
  // Huge repeats are measured in points or elements, not in values. With two variables,
  // 4294967296*7 is 2147483648 points, one more than a 32-bit integer holds, and 7000000000
  // triangle corners are about 2.3 billion elements. Node numbers are truncated before their
  // check, so 0.4 is reported as 0. In one of the last rows the number is worth just 2, but its 40
  // leading zeros make it too long to be taken as a value.
  const RefusedCase cases[] = {
      {"", "Unexpected End of File in Datafile header"},
      {"# only a comment\n", "Unexpected End of File in Datafile header"},
      {"TITLE \"x\"\n1", "Missing Equals Sign after 'TITLE' in header"},
      {"TITLE = \n", "Expecting a string"},
      {"VARIABLES X\n1", "Missing Equals sign after 'VARIABLES' in header"},
      {"VARIABLES = 1 2\n", "Bad variable name for variable:"},
      {"ZONE F=BLOCK I=2\n1 2\n",
       "VARIABLES= statement must be used if\nfirst zone format is not POINT"},
      {"1 2 A\n", "Bad value"},
      {"1 2 3\n", "Maximum number of variables exceeded (increase MaxNumVars)", {}, 3},
      {"VARIABLES = A B C D\n1",
       "Maximum number of variables exceeded (increase $!Limits MaxKelvoVars)",
       {},
       3},
      {x + "ZONE I=1\n1\nZONE I=1\n2\n",
       "Maximum number of zones exceeded (increase $!Limits MaxKelvoZones)",
       {},
       2048,
       1},
      {"ZONE N=3 E=1 F=FEPOINT NV=5\n1 2\n3 4\n5 6\n1 2 3\n",
       "NV is set greater than the number of variables"},
      {x + "ZONE I=1, J=5\n1 2 3 4 5\n", "Cannot set IMax to 1"},
      {x + "ZONE I=2 J=1 K=3\n", "Cannot set JMax to 1 when KMax > 1"},
      {xy + "ZONE I=1 D=(1,2)\n", "Not allowed to dup variables or connect list for first zone"},
      {xy + "ZONE N=3 E=1 F=FEPOINT D=(FECONNECT)\n",
       "Previous zones must have same element type when using FECONNECT"},
      {xy + "ZONE I=2\n1 2 3 4\nZONE I=3 D=(1)\n1 2 3\n",
       "Cannot dup variables or if current zone and previous zone have different number of points"},
      {x + "ZONE F=BLOCK\n1\n", "Zone must at least contain I identifier for BLOCK format"},
      {x + "ZONE F=FEPOINT E=1\n", "Must Specify N (greater than 0)) for FE formats"},
      {x + "ZONE N=3 E=1 F=FEPOINT NV=0\n", "NV must be greater than 0 if specified"},
      {x + "ZONE F=FEPOINT NV=1 E=1\n", "Cannot specify NV without also specifying N"},
      {x + "ZONE I=2 E=3\n", "N, E, NV, and ET flag used for non-FE type data"},
      {x + "ZONE I=0\n", "I must be greater than 0 if specified"},
      {x + "ZONE I=2 K=0\n", "K must be greater than 0 if specified"},
      {x + "ZONE I=1 DT=(BIT)\n1\n",
       "Not allowed to use BIT data type when data format is POINT or FEPOINT"},
      {x + "ZONE F=WHAT\n", "Invalid Format, Need POINT, BLOCK, FEPOINT, or FEBLOCK"},
      {x + "ZONE F 1\n", "Missing Equals sign for Format Specifier"},
      {x + "ZONE ET=PRISM\n",
       "Invalid Element type, Need TRIANGLE, QUADRILATERAL, TETRAHEDRON, or BRICK"},
      {x + "ZONE C=PINK\n", "Invalid Color"},
      {x + "ZONE C 1\n", "Missing Equals Sign in Color Assignment"},
      {x + "ZONE T 1\n", "Missing Equals sign in Zone Title Assignment"},
      {x + "ZONE T=1\n", "Missing or Invalid character string"},
      {x + "ZONE Q=1\n", "Bad Identifier in zone header"},
      {x + "ZONE I 5\n", "Missing an Equals sign"},
      {x + "ZONE I=A\n", "Expecting a value"},
      {x + "ZONE I=-A\n", "Expecting a value"},
      {x + "ZONE I=3e9\n", "Integer out of range"},
      // more points than a zone holds, even where the product of the sizes
      // (2^64) leaves 64 bits; a zone sharing variables is counted alike
      {x + "ZONE I=4194304 J=2097152 K=2097152 F=BLOCK\n1 2 3\n", "Integer out of range"},
      {x + "ZONE I=65536 J=65536\n1\n", "Integer out of range"},
      {xy + "ZONE I=2\n1 2 3 4\nZONE I=4194304 J=2097152 K=2097152 D=(1)\n",
       "Cannot dup variables or if current zone and previous zone have different number of points"},
      // repeats that would take an open zone past the most points or
      // elements a zone holds stop at once, not after billions of values
      {"1\n3000000000*2\n", "Integer out of range"},
      {"1 2\n2*5 4294967296*7\n", "Integer out of range"},
      {"1\n1e18*2\n", "Integer out of range"},
      {x + "ZONE N=3 F=FEPOINT ET=TRIANGLE\n1 2 3\n7000000000*1\n", "Integer out of range"},
      {xy + "ZONE D 1\n", "Expecting equals sign"},
      {xy + "ZONE D=1\n", "Expecting a left parenthesis"},
      {xy + "ZONE D=(A)\n", "Expecting a variable number"},
      {xy + "ZONE I=1\n1 2\nZONE D=(5)\n", "Invalid value for dup var Assignment"},
      {xy + "ZONE I=1\n1 2\nZONE D=(1 A)\n",
       "Expecting a value, FECONNECT, or a right parenthesis"},
      {x + "ZONE DT (\n", "Missing Equals Sign in Data Type Assignment"},
      {x + "ZONE DT=SINGLE\n", "Expecting a left parenthesis"},
      {x + "ZONE DT=(LONG)\n", "Expecting a Data type or right parenthesis"},
      {xy + "ZONE I=3\n1 2 3 4\nZONE I=1\n", "Expecting a Value"},
      {xy + "ZONE I=3\n1 2 3\n", "Unexpected End of file, IJKN = 2,1,1,1"},
      {x + "ZONE I=3 F=BLOCK\n1\n", "Unexpected End of file.  Need to process 2 more values."},
      {x + "ZONE I=3 F=BLOCK\n1\n",
       "Unexpected End of file.  Need more values, IJK=2,1,1",
       {"-iset", "1,1,0,2"}},
      {x + "ZONE I=3 F=BLOCK\n1 A\n", "Bad Value"},
      {x + "ZONE N=3 E=1 F=FEPOINT ET=TRIANGLE NV=1\n1 2 1\n", "Node Values repeated."},
      {x + "ZONE N=3 E=1 F=FEPOINT ET=TRIANGLE\n1 2 3\n1 2 4\n",
       "Err: FE Cell 1 has bad index of 4\n"},
      {x + "ZONE N=3 E=1 F=FEPOINT ET=TRIANGLE\n1 2 3\n1 2 0.4\n",
       "Err: FE Cell 1 has bad index of 0\n"},
      {x + "ZONE N=3 F=FEPOINT ET=TRIANGLE NV=1\n10 20 30\n10 20 40\n",
       "Err: FE Cell 1 has index of 40 not found in Node Variable\n"},
      {x + "ZONE N=3 E=1 F=FEPOINT ET=TRIANGLE\n1 2 3\n1 2 A\n",
       "Err: Bad or Missing FE Cell Indices for Cell 1\n"},
      {x + "ZONE N=3 E=2 F=FEPOINT ET=TRIANGLE\n1 2 3\n1 2 3\n",
       "Not enough elements in Connectivity list"},
      // an FE zone whose connectivity holds no element at all
      {x + "ZONE N=3 F=FEPOINT ET=TRIANGLE\n1 2 3\nZONE I=1\n1\n",
       "Not enough elements in Connectivity list"},
      {"1\n" + std::string(4022, '1') + "\n", "Line Too Long"},
      {x + "ZONE I=3\n1 " + std::string(40, '0') + "2 3\n", "Bad Value"},
  };
  for (const RefusedCase &c : cases) {
    // Both limits are written on every pass, so a row with lowered limits does not pass them on to
    // the next one.
    GlobalStyle.Limits.MaxKelvoVars = c.MaxVars;
    GlobalStyle.Limits.MaxKelvoZones = c.MaxZones;
    Outcome outcome = ConvertText(c.Text, c.Options);
    EXPECT_FALSE(outcome.Ok) << c.Text;
    // Only the message is compared, without the position text that follows it.
    // BadRepeatIsShownAtItsPlace checks that part.
    EXPECT_EQ(MessageOf(outcome.Error), c.Message) << c.Text;
    // No pass may leave an output behind, so the check also holds for the row that follows.
    EXPECT_FALSE(FileExists("out.plt")) << c.Text;
  }
}

TEST_F(ConverterTest, OptionsAndTheirErrors) {
  // The input exists and is valid, so a row that names it can only fail because of its options.
  testsupport::WriteFile("in.dat", "1 2\n");
  struct Case {
    Strings Args;
    std::string Error;
  };
  // Zone lists are start:end:skip counted from 1, so a zero in any place is refused, as is a colon
  // with nothing after it. The failing ranges cover a letter, a zone number of 5001, a fifth
  // field, a skip of 0 and a number too large for an integer.
  const Case cases[] = {
      {{"-q", "in.dat", "o.plt"},
       "Err:  invalid flag\n\nError occurred on line 0 near position\n"
       "marked with \"@\" below:\n\n@"},
      {{"-zonelist", "0", "in.dat"}, "Bad zoneset"},
      {{"-zonelist", "1:0", "in.dat"}, "Bad zoneset"},
      {{"-zonelist", "1:5:0", "in.dat"}, "Bad zoneset"},
      {{"-zonelist", "1:", "in.dat"}, "Bad zoneset"},
      {{"-KP", "1:", "in.dat"}, "Bad -kp list"},
      {{"-ip"}, "Bad -ip list"},
      // range arguments fail without a message of their own
      {{"-iset", "1,a", "in.dat"}, ""},
      {{"-jset", "5001,1", "in.dat"}, ""},
      {{"-kset", "1,1,1,1,1", "in.dat"}, ""},
      {{"-iset", "1,1,0,0", "in.dat"}, ""},
      {{"-iset", "99999999999999999999", "in.dat"}, ""},
      {{}, ""},
      {{"-d0"}, ""},
      {{"-plot3d", "x"}, "Err: PLOT3D Mode not set"},
      {{"-plot3d", "-2d", "-kp", "1", "x"},
       "Err: PlotMode must be -3dw or -3dp when -ip,-jp,-kp are used"},
      {{"-PLOT3D", "-UNSTRUCTURED", "x"},
       "Err: Current version can only process grid files when plot3d unstructured data is "
       "converted.  Include the -gridonly flag"},
  };
  for (const Case &c : cases) {
    Outcome outcome = Convert(c.Args);
    EXPECT_FALSE(outcome.Ok);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // expected text begins with "Err:". Such rows compare the complete error, the others only its
    // message, which may be empty.
    if (c.Error.rfind("Err:", 0) == 0)
      EXPECT_EQ(outcome.Error, c.Error);
    else
      EXPECT_EQ(MessageOf(outcome.Error), c.Error) << (c.Args.empty() ? "" : c.Args[0]);
  }
  // Upper-case options and a debug level are taken; a list without members
  // selects every zone.
  EXPECT_TRUE(Convert({"-ISET", "1,1,1", "-d0", "-ZONELIST", "1", "in.dat", "o.plt"}).Ok);
  EXPECT_TRUE(Convert({"-zonelist", "x", "in.dat", "o.plt"}).Ok);
  // Both calls above write o.plt, so what is loaded here comes from the list without members.
  std::unique_ptr<Loaded> loaded = Load("o.plt");
  ASSERT_NE(loaded->DataSet, nullptr);
  EXPECT_EQ(loaded->DataSet->NumZones, 1);
}

TEST_F(ConverterTest, FileNames) {
  testsupport::WriteFile("run.case.dat", "1 2\n");
  // Without an output name, the last extension of the input is replaced: run.case.dat gives
  // run.case.plt and keeps the inner dot.
  EXPECT_TRUE(Convert({"run.case.dat"}).Ok);
  EXPECT_TRUE(FileExists("run.case.plt"));

  // Only a dot of the file name itself starts an extension.
  testsupport::WriteFile("dir.d/data", "1 2\n");
  // The dot in dir.d belongs to the directory. Cutting at the last dot of the whole path would
  // give dir.plt.
  EXPECT_TRUE(Convert({"dir.d/data"}).Ok);
  EXPECT_TRUE(FileExists("dir.d/data.plt"));

  // A name that does not exist is tried with ".dat".
  testsupport::WriteFile("plain.dat", "1 2\n");
  EXPECT_TRUE(Convert({"plain", "o.plt"}).Ok);
  // The message carries the name with ".dat" added, the last one tried.
  EXPECT_EQ(Convert({"nothere", "o.plt"}).Error, "Err: Cannot find input file nothere.dat\n");
  // One that is there but cannot be read says so, and why.
  std::filesystem::create_symlink("loop", "loop");
  // A link to itself is present in the directory but cannot be opened, so the ".dat" fallback must
  // not hide the real reason. Unlike a file without read permission, it also fails when the test
  // runs as root.
  EXPECT_EQ(Convert({"loop", "o.plt"}).Error,
            "Err: Cannot open input file loop: Too many levels of symbolic links\n");

  // The input is never overwritten, whatever name the output is given.
  testsupport::WriteFile("in.dat", "1 2\n");
  // The second name differs as a string but is the same file, so comparing the names alone would
  // not catch it. The content is read back because opening the input for writing would already
  // have emptied it.
  for (const char *output : {"in.dat", "./in.dat"}) {
    EXPECT_EQ(Convert({"in.dat", output}).Error,
              "Err: Input filename and output filename are identical!");
    EXPECT_EQ(testsupport::ReadFile("in.dat"), "1 2\n");
  }

  // A file name of any length.
  std::string longBase;
  // Six directories of 60 letters and a slash make 366 characters before the file name. Each part
  // stays below the usual limit of 255 for one name, so only the length of the whole path is put
  // to the test.
  for (int n = 0; n < 6; ++n)
    longBase += std::string(60, static_cast<char>('a' + n)) + "/";
  longBase += "data";
  testsupport::WriteFile(longBase + ".dat", "1 2\n");
  EXPECT_TRUE(Convert({longBase + ".dat"}).Ok);
  EXPECT_TRUE(FileExists(longBase + ".plt"));
}

TEST_F(ConverterTest, StandardInput) {
  testsupport::WriteFile("piped.dat", "1 2\n3 4\n");
  // This puts the file behind the C stream stdin of the test process, which the input name "-"
  // selects. The output is named outright, as "-" offers no name to derive one from.
  ASSERT_NE(std::freopen("piped.dat", "r", stdin), nullptr);
  EXPECT_TRUE(Convert({"-", "out.plt"}).Ok);
  std::unique_ptr<Loaded> loaded = Load();
  ASSERT_NE(loaded->DataSet, nullptr);
  EXPECT_EQ(ValuesOf(loaded->DataSet.get(), 0, 1), (Doubles{2, 4}));
}

// The output stops growing at a small size: the first write that fails ends
// the conversion, with one message; no partial file is left and the file the
// output would have replaced is kept.
TEST_F(ConverterTest, AFailedWriteStopsAndKeepsTheOldOutput) {
  // The 4000 doubles need 32000 bytes, and the 300 texts of 33 characters add 9900 more, so the
  // output cannot fit in 3000 bytes. Both files are written before the limit is set, since it
  // would apply to them too.
  std::string text = "VARIABLES = X\nZONE I=4000 F=BLOCK DT=(DOUBLE)\n4000*1.5\n";
  for (int n = 0; n < 300; ++n)
    text += "TEXT X=10 Y=10 T=\"a text that makes the header long\"\n";
  testsupport::WriteFile("in.dat", text);
  testsupport::WriteFile("out.plt", "old");

  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
  // write fail with an error the converter can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Copying the old limits keeps the hard limit, so the soft one can be raised again afterwards
  // without special rights.
  struct rlimit small = old;
  small.rlim_cur = 3000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Outcome outcome = Convert({"in.dat", "out.plt"});
  // The limit covers every file the process writes, so it is lifted before the checks, whose
  // failure messages may go to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(outcome.Ok);
  EXPECT_EQ(outcome.Error, "Err: File I/O Error.  Check disk space or file permissions.");
  EXPECT_EQ(testsupport::ReadFile("out.plt"), "old");
  // Listing the whole directory catches a leftover partial file under any name.
  EXPECT_EQ(os::ListDirectory("."), (Strings{"in.dat", "out.plt"}));
}

} // namespace
