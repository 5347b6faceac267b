/*
 * Keeps a report draft in step with its database rows. SaveToDB writes the RAPFORDATA row, then
 * the RAPORTASLAK row that refers to it, then the authorised and default rows that refer to the
 * draft, because each step needs the key that an earlier one obtained. The pre-query contents and
 * link data are read when first asked for and written only after a setter has marked them changed.
 * Custom columns, the web report's id and, for a stored draft, the object name go to the database
 * at once.
 */
#include "reporting/drafts/draft.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/business/company_queries.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/archive/form_data.h"

namespace {

namespace msg {
constexpr int kYes = -1558;
constexpr int kNo = -1559;
constexpr int kEverybody = -5699;
// Of the report module.
constexpr int kOnlyMe = 6471;
constexpr int kByGroup = 6472;
constexpr int kByUser = 6473;
}  // namespace msg

constexpr int kFirstMenuProgram = 7000;
constexpr int kAllBranches = -1;

QString RowSQL(int key) { return FormatSQL("SELECT * FROM RAPORTASLAK WHERE INCKEYNO = #0", key); }

QByteArray ReadBlob(int key, const QString& column) {
  QByteArray bytes;
  BlobFieldStream(RowSQL(key), column, bytes, BlobMode::kRead);
  return bytes;
}

// Selects the row by key, so the draft must have been saved before; otherwise this throws.
void WriteBlob(int key, const QString& column, QByteArray bytes) {
  if (!BlobFieldStream(RowSQL(key), column, bytes, BlobMode::kWrite))
    throw Exception(Format("RAPORTASLAK has no row %d", key));
}

// Empty for a sheet, which has no layout.
QString LayoutColumn(TRaporViewType view) {
  return view == rvtGrid ? "GRIDLAYOUT" : (view == rvtPivot ? "PIVOTLAYOUT" : "");
}

// Stands on the row of that key, or on a new one when there is none.
void OpenRow(TXQuery& row, const QString& table, const QString& key_field, int key,
             const QString& columns = "*") {
  row.RightChecking = false;
  row.AfterInsertOpr = aiNone;
  // PostRow reads LastRecordId after an insert, which relies on this.
  row.GetLastRecordId = true;
  row.SetTable(table, {key_field});
  if (row.RecSQL("SELECT " + columns + " FROM " + table + " WHERE " + key_field + " = #0", {key}))
    row.Edit();
  else
    row.Insert();
}

void OpenCompanyRow(TXQuery& row, const QString& view, int key = 0) {
  // For "RAPORTASLAK" the row is selected under that name, while the operation table is
  // "TBLRAPORTASLAK" and the sequence "TBLRAPORTASLAK_SEQ".
  row.OprTableName = "TBL" + view;
  row.SequenceName = row.OprTableName + "_SEQ";
  OpenRow(row, view, "INCKEYNO", key);
}

// Returns the row's key.
int PostRow(TXQuery& row, int key) {
  // Must be read before Post, which ends the insert state.
  const bool is_new = row.State() == dsInsert;
  row.Post();
  return is_new ? row.LastRecordId : key;
}

}  // namespace

QString YetkilendirmeTipiToStr(TRaporTaslakYetkilendirmeTipi kind) {
  if (kind == tytTumKullanicilar) return GetMessageText(msg::kEverybody);
  const int text =
      kind == tytBanaOzel ? msg::kOnlyMe : (kind == tytGrupBazinda ? msg::kByGroup : msg::kByUser);
  // These texts come from the report module's own messages, unlike the one for everybody. A kind
  // that is none of the others gets the text for kByUser.
  return GetModulMessageText(text, ModulNo(nmRapor));
}

TParsedKulNoSubeIsyeri ParseKulNoSubeIsyeri(const QString& entry) {
  // "12;3" gives "12" and "3". Without a ";" the branch is empty, and everything after the first
  // ";" belongs to the branch.
  return {entry.section(';', 0, 0), entry.section(';', 1)};
}

QString JoinKulNoSubeIsyeri(const QString& number, const QString& branch) { return number + ';' + branch; }

