// The Translate/Magnify and 3D Rotate panels: window classes, controllers,
// listeners and templates. Both act at once on the current frame; their
// step fields are checked by the interface values' own ranges.
#include "engine/dialogs/style/ViewStepDialogs.h"

#include "engine/action/Actions.h"
#include "engine/action/ThreeDActions.h"
#include "engine/base/ErrorReport.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/dialogs/style/StyleDialogSupport.h"
#include "engine/dialogs/style/StylePanelTemplates.h"
#include "engine/frame/Redraw.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/ButtonPictures.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StateChange.h"
#include "engine/gui/Updaters.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/MacroKeywords.h"
#include "engine/style/SetValue.h"
#include "engine/templates/FrameTemplates.h"
#include "engine/view/ViewOps.h"

#include <array>
#include <cstdio>

namespace {
namespace viewstep {

// Each number serves twice: the launcher is registered under it, and T or R builds the panel's
// control ids from it, so both uses have to change together.
constexpr int32_t TranslateNumber = 143, RotateNumber = 144;
// Degrees per radian. Angles are stored in radians: multiply by this to show or send one, divide
// to turn a limit in degrees into a stored one.
constexpr double Degrees = 57.29577951308232;
constexpr const char *PercentFormat = "% 7.2lf";
// Twelve significant digits, used where two decimals would lose the value: the smallest angle
// step, 0.001 degrees, would read 0.00 in PercentFormat.
constexpr const char *RealFormat = "%.12lG";

// The limits are in stored units and the fourth member is the factor to the shown unit. A
// translate step is stored as a fraction, so 0.0001 to 0.5 reads as 0.01 to 50 percent.
const InputSpec TranslateStepSpec = {InputKind_Double, 0.0001, 0.5, 100.0, nullptr};
const InputSpec ScaleStepSpec = {InputKind_Double, 0.0001, 1.0, 100.0, nullptr};
const InputSpec MagnificationSpec = {InputKind_Double, 1e-150, 1e150, 1.0, nullptr};
// Stored in radians and shown in degrees, hence limits divided by Degrees and a factor of Degrees:
// 0.001 to 180 degrees in the field.
const InputSpec AngleStepSpec = {InputKind_Double, 0.001 / Degrees, 180.0 / Degrees, Degrees,
                                 nullptr};
// Four full turns either way, since 1440 / 360 = 4.
const InputSpec ViewAngleSpec = {InputKind_Double, -1440.0 / Degrees, 1440.0 / Degrees, Degrees,
                                 nullptr};
const InputSpec OriginSpec = {InputKind_Double, -1e150, 1e150, 1.0, nullptr};

// ---- Dialog 143 ----
constexpr int TranslateStepCombo = 4673, MagnificationField = 4678, MagnificationSpinner = 4679,
              ScaleStepCombo = 4681;
// Each preset code is the first of three consecutive ones, small, medium and large: 36180 to 36182
// for translation, 36190 to 36192 for scale. TranslatePreset tells the two runs apart by comparing
// with EScalePreset, so the scale run must stay the higher one.
constexpr int32_t EMagnificationCommit = 36172, EMagnifyUp = 36168, EMagnifyDown = 36170,
                  ETranslateOpen = 36179, ETranslatePreset = 36180, ETranslateCommit = 36178,
                  EScaleOpen = 36189, EScalePreset = 36190, EScaleCommit = 36188;
// The arrow boxes: Up, Right, Left, Down; each box's button is box id + 1.
constexpr std::array<int, 4> TranslateBoxes = {4660, 4662, 4664, 4666};
// Parallel to TranslateBoxes: entry i is the event of the button in box i, so both lists must keep
// one order.
constexpr std::array<int32_t, 4> TranslateEvents = {36160, 36162, 36164, 36166};

// ---- Dialog 144 ----
constexpr int XYZRadio = 4689, SphericalRadio = 4690, RollerRadio = 4691, AngleStepCombo = 4739,
              ResetButton = 4760, XYButton = 4762, YZButton = 4763, XZButton = 4764,
              DefaultButton = 4765;
// The field, commit, spinner and option lists below are all walked with one index: 0, 1, 2 is psi,
// theta, alpha for the angles and X, Y, Z for the origin. Reordering one list alone would send a
// value to the wrong angle or axis.
constexpr std::array<int, 3> AngleFields = {4747, 4748, 4749};
constexpr std::array<int32_t, 3> AngleCommits = {36116, 36117, 36118};
constexpr std::array<int, 3> OriginFields = {4752, 4755, 4758};
constexpr std::array<int, 3> OriginSpinners = {4753, 4756, 4759};
constexpr std::array<int32_t, 3> OriginCommits = {36120, 36122, 36124};
constexpr std::array<int32_t, 3> OriginUps = {36126, 36128, 36130};
constexpr std::array<int32_t, 3> OriginDowns = {36131, 36132, 36133};
// The three kind codes must stay 5 apart in this order, because the controller computes the
// rotation mode as (Event - EXYZ) / 5. EAnglePreset starts a run of three codes, 36100 to 36102.
constexpr int32_t EXYZ = 36000, ESpherical = 36005, ERoller = 36010, EAngleOpen = 36099,
                  EAnglePreset = 36100, EAngleCommit = 36115, EReset = 36134, EXY = 36136,
                  EYZ = 36140, EXZ = 36145, EDefault = 36149;

// The eighteen step boxes and the rotation codes their buttons send, by
// group: XYZ-axis, spherical, roller ball.
struct StepBox_s {
  // The id of the toolbar box; the button inside it has the next id, so box 4707 holds button
  // 4708, which sends 36070.
  int Box;
  int32_t Event;
};
// The order is shared with the picture list in AddStepPictures, which pairs entry i here with
// picture i there. A box added or moved here needs the same change there and a place in
// RotateTemplate.
constexpr std::array<StepBox_s, 18> StepBoxes = {{{4707, 36070},
                                                  {4717, 36060},
                                                  {4711, 36056},
                                                  {4709, 36054},
                                                  {4713, 36052},
                                                  {4715, 36050},
                                                  {4692, 36020},
                                                  {4700, 36025},
                                                  {4694, 36030},
                                                  {4696, 36035},
                                                  {4698, 36040},
                                                  {4702, 36045},
                                                  {4722, 36075},
                                                  {4730, 36080},
                                                  {4726, 36085},
                                                  {4724, 36090},
                                                  {4728, 36095},
                                                  {4732, 36092}}};

// The magnification the panel works from.
double KeptMagnification = 1.0;

// Id 0 stands for the panel itself, as in T(0), which the fill and drop functions use.
ControlId_t T(int Id) {
  return MakeControlId(TranslateNumber, 0, static_cast<uint32_t>(Id));
}
ControlId_t R(int Id) {
  return MakeControlId(RotateNumber, 0, static_cast<uint32_t>(Id));
}

// The toolbar boxes of the dialog with their one command each.
struct ButtonBoxes_s {
  // Held by pointer so that a box keeps its address when the vector grows while Bind is adding
  // more.
  std::vector<std::unique_ptr<CQZBMButtonBox>> Boxes;
  std::vector<int> Commands;
  Boolean_t Bind(win::HWND Dialog, const std::vector<int> &Ids) {
    // The command list is completed before the first Setup call, because Setup receives the
    // address of an element and a later push_back could move the elements.
    Commands.clear();
    for (int id : Ids)
      Commands.push_back(id + 1);
    for (size_t i = 0; i < Ids.size(); i++) {
      auto &box = Boxes.emplace_back(std::make_unique<CQZBMButtonBox>());
      // One command per box, Commands[i], which is Ids[i] + 1. The first failure ends the binding
      // and makes SubclassControls fail as well.
      if (!box->Setup(Ids[i], Dialog, &Commands[i], 1, false))
        return false;
    }
    return true;
  }
};

// Ties the panel's controls to wrapper objects and its notifications to event codes. Control
// events come from the table handed to the base class; the opening of a step combo and a preset
// picked in it are relayed by OnCommand. Both routes end in TranslateDialogCallback, and the class
// itself keeps no view or style values.
class CQZTranslateDialog : public CQZPatternDialog {
public:
  explicit CQZTranslateDialog(DialogStart_s Start)
      : CQZPatternDialog(TranslateNumber, Start, TranslateDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    // The chain stops at the first control that cannot be bound, and the result is then false. The
    // spinner is also given the id of the field it belongs to.
    return m_translate.SubclassDlgItem(TranslateStepCombo, m_hWnd) &&
           m_scale.SubclassDlgItem(ScaleStepCombo, m_hWnd) &&
           m_magnification.SubclassDlgItem(MagnificationField, m_hWnd) &&
           m_spinner.SubclassDlgItem(MagnificationSpinner, m_hWnd, MagnificationField) &&
           m_boxes.Bind(m_hWnd, {TranslateBoxes.begin(), TranslateBoxes.end()});
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The two combos are tried first; as soon as one relay reports the command as handled, neither
    // the other relay nor the base class gets it.
    return RelaySizeCombo(m_hWnd, WParam, TranslateStepCombo, ETranslateOpen, ETranslatePreset,
                          TranslateDialogCallback) ||
           RelaySizeCombo(m_hWnd, WParam, ScaleStepCombo, EScaleOpen, EScalePreset,
                          TranslateDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  // Static because its result is an argument to the base constructor, which runs before this
  // object's own members exist.
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    std::vector<ControlEvent_s> events = {
        {TranslateStepCombo, E::Commit, ETranslateCommit},
        {ScaleStepCombo, E::Commit, EScaleCommit},
        {MagnificationField, E::Commit, EMagnificationCommit},
        {MagnificationSpinner, E::Spinner, EMagnifyUp, EMagnifyDown}};
    // The click comes from the button, not from its box, hence the + 1: button 4661 in box 4660
    // sends 36160.
    for (size_t i = 0; i < TranslateBoxes.size(); i++)
      events.push_back({TranslateBoxes[i] + 1, E::Clicked, TranslateEvents[i]});
    return events;
  }
  CQZCombo m_translate;
  CQZCombo m_scale;
  CQZEdit m_magnification;
  CQZSpinner m_spinner;
  ButtonBoxes_s m_boxes;
};

// Works like the translate class, with Rotate3DDialogCallback as the target of both routes. The
// eighteen step boxes are all bound here, whichever rotation kind is chosen, so switching the kind
// needs no new binding.
class CQZRotate3DDialog : public CQZPatternDialog {
public:
  explicit CQZRotate3DDialog(DialogStart_s Start)
      : CQZPatternDialog(RotateNumber, Start, Rotate3DDialogCallback, Events()) {}

protected:
  Boolean_t SubclassControls() override {
    if (!m_step.SubclassDlgItem(AngleStepCombo, m_hWnd))
      return false;
    // A spinner is bound right after the origin field of the same index, whose id it takes. One
    // failure leaves the remaining controls unbound and returns false.
    for (size_t i = 0; i < 3; i++)
      if (!m_angles[i].SubclassDlgItem(AngleFields[i], m_hWnd) ||
          !m_origin[i].SubclassDlgItem(OriginFields[i], m_hWnd) ||
          !m_spinners[i].SubclassDlgItem(OriginSpinners[i], m_hWnd, OriginFields[i]))
        return false;
    std::vector<int> boxes;
    for (const StepBox_s &b : StepBoxes)
      boxes.push_back(b.Box);
    // Gives the radio group a defined state before the panel is filled; on Init,
    // UpdateRotate3DDialog passes the stored RotationMode to SetRotateModeButtons. The call treats
    // the ids from XYZRadio to RollerRadio as one range, so the three must stay consecutive.
    win::CheckRadioButton(m_hWnd, XYZRadio, RollerRadio, XYZRadio);
    return m_boxes.Bind(m_hWnd, boxes);
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    return RelaySizeCombo(m_hWnd, WParam, AngleStepCombo, EAngleOpen, EAnglePreset,
                          Rotate3DDialogCallback) ||
           CQZPatternDialog::OnCommand(WParam, LParam);
  }

private:
  // Static for the same reason as in the translate class: it runs while the base is being
  // constructed.
  static std::vector<ControlEvent_s> Events() {
    using E = ControlEvent_s;
    std::vector<ControlEvent_s> events = {
        {XYZRadio, E::Clicked, EXYZ},         {SphericalRadio, E::Clicked, ESpherical},
        {RollerRadio, E::Clicked, ERoller},   {AngleStepCombo, E::Commit, EAngleCommit},
        {ResetButton, E::Clicked, EReset},    {XYButton, E::Clicked, EXY},
        {YZButton, E::Clicked, EYZ},          {XZButton, E::Clicked, EXZ},
        {DefaultButton, E::Clicked, EDefault}};
    for (size_t i = 0; i < 3; i++) {
      events.push_back({AngleFields[i], E::Commit, AngleCommits[i]});
      events.push_back({OriginFields[i], E::Commit, OriginCommits[i]});
      // A spinner entry carries two codes, up first and down second; StepOrigin later receives
      // them as +1 and -1.
      events.push_back({OriginSpinners[i], E::Spinner, OriginUps[i], OriginDowns[i]});
    }
    for (const StepBox_s &b : StepBoxes)
      events.push_back({b.Box + 1, E::Clicked, b.Event});
    return events;
  }
  CQZCombo m_step;
  std::array<CQZEdit, 3> m_angles;
  std::array<CQZEdit, 3> m_origin;
  std::array<CQZSpinner, 3> m_spinners;
  ButtonBoxes_s m_boxes;
};

// ---- Translate/Magnify controller ----------------------------------------------------------

// The three presets as the combo's list, each "%G " of Scale x preset.
void FillPresetList(ControlId_t Combo, const std::array<double, 3> &Presets, double Scale) {
  // The list is rebuilt at each opening, so it has to be emptied first or the presets would pile
  // up. Rebuilding also picks up presets changed since the last opening: a step of 0.05 with Scale
  // 100 becomes the row "5 ".
  DlgOptionMenuClear(Combo);
  for (double preset : Presets) {
    char text[64];
    std::snprintf(text, sizeof text, "%G ", preset * Scale);
    DlgOptionMenuAppendItem(Combo, text);
  }
}

// The order small, medium, large is what links a list row to its event: row i sends the preset
// code + i, and TranslatePreset uses i as the index into this array.
std::array<double, 3> Presets(const StepStyle_s &Steps) {
  return {Steps.SmallStep, Steps.MediumStep, Steps.LargeStep};
}

void ApplyMagnification(double Magnification) {
  // The kept value follows only when the action reports success. After a refusal it still holds
  // the earlier magnification, so the next spinner step does not start from a value the view never
  // took.
  if (Action_View(ViewOp_SetMagnification, ' ', 0, Magnification, 0.0, 0.0, 0.0))
    KeptMagnification = Magnification;
}

// The spinner's step: m (1 + s) up or m / (1 + s) down; a result outside
// 0.0001 .. 1e150 is not applied.
void StepMagnification(Boolean_t Up) {
  const double s = GlobalStyle.Interface.Scale.StepSize;
  // Dividing on the way down makes the two directions undo each other. With s = 0.05, up takes 2.0
  // to 2.1 and down takes 2.1 / 1.05 back to 2.0; multiplying by 1 - s would give 1.995.
  const double next = Up ? KeptMagnification * (1.0 + s) : KeptMagnification / (1.0 + s);
  if (next <= 1e150 && next >= 0.0001)
    ApplyMagnification(next);
  // Runs whether or not the step was applied, so after a refused step the field returns to the
  // kept value.
  ShowTranslateMagnification();
}

void TypedMagnification() {
  // Starts from the kept value and acts only on ValueEntry_Changed, so any other outcome of
  // reading the field leaves the view alone. The typed range, 1e-150 to 1e150, reaches lower than
  // the spinner's 0.0001.
  double value = KeptMagnification;
  if (DlgTextFieldGetDouble(T(MagnificationField), &value, &MagnificationSpec, true) ==
      ValueEntry_Changed)
    ApplyMagnification(value);
}

void TranslatePreset(int32_t Event) {
  // Code 36191, for example, is at or above EScalePreset, so it belongs to scale; i is then 36191
  // - 36190 = 1, the medium step.
  const Boolean_t scale = Event >= EScalePreset;
  const StepStyle_s &steps =
      scale ? GlobalStyle.Interface.Scale : GlobalStyle.Interface.Translation;
  const int32_t i = Event - (scale ? EScalePreset : ETranslatePreset);
  if (i < 0 || i > 2)
    return;
  // The stored step is a fraction but the interface value is set in percent: 0.1 is sent as 10.
  SetInterfaceValue(100.0 * Presets(steps)[static_cast<size_t>(i)],
                    scale ? MacroOption_SCALE : MacroOption_TRANSLATION, MacroOption_STEPSIZE);
  // Rewrites the field from the style, replacing the row text picked from the list with the step
  // now stored.
  ShowTranslateStepSizes(scale);
}

// Takes each event code of the panel to its action. Fixed codes go through the switch; the arrow
// codes and the two preset runs are matched after it, and a code that fits none of them does
// nothing.
void HandleTranslateEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    // The listener joins before the first fill. The fill is forced here, while refreshes asked for
    // by the listener are not.
    AddStateChangeListener(TranslateDialogStateListener);
    UpdateTranslateDialog(true);
    return;
  case DialogEvent_Close:
    DropTranslateDialog();
    return;
  case EMagnificationCommit:
    return TypedMagnification();
  case EMagnifyUp:
  case EMagnifyDown:
    return StepMagnification(Event == EMagnifyUp);
  case ETranslateOpen:
    return FillPresetList(T(TranslateStepCombo), Presets(GlobalStyle.Interface.Translation), 100);
  case EScaleOpen:
    return FillPresetList(T(ScaleStepCombo), Presets(GlobalStyle.Interface.Scale), 100);
  case ETranslateCommit:
  case EScaleCommit:
    // A typed step is passed by naming its control, with 0.0 in the number's place. Calls that set
    // a computed number do the reverse and pass 0 as the control.
    SetValue(T(Event == EScaleCommit ? ScaleStepCombo : TranslateStepCombo), 0.0, 0,
             AssignOp_Equals, MacroOption_INTERFACE,
             Event == EScaleCommit ? MacroOption_SCALE : MacroOption_TRANSLATION,
             MacroOption_STEPSIZE, -1, -1, -1, true);
    return;
  default:
    break;
  }
  // The arrow codes are compared one by one because they are not consecutive: 36160, 36162, 36164,
  // 36166.
  for (int32_t code : TranslateEvents)
    if (Event == code)
      return TranslateButton(Event);
  if ((Event >= ETranslatePreset && Event < ETranslatePreset + 3) ||
      (Event >= EScalePreset && Event < EScalePreset + 3))
    TranslatePreset(Event);
}

// ---- 3D Rotate controller -------------------------------------------------------------------

void RedrawCurrentFrame() {
  Action_ReDraw(true);
}

void ChooseRotationKind(int32_t Mode) {
  // The new mode goes to the buttons first. MatchRotateMouseMode takes no argument and reads
  // RotationMode from the style, so it must not run ahead of this call.
  SetRotateModeButtons(Mode, false);
  MatchRotateMouseMode();
}

void RotatePreset(int32_t Event) {
  const RotationStyle_s &r = GlobalStyle.Interface.Rotation;
  // Same order as the list built on EAngleOpen, so the picked row and the index agree.
  const std::array<double, 3> presets = {r.SmallAngle, r.MediumAngle, r.LargeAngle};
  const int32_t i = Event - EAnglePreset;
  if (i < 0 || i > 2)
    return;
  // Sent in degrees although stored in radians: a preset of about 0.0873 goes out as 5.
  SetValue(0, presets[static_cast<size_t>(i)] * Degrees, 0, AssignOp_Equals, MacroOption_INTERFACE,
           MacroOption_ROTATION, MacroOption_CURRENTANGLE, -1, -1, -1, true);
  ShowRotate3DStepSize();
}

// Psi, theta, alpha, matching AngleFields and the argument order of SetRotate3DAngles.
constexpr std::array<int32_t, 3> AngleOptions = {MacroOption_PSIANGLE, MacroOption_THETAANGLE,
                                                 MacroOption_ALPHAANGLE};

void TypedAngle(size_t I) {
  // The frame is redrawn only if the typed angle was accepted; a rejected entry costs no redraw.
  if (SetValue(R(AngleFields[I]), 0.0, 0, AssignOp_Equals, MacroOption_GLOBALTHREED,
               AngleOptions[I], -1, -1, -1, -1, true) == SetValue_Ok)
    RedrawCurrentFrame();
}

void TypedOrigin(size_t I) {
  if (SetValue(R(OriginFields[I]), 0.0, 0, AssignOp_Equals, MacroOption_GLOBALTHREED,
               MacroOption_ROTATEORIGIN, MacroOption_X + static_cast<int32_t>(I), -1, -1, -1,
               true) == SetValue_Ok)
    RedrawCurrentFrame();
}

// One spinner step: 5 percent of the frame's 3D axis range.
void StepOrigin(size_t I, double Sign) {
  // Needs a current frame. The step follows the axis range, so it suits the size of the data: a
  // range of -2 to 8 gives 0.05 * 10 = 0.5 per click.
  const AxisBlock_s &axes = CurFrame->ThreeDAxes;
  // X and Y details are arrays, of which the first entry is used; Z has a single detail.
  const AxisDetail_s &axis = I == 0 ? axes.XDetail[0] : I == 1 ? axes.YDetail[0] : axes.ZDetail;
  const double step = Sign * 0.05 * (axis.RangeMax - axis.RangeMin);
  // The signed step is added to the origin, so one operator serves both directions. If the value
  // is refused, neither the picture nor the fields are touched.
  if (SetValue(0, step, 0, AssignOp_PlusEquals, MacroOption_GLOBALTHREED, MacroOption_ROTATEORIGIN,
               MacroOption_X + static_cast<int32_t>(I), -1, -1, -1, true) != SetValue_Ok)
    return;
  RedrawCurrentFrame();
  ShowRotate3DOrigin();
}

void ResetOrigin() {
  // A failed reset leaves picture and fields as they are.
  if (!Action_Reset3DOrigin())
    return;
  RedrawCurrentFrame();
  ShowRotate3DOrigin();
}

void DefaultView() {
  // Takes the three angles from the current frame template and nothing else, so origin and
  // magnification stay. Without a template the view is unchanged.
  const Frame_s *model = GetCurrentFrameTemplate();
  if (!model)
    return;
  const GlobalThreeD_s &v = model->GlobalThreeD;
  // Template angles are in radians, while SetRotate3DAngles expects degrees.
  SetRotate3DAngles(v.PsiAngle * Degrees, v.ThetaAngle * Degrees, v.AlphaAngle * Degrees);
}

// Handles the codes that stand for one fixed action and returns true for them. False means the
// code was not recognised here, and HandleRotateEvent goes on to the indexed fields, step boxes
// and presets.
Boolean_t HandleRotateFixedEvent(int32_t Event) {
  switch (Event) {
  case DialogEvent_Init:
    AddStateChangeListener(Rotate3DDialogStateListener);
    UpdateRotate3DDialog(true);
    return true;
  case DialogEvent_Close:
    DropRotate3DDialog();
    return true;
  case EXYZ:
  case ESpherical:
  case ERoller:
    // 36000, 36005 and 36010 become 0, 1 and 2, the modes MatchRotateMouseMode reads as XYZ axis,
    // spherical and roller ball.
    ChooseRotationKind((Event - EXYZ) / 5);
    return true;
  case EAngleOpen: {
    const RotationStyle_s &r = GlobalStyle.Interface.Rotation;
    // The presets are in radians, so Degrees is the scale for the rows, where the percent combos
    // use 100.
    FillPresetList(R(AngleStepCombo), {r.SmallAngle, r.MediumAngle, r.LargeAngle}, Degrees);
    return true;
  }
  case EAngleCommit:
    SetValue(R(AngleStepCombo), 0.0, 0, AssignOp_Equals, MacroOption_INTERFACE,
             MacroOption_ROTATION, MacroOption_CURRENTANGLE, -1, -1, -1, true);
    return true;
  case EReset:
    ResetOrigin();
    return true;
  case EXY:
    // The preset views give psi, theta and alpha in degrees, in that order.
    SetRotate3DAngles(0, -90, 90);
    return true;
  case EYZ:
    SetRotate3DAngles(90, -90, 0);
    return true;
  case EXZ:
    SetRotate3DAngles(90, 0, 0);
    return true;
  case EDefault:
    DefaultView();
    return true;
  default:
    return false;
  }
}

void HandleRotateEvent(int32_t Event) {
  if (HandleRotateFixedEvent(Event))
    return;
  // One pass over the index covers the angle fields, origin fields and spinners, since their code
  // lists are parallel. An origin spinner is known by either of its two codes, and the matching
  // one gives the sign.
  for (size_t i = 0; i < 3; i++) {
    if (Event == AngleCommits[i])
      return TypedAngle(i);
    if (Event == OriginCommits[i])
      return TypedOrigin(i);
    if (Event == OriginUps[i] || Event == OriginDowns[i])
      return StepOrigin(i, Event == OriginUps[i] ? 1.0 : -1.0);
  }
  // The step code itself is passed on, so Rotate3DButton can tell the eighteen steps apart.
  for (const StepBox_s &b : StepBoxes)
    if (Event == b.Event)
      return Rotate3DButton(Event);
  if (Event >= EAnglePreset && Event < EAnglePreset + 3)
    RotatePreset(Event);
}

// Two style options concern both panels; Third is the one each listener adds for itself, the
// active XY maps for Translate/Magnify and the 3D axis for 3D Rotate.
Boolean_t IsRefreshingStyle(ArbParam_t Detail, int32_t Third) {
  return Detail == MacroOption_FRAMEMODE || Detail == MacroOption_ACTIVEFIELDZONES ||
         Detail == Third;
}

} // namespace viewstep
} // namespace

