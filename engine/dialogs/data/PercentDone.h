// The percent-done dialog (number 48, "Working"): a label, an optional
// 0 to 100 scale and a Cancel button bound to the caller's stop flag. It is
// installed behind the engine's percent-done interface
// (engine/base/PercentDone.h), which long operations and add-ons call.
#pragma once

#include "engine/base/PercentDone.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/gui/CustomControls.h"

constexpr int32_t PercentDoneDialogNumber = 48;
constexpr int PercentDoneTemplate = 1551;
constexpr int PercentDoneLabelControl = 1552;
constexpr int PercentDoneMinLabelControl = 1553;
constexpr int PercentDoneScaleControl = 1554;
constexpr int PercentDoneMaxLabelControl = 1555;
constexpr int PercentDoneValueControl = 1590;
constexpr int32_t PercentDoneScrolled = 51050;

class CQZPercentDoneDialog : public CQZPatternDialog {
public:
  explicit CQZPercentDoneDialog(DialogStart_s Start);

protected:
  Boolean_t SubclassControls() override;
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override;

private:
  CQZValueScrollBar m_scale;
};

void PercentDoneDialogCallback(int32_t Event);

// The service's functions, as installed behind the interface.
void LaunchPercentDoneDialog(Boolean_t *CancelFlag, PercentDoneOwner_e Owner, const char *Label,
                             Boolean_t ShowScale);
void CheckPercentDoneDialog(int32_t Percent);
void SetPercentDoneDialogStatus(const char *Label, Boolean_t ShowScale);
void DropPercentDoneDialog();
Boolean_t PollPercentDoneDialog();

// Template 1551.
void AddPercentDoneResources(win::ResourceTable *Table);
// The service installed behind the interface, and its launcher registered.
void InstallPercentDoneDialog();
// The service's state back to its start (tests).
void ResetPercentDoneDialog();
