// The style options as the writers write them: each assignment of a file
// under a SetValue major, by the path of keywords that names it, and the
// road to it through the add-on's style setter (ZynUtilStyleSetLowLevel).
// The style sweeps and the style option fuzz target enumerate the options
// this way, so an option a writer writes is in them without a row.
#pragma once

#include "engine/addonapi/ZynAddOn.h"
#include "engine/macro/MacroKeywords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace styleoptionpaths {

// One assignment of a written file: the command line that holds
// it, the blocks it sits in and its keyword.
struct Option {
  std::string Command; // "$!FRAMELAYOUT", "$!GLOBALCONTOUR 1" ...
  std::vector<std::string> Blocks;
  std::string Key;
  std::string Path() const {
    std::string p = Command;
    for (const std::string &b : Blocks)
      p += " " + b;
    return p + " " + Key;
  }
  std::string Assign(const std::string &Value) const {
    std::string text = Command + "\n";
    for (const std::string &b : Blocks)
      text += b + " {\n";
    text += Key + " = " + Value + "\n";
    for (size_t i = 0; i < Blocks.size(); ++i)
      text += "}\n";
    return text;
  }
};

// The options of one written file by path, and the text of one of them.
using Written = std::map<std::string, std::pair<Option, std::string>>;
inline const std::string *TextOf(const Written &File, const std::string &Path) {
  const auto at = File.find(Path);
  return at == File.end() ? nullptr : &at->second.second;
}

inline bool IsNumber(const std::string &Text, double *Value) {
  if (Text.empty())
    return false;
  char *end = nullptr;
  *Value = std::strtod(Text.c_str(), &end);
  return end && *end == '\0';
}

inline std::string Trim(const std::string &Text) {
  const size_t b = Text.find_first_not_of(" \t\r");
  if (b == std::string::npos)
    return "";
  const size_t e = Text.find_last_not_of(" \t\r");
  return Text.substr(b, e - b + 1);
}

// The command word of "$!GLOBALCONTOUR 1": a SetValue major?
inline bool IsStyleMajor(const std::string &Command) {
  std::string word = Command.substr(
      2, Command.find(' ') == std::string::npos ? std::string::npos : Command.find(' ') - 2);
  MacroKeywordKind_e kind;
  int32_t number = 0;
  if (!LookUpMacroKeyword(word.c_str(), &kind, &number))
    return false;
  return kind == SetValueCommandToken && IsMajorMacroCommand(number, kind);
}

// The assignments of a written file by path, value as written: the
// numeric ones, or (Words) those whose value is a word.
inline std::map<std::string, std::pair<Option, std::string>> WrittenOptions(const std::string &File,
                                                                            bool Words) {
  std::ifstream in(File);
  std::map<std::string, std::pair<Option, std::string>> found;
  std::string line, command, pending;
  std::vector<std::string> blocks;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.rfind("$!", 0) == 0) {
      command = t, blocks.clear(), pending.clear();
      if (command.find(" = ") != std::string::npos || !IsStyleMajor(command))
        command.clear();
      continue;
    }
    if (command.empty())
      continue;
    if (t == "{") {
      blocks.push_back(pending);
      continue;
    }
    if (t == "}") {
      if (!blocks.empty())
        blocks.pop_back();
      continue;
    }
    const size_t eq = t.find(" = ");
    if (eq == std::string::npos) {
      pending = t;
      continue;
    }
    double v = 0;
    const std::string value = Trim(t.substr(eq + 3));
    const bool word = !value.empty() && std::isalpha(static_cast<unsigned char>(value[0])) &&
                      value.find_first_of(" '\"") == std::string::npos;
    if (Words ? !word : !IsNumber(value, &v))
      continue;
    Option o{command, blocks, Trim(t.substr(0, eq))};
    found.emplace(o.Path(), std::make_pair(o, value));
  }
  return found;
}

// The numeric assignments of a written file by path, value as written.
inline std::map<std::string, std::pair<Option, std::string>>
NumericOptions(const std::string &File) {
  return WrittenOptions(File, false);
}