// ---- Translate/Magnify ----------------------------------------------------------------------

void TranslateDialogCallback(int32_t Event) {
  // Comes before the dispatch for all events, including Init and Close, so no handler of this
  // panel starts ahead of the mouse-mode reset.
  ResetIncompleteMouseMode(0);
  viewstep::HandleTranslateEvent(Event);
}

void UpdateTranslateDialog(Boolean_t Force) {
  using viewstep::T;
  // T(0) names the panel. Init passes Force as true, the state listener as false; when
  // DialogToFill declines, the kept magnification stays unchanged too.
  if (!DialogToFill(T(0), Force))
    return;
  double magnification = 1.0;
  if (!GetViewMagnification(&magnification)) {
    ReportError("Cannot get current scale");
    // Set again after the failure, so the panel shows 1.0 even if the failed call wrote something
    // into the variable.
    magnification = 1.0;
  }
  // Must precede ShowTranslateMagnification, which displays the kept value. It also gives the
  // spinner the current view's magnification as its base after a change made elsewhere.
  viewstep::KeptMagnification = magnification;
  ShowTranslateStepSizes(false);
  ShowTranslateStepSizes(true);
  ShowTranslateMagnification();
}

void DropTranslateDialog() {
  using viewstep::T;
  // Names the same listener that Init added; the two must stay the same function. Reached both
  // from the Close event and from the listener itself.
  DropFollowingDialog(T(0), TranslateDialogStateListener);
}

