/*
 * Deletes and writes the rows that belong to a trade document beside its header and lines, and
 * queues its links to source documents. A line's detail row goes straight to the table through
 * FQuery4, or waits in HeldDetails until WriteHeldKalemDetaylari drains it; readers and deleters
 * look there too. The e-waybill, market fee and user-field writers borrow the shared FQuery and
 * hand it back closed and without a table name. FQuery3, which takes the line notes, has to be
 * open on its table before the first append. Writers report a database error and raise it again,
 * while the link writer and the serial approval answer false.
 */
#include "trade/totals/detail_rows.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopedValueRollback>

#include "controls/dialogs/error_list.h"
#include "controls/grids/query_json.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "trade/engine/document.h"
#include "trade/engine/header_rows.h"
#include "trade/library/document_kinds.h"
#include "trade/library/document_links.h"
#include "trade/library/edocument_checks.h"
#include "trade/lines/line_rows.h"
#include "trade/posting/document_predicates.h"

namespace {

// Each success number has its failure number beside it; Delete takes both and Report picks one by
// the outcome.
constexpr int kRowsDeleted = 1489;
constexpr int kRowsNotDeleted = 1490;
constexpr int kExtrasDeleted = 4775;
constexpr int kExtrasNotDeleted = 4776;

// Already quoted, so it belongs in SQL text; dataset fields take the bare KindLetter instead.
QString Letter(const TUstBilgiler& header) { return SQLQuotedStr(QString(KindLetter(header.FtIrSip))); }

// An engine branch of -1 means that none is set and the header's counts: -1 with header branch 3
// gives 3. Zero is a real value here, so 0 with header branch 3 gives 0.
int Branch(const TGnlFat& engine) { return engine.SubeKodu() == -1 ? engine.Ust.Sube : engine.SubeKodu(); }

// Without a message list nothing is reported, so callers need not test FHata first. A failure that
// comes with a dataset hands it over together with the text; one without gives the text alone.
void Report(TGnlFat& engine, bool ok, const TXQuery* query, int ok_text, int failure_text) {
  if (!engine.FHata) return;
  if (ok)
    engine.FHata->EkleOK(true, GetModulMessageText(ok_text, 1), {});
  else if (query)
    engine.FHata->EkleOK(false, *query, {}, GetModulMessageText(failure_text, 1));
  else
    engine.FHata->EkleOK(false, {}, GetModulMessageText(failure_text, 1));
}

// Runs a deleting statement on a dataset of its own, and tells the message list how it went: a failure at
// once, a success that deleted rows unless the caller reports it later.
qint64 Delete(TGnlFat& engine, const QString& sql, int ok_text, int failure_text, bool detail_log = false,
              bool report_success = true) {
  // A local dataset lets a writer delete old rows while the engine's shared dataset is already
  // open for its append, as InsertEIrsaliyeEkBilgiler does.
  TXQuery query;
  if (detail_log) SetDetailLog(query);
  try {
    query.Execute(sql);
  } catch (const Exception&) {
    // The list has to take the error here, while the dataset still exists; raising it again
    // destroys the local query.
    Report(engine, false, &query, ok_text, failure_text);
    throw;
  }
  // Deleting nothing is no error and gives no message, so a document without such rows stays
  // silent.
  if (report_success && query.RowsAffected() > 0) Report(engine, true, nullptr, ok_text, failure_text);
  return query.RowsAffected();
}

// Posts a writer's row; its error goes to the list and on.
void Post(TGnlFat& engine, TXQuery& query) {
  try {
    query.Post();
  } catch (const Exception&) {
    if (engine.FHata) engine.FHata->EkleOK(false, query);
    throw;
  }
}

// The condition 1=2 matches no row but still brings the columns, which is what an append needs.
// The table name and keys are set before opening.
void OpenEmpty(TXQuery& query, const QString& table, const QStringList& keys) {
  query.Close();
  query.SetSQL("Select * FROM " + table + " Where 1=2");
  query.SetTable(table, keys);
  query.Open();
}

// Returns a shared dataset without result, statement or table name, so that its next user does not
// inherit this table.
void ClearTable(TXQuery& query) {
  query.Close();
  query.SetSQL({});
  query.TableName.clear();
}

// The delete and the insert both ask this, so a document that may not write the row does not
// delete one either.
bool EIrsaliyeRowApplies(const TGnlFat& engine) {
  const TAltFat kind = engine.Ust.FtIrSip;
  return engine.Prm.EIRSALIYE && engine.Ust.EBelgeKont == 1 &&
         (kind == afSIrs || kind == afDepo || kind == afLokalDepo || kind == afAmbarC);
}

// Shared by the delete and the insert of the market fees, for the same reason as the e-waybill
// test above.
bool HalRowApplies(const TGnlFat& engine) {
  return engine.Prm.HALFATURASI && engine.Ust.HalFaturasi == ftHalKomisyon &&
         (engine.Ust.FtIrSip == afSFat || engine.Ust.FtIrSip == afAFat);
}

bool SiparisMi(TAltFat kind) { return kind == afASip || kind == afSSip; }

// The key of an order's user-defined fields, always the document's own.
QString UserFieldsSql(const TGnlFat& engine, const TUstBilgiler& header) {
  // The writer and the reader both take their statement from here, so an order is looked up by the
  // same four columns under which it was written.
  return "SELECT * FROM TBLSIPAMASSAHAEK WHERE SUBE_KODU=" + QString::number(Branch(engine)) +
         "\nAND FTIRSIP=" + Letter(header) + "\nAND FATIRS_NO=" + SQLQuotedStr(header.FatIrs_No) +
         "\nAND CARI_KODU=" + SQLQuotedStr(header.Cari.Kod);
}

// The dataset that writes the detail rows, open on the table.
void PrepareDetailRows(TGnlFat& engine) {
  // The opening is paid for once: a table name already set is taken to mean that FQuery4 is open
  // on the detail table, and later lines append to it directly.
  TXQuery& query = *engine.FQuery4;
  if (query.TableName.isEmpty()) OpenEmpty(query, "KALEMDETAY", {"SUBE_KODU", "TABLOTIPI", "REFINCKEYNO"});
  SetDetailLog(query);
}

// PrepareDetailRows has to run before this. The importing flag is raised just for the post and
// gets its earlier value back even when the post throws.
void WriteDetailRow(TGnlFat& engine, const TGnlKalem& line) {
  TXQuery& query = *engine.FQuery4;
  query.Append();
  KalemDetayParametreAta(query, line);
  // Nothing is read back from the detail rows, so the dataset is not opened again after each.
  const QScopedValueRollback appending(query.isDataImporting, true);
  Post(engine, query);
}

}  // namespace

