/*
 * Writes, cancels and loads free stock transfers. A transfer is a receipt voucher and an issue
 * voucher of one line each and, if asked for, a journal entry with two opposite lines.
 * SaveFreeTransfer calls WriteFreeTransferVouchers, which on an edit first undoes the old vouchers
 * with Sil and then writes new ones with Kaydet on the same TVirmanAmbarObj. The STOKVIRMAN row is
 * stored last, since it keeps the numbers and keys that this produces. TGirisCikisPrm carries the
 * input and these results between the steps.
 */
#include "stock_transfers/free_transfer.h"

#include <QRegularExpression>

#include "controls/dialogs/error_list.h"
#include "core/baselib/cash_register.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/integration_record.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_descriptions.h"
#include "finance/accounting/provider_factory.h"
#include "stock/serials/serial_line.h"
#include "stock/serials/serial_list.h"
#include "trade/documents/document_cancel.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_numbers.h"
#include "trade/lines/document_line_lookup.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/document_parameters.h"
#include "trade/totals/engine_totals.h"

namespace {

namespace msg {
constexpr int kIssueAccountMissing = 3053;
constexpr int kReceiptAccountMissing = 3054;
constexpr int kPostingFailed = 306;
constexpr int kJournalVoucher = 3052;
constexpr int kStockMissing = 92501;
constexpr int kSerials = -2395;
}  // namespace msg

constexpr int kTransferDescription = 133;

// The column of the stock's accounting detail that each account type posts.
QString DetailColumn(int account_type) {
  switch (account_type) {
    case 1:
      return "Satis_Hesabi";
    case 2:
      return "Satis_Diger_1";
    case 3:
      return "Satis_Diger_2";
    case 4:
      return "Satis_Diger_3";
    // Account type 5 also ends here when VirmanHesapKoduBul does not take the account from the
    // stock group.
    default:
      return "Alis_hesabi";
  }
}

// The warnings of the list, as the user reads them: without the kind's mark, which the message box shows.
QStringList Warnings(THataForm& errors) {
  QStringList warnings = errors.HatalariGetir(false, htHata);
  for (QString& warning : warnings) warning.remove(QRegularExpression("^\\([^)]*\\) "));
  return warnings;
}

// Reads the branch's parameter records and picks one by position: 0 for an issue, 1 for any other
// kind, which here means a receipt.
PARAM ParametersOf(TAltFat kind) {
  TSatisAlisParam records;
  FaturaParametreleriCache(nullptr, records, GV().Kavrel_Sube());
  return records[kind == afAmbarC ? 0 : 1];
}

// One side of the transfer as WriteVoucher needs it. The strings are references into the caller's
// data, so a Side must not outlive the call it is built for. The counterpart is the stock code of
// the other side, and the name is used in the caption of the serial form.
struct Side {
  bool receipt;
  const QString& number;
  const QString& stock;
  const QString& variant;
  int warehouse;
  const QString& project;
  const QString& reference;
  const QString& counterpart;
  const QString& name;
};

// Writes one warehouse voucher with its one line and answers the line's key.
int WriteVoucher(THataForm& errors, const TGirisCikisPrm& prm, const Side& side, TFlagler flags,
                 SerialList& serials, bool keep_serials, TDateTime& posting_date, TDateTime& actual_date) {
  const TAltFat kind = side.receipt ? afAmbarG : afAmbarC;
  TGnlFat fat(&errors, ParametersOf(kind), kind);
  fat.Yenile();
  fat.Flagler = flags;
  fat.Flagler += fgSakla;
  fat.Ust.FtIrSip = kind;
  fat.Ust.FatIrs_No = side.number;
  fat.Ust.Tarih = prm.Tarih;
  // The receipt starts from the transfer's date, while the issue takes the dates that the receipt
  // ended with. This is why Kaydet has to write the receipt first.
  fat.Ust.Entegre_Trh = side.receipt ? prm.Tarih : posting_date;
  fat.Ust.FiiliTarih = side.receipt ? prm.Tarih : actual_date;
  fat.Ust.Proje_Kodu = side.project;
  fat.Ust.AmbHarTur = u'A';
  fat.Ust.CikisYeri = u'S';
  // The other side's stock code fills the account field of the header, and Ekalan repeats it on
  // the line, so each voucher tells what it was exchanged for.
  fat.Ust.Cari.Kod = side.counterpart;
  fat.Ust.Aciklama = prm.VirmanNo;
  TGnlKalem line;
  // A transfer without its line would leave a voucher that moves nothing.
  if (!KalemBulVeGetir(fat, side.stock, 0, false, line))
    RaiseWarning(GetMessageText(-msg::kStockMissing, side.stock));
  line.Sira = 1;
  line.Stra_SubeKodu = fat.Ust.Sube;
  line.STra_FTIRSIP = KindLetter(kind);
  line.STra_KDV = 0;
  line.Yapkod = side.variant;
  line.DEPO_KODU = side.warehouse;
  line.ProjeKodu = side.project;
  line.ReferansKodu = side.reference;
  line.STra_GCMIK = prm.Miktar;
  line.STra_BF = line.Yed_Bf = prm.Fiyat;
  line.Ekalan = side.counterpart;
  // Here the user gets all warnings joined, one to a line; an empty list falls back to the general
  // text so that the message is not blank.
  if (!fat.Kalemler().KalemEkleDuzelt(line, nullptr, true)) {
    const QStringList warnings = Warnings(errors);
    RaiseWarning(warnings.isEmpty() ? GetModulMessageText(msg::kPostingFailed, 4) : warnings.join('\n'));
  }
  ToplamOlustur(fat, true, false);
  ToplamOlustur(fat, false, false);
  // A failed posting raises the first warning of the list; its notes say nothing of why.
  if (!HesaplaraOtoIsle(fat, false)) {
    const QStringList warnings = Warnings(errors);
    RaiseWarning(warnings.isEmpty() ? GetModulMessageText(msg::kPostingFailed, 4) : warnings.front());
  }
  // Read back after the posting, so that the next voucher gets the dates as they now stand in this
  // header.
  posting_date = fat.Ust.Entegre_Trh;
  actual_date = fat.Ust.FiiliTarih;
  const TGnlKalem& written = fat.Kalemler().IlkKalem();
  if (GV().Seri_Takibi && written.SeriTakibi == u'E') {
    // On an edit the list already holds the serials that Sil loaded from the old line, and the
    // form opens with them. A new transfer starts from an empty list.
    if (!keep_serials) serials = SerialList();
    SerialLine serial_line{
        .stock = side.stock,
        .variant = side.variant,
        .quantity = prm.Miktar,
        .direction = side.receipt ? u'G' : u'C',
        .date = Today(),
        .warehouse = side.warehouse,
        .caption = GetMessageText(msg::kSerials) + " (" + side.stock + " / " + side.name + ")"};
    SeriGirisFormuAc(serial_line, serials);
    // The serials are stored under the line's key, so this has to follow the posting of the line.
    SeriListesiKaydetKisa(serials, written.IncKeyNo);
  }
  return written.IncKeyNo;
}

// Builds the journal line of one side. Raises a warning when that side has no account, so a caller
// gets either a complete line or none.
Enteg_rec JournalLine(const TGirisCikisPrm& prm, TFormTip kind, const QString& key, bool receipt) {
  Enteg_rec line = InitApiRecord();
  line.MGecDK = QString("DD");
  line.Ks_Kod = GetDefaultKasaKodu();
  line.Kull_Id = Session().Kavrel_User;
  line.KayitTipi = kind == ftDuzelt ? 2 : 1;
  line.MuhRefKod = receipt ? prm.GirisReferansKodu : prm.CikisReferansKodu;
  line.EntegrefKey = key;
  const QString account = receipt ? prm.GirisHesapKodu : prm.CikisHesapKodu;
  if (account.trimmed().isEmpty())
    RaiseWarning(GetModulMessageText(receipt ? msg::kReceiptAccountMissing : msg::kIssueAccountMissing, 4));
  line.Kod = account;
  line.RefKod = QString(receipt ? "AG" : "AC");
  const double amount = prm.Miktar * prm.Fiyat;
  // The sign tells the sides apart and makes the entry balance: 3 pieces at 10 give 30 for the
  // receipt and -30 for the issue. The quantity is positive on both.
  line.Tutar = receipt ? amount : -amount;
  line.Miktar = std::abs(prm.Miktar);
  if (Session().Proje_Uygulamasi) line.proje_kodu = receipt ? prm.GirisProjeKodu : prm.cikisProjeKodu;
  QString description;
  TXQuery none;
  GetCariMuhAciklama(kTransferDescription, none, QString(), description);
  line.Aciklama = description;
  line.Tarih = line.Belge_Tarih = prm.Tarih;
  line.Belge_No = prm.VirmanNo;
  MarkApiRecordE(line);
  return line;
}

}  // namespace