// A new draft belongs to the session's user, program and branch until its members are set
// otherwise.
TRaporTaslakBilgi::TRaporTaslakBilgi(TRaporTaslakTipi kind)
    : RaporTaslakTipi(kind),
      ModulNo(Session().Kavrel_Modul),
      ProgramNo(Session().Kavrel_Program),
      KullaniciNo(Session().Kavrel_User),
      RapForDataPrgno(static_cast<quint16>(Session().KavrelPrgId)),
      RapForDataSirket(GetRapForDataSirket()),
      RapForDataSube(Session().GetValue()),
      RapForDataKulno(Session().Kavrel_User),
      RapForDataTarih(Now()),
      RapForDataYtl1(Session().YTLSirket()) {}

bool TRaporTaslakBilgi::YetkilendirmeTipiListelimi() const {
  return YetkilendirmeTipi == tytGrupBazinda || YetkilendirmeTipi == tytKullaniciBazinda;
}

bool TRaporTaslakBilgi::CanBeManaged() const {
  return Session().AdminMi || KullaniciNo == Session().Kavrel_User;
}

bool TRaporTaslakBilgi::IsOfSameReport(const TRaporTaslakBilgi& other) const {
  if (RaporTaslakTipi != other.RaporTaslakTipi) return false;
  // Module reports are told apart by report number alone, others by module and program.
  // ClearOtherDefaults draws the same distinction in SQL, so change both together.
  if (RaporTaslakTipi == rttModulRaporlari) return RapForDataRapno == other.RapForDataRapno;
  return ModulNo == other.ModulNo && ProgramNo == other.ProgramNo;
}

void TRaporTaslakBilgi::RemoveOtherBranchYetkililer() {
  if (SubelerOrtak) return;
  // With session branch "1", "12;1" stays and "12;2" goes.
  YetkiliKullanicilar.removeIf([](const QString& entry) {
    return DBCompareStr(ParseKulNoSubeIsyeri(entry).SubeIsyeri, Session().GetValue()) != 0;
  });
}

QString TRaporTaslakBilgi::VarsayilanTaslakEkr() const {
  return GetMessageText(VarsayilanTaslak ? msg::kYes : msg::kNo);
}

const QByteArray& TRaporTaslakBilgi::RapForDataOnSorgu() const {
  // The first call reads the blob and later ones return the kept bytes. Reading does not set
  // `changed`, so SaveToDB writes nothing back for a draft that was only looked at.
  if (!pre_query_.bytes) pre_query_.bytes = ReadRapForDataBlob(RapForDataSirano);
  return *pre_query_.bytes;
}

void TRaporTaslakBilgi::SetRapForDataOnSorgu(const QByteArray& contents) { pre_query_ = {contents, true}; }

const QByteArray& TRaporTaslakBilgi::RaporLinkData() const {
  if (!link_data_.bytes) link_data_.bytes = ReadBlob(Inckeyno, "RAPORLINKDATA");
  return *link_data_.bytes;
}

void TRaporTaslakBilgi::SetRaporLinkData(const QByteArray& data) { link_data_ = {data, true}; }

QByteArray TRaporTaslakBilgi::LoadCustomColumns() const { return ReadBlob(Inckeyno, "CUSTOMCOLUMN"); }

// Writes at once, outside SaveToDB, and needs an Inckeyno that has a row.
void TRaporTaslakBilgi::SaveCustomColumns(const QByteArray& columns) const {
  WriteBlob(Inckeyno, "CUSTOMCOLUMN", columns);
}

void TRaporTaslakBilgi::DeleteCustomColumns() const {
  ExecuteSQL("UPDATE RAPORTASLAK SET CUSTOMCOLUMN=NULL WHERE INCKEYNO = #0", Inckeyno);
}

void TRaporTaslakBilgi::SetDbObjectName(const QString& name) {
  // An empty name, or one set before the draft has a row, is only kept in memory; SaveRaporTaslak
  // writes it with the rest.
  if (name != db_object_name_ && !name.isEmpty() && Inckeyno > 0)
    ExecuteSQL("UPDATE RAPORTASLAK SET DBOBJECT_NAME=$0 WHERE INCKEYNO = #1", name, Inckeyno);
  db_object_name_ = name;
}

