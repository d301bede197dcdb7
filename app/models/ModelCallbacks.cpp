// The wrappers between the numerical models and the application's callbacks.
#include "app/models/ModelCallbacks.h"

#include <algorithm>

namespace models {

void LOGMSGNUM(ModelCallbacks &cb, int number, int i1, int i2, int i3, double d1, double d2,
               double d3) {
  cb.GUIlogMessageNumber(number, i1, i2, i3, d1, d2, d3);
}

void LOGMSGNUM2(ModelCallbacks &cb, int number, int i1, int i2, int i3, double d1, double d2,
                double d3) {
  cb.GUIlogMessageNumber(number, i1, i2, i3, d1, d2, d3);
}

void SHOWPROGRESS(ModelCallbacks &cb, int kind, std::string_view text, int done, int total) {
  // The solver hands over a fixed buffer padded with blanks, or a single
  // character; measure only what it gave us.
  std::string_view head = text.substr(0, std::min<std::size_t>(text.size(), kProgressTextLimit));
  std::size_t last = head.find_last_not_of(' ');
  int length = last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
  cb.GUIshowProgress(kind, head.data(), length, done, total);
}

void WRITEFIELD(ModelCallbacks &cb, int kind, double first, double second) {
  cb.GUIsaveConcField(kind, first, second);
}

} // namespace models
