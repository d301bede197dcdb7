// What the dialog sweeps read of a dialog: the number words of a text, the
// lines of a list box and the number fields a user can type in.
#pragma once

#include "platform/win/TestDriver.h"
#include "testsupport/TestSupport.h"

#include <string>
#include <strings.h>
#include <vector>

namespace shown {

// The words of Text that read as numbers whole, split at blanks, tabs and
// the punctuation that stands beside a number in a caption.
inline std::vector<std::string> NumberWords(const std::string &Text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : Text + " ") {
    if (c == ' ' || c == ':' || c == ',' || c == '\t' || c == '=' || c == '%' || c == '(' ||
        c == ')') {
      if (testsupport::IsNumberText(word))
        words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// Those number words that stand for a real number (a point or an exponent):
// counts and indexes are whole numbers.
inline std::vector<std::string> RealWords(const std::string &Text) {
  std::vector<std::string> words;
  for (std::string &word : NumberWords(Text))
    if (word.find_first_of(".eE") != std::string::npos)
      words.push_back(std::move(word));
  return words;
}

inline bool IsListBox(win::HWND Control) {
  return strcasecmp(win::GetClassName(Control).c_str(), "ListBox") == 0;
}

// The single-line edit fields in Window and its children that a user can
// type in and that show a number.
inline void TypableNumberFields(win::HWND Window, std::vector<win::HWND> &Fields) {
  for (win::HWND child = win::GetWindow(Window, win::GW_CHILD); child;
       child = win::GetWindow(child, win::GW_HWNDNEXT)) {
    TypableNumberFields(child, Fields);
    if (strcasecmp(win::GetClassName(child).c_str(), "Edit") != 0 || !win::IsWindowVisible(child) ||
        !win::IsWindowEnabled(child))
      continue;
    const auto style = win::GetWindowLongPtr(child, win::GWL_STYLE);
    if (style & (win::ES_READONLY | win::ES_MULTILINE))
      continue;
    if (testsupport::IsNumberText(win::GetWindowTextString(child)))
      Fields.push_back(child);
  }
}

} // namespace shown
