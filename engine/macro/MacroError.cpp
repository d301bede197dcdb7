// The macro error report with its call traceback, the trace of a running
// command and the listing of a loaded macro.
#include "engine/macro/MacroError.h"

#include "engine/base/ErrorReport.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Null until one is installed; the error report and the verbose trace both go through it by way of
// AppendExpansion.
MacroCommandExpander_pf InstalledExpander = nullptr;
// Borrowed, never deleted here, so a view must stay alive until another one or NULL replaces it.
const MacroProgramView *ProgramView = nullptr;

// Text that never grows past Limit characters: whatever does not fit is cut.
class BoundedText {
public:
  // Text is added in order and cut at the end, so whatever is appended first has first claim on
  // the room.
  explicit BoundedText(size_t Limit) : Limit(Limit) {}

  void Append(const char *Text) { Append(Text, std::strlen(Text)); }
  void Append(const char *Text, size_t Length) { Out.append(Text, std::min(Length, Left())); }
  void Format(const char *Format, ...) __attribute__((format(printf, 2, 3))) {
    // One formatted piece is cut to 255 characters, so text of unknown length, such as macro
    // parameters, goes through Append instead.
    char piece[256];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(piece, sizeof piece, Format, args);
    va_end(args);
    Append(piece);
  }

  // Cannot wrap below zero, because Out grows only through Append, which takes at most Left()
  // characters.
  size_t Left() const { return Limit - Out.size(); }
  size_t Length() const { return Out.size(); }
  const char *Text() const { return Out.c_str(); }

private:
  size_t Limit;
  std::string Out;
};

Boolean_t IsShowableText(const char *Text) {
  for (const char *p = Text; *p; ++p) {
    // isprint and isspace are undefined for negative values, which a plain char above 127 can
    // have.
    unsigned char c = static_cast<unsigned char>(*p);
    if (!std::isprint(c) && !std::isspace(c))
      return false;
  }
  return true;
}

// Appends Compressed expanded into at most Size - 1 characters after Prefix;
// without an expander, Prefix and the compressed text as they are.
void AppendExpansion(BoundedText &Out, const char *Compressed, const char *Prefix,
                     Boolean_t MultiLine, size_t Size) {
  // Size counts the terminator and must be at least 1, since Size - 1 is used as a limit here and
  // as an index below.
  if (!InstalledExpander) {
    BoundedText plain(Size - 1);
    plain.Append(Prefix ? Prefix : "");
    plain.Append(Compressed);
    Out.Append(plain.Text());
    return;
  }
  std::string text(Size, '\0');
  // A command that does not fit keeps the part that was expanded.
  InstalledExpander(Compressed, text.data(), static_cast<int32_t>(Size), Prefix, MultiLine);
  // Guarantees an end for c_str() even if the expander filled the whole buffer.
  text[Size - 1] = '\0';
  Out.Append(text.c_str());
}

// "\n\nCall Traceback:\n", a heading and one line per call level from the
// current one down to the main macro, each while more than 70 characters
// are left.
void AppendCallTraceback(BoundedText &Out) {
  if (!ProgramView)
    return;
  int32_t current = ProgramView->CurrentCallLevel();
  if (current <= 0 || Out.Left() <= 40)
    return;
  Out.Append("\n\nCall Traceback:\n");
  Out.Append("Level Offset Line Function\n");
  // Innermost calls come first, so the outer levels are lost when room runs out. With 120
  // characters left, the headings take 45 and leave 75, enough to start one level; a 40-character
  // line then leaves 35 and the loop ends before MAIN.
  for (int32_t level = current; level >= 0 && Out.Left() > 70; --level) {
    MacroTraceLevel trace = ProgramView->CallLevel(level);
    if (level == 0) {
      Out.Format("0       %-4d       %-4d   MAIN", static_cast<int>(trace.CommandNumber),
                 static_cast<int>(trace.LineNumber));
      continue;
    }
    Out.Format("%-3d     %-4d       %-4d   %.15s (", static_cast<int>(level),
               static_cast<int>(trace.CommandNumber), static_cast<int>(trace.LineNumber),
               trace.FunctionName ? trace.FunctionName : "");
    // Parameters may be NULL when the count is 0, as it is not touched then.
    for (int32_t p = 0; p < trace.ParameterCount; ++p) {
      if (p > 0)
        Out.Append(",");
      Out.Append(trace.Parameters[p] ? trace.Parameters[p] : "");
    }
    Out.Append(")\n");
  }
}

} // namespace

void ReportMacroError(const char *Message, int32_t Line, const char *CommandText,
                      Boolean_t RunTime) {
  // The message, the line number, the command and the traceback share this one limit in that
  // order.
  BoundedText out(MacroErrorMessageSize);
  if (!RunTime)
    out.Append("(PreProcessor): ");
  out.Append(Message ? Message : "<Unknown Error>");
  out.Format("\n\nError occurred in $! command\nstarting on line %d:\n\n", static_cast<int>(Line));

  if (CommandText && IsShowableText(CommandText)) {
    // The + 1 is for the terminator: with 120 characters used, Size is 381 and the expansion may
    // fill all 380 left, which leaves no traceback.
    if (RunTime)
      AppendExpansion(out, CommandText, nullptr, true, out.Left() + 1);
    else if (std::strlen(CommandText) + out.Length() < 470) {
      // The label has 27 characters, so a total of at most 469 before it ends at 496 and the raw
      // line is shown whole or not at all.
      out.Append("Text where error occurred: ");
      out.Append(CommandText);
    }
  }
  if (RunTime)
    AppendCallTraceback(out);
  ReportError(out.Text());
}

void TraceMacroCommand(const char *Compressed, const char *Prefix, Boolean_t MultiLine) {
  if (!VerboseFlag || !Compressed)
    return;
  constexpr size_t TraceSize = 300;
  BoundedText out(TraceSize - 1);
  AppendExpansion(out, Compressed, Prefix, MultiLine, TraceSize);
  // Passed as an argument, not as the format, so percent signs in a command are written literally.
  WriteLogLine(DebugLogStream(), "%s", out.Text());
}

void ListMacroCommands() {
  if (!VerboseFlag || !ProgramView)
    return;
  FILE *log = DebugLogStream();
  WriteLogLine(log, "Main Macro:");
  std::vector<MacroListedBlock> blocks = ProgramView->LoadedCommands();
  for (size_t b = 0; b < blocks.size(); ++b) {
    const MacroListedBlock &block = blocks[b];
    // Block 0 is the main list, whose heading is already written.
    if (b > 0)
      WriteLogLine(log, "\n\nMacro Function: %s", block.FunctionName ? block.FunctionName : "");
    for (const MacroListedCommand &command : block.Commands) {
      // Room for the longest int32_t, 11 characters with its sign, plus the colon and terminator.
      char prefix[16];
      std::snprintf(prefix, sizeof prefix, "%4d:", static_cast<int>(command.CommandNumber));
      TraceMacroCommand(command.Text, prefix, false);
    }
  }
}

// Handing the returned pointer back reinstates the earlier expander, so nested installs must be
// undone in reverse order.
MacroCommandExpander_pf SetMacroCommandExpander(MacroCommandExpander_pf Expander) {
  MacroCommandExpander_pf old = InstalledExpander;
  InstalledExpander = Expander;
  return old;
}

const MacroProgramView *SetMacroProgramView(const MacroProgramView *View) {
  const MacroProgramView *old = ProgramView;
  ProgramView = View;
  return old;
}
