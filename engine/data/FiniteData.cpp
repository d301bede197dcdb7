// Values that are not finite in field data and annotation records, and the
// message that refuses their write (see FiniteData.h).
#include "engine/data/FiniteData.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/InputSpec.h"
#include "engine/datawriter/FiniteValues.h"

#include <cmath>
#include <type_traits>
#include <cstdio>
#include <initializer_list>
#include <vector>

// Returns the index of the first NaN or infinity, or -1 when none is found. Count must not exceed
// the number of values stored, as the scan works on the raw array.
int64_t FirstNonFiniteFieldValue(const FieldData_s *Values, int64_t Count) {
  if (!Values)
    return -1;
  switch (GetFieldDataType(Values)) {
  case FieldDataType_Float:
    return FirstNonFiniteValue(static_cast<const float *>(GetFieldDataValuesPtr(Values)), Count);
  case FieldDataType_Double:
    return FirstNonFiniteValue(static_cast<const double *>(GetFieldDataValuesPtr(Values)), Count);
  // Other types are not scanned and give the same answer as data without a bad value.
  default:
    return -1;
  }
}

namespace {

// Hands back the offending value itself, for use in the message. The optional is needed because
// that value may be NaN, which could not be told from a sentinel by comparison.
std::optional<double> FirstNonFinite(std::initializer_list<double> Values) {
  for (double v : Values)
    if (!std::isfinite(v))
      return v;
  return std::nullopt;
}

std::optional<double> FirstNonFinite(const std::vector<double> &Values) {
  // This search yields an index, negative when nothing was found, which is turned back into the
  // value here.
  const int64_t at = FirstNonFiniteValue(Values.data(), static_cast<int64_t>(Values.size()));
  return at < 0 ? std::nullopt : std::optional<double>(Values[static_cast<size_t>(at)]);
}

} // namespace

std::optional<double> FirstNonFiniteAnnotationValue(const DataFileGeom_s &Geom) {
  // The record's own members come before its coordinates, so a bad position is found ahead of a
  // bad point. The segments follow in order, each with all of X, then Y, then Z.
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

} // namespace

