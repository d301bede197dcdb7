// Every style option the writers write, given generated values through
// every road that stores a style value: the macro command and the add-on's
// style setter (ZynUtilStyleSetLowLevel). The options are every assignment
// of a SetValue major that the layout and the stylesheet of each kind of
// frame write with the factory values (StyleOptionPaths.h), so an option a
// writer gains is swept without a row. A numeric option is given the edges
// of its range and of its type (ValueDraws.h: limits, just beyond, 0, -0,
// denormals, 1E+36, 1E+37, 3.4E+38, 1E+150, NaN, infinities) and values
// drawn from its type's whole range per seed; an enumerated or boolean
// option every word of its type and a word of another type by macro, and
// every value of its type, those just beyond and drawn integers by the
// add-on. A value taken is written by the layout and the stylesheet as the
// reader holds it, both read back whole and are written again the same; a
// value refused is refused with a message and changes nothing.
//
// Rows left out, printed with their reasons: the options whose value
// follows another value of the page by design (FollowsAnotherValue) and
// one fault left open there; those whose text follows other options of the
// round as well (MovedByAnother: given values and read back, their text
// not compared); paths the add-on setter cannot address; and the global
// options of the configuration file (swept at their bounds by
// StyleRangeSweep). The words of a round switch each other's options on
// and off, so a word taken is compared where the files hold its option.
#include "StartedWorkArea.h"
#include "StyleOptionPaths.h"
#include "ValueDraws.h"

#include "engine/addonapi/ZynAddOn.h"
#include "engine/base/NumberText.h"
#include "engine/data/ValueLimits.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/style/Assign.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "platform/os/NumberText.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace styleoptionsweep {

using redrawtable::StartedWorkArea;
using namespace styleoptionpaths;

// The seeds make test runs and the values drawn per option and seed besides
// the edges (which are given once).
constexpr uint64_t Seeds[] = {20261218, 7};
constexpr int DrawsPerOption = 4;

// The pages: a 2D frame with two zones, a 3D, an XY frame with two maps and
// a sketch.
const char *const Pages[] = {
    "$!READDATASET '\"grid.dat\" \"more.dat\"'\n$!FRAMEMODE = TWOD\n"
    "$!ACTIVEFIELDZONES = [1-2]\n$!FIELDLAYERS SHOWCONTOUR = YES SHOWSCATTER = YES\n"
    "$!GLOBALCONTOUR COLORMAPFILTER { COLORMAPOVERRIDEACTIVE = YES "
    "COLORMAPOVERRIDE 1 { INCLUDE = YES } }\n",
    "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = THREED\n",
    "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n",
    "$!FRAMEMODE = SKETCH\n",
};

// The options whose value follows another value of the page by design.
const char *FollowsAnotherValue(const std::string &Path) {
  if (Path.find("GRSPACING") != std::string::npos)
    return "a grid spacing's range follows its axis range";
  if (Path.find("REGIONINWORKAREA") != std::string::npos)
    return "the corners of the paper region keep their least distance apart";
  if (Path.find("GRIDAREA EXTENTS") != std::string::npos)
    return "the corners of an axis grid area keep their least distance apart";
  if (Path.find("FLOODCUTOFF") != std::string::npos)
    return "the ends of the flood cutoff keep their order";
  if (Path.find("IJKSKIP K") != std::string::npos)
    return "the pages' zones have no K direction, whose skip they do not keep";
  if (Path.find("LIGHTSOURCEDIRECTION") != std::string::npos)
    return "the light source's direction is kept a unit vector";
  if (Path.find("EDGE") != std::string::npos)
    return "a 3D axis edge is chosen again at each drawing";
  if (Path.find("ASPECTRATIORESET") != std::string::npos)
    return "the 3D aspect ratio's reset keeps within its limit";
  if (Path.rfind("$!XYMAP ", 0) == 0 &&
      (Path.find(" INDICES JRANGE") != std::string::npos ||
       Path.find(" INDICES KRANGE") != std::string::npos ||
       Path.find(" IJKLINES") != std::string::npos))
    return "an XY map's J and K ranges and its lines by J or K apply only to a zone with those "
           "directions, which the XY page's zone lacks (the setter leaves them as they are)";
  if (Path.find("RANGEMIN") != std::string::npos || Path.find("RANGEMAX") != std::string::npos)
    return "an axis range's ends keep their order and least width";
  return nullptr;
}

