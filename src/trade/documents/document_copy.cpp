/*
 * Copies the trade document loaded in a TGnlFat into a header that the caller has filled in,
 * taking the parts that the caller asks for. FaturaUstBilgiKopyala settles the user's rights,
 * opens the transaction and hands a DocumentTransfer to DocumentCopy, or to RewriteStoredDocument
 * when the mode is not kCopy. The header goes first, because it fixes the mark by which the
 * target's lines are found later; due dates, lines and line notes follow. An inserted line has a
 * new key, which is read back and passed on to its detail rows, parcel components and notes. The
 * commit is reached only when the run reports success.
 */
#include "trade/documents/document_copy.h"

#include <QScopedValueRollback>
#include <map>
#include <optional>
#include <vector>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "trade/documents/document_transfer.h"
#include "trade/documents/header_write.h"
#include "trade/engine/document.h"
#include "trade/engine/line_keys.h"
#include "trade/library/line_query.h"
#include "trade/library/operation_rights.h"
#include "trade/lines/document_lines.h"
#include "trade/lines/line_rows.h"
#include "trade/posting/document_predicates.h"
#include "trade/totals/detail_rows.h"

namespace {

// TargetReferenceKey cuts the key it builds to this many characters, so a longer one loses its
// end.
constexpr int kReferenceKeyLength = 50;

bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
// A range test: it relies on the request and offer kinds standing next to each other in the
// enumeration, from afAlTalep to afSatTeklif.
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }
bool IsInvoice(TAltFat kind) { return kind == afSFat || kind == afAFat; }
bool IsWaybill(TAltFat kind) { return kind == afSIrs || kind == afAIrs; }
bool IsTransfer(TAltFat kind) { return kind == afDepo || kind == afLokalDepo; }

QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

// Two conversions need no right of their own: a waybill invoiced, and an order copied into an order.
bool ExemptFromRights(TAltFat source, TAltFat target) {
  return (IsWaybill(source) && IsInvoice(target)) || (IsOrder(source) && IsOrder(target));
}

// The mark of the copy, from what the caller put into the target header.
QChar TargetMark(const TGnlFat& fat, const TUstBilgiler& target) {
  const TAltFat kind = target.FtIrSip;
  const QChar given = target.Yedek;
  // Only the mark 'S' is kept for an order. An order given another mark goes on to the tests on
  // its lines and on Numune below.
  if (IsOrder(kind) && given == u'S') return u'S';
  if (IsRequestOrOffer(kind)) return {};
  if (kind == afAmbarG || kind == afAmbarC) return u'X';
  if (kind == afLokalDepo) return u'D';
  if (kind == afDepo) return u' ';
  const TFlagler& flags = fat.Flagler;
  // A purchase waybill gets 'F' whenever fgAlisIrsMuh is set. In a correction it keeps an 'F' it
  // already had, and a purchase invoice keeps one only while waybills are being invoiced.
  if ((kind == afAIrs && flags.Has(fgAlisIrsMuh)) ||
      (kind == afAIrs && flags.Has(fgDuzeltme) && given == u'F') ||
      (kind == afAFat && given == u'F' && flags.Has(fgIrsdenFata)))
    return u'F';
  const TGnlKalemler& lines = fat.Kalemler();
  // The first line alone decides for the whole document. FillCommon reads the 'M' back and puts
  // 'E' into each line that it fills.
  if (lines.KalemAdedi() > 0 && lines.IlkKalem().STra_HTUR == u'E') return u'M';
  if (target.Numune) return target.YurtDisi ? u'1' : u'2';
  return {};
}

// Does one copy. It keeps references into the DocumentTransfer, which must outlive it, and
// remembers the key reader and the keys read so far from one part to the next.
class DocumentCopy {
 public:
  explicit DocumentCopy(DocumentTransfer& transfer)
      : transfer_(transfer), fat_(transfer.fat), target_(transfer.target), errors_(transfer.errors) {}

  // Line notes need the keys of the copied lines, so they come last. False comes only from
  // CopyLines; the other parts report failure by an exception, which leaves this method at once.
  bool Run() {
    if (transfer_.Has(kHeaderPart)) CopyHeader();
    if (transfer_.Has(kDueDatesPart)) CopyDueDates();
    if (transfer_.Has(kLinesPart) && !CopyLines()) return false;
    if (transfer_.Has(kLineNotesPart) && fat_.Prm.c_yedek3 == u'E') CopyLineNotes();
    return true;
  }

