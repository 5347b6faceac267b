/*
 * Turns rows of the draft tables into TRaporTaslakBilgi objects, and guards and wraps the saving
 * and deleting of them. The list fillers and finders build a condition, mostly joined with the
 * filter of the user's rights, and hand it to Load, which runs one common select and folds its
 * rows into drafts. Saving and deleting go through Write, which turns an exception of the
 * application into a result with a message and a reason. UserRaporTaslakBilgiList is changed after
 * the database work has succeeded, so a failed call leaves it as it was.
 */
#include "reporting/drafts/draft_engine.h"

#include <map>
#include <set>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/rights/date_locks.h"
#include "core/rights/program_registry.h"
#include "core/rights/user_list.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

namespace {

namespace msg {
constexpr int kDeleteFailed = -6166;
constexpr int kNotYourDraft = -9602;
constexpr int kOnlyOwnerDeletes = 6470;  // of the report module
// Of the maintenance module.
constexpr int kSaveFailed = 606;
// Used for an error raised by the work itself, on saving and on deleting alike; the caller of
// Write supplies the text for errors around it.
constexpr int kDatabaseFailed = 607;
}  // namespace msg

using Result = TRaporTaslakBilgiKayitResult;

// The select adds SUBE_KODU and RAPVIEWTYPE by this test and ReadRaporTaslakBilgi reads them by
// the same one. The two places must agree, or a field is read that the query did not return.
bool IsCommercial() { return Session().KavrelPrg == npDazid; }

// What precedes MODUL and PROGRAM in the names of the family's tables; nothing when it has none.
std::optional<QString> NameTablePrefix() {
  // An empty prefix is an answer too: npDazid joins MODUL and PROGRAM, npDemirbas DMODUL and
  // DPROGRAM. A family that is not in the map, such as npIsletme, gets no join at all.
  static const std::map<TKavrelProgram, QString> kPrefixes{
      {npDazid, ""}, {npDemirbas, "D"}, {npPersonel, "P"}, {npKWI, "KWI"}};
  const auto found = kPrefixes.find(Session().KavrelPrg);
  return found == kPrefixes.end() ? std::nullopt : std::optional(found->second);
}

// The name columns hold message numbers, not text. The constant 0 that BuildSelectSQL selects for
// a family without name tables ends here as an empty name.
QString GetModulProgramAd(const TField& message) {
  const int number = message.AsInteger();
  return number > 0 ? GetModulMessageText(number, GetKulMdlNo()) : QString();
}

// A draft comes on as many rows as it has authorised entries.
QString BuildSelectSQL(const QString& condition) {
  const std::optional<QString> prefix = NameTablePrefix();
  QString sql = "SELECT RT.KULNO RAPORTASLAK_KULNO,RT.INCKEYNO,RT.YETKI_TIPI," + SQLIsNullFuncName() +
                "(RTV.VARSAYILAN,'H') VARSAYILAN,RT.MODUL_NO,RT.PROGRAM_NO,RT.TASLAK_TIPI,"
                "RT.MODUL_RAPORUNA_EKLE,RT.RAPORUNA_EKLENEN_MODULNO,RT.RAPORUNA_EKLENEN_PROGNO,RFD.SIRANO,"
                "RFD.PRGNO,RFD.SIRKET,RFD.SUBE,RFD.RAPNO,RFD.KULNO,RFD.TARIH,RFD.ACIKLAMA,RFD.YTL1,RFD.YTL2,"
                "RFD.YTL3,RFD.YTL4,RTY.YETKILI,RTY.S_YEDEK1 SUBEISYERI,RT.S_YEDEK1,RT.I_YEDEK1,"
                "RT.DBOBJECT_NAME,RT.DINAMIKTARIH,";
  // The columns exist in either case, so the reading code needs no test of its own.
  sql += prefix ? "M.MODUL_AD,P.PROGRAM_AD" : "0 MODUL_AD,0 PROGRAM_AD";
  if (IsCommercial()) sql += ",RT.SUBE_KODU,RT.RAPVIEWTYPE";
  // The joins to the entries and the defaults are outer ones, because a draft may have neither.
  // The defaults are joined for the session's user alone, so VARSAYILAN tells nothing about other
  // users' choices.
  sql += FormatSQL(
      " FROM RAPORTASLAK RT INNER JOIN #0 RFD ON RFD.SIRANO = RT.RAPFORDATA_SIRANO"
      " LEFT JOIN RAPORTASLAKYETKILILER RTY ON RTY.RAPORTASLAKBILGI_ID=RT.INCKEYNO"
      " LEFT JOIN RAPORTASLAKVARSAYILAN RTV ON RTV.RAPORTASLAKBILGI_ID=RT.INCKEYNO AND RTV.KULNO=#1",
      KavrelTableName("RAPFORDATA"), Session().Kavrel_User);
  if (prefix)
    sql += FormatSQL(
        " LEFT JOIN #0 M ON RT.MODUL_NO=M.MODUL_NO"
        " LEFT JOIN #1 P ON RT.MODUL_NO=P.MODUL_NO AND RT.PROGRAM_NO=P.PROGRAM_NO",
        KavrelTableName(*prefix + "MODUL"), KavrelTableName(*prefix + "PROGRAM"));
  // Load compares a row with the draft before it, so the rows of one draft must come together; the
  // order by number sees to that.
  return sql + " WHERE " + condition + " ORDER BY RT.RAPFORDATA_SIRANO";
}

// Whether an authorised entry must name the session's current branch to admit the user.
enum class Branches { kOwn, kAny };

// The rows of the drafts that the user may use; an entry admits in its own branch, or in any.
QString RightsFilter(Branches branches) {
  // Administrators get no condition. For others the text starts with AND, so it has to follow a
  // condition and cannot stand alone.
  if (Session().AdminMi) return {};
  const QString branch =
      branches == Branches::kOwn ? FormatSQL(" AND RTY.S_YEDEK1=$0", Session().GetValue()) : "";
  // The test is made on joined rows, not on whole drafts. The owner gets all rows of a draft, but
  // a listed user gets just the rows with a matching entry, so a draft loaded this way may carry
  // an incomplete list of authorised entries.
  return FormatSQL(
      " AND (RT.KULNO=#0 OR RT.YETKI_TIPI=#3 OR (RT.YETKI_TIPI=#4 AND RTY.YETKILI=$0#2)"
      " OR (RT.YETKI_TIPI=#5 AND RTY.YETKILI=$1#2))",
      Session().Kavrel_User, Session().Kavrel_UserGrp, branch, int{tytTumKullanicilar},
      int{tytKullaniciBazinda}, int{tytGrupBazinda});
}

std::optional<TRaporTaslakBilgi> FirstOf(std::vector<TRaporTaslakBilgi> drafts) {
  return drafts.empty() ? std::nullopt : std::optional(std::move(drafts.front()));
}

// A stored number that is none of the enumeration's reads as its first value.
template <typename Enum>
Enum EnumOf(const TField& field, Enum last) {
  // With tytKullaniciBazinda, which is 3, as the last value, a stored 3 is kept, while 4 or -1
  // becomes 0, tytBanaOzel, the narrowest authorisation.
  const int number = field.AsInteger();
  return static_cast<Enum>(number >= 0 && number <= last ? number : 0);
}

// What a user who may only use the draft can change of it.
TRaporTaslakBilgi WithUsersChanges(TRaporTaslakBilgi stored, const TRaporTaslakBilgi& edited) {
  // The base is the stored draft, so whatever is not copied here, such as the description or the
  // list of authorised entries, keeps its stored value even if the caller's copy differs.
  stored.VarsayilanTaslak = edited.VarsayilanTaslak;
  stored.SubelerOrtak = edited.SubelerOrtak;
  stored.GrupAciklama = edited.GrupAciklama;
  stored.DinamikTarih = edited.DinamikTarih;
  return stored;
}

Result Failure(const QString& text, TTaslakBilgiKayitResultMessageReasonType reason) {
  return {krtNotOK, text, reason};
}

// The text is that of a failure outside the work itself.
Result Write(bool in_transaction, const QString& failure_text, const std::function<void()>& work) {
  // Tells the handler where an exception came from: true while the work runs, false while the
  // transaction is begun or committed.
  bool working = false;
  try {
    // Declared inside the try block, so it is destroyed before the handler runs. Without a
    // transaction, writes made before an error are not undone here.
    std::optional<Transaction> transaction;
    if (in_transaction) transaction.emplace();
    working = true;
    work();
    // Reset before the commit, so that a failing commit is reported with the caller's text and as
    // rmrtError.
    working = false;
    if (transaction) transaction->Commit();
    return {};
  } catch (const Exception& error) {
    const QString text =
        working ? GetModulMessageText(msg::kDatabaseFailed, ModulNo(nmMakBkm)) : failure_text;
    return Failure(text + kLineBreak + error.Message(), working ? rmrtUnsuccessfulDBOpr : rmrtError);
  }
}

}  // namespace