void TRaporTaslakBilgi::StoreWebReportId(int id) {
  ExecuteSQL("UPDATE RAPORTASLAK SET I_YEDEK1=#0 WHERE INCKEYNO = #1", id, Inckeyno);
  // SaveRaporTaslak writes this member to the same column, so a stale value here would undo the
  // update at the next save.
  WebNavigatorRaportId = id;
}

void TRaporTaslakBilgi::LoadLayout() {
  // A sheet has no layout column, so Layout then stays as it was.
  if (const QString column = LayoutColumn(RaporViewType); !column.isEmpty())
    Layout = ReadBlob(Inckeyno, column);
}

void TRaporTaslakBilgi::SaveToDB() {
  SaveRapForData();
  SaveRaporTaslak();
  SaveYetkililer();
  SaveVarsayilan();
  // Last, because the system database takes no part in the rollback.
  if (pre_query_.changed) WriteRapForDataBlob(RapForDataSirano, *pre_query_.bytes);
  // Reached only when every step has succeeded; after an exception the marks remain and the next
  // save writes the contents again.
  pre_query_.changed = link_data_.changed = false;
}

void TRaporTaslakBilgi::DeleteFromDB() const {
  ExecuteSQL("DELETE FROM RAPORTASLAK WHERE INCKEYNO=#0", Inckeyno);
}

void TRaporTaslakBilgi::SaveRapForData() {
  TXQuery row;
  row.SwitchMultiLogin("KAVREL");
  row.SequenceName = "RAPORFORDATA_SEQ";
  OpenRow(row, KavrelTableName("RAPFORDATA"), "SIRANO", RapForDataSirano,
          "SIRANO, PRGNO, SIRKET, SUBE, RAPNO, KULNO, TARIH, ACIKLAMA, YTL1, YTL2");
  row["PRGNO"] = RapForDataPrgno;
  row["SIRKET"] = RapForDataSirket;
  row["SUBE"] = RapForDataSube;
  row["RAPNO"] = RapForDataRapno;
  row["KULNO"] = RapForDataKulno;
  row["TARIH"] = RapForDataTarih;
  row["ACIKLAMA"] = RapForDataAciklama;
  row["YTL1"] = YesNoLetter(RapForDataYtl1);
  row["YTL2"] = YesNoLetter(RapForDataYtl2);
  // Kept for SaveRaporTaslak, which stores it as the link to this row, and so that a second save
  // edits the row instead of adding another.
  RapForDataSirano = PostRow(row, RapForDataSirano);
}

void TRaporTaslakBilgi::SaveRaporTaslak() {
  const bool commercial = Session().KavrelPrg == npDazid;
  // Settled before the row is opened, as the result is stored below and in the member. A number
  // once given is kept by later saves.
  ModulRaporunaEklenecekProgNo = GetEklenecekProgNo();
  ClearOtherDefaults();

  TXQuery row;
  row.SetLog(true);
  if (commercial) row.DefDBValExceptions = "SUBE_KODU";
  OpenCompanyRow(row, "RAPORTASLAK", Inckeyno);
  row["KULNO"] = KullaniciNo;
  row["RAPFORDATA_SIRANO"] = RapForDataSirano;
  row["YETKI_TIPI"] = int{YetkilendirmeTipi};
  row["MODUL_NO"] = ModulNo;
  row["PROGRAM_NO"] = ProgramNo;
  row["TASLAK_TIPI"] = int{RaporTaslakTipi};
  row["MODUL_RAPORUNA_EKLE"] = YesNoLetter(ModulRaporunaEkle);
  row["RAPORUNA_EKLENEN_MODULNO"] = ModulRaporunaEklenecekModulNo;
  row["RAPORUNA_EKLENEN_PROGNO"] = ModulRaporunaEklenecekProgNo;
  row["S_YEDEK1"] = GrupAciklama;
  row["I_YEDEK1"] = WebNavigatorRaportId;
  row["DBOBJECT_NAME"] = db_object_name_;
  if (DinamikTarih) row["DINAMIKTARIH"] = DinamikTarih->Serialize();
  if (commercial) {
    row["RAPVIEWTYPE"] = int{RaporViewType};
    // A draft shared by all branches is stored with -1, any other with the number of the session's
    // branch.
    row["SUBE_KODU"] = SubelerOrtak ? kAllBranches : StrToInt(Session().GetValue());
  }
  // The blobs below are written by key, so a new row must be posted first.
  Inckeyno = PostRow(row, Inckeyno);

  if (const QString column = LayoutColumn(RaporViewType); Layout && !column.isEmpty())
    WriteBlob(Inckeyno, column, *Layout);
  if (link_data_.changed) WriteBlob(Inckeyno, "RAPORLINKDATA", *link_data_.bytes);
}

