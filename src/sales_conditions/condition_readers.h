#pragma once

#include <memory>
#include <vector>

#include "trade/engine/condition_records.h"

class TKosul;
class TXQuery;
struct PARAM;
struct TCariMas;
struct TGnlKalem;
struct TUstBilgiler;

// The readers of a condition's rows. They share the engine's query, and end with the silent abort when the
// row they are asked for is not there or is closed.

class TKMas {
 public:
  explicit TKMas(TXQuery& query) : FQuery(query) {}
  TKosulMas Get(const TKosulKodu& code);
  // The master of a document without a condition.
  static TKosulMas NullKosulMas(const PARAM& parameters);

 private:
  TXQuery& FQuery;
};

class TKGenel {
 public:
  explicit TKGenel(TXQuery& query) : FQuery(query) {}
  // The general row valid on the date that starts last.
  TKosulGenel Get(const TKosulKodu& code, TDateTime date);
  TKosulGenel NullKosulGenel() const;
  // A number other than 0 is taken in place of the rows' list number.
  void SetListeFiyat(int number) { FListeFiyat = number; }
  static TKosulGenel Process(const TKosulGenel& old_genel, const TKosulGenel& new_genel, TIlaveSekli mode);

 private:
  TXQuery& FQuery;
  int FListeFiyat = 0;
};

struct DetailRead {
  TDateTime date = kEmptyConditionDate;  // the empty date reads the details of any date
  bool share_query = false;              // the query already stands on the row
  QString where;                         // a further condition
  const TGnlKalem* line = nullptr;
  bool free_goods = false;
  bool extra_condition = false;  // walk on to the first row whose relation the line's stock meets
};

class TKDetay {
 public:
  TKDetay(TXQuery& query, TKosul& owner) : FQuery(query), FKosul(owner) {}
  TKosulDetay Get(const TKosulKodu& code, const DetailRead& read);
  TKosulDetay NullKosulDetay() const;
  void SetListeFiyat(int number) { FListeFiyat = number; }
  // May leave a dominance mode in the entry.
  static TKosulDetay Process(const TKosulDetay& old_detay, const TKosulDetay& new_detay,
                             TIlaveSartlar& ilave);
  static double IskKademele(double first, double second) { return first + second - first * second / 100; }

 private:
  TXQuery& FQuery;
  TKosul& FKosul;
  int FListeFiyat = 0;
};

using TIlaveListesi = std::vector<std::unique_ptr<TIlaveSartlar>>;

class TKIlave {
 public:
  TKIlave(TXQuery& query, const TKosul& owner) : FQuery(query), FRefKosul(owner) {}
  // Adds the extra conditions that apply to the document; false when a row could not be read, with what was
  // read so far kept.
  bool IlaveleriSakla(TIlaveListesi& list, TDateTime date, const TCariMas& account, const TKosulMas& master,
                      const TUstBilgiler& header);

 private:
  TXQuery& FQuery;
  const TKosul& FRefKosul;
};

// The order of the detail rows; among equal keys those that name a stock come first on both databases.
QString KosulDetayOrder();

// The combination of an extra value with the main one.
double IlaveDegerBirlestir(double extra, double main, TIlaveSekli mode);
TGenelIskontolar IlaveIskontoBirlestir(const TGenelIskontolar& extra, const TGenelIskontolar& main,
                                       TIlaveSekli mode);

// Whether the stock has a row of STSABITKOSILISKI that meets the relation; an empty relation asks only for
// the row. A relation that is not one plain expression is not run: a warning names it, and the answer is no.
bool StokIliskiVarMi(const QString& stock, const QString& relation, const QString& condition = {});
// The condition by which a detail applies to exactly this stock, or to its group value.
QString StokKosulFiltresiVer(bool relation, const QString& stock, const QString& group_value);
// A stored predicate may be run only when it is one expression: no statement separator, no comment, and
// balanced quotes and brackets.
bool IsSinglePredicate(const QString& predicate);
// Warns that the relation of the condition was skipped.
void WarnSkippedRelation(const QString& condition_code);
