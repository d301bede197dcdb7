// Context help (see ContextHelp.h).
#include "engine/gui/ContextHelp.h"

#include "engine/gui/DialogRegistry.h"
#include "engine/gui/GuiServices.h"
#include "engine/gui/Help.h"

// Maps a help id to the topic that fits what is on screen, then opens it. Ids without a case pass
// through unchanged, and so does a context id whose dialog is closed or whose page is out of
// range.
int32_t PlotAttrFieldPage = 0;
int32_t PlotAttrXYPage = 0;

namespace {

constexpr int32_t HelpMultiFileNumber = 3;
constexpr int32_t ReadDataOptionsNumber = 91;

Boolean_t DialogUp(int32_t Number) {
  return DlgIsUp(MakeControlId(Number, 0, 0));
}

} // namespace

int32_t ContextHelpTopic(int32_t HelpId) {
  static const int32_t FieldTopics[7] = {2530, 2540, 2550, 2570, 2580, 2590, 2600};
  switch (HelpId) {
  case 5400:
    return 0;
  case 1056:
    return DialogUp(HelpMultiFileNumber) ? 1055 : HelpId;
  case 1082: {
    if (!DialogUp(ReadDataOptionsNumber))
      return HelpId;
    const RegisteredWindow_c *sheet = DialogRegistry.Window[ReadDataOptionsNumber];
    // Without a sheet the page is -1, which fails the range test and leaves the id as it is; page
    // 2 gives 2922.
    const int page = sheet ? sheet->ActivePageIndex() : -1;
    return page >= 0 && page <= 2 ? 2920 + page : HelpId;
  }
  case 1265:
    return Gui().IsXYFrame() ? 2724 : HelpId;
  case 1266:
    return Gui().IsXYFrame() ? 2723 : HelpId;
  case 1353:
    if (Gui().IsXYFrame())
      return PlotAttrXYPage >= 0 && PlotAttrXYPage <= 6 ? 2760 + PlotAttrXYPage : HelpId;
    return PlotAttrFieldPage >= 0 && PlotAttrFieldPage <= 6 ? FieldTopics[PlotAttrFieldPage]
                                                            : HelpId;
  default:
    return HelpId;
  }
}

void ShowContextHelp(int32_t HelpId) {
  // Topic 0 opens nothing.
  if (int32_t topic = ContextHelpTopic(HelpId))
    ShowHelpTopic(topic);
}
