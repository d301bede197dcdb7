// Lines and tokens of the ASCII data file (see AsciiTokenizer.h).
#include "engine/data/AsciiTokenizer.h"

#include "engine/base/TextScan.h"
#include "engine/data/ConverterError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Character classes, looked up once per character of every value.
enum CharClass : uint8_t { Separator = 1, Digit = 2, NumberChar = 4 };

constexpr std::array<uint8_t, 256> CharClasses = [] {
  std::array<uint8_t, 256> classes{};
  for (unsigned char c : {' ', ',', '\t', '\r', '\\'})
    classes[c] = Separator;
  for (unsigned char c = '0'; c <= '9'; ++c)
    classes[c] = Digit | NumberChar;
  for (unsigned char c : {'+', '-', '.', 'E', 'e', 'D', 'd'})
    classes[c] = NumberChar;
  return classes;
}();

bool IsSeparator(char C) {
  return CharClasses[static_cast<unsigned char>(C)] & Separator;
}

bool IsDigit(char C) {
  return CharClasses[static_cast<unsigned char>(C)] & Digit;
}

bool IsNumberChar(char C) {
  return CharClasses[static_cast<unsigned char>(C)] & NumberChar;
}

bool IsExponentLetter(char C) {
  return C == 'E' || C == 'e' || C == 'D' || C == 'd';
}

bool IsC1Code(char C) {
  const unsigned char u = static_cast<unsigned char>(C);
  return u >= 128 && u <= 159;
}

// Control characters and the C1 range become blanks in words and strings.
char Printable(char C) {
  unsigned char u = static_cast<unsigned char>(C);
  return u < 32 || IsC1Code(C) ? ' ' : C;
}

// The text of a number run in the form strtod reads: exponent letters as
// "E", a sign after the first character and before any exponent letter
// starting an exponent of its own (1.5-3 is 1.5E-3). Once an exponent has
// begun a "-" must follow its letter directly. FALSE for a run that breaks
// these rules.
bool NormalizeNumberText(const std::string &Run, std::string *Text) {
  bool exponent = false;
  bool afterLetter = false;
  for (size_t n = 0; n < Run.size(); ++n) {
    char c = Run[n];
    if (IsExponentLetter(c)) {
      if (exponent)
        return false;
      *Text += 'E';
      exponent = afterLetter = true;
      continue;
    }
    if ((c == '+' || c == '-') && n > 0) {
      if (!exponent) {
        *Text += 'E';
        exponent = true;
      } else if (c == '-' && !afterLetter) {
        return false;
      }
    }
    *Text += c;
    afterLetter = false;
  }
  return true;
}

// The number at Start when its run of number characters is one that
// std::from_chars reads whole, and reads as strtod does: an optional sign,
// then a digit or ".", no D exponent and no sign but the first and one right
// after an exponent letter. Its value and length go to *Value and *Length;
// FALSE for every other run (and for values beyond the range of a double).
inline bool ScanPlainNumber(const char *Start, const char *End, double *Value, size_t *Length) {
  const char *number = Start != End && *Start == '+' ? Start + 1 : Start;
  const char *first = number != End && *number == '-' && number == Start ? number + 1 : number;
  if (first == End || !(IsDigit(*first) || *first == '.'))
    return false;
  double value = 0;
  auto [stop, error] = std::from_chars(number, End, value);
  const size_t length = static_cast<size_t>(stop - Start);
  if (error != std::errc() || length > MaxAsciiNumberLength)
    return false;
  // The run goes on: a form from_chars does not read, such as 1.5D3 or 1-3,
  // or a run longer than a number may be.
  if (stop != End && IsNumberChar(*stop))
    return false;
  *Value = value;
  *Length = length;
  return true;
}

constexpr size_t ReadBlockSize = size_t(1) << 20;

struct RecordWord {
  const char *Word;
  DataFileToken_e Token;
};

constexpr RecordWord RecordWords[] = {{"TITLE", Token_Title},
                                      {"VARIABLES", Token_Variables},
                                      {"ZONE", Token_Zone},
                                      {"FECONNECT", Token_FEConnect},
                                      {"GEOMETRY", Token_Geometry},
                                      {"TEXT", Token_Text},
                                      {"CUSTOMLABELS", Token_CustomLabels},
                                      {"USERREC", Token_UserRec}};

} // namespace

bool AsciiTokenizer::FillBuffer() {
  if (FileEnded_)
    return false;
  if (!Buffer_)
    Buffer_.reset(new char[ReadBlockSize]);
  BufferPos_ = 0;
  BufferEnd_ = std::fread(Buffer_.get(), 1, ReadBlockSize, File_);
  FileEnded_ = BufferEnd_ == 0;
  return !FileEnded_;
}

