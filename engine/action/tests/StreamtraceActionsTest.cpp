// $!STREAMTRACE: the parser's messages, the stream lists it changes, and a
// recorded session that replays to the same streams.
#include "engine/action/StreamtraceActions.h"

#include "ActionTestFixture.h"
#include "MessageRecorder.h"
#include "engine/action/ActionDispatch.h"
#include "engine/action/MacroRecord.h"
#include "engine/frame/FrameStack.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroExpander.h"
#include "engine/macro/MacroInterpreter.h"
#include "engine/macro/tests/MacroTestSupport.h"
#include "engine/settings/StyleCore.h"
#include "engine/templates/FrameTemplates.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Errors = std::vector<std::string>;

using testsupport::ReadFile;

// Drives $!STREAMTRACE commands through the macro interpreter and checks the messages, the current
// frame's streams and the text that recording leaves behind. SetUp gives each test the factory
// style and one new frame, and Streams() looks up that frame's lists again at each call. The
// recording tests run commands between StartMacroRecording and EndMacroRecording, then read the
// file back, and one replays it. Recording, the streams and the restricted-file flag are shared
// state, so TearDown puts them back before the actions stop.
class StreamtraceActionsTest : public ActionTest {
protected:
  void SetUp() override {
    // A fatal failure inside StartActions would by itself return from that helper alone; the
    // wrapper ends SetUp as well.
    ASSERT_NO_FATAL_FAILURE(StartActions());
    GlobalStyle = FactoryGlobalStyle;
    InstallFrameCoreAccess();
    ASSERT_TRUE(CreateNewFrame(nullptr, false));
    MakeDir("streamtraceactions/");
  }
  void TearDown() override {
    // A failed ASSERT leaves a test early but TearDown still runs, so a recording still open, or a
    // restricted flag still set, ends here and does not reach the next test.
    ResetMacroRecording();
    ResetStreamtraces();
    ProcessingRestrictedFile = false;
    StopActions();
  }

  FrameStreams_s &Streams() { return GetFrameStreams(CurFrame); }
};

TEST_F(StreamtraceActionsTest, ParserRefusesBadCommands) {
  // Both 0 and 32768 are refused, so the limits of NUMPTS lie within 1 to 32767. X is an option
  // only inside STARTPOS and DIRECTION only outside it. The DELETERANGE case relies on the new
  // frame having no streams yet.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"$!STREAMTRACE", "Invalid mandatory Action Command option."},
      {"$!STREAMTRACE ADD NUMPTS = 0", "NumPts parameter out of range"},
      {"$!STREAMTRACE ADD NUMPTS = 32768", "NumPts parameter out of range"},
      {"$!STREAMTRACE ADD X = 1", "Invalid option \"X\"\nfor command: \"STREAMTRACE\""},
      {"$!STREAMTRACE ADD STARTPOS {X = 1 DIRECTION = BOTH}",
       "Invalid option \"DIRECTION\"\nfor command: \"STREAMTRACE\""},
      {"$!STREAMTRACE SETTERMINATIONLINE", "\"RAWDATA\" missing from STREAMTRACE Command."},
      {"$!STREAMTRACE DELETERANGE RANGESTART = 1 RANGEEND = 1",
       "Attempt to delete Invalid Stream Number"},
      {"$!STREAMTRACE RESETDELTATIME", "Vector field is zero.  Cannot do this operation"},
  };
  for (const auto &[command, message] : cases)
    EXPECT_EQ(Run(command, false), Errors{message}) << command;
  // A refused command must add nothing, even where part of it was good: X = 1 stands ahead of the
  // bad DIRECTION.
  EXPECT_TRUE(Streams().TwoD.empty());
  EXPECT_TRUE(Streams().ThreeD.empty());
}

