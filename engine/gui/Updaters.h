// The updaters that keep windows in step with the engine: the sidebar's
// tool, frame-mode, layer and snap controls, the control groups of the
// dialogs that change with the frame mode or a choice in the dialog, and
// the Windows print set-up, whose paper is mapped onto the engine's paper
// sizes.
#pragma once

#include "engine/StateChangeCodes.h"
#include "engine/ZynTypes.h"
#include "engine/gui/DialogWindows.h"
#include "platform/win/PrintDialogs.h"

#include <functional>
#include <memory>
#include <string>

// What the updaters ask of layers built elsewhere; the stand-ins answer as
// an engine with nothing picked and no streamtraces, reading the vector
// variables, the extractable zones and the buffered drawing themselves.
struct UpdaterServices_s {
  std::function<Boolean_t()> BufferedDrawingActive;
  std::function<Boolean_t()> ReadingLayout;
  // The pick list: empty; a frame is picked; something other than a frame
  // is picked; a grid-area or axis object is picked (in the adjust mode
  // only those whose object field is empty count).
  std::function<Boolean_t()> PickListEmpty;
  std::function<Boolean_t()> FramePicked;
  std::function<Boolean_t()> NonFramePicked;
  std::function<Boolean_t(Boolean_t AdjustMode)> GridAreaOrAxisPicked;
  std::function<Boolean_t()> VectorVariablesValid;
  std::function<int32_t()> StreamtraceCount;
  // An active zone of the current frame is finite-element or has I and J
  // above 1.
  std::function<Boolean_t()> HasExtractableZone;
  // One of the current XY frame's two axis settings forbids geometries.
  std::function<Boolean_t()> GeometriesForbidden;
  // The sidebar's details button follows the pick list.
  std::function<void()> UpdateDetailsButton;
  // The paper changed: the paper view is fitted again and the work area
  // redrawn.
  std::function<void()> PaperChanged;
  // The rotate dialog's angle step (radians) and the translate dialog's
  // step; their fields shown again after a step.
  std::function<double()> RotateAngleStep;
  std::function<double()> TranslateStep;
  std::function<void()> RefreshRotateDialog;
  // Redraws the current frame.
  std::function<void()> RedrawCurrentFrame;
  // The light-direction preview of the 3D details dialog: its draw area's
  // size and aspect factor, and drawing it again.
  std::function<void(int32_t *Width, int32_t *Height, double *Aspect)> BallArea;
  std::function<void()> DrawBall;
  // Selects a page of a sheet that is up and refreshes the sheet.
  std::function<void(int32_t Sheet, int32_t Page)> SelectSheetPage;
  // The geometry type (LINESEGS 0 .. ELLIPSE 4, LINESEGS3D 5) of the
  // geometry being edited by a pick, or of the default geometry.
  std::function<int32_t()> GeomTypeForDialog;
  // The string of the text being edited by a pick; FALSE when none is.
  std::function<Boolean_t(std::string *Text)> PickedTextString;
  // Empties the default text's string; shows the text dialog's other
  // fields again.
  std::function<void()> ClearDefaultTextString;
  std::function<void()> RefreshTextDialog;
  // Both XY probe options are on (the nearest-point page is used).
  std::function<Boolean_t()> XYProbeNearestPoint;
  // Shows one set of pages of the probe sheet: the field pages, the XY
  // nearest-point page or the XY interpolation page.
  std::function<void(int32_t PageSet)> SetProbeSheetPages;
};
UpdaterServices_s InstallUpdaterServices(UpdaterServices_s Services);
// The installed services, with the stand-ins in place of missing ones.
const UpdaterServices_s &GetUpdaterServices();

// ---- Sidebar -----------------------------------------------------------------

void SetSidebarModeButton(int32_t MouseMode, Boolean_t Checked);
void SetSidebarModeSensitivity(int32_t MouseMode, Boolean_t Enable);
void ResetSidebarModeButtons();
void SetSidebarSnapButton();
void UpdatePickDependentControls();
// The snap permissions UpdatePickDependentControls last set.
Boolean_t PaperSnapAllowed();
Boolean_t FrameSnapAllowed();
void SetRedrawPending(Boolean_t Pending);
// Whether Redraw is lit: the page holds a change the screen does not show.
Boolean_t RedrawIsPending();
void SetMouseModeTracking(Boolean_t Tracking);
void UpdateMouseModeAvailability(Boolean_t SetButtons);
void UpdateSidebarFrameControls();
// The sidebar at the engine's start: the unused tool button disabled, the
// current mode's button checked, the snap boxes and the frame controls set.
void InitSidebarState();
// After a state change: the details button and the tools the frame offers;
// for changes of the frame, its mode or its style, the frame controls too.
void UpdateSidebarForStateChange(StateChange_e Code);

