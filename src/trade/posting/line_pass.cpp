#include <QScopedValueRollback>
#include <set>

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "trade/engine/document.h"
#include "trade/library/document_kinds.h"
#include "trade/library/line_query.h"
#include "trade/lines/document_lines.h"
#include "trade/lines/line_rows.h"
#include "trade/posting/configured_products.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/posting_pass.h"
#include "trade/totals/detail_rows.h"

// The line rows of a pass: each line is checked against the stock's locks, completed from the header and
// inserted, rewritten or deleted in the line table of its kind, followed by its note and detail rows.

namespace {

constexpr int kTradeModule = 1;
constexpr int kLocked = 983;
constexpr int kVariantLocked = 4961;
constexpr int kStockCaption = 500;
constexpr int kVariantCaption = 2554;
constexpr int kStoredRowMissing = 1477;
constexpr int kDeletedRowMissing = 1687;
constexpr int kNoRowKey = 1742;
constexpr int kBulkRowMissing = 2550;
constexpr int kParcelHead = -1;

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
bool Locked(QChar letter) { return letter == u'E'; }

// The stock's own lock for the documents of the kind.
bool StockLocked(const TGnlKalem& line, TAltFat kind) {
  if (line.CariStokKilit) return true;
  switch (kind) {
    case afSFat:
    case afSIrs:
      return Locked(line.SatisKilit);
    case afSSip:
      return Locked(line.MusteriSipKilit);
    case afASip:
      return Locked(line.SaticiSipKilit);
    case afAFat:
    case afAIrs:
      return Locked(line.SatinAlmaKilit);
    case afAlTalep:
    case afAlTeklif:
      return Locked(line.AlisTalTekKilit);
    case afSatTalep:
    case afSatTeklif:
      return Locked(line.SatisTalTekKilit);
    default:
      return false;
  }
}

bool VariantLocked(const TGnlKalem& line, TAltFat kind) {
  if (Locked(line.YapKodKilit)) return true;
  switch (kind) {
    case afSFat:
    case afSIrs:
      return Locked(line.YapKodSatisKilit);
    case afSSip:
      return Locked(line.YapKodMusSipKilit);
    case afASip:
      return Locked(line.YapKodSatSipKilit);
    case afAFat:
    case afAIrs:
      return Locked(line.YapKodSatinAlmaKilit);
    default:
      return false;
  }
}

QString SequenceOf(TAltFat kind) {
  if (kind == afASip || kind == afSSip) return "SIPATRA_SEQ";
  if (kind >= afAlTalep && kind <= afSatTeklif) return "TBLTEKLIFTRA_SEQ";
  if (kind >= afSProforma && kind <= afAKProforma) return "PROFORMATRA_SEQ";
  return "STHAR_SEQ";
}

// The kinds whose lines keep notes.
bool KeepsNotes(TAltFat kind) {
  return kind <= afAIrs || kind == afASip || kind == afSSip || (kind >= afAlTalep && kind <= afSatTeklif) ||
         kind >= afSProforma;
}

[[noreturn]] void Refuse(TGnlFat& fat, const QString& text) {
  fat.FHata->Ekle(htHata, text);
  throw Exception(text);
}

class LinePass {
 public:
  explicit LinePass(PostingPass& pass) : pass_(pass), fat_(pass.fat), lines_(fat_.Kalemler()) {}

  void Run() {
    OpenLineTable();
    const ScopeExit reset([this] { ResetLineTable(); });
    if (fat_.Flagler.Has(fgDuzeltme) && fat_.Flagler.Has(fgTopluFat)) {
      bulk_ = std::make_unique<TXQuery>();
      bulk_->SetTable("STHAR", {"INCKEYNO"});
    }
    if (KeepsNotes(pass_.work.FtIrSip) && fat_.Prm.c_yedek3 == u'E') {
      DeleteSatirAc(fat_, pass_.work);
      fat_.FQuery3->SetTable("SSATIRAC", {"Sube_Kodu", "BgTip", "FatNo", "CKod", "SiraNo"});
      fat_.FQuery3->SetSQL("Select * FROM SSATIRAC Where 1=2");
      fat_.FQuery3->Open();
    }
    if (pass_.update_mode && !bulk_ && pass_.pass == 0) DeleteStoredDetails();
    for (int index = 0; index < lines_.KalemAdedi(); ++index) WriteLine(index);
  }

