// Cut, copy, paste, clear, push and pop of picked objects, through $!PICK
// and the Edit menu's tests, with the paste buffer's content.
#include "PickEditFixture.h"

#include "engine/base/Paths.h"
#include "engine/data/DataSet.h"
#include "engine/gui/EngineApp.h"
#include "engine/gui/MainMenu.h"
#include "engine/gui/MainMenuResource.h"
#include "engine/gui/MainWindow.h"
#include "platform/win/TestDriver.h"
#include "engine/interact/PasteBuffer.h"
#include "engine/render/ContourLabels.h"
#include "engine/startup/Startup.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using pickedit::Errors;

// The buffer's text lives in the shared ScratchFile, which SetUp opens afresh and TearDown closes,
// so no test sees what an earlier one cut or copied. The tests drive the code through Run and
// compare its collected errors, where Errors{} means that the commands raised none.
class PasteBufferTest : public pickedit::PickEditFixture {
protected:
  void SetUp() override {
    PickEditFixture::SetUp();
    // A fatal failure here makes the test framework skip the test body, so BufferText can rely on
    // an open file.
    ASSERT_TRUE(OpenScratchFile());
  }
  void TearDown() override {
    ResetPasteBufferState();
    // TearDown runs even when SetUp failed, so the file may never have been opened.
    if (ScratchFile)
      std::fclose(ScratchFile);
    // ScratchFile outlives the fixture object; left set, it would point at a closed stream.
    ScratchFile = nullptr;
    PickEditFixture::TearDown();
  }
  // Reads the whole scratch file through the same stream the buffer uses, then puts the position
  // back, so a test can look at the text between two commands without disturbing the next one.
  static std::string BufferText() {
    // The C library requires a flush or a reposition between writing to a stream and reading from
    // it.
    std::fflush(ScratchFile);
    const long at = std::ftell(ScratchFile);
    std::rewind(ScratchFile);
    std::string text;
    // The character stays an int until it has been compared, since a char could not tell a 0xFF
    // byte from EOF.
    for (int c; (c = std::fgetc(ScratchFile)) != EOF;)
      text += char(c);
    // Reading ran into the end of the file; the seek clears that state as well as restoring the
    // old position.
    std::fseek(ScratchFile, at, SEEK_SET);
    return text;
  }
  // Gives the texts in list order, from the head along Next. The walk ends at null, although the
  // head's Prev leads round to the last record.
  static std::vector<std::string> TextStrings() {
    std::vector<std::string> out;
    for (const TextRecord_s *t = CurFrame->TextList; t; t = t->Next)
      out.push_back(t->Text);
    return out;
  }
};

TEST_F(PasteBufferTest, ACutTextIsWrittenToTheBufferAndPastesAsOftenAsAsked) {
  ASSERT_EQ(Run("$!ATTACHTEXT XYPOS { X = 20 Y = 30 } TEXT = 'cut me'"), Errors{});
  // Taken by value, because the cut removes the record from the frame and the pointer from
  // LastText must not be used after it.
  const TextRecord_s before = *LastText();
  PickText(LastText());
  EXPECT_EQ(Run("$!PICK CUT"), Errors{});
  EXPECT_EQ(CurFrame->TextList, nullptr);
  const std::string buffer = BufferText();
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // buffer begins with the macro header line.
  EXPECT_EQ(buffer.rfind("#!MC 750\n", 0), 0u) << buffer;
  EXPECT_NE(buffer.find("$!ATTACHTEXT"), std::string::npos) << buffer;
  EXPECT_NE(buffer.find("cut me"), std::string::npos) << buffer;

  // Both pastes run from one macro, so the second has to find the buffer still filled after the
  // first.
  EXPECT_EQ(Run("$!PICK PASTE\n$!PICK PASTE"), Errors{});
  EXPECT_EQ(TextStrings(), (std::vector<std::string>{"cut me", "cut me"}));
  // Each paste lands on the original position, with no offset between the two copies.
  for (const TextRecord_s *t = CurFrame->TextList; t; t = t->Next) {
    EXPECT_DOUBLE_EQ(t->XYPos.X, before.XYPos.X);
    EXPECT_DOUBLE_EQ(t->XYPos.Y, before.XYPos.Y);
  }
  EXPECT_EQ(BufferText(), buffer) << "pasting leaves the buffer as it was";
}

