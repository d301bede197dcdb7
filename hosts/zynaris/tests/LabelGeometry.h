// Tick labels and axis lines as an EPS export draws them, for the tests of
// where labels stand: each label's outline turned with its text (from
// where its characters are shown), the line segments drawn in each colour,
// and the checks those tests share. Each axis is told apart by the font of
// its tick labels and the colour of its lines (AxisStyleLines), so that
// its labels, its box edges and its ticks are found among the data.
#pragma once

#include "EpsTexts.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace labelgeometry {

// The driver's colour numbers of the basic colours CUSTOM5, CUSTOM6 and
// CUSTOM7 (the basic colours follow the 216 of the colour map).
struct AxisStyle_s {
  const char *Letter;
  const char *Font;  // the macro's font name
  const char *Eps;   // the driver's font command
  const char *Color; // the macro's colour name
  int EpsColor;
};
inline const AxisStyle_s AxisStyles[] = {
    {"X", "COURIER", "fcr", "CUSTOM5", 216 + 12},
    {"Y", "COURIERBOLD", "fcb", "CUSTOM6", 216 + 13},
    {"Z", "TIMES", "ftr", "CUSTOM7", 216 + 14},
};

// The macro lines that give each axis of Mode ("TWODAXIS", "THREEDAXIS",
// "XYAXIS" for its five axes of each letter) its font and colour, without
// grid lines (they take the axis colour too).
inline std::string AxisStyleLines(const std::string &Mode) {
  std::string lines;
  for (int n = 1; n <= (Mode == "XYAXIS" ? 5 : 1); ++n)
    for (const AxisStyle_s &a : AxisStyles) {
      if (a.Letter == std::string("Z") && Mode != "THREEDAXIS")
        continue;
      const std::string detail = "$!" + Mode + " " + a.Letter + "DETAIL" +
                                 (Mode == "XYAXIS" ? " " + std::to_string(n) : "") + " ";
      lines += detail + "{TICKLABEL {TEXTSHAPE {FONT = " + a.Font + "}}}\n" + detail +
               "{AXISCOLOR = " + a.Color + "}\n" + detail +
               "{GRIDLINES {SHOW = NO} MINORGRIDLINES {SHOW = NO}}\n";
    }
  return lines;
}

struct Segment_s {
  double X1, Y1, X2, Y2;
  int Color;
  double Width = 0; // of its stroke
  double Length() const { return std::hypot(X2 - X1, Y2 - Y1); }
};

// Every line segment of the drawing with its colour number and width: a
// path begun by "m" and drawn by "l" (to a point) or "r" (by an offset), in
// the width the last "s" set.
inline std::vector<Segment_s> ReadSegments(const std::string &Eps) {
  std::vector<Segment_s> segments;
  std::istringstream in(Eps);
  int color = -1;
  double x = 0, y = 0, width = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream tokens(line);
    std::vector<std::string> words;
    for (std::string w; tokens >> w;)
      words.push_back(w);
    for (size_t n = 0; n + 1 < words.size(); ++n)
      if (double c; words[n + 1] == "z" && epstexts::AsNumber(words[n], &c))
        color = int(c);
    if (double w; words.size() >= 2 && words.back() == "s" &&
                  epstexts::AsNumber(words[words.size() - 2], &w))
      width = w;
    if (words.size() < 3)
      continue;
    const std::string &command = words.back();
    double a, b;
    if (!epstexts::AsNumber(words[words.size() - 3], &a) ||
        !epstexts::AsNumber(words[words.size() - 2], &b))
      continue;
    if (command == "m") {
      x = a, y = b;
    } else if ((command == "l" || command == "r") && words.size() == 3) {
      const double tx = command == "l" ? a : x + a, ty = command == "l" ? b : y + b;
      segments.push_back({x, y, tx, ty, color, width});
      x = tx, y = ty;
    }
  }
  return segments;
}

// A convex outline of four corners: along the base line first, then up.
struct Outline_s {
  double X[4], Y[4];
};