// Sorts state changes into three groups: those that close the panel, those that refill it, and the
// rest, which are ignored. Style changes refill it only for the options IsRefreshingStyle accepts,
// so unrelated style edits cause no refill.
void TranslateDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  switch (Code) {
  case StateChange_Quitting:
  case StateChange_ZonesCreated:
  case StateChange_DataSetReplaced:
    DropTranslateDialog();
    return;
  case StateChange_VarValuesAltered:
  case StateChange_VarsCreated:
  case StateChange_ZonesRemoved:
  case StateChange_FrameRemoved:
  case StateChange_TopFrameChanged:
  case StateChange_LayoutCleared:
  case StateChange_CompleteReset:
  case StateChange_XYMapAssignment:
  case StateChange_ViewChanged:
    // Covers the panel's own view changes as well if they are announced as ViewChanged; the refill
    // then reads the magnification back from the view.
    UpdateTranslateDialog(false);
    return;
  case StateChange_Style:
    if (viewstep::IsRefreshingStyle(Detail, MacroOption_ACTIVEXYMAPS))
      UpdateTranslateDialog(false);
    return;
  default:
    return;
  }
}

void ShowTranslateMagnification() {
  DlgTextFieldSetValue(viewstep::T(viewstep::MagnificationField), &viewstep::MagnificationSpec,
                       viewstep::KeptMagnification, viewstep::RealFormat);
}

