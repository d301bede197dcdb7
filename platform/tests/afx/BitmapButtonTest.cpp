// Tests of bitmap buttons in a dialog under the headless display: pictures
// found by the button's text, the picture shown for each state, sizing to
// the picture, and the named-bitmap registry.
#include "AfxTestSupport.h"

#include "platform/afx/BitmapButton.h"
#include "platform/win/TestDriver.h"

#include <gtest/gtest.h>

using namespace afx;
using win::testing::Driver;
using win::testing::HeadlessSession;

namespace {

constexpr int IdcPicture = 1008;
constexpr int IdcOther = 1009;
const win::COLORREF Red = gdi::RGB(200, 0, 0), Blue = gdi::RGB(0, 0, 200),
                    Green = gdi::RGB(0, 160, 0), Grey = gdi::RGB(128, 128, 128);

// The colour is captured by value, so the painter stays valid after Plain has returned.
BitmapPainter Plain(win::COLORREF Face) {
  return [Face](win::HDC Dc, int Width, int Height) {
    PaintPlaceholderBitmap(Dc, Width, Height, Face, "");
  };
}

// WELCOME has up (U), down (D) and disabled (X) pictures but no focus picture, while NOPICTURE has
// none at all. The pictures go in after RegisterResources because they are filed under the handle
// it returns.
win::HINSTANCE WelcomeModule() {
  win::ResourceTable Table;
  win::DialogTemplate T = afxtest::CaptionedDialog("Welcome", 160, 80);
  T.Items.push_back({IdcPicture, "Button", "WELCOME",
                     win::WS_VISIBLE | win::WS_TABSTOP | win::BS_OWNERDRAW, 0, 10, 10, 30, 12});
  T.Items.push_back({IdcOther, "Button", "NOPICTURE",
                     win::WS_VISIBLE | win::WS_TABSTOP | win::BS_OWNERDRAW, 0, 10, 40, 30, 12});
  T.Items.push_back(afxtest::DefaultOkButton(100, 60));
  Table.Dialogs[242] = T;
  win::HINSTANCE Handle = win::RegisterResources("bitmap_button_test", std::move(Table));
  RegisterBitmapResource(Handle, "WELCOMEU", 64, 40, Plain(Red));
  RegisterBitmapResource(Handle, "welcomed", 64, 40, Plain(Blue)); // any case
  RegisterBitmapResource(Handle, "WELCOMEX", 64, 40, Plain(Grey));
  return Handle;
}

class WelcomeDialog : public CDialog {
public:
  // 242 has to match the key of the dialog in WelcomeModule's table.
  WelcomeDialog() : CDialog(242, {}, WelcomeModule()) {}
  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    // AutoLoad needs the button's window, so it runs here rather than in the constructor. The
    // flags start at the opposite of the expected results, so both checks fail if this method is
    // never reached.
    Loaded = Picture.AutoLoad(IdcPicture, this);
    OtherLoaded = Other.AutoLoad(IdcOther, this);
    return true;
  }
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override {
    // The low word holds the control id and the high word the notification. Other commands, OK
    // among them, must go on to CDialog.
    if (win::LOWORD(WParam) == IdcPicture && win::HIWORD(WParam) == win::BN_CLICKED) {
      ++Clicks;
      return true;
    }
    return CDialog::OnCommand(WParam, LParam);
  }
  CBitmapButton Picture, Other;
  bool Loaded = false, OtherLoaded = true;
  int Clicks = 0;
};

// The colour in the middle of a control as painted.
win::COLORREF Middle(win::HWND Control) {
  // Posted mouse messages and waiting paints must be handled before the pixel is read.
  win::PumpPending();
  win::POINT Origin;
  auto Pixels = win::GetWindowSurface(Control, &Origin);
  win::RECT R;
  win::GetClientRect(Control, &R);
  // Origin is the control's place within the surface, so for a 64 x 40 button this reads Origin +
  // (32, 20). With no surface the result is 0, which equals none of the test colours.
  return Pixels ? Pixels->Pixel(Origin.x + R.right / 2, Origin.y + R.bottom / 2) : 0;
}

} // namespace

