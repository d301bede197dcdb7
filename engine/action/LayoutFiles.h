// Layout files: the whole page (data files of every frame, the global paper
// and colour settings and, frame by frame, the frame style, texts and
// geometries) written as a macro file and read back through the restricted
// macro reader. Layouts are written beside their target and renamed over
// it, so a failed save keeps the previous layout.
//
// Data-file names go into the layout through macro variables: |LFBD| (the
// layout's folder), |LFDSFN<n>| (the file list of data set n), |LFDSRN<n>|
// (its reader) and |LFDSVL<n>| (its variable names). The file removes them
// again at its end.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/base/StringList.h"

#include <cstdio>
#include <functional>
#include <string>

// The current layout file name ("" for none) and whether the page is
// exactly what that file holds.
extern std::string CurrentLayoutFileName;
extern Boolean_t LayoutIsCurrent;
// While a layout is read: the stack index of its first frame (above the
// frames of the page it is appended to), from which its frame numbers count.
extern int32_t LayoutFirstFrameIndex;

// What layouts ask of the window layer. The stand-ins set no title, mark a
// redraw pending and cancel AskDataSetFileName. The state changes of a
// layout go out through the style layer's broadcast.
struct LayoutServices_s {
  std::function<void(const char *Title)> SetMainWindowTitle;
  std::function<void()> RedrawAllFrames;
  // The text-entry dialog: Message, the default name; FALSE for cancel.
  std::function<Boolean_t(const char *Message, std::string *FileName)> AskDataSetFileName;
};
LayoutServices_s InstallLayoutServices(LayoutServices_s Services);

Boolean_t LayoutHasContent();
// -2 for a frame without a data set; the nearest lower stack index whose
// frame holds the same data set; -1 when there is none.
int32_t FindEarlierFrameWithSameDataSet(int32_t StackIndex);

Boolean_t SaveLayoutFile(const char *Path, Boolean_t Compress, Boolean_t UseRelativePaths,
                         Boolean_t ConfirmOverwrite);
Boolean_t WriteLayoutFile(FILE *File, Boolean_t Compress, Boolean_t UseRelativePaths,
                          const char *Path);
Boolean_t OpenLayoutFile(const char *Path, const StringList_s *ReplacementInstructions,
                         Boolean_t Append);
// Runs the layout's data-file variables only and collects LFDSFN1, LFDSFN2,
// ... (quotes removed) with their readers ("" for the built-in one).
// "Layout contains no reference to field data" and FALSE without LFDSFN1.
Boolean_t GetLayoutDataFileLists(const char *Path, StringList_pa *FileLists,
                                 StringList_pa *ReaderNames);
Boolean_t ClearToNewLayout();
void ResetPrintMapsToFactory();
// "Zynaris: " and the base name of the current layout (69 characters).
void SetWindowTitle();

// Forgets the layout name and flag (tests and shut-down).
void ResetLayoutFiles();