TRaporTaslakBilgi TRaporTaslakEngine::ReadRaporTaslakBilgi(const TDataSet& row, TKullanPEngine& users) {
  TRaporTaslakBilgi draft(EnumOf(row["TASLAK_TIPI"], rttRaporModulu));
  draft.Inckeyno = row["INCKEYNO"].AsInteger();
  draft.KullaniciNo = row["RAPORTASLAK_KULNO"].AsInteger();
  draft.YetkilendirmeTipi = EnumOf(row["YETKI_TIPI"], tytKullaniciBazinda);
  draft.VarsayilanTaslak = row["VARSAYILAN"].IsYes();
  draft.ModulNo = row["MODUL_NO"].AsInteger();
  draft.ProgramNo = row["PROGRAM_NO"].AsInteger();
  draft.ModulAd = GetModulProgramAd(row["MODUL_AD"]);
  draft.ProgramAd = GetModulProgramAd(row["PROGRAM_AD"]);
  draft.RapForDataSirano = row["SIRANO"].AsInteger();
  draft.RapForDataPrgno = row["PRGNO"].AsInteger();
  draft.RapForDataSirket = row["SIRKET"].AsString();
  draft.RapForDataSube = row["SUBE"].AsString();
  draft.RapForDataRapno = row["RAPNO"].AsString();
  draft.RapForDataKulno = row["KULNO"].AsInteger();
  draft.RapForDataTarih = row["TARIH"].AsDateTime();
  draft.RapForDataAciklama = row["ACIKLAMA"].AsString();
  draft.RapForDataYtl1 = row["YTL1"].IsYes();
  draft.RapForDataYtl2 = row["YTL2"].IsYes();
  draft.RapForDataYtl3 = row["YTL3"].IsYes();
  draft.RapForDataYtl4 = row["YTL4"].IsYes();
  draft.ModulRaporunaEkle = row["MODUL_RAPORUNA_EKLE"].IsYes();
  draft.ModulRaporunaEklenecekModulNo = row["RAPORUNA_EKLENEN_MODULNO"].AsInteger();
  draft.ModulRaporunaEklenecekProgNo = row["RAPORUNA_EKLENEN_PROGNO"].AsInteger();
  draft.GrupAciklama = row["S_YEDEK1"].AsString();
  draft.WebNavigatorRaportId = row["I_YEDEK1"].AsInteger();
  draft.db_object_name_ = row["DBOBJECT_NAME"].AsString();
  draft.DinamikTarih = TRaporTaslakDinamikTarihList::Deserialize(row["DINAMIKTARIH"].AsString());
  // A SUBE_KODU of -1 marks a draft that is common to the branches. Other families keep the values
  // that the new object started with.
  if (IsCommercial()) {
    draft.SubelerOrtak = row["SUBE_KODU"].AsInteger() == -1;
    draft.RaporViewType = EnumOf(row["RAPVIEWTYPE"], rvtPivot);
  }
  draft.LoadLayout();
  if (const TKullanP* owner = users.FindUserByKulNo(ktUser, draft.KullaniciNo))
    draft.KullaniciAdi = owner->KULLANICI_ISIM;
  return draft;
}

