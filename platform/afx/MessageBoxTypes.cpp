// The answers of a box that nobody is asked and of one that nobody answers.
#include "platform/afx/MessageBoxTypes.h"

#include <cstddef>
#include <vector>

namespace afx {

namespace {

// The buttons of a box type, left to right.
std::vector<int> Buttons(unsigned Type) {
  switch (Type & MB_TYPEMASK) {
  case MB_OKCANCEL:
    return {IDOK, IDCANCEL};
  case MB_ABORTRETRYIGNORE:
    return {IDABORT, IDRETRY, IDIGNORE};
  case MB_YESNOCANCEL:
    return {IDYES, IDNO, IDCANCEL};
  case MB_YESNO:
    return {IDYES, IDNO};
  case MB_RETRYCANCEL:
    return {IDRETRY, IDCANCEL};
  default:
    return {IDOK};
  }
}

} // namespace

int DefaultMessageBoxResult(unsigned Type) {
  std::vector<int> Choices = Buttons(Type);
  size_t Default = (Type & MB_DEFMASK) >> 8;
  return Default < Choices.size() ? Choices[Default] : Choices.front();
}

int UnansweredMessageBoxResult(unsigned Type) {
  switch (Type & MB_TYPEMASK) {
  case MB_OKCANCEL:
  case MB_YESNOCANCEL:
  case MB_RETRYCANCEL:
    return IDCANCEL;
  case MB_YESNO:
    return IDNO;
  case MB_ABORTRETRYIGNORE:
    return IDABORT;
  default:
    return IDOK;
  }
}

} // namespace afx
