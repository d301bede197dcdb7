// Helpers shared by the input dialogs and their openers.
#include "app/document/dialogs/DialogSupport.h"

#include "app/document/PluvexDoc.h"
#include "app/shell/ShellServices.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>

std::string formatMessage(const char *Format, ...) {
  va_list Args;
  va_start(Args, Format);
  va_list Again;
  va_copy(Again, Args);
  const int Length = vsnprintf(nullptr, 0, Format, Args);
  va_end(Args);
  std::string Text(Length > 0 ? static_cast<size_t>(Length) : 0, '\0');
  if (Length > 0)
    vsnprintf(Text.data(), Text.size() + 1, Format, Again);
  va_end(Again);
  return Text;
}

void finishValueEdit(CPluvexDoc &Doc) {
  Doc.SetModifiedFlag(true);
  if (Doc.m_needRepaint)
    invalidateView(Doc.m_pView);
  Doc.m_needRepaint = 0;
  Doc.m_needRepaint2 = 0;
  Doc.m_needRepaint3 = 0;
}

int32_t worldToLogical(const ProjectState &Doc, double Value, int Axis) {
  Axis = Axis == 0 ? 0 : 1; // any flag but 0 is y
  const double Logical =
      Value * Doc.m_viewTransform[2 * Axis][2] + Doc.m_viewTransform[2 * Axis + 1][2];
  if (std::isnan(Logical))
    return 0;
  return static_cast<int32_t>(std::clamp(Logical, double(INT_MIN), double(INT_MAX)));
}