 private:
  const TUstBilgiler& Source() const { return fat_.Ust; }

  void SaveHeader(TUstBilgiler& header) {
    const bool saved = UstBilgileriKaydet(fat_, false, &header, transfer_.controller);
    errors_->EkleOK(saved, GetMessageText(-97401), GetMessageText(-97402));
    // CopyHeader returns nothing, so a header that could not be saved ends the copy here instead
    // of through a result.
    if (!saved) Abort();
  }

  void CopyHeader() {
    // The mark has to be set before the header is saved and before lines are copied, since
    // TargetLines and KeyReader look the lines up by it. When the header part is not requested,
    // the caller's own mark stays in use.
    target_.Yedek = TargetMark(fat_, target_);
    if (IsOrder(Source().FtIrSip) && IsOrder(target_.FtIrSip)) fat_.Flagler += fgKopyalama;
    SaveHeader(target_);
    // Only afDepo gets a second header. An afLokalDepo transfer with a second target still gets
    // receiving rows for its lines in CopyLines.
    if (target_.FtIrSip == afDepo && transfer_.second_target) {
      TXQuery& query = fat_.Query();
      // The default value puts the second header into the receiving branch. The guard empties the
      // list even when SaveHeader leaves by an exception; otherwise later rows written through the
      // engine's query would carry that branch too.
      query.DefaultDBValues.append("Sube_Kodu=" + QString::number(transfer_.second_target->Sube));
      const ScopeExit clear([&query] { query.DefaultDBValues.clear(); });
      transfer_.second_target->Yedek = u' ';
      SaveHeader(*transfer_.second_target);
    }
    // The attachments are copied inside the database, so their contents never pass through the
    // program. Only the type and the document key change, and a source without attachments simply
    // adds no rows.
    transfer_.Run(
        "Insert Into Evrak "
        "(TabloTipi,Kod,EvrakTipi,Aciklama,KayitTar,DuzeltTar,KulId,DosyaAdi,BilgiBoyut,Bilgi)\n"
        "Select " +
        QString::number(transfer_.TargetAttachmentType()) + "," +
        SQLQuotedStr(transfer_.TargetDocumentKey()) +
        ",EvrakTipi,\nAciklama,KayitTar,DuzeltTar,KulID,DosyaAdi,BilgiBoyut,Bilgi\nfrom Evrak \nWhere Kod "
        "= " +
        SQLQuotedStr(transfer_.SourceDocumentKey()));
    // The payment rows keep their amounts and rates. Only ENTEGREFKEY changes, to the target's
    // key, and UPDATE_KODU, which becomes 'Y' whatever the source had.
    transfer_.Run(
        "INSERT INTO TAHSILAT (SOZKODU, TAKSITSAY, DOVTIP, DOVTUTAR, KUR, TUTAR,\n"
        "KARTNO, KRTSOZMASINCKEYNO, KRTSOZTRAINCKEYNO, CRAPKOD1, CRAPKOD2, PROJE_KODU,\n"
        "PLASIYER_KODU, REFERANS_KODU, UPDATE_KODU, ENTEGREFKEY)\n"
        "SELECT SOZKODU, TAKSITSAY, DOVTIP, DOVTUTAR, KUR, TUTAR,\n"
        "KARTNO, KRTSOZMASINCKEYNO, KRTSOZTRAINCKEYNO, CRAPKOD1, CRAPKOD2, PROJE_KODU,\n"
        "PLASIYER_KODU, REFERANS_KODU," +
        SQLQuotedStr("Y") + ", \n" + SQLQuotedStr(transfer_.TargetReferenceKey()) +
        "\nFROM TAHSILAT\nWHERE ENTEGREFKEY = " + SQLQuotedStr(transfer_.SourceReferenceKey()));
  }

  void CopyDueDates() {
    const TUstBilgiler& source = Source();
    // Days, shares and amounts are taken over as they stand, not worked out again for the target.
    // Branch, kind letter, number and account identify a document's rows here, so the four are
    // replaced together.
    transfer_.Run(
        "Insert Into FatuVade (Sube_Kodu,FKod,FatirsNo,CKod,SiraNo,OdemeGunu,Oran,Tutar,Rapor_Kodu, "
        "Proje_Kodu)\n"
        "Select " +
        QString::number(target_.Sube) + "," + Quoted(KindLetter(target_.FtIrSip)) + ",\n" +
        SQLQuotedStr(target_.FatIrs_No) + "," + SQLQuotedStr(target_.Cari.Kod) +
        ",SiraNo,OdemeGunu,Oran,Tutar,Rapor_Kodu, Proje_Kodu\nfrom FatuVade\nWhere FKod = " +
        Quoted(KindLetter(source.FtIrSip)) + "\nAnd FatIrsNo = " + SQLQuotedStr(source.FatIrs_No) +
        "\nAnd CKod = " + SQLQuotedStr(source.Cari.Kod) +
        "\nAnd Sube_Kodu = " + QString::number(source.Sube));
  }

