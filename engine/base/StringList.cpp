// String lists, their growth and their text forms. The item array grows in
// blocks of half the current capacity (at least 32 slots), falling back to
// the exact size needed when the larger array cannot be had. Out of memory
// answers FALSE or NULL without a message and leaves the list as it was.
#include "engine/base/StringList.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/RefRegistry.h"
#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t MinGrowthBlock = 32;

// The smallest multiple of max(Capacity / 2, 32) that holds N items.
int64_t StringListCapacityFor(int32_t Capacity, int32_t N) {
  int64_t block = std::max(Capacity / 2, MinGrowthBlock);
  return (N + block - 1) / block * block;
}

Boolean_t ResizeItems(StringList_pa List, int64_t Capacity) {
  if (Capacity > INT32_MAX || static_cast<uint64_t>(Capacity) > SIZE_MAX / sizeof(char *))
    return false;
  auto **items = static_cast<char **>(std::realloc(List->Items, Capacity * sizeof(char *)));
  if (!items)
    return false;
  std::fill(items + List->Capacity, items + Capacity, nullptr);
  List->Items = items;
  List->Capacity = static_cast<int32_t>(Capacity);
  return true;
}

// Makes room for N items.
Boolean_t StringListGrow(StringList_pa List, int32_t N) {
  if (N <= List->Capacity)
    return true;
  int64_t capacity = StringListCapacityFor(List->Capacity, N);
  return ResizeItems(List, capacity) || (N < capacity && ResizeItems(List, N));
}

// A heap copy of String into *Copy; FALSE only when a non-NULL String could
// not be copied.
Boolean_t CopyItem(const char *String, char **Copy) {
  *Copy = DupString(String);
  return !String || *Copy;
}

Boolean_t EndsUnquotedItem(char C) {
  return C == '\0' || std::strchr(" \t\n+,;", C) != nullptr;
}

Boolean_t ContinuesItem(char C) {
  return C == ';' || C == '+';
}

// The length of a quoted item's text up to its closing quote, or -1 when the
// text ends first. A backslash before the quote escapes it.
int64_t QuotedItemLength(const char *Text, char Quote) {
  const char *p = Text;
  while (*p && *p != Quote)
    p += (p[0] == '\\' && p[1] == Quote) ? 2 : 1;
  return *p == Quote ? p - Text : -1;
}

// A heap copy of Text[0 .. Length-1] with each escaped Quote reduced to the
// quote (Quote 0: a plain copy).
char *CopyItemText(const char *Text, size_t Length, char Quote) {
  char *item = static_cast<char *>(std::malloc(Length + 1));
  if (!item)
    return nullptr;
  char *out = item;
  for (size_t i = 0; i < Length; ++i) {
    if (Quote && Text[i] == '\\' && i + 1 < Length && Text[i + 1] == Quote)
      ++i;
    *out++ = Text[i];
  }
  *out = '\0';
  return item;
}

// Adds one item text to the item being built: after a line feed when the
// text continues the item; an empty text makes the item "" when it has none.
Boolean_t AddToCurrentItem(UniqueHeapString &Current, const char *Text, Boolean_t Continues) {
  char *current = Current.release();
  Boolean_t ok = !Continues || AppendChar(&current, '\n');
  if (ok && Text)
    ok = AppendString(&current, Text, false, false);
  else if (ok && !current)
    ok = (current = DupString("")) != nullptr;
  Current.reset(current);
  return ok;
}

void WriteQuotedItem(HeapStringWriter &Out, const char *Item, char Separator,
                     const char *EscapeChars) {
  Out.Put('"');
  for (const char *c = Item; *c; ++c) {
    if (EscapeChars && std::strchr(EscapeChars, *c)) {
      Out.Put('\\');
      Out.Put('\\');
    }
    if (*c == '\n') {
      Out.Put('"');
      if (Separator)
        Out.Put(Separator);
      Out.Put('"');
      continue;
    }
    if (*c == '"')
      Out.Put('\\');
    Out.Put(*c);
  }
  Out.Put('"');
}

} // namespace

