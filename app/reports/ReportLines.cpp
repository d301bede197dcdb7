// The report line builder: fields placed at columns, lines sent to the
// sink with their count and widest length.
#include "app/reports/ReportLines.h"

#include "app/document/Units.h"

#include "platform/os/NumberText.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

// Formats twice: the first pass only measures, the second writes into a buffer of that size.
// Measuring uses up a va_list, hence the copy. A formatting error (negative length) and an empty
// result both give an empty string.
std::string formatReport(const char *Format, ...) {
  va_list Args;
  va_start(Args, Format);
  va_list Copy;
  va_copy(Copy, Args);
  const int Length = std::vsnprintf(nullptr, 0, Format, Copy);
  va_end(Copy);
  std::string Text;
  if (Length > 0) {
    std::vector<char> Buffer(static_cast<size_t>(Length) + 1);
    std::vsnprintf(Buffer.data(), Buffer.size(), Format, Args);
    Text.assign(Buffer.data(), static_cast<size_t>(Length));
  }
  va_end(Args);
  return Text;
}

namespace {

// Text padded with blanks to the width of Format's conversion (on the right
// for a "-" flag).
std::string PaddedToWidth(const char *Format, std::string Text) {
  // Only the first conversion counts. Its flags are skipped and the digits after them are the
  // width: "%9g" turns "0.002" into four blanks and the text, "%-9g" puts the blanks behind it.
  // "%.1f" has no digits there, so the width is 0 and nothing is padded.
  const char *Spec = std::strchr(Format, '%');
  if (!Spec)
    return Text;
  bool Left = false;
  for (++Spec; *Spec && std::strchr("-+ #0", *Spec); ++Spec)
    Left = Left || *Spec == '-';
  const size_t Width = std::strtoul(Spec, nullptr, 10);
  if (Text.size() < Width)
    Text.insert(Left ? Text.size() : 0, Width - Text.size(), ' ');
  return Text;
}

// TRUE for a double that came from a single-precision field: it holds a
// float exactly, and its own fewest digits are more than a float carries
// (0.0020000000949949026, a typed 0.002); a double typed with a float's
// digits or fewer (500525.375) keeps its own.
bool HoldsTypedFloat(double Value) {
  // The range test must come before the cast, because converting a double beyond the float range
  // is undefined. The digit test keeps values such as 0.5 out: it fits a float exactly but needs
  // only one digit, so it reads the same either way.
  return std::isfinite(Value) && std::fabs(Value) <= std::numeric_limits<float>::max() &&
         static_cast<double>(static_cast<float>(Value)) == Value &&
         os::number_text::SignificantDigitsOf(os::RoundTripText(Value)) >
             std::numeric_limits<float>::max_digits10;
}

} // namespace

// Passing the value on as a float selects the other overload, which judges the text at float
// precision and does not come back here.
std::string reportNumber(const char *Format, double Value, double Scale) {
  if (HoldsTypedFloat(Value))
    return reportNumber(Format, static_cast<float>(Value), Scale);
  return PaddedToWidth(Format, os::FormatOrRoundTripText(Format, Value, Scale));
}

std::string reportNumber(const char *Format, float Value, double Scale) {
  return PaddedToWidth(Format, os::FormatOrRoundTripText(Format, Value, Scale));
}

std::string coordinateNumber(double Value) {
  return HoldsTypedFloat(Value) ? os::RoundTripText(static_cast<float>(Value))
                                : os::RoundTripText(Value);
}

// With Width 9, "12.5" gets five blanks in front. "500525.375" already has ten characters, so it
// gets the single blank and grows to eleven; text is never cut. The test for an empty Field guards
// front().
std::string commaField(const std::string &Text, int Width) {
  const size_t Blanks =
      Text.size() < static_cast<size_t>(Width) ? static_cast<size_t>(Width) - Text.size() : 0;
  std::string Field = std::string(Blanks, ' ') + Text;
  if (Field.empty() || Field.front() != ' ')
    Field.insert(Field.begin(), ' ');
  return Field;
}

std::string fieldNumber(const char *Format, double Value, double Scale) {
  const std::string Text = formatReport(Format, os::ToShownUnit(Value, Scale));
  // The text is read back and compared with the shown value as floats, so digits beyond single
  // precision do not count as a difference.
  if (static_cast<float>(std::strtod(Text.c_str(), nullptr)) == ShownFromStored<float>(Value, Scale))
    return Text;
  return reportNumber(Format, Value, Scale);
}

