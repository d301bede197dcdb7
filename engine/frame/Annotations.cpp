// The rings of text and geometry records and the records' life cycle.
#include "engine/frame/Annotations.h"
#include "engine/base/ServiceCensus.h"

#include "engine/base/ErrorReport.h"
#include "engine/framecore/FrameCore.h"

#include <cstdlib>
#include <new>
#include <unordered_map>

namespace {

// The records' ids, handed out to the add-on interface: numbers given at
// allocation, never reused, forgotten when the record is deleted. With each
// record the ring it is linked into (its head variable), so that an id is
// checked against a frame without walking the ring or reading a record
// that may be gone.
struct RecordIds {
  // Looks up an id, and the two maps below are keyed by the record's address; Give and Forget must
  // keep all of them in step.
  std::unordered_map<uint32_t, const void *> Records;
  std::unordered_map<const void *, uint32_t> Ids;
  // The value is the address of the list head variable, such as &Frame->TextList, so the text ring
  // and the geometry ring of one frame count as different rings.
  std::unordered_map<const void *, const void *> Rings;
  uint32_t Last = 0;

  void Give(const void *Record) {
    // Zero means no record, so a counter that wraps round to 0 is stepped on to 1.
    if (++Last == 0)
      ++Last;
    Records[Last] = Record;
    Ids[Record] = Last;
  }
  // Must run for every deleted record: a later allocation may get the same address and would
  // otherwise inherit the old ring. A record without an id is accepted.
  void Forget(const void *Record) {
    if (auto id = Ids.find(Record); id != Ids.end()) {
      Records.erase(id->second);
      Ids.erase(id);
    }
    Rings.erase(Record);
  }
  // Uses find and not the index operator, so that asking about an unknown record adds no entry to
  // the map.
  uint32_t IdOf(const void *Record) const {
    auto id = Ids.find(Record);
    return id == Ids.end() ? 0 : id->second;
  }
  // Compares addresses only and reads nothing through them. A record that was allocated but not
  // yet appended has no entry in Rings and gives NULL.
  const void *InRing(uint32_t Id, const void *Head) const {
    auto record = Records.find(Id);
    if (record == Records.end())
      return nullptr;
    auto ring = Rings.find(record->second);
    return ring != Rings.end() && ring->second == Head ? record->second : nullptr;
  }
};

// A local static is built on first use, so the maps exist even when a record is allocated during
// static initialization.
RecordIds &Ids() {
  static RecordIds ids;
  return ids;
}

RemovePickedObjectsFunction RemovePicks;

// The hook is empty until one is installed, and calling an empty std::function would throw.
void RemovePicksOf(int32_t Kind, const void *Object) {
  if (RemovePicks)
    RemovePicks(Kind, Object);
}

// Appending A and then B to an empty ring gives A.Next = B, B.Next = NULL, B.Prev = A and A.Prev =
// B: the head finds the tail through its Prev.
template <class R>
void AppendToRing(R *Record, R **Head) {
  Ids().Rings[Record] = Head;
  Record->Next = nullptr;
  if (!*Head) {
    *Head = Record;
    // A single record is its own tail. The next append relies on this Prev being set.
    Record->Prev = Record;
    return;
  }
  R *tail = (*Head)->Prev;
  tail->Next = Record;
  Record->Prev = tail;
  (*Head)->Prev = Record;
}

template <class R>
void UnlinkFromRing(R *Record, R **Head) {
  // The entry goes only when it names this very ring; a record noted in another ring keeps its
  // entry.
  if (auto ring = Ids().Rings.find(Record); ring != Ids().Rings.end() && ring->second == Head)
    Ids().Rings.erase(ring);
  if (!*Head)
    return;
  // The new head takes over the pointer to the tail. With A and B in the ring, A.Prev is B, so
  // after A leaves, B.Prev is B itself, as a ring of one needs.
  if (Record == *Head) {
    *Head = Record->Next;
    if (*Head)
      (*Head)->Prev = Record->Prev;
    return;
  }
  // Every linked record has a Prev, so one without it was never appended and there is nothing to
  // undo.
  if (!Record->Prev)
    return;
  // When the tail leaves, the head must point to the record before it, or the next append would
  // hang onto a record that is gone.
  if (Record == (*Head)->Prev)
    (*Head)->Prev = Record->Prev;
  Record->Prev->Next = Record->Next;
  if (Record->Next)
    Record->Next->Prev = Record->Prev;
}

// The highest frame on the stack other than Frame with the same data set.
Frame_s *FindAnnotationReceiver(const Frame_s *Frame) {
  Frame_s *receiver = nullptr;
  // Walks from the bottom of the stack to the top without stopping, so the last match is the
  // highest frame.
  for (int32_t i = 0; i <= FrameStackTop; i++) {
    Frame_s *f = FrameStack[i];
    if (f && f != Frame && f->DataSet == Frame->DataSet)
      receiver = f;
  }
  return receiver;
}

// Marks the current frame, whichever frame's ring the record went into.
void MarkSketchAxisReset(int32_t PositionCoordSys) {
  if (CurFrame && PositionCoordSys == 0) // GRID
    CurFrame->Marks.SketchAxisResetNeeded = true;
}

} // namespace