// The options whose text in the files follows other options of a round as
// well as its own value (the round sets them all at once): their values
// are given, and the files written must read back the same, but the text
// written is not compared with the value given.
const char *MovedByAnother(const std::string &Path) {
  if (Path.find("COLORMAPOVERRIDE") != std::string::npos && Path.find("LEVEL") != std::string::npos)
    return "the levels of a colour-map override keep their order";
  if (Path.find("IJK") != std::string::npos && Path.find("FRACT") != std::string::npos)
    return "the IJK blanking fractions keep their order";
  if (Path.find("AXISPOSITION") != std::string::npos)
    return "a 2D or XY axis's position follows the other axis";
  if (Path.find("AXISSCALEFACT") != std::string::npos)
    return "the 3D axis scale factors follow the axis mode and the aspect-ratio limit";
  if (Path.rfind("$!GLOBALTHREED TRANSFORM", 0) == 0)
    return "the 3D transform box follows the axes of the round";
  if (Path == "$!GLOBALTHREED PSIANGLE" || Path == "$!GLOBALTHREED THETAANGLE" ||
      Path == "$!GLOBALTHREED ALPHAANGLE")
    return "a 3D view angle is brought within one turn in the stored unit, which may move "
           "its last digit";
  if (Path == "$!FRAMELAYOUT WIDTH" || Path == "$!FRAMELAYOUT HEIGHT")
    return "a frame's size is written as the text its edges give back";
  return nullptr;
}

// A 3D view angle is kept within one turn either way.
bool IsViewAngle(const Option &O) {
  return O.Command == "$!GLOBALTHREED" && O.Key.find("ANGLE") != std::string::npos &&
         O.Key != "EYEANGLE" && O.Blocks.empty();
}

// The value the setters keep for a real given in the unit shown: a
// magnitude below what a text number keeps is 0, in one form.
double Kept(double Shown) {
  return std::fabs(Shown) < TypedNumberTiny ? 0.0 : Shown;
}

std::string Exact(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17G", Value);
  return text;
}

// The value type of a keyword in the option table, or 0.
int16_t ValueTypeOf(const std::string &Key) {
  MacroKeywordKind_e kind;
  int32_t option = 0;
  if (!LookUpMacroKeyword(Key.c_str(), &kind, &option) || kind != SetValueCommandToken)
    return 0;
  return MacroOptionTable[option].ValueType;
}

// The words of an enumerated type with their values, the word the writers
// print for each value first.
std::vector<std::pair<std::string, int>> WordsOf(int16_t Type) {
  std::vector<std::pair<std::string, int>> words;
  for (const MacroEnumInfo_t *e = MacroEnumTable; e->Name; ++e)
    if (e->EnumType == Type)
      words.emplace_back(e->Name, e->Value);
  return words;
}
std::string PrintedWord(int16_t Type, int Value) {
  for (const auto &[word, value] : WordsOf(Type))
    if (value == Value)
      return word;
  return "";
}
// A word of another type that Type does not take.
std::string ForeignWord(int16_t Type) {
  std::set<std::string> own;
  for (const auto &w : WordsOf(Type))
    own.insert(w.first);
  for (const MacroEnumInfo_t *e = MacroEnumTable; e->Name; ++e)
    if (e->EnumType != Type && !own.count(e->Name))
      return e->Name;
  return "";
}

// One value put into one option: what the files must then hold.
struct Put {
  std::string Path;
  std::string What;     // the road and the value, for the messages
  std::string Expected; // the text both writers must write; empty: the option keeps its text
  bool Loose = false;   // the text follows other options too (MovedByAnother)
};


