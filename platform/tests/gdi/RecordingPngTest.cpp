// Tests of the recording back end (the calls a device context logs, with or
// without pixels) and of PNG output: a small test drawing is written into
// the build folder for people to look at and read back pixel for pixel.
#include "GdiTestSupport.h"

#include "platform/gdi/Png.h"
#include "platform/os/Os.h"

#include "TestSupport.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

using namespace gditest;

namespace {

// Checks two outputs of the drawing layer: text logs of GDI calls and PNG files. The log tests
// send calls to a device context, with or without a surface behind it, and compare the lines in
// call order. The PNG test draws one picture, saves it, decodes the file with libpng and compares
// all pixels with the surface. Failures to write are expected to return false.
TEST(GdiRecording, ARecordingDeviceContextLogsEveryDrawingAndStateCall) {
  auto Log = std::make_shared<CallLog>();
  HDC Dc = CreateRecordingDC(Log);
  ASSERT_TRUE(Dc);
  HPEN Pen = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
  HGDIOBJ Old = SelectObject(Dc, Pen);
  SetROP2(Dc, R2_NOT);
  MoveToEx(Dc, 1, 2, nullptr);
  LineTo(Dc, 30, 40);
  const POINT Triangle[] = {{0, 0}, {5, 0}, {0, 5}};
  Polygon(Dc, Triangle, 3);
  RECT Box{1, 2, 3, 4};
  FillRect(Dc, &Box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(TextOut(Dc, 5, 6, "Hg", 2));
  // A handle that names no object is still logged, as invalid, so the log keeps its place in the
  // order of calls.
  SelectObject(Dc, HGDIOBJ(12345u));
  SelectObject(Dc, Old);
  // The read also adds no line to the log.
  EXPECT_EQ(GetPixel(Dc, 1, 1), CLR_INVALID); // no pixels to read
  EXPECT_EQ(Log->Lines(), (std::vector<std::string>{
                              "SelectObject pen 1 1 255",
                              "SetROP2 6",
                              "MoveToEx 1 2",
                              "LineTo 30 40",
                              "Polygon 0 0 5 0 0 5",
                              "FillRect 1 2 3 4 0 0 0",
                              "TextOut 5 6 \"Hg\"",
                              "SelectObject invalid",
                              "SelectObject pen 0 0 0",
                          }));
  DeleteDC(Dc);
  DeleteObject(Pen);
  // Without a log there is nothing to record into, so no device context is made.
  EXPECT_FALSE(CreateRecordingDC(nullptr));
}

// With a log attached, a call both draws and is logged: the rectangle's corner turns black and its
// line appears. Reselecting the old font logs the default one, with height 16 and weight 700.
TEST(GdiRecording, ALogAttachedToADeviceContextSeesTheCallsItDraws) {
  Canvas C(4, 4);
  auto Log = std::make_shared<CallLog>();
  ASSERT_TRUE(AttachCallLog(C.Dc, Log));
  LOGFONT Font;
  Font.lfHeight = -11;
  std::strcpy(Font.lfFaceName, "MS Sans Serif");
  HFONT Made = CreateFontIndirect(&Font);
  HGDIOBJ Old = SelectObject(C.Dc, Made);
  Rectangle(C.Dc, 0, 0, 2, 2);
  SelectObject(C.Dc, Old);
  EXPECT_EQ(Log->Lines(), (std::vector<std::string>{
                              "SelectObject font -11 0 0 0 \"MS Sans Serif\"", "Rectangle 0 0 2 2",
                              "SelectObject font 16 700 0 0 \"MS Sans Serif\""}));
  EXPECT_EQ(C.Pixels->Pixel(0, 0), RGB(0, 0, 0));
  // A null log detaches the old one, so the following line leaves the count at 3.
  ASSERT_TRUE(AttachCallLog(C.Dc, nullptr));
  LineTo(C.Dc, 3, 3);
  EXPECT_EQ(Log->Calls.size(), 3u);
  DeleteObject(Made);
}

// Reads a PNG back as 0x00BBGGRR pixels.
std::vector<COLORREF> ReadPng(const std::string &Path, int *Width, int *Height) {
  png_image Image;
  std::memset(&Image, 0, sizeof Image);
  // libpng's simplified reader needs a zeroed structure with the version set before reading
  // begins.
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&Image, Path.c_str()))
    return {};
  // Asks for three bytes per pixel whatever the file holds. It must come before the buffer is
  // sized, since PNG_IMAGE_SIZE depends on the format.
  Image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> Rgb(PNG_IMAGE_SIZE(Image));
  if (!png_image_finish_read(&Image, nullptr, Rgb.data(), 0, nullptr))
    return {};
  *Width = static_cast<int>(Image.width);
  *Height = static_cast<int>(Image.height);
  std::vector<COLORREF> Pixels;
  // Three bytes make one pixel: a 160 x 96 picture gives 46080 bytes and 15360 pixels.
  for (size_t I = 0; I + 2 < Rgb.size(); I += 3)
    Pixels.push_back(RGB(Rgb[I], Rgb[I + 1], Rgb[I + 2]));
  return Pixels;
}