std::vector<TRaporTaslakBilgi> TRaporTaslakEngine::Load(const QString& condition) {
  TKullanPEngine users(
      {.by_branch = true, .names_only = true, .branch_usage = skutDontUseSubeKoduRestriction});
  std::vector<TRaporTaslakBilgi> drafts;
  for (const auto& row : TXQuery(BuildSelectSQL(condition))) {
    // Rows numbered 12, 12 and 15 make two drafts: the second row adds its entry to the first
    // draft, and the third starts a new one.
    if (drafts.empty() || drafts.back().RapForDataSirano != row["SIRANO"].AsInteger())
      drafts.push_back(ReadRaporTaslakBilgi(row, users));
    // The number is empty when the outer join found no entry. Entries of a draft whose kind of
    // authorisation does not go by the list are skipped.
    if (const QString number = row["YETKILI"].AsString();
        drafts.back().YetkilendirmeTipiListelimi() && !number.isEmpty())
      drafts.back().YetkiliKullanicilar.append(JoinKulNoSubeIsyeri(number, row["SUBEISYERI"].AsString()));
  }
  return drafts;
}

void TRaporTaslakEngine::FillUserRaporTaslakBilgiListForModulRaporlari(const QString& pReportUniqId) {
  UserRaporTaslakBilgiList =
      Load(FormatSQL("RT.TASLAK_TIPI=#0 AND RFD.RAPNO=$1", int{rttModulRaporlari}, pReportUniqId) +
           RightsFilter(Branches::kOwn) + " AND RT.MODUL_NO IS NOT NULL AND RT.PROGRAM_NO IS NOT NULL");
}

