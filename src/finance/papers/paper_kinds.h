#pragma once

#include <QChar>
#include <QString>

#include "platform/base/date_time.h"

// Cheques and notes ("papers") are of four kinds, each known by the module number of its programs.
inline constexpr int kCustomerNotes = 7;
inline constexpr int kOwnNotes = 8;
inline constexpr int kCustomerCheques = 9;
inline constexpr int kOwnCheques = 10;

inline constexpr int kPaperNumberLength = 15;
inline constexpr int kEntryBordro = 2;
inline constexpr int kExitBordro = 3;
// The program of the customers' paper entry in modules 7 and 9.
inline constexpr int kPaperEntryProgram = 3;
// The bordro listing of every kind.
inline constexpr int kBordroListProgram = 35;
// Papers entered on the paper entry screen; 1 marks papers of the other bordro entry.
inline constexpr int kEnteredHere = 2;

// MCEK, MSEN, BCEK or BSEN; empty for another kind.
QString PaperTable(int kind);
// The base table of a kind given as a decimal text, for locking reads: TBLMSEN ... Raises for a text that is
// not a number.
QString CekSenetTabloAdi(const QString& kind);
// The table of the kind's series and counters.
QString NumberTable(int kind);
// CEKSENLOG.TURU: 1 customer cheques, 2 customer notes, 3 own cheques, 4 own notes.
int LogKind(int kind);
bool IsChequeKind(int kind);

// The name of a place letter of SC_YERI; empty for another letter.
QString ScYeriAciklama(QChar place);

// The key that a bordro's postings carry: two-digit module, A (entry) or V (exit), the bordro number padded
// with blanks to 15 and the counter-party's account, at most 50 characters.
QString BordroEntegRefKey(int kind, bool entry, const QString& bordro, const QString& account);

// A bordro's master row, as the callers fill it.
struct TBordroMasKayit {
  int BordroTip = 0;
  QString BordroNo;
  QString Aciklama1, Aciklama2, Aciklama3;
  QString ProjeKodu;
  QChar Tamamlandi = u'H';
  int ModulNo = 0;
  bool AciklamaYaz = false;
  bool TamamlandiYaz = false;
};

// Inserts or updates the master row of the branch; a record of another type, without a number or module
// writes nothing.
void BordroMasYaz(const TBordroMasKayit& record);
// Deletes the master rows of the record's type, number and module, of the branch when asked.
void BordroMasSil(const TBordroMasKayit& record, bool branch_only);

// Whether the account exists, with its name.
bool CariIsimGetir(const QString& account, QString& name);
// Shows the account and a line saying it is locked, and answers true, when it is locked for the current
// module and program.
bool CariKilitUyarisi(const QString& account);

// The last operation on a paper.
struct TSonIslem {
  QString SonIslemAcik;
  QString SonIslemTrh;
  int SonIslemTip = 0;
};
TSonIslem CekSenetSonIslem(const QString& number, int log_kind);
// The description of an operation code for a CEKSENLOG kind.
QString CekSenetIslemAciklama(int operation, int log_kind);
// With a marker, the description that TBLCSISLEMTIP gives the code (empty on any error); without, the one
// above.
QString CekSenetIslemAciklamaTablodan(int operation, int log_kind, const QString& marker);