// Finds the account code that an account type stands for. The group matters only for type 5 with
// material "M" or "Y", where MALIGRUP holds the account; otherwise the stock's accounting detail
// is read. Empty when no row is found.
QString VirmanHesapKoduBul(int account_type, const QString& stock, const QString& group,
                           const QString& material) {
  TXQuery query;
  if (account_type == 5 && (material == "M" || material == "Y")) {
    query.RecSQL(TXQuery::SQLWithNoLock("SELECT " +
                                        QString(material == "M" ? "MAMULHESKOD" : "YARIMAMULHESKOD") +
                                        " FROM MALIGRUP WHERE GRUPKOD=" + SQLQuotedStr(group)));
  } else {
    query.RecSQL(
        TXQuery::SQLWithNoLock("SELECT " + DetailColumn(account_type) +
                               " FROM STMUHDETAY INNER JOIN STSABIT ON "
                               "(STSABIT.MUH_DETAYKODU=STMUHDETAY.MUH_DETAYKOD) WHERE STSABIT.STOK_KODU=" +
                               SQLQuotedStr(stock)));
  }
  return query.Found() ? query.Field(0).AsString().trimmed() : QString();
}

// Proposes the next transfer number of a series. Letters A to Z have a series of their own; any
// other first character counts among the rows whose VIRMANSERI is null, as TransferSeries stores
// them.
QString VirmanNoBul(QChar letter) {
  const bool series = letter >= u'A' && letter <= u'Z';
  // Start of a series without transfers: the letter and 14 zeros, 15 characters. The fixed width
  // matters because max compares text: "A00000000000009" sorts before "A00000000000010", while
  // unpadded "A9" would sort after "A10".
  QString number = (QString(letter) + "00000000000000").left(15);
  TXQuery query;
  query.RecSQL(TXQuery::SQLWithNoLock(
      "Select max(VirmanNo) MaxVirmanNo From StokVirman WHERE " +
      (series ? "VIRMANSERI = " + SQLQuotedStr(QString(letter)) : QString("VIRMANSERI Is Null"))));
  // An aggregate answers one row even when nothing matches; its null reads as empty, and the start
  // number stays.
  if (const QString highest = query.Field(0).AsString(); !highest.isEmpty()) number = highest;
  number = BelgeNoArttir(number);
  // A blank letter means no series, and its place in the number is filled with a zero.
  if (number.startsWith(u' ')) number[0] = u'0';
  return number;
}

