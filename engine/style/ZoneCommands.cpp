// FIELD: the plot style of zones, one attribute applied to every zone of a
// set, each zone having its own style record in the current frame.
#include "engine/base/ErrorReport.h"
#include "engine/data/DataSet.h"
#include "engine/frame/FrameStack.h"
#include "engine/frame/Redraw.h"
#include "engine/macro/CommandExecution.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"
#include "engine/templates/FrameTemplates.h"

namespace {

// Applies one FIELD style command to the zones of the current frame. SetFieldStyleValue makes sure
// the style records exist, offers once to turn on a hidden layer, and then passes each chosen zone
// to SetZoneAttribute, which hands the rest of the command path to the handler of one attribute
// group. Settings tied to I, J or K first ask ExtentOf for the size of the zone, and a direction
// the zone lacks ends as a duplicate so that the loop goes on to the next zone.
// OfferLayerActivation also serves the XY-map commands and turns a layer on through a nested
// SetValue call.
struct ZoneExtent {
  int32_t IMax = 1, JMax = 1, KMax = 1;
  Boolean_t Ordered = true;
};

// A zone that is not enabled, or a frame without a data set, keeps the default extent of 1 x 1 x
// 1. DirectionApplies then denies I, J and K, and SetIJKMode leaves the zone alone, so neither
// needs a test of its own for a missing zone.
ZoneExtent ExtentOf(int32_t Zone) {
  ZoneExtent extent;
  const DataSet_s *data = CurFrame->DataSet;
  if (data && IsZoneEnabled(data, Zone)) {
    GetZoneIndicies(data, Zone, &extent.IMax, &extent.JMax, &extent.KMax);
    extent.Ordered = GetZoneType(data, Zone) == ZoneType_Ordered;
  }
  return extent;
}

// Whether an IJK direction (I, J or K keyword) of a zone can be set.
Boolean_t DirectionApplies(const ZoneExtent &Extent, int32_t Direction) {
  switch (Direction) {
  case MacroOption_I:
    return Extent.IMax > 1;
  case MacroOption_J:
    return Extent.Ordered && Extent.JMax > 1;
  case MacroOption_K:
    return Extent.Ordered && Extent.KMax > 1;
  default:
    return true;
  }
}

SetValueReturnCode_e SetIJKSkip(int32_t Skip[3], int32_t Zone, const CommandPath &Path) {
  // The range test relies on the I, J and K keywords having consecutive numbers in that order.
  if (Path.Word() < MacroOption_I || Path.Word() > MacroOption_K)
    return RefuseOption(Path);
  if (!DirectionApplies(ExtentOf(Zone), Path.Word())) {
    // Not kept for a zone without that direction, but refused beyond the
    // range as for any other zone.
    int32_t kept[3] = {Skip[0], Skip[1], Skip[2]};
    const SetValueReturnCode_e result =
        AssignIJKSkip(Path.Field(), Path.I(), Path.Op(), kept, Path.Word());
    // A value within the range is reported as a duplicate, since only the scratch copy took it and
    // the zone must not count as changed.
    return result == SetValue_Ok ? SetValue_DuplicateValue : result;
  }
  return AssignIJKSkip(Path.Field(), Path.I(), Path.Op(), Skip, Path.Word());
}

// Shared by mesh, contour and vector, which pass the addresses of their own four line fields. They
// call it from their default case, so it also refuses the words that neither they nor it know.
SetValueReturnCode_e SetLine(int16_t *Color, int32_t *Pattern, double *PatternLength,
                             double *Thickness, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_COLOR:
    return SetColor(Color, Path, true);
  case MacroOption_LINEPATTERN:
    return SetWord(Pattern, Path);
  case MacroOption_PATTERNLENGTH:
    return SetReal(PatternLength, Path, PatternRange());
  case MacroOption_LINETHICKNESS:
    return SetReal(Thickness, Path, ThicknessRange());
  default:
    return RefuseOption(Path);
  }
}

// SHOW and MESHTYPE are the only words particular to the mesh; the others are tried as line
// attributes.
SetValueReturnCode_e SetMesh(FieldAttributes_s &Style, const CommandPath &Path) {
  auto &mesh = Style.Mesh;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&mesh.Show, Path);
  case MacroOption_MESHTYPE:
    return SetWord(&mesh.MeshType, Path);
  default:
    return SetLine(&mesh.Color, &mesh.LinePattern, &mesh.PatternLength, &mesh.LineThickness, Path);
  }
}

