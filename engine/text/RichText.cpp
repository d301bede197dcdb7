// Markup conversion, dynamic text and the measurement of rich text with the
// stroke fonts of the font file.
#include "engine/text/RichText.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/base/StringList.h"
#include "engine/data/DataSet.h"
#include "engine/fonts/StrokeFontFile.h"
#include "engine/frame/Transform.h"
#include "engine/framecore/FrameCore.h"
#include "engine/graphics/GraphicsServices.h"
#include "engine/graphics/GraphicsTypes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns marked-up text into an array of RichChar records and measures such arrays with the stroke
// font tables. Conversion walks the text once through a Converter, which hands "&(" forms to
// ExpandDynamicText; the width functions then look up each record's glyph and add up the scaled
// widths. Dynamic values come from the clock, the layout name source, the current frame and
// GlobalStyle at the moment of conversion, so the same text can give another result later.
// Returned arrays and expanded values are released with free.
std::time_t SystemClock() {
  return std::time(nullptr);
}

DynamicTextClock Clock = SystemClock;
LayoutFileNameSource LayoutFileName;

Boolean_t IsLiteralFont(int32_t Font) {
  // In these fonts the font switches, backslash codes and "&(" forms are plain characters; line
  // breaks and the ^ and _ marks still work.
  return Font == Font_Greek || Font == Font_Math || Font == Font_UserDefined;
}

// Codes 0, 32..126 and 160..255 stand; any other becomes a blank.
int16_t FilterCode(int Code) {
  if (Code == 0 || (Code >= 32 && Code <= 126) || (Code >= 160 && Code <= 255))
    return static_cast<int16_t>(Code);
  return ' ';
}

Boolean_t IsDigit(char C) {
  return C >= '0' && C <= '9';
}

// The text of the current time from ctime: "Www Mmm dd hh:mm:ss yyyy".
std::string CTimeText() {
  std::time_t now = Clock();
  char buffer[64] = "";
  const char *text = std::ctime(&now);
  if (text)
    std::snprintf(buffer, sizeof buffer, "%s", text);
  std::string s = buffer;
  // Callers cut fixed columns out of this text, the last one ending at 24. A time that ctime can't
  // convert becomes 24 blanks, so substr stays within range.
  return s.size() >= 24 ? s : std::string(24, ' ');
}

char *Duplicate(const std::string &S) {
  return strdup(S.c_str());
}

// The 1-based number at *P, read digit by digit, stopping before a digit
// that would make it exceed Limit; 0 when there is none.
int32_t ReadLimitedNumber(const char **P, int32_t Limit) {
  int32_t n = 0;
  // With Limit 12, "123)" yields 12 and leaves the cursor on 3. The caller then finds no ')' and
  // refuses the form, so a number that is too large never selects another zone.
  while (IsDigit(**P) && n * 10 + (**P - '0') <= Limit) {
    n = n * 10 + (**P - '0');
    ++*P;
  }
  return n;
}

const DataSet_s *CurDataSet() {
  return CurFrame ? CurFrame->DataSet : nullptr;
}

char *ZoneName(const char **P) {
  const DataSet_s *ds = CurDataSet();
  int32_t n = ReadLimitedNumber(P, ds ? ds->NumZones : 0);
  // Numbers in the text are 1-based. The cursor must end on ')', which ExpandDynamicText relies on
  // when it steps past the form.
  if (!ds || n < 1 || **P != ')' || static_cast<size_t>(n) > ds->Zones.size() ||
      !ds->Zones[n - 1].Name)
    return nullptr;
  return strdup(ds->Zones[n - 1].Name);
}

char *VarName(const char **P) {
  const DataSet_s *ds = CurDataSet();
  int32_t n = ReadLimitedNumber(P, ds ? ds->NumVars : 0);
  if (!ds || n < 1 || **P != ')' || !ds->VarNames)
    return nullptr;
  return StringListGetString(ds->VarNames, n - 1);
}

// "&(LAYOUTFNAME" [":"] {digit | "+" | "-"} ")": the name shortened by k.
char *LayoutName(const char **P) {
  if (**P == ':')
    ++*P;
  std::string number;
  while (**P && std::strchr("0123456789+-", **P) && number.size() < 254)
    number.push_back(*(*P)++);
  if (**P != ')')
    return nullptr;
  const char *name = LayoutFileName ? LayoutFileName() : nullptr;
  if (!name)
    return nullptr;
  // Text without a usable number gives 0, which returns the full name.
  long long k = std::strtoll(number.c_str(), nullptr, 10);
  long long length = static_cast<long long>(std::strlen(name));
  // Shortens only when the result with its three dots is shorter than the name. For "plot.lay" (8
  // characters) 3 gives "plo...", -3 gives "...lay", and 5 returns the whole name since 5 > 8 - 4.
  if (k > 0 && k <= length - 4)
    return Duplicate(std::string(name, static_cast<size_t>(k)) + "...");
  if (k < 0 && k >= 4 - length)
    return Duplicate("..." + std::string(name + length + k));
  return strdup(name);
}

