// Variable name alternatives: one item of a data set's variable-name list
// holds every name its variable is known by, separated by line feeds. These
// functions match, add, pick and join the alternatives of an item. They work
// on a copy of the item; texts they return are heap strings (free()).
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"

#include <cstdint>

// TRUE when Name equals, ignoring case, one whole alternative of ItemText.
// The empty name matches only an empty item; a NULL ItemText matches nothing.
Boolean_t NameMatchesAlias(const char *Name, const char *ItemText);

// Alternative N (0-based) of item Index; NULL when the item is NULL, has
// fewer alternatives, or the copy cannot be allocated.
char *GetNameAlias(const StringList_s *List, int32_t Index, int32_t N);

// Adds Name as a further alternative of item Index unless it matches one
// already; an item without a name becomes Name. FALSE only when out of
// memory.
Boolean_t AddNameAlias(StringList_pa List, int32_t Index, const char *Name);

// The first item with an alternative matching Name; -1 when none.
int32_t FindNameAliasMatch(const StringList_s *List, const char *Name);

// All alternatives of item Index joined by ";"; NULL for a NULL item.
char *GetNameAliasesText(const StringList_s *List, int32_t Index);

// The same, with every alternative that holds a ';' in braces ("{a;b};c"),
// so that the text can be split again.
char *GetNameAliasesBracedText(const StringList_s *List, int32_t Index);