// Each waiting link is seven texts joined with "|#|": source number and letter, this document's number and
// letter, its account, its date and an unset date.
void BelgeBaglantisiListeyeEkle(TGnlFat& engine, const QString& source_number, QChar source_letter) {
  // The list comes into being with the first link, so a null list means that the document has
  // none.
  if (!engine.FBelgeBagList) engine.FBelgeBagList = std::make_unique<QStringList>();
  const TUstBilgiler& header = engine.Ust;
  // Every line of a document asks with the same two dates; they are written again only when they or the
  // user's date format change.
  struct Written {
    // The unset date is itself 0, equal to the starting date below, so it is the -1 that makes the
    // first call format it.
    int settings = -1;
    TDateTime date = 0;
    QString text;
  };
  // One pair for each thread, so the cached texts need no lock.
  thread_local Written document_date, unset_date;
  const auto written = [](Written& known, TDateTime date) -> const QString& {
    if (known.settings != FormatSettingsVersion() || known.date != date)
      known = {FormatSettingsVersion(), date, DateToStr(date)};
    return known.text;
  };
  constexpr QLatin1StringView kSeparator("|#|");
  const QString& date = written(document_date, header.Tarih);
  const QString& unset = written(unset_date, 0);
  const QString number = header.FatIrs_No, account = header.Cari.Kod;
  QString entry;
  // The 20 covers the rest of the entry: six separators of three characters and two kind letters.
  entry.reserve(source_number.size() + number.size() + account.size() + date.size() + unset.size() + 20);
  entry.append(source_number).append(kSeparator).append(source_letter).append(kSeparator).append(number);
  entry.append(kSeparator).append(KindLetter(header.FtIrSip)).append(kSeparator).append(account);
  entry.append(kSeparator).append(date).append(kSeparator).append(unset);
  QStringList& list = *engine.FBelgeBagList;
  // The list is kept sorted, which lets a binary search find both the place and a duplicate: ten
  // lines from one waybill leave a single entry. Anything that added to the list out of order
  // would break the search.
  const auto place = std::lower_bound(list.begin(), list.end(), entry);
  if (place == list.end() || *place != entry) list.insert(place, entry);
}