TEST(BitmapButton, AutoLoadDrawsEachState) {
  HeadlessSession Session;
  WelcomeDialog Dialog;
  // This only hands over the steps; they run inside DoModal below, and the click on OK ends it.
  Session.OnModal([&](Driver &D) {
    ASSERT_TRUE(Dialog.Loaded);
    EXPECT_FALSE(Dialog.OtherLoaded); // no NOPICTUREU
    win::HWND Button = D.Item(IdcPicture);
    win::RECT R;
    win::GetClientRect(Button, &R);
    EXPECT_EQ(R.right, 64); // sized to its picture
    EXPECT_EQ(R.bottom, 40);
    // Focused, with no focus picture: the up one.
    win::SetFocus(Button);
    EXPECT_EQ(Middle(Button), Red);
    D.Screenshot("bitmap_button_up");
    win::PostMessage(Button, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(5, 5));
    EXPECT_EQ(Middle(Button), Blue);
    // The release is at (5, 5), inside the button, so press and release together make one click.
    win::PostMessage(Button, win::WM_LBUTTONUP, 0, win::MAKELPARAM(5, 5));
    EXPECT_EQ(Middle(Button), Red);
    EXPECT_EQ(Dialog.Clicks, 1); // still a button
    win::EnableWindow(Button, false);
    EXPECT_EQ(Middle(Button), Grey);
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Dialog.DoModal(), win::IDOK);
  EXPECT_FALSE(Dialog.Picture.GetSafeHwnd()); // let go when the dialog went
}

TEST(BitmapButton, BitmapsGivenDirectlyAndFocusPicture) {
  HeadlessSession Session;
  WelcomeDialog Dialog;
  Session.OnModal([&](Driver &D) {
    CBitmapButton Own;
    // Each call replaces "scratch" and loads it at once. The order in which the arguments of
    // LoadBitmaps are evaluated therefore does not matter.
    auto Make = [](win::COLORREF Face, int W, int H) {
      RegisterBitmapResource({}, "scratch", W, H, Plain(Face));
      return LoadBitmapResource({}, "scratch");
    };
    EXPECT_FALSE(Own.SubclassDlgItem(IdcPicture, D.Window())); // taken by Picture
    // An up picture is required; a down picture alone is refused.
    EXPECT_FALSE(Own.LoadBitmaps(gdi::HBITMAP{}, Make(Blue, 8, 8)));
    ASSERT_TRUE(Own.LoadBitmaps(Make(Red, 50, 30), {}, Make(Green, 50, 30)));
    ASSERT_TRUE(Own.SubclassDlgItem(IdcOther, D.Window()));
    // The pictures were loaded before the button was attached, so the size is set by hand, to 50 x
    // 30.
    Own.SizeToContent();
    win::HWND Button = D.Item(IdcOther);
    win::RECT R;
    win::GetClientRect(Button, &R);
    EXPECT_EQ(R.right, 50);
    EXPECT_EQ(R.bottom, 30);
    EXPECT_EQ(Middle(Button), Red);
    win::SetFocus(Button);
    EXPECT_EQ(Middle(Button), Green);
    win::EnableWindow(Button, false); // no disabled picture: the up one
    EXPECT_EQ(Middle(Button), Red);
    D.Click(win::IDOK);
  });
  EXPECT_EQ(Dialog.DoModal(), win::IDOK);
}

TEST(BitmapButton, RegistryLooksUpByModuleAndName) {
  win::HINSTANCE Handle = WelcomeModule();
  gdi::HBITMAP Up = LoadBitmapResource(Handle, "WelcomeU");
  ASSERT_TRUE(Up);
  auto Pixels = gdi::SurfaceOfBitmap(Up);
  ASSERT_TRUE(Pixels);
  EXPECT_EQ(Pixels->Width(), 64);
  // (32, 20) is the middle of the 64 x 40 picture.
  EXPECT_EQ(Pixels->Pixel(32, 20), Red);
  EXPECT_TRUE(gdi::DeleteObject(Up));
  EXPECT_FALSE(LoadBitmapResource(Handle, "WELCOMEF"));
  // The same name under another module is not found, so both parts of the key count.
  EXPECT_FALSE(LoadBitmapResource(win::RegisterResources("other_module", {}), "WELCOMEU"));
  // A picture with no width can be registered but yields no bitmap.
  RegisterBitmapResource(Handle, "EMPTY", 0, 10, Plain(Red));
  EXPECT_FALSE(LoadBitmapResource(Handle, "EMPTY"));
  CBitmapButton Unknown;
  EXPECT_FALSE(Unknown.LoadBitmaps("NOSUCHU", nullptr, nullptr, nullptr, Handle));
}