// Cuts the next line out of the read buffer, without its "\n": Line_ views
// it in the buffer, or in LineCopy_ when the line goes on into the next
// block. A line that grows past the limit is refused; only what the message
// shows and a little more is kept. FALSE when the file has no more
// characters.
bool AsciiTokenizer::TakeLine() {
  Line_ = {};
  if (BufferPos_ == BufferEnd_ && !FillBuffer())
    return false;
  constexpr size_t Kept = MaxAsciiLineLength + 2;
  const char *start = Buffer_.get() + BufferPos_;
  const size_t available = BufferEnd_ - BufferPos_;
  const char *end = static_cast<const char *>(std::memchr(start, '\n', available));
  if (end) {
    const size_t length = static_cast<size_t>(end - start);
    BufferPos_ += length + 1;
    Line_ = std::string_view(start, std::min(length, Kept));
    return true;
  }
  LineCopy_.clear();
  for (;;) {
    start = Buffer_.get() + BufferPos_;
    const size_t rest = BufferEnd_ - BufferPos_;
    end = static_cast<const char *>(std::memchr(start, '\n', rest));
    const size_t length = end ? static_cast<size_t>(end - start) : rest;
    BufferPos_ += end ? length + 1 : length;
    LineCopy_.append(start, std::min(length, Kept - LineCopy_.size()));
    if (end || LineCopy_.size() == Kept || !FillBuffer())
      break;
  }
  Line_ = LineCopy_;
  return true;
}

Boolean_t AsciiTokenizer::ReadNextDataLine() {
  if (AtEnd_)
    return false;
  for (;;) {
    if (!TakeLine()) {
      AtEnd_ = true;
      Pos_ = Line_.size();
      return false;
    }
    ++LineNumber_;
    if (!Line_.empty() && Line_.back() == '\r')
      Line_.remove_suffix(1);
    Pos_ = 0;
    if (Line_.size() > MaxAsciiLineLength) {
      Pos_ = Line_.size();
      ReportConvertError("Line Too Long", true);
    }
    if (Debug_ >= 2)
      std::printf("%5ld: %.*s\n", static_cast<long>(LineNumber_), static_cast<int>(Line_.size()),
                  Line_.data());
    if (!Line_.empty() && Line_[0] != '#')
      return true;
  }
}

// The value that most tokens of a data file are, read without the general
// token path: a number on the current line starting with a digit or "-"
// and a digit, in the form ScanPlainNumber reads, with no repeat after it.
// It is the token ReadNextToken would give. FALSE, with nothing consumed,
// for anything else.
bool AsciiTokenizer::TakePlainValue() {
  size_t pos = Pos_;
  const size_t size = Line_.size();
  while (pos < size && IsSeparator(Line_[pos]))
    ++pos;
  if (pos == size)
    return false;
  const char c = Line_[pos];
  if (!IsDigit(c) && !(c == '-' && pos + 1 < size && IsDigit(Line_[pos + 1])))
    return false;
  double value = 0;
  size_t length = 0;
  if (!ScanPlainNumber(Line_.data() + pos, Line_.data() + size, &value, &length))
    return false;
  if (pos + length < size && Line_[pos + length] == '*')
    return false;
  TokenText.clear();
  TokenStart_ = pos;
  Pos_ = pos + length;
  Token = Token_Value;
  TokenValue = value;
  return true;
}

void AsciiTokenizer::ReadNextToken(bool ParensInWords, bool MayContinue) {
  if (RepeatsLeft_ > 0) {
    --RepeatsLeft_;
    Token = Token_Value;
    TokenValue = RepeatValue_;
    TokenText.clear();
    return;
  }
  ReadToken(ParensInWords, MayContinue);
  if (Token == Token_Value && Pos_ < Line_.size() && Line_[Pos_] == '*')
    ReadRepeat(ParensInWords, MayContinue);
  if (Debug_ >= 3 && !TokenText.empty())
    std::printf("TokenString = %s\n", TokenText.c_str());
}

// count "*" value: the value stands count times; the first one is current.
void AsciiTokenizer::ReadRepeat(bool ParensInWords, bool MayContinue) {
  double count = std::floor(TokenValue);
  ++Pos_;
  if (!(count >= 1))
    ReportConvertError("Bad Repeat", true);
  ReadToken(ParensInWords, MayContinue);
  if (Token != Token_Value)
    ReportConvertError("Bad Repeat", true);
  RepeatValue_ = TokenValue;
  RepeatsLeft_ = count > 1e18 ? int64_t(1e18) : static_cast<int64_t>(count) - 1;
}

