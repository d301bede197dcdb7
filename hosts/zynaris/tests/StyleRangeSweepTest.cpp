// Every numeric style option keeps one range from its setters through the
// writers and readers. The options are every numeric assignment of a
// SetValue major that the writers write with the factory values: the
// stylesheet (and the layout) of a 2D frame with two zones, a 3D, an XY
// frame with two maps and a sketch, and the global options of the
// configuration file; the keyword table's numeric options that no writer
// writes are rows of NotWrittenAsStyle with their reasons. Each option's
// range is the one its setter refuses a value beyond any range with
// (GetLastRefusedRange). Its least and largest values and a short value
// typed in its unit (0.1, 3.6, 30 ...) are set by macro and by the add-on
// setter (ZynUtilStyleSetLowLevel), written, read back, written again, and
// must be written the same: the value typed, in the fewest digits. Values
// just beyond are refused by both with the range's message and change
// nothing; the limits that message names, typed as it names them, are
// taken. The engine is started once.
//
// Rows left out, printed with their reasons:
//  - options whose setter takes any number a macro holds (axis ranges,
//    positions in grid units): they have no bound of their own;
//  - options refused with another message than a range (they need a
//    context the page does not give, such as a zone or a mode);
//  - options whose range follows another value (grid spacings, the corners
//    of a grid area or of the paper region, 3D axis edges), and variable and
//    zone numbers, whose bounds name none of the page's data;
//  - paths the add-on setter cannot address (more than six keywords).
#include "StartedWorkArea.h"
#include "StyleOptionPaths.h"

#include "engine/action/GlobalStyleWriters.h"
#include "engine/addonapi/ZynAddOn.h"
#include "engine/base/NumberText.h"
#include "engine/data/DataSet.h"
#include "engine/data/FieldData.h"
#include "engine/data/ValueLimits.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/macro/ValueScan.h"
#include "engine/startup/Startup.h"
#include "engine/style/Assign.h"
#include "engine/style/SetValue.h"
#include "engine/style/ValueRanges.h"
#include "platform/os/NumberText.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace stylerangesweep {

using redrawtable::GlobalStyleKept;
using redrawtable::StartedWorkArea;
using namespace styleoptionpaths;

class StyleRangeSweep : public StartedWorkArea {
protected:
  bool Runs(const std::string &Text, std::string *Box = nullptr) {
    const size_t before = BoxTexts().size();
    WriteText(Root / "step.mcr", "#!MC 750\n" + Text);
    const bool ran = Action_RunMacro((Root / "step.mcr").string().c_str());
    const std::vector<std::string> boxes = BoxTexts();
    if (Box)
      *Box = boxes.size() > before ? boxes.back() : "";
    return ran && boxes.size() == before;
  }
  std::string File(const char *Name) const { return (Root / Name).string(); }
};

std::string Number(double Value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15G", Value);
  return text;
}

// The options whose range follows another value of the page, by design.
bool FollowsAnotherValue(const std::string &Path) {
  // A grid spacing's range follows its axis range, and automatic spacing
  // replaces it when the layout is read.
  if (Path.find("GRSPACING") != std::string::npos)
    return true;
  // The corners of the paper region keep their least distance apart: a
  // corner set beyond the other moves back.
  if (Path.find("REGIONINWORKAREA") != std::string::npos)
    return true;
  // So do the corners of an axis grid area.
  if (Path.find("GRIDAREA EXTENTS") != std::string::npos)
    return true;
  // The ends of the flood cutoff keep their order: an end set beyond the
  // other moves it along.
  if (Path.find("FLOODCUTOFF") != std::string::npos)
    return true;
  // The pages' zones have no K direction, whose skip they do not keep
  // (SkipOfAMissingDirectionIsStillRangeChecked).
  if (Path.find("IJKSKIP K") != std::string::npos)
    return true;
  // The light source's direction is kept a unit vector.
  if (Path.find("LIGHTSOURCEDIRECTION") != std::string::npos)
    return true;
  // A 3D axis edge is chosen again at each drawing while its automatic
  // reset is on.
  return Path.find("EDGE") != std::string::npos;
}

// A stored value of Range as it is typed: an integer plus the range's
// offset, a real in the unit shown, in the fewest digits that read back.
std::string ShownText(const InputSpec &Range, double Stored) {
  if (IsIntegerInputKind(Range.Kind))
    return std::to_string(int64_t(Stored) + Range.Offset);
  return RoundTripNumberText(Stored, Range.Scale);
}

// A 3D view angle is kept within one turn either way: the text the
// writers write for an angle typed as Text (degrees).
std::string KeptText(const Option &O, const InputSpec &Range, const std::string &Text) {
  if (O.Command != "$!GLOBALTHREED" || O.Key.find("ANGLE") == std::string::npos ||
      O.Key == "EYEANGLE" || !O.Blocks.empty())
    return Text;
  double degrees = std::strtod(Text.c_str(), nullptr);
  while (degrees > 360)
    degrees -= 360;
  while (degrees < -360)
    degrees += 360;
  return ShownText(Range, os::FromShownUnit(degrees, Range.Scale));
}

// TRUE for an option of an XY axis that no map of Typed (map options by
// path, as typed) uses.
bool AxisUnused(const std::map<std::string, std::string> &Typed, const std::string &Path) {
  for (const char *axis : {"XDETAIL ", "YDETAIL "}) {
    const std::string head = std::string("$!XYAXIS ") + axis;
    if (Path.rfind(head, 0) != 0)
      continue;
    const std::string number = Path.substr(head.size(), Path.find(' ', head.size()) - head.size());
    const std::string assign = std::string("ASSIGN ") + axis[0] + "AXIS";
    for (const auto &[path, text] : Typed)
      if (path.rfind("$!XYMAP", 0) == 0 && path.size() >= assign.size() &&
          path.compare(path.size() - assign.size(), assign.size(), assign) == 0 && text == number)
        return false;
    return true;
  }
  return false;
}