void ShowTranslateStepSizes(Boolean_t Magnification) {
  using namespace viewstep;
  // Magnification picks the scale step, otherwise the translate step. The stored fraction is
  // passed unscaled, as the spec carries the factor 100: 0.05 shows as 5.00.
  if (Magnification)
    DlgTextFieldSetValue(T(ScaleStepCombo), &ScaleStepSpec, GlobalStyle.Interface.Scale.StepSize,
                         PercentFormat);
  else
    DlgTextFieldSetValue(T(TranslateStepCombo), &TranslateStepSpec,
                         GlobalStyle.Interface.Translation.StepSize, PercentFormat);
}

void SetInterfaceValue(double Value, int32_t Sub1, int32_t Sub2) {
  // Value is in the unit the user sees, such as percent for a step size, not in the stored one.
  // Control 0 marks it as a given number rather than one to be read from a field.
  SetValue(0, Value, 0, AssignOp_Equals, MacroOption_INTERFACE, Sub1, Sub2, -1, -1, -1, true);
}

// Lets other code read the kept magnification, which is private to this translation unit.
double TranslateDialogMagnification() {
  return viewstep::KeptMagnification;
}

// ---- 3D Rotate ------------------------------------------------------------------------------

void Rotate3DDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  viewstep::HandleRotateEvent(Event);
}