std::string computedNumber(const char *Format, double Value, double Scale) {
  return formatReport(Format, os::ToShownUnit(Value, Scale));
}

std::string formatOneDecimal(double Value, double Scale) {
  return reportNumber("%.1f", Value, Scale);
}

// The separator is chosen here, and the constructor calls this, so the sink's outputType must be
// set before a builder is made on it.
void ReportBuilder::begin() {
  m_line.clear();
  m_separator = m_sink.outputType == ReportToCsvFile ? "," : " ";
}

void ReportBuilder::emitText(const std::string &Text) {
  if (m_sink.outputType == ReportToList) {
    if (m_sink.addToList)
      m_sink.addToList(Text);
  } else if ((m_sink.outputType == ReportToTextFile || m_sink.outputType == ReportToCsvFile) &&
             m_sink.file) {
    std::fprintf(m_sink.file, "%s\n", Text.c_str());
  }
  // Counted even when no callback or file took the line. The length leaves out the line break,
  // which anyone sizing a buffer from these counts must add.
  ++m_sink.lineCount;
  m_sink.longestLine = std::max(m_sink.longestLine, static_cast<int>(Text.size()));
}

void ReportBuilder::emitLine() {
  emitText(m_line);
  m_line.clear();
}

void ReportBuilder::appendField(int Column, std::string Field) {
  // The separator goes on before the blanks are stripped, so a blank text with a blank separator
  // vanishes altogether, while in comma-separated output the comma stays and the field keeps its
  // place.
  Field += m_separator;
  Field.erase(0, Field.find_first_not_of(' '));
  // Column 12 pads the line to 11 characters, so the field starts at the twelfth. A line already
  // longer is not cut; the separator of the previous field then keeps the two apart.
  if (Column > 1 && m_line.size() < static_cast<size_t>(Column - 1))
    m_line.resize(static_cast<size_t>(Column - 1), ' ');
  m_line += Field;
}

void ReportBuilder::appendTextField(int Column, int, const char *Format, const std::string &Value) {
  appendField(Column, formatReport(Format, Value.c_str()));
}

void ReportBuilder::appendCharField(int Column, int, const char *Format, char Value) {
  appendField(Column, formatReport(Format, Value));
}

void ReportBuilder::appendIntField(int Column, int, const char *Format, int Value) {
  appendField(Column, formatReport(Format, Value));
}

void ReportBuilder::appendRealField(int Column, int, const char *Format, double Value,
                                    double Scale) {
  // Padding from the width in Format is stripped again by appendField, so the column alone sets
  // where the number starts.
  appendField(Column, reportNumber(Format, Value, Scale));
}

void ReportBuilder::appendRealField(int Column, int, const char *Format, float Value,
                                    double Scale) {
  appendField(Column, reportNumber(Format, Value, Scale));
}

void ReportBuilder::appendCoordinateField(int Column, double Value) {
  appendField(Column, coordinateNumber(Value));
}

void ReportBuilder::appendComputedField(int Column, int, const char *Format, double Value,
                                        double Scale) {
  appendField(Column, computedNumber(Format, Value, Scale));
}

// The number's conversion is the first; its text follows the rule, the
// rest of Format takes Text.
void ReportBuilder::appendTripleField(int Column, int, const char *Format, double Value,
                                      const std::string &Text) {
  // Splits Format into the text before the number, its conversion and the rest. With "K = %.1f
  // (%s)", 100 and "ft" the parts are "K = ", "100.0" and " (ft)". Without a floating-point
  // conversion the whole Format goes to formatReport.
  const char *Spec = std::strchr(Format, '%');
  const char *End = Spec ? std::strpbrk(Spec + 1, "fFeEgG") : nullptr;
  if (!End) {
    appendField(Column, formatReport(Format, Value, Text.c_str()));
    return;
  }
  const std::string Conversion(Spec, End + 1);
  std::string Rest = std::string(End + 1);
  // Text is spliced in rather than formatted, so a percent sign inside it is harmless.
  if (const size_t At = Rest.find("%s"); At != std::string::npos)
    Rest.replace(At, 2, Text);
  appendField(Column, std::string(Format, Spec) + reportNumber(Conversion.c_str(), Value) + Rest);
}
