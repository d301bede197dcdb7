// Recording: the builder of compressed commands (the TackOn functions), the
// flush that expands a command into one macro line, the helpers that record
// fixed commands, and the macro record file.
//
// A command under construction is a heap string held by the caller in a
// variable that starts as NULL (the empty command); FlushMacroCommand frees
// it and sets the variable back to NULL.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/Set.h"
#include "engine/base/StringList.h"
#include "engine/style/RecordLine.h"

#include <cstdint>
#include <cstdio>
#include <string>

// TRUE while the commands of a layout run during open layout.
extern Boolean_t OpeningLayout;

// TRUE while a macro is being recorded, and the open record file.
extern Boolean_t MacroRecordingActive;
extern FILE *MacroRecordFile;

// ---- Builder ---------------------------------------------------------------

// Prefix (none when 0), Number as "%ld", Suffix (none when 0).
Boolean_t TackOnNumber(char **Cmd, char Prefix, long Number, char Suffix);
// Kind 1: "$" Number; 2: "@" Number (and "{" with OpenGroup); 3: "!" Number;
// any other Kind: Number between two copies of the character OpenGroup.
Boolean_t TackOnCommand(char **Cmd, long Number, int32_t Kind, Boolean_t OpenGroup);
Boolean_t TackOnGroupEnd(char **Cmd);
Boolean_t TackOnOptionHead(char **Cmd, int32_t Option);
Boolean_t TackOnSetItem(char **Cmd, Boolean_t IsRangeEnd, int32_t Member);
// The option head and the set; nothing for a NULL Set.
void TackOnStyleSet(char **Cmd, const Set_s *Set, int32_t Option);
// "@" Option and Text quoted (apostrophes or double quotes); nothing for a
// NULL or empty Text. Line feeds are written as backslash and n.
void TackOnStyleString(char **Cmd, const char *Text, int32_t Option, Boolean_t UseApostrophe);
// Scales of written doubles, as the style values' ranges read them back:
// frame fractions as percent, radians as degrees.
constexpr double PercentScale = 100.0;
constexpr double DegreeScale = 57.29577951308232;
// Nothing, TRUE, when not Force and Value equals Default; otherwise the
// option head and Value * Scale with the digits that read back as Value
// (RoundTripNumberText, NumberText.h), the reader dividing by Scale.
Boolean_t TackOnStyleDouble(char **Cmd, double Value, int32_t Option, double Scale, double Default,
                            Boolean_t Force);
Boolean_t TackOnStyleInt(char **Cmd, long Value, int32_t Option, long Offset, long Default,
                         Boolean_t Force);
Boolean_t TackOnIntOption(char **Cmd, long Value, int32_t Option);
Boolean_t TackOnDoubleOption(char **Cmd, double Value, int32_t Option);
// An angle in degrees that the command's reader turns into radians by
// RadiansPerDegree: the fewest digits whose radians are Degrees' radians
// (a rotation typed as 30 in a field of radians shown in degrees is
// recorded 30, not 29.999999999999996).
constexpr double RadiansPerDegree = 0.017453292519943295;
Boolean_t TackOnDegreesOption(char **Cmd, double Degrees, int32_t Option);
// DATATYPE = Type; nothing for 1 (single, the default) and 255 (not given).
Boolean_t TackOnDataType(char **Cmd, int32_t Type);
Boolean_t TackOnMovieFileOptions(char **Cmd, Boolean_t CreateMovieFile, const char *FileName);

// Writes the command as one macro line to File and frees it. A NULL command
// writes nothing and is TRUE. With IsPlainText the string is macro text
// already.
Boolean_t FlushMacroCommand(char **Cmd, Boolean_t IsPlainText, FILE *File);

// ---- Fixed commands --------------------------------------------------------

Boolean_t RecordActionCommand(int32_t Action);
Boolean_t RecordActionCommandWithSet(int32_t Action, const Set_s *Set);
// "$" Action and FileName between double quotes, escaped as the reader
// takes it back; flushed when Flush, otherwise left for further options.
Boolean_t RecordFileCommand(char **Cmd, int32_t Action, const char *FileName, Boolean_t Flush);
Boolean_t RecordRedrawCommand(Boolean_t IsRedrawAll, Boolean_t DoFullDrawing);
Boolean_t RecordAnimateCommand(int32_t Action, int32_t Start, int32_t End, int32_t Skip,
                               Boolean_t CreateMovieFile, const char *FileName);
Boolean_t RecordPickSetMouseMode(int32_t Mode);
Boolean_t RecordPickClear();
// $!GLOBALTHREED LIGHTSOURCEDIRECTION { X Y Z } of the current frame (the end
// of a light-source drag).
Boolean_t RecordLightSourceDirection();
// $!GLOBALTHREED PSIANGLE THETAANGLE ALPHAANGLE of the current frame in
// degrees (the end of an interactive rotation).
Boolean_t RecordViewAngles();
// $!ATTACHDATASET, with FRAME = FrameNumber when WithFrame, to File; nothing
// (TRUE) while a layout opens. The layout writer passes its own file.
Boolean_t RecordAttachDataSet(FILE *File, Boolean_t WithFrame, int32_t FrameNumber,
                              Boolean_t IsPlainText);
// While recording: $!READDATASET with Instructions joined by "+" and
// DATASETREADER = ReaderName, without loading anything (the add-on
// interface's loader-instruction exports).
Boolean_t RecordReadDataSetWithReader(const StringList_s *Instructions, const char *ReaderName);

// ---- Record file -----------------------------------------------------------

// Opens Path for recording: the header, then "$!VarSet |MFBD| = '<dir>'" when
// the start directory is known. Installs the record sink of SetValue. FALSE,
// with a message, when the file cannot be made.
Boolean_t StartMacroRecording(const char *Path);
// Writes "$!RemoveVar |MFBD|" (and "$!Quit" when ByQuitting), closes the file
// and ends recording. A failed close is reported and the file removed.
Boolean_t EndMacroRecording(Boolean_t ByQuitting);
// The name of a data file as recorded: "|MFBD|/" and the part below the start
// directory when the file lies under it, otherwise the absolute name.
std::string RecordedDataFileName(const char *FileName);
// TackOnSet (a bracketed set) is shared with the SetValue record line.

// Writes Line and a line feed into the record file as it is (the recorder's
// inserted lines); FALSE, reported, when the write fails or nothing records.
Boolean_t RecordRawLine(const char *Line);
// Connects SetValue's record lines to the record file (engine start-up).
void InstallMacroRecorder();
// Ends any recording and drops what it wrote (a cancelled recording,
// tests): an earlier file of that name stays as it was.
void ResetMacroRecording();