class StyleOptionSweep : public StartedWorkArea {
public:
  std::vector<std::string> Left;
  size_t Values = 0, Taken = 0, Refused = 0;

  std::string File(const std::string &Name) const { return (Root / Name).string(); }

  // Runs Text; the box it gave, or "".
  bool RunsSaying(const std::string &Text, std::string *Box) {
    const size_t before = BoxTexts().size();
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    const bool ran = Action_RunMacro((Root / "step.mcr").string().c_str());
    const std::vector<std::string> boxes = BoxTexts();
    *Box = boxes.size() > before ? boxes.back() : "";
    return ran && boxes.size() == before;
  }

  void Reset() { Play("$!OPENLAYOUT \"page.lay\"\n$!DRAWGRAPHICS NO\n"); }

  // The range the setter of O keeps, from its refusal of a value beyond any
  // range; AnyValueLimits for a real option that takes any number a macro
  // holds; FALSE when it has none to show.
  bool RangeOf(const Option &O, bool Integer, InputSpec *Range) {
    for (const char *probe : Integer ? std::vector<const char *>{"2147483645", "-999999999"}
                                     : std::vector<const char *>{"1E+150", "-1E+150"}) {
      std::string box;
      if (RunsSaying(O.Assign(probe), &box)) {
        Reset();
        continue;
      }
      if (box.find("within the range") != std::string::npos && GetLastRefusedRange(Range))
        return true;
      return false;
    }
    if (Integer)
      return false;
    *Range = AnyValueLimits;
    return true;
  }

  // The files of the page as it is: w1.lay and w1.sty, read back (the
  // layout opened, the stylesheet read onto the page) and written again
  // as w2; the page is left as page.lay holds it.
  void WriteAndReread(const std::string &Round) {
    Play("$!SAVELAYOUT \"w1.lay\"\n$!WRITESTYLESHEET \"w1.sty\" INCLUDEFACTORYDEFAULTS = YES\n");
    std::string box;
    const size_t before = BoxTexts().size();
    EXPECT_TRUE(RunsSaying("$!OPENLAYOUT \"w1.lay\"\n$!DRAWGRAPHICS NO\n$!SAVELAYOUT \"w2.lay\"\n"
                           "$!OPENLAYOUT \"page.lay\"\n$!DRAWGRAPHICS NO\n"
                           "$!READSTYLESHEET \"w1.sty\" INCLUDEFRAMESIZEANDPOSITION = YES\n"
                           "$!WRITESTYLESHEET \"w2.sty\" INCLUDEFACTORYDEFAULTS = YES\n",
                           &box))
        << Round << ": the files written do not read back whole: " << [&] {
             std::string all;
             const std::vector<std::string> boxes = BoxTexts();
             for (size_t i = before; i < boxes.size(); ++i)
               all += boxes[i] + "\n";
             return all;
           }();
  }