// The road of an option through the add-on's style setter: the keyword
// strings, and the object its path names (a zone or map set after FIELD
// and XYMAP, the number of an XY axis after its detail, of a colour-map
// override or of a control point).
struct AddOnRoad {
  std::vector<std::string> Words;
  std::vector<int32_t> Members; // a set's 1-based members
  ArbParam_t Number = 0;        // or a number
  bool HasObject = false;
  std::string Refusal; // why there is no road; empty when there is

  static AddOnRoad Of(const Option &O) {
    AddOnRoad road;
    std::istringstream in(O.Command.substr(2));
    std::vector<std::string> tokens{std::istream_iterator<std::string>(in), {}};
    for (const std::string &b : O.Blocks) {
      std::istringstream block(b);
      tokens.insert(tokens.end(), std::istream_iterator<std::string>(block), {});
    }
    tokens.push_back(O.Key);
    for (const std::string &t : tokens) {
      const bool set = t.front() == '[', number = std::isdigit(static_cast<unsigned char>(t[0]));
      if (!set && !number) {
        MacroKeywordKind_e kind;
        int32_t n = 0;
        if (!LookUpMacroKeyword(t.c_str(), &kind, &n) || kind != SetValueCommandToken)
          road.Refusal = t + " is no option keyword";
        road.Words.push_back(t);
        continue;
      }
      const std::string after = road.Words.empty() ? "" : road.Words.back();
      const bool takesSet = road.Words.size() == 1 && (after == "FIELD" || after == "XYMAP");
      const bool takesNumber = (road.Words.size() == 2 && road.Words[0] == "XYAXIS" &&
                                (after == "XDETAIL" || after == "YDETAIL")) ||
                               after == "COLORMAPOVERRIDE" || after == "CONTROLPOINT";
      if (road.HasObject || (set ? !takesSet : !takesNumber)) {
        road.Refusal = "an object after " + after;
        continue;
      }
      road.HasObject = true;
      if (number) {
        road.Number = std::atoi(t.c_str());
        continue;
      }
      // "[1-2,4]"
      std::string members = t.substr(1, t.size() - 2);
      std::replace(members.begin(), members.end(), ',', ' ');
      std::istringstream list(members);
      for (std::string item; list >> item;) {
        const size_t dash = item.find('-');
        const int32_t first = std::atoi(item.c_str());
        const int32_t last = dash == std::string::npos ? first : std::atoi(item.c_str() + dash + 1);
        for (int32_t m = first; m <= last; ++m)
          road.Members.push_back(m);
      }
    }
    if (road.Words.size() + road.HasObject > 6)
      road.Refusal = "more than six keywords";
    return road;
  }

  // ZynUtilStyleSetLowLevel's code for the value typed as Text.
  int32_t Set(const std::string &Text) const {
    const double value = std::strtod(Text.c_str(), nullptr);
    return Set(value, std::isfinite(value) && std::fabs(value) < 9e18
                          ? ArbParam_t(std::llround(value))
                          : 0);
  }

  // ZynUtilStyleSetLowLevel's code for DValue and IValue.
  int32_t Set(double DValue, ArbParam_t IValue) const {
    Set_pa set = nullptr;
    ArbParam_t object = Number;
    if (!Members.empty()) {
      set = ZynUtilSetAlloc(false);
      for (int32_t m : Members)
        ZynUtilSetAddMember(set, m, false);
      object = reinterpret_cast<ArbParam_t>(set);
    }
    const char *p[6] = {};
    for (size_t i = 0; i < Words.size(); ++i)
      p[i] = Words[i].c_str();
    const int32_t code = ZynUtilStyleSetLowLevel(0, DValue, IValue, object, AssignOp_Equals, p[0],
                                                 p[1], p[2], p[3], p[4], p[5], true);
    if (set)
      ZynUtilSetDealloc(&set);
    return code;
  }
};

} // namespace styleoptionpaths