  TKalemSorgusu TargetLines() const {
    TKalemSorgusu request;
    // The rows themselves, without the columns that joins would add.
    request.plain = true;
    request.kind = target_.FtIrSip;
    request.number = target_.FatIrs_No;
    request.customer = target_.Cari.Kod;
    request.mark = target_.Yedek;
    // An order whose Isletme_Kodu is -1 has lines in several branches, as InsertRow gives each
    // line its own. A branch filter would miss those outside the header's branch.
    if (!(IsOrder(target_.FtIrSip) && target_.Isletme_Kodu == -1)) request.branch = target_.Sube;
    return request;
  }

  // What reads the keys of the target's lines. The text that reads them is made once for the query and its
  // defaults, which stay the same from line to line.
  const LineKeyReader& KeyReader(TXQuery& query) {
    // The query is compared by its address alone. A reader left over from a destroyed query could
    // match a new one at the same place, so users of a local query reset keys_ before that query
    // goes.
    if (!keys_ || keys_query_ != &query || keys_defaults_ != query.DefaultDBValues) {
      keys_.emplace(fat_, query, target_.FtIrSip, target_.FatIrs_No, target_.Cari.Kod, target_.Yedek);
      keys_query_ = &query;
      keys_defaults_ = query.DefaultDBValues;
    }
    return *keys_;
  }

  // The key of the target's line with this order number.
  int TargetKey(TXQuery& query, int sequence) { return KeyReader(query).Key(sequence); }

  // The same from the keys of all the lines read at once, while no row of the number has been added since:
  // a number that more than one row has is read by itself, as then the read decides which row it names.
  int TargetKey(TXQuery& query, const std::map<int, std::vector<int>>& keys, int sequence) {
    // With the keys {3: [41]} the number 3 gives 41 without a read; with {3: [41, 57]} it is read
    // singly. A number without a row gives -1, which CopyLineNotes takes as a reason to skip.
    const auto found = keys.find(sequence);
    if (found == keys.end()) return -1;
    return found->second.size() == 1 ? found->second.front() : TargetKey(query, sequence);
  }

  // Turns a copy of a source line into a line of the target. FillReceiving and the kind letter
  // come afterwards in InsertRow and build on what is set here.
  void FillCommon(TGnlKalem& line, int sequence) const {
    const TAltFatInfo& kind = AltFatInfo(target_.FtIrSip);
    line.Sira = sequence;
    line.STra_FATIRSNO = target_.FatIrs_No;
    line.STra_TAR = target_.Tarih;
    line.STra_BGTIP = kind.kind_class;
    line.STra_HTUR = kind.movement;
    // The tax is folded into the price and the rate dropped: at a rate of 20 a price of 100
    // becomes 120 with rate 0. If the target's prices already include the tax, only the rate is
    // cleared. The rate must stay until both prices are multiplied.
    if (fat_.Prm.KDVEKLENSIN == u'E' && IsInvoice(target_.FtIrSip)) {
      if (!target_.KDV_Dahilmi) {
        line.STra_NF *= 1 + line.STra_KDV / 100;
        line.STra_BF *= 1 + line.STra_KDV / 100;
        line.Yed_Bf = line.STra_BF;
      }
      line.STra_KDV = 0;
    }
    // This must follow the assignment from the kind's table above, which would otherwise overwrite
    // the 'E'.
    if (target_.Yedek == u'M') line.STra_HTUR = u'E';
    if (IsOrder(target_.FtIrSip) || IsRequestOrOffer(target_.FtIrSip)) {
      line.Irsaliyeno = QString();
      line.Gir_Depo_Kodu = 0;
    }
    // An invoice copied from an invoice keeps no link to the order or waybill behind the source.
    // Other conversions keep the order link, so that the new line still points to its order.
    if (IsInvoice(Source().FtIrSip) && IsInvoice(target_.FtIrSip)) {
      line.STra_SIPNUM = QString();
      line.STra_SIPKONT = 0;
      line.Irsaliyeno = QString();
      line.Irsaliyetar = kNoDate;
    }
  }

