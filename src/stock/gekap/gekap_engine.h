#pragma once

#include <memory>
#include <vector>

#include "database/dataset/xquery.h"
#include "stock/gekap/gekap_items.h"

// Reads and writes GEKAP documents, their lines and the packaging rows under a line. Each list describes the
// last document or line that was filled; screens keep pointers into them and never free them. One engine
// serves one thread.
class TGEKAPEngine {
 public:
  TGEKAPEngine();
  ~TGEKAPEngine();

  // Every document.
  void FillBelgeList();
  // The documents of a type (btHepsi: of all) whose number and invoice date lie in the ranges; an empty
  // first number or a first date not after 1 January 1900 drops that restriction.
  void FillBelgeListForReport(TBelgeTip type, const QString& first_number, const QString& last_number,
                              TDateTime first_date, TDateTime last_date);
  void FillKalemList(int document_key);
  void FillAmbalajList(int line_key);

  // Insert an item whose key is 0, and append it to its list; otherwise update its row. They return the
  // item in the list.
  TBelgeItem& BelgeKaydet(const TBelgeItem& document);
  TBelgeKalem& KalemKaydet(const TBelgeItem& document, const TBelgeKalem& line);
  TAmbalaj& AmbalajKaydet(const TBelgeKalem& line, const TAmbalaj& packaging);

  // Delete the row with what hangs under it, and take the item out of its list.
  void BelgeSil(const TBelgeItem& document);
  void KalemSil(const TBelgeItem& document, const TBelgeKalem& line);
  void AmbalajSil(const TBelgeKalem& line, const TAmbalaj& packaging);

  std::vector<std::unique_ptr<TBelgeItem>> BelgeList;
  std::vector<std::unique_ptr<TBelgeKalem>> KalemList;
  std::vector<std::unique_ptr<TAmbalaj>> AmbalajList;

 private:
  enum Mode { kRead, kNew, kEdit, kDelete };

  void OpenBelgeQuery(Mode mode, int key = 0);
  void OpenKalemQuery(Mode mode, int document_key, int key = 0);
  void OpenAmbalajQuery(Mode mode, int line_key, int key = 0);
  void Position(Mode mode, const QString& kind, const QString& where, int key);
  void ReadBelgeRows(TXQuery&& rows);
  static void ReadItem(const TDataSet& row, TGekapItem& item);
  // The key of a new row, or the one that it had.
  int PostRow(int key);

  std::unique_ptr<TXQuery> query_;
};
