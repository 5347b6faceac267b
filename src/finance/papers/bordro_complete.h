#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "finance/papers/part_rows.h"
#include "platform/base/date_time.h"

class TBaseARProvider;
class TXQuery;

// What one completion of a bordro works with: the completion form fills it, the runs read and change it.
struct TBordroParametreleri {
  QString tnm;                  // MSEN, BSEN, MCEK or BCEK
  QString UyariNo;              // why the run stopped
  QString belgeno;              // the bordro
  QString FRetPath;             // the workflow path; empty for none
  QString muhkod;               // the kind's portfolio account
  QString xcarik;               // the counter-party, then its accounting account
  QString FParcalamaKisitSaha;  // SC_ALB_NO for an entry bordro, SC_VERB_NO for an exit bordro
  int mdl = 0;                  // the kind of paper
  int fOnaynum = 0;
  int isno = 0;  // 2 entry bordro, 3 exit bordro
  QChar fOnayTipi = u'A';
  QChar sade_TL = u'H';   // E: the kind is kept in local money only
  QChar carid = u'H';     // E: a current-account movement a paper, else one a bordro
  QChar kayitTar = u'H';  // E: movements take the papers' own dates
  QChar Proje = u'H';
  QChar Banka = u'H';  // E: own cheques go to their bank account too
  QChar taht = u'H';   // E: exit bordros of customers' papers post to the current account
  QChar muhd = u'H';   // E: accounting lines a paper
  int cari_dtip = 0;
  int dovtip = 0;  // the currency of the postings, 0 local money
  double DovKur = 0;
  double ParTLToplam = 0;
  double ParDovToplam = 0;
  int ParDovTip = 0;
  // The movement descriptions typed for papers: "paper number=text".
  QStringList HarAcikList;
  // The movements written for the special-account closing: "account and B or A=movement key".
  QStringList FOzelHesList;
  QStringList FInckeynoList;
  bool FCekSeriYaz = false;  // the cheque serial follows the descriptions
  bool FIadeMi = false;      // the exit bordro returns customers' papers to their giver
  bool ParcalamaOK = false;
  bool dogru = true;
  bool FIlkBordro = true;  // no paper of it was posted through a bordro before
  bool FIsAkisIlkBordro = true;
  std::vector<TParcalama> ParcalamaList;
  TDateTime xtarih = 0;
  TKDSVal FKDSVal{};
  bool FDoWarn = false;
  int BagNo = 0;
};

// Completes a bordro in one transaction: its parts, the currency of the counter-account, the approval, the
// current-account or bank movements, the voucher and the exchange differences, the papers' stamp and the
// bordro's mark. A failure rolls everything back and leaves its text in `message`, as does one of the special
// closings offered after the commit, which leaves the completion standing. `papers` stands on the bordro's
// counter-accounts (the giver, or the receiver, in its first column) and is opened again on its papers.
void BordroTamamlaIsle(TXQuery& papers, QChar report_code, const QString& account_report_code,
                       TDateTime base_date, TDateTime posting_date, bool split, bool post, bool& print_parts,
                       TBaseARProvider& provider, TBordroParametreleri& parameters,
                       bool from_quick_collection, QString& message);
// The lighter completion: the approval and the papers' stamp, without postings.
void BordroTamamlaKayitsiz(TXQuery& papers, TDateTime base_date, TDateTime posting_date,
                           TBordroParametreleri& parameters, QString& message);

// True when no paper of the bordro waits for an approval; the approval found comes back in the arguments.
bool BordroOnayDurumuOku(QString& path, int& approval, QChar& approval_type, bool& first_under_workflow,
                         const QString& table, const QString& bordro, int isno, int kind);
// Opens the bordro's approval task on the path; an error raises with its text in `warning`.
void BordroIsAkisiCalistir(QString& path, int& approval, QChar& approval_type, const QString& table,
                           QChar bank, TXQuery& papers, QChar customer_exit, const QString& bordro, int kind,
                           bool post, int isno, QString& warning);
// Marks the bordro's master row completed with postings, or without; a failure changes nothing.
void BordroTamamlandiIsaretle(const TBordroParametreleri& parameters, bool completed);