void UpdateRotate3DDialog(Boolean_t Force) {
  using viewstep::R;
  if (!DialogToFill(R(0), Force))
    return;
  // The mode buttons come first, then the three groups of fields, each read afresh from the frame
  // or the interface style.
  SetRotateModeButtons(GlobalStyle.Interface.Rotation.RotationMode, true);
  UpdateRotate3DAngles();
  ShowRotate3DOrigin();
  ShowRotate3DStepSize();
}

void DropRotate3DDialog() {
  using viewstep::R;
  DropFollowingDialog(R(0), Rotate3DDialogStateListener);
}

void Rotate3DDialogStateListener(StateChange_e Code, ArbParam_t Detail) {
  // Tested on each notification, whatever its code: the panel closes as soon as the current frame
  // is gone or is no longer 3D. The null test has to stand before the FrameMode test, which reads
  // through the pointer.
  if (Code == StateChange_Quitting || !CurFrame || CurFrame->FrameMode != Frame_ThreeD) {
    DropRotate3DDialog();
    return;
  }
  if (IsDataStructureChange(Code) || Code == StateChange_ViewChanged) {
    UpdateRotate3DDialog(false);
    return;
  }
  switch (Code) {
  case StateChange_Style:
    // An axis change matters here because the origin spinners step by the axis range and the
    // fields should match the frame.
    if (viewstep::IsRefreshingStyle(Detail, MacroOption_THREEDAXIS))
      UpdateRotate3DDialog(false);
    return;
  default:
    return;
  }
}

