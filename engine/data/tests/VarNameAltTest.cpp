// Tests of variable name alternatives: matching whole alternatives without
// regard to case, picking, adding, finding and joining them.
#include "engine/data/VarNameAlt.h"

#include "engine/base/HeapString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// StringListDealloc takes the address of a list pointer. The parameter is a copy, so its address
// can be passed without touching the pointer inside the unique_ptr.
struct ListDeleter {
  void operator()(StringList_pa List) const { StringListDealloc(&List); }
};
using OwnedList = std::unique_ptr<StringList_s, ListDeleter>;

// The items are lent to the list, which the caller then owns. An item may be null, which gives an
// entry without a name.
OwnedList MakeList(std::initializer_list<const char *> Items) {
  OwnedList list(StringListAlloc());
  for (const char *item : Items)
    StringListAppendString(list.get(), item);
  return list;
}

// Takes over the heap string and frees it once the text is copied. Null becomes a visible marker,
// so it cannot be confused with an empty string.
std::string Text(char *Heap) {
  UniqueHeapString owned(Heap);
  return owned ? owned.get() : "<null>";
}

TEST(VarNameAltTest, MatchesWholeAlternativesIgnoringCase) {
  struct Case {
    const char *Name;
    const char *Item;
    bool Matches;
  };
  // A newline separates the alternatives of an item. Part of an alternative does not match, an
  // empty name matches an empty item, and a null item matches nothing.
  const Case cases[] = {
      {"x", "X\nx-coord", true},
      {"X-COORD", "X\nx-coord", true},
      {"x-coord", "X\nx-coord", true},
      {"X-", "X\nx-coord", false},
      {"coord", "X\nx-coord", false},
      {"", "", true},
      {"", "X", false},
      {"x", nullptr, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(NameMatchesAlias(c.Name, c.Item), c.Matches) << c.Name;
}

TEST(VarNameAltTest, PickAddFindAndJoin) {
  OwnedList list = MakeList({"X\nx-coord", "Y", nullptr, "a;b\nc", "x"});
  EXPECT_EQ(Text(GetNameAlias(list.get(), 0, 1)), "x-coord");
  // Alternatives count from 0, so entry 0 has numbers 0 and 1, and number 2 gives null.
  EXPECT_EQ(Text(GetNameAlias(list.get(), 0, 2)), "<null>");
  EXPECT_EQ(Text(GetNameAlias(list.get(), 2, 0)), "<null>");

  // Adding an alternative that is already there succeeds and leaves the text as it was.
  EXPECT_TRUE(AddNameAlias(list.get(), 0, "X"));
  EXPECT_EQ(Text(StringListGetString(list.get(), 0)), "X\nx-coord");
  EXPECT_TRUE(AddNameAlias(list.get(), 0, "Xc"));
  EXPECT_EQ(Text(StringListGetString(list.get(), 0)), "X\nx-coord\nXc");
  // On an entry without a name the new alternative becomes the whole text, with no newline in
  // front.
  EXPECT_TRUE(AddNameAlias(list.get(), 2, "Z"));
  EXPECT_EQ(Text(StringListGetString(list.get(), 2)), "Z");

  // The first of two variables sharing an alternative.
  EXPECT_EQ(FindNameAliasMatch(list.get(), "x"), 0);
  EXPECT_EQ(FindNameAliasMatch(list.get(), "c"), 3);
  EXPECT_EQ(FindNameAliasMatch(list.get(), "w"), -1);

  EXPECT_EQ(Text(GetNameAliasesText(list.get(), 3)), "a;b;c");
  // Braces keep an alternative that itself contains a semicolon apart from its neighbours; the
  // plain text cannot show that difference.
  EXPECT_EQ(Text(GetNameAliasesBracedText(list.get(), 3)), "{a;b};c");
  EXPECT_EQ(Text(GetNameAliasesText(list.get(), 7)), "<null>");
}

} // namespace
