// The entry dialogs' window classes, controllers and templates. Each dialog
// lives only during its opener's call; values committed from a field go
// into the caller's variables at once and Cancel does not undo them (the
// opener's result tells the caller whether to use them).
#include "engine/dialogs/macro/EntryDialogs.h"

#include "engine/action/LayoutFiles.h"
#include "engine/base/ErrorReport.h"
#include "engine/base/Paths.h"
#include "engine/base/Set.h"
#include "engine/data/DataSet.h"
#include "engine/data/NumberFormat.h"
#include "engine/dialogs/pattern/ClassTableDialog.h"
#include "engine/dialogs/pattern/DialogFrames.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/FileDialogs.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/ValueEntry.h"
#include "engine/macro/ValueScan.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs nine small modal questions, dialogs 112 to 120, over one shared parameter block that holds
// the prompt, the labels and pointers into the caller's variables. A launcher opens a dialog when
// the block names its number; the class built by EntryClassOf then turns control events into codes
// for that dialog's controller. Init fills the controls from the block, OK checks and stores, and
// End closes with the result. A refused OK returns without End, so the dialog stays up for another
// try.
constexpr int32_t TextInputKind = 5;

// Control 0 stands for the dialog itself, which is how End addresses it.
ControlId_t C(int32_t Number, int Control) {
  return MakeControlId(static_cast<uint32_t>(Number), 0, static_cast<uint32_t>(Control));
}

// There is one block for all nine dialogs, so one question at a time can use it, and the variables
// it points to must outlive the dialog.
EntryParameterBlock_s &Block() {
  return EntryParameterBlock;
}

// ---- Window classes -------------------------------------------------------------

PatternDialogClass_s EntryClassOf(int32_t Number);

template <int32_t Number>
using CQZEntryDialog = CQZClassTableDialog<Number, EntryClassOf>;

using CQZEnterValueModalDialog = CQZEntryDialog<112>;
using CQZEnterDataSetModalDialog = CQZEntryDialog<113>;
using CQZEnterStringModalDialog = CQZEntryDialog<114>;
using CQZEnterIJKSkipModalDialog = CQZEntryDialog<115>;
using CQZEnterRangeModalDialog = CQZEntryDialog<116>;
using CQZEnterTwoVarModalDialog = CQZEntryDialog<117>;
using CQZEnterThreeVarModalDialog = CQZEntryDialog<118>;
using CQZEnterVariableModalDialog = CQZEntryDialog<119>;
using CQZEnterCharSymModalDialog = CQZEntryDialog<120>;

// These arrays run in parallel: entry i of the fields, labels and codes belongs to the same index
// direction. Reordering one of them alone would store a value under the wrong direction.
constexpr int SkipFields[3] = {3666, 3668, 3670};
constexpr int SkipLabels[3] = {3665, 3667, 3669};
constexpr int32_t SkipCommits[3] = {31005, 31007, 31010};
constexpr int RangeFields[3] = {3678, 3680, 3682};
constexpr int32_t RangeCommits[3] = {31001, 31002, 31003};

// The variable dialogs: prompt, labels, combo boxes and their codes.
struct VarDialog_s {
  int32_t Number;
  int Prompt;
  int Labels[3];
  int Combos[3];
  int32_t Codes[3];
  // Entries from Count on are zero fillers. Loops over the three arrays must stop at Count, or
  // they would address control 0, the dialog itself.
  int Count;
};
constexpr VarDialog_s TwoVars{117, 3687, {3688, 3689, 0}, {3693, 3694, 0}, {31055, 31065, 0}, 2};
constexpr VarDialog_s ThreeVars{
    118, 3696, {3697, 3698, 3699}, {3703, 3704, 3705}, {31075, 31085, 31095}, 3};
constexpr VarDialog_s OneVar{119, 3707, {3708, 0, 0}, {3712, 0, 0}, {31045, 0, 0}, 1};

constexpr int SymbolField = 3715;
constexpr int SymbolRadios[4] = {3716, 3717, 3718, 3719}; // base, Greek, Math, user
// Same order as SymbolRadios. Entry 0 is no character at all: the base font is stored without a
// prefix.
constexpr char SymbolPrefixes[4] = {0, '`', '~', '@'};

