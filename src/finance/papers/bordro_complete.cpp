/*
 * Completes a bordro, with postings or without. The full run asks for the split and the currency
 * rate first, then locks the papers, runs the workflow, posts to accounts, bank and voucher,
 * stamps the papers and marks the master row in one transaction. The run without postings handles
 * the workflow and the stamp. `par` carries the state of a run: earlier steps fill in currency,
 * approval and parts for the later ones. A failed step leaves its text in `par.UyariNo`, and the
 * run ends with that text as its message and `par.dogru` false.
 */
#include "finance/papers/bordro_complete.h"

#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/rights/workflow_path.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "finance/accounting/provider.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/bank_data.h"
#include "finance/accounts/currency_rate_dialog.h"
#include "finance/papers/bordro_posting.h"
#include "finance/papers/bordro_split.h"
#include "finance/papers/bordro_split_print.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_kinds.h"
#include "services/workflow/workflow_task.h"

namespace {

constexpr int kPaperTexts = 100;
constexpr int kChequeTexts = 9;
constexpr int kNoteTexts = 7;
constexpr int kNoPapers = 459;
constexpr int kAccountsNotPosted = 400;
constexpr int kLinesNotMade = 401;
constexpr int kVoucherNotPosted = 462;
constexpr int kDifferencesNotPosted = 469;
constexpr int kNotCompleted = 1145;
constexpr int kCurrencyAsked = -99;

bool Entry(const TBordroParametreleri& par) { return par.isno == kEntryBordro; }
bool Customer(int kind) { return kind == kCustomerNotes || kind == kCustomerCheques; }
bool Own(int kind) { return kind == kOwnNotes || kind == kOwnCheques; }
// Papers hold their entry bordro and their exit bordro in separate columns, so the direction
// decides which one finds them.
QString BordroColumn(const TBordroParametreleri& par) { return Entry(par) ? "SC_ALB_NO" : "SC_VERB_NO"; }
// Begins with AND, so it can only follow an existing condition.
QString Branch() { return " AND " + Session().WhereXValue(); }

// A failure of a step; the run rolls back with the text.
struct RunFailed {};

// The first text is kept: a message that a posting step has already set is not replaced by the
// general one given here.
[[noreturn]] void Fail(TBordroParametreleri& par, const QString& text) {
  if (par.UyariNo.isEmpty()) par.UyariNo = text;
  throw RunFailed{};
}

// The splitting form is asked before the transaction opens; its parts are written inside it.
void AskForParts(TBordroParametreleri& par, bool& print_parts) {
  const QString where = " WHERE " + BordroColumn(par) + " = $0" + Branch();
  const bool local_only = QueryString("SELECT SADECE_TL FROM " + par.tnm + "PAR") == "E";
  if (GV().Doviz_Takibi) {
    const QStringList currencies =
        QueryStrings("SELECT DISTINCT DOVTIP FROM " + par.tnm + where, par.belgeno);
    // Parts need one common currency. With several, or with no papers, the function returns while
    // `ParcalamaOK` is still false, and the bordro is completed unsplit.
    if (currencies.size() != 1) return;
    par.ParcalamaOK = true;
    par.ParDovTip = currencies.front().toInt();
    par.ParTLToplam = RoundDecimal(par.FKDSVal[kdstTutar],
                                   QueryFloat("SELECT SUM(TUTAR) FROM " + par.tnm + where, par.belgeno));
    par.ParDovToplam = RoundDecimal(par.FKDSVal[kdstDovTutar],
                                    QueryFloat("SELECT SUM(DOVTUT) FROM " + par.tnm + where, par.belgeno));
  } else {
    // Without currency tracking the total is the plain sum in local currency, under currency 0.
    par.ParcalamaOK = true;
    par.ParDovTip = 0;
    par.ParDovToplam = 0;
    par.ParTLToplam = QueryFloat("SELECT SUM(TUTAR) FROM " + par.tnm + where, par.belgeno);
  }
  // Parts stored by an earlier completion are loaded first, so the form opens with them.
  par.ParcalamaList = ParcaKayitlariOku(par.mdl, par.isno, par.belgeno);
  // From here `ParcalamaOK` holds the form's answer; a refused form means that no parts are
  // written.
  par.ParcalamaOK =
      ParcalamaGirisi(par.ParcalamaList, local_only, par.ParDovTip, par.ParTLToplam, par.ParDovToplam,
                      par.mdl, print_parts, par.tnm, par.belgeno, par.FParcalamaKisitSaha);
}

void WriteParts(const TBordroParametreleri& par) {
  // Deleting first makes a repeated completion replace the old parts, not add to them.
  ParcaKayitlariSil(par.mdl, par.isno, par.belgeno);
  for (const TParcalama& part : par.ParcalamaList) ParcaKayitEkle(part, par.mdl, par.isno, par.belgeno);
}

// The currency of the postings: the counter-account's, or the bank account's, and the rate asked for it.
void SettleCurrency(TXQuery& bul, TBordroParametreleri& par, TDateTime posting_date) {
  // These values stand when an exit bordro goes to no account and no rate is asked.
  par.cari_dtip = 0;
  par.dovtip = 0;
  par.DovKur = 0;
  bul.First();
  // An entry always has a counter-account; an exit has one if its first paper says so.
  const bool to_account = Entry(par) || bul["SC_VERYCM"].AsString() == "E";
  bool editable = false;
  bool ask = GV().Doviz_Takibi;
  QString account;
  if (to_account) {
    // The account is expected in the first column of the caller's query. ReadPapersLocked later
    // runs `bul` again with all columns, so the currency must be settled before that.
    account = bul.Field(0).AsString();
    const QString place = Entry(par) ? QString() : bul["SC_YERI"].AsString();
    // The same test as in ToBank, so that the currency comes from the side that will be posted.
    // For a bank account the rate is asked only when its currency is above 0.
    if (GV().BankaEntegre && !Entry(par) && Customer(par.mdl) && (place == "T" || place == "E")) {
      par.dovtip = BankaDovizTipiGetir(account);
      ask = ask && par.dovtip > 0;
    } else {
      QChar kind;
      CariTipDovizGetir(kind, par.dovtip, account);
      QString foreign;
      int currency = 0;
      CariDovizBilgisiGetir(account, foreign, currency);
      // The currency is fixed in one case: the version is at least 9.0.40, DOVCARI_BELGEDE is on
      // and the account is not marked "E".
      editable =
          !(IsVersionAtLeast(9, 0, 40) && GetCachedQuery(PRM_CARI).Yes("DOVCARI_BELGEDE")) || foreign == "E";
    }
    // `cari_dtip` keeps the type as it was read, while `dovtip` is not allowed below 0: a type of
    // -1 leaves -1 in the first and 0 in the second.
    par.cari_dtip = par.dovtip;
    if (par.dovtip < 0) par.dovtip = 0;
  }
  if (ask)
    DovizKuruSor(par.dovtip, par.DovKur, editable, posting_date, par.mdl, kCurrencyAsked,
                 Entry(par) ? account : QString());
}

// All papers of the bordro, read under the lock of their rows, so that no one else completes it meanwhile.
void ReadPapersLocked(TXQuery& bul, const TBordroParametreleri& par) {
  // The condition serves both the select and the lock, so both cover the same rows. It is passed
  // as text, hence the quoted number.
  const QString condition = BordroColumn(par) + " = " + SQLQuotedStr(par.belgeno) + Branch();
  bul.RecSQLLocked("SELECT * FROM " + par.tnm + " WHERE " + condition + " ORDER BY SC_NO", "TBL" + par.tnm,
                   condition);
}

void AskForPath(TXQuery& bul, TBordroParametreleri& par) {
  // False means that workflow is off, no rows were found or an approval is still running; in these
  // cases no path is asked.
  if (!BordroOnayDurumuOku(par.FRetPath, par.fOnaynum, par.fOnayTipi, par.FIsAkisIlkBordro, par.tnm,
                           par.belgeno, par.isno, par.mdl))
    return;
  // An existing approval or an outgoing customer paper counts as an update. Otherwise an entry
  // with approval 0 that was never completed is an insert with type 'I', and one completed before
  // is an update with type 'U'.
  const bool change = par.fOnaynum > 0 || (!Entry(par) && Customer(par.mdl));
  WorkflowPathRequest request{
      .user = Session().Kavrel_User,
      .module = par.mdl,
      .program = Session().Kavrel_Program,
      .change = change || !par.FIsAkisIlkBordro ? WorkflowChange::kUpdate : WorkflowChange::kInsert,
      .record = &bul,
      .table = par.tnm};
  par.FRetPath = ShowWorkflowPath(request);
  // Without a chosen path the type read from the papers stays, and the workflow step is skipped
  // later.
  if (!par.FRetPath.isEmpty()) par.fOnayTipi = change || !par.FIsAkisIlkBordro ? u'U' : u'I';
}

// Whether the bordro's direction posts to a current account or a bank.
bool PostsMovements(const TBordroParametreleri& par) {
  // BordroIsAkisiCalistir calls this with a `par` in which just `isno`, `mdl` and `taht` are
  // filled. A test on another field would see its default there, and the workflow's table list
  // would no longer match the postings.
  const int program = Session().Kavrel_Program;
  return Entry(par) || program == 4 || program == 41 || Own(par.mdl) ||
         (Customer(par.mdl) && par.taht == u'E');
}

bool ToBank(TXQuery& bul, const TBordroParametreleri& par) {
  // Moves the query to its first row, whose place decides for the whole bordro. The limit on the
  // fields of `par` described at PostsMovements holds here too.
  bul.First();
  const QString place = bul["SC_YERI"].AsString();
  return GV().BankaEntegre && !Entry(par) && Customer(par.mdl) && (place == "T" || place == "E");
}

// The provider can fail in two ways, by an exception or by a last error after a normal return, and
// both must stop the run. Its own reason is preferred to the exception's text.
void PostVoucher(TBaseARProvider& provider, TBordroParametreleri& par) {
  try {
    provider.ProcessNewRecord(Session().GetValue());
  } catch (const std::exception& failure) {
    const QString reason = provider.GetLastError();
    Fail(par, GetModulMessageText(kVoucherNotPosted, kPaperTexts) +
                  (reason.isEmpty() ? QString::fromUtf8(failure.what()) : reason));
  }
  if (!provider.GetLastError().isEmpty())
    Fail(par, GetModulMessageText(kVoucherNotPosted, kPaperTexts) + provider.GetLastError());
}

// Writes the outcome onto the papers in a single update. The base date goes in each time, the
// marks for a split and for posted accounting just when `postings` is true.
void Stamp(TBordroParametreleri& par, TDateTime base_date, bool postings) {
  QStringList settings{"YEDEK10 = " + SqlParam(DateToStr(base_date)).Quoted()};
  if (postings && par.ParcalamaOK) settings << "RAPOR_KODU = 'P'" << "RAP_KOD = 'PARCA'";
  if (postings && GV().Mh_Hes_Ent) settings << (Entry(par) ? "GIRIS_BORDRO = 'E'" : "CIKIS_BORDRO = 'E'");
  if (Session().WorkPlaceVarMi) {
    // Exit approvals have their own columns, named with a leading V: ONAYNUM for an entry,
    // VONAYNUM for an exit.
    const QString prefix = Entry(par) ? "" : "V";
    settings << prefix + "ONAYTIPI = " + SqlParam(par.fOnayTipi).Quoted()
             << prefix + "ONAYNUM = " + QString::number(par.fOnaynum);
  }
  try {
    ExecuteSQL("UPDATE " + par.tnm + " SET " + settings.join(", ") + " WHERE " + BordroColumn(par) + " = $0" +
                   Branch(),
               par.belgeno);
  } catch (const std::exception& error) {
    Fail(par, QString::fromUtf8(error.what()));
  }
}

QString Failed(const TBordroParametreleri& par) {
  return par.UyariNo.isEmpty() ? GetModulMessageText(kNotCompleted, kNoteTexts) : par.UyariNo;
}

// The bordro's master row marked, in the caller's transaction.
void MarkCompleted(const TBordroParametreleri& par, bool completed) {
  // Nothing is caught here, so that a failure in the completion run rolls back with the rest.
  TBordroMasKayit master;
  master.BordroTip = par.isno;
  master.BordroNo = par.belgeno.left(kPaperNumberLength);
  master.ModulNo = par.mdl;
  master.Tamamlandi = completed ? u'E' : u'H';
  master.TamamlandiYaz = true;
  BordroMasYaz(master);
}

// Entries have the form name=number, the name ending in a letter for the side. From "C1B=5",
// "C2A=7", "C1B=9" the first pass gathers 5 and 9 and opens "C1" with true; the second opens "C2"
// with 7 and false. Each pass removes at least the front entry, so the loop ends.
void OpenSpecialClosings(TBordroParametreleri& par) {
  while (!par.FOzelHesList.isEmpty()) {
    const QString name = par.FOzelHesList.front().section('=', 0, 0);
    par.FInckeynoList.clear();
    for (auto entry = par.FOzelHesList.begin(); entry != par.FOzelHesList.end();) {
      if (entry->section('=', 0, 0) == name) {
        par.FInckeynoList.append(entry->section('=', 1));
        entry = par.FOzelHesList.erase(entry);
      } else {
        ++entry;
      }
    }
    CariOzelHesapKapatmaAc(name.chopped(1), name.endsWith('B'), -1, &par.FInckeynoList);
  }
}

// The parts of a split bordro, a page each, on a print form that the user is left with.
void PrintParts(const TBordroParametreleri& par) {
  // The session's module is set before the form opens and is not set back afterwards.
  Session().SetKavrel_Modul(par.mdl);
  ParcaBasimFormuAc(par.belgeno, par.tnm, par.isno, par.ParcalamaList);
}

}  // namespace