// The outline of a text's ink: from where its first character starts to
// where its last ends (at the next character, the last 0.6 of the size
// wide), from its base line to the height of digits (a raised character,
// a superscript, at 0.7 of the size from where it stands), less Shrink (in
// units of its size) all round, and grown by Across above and below.
inline Outline_s LabelOutline(const epstexts::Text_s &T, double Shrink, double Across = 0) {
  const epstexts::Char_s &first = T.Chars.front();
  const double a = first.Angle * M_PI / 180, ux = std::cos(a), uy = std::sin(a);
  double lo = 0, hi = 0, bottom = 0, top = 0;
  for (size_t n = 0; n < T.Chars.size(); ++n) {
    const epstexts::Char_s &c = T.Chars[n];
    const double along = (c.X - first.X) * ux + (c.Y - first.Y) * uy;
    const double up = -(c.X - first.X) * uy + (c.Y - first.Y) * ux;
    const bool raised = std::fabs(up) > 0.1 * T.Size;
    const double end = n + 1 < T.Chars.size()
                           ? (T.Chars[n + 1].X - first.X) * ux + (T.Chars[n + 1].Y - first.Y) * uy
                           : along + (raised ? 0.42 : 0.6) * T.Size;
    hi = std::max(hi, end);
    bottom = std::min(bottom, up);
    top = std::max(top, up + (raised ? 0.49 : 0.7) * T.Size);
  }
  const double s = Shrink * T.Size, g = Across * T.Size;
  const double corners[4][2] = {
      {lo + s, bottom + s - g}, {hi - s, bottom + s - g}, {hi - s, top - s + g}, {lo + s, top - s + g}};
  Outline_s o;
  for (int i = 0; i < 4; ++i) {
    o.X[i] = first.X + corners[i][0] * ux - corners[i][1] * uy;
    o.Y[i] = first.Y + corners[i][0] * uy + corners[i][1] * ux;
  }
  return o;
}

// Whether the convex outlines A (Na corners) and B (Nb) share any area.
inline bool OutlinesMeet(const double *AX, const double *AY, int Na, const double *BX,
                         const double *BY, int Nb) {
  for (int pass = 0; pass < 2; ++pass) {
    const double *px = pass ? BX : AX, *py = pass ? BY : AY;
    const int n = pass ? Nb : Na;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      const double nx = -(py[j] - py[i]), ny = px[j] - px[i];
      if (nx == 0 && ny == 0)
        continue;
      double aLo = 1e300, aHi = -1e300, bLo = 1e300, bHi = -1e300;
      for (int k = 0; k < Na; ++k)
        aLo = std::min(aLo, AX[k] * nx + AY[k] * ny), aHi = std::max(aHi, AX[k] * nx + AY[k] * ny);
      for (int k = 0; k < Nb; ++k)
        bLo = std::min(bLo, BX[k] * nx + BY[k] * ny), bHi = std::max(bHi, BX[k] * nx + BY[k] * ny);
      if (aHi <= bLo || bHi <= aLo)
        return false;
    }
  }
  return true;
}

inline bool Overlap(const Outline_s &A, const Outline_s &B) {
  return OutlinesMeet(A.X, A.Y, 4, B.X, B.Y, 4);
}

// Whether a segment runs through an outline.
inline bool Crosses(const Outline_s &O, const Segment_s &S) {
  const double x[2] = {S.X1, S.X2}, y[2] = {S.Y1, S.Y2};
  return OutlinesMeet(O.X, O.Y, 4, x, y, 2);
}

inline double PointToSegment(double PX, double PY, double X1, double Y1, double X2, double Y2) {
  const double dx = X2 - X1, dy = Y2 - Y1, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((PX - X1) * dx + (PY - Y1) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(PX - X1 - t * dx, PY - Y1 - t * dy);
}

// How far a segment lies from an outline (0 when it crosses it).
inline double Distance(const Outline_s &O, const Segment_s &S) {
  if (Crosses(O, S))
    return 0;
  double d = 1e300;
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    d = std::min({d, PointToSegment(O.X[i], O.Y[i], S.X1, S.Y1, S.X2, S.Y2),
                  PointToSegment(S.X1, S.Y1, O.X[i], O.Y[i], O.X[j], O.Y[j]),
                  PointToSegment(S.X2, S.Y2, O.X[i], O.Y[i], O.X[j], O.Y[j])});
  }
  return d;
}