// The refusals are table driven: every case must give exactly its one error, leave both frames
// standing and put nothing in the paste buffer.
TEST_F(PasteBufferTest, CopyAndClearRefuseWhatTheyCannotTake) {
  ASSERT_EQ(Run("$!ATTACHTEXT TEXT = 'T'"), Errors{});
  Frame_s *first = CurFrame;
  Rect_s r = {1, 3, 3, 1};
  ASSERT_TRUE(CreateNewFrame(&r, false));
  Frame_s *second = CurFrame;
  const std::string copyRefused =
      "No objects to copy or the objects selected not allowed to be copied";
  const std::string cutRefused = "No objects to cut or the objects selected not allowed to be cut";
  // The two zone cases differ in their message: CLEAR answers with the cut wording, while CUT
  // answers with the copy wording, as the copying half of a cut is what refuses.
  struct Case {
    const char *What;
    std::vector<PickListEntry_t> Picked;
    const char *Command;
    std::string Error;
  } cases[] = {
      {"two frames", {MakePickEntry(PickObject_Frame, intptr_t(first)),
                      MakePickEntry(PickObject_Frame, intptr_t(second))}, "COPY", copyRefused},
      {"a frame and a text", {MakePickEntry(PickObject_Frame, intptr_t(second)),
                              MakePickEntry(PickObject_Text, intptr_t(first->TextList))},
       "COPY", copyRefused},
      {"nothing", {}, "COPY", copyRefused},
      {"a zone", {MakePickEntry(PickObject_Zone, 0, -1)}, "CLEAR", cutRefused},
      {"a zone", {MakePickEntry(PickObject_Zone, 0, -1)}, "CUT", copyRefused},
  };
  for (const Case &c : cases) {
    // Entries are appended below, so picks left from the previous case would mix with this one's
    // and change what is refused.
    ClearPickList(false, true);
    // The entries go straight into the list, which allows combinations such as a frame together
    // with a text.
    for (const PickListEntry_t &e : c.Picked)
      PickObjects[NumPickObjects++] = e;
    EXPECT_EQ(Run(std::string("$!PICK ") + c.Command), Errors{c.Error}) << c.What;
    // The value stays 1 while both frames exist; a smaller one would mean that a refused command
    // had still deleted a frame.
    EXPECT_EQ(FrameStackTop, 1) << c.What;
    EXPECT_TRUE(PasteBufferEmpty()) << c.What;
  }
  NumPickObjects = 0;
}

TEST_F(PasteBufferTest, AFrameWhoseDataSetLeftEveryFrameCannotBePasted) {
  Rect_s r = {1, 3, 3, 1};
  ASSERT_TRUE(CreateNewFrame(&r, false));
  // This frame is the data set's one holder, so releasing it below leaves the copied frame without
  // its data.
  CurFrame->DataSet = AllocDataSet("copied", false);
  PickFrame(CurFrame);
  ASSERT_EQ(Run("$!PICK COPY"), Errors{});
  // The positive answer comes first, to show that the later refusal is due to the data set and not
  // to the copy.
  EXPECT_TRUE(CanPastePickedObjects());
  // Replacing the frame's data set frees the copied one: no frame holds it.
  ReleaseFrameDataSet(CurFrame);
  // The released data set may no longer be touched, so the frame must not keep its pointer.
  CurFrame->DataSet = nullptr;
  // Once the question has been answered with no, the buffer is empty as well: its state is cleared
  // and the scratch file's text is gone.
  EXPECT_FALSE(CanPastePickedObjects());
  EXPECT_TRUE(PasteBufferEmpty());
  EXPECT_EQ(BufferText(), "");

  // Copied again, then the data set goes before the paste asks: the paste
  // itself finds it gone and attaches nothing.
  CurFrame->DataSet = AllocDataSet("copied", false);
  PickFrame(CurFrame);
  ASSERT_EQ(Run("$!PICK COPY"), Errors{});
  ReleaseFrameDataSet(CurFrame);
  CurFrame->DataSet = nullptr;
  // The count is taken after the copy, so a paste that attached a frame would show as a
  // difference.
  const int32_t frames = FrameStackTop;
  // The errors of this run are not compared; what counts is that no frame appears and the buffer
  // ends up empty.
  Run("$!PICK PASTE");
  EXPECT_EQ(FrameStackTop, frames);
  EXPECT_TRUE(PasteBufferEmpty());
}