void BordroTamamlaIsle(TXQuery& bul, QChar report_code, const QString& account_report_code,
                       TDateTime base_date, TDateTime posting_date, bool split, bool post, bool& print_parts,
                       TBaseARProvider& provider, TBordroParametreleri& par, bool from_quick_collection,
                       QString& message) {
  message.clear();
  par.ParcalamaOK = false;
  if (split) AskForParts(par, print_parts);
  SettleCurrency(bul, par, posting_date);
  // Has to be read before the stamp, which writes the same 'E'. The flag is lowered here but never
  // raised, so the caller must bring it in as true for a first completion.
  if (QueryExists("SELECT 1 FROM " + par.tnm + " WHERE " + BordroColumn(par) + " = $0 AND " +
                      (Entry(par) ? "GIRIS_BORDRO" : "CIKIS_BORDRO") + " = 'E'" + Branch(),
                  par.belgeno))
    par.FIlkBordro = false;
  bool committed = false;
  try {
    Transaction transaction(bul);
    par.UyariNo.clear();
    // From here `bul` holds the full, locked rows of the papers, and the steps below work on
    // these.
    ReadPapersLocked(bul, par);
    par.FIadeMi = !Entry(par) && Customer(par.mdl) && bul["SC_YERI"].AsString() == "I";
    AskForPath(bul, par);
    if (bul.IsEmpty()) Fail(par, GetModulMessageText(kNoPapers, kPaperTexts));
    if (par.ParcalamaOK) WriteParts(par);
    // Must run before the stamp: a new task hands back its number in `par.fOnaynum`, which the
    // stamp writes onto the papers.
    if (!par.FRetPath.isEmpty())
      BordroIsAkisiCalistir(par.FRetPath, par.fOnaynum, par.fOnayTipi, par.tnm, par.Banka, bul, par.taht,
                            par.belgeno, par.mdl, post, par.isno, par.UyariNo);
    if (PostsMovements(par)) {
      // Customer papers going to a bank are posted to the bank alone. Other movements go to the
      // current account, and own cheques with `Banka` set to 'E' go to the bank as well.
      if (ToBank(bul, par)) {
        try {
          BordroBankaKayitlari(bul, base_date, posting_date, par);
        } catch (const std::exception& error) {
          Fail(par, QString::fromUtf8(error.what()));
        }
      } else {
        if (!BordroCariKayitlari(bul, report_code, account_report_code, base_date, posting_date, par))
          Fail(par, GetModulMessageText(kAccountsNotPosted, kPaperTexts));
        if (GV().BankaEntegre && par.mdl == kOwnCheques && par.Banka == u'E') {
          try {
            BordroBankaKayitlari(bul, base_date, posting_date, par);
          } catch (const std::exception& error) {
            Fail(par, QString::fromUtf8(error.what()));
          }
        }
      }
    }
    if (GV().Mh_Hes_Ent) {
      if (!BordroMuhasebeKayitlari(bul, provider, base_date, posting_date, par))
        Fail(par, GetModulMessageText(kLinesNotMade, kPaperTexts));
      // With `Gunbaz` the voucher is posted before the exchange differences are made, otherwise
      // after them, when the provider has been through that step too. The two tests exclude each
      // other, so it is posted once.
      if (provider.Gunbaz) PostVoucher(provider, par);
    }
    // Exchange differences arise when customer papers go out under currency tracking; the other
    // cases skip the call.
    if (GV().Doviz_Takibi && par.sade_TL != u'E' && !Entry(par) && Customer(par.mdl) &&
        !BordroKurFarkiKayitlari(bul, posting_date, par, provider))
      Fail(par, GetModulMessageText(kDifferencesNotPosted, kPaperTexts));
    if (GV().Mh_Hes_Ent && !provider.Gunbaz) PostVoucher(provider, par);
    Stamp(par, base_date, true);
    // `post` sets the mark on the master row and the workflow's table list; it does not switch off
    // the postings above.
    MarkCompleted(par, post);
    transaction.Commit();
    // Set after the commit, so that an exception from the commit itself also counts as a failure.
    committed = true;
  } catch (const RunFailed&) {
  } catch (const std::exception& error) {
    if (par.UyariNo.isEmpty()) par.UyariNo = QString::fromUtf8(error.what());
  }
  if (!committed) {
    // The provider and `par` belong to the caller and outlive the run. Lines and closings left in
    // them would turn up again at the next attempt.
    provider.ClearAccList();
    par.FOzelHesList.clear();
    par.ParcalamaOK = false;
    message = Failed(par);
    par.dogru = false;
    return;
  }
  // The closings are offered once the completion stands, which a failure there leaves standing.
  if (!from_quick_collection) {
    // The completion is already committed, so a failure here is reported through `message` while
    // `par.dogru` stays as it is.
    try {
      OpenSpecialClosings(par);
    } catch (const std::exception& error) {
      message = QString::fromUtf8(error.what());
    }
  }
  if (par.ParcalamaOK && print_parts) PrintParts(par);
}