// A tick label of an export: its text, its axis (an index of AxisStyles)
// and its outline.
struct Label_s {
  std::string Text;
  size_t Axis;
  double Size;
  Outline_s Outline;
  // Grown above and below by LineGap: labels of two axes keep that much
  // between their lines of text, so that one never runs under the other.
  Outline_s Lined;
};

constexpr double LineGap = 0.15;

// The tick labels of an export: the numbers set in the axes' fonts.
inline std::vector<Label_s> TickLabels(const std::vector<epstexts::Text_s> &Texts, double Shrink) {
  std::vector<Label_s> labels;
  for (const epstexts::Text_s &t : Texts) {
    double v;
    if (t.Chars.empty() || !epstexts::AsNumber(t.Text, &v))
      continue;
    for (size_t a = 0; a < std::size(AxisStyles); ++a)
      if (t.Font == AxisStyles[a].Eps)
        labels.push_back(
            {t.Text, a, t.Size, LabelOutline(t, Shrink), LabelOutline(t, Shrink, LineGap)});
  }
  return labels;
}

// What is wrong with where the labels stand, one line each, from the
// texts drawn and the line segments (each Color here the index of the axis
// its colour tells, or -1): two labels that overlap, or of two axes that
// stand closer than LineGap across their lines; with Lines (each axis is
// drawn in its colour), a label over a line of an axis (a segment longer
// than LongLine label sizes), and a label further than Near label sizes
// from every tick of its axis (the shorter segments of its colour). An axis
// title (a text in TitleFont) covers no tick label, no line and (with
// Lines) no tick mark of any axis.
inline std::vector<std::string> MisplacedTexts(const std::vector<epstexts::Text_s> &Texts,
                                               const std::vector<Segment_s> &Segments, bool Lines,
                                               double LongLine, double Near,
                                               const std::string &TitleFont) {
  std::vector<std::string> faults;
  const std::vector<Label_s> labels = TickLabels(Texts, 0.05);
  const auto name = [](const Label_s &L) {
    return "\"" + L.Text + "\" (" + AxisStyles[L.Axis].Letter + ")";
  };
  for (size_t a = 0; a < labels.size(); ++a)
    for (size_t b = a + 1; b < labels.size(); ++b)
      if (Overlap(labels[a].Outline, labels[b].Outline))
        faults.push_back(name(labels[a]) + " overlaps " + name(labels[b]));
      else if (labels[a].Axis != labels[b].Axis && Overlap(labels[a].Lined, labels[b].Outline))
        faults.push_back(name(labels[a]) + " runs along " + name(labels[b]));
  const auto isAxisLine = [&](const Segment_s &S, double Size) {
    return S.Color >= 0 && S.Length() > LongLine * Size;
  };
  for (const epstexts::Text_s &t : Texts) {
    if (TitleFont.empty() || t.Font != TitleFont || t.Chars.empty())
      continue;
    const Outline_s title = LabelOutline(t, 0.05);
    for (const Label_s &l : labels)
      if (Overlap(title, l.Outline))
        faults.push_back("the axis title \"" + t.Text + "\" covers " + name(l));
    // Lines and tick marks alike, with the ink of both: a title's
    // capitals and bold strokes reach three quarters of its size up, a
    // line half its width across. A title pushed back into the frame must
    // not come to stand on the ticks or the line it stood beyond.
    const Outline_s ink = LabelOutline(t, 0, 0.05);
    bool told[2] = {false, false}; // of a line, of a tick mark
    for (const Segment_s &s : Segments) {
      const bool line = isAxisLine(s, t.Size);
      if (Lines && s.Color >= 0 && !told[line ? 0 : 1] &&
          (Crosses(ink, s) || Distance(ink, s) < s.Width / 2)) {
        faults.push_back("the axis title \"" + t.Text + "\" covers a " +
                         (line ? "line" : "tick mark") + " of the " +
                         AxisStyles[size_t(s.Color)].Letter + " axis");
        told[line ? 0 : 1] = true;
      }
    }
  }
  if (!Lines)
    return faults;
  for (const Label_s &l : labels) {
    double nearest = 1e300;
    for (const Segment_s &s : Segments) {
      if (s.Color < 0)
        continue;
      if (isAxisLine(s, l.Size)) {
        if (Crosses(l.Outline, s))
          faults.push_back(name(l) + " covers a line of the " + AxisStyles[size_t(s.Color)].Letter +
                           " axis");
      } else if (size_t(s.Color) == l.Axis) {
        nearest = std::min(nearest, Distance(l.Outline, s));
      }
    }
    if (nearest > Near * l.Size)
      faults.push_back(name(l) + " stands " +
                       (nearest > 1e299 ? std::string("where its axis has no tick")
                                        : std::to_string(nearest / l.Size) +
                                              " label sizes from the nearest tick of its axis"));
  }
  return faults;
}