// Push moves the picked texts to the head of the list and pop moves them to its end. Both keep the
// order the texts have in the list, not the order of picking: d is picked before b, yet a b c d
// becomes b d a c and then a c b d.
TEST_F(PasteBufferTest, PushAndPopKeepThePickedTextsInTheirOrder) {
  ASSERT_EQ(Run("$!ATTACHTEXT TEXT = 'a'\n$!ATTACHTEXT TEXT = 'b'\n$!ATTACHTEXT TEXT = 'c'\n"
                "$!ATTACHTEXT TEXT = 'd'"),
            Errors{});
  auto text = [](const char *S) {
    for (TextRecord_s *t = CurFrame->TextList; t; t = t->Next)
      if (std::string(t->Text) == S)
        return t;
    // The cast gives both returns the same type, which the lambda's deduced return type requires.
    return static_cast<TextRecord_s *>(nullptr);
  };
  PickText(text("d"));
  PickText(text("b"));
  EXPECT_EQ(Run("$!PICK PUSH"), Errors{});
  EXPECT_EQ(TextStrings(), (std::vector<std::string>{"b", "d", "a", "c"}));
  // Moving records also has to rewire the head's Prev. With b d a c the head is b, and its Prev
  // must be c.
  EXPECT_EQ(CurFrame->TextList->Prev, text("c")) << "the ring's tail";
  // The texts are not picked again, so this also shows that the push kept them picked.
  EXPECT_EQ(Run("$!PICK POP"), Errors{});
  EXPECT_EQ(TextStrings(), (std::vector<std::string>{"a", "c", "b", "d"}));
  ClearPickList(false, true);
  // A zone has no place in such a list, so the push is refused with an error instead of being
  // passed over.
  PickObjects[NumPickObjects++] = MakePickEntry(PickObject_Zone, 0, -1);
  EXPECT_EQ(Run("$!PICK PUSH"), Errors{"Not all objects currently picked can be pushed"});
  NumPickObjects = 0;
}

// The argument decides whether the question has the second line with the shortcut. The recorder
// supplies the answers and keeps the texts, so both questions can be compared at the end in the
// order they were asked.
TEST_F(PasteBufferTest, TheDeleteQuestionCarriesTheCutHint) {
  ASSERT_EQ(Run("$!ATTACHTEXT TEXT = 'T'"), Errors{});
  PickText(LastText());
  MessageRecorder recorder;
  recorder.Answer({false});
  EXPECT_FALSE(ConfirmClearPickedObjects(true));
  EXPECT_NE(CurFrame->TextList, nullptr) << "Cancel keeps the text";
  recorder.Answer({true});
  // A yes clears the text within the call, without a separate CLEAR command.
  EXPECT_TRUE(ConfirmClearPickedObjects(false));
  EXPECT_EQ(CurFrame->TextList, nullptr);
  EXPECT_EQ(recorder.Texts(),
            (std::vector<std::string>{
                "Are you sure you want to clear the selected items?\n(Use Shift-Delete to cut)",
                "Are you sure you want to clear the selected items?"}));
}