  // The puts of one round checked against the files: every option the
  // files hold is written again the same after the read; a value taken is
  // written as expected by both writers, a value refused left its option's
  // text. The words of a round switch options of each other on and off (a
  // symbol's shape by ISASCII, an override by COLORMAPOVERRIDEACTIVE, a
  // layer by its SHOW): for them a value taken is written as expected where
  // the files hold its option.
  void Check(const std::vector<Put> &Puts, bool Words, const std::string &Round) {
    WriteAndReread(Round);
    for (const char *ext : {".lay", ".sty"}) {
      const Written page = WrittenOptions(File(std::string("page") + ext), Words);
      const Written first = WrittenOptions(File(std::string("w1") + ext), Words);
      const Written again = WrittenOptions(File(std::string("w2") + ext), Words);
      for (const auto &[path, entry] : first) {
        const std::string *w2 = TextOf(again, path);
        EXPECT_TRUE(w2 && *w2 == entry.second)
            << Round << ": " << ext << " " << path << " = " << entry.second << " reads back as "
            << (w2 ? *w2 : "nothing");
      }
      for (const Put &p : Puts) {
        if ((Words && p.Expected.empty()) || p.Loose)
          continue;
        const std::string *before = TextOf(page, p.Path), *w1 = TextOf(first, p.Path),
                          *w2 = TextOf(again, p.Path);
        const std::string expected = p.Expected.empty() ? (before ? *before : "") : p.Expected;
        if (!w1 && Words)
          continue;
        if (!w1) {
          // A layout leaves out a factory value, a stylesheet an XY axis no
          // map uses (the round may assign the maps other axes).
          EXPECT_TRUE(!w2 &&
                      (!before || std::string(ext) == ".lay" || p.Path.rfind("$!XYAXIS ", 0) == 0))
              << Round << ": " << ext << " leaves out " << p.Path << " (" << p.What << ")";
          continue;
        }
        EXPECT_EQ(*w1, expected) << Round << ": " << ext << " " << p.Path << ": " << p.What;
      }
    }
  }

  // A put through the macro: Text typed; Expected the text written when it
  // is taken. Expected empty means it must be refused.
  void MacroPut(const Option &O, const std::string &Text, const std::string &Expected,
                bool MayRefuse, std::vector<Put> *Puts) {
    ++Values;
    std::string box;
    const std::string what = "macro " + Text;
    if (RunsSaying(O.Assign(Text), &box)) {
      ++Taken;
      EXPECT_FALSE(Expected.empty()) << O.Path() << " = " << Text << " is taken";
      Puts->push_back({O.Path(), what, Expected});
      return;
    }
    ++Refused;
    EXPECT_FALSE(box.empty()) << O.Path() << " = " << Text << ": refused without a word";
    EXPECT_TRUE(MayRefuse || Expected.empty())
        << O.Path() << " = " << Text << " is refused: " << box;
    Puts->push_back({O.Path(), what + " (refused: " + box + ")", ""});
  }

  // A put through the add-on's setter.
  void AddOnPut(const Option &O, const AddOnRoad &Road, double DValue, ArbParam_t IValue,
                const std::string &Expected, bool MayRefuse, std::vector<Put> *Puts) {
    ++Values;
    const std::string what =
        "add-on " + Exact(DValue) + " / " + std::to_string(static_cast<long long>(IValue));
    SetSetValueErrorMessage("");
    ZynUtilLockOn();
    const int32_t code = Road.Set(DValue, IValue);
    ZynUtilLockOff();
    if (code == SetValue_Ok || code == SetValue_DuplicateValue) {
      ++Taken;
      EXPECT_FALSE(Expected.empty()) << O.Path() << ": " << what << " is taken";
      Puts->push_back({O.Path(), what, Expected});
      return;
    }
    ++Refused;
    const char *message = GetSetValueErrorMessage();
    EXPECT_TRUE(message && *message) << O.Path() << ": " << what << ": refused without a word";
    EXPECT_TRUE(MayRefuse || Expected.empty())
        << O.Path() << ": " << what << " is refused: " << (message ? message : "");
    Puts->push_back({O.Path(), what + " (refused)", ""});
  }

  void SweepPage(const std::string &Page);
};

// A numeric option with its range and the values it is given.
struct NumericRow {
  Option O;
  InputSpec Range;
  bool Known;   // Range is the setter's (else the option needs a context)
  bool Context; // a value within Range may be refused for the page (a variable it lacks)
  bool Integer;
  AddOnRoad Road;
  std::vector<double> Values; // stored units
};

// The text the writers write for a stored value of Row (the 3D view
// angles kept within one turn), and the stored value a text typed into a
// macro stands for.
std::string WrittenText(const NumericRow &Row, double Stored) {
  if (Row.Integer)
    return std::to_string(int64_t(Stored) + Row.Range.Offset);
  if (IsViewAngle(Row.O)) {
    double degrees = os::ToShownUnit(Stored, Row.Range.Scale);
    while (degrees > 360)
      degrees -= 360;
    while (degrees < -360)
      degrees += 360;
    Stored = os::FromShownUnit(degrees, Row.Range.Scale);
  }
  return RoundTripNumberText(Stored, Row.Range.Scale);
}