void TRaporTaslakBilgi::SaveYetkililer() const {
  // The stored list is replaced as a whole. For everybody or only the owner it stays empty, as
  // those kinds need no entries.
  ExecuteSQL("DELETE FROM RAPORTASLAKYETKILILER WHERE RAPORTASLAKBILGI_ID = #0", Inckeyno);
  if (!YetkilendirmeTipiListelimi()) return;
  for (const QString& entry : YetkiliKullanicilar) {
    const auto [number, branch] = ParseKulNoSubeIsyeri(entry);
    TXQuery row;
    OpenCompanyRow(row, "RAPORTASLAKYETKILILER");
    row["RAPORTASLAKBILGI_ID"] = Inckeyno;
    row["YETKILI"] = number;
    row["S_YEDEK1"] = branch;
    row.Post();
  }
}

void TRaporTaslakBilgi::SaveVarsayilan() const {
  // Touches only the session user's default, so other users keep theirs for the same draft.
  ExecuteSQL("DELETE FROM RAPORTASLAKVARSAYILAN WHERE RAPORTASLAKBILGI_ID = #0 AND KULNO=#1", Inckeyno,
             Session().Kavrel_User);
  if (!VarsayilanTaslak) return;
  TXQuery row;
  OpenCompanyRow(row, "RAPORTASLAKVARSAYILAN");
  row["RAPORTASLAKBILGI_ID"] = Inckeyno;
  row["KULNO"] = Session().Kavrel_User;
  row["VARSAYILAN"] = "E";
  row.Post();
}

void TRaporTaslakBilgi::ClearOtherDefaults() const {
  if (!VarsayilanTaslak) return;
  const QString same_report = RaporTaslakTipi == rttRaporModulu
                                  ? FormatSQL("RT.MODUL_NO=#0 AND RT.PROGRAM_NO=#1", ModulNo, ProgramNo)
                                  : FormatSQL("RFD.RAPNO=$0", RapForDataRapno);
  // Removes this user's default from every draft of the same kind and report. That may include
  // this draft's own row, which SaveVarsayilan adds again later in the same save.
  ExecuteSQL(
      "DELETE RAPORTASLAKVARSAYILAN WHERE KULNO=#0 AND RAPORTASLAKBILGI_ID IN (SELECT RT.INCKEYNO FROM "
      "RAPORTASLAK RT INNER JOIN #1 RFD ON RFD.SIRANO = RT.RAPFORDATA_SIRANO WHERE RT.TASLAK_TIPI=#2 AND #3)",
      Session().Kavrel_User, KavrelTableName("RAPFORDATA"), int{RaporTaslakTipi}, same_report);
}

int TRaporTaslakBilgi::GetEklenecekProgNo() const {
  // -1 marks a draft that is not added to a module's reports.
  if (!ModulRaporunaEkle) return -1;
  if (ModulRaporunaEklenecekProgNo >= kFirstMenuProgram) return ModulRaporunaEklenecekProgNo;
  // If the highest stored number is 7004, this draft gets 7005. If it is -1, the query gives 0 and
  // the lower bound makes it 7000.
  return std::max(kFirstMenuProgram, QueryInt("SELECT MAX(#0)+1 YENI_PROGNO FROM RAPORTASLAK #1",
                                              SQLIsNull("RAPORUNA_EKLENEN_PROGNO", ftInteger), NoLockHint()));
}