void UpdateRotate3DAngles() {
  using namespace viewstep;
  // The function is also installed as an updater service, so it can be called while the panel is
  // closed or no frame exists; it then does nothing.
  if (!DlgExists(R(0)) || !CurFrame)
    return;
  const GlobalThreeD_s &v = CurFrame->GlobalThreeD;
  const std::array<double, 3> angles = {v.PsiAngle, v.ThetaAngle, v.AlphaAngle};
  // The angles go in as radians; ViewAngleSpec holds the factor that makes them degrees.
  for (size_t i = 0; i < 3; i++)
    DlgTextFieldSetValue(R(AngleFields[i]), &ViewAngleSpec, angles[i], PercentFormat);
}

void ShowRotate3DOrigin() {
  using namespace viewstep;
  // Guarded like the angles, because this one is handed to the frame dialogs as a service too.
  if (!DlgExists(R(0)) || !CurFrame)
    return;
  const XYZ_s &o = CurFrame->GlobalThreeD.RotateOrigin;
  const std::array<double, 3> values = {o.X, o.Y, o.Z};
  for (size_t i = 0; i < 3; i++)
    DlgTextFieldSetValue(R(OriginFields[i]), &OriginSpec, values[i], RealFormat);
}

void ShowRotate3DStepSize() {
  using namespace viewstep;
  // Needs no frame test, since the step belongs to the interface style and not to a frame.
  if (!DlgExists(R(0)))
    return;
  DlgTextFieldSetValue(R(AngleStepCombo), &AngleStepSpec,
                       GlobalStyle.Interface.Rotation.CurrentAngle, RealFormat);
}

// Brings the mouse mode in line with the rotation kind, but leaves it alone if it already fits, so
// a user's chosen axis or twist tool survives. A mode that does not fit is replaced by the kind's
// main one.
void MatchRotateMouseMode() {
  const int32_t m = CurrentMouseMode;
  switch (GlobalStyle.Interface.Rotation.RotationMode) {
  case 1: // SPHERICAL
    // Twisting fits both the spherical and the roller-ball kind, so it is kept in either; under
    // XYZ axis it is replaced.
    if (m != Mouse_SphericalRotate && m != Mouse_TwistRotate)
      SetMouseMode(Mouse_SphericalRotate);
    return;
  case 2: // ROLLERBALL
    if (m != Mouse_RollerballRotate && m != Mouse_TwistRotate)
      SetMouseMode(Mouse_RollerballRotate);
    return;
  // Takes mode 0 and any value other than 1 and 2. Rotation about X, Y or Z is kept; anything else
  // becomes rotation about Z.
  default: // XYZAXIS
    if (m != Mouse_XRotate && m != Mouse_YRotate && m != Mouse_ZRotate)
      SetMouseMode(Mouse_ZRotate);
    return;
  }
}

// Sets all three angles, given in degrees, and redraws once at the end instead of after each. The
// preset views and the default view both come through here.
void SetRotate3DAngles(double Psi, double Theta, double Alpha) {
  const std::array<double, 3> angles = {Psi, Theta, Alpha};
  for (size_t i = 0; i < 3; i++)
    SetValue(0, angles[i], 0, AssignOp_Equals, MacroOption_GLOBALTHREED, viewstep::AngleOptions[i],
             -1, -1, -1, -1, true);
  // Reads the angles back from the frame, so the fields show what was stored and not what was
  // asked for.
  UpdateRotate3DAngles();
  viewstep::RedrawCurrentFrame();
}

