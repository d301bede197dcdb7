// Macro variables: the checked numeric formats, VARSET arithmetic and its
// refusals, the order of the four sources (user, intrinsic, parameter,
// environment), the intrinsic values of a frame and data set, quoted
// sections, the size limit and the user table's limits.
#include "engine/macro/MacroVariables.h"

#include "MacroTestSupport.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroReader.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using macrotest::Compress;
using macrotest::ReportedErrors;

// Expand and Run take a command as a user writes it, compress it and hand it to the function under
// test, so a text the reader refuses already shows up as a failure in Compress.
class MacroVariablesTest : public ::testing::Test {
protected:
  // The variable table, interpreter, frame core and styles outlive a test, so each is reset here;
  // otherwise variables left by one test would change counts and lookups in the next.
  void TearDown() override {
    ClearMacroVariables();
    ResetMacroInterpreter();
    ResetFrameCore();
    ResetStyleCore();
  }

  // Expands the command written as Text; "" when the expansion failed.
  std::string Expand(const char *Text, const char *const *Parameters = nullptr, int32_t Count = 0) {
    std::string compressed = Compress(Text);
    std::vector<char> out(MaxExpandedCommandLength + 1);
    if (!ExpandMacroVariables(compressed.c_str(), 1, Parameters, Count, out.data()))
      return "";
    return out.data();
  }

  // Runs one VARSET or REMOVEVAR command written as Text.
  bool Run(const char *Text) {
    std::string compressed = Compress(Text);
    // The execute functions get the cursor behind the command number: for "!11|A|+=5" it points at
    // "|A|+=5". ExpandMacroVariables isn't called first, so the commands run this way hold no
    // reference besides their target.
    const char *cursor = compressed.c_str() + 3; // after "!11" or "!12"
    return compressed.compare(0, 3, "!11") == 0 ? ExecuteVarSet(&cursor, 1, compressed.c_str())
                                                : ExecuteRemoveVar(&cursor, 1, compressed.c_str());
  }

  std::string Value(const char *Name) {
    char *value = nullptr;
    if (!GetMacroVariableValue(Name, &value))
      return "<none>";
    // The lookup hands over a heap string; owned frees it, and the returned std::string is built
    // before that happens.
    UniqueHeapString owned(value);
    return value;
  }

  // Collects messages for the whole test. Loops that check step by step open a MessageRecorder of
  // their own, so one step's messages don't count for the next.
  MessageRecorder Boxes;
};

TEST_F(MacroVariablesTest, FormatsAreSingleCheckedConversions) {
  struct Case {
    const char *Value;
    const char *Reference;
    const char *Expanded; // "" when the expansion fails
    const char *Message;
  };
  const char *integerMessage =
      "Integer format invalid or value out of range when reformatting a macro variable";
  const char *formatMessage =
      "Invalid format specified for special formatting of a macro variable.";
  // Integer formats round to nearest with ties to even: 3.7 gives 4, while 2.5 gives 2 and -2.5
  // gives -2. In "%+05d" the sign counts towards the width of 5, hence "-0004". 2147483646 is
  // accepted, but 2147483647, the largest 32-bit value, is already out of range. The format must
  // be one conversion with nothing after it, so "%dx" and "%f%s" are refused.
  const Case cases[] = {
      {"3.7", "|A%d|", "4", ""},
      {"2.5", "|A%d|", "2", ""},
      {"-2.5", "|A%d|", "-2", ""},
      {"-3.7", "|A%+05d|", "-0004", ""},
      {"3.14159", "|A%5.2f|", " 3.14", ""},
      {"1234.5", "|A%.3E|", "1.234E+03", ""},
      {"0.5", "|A%g|", "0.5", ""},
      {"7", "|A%-4.1G|", "7   ", ""},
      {"2147483646", "|A%d|", "2147483646", ""},
      {"2147483647", "|A%d|", "", integerMessage},
      {"3", "|A%dx|", "", integerMessage},
      {"3", "|A%d%d|", "", integerMessage},
      {"3", "|A%#d|", "", integerMessage},
      {"3", "|A%ld|", "", integerMessage},
      {"3", "|A%s|", "", formatMessage},
      {"3", "|A%x|", "", formatMessage},
      {"3", "|A%n|", "", formatMessage},
      {"3", "|A%f%s|", "", formatMessage},
      {"3", "|A%5.2fm|", "", formatMessage},
      {"3", "|A%|", "", formatMessage},
      {"3", "|A%9999999f|", "", "Macro command too large after expanding macro variables."},
      {"abc", "|A%d|", "",
       "Cannot special format macro variable.  Macro variable does not contain a value."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.Value) + " " + c.Reference);
    ASSERT_TRUE(SetMacroVariable("A", c.Value, true));
    MessageRecorder boxes;
    std::string command = std::string("$!VARSET |B| = ") + c.Reference;
    std::string expanded = Expand(command.c_str());
    if (*c.Expanded) {
      EXPECT_EQ(expanded, std::string("!11|B|=") + c.Expanded);
      EXPECT_TRUE(boxes.Boxes.empty());
    } else {
      EXPECT_EQ(expanded, "");
      EXPECT_EQ(ReportedErrors(boxes), std::vector<std::string>{c.Message});
    }
  }
}

