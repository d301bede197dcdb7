// Heap strings: assignment, appending (escaped line feeds, freeing the
// appended text), escaped line feeds back to real ones, sub-strings and the
// in-place trims, truncation and character edits.
#include "engine/base/HeapString.h"

#include "HeapText.h"
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using basetest::Text;

TEST(HeapStringTest, AssignCopiesAndNullFrees) {
  MessageRecorder boxes;
  char *field = DupString("old");
  const char source[] = "new";
  ASSERT_TRUE(AssignString(&field, source, true));
  // The field must own its own copy, because the source here is an array on the stack that can't
  // be freed and ends with the function.
  EXPECT_NE(field, source);
  EXPECT_STREQ(field, "new");
  // Assigning NULL is the way to release a field: the old text is freed and the pointer cleared,
  // so there is nothing left to free at the end.
  ASSERT_TRUE(AssignString(&field, nullptr, true));
  EXPECT_EQ(field, nullptr);
  EXPECT_EQ(DupString(nullptr), nullptr);
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST(HeapStringTest, AppendTable) {
  struct Case {
    const char *Target;
    const char *Text;
    bool EscapeNewlines;
    const char *Result;
  };
  // Escaping turns one line feed into two characters, a backslash and an n, so "a\nb\n" grows from
  // 4 to 6. A NULL target becomes a new string, but NULL appended to NULL stays NULL.
  const Case cases[] = {
      {nullptr, "ab", false, "ab"},  {"x", "a\nb\n", true, "xa\\nb\\n"},
      {"x", "a\nb", false, "xa\nb"}, {"x", nullptr, false, "x"},
      {"x", "", true, "x"},          {nullptr, nullptr, false, nullptr},
      {nullptr, "\n", true, "\\n"},
  };
  for (const Case &c : cases) {
    char *target = DupString(c.Target);
    EXPECT_TRUE(AppendString(&target, c.Text, false, c.EscapeNewlines));
    EXPECT_EQ(Text(target), Text(c.Result)) << Text(c.Target) << " + " << Text(c.Text);
    std::free(target);
  }
}

TEST(HeapStringTest, AppendFreesTheTextWhenAsked) {
  // The sanitizer build reports the appended texts as leaks if they are kept.
  char *target = DupString("a");
  EXPECT_TRUE(AppendString(&target, DupString("b"), true, false));
  // An appended empty text changes nothing in the target but has still been handed over, so it
  // must be freed as well.
  EXPECT_TRUE(AppendString(&target, DupString(""), true, false));
  EXPECT_TRUE(AppendString(&target, nullptr, true, false));
  EXPECT_STREQ(target, "ab");
  // Source and target are the same buffer here. The old text must be copied before that buffer is
  // freed or moved, and the text must not be given away, hence the false.
  EXPECT_TRUE(AppendString(&target, target, false, false));
  EXPECT_STREQ(target, "abab");
  EXPECT_TRUE(AppendChar(&target, '!'));
  EXPECT_STREQ(target, "abab!");
  std::free(target);

  char *fresh = nullptr;
  EXPECT_TRUE(AppendChar(&fresh, 'z'));
  EXPECT_STREQ(fresh, "z");
  std::free(fresh);
}

TEST(HeapStringTest, ConvertEscapedNewlines) {
  // Only a backslash followed by n is converted. A lone backslash at the end has no partner and
  // stays, and "\t" remains two characters.
  const std::pair<const char *, const char *> cases[] = {
      {"a\\nb\\n", "a\nb\n"}, {"no escapes", "no escapes"}, {"\\", "\\"}, {"\\t\\n", "\\t\n"}};
  for (const auto &[escaped, converted] : cases) {
    char *text = DupString(escaped);
    EXPECT_TRUE(ConvertEscapedNewlines(&text));
    EXPECT_STREQ(text, converted);
    std::free(text);
  }
  char *none = nullptr;
  EXPECT_TRUE(ConvertEscapedNewlines(&none));
}

TEST(HeapStringTest, CopySubStringStopsAtTheEnd) {
  struct Case {
    const char *Source;
    int Offset, N;
    const char *Copied;
  };
  // An offset at the end or beyond it yields an empty string. With "abc" and offset 9 the function
  // must check the length first, as reading there would leave the source.
  const Case cases[] = {
      {"abcdef", 2, 3, "cde"}, {"abc", 1, 10, "bc"}, {"abc", 3, 2, ""},
      {"abc", 9, 2, ""},       {"abc", 0, 0, ""},    {nullptr, 0, 2, ""},
  };
  for (const Case &c : cases) {
    char dest[16];
    // The filler removes chance zeros, so a missing terminator shows up as trailing '#' characters
    // in the comparison.
    std::memset(dest, '#', sizeof dest);
    CopySubString(dest, c.Source, c.Offset, c.N);
    EXPECT_STREQ(dest, c.Copied) << Text(c.Source) << " " << c.Offset << " " << c.N;
  }
}

TEST(HeapStringTest, InPlaceEdits) {
  struct Case {
    const char *Before;
    void (*Edit)(char *);
    const char *After;
  };
  // TrimAndTruncate must trim first: "  abcdef " cut to 3 gives "abc", while cutting first would
  // leave "  a" and then just "a".
  const Case cases[] = {
      {"  a b \t\n", TrimWhiteSpace, "a b"},
      {"  a b ", TrimLeading, "a b "},
      {"  a b ", TrimTrailing, "  a b"},
      {" \t ", TrimWhiteSpace, ""},
      {"Zone 1a", UpperCaseString, "ZONE 1A"},
      {"a/b/c", [](char *t) { ReplaceChar(t, '/', '\\'); }, "a\\b\\c"},
      {"abc", [](char *t) { TruncateString(t, 2); }, "ab"},
      {"abc", [](char *t) { TruncateString(t, 5); }, "abc"},
      {"  Rect Zone  ", [](char *t) { TrimAndTruncate(t, 64); }, "Rect Zone"},
      {"  abcdef ", [](char *t) { TrimAndTruncate(t, 3); }, "abc"},
  };
  for (const Case &c : cases) {
    char *text = DupString(c.Before);
    c.Edit(text);
    EXPECT_STREQ(text, c.After) << c.Before;
    std::free(text);
    // The edits take a NULL pointer as nothing to do, so callers may pass unset strings.
    c.Edit(nullptr);
  }

  // The blanks don't count toward the limit: of 74 characters 4 are trimmed, and the remaining 70
  // are cut to 64.
  std::string name = "  " + std::string(70, 'n') + "  ";
  char *text = DupString(name.c_str());
  TrimAndTruncate(text, 64);
  EXPECT_EQ(std::string(text), std::string(64, 'n'));
  std::free(text);
}

} // namespace
