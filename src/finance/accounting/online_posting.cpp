/*
 * Writes a document's lines directly into vouchers, with headers in MUHMAS and lines in MUHFIS,
 * and adds a line that balances debit and credit. DoPostNew drives it in a fixed order: the
 * earlier posting is reversed or deleted, the first new line chooses the voucher, the lines are
 * written and totalled, and the difference is posted last. The steps share their state in members:
 * bfisno_ is the current voucher, bsira_ the last sequence number, dongu_sayisi_ the step to the
 * next one, and ar_guid_ ties the lines together. FinishPosting resets that state however the
 * posting ends.
 */
#include <QJsonDocument>
#include <cmath>
#include <optional>

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/e_ledger.h"
#include "finance/accounting/form_integration.h"
#include "finance/accounting/online_provider.h"
#include "forms/base_form.h"
#include "platform/base/date_time.h"

QString VoucherType(const QString& kind);

namespace {

constexpr int kPostingModule = 13;
constexpr int kRoundingText = 1207;
constexpr int kWorkflowModule = 38;
constexpr int kLineAwaitsApproval = 297;

int BalancingText(const QString& kind) {
  static const QHash<QString, int> kTexts{{"KB", 1201}, {"KA", 1202}, {"CB", 1203},
                                          {"CA", 1204}, {"SB", 1205}, {"SA", 1206}};
  return kTexts.value(kind, kRoundingText);
}

// For DD the letters FT must stand at positions 8 and 9 counted from zero, as in 11$12345FT. A
// shorter key gives an empty middle part and does not match.
bool IsInvoiceLine(const Enteg_rec& line) {
  const QString key = line.EntegrefKey;
  return (line.MGecDK == "CB" && key.startsWith("011")) || (line.MGecDK == "CA" && key.startsWith("012")) ||
         (line.MGecDK == "DD" && key.startsWith("11$") && key.mid(8, 2) == "FT");
}

// The amount is stored without its sign, so the side has to carry it. A KB line of 50 goes to side
// 2 and one of -50 to side 1; for KA it is the reverse. A KA line with zero amount is decided by
// its currency amount.
QChar Side(const Enteg_rec& line) {
  const bool credit_kind = line.MGecDK == "KB" || line.MGecDK == "CB" || line.MGecDK == "SB";
  if (credit_kind) return line.Tutar > 0 ? u'2' : u'1';
  if (line.Tutar > 0) return u'1';
  if (line.Tutar < 0) return u'2';
  return line.DovTut > 0 ? u'1' : u'2';
}

// FISNO must stay first, without a leading space: ProcessEarlierPosting puts MAS_ in front to get
// the MAS_FISNO condition for MUHMAS. The month is passed as a calendar month and converted here.
QString Period(const QString& voucher, int year, int month) {
  return "FISNO=" + SQLQuotedStr(voucher) + " AND YIL_KODU=" + QString::number(year) +
         " AND AY_KODU=" + QString::number(ToDBMonth(month));
}

bool CashDescriptionInDetail() { return GetPrgParamBool("ENTEGRE", "KASAACIKLAMADETAY"); }

// A cash voucher's balancing text stops before the first tax or difference word of the line's description.
QString CutCashDescription(const QString& description) {
  // A word at the very start does not cut, as that would leave no text: STOPAJ OCAK stays whole,
  // while OCAK STOPAJ keeps only the part before STOPAJ.
  for (const char* word : {"KDVSI", "KUR FARKI", "STOPAJ", "SSDF"})
    if (const int at = description.indexOf(word); at >= 1) return description.left(at);
  return description;
}

}  // namespace