TEST_F(MacroVariablesTest, VarSetArithmetic) {
  struct Case {
    const char *Command;
    const char *Value; // of A afterwards
    const char *Message;
  };
  // The cases run in order on one variable, each starting from the value the last one left: 10,
  // 15, 12.5, 25, 6.25. A refused step keeps the old value, so /= 0 leaves 6.25, and 1E+300 *
  // 1e150, more than a double can hold, leaves 1E+300. A case inserted or moved changes what the
  // later ones must expect.
  const Case cases[] = {
      {"$!VARSET |A| = 10", "10", ""},
      {"$!VARSET |A| += 5", "15", ""},
      {"$!VARSET |A| -= 2.5", "12.5", ""},
      {"$!VARSET |A| *= 2", "25", ""},
      {"$!VARSET |A| /= 4", "6.25", ""},
      {"$!VARSET |A| /= 0", "6.25", "Overflow or Underflow"},
      {"$!VARSET |A| = (2*3+1)", "7", ""},
      {"$!VARSET |A| = 0.1", "0.1", ""},
      {"$!VARSET |A| = 1e150", "1E+150", ""},
      {"$!VARSET |A| *= 1e150", "1E+300", ""},
      {"$!VARSET |A| *= 1e150", "1E+300", "Overflow or Underflow"},
      {"$!VARSET |A| = 'a \"quoted\" text'", "a \"quoted\" text", ""},
      {"$!VARSET |A| += 1", "1", ""}, // text reads as 0
      {"$!VARSET |A| 5", "1", "Missing Assignment Operator"},
      {"$!VARSET |LOOP| = 1", "1", "Invalid Variable Reference On Left-Hand Side"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Command);
    MessageRecorder boxes;
    EXPECT_EQ(Run(c.Command), *c.Message == '\0');
    EXPECT_EQ(Value("A"), c.Value);
    EXPECT_EQ(ReportedErrors(boxes),
              *c.Message ? std::vector<std::string>{c.Message} : std::vector<std::string>{});
  }
  EXPECT_EQ(Value("LOOP"), "<none>");
}

TEST_F(MacroVariablesTest, FailedVarSetKeepsTheNewVariableAtZero) {
  // NEW doesn't exist yet, so it enters the table as 0 before the division is tried; 0 / 0 is
  // refused, yet the variable stays.
  EXPECT_FALSE(Run("$!VARSET |NEW| /= 0"));
  EXPECT_EQ(Value("NEW"), "0");
  EXPECT_EQ(ReportedErrors(Boxes), std::vector<std::string>{"Overflow or Underflow"});
}

TEST_F(MacroVariablesTest, RemoveVarClosesTheGap) {
  for (const char *name : {"A", "B", "C"})
    SetMacroVariable(name, name, true);
  EXPECT_TRUE(Run("$!REMOVEVAR |B|"));
  // A, B and C held slots 0 to 2; with B gone, C moves down to slot 1, so a slot number is no
  // lasting handle to a variable.
  EXPECT_EQ(NumMacroVariables(), 2);
  EXPECT_STREQ(GetMacroVariableName(1), "C");
  EXPECT_FALSE(Run("$!REMOVEVAR |B|"));
  EXPECT_EQ(ReportedErrors(Boxes), std::vector<std::string>{"Invalid or undefined Variable name"});
}