void TRaporTaslakEngine::FillUserRaporTaslakBilgiListForRaporModulu() {
  UserRaporTaslakBilgiList =
      Load(FormatSQL("RT.TASLAK_TIPI=#0", int{rttRaporModulu}) + RightsFilter(Branches::kOwn));
}

void TRaporTaslakEngine::FillUserRaporTaslakBilgiListForJustModulNoProgNo(int pModulNo, int pProgramNo,
                                                                          bool pOnlyModul) {
  // Any branch's entry admits here, unlike in the two methods above, and TASLAK_TIPI is not
  // tested.
  QString condition = FormatSQL("RT.MODUL_NO=#0", pModulNo);
  if (!pOnlyModul) condition += FormatSQL(" AND RT.PROGRAM_NO=#0", pProgramNo);
  UserRaporTaslakBilgiList = Load(condition + RightsFilter(Branches::kAny));
}

std::optional<TRaporTaslakBilgi> TRaporTaslakEngine::FindRaporTaslakBilgi(int pSiraNo) {
  // Drafts that were never stored have the number 0, which needs no query.
  if (pSiraNo <= 0) return {};
  return FirstOf(Load(FormatSQL("RT.RAPFORDATA_SIRANO=#0", pSiraNo) + RightsFilter(Branches::kAny)));
}

std::optional<TRaporTaslakBilgi> TRaporTaslakEngine::FindDefault(const QString& pReportUniqId) {
  // Should several drafts be marked for the user, the one with the lowest number wins, as the
  // select is ordered by it.
  return FirstOf(
      Load(FormatSQL("RTV.VARSAYILAN='E' AND RFD.RAPNO=$0", pReportUniqId) + RightsFilter(Branches::kAny)));
}

Result TRaporTaslakEngine::RaporTaslakBilgiKaydet(TRaporTaslakBilgi& draft) {
  // A failure must leave the caller's draft without the keys of rows that were rolled back.
  TRaporTaslakBilgi saved = draft;
  // Set by the work below and read after Write. A refusal is no exception, so Write itself reports
  // success for it.
  bool admitted = true;
  const Result result = Write(KavTransaction, GetModulMessageText(msg::kSaveFailed, ModulNo(nmMakBkm)), [&] {
    // Read without the filter, which would hide the other users' entries.
    const auto stored = FirstOf(Load(FormatSQL("RT.INCKEYNO=#0", draft.Inckeyno)));
    // A new draft has the key 0, finds no row and takes the other branch. The right is judged by
    // the stored owner, not by what the caller's object says.
    if (stored && !stored->CanBeManaged()) {
      // Reads the draft again, this time with the rights filter, to learn whether the user may use
      // it at all.
      admitted = FindRaporTaslakBilgi(stored->RapForDataSirano).has_value();
      if (!admitted) return;
      // Saving the caller's copy could lose entries that the filter had kept from it; the stored
      // draft has them all.
      saved = WithUsersChanges(*stored, draft);
    } else {
      saved.RemoveOtherBranchYetkililer();
    }
    saved.SaveToDB();
  });
  // Has to come before the test of the result, which is a success in this case.
  if (!admitted) return Failure(GetMessageText(msg::kNotYourDraft), rmrtEksikYetki);
  if (result) {
    // Brings the new keys to the caller, and puts the stored values back where the user was not
    // entitled to change them.
    draft = saved;
    NoteSaved(saved);
  }
  return result;
}

