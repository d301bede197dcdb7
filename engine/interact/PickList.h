// The pick list: the objects of the current frame (and the frames) that
// are selected, in the order they were picked, with the duplicate rule, the
// status-line texts and the pending-edit state of a single picked object.
// The entries and the list's storage are in PickEntry.h; the handles that mark picked objects are
// in PickHandles.h; finding what lies under a point is in HitTest.h.
#pragma once

#include "engine/ZynTypes.h"
#include "engine/interact/PickEntry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TextRecord_s;
struct GeomRecord_s;
struct Frame_s;

// 0 nothing pending; 1 an edit dialog holds uncommitted changes for the
// single picked frame, geometry or text; 2 set by the frame pop under the
// cursor.
extern int32_t PickEditState;
// Objects a digging pick passes over, in the order they were picked.
extern std::vector<PickListEntry_t> DigList;

Boolean_t IsSamePickedObject(const PickListEntry_t &A, const PickListEntry_t &B);
// Whether an entry denotes the same object as Candidate; *Index (when given)
// the first such entry.
Boolean_t FindPickedObject(const PickListEntry_t &Candidate, int32_t *Index);
// Appends a copy unless the object is picked already; FALSE only at the
// limit, after reporting it.
Boolean_t AddPickedObject(const PickListEntry_t &Entry);
// Removes entry Index (0..NumPickObjects-1); with Erase its handles go first
// and the pick-dependent controls are refreshed after.
void RemovePickedObject(int32_t Index, Boolean_t Erase);
// Empties the list (broadcasting 26 when it was not empty); Flag goes to
// the mouse-mode availability update, ClearDig frees the dig list too.
void ClearPickList(Boolean_t Flag, Boolean_t ClearDig);
void ClearDigList();
void AddToDigList(const PickListEntry_t &Found);

void RemovePickedObjectsOfKind(int32_t Kind);
// Removes every entry of Kind whose object is Object.
void RemovePickedObjectsOf(int32_t Kind, intptr_t Object);
// Removes the entries of Kind (12, 15 or 16) numbering Number and moves the
// higher numbers down by one.
void RemovePickedNumber(int32_t Kind, int32_t Number);
void KeepOnlyPickedFrames();
void DropInactivePickedZonesAndMaps();
int32_t CountPickedFrames();
Boolean_t CanMagnifyPickedObjects();

// The dialogs that edit a single picked text or geometry, and the sidebar's
// details button. The dialog families install the members; the stand-ins
// do nothing and answer FALSE.
struct PickEditHooks_s {
  // The Text or Geometry dialog's working values go into the record.
  std::function<void(TextRecord_s *Text)> CommitTextDialog;
  std::function<void(GeomRecord_s *Geom)> CommitGeomDialog;
  // The record is copied into the dialog's working record.
  std::function<void(const TextRecord_s *Text)> CopyTextToDialog;
  std::function<void(const GeomRecord_s *Geom)> CopyGeomToDialog;
  // The Text and Geometry dialogs show again what a move or a drag changed
  // (only while they are up).
  std::function<void()> ShowMovedInDialogs;
  std::function<void()> UpdateSidebarDetailsButton;
  // Selects the picked axis (letter, 0-based number) in the axis dialogs.
  std::function<void(char Letter, int32_t Number)> SelectAxisInDialogs;
  // The axis-editing sheet.
  std::function<void()> LaunchAxisEditSheet;
  // The Plot Attributes sheet, for picked zones and XY-maps; without it the
  // sheet's registered launcher opens it.
  std::function<void()> LaunchPlotAttrSheet;
  // Shows the data point in the Probe/Edit Data dialog.
  std::function<void(const PickListEntry_t &Entry)> ShowPointInProbeDialog;
};
PickEditHooks_s InstallPickEditHooks(PickEditHooks_s Hooks);
const PickEditHooks_s &PickEditHooks();

// TRUE while exactly one object is picked and the Text (151) or Geometry
// (72) dialog is up.
Boolean_t EditDialogHoldsPick();
// Commits a pending dialog edit of the single picked text or geometry; with
// Empty the list is emptied without a broadcast.
void FinishPickEdit(Boolean_t Empty);
// Object Details: launches the dialog that edits the picked objects. FALSE
// when nothing is picked.
Boolean_t OpenPickedObjectDialog();

// The kind's status-line text for Entry ("" for kinds outside 1..16).
std::string PickStatusText(const PickListEntry_t &Entry);

// An empty list, nothing pending, no dig list, the stand-in hooks (tests).
void ResetPickList();
