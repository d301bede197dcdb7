// The main menu's resource (see MainMenuResource.h): the menu bar built from
// the command table, the accelerators and the engine's resource table.
#include "engine/gui/MainMenuResource.h"

#include "engine/gui/FrameworkTemplates.h"
#include "engine/gui/MainMenuCommands.h"

#include <algorithm>
#include <utility>

namespace {

// Builds the engine's resources in memory and registers them under the engine module's name.
// RegisterEngineResources fills a fresh table with the menu, the accelerators, the title string
// and the framework's resources, lets the registered adders put in theirs, then reorders the radio
// groups of every dialog. The menu is a tree made by small helpers, and an item takes its text
// from the command table, so each id used in it must have a row there. The list of adders is the
// only state kept between calls, and AddEngineResourceAdder rebuilds the whole table from it.
win::MenuItemTemplate Item(uint16_t Id) {
  win::MenuItemTemplate item;
  item.Id = Id;
  item.Text = CommandById(Id)->Text;
  return item;
}

win::MenuItemTemplate Separator() {
  return win::MenuItemTemplate();
}

// A popup gets no command id, so it cannot be looked up in the command table as its items can.
// Submenus are made the same way and nested in the outer list.
win::MenuItemTemplate Popup(const char *Text, std::vector<win::MenuItemTemplate> Items) {
  win::MenuItemTemplate popup;
  popup.Text = Text;
  popup.Flags = win::MF_POPUP;
  popup.Popup = std::move(Items);
  return popup;
}

using I = std::vector<win::MenuItemTemplate>;

bool IsRadio(const win::DialogItemTemplate &Item) {
  // The button type is a number in the low bits, not a set of flags, so it is masked and compared
  // whole. A group box is 7 and a radio button 4: testing the bit alone would take the box for a
  // radio button.
  const win::DWORD type = Item.Style & win::BS_TYPEMASK;
  // The class is checked because other controls use the same bits for other things: ES_MULTILINE
  // of an edit field is also 4.
  return Item.ClassName == "Button" &&
         (type == win::BS_RADIOBUTTON || type == win::BS_AUTORADIOBUTTON);
}

// A radio group's buttons stand together, and the control after them
// starts a group of its own: the arrows then move among the buttons alone,
// and Tab, which enters a group at its checked button, goes on to the
// controls after it. A template that places fields between the buttons
// (each beside its choice) keeps their places on the screen; only their
// order moves behind the group's last button.
void KeepRadioGroupsTogether(win::DialogTemplate *Template) {
  std::vector<win::DialogItemTemplate> &items = Template->Items;
  size_t start = 0;
  while (start < items.size()) {
    // A group runs from start to the next control with WS_GROUP or to the end of the dialog.
    // Starting at start + 1 steps over the group's own mark and makes each pass advance.
    size_t end = start + 1;
    while (end < items.size() && !(items[end].Style & win::WS_GROUP))
      ++end;
    // Controls ahead of the first radio button, such as a label, stay where they are.
    const auto first = std::find_if(items.begin() + static_cast<std::ptrdiff_t>(start),
                                    items.begin() + static_cast<std::ptrdiff_t>(end), IsRadio);
    if (first != items.begin() + static_cast<std::ptrdiff_t>(end)) {
      // Stable, so buttons and fields each keep their own order: button A, field a, button B,
      // field b becomes A, B, a, b.
      const auto others =
          std::stable_partition(first, items.begin() + static_cast<std::ptrdiff_t>(end), IsRadio);
      // With nothing behind the buttons, others equals end and must not be dereferenced; the group
      // already stops there.
      if (others != items.begin() + static_cast<std::ptrdiff_t>(end))
        others->Style |= win::WS_GROUP;
      // The next pass starts at the moved controls. With four controls from index 0, two of them
      // buttons, end goes from 4 back to 2, and the pass from 2 finds no radio button and changes
      // nothing.
      end = static_cast<size_t>(others - items.begin());
    }
    start = end;
  }
}

} // namespace

