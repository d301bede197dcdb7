// Value and level labels (see ValueLabels.h).
#include "engine/render/ValueLabels.h"

#include "engine/base/StringList.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/frame/Transform.h"
#include "engine/graphics/ColorTables.h"
#include "engine/graphics/GraphicsLayer.h"

#include <cmath>
#include <cstdio>

namespace {

// Turns numbers into label text and draws that text. FormatValueLabel chooses a route by the
// format: a custom label set of the current frame's data set, a power of ten with superscript
// marks, best float, or the general number formatter. DrawValueLabel formats, shortens and passes
// the text to DrawLabelText, which converts the size and colour for the graphics layer. No state
// is kept here, and a number the chosen form rejects comes back as this text instead of an error.
const char *const NotShown = "***";

std::string CustomLabel(double Value, int32_t Set) {
  const DataSet_s *dataSet = CurFrame ? CurFrame->DataSet : nullptr;
  if (!dataSet || Set < 0 || Set >= MaxCustomLabelSets)
    return NotShown;
  const StringList_s *list = dataSet->CustomLabels[Set];
  // The range test is negated so that NaN, which fails both comparisons, is refused as well.
  if (!list || list->Count <= 0 || !(Value > 0.50001 && Value < 2147483646.0))
    return NotShown;
  // Entries count from 1 and the list repeats: with 3 entries, 5 gives (5 - 1) % 3 = 1, the second
  // entry.
  const int64_t item = (static_cast<int64_t>(Value + 0.499) - 1) % list->Count;
  const char *text = list->Items[item];
  return text ? text : NotShown;
}

// "10" and the exponent rounded half away from zero, each digit marked as a
// superscript: 0.01 gives "10^-^2".
std::string LogSuperscript(double Value) {
  if (!(Value > 0.0))
    return NotShown;
  const double e = std::log10(Value);
  // The cast drops the fraction, so 0.499 is first added away from zero: 3000 has logarithm 3.48
  // and gives 3, 4000 has 3.60 and gives 4.
  const int32_t exponent = static_cast<int32_t>(e >= 0 ? e + 0.499 : e - 0.499);
  std::string text = "10";
  if (exponent < 0)
    text += "^-";
  for (char digit : std::to_string(std::abs(exponent))) {
    text += '^';
    text += digit;
  }
  return text;
}

} // namespace

std::string FormatValueLabel(double Value, const NumberFormat_s &Format, int32_t Digits,
                             const LabelForm_t *Form) {
  switch (Format.Formatting) {
  case NumberFormat_CustomLabel:
    return CustomLabel(Value, Format.CustomLabel);
  case NumberFormat_LogSuperScript:
    return LogSuperscript(Value);
  case NumberFormat_BestFloat:
    return FormatBestFloat(Value, Digits, Form);
  default:
    break;
  }
  const NumberFormat_t format{Format.Formatting, static_cast<int16_t>(Format.CustomLabel),
                              static_cast<int16_t>(Format.Precision)};
  std::string text = FormatNumber(Value, format);
  const Boolean_t exact =
      Format.Formatting == NumberFormat_Integer || Format.Formatting == NumberFormat_FixedFloat;
  // An exponent in an integer or fixed text means the number did not fit that form, so it is not
  // shown.
  if (exact && text.find_first_of("Ee") != std::string::npos)
    return NotShown;
  return text;
}

void DrawValueLabel(double Value, double X, double Y, const NumberFormat_s &Format,
                    const TextShape_s &Shape, double Angle, int32_t Anchor, int16_t Color,
                    const TextBox_s *Box) {
  std::string text = FormatValueLabel(Value, Format);
  if (text.size() > 31)
    text.resize(31);
  DrawLabelText(text, X, Y, Shape, Angle, Anchor, Color, Box);
}

void DrawLabelText(const std::string &Text, double X, double Y, const TextShape_s &Shape,
                   double Angle, int32_t Anchor, int16_t Color, const TextBox_s *Box) {
  // The box colours stay basic colours: the text drawer adds the base.
  TextBoxStyle_s box;
  if (Box) {
    box.BoxType = Box->BoxType;
    box.LineThickness = Box->LineThickness;
    box.LineColor = Box->Color;
    box.FillColor = Box->FillColor;
    box.Margin = Box->Margin;
  }
  const GrTextShape_s shape{Shape.Font,
                            ConvertUnits(Units_e(Shape.SizeUnits), Units_Frame, Shape.Height)};
  // The box is passed only when the caller gave one; otherwise the defaults in the local box go
  // unused.
  GrDrawText(Text.c_str(), shape, Angle, static_cast<ColorIndex_t>(Color + BasicColorBase),
             Box ? &box : nullptr, false, Anchor, 1.0, 22, &X, &Y, false, false);
}

void LevelDigit(std::string *Text, int16_t Position, int32_t Digit) {
  if (Position < 0 || Digit < 0 || Digit > 35)
    return;
  // A gap before Position is filled with spaces, so digits may be written in any order.
  if (Text->size() <= static_cast<size_t>(Position))
    Text->resize(Position + 1, ' ');
  (*Text)[Position] = static_cast<char>(Digit < 10 ? '0' + Digit : 'A' + Digit - 10);
}

std::string FormatLevelLabel(double Value, Boolean_t Alphabetic) {
  if (!Alphabetic) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%G", Value);
    return buffer;
  }
  // The first of two digits is n / 36 + 9, at most Z (35): numbers from
  // 27 x 36 on, and negative ones, cannot be written.
  if (!(Value >= 0.0 && Value < 27.0 * 36.0))
    return NotShown;
  // The cast drops the fraction: 35.9 becomes 35 and gives "Z", 36 gives "A0" and 971 gives "ZZ".
  const int32_t n = static_cast<int32_t>(Value);
  std::string text;
  if (n < 36) {
    LevelDigit(&text, 0, n);
    return text;
  }
  LevelDigit(&text, 0, n / 36 + 9);
  LevelDigit(&text, 1, n % 36);
  return text;
}