void StyleOptionSweep::SweepPage(const std::string &PageText) {
  Play("$!DRAWGRAPHICS NO\n$!NEWLAYOUT\n" + PageText +
       "$!SAVELAYOUT \"page.lay\"\n$!WRITESTYLESHEET \"page.sty\" INCLUDEFACTORYDEFAULTS = YES\n");
  Written numeric = NumericOptions(File("page.sty")),
          words = WrittenOptions(File("page.sty"), true);
  for (const auto &entry : NumericOptions(File("page.lay")))
    numeric.insert(entry);
  for (const auto &entry : WrittenOptions(File("page.lay"), true))
    words.insert(entry);
  ASSERT_GT(numeric.size(), 40u) << PageText;
  ASSERT_GT(words.size(), 40u) << PageText;

  // The numeric rows, their edges given once and values drawn per seed.
  std::vector<NumericRow> rows;
  std::vector<std::mt19937_64> randoms;
  for (uint64_t seed : Seeds)
    randoms.emplace_back(seed);
  for (const auto &[path, entry] : numeric) {
    if (const char *why = FollowsAnotherValue(path)) {
      Left.push_back(path + ": " + why);
      continue;
    }
    const int16_t type = ValueTypeOf(entry.first.Key);
    NumericRow row{
        entry.first, {}, false, false, type != MacroValueType_Double, AddOnRoad::Of(entry.first),
        {}};
    row.Known = RangeOf(row.O, row.Integer, &row.Range);
    row.Context =
        !row.Known || (row.Range.Kind == ZoneOrVarRange.Kind &&
                       row.Range.Min == ZoneOrVarRange.Min && row.Range.Max == ZoneOrVarRange.Max);
    if (!row.Known)
      row.Range = row.Integer ? InputSpec{InputKind_Long, -1e9, 2147483645.0, 1, nullptr, 0}
                              : AnyValueLimits;
    if (row.Range.Scale == 0)
      row.Range.Scale = 1;
    const bool isShort =
        row.Integer && (type == MacroValueType_Short || type == MacroValueType_Byte);
    const valuedraws::DrawRange draw{row.Range.Min,
                                     row.Range.Max,
                                     row.Integer,
                                     row.Range.Scale,
                                     row.Integer ? (isShort ? INT16_MIN : INT32_MIN) : -DBL_MAX,
                                     row.Integer ? (isShort ? INT16_MAX : INT32_MAX) : DBL_MAX};
    row.Values = valuedraws::EdgeValues(draw);
    for (std::mt19937_64 &random : randoms) {
      const std::vector<double> drawn = valuedraws::DrawnValues(draw, random, DrawsPerOption);
      row.Values.insert(row.Values.end(), drawn.begin(), drawn.end());
    }
    if (!row.Road.Refusal.empty())
      Left.push_back(path + ": no add-on road (" + row.Road.Refusal + ")");
    if (const char *why = MovedByAnother(path))
      Left.push_back(path + ": its text not compared (" + why + ")");
    rows.push_back(row);
  }

  size_t most = 0;
  for (const NumericRow &r : rows)
    most = std::max(most, r.Values.size());
  for (size_t k = 0; k < most; ++k)
    for (bool addOn : {false, true}) {
      Reset();
      std::vector<Put> puts;
      for (const NumericRow &r : rows) {
        if (k >= r.Values.size() || (addOn && !r.Road.Refusal.empty()))
          continue;
        const double value = r.Values[k];
        if (addOn) {
          // The setter is given the value in the unit shown, as it is.
          const double shown = r.Integer ? value + r.Range.Offset : value * r.Range.Scale;
          const double stored = r.Integer ? value : os::FromShownUnit(Kept(shown), r.Range.Scale);
          const bool within = IsStoredWithinSpec(stored, r.Range);
          const ArbParam_t ivalue =
              std::isfinite(shown) && std::fabs(shown) < 9e18 ? ArbParam_t(std::llround(shown)) : 0;
          AddOnPut(r.O, r.Road, shown, ivalue, within || !r.Known ? WrittenText(r, stored) : "",
                   r.Context, &puts);
          continue;
        }
        // The macro is given the value as a user types it, in the unit
        // shown; the reader keeps what a text number keeps.
        std::string text;
        double stored = 0;
        if (r.Integer) {
          text = Exact(value + r.Range.Offset);
          stored = value;
        } else {
          const double shown = value * r.Range.Scale;
          text = std::isnan(shown)   ? "NAN"
                 : std::isinf(shown) ? (shown < 0 ? "-INF" : "INF")
                                     : Exact(shown);
          stored = os::FromShownUnit(Kept(LimitTypedNumber(shown)), r.Range.Scale);
        }
        const bool read =
            std::isfinite(value) && (!r.Integer || (value + r.Range.Offset <= LargestMacroInteger &&
                                                    value + r.Range.Offset >= LeastMacroInteger));
        const bool within = read && IsStoredWithinSpec(stored, r.Range);
        MacroPut(r.O, text, within || (read && !r.Known) ? WrittenText(r, stored) : "", r.Context,
                 &puts);
      }
      for (Put &p : puts)
        p.Loose = MovedByAnother(p.Path) != nullptr;
      Check(puts, false, std::string(addOn ? "add-on" : "macro") + " round " + std::to_string(k));
    }

  // The enumerated and boolean options: every word of the type and a word
  // of another by macro; every value of the type, those just beyond and
  // drawn integers by the add-on.
  struct WordRow {
    Option O;
    int16_t Type;
    AddOnRoad Road;
    std::vector<std::string> Words;
    std::vector<int64_t> Numbers;
  };
  std::vector<WordRow> wordRows;
  std::mt19937_64 random(Seeds[0]);
  for (const auto &[path, entry] : words) {
    const int16_t type = ValueTypeOf(entry.first.Key);
    if (type < MacroValueType_FirstEnum || type > MacroValueType_LastEnum)
      continue;
    if (const char *why = FollowsAnotherValue(path)) {
      Left.push_back(path + ": " + why);
      continue;
    }
    WordRow row{entry.first, type, AddOnRoad::Of(entry.first), {}, {}};
    int least = INT32_MAX, largest = INT32_MIN;
    for (const auto &[word, value] : WordsOf(type)) {
      row.Words.push_back(word);
      row.Numbers.push_back(value);
      least = std::min(least, value), largest = std::max(largest, value);
    }
    row.Words.push_back(ForeignWord(type));
    for (int64_t v : {int64_t(least) - 1, int64_t(largest) + 1, int64_t(INT32_MIN),
                      int64_t(INT32_MAX), int64_t(-1)})
      row.Numbers.push_back(v);
    for (int n = 0; n < DrawsPerOption; ++n)
      row.Numbers.push_back(std::uniform_int_distribution<int64_t>(INT32_MIN, INT32_MAX)(random));
    wordRows.push_back(row);
  }
  size_t mostWords = 0;
  for (const WordRow &r : wordRows)
    mostWords = std::max({mostWords, r.Words.size(), r.Numbers.size()});
  for (size_t k = 0; k < mostWords; ++k)
    for (bool addOn : {false, true}) {
      Reset();
      std::vector<Put> puts;
      for (const WordRow &r : wordRows) {
        if (!addOn && k < r.Words.size()) {
          const bool foreign = k + 1 == r.Words.size();
          int value = 0;
          for (const auto &[word, v] : WordsOf(r.Type))
            if (word == r.Words[k])
              value = v;
          MacroPut(r.O, r.Words[k], foreign ? "" : PrintedWord(r.Type, value), !foreign, &puts);
        } else if (addOn && k < r.Numbers.size() && r.Road.Refusal.empty()) {
          const int64_t n = r.Numbers[k];
          // A boolean takes any number, as C does: other than 0 is YES.
          const std::string printed = r.Type == MacroEnumType_Boolean ? PrintedWord(r.Type, n != 0)
                                      : n >= INT16_MIN && n <= INT16_MAX
                                          ? PrintedWord(r.Type, int(n))
                                          : "";
          AddOnPut(r.O, r.Road, double(n), ArbParam_t(n), printed, !printed.empty(), &puts);
        }
      }
      Check(puts, true,
            std::string(addOn ? "add-on" : "macro") + " word round " + std::to_string(k));
    }
}