std::vector<ControlEvent_s> Commits(const int *Fields, const int32_t *Codes, int Count) {
  std::vector<ControlEvent_s> events;
  for (int i = 0; i < Count; i++)
    events.push_back({Fields[i], ControlEvent_s::Commit, Codes[i]});
  return events;
}

std::vector<ControlEvent_s> ListEnds(const VarDialog_s &D) {
  std::vector<ControlEvent_s> events;
  for (int i = 0; i < D.Count; i++)
    events.push_back({D.Combos[i], ControlEvent_s::ListEnd, D.Codes[i]});
  return events;
}

// Ties each dialog to its controller and its event codes. In 116, for instance, committing field
// 3678 raises 31001, which the range controller matches to index 0. Dialog 114 has no codes, as
// its text is read on OK. The default arm serves 120, so a new dialog number needs a case of its
// own.
PatternDialogClass_s EntryClassOf(int32_t Number) {
  switch (Number) {
  case 112:
    return {EnterValueModalDialogCallback, {{3645, ControlEvent_s::Commit, 31000}}, {3645}};
  case 113:
    return {EnterDataSetModalDialogCallback, {{3654, ControlEvent_s::Clicked, 31102}}, {}};
  case 114:
    return {EnterStringModalDialogCallback, {}, {3660}};
  case 115:
    return {EnterIJKSkipModalDialogCallback,
            Commits(SkipFields, SkipCommits, 3),
            {SkipFields[0], SkipFields[1], SkipFields[2]}};
  case 116:
    return {EnterRangeModalDialogCallback,
            Commits(RangeFields, RangeCommits, 3),
            {RangeFields[0], RangeFields[1], RangeFields[2]}};
  case 117:
    return {EnterTwoVarModalDialogCallback, ListEnds(TwoVars), {}};
  case 118:
    return {EnterThreeVarModalDialogCallback, ListEnds(ThreeVars), {}};
  case 119:
    return {EnterVariableModalDialogCallback, ListEnds(OneVar), {}};
  default:
    return {EnterCharSymModalDialogCallback,
            {{SymbolField, ControlEvent_s::Commit, 31015}},
            {SymbolField}};
  }
}

// A question's dialog opens only for the question being asked: launched by
// its number alone it would show and fill no caller's variables.
template <int32_t Number>
void LaunchEntryDialog(RegisteredWindow_c *Parent, DialogMode_e Mode) {
  // The block's pointers fit just the question it was set up for. A launch under another number
  // would follow pointers meant for a different dialog, so it is reported and dropped.
  if (Block().Dialog != Number) {
    const DialogTableRow_s *row = FindDialogTableRow(Number);
    ReportDialogNotAvailable(row ? row->Caption : nullptr);
    return;
  }
  LaunchPatternDialog<CQZEntryDialog<Number>>(Parent, Mode);
}

// ---- Shared steps ---------------------------------------------------------------

void End(int32_t Number, Boolean_t Ok) {
  EndEntryDialog(C(Number, 0), Ok);
}

// Replaces the caller's heap string with a copy of Text; FALSE when the
// copy failed.
Boolean_t ReplaceCallerText(char **Target, const char *Text) {
  // The copy is made before the old string is freed, so a failure leaves the caller's string
  // intact. The target must be null or come from malloc, because it is passed to free. A null Text
  // counts as a failed copy.
  char *copy = Text ? strdup(Text) : nullptr;
  if (!copy) {
    ReportError("Out of memory");
    return false;
  }
  std::free(*Target);
  *Target = copy;
  return true;
}

// The field's text as a std::string ("" for none).
std::string FieldText(ControlId_t Id) {
  // DlgGetText hands over a heap string, or null; taking it into a std::string here spares the
  // callers the free.
  char *text = DlgGetText(Id);
  std::string result = text ? text : "";
  std::free(text);
  return result;
}

// ---- 112: Enter Value -------------------------------------------------------------