// Each frame-level object a cut takes: what the buffer holds for it, that
// the cut deleted or switched it off, and that a paste brings it back.
TEST_F(PasteBufferTest, CutAndPasteOfLegendsLabelsAndStreamObjects) {
  Frame_s &f = *CurFrame;
  // Counts the current frame's labels; each label owns the next one, hence the get() to walk the
  // chain without taking it over.
  auto labels = [] {
    int32_t n = 0;
    for (const ContourLabel *l = ContourLabelList(CurFrame); l; l = l->Next.get())
      ++n;
    return n;
  };
  // One row per kind of object. Make puts the object on the frame, Written lists the pieces of
  // macro text that the cut must leave in the buffer, and Present tells whether the object is
  // there, so it must be false after the cut and true after a paste.
  struct Case {
    const char *What;
    std::function<PickListEntry_t()> Make; // shows the object, gives its entry
    std::vector<std::string> Written;
    std::function<Boolean_t()> Present;
    Boolean_t PastesBack; // the contour and stream commands need data, which this frame lacks
  };
  // An object that its Show flag shows.
  auto shownBy = [](const char *What, Boolean_t &Show, PickObjects_e Object,
                    std::vector<std::string> Written, Boolean_t PastesBack) {
    // Show is a reference to the frame's own field, so the lambdas that capture it stay valid
    // after shownBy has returned.
    return Case{What,
                [&Show, Object] {
                  Show = true;
                  return MakePickEntry(Object, 0);
                },
                std::move(Written), [&Show] { return Show; }, PastesBack};
  };
  const Case cases[] = {
      shownBy("contour legend", f.GlobalContour.Legend.Show, PickObject_ContourLegend,
              {"$!GLOBALCONTOUR", "LEGEND", "SHOW = YES"}, false),
      shownBy("scatter legend", f.GlobalScatter.Legend.Show, PickObject_ScatterLegend,
              {"$!GLOBALSCATTER", "LEGEND", "SHOW = YES"}, true),
      shownBy("XY legend", f.GlobalXY.Legend.Show, PickObject_XYLegend,
              {"$!GLOBALXY", "LEGEND", "SHOW = YES"}, true),
      shownBy("reference vector", f.GlobalTwoDVector.RefVector.Show, PickObject_ReferenceVector,
              {"$!GLOBALTWODVECTOR", "REFVECTOR", "SHOW = YES"}, true),
      shownBy("reference scatter symbol", f.GlobalScatter.RefScatSymbol.Show,
              PickObject_ReferenceScatterSymbol, {"$!GLOBALSCATTER", "REFSCATSYMBOL", "SHOW = YES"},
              true),
      {"contour label",
       [&] {
         // EXPECT is used because ASSERT returns without a value, which a lambda that gives back
         // an entry cannot do.
         EXPECT_TRUE(AddContourLabel(0.25, 0.5, 0, false));
         return MakePickEntry(PickObject_ContourLabel, intptr_t(ContourLabelList(CurFrame)));
       },
       {"$!CONTOURLABELS ADD", "XYZPOS"},
       [&] { return labels() == 1; },
       false},
      {"streamtrace",
       [&] {
         // Two streamtraces are set up and the second is picked. The X of 0.75 tells them apart,
         // both in the buffer and in Present, which checks the size first so that it never indexes
         // past the one left after the cut.
         StreamtracePosition p;
         p.X = 0.25, p.Y = 0.5;
         f.Streams.TwoD = {p, p};
         f.Streams.TwoD[1].X = 0.75;
         return MakePickEntry(PickObject_StreamtracePosition, 1);
       },
       {"$!STREAMTRACE ADD", "STARTPOS", "X = 0.75"},
       [&] { return f.Streams.TwoD.size() == 2 && f.Streams.TwoD[1].X == 0.75; },
       false},
      {"termination line",
       [&] {
         f.Streams.TermLine = {{0.1, 0.1}, {0.9, 0.9}};
         // The points alone do not make the line present: Present looks at this flag, which the
         // cut has to switch off.
         f.GlobalStream.TermLine.IsActive = true;
         return MakePickEntry(PickObject_StreamtraceTermLine, 0);
       },
       {"$!STREAMTRACE SETTERMINATIONLINE", "RAWDATA"},
       [&] { return f.GlobalStream.TermLine.IsActive; },
       false},
  };
  for (const Case &c : cases) {
    ClearPickList(false, true);
    // Make runs before the list is extended, since the entry may refer to an object that it has
    // only just created.
    const PickListEntry_t e = c.Make();
    PickObjects[NumPickObjects++] = e;
    EXPECT_EQ(Run("$!PICK CUT"), Errors{}) << c.What;
    EXPECT_FALSE(c.Present()) << c.What << " is gone after the cut";
    // A cut leaves nothing picked, as the entries would refer to objects that are gone.
    EXPECT_EQ(NumPickObjects, 0) << c.What;
    const std::string buffer = BufferText();
    for (const std::string &w : c.Written)
      EXPECT_NE(buffer.find(w), std::string::npos) << c.What << ": " << w << " in\n" << buffer;
    if (!c.PastesBack)
      continue;
    EXPECT_EQ(Run("$!PICK PASTE"), Errors{}) << c.What;
    EXPECT_TRUE(c.Present()) << c.What << " is back after the paste";
  }
  // Drops a label that a failed cut would have left on the frame.
  FreeContourLabels(CurFrame);
}

