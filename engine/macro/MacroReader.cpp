// The command reader (physical lines to one command, compressed lines taken
// as they are, RAWDATA blocks started) and the line compressor with its
// tokenizer. Every message is a load-time macro error that names the line
// the command started on and shows the raw line being read.
#include "engine/macro/MacroReader.h"

#include "engine/base/HeapString.h"
#include "engine/base/TextScan.h"
#include "engine/data/NumberFormat.h"
#include "engine/macro/MacroError.h"
#include "engine/macro/MacroFile.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

void ReportReadError(const char *Message, int32_t Line, const char *Text = nullptr) {
  ReportMacroError(Message, Line, Text, false);
}

// The cast is needed because std::isalnum takes an int that must be EOF or fit an unsigned char; a
// plain char may be negative for characters above 127.
Boolean_t IsAlnum(char C) {
  return std::isalnum(static_cast<unsigned char>(C)) != 0;
}

Boolean_t IsAlpha(char C) {
  return std::isalpha(static_cast<unsigned char>(C)) != 0;
}

Boolean_t IsDigit(char C) {
  return C >= '0' && C <= '9';
}

Boolean_t IsQuote(char C) {
  return C == '"' || C == '\'';
}

// ---- Old operation options -------------------------------------------------

// Older files name an action's operation as an option ("LEVELOP = ADD");
// removing the option word leaves the operation-word form.
constexpr const char *OldStyleOpOptions[] = {
    "LEVELOP =", "LABELOP =", "STREAMOP =", "VIEWOP =", "COLORMAPCONTROLOP ="};

// Edits Line in place and removes one option at most. "LEVELOP = ADD" becomes " ADD", which the
// compressor then reads as an operation word. A line that contains "OP =" but none of the listed
// options stays as it is, and STYLEBASE is looked for only when "OP =" does not occur at all.
void ConvertOldStyleOpOptions(char *Line) {
  const char *target = nullptr;
  if (std::strstr(Line, "OP =")) {
    for (const char *option : OldStyleOpOptions) {
      if (std::strstr(Line, option)) {
        target = option;
        break;
      }
    }
  } else {
    target = "STYLEBASE =";
  }
  char *at = target ? std::strstr(Line, target) : nullptr;
  if (!at)
    return;
  size_t length = std::strlen(target);
  // The count includes the terminator, so the shortened line stays a valid string. The two ranges
  // overlap, which memmove allows and memcpy does not.
  std::memmove(at, at + length, std::strlen(at + length) + 1);
}

// ---- Tokens ----------------------------------------------------------------

enum class TokenKind {
  Keyword,
  ParameterList,
  Dot,
  BraceOpen,
  BraceClose,
  String,
  Variable,
  Assignment,
  Relational,
  Set,
  Expression,
  Value
};

// One token as NextToken hands it to Run and AppendToken. For a keyword, Text holds the number of
// the word and not its spelling, with "=value" added when the option is enumerated: option 45 with
// value 3 gives "45=3".
struct MacroToken {
  TokenKind Kind = TokenKind::Value;
  std::string Text; // as it goes into the compressed command
  // Keywords only:
  MacroKeywordKind_e KeywordKind = InvalidCommandToken;
  int32_t Number = -1;
  Boolean_t IsMajor = false; // written with "$!"
};

// Compresses one physical line into the command built so far.
class LineCompressor {
public:
  // Length starts at the end of what earlier lines left in Compressed, so a further line of the
  // same command is appended to it.
  LineCompressor(const char *LineText, char *Compressed, int32_t Line,
                 MacroCompressorState_s *State, Boolean_t FirstLine)
      : LineText(LineText), Compressed(Compressed), Length(std::strlen(Compressed)), Line(Line),
        State(*State), FirstToken(FirstLine) {}

  Boolean_t Run();

private:
  // Reports and returns false, so that a failing step can be written as "return Fail(...)".
  // Callers pass the false on without a second report.
  Boolean_t Fail(const char *Message) {
    ReportReadError(Message, Line, LineText);
    return false;
  }
  Boolean_t Append(const char *Text, size_t TextLength);
  Boolean_t Append(const std::string &Text) { return Append(Text.data(), Text.size()); }

