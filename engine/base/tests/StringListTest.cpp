// String lists: the list syntax of macro commands, item scanning, growth,
// the line-feed and quoted text forms, and the editing operations.
#include "engine/base/StringList.h"

#include "HeapText.h"
#include "MessageRecorder.h"
#include "engine/base/HeapString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds string lists, edits or converts them and compares the items, keeping a NULL item apart
// from an empty string throughout. MakeList appends through the list functions, while ItemsOf
// reads Count and Items straight from the struct, so results do not depend on the list's own
// getters. Strings the functions hand over are freed by Taken or a UniqueHeapString. The parsing
// and scanning tests also compare the messages a recorder caught, since a syntax error is both
// returned and reported.
struct ListDeleter {
  void operator()(StringList_s *List) const { StringListDealloc(&List); }
};
using UniqueList = std::unique_ptr<StringList_s, ListDeleter>;
// An item as a test sees it: nullopt for a NULL item.
using Item = std::optional<std::string>;
using Items = std::vector<Item>;

// A nullopt is appended as a null pointer, which still takes up a place in the list.
UniqueList MakeList(const Items &items) {
  UniqueList list(StringListAlloc());
  for (const Item &item : items)
    EXPECT_TRUE(StringListAppendString(list.get(), item ? item->c_str() : nullptr));
  return list;
}

// The list must not be null. Only the first Count slots are read, as the rest of the capacity
// holds no items.
Items ItemsOf(const StringList_s *list) {
  Items items;
  for (int32_t i = 0; i < list->Count; ++i)
    items.push_back(list->Items[i] ? Item(list->Items[i]) : std::nullopt);
  return items;
}

using basetest::Taken;

const std::vector<std::string> NoMessages;
const std::vector<std::string> InvalidSubString{"Invalid sub-string in stringlist"};

TEST(StringListTest, ParseTable) {
  struct Case {
    const char *Text;
    std::optional<Items> Parsed; // nullopt: a syntax error
  };
  // A comma starts a new item, while ';' and '+' continue the current one on a new line, so "a, 'b
  // c' ; d" has two items. Two joins in a row leave an empty line between them. Quotes without
  // text make an empty item, but separators alone make none. In the last case the backslash
  // escapes the closing quote, which leaves the string open.
  const Case cases[] = {
      {"a, 'b c' ; d", Items{"a", "b c\nd"}},
      {"x + y", Items{"x\ny"}},
      {"", Items{}},
      {" ,\n\t, ", Items{}},
      {"\"one two\",three", Items{"one two", "three"}},
      {"'' , a", Items{"", "a"}},
      {"a;;b", Items{"a\n\nb"}},
      {"'it\\'s'", Items{"it's"}},
      {"'abc", std::nullopt},
      {"a, \"b", std::nullopt},
      {"a + 'x\\'", std::nullopt},
  };
  for (const Case &c : cases) {
    MessageRecorder boxes;
    UniqueList list(ParseStringList(c.Text));
    if (!c.Parsed) {
      // One bad item rejects the whole text: for a, "b the good first item is not returned either.
      EXPECT_FALSE(list) << c.Text;
      EXPECT_EQ(boxes.Texts(), InvalidSubString) << c.Text;
      continue;
    }
    ASSERT_TRUE(list) << c.Text;
    EXPECT_EQ(ItemsOf(list.get()), *c.Parsed) << c.Text;
    EXPECT_EQ(boxes.Texts(), NoMessages) << c.Text;
  }
}

TEST(StringListTest, ItemsOfAnyLengthSurviveWhole) {
  const std::string longItem(40001, 'x');
  // The first text has the long item alone before a comma. The second joins b to it, so its first
  // item is longer by two characters, the line feed and the b.
  for (const std::string &text : {longItem + ", b", "'" + longItem + "' + b"}) {
    UniqueList list(ParseStringList(text.c_str()));
    ASSERT_TRUE(list);
    ASSERT_GE(list->Count, 1);
    EXPECT_EQ(std::strlen(list->Items[0]), text[0] == '\'' ? longItem.size() + 2 : longItem.size());
    EXPECT_EQ(std::string(list->Items[0], longItem.size()), longItem);
  }
}