void TOnlineARProvider::DoPostNew(const QString& branch) {
  TKDSVal decimals{};
  decimals[kdstTutar] = 2;
  decimals[kdstDovTutar] = 2;
  GetDecimalValues(Session().Kavrel_User, 12, 4, decimals);
  amount_decimals_ = decimals[kdstTutar];
  currency_decimals_ = decimals[kdstDovTutar];
  if (GetWithoutGuid) gun_bazinda_ = true;
  branch_code_ = branch.trimmed().isEmpty() ? Session().GetValue() : branch.trimmed();
  // Whatever happens, the provider takes its next document clean.
  struct Finished {
    TOnlineARProvider& provider;
    ~Finished() { provider.FinishPosting(); }
  } finished{*this};
  std::optional<Transaction> own;
  try {
    if (!InTransaction()) BeginOwnTransaction(own);
    bool given = false;
    // Needed before the earlier posting is processed, which compares it with old_islem_tipi_.
    islem_tipi_ = CommonOperationType(given);
    if (IsProcessingOld()) ProcessEarlierPosting();
    // Cleared only after ProcessEarlierPosting, which still needs the number to find and tidy the
    // old voucher. The new lines then look for a voucher of their own.
    if ((kul_bazinda_ && Session().Kavrel_User != old_kull_id_) ||
        (islemtip_bazinda_ && islem_tipi_ != old_islem_tipi_))
      bfisno_.clear();
    muh_fis_var_ = true;
    dongu_sayisi_ = 1;
    PostLines();
    // WriteBalancingLine compares the totals exactly, and sums of doubles drift: 0.1 + 0.2 is not
    // equal to 0.3 until both are rounded to two decimals.
    debit_ = RoundDecimal(amount_decimals_, debit_);
    credit_ = RoundDecimal(amount_decimals_, credit_);
    currency_debit_ = RoundDecimal(currency_decimals_, currency_debit_);
    currency_credit_ = RoundDecimal(currency_decimals_, currency_credit_);
    // The balancing line borrows its kind, dates and key from the last line written, so there is
    // none when every line was skipped.
    if (!MahsupKapatma && has_last_line_)
      WriteBalancingLine(CashDescriptionInDetail() && QString(last_line_.EntegrefKey).startsWith("06F")
                             ? cash_description_
                             : QString(last_line_.Aciklama));
    // A header can be opened for a first line that is then skipped for zero amounts; it must not
    // remain without lines.
    if (!muh_fis_var_ && !bfisno_.isEmpty() && voucher_year_ > 0)
      DeleteEmptyHeader(bfisno_, voucher_year_, voucher_month_);
    if (Session().KavrelPrg == npDazid && !bfisno_.isEmpty() && voucher_year_ > 0 && muh_fis_var_)
      UpdateVoucherRounding(voucher_year_, voucher_month_);
    process_old_ = false;
    if (silinen_belge_sistemi_ && muh_mas_silindi_ && !deleted_snapshot_.isEmpty())
      LogDeletedVoucher(QString::fromUtf8(QJsonDocument(deleted_snapshot_).toJson(QJsonDocument::Compact)),
                        deleted_year_, deleted_month_, deleted_voucher_, DateTimeToStr(fis_tarih_), fis_tip_,
                        mas_acik1_, FloatToSQLStr(sil_borc_top_), FloatToSQLStr(sil_alacak_top_));
    if (own) own->Commit();
  } catch (const std::exception& error) {
    last_error_ = QString::fromUtf8(error.what());
    if (InTransaction()) RaiseWarning(last_error_);
    return;
  }
  // A failed posting does not reach the printing. FinishPosting runs only when the method returns,
  // so ar_guid_ is still filled for the callback.
  if (!last_error_.isEmpty() || voucher_number_.isEmpty()) return;
  if (!OnPrintAfterSuccessSave)
    if (TBasisKavForm* form = ActiveKavForm())
      OnPrintAfterSuccessSave = [form](const QString& guid, int year, int month, const QString& voucher) {
        PrintVoucherAfterSave(form, guid, year, month, voucher);
      };
  if (CanDoPrint && HasVoucherPrintRight()) {
    can_print_in_form_ = true;
    XPrintYilKodu = voucher_year_;
    XPrintAyKodu = voucher_month_;
    if (OnPrintAfterSuccessSave)
      OnPrintAfterSuccessSave(ar_guid_, voucher_year_, voucher_month_, voucher_number_);
  }
}