  Boolean_t ReadOperationWord(const char **Cursor);
  Boolean_t NextToken(const char **Cursor, MacroToken *Token);
  Boolean_t ReadKeyword(const char **Cursor, MacroToken *Token);
  Boolean_t ReadEnumValue(const char **Cursor, int32_t EnumType, std::string *Value);
  Boolean_t ReadVariable(const char **Cursor, std::string *Text);
  Boolean_t ReadString(const char **Cursor, std::string *Text);
  Boolean_t ReadSet(const char **Cursor, std::string *Text);
  Boolean_t ReadSetItem(const char **Cursor, std::string *Text);
  Boolean_t ReadParenthesised(const char **Cursor, Boolean_t QuotesInside, std::string *Text);
  Boolean_t ReadValue(const char **Cursor, std::string *Text);
  Boolean_t AppendToken(const char **Cursor, const MacroToken &Token);
  Boolean_t AppendOption(const char **Cursor, const MacroToken &Token);
  Boolean_t AppendString(const std::string &Text);

  // The start of the line, kept unchanged for messages; the reading position is a separate cursor
  // passed between the methods.
  const char *LineText;
  char *Compressed;
  // Must match the string length of Compressed at all times. Append and AppendString change both
  // together.
  size_t Length;
  int32_t Line;
  // Belongs to the caller and outlives this object, which is how an open brace or the current
  // major word carries over to the next line.
  MacroCompressorState_s &State;
  Boolean_t FirstToken;
  // Starts false for each physical line because CompressMacroLine builds a new compressor per
  // call.
  Boolean_t MajorOnThisLine = false;
};

Boolean_t LineCompressor::Append(const char *Text, size_t TextLength) {
  // The extra 1 reserves room for the terminator, so a command may hold at most
  // CompressedCommandBufferSize - 1 characters. On failure nothing has been copied.
  if (Length + TextLength + 1 > static_cast<size_t>(CompressedCommandBufferSize))
    return Fail("Macro Command Too Big");
  std::memcpy(Compressed + Length, Text, TextLength);
  Length += TextLength;
  Compressed[Length] = '\0';
  return true;
}

// line := { token } [ "#" comment ]
Boolean_t LineCompressor::Run() {
  const char *p = LineText;
  for (;;) {
    SkipBlanks(&p);
    if (AtMacroLineEnd(p))
      return true;
    // This has to come before NextToken, which would look the operation word up as an option
    // keyword. OperationWordDone is set first so that the word is tried once per command.
    if (State.MajorKind == ActionCommandToken && !State.OperationWordDone &&
        GetImpliedOption(State.CurrentMajor) >= 0) {
      // The operation word stands on the line of its action word; on any
      // later line the command simply has none.
      State.OperationWordDone = true;
      if (MajorOnThisLine) {
        if (!ReadOperationWord(&p))
          return false;
        continue;
      }
    }

    MacroToken token;
    if (!NextToken(&p, &token))
      return false;
    Boolean_t isKeyword = token.Kind == TokenKind::Keyword;
    if (isKeyword && token.KeywordKind == SetValueCommandToken)
      State.OperationWordDone = true;
    Boolean_t isMajor = isKeyword && token.IsMajor;
    if (FirstToken && !isMajor)
      return Fail("Macro Must Start With a Major Command");
    if (!FirstToken && isMajor)
      return Fail("Macro Commands Must Start On a New Line");
    FirstToken = false;
    // The flag is set by AppendOption after a group word and lives in State, so the brace may also
    // stand on a later line.
    if (State.BraceExpected && token.Kind != TokenKind::BraceOpen)
      return Fail("Expecting Start of sub-command");
    // RAWDATA is not written to Compressed; the flag in State tells the caller to read the block.
    // Returning here also leaves the rest of the line unread by the tokenizer.
    if (isKeyword && token.KeywordKind == SetValueCommandToken &&
        token.Number == MacroOption_RAWDATA) {
      // The block starts on the next line; the rest of this one is ignored.
      State.RawDataSeen = true;
      return true;
    }
    // The cursor is passed along because a group word still has to read its index or its chain of
    // parents from the line.
    if (!AppendToken(&p, token))
      return false;
  }
}

// operation := enumerated-word | variable      (no "=")
Boolean_t LineCompressor::ReadOperationWord(const char **Cursor) {
  int32_t option = GetImpliedOption(State.CurrentMajor);
  std::string value;
  if (!ReadEnumValue(Cursor, MacroOptionTable[option].ValueType, &value))
    return false;
  return Append(" ", 1) && Append(value);
}