void LaunchRotate3DDialog() {
  // The mouse mode is matched even if no launcher is found and no panel opens. The launcher is
  // looked up by number, so InstallViewStepDialogs must have registered it before.
  MatchRotateMouseMode();
  if (DialogLauncher_pf launcher = FindDialogLauncher(viewstep::RotateNumber))
    DlgLaunch(MakeControlId(MainWindowDialogNumber, 0, 0), viewstep::R(0), launcher,
              DialogMode_Modeless);
}

// ---- Templates and installation -------------------------------------------------------------

namespace {
namespace viewstep {

// A one-button box of the template.
void Box(stylepanel::Items *I, int Id, int X, int Y) {
  // Creates the empty toolbar alone, 22 by 20 units; its button comes when ButtonBoxes_s::Bind
  // runs. Id must therefore be one of those listed in TranslateBoxes or StepBoxes.
  I->List.push_back(win::DialogItem(Id, "ToolbarWindow32", "", 0, X, Y, 22, 20));
}

// Lays the four arrow boxes out as a cross, each with its label. The ids do not run in reading
// order: 4664 is on the left and 4662 on the right.
win::DialogTemplate TranslateTemplate() {
  stylepanel::Items i;
  i.Group(4668, "Translate", 4, 4, 150, 98);
  Box(&i, 4660, 66, 16);
  i.Label(4670, "Up", 90, 20, 20, 0);
  Box(&i, 4664, 36, 40);
  i.Label(4671, "Left", 12, 44, 22);
  Box(&i, 4662, 96, 40);
  i.Label(4672, "Right", 120, 44, 28, 0);
  Box(&i, 4666, 66, 64);
  i.Label(4669, "Down", 90, 68, 24, 0);
  i.Label(4674, "&Stepsize (%)", 8, 86, 60);
  i.Combo(TranslateStepCombo, 72, 86, 76);
  i.Group(4675, "Magnify", 158, 4, 150, 98);
  i.Label(4677, "&Magnification Factor", 162, 20, 140, 0);
  i.Field(MagnificationField, 166, 34, 110);
  i.Spinner(MagnificationSpinner, 278, 34);
  i.Label(4680, "S&tepsize (%)", 162, 86, 60);
  i.Combo(ScaleStepCombo, 226, 86, 76);
  i.CloseHelp(94, 108);
  return stylepanel::Panel("Translate/Magnify", 312, 128, std::move(i));
}

win::DialogTemplate RotateTemplate() {
  stylepanel::Items i;
  i.Group(4688, "Rotation Kind", 4, 4, 300, 24);
  i.Radio(XYZRadio, "&XYZ-Axis", 12, 14, 80, true);
  i.Radio(SphericalRadio, "&Spherical", 104, 14, 80, false);
  i.Radio(RollerRadio, "&RollerBall", 196, 14, 80, false);
  // The three groups share one place; only the chosen kind's shows.
  i.Label(4719, "XAxis", 30, 38, 40, 0);
  i.Label(4720, "YAxis", 30, 62, 40, 0);
  i.Label(4721, "ZAxis", 30, 86, 40, 0);
  // One row per axis, two boxes each: the axis label stands at x = 30, between the boxes at 6 and
  // 74.
  for (const auto &[box, x, y] : std::array<std::array<int, 3>, 6>{{{4707, 6, 34},
                                                                    {4717, 74, 34},
                                                                    {4711, 6, 58},
                                                                    {4709, 74, 58},
                                                                    {4713, 6, 82},
                                                                    {4715, 74, 82}}})
    Box(&i, box, x, y);
  // The spherical and roller-ball groups: a column of up and down boxes
  // between a left and a right box, a turn at the top right and the bottom
  // left; their labels beside the boxes, clear of them and of the edge.
  i.Label(4704, "Up", 72, 34, 24, 0);
  i.Label(4706, "ZAxis", 44, 62, 28, win::SS_CENTER);
  i.Label(4705, "Down", 72, 98, 24, 0);
  // Places the spherical boxes. Positions repeat those of the roller-ball loop below, but the ids
  // follow StepBoxes, where the spherical group lists right before left and the roller-ball group
  // left before right.
  for (const auto &[box, x, y] : std::array<std::array<int, 3>, 6>{{{4692, 48, 32},
                                                                    {4700, 48, 92},
                                                                    {4694, 74, 62},
                                                                    {4696, 22, 62},
                                                                    {4698, 100, 32},
                                                                    {4702, 22, 92}}})
    Box(&i, box, x, y);
  i.Label(4734, "Up", 72, 34, 24, 0);
  i.Label(4735, "Down", 72, 98, 24, 0);
  i.Label(4736, "Left", 2, 64, 18);
  i.Label(4737, "Right", 98, 64, 24, 0);
  for (const auto &[box, x, y] : std::array<std::array<int, 3>, 6>{{{4722, 48, 32},
                                                                    {4730, 48, 92},
                                                                    {4726, 22, 62},
                                                                    {4724, 74, 62},
                                                                    {4728, 100, 32},
                                                                    {4732, 22, 92}}})
    Box(&i, box, x, y);
  i.Label(4738, "R&otation Stepsize (deg)", 4, 118, 90, 0);
  i.Combo(AngleStepCombo, 4, 130, 90);
  i.Group(4746, "Angles", 130, 32, 84, 62);
  i.Label(4740, "&Psi", 134, 44, 24);
  i.Field(AngleFields[0], 160, 44, 48);
  i.Label(4741, "&Theta", 134, 60, 24);
  i.Field(AngleFields[1], 160, 60, 48);
  i.Label(4742, "&Alpha", 134, 76, 24);
  i.Field(AngleFields[2], 160, 76, 48);
  i.Group(4750, "Origin", 218, 32, 86, 78);
  const std::array<const char *, 3> names = {"&X", "&Y", "&Z"};
  for (size_t k = 0; k < 3; k++) {
    // Rows at 44, 60 and 76, level with the angle fields; the Reset button follows at 92.
    const int y = 44 + 16 * static_cast<int>(k);
    // The label's id is one below its field's: 4751, 4754 and 4757.
    i.Label(OriginFields[k] - 1, names[k], 222, y, 10);
    i.Field(OriginFields[k], 234, y, 54);
    i.Spinner(OriginSpinners[k], 290, y);
  }
  i.List.push_back(win::DialogItem(ResetButton, "Button", "Reset",
                                   win::BS_PUSHBUTTON | win::WS_TABSTOP, 234, 92, 54, 14));
  i.Group(4761, "Preset Views", 130, 112, 174, 30);
  const std::array<std::pair<int, const char *>, 4> presets = {
      {{XYButton, "XY"}, {YZButton, "YZ"}, {XZButton, "XZ"}, {DefaultButton, "Default"}}};
  // Buttons start at x = 136, 178, 220 and 262. At 38 wide they leave gaps of 4, and the last ends
  // at 300, inside the group's edge at 304.
  for (size_t k = 0; k < presets.size(); k++)
    i.List.push_back(win::DialogItem(presets[k].first, "Button", presets[k].second,
                                     win::BS_PUSHBUTTON | win::WS_TABSTOP,
                                     136 + 42 * static_cast<int>(k), 124, 38, 14));
  i.CloseHelp(90, 150);
  return stylepanel::Panel("3D Rotate", 308, 170, std::move(i));
}

} // namespace viewstep
} // namespace

