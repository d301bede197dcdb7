// The recent-file list and the application's one instance of it.
#include "platform/afx/RecentFileList.h"

#include "platform/profile/Profile.h"
#include "platform/win/Menu.h"

#include <algorithm>
#include <memory>

namespace afx {

namespace {

// Keeps a bounded list of paths, newest first, and carries it between the profile and a pop-up
// menu. The free functions share the one list held by ApplicationList, which is empty until
// LoadStdProfileSettings fills it. The menu ties entry i to the command ID_FILE_MRU_FILE1 + i, so
// it has to be rebuilt after the list changes and before a command is chosen from it.
bool SamePath(const std::string &A, const std::string &B) {
  return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
           auto Lower = [](char C) {
             unsigned char U = static_cast<unsigned char>(C);
             return U >= 'A' && U <= 'Z' ? U - 'A' + 'a' : U;
           };
           return Lower(X) == Lower(Y);
         });
}

std::string EntryKey(size_t Index) {
  return "File" + std::to_string(Index + 1);
}

std::unique_ptr<RecentFileList> &ApplicationList() {
  static std::unique_ptr<RecentFileList> List;
  return List;
}

} // namespace

RecentFileList::RecentFileList(size_t MaxSize, std::string Section)
    : m_maxSize(MaxSize), m_section(std::move(Section)) {}

void RecentFileList::Add(const std::string &Path) {
  if (Path.empty() || m_maxSize == 0)
    return;
  // Erasing before inserting keeps one copy and lets the new spelling win: adding "A.TXT" to "b",
  // "a.txt" gives "A.TXT", "b".
  std::erase_if(m_entries, [&](const std::string &Entry) { return SamePath(Entry, Path); });
  m_entries.insert(m_entries.begin(), Path);
  if (m_entries.size() > m_maxSize)
    m_entries.resize(m_maxSize);
}

void RecentFileList::Remove(size_t Index) {
  if (Index < m_entries.size())
    m_entries.erase(m_entries.begin() + static_cast<long>(Index));
}

std::string RecentFileList::operator[](size_t Index) const {
  return Index < m_entries.size() ? m_entries[Index] : std::string();
}

void RecentFileList::ReadList() {
  m_entries.clear();
  for (size_t i = 0; i < m_maxSize; ++i) {
    std::string Entry = profile::GetProfileString(m_section, EntryKey(i), "");
    // Skipping empty slots closes gaps: with File1 and File3 set and File2 empty, the entries land
    // at 0 and 1.
    if (!Entry.empty())
      m_entries.push_back(std::move(Entry));
  }
}

bool RecentFileList::WriteList() const {
  bool Written = true;
  // Runs over every slot, not just the entries, so a list that became shorter blanks its old keys.
  // The write stands left of && so that one failure does not stop the later writes.
  for (size_t i = 0; i < m_maxSize; ++i)
    Written = profile::WriteProfileString(m_section, EntryKey(i), (*this)[i]) && Written;
  return Written;
}

void LoadStdProfileSettings(size_t MaxMRU) {
  ApplicationList() = std::make_unique<RecentFileList>(MaxMRU);
  ApplicationList()->ReadList();
}

bool SaveStdProfileSettings() {
  return !ApplicationList() || ApplicationList()->WriteList();
}

RecentFileList *GetRecentFileList() {
  return ApplicationList().get();
}

void AddToRecentFileList(const std::string &Path) {
  if (ApplicationList())
    ApplicationList()->Add(Path);
}

void ResetRecentFileList() {
  ApplicationList().reset();
}

} // namespace afx

namespace afx {

namespace {

// A path as a menu item shows it: "&" doubled, so it marks no letter.
std::string MenuText(size_t Number, const std::string &Path) {
  std::string Text = "&" + std::to_string(Number) + " ";
  // Number 2 with the path "a&b" becomes "&2 a&&b".
  for (char C : Path)
    Text += C == '&' ? std::string("&&") : std::string(1, C);
  return Text;
}

} // namespace

void UpdateRecentFileMenu(win::HMENU Popup) {
  if (win::FindMenuHoldingCommand(Popup, ID_FILE_MRU_FILE1) != Popup)
    return;
  // The first item stays as the anchor that marks where the list sits in the menu.
  for (win::UINT Id = ID_FILE_MRU_FILE1 + 1; Id <= ID_FILE_MRU_LAST; ++Id)
    win::DeleteMenu(Popup, Id, win::MF_BYCOMMAND);
  const RecentFileList *List = GetRecentFileList();
  if (!List || List->Entries().empty()) {
    win::ModifyMenu(Popup, ID_FILE_MRU_FILE1, win::MF_BYCOMMAND | win::MF_GRAYED, ID_FILE_MRU_FILE1,
                    "Recent File");
    return;
  }
  int Position = 0;
  // Ends because the check at the top found the item in this very pop-up.
  while (win::GetMenuItemID(Popup, Position) != ID_FILE_MRU_FILE1)
    ++Position;
  const std::vector<std::string> &Entries = List->Entries();
  win::ModifyMenu(Popup, ID_FILE_MRU_FILE1, win::MF_BYCOMMAND, ID_FILE_MRU_FILE1,
                  MenuText(1, Entries[0]).c_str());
  // The id range ends the menu at 16 entries, however long the list is.
  for (size_t i = 1; i < Entries.size() && ID_FILE_MRU_FILE1 + i <= ID_FILE_MRU_LAST; ++i)
    win::InsertMenu(Popup, static_cast<win::UINT>(Position + static_cast<int>(i)),
                    win::MF_BYPOSITION, ID_FILE_MRU_FILE1 + i, MenuText(i + 1, Entries[i]).c_str());
}

} // namespace afx