// Chooses the token by its first one or two characters, and the order of the tests matters. "=="
// must be tried before "=", and the parameter list before the general "(" expression. A "." counts
// as a dot only before a letter, so ".5" falls through to ReadValue, as does "-5", whose sign is
// not followed by "=".
Boolean_t LineCompressor::NextToken(const char **Cursor, MacroToken *Token) {
  const char *p = *Cursor;
  char c = *p;
  Boolean_t ok = true;
  if (c == '$' || IsAlpha(c)) {
    Token->Kind = TokenKind::Keyword;
    ok = ReadKeyword(&p, Token);
  } else if (c == '(' && State.MajorKind == ControlCommandToken &&
             State.CurrentMajor == MacroControl_RUNMACROFUNCTION) {
    Token->Kind = TokenKind::ParameterList;
    ok = ReadParenthesised(&p, true, &Token->Text);
  } else if (c == '.' && IsAlpha(p[1])) {
    Token->Kind = TokenKind::Dot;
    ++p;
  } else if (c == CompressedGroupOpen || c == CompressedGroupClose) {
    Token->Kind = c == CompressedGroupOpen ? TokenKind::BraceOpen : TokenKind::BraceClose;
    Token->Text.assign(1, c);
    ++p;
  } else if (IsQuote(c)) {
    Token->Kind = TokenKind::String;
    ok = ReadString(&p, &Token->Text);
  } else if (c == '|') {
    Token->Kind = TokenKind::Variable;
    ok = ReadVariable(&p, &Token->Text);
  } else if (c == '=' && p[1] == '=') {
    Token->Kind = TokenKind::Relational;
    Token->Text = "==";
    p += 2;
  } else if (c == '=' || (std::strchr("+-*/", c) && p[1] == '=')) {
    Token->Kind = TokenKind::Assignment;
    size_t length = c == '=' ? 1 : 2;
    Token->Text.assign(p, length);
    p += length;
  } else if (c == '<' || c == '>' || c == '!') {
    Token->Kind = TokenKind::Relational;
    // Two characters are taken for "<=", ">=", "!=" and "<>", otherwise one.
    size_t length = (p[1] == '=' || (c == '<' && p[1] == '>')) ? 2 : 1;
    Token->Text.assign(p, length);
    p += length;
  } else if (c == '[') {
    Token->Kind = TokenKind::Set;
    ok = ReadSet(&p, &Token->Text);
  } else if (c == '(') {
    Token->Kind = TokenKind::Expression;
    ok = ReadParenthesised(&p, false, &Token->Text);
  } else {
    Token->Kind = TokenKind::Value;
    ok = ReadValue(&p, &Token->Text);
  }
  *Cursor = p;
  return ok;
}

// keyword := ["$!"] letter { letter | digit } [ "=" enumerated-value ]
// The value follows at once when the option is of an enumerated type.
Boolean_t LineCompressor::ReadKeyword(const char **Cursor, MacroToken *Token) {
  const char *p = *Cursor;
  Boolean_t major = false;
  if (*p == '$') {
    if (p[1] != '!')
      return Fail("Major commands expect the '$!' prefix.");
    major = true;
    p += 2;
  }
  char word[MaxMacroKeywordLength + 1] = "";
  ReadMacroKeyword(&p, word, MaxMacroKeywordLength);
  MacroKeywordKind_e kind;
  int32_t number;
  if (!LookUpMacroKeyword(word, &kind, &number))
    return Fail(major ? "Unknown major command." : "Invalid macro command option.");
  // Some options may stand as major commands and others may not. The table flag and the presence
  // of "$!" must agree, or the word is refused in either direction.
  if (kind == SetValueCommandToken) {
    Boolean_t isSetValueMajor = MacroOptionTable[number].IsSetValueMajor == 1;
    if (isSetValueMajor != major)
      return Fail(major ? "Attempting to use a sub-option as a major command."
                        : "Attempting to use a major command as a sub-option.");
  } else if (!major) {
    return Fail("Attempting to use a major command as a sub-option (command is probably "
                "missing the '$!' prefix).");
  }
  Token->KeywordKind = kind;
  Token->Number = number;
  Token->IsMajor = major;
  Token->Text = std::to_string(number);

  // The value is read here because a word such as ADD would otherwise come back from NextToken as
  // a keyword of its own. A "==" is refused, since only a plain "=" can introduce the value.
  if (kind == SetValueCommandToken && IsEnumValueType(MacroOptionTable[number].ValueType)) {
    SkipBlanks(&p);
    if (p[0] != '=' || p[1] == '=')
      return Fail("Expecting = ");
    ++p;
    std::string value;
    if (!ReadEnumValue(&p, MacroOptionTable[number].ValueType, &value))
      return false;
    Token->Text += '=';
    Token->Text += value;
  }
  *Cursor = p;
  return true;
}

