// EDIT of picked zones and XY mappings (see PickAttributeLayers.h).
// Attributes reach only the layers that are on in the frame and shown for
// the object; the layer groups' SHOW turns the object's layer on or off,
// asking for the frame's contour, vector or error-bar layer first.
#include "engine/interact/PickAttributeLayers.h"
#include "engine/base/ServiceCensus.h"

#include "engine/data/DataSet.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/macro/MacroKeywords.h"
#include "platform/os/NumberText.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Builds a complete set that acts on the current frame directly. Each layer hook sets the flag and
// returns the value just assigned, so it answers true when there is a frame and false when there
// is none. The single = in the lambdas is an assignment, not a test. InstallPickLayerHooks relies
// on this set having no empty member.
PickLayerHooks_s StandInLayerHooks() {
  PickLayerHooks_s h;
  h.SetContourLayer = [] { return CurFrame && (CurFrame->FieldLayers.ShowContour = true); };
  h.SetVectorLayer = [] { return CurFrame && (CurFrame->FieldLayers.ShowVector = true); };
  h.SetErrorBarLayer = [] { return CurFrame && (CurFrame->XYLayers.ShowErrorBars = true); };
  h.UpdateSidebarLayerBoxes = [] {};
  return h;
}

// The one hook set that the edits read and the installer replaces. As a function-local static it
// is built on first use, so it is ready even when called during another file's static
// initialisation.
PickLayerHooks_s &LayerHooks() {
  static PickLayerHooks_s hooks = StandInLayerHooks();
  return hooks;
}

constexpr int16_t MultiColor = 255;

int16_t ColorOf(const LayerEdit_s &E) {
  return int16_t(E.Value);
}

// DValue comes in percent and is stored as a fraction, e.g. 2.5 becomes 0.025.
double FractionOf(const LayerEdit_s &E) {
  return os::FromShownUnit(E.DValue, 100.0);
}

// The multi-colour value needs a valid contour variable (which the user
// may be asked to choose).
Boolean_t ColorApplies(const LayerEdit_s &E) {
  // The test short-circuits: an ordinary colour never reaches VerifyContourVariable, so the user
  // is not asked for a variable the edit does not need.
  return ColorOf(E) != MultiColor || VerifyContourVariable(true, true);
}

void SetSymbolShape(const LayerEdit_s &E, SymbolShape_s *Shape) {
  if (E.Attr == MacroOption_ASCIICHAR) {
    // For ASCIICHAR the Value is the address of a text, not a number. Its first character is kept,
    // and a null address gives an empty character string.
    const char *text = reinterpret_cast<const char *>(E.Value);
    Shape->IsASCII = true;
    Shape->AsciiChar[0] = text ? text[0] : '\0';
    Shape->AsciiChar[1] = '\0';
  } else {
    // A geometric shape has to clear the character mode as well, or the record would still be
    // marked as a character symbol.
    Shape->IsASCII = false;
    Shape->GeomShape = int32_t(E.Value);
  }
}

// ---- Zones ---------------------------------------------------------------------

// The layers of a zone that take attributes: on in the frame, shown for
// the zone.
struct ZoneLayers_s {
  Boolean_t Mesh, Contour, Vector, Scatter, Shade, Boundary;
};

// Returns a copy of the flags, so later changes to the zone do not alter which layers this edit
// reaches. A mesh that is on in the frame but off in the zone counts as not shown. CurFrame is
// used unchecked; EditPickedZone has tested it.
ZoneLayers_s ShownLayers(const FieldAttributes_s &Z) {
  const FieldLayers_s &f = CurFrame->FieldLayers;
  return {f.ShowMesh && Z.Mesh.Show,     f.ShowContour && Z.Contour.Show,
          f.ShowVector && Z.Vector.Show, f.ShowScatter && Z.Scatter.Show,
          f.ShowShade && Z.Shade.Show,   f.ShowBoundary && Z.Boundary.Show};
}

