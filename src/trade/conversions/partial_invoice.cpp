/*
 * Builds one invoice out of the waybill lines loaded in the engine. The entry function totals and
 * checks the document while its header still has the source's kind, prepares the new header aside,
 * records the engine's state and opens a transaction. Within it the lines are rewritten, the
 * invoice is stored, records tied to the old line keys move to the new ones, and the source
 * headers are settled last. Later steps read the waybill numbers, keys and sequence numbers that
 * earlier ones leave on the lines. A caught failure ends the transaction first and then restores
 * the engine.
 */
#include "trade/conversions/partial_invoice.h"

#include <optional>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "stock/serials/serial_list.h"
#include "trade/conversions/conversion_support.h"
#include "trade/conversions/kept_waybill_records.h"
#include "trade/conversions/pre_posting_checks.h"
#include "trade/documents/document_copy.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/header_write.h"
#include "trade/engine/document.h"
#include "trade/library/export_files.h"
#include "trade/library/warehouse_checks.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_lookups.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kZeroPrice = 3353;
constexpr int kSerialsNotMoved = 1745;
constexpr int kStatementDone = 1478;
constexpr QChar kYes = u'E';
constexpr QChar kNo = u'H';

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
QString Quoted(const QString& text) { return SQLQuotedStr(text); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

// Holds one conversion. The source kind and the customer are copied at construction because the
// engine's header finally becomes the invoice's. PrepareHeader must run before Convert, which
// takes dates and the whole header from header_.
class PartialInvoice {
 public:
  PartialInvoice(TGnlFat& fat, TAltFat kind, const QString& number, TFaturaDocNumber* controller,
                 TDateTime date, TXQuery& query)
      : fat_(fat),
        kind_(kind),
        number_(number),
        controller_(controller),
        date_(date),
        q_(query),
        waybill_kind_(fat.Ust.FtIrSip),
        kept_kind_(kind == afSFat ? afSPSIrs : afSPAIrs),
        customer_(fat.Ust.Cari.Kod) {}

  void PrepareHeader() {
    header_ = fat_.Ust;
    header_.FtIrSip = kind_;
    header_.FatIrs_No = number_;
    header_.Tarih = header_.DovBazTar = header_.Entegre_Trh = header_.Siparis_Test = header_.FiiliTarih =
        date_;
    header_.Update_Kodu = u'Y';
    InvoiceDueDate(header_, fat_.Ust, fat_.Prm, date_);
  }

  // TakeLine comes first because the copy stores the lines as it leaves them. Serials and cell
  // movements follow the copy, since the new line keys can be looked up only once the invoice rows
  // exist. Waybills are settled when all their taken rows have been re-marked.
  void Convert() {
    for (const auto& line : fat_.Kalemler().KlmList()) TakeLine(*line);
    {
      // The module is switched for the invoice's kind only within this block, so the later steps
      // run under the caller's module again.
      const ModuleSwitch module(kind_);
      if (!FaturaUstBilgiKopyala(fat_.FHata, controller_, fat_, header_, &fat_.Ek, false, kAllParts, kCopy))
        Abort();
    }
    if (fat_.Prm.c_yedek3 == kYes) RemarkNotes();
    for (const auto& line : fat_.Kalemler().KlmList()) MoveLineRecords(*line);
    for (const QString& waybill : waybills_) KeepWaybill(waybill);
    fat_.Ust = header_;
  }

 private:
  void TakeLine(TGnlKalem& line) {
    // The general checks saw the waybill's kind, for which they do not refuse a zero price, so the
    // rule of the invoice's kind is applied here.
    const bool zero_refused =
        (kind_ == afSFat && fat_.Prm.SF_FIAT0 == kNo) || (kind_ == afAFat && fat_.Prm.aF_FIAT0 == kNo);
    if (line.STra_BF == 0 && zero_refused) {
      fat_.FHata->Ekle(htAciklama, GetModulMessageText(kZeroPrice, kTradeModule, QString(line.Irsaliyeno)),
                       true);
      Abort();
    }
    const TAltFatInfo& info = AltFatInfo(kind_);
    // Taken before STra_FATIRSNO is overwritten below; the link on the line, the list of waybills
    // and the row update all need the old number.
    const QString waybill = line.STra_FATIRSNO;
    // Lines from several waybills are numbered anew from 1, which keeps Sira unique within the
    // invoice; MoveLineRecords finds the new key by it.
    line.Sira = ++sequence_;
    line.Irsaliyeno = waybill;
    line.STra_FATIRSNO = number_;
    line.STra_TAR = line.Stra_FiiliTar = date_;
    line.STra_FTIRSIP = info.letter;
    line.STra_BGTIP = info.kind_class;
    line.STra_HTUR = info.movement;
    line.Irs_Inckeyno = line.IncKeyNo;
    if (fat_.Prm.IrsaliyeVadeDegis == kNo && line.STra_ODEGUN > 0) {
      // The line follows the invoice's payment date: if that is 30 days after date_, STra_ODEGUN
      // becomes 30 and Vadetar is date_ + 30. Lines without payment days keep what they have.
      line.STra_ODEGUN = static_cast<int>(std::round(header_.OdemeTarihi - date_));
      line.Vadetar = line.STra_ODEGUN + date_;
    }
    if (!waybills_.contains(waybill)) waybills_ << waybill;
    // The stored waybill row itself is re-marked as kept, under its old key. Kind, number,
    // customer and branch are matched besides the key.
    q_.Execute(KeptRowUpdate(KindLetter(kept_kind_), number_, false,
                             "STHAR_FTIRSIP = " + Quoted(KindLetter(waybill_kind_)) + " AND FISNO = " +
                                 Quoted(waybill) + " AND STHAR_ACIKLAMA = " + Quoted(customer_) +
                                 " AND SUBE_KODU = " + QString::number(fat_.SubeKodu()) +
                                 " AND INCKEYNO = " + QString::number(line.IncKeyNo)));
  }

  // Depends on TakeLine having put the waybill number in Irsaliyeno. A failed update is listed and
  // thrown on, which ends the conversion.
  void RemarkNotes() {
    const QChar letter = waybill_kind_ == afSIrs ? KindLetter(afSPSIrs) : KindLetter(afSPAIrs);
    for (const auto& line : fat_.Kalemler().KlmList()) {
      try {
        q_.Execute("UPDATE SSATIRAC SET BGTIP = " + Quoted(letter) +
                   " WHERE BGTIP = " + Quoted(KindLetter(waybill_kind_)) +
                   " AND FATNO = " + Quoted(QString(line->Irsaliyeno)) + " AND CKOD = " + Quoted(customer_) +
                   " AND SUBE_KODU = " + QString::number(fat_.SubeKodu()) +
                   " AND INCKEYNO = " + QString::number(line->IncKeyNo));
      } catch (const Exception&) {
        fat_.FHata->EkleOK(false, q_);
        throw;
      }
    }
  }

  // The invoice line takes the waybill line's serials and cell movements.
  void MoveLineRecords(const TGnlKalem& line) {
    // IncKeyNo still names the waybill's row here; the invoice's row is found by document and
    // Sira.
    const int old_key = line.IncKeyNo;
    const int new_key = fat_.IncKeyNoAl(q_, kind_, number_, customer_, header_.Yedek, line.Sira);
    if (GV().Seri_Takibi && fat_.Prm.IrsaliyeParcalama == kYes) MoveSerials(line, old_key, new_key);
    TXQuery cells;
    try {
      cells.Execute("UPDATE DEPHAR SET DEPOHARFISNO = " + Quoted(number_) + ", STHARINC = " +
                    QString::number(new_key) + " WHERE STHARINC = " + QString::number(old_key));
    } catch (const Exception&) {
      fat_.FHata->EkleOK(false, cells);
      throw;
    }
    fat_.FHata->Ekle(htBilgi, Text(kStatementDone));
  }

  void MoveSerials(const TGnlKalem& line, int old_key, int new_key) {
    try {
      SerialList serials;
      SeriListesiYukle(serials, old_key);
      // Anything but the letter for no in SeriDDepoda counts as yes here, a blank included.
      const bool tracked = DepoSeriTakibiVarmi(line.DEPO_KODU, fat_.Prm.SeriDDepoda != kNo);
      if (serials.empty() || !tracked || line.KoliStok || line.Koli_Inc > 0) return;
      SeriListesiKaydetKisa(serials, new_key);
      q_.Execute("UPDATE SERITRA SET YEDEK4 = " + QString::number(old_key) +
                 " WHERE KAYIT_TIPI = 'A' AND STRA_INC = " + QString::number(new_key) +
                 " AND SUBE_KODU = " + QString::number(line.Stra_SubeKodu));
      // A copy takes the new key, so the engine's line keeps the old one.
      TGnlKalem invoice_line = line;
      invoice_line.IncKeyNo = new_key;
      ParcaliFaturaSeriBagla(serials, nullptr, true, old_key, invoice_line, new_key);
    } catch (const std::exception& error) {
      fat_.FHata->Ekle(htHata, Text(kSerialsNotMoved) + "\r\n" + ExceptionText(error));
      Abort();
    }
  }

  void KeepWaybill(const QString& number) {
    const StoredWaybill own{KindLetter(waybill_kind_), number, customer_, fat_.SubeKodu()};
    const StoredWaybill kept{KindLetter(kept_kind_), number, customer_, fat_.SubeKodu()};
    // A waybill invoiced in parts gets its kept header at the first part. A later part finds it
    // and leaves it alone, so S_Yedek1 goes on naming the first invoice.
    if (!kept.HeaderExists(q_)) {
      if (!recorder_) {
        QString name;
        KayitYapanKullaniciGetir(fat_, number, false, name);
        recorder_ = name;
      }
      TGnlFat waybill(fat_.FHata, fat_.Prm, waybill_kind_, false, nullptr, fat_.SubeKodu());
      if (!BulVeGetir(waybill, waybill_kind_, number, customer_)) Abort();
      TUstBilgiler header = waybill.Ust;
      header.FtIrSip = kept_kind_;
      header.S_Yedek1 = number_;
      {
        const ModuleSwitch module(kind_);
        if (!UstBilgileriKaydet(waybill, false, &header, controller_)) Abort();
      }
      KeepRecorder(kept, *recorder_);
    }
    // With three lines of which two are taken, one row still has the waybill's own kind and its
    // records stay; they go when the last line is taken.
    if (!own.RowsExist(q_)) DeleteWaybillRecords(own, true, AttachmentType(waybill_kind_));
  }

  TGnlFat& fat_;
  TAltFat kind_;
  QString number_;
  TFaturaDocNumber* controller_;
  TDateTime date_;
  TXQuery& q_;
  TAltFat waybill_kind_, kept_kind_;
  QString customer_;
  TUstBilgiler header_;
  QStringList waybills_;
  int sequence_ = 0;
  std::optional<QString> recorder_;
};

}  // namespace

bool IrsParcali_Fat(TGnlFat& fat, TAltFat YeniAltFat, const QString& YeniNo, TFaturaDocNumber* DN,
                    TDateTime YeniTarih, const QString& /*AmbarfisNo*/, TXQuery& Query) {
  ToplamOlustur(fat, true, false);
  // Refusals are shown and serials are checked, but group conditions are not, so the argument
  // after that one has no effect. An abort here comes before anything is written.
  if (!HesapOncesiKontroller(fat, false, true, true, false, true, false)) Abort();
  PartialInvoice conversion(fat, YeniAltFat, YeniNo, DN, YeniTarih, Query);
  conversion.PrepareHeader();
  const EngineState before(fat);
  // Kept in an optional so that the handler can end it before the engine's state is restored, not
  // after.
  std::optional<Transaction> transaction(std::in_place, Query);
  try {
    conversion.Convert();
    transaction->Commit();
    return true;
  } catch (const Exception&) {
    transaction.reset();
    before.Restore(fat);
    return false;
  }
}