// Stops at the first link that fails: those before it are written, those after it are not tried.
// The queue itself is left as it was.
bool BelgeBaglantilariniYaz(TGnlFat& engine) {
  if (!engine.FBelgeBagList) return true;
  for (const QString& entry : *engine.FBelgeBagList) {
    const QStringList parts = entry.split("|#|");
    // An empty text still counts as a part, so a link without an account has seven; an entry with
    // fewer is passed over in silence.
    if (parts.size() < 7) continue;
    // A text that does not parse as a date becomes 0, the value that stands for an unset date.
    const auto date = [](const QString& text) { return TryStrToDate(text).value_or(0); };
    try {
      // Parts 0 and 1 name the source, 2 and 3 this document, and both sides take the account in
      // part 4. The source gets the unset date of part 6, since just its number and letter were
      // known when the link was queued.
      BelgeBaglantisiEkle(
          {.BelgeNo = parts[0], .CariKodu = parts[4], .BelgeTipi = parts[1], .Tarih = date(parts[6])},
          {.BelgeNo = parts[2], .CariKodu = parts[4], .BelgeTipi = parts[3], .Tarih = date(parts[5])});
    } catch (const Exception& failure) {
      if (engine.FHata) engine.FHata->Ekle(htAciklama, failure.Message());
      WriteInternalLog("BelgeBaglantilariniYaz", failure.Message(), {entry});
      return false;
    }
  }
  return true;
}

void DeleteSatirAc(TGnlFat& engine, const TUstBilgiler& header) {
  QString sql = "Delete From TBLSSATIRAC Where BGTip = " + Letter(header) +
                " And FatNo = " + SQLQuotedStr(header.FatIrs_No) +
                " And CKod = " + SQLQuotedStr(header.Cari.Kod);
  // The branch narrows the delete unless the header is one that works without a branch filter. It
  // is the given header's branch, not the engine's.
  if (!SubeFiltresizMi(header)) sql += " And Sube_Kodu = " + QString::number(header.Sube);
  Delete(engine, sql, kRowsDeleted, kRowsNotDeleted, true);
  // Set whether or not a row went, but not when the delete throws.
  engine.Flagler.Include(fgInckeynoAl);
}

void InsertOrderedSatirAc(TGnlFat& engine, const TGnlKalem& line) {
  if (GetSiparisMerkez(engine.Yeni(), engine.Ust)) return;
  // Nothing here opens FQuery3: the caller must have it open on the line note table before the
  // first line.
  TXQuery& query = *engine.FQuery3;
  SetDetailLog(query);
  try {
    query.Append();
    SatirAcParametreAta(query, line);
    // Assigned after the line's own values, so the document's branch wins over whatever
    // SatirAcParametreAta put there.
    query["SUBE_KODU"] = Branch(engine);
    query.Post();
  } catch (const Exception&) {
    if (engine.FHata) engine.FHata->EkleOK(false, query);
    throw;
  }
}

