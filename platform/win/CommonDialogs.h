// The common dialogs of the window system: open and save file, colour and
// font. Each is a dialog built from the standard controls; a caller's
// template adds controls below the standard ones and a caller's hook sees
// the dialog's messages first. Stock calls (no template, no hook) are
// answered by the scripted-answer hook when one is installed.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/afx/FileDialogFlags.h"
#include "platform/win/Win.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace win {

using afx::OFN_FILEMUSTEXIST;
using afx::OFN_HIDEREADONLY;
using afx::OFN_NOCHANGEDIR;
using afx::OFN_OVERWRITEPROMPT;
using afx::OFN_PATHMUSTEXIST;
using afx::OFN_READONLY;
constexpr unsigned OFN_ENABLEHOOK = 0x20;
constexpr unsigned OFN_ENABLETEMPLATE = 0x40;

// Control ids of the file dialog.
constexpr int IDC_FILE_DIRLABEL = 1088;  // the current folder
constexpr int IDC_FILE_TYPELABEL = 1089; // "Files of type:"
constexpr int IDC_FILE_NAMELABEL = 1090; // "File name:"
constexpr int IDC_FILE_FILES = 1120;     // the file list
constexpr int IDC_FILE_FOLDERS = 1121;   // the folder list
constexpr int IDC_FILE_TYPES = 1136;     // the filter combo box
constexpr int IDC_FILE_NAME = 1152;      // the name field

// Sent to a file dialog's hook when the dialog is about to accept a name
// (lParam: the OPENFILENAME, whose lpstrFile does not hold the name yet;
// wParam: the full path as a const char *). A non-zero answer keeps the
// dialog open, as the classic dialog's file-name-OK message does.
constexpr UINT FILEOK_MESSAGE = 0xC110;

// Errors of the last common dialog call (CommDlgExtendedError).
constexpr unsigned CDERR_NONE = 0;
constexpr unsigned CDERR_STRUCTSIZE = 0x0001;
constexpr unsigned FNERR_BUFFERTOOSMALL = 0x3003;
PLATFORM_API unsigned CommDlgExtendedError();

struct OPENFILENAME {
  HWND hwndOwner;
  // Pairs of description and patterns ("Text (*.txt)\0*.txt\0\0"), or the
  // "|" form ("Text (*.txt)|*.txt||"). Patterns are separated by ';'.
  const char *lpstrFilter = nullptr;
  unsigned nFilterIndex = 1; // 1-based; the chosen filter on return
  char *lpstrFile = nullptr; // in: the initial name; out: the full path
  unsigned nMaxFile = 0;     // bytes of lpstrFile, with the terminating zero
  const char *lpstrInitialDir = nullptr;
  const char *lpstrTitle = nullptr;
  unsigned Flags = 0;
  const char *lpstrDefExt = nullptr; // without the dot
  unsigned nFileOffset = 0;          // of the name in lpstrFile
  unsigned nFileExtension = 0;       // of the extension (0: none)
  LPARAM lCustData = 0;
  DLGPROC lpfnHook = nullptr;                 // with OFN_ENABLEHOOK
  const DialogTemplate *lpTemplate = nullptr; // with OFN_ENABLETEMPLATE
};

// TRUE when a file was chosen (lpstrFile holds its path). FALSE when the
// user cancels, or with FNERR_BUFFERTOOSMALL when the path does not fit.
PLATFORM_API bool GetOpenFileName(OPENFILENAME *Request);
PLATFORM_API bool GetSaveFileName(OPENFILENAME *Request);

// ---- Colour -----------------------------------------------------------------
constexpr unsigned CC_RGBINIT = 0x1;
constexpr unsigned CC_ENABLEHOOK = 0x10;
constexpr unsigned CC_ENABLETEMPLATE = 0x20;