  // The receiving row of a transfer: the other side's kind, account and warehouses.
  void FillReceiving(TGnlKalem& line) const {
    const TUstBilgiler& second = *transfer_.second_target;
    const TAltFatInfo& kind = AltFatInfo(second.FtIrSip);
    line.STra_FTIRSIP = kind.letter;
    line.STra_GC = kind.direction;
    line.STra_CARI_KOD = second.Cari_Kod2.isEmpty() ? QString(second.Cari.Kod) : QString(second.Cari_Kod2);
    // The swap must come before STra_ACIK is built. A line from warehouse 1 to warehouse 2 becomes
    // 2 and 1 here, so for a source of kind afLokalDepo the text reads "2-1".
    std::swap(line.DEPO_KODU, line.Gir_Depo_Kodu);
    const TAltFat source = Source().FtIrSip;
    line.STra_ACIK = source == afLokalDepo ? QString("%1-%2").arg(line.DEPO_KODU).arg(line.Gir_Depo_Kodu)
                                           : QString(second.Cari.Kod);
    const PARAM& prm = fat_.Prm;
    // Where the parameter for the source's kind is 'E', the quantity is held in Stra_Exportmik
    // instead: 5 in STra_GCMIK becomes 0 there and 5 in Stra_Exportmik. The value must be moved
    // before it is zeroed.
    if ((source == afDepo && prm.DEP_TRANS_ONAYLI == u'E') ||
        (source == afLokalDepo && prm.LokalDepoOnay == u'E')) {
      line.Stra_Exportmik = line.STra_GCMIK;
      line.STra_GCMIK = 0;
    }
    line.STra_SIPKONT = 0;
  }

  // A parcel's components follow it in the list; they take its new key.
  void ReattachComponents(TXQuery& work, int index, int old_key, int new_key) {
    const TGnlKalem& head = *fat_.Kalemler().Kalem(index);
    work.RecSQLLocked(
        "Select BILESENSTOK_KODU From StokKoli Where KoliStok_Kodu = " + SQLQuotedStr(head.STra_KOD),
        "TblStokKoli", "KoliStok_Kodu = " + SQLQuotedStr(head.STra_KOD));
    // The codes are taken out into a list first, because the same query is used again for reading
    // keys.
    const QStringList components = [&work] {
      QStringList codes;
      for (const auto& row : work) codes.append(row.Field(0).AsString());
      return codes;
    }();
    // These are the engine's own lines, changed in place. CopyLines takes its copy of a component
    // only when its turn comes, so the component is inserted with the new key.
    auto& lines = fat_.Kalemler().KlmList();
    for (const QString& component : components)
      for (int at = index; at < std::ssize(lines); ++at)
        if (lines[at]->STra_KOD == component && lines[at]->Koli_Inc == old_key) {
          // One listing of a component claims one line. A line that has taken the new key no
          // longer matches the old one, so a code listed twice goes on to the next line with that
          // code.
          lines[at]->Koli_Inc = new_key;
          break;
        }
  }

  bool CopiesExportPacking() const {
    const TUstBilgiler& source = Source();
    return source.FtIrSip == afSIrs && fat_.Prm.EFATIHRACAT && source.Tipi == ftIhracat &&
           source.Exporttype != ftIhrKayit && source.Exporttype != ftIhrKurFarki &&
           !fat_.Flagler.Has(fgIrsdenFata);
  }

