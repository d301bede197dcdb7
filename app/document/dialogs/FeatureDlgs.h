// The record editors of the wells, monitor points and lakes placed on the
// site map, the Back/Next/Finish walk they share with the river dialog
// (RiverDlgs.h), and their openers. Each editor either edits the one record
// the user just placed or walks over every record of its kind.
#pragma once

#include "platform/afx/Dialog.h"
#include "platform/afx/MessageBox.h"

#include <cstddef>
#include <list>
#include <string>
#include <vector>

class CPluvexDoc;
struct CWellRecord;
struct CMonitorPoint;
struct CSiteFeature;

// Dialog template numbers.
constexpr int IDD_WELL_SPEC = 148;
constexpr int IDD_LAKE_PARAMS = 170;
constexpr int IDD_MONITOR_SPEC = 254;

// The mode an opener passes: the one record given (right after the user
// placed it); any other value walks over every record of the kind.
constexpr int SingleRecordMode = 1;

// The controls of a record walk.
struct RecordWalkIds {
  int back;
  int next;
  int finish;
  int noShow; // the do-not-show check
};

// A dialog that shows one record of a list at a time. In single-record mode
// Back and Next are hidden and the do-not-show check is shown; otherwise the
// check is disabled and hidden and Back and Next move through the records,
// each enabled only when there is a record on its side. Moving stores the
// shown record first (storeRecord may refuse, keeping the dialog where it
// is); Finish runs finishChecks, stores the record and closes with OK;
// Cancel closes without storing the record shown last.
class CRecordWalkDlg : public afx::CDialog {
public:
  int m_mode = 0;
  int m_noShow = 0; // the do-not-show check

  bool singleMode() const { return m_mode == SingleRecordMode; }
  size_t currentIndex() const { return m_index; }

  // Runs the dialog with its do-not-show check from NoPrompt; on OK the
  // check goes back to NoPrompt. TRUE on OK.
  bool runWithNoShow(int32_t &NoPrompt);

protected:
  CRecordWalkDlg(int TemplateId, RecordWalkIds Ids);

  // Set up the controls, then show the first record.
  bool OnInitDialog() override;
  // Enter and a click on OK finish as the Finish button does.
  void OnOK() override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  void DoDataExchange(afx::CDataExchange *pDX) override;

  virtual size_t recordCount() const = 0;
  // Loads record m_index into the members and the controls.
  virtual void showRecord() = 0;
  // Stores the members (already read from the controls) into record
  // m_index; FALSE keeps the dialog on it.
  virtual bool storeRecord() = 0;
  // The checks of Finish, in order; FALSE (the user told) keeps it open.
  virtual bool finishChecks() { return true; }
  // TRUE once the user moved with Back or Next.
  bool m_moved = false;

private:
  void move(int Step);
  void finish();
  void updateWalkButtons();

  RecordWalkIds m_ids;
  size_t m_index = 0;
};

// A record walk over the records of one kind in one of the document's
// lists, each with its name in the control NameId; with an Unnamed
// message, Finish refuses an empty name with it. The opener sets the document, the mode and the
// record of single-record mode with open(); the dialog gathers its records
// when it opens.
template <class Record>
class CDocRecordWalkDlg : public CRecordWalkDlg {
public:
  CPluvexDoc *m_pDoc = nullptr;
  Record *m_pRecord = nullptr; // the record of single-record mode
  std::string m_name;

  // Single-record mode when the opener asked for it and gave the record.
  void open(CPluvexDoc &Doc, int Mode, Record *Given) {
    m_pDoc = &Doc;
    m_mode = Mode == SingleRecordMode && Given ? SingleRecordMode : 0;
    m_pRecord = Given;
  }

protected:
  CDocRecordWalkDlg(int TemplateId, RecordWalkIds Ids, int NameId, const char *Unnamed = nullptr)
      : CRecordWalkDlg(TemplateId, Ids), m_nameId(NameId), m_unnamed(Unnamed) {}

  void DoDataExchange(afx::CDataExchange *pDX) override {
    CRecordWalkDlg::DoDataExchange(pDX);
    afx::DDX_Text(pDX, m_nameId, m_name);
  }
  bool finishChecks() override {
    if (m_unnamed && m_name.empty()) {
      RefuseControl(m_nameId, m_unnamed);
      return false;
    }
    return true;
  }
  size_t recordCount() const override { return m_records.size(); }
  Record &currentRecord() const { return *m_records[currentIndex()]; }

  // The given record in single-record mode, otherwise the records of List
  // that Wanted keeps, in list order.
  template <class Keep>
  void gatherRecords(std::list<Record> &List, Keep Wanted) {
    m_records.clear();
    if (singleMode()) {
      m_records.push_back(m_pRecord);
      return;
    }
    for (Record &R : List)
      if (Wanted(R))
        m_records.push_back(&R);
  }

private:
  int m_nameId;
  const char *m_unnamed;
  std::vector<Record *> m_records;
};

class CWellSpecDlg : public CDocRecordWalkDlg<CWellRecord> {
public:
  CWellSpecDlg();
  float m_rate = 0; // shown in the pumping unit
  float m_radius = 0;
  float m_x = 0;
  float m_y = 0;
  std::string m_pumpingUnits = "units";
  std::string m_radiusUnits = "units";
  std::string m_xUnits = "units";
  std::string m_yUnits = "units";

protected:
  bool OnInitDialog() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  void showRecord() override;
  bool storeRecord() override;
  bool finishChecks() override;
};

class CMonitorSpecDlg : public CDocRecordWalkDlg<CMonitorPoint> {
public:
  CMonitorSpecDlg();
  float m_x = 0;
  float m_y = 0;
  std::string m_xUnits = "units";
  std::string m_yUnits = "units";

protected:
  bool OnInitDialog() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  void showRecord() override;
  bool storeRecord() override;
};

class CLakeParamsDlg : public CDocRecordWalkDlg<CSiteFeature> {
public:
  CLakeParamsDlg();
  double m_conductance = 0; // shown per the time unit
  double m_stage = 0;
  std::string m_conductanceUnits = "units";
  std::string m_stageUnits = "units";

protected:
  bool OnInitDialog() override;
  void DoDataExchange(afx::CDataExchange *pDX) override;
  bool OnCommand(win::WPARAM WParam, win::LPARAM LParam) override;
  void showRecord() override;
  bool storeRecord() override;
};

// ---- Openers. Mode is SingleRecordMode with the record just placed, or any
// other value (and no record) for every record of the kind. Each refuses
// with a message when there is nothing to edit, and on OK writes the
// do-not-show check back into the document. TRUE when the dialog ended
// with OK.

// Sets m_pCurrentWell to the well shown.
bool runWellSpecDlg(CPluvexDoc &Doc, int Mode, CWellRecord *Well = nullptr);
// Sets m_pCurrentPoint to the point shown.
bool runMonitorSpecDlg(CPluvexDoc &Doc, int Mode, CMonitorPoint *Point = nullptr);
// On OK also marks the document modified and repaints the view when an
// edit asked for it.
bool runLakeParamsDlg(CPluvexDoc &Doc, int Mode, CSiteFeature *Lake = nullptr);
