// The in-process clipboard: formats and their bytes, the window that has it
// open and the owner, registered format names, and the Windows-1252 and
// UTF-8 conversions of its text.
#include "platform/win/Clipboard.h"

#include "platform/display/Presenter.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Png.h"

#include "platform/win/Win.h"

#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace win {

namespace {

// Lock guards all the other fields. It is not recursive, so the presenter is called and bitmaps
// are deleted only after it is let go.
struct ClipboardState {
  std::mutex Lock;
  bool Open = false;
  bool Changed = false; // since it was opened
  HWND Opener;
  HWND Owner;
  // Text entries stop before the first NUL. A CF_BITMAP entry holds the bitmap's 4-byte handle id,
  // not its pixels.
  std::map<UINT, std::string> Data;
  std::vector<std::string> Names; // index i has id 0xC000 + i
};

ClipboardState &State() {
  static ClipboardState S;
  return S;
}

// Code points of bytes 0x80..0x9F.
constexpr char32_t High[32] = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
};

// Writes at most three bytes, enough for this file's callers, whose code points are bytes or
// entries of High. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string &Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

// The reverse of High: 0x20AC gives 0x80, while ASCII and 0xA0 to 0xFF are their own bytes. -1
// means Windows-1252 has no such character.
int ByteOf(char32_t C) {
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF))
    return static_cast<int>(C);
  for (int I = 0; I < 32; ++I)
    if (High[I] == C)
      return 0x80 + I;
  return -1;
}

// The bitmap a CF_BITMAP entry names: the clipboard owns it and deletes it
// when the entry goes. Called with the lock held; the caller deletes it
// after letting go.
gdi::HBITMAP OwnedBitmap(const ClipboardState &S) {
  auto Found = S.Data.find(CF_BITMAP);
  uint32_t Id = 0;
  // An entry that is missing or not exactly the size of an id counts as no bitmap.
  if (Found == S.Data.end() || Found->second.size() != sizeof Id)
    return {};
  std::memcpy(&Id, Found->second.data(), sizeof Id);
  return gdi::HBITMAP(Id);
}

void DeleteBitmap(gdi::HBITMAP Bitmap) {
  if (Bitmap)
    gdi::DeleteObject(Bitmap);
}

// Stops at the first NUL or at Size, so unterminated data is not read past its end. Data must not
// be null.
std::string TextPart(const void *Data, size_t Size) {
  const char *Bytes = static_cast<const char *>(Data);
  return std::string(Bytes, strnlen(Bytes, Size));
}

} // namespace

std::string Cp1252ToUtf8(const std::string &Text) {
  std::string Out;
  for (char Ch : Text) {
    // Through unsigned char, since a plain char may be negative and would index High wrongly.
    auto B = static_cast<unsigned char>(Ch);
    AppendUtf8(Out, B >= 0x80 && B < 0xA0 ? High[B - 0x80] : static_cast<char32_t>(B));
  }
  return Out;
}

std::string Utf8ToCp1252(const std::string &Text) {
  std::string Out;
  size_t I = 0;
  while (I < Text.size()) {
    auto B = static_cast<unsigned char>(Text[I]);
    // The lead byte's top bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A
    // continuation byte or any other pattern gives 0, which is invalid.
    size_t Length = B < 0x80 ? 1 : (B >> 5) == 6 ? 2 : (B >> 4) == 14 ? 3 : (B >> 3) == 30 ? 4 : 0;
    char32_t C = 0;
    // A sequence cut off by the end of the text is invalid too: a final E2 82 comes out as two
    // question marks.
    bool Valid = Length > 0 && I + Length <= Text.size();
    if (Valid) {
      // The shift masks off the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. C3
      // A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
      C = Length == 1 ? B : B & (0x7F >> Length);
      for (size_t K = 1; K < Length; ++K) {
        auto Next = static_cast<unsigned char>(Text[I + K]);
        if ((Next & 0xC0) != 0x80) {
          Valid = false;
          break;
        }
        C = (C << 6) | (Next & 0x3F);
      }
    }
    if (!Valid) { // a stray byte: one '?' and go on with the next
      Out += '?';
      ++I;
      continue;
    }
    // A well-formed character that Windows-1252 lacks becomes a single '?', however many bytes it
    // took.
    int Byte = ByteOf(C);
    Out += Byte < 0 ? '?' : static_cast<char>(Byte);
    I += Length;
  }
  return Out;
}

bool OpenClipboard(HWND Owner) {
  // What another program put on the display's clipboard comes in first.
  display::ActivePresenter().ClipboardWanted();
  ClipboardState &S = State();
  std::lock_guard Guard(S.Lock);
  // The window that has it open may open it again; any other is refused until CloseClipboard.
  if (S.Open && S.Opener != Owner)
    return false;
  if (Owner && !IsWindow(Owner))
    return false;
  S.Open = true;
  S.Opener = Owner;
  return true;
}

bool CloseClipboard() {
  ClipboardState &S = State();
  {
    std::lock_guard Guard(S.Lock);
    if (!S.Open)
      return false;
    S.Open = false;
    S.Opener = HWND();
    if (!S.Changed)
      return true;
    // Cleared under the lock, so one round of changes is announced once. The presenter is called
    // after the block, when functions that take the lock can be used again.
    S.Changed = false;
  }
  // Offered to other programs once the owner is done with it.
  display::ActivePresenter().ClipboardChanged();
  return true;
}

