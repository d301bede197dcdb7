/*
 * Builds compressed macro commands for style settings as heap strings. A StyleCommandBuilder
 * writes a head, takes options as pairs of live and base value, and yields the text from Finish,
 * or null if no option was added. The Make functions each fill one builder for one kind of style
 * record, and their results can be nested in a larger command through Append, which skips null.
 * The force flag given to the builder travels with its ordinary options, while the "Always"
 * methods override it.
 */
#include "engine/action/StyleWriterCore.h"

#include "engine/action/MacroRecord.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/HeapString.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/macro/MacroKeywords.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

// Writes the head according to What. Only a numbered group uses Number, and it opens its group
// after the number, whereas a plain group opens with the keyword.
StyleCommandBuilder::StyleCommandBuilder(int32_t Keyword, Boolean_t Force, Kind What, long Number)
    : IsForced(Force), What(What) {
  switch (What) {
  case Group:
    TackOnCommand(&Cmd, Keyword, 2, true);
    break;
  case NumberedGroup:
    TackOnCommand(&Cmd, Keyword, 2, false);
    TackOnNumber(&Cmd, ' ', Number, CompressedGroupOpen);
    break;
  case Command:
    TackOnCommand(&Cmd, Keyword, 2, false);
    break;
  case Action:
    TackOnCommand(&Cmd, Keyword, 1, false);
    break;
  }
  // Remembers the length of the head, by which Finish can tell whether any option followed.
  Mark = Cmd ? std::strlen(Cmd) : 0;
}

// Releases a command that Finish did not hand out. After a successful Finish the pointer is null
// and this does nothing.
StyleCommandBuilder::~StyleCommandBuilder() {
  std::free(Cmd);
}

void StyleCommandBuilder::Int(int32_t Option, long Value, long Base, long Offset) {
  TackOnStyleInt(&Cmd, Value, Option, Offset, Base, IsForced);
}

// Passes the value as its own base with force on, so the option is written even in a builder that
// isn't forced, and Finish then has something to return.
void StyleCommandBuilder::IntAlways(int32_t Option, long Value, long Offset) {
  TackOnStyleInt(&Cmd, Value, Option, Offset, Value, true);
}

void StyleCommandBuilder::Double(int32_t Option, double Value, double Base, double Scale) {
  TackOnStyleDouble(&Cmd, Value, Option, Scale, Base, IsForced);
}

void StyleCommandBuilder::DoubleAlways(int32_t Option, double Value, double Scale) {
  TackOnStyleDouble(&Cmd, Value, Option, Scale, Value, true);
}

// Handles the case where a text was cleared although the base has one. Option 12 with apostrophes
// then gives @12'', an explicit empty text; leaving the option out would let the reader keep the
// base text. Other combinations go to TackOnStyleString.
void TackOnStyleText(char **Cmd, const char *Text, const char *Base, int32_t Option,
                     Boolean_t UseApostrophe) {
  if ((Text && *Text) || !Base || !*Base) {
    TackOnStyleString(Cmd, Text, Option, UseApostrophe);
    return;
  }
  const char quote = UseApostrophe ? '\'' : '"';
  const std::string empty = "@" + std::to_string(Option) + quote + quote;
  if (!AppendString(Cmd, empty.c_str(), false, false))
    ReportError("Out of scratch space creating macro command.");
}

void StyleCommandBuilder::Text(int32_t Option, const char *Value, Boolean_t UseApostrophe,
                               const char *Base) {
  TackOnStyleText(&Cmd, Value, Base, Option, UseApostrophe);
}

// Null is what Finish returns for an empty group, so nested groups can be passed on without a
// test. A string from Finish goes in with the flag true, borrowed text as in Raw with false.
void StyleCommandBuilder::Append(CompressedMacroCommand_t Sub) {
  if (Sub)
    AppendString(&Cmd, Sub, true, false);
}

void StyleCommandBuilder::Raw(const char *Text) {
  AppendString(&Cmd, Text, false, false);
}