void BordroTamamlaKayitsiz(TXQuery& bul, TDateTime base_date, TDateTime posting_date,
                           TBordroParametreleri& par, QString& message) {
  (void)posting_date;
  message.clear();
  par.UyariNo.clear();
  bul.RecSQL(
      "SELECT * FROM " + par.tnm + " WHERE " + BordroColumn(par) + " = $0" + Branch() + " ORDER BY SC_NO",
      {par.belgeno});
  // Kept aside now, because the decision about the mark comes after the workflow has worked with
  // the query.
  const QString yedek5 = bul["YEDEK5"].AsString();
  bool done = false;
  try {
    AskForPath(bul, par);
    std::unique_ptr<Transaction> transaction;
    // The workflow's writes and the stamp must stand or fall together. Without a path the stamp is
    // a single statement and needs no transaction.
    if (Session().WorkPlaceVarMi && !par.FRetPath.isEmpty()) transaction = std::make_unique<Transaction>(bul);
    if (bul.IsEmpty()) Fail(par, GetModulMessageText(kNoPapers, kPaperTexts));
    if (!par.FRetPath.isEmpty())
      BordroIsAkisiCalistir(par.FRetPath, par.fOnaynum, par.fOnayTipi, par.tnm, par.Banka, bul, par.taht,
                            par.belgeno, par.mdl, false, par.isno, par.UyariNo);
    // Leaves out the marks for split and accounting, since nothing was posted.
    Stamp(par, base_date, false);
    if (transaction) transaction->Commit();
    done = true;
  } catch (const RunFailed&) {
  } catch (const std::exception& error) {
    if (par.UyariNo.isEmpty()) par.UyariNo = QString::fromUtf8(error.what());
  }
  if (!done) {
    message = Failed(par);
    par.dogru = false;
    return;
  }
  // The bordro is marked as open, not as completed. The outcome of this mark does not change that
  // of the run.
  if (BordroTamamIsaretlenirMi(Session().Kavrel_Modul, yedek5)) BordroTamamlandiIsaretle(par, false);
}