// enumerated-value := variable | word of EnumType
// The word goes in as its value's number.
Boolean_t LineCompressor::ReadEnumValue(const char **Cursor, int32_t EnumType, std::string *Value) {
  SkipBlanks(Cursor);
  if (**Cursor == '|')
    return ReadVariable(Cursor, Value);
  char word[MaxMacroKeywordLength + 1];
  int32_t number;
  if (ReadMacroKeyword(Cursor, word, MaxMacroKeywordLength) &&
      EnumStringToValue(EnumType, word, &number)) {
    *Value = std::to_string(number);
    return true;
  }
  std::string message = "Expecting One of: ";
  // Relies on the values of one type standing together in the table, and on an entry with a null
  // Name to stop at its end. The length is tested before a name is added, so the last name may
  // take the message past 349 characters.
  for (int32_t i = FindEnumTypeStart(EnumType);
       MacroEnumTable[i].Name && MacroEnumTable[i].EnumType == EnumType && message.size() <= 349;
       ++i) {
    message += "\n            ";
    message += MacroEnumTable[i].Name;
  }
  return Fail(message.c_str());
}

// variable := "|" up to 31 characters "|"
Boolean_t LineCompressor::ReadVariable(const char **Cursor, std::string *Text) {
  const char *start = *Cursor;
  const char *close = std::strchr(start + 1, '|');
  if (!close)
    return Fail("Cannot find closing \"|\" for macro variable");
  if (close - start - 1 > MaxMacroVarNameLength)
    return Fail("Macro Variable Name Too Long");
  Text->assign(start, close + 1);
  *Cursor = close + 1;
  return true;
}

// string := quote { character | "\" quote } quote, kept with quotes and escapes
Boolean_t LineCompressor::ReadString(const char **Cursor, std::string *Text) {
  char *string = nullptr;
  if (!ReadQuotedString(Cursor, &string, true))
    return Fail("Invalid String");
  // ReadQuotedString hands over a heap string. Taking ownership at once frees it on the error path
  // below as well.
  UniqueHeapString owned(string);
  // The quotes do not count toward the string's length.
  if (std::strlen(string) - 2 > static_cast<size_t>(MaxMacroStringLength))
    return Fail("String Too Long");
  *Text = string;
  return true;
}

// set := "[" { item ["-" item [":" item]] [","] } "]"
// written with the separators and no blanks; items are separated by one
// comma whether or not the text gave it.
Boolean_t LineCompressor::ReadSet(const char **Cursor, std::string *Text) {
  const char *p = *Cursor + 1;
  *Text = "[";
  for (Boolean_t first = true;; first = false) {
    SkipBlanks(&p);
    if (*p == ']') {
      *Text += ']';
      *Cursor = p + 1;
      return true;
    }
    if (*p == '\0')
      return Fail("Missing ']'");
    if (!first)
      *Text += ',';
    if (!ReadSetItem(&p, Text))
      return false;
    if (SkipBlanks(&p) == '-') {
      ++p;
      *Text += '-';
      if (!ReadSetItem(&p, Text))
        return false;
      if (SkipBlanks(&p) == ':') {
        ++p;
        *Text += ':';
        if (!ReadSetItem(&p, Text))
          return false;
      }
    }
    if (SkipBlanks(&p) == ',')
      ++p;
  }
}

// item := variable | digit { digit }
Boolean_t LineCompressor::ReadSetItem(const char **Cursor, std::string *Text) {
  SkipBlanks(Cursor);
  const char *p = *Cursor;
  if (*p == '|') {
    std::string variable;
    if (!ReadVariable(Cursor, &variable))
      return false;
    *Text += variable;
    return true;
  }
  if (!IsDigit(*p))
    return Fail("Invalid Integer Value");
  while (IsDigit(*p))
    ++p;
  Text->append(*Cursor, p);
  *Cursor = p;
  return true;
}