TEST_F(MacroVariablesTest, TableHoldsAtMost399Variables) {
  for (int i = 0; i < 399; ++i)
    ASSERT_TRUE(SetMacroVariable(("V" + std::to_string(i)).c_str(), "1", true));
  EXPECT_FALSE(Run("$!VARSET |ONEMORE| = 1"));
  EXPECT_EQ(ReportedErrors(Boxes), std::vector<std::string>{"Too Many Macro Variables"});
  EXPECT_TRUE(Run("$!VARSET |V5| = 2")); // existing ones still take values
}

TEST_F(MacroVariablesTest, LayoutVariablesAreRemovedTogether) {
  // LFBD, LFDSFN1 and LFDSRN12 are to go. LFDS lacks the ending of the numbered names, and MFBD
  // and XLFBD match only in part, so these three must survive in their old order.
  for (const char *name : {"LFBD", "LFDSFN1", "LFDSRN12", "LFDS", "MFBD", "XLFBD"})
    SetMacroVariable(name, "x", true);
  RemoveLayoutMacroVariables();
  std::vector<std::string> left;
  for (int32_t slot = 0; slot < NumMacroVariables(); ++slot)
    left.push_back(GetMacroVariableName(slot));
  EXPECT_EQ(left, (std::vector<std::string>{"LFDS", "MFBD", "XLFBD"}));
}

TEST_F(MacroVariablesTest, UserVariableHidesTheIntrinsicOne) {
  // Without a data set NUMZONES is 0, after its message.
  EXPECT_EQ(Expand("$!LOOP |NUMZONES|"), "!8 0");
  EXPECT_EQ(ReportedErrors(Boxes), std::vector<std::string>{"No Dataset Available"});
  SetMacroVariable("NUMZONES", "7", true);
  MessageRecorder boxes;
  EXPECT_EQ(Expand("$!LOOP |numzones|"), "!8 7");
  EXPECT_TRUE(boxes.Boxes.empty());
}

TEST_F(MacroVariablesTest, EnvironmentVariables) {
  setenv("ZYN_MACRO_TEST_DIR", "/data/runs", 1);
  EXPECT_EQ(Expand("$!VARSET |D| = '|$ZYN_MACRO_TEST_DIR|'"), "!11|D|'/data/runs'");
  EXPECT_EQ(Expand("$!VARSET |H| = '|$HOME|'"), std::string("!11|H|'") + std::getenv("HOME") + "'");
  unsetenv("ZYN_MACRO_TEST_DIR");
  EXPECT_EQ(Expand("$!VARSET |D| = |$ZYN_MACRO_TEST_DIR|"), "");
  EXPECT_EQ(ReportedErrors(Boxes),
            (std::vector<std::string>{"Undefined environment variable.",
                                      "Invalid or undefined macro variable."}));
}

TEST_F(MacroVariablesTest, UndefinedVariableInsideAStringStaysAsWritten) {
  // Within quotes an unknown name, or text with a blank that can't be a name, stays plain text and
  // reports nothing; the same |A| outside quotes is an error below.
  EXPECT_EQ(Expand("$!VARSET |T| = 'a|A|b'"), "!11|T|'a|A|b'");
  EXPECT_EQ(Expand("$!VARSET |T| = 'x|bad name|'"), "!11|T|'x|bad name|'");
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_EQ(Expand("$!VARSET |T| = |A|"), "");
  EXPECT_EQ(ReportedErrors(Boxes),
            (std::vector<std::string>{"Invalid macro variable \"A\"",
                                      "Invalid or undefined macro variable."}));
}