TEST_F(StyleOptionSweep, EveryOptionGivesBackWhatEveryRoadTakes) {
  for (const char *page : Pages) {
    SCOPED_TRACE(page);
    SweepPage(page);
  }
  std::string rows;
  for (const std::string &l : Left)
    rows += "\n  " + l;
  std::cout << Values << " values put (" << Taken << " taken, " << Refused
            << " refused); left out:" << rows << "\n";
}

} // namespace styleoptionsweep

namespace styleoptionsweep {

// A contour level set keeps one form of 0: -0 and magnitudes below what a
// text number keeps (denormals) are the level 0, by the add-on's level
// setters and by macro, so the layout written reopens with the levels the
// frame had and is written again the same.
TEST_F(StyleOptionSweep, ContourLevelsKeepOneFormOfZero) {
  const double tiny[] = {std::numeric_limits<double>::denorm_min(), -0.0, 1e-200, 2.5};
  const std::string page = "$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                           "$!FIELDLAYERS SHOWCONTOUR = YES\n";
  struct Road {
    const char *Name;
    std::function<void()> Put;
  };
  const Road roads[] = {
      {"ZynUtilContourLevelNew",
       [&] {
         ZynUtilLockOn();
         EXPECT_TRUE(ZynUtilContourLevelNew(int32_t(std::size(tiny)), tiny, false));
         ZynUtilLockOff();
       }},
      {"ZynUtilContourLevelAdd",
       [&] {
         ZynUtilLockOn();
         EXPECT_TRUE(ZynUtilContourLevelNew(1, &tiny[3], false));
         for (double level : tiny)
           EXPECT_TRUE(ZynUtilContourLevelAdd(1, &level, false));
         ZynUtilLockOff();
       }},
      {"$!CONTOURLEVELS NEW",
       [&] { Play("$!CONTOURLEVELS NEW RAWDATA\n4\n4.9E-324\n-0\n1E-200\n2.5\n"); }},
  };
  for (const Road &road : roads) {
    SCOPED_TRACE(road.Name);
    Play(page);
    road.Put();
    const std::vector<double> levels = CurFrame->LevelValues;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], 0.0);
    EXPECT_FALSE(std::signbit(levels[0]));
    Play("$!SAVELAYOUT \"levels.lay\"\n$!OPENLAYOUT \"levels.lay\"\n$!SAVELAYOUT \"again.lay\"\n");
    EXPECT_EQ(CurFrame->LevelValues, levels);
    EXPECT_EQ(testsupport::ReadFile(File("again.lay")), testsupport::ReadFile(File("levels.lay")));
  }
}

