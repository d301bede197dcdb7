// The macro loader: the main list and function bodies with their numbers
// and lines, nested includes and their limits, macro-function definitions
// and redefinitions, quick-macro and configuration files, and the failures
// that stop a load.
#include "engine/macro/MacroLoader.h"

#include "MacroTestSupport.h"
#include "MessageRecorder.h"
#include "TestSupport.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using macrotest::ReportedSummaries;

// Loads small macro files written to a scratch directory and checks the lists the loader leaves in
// global state: the main commands, the macro functions and the panel titles. Most tests go through
// the fixture's Load and then compare a text listing of the nodes, or the reported messages with
// the line each one names. Those globals outlive a load, and some, such as retained functions,
// outlive the next one too, so the fixture clears them after every test. Commands are compared in
// compressed form, where a keyword is a prefix and a number, as "$0" for REDRAW.
std::string Write(const std::string &Name, const std::string &Text) {
  return testsupport::WriteFile(testsupport::ScratchPath(Name), Text);
}

// "number:line:text" of every command of a list.
std::vector<std::string> Listing(const MacroCommandNode_s *First) {
  std::vector<std::string> lines;
  // Walks with plain pointers and leaves ownership with the Next links, so a listing does not
  // disturb the list.
  for (const MacroCommandNode_s *node = First; node; node = node->Next.get())
    lines.push_back(std::to_string(node->CommandNumber) + ":" + std::to_string(node->LineNumber) +
                    ":" + node->Text.get());
  return lines;
}

// Keeps list order, which is the order of definition; the redefinition test depends on that.
std::vector<std::string> FunctionNames() {
  std::vector<std::string> names;
  for (const MacroFunction_s *function = MacroFunctions.get(); function;
       function = function->Next.get())
    names.push_back(function->Name ? function->Name.get() : "<none>");
  return names;
}

// The loader and its settings are global, so each test has to hand them back in their initial
// state.
class MacroLoaderTest : public ::testing::Test {
protected:
  void TearDown() override {
    // True also removes retained functions, which would otherwise turn up in the lists of later
    // tests.
    FreeMacroFunctions(true);
    FreeMacroPanelTitles();
    ClearMacroVariables();
    ResetMacroInterpreter();
    // The quick-macro test installs a handler that refers to one of its local variables, so it
    // must not stay installed for a later test.
    InstallMacroActionDispatcher(nullptr);
    // Left on, this would make later loads refuse function definitions.
    MacroConfigFileMode = false;
    LastMacroLoadFailed = false;
  }

  // Overwrites the same main.mcr each time, so only the text of the latest call is on disk.
  bool Load(const std::string &Text, bool Redefine = true, bool Quick = false) {
    return LoadMacroFile(Write("main.mcr", Text).c_str(), Redefine, Quick);
  }

  // Collects the messages of the whole test. Tests that loop over failing loads create a recorder
  // for each case, so that one case's messages are not counted for the next.
  MessageRecorder Boxes;
};

TEST_F(MacroLoaderTest, MainListAndFunctionBodies) {
  ASSERT_TRUE(Load("#!MC 750\n"
                   "# comment\n"
                   "$!VARSET |A| = 1\n"
                   "$!MACROFUNCTION NAME = \"Fn\" MNEMONIC = \"x\"\n"
                   "  $!VARSET |B| = 2\n"
                   "\n"
                   "  $!REDRAW\n"
                   "$!ENDMACROFUNCTION\n"
                   "$!LOOP 2\n"
                   "$!ENDLOOP\n"));
  EXPECT_TRUE(Boxes.Boxes.empty());
  EXPECT_FALSE(LastMacroLoadFailed);
  EXPECT_EQ(Listing(MainMacroCommands.get()),
            (std::vector<std::string>{"1:1:!11|A|=1", "2:8:!8 2", "3:9:!3"}));
  ASSERT_EQ(FunctionNames(), std::vector<std::string>{"Fn"});
  // Spelled differently from the definition because function names are found without regard to
  // case.
  const MacroFunction_s *function = FindMacroFunction("fN");
  ASSERT_NE(function, nullptr);
  EXPECT_EQ(function->Mnemonic, 'x');
  EXPECT_FALSE(function->Retain);
  EXPECT_FALSE(function->ShowInMacroPanel);
  EXPECT_EQ(Listing(function->Commands.get()),
            (std::vector<std::string>{"1:4:!11|B|=2", "2:6:$0"}));
  EXPECT_EQ(MainMacroCommands->Next->Previous, MainMacroCommands.get());
  EXPECT_EQ(CurrentMacroCallLevel, 0);
}

