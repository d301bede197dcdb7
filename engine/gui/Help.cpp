// Help topics, help files and the browser location.
#include "engine/gui/Help.h"

#include "engine/base/ErrorReport.h"
#include "engine/gui/MouseDispatch.h"
#include "engine/gui/StatusLine.h"
#include "platform/win/Help.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cctype>

// Turns a help request into a help-engine call, a browser launch or an information dialog.
// OnHelpCommand starts from CurStatusHelpId, ShowHelpForStatusId maps that id to a topic, and
// ShowHelpTopic sends the topic to a dialog or to ShowHelpFile. When the id yields no topic, the
// contents are shown instead. HelpBusy guards the command against re-entry.
ControlId_t CurStatusHelpId = 0;

namespace {

constexpr int32_t ContentsTopic = 1025;
constexpr win::UINT HelpCommand = 57670;
int HelpBusy = 0;

std::string Upper(std::string Text) {
  for (char &c : Text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return Text;
}

bool Contains(const std::string &Text, const char *Part) {
  return Upper(Text).find(Upper(Part)) != std::string::npos;
}

std::string InHelpFolder(const std::string &Name) {
  // A leading slash or backslash, or a colon as second character ("C:..."), marks a full path,
  // which is left as it is.
  if (!Name.empty() && (Name[0] == '/' || Name[0] == '\\' || (Name.size() > 1 && Name[1] == ':')))
    return Name;
  return Gui().HelpFolder() + "/" + Name;
}

// Web locations get "http://" in front; other names are files of the help
// folder.
std::string BrowserLocation(const std::string &Name) {
  if ((Contains(Name, "www.") || Contains(Name, "http:")) && !Contains(Name, "http:"))
    return "http://" + Name;
  if (Contains(Name, "www.") || Contains(Name, "http:"))
    return Name;
  std::string path = Name;
  if (Upper(path).compare(0, 5, "FILE:") == 0)
    path = path.substr(5);
  return "file://" + InHelpFolder(path);
}

} // namespace

void ShowHelpFile(const char *Name, Boolean_t Context, int32_t Topic) {
  std::string name = Name ? Name : "";
  // The length test comes first because size() - 4 would wrap round for a shorter name.
  if (name.size() >= 4 && Upper(name.substr(name.size() - 4)) == ".HLP") {
    std::string path = InHelpFolder(name);
    bool atTopic = Context && Topic != ContentsTopic;
    win::WinHelp(Gui().MainWindow(), path.c_str(), atTopic ? win::HELP_CONTEXT : win::HELP_CONTENTS,
                 atTopic ? static_cast<win::ULONG_PTR>(Topic) : 0);
    return;
  }
  if (!Gui().StartBrowser(BrowserLocation(name)))
    ReportError("Error executing browser launch command for help information");
}

void ShowHelpTopic(int32_t Topic) {
  if (Topic == 2836 && Gui().IsXYFrame())
    Topic = 2849;
  if (Topic == 1029 || Topic == 1028) {
    Gui().LaunchInfoDialog(Topic == 1029 ? 110 : 109);
    return;
  }
  ShowHelpFile("zyn75.hlp", Topic != ContentsTopic, Topic);
}

Boolean_t ShowHelpForStatusId(ControlId_t Id) {
  if (Id == 0)
    return false;
  // The work area has no topic of its own here, so the tool button of the current mouse mode
  // stands for it.
  if (Id == Gui().WorkAreaControlId())
    Id = Gui().SidebarButtonOfMode(CurrentMouseMode);
  int32_t topic = 0;
  if (Gui().HelpTopicOfId(Id, &topic)) {
    ShowHelpTopic(topic);
    return true;
  }
  SetStatusLineText(StatusHint_Help, " ");
  return false;
}

void OnHelpCommand() {
  if (HelpBusy)
    return;
  // SendMessage returns after the receiver has handled the command, so a help command raised
  // meanwhile would nest; the counter makes it return at once.
  ++HelpBusy;
  win::HWND active = win::GetActiveWindow();
  if (!active || active == Gui().MainWindow()) {
    if (!ShowHelpForStatusId(CurStatusHelpId))
      ShowHelpTopic(ContentsTopic);
  } else {
    win::SendMessage(active, win::WM_COMMAND, HelpCommand, 0);
  }
  --HelpBusy;
}

void ResetHelp() {
  CurStatusHelpId = 0;
  HelpBusy = 0;
}