// A short value within a real range as it is typed in the unit shown
// (such as 0.1, 3.6 or 30): the first of a few that lies within it, or
// nothing.
std::string ShortText(const InputSpec &Range) {
  if (IsIntegerInputKind(Range.Kind))
    return "";
  for (const char *text : {"0.1", "3.6", "0.3", "2.5", "30", "1.1", "0.07", "-0.1", "-3.6"}) {
    const double stored = os::FromShownUnit(std::strtod(text, nullptr), Range.Scale);
    if (stored >= Range.Min && stored <= Range.Max)
      return text;
  }
  return "";
}

// The stored value just beyond a bound (Side -1 below the least, +1 above
// the largest).
double JustBeyond(const InputSpec &Range, double Bound, int Side) {
  if (IsIntegerInputKind(Range.Kind))
    return Bound + Side;
  return Bound + Side * (Bound == 0.0 ? 1e-9 : std::fabs(Bound) * 1e-9);
}


// One numeric option of a page with the range its setter keeps, and its
// limits as the refusal's message shows them.
struct Ranged {
  Option O;
  InputSpec Range;
  AddOnRoad Road;
  std::string MinText, MaxText;
};

// The limits a range message names ("... within the range:  <min> to
// <max>"); FALSE when Message names none.
bool ShownLimits(const std::string &Message, std::string *Min, std::string *Max) {
  const std::string head = "within the range:  ";
  const size_t at = Message.find(head);
  if (at == std::string::npos)
    return false;
  std::string range = Message.substr(at + head.size());
  range = range.substr(0, range.find('\n'));
  const size_t to = range.find(" to ");
  if (to == std::string::npos)
    return false;
  *Min = Trim(range.substr(0, to));
  *Max = Trim(range.substr(to + 4));
  double value = 0;
  return IsNumber(*Min, &value) && IsNumber(*Max, &value);
}


class StyleRangeSweepPages : public StyleRangeSweep {
public:
  std::vector<std::string> Left;
  size_t Swept = 0;
  std::set<std::string> SweptKeys, SeenKeys;

  // The setter's range of O, from its refusal of a value beyond any range;
  // FALSE (and a row of Left) when it has none. A value taken is undone by
  // Undo.
  bool RangeOf(const Option &O, const std::function<void()> &Undo, InputSpec *Range,
               std::string *Message) {
    bool refused = false;
    // Beyond any range of its kind: a number as large as a macro reads.
    MacroKeywordKind_e kind;
    int32_t option = 0;
    const bool integer = LookUpMacroKeyword(O.Key.c_str(), &kind, &option) &&
                         kind == SetValueCommandToken &&
                         MacroOptionTable[option].ValueType != MacroValueType_Double;
    const std::vector<const char *> probes =
        integer ? std::vector<const char *>{"2147483645", "-999999999"}
                : std::vector<const char *>{"1E+150", "-1E+150"};
    for (const char *probe : probes) {
      std::string box;
      if (Runs(O.Assign(probe), &box)) {
        Undo();
        continue;
      }
      refused = true;
      if (box.find("within the range") != std::string::npos && GetLastRefusedRange(Range)) {
        *Message = box;
        return true;
      }
    }
    if (!refused && !integer) {
      // Any number a macro holds: its bounds are the reader's.
      *Range = AnyValueLimits;
      return true;
    }
    Left.push_back((refused ? "needs a context: " : "unbounded: ") + O.Path());
    return false;
  }

  // Every ranged option of the page set to one bound (its least or its
  // largest), by macro and by the add-on setter, each option in turn;
  // Write writes the files that carry them (first name w1, second w2,
  // ...), Reread reads the first files back and writes the second ones.
  void SweepBounds(const std::vector<Ranged> &Options, const std::function<void()> &Reset,
                   const std::function<void(const std::string &Name)> &Write,
                   const std::function<void()> &Reread, const std::vector<std::string> &Exts) {
    for (int pass : {0, 1, 2}) {
      Reset();
      std::map<std::string, std::string> typed, kept;
      std::set<std::string> viaAddOn;
      // One macro sets them all; where it stops, each is set on its own to
      // name the one refused.
      std::string all;
      for (const Ranged &r : Options) {
        const std::string text = pass == 2   ? ShortText(r.Range)
                                 : pass == 1 ? ShownText(r.Range, r.Range.Max)
                                             : ShownText(r.Range, r.Range.Min);
        if (text.empty())
          continue;
        typed[r.O.Path()] = text;
        kept[r.O.Path()] = KeptText(r.O, r.Range, text);
        all += r.O.Assign(text);
      }
      if (!Runs(all)) {
        Reset();
        for (const Ranged &r : Options) {
          std::string box;
          if (typed.count(r.O.Path()) && !Runs(r.O.Assign(typed[r.O.Path()]), &box)) {
            ADD_FAILURE() << r.O.Path() << " = " << typed[r.O.Path()]
                          << ": refused within its range: " << box;
            typed.erase(r.O.Path());
          }
        }
      }
      Write("w1");
      Reread();
      // The add-on's setter, on the page as it was.
      Reset();
      ZynUtilLockOn();
      for (const Ranged &r : Options) {
        if (!r.Road.Refusal.empty() || !typed.count(r.O.Path()))
          continue;
        viaAddOn.insert(r.O.Path());
        const int32_t code = r.Road.Set(typed[r.O.Path()]);
        EXPECT_TRUE(code == SetValue_Ok || code == SetValue_DuplicateValue)
            << "add-on: " << r.O.Path() << " = " << typed[r.O.Path()] << ": " << code << " "
            << GetSetValueErrorMessage();
      }
      ZynUtilLockOff();
      Write("w3");
      for (const std::string &ext : Exts) {
        const Written page = NumericOptions(File(("page" + ext).c_str()));
        const Written first = NumericOptions(File(("w1" + ext).c_str()));
        const Written again = NumericOptions(File(("w2" + ext).c_str()));
        const Written addOn = NumericOptions(File(("w3" + ext).c_str()));
        for (const auto &[path, text] : typed) {
          const std::string *w1 = TextOf(first, path), *w2 = TextOf(again, path),
                            *w3 = TextOf(addOn, path);
          if (!w1) {
            // A layout leaves out a factory value; a stylesheet holds no
            // global option, nor an XY axis no map uses; a colour map
            // writes the control points it has.
            EXPECT_TRUE((ext == ".lay" || !TextOf(page, path) || AxisUnused(typed, path) ||
                         path.find(" CONTROLPOINT ") != std::string::npos) &&
                        !w2 && (!w3 || !viaAddOn.count(path)))
                << ext << " leaves out " << path;
            continue;
          }
          EXPECT_EQ(*w1, kept[path]) << ext << " writes " << path << " = " << text << " as " << *w1;
          EXPECT_TRUE(w2 && *w2 == *w1)
              << ext << ": " << path << " = " << *w1 << " reads back as " << (w2 ? *w2 : "nothing");
          EXPECT_TRUE(!viaAddOn.count(path) || (w3 && *w3 == *w1))
              << ext << ": " << path << " = " << *w1 << " set by the add-on is written as "
              << (w3 ? *w3 : "nothing");
        }
      }
    }
  }