void FillValue() {
  EntryParameterBlock_s &b = Block();
  DlgSetText(C(112, 3643), b.Prompt.c_str());
  DlgSetText(C(112, 3644), b.Labels[0].c_str());
  DlgSetText(C(112, 3646), b.Units.c_str());
  const ControlId_t field = C(112, 3645);
  // Without a supplied value the caller's variable may hold nothing meaningful, so the field is
  // cleared and the variable is not read.
  if (!b.ValueSupplied) {
    DlgClearText(field);
    return;
  }
  // The kind decides which of the block's pointers is used, and the opener must have set that one.
  // AcceptValue makes the same choice when it stores.
  switch (b.Spec.Kind) {
  case InputKind_Short:
    DlgTextFieldSetValue(field, &b.Spec, *b.ShortValue, nullptr);
    break;
  case InputKind_Long:
    DlgTextFieldSetValue(field, &b.Spec, *b.IntValue, nullptr);
    break;
  case InputKind_Double:
    DlgTextFieldSetValue(field, &b.Spec, *b.Value, nullptr);
    break;
  case TextInputKind:
    DlgTextFieldSetString(field, *b.Text ? *b.Text : "");
    break;
  default:
    break;
  }
}

void AcceptValue() {
  EntryParameterBlock_s &b = Block();
  const ControlId_t field = C(112, 3645);
  // This start value matches neither success code, so a path that reads nothing cannot close the
  // dialog.
  int32_t read = -1;
  switch (b.Spec.Kind) {
  case InputKind_Short:
    read = DlgTextFieldGetShort(field, b.ShortValue, &b.Spec, b.ValueSupplied);
    break;
  case InputKind_Long:
    read = DlgTextFieldGetInt(field, b.IntValue, &b.Spec, b.ValueSupplied);
    break;
  case InputKind_Double:
    read = DlgTextFieldGetDouble(field, b.Value, &b.Spec, b.ValueSupplied);
    break;
  case TextInputKind:
    // OK on an empty text field does nothing and leaves the dialog up. With text, the dialog
    // closes with the result of the copy, so running out of memory ends it as not accepted.
    if (!DlgTextFieldIsEmpty(field))
      End(112, ReplaceCallerText(b.Text, FieldText(field).c_str()));
    return;
  default:
    return;
  }
  // The readers have shown their message when the entry was refused.
  if (read == ValueEntry_Changed || read == ValueEntry_Unchanged)
    End(112, true);
}

// ---- 113: Enter a Dataset File Name -------------------------------------------------

std::string WorkingName;

// Shows a form of the path shortened with a limit of 40; if no shortened copy can be had, the full
// name is shown instead.
void ShowWorkingName() {
  char *shown = AbbreviatePath(WorkingName.c_str(), 40);
  DlgSetText(C(113, 3653), shown ? shown : WorkingName.c_str());
  std::free(shown);
}

void AcceptDataSetName() {
  if (WorkingName.empty()) {
    ReportError("No filename was entered");
    return;
  }
  // The caller's string is replaced before WorkingName is cleared, since the copy reads from it.
  // The dialog closes even if the copy fails, but then reports FALSE.
  const Boolean_t ok = ReplaceCallerText(Block().Text, WorkingName.c_str());
  WorkingName.clear();
  End(113, ok);
}

// Choosing a file also answers the question: after the new name is shown the dialog is accepted at
// once, without a separate OK. Cancelling the file dialog leaves the working name and the question
// as they were.
void ChangeDataSetName() {
  std::string name;
  const win::HWND main = DlgIdToWindow(MakeControlId(MainWindowDialogNumber, 0, 0));
  if (!DialogGetFileName(FileDialog_Write, &name, "Write Dataset", WorkingName.c_str(),
                         "Binary Data Files", "*.plt", main, 1060))
    return;
  WorkingName = name;
  ShowWorkingName();
  AcceptDataSetName();
}

// ---- 115 and 116: skips and ranges ------------------------------------------------

const InputSpec PositiveIndexSpec = MacroCountSpec(1);

// A range lives in 16-bit or in 32-bit variables. A set ShortRange wins; otherwise IntRange has to
// be set. SetRangeValue follows the same rule, so reading and writing reach the same storage.
int32_t RangeValue(int i) {
  const EntryParameterBlock_s &b = Block();
  return b.ShortRange ? b.ShortRange[i] : b.IntRange[i];
}

