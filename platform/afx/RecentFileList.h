// The application's list of recently used files, kept in the profile
// (section "My Recent File List", keys "File1" ... "File<n>"). The newest
// entry is first; adding a file already in the list moves it to the front.
#pragma once

#include "platform/PlatformApi.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <vector>

namespace afx {

// The recent-file list's menu items: the first, and as many after it as the
// list holds.
constexpr win::UINT ID_FILE_MRU_FILE1 = 57616;
constexpr win::UINT ID_FILE_MRU_LAST = 57631;

class PLATFORM_API RecentFileList {
public:
  static constexpr const char *DefaultSection = "My Recent File List";

  explicit RecentFileList(size_t MaxSize = 4, std::string Section = DefaultSection);

  // Puts Path first; an equal entry (compared without ASCII case, as the
  // names of the replaced platform) is removed, and the list is cut to MaxSize.
  void Add(const std::string &Path);
  void Remove(size_t Index);
  // The most entries the list keeps.
  size_t GetSize() const { return m_maxSize; }
  const std::vector<std::string> &Entries() const { return m_entries; }
  // Entry Index, or "" past the end.
  std::string operator[](size_t Index) const;

  // Reads and writes the application profile (profile::SetApplicationProfile).
  void ReadList();
  // TRUE when every entry was written; empty slots are written as "".
  bool WriteList() const;

private:
  size_t m_maxSize;
  std::string m_section;
  std::vector<std::string> m_entries;
};

// The application's list: created by LoadStdProfileSettings (which reads it
// from the profile) and written back by SaveStdProfileSettings (at exit).
// Until it is loaded GetRecentFileList is NULL and AddToRecentFileList does
// nothing.
PLATFORM_API void LoadStdProfileSettings(size_t MaxMRU = 4);
PLATFORM_API bool SaveStdProfileSettings();
PLATFORM_API RecentFileList *GetRecentFileList();
PLATFORM_API void AddToRecentFileList(const std::string &Path);
// The pop-up menu holding the item ID_FILE_MRU_FILE1 shows the list: one
// item "&1 <path>" ... per entry with the ids from ID_FILE_MRU_FILE1 on, or
// the grayed "Recent File" while the list is empty. Frames call it before
// a pop-up opens; other menus are left alone.
PLATFORM_API void UpdateRecentFileMenu(win::HMENU Popup);
// Drops the application's list (tests).
PLATFORM_API void ResetRecentFileList();

} // namespace afx