namespace {

// The values of the first segment's axis of a shape field (X, Y or Z).
std::vector<double> *ShapeAxis(DataFileGeom_s &G, AnnotationField Field) {
  // A geometry may have no segments, and front() on an empty vector is undefined.
  if (G.Segments.empty())
    return nullptr;
  DataFileGeomSegment_s &segment = G.Segments.front();
  return Field == AnnotationField::ShapeX   ? &segment.X
         : Field == AnnotationField::ShapeY ? &segment.Y
                                            : &segment.Z;
}

// A field's member, or NULL for a field the record has not.
template <typename Visit>
bool VisitField(DataFileGeom_s &G, AnnotationField Field, Visit Do) {
  using enum AnnotationField;
  // Do receives the member by reference in its own type, so one switch serves both reading and
  // writing. The comma expression runs Do and then yields true, telling the caller that the field
  // exists. Fields that belong only to text records are listed by name, without a default, so that
  // a compiler can warn when a new field is left out.
  switch (Field) {
  case PosCoordMode: return Do(G.PosCoordMode), true;
  case Scope: return Do(G.Scope), true;
  case XPos: return Do(G.XPos), true;
  case YPos: return Do(G.YPos), true;
  case ZPos: return Do(G.ZPos), true;
  case Zone: return Do(G.Zone), true;
  case Color: return Do(G.Color), true;
  case FillColor: return Do(G.FillColor), true;
  case IsFilled: return Do(G.IsFilled), true;
  case GeomType: return Do(G.GeomType), true;
  case LinePattern: return Do(G.LinePattern), true;
  case PatternLength: return Do(G.PatternLength), true;
  case LineThickness: return Do(G.LineThickness), true;
  case NumEllipsePts: return Do(G.NumEllipsePts), true;
  case ArrowheadStyle: return Do(G.ArrowheadStyle), true;
  case ArrowheadAttachment: return Do(G.ArrowheadAttachment), true;
  case ArrowheadSize: return Do(G.ArrowheadSize), true;
  case ArrowheadAngle: return Do(G.ArrowheadAngle), true;
  case DataType: return Do(G.DataType), true;
  case ShapeX: case ShapeY: case ShapeZ: {
    // The first value of the shape stands for them all.
    std::vector<double> *values = ShapeAxis(G, Field);
    // An axis without values counts as a missing field: Do is not called and the result is false.
    return values && !values->empty() ? (Do((*values)[0]), true) : false;
  }
  case None: case BFont: case FontHeightUnits: case FontHeight: case BoxType: case BoxMargin:
  case BoxLineThickness: case BoxColor: case BoxFillColor: case Angle: case LineSpacing:
  case Anchor:
    return false;
  }
  return false;
}

template <typename Visit>
bool VisitField(DataFileText_s &T, AnnotationField Field, Visit Do) {
  using enum AnnotationField;
  // The counterpart for text records. Here the geometry-only fields, ZPos among them, give false.
  switch (Field) {
  case PosCoordMode: return Do(T.PosCoordMode), true;
  case Scope: return Do(T.Scope), true;
  case XPos: return Do(T.XPos), true;
  case YPos: return Do(T.YPos), true;
  case Zone: return Do(T.Zone), true;
  // The general Color field means the text colour; the box colours have fields of their own.
  case Color: return Do(T.TextColor), true;
  case BFont: return Do(T.BFont), true;
  case FontHeightUnits: return Do(T.FontHeightUnits), true;
  case FontHeight: return Do(T.FontHeight), true;
  case BoxType: return Do(T.BoxType), true;
  case BoxMargin: return Do(T.BoxMargin), true;
  case BoxLineThickness: return Do(T.BoxLineThickness), true;
  case BoxColor: return Do(T.BoxColor), true;
  case BoxFillColor: return Do(T.BoxFillColor), true;
  case Angle: return Do(T.Angle), true;
  case LineSpacing: return Do(T.LineSpacing), true;
  case Anchor: return Do(T.Anchor), true;
  case None: case ZPos: case FillColor: case IsFilled: case GeomType: case LinePattern:
  case PatternLength: case LineThickness: case NumEllipsePts: case ArrowheadStyle:
  case ArrowheadAttachment: case ArrowheadSize: case ArrowheadAngle: case DataType:
  case ShapeX: case ShapeY: case ShapeZ:
    return false;
  }
  return false;
}

template <typename Record>
double FieldValue(const Record &R, AnnotationField Field) {
  // Stays NaN when the record lacks the field. NaN equals nothing, so a condition in Applies that
  // names such a field fails.
  double value = NAN;
  // The cast lets the writing visitor serve const records too; it is sound because this lambda
  // only reads the member.
  VisitField(const_cast<Record &>(R), Field, [&value](const auto &Member) { value = double(Member); });
  return value;
}

template <typename Record>
bool SetFieldValue(Record *R, AnnotationField Field, double Value) {
  // Returns false and changes nothing when the record lacks the field. For a shape field only the
  // first value of the first segment is set.
  return VisitField(*R, Field, [Value](auto &Member) {
    using T = std::remove_reference_t<decltype(Member)>;
    // Members that are not floating point take the value cut toward zero, 2.9 as 2 and -2.9 as -2.
    // The caller must pass a value the member's type can hold, since converting NaN or an
    // out-of-range number to an integer is undefined.
    Member = static_cast<T>(std::is_floating_point_v<T> ? Value : std::trunc(Value));
  });
}

// The overloads turn the record's type into its table tag; the pointer is never followed.
constexpr AnnotationRecord RecordOf(const DataFileGeom_s *) { return AnnotationRecord::Geometry; }
constexpr AnnotationRecord RecordOf(const DataFileText_s *) { return AnnotationRecord::Text; }

template <typename Record>
bool Applies(const Record &R, const AnnotationFieldRange &Range) {
  // One table holds the ranges of both record kinds, so the kind is tested first. Up to two
  // conditions must then both hold, and None stands for no condition. This lets a field have
  // different limits depending on, say, the value of another field.
  return Range.Record == RecordOf(&R) &&
         (Range.WhenField == AnnotationField::None ||
          FieldValue(R, Range.WhenField) == double(Range.WhenValue)) &&
         (Range.AndField == AnnotationField::None ||
          FieldValue(R, Range.AndField) == double(Range.AndValue));
}

// Every value Field holds: its member, or every value of a shape's axis.
std::vector<double *> FieldValues(DataFileGeom_s &G, AnnotationField Field) {
  // The pointers lead into the segments' own vectors and become invalid when one of those is
  // resized. Fields other than shape fields give an empty list, as they are read through
  // FieldValue.
  std::vector<double *> values;
  if (IsShapeField(Field)) {
    for (DataFileGeomSegment_s &segment : G.Segments)
      for (double &v : Field == AnnotationField::ShapeX   ? segment.X
                       : Field == AnnotationField::ShapeY ? segment.Y
                                                          : segment.Z)
        values.push_back(&v);
  }
  return values;
}
// Text has no shape, but FirstFieldOutOfRange is one template for both records and needs this
// overload to compile.
std::vector<double *> FieldValues(DataFileText_s &, AnnotationField) {
  return {};
}

template <typename Record>
Bad FirstFieldOutOfRange(const Record &R) {
  // The table's order decides which violation is returned when there are several. The result keeps
  // a pointer to the table entry, from which the message later takes the name, limits and scale.
  for (const AnnotationFieldRange *range : annotationrange::All)
    if (Applies(R, *range)) {
      // FieldValue would see only the first value of a shape, so every value in every segment is
      // tested here instead.
      if (IsShapeField(range->Field)) {
        for (const double *v : FieldValues(const_cast<Record &>(R), range->Field))
          if (!IsWithinAnnotationRange(*v, *range))
            return AnnotationValueOutOfRange{range, *v};
        continue;
      }
      const double value = FieldValue(R, range->Field);
      if (!IsWithinAnnotationRange(value, *range))
        return AnnotationValueOutOfRange{range, value};
    }
  return std::nullopt;
}

} // namespace