win::MenuTemplate MainMenuTemplate() {
  const auto S = Separator;
  win::MenuTemplate menu;
  menu.Items = {
      Popup("&File", I{Item(3152), Item(3153), Item(3154), Item(3155), S(), Item(3157), Item(3158),
                       S(), Item(3160), Item(3161), Item(3162), S(), Item(3163), Item(3164), S(),
                       Popup("&Macro", I{Item(3166), Item(3167), Item(3168)}),
                       Popup("Pre&ferences", I{Item(3171), Item(3172), Item(3173), Item(3174)}),
                       S(), Item(3176)}),
      Popup("&Edit", I{Item(3178), S(), Item(3180), Item(3181), S(), Item(3183), S(), Item(3185),
                       Item(3186), Item(3187), Item(3188), S(), Item(3190)}),
      Popup("&View", I{Item(3192), Item(3193), Item(3194), Item(3195), Item(3196), Item(3197),
                       Item(3198), Item(3199), S(), Item(3201), Item(3202)}),
      Popup("&Axis", I{Item(3204), Item(3205), S(), Item(3207), Item(3208), Item(3209)}),
      Popup("F&ield", I{Item(3211), S(),        Item(3213), Item(3214), Item(3215), Item(3216),
                        Item(3217), Item(3218), Item(3219), S(),        Item(3221), Item(3222),
                        Item(3223), Item(3224), Item(3225), Item(3226), Item(3227), S(),
                        Item(3229), Item(3230), Item(3231), Item(3232), S(),        Item(3234),
                        Item(3235), Item(3236), S(),        Item(3238), Item(3239)}),
      Popup("&XY", I{Item(3241), Item(3242), Item(3243), Item(3244), Item(3245), Item(3246),
                     Item(3247), S(), Item(3249)}),
      Popup("&Style", I{Item(3251), Item(3252), Item(3253), Item(3254), Item(3255), Item(3256), S(),
                        Item(3258), Item(3259), Item(3260), S(), Item(3262), Item(3263)}),
      Popup("&Data",
            I{Popup("&Alter", I{Item(3266), Item(3267), Item(3268), Item(3269), Item(3270)}),
              Popup("&Create Zone", I{Item(3272), Item(3273), Item(3274), Item(3275), Item(3276),
                                      Item(3277), Item(3278)}),
              Popup("&Extract", I{Item(3280), Item(3281), Item(3282), Item(3283), S(), Item(3285),
                                  Item(3286), Item(3287)}),
              Popup("&Interpolate", I{Item(3289), Item(3290), Item(3291)}), Item(3292), Item(3293),
              S(), Item(3295), Item(3296), Item(3297), Item(3298)}),
      Popup("F&rame", I{Item(3300), Item(3301), S(), Item(3303), Item(3304), Item(3305), Item(3306),
                        S(), Item(3308)}),
      Popup("&Workspace",
            I{Item(3310), Item(3311), Item(3312), S(), Item(3314), Item(3315), Item(3316),
              Item(3317), S(), Item(3319), Item(3320), S(), Item(3322), Item(3323)}),
      Popup("&Tools", I{Item(3325), S(),
                        Popup("&Animate", I{Item(3327), Item(3328), Item(3329), Item(3330),
                                            Item(3331), Item(3332)})}),
      Popup("&Help", I{Item(3334), Item(3335), Item(3336), S(), Item(3338), Item(3339)}),
  };
  return menu;
}

std::vector<win::ACCEL> MainMenuAccelerators() {
  constexpr win::BYTE ctrl = win::FVIRTKEY | win::FCONTROL;
  // With FVIRTKEY the key is a virtual-key code, which for letters equals the capital's character
  // code. The letters must stay capitals: 'a' is 0x61, the code of numeric keypad 1.
  const std::pair<char, win::WORD> keys[] = {
      {'O', 3153}, {'S', 3154}, {'W', 3155}, {'P', 3160}, {'Q', 3176}, {'X', 3185}, {'C', 3186},
      {'V', 3187}, {'R', 3192}, {'F', 3194}, {'L', 3198}, {'A', 3202}, {'D', 3314}, {'B', 3417}};
  std::vector<win::ACCEL> table;
  for (const auto &[key, command] : keys)
    table.push_back({ctrl, static_cast<win::WORD>(key), command});
  return table;
}

namespace {
std::vector<void (*)(win::ResourceTable *)> &ResourceAdders() {
  // Created at the first call, so an adder registered while another source file's globals are
  // being initialised still finds the list ready.
  static std::vector<void (*)(win::ResourceTable *)> adders;
  return adders;
}
} // namespace

void AddEngineResourceAdder(void (*Add)(win::ResourceTable *Table)) {
  auto &adders = ResourceAdders();
  // Keeps an adder that is registered twice from running twice in each rebuild.
  if (std::find(adders.begin(), adders.end(), Add) == adders.end())
    adders.push_back(Add);
  RegisterEngineResources();
}

win::HINSTANCE RegisterEngineResources() {
  win::ResourceTable table;
  table.Menus[MainMenuResource] = MainMenuTemplate();
  table.Accelerators[MainMenuResource] = MainMenuAccelerators();
  table.Strings[MainMenuResource] = "Zynaris";
  AddFrameworkResources(&table);
  // Adders run in the order of registration on a table that is already filled. An adder must not
  // register another one from here: growing the list could invalidate this loop's iterators.
  for (auto add : ResourceAdders())
    add(&table);
  // Has to come after the adders, so that their dialogs are reordered too, and before the table is
  // moved away.
  for (auto &[id, dialog] : table.Dialogs)
    KeepRadioGroupsTogether(&dialog);
  return win::RegisterResources(EngineModuleName, std::move(table));
}