void SetRangeValue(int i, int32_t Value) {
  EntryParameterBlock_s &b = Block();
  if (b.ShortRange)
    b.ShortRange[i] = static_cast<int16_t>(Value);
  else
    b.IntRange[i] = Value;
}

// Stored values are shown with Spec.Offset added: with an offset of 1, a stored 0 appears as 1. A
// maximum of -1 is the mark for an unknown one and is tested before the offset is added, since the
// shifted number would hide it.
void FillRange() {
  const EntryParameterBlock_s &b = Block();
  for (int i = 0; i < 3; i++)
    DlgTextFieldSetString(C(116, RangeFields[i]),
                          FormatIndexValue(RangeValue(i) + b.Spec.Offset).c_str());
  const int32_t maximum = *b.RangeMaximum;
  DlgLabelSetString(C(116, 3676), maximum == -1
                                      ? "Undefined"
                                      : FormatIndexValue(maximum + b.Spec.Offset).c_str());
}

void CommitRange(int i) {
  // The reader works on a local copy because the caller's storage may be 16 bits wide. The copy is
  // written back just when the reader reports success, so a refused entry leaves the caller's
  // value alone.
  int32_t value = RangeValue(i);
  const int32_t read =
      DlgTextFieldGetIndexLimit(C(116, RangeFields[i]), &value, &Block().Spec, true);
  if (read == ValueEntry_Changed || read == ValueEntry_Unchanged)
    SetRangeValue(i, value);
}

// Begin and end are compared only when both are absolute or both relative
// to the maximum.
void AcceptRange() {
  const int32_t begin = RangeValue(0), end = RangeValue(1);
  // A begin of 5 with an end of 3 is refused, and so is -3 with -5. A begin of 2 with an end of -1
  // passes, because a relative end cannot be ordered against an absolute begin without the
  // maximum. The skip plays no part here.
  const Boolean_t comparable = (begin >= 0 && end >= 0) || (begin <= -1 && end < 0);
  if (comparable && end < begin) {
    ReportError("Max must be larger than or equal to Min");
    return;
  }
  End(116, true);
}

// ---- 117 to 119: variables -------------------------------------------------------

// The variables of the current frame's data set (a new set, or NULL).
Set_pa DataSetVariables() {
  // The set holds 0 to NumVars - 1 and is empty when there is no frame or data set. The caller
  // frees it.
  Set_pa vars = AllocSet(false);
  if (vars && CurFrame && CurFrame->DataSet)
    for (int32_t v = 0; v < CurFrame->DataSet->NumVars; v++)
      AddToSet(vars, v, false);
  return vars;
}

void FillVariables(const VarDialog_s &D) {
  const EntryParameterBlock_s &b = Block();
  DlgSetText(C(D.Number, D.Prompt), b.Prompt.c_str());
  // If one variable of a pair or triple is unset, all boxes are shown as unset: values 0 and -1
  // are both displayed as -1. This affects the display alone; the caller's 0 is not changed. A
  // single-variable dialog shows its own value directly.
  Boolean_t anyUnset = false;
  for (int i = 0; i < D.Count; i++)
    anyUnset = anyUnset || *b.Vars[i] == -1;
  // One set serves all the combo boxes and is freed once the last of them has been filled.
  Set_pa vars = DataSetVariables();
  for (int i = 0; i < D.Count; i++) {
    DlgSetText(C(D.Number, D.Labels[i]), b.Labels[i].c_str());
    const int32_t shown = anyUnset && D.Count > 1 ? -1 : *b.Vars[i];
    DlgOptionMenuSelectSetMember(C(D.Number, D.Combos[i]), vars, shown, SetList_Variables);
  }
  DeallocSet(&vars);
}

// Turns the position chosen in the list back into a variable number by rebuilding the set the list
// was filled from; both must come from DataSetVariables, or positions and members would no longer
// match. With nothing chosen the caller's variable is left as it was.
void PickVariable(const VarDialog_s &D, int i) {
  const int32_t position = DlgOptionMenuGet(C(D.Number, D.Combos[i]));
  if (position < 0)
    return;
  Set_pa vars = DataSetVariables();
  const int32_t member = GetMemberAtPosition(vars, position);
  DeallocSet(&vars);
  if (member >= 0)
    *Block().Vars[i] = member;
}