  // A value just beyond each bound refused by both setters with the range's
  // message; the options keep their values.
  void SweepBeyond(const std::vector<Ranged> &Options, const std::function<void()> &Reset,
                   const std::function<void(const std::string &Name)> &Write,
                   const std::vector<std::string> &Exts) {
    Reset();
    Write("before");
    for (const Ranged &r : Options)
      for (int side : {-1, 1}) {
        const double bound = side < 0 ? r.Range.Min : r.Range.Max;
        const std::string text = ShownText(r.Range, JustBeyond(r.Range, bound, side));
        std::string box;
        // A macro's number is read as at most 1E+150 in size: beyond that
        // bound only the add-on can give a value. An integer beyond what a
        // macro reads is refused by the reader.
        const bool huge = !IsIntegerInputKind(r.Range.Kind) && std::fabs(bound) >= ValueHuge;
        const bool unread =
            IsIntegerInputKind(r.Range.Kind) &&
            std::fabs(JustBeyond(r.Range, bound, side) + r.Range.Offset) > LargestMacroInteger;
        if (!huge) {
          EXPECT_FALSE(Runs(r.O.Assign(text), &box)) << r.O.Path() << " = " << text;
          EXPECT_NE(box.find(unread ? "Expecting an integer value" : "Value Out of Range"),
                    std::string::npos)
              << r.O.Path() << " = " << text << ": " << box;
        }
        if (!r.Road.Refusal.empty())
          continue;
        ZynUtilLockOn();
        const int32_t code = r.Road.Set(text);
        ZynUtilLockOff();
        EXPECT_EQ(code, SetValue_ValueOutOfRange) << "add-on: " << r.O.Path() << " = " << text;
      }
    Write("after");
    for (const std::string &ext : Exts) {
      const Written before = NumericOptions(File(("before" + ext).c_str()));
      const Written after = NumericOptions(File(("after" + ext).c_str()));
      for (const Ranged &r : Options) {
        const std::string *b = TextOf(before, r.O.Path()), *a = TextOf(after, r.O.Path());
        EXPECT_TRUE(a ? b && *a == *b : !b)
            << ext << ": " << r.O.Path() << " changed by a refused value";
      }
    }
  }

  // Each option set by macro to its limits as its refusal's message names
  // them: a user types what the message says, and it is taken.
  void SweepShownLimits(const std::vector<Ranged> &Options, const std::function<void()> &Reset) {
    for (bool least : {true, false}) {
      Reset();
      std::string all;
      for (const Ranged &r : Options) {
        const std::string &text = least ? r.MinText : r.MaxText;
        if (!text.empty())
          all += r.O.Assign(text);
      }
      if (Runs(all))
        continue;
      for (const Ranged &r : Options) {
        const std::string &text = least ? r.MinText : r.MaxText;
        std::string box;
        Reset();
        if (!text.empty() && !Runs(r.O.Assign(text), &box))
          ADD_FAILURE() << r.O.Path() << " = " << text
                        << ": the limit its range message names is refused: " << box;
      }
    }
  }

  // The ranged options of Found, with the rows left out.
  std::vector<Ranged> RangedOptions(const Written &Found, const std::function<void()> &Undo) {
    std::vector<Ranged> ranged;
    for (const auto &[path, entry] : Found) {
      const Option &o = entry.first;
      SeenKeys.insert(o.Key);
      if (FollowsAnotherValue(path)) {
        Left.push_back("follows another value: " + path);
        continue;
      }
      InputSpec range{};
      std::string message;
      if (!RangeOf(o, Undo, &range, &message))
        continue;
      if (range.Kind == ZoneOrVarRange.Kind && range.Min == ZoneOrVarRange.Min &&
          range.Max == ZoneOrVarRange.Max && range.Offset == ZoneOrVarRange.Offset) {
        // Its bounds name no variable or zone of the page's data.
        Left.push_back("names a variable or zone of the data: " + path);
        continue;
      }
      ranged.push_back({o, range, AddOnRoad::Of(o), "", ""});
      // An option that takes any number a macro holds has no message.
      if (!message.empty()) {
        EXPECT_TRUE(ShownLimits(message, &ranged.back().MinText, &ranged.back().MaxText))
            << path << ": " << message;
      }
      if (!ranged.back().Road.Refusal.empty())
        Left.push_back("no add-on road (" + ranged.back().Road.Refusal + "): " + path);
      SweptKeys.insert(o.Key);
      ++Swept;
    }
    return ranged;
  }

  void SweepConfiguration();

