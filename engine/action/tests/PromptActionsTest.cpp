// Prompts into macro variables and the add-on commands: what reaches the
// dialogs and the add-on interface, the parsers' messages and the recorded
// commands.
#include "engine/action/PromptActions.h"

#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/ActionServices.h"
#include "engine/action/MacroRecord.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/MacroVariables.h"
#include "engine/macro/SetValueInterface.h"
#include "engine/settings/StyleCore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Errors = std::vector<std::string>;

class PromptActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    InitFactoryGlobalStyle();
    InstallMacroCommandExpander();
    InstallActionLayer();
    ActionServices_s services;
    // Fills Text even when it returns false, so a cancelled prompt shows whether the caller
    // ignores the text. EnterOk is read at the time of the call, and a test can change it between
    // commands.
    services.EnterString = [this](const char *Instructions, std::string *Text) {
      Asked.push_back(Instructions);
      *Text = "typed";
      return EnterOk;
    };
    // A null default or filter is logged as "-", which keeps it apart from an empty string. The
    // name handed back is empty but the call succeeds.
    services.GetFileName = [this](const char *Title, const char *Default, const char *Filter,
                                  std::string *Name) {
      Asked.push_back(std::string(Title) + "|" + (Default ? Default : "-") + "|" +
                      (Filter ? Filter : "-"));
      Name->clear();
      return true;
    };
    services.LoadAndInitAddOn = [this](const char *Library, const char *Init, int32_t Style) {
      Asked.push_back(std::string(Library) + "|" + (Init ? Init : "-") + "|" +
                      std::to_string(Style));
      return true;
    };
    services.DispatchAddOnMacroCommand = [this](const char *Id, const char *Command, int32_t,
                                                const char *) {
      Asked.push_back(std::string(Id) + "|" + Command);
      return true;
    };
    InstallActionServices(services);
    Path = testing::TempDir() + "prompts.mcr";
  }
  void TearDown() override {
    ResetMacroRecording();
    InstallMacroActionDispatcher({});
    // The services hold a pointer to this fixture and must be dropped before it is destroyed.
    InstallActionServices({});
    ClearMacroVariables();
    BatchModeFlag = false;
    ProcessingRestrictedFile = false;
    ResetStyleCore();
  }

  Errors Run(const std::string &Text, Boolean_t Expected) {
    EXPECT_EQ(ExecuteMacroCommandString(Text.c_str()), Expected) << Text;
    Errors errors;
    // Cuts off the trailer that names the failing command. A text without it, such as the question
    // "Are You Sure?", is kept whole, because find then returns npos and substr takes everything.
    for (const RecordedBox &box : Recorder.Boxes)
      errors.push_back(box.Text.substr(0, box.Text.find("\n\nError occurred in $! command")));
    // Emptied so that the next Run returns only its own messages.
    Recorder.Boxes.clear();
    return errors;
  }

  std::string Variable(const char *Name) {
    char *value = nullptr;
    if (!GetMacroVariableValue(Name, &value))
      return "<none>";
    std::string text = value;
    std::free(value);
    return text;
  }

  std::string Recorded() {
    std::stringstream text;
    text << std::ifstream(Path).rdbuf();
    const std::string all = text.str();
    const std::string header = "#!MC 750\n";
    // Drops the header only where it really opens the text; otherwise the whole text is returned
    // and the comparison shows the difference.
    return all.compare(0, header.size(), header) == 0 ? all.substr(header.size()) : all;
  }

  MessageRecorder Recorder;
  std::vector<std::string> Asked;
  Boolean_t EnterOk = true;
  std::string Path;
};