  // Columns and selected values are two parallel lists in both statements, so a column added to
  // one needs its value at the same place in the other.
  void CopyExportPacking(int sequence, int new_key) {
    const TUstBilgiler& source = Source();
    const QString number = SQLQuotedStr(target_.FatIrs_No);
    const QString source_number = SQLQuotedStr(source.FatIrs_No);
    const QString source_match = " AND FATIRS_NO=" + source_number +
                                 " AND CARI_KOD=" + SQLQuotedStr(source.Cari.Kod) +
                                 " AND FTIRSIP=" + Quoted(KindLetter(source.FtIrSip));
    // The file record belongs to the document, not to a line, so it is written with the first line
    // only. The packing rows below follow line by line.
    if (sequence == 1)
      transfer_.Run(
          "INSERT INTO IHRDOSYAMAS "
          "(DOSYANO,CARI_KOD,CARI_KOD2,FATIRS_NO,FTIRSIP,TARIH,TIP,ODENDI,KAPALI,REF_DOSYANO,"
          "BELGE_TIP,ACIKLAMA,SUBE_KODU,KAYITYAPANKUL,KAYITTARIHI,DUZELTMEYAPANKUL,DUZELTMETARIHI,C_YEDEK1,"
          "C_YEDEK2,D_YEDEK1,D_YEDEK2,F_YEDEK1,F_YEDEK2,I_YEDEK1,I_YEDEK2,S_YEDEK1,S_YEDEK2) SELECT " +
          number + ",CARI_KOD,CARI_KOD2," + number +
          ",FTIRSIP,TARIH,TIP,ODENDI,KAPALI,REF_DOSYANO,BELGE_TIP,ACIKLAMA,SUBE_KODU,KAYITYAPANKUL,"
          "KAYITTARIHI,"
          "DUZELTMEYAPANKUL,DUZELTMETARIHI,C_YEDEK1,C_YEDEK2,D_YEDEK1,D_YEDEK2,F_YEDEK1,F_YEDEK2,I_YEDEK1,I_"
          "YEDEK2,"
          "S_YEDEK1,S_YEDEK2 FROM IHRDOSYAMAS WHERE DOSYANO=" +
          source_number + source_match);
    // The packing rows are found by the line's place in the list, counted from 1, which must agree
    // with SIRA in the source. The new line key goes into I_YEDEK1.
    transfer_.Run(
        "INSERT INTO "
        "CEKILIST(DOSYANO,CEKILISTNO,FATIRS_NO,FTIRSIP,CARI_KOD,IRSALIYENO,STOK_KODU,SIRA,GTIP,ADET,"
        "BRT_AGIRLIK,NET_AGIRLIK,PAKET_KODU,PAKET_NO,KONTEYNER_KODU,KONTEYNER_NO,PAKET_AGIRLIK,MIKTAR2,"
        "MUHURNO,"
        "SEVKNO,SUBE_KODU,KAYITYAPANKUL,KAYITTARIHI,DUZELTMEYAPANKUL,DUZELTMETARIHI,C_YEDEK1,C_YEDEK2,D_"
        "YEDEK1,"
        "D_YEDEK2,F_YEDEK1,F_YEDEK2,I_YEDEK1,I_YEDEK2,S_YEDEK1,S_YEDEK2,BRT_AGIRLIK2,NET_AGIRLIK2) SELECT " +
        number + "," + number + "," + number + ",FTIRSIP,CARI_KOD," + number +
        ",STOK_KODU,SIRA,GTIP,ADET,BRT_AGIRLIK,NET_AGIRLIK,PAKET_KODU,PAKET_NO,KONTEYNER_KODU,KONTEYNER_NO,"
        "PAKET_AGIRLIK,MIKTAR2,MUHURNO,SEVKNO,SUBE_KODU,KAYITYAPANKUL,KAYITTARIHI,DUZELTMEYAPANKUL,"
        "DUZELTMETARIHI,"
        "C_YEDEK1,C_YEDEK2,D_YEDEK1,D_YEDEK2,F_YEDEK1,F_YEDEK2," +
        SQLQuotedStr(QString::number(new_key)) +
        ",I_YEDEK2,S_YEDEK1,S_YEDEK2,BRT_AGIRLIK2,NET_AGIRLIK2 FROM CEKILIST WHERE DOSYANO=" + source_number +
        source_match + " AND SIRA=" + SQLQuotedStr(QString::number(sequence)));
  }

  // A copied row whose new key is still to be read, with what is written under it.
  struct PendingRow {
    TGnlKalem line;
    int sequence;
    // True for a parcel's head, whose key was read straight after its insert; CopyLines then does
    // not read it again.
    bool keyed;
  };