// Returns whether a workflow path may be asked for. The outputs are set to their defaults first,
// so they are usable on each way out.
bool BordroOnayDurumuOku(QString& path, int& approval, QChar& approval_type, bool& first_under_workflow,
                         const QString& table, const QString& bordro, int isno, int kind) {
  path.clear();
  approval_type = u'A';
  approval = 0;
  first_under_workflow = true;
  if (!Session().WorkPlaceVarMi) return false;
  const bool entry = isno == kEntryBordro;
  const QString prefix = entry ? "" : "V";
  const QString column = entry ? "SC_ALB_NO" : "SC_VERB_NO";
  TXQuery rows("SELECT DISTINCT " + prefix + "ONAYTIPI, " + prefix + "ONAYNUM FROM " + table + " WHERE " +
                   column + " = $0" + Branch() + GetWorkPlaceMarker(),
               bordro);
  if (rows.IsEmpty()) return false;
  bool result = true;
  bool taken = false;
  for (const auto& row : rows) {
    const QString letter = row.Field(0).AsString();
    // A missing type counts as 'A'.
    const QChar type = letter.isEmpty() ? QChar(u'A') : letter.at(0);
    const int number = row.Field(1).AsInteger();
    // One running approval decides for the whole bordro. With rows ('A', 12) and ('U', 15) the
    // result is false with approval 15 and type 'U'; with ('A', 12) alone it is true with approval
    // 12.
    if (type != u'A' && number > 0) {
      result = false;
      approval_type = type;
      approval = number;
      break;
    }
    // The first number met is kept as the approval to go on with, unless a running one replaces
    // it.
    if (number > 0 && !taken) {
      approval = number;
      taken = true;
    }
  }
  // An earlier completion is looked for with entries and own papers; for outgoing customer papers
  // the flag stays true, and AskForPath treats these as updates anyway.
  if (result && (entry || Own(kind))) {
    try {
      first_under_workflow = QueryInt("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = $0 AND " +
                                          (entry ? "GIRIS_BORDRO" : "CIKIS_BORDRO") + " = 'E'" + Branch(),
                                      bordro) == 0;
    } catch (const std::exception&) {
      // If the count fails, the bordro is taken as the first under workflow.
      first_under_workflow = true;
    }
  }
  return result;
}

