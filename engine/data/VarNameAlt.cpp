// Variable name alternatives (see VarNameAlt.h).
#include "engine/data/VarNameAlt.h"

#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The alternatives of an item text, in order.
std::vector<std::string> SplitAliases(const char *ItemText) {
  // The result is never empty: a text without a line feed is its own single alternative, and "a\n"
  // gives "a" and an empty one.
  std::vector<std::string> aliases;
  const char *start = ItemText;
  for (;;) {
    const char *lf = std::strchr(start, '\n');
    if (!lf) {
      aliases.emplace_back(start);
      return aliases;
    }
    aliases.emplace_back(start, lf);
    start = lf + 1;
  }
}

char *JoinAliases(const StringList_s *List, int32_t Index, bool Braced) {
  UniqueHeapString item(StringListGetString(List, Index));
  if (!item)
    return nullptr;
  std::string text;
  // A flag rather than an empty text decides on the separator, so an empty first alternative keeps
  // its place: "\nb" joins to ";b".
  bool first = true;
  for (const std::string &alias : SplitAliases(item.get())) {
    if (!first)
      text += ';';
    first = false;
    if (Braced && alias.find(';') != std::string::npos)
      text += "{" + alias + "}";
    else
      text += alias;
  }
  return DupString(text.c_str());
}

} // namespace

Boolean_t NameMatchesAlias(const char *Name, const char *ItemText) {
  if (!ItemText || !Name)
    return false;
  // The empty name is held against the whole item, so it does not match an empty alternative among
  // others, as in "a\n".
  if (!*Name)
    return !*ItemText;
  size_t length = std::strlen(Name);
  for (const std::string &alias : SplitAliases(ItemText))
    if (alias.size() == length && ustrncmp(alias.c_str(), Name, static_cast<int>(length)) == 0)
      return true;
  return false;
}

char *GetNameAlias(const StringList_s *List, int32_t Index, int32_t N) {
  UniqueHeapString item(StringListGetString(List, Index));
  if (!item || N < 0)
    return nullptr;
  std::vector<std::string> aliases = SplitAliases(item.get());
  // N is not negative here, so the cast keeps its value; with "X\nY", N = 1 gives "Y" and N = 2
  // gives NULL.
  if (static_cast<size_t>(N) >= aliases.size())
    return nullptr;
  return DupString(aliases[N].c_str());
}

Boolean_t AddNameAlias(StringList_pa List, int32_t Index, const char *Name) {
  UniqueHeapString item(StringListGetString(List, Index));
  if (!item)
    return StringListSetString(List, Index, Name);
  if (NameMatchesAlias(Name, item.get()))
    return true;
  // The new name goes last, so the numbers by which GetNameAlias picks the existing alternatives
  // stay the same.
  std::string text = std::string(item.get()) + "\n" + (Name ? Name : "");
  return StringListSetString(List, Index, text.c_str());
}

int32_t FindNameAliasMatch(const StringList_s *List, const char *Name) {
  int32_t count = StringListCount(List);
  for (int32_t i = 0; i < count; ++i) {
    UniqueHeapString item(StringListGetString(List, i));
    // A NULL item matches nothing, so the search passes over it and goes on.
    if (NameMatchesAlias(Name, item.get()))
      return i;
  }
  return -1;
}

char *GetNameAliasesText(const StringList_s *List, int32_t Index) {
  return JoinAliases(List, Index, false);
}

char *GetNameAliasesBracedText(const StringList_s *List, int32_t Index) {
  return JoinAliases(List, Index, true);
}