constexpr int IDC_COLOR_BASIC = 720;  // 720..767: the 48 basic colours
constexpr int IDC_COLOR_CUSTOM = 768; // 768..783: the 16 custom colours
constexpr int IDC_COLOR_RED = 706;
constexpr int IDC_COLOR_GREEN = 707;
constexpr int IDC_COLOR_BLUE = 708;
constexpr int IDC_COLOR_CURRENT = 709; // the swatch of the current colour
constexpr int IDC_COLOR_ADD = 712;     // "Add to Custom Colors"

struct CHOOSECOLOR {
  HWND hwndOwner;
  COLORREF rgbResult = 0;           // in with CC_RGBINIT; out: the choice
  COLORREF *lpCustColors = nullptr; // 16 entries, read and written
  unsigned Flags = 0;
  LPARAM lCustData = 0;
  DLGPROC lpfnHook = nullptr;
  const DialogTemplate *lpTemplate = nullptr;
};
// The 48 basic colours, row by row (6 rows of 8).
PLATFORM_API const COLORREF *BasicColors();
PLATFORM_API bool ChooseColor(CHOOSECOLOR *Request);

// ---- Font -------------------------------------------------------------------
constexpr unsigned CF_SCREENFONTS = 0x1; // the faces of the screen (the only ones)
constexpr unsigned CF_ENABLEHOOK = 0x8;
constexpr unsigned CF_ENABLETEMPLATE = 0x10;
constexpr unsigned CF_INITTOLOGFONTSTRUCT = 0x40;
constexpr unsigned CF_EFFECTS = 0x100; // underline, strike-out and colour too

constexpr int IDC_FONT_FACE = 1136; // face combo box
constexpr int IDC_FONT_SIZE = 1138; // size combo box
constexpr int IDC_FONT_BOLD = 1040;
constexpr int IDC_FONT_ITALIC = 1041;
// With CF_EFFECTS.
constexpr int IDC_FONT_UNDERLINE = 1042;
constexpr int IDC_FONT_STRIKEOUT = 1043;
constexpr int IDC_FONT_COLOR = 1139; // colour combo box (item data: the colour)

struct CHOOSEFONT {
  HWND hwndOwner;
  gdi::LOGFONT *lpLogFont = nullptr; // in with CF_INITTOLOGFONTSTRUCT; out
  int iPointSize = 0;                // out: tenths of a point
  COLORREF rgbColors = 0;            // with CF_EFFECTS: in and out
  unsigned Flags = 0;
  LPARAM lCustData = 0;
  DLGPROC lpfnHook = nullptr;
  const DialogTemplate *lpTemplate = nullptr;
};
// The face names the dialog offers (those of the face table), sorted.
PLATFORM_API std::vector<std::string> FontDialogFaces();
PLATFORM_API bool ChooseFont(CHOOSEFONT *Request);

// ---- Scripted answers -------------------------------------------------------
// What a stock file dialog was asked.
struct FileDialogQuery {
  bool Open = true;
  std::string Title;
  std::vector<std::pair<std::string, std::string>> Filters; // description, patterns
  unsigned FilterIndex = 1;
  std::string InitialDirectory;
  std::string InitialName;
  std::string DefaultExtension;
  unsigned Flags = 0;
};
// Each answer is nullopt for Cancel. A scripted font answer leaves the
// colour (CHOOSEFONT::rgbColors) as it was. An empty member leaves that dialog to
// run for real. A file answer is a path (absolute or relative to the
// current directory) that gets the default extension as a typed name does.
struct CommonDialogScript {
  std::function<std::optional<std::string>(const FileDialogQuery &)> File;
  std::function<std::optional<COLORREF>(COLORREF Initial)> Color;
  std::function<std::optional<gdi::LOGFONT>(const gdi::LOGFONT &Initial)> Font;
};
// Installs the script for stock calls (an empty one: none); returns the old.
PLATFORM_API CommonDialogScript SetCommonDialogScript(CommonDialogScript Script);

} // namespace win