TEST(StringListTest, ScanItemTable) {
  struct Case {
    const char *Text;
    Item Scanned;
    const char *Rest;
  };
  // The scan passes the blanks or the comma after an item, but leaves a ';' for the caller, who
  // has to join the next part. Empty quotes succeed with a NULL item here, whereas ParseStringList
  // makes an empty string of them.
  const Case cases[] = {
      {"'it\\'s' more text", "it's", "more text"},
      {"  \"a b\",next", "a b", "next"},
      {"plain;more", "plain", ";more"},
      {"'' x", std::nullopt, "x"},
      {"", std::nullopt, ""},
  };
  for (const Case &c : cases) {
    const char *cursor = c.Text;
    // A value that is not null to begin with shows that the call itself stores the NULL expected
    // for empty items.
    char *item = reinterpret_cast<char *>(1);
    ASSERT_TRUE(ScanStringListItem(&cursor, &item)) << c.Text;
    UniqueHeapString owned(item);
    EXPECT_EQ(item ? Item(item) : std::nullopt, c.Scanned) << c.Text;
    EXPECT_STREQ(cursor, c.Rest) << c.Text;
  }

  MessageRecorder boxes;
  const char *cursor = "\"never closed";
  char *item = nullptr;
  EXPECT_FALSE(ScanStringListItem(&cursor, &item));
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(boxes.Texts(), InvalidSubString);
}

TEST(StringListTest, SetBeyondCountFillsWithNull) {
  UniqueList list(StringListAlloc());
  EXPECT_EQ(list->Capacity, 0);
  // A new list has no array at all; the first stored item brings it.
  EXPECT_EQ(list->Items, nullptr);
  // Setting index 3 in an empty list makes Count 4 and fills 0 to 2 with NULL. The first block of
  // capacity is 32 slots.
  ASSERT_TRUE(StringListSetString(list.get(), 3, "text"));
  EXPECT_EQ(list->Count, 4);
  EXPECT_EQ(list->Capacity, 32);
  EXPECT_EQ(ItemsOf(list.get()), (Items{std::nullopt, std::nullopt, std::nullopt, "text"}));

  ASSERT_TRUE(StringListSetString(list.get(), 1, "u"));
  // Storing NULL in the last place empties it but does not shorten the list.
  ASSERT_TRUE(StringListSetString(list.get(), 3, nullptr));
  EXPECT_EQ(ItemsOf(list.get()), (Items{std::nullopt, "u", std::nullopt, std::nullopt}));
  EXPECT_FALSE(StringListSetString(list.get(), -1, "x"));
  EXPECT_EQ(list->Count, 4);
}

TEST(StringListTest, GrowsInBlocksOfHalfTheCapacity) {
  struct Case {
    int32_t Capacity;
    int32_t Needed;
    int32_t Grown;
  };
  // The list grows by half its capacity, but by at least 32 slots: 32 and 64 both gain 32, while
  // 100 gains 50.
  const Case cases[] = {{0, 1, 32}, {32, 33, 64}, {64, 65, 96}, {100, 101, 150}};
  for (const Case &c : cases) {
    // A full list of exactly c.Capacity slots, as a list loses its growth
    // history when it was built elsewhere.
    UniqueList list(StringListAlloc());
    // At least one slot is requested, since calloc of zero bytes may return null. The list owns
    // the array from here on.
    list->Items = static_cast<char **>(std::calloc(c.Capacity ? c.Capacity : 1, sizeof(char *)));
    list->Capacity = c.Capacity;
    // Needed is one more than the capacity, so only the last append has to grow the array, and it
    // does so once.
    for (int32_t i = 0; i < c.Needed; ++i)
      ASSERT_TRUE(StringListAppendString(list.get(), std::to_string(i).c_str()));
    EXPECT_EQ(list->Capacity, c.Grown) << c.Capacity;
    EXPECT_STREQ(list->Items[c.Needed - 1], std::to_string(c.Needed - 1).c_str());
  }
}

