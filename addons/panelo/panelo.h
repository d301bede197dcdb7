/* The dialog builder's interface for add-ons written in C or C++: dialogs
   and their controls, each control with a callback. Ids are 32-bit
   numbers handed out by the builder and valid while it is loaded;
   positions and sizes are in character units (100 horizontal units are
   about one character width, 100 vertical units one line). Positions of
   items and toggles count from 1. Texts the builder returns are engine
   strings: free them with ZynUtilStringDealloc. An add-on that builds
   dialogs links libpanelo.so as well as libzyn.so (pkg-config panelo). */
#ifndef PANELO_H
#define PANELO_H

#include <stdint.h>

#ifdef __cplusplus
/* C linkage keeps the names unmangled, so dlsym finds a function under the name written here;
   default visibility keeps it exported even when the library is built with hidden symbols. */
#define PANELO_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define PANELO_EXPORT extern __attribute__((visibility("default")))
#endif

typedef int32_t GuiId_t;
/* Stands for the main window as the parent of a dialog. It is no place for controls: GUI_LabelAdd
   and GUI_DialogLaunch end the process when given it. */
#define MAINDIALOGID ((GuiId_t)-1)
#define BADDIALOGID ((GuiId_t)-2)

#ifdef __cplusplus
extern "C" {
#endif
typedef void (*GuiCallback_pf)(void);
/* The address of the new value (a state, a 1-based number or a position). */
typedef void (*GuiIntCallback_pf)(const int32_t *Value);
/* 1-based positions ending with 0; freed by the builder afterwards. */
typedef void (*GuiListCallback_pf)(const int32_t *SelectedItems);
/* The new text; nonzero accepts it. */
typedef int32_t (*GuiTextCallback_pf)(const char *Text);
#ifdef __cplusplus
}
#endif

PANELO_EXPORT int32_t GUI_GetVersion(void);

/* The main window is disabled while the dialog is up. Without a CancelButtonCallback the dialog
   becomes modeless, with Close and Help as its buttons. */
PANELO_EXPORT GuiId_t GUI_DialogCreateModal(GuiId_t DialogParent, int32_t Width, int32_t Height,
                                            const char *Title, GuiCallback_pf HelpButtonCallback,
                                            GuiCallback_pf OkButtonCallback,
                                            GuiCallback_pf CancelButtonCallback,
                                            GuiCallback_pf InitCallback);
/* The main window stays enabled. Launching such a dialog while a modal one is up ends the process,
   so dismiss the modal one first. */
PANELO_EXPORT GuiId_t GUI_DialogCreateModeless(GuiId_t DialogParent, int32_t Width, int32_t Height,
                                               const char *Title, GuiCallback_pf HelpButtonCallback,
                                               GuiCallback_pf CloseButtonCallback,
                                               GuiCallback_pf InitCallback);
/* InitCallback runs at each launch that brings the dialog up; a dialog already up is left alone.
   Controls added while it is up get their windows only at the next launch. */
PANELO_EXPORT void GUI_DialogLaunch(GuiId_t DialogID);
/* The dialog's id, controls and values survive, so it can be launched again and comes back where
   the user left it. Dismissing one that is not up only brings a warning. */
PANELO_EXPORT void GUI_DialogDismiss(GuiId_t DialogID);
PANELO_EXPORT int32_t GUI_DialogIsUp(GuiId_t DialogID);
PANELO_EXPORT void GUI_DialogSetTitle(GuiId_t DialogID, const char *NewTitle);
PANELO_EXPORT void GUI_DialogSetTopmost(GuiId_t DialogID, int32_t MakeTopmost);

PANELO_EXPORT void GUI_SetSensitivity(GuiId_t Control, int32_t IsSensitive);
PANELO_EXPORT void GUI_SetVisibility(GuiId_t Control, int32_t MakeVisible);

PANELO_EXPORT GuiId_t GUI_LabelAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, const char *Label);
PANELO_EXPORT void GUI_LabelSetText(GuiId_t Label, const char *LabelString);
/* Arguments are checked in turn and the first bad one ends the process: X = -1 is reported even
   when Label is null too. Blanks around a label are trimmed, but a label of blanks alone is kept. */
PANELO_EXPORT GuiId_t GUI_ButtonAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                    int32_t Height, const char *Label,
                                    GuiCallback_pf ButtonCallback);
PANELO_EXPORT void GUI_ButtonSetText(GuiId_t Button, const char *NewText);
PANELO_EXPORT GuiId_t GUI_ToggleAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                    int32_t Height, const char *Label,
                                    GuiIntCallback_pf ValueChangedCallback);
PANELO_EXPORT void GUI_ToggleSet(GuiId_t Toggle, int32_t SetOn);
PANELO_EXPORT int32_t GUI_ToggleGet(GuiId_t Toggle);
/* Labels must be given without gaps: "a", null, "c" fails at label 3. Toggle 1 is on at the start. */
PANELO_EXPORT GuiId_t GUI_RadioBoxAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                      int32_t Height, const char *Label1, const char *Label2,
                                      const char *Label3, const char *Label4, const char *Label5,
                                      GuiIntCallback_pf ValueChangedCallback);
PANELO_EXPORT void GUI_RadioBoxSetToggle(GuiId_t RadioBox, int32_t ToggleNumber);
PANELO_EXPORT int32_t GUI_RadioBoxGetToggle(GuiId_t RadioBox);
PANELO_EXPORT GuiId_t GUI_FrameAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                   int32_t Height, const char *Label);
PANELO_EXPORT GuiId_t GUI_HorzSeparatorAdd(GuiId_t ParentDialog, int32_t X, int32_t Y,
                                           int32_t Width);