// Looks among the held rows first. Forgetting one reports a deleted row without touching the
// database; otherwise the table is asked, and the message comes only if a row went.
void DeleteKalemDetay(TGnlFat& engine, const TGnlKalem& line) {
  const int table_type = KalemTabloTipi(line);
  if (engine.HeldDetails.erase({table_type, line.IncKeyNo}) > 0)
    Report(engine, true, nullptr, kRowsDeleted, kRowsNotDeleted);
  else
    Delete(engine,
           "Delete From TBLKALEMDETAY Where TabloTipi = " + QString::number(table_type) +
               " And RefIncKeyNo = " + QString::number(line.IncKeyNo),
           kRowsDeleted, kRowsNotDeleted, true);
  engine.Flagler.Include(fgInckeynoAl);
}

// The returned count covers rows deleted from the table; held rows that were merely forgotten are
// not in it.
qint64 DeleteKalemDetaylari(TGnlFat& engine, int table_type, const std::vector<int>& all_keys) {
  // A held row is not in the table: forgetting it is its delete.
  std::vector<int> keys;
  keys.reserve(all_keys.size());
  for (const int key : all_keys)
    if (engine.HeldDetails.empty() || engine.HeldDetails.erase({table_type, key}) == 0) keys.push_back(key);
  // So many keys a statement that a long document's statements stay short.
  constexpr size_t kKeysAStatement = 500;
  qint64 deleted = 0;
  // With 1200 keys left this runs three statements, of 500, 500 and 200 keys. With none left it
  // runs nothing, which also avoids an empty In list.
  for (size_t first = 0; first < keys.size(); first += kKeysAStatement) {
    QString sql = "Delete From TBLKALEMDETAY Where TabloTipi = " + QString::number(table_type) +
                  " And RefIncKeyNo In (";
    const size_t end = std::min(keys.size(), first + kKeysAStatement);
    for (size_t at = first; at < end; ++at) {
      if (at > first) sql += u',';
      sql += QString::number(keys[at]);
    }
    sql += u')';
    // Success is kept quiet because each line reports its own row later; a failure is still
    // reported at once and ends the loop by its exception.
    deleted += Delete(engine, sql, kRowsDeleted, kRowsNotDeleted, true, false);
  }
  return deleted;
}

// Copies the line's foreign currency price into one of two detail fields, chosen by the delivery
// term; the other field keeps what it had. Documents of other types pass through unchanged.
void KalemDetayIhracatFiyatAta(const TUstBilgiler& header, TGnlKalem& line) {
  if (header.Tipi != ftIhracat && header.Tipi != ftYurtDisi) return;
  switch (header.Exporttype) {
    case ftFob:
    case ftFot:
    case ftExw:
    case ftDAT:
    case ftDAP:
    case ftDDP:
    case ftDES:
    case ftDEQ:
    case ftDDU:
    case ftFCA:
    case ftFAS:
    case ftDPU:
      line.KalemDetay.STHAR_FOB = line.STra_DOVFIAT;
      break;
    case ftCIf:
    case ftCf:
    case ftDaf:
    case ftCIP:
    case ftCPT:
    case ftCFR:
      line.KalemDetay.STHAR_CIF = line.STra_DOVFIAT;
      break;
    // A term in neither group leaves both prices as they are.
    default:
      break;
  }
}