void TRaporTaslakEngine::NoteSaved(const TRaporTaslakBilgi& draft) {
  std::vector<TRaporTaslakBilgi>& list = UserRaporTaslakBilgiList;
  // A user has one default for a report, so the mark is taken from the others in memory. If the
  // saved draft's own old copy loses it as well, that copy is replaced below.
  for (TRaporTaslakBilgi& other : list)
    if (draft.VarsayilanTaslak && other.IsOfSameReport(draft)) other.VarsayilanTaslak = false;
  // Found by key, which a new draft has only after it was saved.
  const auto listed = std::ranges::find(list, draft.Inckeyno, &TRaporTaslakBilgi::Inckeyno);
  if (listed == list.end())
    list.push_back(draft);
  else
    *listed = draft;
}

Result TRaporTaslakEngine::CheckDeleteRight(const TRaporTaslakBilgi& draft) {
  // A date lock is tested first and stops the owner and administrators too.
  QString refusal = CheckDateLockMsg(draft.ModulNo, draft.ProgramNo, LockOperation::kDelete, {.show = false});
  if (refusal.isEmpty() && !draft.CanBeManaged())
    refusal = GetModulMessageText(msg::kOnlyOwnerDeletes, ModulNo(nmRapor));
  return refusal.isEmpty() ? Result{} : Failure(refusal, rmrtEksikYetki);
}

Result TRaporTaslakEngine::RaporTaslakBilgiSil(const TRaporTaslakBilgi& draft) {
  Result result = CheckDeleteRight(draft);
  if (result)
    result = Write(KavTransaction, GetMessageText(msg::kDeleteFailed), [&] { draft.DeleteFromDB(); });
  // The key is copied because the argument may be an element of this very list, as it is when all
  // drafts are deleted, and erasing moves elements about.
  if (result)
    std::erase_if(UserRaporTaslakBilgiList,
                  [key = draft.Inckeyno](const auto& listed) { return listed.Inckeyno == key; });
  return result;
}

Result TRaporTaslakEngine::TumRaporTaslakBilgileriniSil() {
  Result all;
  // Runs from the end, since a success removes the element at the index: with three drafts it
  // visits 2, 1 and 0, and those not yet visited keep their places.
  for (size_t index = UserRaporTaslakBilgiList.size(); index-- > 0;) {
    const QString name = UserRaporTaslakBilgiList[index].RapForDataAciklama;
    // New text goes in front, so the messages follow the order of the list although the loop runs
    // backwards. If the first and third of three drafts stay, the first is named first, and its
    // reason is the one returned.
    if (const Result one = RaporTaslakBilgiSil(UserRaporTaslakBilgiList[index]); !one)
      all = Failure(kLineBreak + name + ": " + one.MessageString + all.MessageString, one.MessageReasonType);
  }
  return all;
}

// Both numbers must match: module 43 with program 21 is in the list, with program 22 it is not,
// and a module without an entry gives false.
bool TVedavaRiectionList::IsInExectionList(int pModulNo, int pProgramNo) {
  static const std::map<int, std::set<int>> kPrograms{
      {1, {24, 123}},
      {4, {244, 246}},
      {5, {44}},
      {6, {10, 12}},
      {7, {35}},
      {8, {35}},
      {9, {35}},
      {10, {35}},
      {12, {100, 238, 240, 250, 253, 256, 267, 278, 279, 280, 283, 287, 289, 293, 296}},
      {14, {90}},
      {16, {90, 97}},
      {21, {8}},
      {27, {3, 7}},
      {28, {34}},
      {30, {1, 78, 81, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98}},
      {35, {36}},
      {40, {22}},
      {43, {17, 18, 19, 20, 21, 25, 27, 30}},
      {48, {46}},
  };
  const auto found = kPrograms.find(pModulNo);
  return found != kPrograms.end() && found->second.contains(pProgramNo);
}