void EditZoneLines(const LayerEdit_s &E, FieldAttributes_s &Z, const ZoneLayers_s &L) {
  if (E.Attr == MacroOption_LINEPATTERN) {
    const int32_t p = int32_t(E.Value); // stored as given for zones
    if (L.Mesh)
      Z.Mesh.LinePattern = p;
    if (L.Contour)
      Z.Contour.LinePattern = p;
    if (L.Vector)
      Z.Vector.LinePattern = p;
  } else if (E.Attr == MacroOption_PATTERNLENGTH) {
    const double v = FractionOf(E);
    if (L.Mesh)
      Z.Mesh.PatternLength = v;
    if (L.Contour)
      Z.Contour.PatternLength = v;
    if (L.Vector)
      Z.Vector.PatternLength = v;
  } else if (E.Attr == MacroOption_LINETHICKNESS) {
    // Thickness also reaches scatter and boundary, which take neither pattern nor pattern length.
    // Shade takes none of the three line attributes.
    const double v = FractionOf(E);
    if (L.Mesh)
      Z.Mesh.LineThickness = v;
    if (L.Contour)
      Z.Contour.LineThickness = v;
    if (L.Vector)
      Z.Vector.LineThickness = v;
    if (L.Scatter)
      Z.Scatter.LineThickness = v;
    if (L.Boundary)
      Z.Boundary.LineThickness = v;
  }
}

void EditZoneColors(const LayerEdit_s &E, FieldAttributes_s &Z, const ZoneLayers_s &L) {
  const int16_t c = ColorOf(E);
  if (E.Attr == MacroOption_COLOR) {
    // Asked once ahead of the four layers that can be multi-coloured, so one zone leads to one
    // check at most, and a refusal leaves the zone as it was. A zone showing none of the four
    // skips the check.
    if ((L.Mesh || L.Contour || L.Vector || L.Scatter) && !ColorApplies(E))
      return;
    if (L.Mesh)
      Z.Mesh.Color = c;
    if (L.Contour)
      Z.Contour.Color = c;
    if (L.Vector)
      Z.Vector.Color = c;
    if (L.Scatter)
      Z.Scatter.Color = c;
    // The boundary takes plain colours only: with 255 the layers above change and the boundary
    // keeps its colour.
    if (L.Boundary && c != MultiColor)
      Z.Boundary.Color = c;
  } else if (E.Attr == MacroOption_FILLCOLOR) {
    // A fill colour also switches filling on, since a colour given to a hollow symbol would not
    // show. If the multi-colour value is turned down, neither field changes.
    if (L.Scatter && ColorApplies(E)) {
      Z.Scatter.FillColor = c;
      Z.Scatter.IsFilled = true;
    }
    if (L.Shade && c != MultiColor)
      Z.Shade.Color = c;
  }
}

// Expects the caller to have found the scatter layer shown; nothing in here tests it.
void EditZoneScatter(const LayerEdit_s &E, FieldAttributes_s &Z) {
  auto &s = Z.Scatter;
  switch (E.Attr) {
  case MacroOption_ASCIICHAR:
  case MacroOption_GEOMSHAPE:
    SetSymbolShape(E, &s.SymbolShape);
    break;
  case MacroOption_SIZE:
    s.FrameSize = FractionOf(E);
    // A size given by hand replaces sizing by variable, so that mode has to go off with it.
    s.SizeByVariable = false;
    break;
  case MacroOption_SHOWBORDER:
    // A filled symbol loses its border by giving the outline the fill's colour. The old outline
    // colour is not kept, so a request to show the border has nothing to restore and changes
    // nothing. A hollow symbol is left alone, as its outline is its whole picture.
    if (!E.Value && s.IsFilled)
      s.Color = s.FillColor;
    break;
  case MacroOption_ISTRANSPARENT:
    s.IsFilled = false;
    break;
  default:
    break;
  }
}

// CONTOUR or VECTOR SHOW: the frame's layer is asked for before a zone
// turns it on; once the user refused, no other zone of this edit asks.
void ShowZoneLayerAsking(const LayerEdit_s &E, Boolean_t *ZoneShow, Boolean_t *FrameLayer,
                         const std::function<Boolean_t()> &AskForLayer) {
  // Turning a layer off never asks. Turning it on asks when the frame's layer is off, and
  // FrameLayer is read again further down because the hook may have changed it.
  const Boolean_t on = E.Value != 0;
  if (on && !*FrameLayer) {
    // The flag behind LayerRefused outlives this call. With three zones picked and a refusal at
    // the first, the other two return here without a question and keep their show flags.
    if (*E.LayerRefused)
      return;
    if (!AskForLayer()) {
      *E.LayerRefused = true;
      return;
    }
  }
  *ZoneShow = on;
  // After a hook has turned the frame's layer on, the two flags agree and no update is needed.
  // They differ, for example, when a zone's layer goes off while the frame's stays on.
  if (*FrameLayer != on)
    PickLayerHooks().UpdateSidebarLayerBoxes();
}