Boolean_t NameIs(const std::string &Name, const char *Keyword) {
  return strcasecmp(Name.c_str(), Keyword) == 0;
}

// The value of a form whose name has been read; *P stands after the name.
char *ExpandNamed(const std::string &Name, const char **P) {
  if (NameIs(Name, "ZONENAME") || NameIs(Name, "VARNAME")) {
    if (**P != ':')
      return nullptr;
    ++*P;
    return NameIs(Name, "ZONENAME") ? ZoneName(P) : VarName(P);
  }
  if (NameIs(Name, "LAYOUTFNAME"))
    return LayoutName(P);
  if (**P != ')')
    return nullptr;
  // The rest of the name is looked up in the environment; an unset variable gives null and the
  // form stays in the text as typed.
  if (Name[0] == '$') {
    const char *value = std::getenv(Name.c_str() + 1);
    return value ? strdup(value) : nullptr;
  }
  if (NameIs(Name, "DATE")) {
    std::string t = CTimeText();
    // Columns 8, 4 and 20 of the ctime layout hold day, month and year, so the result reads "dd
    // Mmm yyyy".
    return Duplicate(t.substr(8, 2) + " " + t.substr(4, 3) + " " + t.substr(20, 4));
  }
  if (NameIs(Name, "TIME"))
    return Duplicate(CTimeText().substr(11, 8));
  if (NameIs(Name, "DATASETTITLE")) {
    const DataSet_s *ds = CurDataSet();
    return strdup(ds && ds->Title ? ds->Title : "No Dataset");
  }
  if (NameIs(Name, "FRAMENAME"))
    return CurFrame && CurFrame->Name ? strdup(CurFrame->Name) : nullptr;
  if (NameIs(Name, "PRINTFNAME"))
    return GlobalStyle.PrintSetup.PrintFName ? strdup(GlobalStyle.PrintSetup.PrintFName) : nullptr;
  return nullptr;
}

// The characters of one text, appended to Out.
class Converter {
public:
  Converter(int32_t Font, const char *Text, std::vector<RichChar> &Out)
      : Font(Font), P(Text), Out(Out) {}

  void Run() {
    while (*P) {
      // Tested before Character, so a backslash followed by n is a line break and not an escaped
      // letter n.
      if (LineBreak())
        continue;
      int32_t script = Script_Normal;
      if (*P == '^' || *P == '_') {
        script = *P == '^' ? Script_Super : Script_Sub;
        ++P;
        if (!*P)
          return; // markup at the very end: nothing follows
        // A break right after ^ or _ is still a break; the script mark is dropped.
        if (LineBreak())
          continue;
      }
      // Dynamic text is not expanded after a script mark: "^&(DATE)" gives a raised & followed by
      // plain "(DATE)".
      if (script == Script_Normal && !IsLiteralFont(Font) && Dynamic())
        continue;
      Character(script);
    }
  }

private:
  Boolean_t LineBreak() {
    if (*P == '\n' || (*P == '\\' && P[1] == 'n')) {
      P += *P == '\n' ? 1 : 2;
      Out.push_back({10, Font, Script_Normal});
      return true;
    }
    return false;
  }

  Boolean_t Dynamic() {
    if (P[0] != '&' || P[1] != '(')
      return false;
    const char *end = nullptr;
    char *value = ExpandDynamicText(P, &end);
    // P has not moved yet, so the & is then taken as an ordinary character.
    if (!value)
      return false;
    // The value is not scanned again: a ^ or backslash inside it stands for itself, and a newline
    // becomes a blank through FilterCode.
    for (const char *c = value; *c; ++c)
      Out.push_back({FilterCode(static_cast<unsigned char>(*c)), Font, Script_Normal});
    std::free(value);
    P = end;
    return true;
  }

  void Character(int32_t Script) {
    int32_t font = Font;
    int code = static_cast<unsigned char>(*P++);
    // A switch or backslash at the very end has nothing to act on and stands for itself.
    if (!IsLiteralFont(Font) && *P) {
      if (code == '`' || code == '~' || code == '@') {
        font = code == '`' ? Font_Greek : code == '~' ? Font_Math : Font_UserDefined;
        code = static_cast<unsigned char>(*P++);
      } else if (code == '\\') {
        // Needs exactly three digits: "\200" is code 200, while "\65" gives the characters 6 and
        // 5. A code such as 999 becomes a blank in FilterCode.
        if (IsDigit(P[0]) && IsDigit(P[1]) && IsDigit(P[2])) {
          code = (P[0] - '0') * 100 + (P[1] - '0') * 10 + (P[2] - '0');
          P += 3;
        } else {
          code = static_cast<unsigned char>(*P++);
        }
      }
    }
    Out.push_back({FilterCode(code), font, Script});
  }