 private:
  void OpenLineTable() {
    TXQuery& query = *fat_.FQuery;
    const TAltFatInfo& info = AltFatInfo(pass_.work.FtIrSip);
    query.Close();
    query.SetIsItWorkPlace(true);
    query.SetTable(info.lines_table, {"IncKeyNo"});
    query.ExtraFields = "OTVFIYAT";
    const bool all_branches = pass_.work.SipIrsFatFlag == u'P' || SubeFiltresizMi(pass_.work);
    query.SetSQL(
        "Select * From " + QString(info.lines_table) +
        KalemSorgusuOlustur({.kind = pass_.work.FtIrSip,
                             .direction = pass_.direction,
                             .customer = pass_.work.Cari.Kod,
                             .number = pass_.work.FatIrs_No,
                             .branch = all_branches ? std::nullopt : std::optional<int>(pass_.branch),
                             .where_only = true,
                             .base_table = true}));
    query.Open();
  }

  void ResetLineTable() {
    TXQuery& query = *fat_.FQuery;
    query.Close();
    query.GetLastRecordId = false;
    query.SequenceName.clear();
    query.ExtraFields.clear();
    query.SetMasterFields({});
    query.TableName.clear();
    query.DefaultDBValues.clear();
    query.SetIsItWorkPlace(false);
    fat_.FQuery3->Close();
    fat_.FQuery3->SetMasterFields({});
    fat_.FQuery3->TableName.clear();
  }

  void WriteLine(int index) {
    TGnlKalem& loaded = *lines_.Kalem(index);
    TGnlKalem& line = *lines_.YedekKalem(index);
    // Both locks are the document's kind's, also in a second pass that writes the counterpart.
    const TAltFat kind = fat_.Ust.FtIrSip;
    if (StockLocked(line, kind)) Refuse(fat_, Text(kLocked) + " Stok Kodu:" + QString(line.STra_KOD));
    if (GV().EsnekYapVarMi && !QString(line.Yapkod).trimmed().isEmpty() && VariantLocked(line, kind))
      Refuse(fat_, Text(kVariantLocked) + " " + Text(kStockCaption) + ":" + QString(line.STra_KOD) + " " +
                       Text(kVariantCaption) + ":" + QString(line.Yapkod));
    fat_.KalemiHazirla(line, fat_.Ust, pass_.work, pass_.pass == 1);

    if (bulk_) return CorrectBulkLine(line);
    if (!pass_.update_mode || loaded.KalemFlag.Has(kfWebInsert) || loaded.KalemFlag.Has(kfYeniKalem))
      return InsertLine(index, loaded, line);
    UpdateLine(loaded, line);
  }

  void CorrectBulkLine(TGnlKalem& line) {
    bulk_->SetSQL("SELECT * FROM STHAR WHERE INCKEYNO = " + QString::number(line.IncKeyNo));
    bulk_->Open();
    if (bulk_->Eof()) throw Exception(Text(kBulkRowMissing));
    bulk_->Edit();
    StHarKalemOku(*bulk_, line, fat_.Prm);
    bulk_->Post();
    WriteNotesAndDetail(line, true);
  }

