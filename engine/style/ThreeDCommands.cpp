// GLOBALTHREED: the 3D view settings of the current frame. Changes that
// alter the 3D picture set the frame's 3D marks or go to the 3D view.
#include "engine/macro/MacroKeywords.h"
#include "engine/style/StyleCommandSupport.h"
#include "engine/style/StyleCommands.h"

#include <cmath>

namespace {

constexpr double FullTurn = 6.283185307179586;

void MarkThreeDPicture() {
  FrameChangeMarks_s &marks = CurFrame->Marks;
  marks.ThreeDScratchNeeded = marks.ThreeDExtentsNeeded = marks.ThreeDVectorScratchNeeded = true;
}

// An angle beyond one full turn either way is brought back by whole turns
// to within one: an angle kept is one the setter keeps as it is, so that a
// layout read back holds the angle it was written with.
double WrapAngle(double Angle) {
  while (Angle > FullTurn)
    Angle -= FullTurn;
  while (Angle < -FullTurn)
    Angle += FullTurn;
  return Angle;
}

// A turned, rescaled or newly projected view moves its axes to the edges
// the box shows now and sets their ticks, on every road that sets these
// values (macro, dialog, add-on); a layout or stylesheet being read holds
// the edges and ticks that go with its view.
void FollowViewChange() {
  if (!ReadingRestrictedFile())
    GetStyleCommandHooks().ThreeDViewChanged();
}

SetValueReturnCode_e SetViewAngle(double *Angle, const CommandPath &Path) {
  const SetValueReturnCode_e result = SetReal(Angle, Path, DegreesRange(-1440, 1440));
  if (result == SetValue_Ok) {
    *Angle = WrapAngle(*Angle);
    MarkThreeDPicture();
    FollowViewChange();
  }
  return result;
}

// A direction typed or given by a macro is made a unit vector once its Z
// is set; a layout or stylesheet holds the unit vector as it was, which a
// second division by its length would move in the last digits.
SetValueReturnCode_e SetLightSource(XYZ_s *Direction, const CommandPath &Path) {
  const SetValueReturnCode_e result = SetXYZ(Direction, Path, AnyValueRange());
  if (Path.Word() == MacroOption_Z && !ReadingRestrictedFile()) {
    const double length = std::sqrt(Direction->X * Direction->X + Direction->Y * Direction->Y +
                                    Direction->Z * Direction->Z);
    if (length > 0) {
      Direction->X /= length;
      Direction->Y /= length;
      Direction->Z /= length;
    }
  }
  return result;
}

SetValueReturnCode_e SetRotateOrigin(GlobalThreeD_s *View, const CommandPath &Path) {
  XYZ_s origin = View->RotateOrigin;
  const SetValueReturnCode_e result = SetXYZ(&origin, Path, AnyValueRange());
  if (result != SetValue_Ok)
    return result;
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  // The axis mode due for new axis variables is settled first, so that the
  // first drawing keeps the origin given; a layout or stylesheet has
  // written the axes and view that follow it, which settling would reset
  // (the box ranges and a fresh tick spacing).
  if (!ReadingRestrictedFile())
    hooks.SettleThreeDAxisMode();
  if (!hooks.SetRotationOrigin(origin))
    return RefuseWith(SetValue_ContextError,
                      "Change of Origin puts view outside of allowed range.");
  return SetValue_Ok;
}

SetValueReturnCode_e SetEyeDistance(GlobalThreeD_s *View, const CommandPath &Path) {
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  if (!ReadingRestrictedFile())
    hooks.SettleThreeDAxisMode();
  // The factor the screen distance keeps is the one before the change.
  const double factor = hooks.PerspectiveFactor();
  const SetValueReturnCode_e result = SetReal(&View->EyeDistance, Path, PositiveValueRange());
  if (result == SetValue_Ok && View->DrawInPerspective)
    MarkThreeDPicture();
  if (View->PreserveScreenDistance)
    View->ScreenDistanceRatio = factor / View->EyeDistance;
  if (result == SetValue_Ok && View->DrawInPerspective)
    FollowViewChange();
  return result;
}

SetValueReturnCode_e SetSortMark(SetValueReturnCode_e Result) {
  if (Result == SetValue_Ok)
    CurFrame->Marks.ThreeDSortNeeded = true;
  return Result;
}

SetValueReturnCode_e SetSliceValue(GlobalThreeD_s *View, const CommandPath &Path) {
  switch (Path.Word()) {
  case MacroOption_ORIGIN:
    return SetXYZ(&View->Slice.Origin, Path.Next(), AnyValueRange());
  case MacroOption_NORMAL:
    return SetXYZ(&View->Slice.Normal, Path.Next(), AnyValueRange());
  default:
    return RefuseOption(Path);
  }
}

} // namespace