// The I, J or K end face of an ordered zone nearest to its point; the
// least distance to a range end wins, ties going to K, then J, then I.
void NearestEndFace(int32_t Zone, int32_t Point, int32_t *Direction, int32_t *FaceBit) {
  int32_t max[3] = {1, 1, 1};
  GetZoneIndicies(CurFrame->DataSet, Zone, &max[0], &max[1], &max[2]);
  const int32_t index[3] = {Point % max[0], (Point / max[0]) % max[1],
                            Point / (max[0] * std::max(max[1], 1))};
  int32_t best = -1;
  for (int32_t d = 2; d >= 0; --d) {
    if (max[d] <= 1)
      continue;
    const int32_t toMin = index[d], toMax = max[d] - 1 - index[d];
    const int32_t distance = std::min(toMin, toMax);
    if (best < 0 || distance < best) {
      best = distance;
      *Direction = d;
      *FaceBit = toMin <= toMax ? 1 : 2; // MIN 1, MAX 2
    }
  }
}

void EditSubBoundary(const LayerEdit_s &E, FieldAttributes_s &Z, int32_t Zone, int32_t Point) {
  auto &b = Z.Boundary;
  int32_t *faces[3] = {&b.IBoundary, &b.JBoundary, &b.KBoundary};
  // A picked point is required even for SubBoundary_All, because this test comes before the choice
  // of action.
  if (GetZoneType(CurFrame->DataSet, Zone) != ZoneType_Ordered || Point < 0)
    return;
  if (E.Value == SubBoundary_All) {
    for (int32_t *f : faces)
      *f = 3; // BOTH
    return;
  }
  // The -1 survives when NearestEndFace finds no dimension longer than 1, and the edit then stops
  // before indexing faces.
  int32_t direction = -1, bit = 0;
  NearestEndFace(Zone, Point, &direction, &bit);
  if (direction < 0)
    return;
  // AddOnly clears the three directions and then goes on to the same OR as Add, leaving just the
  // picked face.
  if (E.Value == SubBoundary_AddOnly)
    for (int32_t *f : faces)
      *f = 0;
  // Each direction holds two bits, MIN 1 and MAX 2. Removing MAX from a direction that shows both
  // turns 3 into 1.
  if (E.Value == SubBoundary_Remove)
    *faces[direction] &= ~bit;
  else
    *faces[direction] |= bit;
}

// Group settings change whether or not the layer is shown at present; otherwise a hidden layer
// could not be switched on. A Sub other than SHOW is taken as the layer's second setting, such as
// its type or its fill.
void EditZoneGroup(const LayerEdit_s &E, FieldAttributes_s &Z, int32_t Zone, int32_t Point) {
  FieldLayers_s &f = CurFrame->FieldLayers;
  const int32_t v = int32_t(E.Value);
  const Boolean_t show = E.Sub == MacroOption_SHOW;
  switch (E.Attr) {
  case MacroOption_MESH:
    (show ? void(Z.Mesh.Show = v != 0) : void(Z.Mesh.MeshType = v));
    break;
  case MacroOption_CONTOUR:
    if (show)
      ShowZoneLayerAsking(E, &Z.Contour.Show, &f.ShowContour, PickLayerHooks().SetContourLayer);
    else
      Z.Contour.ContourType = v;
    break;
  case MacroOption_VECTOR:
    if (show)
      ShowZoneLayerAsking(E, &Z.Vector.Show, &f.ShowVector, PickLayerHooks().SetVectorLayer);
    else
      Z.Vector.VectorType = v;
    break;
  case MacroOption_SCATTER:
    (show ? void(Z.Scatter.Show = v != 0) : void(Z.Scatter.IsFilled = v != 0));
    break;
  case MacroOption_SHADE:
    (show ? void(Z.Shade.Show = v != 0) : void(Z.Shade.ShadeType = v));
    break;
  case MacroOption_BOUNDARY:
    if (show)
      Z.Boundary.Show = v != 0;
    else
      EditSubBoundary(E, Z, Zone, Point);
    break;
  default:
    break;
  }
}