SetValueReturnCode_e SetContour(FieldAttributes_s &Style, const CommandPath &Path) {
  auto &contour = Style.Contour;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&contour.Show, Path);
  case MacroOption_CONTOURTYPE:
    return SetWord(&contour.ContourType, Path);
  // Translucency is stored by keyword, not as a number with a range, so it goes through SetWord.
  case MacroOption_FLOODTRANSLUCENCY:
    return SetWord(&contour.FloodTranslucency, Path);
  default:
    return SetLine(&contour.Color, &contour.LinePattern, &contour.PatternLength,
                   &contour.LineThickness, Path);
  }
}

// Zone is needed for IJKSKIP alone, where the zone's extents decide whether the skip is kept.
SetValueReturnCode_e SetVector(FieldAttributes_s &Style, int32_t Zone, const CommandPath &Path) {
  auto &vector = Style.Vector;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&vector.Show, Path);
  case MacroOption_VECTORTYPE:
    return SetWord(&vector.VectorType, Path);
  case MacroOption_ARROWHEADSTYLE:
    return SetWord(&vector.ArrowheadStyle, Path);
  case MacroOption_ISTANGENT: {
    const SetValueReturnCode_e result = SetFlag(&vector.IsTangent, Path);
    // Changing between tangent and other vectors makes both the 3D sorting and the 3D vector
    // scratch data stale, so both are flagged. An equal or refused value leaves the flags alone
    // and avoids the extra work.
    if (result == SetValue_Ok)
      CurFrame->Marks.ThreeDSortNeeded = CurFrame->Marks.ThreeDVectorScratchNeeded = true;
    return result;
  }
  case MacroOption_IJKSKIP:
    return SetIJKSkip(vector.IJKSkip, Zone, Path.Next());
  default:
    return SetLine(&vector.Color, &vector.LinePattern, &vector.PatternLength, &vector.LineThickness,
                   Path);
  }
}

SetValueReturnCode_e SetScatter(FieldAttributes_s &Style, int32_t Zone, const CommandPath &Path) {
  auto &scatter = Style.Scatter;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&scatter.Show, Path);
  case MacroOption_COLOR:
    return SetColor(&scatter.Color, Path, true);
  case MacroOption_FILLCOLOR:
    return SetColor(&scatter.FillColor, Path, true);
  case MacroOption_LINETHICKNESS:
    return SetReal(&scatter.LineThickness, Path, ThicknessRange());
  case MacroOption_ISFILLED:
    return SetFlag(&scatter.IsFilled, Path);
  case MacroOption_SYMBOLSHAPE:
    return SetSymbolShape(&scatter.SymbolShape, Path.Next());
  case MacroOption_SIZEBYVARIABLE:
    // The sizing variable belongs to the frame, not to the zone, so it has to be defined before
    // sizing by variable can be turned on for a zone. Turning it off is accepted without one.
    if (Path.I() && CurFrame->GlobalScatter.Var < 0)
      return RefuseWith(SetValue_ContextError, "Cannot size scatter symbols by variable.  "
                                               "Scatter sizing variable is undefined.");
    return SetFlag(&scatter.SizeByVariable, Path);
  case MacroOption_FRAMESIZE:
    // FRAMESIZE takes the limits of a frame length and is stored apart from SizeByVariable, so
    // setting one does not alter the other.
    return SetReal(&scatter.FrameSize, Path, FramePercentRange());
  case MacroOption_IJKSKIP:
    return SetIJKSkip(scatter.IJKSkip, Zone, Path.Next());
  default:
    return RefuseOption(Path);
  }
}

// Shading has no line attributes, so its colour is set here and a word such as LINEPATTERN is
// refused.
SetValueReturnCode_e SetShade(FieldAttributes_s &Style, const CommandPath &Path) {
  auto &shade = Style.Shade;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&shade.Show, Path);
  case MacroOption_COLOR:
    return SetColor(&shade.Color, Path, false);
  case MacroOption_SHADETYPE:
    return SetWord(&shade.ShadeType, Path);
  case MacroOption_TRANSLUCENCY:
    return SetWord(&shade.Translucency, Path);
  default:
    return RefuseOption(Path);
  }
}