// Has two separate paths. With IsInverse the prepared reversal lines of old_list_ are written and
// the old lines stay. Otherwise the old lines are deleted by GUID or by key, and their voucher is
// either kept for the new lines or, once empty, removed.
void TOnlineARProvider::ProcessEarlierPosting() {
  TMuhXQuery query(GetConnectInfo());
  query.SetLog(WithLog());
  if (IsInverse) {
    const bool today = GetPrgParamBool("MUH", "TERSKAYITAYRIFIS");
    bool header_made = false;
    for (std::size_t index = 0; index < old_list_.size(); ++index) {
      MuhFis_rec& line = old_list_[index];
      EnsureEDefterPeriodOpen(line.TARIH);
      if (index == 0 && (bfisno_.isEmpty() || today)) {
        CreateVoucherHeader(line.MGECDK, line.ENTEGREFKEY, line.YIL_KODU, LocalDayOf(line.TARIH),
                            line.AY_KODU);
        header_made = true;
      }
      line.FISNO = bfisno_;
      if (today || header_made) line.SIRA = static_cast<int>(index) + 1;
      bool written = false;
      int passes = 1;
      WriteMuhFisLine(line, written, passes);
      if (written) muh_fis_var_ = true;
      // Leaves the last number used: a line at 3 that took two passes ends at 4, and the first new
      // line continues with 5.
      bsira_ = line.SIRA + passes - 1;
      AddToTotals(line);
    }
    return;
  }
  const auto delete_lines = [&](const QString& condition) {
    // The e-ledger rows of the lines go with them.
    TMuhXQuery vouchers(GetConnectInfo());
    vouchers.RecSQL("SELECT DISTINCT YIL_KODU, AY_KODU, FISNO FROM MUHFIS WHERE " + condition);
    for (; !vouchers.Eof(); vouchers.Next()) {
      const QString year = vouchers["YIL_KODU"].AsString(), month = vouchers["AY_KODU"].AsString();
      const QString voucher = SQLQuotedStr(vouchers["FISNO"].AsString());
      // Must run before the lines themselves are deleted, because the inner select reads their
      // SIRA from MUHFIS. It goes voucher by voucher, so that a line number is matched only within
      // its own voucher.
      query.Execute("DELETE FROM MUHFISEK WHERE MUHYIL_KODU=" + year + " AND MUHAY_KODU=" + month +
                    " AND MUHFISNO=" + voucher + " AND MUHSIRA IN (SELECT SIRA FROM MUHFIS WHERE " +
                    condition + " AND YIL_KODU=" + year + " AND AY_KODU=" + month + " AND FISNO=" + voucher +
                    ")");
    }
    query.Execute("DELETE FROM MUHFIS  WHERE " + condition);
  };
  if (guid_exist_) {
    if (!IsNoDate(guid_trh_) && guid_trh_ > 2) EnsureEDefterPeriodOpen(guid_trh_);
    delete_lines("GUID=" + SQLQuotedStr(ar_guid_));
  } else {
    for (const QString& key : sil_enref_list_) {
      if (const TDateTime date = sil_enref_dates_.value(key, 0); date > 2) EnsureEDefterPeriodOpen(date);
      QString condition = "ENTEGREFKEY LIKE " + SQLQuotedStr(ExactSearchForEnRefKey() ? key : key + '%');
      if (AccountData().SubeliMuh && Session().Kavrel_Modul == 28)
        condition += " And Sube_kodu = " + QString::number(branch_code_.toInt());
      else if (IsGeneralVoucherKey(key))
        condition += " And Sube_kodu = " + Session().GetValue();
      // In prefix search an empty key would turn into a bare % and match the lines of other
      // documents.
      if (!key.trimmed().isEmpty()) delete_lines(condition);
    }
  }
  if (bfisno_.isEmpty() || byil_kodu_ == 0 || muh_mas_silindi_) return;
  voucher_year_ = byil_kodu_;
  voucher_month_ = bay_kodu_;
  const bool other_user = kul_bazinda_ && Session().Kavrel_User != old_kull_id_;
  const bool other_type = islemtip_bazinda_ && islem_tipi_ != old_islem_tipi_;
  const QString period = Period(bfisno_, byil_kodu_, bay_kodu_);
  if (gun_baz_kayit_ || (!lines_.empty() && !other_user && !other_type)) {
    query.RecSQL(TXQuery::SQLWithNoLock(" SELECT MAX(SIRA) FROM MUHFIS WHERE " + period));
    bsira_ = query.Field(0).AsInteger();
  } else if (!query.RecSQL("SELECT FISNO FROM MUHFIS WHERE " + period)) {
    query.Execute("DELETE FROM MUHMAS WHERE MAS_" + period);
    muh_mas_silindi_ = true;
    bfisno_.clear();
  }
}