  // A frame of one kind: every numeric option its stylesheet writes with
  // the factory values, and those its layout writes.
  void SweepFrame(const std::string &Page) {
    Play("$!DRAWGRAPHICS NO\n$!NEWLAYOUT\n" + Page +
         "$!SAVELAYOUT \"page.lay\"\n"
         "$!WRITESTYLESHEET \"page.sty\" INCLUDEFACTORYDEFAULTS = YES\n");
    Written found = NumericOptions(File("page.sty"));
    const Written laid = NumericOptions(File("page.lay"));
    found.insert(laid.begin(), laid.end());
    ASSERT_GT(found.size(), 40u) << "the numeric options of " << Page;
    const auto reset = [this] { Play("$!OPENLAYOUT \"page.lay\"\n$!DRAWGRAPHICS NO\n"); };
    const std::vector<Ranged> ranged = RangedOptions(found, reset);
    const auto write = [this](const std::string &Name) {
      Play("$!SAVELAYOUT \"" + Name + ".lay\"\n$!WRITESTYLESHEET \"" + Name +
           ".sty\" INCLUDEFACTORYDEFAULTS = YES\n");
    };
    const auto reread = [this] {
      std::string box;
      const size_t before = BoxTexts().size();
      EXPECT_TRUE(Runs("$!OPENLAYOUT \"w1.lay\"\n$!DRAWGRAPHICS NO\n$!SAVELAYOUT \"w2.lay\"\n"
                       "$!OPENLAYOUT \"page.lay\"\n$!DRAWGRAPHICS NO\n"
                       "$!READSTYLESHEET \"w1.sty\" INCLUDEFRAMESIZEANDPOSITION = YES\n"
                       "$!WRITESTYLESHEET \"w2.sty\" INCLUDEFACTORYDEFAULTS = YES\n",
                       &box))
          << "the files written do not read back: " << [&] {
               std::string all;
               const std::vector<std::string> boxes = BoxTexts();
               for (size_t i = before; i < boxes.size(); ++i)
                 all += boxes[i] + "\n";
               return all;
             }();
    };
    SweepBounds(ranged, reset, write, reread, {".lay", ".sty"});
    SweepBeyond(ranged, reset, write, {".lay", ".sty"});
    SweepShownLimits(ranged, reset);
  }
};

// Each kind of frame: 2D with two zones, 3D, XY with two maps and a sketch.
void SweepFrameKinds(StyleRangeSweepPages &Sweep) {
  const char *pages[] = {
      "$!READDATASET '\"grid.dat\" \"more.dat\"'\n$!FRAMEMODE = TWOD\n"
      "$!ACTIVEFIELDZONES = [1-2]\n$!FIELDLAYERS SHOWCONTOUR = YES SHOWSCATTER = YES\n"
      "$!GLOBALCONTOUR COLORMAPFILTER { COLORMAPOVERRIDEACTIVE = YES "
      "COLORMAPOVERRIDE 1 { INCLUDE = YES } }\n",
      "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = THREED\n",
      "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n",
      "$!FRAMEMODE = SKETCH\n",
  };
  for (const char *page : pages)
    Sweep.SweepFrame(page);
}

// The global options of the configuration file, written with the factory
// values: set by macro and by the add-on setter, written, read back as the
// engine reads its configuration at start-up and written again. The frame
// options it holds are those of the template of new frames, whose options
// the frame kinds sweep.
void StyleRangeSweepPages::SweepConfiguration() {
  GlobalStyleKept kept;
  const std::string configName = StartupNames.ConfigFileName;
  const auto write = [this](const std::string &Name) {
    std::remove(File((Name + ".cfg").c_str()).c_str());
    StartupNames.ConfigFileName = File((Name + ".cfg").c_str());
    EXPECT_TRUE(WriteConfigurationFile(true)) << Name;
  };
  const auto reset = [&kept] {
    kept.Restore();
    UpdateLimitDependentRanges();
  };
  Play("$!DRAWGRAPHICS NO\n$!NEWLAYOUT\n");
  write("page");
  Written found;
  for (const auto &entry : NumericOptions(File("page.cfg"))) {
    MacroKeywordKind_e kind;
    int32_t major = 0;
    const std::string word = entry.second.first.Command.substr(2);
    if (LookUpMacroKeyword(word.substr(0, word.find(' ')).c_str(), &kind, &major) &&
        ((major >= MacroOption_PAPER && major <= MacroOption_GLOBALFRAME) ||
         major == MacroOption_ROTATION))
      found.insert(entry);
  }
  ASSERT_GT(found.size(), 20u);
  const std::vector<Ranged> ranged = RangedOptions(found, reset);
  const auto reread = [&] {
    reset();
    Frame_s *frame = CurFrame;
    StartupNames.ConfigFileName = File("w1.cfg");
    const Boolean_t given = StartupNames.ConfigFileGiven;
    StartupNames.ConfigFileGiven = true;
    const size_t before = BoxTexts().size();
    LoadConfigurationFile();
    StartupNames.ConfigFileGiven = given;
    CurFrame = frame;
    EXPECT_EQ(BoxTexts().size(), before)
        << "the configuration written does not read back: " << BoxTexts().back();
    write("w2");
  };
  SweepBounds(ranged, reset, write, reread, {".cfg"});
  SweepBeyond(ranged, reset, write, {".cfg"});
  SweepShownLimits(ranged, reset);
  reset();
  StartupNames.ConfigFileName = configName;
}