TEST_F(PromptActionsTest, PromptsFillTheirVariableAndAreRecorded) {
  ASSERT_TRUE(StartMacroRecording(Path.c_str()));
  // The macro text holds a backslash and an n. The dialog receives a real line break, and
  // recording turns it back into the two characters.
  EXPECT_EQ(Run("$!PROMPTFORTEXTSTRING |T| INSTRUCTIONS = 'Well\\nname'", true), Errors{});
  EXPECT_EQ(Run("$!GETUSERINPUT |U|", true), Errors{});
  // The answer has to be set before the command asks. The question itself comes back from Run,
  // which returns the text of any box.
  Recorder.Answer({false});
  EXPECT_EQ(Run("$!PROMPTFORYESNO |Q|", true), Errors{"Are You Sure?"});
  EXPECT_EQ(Run("$!PROMPTFORFILENAME |F| FILEFILTER = '*.plt'", true), Errors{});
  // A cancelled prompt fails without a message, leaves |C| unset and is not recorded.
  EnterOk = false;
  EXPECT_EQ(Run("$!PROMPTFORTEXTSTRING |C|", false), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  // Four entries for five prompts: the yes/no question goes to a message box and not to these
  // services. The file prompt shows the title used when the command names none.
  EXPECT_EQ(Asked, (std::vector<std::string>{"Well\nname", "", "Select File|-|*.plt", ""}));
  EXPECT_EQ(Variable("T"), "typed");
  EXPECT_EQ(Variable("U"), "typed");
  EXPECT_EQ(Variable("Q"), "NO");
  EXPECT_EQ(Variable("F"), "");
  EXPECT_EQ(Variable("C"), "<none>");
  // GETUSERINPUT is recorded as PROMPTFORTEXTSTRING, and the file prompt's title is written out
  // although the command left it out.
  EXPECT_EQ(Recorded(), "$!PROMPTFORTEXTSTRING |T|\n  INSTRUCTIONS = 'Well\\nname'\n"
                        "$!PROMPTFORTEXTSTRING |U|\n"
                        "$!PROMPTFORYESNO |Q|\n"
                        "$!PROMPTFORFILENAME |F|\n  DIALOGTITLE = 'Select File'\n"
                        "  FILEFILTER = '*.plt'\n");
}

TEST_F(PromptActionsTest, PromptsAreRefusedInBatchModeAndRestrictedFiles) {
  BatchModeFlag = true;
  EXPECT_EQ(Run("$!PROMPTFORYESNO |Q|", false),
            Errors{"User prompting not allowed while Zynaris is in batch mode or when graphics "
                   "are suspended."});
  // Switched off again so that the next message comes from the option check and not from batch
  // mode.
  BatchModeFlag = false;
  EXPECT_EQ(Run("$!PROMPTFORTEXTSTRING |T| TEXT = 'x'", false),
            Errors{"Invalid option \"TEXT\"\nfor command: \"PROMPTFORTEXTSTRING\""});
  ProcessingRestrictedFile = true;
  EXPECT_EQ(Run("$!PROMPTFORFILENAME |F|", false),
            Errors{"$!PROMPTFORFILENAME is not allowed in this type of macro file"});
  EXPECT_EQ(Run("$!LOADADDON 'lib'", false),
            Errors{"$!LOADADDON is not allowed in this type of macro file"});
  EXPECT_TRUE(Asked.empty());
}

TEST_F(PromptActionsTest, AddOnCommandsReachTheAddOnInterface) {
  ASSERT_TRUE(StartMacroRecording(Path.c_str()));
  EXPECT_EQ(Run("$!LOADADDON 'wells' INITFUNCTION = 'InitWells'", true), Errors{});
  EXPECT_EQ(Run("$!LOADADDON ''", false), Errors{"Invalid Library Name"});
  // A repeated option is an error; the second value does not replace the first.
  EXPECT_EQ(Run("$!LOADADDON 'a' INITFUNCTION = 'x' INITFUNCTION = 'y'", false),
            Errors{"Init Function already specified"});
  EXPECT_EQ(Run("$!ADDONCOMMAND ADDONID = 'wells'", false),
            Errors{"Must supply ADDONID and COMMAND options."});
  EXPECT_EQ(Run("$!ADDONCOMMAND ADDONID = 'a' ADDONID = 'b'", false),
            Errors{"ADDONID specified twice"});
  ASSERT_TRUE(EndMacroRecording(false));
  const std::string macro = testing::TempDir() + "addon.mcr";
  // Run from a file so that lines of raw data can follow the command.
  std::ofstream(macro) << "#!MC 750\n$!ADDONCOMMAND ADDONID = 'wells' COMMAND = 'pump'\n"
                          "RAWDATA\nrate 5\n";
  EXPECT_TRUE(ProcessMacroFile(macro.c_str(), false));
  // The raw data is joined to the command text after a space and a line break, without its last
  // line break. The 1 is the style passed when the command gives none, and it is recorded as
  // V7STANDARD.
  EXPECT_EQ(Asked, (std::vector<std::string>{"wells|InitWells|1", "wells|pump \nrate 5"}));
  // The refused commands leave no trace, and the add-on command ran after recording had ended.
  EXPECT_EQ(Recorded(), "$!LOADADDON  \"wells\" \n  INITFUNCTION = 'InitWells'\n"
                        "  ADDONSTYLE = V7STANDARD\n");
  // The same library loaded at the start of the test, so the refusal now comes from the empty
  // services.
  InstallActionServices({});
  EXPECT_EQ(Run("$!LOADADDON 'wells'", false), Errors{"Action command not available yet."});
}

} // namespace
