// Lists of heap strings (variable names, loader instructions, custom labels,
// the string lists of the add-on interface) and their text forms: lines
// joined by line feeds, the list syntax of macro commands and the quoted
// form the macro recorder writes. The list owns copies of its items.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>

// Items holds Capacity slots of which the first Count are in use; an item is
// a heap string or NULL. A new list has Capacity 0 and Items NULL.
struct StringList_s {
  char **Items;
  int32_t Count;
  int32_t Capacity;
};
using StringList_pa = StringList_s *;

// An empty list; NULL when out of memory.
StringList_pa StringListAlloc();
// Frees the items and the list and sets *List to NULL.
void StringListDealloc(StringList_pa *List);
// The list's own invariants hold: non-NULL, 0 <= Count <= Capacity, an item
// array when Capacity > 0. Whether the memory is readable cannot be tested.
Boolean_t StringListValid(const StringList_s *List);
int32_t StringListCount(const StringList_s *List);
// Frees every item; Count becomes 0 and the capacity stays.
void StringListClear(StringList_pa List);
// Frees items Start .. Start+N-1 (those that exist) and moves the later items
// down.
void StringListRemoveStrings(StringList_pa List, int32_t Start, int32_t N);
void StringListRemoveString(StringList_pa List, int32_t Index);
// Stores a copy of String (NULL stays NULL) at index Count.
Boolean_t StringListAppendString(StringList_pa List, const char *String);
// Stores a copy of String at Index, growing the list with NULL items when
// Index >= Count. FALSE when the list cannot grow or the copy fails.
Boolean_t StringListSetString(StringList_pa List, int32_t Index, const char *String);
// Moves items Index .. Count-1 up by one and stores a copy of String at Index
// (0 <= Index <= Count); FALSE, nothing changed, when the list cannot grow.
Boolean_t StringListInsertString(StringList_pa List, int32_t Index, const char *String);
// A heap copy of item Index; NULL for a NULL item or an index out of range.
char *StringListGetString(const StringList_s *List, int32_t Index);
// A new list with copies of all items; NULL (nothing left allocated) when
// any copy fails.
StringList_pa StringListCopy(const StringList_s *List);
// Appends copies of Source's items. When a copy fails, NULL is stored for
// that item, appending stops there and the result is FALSE.
Boolean_t StringListAppend(StringList_pa Dest, const StringList_s *Source);
// The items joined by line feeds (a NULL item adds nothing but its line
// feed); "" for an empty list.
char *StringListToNLString(const StringList_s *List);
// The pieces of Text between line feeds; the text after the last line feed
// is always a piece, so "" gives one empty item.
StringList_pa StringListFromNLString(const char *Text);
// A malloc'd array of Count heap copies (NULL items stay NULL); NULL for an
// empty list or when out of memory.
char **StringListToArray(const StringList_s *List);
// Reads the list syntax of macro commands (see StringList.cpp); NULL after
// reporting "Invalid sub-string in stringlist".
StringList_pa ParseStringList(const char *Text);
// Reads one item of the list syntax into *Item (NULL for an empty item) and
// moves the cursor past it and the separators after it. A quoted item that
// is not closed reports "Invalid sub-string in stringlist" and gives FALSE.
Boolean_t ScanStringListItem(const char **Cursor, char **Item);
// The list in macro quoting: each line of each item in double quotes, the
// lines of one item joined by Separator, items joined by a blank. Characters
// of EscapeChars get two backslashes in front. NULL for an empty list or
// when out of memory.
char *StringListToQuotedString(const StringList_s *List, char Separator, const char *EscapeChars);