void InsertOrderedKalemDetay(TGnlFat& engine, TGnlKalem& line, bool /*update_mode*/, bool init_detail_values,
                             DetailOf line_kind) {
  // This comes before the row is held or written, because both take their values from
  // line.KalemDetay as it stands then.
  if (init_detail_values) KalemDetayIhracatFiyatAta(engine.Ust, line);
  // Holding is for new lines alone: a stored line may have an old row in the table, which has to
  // be dealt with first.
  const bool hold = line_kind == DetailOf::kNewLine && engine.HoldDetails;
  if (!hold) PrepareDetailRows(engine);
  // A kStoredLine deletes its own old row. A kDeleted line gives the message that
  // DeleteKalemDetaylari left out, and the two other kinds have nothing to report. The flag is set
  // on each path, by DeleteKalemDetay on the first.
  if (line_kind == DetailOf::kStoredLine) {
    DeleteKalemDetay(engine, line);
  } else {
    if (line_kind == DetailOf::kDeleted) Report(engine, true, nullptr, kRowsDeleted, kRowsNotDeleted);
    engine.Flagler.Include(fgInckeynoAl);
  }

  // A document saved again under the number it was loaded with links its lines to their sources.
  const TUstBilgiler& header = engine.Ust;
  const bool same_number =
      !engine.EskiUst.FatIrs_No.isEmpty() && engine.EskiUst.FatIrs_No == header.FatIrs_No;
  if (same_number && (!line.STra_SIPNUM.isEmpty() || !line.Irsaliyeno.isEmpty())) {
    const TAltFat kind = header.FtIrSip;
    // For an invoice the waybill goes before the order: a sales invoice line that names both
    // queues the waybill with '3' and leaves the order out. With an order alone it queues '6', and
    // a purchase invoice '7'.
    if ((kind == afSFat || kind == afAFat) && !line.Irsaliyeno.isEmpty())
      BelgeBaglantisiListeyeEkle(engine, line.Irsaliyeno, kind == afSFat ? u'3' : u'4');
    else
      BelgeBaglantisiListeyeEkle(engine, line.STra_SIPNUM, kind == afSFat || kind == afSIrs ? u'6' : u'7');
  }

  // Holding copies the detail values under table type and line key, so a later change to the line
  // does not reach the held row; holding the same line again replaces it.
  if (hold)
    engine.HeldDetails.insert_or_assign(
        {FtIrSipTabloTipi(line.STra_FTIRSIP), line.IncKeyNo},
        HeldKalemDetay{line.Stra_SubeKodu, line.STra_FTIRSIP, line.KalemDetay});
  else
    WriteDetailRow(engine, line);
}

// Drains the held rows into the table. With nothing held it returns before opening the detail
// dataset.
void WriteHeldKalemDetaylari(TGnlFat& engine) {
  if (engine.HeldDetails.empty()) return;
  PrepareDetailRows(engine);
  while (!engine.HeldDetails.empty()) {
    // The entry leaves the map before it is written. If the write throws, that row is no longer
    // held, while those not yet reached still are.
    const auto held = engine.HeldDetails.extract(engine.HeldDetails.begin());
    // The line is rebuilt from four members and is otherwise empty, so what KalemDetayParametreAta
    // writes for a held row must not depend on any other member. A new dependency there needs a
    // new member in HeldKalemDetay.
    TGnlKalem line;
    line.Stra_SubeKodu = held.mapped().SubeKodu;
    line.STra_FTIRSIP = held.mapped().FtIrSip;
    line.IncKeyNo = held.key().second;
    line.KalemDetay = held.mapped().Detay;
    WriteDetailRow(engine, line);
  }
}

// On false the caller's detail is untouched and the table has to be read instead. On true it gets
// a copy, and the row stays held.
bool ReadHeldKalemDetay(TGnlFat& engine, int table_type, int key, TGnlKalemDetay& detail, bool diib_oku) {
  if (engine.HeldDetails.empty()) return false;
  const auto held = engine.HeldDetails.find({table_type, key});
  if (held == engine.HeldDetails.end()) return false;
  detail = held->second.Detay;
  // The row's own key is given when it is written; nothing reads it before that.
  detail.INCKEYNO = 0;
  // The two keys come from the lookup and not from the held values, as the line may have been held
  // before they were filled in.
  detail.TABLOTIPI = table_type;
  detail.REFINCKEYNO = key;
  KalemDetayDiibNoOku(detail, diib_oku);
  return true;
}

void EIrsaliyeEkBilgileriSil(TGnlFat& engine) {
  if (!EIrsaliyeRowApplies(engine)) return;
  Delete(engine, "Delete From TBLEIRSEK Where GIB_FATIRS_NO=" + SQLQuotedStr(engine.Ust.Gib_Fatirs_No),
         kExtrasDeleted, kExtrasNotDeleted);
}

