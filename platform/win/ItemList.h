// The item list that list boxes and combo boxes share: strings with an
// item value, sorted insertion, searches by prefix or whole text (without
// regard to ASCII case), and the current selection. Internal to the
// platform.
#pragma once

#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

namespace win {

struct ListItem {
  std::string Text;
  LPARAM Data = 0;
  // Marked in a list box of multiple selection (LBS_MULTIPLESEL).
  bool Selected = false;
};

struct ItemList {
  std::vector<ListItem> Items;
  int CurSel = -1;

  int Count() const { return static_cast<int>(Items.size()); }
  bool Valid(intptr_t Index) const { return Index >= 0 && Index < Count(); }
  // The index the text went to; Sorted keeps the list in order.
  int Add(const std::string &Text, bool Sorted);
  // Index -1 appends; -1 (the error) when Index is beyond the end.
  int Insert(intptr_t Index, const std::string &Text);
  // The number left, or -1 for a bad index.
  int Delete(intptr_t Index);
  // The first item after Start (-1: from the top) whose text begins with
  // (Exact: equals) Text, wrapping round; -1 when none.
  int Find(intptr_t Start, const std::string &Text, bool Exact) const;
};

// Copies an item's text to a caller's buffer (with a terminating zero);
// returns its length, or -1 for a bad index.
LRESULT CopyItemText(const ItemList &List, WPARAM Index, LPARAM Buffer);

} // namespace win