  // Inserts the row of a line. Unless `pending` is given, the new key is read at once and the rows that
  // belong to the line follow; otherwise the row waits there for its key, unless it is a parcel's head,
  // whose key its components take before they are inserted.
  void InsertRow(TXQuery& insert, TXQuery& work, const TGnlKalem& source_line, int index, bool receiving,
                 std::vector<PendingRow>* pending) {
    const int sequence = index + 1;
    const TAltFat source_kind = Source().FtIrSip;
    TXQuery& engine_query = fat_.Query();
    QString receiving_branch;
    if (receiving) {
      // Both queries need the branch: one inserts the line, the other belongs to the engine, which
      // is used for the rows under it.
      receiving_branch = "Sube_Kodu=" + QString::number(transfer_.second_target->Sube);
      insert.DefaultDBValues.append(receiving_branch);
      engine_query.DefaultDBValues.append(receiving_branch);
    }
    // The insert query may also have received the line's own branch, so its list is emptied. The
    // engine's query is shared, so only the entry added here is taken out. This also happens on an
    // early return or an exception.
    const ScopeExit clear([&] {
      insert.DefaultDBValues.clear();
      if (receiving) engine_query.DefaultDBValues.removeAll(receiving_branch);
    });
    insert.Append();
    insert.ClearInternalData();

    // The changes go into a copy, because the source line's old key is still needed to find a
    // parcel's components.
    TGnlKalem line = source_line;
    FillCommon(line, sequence);
    if (receiving)
      FillReceiving(line);
    else
      line.STra_FTIRSIP = KindLetter(target_.FtIrSip);
    if ((target_.FtIrSip == afSIrs || target_.FtIrSip == afSAIrs) && IsOrder(source_kind))
      line.Stra_IrsKont = sequence;
    StHarKalemOku(insert, line, fat_.Prm);
    // Here the line's own branch is stored rather than the header's. The default must be in place
    // before the post, and the guard removes it so that the next line does not inherit it.
    if ((IsOrder(target_.FtIrSip) && target_.Isletme_Kodu == -1) || target_.SipIrsFatFlag == u'P')
      insert.DefaultDBValues.append("Sube_Kodu=" + QString::number(line.Stra_SubeKodu));
    {
      // The copy reads the new line's key by its number, so the lines are not read again after each insert.
      const QScopedValueRollback appending(insert.isDataImporting, true);
      insert.Post();
    }

    // Koli_Inc is -1 on the head itself, while a component holds the key of its head there.
    const bool parcel_head = source_line.Koli_Inc == -1 && source_line.KoliStok;
    if (pending && !parcel_head) {
      pending->push_back({std::move(line), sequence, false});
      return;
    }
    // The order is fixed: the key is read first, then handed to the components, and only then are
    // the rows written that refer to it.
    line.IncKeyNo = TargetKey(work, sequence);
    if (parcel_head) ReattachComponents(work, index, source_line.IncKeyNo, line.IncKeyNo);
    if (pending)
      pending->push_back({std::move(line), sequence, true});
    else
      WriteKeyedRows(line, sequence, receiving);
  }

  // The line's detail row, export packing and user fields, under its new key.
  void WriteKeyedRows(TGnlKalem& line, int sequence, bool receiving) {
    // IncKeyNo must already hold the new key, as the rows written here are tied to the line
    // through it. The receiving row of a transfer gets no packing, so that it is not copied twice.
    InsertOrderedKalemDetay(fat_, line, false, true, DetailOf::kNewLine);
    if (!receiving && CopiesExportPacking()) CopyExportPacking(sequence, line.IncKeyNo);
    if (!line.KulTanimSahaJson.isEmpty()) fat_.Kalemler().InsertKulTanimSahalar(line);
  }

  // Inserts the lines and then what hangs on their keys. Exceptions derived from std::exception
  // end here as messages and false, and FaturaUstBilgiKopyala then returns without a commit.
  bool CopyLines() {
    // The key reader holds `work`, which ends with this copy.
    const ScopeExit forget_keys([&] { keys_.reset(); });
    try {
      TXQuery insert, work;
      transfer_.Prepare(insert);
      transfer_.Prepare(work);
      const QString lines_table = AltFatInfo(target_.FtIrSip).lines_table;
      insert.SetTable(lines_table, {"IncKeyNo"});
      const QString sql = KalemSorgusuOlustur(TargetLines());
      insert.SetSQL(sql);
      // The condition is whatever follows the first "Where" in the query, whose five letters are
      // skipped. The text made from TargetLines must therefore contain that word, and not earlier
      // in another role.
      insert.Open(lines_table, sql.mid(sql.indexOf("Where", 0, Qt::CaseInsensitive) + 5));
      const bool twice = IsTransfer(target_.FtIrSip) && transfer_.second_target;
      // Each line's order number is its own, so the new keys are read in one statement after the last
      // insert. A transfer's two rows of a line share the number: there each key is read after its insert.
      std::vector<PendingRow> pending;
      for (int index = 0; index < fat_.Kalemler().KalemAdedi(); ++index) {
        // Taken afresh in each round, since an earlier parcel head may have changed this line's
        // Koli_Inc. Both rows of a transfer start from this one copy, so the swap of warehouses in
        // the receiving row does not reach the sending one.
        const TGnlKalem source_line = *fat_.Kalemler().Kalem(index);
        InsertRow(insert, work, source_line, index, false, twice ? nullptr : &pending);
        if (twice) InsertRow(insert, work, source_line, index, true, nullptr);
      }
      if (!twice) {
        const std::map<int, std::vector<int>> keys = KeyReader(work).Keys();
        for (PendingRow& row : pending) {
          if (!row.keyed) row.line.IncKeyNo = TargetKey(work, keys, row.sequence);
          WriteKeyedRows(row.line, row.sequence, false);
        }
        // Kept for CopyLineNotes. It stays empty for a transfer with two sides and when the lines
        // part was not requested; the notes then read each key by its number.
        copied_keys_ = keys;
      }
      errors_->Ekle(htBilgi, GetMessageText(-97403));
      return true;
    } catch (const std::exception& error) {
      // A document whose lines are half copied must not stand: the whole copy fails.
      errors_->Ekle(htHata, ExceptionText(error));
      errors_->Ekle(htHata, GetMessageText(-97404));
      return false;
    }
  }

