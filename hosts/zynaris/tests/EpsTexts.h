// The texts of an EPS export read back: each text as the PostScript
// driver writes it (its font set, then every character moved to and shown,
// turned where the text is), with the clip rectangle in force when it was
// drawn, and how far its characters reach past that rectangle. A text
// whose characters reach past its clip is drawn cut.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace epstexts {

struct Rect_s {
  double X1 = -1e300, Y1 = -1e300, X2 = 1e300, Y2 = 1e300;
};

struct Char_s {
  double X = 0, Y = 0; // where it starts, on its base line (EPS units)
  double Angle = 0;    // degrees, counter-clockwise
  char C = ' ';
};

struct Text_s {
  std::string Font; // the driver's font command: fhn, fhb, ftr, fti, ftb, ftib, fcr, fcb, fsy
  double Size = 0;  // the font's size, EPS units
  std::string Text;
  std::vector<Char_s> Chars;
  Rect_s Clip; // the clip in force (the whole plane when none was set)
};

inline bool EndsWith(const std::string &Line, const std::string &End) {
  return Line.size() >= End.size() && Line.compare(Line.size() - End.size(), End.size(), End) == 0;
}

// The character a "(...) sh" line shows: octal escapes read, the driver's
// minus sign (octal 255) as '-'.
inline char ShownChar(const std::string &Inside) {
  if (Inside.size() >= 2 && Inside[0] == '\\') {
    if (Inside[1] >= '0' && Inside[1] <= '7') {
      const int code = int(std::strtol(Inside.c_str() + 1, nullptr, 8));
      return code == 0255 ? '-' : char(code);
    }
    return Inside[1];
  }
  return Inside.empty() ? ' ' : Inside[0];
}

// The numbers at the start of a line, up to its command word.
inline std::vector<double> Numbers(const std::string &Line) {
  std::istringstream in(Line);
  std::vector<double> values;
  double v;
  while (in >> v)
    values.push_back(v);
  return values;
}

inline std::vector<Text_s> ReadTexts(const std::string &Eps) {
  static const char *const fonts[] = {"fhn",  "fhb", "ftr", "fti", "ftb",
                                      "ftib", "fcr", "fcb", "fsy"};
  std::vector<Text_s> texts;
  std::istringstream in(Eps);
  Rect_s clip;
  double x = 0, y = 0, angle = 0;
  bool inText = false;
  for (std::string line; std::getline(in, line);) {
    if (EndsWith(line, " clp")) {
      const std::vector<double> p = Numbers(line);
      if (p.size() >= 8) {
        clip = {std::min({p[0], p[2], p[4], p[6]}), std::min({p[1], p[3], p[5], p[7]}),
                std::max({p[0], p[2], p[4], p[6]}), std::max({p[1], p[3], p[5], p[7]})};
      }
      continue;
    }
    const std::string word =
        line.substr(line.rfind(' ') == std::string::npos ? 0 : line.rfind(' ') + 1);
    if (std::find(std::begin(fonts), std::end(fonts), word) != std::end(fonts)) {
      // The size is the number before the font command ("216 z x 559.153
      // fhn" sets a colour first).
      std::istringstream tokens(line);
      std::vector<std::string> words;
      for (std::string w; tokens >> w;)
        words.push_back(w);
      const double size = words.size() >= 2 ? std::atof(words[words.size() - 2].c_str()) : 0;
      texts.push_back({word, size, "", {}, clip});
      inText = true;
      continue;
    }
    // A text goes on in another size (a superscript, a subscript) where
    // its next character follows its last one: the two are one.
    const auto continues = [&](const Char_s &C) {
      if (texts.size() < 2 || !texts.back().Chars.empty())
        return false;
      const Text_s &before = texts[texts.size() - 2];
      if (before.Chars.empty() || before.Font != texts.back().Font ||
          before.Size == texts.back().Size)
        return false;
      const Char_s &last = before.Chars.back();
      const double a = last.Angle * M_PI / 180;
      const double along = (C.X - last.X) * std::cos(a) + (C.Y - last.Y) * std::sin(a);
      const double up = -(C.X - last.X) * std::sin(a) + (C.Y - last.Y) * std::cos(a);
      return C.Angle == last.Angle && along > 0 && along < 1.2 * before.Size &&
             std::fabs(up) < 0.8 * before.Size;
    };
    if (word == "stg" || line == "stg") {
      inText = false;
      continue;
    }
    if (word == "m" || word == "y") {
      // The point is the two numbers before the command ("216 z x 3574
      // 11862 m" sets a colour first).
      std::istringstream tokens(line);
      std::vector<std::string> words;
      for (std::string w; tokens >> w;)
        words.push_back(w);
      if (words.size() >= 3)
        x = std::atof(words[words.size() - 3].c_str()),
        y = std::atof(words[words.size() - 2].c_str());
      continue;
    }
    if (word == "ro" && line.compare(0, 3, "gs ") == 0) {
      angle = std::atof(line.c_str() + 3);
      continue;
    }
    if (line == "gr") {
      angle = 0;
      continue;
    }
    if (inText && line.size() > 5 && line.front() == '(' && EndsWith(line, ") sh")) {
      const Char_s c{x, y, angle, ShownChar(line.substr(1, line.size() - 5))};
      if (continues(c))
        texts.pop_back();
      texts.back().Text += c.C;
      texts.back().Chars.push_back(c);
    }
  }
  return texts;
}

