// Stock cursors in their handle table and the cursor shown now (Cursor.h).
#include "platform/win/Cursor.h"

#include "platform/display/Presenter.h"
#include "platform/gdi/HandleTable.h"

#include <algorithm>
#include <array>
#include <map>

namespace win {

namespace {

// Keeps one handle for each stock shape asked for, and the current cursor, in a single state made
// on first use. LoadCursor makes a shape's handle once and returns it again later; SetCursor takes
// NULL or a handle found in the table, and CursorId turns a handle back into its number.
constexpr std::array StockShapes{
    IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,    IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE,    IDC_SIZENESW,
    IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,    IDC_HAND,    IDC_APPSTARTING, IDC_HELP};

struct CursorRecord {
  int Shape = 0;
};

struct CursorState {
  gdi::HandleTable<CursorRecord> Table{static_cast<gdi::HandleKind>(CursorHandleKind)};
  std::map<int, HCURSOR> Stock; // made once each, never destroyed
  HCURSOR Current;
};

CursorState &State() {
  static CursorState S;
  return S;
}

} // namespace

HCURSOR LoadCursor(HINSTANCE Module, int Id) {
  if (Module)
    Id = IDC_ARROW;
  if (std::find(StockShapes.begin(), StockShapes.end(), Id) == StockShapes.end())
    return nullptr;
  CursorState &S = State();
  auto Found = S.Stock.find(Id);
  if (Found != S.Stock.end())
    return Found->second;
  auto Record = std::make_shared<CursorRecord>();
  Record->Shape = Id;
  HCURSOR Handle(S.Table.Add(Record));
  S.Stock[Id] = Handle;
  return Handle;
}

HCURSOR SetCursor(HCURSOR Cursor) {
  CursorState &S = State();
  HCURSOR Old = S.Current;
  // A stale handle changes nothing; the answer is then the cursor that stays current.
  if (Cursor && !S.Table.Find(Cursor.Id))
    return Old;
  S.Current = Cursor;
  // Current is already set here, so GetCursor called from the presenter gives the new cursor.
  if (Cursor != Old)
    display::ActivePresenter().CursorChanged(Cursor);
  return Old;
}

HCURSOR GetCursor() {
  return State().Current;
}

int CursorId(HCURSOR Cursor) {
  CursorRecord *Record = State().Table.Find(Cursor.Id);
  return Record ? Record->Shape : 0;
}

} // namespace win