// The first line alone chooses the voucher, while each row takes year and month from its own date.
// The lines of a document therefore have to fall in one month to match their header.
void TOnlineARProvider::PostLines() {
  bool first = true;
  const bool cash_description_in_detail = CashDescriptionInDetail();
  for (std::size_t index = 0; index < lines_.size(); ++index) {
    Enteg_rec line = lines_[index];
    // A missing or blank approval type counts as A, so a line with an approval number is stopped
    // only by another explicit type.
    const QChar approval = line.OnayTipi.isNull() || line.OnayTipi == u' ' ? u'A' : line.OnayTipi;
    if (line.OnayNum > 0 && approval != u'A')
      RaiseWarning(GetModulMessageText(kLineAwaitsApproval, kWorkflowModule));
    // A voucher is opened and numbered by the month and the day of the local calendar.
    const int year = ToQDate(line.Tarih).year(), month = LocalMonthOf(line.Tarih),
              day = LocalDayOf(line.Tarih);
    EnsureEDefterPeriodOpen(line.Tarih);
    // Taken before the zero check, so the last line supplies the text for the balancing line even
    // if it is not written itself.
    if (cash_description_in_detail && index + 1 == lines_.size() &&
        (line.MGecDK == "KB" || line.MGecDK == "KA") && QString(line.EntegrefKey).startsWith("06F"))
      cash_description_ = KasaGenelAcik.isEmpty() ? QString(line.Aciklama) : KasaGenelAcik;
    if (first) {
      OpenVoucherOfFirstLine(line, year, month, day);
      first = false;
    }
    if (line.KayitTipi != 5 && line.Tutar == 0 && line.DovTut == 0) continue;
    if (Session().KavrelPrg == npDazid) {
      line.Tutar = RoundDecimal(amount_decimals_, line.Tutar);
      line.DovTut = RoundDecimal(currency_decimals_, line.DovTut);
    }
    line.RefKod = islem_tipi_;
    ApplyOperationTypeAccount(line);
    NormalizeAccItem(line);
    voucher_number_ = bfisno_;
    MuhFis_rec row = VoucherLine(line, year, month);
    bool written = false;
    int passes = 1;
    WriteMuhFisLine(row, written, passes);
    // VoucherLine advances by this count, so a write that used several numbers is not overlapped:
    // a line at 4 with two passes puts the next at 6.
    dongu_sayisi_ = passes;
    if (written) muh_fis_var_ = true;
    AddToTotals(row);
    last_line_ = line;
    has_last_line_ = true;
  }
}