// The first unset variable stops the check, so one message appears however many are missing, and
// the dialog stays open. Picks were stored when they were made, so nothing is copied here.
void AcceptVariables(const VarDialog_s &D) {
  for (int i = 0; i < D.Count; i++)
    if (*Block().Vars[i] == -1) {
      ReportError(D.Count == 1 ? "No variable has been selected.  Press Cancel to quit this dialog."
                               : "All variables have not been selected.  Press Cancel to quit this "
                                 "dialog.");
      return;
    }
  End(D.Number, true);
}

void VariablesCallback(const VarDialog_s &D, int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init:
    FillVariables(D);
    return;
  case DialogEvent_OK:
    AcceptVariables(D);
    return;
  case DialogEvent_Cancel:
    End(D.Number, false);
    return;
  default:
    // The codes differ per dialog and cannot be case labels, so they are searched. In dialog 117,
    // event 31065 matches i = 1 and updates the second variable; an event that matches no code is
    // ignored.
    for (int i = 0; i < D.Count; i++)
      if (Event == D.Codes[i])
        PickVariable(D, i);
  }
}

// ---- 120: Enter ASCII Character ----------------------------------------------------

int PrefixIndex(char First) {
  // The search starts at 1 because 0 is also the answer for the base font, which is what an
  // unprefixed or empty symbol gives.
  for (int i = 1; i < 4; i++)
    if (First == SymbolPrefixes[i])
      return i;
  return 0;
}

// Skips the prefix if there is one: both "`a" and "a" give 'a'. An empty symbol gives the null
// character, which ShowStoredSymbol displays as an empty field.
char StoredSymbolCharacter() {
  const char *symbol = Block().Symbol;
  return PrefixIndex(symbol[0]) ? symbol[1] : symbol[0];
}

void ShowStoredSymbol() {
  const char c = StoredSymbolCharacter();
  DlgTextFieldSetString(C(120, SymbolField), c ? std::string(1, c).c_str() : "");
}

void FillSymbol() {
  const int chosen = PrefixIndex(Block().Symbol[0]);
  // Setting each button from the same comparison leaves exactly one of the four on.
  for (int i = 0; i < 4; i++)
    DlgToggleSet(C(120, SymbolRadios[i]), i == chosen);
  ShowStoredSymbol();
}

void CommitSymbol() {
  const std::string text = FieldText(C(120, SymbolField));
  // The cast keeps bytes above 127 positive where char is signed: byte 233 would otherwise read as
  // -23 and pass for an empty field, without a message. Just the first character is examined.
  const int first = text.empty() ? -1 : static_cast<unsigned char>(text[0]);
  if (first >= 32 && first <= 127)
    return;
  if (first >= 0)
    ReportError("Invalid character to use for symbols");
  // Reached for an empty or refused entry: the field goes back to the stored character. The symbol
  // itself is not written until OK.
  ShowStoredSymbol();
}

void AcceptSymbol() {
  const std::string text = FieldText(C(120, SymbolField));
  // The character is taken before anything is written, because StoredSymbolCharacter reads the
  // same buffer that is overwritten below. An empty field keeps the stored character.
  const char c = text.empty() ? StoredSymbolCharacter() : text[0];
  char *out = Block().Symbol;
  // Starts at 1, so the base font adds no prefix. Greek with 'a' gives "`a". The caller's buffer
  // needs room for three chars: prefix, character and terminator.
  for (int i = 1; i < 4; i++)
    if (DlgToggleGet(C(120, SymbolRadios[i])))
      *out++ = SymbolPrefixes[i];
  *out++ = c;
  *out = '\0';
  End(120, true);
}

// ---- Templates -------------------------------------------------------------------

using win::DialogItem;
// ES_AUTOHSCROLL lets an entry grow longer than the visible box.
constexpr win::DWORD Field = win::WS_TABSTOP | win::WS_BORDER | win::ES_AUTOHSCROLL;
constexpr win::DWORD DropList = win::CBS_DROPDOWNLIST | win::WS_VSCROLL | win::WS_TABSTOP;

