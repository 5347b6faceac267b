/*
 * Produces the paper and mail forms of bank transfers by three separate routes. Receipts are drawn
 * by a design library loaded at run time, instruction letters by a mail merge over a template, and
 * mails by a print object. For letters, the column list is set first, one record is appended per
 * transfer, and the merge runs once at the end. The totals of a batch are worked out before its
 * records because each letter repeats them.
 */
#include "finance/banks/transfers/transfer_printing.h"

#include "controls/shared/amount_words.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "finance/banks/transfers/bank_design_library.h"
#include "finance/banks/transfers/bank_print_object.h"
#include "finance/banks/transfers/transfer_checks.h"
#include "reporting/printing/mail_merge.h"
#include "reporting/printing/print_log.h"

namespace {

constexpr int kLibraryMissing = 311;
constexpr int kBordroModule = 100;

// The names of the kinds of bank account, by their stored number.
constexpr int kAccountTypeNames[] = {231, 232, 233, 234, 235,  236,  237,  238,  239,  240, 241,
                                     242, 243, 244, 8,   2156, 2157, 2330, 2331, 2822, 2981};

// The stored type is an index into the table, whose 21 entries follow the order of TBnkAccType:
// type 14, dtKrediKart, reads message 8. A number outside 0 to 20 gives an empty name instead of
// reading past the table.
QString AccountTypeName(int type) {
  if (type < 0 || type >= std::ssize(kAccountTypeNames)) return {};
  return GetModulMessageText(kAccountTypeNames[type], kBankModule);
}

// The decimals count only for company years up to 2004; later years use the form that writes the
// currency units and takes just the amount.
QString Words(double amount, int decimals) {
  return Session().SirketYili > 2004 ? YaziIleParaBirimli(amount) : YaziIle(decimals, amount);
}

// Sums over all letters of a run. The count stays 0 for a single letter and in versions that do
// not count.
struct Totals {
  double amount = 0;
  double currency_amount = 0;
  int count = 0;
};

// Appends one letter's record and fills it from the log row and from lookups of the account, the
// counter side and the currency. Each name set here must also be in InstructionColumns.
void FillRecord(TMailMerge& merge, const TDataSet& row, int mode, int position, const Totals& totals,
                const TKDSVal& decimals) {
  const auto set = [&merge](const char* column, const QString& value) { merge.SetFieldValue(column, value); };
  // The record has to be appended before any value is set, or the values would not belong to this
  // letter.
  merge.Append();
  set("nmfIslemSirasi", QString::number(position));
  set("nmfToplamIslemSayisi", QString::number(totals.count));
  set("nmfsirketismi", Session().Sirk_Adi);
  set("nmftarih", DateToStr(Today()));
  set("nmfislemtarih", DateToStr(row["BNKOPTARIH"].AsDateTime()));
  set("nmfEffektifTarih", DateToStr(row["EFFEKTIFTARIH"].AsDateTime()));
  // One view supplies the bank, branch, country and city names together. The account type further
  // down is named only if the account was found, since 0 is itself a valid type and would print a
  // wrong name.
  const TXQuery account("Select * From BnkHesSabitOtrAll Where KavHesKodu=$0", row["KAVHESKODU"].AsString());
  set("nmfbankaismi", account["KAVBANKAISMI"].AsString());
  set("nmfbankasubeismi", account["KAVSUBEISMI"].AsString());
  set("nmftcmbbankaismi", account["TCMBBANKAADI"].AsString());
  set("nmftcmbbankasubeismi", account["TCMBSUBEADI"].AsString());
  set("nmfmusterino", account["BANKAMUSTERINO"].AsString());
  set("nmfbankahesno", account["BANKAHESNO"].AsString());
  set("nmfibanno", account["IBANNO"].AsString());
  set("nmfswiftkodu", account["SWIFTCODE"].AsString());
  set("nmfulkeismi", account["ULKEADI"].AsString());
  set("nmfsehirismi", account["SEHIRADI"].AsString());
  set("nmfhesaptipi", account.Found() ? AccountTypeName(account["HESAPTIPI"].AsInteger()) : QString());
  // Only a customer transfer has a current account on the other side; in the other modes these
  // name and tax columns are not set.
  if (mode == dtCariHvl) {
    // An account without extended card data still gives its name and tax data.
    const bool identity = IsVersionAtLeast(9, 0, 18);
    const TXQuery counter(
        SQLWithNoLock(identity ? "Select cari_isim,vergi_dairesi,vergi_numarasi,tckimlikno from casabit "
                                 "Left Outer Join casabitek on (casabitek.cari_kod = casabit.cari_kod) "
                                 "where casabit.cari_kod=$0"
                               : "Select cari_isim,vergi_dairesi,vergi_numarasi from casabit "
                                 "where casabit.cari_kod=$0"),
        row["KARSIHESKOD"].AsString());
    set("nmfkarsicariismi", counter["CARI_ISIM"].AsString());
    set("nmfcarivergino", counter["VERGI_NUMARASI"].AsString());
    set("nmfcarivergidairesi", counter["VERGI_DAIRESI"].AsString());
    set("nmfcaritckimlikno", identity ? counter["TCKIMLIKNO"].AsString() : QString());
  }
  // The counter bank is looked up by bank and branch together, which gives the full set of names.
  const TXQuery branch("Select * From TCMBSubeSabitOtr Where BankaKodu=$0 And SubeKodu=$1",
                       row["KARSIBANKAKODU"].AsString(), row["KARSISUBEKODU"].AsString());
  if (branch.Found()) {
    set("nmfkarsibankaismi", branch["BANKAADI"].AsString());
    set("nmfkarsibankasubeismi", branch["SUBEADI"].AsString());
    set("nmfkarsiswiftkodu", branch["SWIFTCODE"].AsString());
    set("nmfkarsiulkeismi", branch["ULKEADI"].AsString());
    set("nmfkarsisehirismi", branch["SEHIRADI"].AsString());
    set("nmfkarsibankasubekodu", branch["SUBEKODU"].AsString());
  } else {
    // Without a matching branch only the bank's name can be given. The last four characters of the
    // code are tried first, then the whole code: "10062" is looked up as "0062" and after that as
    // "10062". The branch, country and SWIFT columns are not set in this case.
    const QString code = row["KARSIBANKAKODU"].AsString();
    QString name = QueryString("Select BankaAdi From TCMBAnaSabit Where BankaKodu=$0", code.right(4));
    if (name.isEmpty()) name = QueryString("Select BankaAdi From TCMBAnaSabit Where BankaKodu=$0", code);
    set("nmfkarsibankaismi", name);
  }
  set("nmfkarsibankahesno", row["KARSIBANKAHESNO"].AsString());
  set("nmfkarsiibanno", row["KARSIIBANNO"].AsString());
  set("nmfdekontno", row["DEKONTNO"].AsString());
  set("nmfreferansno", row["REFERANSNO"].AsString());
  set("nmfaciklama", row["ACIKLAMA"].AsString());
  const int currency = row["DOVIZTIPI"].AsInteger();
  set("nmfdovizismi",
      currency > 0 ? QueryString("Select Isim From Kur Where Sira = #0", currency) : QString());
  const int amount_decimals = decimals[kdstTutar];
  const int currency_decimals = decimals[kdstDovTutar];
  set("nmftutar", FloatToStrDec(amount_decimals, false, row["TUTAR"].AsFloat()));
  set("nmfdoviztutar", FloatToStrDec(currency_decimals, false, row["DOVIZTUTAR"].AsFloat()));
  set("nmftoplamtutar", FloatToStrDec(amount_decimals, false, totals.amount));
  set("nmftoplamdoviztutar", FloatToStrDec(currency_decimals, false, totals.currency_amount));
  // The rate is the overall one, total local amount over total currency amount. A batch with 1000
  // at 30 and 3000 at 34 prints 132000 / 4000 = 33 on each letter. Purely local runs have no
  // currency total, so the division is skipped.
  if (totals.currency_amount > 0)
    set("nmfKur", FloatToStrDec(decimals[kdstKur], false, totals.amount / totals.currency_amount));
  set("nmftutaryazi", Words(row["TUTAR"].AsFloat(), 0));
  set("nmftoplamtutaryazi", Words(totals.amount, 0));
  set("nmfdoviztutaryazi", YaziIle(currency_decimals, row["DOVIZTUTAR"].AsFloat()));
  set("nmftoplamdoviztutaryazi", YaziIle(currency_decimals, totals.currency_amount));
}

}  // namespace