// Constructor and destructor are defined here, where SerialList is a complete type, as the
// unique_ptr members need in order to delete their lists.
TVirmanAmbarObj::TVirmanAmbarObj() = default;
TVirmanAmbarObj::~TVirmanAmbarObj() = default;

// Writes both vouchers and then the journal entry. Prm must be set, and on an edit Sil must have
// run before on this same object, or the old serials are missing from the form. Without a journal
// entry, voucher and key stay as the caller passed them.
void TVirmanAmbarObj::Kaydet(TFormTip kind, const QString& receipt_number, const QString& issue_number,
                             QString& voucher, QString& key, int& receipt_row, int& issue_row) {
  TGirisCikisPrm& prm = *Prm;
  THataForm errors(true);
  // Sil may have left a loaded list here, which must not be replaced.
  if (!receipt_serials_) receipt_serials_ = std::make_unique<SerialList>();
  if (!issue_serials_) issue_serials_ = std::make_unique<SerialList>();
  const bool keep = kind == ftDuzelt;
  TDateTime posting_date = prm.Tarih, actual_date = prm.Tarih;
  TFlagler flags;
  receipt_row = WriteVoucher(errors, prm,
                             {true, receipt_number, prm.GirisStokKodu, prm.GirisYapKod, prm.GirisDepoKodu,
                              prm.GirisProjeKodu, prm.GirisReferansKodu, prm.CikisStokKodu, prm.GirisStokAd},
                             flags, *receipt_serials_, keep, posting_date, actual_date);
  issue_row = WriteVoucher(errors, prm,
                           {false, issue_number, prm.CikisStokKodu, prm.CikisYapKod, prm.CikisDepoKodu,
                            prm.cikisProjeKodu, prm.CikisReferansKodu, prm.GirisStokKodu, prm.CikisStokAd},
                           flags, *issue_serials_, keep, posting_date, actual_date);
  errors.Kontrol();
  if (!GV().Mh_Hes_Ent || !prm.MahsupOlus) return;

  // The key under which the journal entry is found again, kept later as ENTEGREFKEY. The branch is
  // padded to five digits, so 12 becomes "00012" and the parts keep their places.
  key = ModulNoToPStr() + QString::number(Session().Kavrel_Program) +
        Session().GetValue().rightJustified(5, u'0') + prm.VirmanNo;
  const auto provider = TTicariProviderFactory::createARProvider(true, true, true, false);
  provider->ProcessOldRecord(key);
  for (const bool receipt : {false, true}) {
    const Enteg_rec line = JournalLine(prm, kind, key, receipt);
    // A price or quantity of zero gives no line. JournalLine has checked the account by then, so a
    // missing account is reported even for a zero amount.
    if (line.Tutar != 0) provider->AddToAccList(line);
  }
  try {
    // The provider can fail in two ways, by an exception or by a text in GetLastError, and both
    // must end in a warning so that the caller does not commit.
    provider->ProcessNewRecord(Session().GetValue());
  } catch (const std::exception& error) {
    RaiseWarning(GetModulMessageText(msg::kPostingFailed, 4) + '\n' + QString::fromUtf8(error.what()));
  }
  if (!provider->GetLastError().isEmpty())
    RaiseWarning(GetModulMessageText(msg::kPostingFailed, 4) + '\n' + provider->GetLastError());
  // Shows the user the number of the voucher with the month of the transfer; a date in March adds
  // "(3. Ay)".
  if (!provider->GetXFisNo().isEmpty())
    ShowError(provider->GetXFisNo() + " " + GetModulMessageText(msg::kJournalVoucher, 4) + " (" +
              QString::number(ToQDate(prm.Tarih).month()) + ". Ay)");
  YevmiyeNo = voucher = provider->GetXFisNo();
}

