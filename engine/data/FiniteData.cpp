// Values that are not finite in field data and annotation records, and the
// message that refuses their write (see FiniteData.h).
#include "engine/data/FiniteData.h"

#include "engine/base/ErrorReport.h"
#include "engine/datawriter/FiniteValues.h"

#include <cmath>
#include <initializer_list>
#include <vector>

int64_t FirstNonFiniteFieldValue(const FieldData_s *Values, int64_t Count) {
  if (!Values)
    return -1;
  switch (GetFieldDataType(Values)) {
  case FieldDataType_Float:
    return FirstNonFiniteValue(static_cast<const float *>(GetFieldDataValuesPtr(Values)), Count);
  case FieldDataType_Double:
    return FirstNonFiniteValue(static_cast<const double *>(GetFieldDataValuesPtr(Values)), Count);
  default:
    return -1;
  }
}

namespace {

std::optional<double> FirstNonFinite(std::initializer_list<double> Values) {
  for (double v : Values)
    if (!std::isfinite(v))
      return v;
  return std::nullopt;
}

std::optional<double> FirstNonFinite(const std::vector<double> &Values) {
  const int64_t at = FirstNonFiniteValue(Values.data(), static_cast<int64_t>(Values.size()));
  return at < 0 ? std::nullopt : std::optional<double>(Values[static_cast<size_t>(at)]);
}

} // namespace

std::optional<double> FirstNonFiniteAnnotationValue(const DataFileGeom_s &Geom) {
  if (auto v = FirstNonFinite({Geom.XPos, Geom.YPos, Geom.ZPos, Geom.PatternLength,
                               Geom.LineThickness, Geom.ArrowheadSize, Geom.ArrowheadAngle}))
    return v;
  for (const DataFileGeomSegment_s &segment : Geom.Segments)
    for (const std::vector<double> *axis : {&segment.X, &segment.Y, &segment.Z})
      if (auto v = FirstNonFinite(*axis))
        return v;
  return std::nullopt;
}

std::optional<double> FirstNonFiniteAnnotationValue(const DataFileText_s &Text) {
  return FirstNonFinite({Text.XPos, Text.YPos, Text.FontHeight, Text.BoxMargin,
                         Text.BoxLineThickness, Text.Angle, Text.LineSpacing});
}

namespace {

void ReportNonFinite(const char *Verb, double Value, const std::string &Where) {
  const std::string what = std::isnan(Value) ? "a value that is not a number" : "an infinite value";
  ReportError((std::string("Cannot ") + Verb + " " + what + " (" + Where +
               "): data files hold finite values only.")
                  .c_str());
}

} // namespace

void ReportNonFiniteValue(double Value, const std::string &Where) {
  ReportNonFinite("write", Value, Where);
}

void ReportNonFiniteValueLoaded(double Value, const std::string &Where) {
  ReportNonFinite("load", Value, Where);
}