// The names are parted by semicolons and the literals join into one string, so each piece but the
// last must end in a semicolon or two names would merge. Some names, such as nmftaksittutar, get
// no value from FillRecord.
QString InstructionColumns() {
  return "nmfsirketismi;nmftarih;nmfbankaismi;nmfbankasubeismi;nmftcmbbankaismi;nmftcmbbankasubeismi;"
         "nmfmusterino;nmfbankahesno;nmfibanno;nmfkarsiibanno;nmfswiftkodu;nmfulkeismi;nmfsehirismi;"
         "nmfislemtarih;nmfkarsicariismi;nmfkarsibankaismi;nmfkarsibankasubeismi;nmfkarsibankahesno;"
         "nmfkarsiswiftkodu;nmfkarsiulkeismi;nmfkarsisehirismi;nmfdovizismi;nmfdoviztutar;nmftutar;"
         "nmftoplamtutar;nmftoplamdoviztutar;nmfcarivergino;nmfcarivergidairesi;nmftoplamtutaryazi;"
         "nmftoplamdoviztutaryazi;nmftutaryazi;nmfdekontno;nmfreferansno;nmfdoviztutaryazi;"
         "nmfkarsibankasubekodu;nmfEffektifTarih;nmfKur;nmfhesaptipi;nmfaciklama;nmfIslemSirasi;"
         "nmfToplamIslemSayisi;nmfcaritckimlikno;nmftoplamtaksit;nmfkredikalantutar;nmfkredikalandoviztutar;"
         "nmftaksittutar;nmftaksitdoviztutar;nmfhangitaksit;nmfkredikalantutaryazi;"
         "nmfkredikalandoviztutaryazi;nmftaksittutaryazi;nmftaksitdoviztutaryazi";
}

