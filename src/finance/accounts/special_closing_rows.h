#pragma once

#include <QMap>
#include <QString>
#include <optional>

#include "core/baselib/number_kinds.h"
#include "platform/base/date_time.h"

class TDataSet;

// One movement of the special closing form's grids.
struct TGridKayit {
  bool Secim = false;
  TDateTime VadeTarihi = 0;
  QString BelgeNo;
  double Borc = 0;
  QString BorcGosterim;
  double Alacak = 0;
  QString AlacakGosterim;
  double KapatilmisTutar = 0;
  QString KapatilmisTutarGosterim;
  int IncKeyNo = 0;
  QString Aciklama;
  // What is left open: the amount less what was matched, in the movement's currency on a currency account.
  double Bakiye = 0;
  QString BakiyeGosterim;
  QString ProjeKodu;
  int DovTip = 0;
  QString DovIsim;
  TDateTime Tarih = 0;
  QString RaporKodu2;
  QString PlasiyerKodu;
  int VadeGunu = 0;
  int SubeKodu = 0;
  QString HareketTuru;
  QString BelgeTipi;
  QString EntRefKey;
  QString CariKod;
  QString BA;  // B a debit, A a credit

  bool IsDebit() const { return BA == "B"; }
};

// How the form shows and rounds its amounts.
struct ClosingNumbers {
  TKDSVal decimals{};
  TKDSOndalikTipi kind = notTamGoster;

  double Round(double amount) const;
  QString Show(double amount) const;
};

// The currencies by number, with the local money as 0.
class CurrencyNames {
 public:
  void Load();
  // The number, or the number and its name.
  QString Show(int currency) const;
  QString Name(int currency) const { return names_.value(currency); }

 private:
  QMap<int, QString> names_;
};

// The name of a movement kind, A to L; empty for another letter.
QString HareketTuruAdi(QChar kind);

// A movement of the row that the statement stands on. The amount column is BORCTUT on the debit side and
// ALACAKTUT on the other; `as_debit` says on which side the row is shown.
TGridKayit ReadClosingRow(const TDataSet& row, const QString& amount_column, bool as_debit,
                          bool currency_account, const ClosingNumbers& numbers,
                          const CurrencyNames& currencies);

// A selected row as its side's list keeps it: key, open amount, project, currency and, with option days,
// its due date.
struct SelectionItem {
  int key = 0;
  double amount = 0;
  QString project;
  int currency = 0;
  TDateTime due = 0;
};

QString KalemMetni(const TGridKayit& row, bool with_due_date);
QString KalemMetni(const SelectionItem& item, bool with_due_date);
std::optional<SelectionItem> KalemCoz(const QString& text);
