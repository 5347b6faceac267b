/*
 * Starts or renews the approval of a saved document. WFIslem finds the module and program of the
 * kind, and then either rewrites the description of an approval still running or builds a row
 * image of the header, asks for the approval path and records a task. The number and state it
 * writes back into the header decide which of the two ways the next save takes. WorkflowTables
 * supplies the task's table list from the same switches that steer the posting.
 */
#include "trade/posting/workflow_approval.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/program_names.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/workflow_path.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "services/workflow/workflow_task.h"
#include "trade/engine/document.h"
#include "trade/engine/header_rows.h"
#include "trade/library/document_switches.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"

namespace {

constexpr int kTradeModule = 1;
constexpr int kRequestModule = 40;
constexpr int kNewRecord = 2714;
constexpr int kChangedRecord = 541;
constexpr int kCustomerCode = 1121;
constexpr int kCustomerName = 1122;
constexpr int kDocumentNumber = 1114;
constexpr int kTotal = 961;
// The programs of the trade module that approve the kinds 0 to 9.
constexpr int kKindPrograms[] = {1, 2, 3, 4, 11, 11, 8, 7, 12, 75};

QString Text(int number) { return GetModulMessageText(number, kTradeModule); }
bool Yes(QChar letter) { return letter == u'E'; }
bool IsRequestOrOffer(TAltFat kind) { return kind >= afAlTalep && kind <= afSatTeklif; }
bool IsOrder(TAltFat kind) { return kind == afASip || kind == afSSip; }
// A header without a state counts as approved, so its next change starts a new approval.
QChar ApprovalState(const TUstBilgiler& ust) { return ust.OnayTipi.isNull() ? QChar(u'A') : ust.OnayTipi; }

// "... Customer:C001 / Name:... / Number:... / Total:118 / "
QString DocumentDescription(const TUstBilgiler& ust) {
  return Text(kCustomerCode) + ":" + QString(ust.Cari.Kod) + " / " + Text(kCustomerName) + ":" +
         QString(ust.Cari.Isim) + " / " + Text(kDocumentNumber) + ":" + QString(ust.FatIrs_No) + " / " +
         Text(kTotal) + ":" + FloatToSQLStr(ust.GenelToplam);
}

}  // namespace

ApprovalProgram IsAkisModulProgramBul(const TUstBilgiler& ust) {
  const TAltFat kind = ust.FtIrSip;
  // The kind is the index into kKindPrograms, so a kind added up to afAmbarC needs its entry there
  // at the same position. Kind 4, for example, gives program 11.
  if (kind <= afAmbarC) return {kTradeModule, kKindPrograms[kind]};
  // Requests and offers are numbered from 1 in their own module: the first kind gives program 1,
  // the next 2.
  if (IsRequestOrOffer(kind)) return {kRequestModule, kind - afAlTalep + 1};
  return {Session().Kavrel_Modul, Session().Kavrel_Program};
}

QString WorkflowTables(const TGnlFat& fat, const TUstBilgiler& ust, int branch_return) {
  const TAltFat kind = ust.FtIrSip;
  const PARAM& prm = fat.Prm;
  QString tables = IsOrder(kind)            ? "TblSipamas,TblSipatra"
                   : IsRequestOrOffer(kind) ? "TblTeklifMas,TblTeklifTra"
                                            : "TblFatuIrs,TblStHar";
  // Requests and offers end here, so account, voucher, cash and serial tables are not named for
  // them.
  if (IsRequestOrOffer(kind)) {
    if (Yes(prm.c_yedek3)) tables += ",TblSSatirAc";
    if (Yes(prm.HIZLIODEME) || Yes(prm.HIZLITAHSILAT)) tables += ",TblBnkHesTra";
    return tables;
  }
  bool account = false;
  if (kind == afDepo) {
    account = Yes(prm.DEP_TRANS_CARIYE) && branch_return == 0;
  } else {
    const bool no_invoice_type =
        !(ust.Tipi == ftAcik || ust.Tipi == ftIade || ust.Tipi == ftZIade || ust.Tipi == ftIhracat) ||
        kind >= afSIrs;
    const bool waybill = (kind == afSIrs || kind == afAIrs) && Yes(prm.IRS_CARI) && ust.Tipi != ftKapali &&
                         IrsIhrCariIsleVarmi(ust.Tipi, kind);
    // The negated chain means that one reason is enough to name the account: an invoice type that
    // posts to it, an order with Yedek S, a settled invoice written to the account, an invoice
    // made from waybills that is not settled, a waybill that posts, or special transport.
    account =
        !(no_invoice_type && !(IsOrder(kind) && ust.Yedek == u'S') && !KapaliFaturaCariyeYaz(ust, prm) &&
          (!fat.Flagler.Has(fgIrsdenFata) || ust.Tipi == ftKapali) && !waybill &&
          !TGnlFat::OzelNakliyeVarmi(prm, kind));
  }
  if (account) tables += ",TblCahar";
  const bool invoice = kind == afSFat || kind == afAFat;
  const bool warehouse = kind == afDepo || kind == afAmbarG || kind == afAmbarC;
  if (GV().Mh_Hes_Ent && (fat.Flagler.Has(fgIrsdenFata) || invoice || SiparisIslemMi(ust) ||
                          (warehouse && GV().Ent_F.depo_trans_ent)))
    tables += ",TblMuhagec";
  if ((invoice || fat.Flagler.Has(fgIrsdenFata)) && (ust.Tipi == ftKapali || ust.Tipi == ftMuhtelIf))
    tables += ",TblKasa";
  if (GV().Seri_Takibi && !IsOrder(kind)) tables += ",TblSeritra";
  if (Yes(prm.c_yedek3)) tables += ",TblSSatirAc";
  if (Yes(prm.HIZLIODEME) || Yes(prm.HIZLITAHSILAT)) tables += ",TblBnkHesTra";
  return tables;
}