// Undoes the stored vouchers, receipt first, and then the journal entry. It goes by GirisFisNo,
// CikisFisNo and EnRefKey in Prm, which must still hold the old values.
void TVirmanAmbarObj::Sil(TFormTip kind) {
  TGirisCikisPrm& prm = *Prm;
  THataForm errors;
  TFaturaDocNumber numbers(&errors);
  // Declared outside the try so that the handler can ask it for its error. It is still null while
  // the vouchers are being cancelled.
  std::unique_ptr<TBaseARProvider> provider;
  try {
    for (const bool receipt : {true, false}) {
      const TAltFat fat_kind = receipt ? afAmbarG : afAmbarC;
      TGnlFat fat(&errors, ParametersOf(fat_kind), fat_kind);
      // A voucher that is not found is passed over, so the other one and the journal entry are
      // still undone.
      if (!BulVeGetir(fat, fat_kind, receipt ? prm.GirisFisNo : prm.CikisFisNo, QString())) continue;
      fat.Flagler += fgVirman;
      fat.KalemleriGetir(false);
      std::unique_ptr<SerialList>& serials = receipt ? receipt_serials_ : issue_serials_;
      // Only an edit writes the transfer again and needs the old serials. They are read before
      // Iptal cancels the voucher that they belong to.
      if (kind == ftDuzelt && GV().Seri_Takibi && fat.Kalemler().KalemAdedi() > 0) {
        TGnlKalem& first = fat.Kalemler().IlkKalem();
        first.STra_KOD = receipt ? prm.GirisStokKodu : prm.CikisStokKodu;
        if (first.SeriTakibi == u'E') {
          serials = std::make_unique<SerialList>();
          SeriListesiYukle(*serials, first.IncKeyNo);
        }
      }
      if (!Iptal(fat, &numbers, false, false, false, fiDefault)) Abort();
    }
    if (!prm.EnRefKey.isEmpty()) {
      provider = TTicariProviderFactory::createARProvider(true, true, true, false);
      // The same pair of calls as in Kaydet, but with no lines added in between. A transfer
      // without a journal entry has an empty key and skips this.
      provider->ProcessOldRecord(prm.EnRefKey);
      provider->ProcessNewRecord(Session().GetValue());
    }
  } catch (const std::exception&) {
    // Puts the provider's own text before the user. If Kontrol returns, the first exception
    // travels on, and the callers do not reach their Commit.
    if (provider && !provider->GetLastError().isEmpty()) {
      errors.Ekle(htHata, provider->GetLastError());
      errors.Kontrol();
    }
    throw;
  }
}