// The numeric option keywords of the keyword table that no writer writes
// under a SetValue command, with the reason.
const std::map<std::string, const char *> &NotWrittenAsStyle() {
  // Why each is left out.
  static const char *action = "an option of an action command (zones, variables, streams, "
                              "animation, picks), no style value";
  static const char *record =
      "a field of the text and geometry records, swept by the value range sweep of those records";
  static const char *pickedit =
      "a PICK EDIT attribute, swept by PickEditKeepsTheHeightAndSizeRanges";
  static const char *unserved = "served by no command: refused or ignored wherever it is given";
  static const char *assigned =
      "a variable or custom label written only once one is assigned, and then a number of the data";
  static const char *interface = "an INTERFACE value the interface writer leaves out by design "
                                 "(dots per inch; accepted and ignored)";
  static const char *spectrum =
      "a COLORSPECTRUM value the colour-spectrum writer leaves out by design";
  static const char *config =
      "of BASICSIZE, FONTADJUST, FRAMESETUP or LIMITS, majors the configuration writer does not "
      "write; a configuration file's own lines of them are kept by its merge";
  static const std::map<std::string, const char *> rows = {
      {"Z1", action},
      {"Z2", action},
      {"START", action},
      {"END", action},
      {"NUMVALUES", action},
      {"IMINFRACT2", action},
      {"JMINFRACT2", action},
      {"KMINFRACT2", action},
      {"IMAXFRACT2", action},
      {"JMAXFRACT2", action},
      {"KMAXFRACT2", action},
      {"RANGESTART", action},
      {"RANGEEND", action},
      {"FRAME", action},
      {"AXISNUM", action},
      {"MAG", action},
      {"IMAX", action},
      {"JMAX", action},
      {"KMAX", action},
      {"RADIUS", action},
      {"SOURCEMAP", action},
      {"DESTINATIONMAP", action},
      {"INDEX", action},
      {"SOURCEZONE", action},
      {"DESTINATIONZONE", action},
      {"FIELDVALUE", action},
      {"NUMSTEPS", action},
      {"NUMCYCLES", action},
      {"STEPSPERCYCLE", action},
      {"LINESPACING", record},
      {"NUMGEOSEGMENTS", record},
      {"NUMELLIPSEPTS", record},
      {"TEXTHEIGHTBYPERCENT", pickedit},
      {"TEXTHEIGHTBYPOINTS", pickedit},
      {"NUMCUSTOMLABELS", unserved},
      {"NUMSTREAMS", unserved},
      {"DATAFITTOAXISFITRATIO", unserved},
      {"CURAXIS", unserved},
      {"XPROBE", unserved},
      {"YPROBE", unserved},
      {"IPCTIMEOUTSECONDS", unserved},
      {"MAXSTREAMLINES", unserved},
      {"CUSTOMLABEL", assigned},
      {"UVAR", assigned},
      {"VVAR", assigned},
      {"WVAR", assigned},
      {"WEIGHTVAR", assigned},
      {"NODELABELVAR", assigned},
      {"IDOTSPERINCH", interface},
      {"JDOTSPERINCH", interface},
      {"ZONEMARKERHEIGHT", interface},
      {"OBJECTSTEP", interface},
      {"MAXTRUECOLORSHADES", spectrum},
      {"TINY", config},
      {"SMALL", config},
      {"MEDIUM", config},
      {"LARGE", config},
      {"HUGE", config},
      {"INTERCHARSPACING", config},
      {"SUBSUPFRACTION", config},
      {"BOLDFACTOR", config},
      {"STROKEFONTLINETHICKNESS", config},
      {"VECTMINLEN", config},
      {"VECTDEFLEN", config},
      {"DEFNUMLEVELS", config},
      {"DEF3DNUMLEVELS", config},
      {"INITIAL3DSCALE", config},
      {"NUMSTREAMRAKEPOINTS", config},
      {"MAXPTSINALINE", config},
      {"MAXCHRSINTEXTLABELS", config},
      {"MAXNUMCONTOURLEVELS", config},
      {"MAXKELVOZONES", config},
      {"MAXKELVOVARS", config},
  };
  return rows;
}

// Every numeric option the writers write, of every kind of frame and of
// the configuration file, set at its bounds and at a short value by macro
// and by the add-on setter, written, read back and written the same; the
// values beyond refused. Every numeric keyword of the table is swept,
// left out for a reason the sweep prints, or a row of NotWrittenAsStyle.
TEST_F(StyleRangeSweepPages, EachNumericOptionOfTheTablesReadsBackAtItsBounds) {
  SweepFrameKinds(*this);
  SweepConfiguration();
  EXPECT_GT(Swept, 400u);
  std::string rows;
  for (const std::string &p : Left)
    rows += "\n  " + p;
  std::printf("swept %zu options; left out:%s\n", Swept, rows.c_str());
  for (int32_t option = 0; option < NumMacroOptions; ++option) {
    const MacroOptionInfo_t &info = MacroOptionTable[option];
    const int16_t type = info.ValueType;
    if (!*info.Name || type < MacroValueType_Double || type > MacroValueType_Byte)
      continue;
    EXPECT_TRUE(SeenKeys.count(info.Name) || NotWrittenAsStyle().count(info.Name))
        << info.Name << ": a numeric option no writer writes as a style value";
  }
}