void InsertEIrsaliyeEkBilgiler(TGnlFat& engine) {
  if (!EIrsaliyeRowApplies(engine) || engine.Ust.Gib_Fatirs_No.isEmpty()) return;
  TXQuery& query = *engine.FQuery;
  try {
    // Opened before the old rows are deleted; the deletes use datasets of their own and leave this
    // one ready for the append.
    OpenEmpty(query, "TBLEIRSEK", {"GIB_FATIRS_NO"});
    EIrsaliyeEkBilgileriSil(engine);
    // The row is keyed by the document too: one written under an official number since changed goes as well.
    const TUstBilgiler& header = engine.Ust;
    Delete(engine,
           "Delete From TBLEIRSEK Where FATIRS_NO=" + SQLQuotedStr(header.FatIrs_No) +
               " AND FKOD=" + Letter(header) + " AND CKOD=" + SQLQuotedStr(header.Cari.Kod) +
               " AND SUBE_KODU=" + QString::number(Branch(engine)),
           kExtrasDeleted, kExtrasNotDeleted);
    query.Append();

    // A reference, so values taken from a template stay in the engine's record after the save.
    TEIrsEkBilgiler& record = engine.EIrsEkBilgiler;
    const QString& template_code = engine.Ust.Cari.SablonKodu;
    // The account's template is a fallback for a record that carries no official number yet. If
    // the template is not found, the record is written as it is.
    if (record.GIB_FATIRS_NO.isEmpty() && engine.Prm.CARISABLON && !template_code.isEmpty()) {
      TXQuery templates("Select * From EIRSABLON\nWhere TEMPLATEID = " + SQLQuotedStr(template_code));
      if (!templates.Eof()) EIrsEkBilgileriOku(templates, record);
    }

    // The row is the document's: its kind letter and account complete the key beside its number.
    query["SUBE_KODU"] = Branch(engine);
    query["FKOD"] = QString(KindLetter(engine.Ust.FtIrSip));
    query["CKOD"] = QString(engine.Ust.Cari.Kod);
    query["GIB_FATIRS_NO"] = QString(engine.Ust.Gib_Fatirs_No);
    query["LICENSEPLATEID"] = QString(record.LICENSEPLATEID);
    query["CARRIERVKN"] = QString(record.CARRIERVKN);
    query["CARRIERNAME"] = QString(record.CARRIERNAME);
    query["CARRIERSUBCITY"] = QString(record.CARRIERSUBCITY);
    query["CARRIERCITY"] = QString(record.CARRIERCITY);
    query["CARRIERCOUNTRY"] = QString(record.CARRIERCOUNTRY);
    query["CARRIERPOSTAL"] = QString(record.CARRIERPOSTAL);
    // The columns count from 1 and the arrays from 0: driver 0 fills DPERSON1FIRSTNAME, and
    // trailer 2 below fills DORSEPLAKA3.
    for (int driver = 0; driver < 3; ++driver) {
      const QString prefix = QString("DPERSON%1").arg(driver + 1);
      query[prefix + "FIRSTNAME"] = QString(record.DPERSON[driver].FIRSTNAME);
      query[prefix + "FAMILYNAME"] = QString(record.DPERSON[driver].FAMILYNAME);
      query[prefix + "TITLE"] = QString(record.DPERSON[driver].TITLE);
      query[prefix + "NID"] = QString(record.DPERSON[driver].NID);
    }
    for (int trailer = 0; trailer < 3; ++trailer)
      query[QString("DORSEPLAKA%1").arg(trailer + 1)] = QString(record.DORSEPLAKA[trailer]);
    query["SEVKTAR"] = VarFromDateTime(record.SEVKTAR);
    query["MATBUNO"] = QString(record.MATBUNO);
    query["MATBUTARIH"] = VarFromDateTime(record.MATBUTARIH);
    query["MATBUKULLANILSIN"] = record.MATBUKULLANILSIN;
    query["FATIRS_NO"] = QString(engine.Ust.FatIrs_No);
    Post(engine, query);
  } catch (...) {
    // Whatever was thrown, the shared dataset is given back empty before the error goes on.
    ClearTable(query);
    throw;
  }
  ClearTable(query);
}