bool EmptyClipboard() {
  ClipboardState &S = State();
  gdi::HBITMAP Dropped;
  {
    std::lock_guard Guard(S.Lock);
    if (!S.Open)
      return false;
    // The handle must be read before the entries are cleared, or the bitmap could no longer be
    // found to delete.
    Dropped = OwnedBitmap(S);
    S.Data.clear();
    // Ownership passes to the window that opened the clipboard, or to none if it was opened
    // without one.
    S.Owner = S.Opener;
    S.Changed = true;
  }
  DeleteBitmap(Dropped);
  return true;
}

bool SetClipboardData(UINT Format, const void *Data, size_t Size) {
  ClipboardState &S = State();
  gdi::HBITMAP Dropped;
  {
    std::lock_guard Guard(S.Lock);
    if (!S.Open || Format == 0 || (!Data && Size > 0))
      return false;
    S.Changed = true;
    if (Format == CF_BITMAP)
      Dropped = OwnedBitmap(S);
    if (Format == CF_TEXT || Format == CF_OEMTEXT)
      S.Data[Format] = Data ? TextPart(Data, Size) : std::string();
    else
      S.Data[Format] = std::string(static_cast<const char *>(Data), Size);
    // Storing the same bitmap again must not delete it, as the new entry still names it. Only a
    // handle that has been replaced is dropped.
    if (Dropped == OwnedBitmap(S))
      Dropped = {};
  }
  DeleteBitmap(Dropped);
  return true;
}

std::optional<std::string> GetClipboardData(UINT Format) {
  ClipboardState &S = State();
  std::lock_guard Guard(S.Lock);
  // Reading needs the clipboard open, but not by any particular window. The caller gets a copy of
  // the bytes.
  if (!S.Open)
    return std::nullopt;
  auto Found = S.Data.find(Format);
  if (Found == S.Data.end())
    return std::nullopt;
  return Found->second;
}

bool IsClipboardFormatAvailable(UINT Format) {
  ClipboardState &S = State();
  std::lock_guard Guard(S.Lock);
  return S.Data.count(Format) > 0;
}

UINT RegisterClipboardFormat(const char *Name) {
  if (!Name || !*Name)
    return 0;
  ClipboardState &S = State();
  std::lock_guard Guard(S.Lock);
  auto Same = [](const std::string &A, const char *B) {
    size_t N = std::strlen(B);
    if (A.size() != N)
      return false;
    // Names match without regard to case, so "Rich Text" and "RICH TEXT" share one id.
    for (size_t I = 0; I < N; ++I)
      if (std::tolower(static_cast<unsigned char>(A[I])) !=
          std::tolower(static_cast<unsigned char>(B[I])))
        return false;
    return true;
  };
  for (size_t I = 0; I < S.Names.size(); ++I)
    if (Same(S.Names[I], Name))
      return static_cast<UINT>(0xC000 + I);
  // Ids run from 0xC000 to 0xFFFF, which is room for 0x4000 names. None is removed, so an id stays
  // valid once given out.
  if (S.Names.size() >= 0x4000)
    return 0;
  S.Names.emplace_back(Name);
  return static_cast<UINT>(0xC000 + S.Names.size() - 1);
}

HWND GetClipboardOwner() {
  ClipboardState &S = State();
  std::lock_guard Guard(S.Lock);
  // An owner that has since been destroyed is reported as none.
  return S.Owner && IsWindow(S.Owner) ? S.Owner : HWND();
}

// Works whether or not the clipboard is open. No value means there is no text entry, which differs
// from an empty text.
std::optional<std::string> GetClipboardTextUtf8() {
  ClipboardState &S = State();
  std::lock_guard Guard(S.Lock);
  auto Found = S.Data.find(CF_TEXT);
  if (Found == S.Data.end())
    return std::nullopt;
  return Cp1252ToUtf8(Found->second);
}

std::optional<std::string> GetClipboardPicturePng() {
  uint32_t Id = 0;
  {
    ClipboardState &S = State();
    std::lock_guard Guard(S.Lock);
    auto Found = S.Data.find(CF_BITMAP);
    if (Found == S.Data.end() || Found->second.size() != sizeof Id)
      return std::nullopt;
    std::memcpy(&Id, Found->second.data(), sizeof Id);
  }
  // Looking up and encoding the pixels happens outside the lock, so other clipboard calls need not
  // wait for it.
  std::shared_ptr<gdi::Surface> Pixels = gdi::SurfaceOfBitmap(gdi::HBITMAP(Id));
  if (!Pixels)
    return std::nullopt;
  std::string Png = gdi::EncodePng(*Pixels);
  if (Png.empty())
    return std::nullopt;
  return Png;
}

// Replaces every format and leaves no owner, without needing the clipboard open. Changed is not
// set, so this text alone does not make CloseClipboard announce a change.
void SetClipboardTextUtf8(const std::string &Text) {
  ClipboardState &S = State();
  gdi::HBITMAP Dropped;
  {
    std::lock_guard Guard(S.Lock);
    Dropped = OwnedBitmap(S);
    S.Data.clear();
    S.Owner = HWND();
    std::string Bytes = Utf8ToCp1252(Text);
    // Cut at the first NUL like other text entries; without one, find gives npos and the whole
    // text is kept.
    S.Data[CF_TEXT] = Bytes.substr(0, Bytes.find('\0'));
  }
  DeleteBitmap(Dropped);
}

// Registered names are kept, so format ids held by callers still mean the same.
void ResetClipboard() {
  ClipboardState &S = State();
  std::lock_guard Guard(S.Lock);
  S.Open = false;
  S.Changed = false;
  S.Opener = HWND();
  S.Owner = HWND();
  S.Data.clear();
}

} // namespace win