TEST_F(StreamtraceActionsTest, CommandsChangeTheListOfTheFrameKind) {
  EXPECT_EQ(Run("$!STREAMTRACE ADD STREAMTYPE = TWODLINE DIRECTION = REVERSE "
                "STARTPOS { X = 2 Y = 3 }",
                true),
            Errors{});
  ASSERT_EQ(Streams().TwoD.size(), 1u);
  const StreamtracePosition &p = Streams().TwoD[0];
  EXPECT_EQ(p.Type, Stream_TwoDLine);
  EXPECT_EQ(p.Direction, StreamDir_Backward);
  EXPECT_EQ(p.X, 2);
  EXPECT_EQ(p.Y, 3);
  EXPECT_EQ(p.X2, 1) << "the alternate position stays the default's";

  // A rake of three from the start to the alternate position.
  EXPECT_EQ(Run("$!STREAMTRACE ADD NUMPTS = 3 STARTPOS { X = 0 Y = 0 } "
                "ALTSTARTPOS { X = 4 Y = 8 }",
                true),
            Errors{});
  // One stream was there and the rake adds three: (0, 0), (2, 4) and (4, 8). The step is the
  // distance divided by NUMPTS - 1, here 4 / 2 and 8 / 2, so both ends belong to the rake.
  ASSERT_EQ(Streams().TwoD.size(), 4u);
  EXPECT_EQ(Streams().TwoD[2].X, 2);
  EXPECT_EQ(Streams().TwoD[2].Y, 4);
  EXPECT_EQ(Streams().TwoD[3].X, 4);

  // Stream numbers count from one and both ends are included: 2 to 3 removes indexes 1 and 2, and
  // the rake's last point moves down to index 1.
  EXPECT_EQ(Run("$!STREAMTRACE DELETERANGE RANGESTART = 2 RANGEEND = 3", true), Errors{});
  ASSERT_EQ(Streams().TwoD.size(), 2u);
  EXPECT_EQ(Streams().TwoD[1].X, 4);
  EXPECT_EQ(Run("$!STREAMTRACE DELETEALL", true), Errors{});
  EXPECT_TRUE(Streams().TwoD.empty());
}

TEST_F(StreamtraceActionsTest, RecordedSessionReplaysToTheSameStreams) {
  const std::string macro = Dir + "session.mcr";
  // The unnamed stream closes at the end of the statement, so the file is complete before RunFile
  // reads it. The session makes 1 + 3 streams and deletes number 3, the middle of the rake, which
  // leaves three.
  std::ofstream(macro) << "#!MC 750\n"
                          "$!STREAMTRACE ADD STREAMTYPE = TWODLINE DIRECTION = BOTH\n"
                          "  STARTPOS { X = 0.25 Y = 0.5 }\n"
                          "$!STREAMTRACE ADD NUMPTS = 3 ALTSTARTPOS { X = 2 Y = 2 }\n"
                          "$!STREAMTRACE DELETERANGE RANGESTART = 3 RANGEEND = 3\n"
                          "$!STREAMTRACE SETTERMINATIONLINE\nRAWDATA\n2\n0 1\n1 1.5\n";
  const std::string record = Dir + "record.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  EXPECT_EQ(RunFile(macro, true), Errors{});
  ASSERT_TRUE(EndMacroRecording(false));
  const auto streams = StreamFields(Streams().TwoD);
  ASSERT_EQ(streams.size(), 3u);
  const std::string text = ReadFile(record);
  // The second ADD is recorded with a STREAMTYPE that the session did not give, while its missing
  // STARTPOS stays missing.
  EXPECT_NE(text.find("$!STREAMTRACE ADD\n  STREAMTYPE = TWODLINE\n  DIRECTION = BOTH\n"
                      "  STARTPOS\n    {\n    X = 0.25\n    Y = 0.5\n    }\n"
                      "$!STREAMTRACE ADD\n  NUMPTS = 3\n  STREAMTYPE = TWODLINE\n"
                      "  ALTSTARTPOS\n    {\n    X = 2\n    Y = 2\n    }\n"
                      "$!STREAMTRACE DELETERANGE\n  RANGESTART = 3\n  RANGEEND = 3\n"
                      "$!STREAMTRACE SETTERMINATIONLINE\n  RAWDATA\n2\n0 1\n1 1.5\n"),
            std::string::npos)
      << text;

  // The list is emptied first, so the streams compared below can come only from the replay.
  EXPECT_EQ(Run("$!STREAMTRACE DELETEALL", true), Errors{});
  EXPECT_EQ(RunFile(record, true), Errors{});
  EXPECT_EQ(StreamFields(Streams().TwoD), streams);
  ASSERT_EQ(Streams().TermLine.size(), 2u);
  EXPECT_EQ(Streams().TermLine[1].Y, 1.5);
}

TEST_F(StreamtraceActionsTest, StreamsFromARestrictedFileAreNotRecorded) {
  const std::string record = Dir + "restricted.mcr";
  ASSERT_TRUE(StartMacroRecording(record.c_str()));
  ProcessingRestrictedFile = true;
  EXPECT_EQ(Run("$!STREAMTRACE ADD STARTPOS { X = 1 Y = 1 }", true), Errors{});
  ProcessingRestrictedFile = false;
  ASSERT_TRUE(EndMacroRecording(false));
  // The stream itself is still added. Without this check, a command that did nothing would also
  // pass the search below.
  EXPECT_EQ(Streams().TwoD.size(), 1u);
  EXPECT_EQ(ReadFile(record).find("STREAMTRACE"), std::string::npos);
}

} // namespace
