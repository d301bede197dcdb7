// Values that are not finite in field data and annotation records, and the
// message that refuses their write (see FiniteData.h).
#include "engine/data/FiniteData.h"

#include "engine/base/ErrorReport.h"
#include "engine/datawriter/FiniteValues.h"

#include <cmath>
#include <cstdio>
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

using Bad = std::optional<AnnotationValueOutOfRange>;

Bad Check(double Value, const AnnotationFieldRange &Range) {
  if (IsWithinAnnotationRange(Value, Range))
    return std::nullopt;
  return AnnotationValueOutOfRange{&Range, Value};
}

template <typename... Checks>
Bad FirstOf(Checks... Results) {
  Bad first;
  ((first = first ? first : Results), ...);
  return first;
}

} // namespace

std::optional<AnnotationValueOutOfRange>
FirstAnnotationValueOutOfRange(const DataFileGeom_s &Geom) {
  namespace r = annotationrange;
  if (Bad bad = FirstOf(
          Check(Geom.XPos, r::GeomX), Check(Geom.YPos, r::GeomY), Check(Geom.ZPos, r::GeomZ),
          Check(Geom.Zone, r::GeomZone), Check(Geom.PatternLength, r::PatternLength),
          Check(Geom.LineThickness, r::LineThickness), Check(Geom.NumEllipsePts, r::EllipsePoints),
          Check(Geom.ArrowheadSize, r::ArrowheadSize),
          Check(Geom.ArrowheadAngle, r::ArrowheadAngle)))
    return bad;
  for (const DataFileGeomSegment_s &segment : Geom.Segments)
    for (const std::vector<double> *axis : {&segment.X, &segment.Y, &segment.Z})
      for (double v : *axis)
        if (!IsWithinGeometryValueBound(v, Geom.DataType))
          return AnnotationValueOutOfRange{nullptr, v, GeometryValueBoundOf(Geom.DataType).Max};
  return std::nullopt;
}

std::optional<AnnotationValueOutOfRange>
FirstAnnotationValueOutOfRange(const DataFileText_s &Text) {
  namespace r = annotationrange;
  return FirstOf(Check(Text.XPos, r::TextX), Check(Text.YPos, r::TextY),
                 Check(Text.Zone, r::TextZone), Check(Text.FontHeight, r::TextHeight),
                 Check(Text.BoxMargin, r::BoxMargin),
                 Check(Text.BoxLineThickness, r::BoxLineThickness), Check(Text.Angle, r::TextAngle),
                 Check(Text.LineSpacing, r::LineSpacing));
}

std::optional<AnnotationValueOutOfRange>
FirstUnwritableAnnotationValue(const DataFileGeom_s &Geom) {
  if (auto v = FirstNonFiniteAnnotationValue(Geom))
    return AnnotationValueOutOfRange{nullptr, *v};
  return FirstAnnotationValueOutOfRange(Geom);
}

std::optional<AnnotationValueOutOfRange>
FirstUnwritableAnnotationValue(const DataFileText_s &Text) {
  if (auto v = FirstNonFiniteAnnotationValue(Text))
    return AnnotationValueOutOfRange{nullptr, *v};
  return FirstAnnotationValueOutOfRange(Text);
}

void ReportUnwritableAnnotationValue(const AnnotationValueOutOfRange &Bad,
                                     const std::string &What) {
  if (!std::isfinite(Bad.Value)) {
    ReportNonFiniteValue(Bad.Value, What);
    return;
  }
  const AnnotationFieldRange *range = Bad.Range;
  const double scale = range ? range->Scale : 1.0;
  const double offset = range ? range->Offset : 0.0;
  const double min = range ? range->Min : -Bad.Max;
  const double max = range ? range->Max : Bad.Max;
  char text[512];
  std::snprintf(text, sizeof text, "Cannot write the %s %G of %s: it must lie within %G to %G.",
                range ? range->Name : "coordinate", Bad.Value * scale + offset, What.c_str(),
                min * scale + offset, max * scale + offset);
  ReportError(text);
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