void AsciiTokenizer::ReadToken(bool ParensInWords, bool MayContinue) {
  TokenText.clear();
  for (;;) {
    while (Pos_ < Line_.size() && IsSeparator(Line_[Pos_]))
      ++Pos_;
    if (Pos_ < Line_.size())
      break;
    if (!MayContinue) {
      TokenStart_ = Pos_;
      Token = Token_EndOfLine;
      return;
    }
    if (!ReadNextDataLine()) {
      TokenStart_ = Pos_;
      Token = Token_EndOfFile;
      return;
    }
  }
  TokenStart_ = Pos_;
  char c = Line_[Pos_];
  // Most tokens of a data file are values.
  if (IsDigit(c)) {
    ScanNumber();
    return;
  }
  char next = Pos_ + 1 < Line_.size() ? Line_[Pos_ + 1] : '\0';
  if (c == '=') {
    ++Pos_;
    Token = Token_Equals;
  } else if ((c == '(' || c == ')') && !ParensInWords) {
    ++Pos_;
    Token = c == '(' ? Token_LeftParen : Token_RightParen;
  } else if (c == '-' && !IsDigit(next) && next != '.') {
    ++Pos_;
    Token = Token_Bad;
  } else if (IsDigit(c) || c == '.' || c == '+' || c == '-') {
    ScanNumber();
  } else if (c == '"') {
    ScanString();
  } else {
    ScanWord(ParensInWords);
  }
}

// number := the longest run of digits, signs, ".", and the exponent letters
// E, e, D, d, at most 40 characters: a longer run is refused whole with
// "Bad Value" at its line, never read in part. Runs in the form
// std::from_chars reads the way strtod does are read in place
// (ScanPlainNumber); the other forms go the long way through
// NormalizeNumberText and strtod, so every run gives the value and the
// verdict it always had.
void AsciiTokenizer::ScanNumber() {
  const char *start = Line_.data() + Pos_;
  size_t length = 0;
  Token = Token_Value;
  if (ScanPlainNumber(start, Line_.data() + Line_.size(), &TokenValue, &length)) {
    Pos_ += length;
    return;
  }
  const size_t limit = Line_.size() - Pos_;
  while (length < limit && IsNumberChar(start[length]))
    ++length;
  Pos_ += length;
  if (length > MaxAsciiNumberLength)
    ReportConvertError("Bad Value", true);
  std::string text;
  Token = Token_Bad;
  if (!NormalizeNumberText(std::string(start, length), &text))
    return;
  char *end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0')
    return;
  Token = Token_Value;
  TokenValue = value;
}

void AsciiTokenizer::ScanString() {
  ++Pos_; // the opening quote
  std::string text;
  for (;;) {
    if (Pos_ >= Line_.size()) {
      Token = Token_Bad;
      return;
    }
    char c = Line_[Pos_++];
    if (c == '"')
      break;
    // A character behind a backslash is taken as it is: the engine's
    // writer marks so the codes 128 to 159 of the text it holds.
    if (c == '\\' && Pos_ < Line_.size()) {
      c = Line_[Pos_++];
      text.push_back(IsC1Code(c) ? c : Printable(c));
      continue;
    }
    text.push_back(Printable(c));
  }
  if (text.size() > MaxAsciiTokenLength) {
    Token = Token_Bad;
    return;
  }
  Token = Token_String;
  TokenText = std::move(text);
}

void AsciiTokenizer::ScanWord(bool ParensInWords) {
  std::string text;
  while (Pos_ < Line_.size()) {
    char c = Line_[Pos_];
    if (c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\\' || c == '=' ||
        (c == ')' && !ParensInWords))
      break;
    if (text.size() < MaxAsciiTokenLength)
      text.push_back(Printable(c));
    ++Pos_;
  }
  Token = Token_Word;
  for (const RecordWord &word : RecordWords)
    if (ustrcmp(text.c_str(), word.Word) == 0)
      Token = word.Token;
  TokenText = std::move(text);
}

Boolean_t AsciiTokenizer::ExpectEqualsSign(Boolean_t ParensInWords) {
  GetNextToken(ParensInWords, true);
  if (Token != Token_Equals)
    return false;
  GetNextToken(ParensInWords, true);
  return true;
}

Boolean_t AsciiTokenizer::MatchKeyword(const char *Keyword) const {
  if (Token == Token_Value || TokenText.empty())
    return false;
  return ustrcmp(TokenText.c_str(), Keyword) == 0;
}

void AsciiTokenizer::SkipRestOfLine() {
  RepeatsLeft_ = 0;
  Pos_ = Line_.size();
  GetNextToken(false, true);
}

void AsciiTokenizer::SkipRestOfWord() {
  while (Pos_ < Line_.size() && Line_[Pos_] != ' ' && Line_[Pos_] != '\t')
    ++Pos_;
}

void AsciiTokenizer::RestartAt(size_t Position) {
  RepeatsLeft_ = 0;
  Pos_ = Position < Line_.size() ? Position : Line_.size();
}

int32_t ValueToInt(double Value) {
  if (!(Value <= 2147483646.0 && Value >= -2147483646.0))
    ReportConvertError("Integer out of range", true);
  return static_cast<int32_t>(Value >= 0 ? std::trunc(Value + 0.49) : std::trunc(Value - 0.49));
}
