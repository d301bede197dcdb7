// The style writers' shared core: the builder of one group or SetValue
// command that leaves out every value equal to its base (unless forced),
// the small group writers that every writer calls, and the flush of a
// finished command. The writers of the global majors, frames, axes, zones
// and maps, and the action commands build on this (StyleWriters.h).
//
// A command under construction is a heap string in the compressed command
// form (MacroRecord.h); a group or command writer returns it, or NULL when
// nothing in it differs from the base.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/action/MacroRecord.h"
#include "engine/framecore/FrameCore.h"
#include "engine/settings/StyleCore.h"

#include <cstdint>
#include <cstdio>

using CompressedMacroCommand_t = char *;

// The seven flags that steer the writing of a frame's style.
enum StyleWriteOption_e : int32_t {
  StyleWrite_IncludePlotStyle = 0,
  StyleWrite_IncludeText,
  StyleWrite_IncludeGeom,
  StyleWrite_IncludeStreamPositions,
  StyleWrite_IncludeContourLevels,
  StyleWrite_IncludeFactoryDefaults,
  StyleWrite_Compress,
  NumStyleWriteOptions
};
struct StyleWriteOptions {
  Boolean_t Flags[NumStyleWriteOptions] = {true, true, true, true, true, false, false};
  Boolean_t Has(StyleWriteOption_e Flag) const { return Flags[Flag]; }
};

// A text of a style command for Option: as TackOnStyleString writes it, and
// an empty Text as the empty quotes when Base, what the reader starts from,
// is not empty (an empty text left out would read back as Base).
void TackOnStyleText(char **Cmd, const char *Text, const char *Base, int32_t Option,
                     Boolean_t UseApostrophe);

// One group or command being built. A group opens with its keyword and a
// brace (a numbered group with " n{"); a command with the major keyword as
// its first word; an action command with its action word. Finish returns NULL when nothing was
// added after the opening, otherwise the text (a group closed by its brace).
class StyleCommandBuilder {
public:
  enum Kind { Group, NumberedGroup, Command, Action };
  StyleCommandBuilder(int32_t Keyword, Boolean_t Force, Kind What = Group, long Number = 0);
  ~StyleCommandBuilder();
  StyleCommandBuilder(const StyleCommandBuilder &) = delete;
  StyleCommandBuilder &operator=(const StyleCommandBuilder &) = delete;

  Boolean_t Force() const { return IsForced; }
  // An integer, flag, enumeration or colour: Value + Offset, left out when
  // equal to Base (unless forced).
  void Int(int32_t Option, long Value, long Base, long Offset = 0);
  void IntAlways(int32_t Option, long Value, long Offset = 0);
  // A double: Value * Scale with the digits that read back as Value (the
  // reader dividing by Scale), left out when exactly equal to Base (unless
  // forced).
  void Double(int32_t Option, double Value, double Base, double Scale = 1.0);
  void DoubleAlways(int32_t Option, double Value, double Scale = 1.0);
  // A text whenever it is not empty, in apostrophes or double quotes; an
  // empty text also when what reading starts from (Base) is not empty, so
  // that it comes back empty.
  void Text(int32_t Option, const char *Value, Boolean_t UseApostrophe = true,
            const char *Base = nullptr);
  // A nested group from its writer (NULL appends nothing); takes it over.
  void Append(CompressedMacroCommand_t Sub);
  // Raw compressed text.
  void Raw(const char *Text);
  // A variable or zone number (0-based, written from 1) when one is
  // assigned: -1, none, is never written, not even when forced.
  void VarIfSet(int32_t Option, long Value, long Base);
  CompressedMacroCommand_t Finish();

private:
  char *Cmd = nullptr;
  size_t Mark = 0;
  Boolean_t IsForced;
  Kind What;
};

CompressedMacroCommand_t MakeRGBGroup(const RGB_s &Live, const RGB_s &Base, int32_t Keyword,
                                      Boolean_t Force);
CompressedMacroCommand_t MakeRectGroup(const Rect_s &Live, const Rect_s &Base, int32_t Keyword,
                                       Boolean_t Force, double Scale);
CompressedMacroCommand_t MakeXYPosGroup(const XY_s &Live, const XY_s &Base, int32_t Keyword,
                                        Boolean_t Force, double Scale);
CompressedMacroCommand_t MakeXYZGroup(const XYZ_s &Live, const XYZ_s &Base, int32_t Keyword,
                                      Boolean_t Force, double Scale, Boolean_t WithZ);
// MIN, MAX, SKIP, each written as stored plus 1.
CompressedMacroCommand_t MakeIndexRangeCommand(const IndexRange_t &Live, const IndexRange_t &Base,
                                               int32_t Keyword, Boolean_t Force);
CompressedMacroCommand_t MakeIJKGroup(const int32_t Live[3], const int32_t Base[3], int32_t Keyword,
                                      Boolean_t Force);
CompressedMacroCommand_t MakeTextShapeGroup(const TextShape_s &Live, const TextShape_s &Base,
                                            int32_t Keyword, Boolean_t Force);
CompressedMacroCommand_t MakeSymbolShapeGroup(const SymbolShape_s &Live, const SymbolShape_s &Base,
                                              int32_t Keyword, Boolean_t Force);
CompressedMacroCommand_t MakeTextBoxGroup(const TextBox_s &Live, const TextBox_s &Base,
                                          int32_t Keyword, Boolean_t Force);
// CUSTOMLABEL is written (always) only when the current frame's data set
// has that custom-label set.
CompressedMacroCommand_t MakeNumFormatGroup(const NumberFormat_s &Live, const NumberFormat_s &Base,
                                            int32_t Keyword, Boolean_t Force);
// Appends XYPOS { X Y }, WIDTH and HEIGHT of a frame rectangle (paper
// inches, Y downward), always.
void TackOnFramePosition(StyleCommandBuilder &Command, const Rect_s &Rectangle);

// Writes Command (compressed with Compress, else expanded to $! text) and
// frees it; a NULL command writes nothing and succeeds.
Boolean_t FlushStyleCommand(FILE *File, CompressedMacroCommand_t Command, Boolean_t Compress);