void HavaleEftBasimYap(int mode, const QString& reference, const QString& receipt, TDateTime day,
                       bool batch) {
  // A single receipt needs its reference; a batch needs a receipt number or a day. Without these
  // the call ends quietly before the library is loaded.
  if (!batch && reference.isEmpty()) return;
  if (batch && receipt.isEmpty() && day <= 0) return;
  // The shared pointer is held until the function returns, so the library stays loaded while its
  // print routine runs.
  const std::shared_ptr<const Library> library = LoadDLL(Session().Prog_Dir + kBankDesignLibrary);
  if (!library) {
    ShowMesaj(GetModulMessageText(kLibraryMissing, kBordroModule), mkError);
    return;
  }
  // The print routine is called only if the library yields the named export.
  if (const auto print = GuardedExport(library, kHavaleEftBasim))
    print(CreateDataGlobal(), kBankDesignType, mode, reference, receipt, day, batch);
}

// Handles one letter, taken from the row passed in, or a batch that it selects itself. The row may
// be null: a single letter then prints nothing, and a batch does not use it.
void TalimatBasimYap(const QString& template_file, const TDataSet* transfer, const InstructionBatch& batch,
                     bool batched, const TKDSVal& decimals) {
  TMailMerge merge;
  merge.Clear();
  merge.SetColumns(InstructionColumns());
  QString reference;
  if (!batched) {
    if (!transfer) return;
    reference = (*transfer)["REFERANSNO"].AsString();
    // A lone letter is its own total, so its amounts serve as the sums, and it keeps position and
    // count 0.
    FillRecord(merge, *transfer, batch.mode, 0,
               {(*transfer)["TUTAR"].AsFloat(), (*transfer)["DOVIZTUTAR"].AsFloat(), 0}, decimals);
  } else {
    // The branch filter opens the condition with no "And" before it, so it must be a complete
    // condition by itself. Reversal rows are left out, and one batch covers a single direction of
    // one account.
    QString where = batch.branch_filter + " And IslemTipi=" + QString::number(batch.mode) +
                    " And KavHesKodu=" + SQLQuotedStr(batch.account) +
                    " And (TersKayit<>'E' And BA=" + SQLQuotedStr(batch.incoming ? "B" : "A") + ")";
    // Receipt and day narrow the batch only when given; with neither, the account's transfers of
    // that direction are all taken.
    if (!batch.receipt.isEmpty()) where += " And DekontNo=" + SQLQuotedStr(batch.receipt);
    if (batch.day > 0) where += " And BnkOpTarih=" + SQLQuotedStr(DateToSQLStr(batch.day));
    where += GetWorkPlaceMarker();
    // Older versions neither counted the letters nor numbered them from 1.
    const bool counted = IsVersionAtLeast(9, 0, 18);
    const TXQuery sums(QString("Select Sum(Tutar),Sum(DovizTutar)") + (counted ? ",Count(ReferansNo)" : "") +
                       " From BnkLogTra Where " + where);
    // The third field exists only in the counted form of the query, so it must not be read
    // otherwise.
    const Totals totals{sums.Field(0).AsFloat(), sums.Field(1).AsFloat(),
                        counted ? sums.Field(2).AsInteger() : 0};
    // A query of sums returns a row even if nothing matches, so the count is what shows an empty
    // batch. Versions without it rely on the check of the rows below.
    if (counted && totals.count == 0) return;
    TXQuery rows("Select * From BnkLogTra Where " + where + "\nOrder By ReferansNo");
    if (!rows.Found()) return;
    int position = counted ? 1 : 0;
    for (const auto& row : rows) {
      // Ordering by reference gives the letters a stable numbering, and the totals passed along
      // are the same for each.
      FillRecord(merge, row, batch.mode, position++, totals, decimals);
      // A batch is keyed by its first transfer's reference.
      if (reference.isEmpty()) reference = row["REFERANSNO"].AsString();
    }
  }
  merge.SetDocumentName(template_file);
  merge.Sablon = template_file;
  merge.SetOnlyOneCopy(true);
  merge.Key = XmlElemanYaz(1, reference);
  merge.LogTutulsun = GetCachedQuery(PRM_BANKA_GENEL).Yes("YEDEK4");
  // Runs only after the template, copy setting, key and log switch are in place.
  merge.Merge();
}

void HavaleEftEPostaGonder(const TDataSet& log, int mode, const QString& counter_name,
                           const QString& reference) {
  TBankaBasimObj mail(true, icitNone);
  // The mode numbers match the first values of TBnkLogTraOpType, so a cast is enough.
  mail.FBasimIslemTipi = static_cast<TBnkLogTraOpType>(mode);
  mail.FCariAd = counter_name;
  mail.BasimRefNo = reference;
  // The print object is given the row's address, so the row must stay alive until Print returns.
  mail.SetBnkLogTraQ(&log);
  mail.Print();
}