// Builds the common layout of the three variable dialogs. Rows are 18 units apart from y = 30, and
// the height grows with them: 74 for one variable, 92 for two, 110 for three. The prompt and label
// texts are placeholders that FillVariables replaces on Init.
win::DialogTemplate VariablesTemplate(const VarDialog_s &D, const char *Caption,
                                      const char *const *LabelTexts) {
  std::vector<win::DialogItemTemplate> items{DialogItem(
      D.Prompt, "Static", D.Count == 1 ? "Label" : "Selection Label", win::SS_LEFT, 8, 6, 184, 18)};
  for (int i = 0; i < D.Count; i++) {
    const int y = 30 + 18 * i;
    items.push_back(
        DialogItem(D.Labels[i], "Static", LabelTexts[i], win::SS_RIGHT, 8, y + 2, 60, 9));
    // The height of 80 covers the dropped-down list as well as the closed box, so it may reach
    // past the next row.
    items.push_back(DialogItem(D.Combos[i], "ComboBox", "", DropList, 72, y, 120, 80));
  }
  return ModalOkCancelHelpDialog(Caption, 200, 56 + 18 * D.Count, std::move(items));
}

// The layout writer's question for a data set that must be saved first.
Boolean_t AskDataSetFileName(const char *Message, std::string *FileName) {
  // The dialog may free and replace the string it is given, so it gets a heap copy instead of the
  // std::string's buffer. The free below then releases whichever string the pointer holds at the
  // end, and FileName changes just on success.
  char *name = strdup(FileName->c_str());
  const Boolean_t ok = name && DialogEnterDataSetName(Message, &name);
  if (ok)
    *FileName = name;
  std::free(name);
  return ok;
}

} // namespace

// ---- Controllers ---------------------------------------------------------------------

void EnterValueModalDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  // The commit code 31000 has no branch here, so the caller's value is written on OK and not when
  // the field is left.
  if (Event == DialogEvent_Init)
    FillValue();
  else if (Event == DialogEvent_OK)
    AcceptValue();
  else if (Event == DialogEvent_Cancel)
    End(112, false);
}

void EnterDataSetModalDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  switch (Event) {
  case DialogEvent_Init: {
    DlgSetText(C(113, 3651), Block().Prompt.c_str());
    char **caller = Block().Text;
    // The dialog works on a copy, so Cancel leaves the caller's string alone. A null pointer or
    // null string starts with an empty name.
    WorkingName = caller && *caller ? *caller : "";
    ShowWorkingName();
    return;
  }
  case 31102:
    ChangeDataSetName();
    return;
  case DialogEvent_OK:
    AcceptDataSetName();
    return;
  case DialogEvent_Cancel:
    WorkingName.clear();
    End(113, false);
    return;
  default:
    return;
  }
}

// Both the pointer and the supplied flag decide whether the field starts filled. OK on an empty
// field does nothing, and otherwise the dialog closes with the result of replacing the caller's
// string.
void EnterStringModalDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  EntryParameterBlock_s &b = Block();
  const ControlId_t field = C(114, 3660);
  if (Event == DialogEvent_Init) {
    DlgSetText(C(114, 3659), b.Prompt.c_str());
    if (b.ValueSupplied && *b.Text)
      DlgTextFieldSetString(field, *b.Text);
    else
      DlgClearText(field);
  } else if (Event == DialogEvent_OK) {
    if (!DlgTextFieldIsEmpty(field))
      End(114, ReplaceCallerText(b.Text, FieldText(field).c_str()));
  } else if (Event == DialogEvent_Cancel) {
    End(114, false);
  }
}

void EnterIJKSkipModalDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  EntryParameterBlock_s &b = Block();
  if (Event == DialogEvent_Init) {
    for (int i = 0; i < 3; i++) {
      // A negative skip marks an index that does not apply.
      const Boolean_t applies = *b.Skips[i] >= 0;
      DlgSetSensitivity(C(115, SkipLabels[i]), applies);
      DlgSetSensitivity(C(115, SkipFields[i]), applies);
      // The mark is replaced in the caller's variable during Init, after it has been used to grey
      // the row, so that the field shows a valid 1. The caller gets 1 back even after Cancel and
      // can no longer tell from the value that the index did not apply.
      if (!applies)
        *b.Skips[i] = 1;
      DlgTextFieldSetValue(C(115, SkipFields[i]), &PositiveIndexSpec, *b.Skips[i], nullptr);
    }
    return;
  }
  // A committed skip goes straight into the caller's variable, which is why OK has nothing left to
  // store and differs from Cancel just in the result.
  for (int i = 0; i < 3; i++)
    if (Event == SkipCommits[i])
      DlgTextFieldGetInt(C(115, SkipFields[i]), b.Skips[i], &PositiveIndexSpec, true);
  if (Event == DialogEvent_OK || Event == DialogEvent_Cancel)
    End(115, Event == DialogEvent_OK);
}

// A commit stores one value through CommitRange, and OK then compares begin with end from the
// stored values, not from the text in the fields.
void EnterRangeModalDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init)
    FillRange();
  for (int i = 0; i < 3; i++)
    if (Event == RangeCommits[i])
      CommitRange(i);
  if (Event == DialogEvent_OK)
    AcceptRange();
  else if (Event == DialogEvent_Cancel)
    End(116, false);
}

void EnterTwoVarModalDialogCallback(int32_t Event) {
  VariablesCallback(TwoVars, Event);
}

void EnterThreeVarModalDialogCallback(int32_t Event) {
  VariablesCallback(ThreeVars, Event);
}

void EnterVariableModalDialogCallback(int32_t Event) {
  VariablesCallback(OneVar, Event);
}

// A commit just checks the character; prefix and character are put together on OK, from the radio
// buttons and the field as they stand then.
void EnterCharSymModalDialogCallback(int32_t Event) {
  ResetIncompleteMouseMode(0);
  if (Event == DialogEvent_Init)
    FillSymbol();
  else if (Event == 31015)
    CommitSymbol();
  else if (Event == DialogEvent_OK)
    AcceptSymbol();
  else if (Event == DialogEvent_Cancel)
    End(120, false);
}