StringList_pa StringListAlloc() {
  auto *list = static_cast<StringList_pa>(std::malloc(sizeof(StringList_s)));
  if (list)
    *list = {nullptr, 0, 0};
  RegisterRef(RefKind_StringList, list);
  return list;
}

void StringListDealloc(StringList_pa *List) {
  if (!List || !*List)
    return;
  UnregisterRef(RefKind_StringList, *List);
  StringListClear(*List);
  std::free((*List)->Items);
  std::free(*List);
  *List = nullptr;
}

Boolean_t StringListValid(const StringList_s *List) {
  return List && List->Count >= 0 && List->Capacity >= List->Count &&
         (List->Capacity == 0 || List->Items);
}

int32_t StringListCount(const StringList_s *List) {
  return List ? List->Count : 0;
}

void StringListClear(StringList_pa List) {
  if (!List)
    return;
  for (int32_t i = 0; i < List->Count; ++i) {
    std::free(List->Items[i]);
    List->Items[i] = nullptr;
  }
  List->Count = 0;
}

void StringListRemoveStrings(StringList_pa List, int32_t Start, int32_t N) {
  if (!List || Start < 0 || Start >= List->Count || N <= 0)
    return;
  N = std::min(N, List->Count - Start);
  for (int32_t i = Start; i < Start + N; ++i)
    std::free(List->Items[i]);
  std::copy(List->Items + Start + N, List->Items + List->Count, List->Items + Start);
  List->Count -= N;
  std::fill(List->Items + List->Count, List->Items + List->Count + N, nullptr);
}

void StringListRemoveString(StringList_pa List, int32_t Index) {
  StringListRemoveStrings(List, Index, 1);
}

Boolean_t StringListAppendString(StringList_pa List, const char *String) {
  return List && StringListSetString(List, List->Count, String);
}

Boolean_t StringListSetString(StringList_pa List, int32_t Index, const char *String) {
  if (!List || Index < 0 || Index == INT32_MAX)
    return false;
  char *copy;
  if (!CopyItem(String, &copy))
    return false;
  if (!StringListGrow(List, Index + 1)) {
    std::free(copy);
    return false;
  }
  if (Index >= List->Count) {
    std::fill(List->Items + List->Count, List->Items + Index, nullptr);
    List->Count = Index + 1;
  } else {
    std::free(List->Items[Index]);
  }
  List->Items[Index] = copy;
  return true;
}

Boolean_t StringListInsertString(StringList_pa List, int32_t Index, const char *String) {
  if (!List || Index < 0 || Index > List->Count || List->Count == INT32_MAX)
    return false;
  char *copy;
  if (!CopyItem(String, &copy))
    return false;
  if (!StringListGrow(List, List->Count + 1)) {
    std::free(copy);
    return false;
  }
  std::copy_backward(List->Items + Index, List->Items + List->Count, List->Items + List->Count + 1);
  List->Items[Index] = copy;
  ++List->Count;
  return true;
}

char *StringListGetString(const StringList_s *List, int32_t Index) {
  if (!List || Index < 0 || Index >= List->Count)
    return nullptr;
  return DupString(List->Items[Index]);
}

StringList_pa StringListCopy(const StringList_s *List) {
  StringList_pa copy = StringListAlloc();
  if (!copy || !List)
    return copy;
  if (!StringListAppend(copy, List))
    StringListDealloc(&copy);
  return copy;
}

Boolean_t StringListAppend(StringList_pa Dest, const StringList_s *Source) {
  if (!Dest || !Source)
    return false;
  // Read the count once: Source may be Dest itself.
  int32_t sourceCount = Source->Count;
  if (sourceCount > INT32_MAX - Dest->Count || !StringListGrow(Dest, Dest->Count + sourceCount))
    return false;
  for (int32_t i = 0; i < sourceCount; ++i) {
    char *copy;
    Boolean_t copied = CopyItem(Source->Items[i], &copy);
    Dest->Items[Dest->Count++] = copy;
    if (!copied)
      return false;
  }
  return true;
}

