// Report lines built column by column and sent to one sink: the report
// dialog's list, an open text file, or an open comma-separated file. The
// writers append fields, each placed at a column, and emit the line; the
// same lines thus reach the list, files, the clipboard and paper. The sink
// counts the lines and measures the widest, which sizes the clipboard text.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Output types of the report driver.
enum ReportOutput : int { ReportToList = 1, ReportToTextFile = 2, ReportToCsvFile = 4 };

// Where emitted lines go, and what was emitted so far.
struct ReportSink {
  int outputType = ReportToList;
  // Type 1: receives each line (the dialog adds it to its list box).
  std::function<void(const std::string &)> addToList;
  // Types 2 and 4: the open file, each line followed by a line break.
  FILE *file = nullptr;
  int longestLine = 0;
  int lineCount = 0;
};

// The line under construction and its field separator ("," for the
// comma-separated output, a blank otherwise).
class ReportBuilder {
public:
  explicit ReportBuilder(ReportSink &Sink) : m_sink(Sink) { begin(); }

  // The writer prologue: an empty line, the separator of the output type.
  void begin();
  // Sends a ready text as one line.
  void emitText(const std::string &Text);
  // Sends the line under construction, then clears it.
  void emitLine();
  // Field appenders: the value formatted, the separator appended, leading
  // blanks removed, the line padded with blanks to Column - 1 characters (a
  // column inside the existing text appends right after it). Columns count
  // from 1; 0 and 1 both mean the start. The width is not used.
  void appendTextField(int Column, int Width, const char *Format, const std::string &Value);
  void appendCharField(int Column, int Width, const char *Format, char Value);
  void appendIntField(int Column, int Width, const char *Format, int Value);
  // A number field: Value × Scale under the report number rule
  // (reportNumber).
  void appendRealField(int Column, int Width, const char *Format, double Value,
                       double Scale = 1.0);
  void appendRealField(int Column, int Width, const char *Format, float Value,
                       double Scale = 1.0);
  // A computed value (a model's result, a value interpolated between typed
  // ones): Value × Scale in Format as it stands (computedNumber).
  // A map coordinate (coordinateNumber).
  void appendCoordinateField(int Column, double Value);
  void appendComputedField(int Column, int Width, const char *Format, double Value,
                           double Scale = 1.0);
  // Format holds a number's conversion, then a string's (%s).
  void appendTripleField(int Column, int Width, const char *Format, double Value,
                         const std::string &Text);

  const std::string &line() const { return m_line; }
  ReportSink &sink() { return m_sink; }

private:
  void appendField(int Column, std::string Field);
  ReportSink &m_sink;
  std::string m_line;
  std::string m_separator;
};

// printf into a string.
std::string formatReport(const char *Format, ...) __attribute__((format(printf, 1, 2)));
// The rules for a number in a report, shared by every report.
//
// A stored value (typed, or placed on the map): Format's text (one
// conversion of a double, as "%.1f", "%9g" or "%#14.7E") of Value × Scale
// where that text, read and divided by Scale, gives Value back at Value's
// own precision; else the fewest digits that do, so that a value never
// reads as its neighbour. Either text is padded to Format's width. A
// double that holds a float exactly (a value typed into a single-precision
// field: 0.002 kept as 0.0020000000949949026) has the float's precision and
// reads back as that float.
std::string reportNumber(const char *Format, double Value, double Scale = 1.0);
std::string reportNumber(const char *Format, float Value, double Scale = 1.0);
// A map coordinate (a point placed or typed, a cell centre): plain digits,
// the fewest that read back as the value at its precision (1641000, not
// 1.641e+06).
std::string coordinateNumber(double Value);
// A value of a comma-separated data line: Text right-aligned to Width with
// at least one blank before it, so that a value filling the width stands
// apart from the comma as the padded ones do.
std::string commaField(const std::string &Text, int Width = 9);
// A stored double that its dialog shows in a single-precision field as
// Value × Scale (a flow value kept in internal units, shown in the
// project's unit): Format's text where it is the value the field shows
// (the new project's 18.00003 in/yr in "%.5f"), else the report number
// rule (reportNumber).
std::string fieldNumber(const char *Format, double Value, double Scale);
// A computed value: Format's text of Value × Scale as it stands, the
// digits its line has (a stage interpolated along a river, a plume's
// concentration).
std::string computedNumber(const char *Format, double Value, double Scale = 1.0);
// A value with one decimal ("%.1f") under the same rule: 100 is "100.0",
// 0.04 is "0.04", 500525.375 is "500525.375".
std::string formatOneDecimal(double Value, double Scale = 1.0);