// Tries the choices in turn: a new voucher if the month has none, the earlier voucher if date and
// type still fit, then the day or invoice search where enabled, and finally a new header. It also
// settles the GUID and clears the totals for the new lines.
void TOnlineARProvider::OpenVoucherOfFirstLine(const Enteg_rec& line, int year, int month, int day) {
  const QString kind = line.MGecDK;
  const QString key = line.EntegrefKey;
  QString sql = "select max(mas_fisno) from muhmas  where YIL_KODU=" + QString::number(year) +
                " AND ay_kodu=" + QString::number(ToDBMonth(month));
  if (AccountData().SubeliMuh) sql += " And Sube_kodu=" + QString::number(branch_code_.toInt());
  // Voucher numbers of a branch start with its code padded to five digits, so branch 7 searches
  // for 00007%.
  if (sube_bazinda_) sql += " AND MAS_FISNO LIKE " + SQLQuotedStr(branch_code_.rightJustified(5, u'0') + '%');
  TMuhXQuery query(GetConnectInfo());
  query.RecSQL(TXQuery::SQLWithNoLock(sql));
  const QString previous = bfisno_;
  const int previous_year = voucher_year_, previous_month = voucher_month_;
  if (bay_kodu_ != month || bgun_kodu_ != day || byil_kodu_ != year) bfisno_.clear();
  bool created = false;
  // MAX over no vouchers still returns one row, so emptiness is tested on the value and not on the
  // row count.
  if (query.Field(0).AsString().trimmed().isEmpty()) {
    bfisno_.clear();
    CreateVoucherHeader(kind, key, year, day, month);
    created = true;
  } else if (IsProcessingOld() && !bfisno_.isEmpty()) {
    query.RecSQL("select fistip from muhmas  where YIL_KODU=" + QString::number(year) + " AND ay_kodu=" +
                 QString::number(ToDBMonth(month)) + " and mas_fisno=" + SQLQuotedStr(bfisno_));
    if (query.Field(0).AsString() != VoucherType(kind)) bfisno_.clear();
  }
  // The new lines are leaving the earlier voucher, whose header may now have no lines. Its number
  // was saved above because bfisno_ is already cleared.
  if (bfisno_.isEmpty() && !previous.isEmpty() && previous_year > 0)
    DeleteEmptyHeader(previous, previous_year, previous_month);

  if (!created) {
    bool searched = false;
    if (gun_bazinda_) {
      bfisno_ = FindDayVoucher(kind, bfisno_, {}, line.Aciklama, islem_tipi_, line.Tarih);
      // VoucherLine adds 1 before it numbers the first line, so this step back makes that line
      // take the number bsira_ held after the search: 8 becomes 7 and then 8 again.
      --bsira_;
      if (ar_guid_.isEmpty()) {
        if (IsProcessingOld()) ar_guid_ = FindGuidByEntegRef(key, "MUHFIS");
        if (ar_guid_.isEmpty()) {
          ar_guid_ = NewGuidText();
          ++islemsira_;
        }
      }
      searched = true;
    } else if (edefter_fatura_bazinda_ && QString(line.Belge_Tipi) == "Fatura" && IsInvoiceLine(line)) {
      bfisno_ = FindEDefterVoucher(bfisno_, islem_tipi_, line.Tarih);
      searched = true;
    }
    if (searched) {
      // A closed voucher is not extended; clearing the number leads to a new header below.
      if (!bfisno_.isEmpty() && GetPrgParamBool("MUHASEBE", "DOGRUDANAKTARIMDENETLE") &&
          IsVoucherClosed(bfisno_, month, year))
        bfisno_.clear();
      if (!bfisno_.isEmpty()) {
        voucher_year_ = year;
        voucher_month_ = month;
      }
    }
  }
  if (bfisno_.isEmpty()) {
    CreateVoucherHeader(kind, key, year, day, month);
    bsira_ = 0;
  }
  if (ar_guid_.isEmpty()) {
    ar_guid_ = NewGuidText();
    ++islemsira_;
  }
  // Reversal lines have already been added to the totals by ProcessEarlierPosting; left in, they
  // would distort the balancing line of the new lines.
  debit_ = credit_ = currency_debit_ = currency_credit_ = 0;
}

