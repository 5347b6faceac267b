#pragma once

#include <QString>

#include "platform/base/date_time.h"

// A text that is cut to the width of its column when it is assigned.
template <int Width>
class ShortText : public QString {
 public:
  ShortText() = default;
  template <std::convertible_to<QString> Text>
  ShortText(const Text& text) : QString(QString(text).left(Width)) {}
};

using TMGecDK = ShortText<2>;
using TMuhKod = ShortText<35>;
using TEnRefKey = ShortText<50>;

// One accounting line, as a posting hands it to the accounting integration.
struct Enteg_rec {
  TMGecDK MGecDK;       // side code
  ShortText<8> Ks_Kod;  // cash register
  TDateTime Tarih = 0;
  TMuhKod Kod;  // account
  ShortText<100> Aciklama;
  double Miktar = 0;
  double Tutar = 0;
  int Kull_Id = 0;
  TDateTime EvrakTarihi = 0;  // date of the document
  ShortText<15> MuhRefKod;
  ShortText<8> RefKod;
  TEnRefKey EntegrefKey;
  int KayitTipi = 0;
  int Doviz_Tipi = 0;
  double DovTut = 0;
  QChar Update_kodu;
  ShortText<30> modulchoice;  // the module's number as text
  QChar yontem;
  ShortText<15> yedek;
  ShortText<15> proje_kodu;
  ShortText<15> yedek1;
  int VadeGunu = 0;  // days until due
  int OnayNum = 0;   // approval number and type
  QChar OnayTipi;
  QChar Yedek5;
  int Yedek9 = 0;
  int IslemSiraNo = 0;
  QChar KayitSekli;
  ShortText<50> GUID;
  ShortText<100> CustomErrorDesc;
  ShortText<10> Sube_Kodu;
  ShortText<17> Belge_No;
  TDateTime Belge_Tarih = 0;
  ShortText<50> Belge_Tipi;
  ShortText<50> Odeme_Turu;            // payment kind
  ShortText<100> KaynakDovKurBilgisi;  // where the exchange rate came from
};

// An empty line of the session's user and the branch's first cash register.
Enteg_rec InitApiRecord();
// Gives the line the method "E", and its own date when it has no document date.
void MarkApiRecordE(Enteg_rec& record);
// With at least two digits; -1 is the running module.
QString ModulNoToPStr(int module = -1);

// How the lines of cheques, or of notes, choose their account.
struct PaperAccount {
  // Each paper's own account stays, instead of the common one.
  bool detailed = false;
  QString common_code;
};

// Sets the side code, from side "A" or "B", and the account of a line. The kinds "M" and "S" take the second
// account. False when the line is not to be posted.
bool SetApiHesapKodu(Enteg_rec& record, QChar side, QChar kind, bool integrated, const PaperAccount& other,
                     const PaperAccount& of_kinds_ms);

// The inflation-difference account of an account, else of its main account; else the account itself.
QString GetEnfFarkHesKod(const QString& code);

// The account that the company's rules put in this one's place for an operation type.
QString ApplyIslTipBazHesKod(const QString& code, const QString& operation_type);
// The index of the first rule that applies, or -1; and that rule's target. A "?" in a rule stands for the
// code's character at that place.
int FindIslemHesKod(const QString& code, const QString& operation_type);
QString FillIslemHesKodPattern(const QString& code, int index);

// A document number without its padding zeros, when the company has asked for that.
QString NormalizeBelgeNo(const QString& number);

enum BFormDocument { kBFormPurchase = 1, kBFormSale, kBFormOther };

// Which exchange rate the declaration forms use for a kind of document; empty without currency tracking.
QString GetBFormDovKur(BFormDocument kind);