// The same of an EPS export.
inline std::vector<std::string> Misplaced(const std::string &Eps, bool Lines, double LongLine,
                                          double Near, const std::string &TitleFont = "") {
  std::vector<Segment_s> segments = Lines ? ReadSegments(Eps) : std::vector<Segment_s>{};
  for (Segment_s &s : segments) {
    int axis = -1;
    for (size_t k = 0; k < std::size(AxisStyles); ++k)
      if (s.Color == AxisStyles[k].EpsColor)
        axis = int(k);
    s.Color = axis;
  }
  return MisplacedTexts(epstexts::ReadTexts(Eps), segments, Lines, LongLine, Near, TitleFont);
}

// The tick labels that cover a tick mark of any axis (a segment whose
// Color is the index of an axis, shorter than LongLine label sizes; the
// longer ones, the lines, are MisplacedTexts'), one line each.
inline std::vector<std::string> LabelsOverTicks(const std::vector<epstexts::Text_s> &Texts,
                                                const std::vector<Segment_s> &Segments,
                                                double LongLine) {
  std::vector<std::string> faults;
  for (const Label_s &l : TickLabels(Texts, 0.05))
    for (const Segment_s &s : Segments)
      if (s.Color >= 0 && s.Length() <= LongLine * l.Size && Crosses(l.Outline, s))
        faults.push_back("\"" + l.Text + "\" (" + AxisStyles[l.Axis].Letter +
                         ") covers a tick mark of the " + AxisStyles[size_t(s.Color)].Letter +
                         " axis");
  return faults;
}

// The same of an EPS export.
inline std::vector<std::string> LabelsOverTicks(const std::string &Eps, double LongLine) {
  std::vector<Segment_s> segments = ReadSegments(Eps);
  for (Segment_s &s : segments) {
    int axis = -1;
    for (size_t k = 0; k < std::size(AxisStyles); ++k)
      if (s.Color == AxisStyles[k].EpsColor)
        axis = int(k);
    s.Color = axis;
  }
  return LabelsOverTicks(epstexts::ReadTexts(Eps), segments, LongLine);
}

// ---- What the screen drew ----------------------------------------------------
//
// The log of the screen's drawing that the add-on ScreenTexts writes
// (tests/screentexts/ScreenTextProbe.cpp): the texts with the fonts of
// EPS exports' names, each character where the screen put it, and the
// segments with the axis their colour tells, in pixels turned y up (so
// that the checks of EPS exports apply).

// The screen's faces of the axes' fonts, and of the titles' HELVBOLD.
struct ScreenFace_s {
  const char *Face;
  bool Bold;
  const char *Eps;
};
inline const ScreenFace_s ScreenFaces[] = {{"Courier New", false, "fcr"},
                                           {"Courier New", true, "fcb"},
                                           {"Times", false, "ftr"},
                                           {"Helvetica", true, "fhb"}};

// The screen's colours of the axes' colours (AxisStyleLines), 0x00BBGGRR.
inline int ScreenAxisOfColour(long long Colour) {
  const long long colours[] = {0x7FFF00, 0xFF7F00, 0xFF007F}; // CUSTOM5, 6, 7
  for (int k = 0; k < 3; ++k)
    if (Colour == colours[k])
      return k;
  return -1;
}

struct ScreenDrawing_s {
  std::vector<epstexts::Text_s> Texts;
  std::vector<Segment_s> Segments;
};