// A range computed from other values names limits that are taken when
// typed as it names them, close to the true ones: a grid spacing's range
// (a ten-thousandth to ten times its axis's width) on every kind of axis
// placed far from the origin, narrow, wide and straddling it, and the
// frame size's least value (with its tolerance). Ranges kept in another
// unit (degrees, percent) and a float's least magnitude name limits that
// are taken too, in the texts users know where those are taken.
TEST_F(StyleRangeSweep, LimitsARefusalNamesAreTakenWhenTyped) {
  struct Page {
    const char *Setup;
    const char *Axis; // a command and blocks before "{RANGEMIN ..."
  };
  const Page pages[] = {
      {"$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n",
       "$!TWODAXIS XDETAIL"},
      {"$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n$!TWODAXIS AXISMODE = INDEPENDENT\n",
       "$!TWODAXIS YDETAIL"},
      {"$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n", "$!XYAXIS XDETAIL 1"},
      {"$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n", "$!XYAXIS YDETAIL 1"},
      {"$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = THREED\n", "$!THREEDAXIS ZDETAIL"},
      {"$!FRAMEMODE = SKETCH\n$!SKETCHAXIS AXISMODE = INDEPENDENT\n", "$!SKETCHAXIS XDETAIL"},
  };
  // Axis ranges: 400 wide at 500000 (whose ten times the width is
  // 4109.8499... when the range is read from its texts), narrow and wide
  // there, wide and narrow around the origin.
  const char *ranges[][2] = {
      {"500000", "500410.985"}, {"500000", "500000.0004"}, {"-3.7", "5e7"},
      {"-2.2e9", "7.3e12"},     {"-7e-5", "3e-3"},         {"0.1", "0.30000000000000004"},
  };
  struct Refusal {
    std::string Setup, Command, Option; // Command refused; Option set to each limit
    const char *Message;                // the exact message where known
    double Min, Max;                    // the true limits in the unit shown
  };
  std::vector<Refusal> refusals;
  for (const Page &p : pages)
    for (const auto &r : ranges) {
      const std::string axis =
          std::string(p.Setup) + p.Axis + " {RANGEMIN = " + r[0] + " RANGEMAX = " + r[1] + "}\n";
      refusals.push_back({axis, std::string(p.Axis) + " {GRSPACING = 1e-149}",
                          std::string(p.Axis) + " {GRSPACING = ", nullptr, 0, 0});
    }
  const std::string grid = "$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n";
  const std::string vectors = grid + "$!GLOBALTWODVECTOR UVAR = 1 VVAR = 2\n";
  refusals.push_back({"", "$!FRAMELAYOUT WIDTH = 0.01", "$!FRAMELAYOUT WIDTH = ",
                      "\"WIDTH\" Value Out of Range.  Value must be within the range:  0.1 to 500",
                      0.1 - 1e-9, 500});
  refusals.push_back(
      {vectors, "$!GLOBALTWODVECTOR ARROWHEADANGLE = 0", "$!GLOBALTWODVECTOR ARROWHEADANGLE = ",
       "\"ARROWHEADANGLE\" Value Out of Range.  Value must be within the range:  1 to 90", 1, 90});
  refusals.push_back({grid, "$!FIELD [1] MESH {LINETHICKNESS = 0}",
                      "$!FIELD [1] MESH {LINETHICKNESS = ",
                      "\"LINETHICKNESS\" Value Out of Range.  Value must be within the range:  "
                      "0.0001 to 100",
                      0.0001, 100});
  refusals.push_back({grid, "$!SMOOTH ZONE = 1 VAR = 3 SMOOTHWEIGHT = -1",
                      "$!SMOOTH ZONE = 1 VAR = 3 NUMSMOOTHPASSES = 1 SMOOTHWEIGHT = ",
                      "\"SMOOTHWEIGHT\" Value Out of Range.  Value must be within the range:  "
                      "1.175495E-38 to 0.95",
                      1.17549435e-38, 0.95});
  for (Refusal &c : refusals) {
    Play("$!NEWLAYOUT\n" + c.Setup);
    if (!c.Message) {
      // The spacing's true limits, from the axis as it was set.
      InputSpec range{};
      std::string box;
      ASSERT_FALSE(Runs(c.Command + "\n", &box)) << c.Setup << c.Command;
      ASSERT_TRUE(GetLastRefusedRange(&range)) << c.Command;
      c.Min = range.Min, c.Max = range.Max;
    }
    std::string box, min, max;
    EXPECT_FALSE(Runs(c.Command + "\n", &box)) << c.Setup << c.Command;
    ASSERT_TRUE(ShownLimits(box, &min, &max)) << c.Setup << c.Command << ": " << box;
    if (c.Message) {
      EXPECT_NE(box.find(c.Message), std::string::npos) << c.Command << ": " << box;
    }
    // The option's text closes the blocks it opens.
    const std::string close(size_t(std::count(c.Option.begin(), c.Option.end(), '{')), '}');
    for (const auto &[text, limit] : {std::pair{min, c.Min}, std::pair{max, c.Max}}) {
      // Close to the true limit: within half a unit of its sixth
      // significant digit.
      const double shown = std::strtod(text.c_str(), nullptr);
      EXPECT_LE(std::fabs(shown - limit), std::fabs(limit) * 5e-6)
          << c.Setup << c.Command << ": " << text << " for " << Number(limit);
      std::string taken;
      EXPECT_TRUE(Runs(c.Option + text + close + "\n", &taken))
          << c.Setup << c.Option << text << ": the limit named by \"" << box
          << "\" is refused: " << taken;
    }
  }
}

// PICK EDIT, the Quick Edit palette's road, keeps the range every other
// setter of a text height or a symbol size keeps: a value beyond it is
// refused with the range's message and the picked objects keep theirs; the
// bounds themselves are taken.
TEST_F(StyleRangeSweep, PickEditKeepsTheHeightAndSizeRanges) {
  const std::string text = "$!ATTACHTEXT TEXT = 'a' TEXTSHAPE {SIZEUNITS = POINT HEIGHT = 14}\n"
                           "$!PICK ADDALL SELECTTEXT = YES\n";
  const std::string symbols = "$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n"
                              "$!XYLAYERS SHOWSYMBOLS = YES\n$!PICK ADDALL SELECTMAPS = YES\n";
  struct Case {
    const char *Attribute;
    const std::string *Page;
    double Min, Max; // shown units
  };
  const Case cases[] = {
      {"TEXTHEIGHTBYPOINTS", &text, 0.5, 2500},
      {"TEXTHEIGHTBYPERCENT", &text, 0, 200},
      {"SIZE", &symbols, 0, 100},
  };
  for (const Case &c : cases) {
    Play("$!NEWLAYOUT\n" + *c.Page + "$!SAVELAYOUT \"before.lay\"\n");
    const std::string edit = std::string("$!PICK EDIT ") + c.Attribute + " = ";
    for (double outside : {c.Max * 1.5 + 1, c.Min - 1}) {
      std::string box;
      EXPECT_FALSE(Runs(edit + Number(outside) + "\n", &box)) << c.Attribute << " " << outside;
      EXPECT_NE(box.find("Value Out of Range"), std::string::npos) << c.Attribute << ": " << box;
      Play("$!SAVELAYOUT \"after.lay\"\n");
      std::ifstream before(File("before.lay")), after(File("after.lay"));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}),
                std::string(std::istreambuf_iterator<char>(after), {}))
          << c.Attribute << " = " << outside << " changed the picked objects";
    }
    for (double bound : {c.Min, c.Max}) {
      std::string box;
      EXPECT_TRUE(Runs(edit + Number(bound) + "\n", &box)) << c.Attribute << " " << bound << box;
    }
  }
}