// The table is keyed by template numbers such as 3642, not by the dialog numbers 112 to 120. The
// control numbers must match those the controllers fill and read. Labels given -1 are never
// addressed from code.
void AddEntryDialogResources(win::ResourceTable *Table) {
  auto &d = Table->Dialogs;
  d[3642] =
      ModalOkCancelHelpDialog("Enter Value", 220, 76,
                              {DialogItem(3643, "Static", "Prompt", win::SS_LEFT, 8, 6, 204, 18),
                               DialogItem(3644, "Static", "Label", win::SS_RIGHT, 8, 32, 60, 9),
                               DialogItem(3645, "Edit", "", Field, 72, 30, 90, 12),
                               DialogItem(3646, "Static", "Units", win::SS_LEFT, 166, 32, 46, 9)});
  d[3650] = ModalOkCancelHelpDialog(
      "Enter a Dataset File Name", 240, 90,
      {DialogItem(3651, "Static", "Instructions", win::SS_LEFT, 8, 6, 224, 27),
       DialogItem(3652, "Static", "Current File : ", win::SS_LEFT, 8, 38, 52, 9),
       DialogItem(3653, "Static", "File Name", win::SS_LEFT, 62, 38, 170, 9),
       DialogItem(3654, "Button", "Change File Name...", win::BS_PUSHBUTTON | win::WS_TABSTOP, 8,
                  50, 80, 14)});
  // The prompt has room for four lines: the recorder's questions take three.
  d[3658] =
      ModalOkCancelHelpDialog("Enter Text String", 220, 84,
                              {DialogItem(3659, "Static", "Title", win::SS_LEFT, 8, 6, 204, 32),
                               DialogItem(3660, "Edit", "", Field, 8, 42, 204, 12)});
  std::vector<win::DialogItemTemplate> skips;
  const char *skipLabels[3] = {"&I-Skip", "&J-Skip", "&K-Skip"};
  for (int i = 0; i < 3; i++) {
    skips.push_back(
        DialogItem(SkipLabels[i], "Static", skipLabels[i], win::SS_RIGHT, 8, 10 + 16 * i, 40, 9));
    // Each field follows its label directly, because the Alt key of a static label moves the focus
    // to the next control in order. Inserting an item between the two would send &I-Skip
    // elsewhere.
    skips.push_back(DialogItem(SkipFields[i], "Edit", "", Field, 52, 8 + 16 * i, 60, 12));
  }
  d[3664] = ModalOkCancelHelpDialog("Enter Index Skipping", 180, 82, std::move(skips));
  std::vector<win::DialogItemTemplate> range{
      DialogItem(-1, "Static", "Maximum:", win::SS_RIGHT, 8, 8, 40, 9),
      DialogItem(3676, "Static", "Max", win::SS_LEFT, 52, 8, 60, 9)};
  const char *rangeLabels[3] = {"&Begin", "&End", "&Skip"};
  for (int i = 0; i < 3; i++) {
    range.push_back(DialogItem(-1, "Static", rangeLabels[i], win::SS_RIGHT, 8, 24 + 16 * i, 40, 9));
    // As with the skips, the field must come right after its label for the label's Alt key to
    // reach it. Rows start at y = 22 and are 16 apart, below the maximum.
    range.push_back(DialogItem(RangeFields[i], "Edit", "", Field, 52, 22 + 16 * i, 60, 12));
  }
  d[3674] = ModalOkCancelHelpDialog("Enter Range", 180, 96, std::move(range));
  const char *twoLabels[2] = {"Var 1 Label", "Var 2 Label"};
  const char *threeLabels[3] = {"Var 1 Label", "Var 2 Label", "Var 3 Label"};
  const char *oneLabel[1] = {"X"};
  d[3686] = VariablesTemplate(TwoVars, "Select Variables", twoLabels);
  d[3695] = VariablesTemplate(ThreeVars, "Select Variables", threeLabels);
  d[3706] = VariablesTemplate(OneVar, "Select Variable", oneLabel);
  std::vector<win::DialogItemTemplate> symbol{
      DialogItem(-1, "Static", "Enter &Character to use as a Symbol", win::SS_LEFT, 8, 8, 130, 9),
      DialogItem(SymbolField, "Edit", "", Field, 142, 6, 20, 12)};
  const char *fonts[4] = {"&Base", "&Greek", "&Math", "&User Defined"};
  // "User Defined" needs the room of the shorter three.
  const int left[4] = {8, 52, 96, 140}, width[4] = {42, 42, 42, 72};
  // The first button alone carries WS_GROUP, so the four form one group in which choosing one
  // clears the others; the edit field before them stays outside it.
  for (int i = 0; i < 4; i++)
    symbol.push_back(
        DialogItem(SymbolRadios[i], "Button", fonts[i],
                   win::BS_AUTORADIOBUTTON | (i == 0 ? win::WS_GROUP | win::WS_TABSTOP : 0),
                   left[i], 26, width[i], 10));
  d[3713] = ModalOkCancelHelpDialog("Enter ASCII Character", 220, 64, std::move(symbol));
}

// Must run before a question is opened or the layout writer needs a file name: it registers the
// templates, one launcher per dialog, and the callback for the layout writer.
void InstallEntryDialogs() {
  AddEngineResourceAdder(AddEntryDialogResources);
  RegisterDialogLauncher(112, LaunchEntryDialog<112>);
  RegisterDialogLauncher(113, LaunchEntryDialog<113>);
  RegisterDialogLauncher(114, LaunchEntryDialog<114>);
  RegisterDialogLauncher(115, LaunchEntryDialog<115>);
  RegisterDialogLauncher(116, LaunchEntryDialog<116>);
  RegisterDialogLauncher(117, LaunchEntryDialog<117>);
  RegisterDialogLauncher(118, LaunchEntryDialog<118>);
  RegisterDialogLauncher(119, LaunchEntryDialog<119>);
  RegisterDialogLauncher(120, LaunchEntryDialog<120>);
  // The installed services are taken out by putting an empty set in their place, then reinstalled
  // with one member changed, so services that others have set are kept.
  LayoutServices_s layouts = InstallLayoutServices({});
  layouts.AskDataSetFileName = AskDataSetFileName;
  InstallLayoutServices(std::move(layouts));
}