void BordroIsAkisiCalistir(QString& path, int& approval, QChar& approval_type, const QString& table,
                           QChar bank, TXQuery& papers, QChar customer_exit, const QString& bordro, int kind,
                           bool post, int isno, QString& warning) {
  const bool entry = isno == kEntryBordro;
  try {
    TWorkFlowTra task;
    task.ONAYNUMARASI = approval;
    task.PATHKODU = path;
    task.MODULNO = kind;
    task.PROGRAMNO = Session().Kavrel_Program;
    task.DURUMU = wfDBeklemede;
    task.DBOPTYPE = approval_type == u'I' ? wfOpInsert : wfOpUpdate;
    task.ILKACIKLAMA = task.GetUpdInsValue() + "[" + GetModulMessageText(entry ? 927 : 928, kChequeTexts) +
                       "] " + GetModulMessageText(entry ? 201 : 202, kChequeTexts) + ":" + bordro;
    QString tables;
    // Lists the tables that the completion will write to, so it has to follow the branches of
    // BordroTamamlaIsle. Own cheques with the bank set, with bank integration and accounting on,
    // give "TblCahar,TblBnkHesTra,TblMuhaGec," and then the papers' table. Without `post` the
    // papers' table stands alone.
    if (post) {
      TBordroParametreleri par;
      par.isno = isno;
      par.mdl = kind;
      par.taht = customer_exit;
      if (PostsMovements(par)) {
        if (ToBank(papers, par)) {
          tables += "TblBnkHesTra,";
        } else {
          tables += "TblCahar,";
          if (kind == kOwnCheques && bank == u'E' && GV().BankaEntegre) tables += "TblBnkHesTra,";
        }
      }
      if (GV().Mh_Hes_Ent) tables += "TblMuhaGec,";
    }
    task.WFONTABLES = tables + "Tbl" + table;
    task.WFPROCESSTYPE = wfProInsert;
    task.ExecMainProcess(wfProNone);
    // A first task gives its own key as the approval number; an existing number is kept.
    if (approval <= 0) approval = task.INCKEYNO;
  } catch (const std::exception& error) {
    // The callers pass `par.UyariNo` here, so this text is already in place when their handlers
    // see the exception, and they keep it.
    warning = QString::fromUtf8(error.what());
    throw;
  }
}

// For callers whose work is done by now: a failure is dropped, and they cannot tell whether the
// mark was written.
void BordroTamamlandiIsaretle(const TBordroParametreleri& par, bool completed) {
  try {
    MarkCompleted(par, completed);
  } catch (const std::exception&) {
    // The bordro stays as it was marked.
  }
}