// Finds the row by number, account and kind, the same three columns that the insert names as its
// key.
void HalMasrafEkBilgileriSil(TGnlFat& engine) {
  if (!HalRowApplies(engine)) return;
  const TUstBilgiler& header = engine.Ust;
  Delete(engine,
         "Delete From TBLHALMASRAFEK Where FATIRSNO=" + SQLQuotedStr(header.FatIrs_No) +
             " AND CKOD=" + SQLQuotedStr(header.Cari.Kod) + " AND FKOD=" + Letter(header),
         kExtrasDeleted, kExtrasNotDeleted);
}

void InsertHalMasrafEkBilgiler(TGnlFat& engine) {
  if (!HalRowApplies(engine)) return;
  TXQuery& query = *engine.FQuery;
  try {
    OpenEmpty(query, "TBLHALMASRAFEK", {"FKOD", "FATIRSNO", "CKOD"});
    // The old row goes first, so saving a document again replaces its fees and does not add a
    // second row under the same key.
    HalMasrafEkBilgileriSil(engine);
    query.Append();
    const TUstBilgiler& header = engine.Ust;
    query["FATIRSNO"] = QString(header.FatIrs_No);
    query["FKOD"] = QString(KindLetter(header.FtIrSip));
    query["CKOD"] = header.Cari.Kod;
    // Fees and columns are paired by position, so Masraflar must follow the order of
    // kHalMasrafKolonlari and be at least as long. Within a fee the four column names stand in the
    // order Oran, KdvOran, Tutar, KdvTutar.
    for (std::size_t fee = 0; fee < kHalMasrafKolonlari.size(); ++fee) {
      const THalMasraf& amounts = engine.FatHalEkBilgiler.Masraflar[fee];
      const auto& columns = kHalMasrafKolonlari[fee];
      query[columns[0]] = amounts.Oran;
      query[columns[1]] = amounts.KdvOran;
      query[columns[2]] = amounts.Tutar;
      query[columns[3]] = amounts.KdvTutar;
    }
    Post(engine, query);
  } catch (...) {
    ClearTable(query);
    throw;
  }
  ClearTable(query);
}

void KulTanimSahaJsonYaz(TGnlFat& engine, const TUstBilgiler& header) {
  // An empty text means that there is nothing to write, not that the fields are to be cleared: a
  // row already stored stays.
  if (!SiparisMi(header.FtIrSip) || header.KulTanimSahaJson.isEmpty()) return;
  // Text that is not a JSON object gives an empty set of members; the row is then still written,
  // with its key.
  const QJsonObject members = QJsonDocument::fromJson(header.KulTanimSahaJson.toUtf8()).object();
  TXQuery& query = *engine.FQuery;
  try {
    query.Close();
    query.SetSQL(UserFieldsSql(engine, header));
    query.SetTable("TBLSIPAMASSAHAEK", {"SUBE_KODU", "FTIRSIP", "FATIRS_NO", "CARI_KODU"});
    query.Open();
    // Editing the row that is there keeps the columns which the JSON does not name, where a delete
    // and insert would lose them.
    const bool found = !query.Eof();
    if (found)
      query.Edit();
    else
      query.Append();
    JsonToQueryFields(query, members);
    // The key is the document's, whatever the text carried: a copied or renumbered order writes its own.
    query["SUBE_KODU"] = Branch(engine);
    query["FTIRSIP"] = QString(KindLetter(header.FtIrSip));
    query["FATIRS_NO"] = QString(header.FatIrs_No);
    query["CARI_KODU"] = header.Cari.Kod;
    Post(engine, query);
  } catch (...) {
    ClearTable(query);
    throw;
  }
  ClearTable(query);
}