// A value of -1 stands for no variable and writes nothing, even if the base names one.
void StyleCommandBuilder::VarIfSet(int32_t Option, long Value, long Base) {
  if (Value != -1)
    Int(Option, Value, Base, 1);
}

// A head of 6 characters that is still 6 long counts as empty: the result is null and the builder
// keeps the string for its destructor. Otherwise a group gets its end mark and the string passes
// to the caller, which must release it or hand it on. A second call then returns null.
CompressedMacroCommand_t StyleCommandBuilder::Finish() {
  if (!Cmd || std::strlen(Cmd) <= Mark)
    return nullptr;
  if (What == Group || What == NumberedGroup)
    TackOnGroupEnd(&Cmd);
  return std::exchange(Cmd, nullptr);
}

// Returns null, like the other group makers here, when no member was written.
CompressedMacroCommand_t MakeRGBGroup(const RGB_s &Live, const RGB_s &Base, int32_t Keyword,
                                      Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_R, Live.R, Base.R);
  group.Int(MacroOption_G, Live.G, Base.G);
  group.Int(MacroOption_B, Live.B, Base.B);
  return group.Finish();
}

CompressedMacroCommand_t MakeRectGroup(const Rect_s &Live, const Rect_s &Base, int32_t Keyword,
                                       Boolean_t Force, double Scale) {
  StyleCommandBuilder group(Keyword, Force);
  group.Double(MacroOption_X1, Live.X1, Base.X1, Scale);
  group.Double(MacroOption_Y1, Live.Y1, Base.Y1, Scale);
  group.Double(MacroOption_X2, Live.X2, Base.X2, Scale);
  group.Double(MacroOption_Y2, Live.Y2, Base.Y2, Scale);
  return group.Finish();
}

CompressedMacroCommand_t MakeXYPosGroup(const XY_s &Live, const XY_s &Base, int32_t Keyword,
                                        Boolean_t Force, double Scale) {
  StyleCommandBuilder group(Keyword, Force);
  group.Double(MacroOption_X, Live.X, Base.X, Scale);
  group.Double(MacroOption_Y, Live.Y, Base.Y, Scale);
  return group.Finish();
}

// Scale applies to X and Y; Z is passed without it. With WithZ off, a difference in Z goes
// unnoticed.
CompressedMacroCommand_t MakeXYZGroup(const XYZ_s &Live, const XYZ_s &Base, int32_t Keyword,
                                      Boolean_t Force, double Scale, Boolean_t WithZ) {
  StyleCommandBuilder group(Keyword, Force);
  group.Double(MacroOption_X, Live.X, Base.X, Scale);
  group.Double(MacroOption_Y, Live.Y, Base.Y, Scale);
  if (WithZ)
    group.Double(MacroOption_Z, Live.Z, Base.Z);
  return group.Finish();
}

CompressedMacroCommand_t MakeIndexRangeCommand(const IndexRange_t &Live, const IndexRange_t &Base,
                                               int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_MIN, Live.Start, Base.Start, 1);
  group.Int(MacroOption_MAX, Live.End, Base.End, 1);
  group.Int(MacroOption_SKIP, Live.Skip, Base.Skip, 1);
  return group.Finish();
}

CompressedMacroCommand_t MakeIJKGroup(const int32_t Live[3], const int32_t Base[3], int32_t Keyword,
                                      Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_I, Live[0], Base[0]);
  group.Int(MacroOption_J, Live[1], Base[1]);
  group.Int(MacroOption_K, Live[2], Base[2]);
  return group.Finish();
}

CompressedMacroCommand_t MakeTextShapeGroup(const TextShape_s &Live, const TextShape_s &Base,
                                            int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_FONT, Live.Font, Base.Font);
  group.Int(MacroOption_SIZEUNITS, Live.SizeUnits, Base.SizeUnits);
  // The live units pick the scale, and live and base height are both handed over with it. Only
  // heights in frame units are written as percentages.
  const double scale = Live.SizeUnits == Units_Frame ? PercentScale : 1.0;
  group.Double(MacroOption_HEIGHT, Live.Height, Base.Height, scale);
  return group.Finish();
}