  void InsertLine(int index, TGnlKalem& loaded, TGnlKalem& line) {
    TXQuery& query = *fat_.FQuery;
    query.Insert();
    query.ClearInternalData();
    StHarKalemOku(query, line, fat_.Prm);
    fat_.Flagler += fgInckeynoAl;
    query.GetLastRecordId = true;
    query.SequenceName = SequenceOf(pass_.work.FtIrSip);

    const QStringList defaults = query.DefaultDBValues;
    const QString own_branch = "Sube_Kodu=" + QString::number(fat_.SubeKodu());
    const bool line_branch = GV().MerkezMi ||
                             ((pass_.work.FtIrSip == afASip || pass_.work.FtIrSip == afSSip) &&
                              fat_.Flagler.Has(fgKavOpen) && pass_.work.SipIrsFatFlag == u'P') ||
                             SubeFiltresizMi(pass_.work);
    if (line_branch)
      query.DefaultDBValues.append("Sube_Kodu=" + QString::number(line.Stra_SubeKodu));
    else if (query.DefaultDBValues.isEmpty() && GV().Kavrel_Sube() != fat_.SubeKodu())
      query.DefaultDBValues.append(own_branch);
    const int old_key = line.IncKeyNo;
    {
      // The run reads nothing back from the lines it inserts, so the dataset is not opened again after each.
      const QScopedValueRollback appending(query.isDataImporting, true);
      query.Post();
    }
    if (line_branch)
      query.DefaultDBValues = defaults;
    else if (query.DefaultDBValues == QStringList{own_branch} && GV().Kavrel_Sube() != fat_.SubeKodu())
      query.DefaultDBValues.clear();

    const int key = query.LastRecordId;
    if (pass_.pass == 1 && (fat_.Ust.FtIrSip == afDepo || fat_.Ust.FtIrSip == afLokalDepo))
      loaded.IncKeyNo2 = key;
    else
      loaded.IncKeyNo = key;
    TGnlKalem copy = line;
    copy.IncKeyNo = key;
    if (BelgedeKonfigurasyonVarmi(pass_.work.FtIrSip) || fat_.Flagler.Has(fgKolonBaziTrigger))
      copy.IncKeyNo = fat_.IncKeyNoAl(*fat_.FQuery2, pass_.work.FtIrSip, pass_.work.FatIrs_No,
                                      pass_.work.Cari.Kod, pass_.work.Yedek, line.Sira);
    // The key that the insert has just given can be named by no detail row yet; a key read back by the
    // line's number may be an older row's.
    const DetailOf detail = copy.IncKeyNo == key ? DetailOf::kNewLine : DetailOf::kStoredLine;
    if (fat_.KarmaKoli() && line.Koli_Inc == kParcelHead)
      RenewParcelKeys(index, old_key,
                      fat_.IncKeyNoAl(*fat_.FQuery2, pass_.work.FtIrSip, pass_.work.FatIrs_No,
                                      pass_.work.Cari.Kod, pass_.work.Yedek, line.Sira));
    WriteNotesAndDetail(copy, true, detail);
    query.GetLastRecordId = false;
    query.SequenceName.clear();
    if (loaded.IncKeyNo < 1) Refuse(fat_, QString(line.STra_KOD) + " " + Text(kNoRowKey));
  }

  void UpdateLine(const TGnlKalem& loaded, TGnlKalem& line) {
    TGnlKalem stored = loaded;
    TGnlKalem edited = line;
    if (pass_.pass == 1) stored.Stra_SubeKodu = edited.Stra_SubeKodu = pass_.branch;
    const bool changed = loaded.KalemFlag.Has(kfSirali) || loaded.KalemFlag.Has(kfGuncelle) ||
                         !lines_.KalemlerEsitmi(stored, edited, pass_.pass == 1 && !Session().WorkPlaceVarMi);
    TXQuery& query = *fat_.FQuery;
    const int key = pass_.pass == 1 ? line.IncKeyNo2 : line.IncKeyNo;
    if (changed && loaded.KalemFlag.Has(kfWebDelete)) {
      if (!FindStoredRow(key)) {
        fat_.FHata->Ekle(htHata, Text(kDeletedRowMissing));
        return;
      }
      try {
        query.Delete();
      } catch (const Exception&) {
        fat_.FHata->EkleOK(false, query);
        throw;
      }
      return;
    }
    if (changed) {
      if (!FindStoredRow(key)) Refuse(fat_, Text(kStoredRowMissing));
      query.Edit();
      StHarKalemOku(query, edited, fat_.Prm);
      {
        // The next line is found by its key, so the lines are not read again after each rewrite.
        const QScopedValueRollback rewriting(query.isDataImporting, true);
        query.Post();
      }
      edited.IncKeyNo = query.FieldByName("INCKEYNO").AsInteger();
    }
    if (!loaded.KalemFlag.Has(kfWebDelete)) WriteNotesAndDetail(edited, !fat_.Flagler.Has(fgDuzeltme));
  }