// parenthesised := "(" { character | "(" ... ")" } ")"
// QuotesInside: a parameter list, whose quoted parameters are read whole
// so that parentheses inside them do not count.
Boolean_t LineCompressor::ReadParenthesised(const char **Cursor, Boolean_t QuotesInside,
                                            std::string *Text) {
  const char *p = *Cursor;
  Text->clear();
  int depth = 0;
  while (*p) {
    // With this, the parameter list (")") ends at its last character and not inside the quotes. A
    // quoted parameter that cannot be read leaves the loop and is reported as a missing
    // parenthesis.
    if (QuotesInside && IsQuote(*p)) {
      char *string = nullptr;
      if (!ReadQuotedString(&p, &string, true))
        break;
      *Text += string;
      std::free(string);
      continue;
    }
    *Text += *p;
    if (*p == '(')
      ++depth;
    else if (*p == ')' && --depth == 0) {
      *Cursor = p + 1;
      return true;
    }
    ++p;
  }
  return Fail("Missing ')'");
}

// value := number
Boolean_t LineCompressor::ReadValue(const char **Cursor, std::string *Text) {
  const char *end = ScanDoubleString(*Cursor);
  if (!end)
    return Fail("Invalid Value or Identifier");
  Text->assign(*Cursor, end);
  *Cursor = end;
  return true;
}

// Writes one token and keeps State in step with it. Kinds without a case of their own go in
// unchanged.
Boolean_t LineCompressor::AppendToken(const char **Cursor, const MacroToken &Token) {
  switch (Token.Kind) {
  case TokenKind::Keyword:
    if (Token.KeywordKind == SetValueCommandToken)
      return AppendOption(Cursor, Token);
    // These two fields steer the reading of what follows: whether an operation word is expected,
    // whether "(" opens a parameter list and whether a group word takes an index.
    State.CurrentMajor = Token.Number;
    State.MajorKind = Token.KeywordKind;
    MajorOnThisLine = true;
    return Append(std::string(1, CompressedPrefixOfKind(Token.KeywordKind)) + Token.Text);
  case TokenKind::BraceOpen:
    if (!State.BraceExpected)
      return Fail("Unexpected sub-command starting brace");
    State.BraceExpected = false;
    ++State.BraceDepth;
    return Append(Token.Text);
  case TokenKind::BraceClose:
    // The depth is counted over all lines of the command, so a group opened on one line may be
    // closed on another. A close without an open group takes it below 0.
    if (--State.BraceDepth < 0)
      return Fail("Unexpected sub-command close");
    return Append(Token.Text);
  case TokenKind::String:
    return AppendString(Token.Text);
  case TokenKind::Value:
    // Blanks were skipped while reading, so a separator must be put back where two tokens would
    // merge: 5 followed by 10 becomes "5 10" and not "510".
    if (Length > 0 && IsAlnum(Compressed[Length - 1]) && IsAlnum(Token.Text[0]) && !Append(" ", 1))
      return false;
    return Append(Token.Text);
  case TokenKind::Dot:
    // The dot is dropped; the option word after it brings its own "@".
    return true;
  default:
    return Append(Token.Text);
  }
}

// "@" option; a group word then takes its index or the further words of a
// chain ("@n,m,k"), and its brace must follow.
Boolean_t LineCompressor::AppendOption(const char **Cursor, const MacroToken &Token) {
  if (!Append("@", 1) || !Append(Token.Text))
    return false;
  // An option used as a major command becomes the current major and returns here, before the group
  // handling, so no brace is demanded after it.
  if (Token.IsMajor) {
    State.CurrentMajor = Token.Number;
    State.MajorKind = SetValueCommandToken;
    MajorOnThisLine = true;
    return true;
  }
  if (!IsGroupOption(Token.Number, SetValueCommandToken))
    return true;
  // Whether a group word takes an index depends on the command it stands in, hence the current
  // major and its kind. Option 12 with index 3 is written as "@12 3".
  if (IsIndexedGroupOption(Token.Number, State.CurrentMajor, State.MajorKind)) {
    std::string index;
    SkipBlanks(Cursor);
    Boolean_t ok = **Cursor == '|' ? ReadVariable(Cursor, &index) : ReadValue(Cursor, &index);
    if (!ok || !Append(" ", 1) || !Append(index))
      return false;
  } else {
    while (SkipBlanks(Cursor) == CompressedChainSeparator) {
      ++*Cursor;
      SkipBlanks(Cursor);
      MacroToken parent;
      Boolean_t isWord = **Cursor == '$' || IsAlpha(**Cursor);
      // ReadKeyword has already reported its own failure, so this returns without the message
      // below. When the text is no word at all, parent stays unread and the next test refuses it
      // through isWord.
      if (isWord && !ReadKeyword(Cursor, &parent))
        return false;
      if (!isWord || parent.KeywordKind != SetValueCommandToken || parent.IsMajor ||
          !IsGroupOption(parent.Number, SetValueCommandToken))
        return Fail("Expecting A Macro Sub-command Parent option");
      if (!Append(",", 1) || !Append(parent.Text))
        return false;
    }
  }
  // Run now refuses any token but an opening brace, and AppendToken clears the flag when it comes.
  State.BraceExpected = true;
  return true;
}

