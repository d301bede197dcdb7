// pluvex in a real window on a private X server, driven by keys: a number
// field given a text that is no finite number ("nan", "inf") refuses it as
// it refuses letters, with the same box, and the dialog stays open. The
// field is the regional flow parameters' reference head, which the dialog
// checks no further: what the field takes goes into the project.
// GoogleTest before Xlib, whose macros (None, Status) clash with its names.
#include <gtest/gtest.h>

#include "PluvexUnderTest.h"
#include "platform/tests/display/XPeer.h"

#include <X11/keysym.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace pluvexnumberfields {

namespace fs = std::filesystem;
using namespace displaytest;
using namespace std::chrono_literals;

class PluvexNumberFields : public PluvexWindowTest {
protected:
  void SetUp() override {
    if (!Server.Running())
      GTEST_SKIP() << "no X server for the display test: " << Server.Why();
    const fs::path Folder = CopyExampleProject("pluvex-number-fields");
    SetProjectDirectory(Folder);
    ASSERT_NO_FATAL_FAILURE(LaunchOn(Folder));
  }

  bool Gone(const std::string &Title) {
    return WaitFor([&] { return WindowTitled(Peer, Title) ? ::Window(0) : Main; }, 30s) != 0;
  }

  // Flow inputs > Regional flow parameters... (Alt+W, F), Tab twice to the
  // reference head (its text selected whole), Text typed and Enter: the
  // picture of the refusal box that comes up, none when the dialog took
  // the text. The box and the dialog are closed again.
  std::optional<gdi::Surface> RefusalOfReferenceHead(const std::string &Text) {
    Settle();
    SendKey(Peer, Main, XK_w, Mod1Mask);
    Settle();
    SendKey(Peer, Main, XK_f);
    const ::Window Dialog =
        WaitFor([&] { return WindowTitled(Peer, "Regional flow parameters"); }, 30s);
    EXPECT_NE(Dialog, 0u) << "Regional flow parameters... showed no dialog";
    if (!Dialog)
      return std::nullopt;
    Settle();
    for (int Step = 0; Step < 2; ++Step)
      SendKey(Peer, Dialog, XK_Tab);
    for (const char C : Text)
      SendKey(Peer, Dialog, static_cast<unsigned char>(C));
    SendKey(Peer, Dialog, XK_Return);
    Settle();
    // The refusal is a box captioned with the program's name while the
    // dialog stays; a dialog that took the text has closed.
    const ::Window Box = WaitFor(
        [&] {
          if (::Window Shown = WindowTitled(Peer, "pluvex"))
            return Shown;
          return WindowTitled(Peer, "Regional flow parameters") ? ::Window(0) : Main;
        },
        30s);
    std::optional<gdi::Surface> Picture;
    if (Box && Box != Main) {
      Settle();
      Picture = WindowPicture(Peer, Box);
      SendKey(Peer, Box, XK_Return);
      EXPECT_TRUE(Gone("pluvex")) << "the box stayed";
    }
    if (::Window Still = WindowTitled(Peer, "Regional flow parameters")) {
      Settle();
      SendKey(Peer, Still, XK_Escape);
      EXPECT_TRUE(Gone("Regional flow parameters")) << "the dialog stayed";
    }
    return Picture;
  }

};

TEST_F(PluvexNumberFields, TextsThatAreNoFiniteNumberAreRefusedAsLettersAre) {
  const std::optional<gdi::Surface> Letters = RefusalOfReferenceHead("abc");
  ASSERT_TRUE(Letters) << "letters were taken as a number";
  for (const char *Text : {"nan", "inf", "-inf", "infinity"}) {
    SCOPED_TRACE(Text);
    const std::optional<gdi::Surface> Refusal = RefusalOfReferenceHead(Text);
    ASSERT_TRUE(Refusal) << "the field took it";
    EXPECT_EQ(Differing(*Refusal, *Letters), 0) << "another box than for letters";
  }
  EXPECT_TRUE(Pluvex->Running());
}

} // namespace pluvexnumberfields