// Call it once per line written, since it moves bsira_ forward. The amount is rounded here, before
// AddToTotals sees it, so the totals are sums of the stored values.
MuhFis_rec TOnlineARProvider::VoucherLine(const Enteg_rec& line, int year, int month) {
  MuhFis_rec row;
  row.AY_KODU = month;
  row.TARIH = line.Tarih;
  row.YIL_KODU = year;
  row.FISNO = bfisno_;
  bsira_ += dongu_sayisi_;
  row.SIRA = bsira_;
  row.HES_KOD = line.Kod;
  row.BA = Side(line);
  row.ACIKLAMA = line.Aciklama;
  row.TUTAR = RoundDecimal(amount_decimals_, std::abs(line.Tutar));
  row.MIKTAR = line.Miktar;
  row.REF_KOD = line.MuhRefKod;
  row.DOVIZTIP = line.Doviz_Tipi;
  row.DOVIZTUT = Session().KavrelPrg == npDemirbas ? RoundDecimal(currency_decimals_, std::abs(line.DovTut))
                                                   : line.DovTut;
  row.UPDATEKODU = line.Update_kodu;
  row.EVRAKTARIHI = line.EvrakTarihi;
  row.YONTEM = line.yontem;
  row.ENTEGREFKEY = line.EntegrefKey;
  row.PROJE_KODU = line.proje_kodu;
  row.VADEGUNU = line.VadeGunu;
  row.YEDEK5 = line.Yedek5;
  const QString key = line.EntegrefKey;
  if (line.Yedek5 == u'E' && Session().Kavrel_Modul == 11)
    row.SUBE_KODU = line.Yedek9;
  else if (key.startsWith("06T") && Session().Kavrel_Modul == 6 && GetPrgParamBool("KASA", "TRANSFERSUBE"))
    row.SUBE_KODU = QString(line.Sube_Kodu).toInt();
  else
    row.SUBE_KODU = branch_code_.toInt();
  row.GUID = ar_guid_;
  row.KAYITSEKLI = u'D';
  row.ISLEMSIRANO = islemsira_;
  row.MGECDK = line.MGecDK;
  row.ISLEMTIPI = line.RefKod;
  // The test for zero matters: without it a line with no currency would match a firm that has none
  // set.
  if (line.Doviz_Tipi == AccountData().FirmaDovTipi && line.Doviz_Tipi != 0) {
    row.FIRMADOVTIP = line.Doviz_Tipi;
    row.FIRMADOVTUT = line.DovTut;
  }
  EDefterColumns(row, line);
  return row;
}

// FISNO and TARIH must be filled first, because some programs use them as document number and
// date. The Demirbas case that breaks at once leaves the columns as they were.
void TOnlineARProvider::EDefterColumns(MuhFis_rec& row, const Enteg_rec& line) const {
  switch (Session().KavrelPrg) {
    case npPersonel:
      row.BELGE_TIPI = "Ücret Bordrosu İcmali";
      row.BELGE_NO = row.FISNO;
      row.BELGE_TARIH = row.TARIH;
      row.ODEME_TURU.clear();
      break;
    case npDemirbas:
      if (Session().Kavrel_Modul == 202 && Session().Kavrel_Program == 7) break;
      row.BELGE_TIPI = QString(line.Belge_Tipi).isEmpty() ? QString("Diğer") : QString(line.Belge_Tipi);
      row.BELGE_NO = QString(line.Belge_No).isEmpty() ? row.FISNO : QString(line.Belge_No);
      row.BELGE_TARIH = row.TARIH;
      row.ODEME_TURU.clear();
      break;
    default:
      row.BELGE_TIPI = line.Belge_Tipi;
      row.BELGE_NO = line.Belge_No;
      row.BELGE_TARIH = line.Belge_Tarih;
      row.ODEME_TURU = line.Odeme_Turu;
      row.KAYNAKDOVKUR = line.KaynakDovKurBilgisi;
  }
}

void TOnlineARProvider::AddToTotals(const MuhFis_rec& row) {
  if (row.BA == u'1') {
    debit_ += row.TUTAR;
    currency_debit_ += row.DOVIZTUT;
  } else {
    credit_ += row.TUTAR;
    currency_credit_ += row.DOVIZTUT;
  }
}