  // Goes to the stored row with the key. The line table opens on the document's rows in the order of their
  // keys, and the lines mostly stand in that order: the row sought is then the current one or one after it,
  // which the opening read has fetched already. Otherwise, and from then on, the row is read by its key.
  // Rows that a column trigger may change are always read afresh.
  bool FindStoredRow(int key) {
    TXQuery& query = *fat_.FQuery;
    if (in_key_order_ && !fat_.Flagler.Has(fgKolonBaziTrigger) && query.Active()) {
      if (!key_field_) key_field_ = &query.FieldByName("INCKEYNO");
      // The keys rise from row to row; a step that does not rise has not moved.
      for (int current = key_field_->AsInteger(); !query.Eof() && query.State() != dsInsert;) {
        if (current == key) return true;
        if (current > key) break;
        query.Next();
        const int next = key_field_->AsInteger();
        if (next <= current) break;
        current = next;
      }
    }
    in_key_order_ = false;
    return query.FindKey({key});
  }

  // Every stored line that stays has its detail row written again, the old one deleted first: the old rows
  // of all those lines go in one statement before the first line is written. Only the lines' own new rows
  // are written after it, each under its own key.
  void DeleteStoredDetails() {
    std::vector<int> keys;
    for (int index = 0; index < lines_.KalemAdedi(); ++index) {
      const TKalemFlgSet& flags = lines_.Kalem(index)->KalemFlag;
      const int key = lines_.YedekKalem(index)->IncKeyNo;
      if (key < 1 || flags.Has(kfWebInsert) || flags.Has(kfYeniKalem) || flags.Has(kfWebDelete)) continue;
      keys.push_back(key);
    }
    if (keys.size() < 2) return;
    details_type_ = KindTabloTipi(pass_.work.FtIrSip);
    stored_details_found_ = DeleteKalemDetaylari(fat_, details_type_, keys) > 0;
    deleted_details_.insert(keys.begin(), keys.end());
  }

  void WriteNotesAndDetail(TGnlKalem& line, bool init_detail, DetailOf detail = DetailOf::kStoredLine) {
    // A key whose old row is gone is used once: a second line of the same key deletes the first one's row.
    if (detail == DetailOf::kStoredLine && KalemTabloTipi(line) == details_type_ &&
        deleted_details_.erase(line.IncKeyNo) > 0)
      detail = stored_details_found_ ? DetailOf::kDeleted : DetailOf::kNoneStored;
    InsertOrderedKalemDetay(fat_, line, pass_.update_mode, init_detail, detail);
    if (KeepsNotes(pass_.work.FtIrSip) && fat_.Prm.c_yedek3 == u'E') InsertOrderedSatirAc(fat_, line);
  }

  // Members of a parcel follow their head's new key, so that none points to a row that is gone. A failure
  // here ends the run: a stale head would corrupt the parcel.
  void RenewParcelKeys(int head_index, int old_key, int new_key) {
    if (new_key < 1) Refuse(fat_, Text(kNoRowKey));
    TKalemListesi& backups = lines_.YedKlmList();
    TKalemListesi& live = lines_.KlmList();
    const bool in_memory = fat_.Flagler.Has(fgInMemory);
    const int first = in_memory ? head_index + 1 : 0;
    for (int at = first; at < std::ssize(backups); ++at) {
      TGnlKalem& member = *backups[at];
      if (in_memory && (member.Koli_Inc == kParcelHead || member.Koli_Inc == 0)) break;
      if (at == head_index || member.Koli_Inc != old_key) continue;
      member.Koli_Inc = new_key;
      live[at]->Koli_Inc = new_key;
    }
  }

  PostingPass& pass_;
  TGnlFat& fat_;
  TGnlKalemler& lines_;
  std::unique_ptr<TXQuery> bulk_;
  // Whether the line table still stands where stepping forward finds the next line's row.
  bool in_key_order_ = true;
  TField* key_field_ = nullptr;
  // The keys of the lines whose old detail rows of this table type are deleted and not yet written again.
  int details_type_ = 0;
  std::set<int> deleted_details_;
  // Whether that statement found any row to delete.
  bool stored_details_found_ = false;
};

}  // namespace

void PostingPass::WriteLines() { LinePass(*this).Run(); }