// Colour and thickness are handled here and not through SetLine, so LINEPATTERN and PATTERNLENGTH
// are refused for boundaries. The I, J and K boundary choices are stored without looking at the
// zone's extents, unlike the skips and the IJK ranges.
SetValueReturnCode_e SetBoundary(FieldAttributes_s &Style, const CommandPath &Path) {
  auto &boundary = Style.Boundary;
  switch (Path.Word()) {
  case MacroOption_SHOW:
    return SetFlag(&boundary.Show, Path);
  case MacroOption_COLOR:
    return SetColor(&boundary.Color, Path, false);
  case MacroOption_LINETHICKNESS:
    return SetReal(&boundary.LineThickness, Path, ThicknessRange());
  case MacroOption_IBOUNDARY:
    return SetWord(&boundary.IBoundary, Path);
  case MacroOption_JBOUNDARY:
    return SetWord(&boundary.JBoundary, Path);
  case MacroOption_KBOUNDARY:
    return SetWord(&boundary.KBoundary, Path);
  default:
    return RefuseOption(Path);
  }
}

SetValueReturnCode_e SetIJKMode(FieldAttributes_s &Style, int32_t Zone, const CommandPath &Path) {
  const ZoneExtent extent = ExtentOf(Zone);
  // IJK mode needs a volume: an ordered zone with more than one point in all three directions. A
  // zone of 10 x 20 x 1 is passed over as a duplicate, and this happens before the word is looked
  // at, so even an unknown word is not refused for such a zone.
  if (!extent.Ordered || extent.IMax == 1 || extent.JMax == 1 || extent.KMax == 1)
    return SetValue_DuplicateValue;
  IJKMode_s &mode = Style.IJKMode;
  SetValueReturnCode_e result;
  switch (Path.Word()) {
  case MacroOption_CELLTYPE:
    result = SetWord(&mode.CellType, Path);
    break;
  case MacroOption_PLANES:
    result = SetWord(&mode.Planes, Path);
    break;
  case MacroOption_IRANGE:
  case MacroOption_JRANGE:
  case MacroOption_KRANGE: {
    IndexRange_t *range = Path.Word() == MacroOption_IRANGE   ? &mode.IRange
                          : Path.Word() == MacroOption_JRANGE ? &mode.JRange
                                                              : &mode.KRange;
    // The path goes one word deeper to the bound, and only MIN, MAX and SKIP reach
    // AssignIndexRange.
    const CommandPath bound = Path.Next();
    if (bound.Word() != MacroOption_MIN && bound.Word() != MacroOption_MAX &&
        bound.Word() != MacroOption_SKIP)
      return RefuseOption(bound);
    result = AssignIndexRange(bound.Field(), bound.I(), bound.Op(), range, bound.Word());
    break;
  }
  default:
    return RefuseOption(Path);
  }
  // Cell type, planes and ranges change which cells are drawn, so the 3D sort has to be redone,
  // but only after a real change.
  if (result == SetValue_Ok)
    CurFrame->Marks.ThreeDSortNeeded = true;
  return result;
}

// Vector, scatter and IJK mode also get the zone number because they look up its extents; the
// other groups need only the style record.
SetValueReturnCode_e SetZoneAttribute(FieldAttributes_s &Style, int32_t Zone,
                                      const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_MESH:
    return SetMesh(Style, Path.Next());
  case MacroOption_CONTOUR:
    return SetContour(Style, Path.Next());
  case MacroOption_VECTOR:
    return SetVector(Style, Zone, Path.Next());
  case MacroOption_SCATTER:
    return SetScatter(Style, Zone, Path.Next());
  case MacroOption_SHADE:
    return SetShade(Style, Path.Next());
  case MacroOption_BOUNDARY:
    return SetBoundary(Style, Path.Next());
  case MacroOption_IJKMODE:
    return SetIJKMode(Style, Zone, Path.Next());
  case MacroOption_GROUP:
    // Groups are shown as 1 to 32700 and stored one lower, so group 1 is stored as 0 and the
    // largest as 32699, which still fits in 16 bits.
    return SetShort(&Style.Group, Path, ShortRange(1, 32700, 1));
  default:
    return RefuseOption(Path);
  }
}

// Links an attribute group to its field layer: the keyword that turns the layer on, the name used
// in the question, and the member that tells whether it is on already.
struct LayerOffer {
  int32_t Layer;
  int32_t Keyword;
  const char *Name;
  Boolean_t FieldLayers_s::*Flag;
};