TEST_F(MacroLoaderTest, RawDataGoesWithItsCommand) {
  ASSERT_TRUE(Load("#!MC 750\n"
                   "$!CONTOURLEVELS NEW\n"
                   "  RAWDATA\n"
                   "2\n"
                   "1.5\n"
                   "2.5\n"
                   "$!REDRAW\n"));
  ASSERT_TRUE(MainMacroCommands);
  const RawDataBlock_s *block = MainMacroCommands->RawData.get();
  ASSERT_NE(block, nullptr);
  // The first raw line is the count, 2, and not a level; the levels follow it, so index 1 holds
  // 2.5.
  EXPECT_EQ(block->Count, 2);
  EXPECT_EQ(block->Data.ContourLevels[1], 2.5);
  // The raw data lines are used up by their command but still counted: REDRAW is on the seventh
  // line of the text, the sixth after the header.
  EXPECT_EQ(MainMacroCommands->Next->LineNumber, 6);
}

TEST_F(MacroLoaderTest, IncludedFilesEndingInIncludes) {
  const std::string c = Write("c.mcr", "#!MC 750\n$!VARSET |C| = 3\n");
  Write("b.mcr", "#!MC 750\n\n$!VARSET |B| = 2\n$!INCLUDEMACRO \"" + c + "\"\n");
  // Has to be set before the load, because the variable in an include name is replaced while the
  // file is being read.
  SetMacroVariable("DIR", testsupport::ScratchDir().c_str(), true);
  ASSERT_TRUE(Load("#!MC 750\n"
                   "$!VARSET |A| = 1\n"
                   "$!INCLUDEMACRO \"|DIR|/b.mcr\"\n"
                   "$!VARSET |D| = 4\n"));
  // The streamed text is evaluated only when the check fails, and then there is at least one box,
  // so front() has an element to return.
  EXPECT_TRUE(Boxes.Boxes.empty()) << Boxes.Boxes.front().Text;
  // Each file counts its own lines; a file's first command is on line 1.
  EXPECT_EQ(
      Listing(MainMacroCommands.get()),
      (std::vector<std::string>{"1:1:!11|A|=1", "2:1:!11|B|=2", "3:1:!11|C|=3", "4:3:!11|D|=4"}));
}

// Covers a file that opens but does not fit, one that cannot be opened, a chain that is too deep,
// and a name that is not a string.
TEST_F(MacroLoaderTest, IncludeFailures) {
  Write("v700.mcr", "#!MC 700\n$!VARSET |A| = 1\n");
  Write("plain.txt", "not a macro\n");
  // Six nested includes: the main file and five below it may be open.
  for (int i = 1; i <= 6; ++i)
    Write("n" + std::to_string(i) + ".mcr",
          "#!MC 750\n$!VARSET |X| = 1\n$!INCLUDEMACRO \"" +
              testsupport::ScratchPath("n" + std::to_string(i + 1)) + ".mcr\"\n");
  // Exists so that the depth limit is the only thing that can stop the chain; if it did not hold,
  // this load would succeed and the test would notice.
  Write("n7.mcr", "#!MC 750\n$!VARSET |Y| = 1\n");
  struct Case {
    std::string Include;
    std::string Message;
  };
  const Case cases[] = {
      {testsupport::ScratchPath("v700.mcr"),
       "(PreProcessor): INCLUDEMACRO file has invalid header or is not the same version as it's "
       "parent@1"},
      {testsupport::ScratchPath("plain.txt"),
       "(PreProcessor): INCLUDEMACRO file has invalid header or is not the same version as it's "
       "parent@1"},
      {testsupport::ScratchPath("missing.mcr"),
       "(PreProcessor): Cannot open File in INCLUDEMACRO Command@2"},
      {testsupport::ScratchPath("n1.mcr"), "(PreProcessor): Too Many Nested Includes@2"},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    EXPECT_FALSE(Load("#!MC 750\n$!VARSET |A| = 1\n$!INCLUDEMACRO \"" + c.Include + "\"\n"))
        << c.Include;
    EXPECT_EQ(ReportedSummaries(boxes), std::vector<std::string>{c.Message}) << c.Include;
    EXPECT_TRUE(LastMacroLoadFailed);
  }
  MessageRecorder boxes;
  EXPECT_FALSE(Load("#!MC 750\n$!INCLUDEMACRO 12\n"));
  EXPECT_EQ(ReportedSummaries(boxes),
            std::vector<std::string>{"(PreProcessor): Invalid Filename in INCLUDEMACRO Command@1"});
}

