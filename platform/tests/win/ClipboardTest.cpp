// Tests of the in-process clipboard: open and close by one window at a
// time, text and registered formats round trips, emptying and ownership,
// and the Windows-1252 and UTF-8 conversions of its text.
#include "WinTestSupport.h"

#include "platform/win/Clipboard.h"

using namespace wintest;

namespace {

// Each test runs against clipboard state that outlives a single test, so the fixture resets it on
// both sides of the body. The bodies open, fill, close and reopen the clipboard by hand, using
// windows from Make as the competing openers and owners. Conversions are checked directly first,
// then through the stored CF_TEXT bytes.
class ClipboardTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    ResetClipboard();
  }
  void TearDown() override {
    // Done here because a failed ASSERT returns from the body early, possibly before its
    // CloseClipboard.
    ResetClipboard();
    WinTest::TearDown();
  }
};

TEST_F(ClipboardTest, TextRoundTripKeepsCarriageReturns) {
  HWND Window = Make("w");
  ASSERT_TRUE(OpenClipboard(Window));
  ASSERT_TRUE(EmptyClipboard());
  // sizeof counts the ending zero, so 10 bytes go in and the 9 characters before it come back.
  const char Text[] = "one\r\ntwo\xE9";
  ASSERT_TRUE(SetClipboardData(CF_TEXT, Text, sizeof Text));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  // Ownership comes from emptying the clipboard while Window had it open, and it outlasts the
  // close.
  EXPECT_EQ(GetClipboardOwner(), Window);

  ASSERT_TRUE(OpenClipboard(HWND()));
  EXPECT_EQ(GetClipboardData(CF_TEXT), std::string("one\r\ntwo\xE9"));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), std::nullopt);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardTextUtf8(), std::string("one\r\ntwo\u00E9"));

  DestroyWindow(Window);
  EXPECT_FALSE(GetClipboardOwner());
}

TEST_F(ClipboardTest, CallsNeedTheClipboardOpenAndOneWindowAtATime) {
  HWND A = Make("a"), B = Make("b");
  const char Text[] = "x";
  // Nobody has the clipboard open yet, so all four calls must fail.
  EXPECT_FALSE(SetClipboardData(CF_TEXT, Text, 2));
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), std::nullopt);
  EXPECT_FALSE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(A));
  EXPECT_FALSE(OpenClipboard(B));
  EXPECT_TRUE(OpenClipboard(A)); // the same window again
  EXPECT_FALSE(SetClipboardData(0, Text, 2));
  // Opens do not nest: one close undoes both of A's opens, and B gets in next.
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(OpenClipboard(B));
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, RegisteredFormatsHoldBytesAndEmptyDropsAll) {
  UINT Grid = RegisterClipboardFormat("Zyn Grid Cells");
  // Registered formats start at 0xC000, clear of predefined ones such as CF_TEXT.
  EXPECT_GE(Grid, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("ZYN GRID CELLS"), Grid);
  EXPECT_NE(RegisterClipboardFormat("Other"), Grid);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);

  ASSERT_TRUE(OpenClipboard(HWND()));
  EmptyClipboard();
  const char Bytes[] = {'a', '\0', 'b', '\0'};
  ASSERT_TRUE(SetClipboardData(Grid, Bytes, sizeof Bytes));
  ASSERT_TRUE(SetClipboardData(CF_TEXT, "a\0b", 4)); // text stops at its zero
  // The explicit length keeps all 4 bytes in the expected string; without it the string would end
  // at the first zero.
  EXPECT_EQ(GetClipboardData(Grid), std::string(Bytes, sizeof Bytes));
  EXPECT_EQ(GetClipboardData(CF_TEXT), std::string("a"));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(Grid));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  CloseClipboard();
}

TEST_F(ClipboardTest, Utf8ConversionsOfTheTextFormat) {
  struct Case {
    std::string Cp1252;
    std::string Utf8;
  };
  // 0x81 has no Windows-1252 character, so it maps to U+0081 and back to survive the round trip.
  for (const Case &C : {Case{"plain\r\n", "plain\r\n"}, Case{"caf\xE9", "caf\u00E9"},
                        Case{"\x80 \x99 \x9F", "\u20AC \u2122 \u0178"}, Case{"\x81", "\u0081"}}) {
    EXPECT_EQ(Cp1252ToUtf8(C.Cp1252), C.Utf8);
    EXPECT_EQ(Utf8ToCp1252(C.Utf8), C.Cp1252);
  }
  // Characters without a byte, and broken sequences, become '?'.
  EXPECT_EQ(Utf8ToCp1252("a\u65E5b\U0001F600c"), "a?b?c");
  // A lead byte cut off by the end of the text gives one '?'.
  EXPECT_EQ(Utf8ToCp1252("x\xC3"), "x?");
  EXPECT_EQ(Utf8ToCp1252("\xFFy"), "?y");

  HWND Window = Make("w");
  ASSERT_TRUE(OpenClipboard(Window));
  // Makes Window the owner, so the later check proves that SetClipboardTextUtf8 leaves none.
  EmptyClipboard();
  CloseClipboard();
  SetClipboardTextUtf8("\u20AC 5");
  EXPECT_FALSE(GetClipboardOwner());
  ASSERT_TRUE(OpenClipboard(Window));
  EXPECT_EQ(GetClipboardData(CF_TEXT), std::string("\x80 5"));
  CloseClipboard();
}

} // namespace
