// Style options given generated values, for long runs of the generated
// sweep (hosts/zynaris/tests/StyleOptionSweepTest.cpp): the input picks a
// kind of frame, one of the options its stylesheet and layout write
// (numeric or a word) and seeds the values drawn for it (the edges of its
// type and values from its whole range; each word of its type and one of
// another). Each value is set by macro; whatever the setter took must come
// back the same from a layout and from a stylesheet: a read that then fails
// or a value written differently the second time stops the target.
#include "support/EngineFuzzHost.h"
#include "support/FuzzScratch.h"

#include "../hosts/zynaris/tests/StyleOptionPaths.h"
#include "../hosts/zynaris/tests/ValueDraws.h"

#include "engine/action/MacroRunActions.h"
#include "engine/macro/MacroKeywords.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace styleoptionpaths;

const char *const Pages[] = {
    "$!FRAMEMODE = TWOD\n$!FIELDLAYERS SHOWCONTOUR = YES SHOWSCATTER = YES\n",
    "$!FRAMEMODE = THREED\n",
    "$!FRAMEMODE = XY\n",
    "$!FRAMEMODE = SKETCH\n",
};

bool RunMacroText(const std::string &Text) {
  const std::string path = fuzz::WriteWorkFile("step.mcr", "#!MC 750\n" + Text);
  return Action_RunMacro(path.c_str());
}

std::string InWork(const char *Name) {
  return fuzz::WorkFolder() + "/" + Name;
}

// The option's text in both files written from the page as it is, read
// back and written again: the same, or the target stops.
void CheckRoundTrip(const Option &O, bool Words, const std::string &Given) {
  const struct {
    const char *Write, *Reread, *First, *Again;
  } roads[] = {
      {"$!SAVELAYOUT \"f.lay\"\n", "$!OPENLAYOUT \"f.lay\"\n$!SAVELAYOUT \"g.lay\"\n", "f.lay",
       "g.lay"},
      {"$!WRITESTYLESHEET \"f.sty\" INCLUDEFACTORYDEFAULTS = YES\n",
       "$!READSTYLESHEET \"f.sty\" INCLUDEFRAMESIZEANDPOSITION = YES\n"
       "$!WRITESTYLESHEET \"g.sty\" INCLUDEFACTORYDEFAULTS = YES\n",
       "f.sty", "g.sty"},
  };
  for (const auto &road : roads) {
    if (!RunMacroText(road.Write))
      continue;
    const auto first = WrittenOptions(InWork(road.First), Words);
    if (!RunMacroText(road.Reread)) {
      std::fprintf(stderr, "%s = %s: %s does not read back\n", O.Path().c_str(), Given.c_str(),
                   road.First);
      std::abort();
    }
    const auto again = WrittenOptions(InWork(road.Again), Words);
    const auto a = first.find(O.Path()), b = again.find(O.Path());
    if ((a == first.end()) != (b == again.end()) ||
        (a != first.end() && a->second.second != b->second.second)) {
      std::fprintf(stderr, "%s = %s: written as %s, then as %s\n", O.Path().c_str(), Given.c_str(),
                   a == first.end() ? "nothing" : a->second.second.c_str(),
                   b == again.end() ? "nothing" : b->second.second.c_str());
      std::abort();
    }
  }
}

std::string Exact(double Value) {
  if (std::isnan(Value))
    return "NAN";
  if (std::isinf(Value))
    return Value < 0 ? "-INF" : "INF";
  char text[64];
  std::snprintf(text, sizeof text, "%.17G", Value);
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  if (Size < 4)
    return 0;
  const std::string page = Pages[Data[0] % std::size(Pages)];
  const bool words = Data[1] % 2;
  const size_t pick = size_t(Data[2]) | size_t(Data[3]) << 8;
  std::seed_seq seeds(Data + 4, Data + Size);
  std::mt19937_64 random(seeds);
  fuzz::BatchRun run;
  run.Files = {{"base.plt", fuzz::BaseDataFileBinary()}};
  run.Macro = std::string(fuzz::LoadBaseDataMacro) + page +
              "$!SAVELAYOUT \"page.lay\"\n"
              "$!WRITESTYLESHEET \"page.sty\" INCLUDEFACTORYDEFAULTS = YES\n";
  run.AfterMacro = [&] {
    auto options = WrittenOptions(InWork("page.sty"), words);
    for (const auto &entry : WrittenOptions(InWork("page.lay"), words))
      options.insert(entry);
    if (options.empty())
      return;
    auto at = options.begin();
    std::advance(at, std::ptrdiff_t(pick % options.size()));
    const Option &o = at->second.first;
    MacroKeywordKind_e kind;
    int32_t number = 0;
    if (!LookUpMacroKeyword(o.Key.c_str(), &kind, &number))
      return;
    const int16_t type = MacroOptionTable[number].ValueType;
    std::vector<std::string> given;
    if (words) {
      std::vector<std::string> own, other;
      for (const MacroEnumInfo_t *e = MacroEnumTable; e->Name; ++e)
        (e->EnumType == type ? own : other).push_back(e->Name);
      if (own.empty())
        return;
      given = {own[random() % own.size()], own[random() % own.size()],
               other[random() % other.size()]};
    } else {
      const bool integer = type != MacroValueType_Double;
      const valuedraws::DrawRange range{
          integer ? INT32_MIN : -1e150,   integer ? INT32_MAX : 1e150,  integer, 1,
          integer ? INT32_MIN : -DBL_MAX, integer ? INT32_MAX : DBL_MAX};
      std::vector<double> values = valuedraws::DrawnValues(range, random, 3);
      const std::vector<double> edges = valuedraws::EdgeValues(range);
      values.push_back(edges[random() % edges.size()]);
      for (double v : values)
        given.push_back(Exact(v));
    }
    for (const std::string &text : given) {
      if (!RunMacroText("$!OPENLAYOUT \"page.lay\"\n" + o.Assign(text)))
        continue; // refused: nothing to read back
      CheckRoundTrip(o, words, text);
    }
  };
  fuzz::RunEngineBatch(run);
  return 0;
}