  void CopyLineNotes() {
    const TGnlKalemler& lines = fat_.Kalemler();
    const TUstBilgiler& source = Source();
    const QString letter = Quoted(KindLetter(target_.FtIrSip));
    // Without a backup of the first line there is nothing to match notes against line by line. The
    // note rows are then changed in place to carry the target's kind, number and account, and no
    // rows are added.
    if (lines.KalemAdedi() == 0 || !lines.YedekKalem(0)) {
      transfer_.Run("Update SSatirAc\nSet BgTip = " + letter + "\n, FatNo = " +
                    SQLQuotedStr(target_.FatIrs_No) + "\n, CKod = " + SQLQuotedStr(target_.Cari.Kod) +
                    "\nWhere Sube_Kodu = " + QString::number(target_.Sube) + "\nAnd CKod = " +
                    SQLQuotedStr(source.Cari.Kod) + "\nAnd FatNo = " + SQLQuotedStr(source.FatIrs_No) +
                    "\nAnd BgTip = " + Quoted(KindLetter(source.FtIrSip)));
      return;
    }
    TXQuery notes, target_notes, work;
    const ScopeExit forget_keys([&] { keys_.reset(); });
    for (TXQuery* query : {&notes, &target_notes, &work}) transfer_.Prepare(*query);
    notes.SetTable("SSatirAc", {"Sube_Kodu", "BgTip", "FatNo", "CKod", "SiraNo"});
    // The notes are loaded for the whole account and not for one document, because each backup
    // line names the document that its note belongs to.
    notes.SetSQL("Select * From SSatirAc\nWhere Sube_Kodu = " + QString::number(target_.Sube) +
                 "\nAnd CKod = " + SQLQuotedStr(source.Cari.Kod));
    notes.Open();
    target_notes.SetTable("SSatirAc", {"IncKeyNo", "BgTip"});
    target_notes.SetSQL("Select * From SSatirAc\nWhere Sube_Kodu = " + QString::number(target_.Sube) +
                        "\nAnd CKod = " + SQLQuotedStr(target_.Cari.Kod) +
                        "\nAnd FatNo = " + SQLQuotedStr(target_.FatIrs_No) + "\nAnd BgTip = " + letter);
    target_notes.Open();
    for (int index = 0; index < lines.KalemAdedi(); ++index) {
      const TGnlKalem* line = lines.YedekKalem(index);
      if (!line) continue;
      // The values must stand in the order of the key columns given to SetTable. The account is
      // taken from the line's STra_ACIK. A line without a note is passed over.
      if (!notes.FindKey({target_.Sube, QString(line->STra_FTIRSIP), QString(line->STra_FATIRSNO),
                          QString(line->STra_ACIK), line->Sira}))
        continue;
      const int key = copied_keys_ ? TargetKey(work, *copied_keys_, index + 1) : TargetKey(work, index + 1);
      // A note whose line did not reach the copy has nothing to belong to.
      if (key < 0) continue;
      target_notes.Append();
      // The source's values go in first and the target's identity is written over them; the other
      // way round, the note would keep pointing to the old document.
      for (int at = 0; at < notes.FieldCount(); ++at)
        if (const TField& field = *notes.Fields()[at]; !field.IsNull())
          target_notes[field.FieldName()] = field.Value();
      target_notes["BgTip"] = QString(KindLetter(target_.FtIrSip));
      target_notes["FatNo"] = QString(target_.FatIrs_No);
      target_notes["CKod"] = QString(target_.Cari.Kod);
      // The note is found by the backup line's Sira but stored by its place in the list: a line
      // with Sira 5 at index 1 gets note number 2.
      target_notes["SiraNo"] = index + 1;
      target_notes["IncKeyNo"] = key;
      target_notes.Post();
    }
  }