double GetColorLuminance(int32_t ColorIndex);

// ---- Dialog groups -------------------------------------------------------------

// The Extra Precision label, field and spinner of Print Setup (128).
void ShowPrintSetupGroup(Boolean_t Show);
// The option groups of the Export dialog (127) for a position of its Format
// list; the TIFF depth and "Color to Mono..." follow its Color box.
void UpdateExportDialogForFormat(int32_t Format);
// The Quick Edit palette's (142) layer rows: the field rows in 3D and 2D
// frames, the XY rows in XY frames, neither in sketch frames.
void QuickEditShowGroups();
void ShowQuickEditLayerRows(Boolean_t XYRows, Boolean_t Show);
void StreamDialogSetSensitivity(Boolean_t Enable);
void TextDialogShowGroup(Boolean_t First);
void SetRotateModeButtons(int32_t Mode, Boolean_t Force);
int32_t RotateDialogMode();
// The 3D rotate dialog's step buttons (event codes 36020 .. 36095) and the
// translate dialog's (36160 .. 36166).
void Rotate3DButton(int32_t EventCode);
void TranslateButton(int32_t EventCode);
// The rotate axis (ROTATE operation) and sign of a step button; FALSE for
// a code without a rotation.
Boolean_t RotateOfButton(int32_t EventCode, int32_t *Axis, int32_t *Sign);
// The light direction of a point of the 3D details dialog's ball.
void LightDirectionFromBall(int32_t Width, int32_t Height, double Aspect, int32_t X, int32_t Y,
                            double *DirX, double *DirY, double *DirZ);
// The other way: the point of the ball whose light direction has DirX and
// DirY, and the ball's radius, in pixels.
void BallPointOfLight(int32_t Width, int32_t Height, double Aspect, double DirX, double DirY,
                      double *X, double *Y, double *Radius);
// Click (0) and drag (4) set the light direction, button up (1) redraws.
void ThreeDBallCallback(int32_t Event, int32_t X, int32_t Y);
void LaunchQuickEdit();
// The geometry dialog (72): the form of the picked or default geometry.
void UpdateGeomDialogForm();
// The text dialog (151): the string of the text being edited.
void ShowPickedTextString(Boolean_t Focus);
// The probe sheets' pages and groups by frame mode.
void ProbeSheetSetPagesForFrameMode();
void ProbeSheetShowPage(Boolean_t First);
void AtProbeSheetShowGroup();
// The colour-preferences dialog's (123) swatch and the 3D details dialog's
// (73) light-direction preview.
void DrawPreferColorSwatch(int32_t BasicColor);
void DrawRotateDialogBall();
void LaunchThreeDDialog();
// Page -1 means 0; sheet 145's page is remembered also when it is not up.
void SetProbeSheetPage(int32_t Page);
void SetAtProbeSheetPage(int32_t Page);
void SetStreamSheetPage(int32_t Page);
int32_t StreamSheetPage();

// ---- Windows print set-up ---------------------------------------------------------

// TRUE when the chosen printer's port is "FILE:" (first five characters),
// or when there is no printer set-up.
Boolean_t IsPrintToFile();
// "<device> on <port>" (at most 100 characters), or "Windows Print
// Driver" without a set-up.
std::string GetWindowsPrinterName();
// Runs the print set-up dialog and maps its paper onto the engine's paper
// sizes; returns the dialog's extended error (0 when it was accepted).
unsigned RunWindowsPrintSetup(ControlId_t Parent);
// The set-up dialog's hook: the colour-to-mono check box and its dialog,
// Help, the printer list by Default and Specific printer, and the modal
// state of the dialog.
intptr_t PrintSetupHook(win::HWND Dialog, win::UINT Message, win::WPARAM WParam, win::LPARAM);
// Maps a printer's paper and orientation onto the engine's paper (the
// interface suspended by the caller); TRUE when the paper changed. A paper
// whose size neither the driver's list nor a printer context gives is
// reported and leaves the engine's paper size as it was.
Boolean_t ApplyPrinterPaper(const win::DEVMODE &Mode, const win::DEVNAMES &Names);
// The engine paper size (PaperSize_e) of a paper in tenths of a
// millimetre; -1 when none matches within one tenth.
int32_t MatchEnginePaperSize(int32_t Width, int32_t Height);
// The set-up's device mode and names (empty until a set-up was accepted).
const std::shared_ptr<win::DEVMODE> &PrintSetupDevMode();
const std::shared_ptr<win::DEVNAMES> &PrintSetupDevNames();
// Forgets the set-up's device mode and names (ResetUpdaters does it too).
void ResetWindowsPrintSetup();

void ResetUpdaters();