inline ScreenDrawing_s ReadScreenLog(const std::string &Log) {
  ScreenDrawing_s out;
  std::istringstream in(Log);
  std::string font;
  double size = 0, x = 0, y = 0, width = 0;
  int axis = -1;
  bool inText = false;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "pen") {
      long long colour = 0, penWidth = 0;
      words >> colour >> penWidth;
      axis = ScreenAxisOfColour(colour);
      width = double(penWidth);
    } else if (kind == "font") {
      long long height = 0, weight = 0, italic = 0;
      words >> height >> weight >> italic;
      std::string face;
      std::getline(words >> std::ws, face);
      font.clear();
      for (const ScreenFace_s &f : ScreenFaces)
        if (face == f.Face && (weight >= 600) == f.Bold && !italic)
          font = f.Eps;
      size = double(std::llabs(height));
    } else if (kind == "move" || kind == "line") {
      double nx = 0, ny = 0;
      words >> nx >> ny;
      ny = -ny;
      if (kind == "line")
        out.Segments.push_back({x, y, nx, ny, axis, width});
      x = nx, y = ny;
      inText = false;
    } else if (kind == "text") {
      double tx = 0, ty = 0, escapement = 0;
      char c = ' ';
      words >> tx >> ty >> escapement >> c;
      ty = -ty;
      const double angle = escapement / 10;
      // A character goes on with the text before it when it follows it,
      // at most a character and a half on, on its base line or raised (an
      // exponent, in a smaller font).
      bool follows = false;
      if (inText && !out.Texts.empty()) {
        const epstexts::Text_s &t = out.Texts.back();
        const epstexts::Char_s &last = t.Chars.back();
        const double a = angle * M_PI / 180;
        const double along = (tx - last.X) * std::cos(a) + (ty - last.Y) * std::sin(a);
        const double across = -(tx - last.X) * std::sin(a) + (ty - last.Y) * std::cos(a);
        follows = last.Angle == angle && along > 0 && along <= 1.5 * t.Size &&
                  std::fabs(across) <= 0.6 * t.Size;
      }
      if (!follows) {
        epstexts::Text_s t;
        t.Font = font;
        t.Size = size;
        out.Texts.push_back(t);
      }
      out.Texts.back().Text += c;
      out.Texts.back().Chars.push_back({tx, ty, angle, c});
      inText = true;
    }
  }
  // The screen draws the axes before the data and again after them: a text
  // drawn again in its place is one text.
  std::vector<epstexts::Text_s> texts;
  for (const epstexts::Text_s &t : out.Texts)
    if (std::none_of(texts.begin(), texts.end(), [&](const epstexts::Text_s &Seen) {
          return Seen.Font == t.Font && Seen.Text == t.Text && Seen.Size == t.Size &&
                 Seen.Chars.front().X == t.Chars.front().X &&
                 Seen.Chars.front().Y == t.Chars.front().Y &&
                 Seen.Chars.front().Angle == t.Chars.front().Angle;
        }))
      texts.push_back(t);
  out.Texts = std::move(texts);
  return out;
}

// On the screen: the cube's views with the data, the box's faces and the
// orientation axis hidden, each axis' lines and each axis' labels in colours of their own.
// No label touches a label of another axis, and every label (its glyphs,
// those within 6 pixels of each other taken as one) has a line or tick of
// its axis within one and a half times its size and 3 pixels.
// ---- On the screen ---------------------------------------------------------

// The screen's picture of a 3D plot with its data, the box's faces and the
// orientation axis hidden, each axis' lines and each axis' labels in colours
// of their own: no label touches a label of another axis, and every label
// (its glyphs, those within 6 pixels of each other taken as one) has a line
// or tick of its axis within one and a half times its size and 3 pixels.
struct ScreenColor_s {
  const char *Name;
  int R, G, B;
};
inline const ScreenColor_s LabelColors[] = {{"CUSTOM3", 255, 127, 0}, {"CUSTOM4", 127, 255, 0},
                                     {"CUSTOM8", 255, 0, 127}};
inline const ScreenColor_s LineColors[] = {{"CUSTOM5", 0, 255, 127}, {"CUSTOM6", 0, 127, 255},
                                    {"CUSTOM7", 127, 0, 255}};