  DocumentTransfer& transfer_;
  TGnlFat& fat_;
  TUstBilgiler& target_;
  THataForm* errors_;
  std::optional<LineKeyReader> keys_;
  // The keys of the lines that the copy has written, by order number, once all are written.
  std::optional<std::map<int, std::vector<int>>> copied_keys_;
  // Used only for comparing addresses in KeyReader; it does not own the query.
  const TXQuery* keys_query_ = nullptr;
  QStringList keys_defaults_;
};

}  // namespace

const TUstBilgiler& DocumentTransfer::Source() const { return fat.Ust; }

// Letter, number and account are joined without a separator. Attachments are found by exactly this
// text, so both document keys must be built the same way.
QString DocumentTransfer::SourceDocumentKey() const {
  const TUstBilgiler& source = Source();
  return KindLetter(source.FtIrSip) + source.FatIrs_No + source.Cari.Kod;
}

QString DocumentTransfer::TargetDocumentKey() const {
  return KindLetter(target.FtIrSip) + target.FatIrs_No + target.Cari.Kod;
}

int DocumentTransfer::TargetAttachmentType() const {
  if (IsOrder(target.FtIrSip)) return 12;
  if (IsRequestOrOffer(target.FtIrSip)) return 13;
  return 11;
}

QString DocumentTransfer::SourceReferenceKey() const { return BelgeEntegrefkey(Source()); }

QString DocumentTransfer::TargetReferenceKey() const {
  const TUstBilgiler& source = Source();
  QString key = SourceReferenceKey();
  // Number and account are replaced as one piece: A01 with C9 becomes B07 with C4 wherever "A01C9"
  // stands in the key. If the two do not stand side by side there, the key stays as it was.
  key.replace(source.FatIrs_No + source.Cari.Kod, target.FatIrs_No + target.Cari.Kod);
  return key.left(kReferenceKeyLength);
}

// The copy's own queries pass through here, which is how an exemption decided in
// FaturaUstBilgiKopyala reaches their right checks.
void DocumentTransfer::Prepare(TXQuery& query) const { query.RightChecking = rights; }

void DocumentTransfer::Run(const QString& sql) const {
  TXQuery query;
  Prepare(query);
  try {
    query.Execute(sql);
  } catch (const Exception&) {
    // The message is taken while the failed query still exists. Throwing on keeps the remaining
    // parts from running and the transaction from being committed.
    errors->EkleOK(false, query);
    throw;
  }
}

bool FaturaUstBilgiKopyala(THataForm* errors, TFaturaDocNumber* controller, TGnlFat& fat,
                           TUstBilgiler& target, TGnlFatEk* target_extra, bool /*own_transaction*/, int parts,
                           CopyMode mode, TUstBilgiler* second_target) {
  // The members are filled by position, so this list must keep the order in which DocumentTransfer
  // declares them.
  DocumentTransfer transfer{errors, controller, fat, target, target_extra, parts, second_target};
  const TAltFat source = fat.Ust.FtIrSip;
  // Rights are settled before the transaction opens, so a refusal has nothing to undo. A plain
  // copy asks for the right to add and other modes for the right to correct, on the target's date.
  // Exempt conversions skip this and turn off right checking in the copy's queries.
  if (!ExemptFromRights(source, target.FtIrSip)) {
    const int operation = mode == kCopy ? biKayit : biDuzeltme;
    if (!KullaniciIslemLogu(kCurrentModule, kCurrentModule, operation, target.Tarih, errors)) return false;
  } else {
    transfer.rights = false;
  }
  // One transaction, or a part of the caller's: a copy that fails half way leaves nothing behind, and the
  // caller's own commit then fails too.
  std::optional<Transaction> transaction;
  try {
    transaction.emplace(fat.Query());
  } catch (const Exception&) {
    return false;
  }
  const bool done = mode == kCopy ? DocumentCopy(transfer).Run() : RewriteStoredDocument(transfer);
  // Leaving without the commit is what discards the rows already written. An exception from the
  // header, due dates or notes skips the commit in the same way but goes on to the caller, who
  // must expect it besides false.
  if (!done) return false;
  transaction->Commit();
  return true;
}