TEST_F(MacroLoaderTest, FiveNestedIncludesLoad) {
  // main -> n1 -> n2 -> n3 -> n4 -> last: five files below the main file.
  for (int i = 1; i <= 4; ++i)
    Write("n" + std::to_string(i) + ".mcr",
          "#!MC 750\n$!INCLUDEMACRO \"" +
              testsupport::ScratchPath(i < 4 ? "n" + std::to_string(i + 1) + ".mcr" : "last.mcr") +
              "\"\n");
  Write("last.mcr", "#!MC 750\n$!VARSET |Z| = 1\n");
  EXPECT_TRUE(Load("#!MC 750\n$!INCLUDEMACRO \"" + testsupport::ScratchPath("n1.mcr") + "\"\n"));
  // The include commands leave no nodes behind, so the VARSET at the bottom of the chain is
  // command 1.
  EXPECT_EQ(Listing(MainMacroCommands.get()), std::vector<std::string>{"1:1:!11|Z|=1"});
}

TEST_F(MacroLoaderTest, DefinitionErrors) {
  struct Case {
    const char *Text;
    const char *Message;
  };
  // The third case fails with a definition still open, and the fourth then expects
  // ENDMACROFUNCTION to be refused. An open definition must therefore not carry over from a failed
  // load to the next.
  const Case cases[] = {
      {"$!MACROFUNCTION\n", "Missing macro function name@1"},
      {"$!MACROFUNCTION NAME = \"a\" ANGLE = 3\n",
       "Invalid option \"ANGLE\"\nfor command: \"MACROFUNCTION\"@1"},
      {"$!MACROFUNCTION NAME = \"a\"\n$!MACROFUNCTION NAME = \"b\"\n",
       "(PreProcessor): Cannot Nest Macro Function Definitions@2"},
      {"$!REDRAW\n$!ENDMACROFUNCTION\n",
       "(PreProcessor): ENDMACROFUNCTION Encountered Before MACROFUNCTION@2"},
      {"$!REDRAW\n$!FOO\n", "(PreProcessor): Unknown major command.@2"},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    EXPECT_FALSE(Load(std::string("#!MC 750\n") + c.Text)) << c.Text;
    EXPECT_EQ(ReportedSummaries(boxes), std::vector<std::string>{c.Message}) << c.Text;
  }
}

TEST_F(MacroLoaderTest, DefinitionOpenAtTheEndTakesTheRest) {
  // No ENDMACROFUNCTION is needed at the end of the file. REDRAW goes into the body of the open
  // function, and the main list stays empty.
  ASSERT_TRUE(Load("#!MC 750\n$!MACROFUNCTION NAME = \"open\" RETAIN = YES\n$!REDRAW\n"));
  ASSERT_NE(FindMacroFunction("OPEN"), nullptr);
  EXPECT_TRUE(FindMacroFunction("OPEN")->Retain);
  EXPECT_EQ(Listing(FindMacroFunction("open")->Commands.get()), std::vector<std::string>{"1:2:$0"});
  EXPECT_FALSE(MainMacroCommands);
}

TEST_F(MacroLoaderTest, Redefinitions) {
  // "Twice" and "TWICE" count as one name, while a name of a single blank may be defined any
  // number of times.
  const std::string text = "#!MC 750\n"
                           "$!MACROFUNCTION NAME = \"Twice\"\n$!REDRAW\n$!ENDMACROFUNCTION\n"
                           "$!MACROFUNCTION NAME = \" \"\n$!ENDMACROFUNCTION\n"
                           "$!MACROFUNCTION NAME = \" \"\n$!ENDMACROFUNCTION\n"
                           "$!MACROFUNCTION NAME = \"TWICE\"\n$!REDRAWALL\n$!ENDMACROFUNCTION\n";
  ASSERT_TRUE(Load(text, true));
  // With redefinition on, the earlier function is removed and the new one goes to the end of the
  // list, with a warning.
  EXPECT_EQ(FunctionNames(), (std::vector<std::string>{" ", " ", "TWICE"}));
  ASSERT_EQ(Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Boxes.Boxes[0].Kind, MessageBox_Warning);
  EXPECT_EQ(Boxes.Boxes[0].Text, "Macro Function named \"TWICE\" has been redefined\n");

  ASSERT_TRUE(Load(text, false));
  // With redefinition off, both stay. The functions of the first load are gone, since none was
  // retained, so only the four from this load are listed.
  EXPECT_EQ(FunctionNames(), (std::vector<std::string>{"Twice", " ", " ", "TWICE"}));
  EXPECT_EQ(Listing(FindMacroFunction("twice")->Commands.get()),
            std::vector<std::string>{"1:2:$0"});
}