// A copied contour legend carries the colour-map overrides that colour its
// bands, as the layout writer adds them after the legend's frame; the paste
// brings back the legend and the overrides.
TEST_F(PasteBufferTest, AContourLegendIsCopiedWithTheOverridesOfItsBands) {
  WriteZone();
  ASSERT_EQ(Run("$!READDATASET '\"" + Dir +
                "grid.dat\"'\n$!FRAMEMODE = TWOD\n"
                "$!GLOBALCONTOUR VAR = 3\n$!FIELDLAYERS SHOWCONTOUR = YES\n"
                "$!GLOBALCONTOUR LEGEND { SHOW = YES ROWSPACING = 2 }\n"
                "$!GLOBALCONTOUR COLORMAPFILTER { COLORMAPOVERRIDEACTIVE = YES\n"
                "  COLORMAPOVERRIDE 2 { INCLUDE = YES COLOR = RED STARTLEVEL = 3 ENDLEVEL = 5 } }"),
            Errors{});
  // The legend alone is picked, so any override text in the buffer was added by the copy itself.
  Pick(PickObject_ContourLegend, nullptr);
  ASSERT_EQ(Run("$!PICK COPY"), Errors{});
  const std::string buffer = BufferText();
  EXPECT_NE(buffer.find("COLORMAPOVERRIDEACTIVE = YES"), std::string::npos) << buffer;
  EXPECT_NE(buffer.find("COLORMAPOVERRIDE 2"), std::string::npos) << buffer;

  // Everything the copy recorded is changed first; otherwise the checks after the paste would pass
  // even if it did nothing.
  ASSERT_EQ(Run("$!GLOBALCONTOUR LEGEND { ROWSPACING = 1.5 }\n"
                "$!GLOBALCONTOUR COLORMAPFILTER { COLORMAPOVERRIDEACTIVE = NO\n"
                "  COLORMAPOVERRIDE 2 { INCLUDE = NO COLOR = BLACK } }"),
            Errors{});
  ASSERT_EQ(Run("$!PICK PASTE"), Errors{});
  const GlobalContour_s &contour = CurFrame->GlobalContour;
  EXPECT_DOUBLE_EQ(contour.Legend.RowSpacing, 2.0);
  EXPECT_TRUE(contour.ColorMapFilter.ColorMapOverrideActive);
  // Macro numbers start at 1 and stored ones at 0: override 2 is slot 1, and levels 3 to 5 are
  // held as 2 to 4.
  const ColorMapOverride_s &slot = contour.ColorMapFilter.ColorMapOverride[1];
  EXPECT_TRUE(slot.Include);
  EXPECT_EQ(slot.Color, Red_C);
  EXPECT_EQ(slot.StartLevel, 2);
  EXPECT_EQ(slot.EndLevel, 4);
}

