#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"
#include "production/mrp/memory_index.h"

class TStringRecordEngine;

// A variant stock master row (ESNSTMAS) as the MRP reads it.
struct TEsnStmasRecord {
  QString STOKKODU;
  QString YAPKOD;
  QChar MAMULMU = u'H';  // E: manufactured
  QChar STOK_PLANLANACAK = u'E';
  double FORMUL_TOPLAMI = 0;
  QChar OTOREC = u'H';
  double DAGITIM_ORANI_TOPLAMI = 0;  // the distribution rates of its CARISTOK rows
  QString STOK_SATICI_KODU;
  double FIRE_ORANI = 1;
};

// A CARISTOK row: the stock's own (no account) or one of an account.
struct TCariStokRecord {
  int INCKEYNO = 0;  // -1 for one made up in place of a missing row
  double DAGITIM_ORANI = 0;
  double LOT_SIZE = 0;
  QChar SIPARIS_POLITIKA = u'K';
  double MINSIPARISMIKTARI = 0;
  QString CARI_KOD;
  int NAKLIYE_SURESI = 0;
  QChar YUKLEME_PERIYOD_TIPI = u'G';
  int YUKLEME_GUNU = 0;
  double TEDARIK_SURESI = 0;
  QChar HABER_PERIYOD_TIPI = u'G';
  QString EXTRAINFO;
  TDateTime BASTAR = 0;
  int ONCELIK = 0;
  QChar KAPASITEPERYOTTIPI;
  double KAPASITE = 0;
  double AZAMI_STOK = 0;
  double ASGARI_STOK = 0;
  double TEDARIK_MIKTARI = 0;
  QChar FASON = u'H';
  QChar SAT_SIP_YONTEM = u'V';
  QChar ISEMRI_YONTEM = u'V';
  int ORANLAMA_DONEMI = 0;
  QChar FASON_ISEMRI = u'H';
  QChar KESINLESEN_GUNCELLENMESIN = u'H';
  QChar KESINLESEN_GUNCELLENMESIN_MIKTAR = u'H';
  QChar SIPARIS_ONAYLI = u'V';
  QString STOK_KODU;
  QString YAPKOD;
  TEsnStmasRecord* EsnStmasRecord = nullptr;  // not owned
  bool SipIsemri = false;
  double URETIM_TRANSFER_SURESI = 0;
  QString MRP_POLITIKA;
};

// All ESNSTMAS rows, by stock and variant.
class TEsnStmasEngineMemo {
 public:
  explicit TEsnStmasEngineMemo(TStringRecordEngine& strings);
  // Made up and kept when the company has none.
  TEsnStmasRecord* getEsnStmasRec(const QString& stock, const QString& variant);

 private:
  TStringRecordEngine& strings_;
  TMemoryIndex<QString, TEsnStmasRecord> records_{2, true};
};

// All CARISTOK rows (or only the stocks' own), by stock, variant and account.
class TCariStokEngineMemo {
 public:
  TCariStokEngineMemo(TStringRecordEngine& strings, TEsnStmasEngineMemo* masters, bool for_iup,
                      bool only_stock_rows);
  std::vector<TCariStokRecord*> getCariStok(const QString& stock, const QString& variant,
                                            const QString& account);
  // Every row of the stock and variant; one made up when there is none.
  std::vector<TCariStokRecord*> getCariStok2(const QString& stock, const QString& variant);
  bool controlCariStok(const QString& stock, const QString& variant, const QString& account);

 private:
  void AddMadeUp(const QString& stock, const QString& variant);

  TStringRecordEngine& strings_;
  TEsnStmasEngineMemo* masters_;
  bool for_iup_;
  TMemoryIndex<QString, TCariStokRecord> records_{3, true};
};

// The planning records in memory, for a run with the reservation system.
class TPlanKayitlariEngine {
 public:
  TPlanKayitlariEngine(TStringRecordEngine& strings, bool for_iup);
  ~TPlanKayitlariEngine();

  TEsnStmasRecord* getEsnStmasRec(const QString& stock, const QString& variant) {
    return masters_->getEsnStmasRec(stock, variant);
  }
  std::vector<TCariStokRecord*> getMasRecord(const QString& stock, const QString& variant) {
    return rows_->getCariStok(stock, variant, {});
  }
  std::vector<TCariStokRecord*> getDetailRecord(const QString& stock, const QString& variant,
                                                const QString& account) {
    return rows_->getCariStok(stock, variant, account);
  }
  std::vector<TCariStokRecord*> getCariList(const QString& stock, const QString& variant) {
    return rows_->getCariStok2(stock, variant);
  }

 private:
  std::unique_ptr<TEsnStmasEngineMemo> masters_;
  std::unique_ptr<TCariStokEngineMemo> rows_;
};

// Trimmed, upper-cased (not on Oracle), without tabs and line breaks.
QString CleanText(const QString& text);
// The first character of the cleaned text, or of the fallback; the null character without either.
QChar FirstUpperCharOr(const QString& text, const QString& fallback);