// Lines, shapes, a pattern, a clipped fill and text in a few colours.
void DrawTestPicture(Canvas &C) {
  HBRUSH Yellow = CreateSolidBrush(RGB(255, 230, 0));
  HBRUSH Hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 120, 0));
  HPEN Blue = CreatePen(PS_SOLID, 3, RGB(0, 0, 200));
  SelectObject(C.Dc, Yellow);
  Rectangle(C.Dc, 4, 4, 40, 30);
  SelectObject(C.Dc, Hatch);
  Ellipse(C.Dc, 44, 4, 90, 36);
  const POINT Star[] = {{120, 4}, {132, 40}, {100, 17}, {140, 17}, {108, 40}};
  SelectObject(C.Dc, GetStockObject(GRAY_BRUSH));
  Polygon(C.Dc, Star, 5);
  SelectObject(C.Dc, Blue);
  MoveToEx(C.Dc, 4, 44, nullptr);
  LineTo(C.Dc, 150, 50);
  SelectObject(C.Dc, GetStockObject(BLACK_PEN));
  LOGFONT Font;
  Font.lfHeight = -11;
  std::strcpy(Font.lfFaceName, "MS Sans Serif");
  HFONT Small = CreateFontIndirect(&Font);
  SelectObject(C.Dc, Small);
  SetBkMode(C.Dc, TRANSPARENT);
  // The length counts bytes: 20 up to the space after "Hg", then \x80, a space and \xe9 make 23.
  TextOut(C.Dc, 6, 58, "MS Sans Serif 8: Hg \x80 \xe9", 23);
  // Reusing the structure does not alter the first font, because CreateFontIndirect copies what it
  // is given.
  Font.lfHeight = -16;
  Font.lfCharSet = SYMBOL_CHARSET;
  std::strcpy(Font.lfFaceName, "Symbol");
  HFONT Greek = CreateFontIndirect(&Font);
  SelectObject(C.Dc, Greek);
  TextOut(C.Dc, 6, 74, "abgdp \xa5 \xd6", 9);
  // Stock objects take the place of the created font and brush, as the black pen did earlier, so
  // that the objects deleted below are no longer selected.
  SelectObject(C.Dc, GetStockObject(SYSTEM_FONT));
  SelectObject(C.Dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(Greek);
  DeleteObject(Small);
  DeleteObject(Blue);
  DeleteObject(Hatch);
  DeleteObject(Yellow);
}

TEST(GdiPng, ATestDrawingIsWrittenIntoTheBuildFolderAndReadsBack) {
  Canvas C(160, 96);
  DrawTestPicture(C);
  const char *BuildDir = std::getenv("ZYN_BUILD_DIR");
  // An unset or empty variable falls back to a scratch folder, so the test also runs outside the
  // build.
  std::string Folder = BuildDir && *BuildDir ? std::string(BuildDir) + "/screenshots"
                                             : testsupport::ScratchPath("shots");
  // The folder has to exist first, since saving does not create missing folders.
  ASSERT_TRUE(os::MakeDirectories(Folder));
  std::string Path = Folder + "/gdi-test-drawing.png";
  std::string Error;
  ASSERT_TRUE(SavePng(*C.Pixels, Path, &Error)) << Error;
  int Width = 0, Height = 0;
  // A failed read returns no pixels and so cannot equal the 15360 on the canvas.
  EXPECT_EQ(ReadPng(Path, &Width, &Height), C.Pixels->Pixels());
  EXPECT_EQ(Width, 160);
  EXPECT_EQ(Height, 96);
}

TEST(GdiPng, AFileThatCannotBeWrittenIsAnError) {
  Surface Pixels(2, 2);
  std::string Error;
  std::string Path = testsupport::ScratchPath("missing/folder/out.png");
  EXPECT_FALSE(SavePng(Pixels, Path, &Error));
  // The message names the path and ends with the system's reason for the failure.
  EXPECT_EQ(Error, "cannot write '" + Path + "': No such file or directory");
  // A surface without pixels is refused even though its path could be written.
  Surface Empty(0, 0);
  EXPECT_FALSE(SavePng(Empty, testsupport::ScratchPath("empty.png"), &Error));
}

} // namespace