// The ends of the flood cutoff keep their order within the numbers a
// layout holds: an end set beyond the other moves it along no farther than
// the range's end, and the layout written reads back the same.
TEST_F(StyleRangeSweep, FloodCutoffEndMovedAlongStaysWithinTheRange) {
  for (const char *set : {"RANGEMIN = 1E+150", "RANGEMAX = -1E+150"}) {
    Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
         "$!GLOBALCONTOUR FLOODCUTOFF { RANGEMIN = -1E+150 RANGEMAX = 1E+150 }\n"
         "$!GLOBALCONTOUR FLOODCUTOFF { " +
         std::string(set) + " }\n$!SAVELAYOUT \"cut.lay\"\n");
    const double min = CurFrame->GlobalContour.FloodCutoff.RangeMin,
                 max = CurFrame->GlobalContour.FloodCutoff.RangeMax;
    EXPECT_TRUE(-ValueHuge <= min && min <= max && max <= ValueHuge)
        << set << ": " << min << " .. " << max;
    Play("$!OPENLAYOUT \"cut.lay\"\n");
    EXPECT_EQ(CurFrame->GlobalContour.FloodCutoff.RangeMin, min) << set;
    EXPECT_EQ(CurFrame->GlobalContour.FloodCutoff.RangeMax, max) << set;
  }
}

// An XY map's index range keeps to the integers a macro reads, the sign
// one of their ten characters: the add-on setter refuses one beyond, and
// the least one it takes reads back from a layout.
TEST_F(StyleRangeSweep, IndexRangeKeepsToTheIntegersAMacroReads) {
  struct Case {
    const char *Bound;
    ArbParam_t Value;
    bool Taken;
  };
  const Case cases[] = {
      {"MIN", LeastMacroInteger, true},   {"MIN", LeastMacroInteger - 1, false},
      {"MAX", LeastMacroInteger, true},   {"MAX", LeastMacroInteger - 1, false},
      {"MAX", LargestMacroInteger, true}, {"MAX", ArbParam_t(LargestMacroInteger) + 1, false},
  };
  for (const Case &c : cases) {
    Play("$!NEWLAYOUT\n$!READDATASET '\"xy.dat\"'\n$!FRAMEMODE = XY\n");
    ZynUtilLockOn();
    Set_pa maps = ZynUtilSetAlloc(false);
    ZynUtilSetAddMember(maps, 1, false);
    const int32_t code = ZynUtilStyleSetLowLevel(
        0, double(c.Value), c.Value, reinterpret_cast<ArbParam_t>(maps), AssignOp_Equals, "XYMAP",
        "INDICES", "IRANGE", c.Bound, nullptr, nullptr, true);
    ZynUtilSetDealloc(&maps);
    ZynUtilLockOff();
    const std::string what = std::string(c.Bound) + " = " + std::to_string(c.Value);
    if (!c.Taken) {
      EXPECT_EQ(code, SetValue_ValueOutOfRange) << what;
      continue;
    }
    EXPECT_EQ(code, SetValue_Ok) << what;
    const IndexRange_t set = CurFrame->XYMapAttributes[0]->Indices.IRange;
    std::string box;
    Play("$!SAVELAYOUT \"index.lay\"\n");
    EXPECT_TRUE(Runs("$!OPENLAYOUT \"index.lay\"\n", &box)) << what << ": " << box;
    const IndexRange_t read = CurFrame->XYMapAttributes[0]->Indices.IRange;
    EXPECT_TRUE(read.Start == set.Start && read.End == set.End && read.Skip == set.Skip) << what;
  }
}

// A skip along a direction a zone does not have is not kept, but a value
// beyond the range is refused for it as for any zone.
TEST_F(StyleRangeSweep, SkipOfAMissingDirectionIsStillRangeChecked) {
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n");
  for (const char *layer : {"VECTOR", "SCATTER"})
    for (const char *value : {"0", "-5"}) {
      const std::string command =
          std::string("$!FIELD [1] ") + layer + " { IJKSKIP { K = " + value + " } }\n";
      std::string box;
      EXPECT_FALSE(Runs(command, &box)) << command;
      EXPECT_NE(box.find("Value Out of Range"), std::string::npos) << command << box;
    }
  std::string box;
  EXPECT_TRUE(Runs("$!FIELD [1] VECTOR { IJKSKIP { K = 3 } }\n", &box)) << box;
}

// A height given in points to a text placed in grid units becomes a frame
// height (a grid-placed text takes no point height): the layout saved then
// opens again, and the text reads back from the ASCII data file with the
// height and units it had.
TEST_F(StyleRangeSweep, PointHeightOfAGridPlacedTextReadsBack) {
  Play("$!READDATASET '\"grid.dat\"'\n$!FRAMEMODE = TWOD\n"
       "$!ATTACHTEXT POSITIONCOORDSYS = GRID XYPOS {X = 1 Y = 1} "
       "TEXTSHAPE {SIZEUNITS = FRAME HEIGHT = 3} TEXT = 'pt'\n"
       "$!PICK ADDALL SELECTTEXT = YES\n$!PICK EDIT TEXTHEIGHTBYPOINTS = 13.7\n"
       "$!SAVELAYOUT \"edited.lay\"\n");
  ASSERT_TRUE(CurFrame->TextList);
  const TextShape_s edited = CurFrame->TextList->TextShape;
  EXPECT_EQ(edited.SizeUnits, Units_Frame);
  std::string box;
  EXPECT_TRUE(Runs("$!OPENLAYOUT \"edited.lay\"\n", &box)) << box;
  Play("$!WRITEDATASET \"edited.dat\" INCLUDETEXT = YES BINARY = NO\n$!NEWLAYOUT\n"
       "$!READDATASET '\"edited.dat\"'\n");
  ASSERT_TRUE(CurFrame->TextList);
  EXPECT_EQ(CurFrame->TextList->TextShape.SizeUnits, edited.SizeUnits);
  EXPECT_DOUBLE_EQ(CurFrame->TextList->TextShape.Height, edited.Height);
}