// Has to name the same attributes as the switch in EditZoneGroup. One missing here would take the
// plain-attribute path and change nothing.
Boolean_t IsZoneGroup(int32_t Attr) {
  return Attr == MacroOption_MESH || Attr == MacroOption_CONTOUR || Attr == MacroOption_VECTOR ||
         Attr == MacroOption_SCATTER || Attr == MacroOption_SHADE || Attr == MacroOption_BOUNDARY;
}

// ---- XY mappings -------------------------------------------------------------------

struct MapLayers_s {
  Boolean_t Lines, Symbols, Bars, ErrorBars;
};

MapLayers_s ShownLayers(const XYMapAttributes_s &M) {
  const XYLayers_s &x = CurFrame->XYLayers;
  return {x.ShowLines && M.Lines.Show, x.ShowSymbols && M.Symbols.Show,
          x.ShowBarCharts && M.BarCharts.Show, x.ShowErrorBars && M.ErrorBars.Show};
}

// Set applied to each layer of the map that is shown (lines, symbols, bars
// and error bars share their colour and line thickness).
template <class Fn>
void ForEachShownLayer(XYMapAttributes_s &M, const MapLayers_s &L, Fn &&Set) {
  // The callable receives its layer as auto &, so the four members need not share a type, just the
  // field it sets.
  if (L.Lines)
    Set(M.Lines);
  if (L.Symbols)
    Set(M.Symbols);
  if (L.Bars)
    Set(M.BarCharts);
  if (L.ErrorBars)
    Set(M.ErrorBars);
}

void EditMapAttribute(const LayerEdit_s &E, XYMapAttributes_s &M, const MapLayers_s &L) {
  const int16_t c = ColorOf(E);
  const double v = FractionOf(E);
  switch (E.Attr) {
  case MacroOption_LINEPATTERN:
    if (L.Lines)
      M.Lines.LinePattern = int32_t(E.Value);
    break;
  case MacroOption_PATTERNLENGTH:
    if (L.Lines)
      M.Lines.PatternLength = v;
    break;
  case MacroOption_COLOR:
    ForEachShownLayer(M, L, [c](auto &layer) { layer.Color = c; });
    break;
  case MacroOption_FILLCOLOR:
    if (L.Symbols)
      M.Symbols.FillColor = c, M.Symbols.IsFilled = true;
    if (L.Bars)
      M.BarCharts.FillColor = c, M.BarCharts.IsFilled = true;
    break;
  case MacroOption_LINETHICKNESS:
    ForEachShownLayer(M, L, [v](auto &layer) { layer.LineThickness = v; });
    break;
  case MacroOption_ASCIICHAR:
  case MacroOption_GEOMSHAPE:
    if (L.Symbols)
      SetSymbolShape(E, &M.Symbols.SymbolShape);
    break;
  case MacroOption_SIZE:
    if (L.Symbols)
      M.Symbols.Size = v;
    break;
  case MacroOption_SHOWBORDER:
    // Showing the border has nothing to undo, as in EditZoneScatter; hiding it gives filled
    // symbols and bars an outline in their fill colour.
    if (E.Value)
      break;
    if (L.Symbols && M.Symbols.IsFilled)
      M.Symbols.Color = M.Symbols.FillColor;
    if (L.Bars && M.BarCharts.IsFilled)
      M.BarCharts.Color = M.BarCharts.FillColor;
    break;
  case MacroOption_ISTRANSPARENT:
    if (L.Symbols)
      M.Symbols.IsFilled = false;
    if (L.Bars)
      M.BarCharts.IsFilled = false;
    break;
  default:
    break;
  }
}