// Answers the voucher number of a movement and sets its stock. Without such a row the answer is
// empty and stock keeps its value.
QString TVirmanAmbarObj::BelgeNoBul(int movement_key, QString& stock) {
  TXQuery query;
  if (!query.RecSQL("SELECT * FROM STHAR WHERE INCKEYNO=" + QString::number(movement_key))) return {};
  stock = query["STOK_KODU"].AsString();
  return query["FISNO"].AsString();
}

// Tests by loading: the number is taken if a voucher of that kind and counterpart can be fetched.
// The loaded voucher is dropped.
bool TransferVoucherTaken(bool receipt, const QString& number, const QString& counterpart) {
  THataForm errors(true);
  const TAltFat kind = receipt ? afAmbarG : afAmbarC;
  TGnlFat fat(&errors, ParametersOf(kind), kind);
  return BulVeGetir(fat, kind, number, counterpart);
}

// The first character decides: "a0001" gives "A", while "00001" and an empty number give a null
// value, which VirmanNoBul looks for with "Is Null".
QVariant TransferSeries(const QString& number) {
  const QChar first = number.isEmpty() ? QChar() : number.at(0).toUpper();
  return first >= u'A' && first <= u'Z' ? QVariant(QString(first)) : QVariant();
}

void WriteFreeTransferVouchers(TGirisCikisPrm& transfer, TFormTip kind, const QString& receipt_number,
                               const QString& issue_number) {
  Transaction transaction;
  TVirmanAmbarObj writer;
  writer.Prm = &transfer;
  // Has to come before Kaydet: it frees the old vouchers and fills the serial lists that Kaydet
  // reuses.
  if (kind == ftDuzelt) writer.Sil(ftDuzelt);
  QString voucher, key;
  int receipt_row = 0, issue_row = 0;
  writer.Kaydet(kind, receipt_number, issue_number, voucher, key, receipt_row, issue_row);
  // Assigned only now because Sil needs the old numbers. If Sil or Kaydet raises, transfer still
  // holds what it held before.
  transfer.GirisFisNo = receipt_number;
  transfer.CikisFisNo = issue_number;
  transfer.YevmiyeFisNo = voucher;
  transfer.EnRefKey = key;
  transfer.GirisStharIncKeyNo = receipt_row;
  transfer.CikisStharIncKeyNo = issue_row;
  transaction.Commit();
}