// A string value goes in without the "=" before it; "==", "!=", "<=" and
// ">=" before a string stay whole.
Boolean_t LineCompressor::AppendString(const std::string &Text) {
  // The character before the "=" decides. After "@12=" it is a digit, so the "=" is removed and
  // the string follows as @12"abc"; after "==" it is another "=", so both stay. The length test
  // guards the look two characters back.
  if (Length >= 1 && Compressed[Length - 1] == '=' &&
      (Length < 2 || !std::strchr("=!<>", Compressed[Length - 2])))
    Compressed[--Length] = '\0';
  return Append(Text);
}

// ---- Reading a command -----------------------------------------------------

// After the first line of a command: skips white space between lines and
// tells whether the next line starts another command (or the file ends).
Boolean_t CommandEnds(FILE *File, int32_t *LineCount) {
  // Must be an int, because EOF lies outside the range of character values.
  int c;
  while ((c = std::getc(File)) == ' ' || c == '\t' || c == '\n')
    if (c == '\n')
      ++*LineCount;
  if (c == EOF)
    return true;
  // The character is put back so that the next read, of this command or the following one, starts
  // with it. The blanks before it are consumed.
  std::ungetc(c, File);
  return IsMacroCommandStart(static_cast<char>(c));
}

// The at sign of a compressed line's RAWDATA option: the last at sign or
// quote of the line, when it is an at sign followed by 628.
char *FindCompressedRawDataMark(char *Line) {
  for (char *p = Line + std::strlen(Line); p > Line;) {
    --p;
    if (IsQuote(*p))
      return nullptr;
    if (*p != CompressedOptionPrefix)
      continue;
    const char *digits = p + 1;
    int32_t number = 0;
    int count = 0;
    // Nine digits are at most 999999999, which fits int32_t. If a tenth follows, the test below
    // sees a digit and refuses the number.
    for (; IsDigit(*digits) && count < 9; ++digits, ++count)
      number = number * 10 + (*digits - '0');
    return count > 0 && !IsDigit(*digits) && number == MacroOption_RAWDATA ? p : nullptr;
  }
  return nullptr;
}

// A line already in compressed form is the whole command; a RAWDATA option
// at its end starts the block on the next line.
Boolean_t TakeCompressedLine(FILE *File, char *LineText, char *Compressed, RawData_pa *RawData,
                             int32_t *LineCount, int32_t Line) {
  const char *first = LineText;
  SkipBlanks(&first);
  char *start = LineText + (first - LineText);
  if (char *mark = FindCompressedRawDataMark(start)) {
    if (!RawData) {
      ReportReadError("Macro command not allowed in this context", Line);
      return false;
    }
    const char *cursor = start;
    int32_t number;
    MacroKeywordKind_e kind;
    if (!ScanCompressedForMacroCommand(&cursor, Line, nullptr, &number, &kind, false, false) ||
        kind != ActionCommandToken) {
      ReportReadError("Invalid command to use Raw Data", Line);
      return false;
    }
    if (!ReadCommandRawData(File, start, RawData, LineCount, Line, number))
      return false;
    // Count the line end after the block's last value here, as the next
    // line of a command would.
    CommandEnds(File, LineCount);
    *mark = '\0';
  }
  // The mark was cut off above, so the stored command does not contain the RAWDATA option, just as
  // Run leaves it out for commands written in words.
  std::strcpy(Compressed, start);
  return true;
}