// Posts the difference on the weaker side: debit 100 against credit 118 gives a line of 18 on side
// 1. The totals have to be rounded before the call.
void TOnlineARProvider::WriteBalancingLine(const QString& description) {
  if (debit_ == credit_) return;
  const QString kind = last_line_.MGecDK;
  MuhFis_rec row;
  row.FISNO = bfisno_;
  row.SIRA = bsira_ + dongu_sayisi_;
  row.MGECDK = kind;
  QString account;
  int cash_currency = 0;
  if (kind == "KB" || kind == "KA") {
    GetKasaMuhKodu(last_line_.Ks_Kod, cash_currency, account, branch_code_);
  } else if (kind == "CB" || kind == "CA") {
    account = AccountData().cariheskod;
  } else if (kind == "SB" || kind == "SA") {
    account = AccountData().saticiheskod;
  }
  int text = BalancingText(kind);
  static const QStringList kRounded{"CB", "CA", "SB", "SA", "DD"};
  // Without a configured account the difference goes to a rounding account. The separate
  // yuvalacakheskod is used only from version 9.0.26 on and when debit is the larger side. Cash
  // kinds are not in the list, so their account stays empty.
  if (account.trimmed().isEmpty() && kRounded.contains(kind)) {
    if (!IsVersionAtLeast(9, 0, 26) || credit_ > debit_)
      account = AccountData().yuvheskod;
    else
      account = AccountData().yuvalacakheskod;
    text = kRoundingText;
  }
  // Without a cash currency the currency totals have no single unit to be posted in, so the line
  // carries none.
  if (cash_currency == 0) currency_debit_ = currency_credit_ = 0;
  if (credit_ > debit_) {
    row.TUTAR = credit_ - debit_;
    row.BA = u'1';
    row.DOVIZTUT = currency_credit_ - currency_debit_;
  } else {
    row.TUTAR = debit_ - credit_;
    row.BA = u'2';
    row.DOVIZTUT = currency_debit_ - currency_credit_;
  }
  row.TUTAR = RoundDecimal(amount_decimals_, row.TUTAR);
  row.DOVIZTIP = cash_currency;
  if (cash_currency != 0 && cash_currency == AccountData().FirmaDovTipi) {
    row.FIRMADOVTIP = cash_currency;
    row.FIRMADOVTUT = row.DOVIZTUT;
  }
  row.ACIKLAMA = GetModulMessageText(text, kPostingModule);
  if (CashDescriptionInDetail() && (kind == "KB" || kind == "KA") && !description.isEmpty())
    row.ACIKLAMA = CutCashDescription(description);
  row.HES_KOD = account;
  row.TARIH = last_line_.Tarih;
  row.EVRAKTARIHI = last_line_.EvrakTarihi;
  row.AY_KODU = LocalMonthOf(row.TARIH);
  row.YIL_KODU = ToQDate(row.TARIH).year();
  row.ISLEMSIRANO = islemsira_;
  row.GUID = ar_guid_;
  row.KAYITSEKLI = u'D';
  row.ENTEGREFKEY = last_line_.EntegrefKey;
  row.SUBE_KODU = branch_code_.toInt();
  row.ISLEMTIPI = islem_tipi_;
  if (ErefKodGetir) row.REF_KOD = last_line_.MuhRefKod;
  if (Session().Proje_Uygulamasi)
    row.PROJE_KODU = KasaFatGenelProje.isEmpty() ? QString(last_line_.proje_kodu) : KasaFatGenelProje;
  if (!account.isEmpty()) EDefterColumns(row, last_line_);
  bool written = false;
  int passes = 1;
  WriteMuhFisLine(row, written, passes);
  if (written) muh_fis_var_ = true;
}

// Results that changed or reported something are collected in rounding_, which FinishPosting does
// not clear.
void TOnlineARProvider::UpdateVoucherRounding(int year, int month) {
  TFisYuvRec result;
  TVoucherRoundingOptions options;
  options.parameters = parameters_.get();
  options.connect_info = GetConnectInfo();
  BalanceVoucherRounding(bfisno_, year, month, branch_code_, debit_rounding_name_, credit_rounding_name_,
                         result, options);
  if (result.Sonuc != kRoundingNothingToDo) rounding_.push_back(result);
}

// Called from a destructor, so an exception must not leave it. last_error_, voucher_number_ and
// the voucher year and month are kept, so they can still be read after the posting.
void TOnlineARProvider::FinishPosting() {
  bfisno_.clear();
  islemsira_ = 0;
  bsira_ = 0;
  old_list_.clear();
  sil_enref_list_.clear();
  sil_enref_dates_.clear();
  guid_trh_ = kNoDate;
  process_old_ = false;
  IsInverse = false;
  ar_guid_.clear();
  guid_exist_ = false;
  old_kull_id_ = -10;
  old_islem_tipi_.clear();
  gun_baz_kayit_ = false;
  muh_mas_silindi_ = false;
  master_exist_ = false;
  deleted_snapshot_ = {};
  bay_kodu_ = bgun_kodu_ = byil_kodu_ = 0;
  has_last_line_ = false;
  cash_description_.clear();
  dongu_sayisi_ = 1;
}