TEST_F(MacroVariablesTest, ParametersAreTheNamesOneToCount) {
  std::vector<std::string> values;
  std::vector<const char *> parameters;
  for (int i = 1; i <= 20; ++i)
    values.push_back("p" + std::to_string(i));
  // The pointers are taken in a second loop because values may move its strings while it grows,
  // which would leave earlier pointers dangling.
  for (const std::string &value : values)
    parameters.push_back(value.c_str());
  EXPECT_EQ(Expand("$!VARSET |X| = '|1| |20|'", parameters.data(), 20), "!11|X|'p1 p20'");
  for (const char *name : {"|0|", "|21|"}) {
    MessageRecorder boxes;
    std::string command = std::string("$!VARSET |X| = ") + name;
    EXPECT_EQ(Expand(command.c_str(), parameters.data(), 20), "") << name;
    EXPECT_EQ(boxes.Boxes.size(), 2u) << name;
  }
  // Without a running function no digits are parameters.
  EXPECT_EQ(Expand("$!VARSET |X| = '|1|'"), "!11|X|'|1|'");
}

TEST_F(MacroVariablesTest, ExpansionSpacingAndQuotes) {
  SetMacroVariable("N", "3", true);
  SetMacroVariable("F", "\"a.dat\" \"b.dat\"", true);
  SetMacroVariable("G", "'single'", true);
  struct Case {
    const char *Command;
    const char *Expanded;
  };
  // "|F|" would become a string that ends at the first inner quote, so its delimiters turn into
  // single quotes; for '|G|' they turn into double ones. GETVARNUMBYNAME keeps its target |N|,
  // while 'v|N|' becomes 'v3'.
  const Case cases[] = {
      // A value after a digit gets a blank so the tokens stay apart.
      {"$!LOOP |N|", "!8 3"},
      // A value that carries the string's own quotes switches them.
      {"$!READDATASET \"|F|\"", "$2'\"a.dat\" \"b.dat\"'"},
      {"$!READDATASET '|G|'", "$2\"'single'\""},
      // Not opened directly by the reference: left alone.
      {"$!READDATASET \"x|F|\"", "$2\"x\"a.dat\" \"b.dat\"\""},
      // The first reference of these commands names their target.
      {"$!VARSET |N| = |N|", "!11|N|=3"},
      {"$!GETVARNUMBYNAME |N| NAME = 'v|N|'", "$81|N|@604'v3'"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Expand(c.Command), c.Expanded) << c.Command;
}

TEST_F(MacroVariablesTest, ExpandedCommandIsLimitedTo12000Characters) {
  // The value alone is 12000 characters, so "!11|A|" and the quotes push the command past the
  // limit. With 11990 the parts around it add 6 + 2 = 8, giving 11998.
  SetMacroVariable("BIG", std::string(12000, 'x').c_str(), true);
  EXPECT_EQ(Expand("$!VARSET |A| = '|BIG|'"), "");
  EXPECT_EQ(ReportedErrors(Boxes),
            std::vector<std::string>{"Macro command too large after expanding macro variables."});
  SetMacroVariable("BIG", std::string(11990, 'x').c_str(), true);
  EXPECT_EQ(Expand("$!VARSET |A| = '|BIG|'").size(), 11990u + 8u);
}

TEST_F(MacroVariablesTest, ReferenceNames) {
  struct Case {
    const char *Text;
    bool WithFormat;
    bool Ok;
    const char *Name;
    const char *Format;
  };
  // Names come back in upper case without surrounding blanks, and a leading $ is kept. A format is
  // accepted only when the caller gives a buffer for it, so the same |A%5.1f| succeeds once and
  // fails once. Bytes above 127 pass unchanged.
  const Case cases[] = {
      {"|abc_1|", false, true, "ABC_1", ""},
      {"| $home |", false, true, "$HOME", ""},
      {"|A%5.1f|", true, true, "A", "%5.1f"},
      {"|A%5.1f|", false, false, "", ""},
      {"|A%12345678901|", true, false, "", ""},
      {"|$|", false, false, "", ""},
      {"||", false, false, "", ""},
      {"|a-b|", false, false, "", ""},
      {"|\xC0\xFF|", false, true, "\xC0\xFF", ""},
  };
  for (const Case &c : cases) {
    const char *cursor = c.Text;
    char name[MacroVarNameSize] = "";
    char format[MacroVarFormatSize] = "";
    EXPECT_EQ(ScanMacroVariableName(&cursor, name, c.WithFormat ? format : nullptr), c.Ok)
        << c.Text;
    if (c.Ok) {
      EXPECT_STREQ(name, c.Name);
      EXPECT_STREQ(format, c.Format);
      EXPECT_EQ(*cursor, '\0');
    } else {
      // After a refusal the cursor stands one past the opening bar, whatever was scanned. Both
      // sides are pointers, so EXPECT_EQ compares addresses, not text.
      EXPECT_EQ(cursor, c.Text + 1) << c.Text;
    }
  }
}

// ---- Intrinsic variables of a frame and its data set ---------------------------

class MacroVariablesIntrinsicTest : public MacroVariablesTest {
protected:
  // Builds two ordered zones of 3 x 2 x 1 = 6 points with three variables, which are numbered from
  // 0 here but from 1 in names such as MINV2.
  void SetUp() override {
    DataSet.reset(AllocDataSet("t", true));
    for (int v = 0; v < 3; ++v)
      AddVarToDataSet(DataSet.get(), v, "V", true);
    ZoneSpec_t block;
    block.IMax = 3;
    block.JMax = 2;
    block.KMax = 1;
    AddZoneToDataSet(DataSet.get(), 0, &block, true);
    AddZoneToDataSet(DataSet.get(), 1, &block, true);
    Values(0, 0, {0, 1, 2, 0, 1, 2});
    Values(0, 1, {5, 5, 5, 6, 6, 6});
    Values(0, 2, {-1, 0, 1, 2, 3, 4});
    Values(1, 0, {10, 11, 12, 10, 11, 12});
    Values(1, 1, {5, 5, 5, 6, 6, 6});
    Values(1, 2, {-7, 0, 0, 0, 0, 0});
    Frame.DataSet = DataSet.get();
    Frame.FrameMode = Frame_ThreeD;
    Frame.ThreeDAxis = {.XVar = 0, .YVar = 1, .ZVar = 2};
    Frame.GlobalContour.Var = 2;
    CurFrame = &Frame;
  }
  void TearDown() override {
    // Frame is a member of the fixture, so CurFrame is cleared before the base class resets the
    // frame core and before the frame itself goes away.
    CurFrame = nullptr;
    MacroVariablesTest::TearDown();
  }

  // Values are stored as floats; the small whole numbers used here survive that exactly, whereas
  // 0.1 would not come back the same.
  void Values(int32_t Zone, int32_t Var, const std::vector<double> &Values) {
    FieldData_pa values =
        AllocFieldData(static_cast<int32_t>(Values.size()), FieldDataType_Float, true);
    for (size_t i = 0; i < Values.size(); ++i)
      SetFieldDataValue(values, static_cast<int32_t>(i), Values[i]);
    SetFieldDataPtr(DataSet.get(), Zone, Var, values);
  }

  // The value of an intrinsic name, or the messages its lookup reported.
  std::string Lookup(const char *Name) {
    MessageRecorder boxes;
    char *value = nullptr;
    if (GetMacroVariableText(Name, &value, 1, nullptr, nullptr, 0, true)) {
      UniqueHeapString owned(value);
      return value;
    }
    // A failure comes back as "! " and its first message, so one table can hold values and errors
    // alike; front() relies on a failed lookup having reported something.
    return "! " + ReportedErrors(boxes).front();
  }

  UniqueDataSet DataSet;
  Frame_s Frame;
};

TEST_F(MacroVariablesIntrinsicTest, ValuesOfTheCurrentFrame) {
  AssignString(&EngineHomeDirectory, "/opt/zyn", false);
  const char *internal = "! Internal variable not defined";
  const char *axis = "! Axis variable not defined";
  struct Case {
    const char *Name;
    const char *Value;
  };
  // Minimum and maximum go over both zones: MAXX is 12 from the second, MAXZ 4 from the first, and
  // MINC -7 through the contour variable. MINV2 names the second variable, index 1, and is 5; with
  // three variables MAXV0 and MINV4 are out of range. MINB gets another message than the unknown
  // MINQ.
  const Case cases[] = {
      {"ZYNHOME", "/opt/zyn"},
      {"NUMFRAMES", "1"},
      {"NUMWIN", "1"},
      {"FRAMEMODE", "3"},
      {"IS3DV", "1"},
      {"OPSYS", "2"},
      {"NUMPLANES", "24"},
      {"COLORMAPDYNAMIC", "0"},
      {"NUMXYMAPS", "0"},
      {"NUMZONES", "2"},
      {"NUMVARS", "3"},
      {"MINX", "0"},
      {"MAXX", "12"},
      {"MAXZ", "4"},
      {"MINC", "-7"},
      {"MINU", axis},
      {"AXISMINX", axis},
      {"MINV2", "5"},
      {"MAXV2", "6"},
      {"MINV4", "! MINVnn or MAXVnn invalid.  Variable out of range or not enabled"},
      {"MAXV0", "! MINVnn or MAXVnn invalid.  Variable out of range or not enabled"},
      {"MINB", internal},
      {"MAXB", internal},
      {"MINVA", internal},
      {"MAXV1B", internal},
      {"MAXI", "3"},
      {"MAXJ", "2"},
      {"MAXK", "1"},
      {"LOOP", "! LOOP Value Undefined Outside of Loop"},
      {"MINQ", "! Invalid macro variable \"MINQ\""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(Lookup(c.Name), c.Value) << c.Name;
}

TEST_F(MacroVariablesIntrinsicTest, FrameModesAndMissingDataSet) {
  Frame.FrameMode = Frame_TwoD;
  // Index 1 becomes the X axis, so MAXX takes 6 from that variable and not the 12 of the 3D X
  // axis.
  Frame.TwoDAxis = {1, 0};
  EXPECT_EQ(Lookup("FRAMEMODE"), "2");
  EXPECT_EQ(Lookup("MAXX"), "6"); // the 2D X axis is variable 2
  Frame.FrameMode = Frame_XY;
  EXPECT_EQ(Lookup("FRAMEMODE"), "1");
  EXPECT_EQ(Lookup("MINX"), "! Axis variable not defined");
  Frame.FrameMode = Frame_Sketch;
  EXPECT_EQ(Lookup("FRAMEMODE"), "0");
  Frame.FrameMode = Frame_Empty;
  EXPECT_EQ(Lookup("FRAMEMODE"), "! Internal variable not defined");

  Frame.DataSet = nullptr;
  for (const char *name : {"NUMXYMAPS", "MINV1", "MAXI"})
    EXPECT_EQ(Lookup(name), "! No Dataset Available") << name;
}

TEST_F(MacroVariablesIntrinsicTest, MaxIndexNeedsAnOrderedFirstZone) {
  ZoneSpec_t triangles;
  triangles.Type = ZoneType_FETriangle;
  triangles.IMax = 3;
  triangles.JMax = 1;
  triangles.KMax = 3;
  // Slot 0 gets the triangles while slot 1 keeps its ordered zone, so the refusal shows that MAXI
  // goes by the first zone.
  AddZoneToDataSet(DataSet.get(), 0, &triangles, true);
  EXPECT_EQ(Lookup("MAXI"), "! First active zone must NOT be FE type when using MAXI,J, or K");
}

TEST_F(MacroVariablesIntrinsicTest, SourcesCanBeInstalled) {
  IntrinsicVariableSources_s sources;
  sources.NumFrames = [] { return 4; };
  // Returning false means that the axis has no range: Z is undefined below although Min and Max
  // are filled in for it.
  sources.AxisRange = [](const Frame_s *, char Axis, double *Min, double *Max) {
    *Min = Axis == 'Y' ? -2 : 0;
    *Max = 8;
    return Axis != 'Z';
  };
  // The old sources are kept and put back at the end; the checks between use EXPECT, so a failed
  // one still gets there.
  IntrinsicVariableSources_s old = InstallIntrinsicVariableSources(sources);
  EXPECT_EQ(Lookup("NUMFRAMES"), "4");
  EXPECT_EQ(Lookup("AXISMINY"), "-2");
  EXPECT_EQ(Lookup("AXISMAXY"), "8");
  EXPECT_EQ(Lookup("AXISMAXZ"), "! Axis variable not defined");
  EXPECT_EQ(Lookup("NUMPLANES"), "24"); // members left empty keep their stand-ins
  InstallIntrinsicVariableSources(old);
}

} // namespace