TEST(StringListTest, NewLineStrings) {
  UniqueList list = MakeList({"a", std::nullopt, "b"});
  // A NULL item is written as an empty line, so reading the text back would give an empty string
  // in its place.
  EXPECT_EQ(Taken(StringListToNLString(list.get())), "a\n\nb");
  UniqueList empty(StringListAlloc());
  EXPECT_EQ(Taken(StringListToNLString(empty.get())), "");

  // Each line feed starts another item, so a text with n of them gives n + 1 items. The empty text
  // gives one empty item, although an empty list writes that same text.
  const std::pair<const char *, Items> cases[] = {
      {"a", {"a"}}, {"a\nb", {"a", "b"}},   {"a\n", {"a", ""}},
      {"", {""}},   {"\n\n", {"", "", ""}}, {"x y\n\nz", {"x y", "", "z"}},
  };
  for (const auto &[text, items] : cases) {
    UniqueList parsed(StringListFromNLString(text));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(ItemsOf(parsed.get()), items) << text;
  }
}

TEST(StringListTest, QuotedStringTable) {
  struct Case {
    Items List;
    char Separator;
    const char *EscapeChars;
    const char *Quoted;
  };
  // Items are set apart by a blank, and a line feed inside an item becomes the separator between
  // two quoted parts: "l1\nl2" is written as "l1"+"l2". A NULL item is written as empty quotes.
  // Double quotes are escaped even when EscapeChars is null. With a blank as separator, lines and
  // items look alike in the result.
  const Case cases[] = {
      {{"l1\nl2", ""}, '+', "", "\"l1\"+\"l2\" \"\""},
      {{std::nullopt, "a"}, '+', nullptr, "\"\" \"a\""},
      {{"say \"hi\""}, '+', nullptr, "\"say \\\"hi\\\"\""},
      {{"a\\b", "c\nd"}, ' ', "\\", "\"a\\\\\\b\" \"c\" \"d\""},
      {{"x\n"}, '+', nullptr, "\"x\"+\"\""},
  };
  for (const Case &c : cases) {
    UniqueList list = MakeList(c.List);
    EXPECT_EQ(Taken(StringListToQuotedString(list.get(), c.Separator, c.EscapeChars)), c.Quoted);
  }
  UniqueList empty(StringListAlloc());
  // An empty list gives NULL here, not the empty string the line-feed form gives.
  EXPECT_EQ(StringListToQuotedString(empty.get(), '+', nullptr), nullptr);
}

TEST(StringListTest, InsertAndRemove) {
  UniqueList list = MakeList({"b", "d"});
  ASSERT_TRUE(StringListInsertString(list.get(), 0, "a"));
  ASSERT_TRUE(StringListInsertString(list.get(), 2, "c"));
  // An index equal to Count is allowed and appends.
  ASSERT_TRUE(StringListInsertString(list.get(), 4, nullptr));
  EXPECT_EQ(ItemsOf(list.get()), (Items{"a", "b", "c", "d", std::nullopt}));
  // Index 6 would leave a hole after the five items and is refused, whereas StringListSetString
  // fills such a hole with NULL.
  EXPECT_FALSE(StringListInsertString(list.get(), 6, "x"));
  EXPECT_FALSE(StringListInsertString(list.get(), -1, "x"));
  EXPECT_EQ(list->Count, 5);

  StringListRemoveStrings(list.get(), 1, 2);
  EXPECT_EQ(ItemsOf(list.get()), (Items{"a", "d", std::nullopt}));
  StringListRemoveString(list.get(), 0);
  EXPECT_EQ(ItemsOf(list.get()), (Items{"d", std::nullopt}));
  StringListRemoveString(list.get(), 7);
  // Only one item is left from index 1 on, so the count of 10 is cut down to it. The removal at 7
  // before it changes nothing.
  StringListRemoveStrings(list.get(), 1, 10);
  EXPECT_EQ(ItemsOf(list.get()), Items{"d"});

  int32_t capacity = list->Capacity;
  StringListClear(list.get());
  EXPECT_EQ(list->Count, 0);
  // Clearing drops the items but keeps the array for reuse.
  EXPECT_EQ(list->Capacity, capacity);
}