  int32_t Font;
  const char *P;
  std::vector<RichChar> &Out;
};

} // namespace

RichChar *ConvertTextToRichChars(int32_t Font, const char *Text) {
  if (!Text)
    return nullptr;
  std::vector<RichChar> chars;
  Converter(Font, Text, chars).Run();
  // The closing record with code 0 is how readers find the end, so empty text still gives one
  // record. Null text gives null instead.
  chars.push_back({0, Font, Script_Normal});
  auto *result = static_cast<RichChar *>(std::malloc(chars.size() * sizeof(RichChar)));
  if (!result) {
    ReportError("Cannot alloc temp space for text conversion");
    return nullptr;
  }
  std::copy(chars.begin(), chars.end(), result);
  return result;
}

// "&(" ["$"] {letter | digit | "_"} then the form's own ending.
char *ExpandDynamicText(const char *Cursor, const char **End) {
  if (!Cursor || Cursor[0] != '&' || Cursor[1] != '(')
    return nullptr;
  const char *p = Cursor + 2;
  std::string name;
  if (*p == '$')
    name.push_back(*p++);
  while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_')
    name.push_back(*p++);
  if (name.empty() || name == "$")
    return nullptr;
  char *value = ExpandNamed(name, &p);
  // Each form that yields a value leaves p on its ')'. On failure End is untouched.
  if (value && End)
    *End = p + 1; // after ')'
  return value;
}

RichCharMetrics_s GetRichCharMetrics(const RichChar &C) {
  RichCharMetrics_s m;
  m.StrokeFont = StrokeSlotOfFont(C.Font);
  m.Slot = StrokeEntryOfCode(C.Font, C.Code);
  // Bold glyphs are wider in proportion to BoldFactor: a factor of 2 gives 1 + 0.023 * 2 = 1.046.
  m.SizeFactor = IsBoldFont(C.Font) ? 1.0 + 0.023 * GlobalStyle.FontAdjust.BoldFactor : 1.0;
  m.ScriptFactor = C.Script == Script_Normal ? 1.0 : GlobalStyle.FontAdjust.SubSupFraction;
  return m;
}

double GetRichTextWidth(const RichChar *Text, double Height, int32_t Line, int32_t *NumLines) {
  double chosen = 0.0, width = 0.0;
  int32_t line = 1;
  const auto &T = StrokeFontFileTables;
  for (const RichChar *c = Text; c; ++c) {
    if (c->Code == 0 || c->Code == 10) {
      if (Line == 0 ? width > chosen : Line == line)
        chosen = width;
      if (c->Code == 0)
        break;
      width = 0.0;
      line++;
      continue;
    }
    RichCharMetrics_s m = GetRichCharMetrics(*c);
    width += T.StrokeFontTable[m.StrokeFont][m.Slot].Width * m.SizeFactor * m.ScriptFactor;
  }
  if (NumLines)
    *NumLines = Text ? line : 0;
  // Table widths are in font units, so they are scaled by Height over the font's own height;
  // without a positive font height the width is 0.
  return T.StrokeFontHeight > 0 ? chosen * Height / T.StrokeFontHeight : 0.0;
}

double GetTextWidth(const char *Text, int32_t Font, double Height, int32_t Line,
                    int32_t *NumLines) {
  RichChar *rich = ConvertTextToRichChars(Font, Text);
  double width = GetRichTextWidth(rich, Height, Line, NumLines);
  std::free(rich);
  return width;
}

double GetStringWidth(const char *Text, const TextShape_s &Shape) {
  if (!Text || !*Text)
    return 0.0;
  std::string text = Text;
  size_t last = text.find_last_not_of(' ');
  // Trailing blanks don't count, but text made of blanks alone keeps one, so its width is that of
  // a single blank.
  text.resize(last == std::string::npos ? 1 : last + 1);
  double height = ConvertUnits(Units_e(Shape.SizeUnits), Units_Frame, Shape.Height);
  return GetTextWidth(text.c_str(), Shape.Font, height, 0, nullptr);
}

DynamicTextClock InstallDynamicTextClock(DynamicTextClock NewClock) {
  // Null restores the system clock, which keeps Clock callable at all times. The swap hands back
  // the previous clock so that a caller can reinstall it.
  if (!NewClock)
    NewClock = SystemClock;
  std::swap(NewClock, Clock);
  return NewClock;
}

LayoutFileNameSource InstallLayoutFileNameSource(LayoutFileNameSource Source) {
  // Null is allowed here, unlike for the clock: LAYOUTFNAME forms then stay unexpanded.
  std::swap(Source, LayoutFileName);
  return Source;
}

void ResetRichText() {
  Clock = SystemClock;
  LayoutFileName = nullptr;
}

// The layout name of dynamic text, for the census of the start.
ZYN_SERVICE_HOOK(LayoutFileNameSource, !LayoutFileName)
ZYN_SERVICE_HOOK(DynamicTextClock, !Clock)
