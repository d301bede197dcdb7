// The lexical level of the ASCII data file: lines (comments skipped, lines
// counted, at most 4021 characters), and tokens (record words, words, quoted
// strings, numbers with their repeat counts, "=", parentheses). The record
// readers (AsciiDataFile.h, AsciiAnnotation.h) are built on it. A check that
// fails stops the conversion through ReportConvertError (ConverterError.h); the
// tokenizer keeps the line and the place reached so the message can show it.
#pragma once

#include "engine/ZynTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

enum DataFileToken_e : int32_t {
  Token_Title,
  Token_Variables,
  Token_Zone,
  Token_Geometry,
  Token_CustomLabels,
  Token_UserRec,
  Token_Text,
  Token_Word,
  Token_String,
  Token_Value,
  Token_Equals,
  Token_LeftParen,
  Token_RightParen,
  Token_EndOfFile,
  Token_EndOfLine,
  Token_FEConnect,
  Token_Bad
};

constexpr size_t MaxAsciiLineLength = 4021;  // characters of a line, without its line end
constexpr size_t MaxAsciiTokenLength = 1025; // characters of a word or string
constexpr size_t MaxAsciiNumberLength = 40;  // characters of a number

class AsciiTokenizer {
public:
  // Reads File from its current position, in blocks: the tokenizer owns
  // the stream's position from then on. DebugLevel 2 prints every line
  // read, 3 also every word and string.
  explicit AsciiTokenizer(FILE *File, int DebugLevel = 0) : File_(File), Debug_(DebugLevel) {}

  // Reads the next line that is not a comment (empty, or starting with "#")
  // into the line buffer; FALSE at the end of the file.
  Boolean_t ReadNextDataLine();

  // Reads the next token into Token, TokenText (words and strings, record
  // words included) and TokenValue (numbers). ParensInWords makes "(" and
  // ")" ordinary characters of a word (VARIABLES lists). Without
  // MayContinue the end of the line gives Token_EndOfLine instead of the
  // next line. While a repeat is pending its value is returned without
  // reading.
  void GetNextToken(Boolean_t ParensInWords, Boolean_t MayContinue) {
    if (RepeatsLeft_ == 0 && TakePlainValue())
      return;
    ReadNextToken(ParensInWords, MayContinue);
  }

  // Reads a token; when it is "=" reads the next one and gives TRUE,
  // otherwise gives FALSE with that token current.
  Boolean_t ExpectEqualsSign(Boolean_t ParensInWords);

  // The current token's text equals Keyword, ignoring case.
  Boolean_t MatchKeyword(const char *Keyword) const;

  // Drops the rest of the current line (and a pending repeat) and reads the
  // first token of the next line.
  void SkipRestOfLine();
  // Moves past the rest of the current word, up to the next blank or tab.
  void SkipRestOfWord();
  // Where the current token started in the line, and a way back to it (a
  // pending repeat is dropped); used to count the values of a line and read
  // them again.
  size_t TokenStart() const { return TokenStart_; }
  void RestartAt(size_t Position);
  // How many more times the current value stands after this one when it
  // came from a repeat ("count*value"); 0 otherwise.
  int64_t PendingRepeats() const { return RepeatsLeft_; }

  DataFileToken_e Token = Token_Bad;
  std::string TokenText;
  double TokenValue = 0;

  std::string Line() const { return std::string(Line_); }
  size_t Position() const { return Pos_; }
  int64_t LineNumber() const { return LineNumber_; }

private:
  bool TakePlainValue();
  void ReadNextToken(bool ParensInWords, bool MayContinue);
  void ReadToken(bool ParensInWords, bool MayContinue);
  void ScanNumber();
  void ScanString();
  void ScanWord(bool ParensInWords);
  void ReadRepeat(bool ParensInWords, bool MayContinue);
  bool FillBuffer();
  bool TakeLine();

  FILE *File_;
  // The file is read in large blocks; a line is a view into this buffer,
  // or into LineCopy_ when it runs on into the next block.
  std::unique_ptr<char[]> Buffer_;
  size_t BufferPos_ = 0;
  size_t BufferEnd_ = 0;
  bool FileEnded_ = false;
  int Debug_;
  std::string_view Line_;
  std::string LineCopy_;
  size_t Pos_ = 0;
  int64_t LineNumber_ = 0;
  bool AtEnd_ = false;
  size_t TokenStart_ = 0;
  int64_t RepeatsLeft_ = 0;
  double RepeatValue_ = 0;
};

// An integer value (dimension, count, variable number) of a number: rounded
// as trunc(x + 0.49), or trunc(x - 0.49) below 0. A number beyond plus or
// minus 2147483646 stops the conversion with "Integer out of range".
int32_t ValueToInt(double Value);