TEST(StringListTest, CopiesAreIndependentAndKeepNulls) {
  UniqueList list = MakeList({"a", std::nullopt, "b"});
  UniqueList copy(StringListCopy(list.get()));
  ASSERT_TRUE(copy);
  // Changing the original after the copy shows that the strings were duplicated, not shared.
  StringListSetString(list.get(), 0, "changed");
  EXPECT_EQ(ItemsOf(copy.get()), (Items{"a", std::nullopt, "b"}));

  char *got = StringListGetString(copy.get(), 2);
  // The getter returns a new string that the caller must free, not the list's own.
  EXPECT_NE(got, copy->Items[2]);
  EXPECT_EQ(Taken(got), "b");
  // A NULL item and an index past the end give the same answer; only Count tells them apart.
  EXPECT_EQ(StringListGetString(copy.get(), 1), nullptr);
  EXPECT_EQ(StringListGetString(copy.get(), 3), nullptr);

  UniqueList dest = MakeList({"x"});
  ASSERT_TRUE(StringListAppend(dest.get(), copy.get()));
  EXPECT_EQ(ItemsOf(dest.get()), (Items{"x", "a", std::nullopt, "b"}));
  // Source and destination are the same list here, so it grows while it is being read. It must
  // double once, from three items to six.
  ASSERT_TRUE(StringListAppend(copy.get(), copy.get()));
  EXPECT_EQ(ItemsOf(copy.get()), (Items{"a", std::nullopt, "b", "a", std::nullopt, "b"}));
}

TEST(StringListTest, ToArray) {
  UniqueList list = MakeList({"a", std::nullopt});
  char **array = StringListToArray(list.get());
  ASSERT_NE(array, nullptr);
  // The array's strings are copies: this one is freed here while the list still frees its own. The
  // array itself is freed separately.
  EXPECT_EQ(Taken(array[0]), "a");
  EXPECT_EQ(array[1], nullptr);
  std::free(array);
  UniqueList empty(StringListAlloc());
  EXPECT_EQ(StringListToArray(empty.get()), nullptr);
}

TEST(StringListTest, ValidChecksTheInvariants) {
  UniqueList list = MakeList({"a"});
  EXPECT_TRUE(StringListValid(list.get()));
  UniqueList empty(StringListAlloc());
  EXPECT_TRUE(StringListValid(empty.get()));
  EXPECT_FALSE(StringListValid(nullptr));

  // These break the rules one by one: an item without an array, a capacity without an array, and a
  // negative count. The third borrows the real list's array, which is harmless because these
  // structs are never deallocated.
  StringList_s broken[] = {{nullptr, 1, 0}, {nullptr, 0, 4}, {list->Items, -1, 32}};
  for (const StringList_s &b : broken)
    EXPECT_FALSE(StringListValid(&b)) << b.Count << "/" << b.Capacity;
}

TEST(StringListTest, DeallocClearsTheHandle) {
  StringList_pa list = StringListAlloc();
  StringListAppendString(list, "a");
  StringListDealloc(&list);
  EXPECT_EQ(list, nullptr);
  // The handle is null by now, and deallocating it again is allowed.
  StringListDealloc(&list);
  EXPECT_EQ(StringListCount(nullptr), 0);
}

} // namespace