// IJKMODE and GROUP are not in the table, so they give null and lead to no offer.
const LayerOffer *FieldLayerOf(int32_t Layer) {
  static const LayerOffer offers[] = {
      {MacroOption_MESH, MacroOption_SHOWMESH, "Mesh", &FieldLayers_s::ShowMesh},
      {MacroOption_CONTOUR, MacroOption_SHOWCONTOUR, "Contour", &FieldLayers_s::ShowContour},
      {MacroOption_VECTOR, MacroOption_SHOWVECTOR, "Vector", &FieldLayers_s::ShowVector},
      {MacroOption_SCATTER, MacroOption_SHOWSCATTER, "Scatter", &FieldLayers_s::ShowScatter},
      {MacroOption_SHADE, MacroOption_SHOWSHADE, "Shade", &FieldLayers_s::ShowShade},
      {MacroOption_BOUNDARY, MacroOption_SHOWBOUNDARY, "Boundary", &FieldLayers_s::ShowBoundary}};
  for (const LayerOffer &offer : offers)
    if (offer.Layer == Layer)
      return &offer;
  return nullptr;
}

} // namespace

void OfferLayerActivation(Boolean_t Value, int32_t Major, int32_t Keyword, const char *Name,
                          Boolean_t LayerShown) {
  // No question is put while a restricted file is processed or in batch mode, nor when the
  // attribute is being turned off or the layer is already on.
  if (ProcessingRestrictedFile || BatchModeFlag || !Value || LayerShown)
    return;
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  if (!hooks.AskYesNo(std::string("The ") + Name + " layer is not active.  Activate?"))
    return;
  // The vector layer cannot be turned on until its variables are verified. The test compares the
  // display name, so the name in the layer table and the one here must stay the same.
  if (std::string(Name) == "Vector" && !VerifyVectorVariables())
    return;
  // Declining the offer skips only this call; the zone or map attribute is still set by the
  // caller.
  SetValue(0, 0.0, 1, AssignOp_Equals, Major, Keyword, -1, -1, -1, -1, true);
  hooks.Refresh(Refresh_SidebarFrameControls);
}

SetValueReturnCode_e SetFieldStyleValue(const SetValueCall_s &Call) {
  if (!RequireAttachedDataSet(true))
    return SetValue_NoAttachedDataSet;
  // Style records are built on first use, and the second test catches a build that left none.
  if (CurFrame->FieldAttributes.empty())
    GetStyleCommandHooks().BuildZoneStyles(CurFrame);
  if (CurFrame->FieldAttributes.empty())
    return SetValue_OutOfMemory;
  const CommandPath attribute = {Call, 2};
  // Refused once for the whole command, before a layer offer or a zone record is touched.
  if (attribute.Word() == MacroOption_IJKMODE && CurFrame == ConfigFrameTemplate) {
    RefuseInConfigFile("assign IJKMode");
    return SetValue_NotAllowedInConfigFile;
  }
  if (attribute.Next().Word() == MacroOption_SHOW)
    if (const LayerOffer *offer = FieldLayerOf(attribute.Word()))
      OfferLayerActivation(Boolean_t(Call.IValue != 0), MacroOption_FIELDLAYERS, offer->Keyword,
                           offer->Name, CurFrame->FieldLayers.*(offer->Flag));
  const Set_s *given = reinterpret_cast<const Set_s *>(Call.P[1]);
  // An empty set differs from a null one: it selects nothing and ends here, while a null set
  // stands for the enabled zones of the data set.
  if (given && IsEmpty(given))
    return SetValue_DuplicateValue;
  const DataSet_s *data = CurFrame->DataSet;
  const Boolean_t inTemplate = CurFrame == ConfigFrameTemplate;
  Boolean_t changed = false;
  for (int32_t zone = 0; zone < int32_t(CurFrame->FieldAttributes.size()); zone++) {
    if (given ? !InSet(given, zone) : !(data && IsZoneEnabled(data, zone)))
      continue;
    // Reached only for members of a given set, as the test above already drops disabled zones when
    // there is none. The configuration template is exempt, so its records can be styled for zones
    // that no data set holds.
    if (!inTemplate && !(data && IsZoneEnabled(data, zone))) {
      changed = true;
      continue;
    }
    // A record is made only when a command first reaches its zone, so the handlers can take it by
    // reference without a null test.
    if (!CurFrame->FieldAttributes[zone])
      CurFrame->FieldAttributes[zone] = std::make_unique<FieldAttributes_s>();
    const SetValueReturnCode_e result =
        SetZoneAttribute(*CurFrame->FieldAttributes[zone], zone, attribute);
    // Zones styled before the failing one keep their new values.
    if (result >= SetValue_InvalidCommand)
      return result;
    changed = changed || result == SetValue_Ok;
  }
  // Zones of the set beyond the data set are skipped, and count as changed.
  if (given && GetPrevMember(given, BAD_SET_VALUE) >= int32_t(CurFrame->FieldAttributes.size()))
    changed = true;
  return changed ? SetValue_Ok : SetValue_DuplicateValue;
}
