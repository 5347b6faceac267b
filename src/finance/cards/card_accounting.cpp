// The accounting lines of a card document: one for each cash, current-account and instalment row, and the
// deductions summed by their accounts.

#include <map>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/cards/card_object.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace {

constexpr int kBankModule = 37;
constexpr int kCashModule = 6;
constexpr int kLineProgram = 15;
constexpr int kNoSuchBox = 2234;
constexpr int kNoBankParameters = 2235;
constexpr int kNoBankAccountCode = 2237;
constexpr int kAccountingRowsFailed = 2238;
constexpr int kNoSuchAccount = -4252;
constexpr int kNoAccountCode = -4253;

// Raises for a box that does not exist, so a returned code comes from a real row. The currency is
// filled only when the caller passes a pointer.
QString BoxAccount(const QString& box, int* currency = nullptr) {
  const TXQuery row("SELECT MUH_KOD, DOVIZTIPI FROM KASAMAS WHERE KSMAS_KOD = $0", box);
  if (!row.Found()) RaiseWarning(GetModulMessageText(kNoSuchBox, kBankModule, box));
  if (currency) *currency = row["DOVIZTIPI"].AsInteger();
  return row["MUH_KOD"].AsString();
}

}  // namespace

// Rebuilds accounting_ from the rows in cash_, accounts_ and bank_, which must be filled
// beforehand. Cash, account and instalment rows become lines directly; deductions are first
// gathered in a map during the walk over bank_ and written after it. new_line fills the fields
// that the lines share, the branch for each kind adds account, amount and description, and finish
// stores the result.
void TKKObject::MuhasebeKayitlariOlustur(CardDirection direction) {
  accounting_.clear();
  accounting_list_ = ListOf(droMuhagec);
  // Without accounting integration the list is left empty, which is not an error.
  if (!GV().Mh_Hes_Ent) return;
  try {
    const QString ref_kod = direction.firma_kk ? "HO" : "HT";
    const bool refund = Input().IadeMi;
    // Called only for its check: an unknown box stops the work before any line is built, even when
    // the document has no cash row.
    BoxAccount(Input().KsKodu);
    const ParameterRow parameters = GetCachedQuery(PRM_BANKA_SUBE);
    if (!parameters.Found()) RaiseWarning(GetModulMessageText(kNoBankParameters, kBankModule));
    const bool per_row = parameters.Text("KRTMSRFENT") == "E";
    // This decides whether deductions with the same accounts are merged into one line; the setting
    // above it decides whether ordinary deductions get lines at all.
    const bool summed = parameters.Text("KRTMSRFTOPLUENT") == "E";
    const bool correction = GetPrgParamBool("BANKA", "BANKA_KESINTI_DUZELTME_FARKI");
    const bool in_transit = GetPrgParamBool("KREDIKART", "YOLDAKIHESAP");
    const bool cash_integrated = GetPrgParamBool("KASA", "HIZLIKASANAKITENTEGRE");
    const QString document_kind = FaturaMi() ? (refund             ? "Gider Pusulası"
                                                : Input().ZRaporu  ? "Z Raporu"
                                                : Input().OKCBelge ? Input().OKCBelgeTuru
                                                                   : "Fatura")
                                             : "Kasa";

    const auto new_line = [&](const TTahsilatList* line, TDateTime date, const QString& number) {
      const int module = Session().Kavrel_Modul;
      const int program = Session().Kavrel_Program;
      // The session's module and program are switched only while the record is built. ScopeExit
      // puts the saved values back on every way out, so an exception cannot leave the session
      // under the wrong module.
      Session().SetKavrel_Modul(kCashModule);
      Session().SetKavrel_Program(kLineProgram);
      const ScopeExit back([&] {
        Session().SetKavrel_Modul(module);
        Session().SetKavrel_Program(program);
      });
      Enteg_rec record = InitApiRecord();
      // Invoices get "CA" for a return and "CB" otherwise. Other documents get "DD", except a cash
      // line of a cash document with the quick-cash switch on, which gets "KB".
      record.MGecDK = FaturaMi() ? (refund ? "CA" : "CB")
                                 : (KasaMi() && line && line->IsCash() && cash_integrated ? "KB" : "DD");
      record.EntegrefKey = Input().Entegrefkey;
      record.Tarih = Input().BelgeTarih;
      record.Kull_Id = Session().Kavrel_User;
      if (line) {
        record.MuhRefKod = line->ReferansKodu;
        record.proje_kodu = line->ProjeKodu;
      }
      record.Belge_Tipi = document_kind;
      if (IsVersionAtLeast(9, 0, 34)) record.RefKod = ref_kod;
      record.KaynakDovKurBilgisi = GetBFormDovKur(FaturaMi() ? kBFormSale : kBFormOther);
      record.Belge_Tarih = date;
      // An invoice that is a day-end report puts the report's number on its lines, whatever number
      // the caller passed.
      record.Belge_No = Input().ZRaporu && FaturaMi() ? Input().ZRaporBelgeNo : number;
      return record;
    };
    // A return's cash, account and bank lines are described by its date; a deduction line keeps its text.
    const auto finish = [&](Enteg_rec& record, TDateTime date, bool deduction = false) {
      if (refund && !deduction) record.Aciklama = DateToStr(date) + "/" + Input().ZRaporBelgeNo + " GID.P";
      MarkApiRecordE(record);
      accounting_.push_back(record);
    };
    const auto described = [&](const QString& text, int code) {
      return Described(code, *Descriptions().collection, text);
    };

    for (const TKKKasaRec& row : cash_) {
      // Satir is an index into the collection lines, so the row and its line must come from the
      // same state of the document.
      const TTahsilatList& line = Lines()[row.Satir];
      if (!line.IsCash()) continue;
      int currency = 0;
      Enteg_rec record = new_line(&line, row.TARIH, row.FISNO);
      record.Kod = BoxAccount(row.KSMAS_KOD, &currency);
      record.Ks_Kod = row.KSMAS_KOD;
      record.Aciklama = described(KKAciklamaOlustur(row.Satir, 3, direction, false, true), 24);
      // Cash and instalment lines carry the opposite sign to the account lines below. For a
      // customer's card, a cash row of 100 gives 100 on the box account and an Alacak of 100 gives
      // -100 on the current account; with firma_kk both signs turn round.
      record.Tutar = direction.firma_kk ? -row.TUTAR : row.TUTAR;
      // The currency is named only when there is a foreign amount; otherwise the type is 0, even
      // for a box kept in a foreign currency.
      record.Doviz_Tipi = row.DOVIZTUT > 0 ? currency : 0;
      record.DovTut = row.DOVIZTUT;
      record.Odeme_Turu = "Nakit";
      finish(record, row.TARIH);
    }

    // An invoice gets current-account lines only when FaturaCariyeYaz is set; other documents
    // always get them.
    if (FaturaCariyeYaz || !FaturaMi()) {
      for (const TKKCaharRec& row : accounts_) {
        const TTahsilatList& line = Lines()[row.Satir];
        Enteg_rec record = new_line(&line, row.Tarih, row.BelgeNo);
        const TXQuery account("SELECT CARI_TIP, M_KOD FROM CASABIT WHERE CARI_KOD = $0", Input().CKod);
        if (!account.Found()) RaiseWarning(GetMessageText(kNoSuchAccount, Input().CKod));
        QString contract_account;
        if (Input().BaglantiNo > 0) {
          const TXQuery contract(
              "SELECT ALISHESAPKODU, KASAANACARIISLE FROM BAGLANTI WHERE BAGLANTINO = #0 AND "
              "STATUS = 'A'",
              Input().BaglantiNo);
          // The contract's account is taken only when the active contract has one and is flagged
          // "E"; otherwise the account card's own code is used below.
          if (!contract["ALISHESAPKODU"].AsString().isEmpty() &&
              contract["KASAANACARIISLE"].AsString() == "E")
            contract_account = contract["ALISHESAPKODU"].AsString();
        }
        // An account without a type counts as 'A' and so falls on the customer side with its
        // settings.
        const QChar kind = FirstCharOr(account["CARI_TIP"].AsString(), u'A');
        const TCari_entegre& settings = GV().Ent_C;
        const bool supplier = kind == u'M' || kind == u'S';
        const bool own = supplier ? settings.muh_satd : settings.muh_mustd;
        // With the account's own integration switched off, the general code from the settings is
        // used and the contract's account has no effect.
        record.Kod = !own ? (supplier ? settings.sat_hes_kod : settings.must_hes_kod)
                          : (contract_account.isEmpty() ? account["M_KOD"].AsString() : contract_account);
        // One check covers the three sources, so an empty code from the settings, the card or the
        // contract choice cannot produce a line without an account.
        if (record.Kod.isEmpty()) RaiseWarning(GetMessageText(kNoAccountCode, Input().CKod));
        record.Ks_Kod = KasaKodu(line);
        record.Aciklama = described(KKAciklamaOlustur(row.Satir, 3, direction, true, false), 100);
        record.Tutar = direction.firma_kk ? row.Borc : -row.Alacak;
        record.Doviz_Tipi = row.DovizTutar > 0 ? row.DovizTuru : 0;
        record.DovTut = row.DovizTutar;
        if (IsVersionAtLeast(9, 0, 20))
          record.Odeme_Turu = line.IsCash() ? "Nakit" : line.IsCard() ? "Kredi Kartı" : "Çek Senet";
        finish(record, row.Tarih);
      }
    }

    QString bank_account_code;
    std::map<QString, TKumule> deductions;
    for (int position = 0; position < std::ssize(bank_); ++position) {
      const TBnkHesTraRec& row = bank_[position];
      const TTahsilatList& line = Lines()[row.CLC_TAHSILATLISTIND];
      if (row.HARTURU == 4) {
        const TXQuery account("SELECT KAVMUHKODU FROM BNKHESSABIT WHERE KAVHESKODU = $0", row.KAVHESKODU);
        if (!account.Found())
          RaiseWarning(GetModulMessageText(kNoBankAccountCode, kBankModule, row.KAVHESKODU));
        bank_account_code = account["KAVMUHKODU"].AsString();
        Enteg_rec record = new_line(&line, row.TARIH, row.BELGENO);
        record.Kod = bank_account_code;
        record.Ks_Kod = Input().KsKodu;
        record.Aciklama = described(
            KKAciklamaOlustur(row.CLC_TAHSILATLISTIND, 3, direction, false, false, {}, row.CLC_BNKKSTKODU),
            14);
        record.Tutar = direction.firma_kk ? -row.TUTAR : row.TUTAR;
        // Points spent on a company card go to the points account instead of the bank's. The
        // description is cut to 100 characters after the suffix is added, so a long text can lose
        // the suffix.
        if (direction.firma_kk && row.CLC_PUANKULLAN) {
          record.Kod = row.CLC_PUANHESAPKODU;
          record.Aciklama = (record.Aciklama + " PUAN").left(100);
        }
        record.Doviz_Tipi = row.DOVIZTUTAR > 0 ? row.DOVIZTIPI : 0;
        record.DovTut = row.DOVIZTUTAR;
        record.Odeme_Turu = "Kredi Kartı";
        finish(record, row.TARIH);
        continue;
      }
      // A deduction gets a line when deductions are integrated, when the correction switch is on
      // or when its own YEDEK4 is 1; the rest are left out.
      if (!(per_row || correction || row.YEDEK4 == 1)) continue;
      const int value_days = static_cast<int>(row.VADETARIH - row.TARIH);
      // The row's position makes each key unique unless deductions are summed. Rows 3 and 5 with
      // equal accounts, codes, currency and days and amounts of 10 and 15 give two entries, or one
      // of 25 when summed. Upper-casing merges codes that differ only in case. The map sorts keys
      // as text, so position 10 comes before position 2 and the lines need not follow the order of
      // bank_.
      const QString key = AsciiUpper(QStringList{
          QString::number(summed ? 0 : position), row.CLC_MASRAFMUHKODU, row.CLC_TAHAKKUKMUHKODU,
          line.ReferansKodu, line.ProjeKodu, QString::number(row.DOVIZTIPI), QString::number(value_days)}
                                         .join("|"));
      auto [entry, added] = deductions.try_emplace(key);
      TKumule& sum = entry->second;
      sum.Tutar += row.TUTAR;
      sum.DTut += row.DOVIZTUTAR;
      // Amounts are added for each row, but the fields below are taken from the first row of an
      // entry only.
      if (!added) continue;
      sum.MasrafMKod = row.CLC_MASRAFMUHKODU;
      sum.TahakkukMKod = row.CLC_TAHAKKUKMUHKODU;
      sum.DTip = row.DOVIZTIPI;
      sum.MuhRefKod = line.ReferansKodu;
      sum.ProjeKod = line.ProjeKodu;
      sum.VadeG = value_days;
      sum.tahsilatlistind = row.CLC_TAHSILATLISTIND;
      sum.KesintiKullanim = row.YEDEK4;
      // The entry keeps its own deduction code, which its description names.
      sum.KstKod = row.CLC_BNKKSTKODU;
      if (correction || row.YEDEK4 == 1) sum.TaksitSay = row.KST_TAKSIT;
    }
    for (const auto& [key, sum] : deductions) {
      const TTahsilatList& line = Lines()[sum.tahsilatlistind];
      // A merged line can stand for several deduction codes, so its description names none.
      const QString text = summed ? QString() : sum.KstKod;
      // A deduction line names no document but a day-end report.
      Enteg_rec record = new_line(&line, Input().BelgeTarih, QString());
      const bool to_bank = correction || sum.KesintiKullanim == 1;
      record.Kod = to_bank || in_transit ? bank_account_code : sum.MasrafMKod;
      // A deduction of 10 gives one of three results. To the bank it is a single line of 10 on the
      // bank account. In transit it is -10 on the bank account and 10 on the accrual account.
      // Otherwise it is 10 on the expense account and -10 on the accrual account.
      record.Tutar = to_bank || !in_transit ? sum.Tutar : -sum.Tutar;
      record.Ks_Kod = Input().KsKodu;
      record.Aciklama = KKAciklamaOlustur(sum.tahsilatlistind, 3, direction, false, false, {}, text);
      record.Doviz_Tipi = sum.DTip;
      record.DovTut = sum.DTut;
      record.MuhRefKod = sum.MuhRefKod;
      record.proje_kodu = sum.ProjeKod;
      record.VadeGunu = sum.VadeG;
      if (IsVersionAtLeast(9, 0, 20)) record.Odeme_Turu = "Kredi Kartı";
      finish(record, Input().BelgeTarih, true);
      if (!to_bank) {
        // The copy is taken from the stored line after finish, so it carries the same mark and
        // needs no second call. Negating its amount makes the pair sum to zero, and the value days
        // stay on the first line only.
        Enteg_rec accrual = accounting_.back();
        accrual.Kod = sum.TahakkukMKod;
        accrual.Tutar = -accrual.Tutar;
        accrual.VadeGunu = 0;
        accounting_.push_back(accrual);
      }
    }
  } catch (const std::exception& error) {
    // Lines stored before the failure are not removed here; the method clears the list only at its
    // start.
    RaiseStep(kAccountingRowsFailed, error, true);
  }
}