CompressedMacroCommand_t MakeSymbolShapeGroup(const SymbolShape_s &Live, const SymbolShape_s &Base,
                                              int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_ISASCII, Live.IsASCII, Base.IsASCII);
  // Writes only the shape in use: the character for an ASCII symbol, the geometric shape
  // otherwise. The other member is dropped even when it differs from its base.
  if (Live.IsASCII)
    group.Text(MacroOption_ASCIICHAR, Live.AsciiChar, true, Base.AsciiChar);
  else
    group.Int(MacroOption_GEOMSHAPE, Live.GeomShape, Base.GeomShape);
  return group.Finish();
}

CompressedMacroCommand_t MakeTextBoxGroup(const TextBox_s &Live, const TextBox_s &Base,
                                          int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_BOXTYPE, Live.BoxType, Base.BoxType);
  group.Double(MacroOption_MARGIN, Live.Margin, Base.Margin, PercentScale);
  group.Double(MacroOption_LINETHICKNESS, Live.LineThickness, Base.LineThickness, PercentScale);
  group.Int(MacroOption_COLOR, Live.Color, Base.Color);
  group.Int(MacroOption_FILLCOLOR, Live.FillColor, Base.FillColor);
  return group.Finish();
}

namespace {

// Looks at the data set of the current frame. Indices count from 0, so with 2 label sets 0 and 1
// pass while -1 and 2 fail. The pointer tests must come first.
Boolean_t CustomLabelSetExists(int32_t Index) {
  return CurFrame && CurFrame->DataSet && Index >= 0 && Index < CurFrame->DataSet->NumCustomLabels;
}

} // namespace

CompressedMacroCommand_t MakeNumFormatGroup(const NumberFormat_s &Live, const NumberFormat_s &Base,
                                            int32_t Keyword, Boolean_t Force) {
  StyleCommandBuilder group(Keyword, Force);
  group.Int(MacroOption_FORMATTING, Live.Formatting, Base.Formatting);
  // An existing label set is written whether or not it equals the base; an index without a set is
  // left out altogether. The offset of 1 is there because the index counts from 0 in memory.
  if (CustomLabelSetExists(Live.CustomLabel))
    group.IntAlways(MacroOption_CUSTOMLABEL, Live.CustomLabel, 1);
  group.Int(MacroOption_PRECISION, Live.Precision, Base.Precision);
  return group.Finish();
}

// The corner is X1 and Y2, and both sizes are measured from it. It serves as live and base value
// at once, so the force flag is what gets it written.
void TackOnFramePosition(StyleCommandBuilder &Command, const Rect_s &Rectangle) {
  const XY_s corner = {Rectangle.X1, Rectangle.Y2};
  Command.Append(MakeXYPosGroup(corner, corner, MacroOption_XYPOS, true, 1.0));
  // The reader adds a size to the corner it has read: the fewest digits of
  // a size that give the far edge back (0.1 for a frame from 1 to 1.1, not
  // the difference 0.10000000000000009).
  const auto size = [&Command](int32_t Option, double Near, double Far) {
    Command.Raw(("@" + std::to_string(Option) + "=" + FrameSizeText(Near, Far)).c_str());
  };
  // The near edge comes first in both calls. For the height that is Y2, the edge in the corner
  // written above, so swapping the arguments would measure from the wrong side.
  size(MacroOption_WIDTH, Rectangle.X1, Rectangle.X2);
  size(MacroOption_HEIGHT, Rectangle.Y2, Rectangle.Y1);
}

// FlushMacroCommand needs the address of a pointer, so a local one is passed. The caller's own
// pointer is not updated and should not be used after the call.
Boolean_t FlushStyleCommand(FILE *File, CompressedMacroCommand_t Command, Boolean_t Compress) {
  char *cmd = Command;
  return FlushMacroCommand(&cmd, Compress, File);
}