inline int ColorOf(const gdi::Surface &P, int X, int Y, const ScreenColor_s (&Colors)[3]) {
  const gdi::COLORREF c = P.Pixel(X, Y);
  for (int k = 0; k < 3; ++k)
    if (std::abs(int(gdi::GetRValue(c)) - Colors[k].R) <= 2 &&
        std::abs(int(gdi::GetGValue(c)) - Colors[k].G) <= 2 &&
        std::abs(int(gdi::GetBValue(c)) - Colors[k].B) <= 2)
      return k;
  return -1;
}

inline std::vector<std::string> ScreenMisplaced(const gdi::Surface &P) {
  std::vector<std::string> faults;
  const int w = P.Width(), h = P.Height();
  std::vector<int> label(size_t(w) * h), line(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      label[size_t(y) * w + x] = ColorOf(P, x, y, LabelColors);
      line[size_t(y) * w + x] = ColorOf(P, x, y, LineColors);
    }
  const auto at = [&](const std::vector<int> &V, int X, int Y) {
    return X < 0 || Y < 0 || X >= w || Y >= h ? -1 : V[size_t(Y) * w + X];
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = at(label, x, y);
      for (int dy = -1; k >= 0 && dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (const int j = at(label, x + dx, y + dy); j >= 0 && j != k) {
            faults.push_back("a label of axis " + std::to_string(k) + " touches one of axis " +
                             std::to_string(j) + " at " + std::to_string(x) + ", " +
                             std::to_string(y));
            return faults;
          }
    }
  // Each label's glyphs, and the distance of each pixel to its axis' lines.
  std::vector<int> blob(size_t(w) * h, -1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int k = at(label, x, y);
      if (k < 0 || blob[size_t(y) * w + x] >= 0)
        continue;
      int left = x, right = x, top = y, bottom = y;
      std::vector<std::pair<int, int>> pixels;
      std::deque<std::pair<int, int>> queue{{x, y}};
      blob[size_t(y) * w + x] = 1;
      while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        pixels.push_back({px, py});
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
        for (int dy = -6; dy <= 6; ++dy)
          for (int dx = -6; dx <= 6; ++dx)
            if (at(label, px + dx, py + dy) == k && blob[size_t(py + dy) * w + px + dx] < 0) {
              blob[size_t(py + dy) * w + px + dx] = 1;
              queue.push_back({px + dx, py + dy});
            }
      }
      const int size = std::min(right - left, bottom - top) + 1;
      const int reach = 3 * size / 2 + 3;
      bool near = false;
      for (const auto &[px, py] : pixels)
        for (int dy = -reach; !near && dy <= reach; ++dy)
          for (int dx = -reach; !near && dx <= reach; ++dx)
            near = at(line, px + dx, py + dy) == k;
      if (!near)
        faults.push_back("a label of axis " + std::to_string(k) + " at " + std::to_string(left) +
                         ".." + std::to_string(right) + ", " + std::to_string(top) + ".." +
                         std::to_string(bottom) + " has no line of its axis within " +
                         std::to_string(reach) + " pixels");
    }
  return faults;
}


// The macro lines of those pictures.
inline std::string ScreenStyleLines() {
  std::string style;
  const char *letters[] = {"X", "Y", "Z"};
  for (int k = 0; k < 3; ++k) {
    const std::string detail = std::string("$!THREEDAXIS ") + letters[k] + "DETAIL ";
    style += detail + "{AXISCOLOR = " + LineColors[k].Name + "}\n" + detail +
             "{TICKLABEL {COLOR = " + LabelColors[k].Name + "}}\n" + detail +
             "{GRIDLINES {SHOW = NO} MINORGRIDLINES {SHOW = NO}}\n";
  }
  return style + "$!FIELDLAYERS SHOWMESH = NO SHOWCONTOUR = NO SHOWVECTOR = NO SHOWSCATTER = NO "
                 "SHOWSHADE = NO SHOWBOUNDARY = NO\n$!GLOBALSTREAM SHOW = NO\n"
                 "$!GLOBALCONTOUR LEGEND {SHOW = NO}\n$!THREEDAXIS GRIDAREA {ISFILLED = NO}\n"
                 "$!THREEDAXIS FRAMEAXIS {SHOW = NO}\n";
}

} // namespace labelgeometry
