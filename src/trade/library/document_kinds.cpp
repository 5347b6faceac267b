/*
 * Answers questions about document kinds from a fixed table and switches: which kind a letter and
 * mark stand for, which movement letter its lines get, which module and program own it. AltFatBul
 * reads the marks that AltFatMark gives, so the two must agree. IlgiliBelgeVarmi goes to the
 * database instead, and BelgeModulProgramAyarla changes the session for whatever runs after it.
 */
#include "trade/library/document_kinds.h"

#include <array>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "trade/engine/document_line.h"

namespace {

// Indexed by the ordinal of TAltFat, so the entries must stand in the order of the enumeration.
// Module 0 marks a kind without an owner, for which BelgeModulProgramBul and
// BelgeModulProgramAyarla change nothing.
constexpr std::array<TAltFatProgram, kAltFatCount> kPrograms{{
    {1, 1}, {1, 2},  {1, 3},  {1, 4},  {1, 11}, {1, 11}, {1, 8}, {1, 7}, {1, 12}, {1, 75}, {0, 0},
    {0, 0}, {40, 1}, {40, 2}, {40, 3}, {40, 4}, {0, 0},  {0, 0}, {0, 0}, {0, 0},  {0, 0},  {0, 0},
}};

// The movement type that an invoice's type gives its lines; null for a type without one.
QChar MovementOfType(TFatTip type) {
  switch (type) {
    case ftKapali:
      return u'I';
    case ftMuhtelIf:
      return u'K';
    case ftIade:
      return u'L';
    case ftZIade:
      return u'M';
    case ftIhracat:
    case ftYurtici:
    case ftYurtDisi:
      return u'H';
    default:
      return {};
  }
}

// The mark tells apart kinds that share a letter. Without strict, afAmbarG and afAmbarC accept any
// mark; for the other kinds strict makes no difference.
bool IsCandidate(TAltFat kind, QChar mark, bool strict) {
  switch (kind) {
    case afLokalDepo:
      return mark == u'D';
    case afAmbarG:
    case afAmbarC:
      return mark == u'X' || !strict;
    default:
      return mark != u'D' && mark != u'X';
  }
}

}  // namespace

TAltFatProgram AltFatProgram(TAltFat kind) { return kPrograms.at(static_cast<size_t>(kind)); }

// The first fitting kind in ordinal order wins, so the order of the enumeration matters. When
// nothing fits the answer is afSFat, and the caller gets no sign that the letter was unknown.
TAltFat AltFatBul(QChar letter, QChar mark, bool strict) {
  for (int ordinal = 0; ordinal < kAltFatCount; ++ordinal) {
    const auto kind = static_cast<TAltFat>(ordinal);
    if (KindLetter(kind) == letter && IsCandidate(kind, mark, strict)) return kind;
  }
  return afSFat;
}

// Warehouse kinds take the caller's letter. An invoice takes that of its type, so ftIade gives L,
// but ftIhracat and types without a letter fall back to the kind's own. A waybill follows its type
// for the two return types, and there just where IADETIPI is on.
QChar HareketTuruGetir(TAltFat kind, TFatTip type, QChar default_letter) {
  if (DepoTuruMu(kind)) return default_letter;
  const QChar of_type = MovementOfType(type);
  if ((kind == afSFat || kind == afAFat) && !of_type.isNull() && type != ftIhracat) return of_type;
  if ((kind == afSIrs || kind == afAIrs) && (type == ftIade || type == ftZIade) &&
      GetPrgParamBool("FATURA", "IADETIPI"))
    return of_type;
  return AltFatInfo(kind).movement;
}

// A letter outside these groups gives 0.
int FtIrSipTabloTipi(QChar letter) {
  switch (letter.unicode()) {
    case u'1':
    case u'2':
    case u'3':
    case u'4':
    case u'8':
    case u'9':
    case u'A':
    case u'B':
    case u'E':
    case u'F':
    case u'Z':
      return 1;
    case u'6':
    case u'7':
      return 2;
    case u'C':
    case u'D':
    case u'G':
    case u'H':
      return 3;
    case u'P':
    case u'Q':
    case u'R':
      return 4;
    default:
      return 0;
  }
}

int KalemTabloTipi(const TGnlKalem& line) { return FtIrSipTabloTipi(line.STra_FTIRSIP); }

QChar AltFatMark(TAltFat kind) {
  if (kind == afLokalDepo) return u'D';
  if (kind == afAmbarG || kind == afAmbarC) return u'X';
  return u' ';
}

bool DepoTuruMu(TAltFat kind) {
  return kind == afDepo || kind == afLokalDepo || kind == afAmbarG || kind == afAmbarC;
}

bool SiparisTeklifTuruMu(TAltFat kind) {
  return kind == afASip || kind == afSSip || kind == afAlTeklif || kind == afSatTeklif;
}

// Case matters: HIZ01 is a service code, hiz01 is not.
bool HizmetKoduMu(const QString& stock_code) { return stock_code.startsWith(u"HIZ"); }

// Leaves both outputs untouched for a kind without an owner, so the caller must set them
// beforehand.
void BelgeModulProgramBul(TAltFat kind, int& module, int& program) {
  const TAltFatProgram owner = AltFatProgram(kind);
  if (owner.module == 0) return;
  module = owner.module;
  program = owner.program;
}

void BelgeModulProgramAyarla(TAltFat kind) {
  const TAltFatProgram owner = AltFatProgram(kind);
  if (owner.module == 0) return;
  Session().SetKavrel_Modul(owner.module);
  Session().SetKavrel_Program(owner.program);
}

bool IlgiliBelgeVarmi(TAltFat kind, const QString& number, const QString& customer, bool lock) {
  QString condition = Session().WhereXValue();
  const auto letter = [](TAltFat of) { return SQLQuotedStr(QString(KindLetter(of))); };
  if (kind == afSIrs || kind == afAIrs) {
    const TAltFat kept = kind == afSIrs ? afSSIrs : afSAIrs;
    const TAltFat partly = kind == afSIrs ? afSPSIrs : afSPAIrs;
    // The outer brackets hold the alternatives together. In SQL And binds tighter than Or, so
    // without them the number and customer would restrict the last letter alone.
    condition += "\r\nAnd ((FTIRSIP = " + letter(kind) + ")\r\nOr (FTIRSIP = " + letter(kept) +
                 ")\r\nOr (FTIRSIP = " + letter(partly) + "))";
  } else {
    condition += "\r\nAnd (FTIRSIP = " + letter(kind) + ")";
  }
  condition += "\r\nAnd FatIrs_No = " + SQLQuotedStr(number);
  // An empty customer finds the number under any customer.
  if (!customer.isEmpty()) condition += "\r\nAnd Cari_Kodu = " + SQLQuotedStr(customer);
  const QString sql = QString("Select FTIRSIP, FatIrs_No, Cari_Kodu From %1\r\nWhere %2")
                          .arg(QString(AltFatInfo(kind).master), condition);
  TXQuery query;
  // The locking read takes the table and the condition separately as well, so the condition must
  // stay the same one that the statement uses.
  if (lock) return query.RecSQLLocked(sql, AltFatInfo(kind).master_table, condition);
  return query.RecSQL(sql);
}
