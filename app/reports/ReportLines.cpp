// The report line builder: fields placed at columns, lines sent to the
// sink with their count and widest length.
#include "app/reports/ReportLines.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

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

std::string formatOneDecimal(double Value) {
  if (!std::isfinite(Value))
    return formatReport("%.1f", Value);
  const double Wanted = std::strtod(formatReport("%.6g", Value).c_str(), nullptr);
  for (int Decimals = 1; Decimals < 16; ++Decimals) {
    std::string Text = formatReport("%.*f", Decimals, Value);
    if (std::strtod(Text.c_str(), nullptr) == Wanted)
      return Text;
  }
  return formatReport("%.15f", Value);
}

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
  ++m_sink.lineCount;
  m_sink.longestLine = std::max(m_sink.longestLine, static_cast<int>(Text.size()));
}

void ReportBuilder::emitLine() {
  emitText(m_line);
  m_line.clear();
}

void ReportBuilder::appendField(int Column, std::string Field) {
  Field += m_separator;
  Field.erase(0, Field.find_first_not_of(' '));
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

// "%.1f" fields keep the digits a value needs (formatOneDecimal).
void ReportBuilder::appendRealField(int Column, int, const char *Format, double Value) {
  if (std::strcmp(Format, "%.1f") == 0)
    return appendField(Column, formatOneDecimal(Value));
  appendField(Column, formatReport(Format, Value));
}

void ReportBuilder::appendTripleField(int Column, int, const char *Format, double Value,
                                      const std::string &Text) {
  appendField(Column, formatReport(Format, Value, Text.c_str()));
}
