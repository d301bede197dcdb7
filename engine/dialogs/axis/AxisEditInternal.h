// What the sheet's files share inside this module: the page numbers, the
// window classes and the page fills and event handlers.
#pragma once

#include "engine/base/InputSpec.h"
#include "engine/dialogs/axis/AxisEditTarget.h"
#include "engine/dialogs/pattern/DialogPattern.h"
#include "engine/framecore/FrameCore.h"
#include "engine/gui/CustomControls.h"
#include "engine/gui/DialogBase.h"

#include <array>
#include <memory>
#include <vector>

constexpr int32_t AxisRangePageNumber = 30;
constexpr int32_t AxisGridPageNumber = 31;
constexpr int32_t AxisTicksPageNumber = 32;
constexpr int32_t AxisLabelPageNumber = 33;
constexpr int32_t AxisTitlePageNumber = 34;
constexpr int32_t AxisLinePageNumber = 35;
constexpr int32_t AxisAreaPageNumber = 36;
// The pages as page indexes (0 Range .. 6 Area), in the sheet's order.
constexpr int32_t AxisEditPageIndexes[] = {0, 1, 2, 3, 4, 5, 6};
constexpr int AxisEditPageCount = 7;
// The sheet position of a page index; -1 for a page the sheet lacks.
int AxisEditPagePosition(int32_t Index);
constexpr int ShowAxisCheck = 947;

ControlId_t AxisGridControl(int Control);
void FillGridPage(const AxisDetail_s &Axis);
void FillTitlePage(const AxisDetail_s &Axis);
void FillTicksPage(const AxisDetail_s &Axis);
void FillLabelPage(const AxisDetail_s &Axis);
// The Ticks and Label pages' codes; FALSE for another.
Boolean_t RunTickPageEvent(int32_t Event, const AxisDetail_s &Axis);
void FillLinePage(const AxisDetail_s &Axis);
void FillAreaPage();
Boolean_t RunLineAreaPageEvent(int32_t Event, const AxisDetail_s &Axis);
Boolean_t RunTitlePageEvent(int32_t Event, const AxisDetail_s &Axis);
// FALSE for a code of no Grid page control.
Boolean_t RunGridPageEvent(int32_t Event, const AxisDetail_s &Axis);
// Fills a drop-down list with its fixed entries once: a list that has
// entries already, or is not there, is left alone.
void FillList(ControlId_t Id, const char *const *Texts, int Count);
// The limits and format of the pages' percentage fields (line thickness, sizes,
// lengths).
const InputSpec &PercentSpec();
// Shows the Range page's 2D or 3D group by the frame mode.
void ShowRangePageGroups();
void ResetAxisEditSheetState();

// One control's notification on a page and the code it sends; a spinner
// sends Code up and Code2 down; a list sends Code plus the entry.
struct AxisPageEvent_s {
  enum Kind_e { Clicked, Commit, Spinner, List, Opens };
  int Control;
  Kind_e Kind;
  int32_t Code;
  int32_t Code2 = 0;
};

class CQZAxisEditPage : public CQZEnginePage {
public:
  CQZAxisEditPage(int32_t Number, int Template, int Index, std::vector<AxisPageEvent_s> Events)
      : CQZEnginePage(Number, Template), m_index(Index), m_events(std::move(Events)) {}

protected:
  void CreatePageControls() override;
  void OnPageShown() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  bool OnMessage(win::UINT Message, win::WPARAM WParam, win::LPARAM LParam,
                 intptr_t *Result) override;

private:
  const AxisPageEvent_s *Find(int Control, AxisPageEvent_s::Kind_e Kind) const;
  int m_index;
  std::vector<AxisPageEvent_s> m_events;
  std::vector<std::unique_ptr<CQZWindow>> m_controls;
};

class CQZAxisEditSheet : public CQZBaseSheet {
public:
  explicit CQZAxisEditSheet(win::HWND Parent);
  ~CQZAxisEditSheet() override;
  static void Launch(RegisteredWindow_c *Parent, DialogMode_e Mode);
  void OnPageActivate(CQZBasePage *Page) override;

  // 948: X1, Y1 .. X5, Y5; 959: X, Y; 962: X, Y, Z.
  CQZBMButtonBox m_xyAxes, m_xy, m_xyz;

protected:
  void CreateSheetControls() override;
  void InitSheetControls() override;
  void OnCloseSheet() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;

private:
  std::array<std::unique_ptr<CQZAxisEditPage>, AxisEditPageCount> m_pages;
};

CQZAxisEditSheet *AxisEditSheetWindow();