// How far the ink of a text's characters reaches past its clip, in units of
// its size (0 when it lies inside): each character taken as 0.6 of the
// size wide from where it starts, from its base line to 0.7 of the size up
// (digits and capitals), turned with the text.
inline double Overhang(const Text_s &T) {
  double worst = 0;
  for (const Char_s &c : T.Chars) {
    if (c.C == ' ')
      continue;
    const double a = c.Angle * M_PI / 180, w = 0.6 * T.Size, h = 0.7 * T.Size;
    const double along[2] = {std::cos(a), std::sin(a)}, up[2] = {-std::sin(a), std::cos(a)};
    for (double s : {0.0, w})
      for (double t : {0.0, h}) {
        const double px = c.X + s * along[0] + t * up[0], py = c.Y + s * along[1] + t * up[1];
        worst = std::max({worst, T.Clip.X1 - px, px - T.Clip.X2, T.Clip.Y1 - py, py - T.Clip.Y2});
      }
  }
  return T.Size > 0 ? worst / T.Size : worst;
}

// A text's extent: the box of its characters' ink as Overhang takes it.
inline Rect_s Extent(const Text_s &T) {
  Rect_s r{1e300, 1e300, -1e300, -1e300};
  for (const Char_s &c : T.Chars) {
    const double a = c.Angle * M_PI / 180, w = 0.6 * T.Size, h = 0.7 * T.Size;
    for (double s : {0.0, w})
      for (double t : {0.0, h}) {
        const double px = c.X + s * std::cos(a) - t * std::sin(a),
                     py = c.Y + s * std::sin(a) + t * std::cos(a);
        r.X1 = std::min(r.X1, px), r.X2 = std::max(r.X2, px);
        r.Y1 = std::min(r.Y1, py), r.Y2 = std::max(r.Y2, py);
      }
  }
  return r;
}

inline bool Overlap(const Rect_s &A, const Rect_s &B) {
  return A.X1 < B.X2 && B.X1 < A.X2 && A.Y1 < B.Y2 && B.Y1 < A.Y2;
}

// The text as a number, when it is one.
inline bool AsNumber(const std::string &Text, double *Value) {
  char *end = nullptr;
  *Value = std::strtod(Text.c_str(), &end);
  return !Text.empty() && end == Text.c_str() + Text.size();
}

} // namespace epstexts