char *StringListToNLString(const StringList_s *List) {
  return BuildHeapString([&](HeapStringWriter &Out) {
    for (int32_t i = 0; List && i < List->Count; ++i) {
      if (i > 0)
        Out.Put('\n');
      for (const char *c = List->Items[i]; c && *c; ++c)
        Out.Put(*c);
    }
  });
}

StringList_pa StringListFromNLString(const char *Text) {
  StringList_pa list = StringListAlloc();
  if (!list || !Text)
    return list;
  for (const char *piece = Text;;) {
    const char *pieceEnd = std::strchr(piece, '\n');
    size_t length = pieceEnd ? static_cast<size_t>(pieceEnd - piece) : std::strlen(piece);
    UniqueHeapString item(CopyItemText(piece, length, '\0'));
    if (!item || !StringListAppendString(list, item.get())) {
      StringListDealloc(&list);
      return nullptr;
    }
    if (!pieceEnd)
      return list;
    piece = pieceEnd + 1;
  }
}

char **StringListToArray(const StringList_s *List) {
  if (!List || List->Count == 0)
    return nullptr;
  auto **array = static_cast<char **>(std::calloc(List->Count, sizeof(char *)));
  if (!array)
    return nullptr;
  for (int32_t i = 0; i < List->Count; ++i) {
    if (CopyItem(List->Items[i], &array[i]))
      continue;
    for (int32_t j = 0; j < i; ++j)
      std::free(array[j]);
    std::free(array);
    return nullptr;
  }
  return array;
}

// Grammar of a list text (separators are blanks, tabs, line feeds, commas):
//   list = separators { [ ";" | "+" ] separators item }
//   item = ( quote { char | "\" quote } quote | { char but blank tab LF + , ; } ) separators
// An item after a semicolon or plus sign continues the one before it as a
// new line; otherwise each item is an entry of the list.
StringList_pa ParseStringList(const char *Text) {
  StringList_pa list = StringListAlloc();
  if (!list)
    return nullptr;
  const char *cursor = Text ? Text : "";
  SkipSeparators(&cursor);
  UniqueHeapString current;
  Boolean_t ok = true;
  while (ok && *cursor) {
    Boolean_t continues = ContinuesItem(*cursor);
    if (continues) {
      ++cursor;
      SkipSeparators(&cursor);
    }
    char *itemText = nullptr;
    ok = ScanStringListItem(&cursor, &itemText);
    UniqueHeapString item(itemText);
    ok = ok && AddToCurrentItem(current, item.get(), continues);
    if (ok && !ContinuesItem(*cursor)) {
      ok = StringListAppendString(list, current.get());
      current.reset();
    }
  }
  if (!ok)
    StringListDealloc(&list);
  return list;
}

Boolean_t ScanStringListItem(const char **Cursor, char **Item) {
  *Item = nullptr;
  const char *p = *Cursor;
  SkipSeparators(&p);
  char quote = '\0';
  if (*p == '"' || *p == '\'')
    quote = *p++;

  // Lengths are size_t throughout: an item may be of any length.
  size_t length = 0;
  if (quote) {
    int64_t quotedLength = QuotedItemLength(p, quote);
    if (quotedLength < 0) {
      ReportError("Invalid sub-string in stringlist");
      return false;
    }
    length = static_cast<size_t>(quotedLength);
  } else {
    while (!EndsUnquotedItem(p[length]))
      ++length;
  }
  if (length > 0 && !(*Item = CopyItemText(p, length, quote)))
    return false;

  p += length + (quote ? 1 : 0);
  SkipSeparators(&p);
  *Cursor = p;
  return true;
}

char *StringListToQuotedString(const StringList_s *List, char Separator, const char *EscapeChars) {
  if (!List || List->Count == 0)
    return nullptr;
  return BuildHeapString([&](HeapStringWriter &Out) {
    for (int32_t i = 0; i < List->Count; ++i) {
      if (i > 0)
        Out.Put(' ');
      const char *item = List->Items[i];
      WriteQuotedItem(Out, item ? item : "", Separator, EscapeChars);
    }
  });
}