// An integer longer than the reader's ten characters is read whole and
// refused before anything changes, on every field that takes an integer:
// the page's files are written the same after it.
TEST_F(StyleOptionSweep, ALongIntegerIsRefusedWhole) {
  struct Case {
    const char *Page;
    const char *Assign;
  };
  const Case cases[] = {
      {Pages[2], "$!XYMAP [1] INDICES { IRANGE { MIN = -1000000001 } }\n"},
      {Pages[2], "$!XYMAP [1] INDICES { JRANGE { MAX = 12345678901 } }\n"},
      {Pages[2], "$!XYMAP [1] LINES { COLOR = 0000000000001 }\n"},
      {Pages[0], "$!GLOBALCONTOUR LABELS { NUMFORMAT { PRECISION = -1000000001 } }\n"},
      {Pages[0], "$!ACTIVEFIELDZONES = [1-10000000001]\n"},
      {Pages[1], "$!GLOBALTHREED SORTMODE = 99999999999999999999999\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Assign);
    Play(std::string("$!DRAWGRAPHICS NO\n$!NEWLAYOUT\n") + c.Page +
         "$!SAVELAYOUT \"before.lay\"\n");
    std::string box;
    EXPECT_FALSE(RunsSaying(c.Assign, &box));
    EXPECT_FALSE(box.empty());
    EXPECT_EQ(box.find("Invalid Identifier"), std::string::npos) << box;
    Play("$!SAVELAYOUT \"after.lay\"\n");
    EXPECT_EQ(testsupport::ReadFile(File("after.lay")), testsupport::ReadFile(File("before.lay")));
  }
}

// A 3D axis scale factor has one range for every road, 0 to the largest
// scale of a view: a factor beyond it is refused with the range, one within
// it is written and read back as taken.
TEST_F(StyleOptionSweep, AThreeDAxisScaleFactorIsWrittenAsTaken) {
  struct Case {
    const char *Factor;
    bool Taken;
  };
  const Case cases[] = {{"-2", false},   {"4.7E+149", false}, {"0", true},   {"1E-149", true},
                        {"5E+14", true}, {"5.0001E+14", false}, {"0.5", true}, {"-1E-20", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.Factor);
    Play(std::string("$!DRAWGRAPHICS NO\n$!NEWLAYOUT\n") + Pages[1] +
         "$!THREEDAXIS AXISMODE = INDEPENDENT\n");
    const XYZ_s before = CurFrame->GlobalThreeD.AxisScaleFact;
    std::string box;
    const bool taken =
        RunsSaying(std::string("$!GLOBALTHREED AXISSCALEFACT { Z = ") + c.Factor + " }\n", &box);
    EXPECT_EQ(taken, c.Taken) << box;
    if (!taken) {
      EXPECT_NE(box.find("within the range:  0 to 5E+14"), std::string::npos) << box;
      EXPECT_EQ(CurFrame->GlobalThreeD.AxisScaleFact.Z, before.Z);
      continue;
    }
    const XYZ_s held = CurFrame->GlobalThreeD.AxisScaleFact;
    EXPECT_TRUE(RunsSaying("$!SAVELAYOUT \"s.lay\"\n$!OPENLAYOUT \"s.lay\"\n", &box)) << box;
    EXPECT_EQ(CurFrame->GlobalThreeD.AxisScaleFact.X, held.X);
    EXPECT_EQ(CurFrame->GlobalThreeD.AxisScaleFact.Z, held.Z);
  }
}

// The raw user-defined colour map chosen while none is installed (the map
// draws black): the layout and the stylesheet written then read back whole.
TEST_F(StyleOptionSweep, AnEmptyRawColorMapReadsBack) {
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
       "$!COLORSPECTRUM CONTOURCOLORMAP = RAWUSERDEF\n"
       "$!SAVELAYOUT \"raw.lay\"\n$!WRITESTYLESHEET \"raw.sty\"\n");
  std::string box;
  EXPECT_TRUE(RunsSaying("$!OPENLAYOUT \"raw.lay\"\n", &box)) << box;
  EXPECT_EQ(GlobalStyle.ColorSpectrum.ContourColorMap, ColorMap_RawUserDef);
  EXPECT_TRUE(RunsSaying("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n"
                         "$!READSTYLESHEET \"raw.sty\"\n",
                         &box))
      << box;
  EXPECT_EQ(GlobalStyle.ColorSpectrum.ContourColorMap, ColorMap_RawUserDef);
}

} // namespace styleoptionsweep