SetValueReturnCode_e SetGlobalThreeDValue(const SetValueCall_s &Call) {
  GlobalThreeD_s &view = CurFrame->GlobalThreeD;
  const StyleCommandHooks_s &hooks = GetStyleCommandHooks();
  const CommandPath path = {Call, 1};
  switch (path.Word()) {
  case MacroOption_SORTMODE:
    return SetSortMark(SetInteger(&view.SortMode, path, LongRange(0, 20000)));
  case MacroOption_AXISBOXPADDING: {
    const SetValueReturnCode_e result = SetReal(&view.AxisBoxPadding, path, PercentRange(0, 200));
    if (result == SetValue_Ok && !ReadingRestrictedFile())
      hooks.CheckThreeDAxisLimits();
    return result;
  }
  case MacroOption_AXISSCALEFACT: {
    const CommandPath axis = path.Next();
    const SetValueReturnCode_e result = SetXYZ(&view.AxisScaleFact, axis, AxisScaleRange());
    if (result == SetValue_Ok) {
      // A layout or stylesheet holds the three factors as they were
      // accepted together; limited one by one against the others not yet
      // read they would not come back.
      if (!ReadingRestrictedFile())
        hooks.EnforceAxisAspectRatioLimit(char('X' + (axis.Word() - MacroOption_X)));
      MarkThreeDPicture();
      FollowViewChange();
    }
    return result;
  }
  case MacroOption_ROTATEORIGIN:
    return SetRotateOrigin(&view, path.Next());
  case MacroOption_DRAWINPERSPECTIVE: {
    const SetValueReturnCode_e result = SetFlag(&view.DrawInPerspective, path);
    if (result == SetValue_Ok) {
      MarkThreeDPicture();
      FollowViewChange();
    }
    return result;
  }
  case MacroOption_CLIPZ:
    return SetFlag(&view.ClipZ, path);
  case MacroOption_ZMINCLIP:
    return SetReal(&view.ZMinClip, path, UnitFractionRange);
  case MacroOption_ZMAXCLIP:
    return SetReal(&view.ZMaxClip, path, UnitFractionRange);
  case MacroOption_TRANSFORMMIN:
    return SetXY(&view.TransformMin, path.Next(), AnyValueRange());
  case MacroOption_TRANSFORMMAX:
    return SetXY(&view.TransformMax, path.Next(), AnyValueRange());
  case MacroOption_LIGHTSOURCEDIRECTION:
    return SetLightSource(&view.LightSourceDirection, path.Next());
  case MacroOption_PSIANGLE:
    return SetViewAngle(&view.PsiAngle, path);
  case MacroOption_THETAANGLE:
    return SetViewAngle(&view.ThetaAngle, path);
  case MacroOption_ALPHAANGLE:
    return SetViewAngle(&view.AlphaAngle, path);
  case MacroOption_EYEDISTANCE:
    return SetEyeDistance(&view, path);
  case MacroOption_SCREENDISTANCERATIO:
    return SetReal(&view.ScreenDistanceRatio, path, UnitFractionRange);
  case MacroOption_PRESERVESCREENDISTANCE:
    return SetFlag(&view.PreserveScreenDistance, path);
  case MacroOption_GEOMLIFTFRACTION:
    return SetSortMark(SetReal(&view.GeomLiftFraction, path, PlainRange(-1, 1)));
  case MacroOption_SCATTERLIFTFRACTION:
    return SetSortMark(SetReal(&view.ScatterLiftFraction, path, PlainRange(-1, 1)));
  case MacroOption_VECTORLIFTFRACTION:
    return SetSortMark(SetReal(&view.VectorLiftFraction, path, PlainRange(-1, 1)));
  case MacroOption_SLICE:
    return SetSliceValue(&view, path.Next());
  default:
    return RefuseOption(path);
  }
}