double AnnotationFieldValue(const DataFileGeom_s &Geom, AnnotationField Field) {
  // Gives NaN for a field the record lacks, and the first value for a shape field.
  return FieldValue(Geom, Field);
}
double AnnotationFieldValue(const DataFileText_s &Text, AnnotationField Field) {
  return FieldValue(Text, Field);
}
bool SetAnnotationFieldValue(DataFileGeom_s *Geom, AnnotationField Field, double Value) {
  return SetFieldValue(Geom, Field, Value);
}
bool SetAnnotationFieldValue(DataFileText_s *Text, AnnotationField Field, double Value) {
  return SetFieldValue(Text, Field, Value);
}
namespace {

template <typename Record>
void KeepValues(Record *R) {
  // Only the record kind is compared, not the conditions, so a value is converted even when its
  // range does not apply at the moment. A field with several entries passes through
  // KeptAnnotationValue once for each. Integer and shape fields are left as they are.
  for (const AnnotationFieldRange *range : annotationrange::All)
    if (!range->Integer && !IsShapeField(range->Field) && range->Record == RecordOf(R))
      SetFieldValue(R, range->Field, KeptAnnotationValue(FieldValue(*R, range->Field)));
}

} // namespace

std::vector<double *> AnnotationShapeValues(DataFileGeom_s *Geom, AnnotationField Field) {
  // The caller can change the geometry through these pointers, which is the way to reach shape
  // values beyond the first.
  return FieldValues(*Geom, Field);
}

void KeepAnnotationValues(DataFileGeom_s *Geom) {
  KeepValues(Geom);
}
void KeepAnnotationValues(DataFileText_s *Text) {
  KeepValues(Text);
}

bool AnnotationRangeApplies(const DataFileGeom_s &Geom, const AnnotationFieldRange &Range) {
  return Applies(Geom, Range);
}
bool AnnotationRangeApplies(const DataFileText_s &Text, const AnnotationFieldRange &Range) {
  return Applies(Text, Range);
}

