// The style fields a text or geometry record shares with its template
// (DefaultTextStyle_s, DefaultGeomStyle_s), listed once for the copies both
// ways: Copy(RecordField, TemplateField) is called for each pair. The
// position and a geometry's type are left to the caller, as their forms
// differ between record and template (and a construction keeps its type).
#pragma once

// Copy directions for the walkers below.
inline constexpr auto RecordFromTemplate = [](auto &Record, const auto &Template) {
  Record = Template;
};
inline constexpr auto TemplateFromRecord = [](const auto &Record, auto &Template) {
  Template = Record;
};

// The fields every annotation has.
template <class Record, class Template, class Fn>
void ForEachCommonAnnotationField(Record &R, Template &T, Fn &&Copy) {
  Copy(R.Zone, T.Zone);
  Copy(R.AttachToZone, T.AttachToZone);
  Copy(R.Color, T.Color);
  Copy(R.Scope, T.Scope);
  Copy(R.PositionCoordSys, T.PositionCoordSys);
}

template <class Record, class Template, class Fn>
void ForEachTextStyleField(Record &R, Template &T, Fn &&Copy) {
  ForEachCommonAnnotationField(R, T, Copy);
  Copy(R.TextShape, T.TextShape);
  Copy(R.Box, T.Box);
  Copy(R.Angle, T.Angle);
  Copy(R.Anchor, T.Anchor);
  Copy(R.LineSpacing, T.LineSpacing);
}

template <class Record, class Template, class Fn>
void ForEachGeomStyleField(Record &R, Template &T, Fn &&Copy) {
  ForEachCommonAnnotationField(R, T, Copy);
  Copy(R.FillColor, T.FillColor);
  Copy(R.IsFilled, T.IsFilled);
  Copy(R.LinePattern, T.LinePattern);
  Copy(R.PatternLength, T.PatternLength);
  Copy(R.LineThickness, T.LineThickness);
  Copy(R.NumEllipsePts, T.NumEllipsePts);
  Copy(R.ArrowheadStyle, T.ArrowheadStyle);
  Copy(R.ArrowheadAttachment, T.ArrowheadAttachment);
  Copy(R.ArrowheadSize, T.ArrowheadSize);
  Copy(R.ArrowheadAngle, T.ArrowheadAngle);
}