// Only fills fields; the caller must have put the row into edit or insert mode and has to post it.
void SetTransferVouchers(TDataSet& row, const TGirisCikisPrm& transfer) {
  row["AMBARGIRIS_FIS_NO"] = transfer.GirisFisNo;
  row["AMBARCIKIS_FIS_NO"] = transfer.CikisFisNo;
  row["YEVMIYE_FIS_NO"] = transfer.YevmiyeFisNo;
  row["ENTEGREFKEY"] = transfer.EnRefKey;
  row["GIRIS_STHAR_INCKEYNO"] = transfer.GirisStharIncKeyNo;
  row["CIKIS_STHAR_INCKEYNO"] = transfer.CikisStharIncKeyNo;
}

void SaveFreeTransfer(TGirisCikisPrm& transfer, TFormTip kind, const QString& receipt_number,
                      const QString& issue_number, int issue_account_type, int receipt_account_type) {
  Transaction transaction;
  // Runs first because it fills the voucher numbers and keys that SetTransferVouchers copies into
  // the row below.
  WriteFreeTransferVouchers(transfer, kind, receipt_number, issue_number);
  TXQuery row;
  row.SetSQL("SELECT * FROM STOKVIRMAN WHERE SUBE_KODU = " + QString::number(Session().GetValue().toInt()));
  row.SetTable("STOKVIRMAN", {"VIRMANNO"});
  row.Open();
  // The stored row decides between edit and insert, not kind. The branch needs no test here, since
  // the query is already limited to it.
  if (row.FindKey({transfer.VirmanNo})) {
    row.Edit();
  } else {
    row.Insert();
    row["SUBE_KODU"] = Session().GetValue().toInt();
    row["VIRMANNO"] = transfer.VirmanNo;
  }
  row["VIRMANSERI"] = TransferSeries(transfer.VirmanNo);
  row["TARIH"].SetAsDateTime(DateOf(transfer.Tarih));
  row["MIKTAR"] = transfer.Miktar;
  row["BIRIM_FIYAT"] = transfer.Fiyat;
  // Flags are stored as "E" or "H"; LoadFreeTransfer takes anything other than "E" as false.
  row["BIRIM_FY_ONCEKI_AY"] = transfer.FiyatOncekiAy ? "E" : "H";
  row["MAHSUP_OLUSTUR"] = transfer.MahsupOlus ? "E" : "H";
  row["CIKIS_HESAPTIPI"] = issue_account_type;
  row["GIRIS_HESAP_TIPI"] = receipt_account_type;
  SetTransferVouchers(row, transfer);
  row.Post();
  transaction.Commit();
}

// Needs a transfer filled with its stored voucher numbers and EnRefKey, as LoadFreeTransfer does.
// Vouchers, journal entry and row go in one transaction.
void CancelFreeTransfer(TGirisCikisPrm& transfer) {
  Transaction transaction;
  TVirmanAmbarObj writer;
  writer.Prm = &transfer;
  writer.Sil(ftSil);
  ExecuteSQL("DELETE FROM TBLSTOKVIRMAN WHERE VIRMANNO = $0 AND SUBE_KODU = #1", transfer.VirmanNo,
             Session().GetValue().toInt());
  transaction.Commit();
}