// CLEAR of streamtraces takes exactly the picked ones although each
// deletion renumbers the entries of the later ones; an orientation axis is
// switched off.
TEST_F(PasteBufferTest, ClearTakesThePickedStreamtracesAndTheOrientationAxis) {
  Frame_s &f = *CurFrame;
  f.Streams.TwoD.resize(4);
  for (size_t i = 0; i < 4; ++i)
    f.Streams.TwoD[i].X = double(i);
  PickObjects[NumPickObjects++] = MakePickEntry(PickObject_StreamtracePosition, 1);
  PickObjects[NumPickObjects++] = MakePickEntry(PickObject_StreamtracePosition, 2);
  PickObjects[NumPickObjects++] = MakePickEntry(PickObject_ThreeDOrientationAxis, 0);
  EXPECT_EQ(Run("$!PICK CLEAR"), Errors{});
  ASSERT_EQ(f.Streams.TwoD.size(), 2u);
  EXPECT_EQ(f.Streams.TwoD[0].X, 0.0);
  EXPECT_EQ(f.Streams.TwoD[1].X, 3.0);
  EXPECT_FALSE(f.ThreeDAxis.FrameAxis.Show);
  EXPECT_EQ(NumPickObjects, 0);
}

// The Edit menu's own state: "&Paste\tCtrl+V" (3187) turns grey when its
// popup opens after the copied frame's data set has left every frame.
TEST_F(PasteBufferTest, TheEditMenuGreysPasteOnceTheCopiedDataSetIsGone) {
  win::testing::HeadlessSession session;
  // The resources have to be registered before LoadFrame, which looks up the menu in them.
  afx::AfxSetResourceHandle(RegisterEngineResources());
  auto main = std::make_unique<CQZMainWnd>();
  ASSERT_TRUE(main->LoadFrame(MainMenuResource, "Zynaris"));
  MainWindow = main->GetSafeHwnd();
  const win::HMENU bar = win::GetMenu(MainWindow);
  constexpr uint32_t Paste = 3187;
  // Sends the message that Windows sends when a popup is about to open, then reads the item's
  // state. GetMenuState by itself would only report what was set at the last opening.
  auto pasteGrey = [&] {
    win::SendMessage(MainWindow, win::WM_INITMENUPOPUP,
                     static_cast<win::WPARAM>(win::FindMenuHoldingCommand(bar, Paste).Id), 0);
    return (win::GetMenuState(bar, Paste, win::MF_BYCOMMAND) & win::MF_GRAYED) != 0;
  };

  Rect_s r = {1, 3, 3, 1};
  ASSERT_TRUE(CreateNewFrame(&r, false));
  CurFrame->DataSet = AllocDataSet("copied", false);
  PickFrame(CurFrame);
  ASSERT_EQ(Run("$!PICK COPY"), Errors{});
  // Paste must be enabled while the data set is still held, or the grey state below would prove
  // nothing.
  EXPECT_FALSE(pasteGrey());
  ReleaseFrameDataSet(CurFrame);
  CurFrame->DataSet = nullptr;
  EXPECT_TRUE(pasteGrey());
  EXPECT_TRUE(PasteBufferEmpty());
  EXPECT_EQ(BufferText(), "");

  // The window is destroyed while the headless session still exists, and the global handle is
  // cleared so that nothing later uses a dead window.
  main.reset();
  MainWindow = {};
}

} // namespace