void WFIslem(TGnlFat& fat, TUstBilgiler& ust, bool yeni, int branch_return) {
  if (!Session().WorkPlaceVarMi) return;
  const ApprovalProgram approval = IsAkisModulProgramBul(ust);
  const QChar state = ApprovalState(ust);
  const QString program_name = GetProgramName(approval.module, approval.program);

  if (!yeni && state != u'A') {
    if (ust.GenelToplam == fat.EskiUst.GenelToplam || (state != u'I' && state != u'U')) return;
    const bool added = state == u'I';
    const QString note = "[" + Text(added ? kNewRecord : kChangedRecord) + "] [" + program_name + "] " +
                         DocumentDescription(ust) + " / ";
    // The operation type is part of the condition, so that a task of the other type under the same
    // approval number keeps its text.
    TXQuery().Execute("UPDATE TBLWORKFLOWTRA SET ILKACIKLAMA=" + SQLQuotedStr(note) + " WHERE ONAYNUMARASI=" +
                      QString::number(ust.OnayNum) + " AND DBOPTYPE=" + SQLQuotedStr(added ? "I" : "U"));
    return;
  }

  const TAltFatInfo& info = AltFatInfo(ust.FtIrSip);
  QString sql =
      "Select * From " + QString(info.master_table) + "\nWhere FtIrSip = " + SQLQuotedStr(info.letter) +
      "\nAnd FatIrs_No = " + SQLQuotedStr(ust.FatIrs_No) + "\nAnd Cari_Kodu = " + SQLQuotedStr(ust.Cari.Kod);
  if (ust.Yedek > u' ' && ust.Yedek != u'D' && ust.Yedek != u'M')
    sql += "\nAnd Yedek = " + SQLQuotedStr(ust.Yedek);
  // The condition 1 = 2 brings the columns but no rows, so that Insert has an empty row to fill
  // with the header as it now stands.
  sql += "\nAnd Sube_Kodu = " + QString::number(ust.Sube) + "\nAnd 1 = 2";
  TXQuery record;
  record.RecSQL(sql);
  record.Insert();
  // The row is filled from a copy, which keeps changes made on the way out of the caller's header.
  TUstBilgiler image = ust;
  UstBilgileriSatiraYaz(record, image, fat.Flagler, fat.Kalemler().KalemAdedi());

  // A document made from others asks for its path under its kind plus 1, while the task below
  // keeps approval.program. For kind 4 the path is sought under 5 and the task is recorded under
  // 11.
  const bool made_from_others =
      (fat.Flagler.Has(fgIrsdenFata) || fat.Flagler.Has(fgSipIrsFat) || fat.Flagler.Has(fgTopluFat)) &&
      ust.FtIrSip != afDepo && ust.FtIrSip != afLokalDepo;
  const QString path =
      ShowWorkflowPath({.user = Session().Kavrel_User,
                        .module = approval.module,
                        .program = made_from_others ? static_cast<int>(ust.FtIrSip) + 1 : approval.program,
                        .change = yeni ? WorkflowChange::kInsert : WorkflowChange::kUpdate,
                        .record = &record,
                        .table = info.master_table,
                        .unattended = fat.Flagler.Has(fgKavOpen) || fat.Flagler.Has(fgWeb),
                        .risk_approval = fat.FRiskOnay})
          .trimmed();
  // No path means that no approval is needed, and the header keeps its number and state. A
  // document past the risk limit cannot go on without one, so it is stopped.
  if (path.isEmpty()) {
    if (!fat.FRiskOnay) return;
    fat.FHata->Ekle(htHata, GetMessageText(-97411, Session().Kavrel_User_Name));
    Abort();
  }

  TWorkFlowTra task;
  // A changed document goes on under the approval number it already has.
  if (!yeni && ust.OnayNum > 0) task.ONAYNUMARASI = ust.OnayNum;
  task.PATHKODU = path;
  task.MODULNO = approval.module;
  task.PROGRAMNO = approval.program;
  task.DURUMU = wfDBeklemede;
  task.DBOPTYPE = yeni ? wfOpInsert : wfOpUpdate;
  task.ILKACIKLAMA = task.GetUpdInsValue() + "[" + program_name +
                     "] [Risk Onay:" + (fat.FRiskOnay ? "Evet" : "Hayır") + "] " + DocumentDescription(ust) +
                     " " + Session().TamSayiParaBr + " / ";
  task.WFONTABLES = WorkflowTables(fat, ust, branch_return);
  task.WFPROCESSTYPE = wfProInsert;
  task.RISKONAY = fat.FRiskOnay;
  task.ExecMainProcess(wfProNone);
  // Read after ExecMainProcess has run. The task's own key stands in when it has no approval
  // number, and a changed document with a number keeps it.
  if (yeni || ust.OnayNum < 1) ust.OnayNum = task.ONAYNUMARASI > 0 ? task.ONAYNUMARASI : task.INCKEYNO;
  // With this state the next save takes the branch above that only renews the description, until
  // the state is A again.
  ust.OnayTipi = yeni ? u'I' : u'U';
}