void KulTanimSahaJsonOku(TGnlFat& engine) {
  // With fgKavOpen set the header keeps the JSON it already has.
  if (!SiparisMi(engine.Ust.FtIrSip) || engine.Flagler.Has(fgKavOpen)) return;
  TXQuery& query = *engine.FQuery;
  try {
    query.RecSQL(UserFieldsSql(engine, engine.Ust));
    // An order without a row leaves the header's text alone; it is not emptied.
    if (!query.Eof()) engine.Ust.KulTanimSahaJson = QueryRecordToJsonText(query);
  } catch (...) {
    ClearTable(query);
    throw;
  }
  ClearTable(query);
}

// Here I_YEDEK1 is matched with a line's key, so the rows of one line go; IhracatDosyasiSil clears
// the same table for the whole document.
void DeleteIhracatEfatCekilist(TGnlFat& engine, int line_key) {
  engine.FQuery->Execute("DELETE FROM TBLCEKILIST WHERE I_YEDEK1=" + QString::number(line_key));
}

// The export file is looked up under the document's own number. With the parameter on, just the
// transport rows go and the other three tables are left alone. Errors pass to the caller without
// an entry in the message list.
void IhracatDosyasiSil(TGnlFat& engine) {
  const TUstBilgiler& header = engine.Ust;
  if (!EFatIhracatIrsaliyesiMi(header, engine.Prm)) return;
  TXQuery& query = *engine.FQuery;
  const QString number = SQLQuotedStr(header.FatIrs_No);
  if (GetPrgParamBool("IHRACAT", "NAKLIYEDOSYASI")) {
    query.Execute("DELETE FROM TBLIHRNAKLIYETRA WHERE IHRACATDOSYANO=" + number + "AND FATIRSNO=" + number);
    return;
  }
  const QString document = "AND FATIRS_NO=" + number + " AND FTIRSIP=" + Letter(header) +
                           " AND CARI_KOD=" + SQLQuotedStr(header.Cari.Kod);
  query.Execute("DELETE FROM TBLIHRDOSYAMAS WHERE DOSYANO=" + number);
  query.Execute("DELETE FROM TBLCEKILIST WHERE DOSYANO=" + number + " " + document);
  query.Execute("DELETE FROM TBLIHRNAKLIYETRA WHERE DOSYANO=" + number + " " + document);
  query.Execute("DELETE FROM TBLIHRAKREDATIF WHERE DOSYANO=" + number + " " + document);
}

// Picks the serial rows by branch, letter and document number; the invoice and waybill kinds in
// first_four add direction and account. So afSIrs keeps 'H' and gets both extra conditions, while
// afDepo gets 'B' and neither. Matching no row still counts as success.
bool SeriOnayGuncelle(TGnlFat& engine, QString& error) {
  const TUstBilgiler& header = engine.Ust;
  const TAltFat kind = header.FtIrSip;
  const bool first_four = kind == afSFat || kind == afAFat || kind == afSIrs || kind == afAIrs;
  QChar letter = u'H';
  if (kind == afSFat || kind == afAFat)
    letter = u'J';
  else if (kind == afDepo || kind == afLokalDepo)
    letter = u'B';
  else if (kind == afSSIrs || kind == afSAIrs || kind == afSPSIrs || kind == afSPAIrs)
    letter = u'N';
  QString sql = "Update SeriTra Set OnayTipi=" + SQLQuotedStr(QString(header.OnayTipi)) +
                ",OnayNum=" + QString::number(header.OnayNum) +
                " Where Sube_kodu=" + QString::number(Branch(engine)) +
                " And Kayit_Tipi=" + SQLQuotedStr("A");
  if (first_four) sql += " And GcKod=" + SQLQuotedStr(QString(AltFatInfo(kind).direction));
  sql += " And BelgeTip=" + SQLQuotedStr(QString(letter)) + " And BelgeNo=" + SQLQuotedStr(header.FatIrs_No);
  if (first_four) sql += " And HarAcik=" + SQLQuotedStr(header.Cari.Kod);
  try {
    engine.FQuery->Execute(sql);
    return true;
  } catch (const Exception& failure) {
    // The message goes back through the parameter, not to the engine's list, and the exception
    // ends here.
    error = failure.Message();
    return false;
  }
}