RemovePickedObjectsFunction InstallRemovePickedObjects(RemovePickedObjectsFunction Remove) {
  // After the swap the parameter holds the previous function, which a caller can install again
  // later.
  std::swap(Remove, RemovePicks);
  return Remove;
}

// The pick list of the interaction layer, for the census of the start.
ZYN_SERVICE_HOOK(RemovePickedObjectsFunction, !RemovePicks)

TextRecord_s *AllocTextRecord(Boolean_t ReportFailure) {
  auto *text = new (std::nothrow) TextRecord_s;
  if (!text && ReportFailure)
    ReportError("Out of space when creating new Text Record");
  // The id exists from allocation on, but lookups by frame find the record only once it is in a
  // ring.
  if (text)
    Ids().Give(text);
  return text;
}

GeomRecord_s *AllocGeomRecord(Boolean_t ReportFailure) {
  auto *geom = new (std::nothrow) GeomRecord_s;
  if (!geom && ReportFailure)
    ReportError("Out of space when creating new Geom Record");
  if (geom)
    Ids().Give(geom);
  return geom;
}

Boolean_t AllocGeomCoordArrays(GeomData_s *Data, int32_t NumPts, FieldDataType_e Type,
                               Boolean_t WantZ) {
  // The three pointers are overwritten, so arrays held before must be freed first. Each array is
  // tried only when the one before it was had.
  Data->XGeomData = AllocFieldData(NumPts, Type, true);
  Data->YGeomData = Data->XGeomData ? AllocFieldData(NumPts, Type, true) : nullptr;
  Data->ZGeomData = WantZ && Data->YGeomData ? AllocFieldData(NumPts, Type, true) : nullptr;
  if (Data->XGeomData && Data->YGeomData && (!WantZ || Data->ZGeomData))
    return true;
  FreeGeomCoordArrays(Data);
  return false;
}

void FreeGeomCoordArrays(GeomData_s *Data) {
  DeallocPtr(&Data->XGeomData);
  DeallocPtr(&Data->YGeomData);
  DeallocPtr(&Data->ZGeomData);
}

Boolean_t AddTextToList(TextRecord_s *Text, TextRecord_s **Head) {
  AppendToRing(Text, Head);
  MarkSketchAxisReset(Text->PositionCoordSys);
  return true;
}

Boolean_t AddGeomToList(GeomRecord_s *Geom, GeomRecord_s **Head) {
  AppendToRing(Geom, Head);
  MarkSketchAxisReset(Geom->PositionCoordSys);
  if (CurFrame && Geom->GeomType == GeomForm_LineSegs3D)
    CurFrame->Marks.ThreeDSortNeeded = true;
  return true;
}

void UnlinkTextFromFrame(TextRecord_s *Text, Frame_s *Frame) {
  UnlinkFromRing(Text, &Frame->TextList);
}

void UnlinkGeomFromFrame(GeomRecord_s *Geom, Frame_s *Frame) {
  UnlinkFromRing(Geom, &Frame->GeomList);
}

void DeleteTextRecord(TextRecord_s *Text, Frame_s *Frame) {
  if (!Text)
    return;
  // The picks go while the record is still whole, since the hook receives its address.
  RemovePicksOf(PickObject_Text, Text);
  // The strings come from the C heap and need free, while the record itself came from new and
  // needs delete.
  std::free(Text->Text);
  std::free(Text->MacroFunctionCommand);
  Text->Text = Text->MacroFunctionCommand = nullptr;
  // A caller that passes no frame must be sure the record is in no ring, or its neighbours would
  // keep pointing to freed memory.
  if (Frame)
    UnlinkTextFromFrame(Text, Frame);
  Ids().Forget(Text);
  delete Text;
}

void DeleteGeomRecord(GeomRecord_s *Geom, Frame_s *Frame) {
  if (!Geom)
    return;
  RemovePicksOf(PickObject_Geom, Geom);
  FreeGeomCoordArrays(&Geom->GeomData);
  std::free(Geom->MacroFunctionCommand);
  Geom->MacroFunctionCommand = nullptr;
  if (Geom->GeomType == GeomForm_LineSegs3D && CurFrame) {
    CurFrame->Marks.ThreeDSortNeeded = true;
    // The scope test sits in the loop condition, so a local polyline marks the current frame
    // alone, and a global one each frame on the stack with the current frame's data set.
    for (int32_t i = 0; Geom->Scope == Scope_Global && i <= FrameStackTop; i++)
      if (FrameStack[i] && FrameStack[i]->DataSet == CurFrame->DataSet)
        FrameStack[i]->Marks.ThreeDSortNeeded = true;
  }
  if (Frame)
    UnlinkGeomFromFrame(Geom, Frame);
  Ids().Forget(Geom);
  delete Geom;
}