std::optional<AnnotationValueOutOfRange>
FirstAnnotationFieldOutOfRange(const DataFileGeom_s &Geom) {
  return FirstFieldOutOfRange(Geom);
}

std::optional<AnnotationValueOutOfRange>
FirstAnnotationFieldOutOfRange(const DataFileText_s &Text) {
  return FirstFieldOutOfRange(Text);
}

std::optional<AnnotationValueOutOfRange>
FirstAnnotationValueOutOfRange(const DataFileGeom_s &Geom) {
  // Named fields go first, since their table entry allows a more precise message than the general
  // coordinate bound below.
  if (Bad bad = FirstFieldOutOfRange(Geom))
    return bad;
  // Every coordinate is held to the bound for the geometry's DataType. The result has a null
  // range, which marks it as a coordinate, and carries the bound's Max for the message.
  for (const DataFileGeomSegment_s &segment : Geom.Segments)
    for (const std::vector<double> *axis : {&segment.X, &segment.Y, &segment.Z})
      for (double v : *axis)
        if (!IsWithinGeometryValueBound(v, Geom.DataType))
          return AnnotationValueOutOfRange{nullptr, v, GeometryValueBoundOf(Geom.DataType).Max};
  return std::nullopt;
}

std::optional<AnnotationValueOutOfRange>
FirstAnnotationValueOutOfRange(const DataFileText_s &Text) {
  // A text record has no coordinate lists, so the field ranges are the whole check.
  return FirstFieldOutOfRange(Text);
}

std::optional<AnnotationValueOutOfRange>
FirstUnwritableAnnotationValue(const DataFileGeom_s &Geom) {
  // The finite test runs before the range test, so NaN and infinity are reported as such and not
  // as range errors. The null range does not tell the two apart; ReportUnwritableAnnotationValue
  // looks at the value itself.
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

std::string AnnotationRangeMessage(const AnnotationFieldRange &Range) {
  // Integer ranges are shown with their offset and a scale of 1, the others with their scale and
  // no offset given.
  const InputSpec spec = Range.Integer
                             ? InputSpec{InputKind_Long, Range.Min, Range.Max, 1.0, nullptr,
                                         Range.Offset}
                             : InputSpec{InputKind_Double, Range.Min, Range.Max, Range.Scale,
                                         nullptr};
  const std::string option = Range.Option;
  // Keeps the last word of the option, so "A B" gives "B". Without a space rfind returns npos, and
  // adding 1 wraps to 0, which keeps the whole string.
  return "\"" + option.substr(option.rfind(' ') + 1) + "\" " + FormatRangeError(spec);
}

void ReportUnwritableAnnotationValue(const AnnotationValueOutOfRange &Bad,
                                     const std::string &What) {
  // Must come first: a value that is not finite arrives with a null range and would otherwise be
  // described as a coordinate outside its limits.
  if (!std::isfinite(Bad.Value)) {
    ReportNonFiniteValue(Bad.Value, What);
    return;
  }
  const AnnotationFieldRange *range = Bad.Range;
  // Value and limits are converted alike, so the message shows them in the same units. With scale
  // 100 and offset 0, a stored 1.5 in a range of 0 to 1 reads as 150 within 0 to 100. A coordinate
  // is shown as stored, with limits of -Max to Max.
  const double scale = range ? range->Scale : 1.0;
  const double offset = range ? range->Offset : 0.0;
  const double min = range ? range->Min : -Bad.Max;
  const double max = range ? range->Max : Bad.Max;
  char text[512];
  // snprintf cuts the text to fit the buffer, so a very long What costs the end of the message,
  // where the limits stand.
  std::snprintf(text, sizeof text, "Cannot write the %s %G of %s: it must lie within %G to %G.",
                range ? range->Name : "coordinate", Bad.Value * scale + offset, What.c_str(),
                min * scale + offset, max * scale + offset);
  ReportError(text);
}

namespace {

void ReportNonFinite(const char *Verb, double Value, const std::string &Where) {
  // Anything that is not NaN is called infinite, so callers must pass only values that are not
  // finite.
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