// Reads the transfer's row and then completes each side from its stock movement. When the number
// is unknown in this branch, stored is left as it was. Account types are restored, but not account
// codes, which VirmanHesapKoduBul can find from the types.
bool LoadFreeTransfer(const QString& number, StoredTransfer& stored) {
  TXQuery row;
  if (!row.RecSQL("SELECT * FROM STOKVIRMAN WHERE VIRMANNO = " + SQLQuotedStr(number) +
                  " AND SUBE_KODU = " + QString::number(Session().GetValue().toInt())))
    return false;
  TGirisCikisPrm& prm = stored.prm;
  prm.VirmanNo = number;
  prm.Tarih = row["TARIH"].AsDateTime();
  prm.Miktar = row["MIKTAR"].AsFloat();
  prm.Fiyat = row["BIRIM_FIYAT"].AsFloat();
  prm.FiyatOncekiAy = row["BIRIM_FY_ONCEKI_AY"].AsString() == "E";
  prm.MahsupOlus = row["MAHSUP_OLUSTUR"].AsString() == "E";
  prm.GirisFisNo = row["AMBARGIRIS_FIS_NO"].AsString();
  prm.CikisFisNo = row["AMBARCIKIS_FIS_NO"].AsString();
  prm.YevmiyeFisNo = row["YEVMIYE_FIS_NO"].AsString();
  prm.EnRefKey = row["ENTEGREFKEY"].AsString();
  prm.GirisStharIncKeyNo = row["GIRIS_STHAR_INCKEYNO"].AsInteger();
  prm.CikisStharIncKeyNo = row["CIKIS_STHAR_INCKEYNO"].AsInteger();
  stored.issue_account_type = row["CIKIS_HESAPTIPI"].AsInteger();
  stored.receipt_account_type = row["GIRIS_HESAP_TIPI"].AsInteger();
  // Stock, warehouse, project and reference of a side are taken from the movement, found by the
  // key that Kaydet returned. If it is gone, that side keeps its earlier values and the function
  // still answers true.
  for (const bool receipt : {false, true}) {
    TXQuery line;
    // The left join keeps a movement whose warehouse has no definition; one whose stock card is
    // missing is not found.
    if (!line.RecSQL(TXQuery::SQLWithNoLock(
            "SELECT STHAR.*,STSABIT.STOK_ADI,STOKDP.DEPO_ISMI,STSABIT.YAPILANDIR FROM STHAR INNER JOIN "
            "STSABIT ON "
            "(STSABIT.STOK_KODU=STHAR.STOK_KODU) LEFT JOIN STOKDP ON (STHAR.DEPO_KODU=STOKDP.DEPO_KODU) "
            "WHERE "
            "INCKEYNO=" +
            QString::number(receipt ? prm.GirisStharIncKeyNo : prm.CikisStharIncKeyNo))))
      continue;
    (receipt ? prm.GirisStokKodu : prm.CikisStokKodu) = line["STOK_KODU"].AsString();
    (receipt ? stored.receipt_name : stored.issue_name) = line["STOK_ADI"].AsString();
    (receipt ? prm.GirisStokAd : prm.CikisStokAd) = line["STOK_ADI"].AsString();
    (receipt ? stored.receipt_configurable : stored.issue_configurable) =
        line["YAPILANDIR"].AsString() == "E";
    (receipt ? prm.GirisYapKod : prm.CikisYapKod) = line["YAPKOD"].AsString();
    (receipt ? prm.GirisDepoKodu : prm.CikisDepoKodu) = line["DEPO_KODU"].AsInteger();
    (receipt ? prm.GirisProjeKodu : prm.cikisProjeKodu) = line["PROJE_KODU"].AsString();
    (receipt ? prm.GirisReferansKodu : prm.CikisReferansKodu) = line["S_YEDEK1"].AsString();
  }
  return true;
}