// A binary data file of an older writer may hold a line spacing beyond
// today's range (up to 50) or more ellipse points (up to 720): each is read
// as the largest of today's range and the user is told once, not changed
// without a word (the load reads the file's header twice).
TEST_F(StyleRangeSweep, OlderBinaryValueBroughtIntoRangeIsReportedOnce) {
  auto bytesOf = [](auto Value) {
    return std::string(reinterpret_cast<const char *>(&Value), sizeof Value);
  };
  const struct {
    const char *Attach;
    std::string From, To; // the value as written, and as an older writer's
    const char *Said;
    std::function<double()> Kept;
  } rows[] = {
      {"$!ATTACHTEXT LINESPACING = 5 TEXT = 'a\\nb'\n", bytesOf(5.0), bytesOf(10.0),
       "line spacing 10 of a text", [] { return CurFrame->TextList->LineSpacing; }},
      {"$!ATTACHGEOM GEOMTYPE = ELLIPSE NUMELLIPSEPTS = 333 RAWDATA\n2 1\n", bytesOf(int32_t(333)),
       bytesOf(int32_t(700)), "number of ellipse points 700 of a geometry",
       [] { return double(CurFrame->GeomList->NumEllipsePts); }},
  };
  const double kept[] = {5, 360};
  int index = 0;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.Said);
    Play(std::string("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n") + row.Attach +
         "$!WRITEDATASET \"old.plt\" INCLUDETEXT = YES INCLUDEGEOM = YES BINARY = YES\n"
         "$!NEWLAYOUT\n");
    std::string bytes;
    {
      std::ifstream in(File("old.plt"), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t at = bytes.find(row.From);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(row.From, at + 1), std::string::npos) << "the value once in the file";
    bytes.replace(at, row.From.size(), row.To);
    WriteText(Root / "old.plt", bytes);

    Play("$!INTERFACE ENABLEWARNINGS = YES\n");
    const size_t before = BoxTexts().size();
    Runs("$!READDATASET '\"old.plt\"' INCLUDETEXT = YES INCLUDEGEOM = YES\n");
    ASSERT_TRUE(CurFrame->TextList || CurFrame->GeomList);
    EXPECT_EQ(row.Kept(), kept[index++]);
    const std::vector<std::string> boxes = BoxTexts();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + std::ptrdiff_t(before), boxes.end()).size(),
              1u);
    EXPECT_NE(boxes.back().find(row.Said), std::string::npos) << boxes.back();
  }
}

// A value below what a file's number keeps (a denormal in a binary file,
// which every reader of a text takes as 0) is kept as 0, as every other
// road keeps it: a layout saved, opened and saved again is the same file,
// and no ASCII data file holds a value its reader takes as another.
TEST_F(StyleRangeSweep, ATinyValueIsWrittenAsTheReadersHoldIt) {
  Play("$!NEWLAYOUT\n$!READDATASET '\"grid.dat\"'\n"
       "$!ATTACHTEXT POSITIONCOORDSYS = GRID XYPOS {X = 12.375 Y = 0.5} TEXTSHAPE {SIZEUNITS = "
       "FRAME} TEXT = 'tiny'\n"
       "$!SETFIELDVALUE ZONE = 1 VAR = 3 INDEX = 1 FIELDVALUE = 11.625\n"
       "$!WRITEDATASET \"tiny.plt\" INCLUDETEXT = YES BINARY = YES\n");
  const bool single =
      GetFieldDataType(GetFieldDataPtr(CurFrame->DataSet, 0, 2)) == FieldDataType_Float;
  Play("$!NEWLAYOUT\n");
  std::string bytes;
  {
    std::ifstream in(File("tiny.plt"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The text's position and the variable's value as denormals.
  auto replace = [&bytes](auto From, auto To) {
    const std::string pattern(reinterpret_cast<const char *>(&From), sizeof From);
    const size_t at = bytes.find(pattern);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(bytes.find(pattern, at + 1), std::string::npos) << "the value once in the file";
    bytes.replace(at, sizeof To, reinterpret_cast<const char *>(&To), sizeof To);
  };
  replace(12.375, std::numeric_limits<double>::denorm_min());
  if (single)
    replace(11.625f, std::numeric_limits<float>::denorm_min());
  else
    replace(11.625, std::numeric_limits<double>::denorm_min());
  WriteText(Root / "tiny.plt", bytes);

  Play("$!READDATASET '\"tiny.plt\"' INCLUDETEXT = YES\n");
  EXPECT_EQ(GetFieldDataValue(GetFieldDataPtr(CurFrame->DataSet, 0, 2), 0), 0.0);
  Play("$!SAVELAYOUT \"one.lay\"\n$!WRITEDATASET \"tiny.dat\" INCLUDETEXT = YES BINARY = NO\n"
       "$!OPENLAYOUT \"one.lay\"\n$!SAVELAYOUT \"two.lay\"\n");
  const std::string one = testsupport::ReadFile(File("one.lay"));
  EXPECT_EQ(one.find("E-324"), std::string::npos) << one;
  EXPECT_EQ(testsupport::ReadFile(File("two.lay")), one);
  const std::string ascii = testsupport::ReadFile(File("tiny.dat"));
  EXPECT_EQ(ascii.find("E-324"), std::string::npos) << ascii;
}

} // namespace stylerangesweep