namespace {
namespace viewstep {

// The arrow of each translate box and the picture of each step box, in
// StepBoxes order: about an axis, a counter-clockwise turn is a positive
// step and a clockwise one a negative; the spherical and roller-ball
// groups move up, down, right and left, and twist about the line of sight.
void AddStepPictures() {
  using buttonpictures::Arrow;
  using buttonpictures::Turn;
  using D = ArrowDirection_e;
  // Must follow TranslateBoxes: up, right, left, down.
  const std::array<GlyphRows, 4> arrows = {Arrow(D::Up), Arrow(D::Right), Arrow(D::Left),
                                           Arrow(D::Down)};
  for (size_t i = 0; i < TranslateBoxes.size(); i++)
    AddBoxPictures(TranslateBoxes[i], {arrows[i]});
  // Six pictures for each group. The third and fourth arrows swap between the groups: right then
  // left for spherical, left then right for roller ball, as in StepBoxes. A wrong order here would
  // put a misleading picture on a button that still works as before.
  const std::array<GlyphRows, 18> steps = {
      Turn(false, 'X'), Turn(true, 'X'), Turn(false, 'Y'), Turn(true, 'Y'), Turn(false, 'Z'),
      Turn(true, 'Z'),  Arrow(D::Up),    Arrow(D::Down),   Arrow(D::Right), Arrow(D::Left),
      Turn(false, 0),   Turn(true, 0),   Arrow(D::Up),     Arrow(D::Down),  Arrow(D::Left),
      Arrow(D::Right),  Turn(false, 0),  Turn(true, 0)};
  for (size_t i = 0; i < StepBoxes.size(); i++)
    AddBoxPictures(StepBoxes[i].Box, {steps[i]});
}

} // namespace viewstep
} // namespace

void AddViewStepResources(win::ResourceTable *Table) {
  // The templates are filed under resource numbers 4659 and 4687, which differ from the dialog
  // numbers 143 and 144 used for launching.
  Table->Dialogs[4659] = viewstep::TranslateTemplate();
  Table->Dialogs[4687] = viewstep::RotateTemplate();
  for (int box : viewstep::TranslateBoxes)
    Table->Strings[box] = "1";
  // Strings and pictures are both entered under the box's id, not the button's.
  for (const viewstep::StepBox_s &b : viewstep::StepBoxes)
    Table->Strings[b.Box] = "1";
  viewstep::AddStepPictures();
}

void InstallViewStepDialogs() {
  AddEngineResourceAdder(AddViewStepResources);
  // The spinner window class has to be registered before either panel is created, because a dialog
  // cannot create a control of an unknown class.
  RegisterSpinnerWindowClass();
  RegisterDialogLauncher(viewstep::TranslateNumber,
                         LaunchPatternDialog<viewstep::CQZTranslateDialog>);
  RegisterDialogLauncher(viewstep::RotateNumber, LaunchPatternDialog<viewstep::CQZRotate3DDialog>);
  // The menu entry goes through LaunchRotate3DDialog and not straight to the launcher, so that the
  // mouse mode is matched as well.
  RegisterMainMenuOperation(5087, LaunchRotate3DDialog);
  // The set returned by installing an empty one is extended and installed again, so members it
  // already holds are carried over. Until the second call the empty set is in place.
  UpdaterServices_s updaters = InstallUpdaterServices({});
  // The step functions read the style when called, so a step changed later is seen without
  // installing again. They return stored units: radians for the angle, a fraction for the
  // translation.
  updaters.RotateAngleStep = [] { return GlobalStyle.Interface.Rotation.CurrentAngle; };
  updaters.TranslateStep = [] { return GlobalStyle.Interface.Translation.StepSize; };
  updaters.RefreshRotateDialog = UpdateRotate3DAngles;
  InstallUpdaterServices(std::move(updaters));
  // Fetched, extended by one member and put back, which keeps the other services in the set.
  FrameDialogServices_s frames = GetFrameDialogServices();
  frames.UpdateRotationOriginFields = ShowRotate3DOrigin;
  InstallFrameDialogServices(std::move(frames));
}

void ResetViewStepDialogs() {
  // Returns the kept magnification to its starting value. The next fill of the Translate/Magnify
  // panel replaces it with that of the view.
  viewstep::KeptMagnification = 1.0;
}