// The block of a command whose line ended with RAWDATA.
Boolean_t ReadCommandBlock(FILE *File, const char *Compressed, const MacroCompressorState_s &State,
                           RawData_pa *RawData, int32_t *LineCount, int32_t Line) {
  if (!RawData) {
    ReportReadError("Macro command not allowed in this context", Line);
    return false;
  }
  // This depends on ReadMacroCommand having set *RawData to null at the start; a non-null value
  // then means that an earlier line of this command brought a block.
  if (*RawData) {
    // One command carries one block.
    ReportReadError("Unexpected RAWDATA", Line);
    return false;
  }
  // -1 stands for a command that is not an action; ReadCommandRawData receives it in place of an
  // action number.
  int32_t action = State.MajorKind == ActionCommandToken ? State.CurrentMajor : -1;
  return ReadCommandRawData(File, Compressed, RawData, LineCount, Line, action);
}

// Works on a local copy because the old options are removed in place. The text counts as one line,
// and a null Text is treated as empty, which succeeds with an empty command.
Boolean_t ReadCommandFromText(const char *Text, char *Compressed, int32_t *LineCount,
                              int32_t Line) {
  char line[MaxMacroLineLength + 1];
  CopySubString(line, Text ? Text : "", 0, MaxMacroLineLength);
  ConvertOldStyleOpOptions(line);
  *LineCount = 1;
  MacroCompressorState_s state;
  if (!CompressMacroLine(line, Compressed, Line, &state, true))
    return false;
  if (state.RawDataSeen) {
    ReportReadError(
        "Commands using RAW DATA currently not supported via ACTION_EXECUTEMACROCOMMAND", Line);
    return false;
  }
  return true;
}

} // namespace

// The digit is what tells the forms apart: "$!" begins a command written in words, while "$"
// followed by a number is compressed.
Boolean_t IsCompressedLine(const char *Text) {
  SkipBlanks(&Text);
  return (Text[0] == '!' || Text[0] == '$' || Text[0] == '@') && IsDigit(Text[1]);
}

Boolean_t CompressMacroLine(const char *LineText, char *Compressed, int32_t LineNumber,
                            MacroCompressorState_s *State, Boolean_t FirstLine) {
  return LineCompressor(LineText, Compressed, LineNumber, State, FirstLine).Run();
}

namespace {

// Collects lines until CommandEnds sees the start of another command or the end of the file. The
// compressor state lives outside the loop, so groups and the current major span lines.
Boolean_t ReadCommandFromFile(FILE *File, char *Compressed, RawData_pa *RawData, int32_t *LineCount,
                              int32_t Line) {
  char line[MaxMacroLineLength + 1];
  MacroCompressorState_s state;
  for (;;) {
    // Asked only once something has been compressed. Before that, the next command start belongs
    // to this command and must be read, not stopped at.
    if (Compressed[0] != '\0' && CommandEnds(File, LineCount))
      return true;
    MacroLineRead_e read = ReadMacroLine(File, line);
    // Also reached with nothing compressed, and then the empty command tells the caller that the
    // file is finished.
    if (read == MacroLine_EndOfFile)
      return true;
    if (read == MacroLine_IOError) {
      ReportReadError("I/O Error While Reading Macro File", Line);
      return false;
    }
    ++*LineCount;
    // Compressed form is recognised only while the command is still empty, because such a line is
    // a complete command.
    if (Compressed[0] == '\0' && IsCompressedLine(line))
      return TakeCompressedLine(File, line, Compressed, RawData, LineCount, Line);

    ConvertOldStyleOpOptions(line);
    if (!CompressMacroLine(line, Compressed, Line, &state, Compressed[0] == '\0'))
      return false;
    if (state.RawDataSeen) {
      if (!ReadCommandBlock(File, Compressed, state, RawData, LineCount, Line))
        return false;
      // Cleared so that a later line can continue the command without starting another block read.
      state.RawDataSeen = false;
    }
  }
}

} // namespace

Boolean_t ReadMacroCommand(FILE *File, const char *Text, char *Compressed, RawData_pa *RawData,
                           int32_t *LineCount, int32_t Line) {
  // The outputs are reset before anything can fail. The readers below also use the empty
  // Compressed to recognise the first line and the null *RawData to detect a second block.
  Compressed[0] = '\0';
  *LineCount = 0;
  if (RawData)
    *RawData = nullptr;
  if (!File)
    return ReadCommandFromText(Text, Compressed, LineCount, Line);
  if (ReadCommandFromFile(File, Compressed, RawData, LineCount, Line))
    return true;
  // A block read before the failure goes with the failed command.
  if (RawData)
    FreeRawData(RawData);
  return false;
}