/* Height in pixels. */
PANELO_EXPORT GuiId_t GUI_VertSeparatorAdd(GuiId_t ParentDialog, int32_t X, int32_t Y,
                                           int32_t Height);

/* OptionList is split at commas and empty entries count, so "a,,b" makes three options. */
PANELO_EXPORT GuiId_t GUI_OptionMenuAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                        int32_t Height, const char *OptionList,
                                        GuiIntCallback_pf ValueChangedCallback);
/* Before launch the number is stored unchecked: 5 in a menu of three reads back as 5, then as 0
   once the dialog is up with nothing selected. */
PANELO_EXPORT void GUI_OptionMenuSet(GuiId_t OptionMenu, int32_t Selection);
PANELO_EXPORT int32_t GUI_OptionMenuGet(GuiId_t OptionMenu);
PANELO_EXPORT GuiId_t GUI_ListAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                  int32_t Height, int32_t IsMultiSelection,
                                  GuiListCallback_pf ValueChangedCallback);
/* An id of another kind is reported, the engine is asked to quit, and the call still returns 0; it
   does not end the process at once as a failed argument check does. */
PANELO_EXPORT int32_t GUI_ListGetItemCount(GuiId_t List);
PANELO_EXPORT void GUI_ListAppendItem(GuiId_t List, const char *Item);
PANELO_EXPORT char *GUI_ListGetString(GuiId_t List, int32_t Position);
PANELO_EXPORT void GUI_ListReplaceItem(GuiId_t List, const char *NewText, int32_t Position);
PANELO_EXPORT void GUI_ListDeleteAllItems(GuiId_t List);
/* A single list's selection follows its item: with item 3 selected, deleting item 1 leaves 2
   selected. */
PANELO_EXPORT void GUI_ListDeleteItemAtPos(GuiId_t List, int32_t Position);
PANELO_EXPORT void GUI_ListDeselectAllItems(GuiId_t List);
PANELO_EXPORT void GUI_ListSetSelectedItem(GuiId_t List, int32_t Position);
/* Go by SelectedItemCount: with nothing selected it is 0, but a single list's array holds 0 before
   launch and -1 while the dialog is up. Free the array with GUI_ListDeallocItemList. */
PANELO_EXPORT void GUI_ListGetSelectedItems(GuiId_t List, int32_t **SelectedItemList,
                                            int32_t *SelectedItemCount);
PANELO_EXPORT void GUI_ListSetSelectedItems(GuiId_t List, const int32_t *SelectedItemList,
                                            int32_t SelectedItemCount);
PANELO_EXPORT void GUI_ListDeallocItemList(int32_t **ItemList);

/* ScaleMin must be below ScaleMax. Values stay whole numbers and Decimals only places the point in
   the label: 1234 with 2 decimals shows as 12.34. The drag callback may be null. */
PANELO_EXPORT GuiId_t GUI_ScaleAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                   int32_t Height, int32_t ScaleMin, int32_t ScaleMax,
                                   int32_t Decimals, GuiIntCallback_pf ValueChangedCallback,
                                   GuiIntCallback_pf DragValueChangedCallback);
/* While the dialog is up, a value outside the limits is held at the nearer end. The value set is
   kept apart: 50 narrowed to 0..10 reads 10, then 50 again after dismissal. */
PANELO_EXPORT void GUI_ScaleSetValue(GuiId_t Scale, int32_t Value);
PANELO_EXPORT int32_t GUI_ScaleGetValue(GuiId_t Scale);
PANELO_EXPORT void GUI_ScaleSetLimits(GuiId_t Scale, int32_t ScaleMin, int32_t ScaleMax,
                                      int32_t Decimals);
/* The callback runs when the user leaves the field or presses Enter, and only if the text was
   changed. Returning 0 restores the old text, selected, and keeps the focus there. */
PANELO_EXPORT GuiId_t GUI_TextFieldAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                       int32_t Height, GuiTextCallback_pf ValueChangedCallback);
PANELO_EXPORT void GUI_TextFieldSetString(GuiId_t TextField, const char *TextString);
/* A line feed set as "\n" comes back as "\r\n" here, while GUI_TextGetString returns it as "\n". */
PANELO_EXPORT char *GUI_TextFieldGetString(GuiId_t TextField);
PANELO_EXPORT GuiId_t GUI_TextAdd(GuiId_t ParentDialog, int32_t X, int32_t Y, int32_t Width,
                                  int32_t Height, int32_t IsReadOnly,
                                  GuiTextCallback_pf ValueChangedCallback);
PANELO_EXPORT void GUI_TextSetString(GuiId_t Text, const char *TextString);
PANELO_EXPORT char *GUI_TextGetString(GuiId_t Text);
/* The insert position does not move past the new text: at the start of "a", inserting "1" and then
   "2" before launch gives "21a". */
PANELO_EXPORT void GUI_TextInsertString(GuiId_t Text, const char *TextString);
PANELO_EXPORT void GUI_TextAppendString(GuiId_t Text, const char *TextString);
PANELO_EXPORT void GUI_TextSetInsertPos(GuiId_t Text, int32_t Position);
PANELO_EXPORT void GUI_TextSetMinInsertPos(GuiId_t Text);
PANELO_EXPORT void GUI_TextSetMaxInsertPos(GuiId_t Text);

#endif