namespace {

// Deletes a leaving frame's local records; its global ones go over to the
// frame that takes its annotations, or are deleted when there is none.
template <class R>
void ReleaseFrameRecords(Frame_s *Frame, R *Frame_s::*List, void (*Delete)(R *, Frame_s *),
                         void (*Unlink)(R *, Frame_s *), Boolean_t (*Add)(R *, R **)) {
  Frame_s *receiver = FindAnnotationReceiver(Frame);
  R *record = Frame->*List;
  while (record) {
    // Taken before the record is touched: Delete frees it, and Add sets its Next to NULL, which
    // would end the walk early.
    R *next = record->Next;
    if (record->Scope == Scope_Local || !receiver) {
      Delete(record, Frame);
    } else {
      // Unlinking comes before Add because Add overwrites the links that unlinking needs.
      Unlink(record, Frame);
      Add(record, &(receiver->*List));
    }
    record = next;
  }
  Frame->*List = nullptr;
}

} // namespace

namespace {

// One ring's records: those attached to Removed go, the others' numbers
// become Renumber of theirs.
template <class R>
void RenumberRing(Frame_s *Frame, R *Frame_s::*List, void (*Delete)(R *, Frame_s *),
                  int32_t Removed, const std::function<int32_t(int32_t)> &Renumber) {
  for (R *record = Frame->*List, *next = nullptr; record; record = next) {
    next = record->Next;
    // With Removed 2, an attached record at 2 is deleted and one at 3 moves to 2. An unattached
    // record is never deleted here, but its number is renumbered too.
    if (record->AttachToZone && record->Zone == Removed)
      Delete(record, Frame);
    else
      record->Zone = int16_t(Renumber(record->Zone));
  }
}

void RenumberRings(Frame_s *Frame, int32_t Removed,
                   const std::function<int32_t(int32_t)> &Renumber) {
  RenumberRing(Frame, &Frame_s::TextList, DeleteTextRecord, Removed, Renumber);
  RenumberRing(Frame, &Frame_s::GeomList, DeleteGeomRecord, Removed, Renumber);
}

} // namespace

void RemoveAnnotationAttachment(Frame_s *Frame, int32_t Removed) {
  RenumberRings(Frame, Removed,
                [Removed](int32_t Number) { return Number > Removed ? Number - 1 : Number; });
}

void RenumberAnnotationAttachments(Frame_s *Frame,
                                   const std::function<int32_t(int32_t)> &Renumber) {
  // No zone has the number -1, so nothing is deleted and the records are only renumbered.
  RenumberRings(Frame, -1, Renumber);
}

void ReleaseFrameTexts(Frame_s *Frame) {
  ReleaseFrameRecords(Frame, &Frame_s::TextList, DeleteTextRecord, UnlinkTextFromFrame,
                      AddTextToList);
}

void ReleaseFrameGeoms(Frame_s *Frame) {
  ReleaseFrameRecords(Frame, &Frame_s::GeomList, DeleteGeomRecord, UnlinkGeomFromFrame,
                      AddGeomToList);
}

int32_t CountTexts(const TextRecord_s *Head) {
  int32_t n = 0;
  for (; Head; Head = Head->Next)
    n++;
  return n;
}

int32_t CountGeoms(const GeomRecord_s *Head) {
  int32_t n = 0;
  for (; Head; Head = Head->Next)
    n++;
  return n;
}

void ResetAnnotations() {
  // Only the hook is cleared; records, ids and rings stay as they are.
  RemovePicks = nullptr;
}

uint32_t TextRecordId(const TextRecord_s *Text) {
  return Ids().IdOf(Text);
}

uint32_t GeomRecordId(const GeomRecord_s *Geom) {
  return Ids().IdOf(Geom);
}

TextRecord_s *TextRecordInFrame(uint32_t Id, const Frame_s *Frame) {
  if (!Frame || Id == 0)
    return nullptr;
  // A geometry's id finds nothing here, since its ring is a GeomList, so the cast meets only
  // records appended to this TextList. Constness was added by the map alone.
  return static_cast<TextRecord_s *>(const_cast<void *>(Ids().InRing(Id, &Frame->TextList)));
}

GeomRecord_s *GeomRecordInFrame(uint32_t Id, const Frame_s *Frame) {
  if (!Frame || Id == 0)
    return nullptr;
  return static_cast<GeomRecord_s *>(const_cast<void *>(Ids().InRing(Id, &Frame->GeomList)));
}