void EditMapGroup(const LayerEdit_s &E, XYMapAttributes_s &M) {
  const int32_t v = int32_t(E.Value);
  const Boolean_t show = E.Sub == MacroOption_SHOW;
  switch (E.Attr) {
  case MacroOption_LINES:
    // The line form, like the error-bar type below, is taken only while the mapping's own layer is
    // on. The fills of symbols and bars are set regardless.
    if (show)
      M.Lines.Show = v != 0;
    else if (E.Sub == MacroOption_FORM && M.Lines.Show)
      M.Lines.Form = v;
    break;
  case MacroOption_SYMBOLS:
    (show ? void(M.Symbols.Show = v != 0) : void(M.Symbols.IsFilled = v != 0));
    break;
  case MacroOption_BARCHARTS:
    (show ? void(M.BarCharts.Show = v != 0) : void(M.BarCharts.IsFilled = v != 0));
    break;
  case MacroOption_ERRORBARS:
    // Uses the zones' routine with the mapping's flag and the frame's XY layer, so the same asking
    // and refusal rules hold.
    if (show)
      ShowZoneLayerAsking(E, &M.ErrorBars.Show, &CurFrame->XYLayers.ShowErrorBars,
                          PickLayerHooks().SetErrorBarLayer);
    else if (M.ErrorBars.Show)
      M.ErrorBars.BarType = v;
    break;
  default:
    break;
  }
}

Boolean_t IsMapGroup(int32_t Attr) {
  return Attr == MacroOption_LINES || Attr == MacroOption_SYMBOLS ||
         Attr == MacroOption_BARCHARTS || Attr == MacroOption_ERRORBARS;
}

} // namespace

void EditPickedZone(const LayerEdit_s &E, int32_t Zone, int32_t Point) {
  // The index must be in range and its slot must hold a record. The helpers above depend on this
  // check and use CurFrame without testing it again.
  if (!CurFrame || Zone < 0 || size_t(Zone) >= CurFrame->FieldAttributes.size() ||
      !CurFrame->FieldAttributes[size_t(Zone)])
    return;
  FieldAttributes_s &z = *CurFrame->FieldAttributes[size_t(Zone)];
  if (IsZoneGroup(E.Attr)) {
    EditZoneGroup(E, z, Zone, Point);
    return;
  }
  // The steps below respond to separate attributes, so one request takes effect in at most one of
  // them.
  const ZoneLayers_s layers = ShownLayers(z);
  EditZoneLines(E, z, layers);
  EditZoneColors(E, z, layers);
  if (E.Attr == MacroOption_ARROWHEADSTYLE && layers.Vector)
    z.Vector.ArrowheadStyle = int32_t(E.Value);
  if (layers.Scatter)
    EditZoneScatter(E, z);
}

void EditPickedXYMap(const LayerEdit_s &E, int32_t Map) {
  // The index must lie below both the mapping count and the size of the vector, since the two are
  // held separately.
  if (!CurFrame || Map < 0 || Map >= CurFrame->NumXYMaps ||
      size_t(Map) >= CurFrame->XYMapAttributes.size() || !CurFrame->XYMapAttributes[size_t(Map)])
    return;
  XYMapAttributes_s &m = *CurFrame->XYMapAttributes[size_t(Map)];
  if (IsMapGroup(E.Attr))
    EditMapGroup(E, m);
  else
    EditMapAttribute(E, m, ShownLayers(m));
}

PickLayerHooks_s InstallPickLayerHooks(PickLayerHooks_s Hooks) {
  // The old set is moved out and handed back, so a caller can install it again later.
  PickLayerHooks_s previous = std::move(LayerHooks());
  PickLayerHooks_s filled = StandInLayerHooks();
  if (Hooks.SetContourLayer)
    filled.SetContourLayer = std::move(Hooks.SetContourLayer);
  if (Hooks.SetVectorLayer)
    filled.SetVectorLayer = std::move(Hooks.SetVectorLayer);
  if (Hooks.SetErrorBarLayer)
    filled.SetErrorBarLayer = std::move(Hooks.SetErrorBarLayer);
  if (Hooks.UpdateSidebarLayerBoxes)
    filled.UpdateSidebarLayerBoxes = std::move(Hooks.UpdateSidebarLayerBoxes);
  // A hook must not install another set while it is running: ShowZoneLayerAsking calls it through
  // a reference into this very set.
  LayerHooks() = std::move(filled);
  return previous;
}

void ResetPickLayerHooks() {
  LayerHooks() = StandInLayerHooks();
}

// Returns a reference to the live set, not a copy, so a later install shows through it.
const PickLayerHooks_s &PickLayerHooks() {
  return LayerHooks();
}

// Every member of PickLayerHooks_s, for the census of the start.
ZYN_SERVICE_TABLE(PickLayerHooks_s, LayerHooks(), StandInLayerHooks(), SetContourLayer,
                  SetVectorLayer, SetErrorBarLayer, UpdateSidebarLayerBoxes)