TEST_F(MacroLoaderTest, QuickMacroFile) {
  std::vector<std::string> titles;
  InstallMacroActionDispatcher([&](const char **Cursor, int32_t, const char *, int32_t Action,
                                   RawData_pa, Boolean_t, int32_t) {
    // Records the action number followed by the rest of the command, which shows that the title is
    // carried out during the load and that |T| has already been replaced by Tools.
    titles.push_back(std::to_string(Action) + *Cursor);
    return true;
  });
  SetMacroVariable("T", "Tools", true);
  ASSERT_TRUE(Load("#!MC 750\n"
                   "$!ADDMACROPANELTITLE \"|T|\"\n"
                   "$!MACROFUNCTION NAME = \"Quick\" SHOWINMACROPANEL = NO\n$!REDRAW\n"
                   "$!ENDMACROFUNCTION\n",
                   true, true));
  EXPECT_EQ(titles, std::vector<std::string>{"76\"Tools\""});
  const MacroFunction_s *quick = FindMacroFunction("Quick");
  ASSERT_NE(quick, nullptr);
  // The definition has no RETAIN option: the quick mode sets it. In an ordinary file the same
  // definition would give false, as the first test shows.
  EXPECT_TRUE(quick->Retain);
  EXPECT_FALSE(quick->ShowInMacroPanel);

  // A retained function survives the next load; the others do not.
  ASSERT_TRUE(Load("#!MC 750\n$!MACROFUNCTION NAME = \"Plain\"\n$!ENDMACROFUNCTION\n"));
  ASSERT_TRUE(Load("#!MC 750\n$!REDRAW\n"));
  EXPECT_EQ(FunctionNames(), std::vector<std::string>{"Quick"});

  // The same text loaded without trouble just above; only the quick flag makes a command outside a
  // definition an error.
  EXPECT_FALSE(Load("#!MC 750\n$!REDRAW\n", true, true));
  EXPECT_EQ(ReportedSummaries(Boxes),
            std::vector<std::string>{"(PreProcessor): Only macro function definitions or macro "
                                     "panel title assignments are allowed in Quick Macro file@1"});
  // Quick has survived every load so far, and only the true argument removes it.
  FreeMacroFunctions(true);
  EXPECT_FALSE(MacroFunctions);
}

TEST_F(MacroLoaderTest, ConfigurationFileRefusesFunctions) {
  MacroConfigFileMode = true;
  EXPECT_FALSE(Load("#!MC 750\n$!PAPER BACKGROUNDCOLOR = RED\n$!MACROFUNCTION NAME = \"f\"\n"));
  EXPECT_EQ(
      ReportedSummaries(Boxes),
      std::vector<std::string>{"(PreProcessor): Only SetValue macro commands are allowed in the "
                               "configuration file@2"});
  EXPECT_TRUE(LastMacroLoadFailed);
}

TEST_F(MacroLoaderTest, FilesThatCannotBeRead) {
  EXPECT_FALSE(Load("#!MC 699\n$!REDRAW\n"));
  EXPECT_FALSE(LoadMacroFile(testsupport::ScratchPath("none.mcr").c_str(), true, false));
  // Neither message names a line, as both loads fail before a command is read.
  EXPECT_EQ(ReportedSummaries(Boxes),
            (std::vector<std::string>{"Invalid Macro file header",
                                      "Cannot Find: " + testsupport::ScratchPath("none.mcr")}));
  EXPECT_TRUE(LastMacroLoadFailed);
}

TEST_F(MacroLoaderTest, PanelTitles) {
  // An empty title list is a null pointer and not a list of length zero. The first append creates
  // the list, and freeing it sets the pointer back to null, so it can be filled again.
  EXPECT_EQ(MacroPanelTitles, nullptr);
  EXPECT_TRUE(AppendMacroPanelTitle("One"));
  EXPECT_TRUE(AppendMacroPanelTitle("Two"));
  EXPECT_EQ(StringListCount(MacroPanelTitles), 2);
  FreeMacroPanelTitles();
  EXPECT_EQ(MacroPanelTitles, nullptr);
}

} // namespace
