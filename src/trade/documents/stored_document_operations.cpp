#include "trade/documents/stored_document_operations.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <cmath>

#include "platform/base/scope_exit.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "trade/conversions/assortment_lines.h"
#include "trade/conversions/pre_posting_checks.h"
#include "trade/documents/document_cancel.h"
#include "trade/documents/document_duplicate.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/key_change.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/library/document_kinds.h"
#include "trade/library/line_query.h"
#include "trade/library/official_numbers.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/posting/reduced_vat.h"
#include "trade/posting/special_closing.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kNotFound = 2136;
constexpr int kNumberLength = 15;
constexpr int kNoSuchLine = -95701;     // the document has no line %d
constexpr int kNotAParcel = -95702;     // the stock of line %d is not a mixed parcel
constexpr int kNoAssortments = -95703;  // the company does not use assortment lines

constexpr int kTooManySets = -95707;  // %d sets make a quantity of %s, more than a line keeps exactly
// The largest quantity that the engine's double keeps exactly to the eight decimals of the quantity column.
constexpr double kLargestQuantity = 9007199254740992.0 / 1e8;
constexpr int kNumberTaken = 3644;         // (the number) is the number of a document that exists already
constexpr int kNumberTooLong = -95705;     // the document number %s is longer than %d characters
constexpr int kNumberCharacters = -95706;  // a document number carries letters, digits and - _ / . only

// A new number as the posting stores every number: filled to its length with zeros in front.
QString StoredNumber(const QString& number) { return number.rightJustified(kNumberLength, u'0'); }

// A number that the user gives for a document: refused, with the reason in the list, when it cannot stand
// in the number column whole, or carries what a document number does not.
bool AcceptableNumber(const QString& number, THataForm& errors) {
  static const QRegularExpression kNumberCharacter("^[A-Za-z0-9_/.-]+$");
  if (!kNumberCharacter.match(number).hasMatch()) {
    errors.Ekle(htHata, GetMessageText(kNumberCharacters, number.left(40)));
    return false;
  }
  if (number.size() > kNumberLength) {
    errors.Ekle(htHata, GetMessageText(kNumberTooLong, number.left(40), kNumberLength));
    return false;
  }
  return true;
}

// The forms of one number: without the zeros in front, and with each count of them up to the column's length.
QStringList NumberForms(const QString& number) {
  QString bare = number;
  while (bare.size() > 1 && bare.startsWith(u'0')) bare.remove(0, 1);
  QStringList forms;
  for (int width = static_cast<int>(bare.size()); width <= kNumberLength; ++width)
    forms << bare.rightJustified(width, u'0');
  return forms;
}

// The stored number of another document of the kind that is the same number as `number` in any of its forms;
// empty when there is none. The own document, where given, does not count.
QString NumberInUse(TAltFat kind, const QString& number, const QString& account,
                    const TUstBilgiler* own = nullptr) {
  TUstBilgiler header;
  header.FtIrSip = kind;
  QStringList quoted;
  for (const QString& form : NumberForms(number)) quoted << SQLQuotedStr(form);
  QString sql = "Select FatIrs_No From " + AnaTabloAdi(header) + "\nWhere " + FtIrSipKosulu(kind) +
                "\nAnd FatIrs_No In (" + quoted.join(',') + ")";
  if (CariBazliNumaraMi(kind)) sql += "\nAnd Cari_Kodu = " + SQLQuotedStr(account);
  if (own)
    sql += "\nAnd Not (FatIrs_No = " + SQLQuotedStr(own->FatIrs_No) +
           " And Cari_Kodu = " + SQLQuotedStr(own->Cari.Kod) + ")";
  TXQuery query;
  return query.RecSQL(TXQuery::SQLWithNoLock(sql)) ? query.Field(0).AsString() : QString();
}

// Runs an operation on the stored document, under the program of its kind, whose rights it asks.
template <typename Operation>
DocumentOperationOutcome OnStored(const StoredDocument& document, const Operation& operation) {
  THataForm errors(true);
  DocumentOperationOutcome outcome{.number = document.number, .account = document.account};
  int module = 1, program = 0;
  BelgeModulProgramBul(document.kind, module, program);
  const QScopedValueRollback keep_module(Session().Kavrel_Modul, module);
  const QScopedValueRollback keep_program(Session().Kavrel_Program, program);
  TGnlFat fat(&errors, ParametersFor(document.kind), document.kind);
  try {
    if (!LoadStoredDocument(fat, document)) {
      errors.Ekle(htHata, GetModulMessageText(kNotFound, 1));
    } else {
      fat.KalemleriGetir(false);
      fat.Kalemler().KalemBackUp();
      outcome.done = operation(fat, outcome);
    }
  } catch (const EAbort&) {
    outcome.done = false;
  } catch (const std::exception& error) {
    outcome.done = false;
    errors.Ekle(htHata, ExceptionText(error));
  }
  outcome.messages = errors.HatalariGetir(true);
  return outcome;
}

// The official number of a copy stored under `number`: as the header's write gives one to a number that
// moved.
QString OfficialNumberOfCopy(const TGnlFat& fat, const QString& number) {
  const TUstBilgiler& ust = fat.Ust;
  const TAltFat kind = ust.FtIrSip;
  QString official =
      ust.EBelgeKont == 1 && KindIn(kind, {afSIrs, afDepo, afAmbarC})
          ? GibFatirsNoSeridenOlustur(number, ust.Tarih)
          : OtoAlisFatNoVer(kind, fat.Prm, ust.Cari.Kod, ust.Tarih, number, ust.Tipi, ust.Exporttype, false);
  return official.isEmpty() ? number : official;
}

}  // namespace

bool LoadStoredDocument(TGnlFat& fat, const StoredDocument& document) {
  if (BulVeGetir(fat, document.kind, document.number, document.account)) return true;
  const QString stored = NumberInUse(document.kind, document.number, document.account);
  return !stored.isEmpty() && stored != document.number &&
         BulVeGetir(fat, document.kind, stored, document.account);
}

bool AcceptableNewNumber(const QString& number, THataForm& errors) {
  return AcceptableNumber(number, errors);
}

QString NewNumberForm(TAltFat kind, const QString& number, const QString& account) {
  const QString taken = NumberInUse(kind, number, account);
  return taken.isEmpty() ? StoredNumber(number) : taken;
}

PARAM ParametersFor(TAltFat kind) {
  static constexpr std::pair<TAltFat, int> kOffers[] = {
      {afAlTalep, 0}, {afAlTeklif, 1}, {afSatTalep, 2}, {afSatTeklif, 3}};
  for (const auto& [offer, which] : kOffers) {
    if (kind != offer) continue;
    TTeklifParam records;
    FaturaParametreleriOku(nullptr, records, -1);
    return records[which];
  }
  TSatisAlisParam records;
  FaturaParametreleriCache(nullptr, records, GV().Kavrel_Sube());
  return records[AltFatInfo(kind).direction == QLatin1Char('C') ? 0 : 1];
}

bool PostStoredDocument(const StoredDocument& document, THataForm& errors, bool number_as_official,
                        QString* posted_number) {
  TGnlFat fat(&errors, ParametersFor(document.kind), document.kind);
  fat.Flagler += fgKavOpen;
  if (!LoadStoredDocument(fat, document)) {
    errors.Ekle(htHata, GetModulMessageText(kNotFound, 1));
    return false;
  }
  fat.KalemleriGetir(false);
  fat.Kalemler().KalemBackUp();
  if (number_as_official && QString(fat.Ust.Gib_Fatirs_No).isEmpty())
    fat.Ust.Gib_Fatirs_No = QString(fat.Ust.FatIrs_No);
  ToplamOlustur(fat, true, false);
  TFaturaDocNumber numbers(&errors);
  if (!HesapOncesiKontroller(fat, true, false, true, false, true, false)) return false;
  const QString stored = fat.Ust.FatIrs_No;
  if (posted_number) *posted_number = StoredNumber(stored);
  // As a save's caller asks after the posting; no closing window opens here.
  const auto after_posting = [](TGnlFat& posted) {
    OzelHesapKapatPenceresiz(posted);
    IndKDVBilgiGiris(posted);
  };
  if (stored == StoredNumber(stored)) {
    if (!HesaplaraIsle(fat, &numbers, false)) return false;
    after_posting(fat);
    return true;
  }
  // A posted document carries its number in full; one written under a shorter form moves to it, which posts
  // it there, and is then read under it.
  const QString full = StoredNumber(stored);
  const QString account = fat.Ust.Cari.Kod;
  if (!KodNumaraDegistir(fat, &numbers, 0, full, account, {}, false, false, false, false)) return false;
  TGnlFat moved(&errors, ParametersFor(document.kind), document.kind);
  moved.Flagler += fgKavOpen;
  if (!BulVeGetir(moved, document.kind, full, account)) {
    errors.Ekle(htHata, GetModulMessageText(kNotFound, 1));
    return false;
  }
  moved.KalemleriGetir(false);
  if (moved.CariIncKeyList() && fat.CariIncKeyList()) *moved.CariIncKeyList() = *fat.CariIncKeyList();
  after_posting(moved);
  return true;
}

DocumentOperationOutcome CancelStoredDocument(const StoredDocument& document) {
  return OnStored(document, [](TGnlFat& fat, DocumentOperationOutcome&) {
    TFaturaDocNumber numbers(fat.HataForm());
    return Iptal(fat, &numbers, true, false, true, fiFromkavApi);
  });
}

DocumentOperationOutcome ChangeStoredDocumentKey(const StoredDocument& document, const QString& number,
                                                 const QString& account) {
  return OnStored(document, [&](TGnlFat& fat, DocumentOperationOutcome& outcome) {
    TFaturaDocNumber numbers(fat.HataForm());
    if (!number.isEmpty() && !AcceptableNumber(number, *fat.HataForm())) return false;
    // The posting that the move ends with stores the number in full, so the rows move under that form even
    // when only the account changes: left in a shorter form they would not be found to be posted again.
    outcome.number = StoredNumber(number.isEmpty() ? QString(fat.Ust.FatIrs_No) : number);
    outcome.account = account.isEmpty() ? QString(fat.Ust.Cari.Kod) : account;
    // The key moves in place, past no number check of its own: a number in use is refused.
    if (const QString taken = NumberInUse(document.kind, outcome.number, outcome.account, &fat.Ust);
        !taken.isEmpty()) {
      fat.HataForm()->Ekle(htHata, taken + " " + GetModulMessageText(kNumberTaken, 1));
      return false;
    }
    return KodNumaraDegistir(fat, &numbers, 0, outcome.number, outcome.account, {}, false, false, false,
                             true);
  });
}

DocumentOperationOutcome CopyStoredDocument(const StoredDocument& document, const QString& number,
                                            const QString& account, bool open_only) {
  return OnStored(document, [&](TGnlFat& fat, DocumentOperationOutcome& outcome) {
    TFaturaDocNumber numbers(fat.HataForm());
    if (!AcceptableNumber(number, *fat.HataForm())) return false;
    outcome.account = account.isEmpty() ? QString(fat.Ust.Cari.Kod) : account;
    outcome.number = NewNumberForm(document.kind, number, outcome.account);
    // An official number belongs to one document: the copy takes the one its own number gives.
    if (!QString(fat.Ust.Gib_Fatirs_No).isEmpty())
      fat.Ust.Gib_Fatirs_No = OfficialNumberOfCopy(fat, outcome.number);
    // The copy carries the source's header as it stood; it is posted as a document of its own.
    Transaction transaction;
    if (!Faturakopyala(fat, outcome.number, outcome.account, &numbers, open_only, false, false, true,
                       false) ||
        !PostStoredDocument({document.kind, outcome.number, outcome.account}, *fat.HataForm(),
                            KindIn(document.kind, {afSFat, afAFat}), &outcome.number))
      return false;
    transaction.Commit();
    return true;
  });
}

namespace {

int IndexOfPlace(const TGnlKalemler& lines, int place) {
  for (int index = 0; index < lines.KalemAdedi(); ++index)
    if (lines.Kalem(index)->Sira == place) return index;
  return -1;
}

bool IsParcel(const TGnlKalem& line) {
  return line.KoliStok ||
         QueryInt("SELECT B_YEDEK7 FROM TBLSTSABIT WHERE STOK_KODU = $0", QString(line.STra_KOD)) == 1;
}

// A parcel whose components are among the lines already is expanded again in place.
bool HasComponents(const TGnlKalemler& lines, const TGnlKalem& parcel) {
  for (const auto& line : lines.KlmList())
    if (line.get() != &parcel && parcel.IncKeyNo > 0 && line->Koli_Inc == parcel.IncKeyNo) return true;
  return false;
}

}  // namespace

DocumentOperationOutcome ExpandStoredLine(const StoredDocument& document,
                                          const LineExpansionRequest& request) {
  return OnStored(document, [&](TGnlFat& fat, DocumentOperationOutcome& outcome) {
    outcome.account = fat.Ust.Cari.Kod;
    TGnlKalemler& lines = fat.Kalemler();
    const int index = IndexOfPlace(lines, request.place);
    if (index < 0) {
      fat.HataForm()->Ekle(htHata, GetMessageText(kNoSuchLine, request.place));
      return false;
    }
    TGnlKalem& line = *lines.Kalem(index);
    const bool parcel_request =
        request.what == LineExpansion::kParcel || request.what == LineExpansion::kDropParcel;
    if (parcel_request && (!GV().Karma_Koli_Uygulamasi || !IsParcel(line))) {
      fat.HataForm()->Ekle(htHata, GetMessageText(kNotAParcel, request.place));
      return false;
    }
    // Without variants or the assortment field the expansion would change nothing.
    if (request.what == LineExpansion::kAssortment &&
        (!GV().EsnekYapVarMi || !GetPrgParamBool("FATURA", "ASORTISAHA"))) {
      fat.HataForm()->Ekle(htHata, GetMessageText(kNoAssortments));
      return false;
    }
    Transaction transaction;
    // A removed line is kept, marked, so that the save deletes its row.
    std::vector<TGnlKalem> removed;
    lines.OnKalemSil = [&removed](int, TGnlKalem& going) { removed.push_back(going); };
    const ScopeExit unhook([&lines] { lines.OnKalemSil = nullptr; });
    const int before = lines.KalemAdedi();
    switch (request.what) {
      case LineExpansion::kAssortment:
        AsortiKalemIsle(fat, &line, request.assortment, request.value, request.sets, request.price);
        line.KalemFlag += kfGuncelle;
        for (const auto& made : lines.KlmList())
          if (std::abs(made->STra_GCMIK) > kLargestQuantity) {
            fat.HataForm()->Ekle(htHata, GetMessageText(kTooManySets, request.sets,
                                                        FormatFloat("0.########", made->STra_GCMIK),
                                                        FormatFloat("0", std::floor(kLargestQuantity))));
            return false;
          }
        break;
      case LineExpansion::kParcel: {
        const bool sales = AltFatInfo(fat.Ust.FtIrSip).direction == QLatin1Char('C');
        const TAltFat order_kind = sales ? afSSip : afASip;
        if (!HasComponents(lines, line)) {
          KarmaKoliIsle(fat, line, true, order_kind);
        } else {
          // As on a screen, the components come up in a dataset of the document's stored lines, on the
          // parcel's row, and are rewritten in place.
          TXQuery stored_lines;
          stored_lines.RecSQL("Select * From " + QString(AltFatInfo(fat.Ust.FtIrSip).lines_table) +
                              KalemSorgusuOlustur({.kind = fat.Ust.FtIrSip,
                                                   .direction = AltFatInfo(fat.Ust.FtIrSip).direction,
                                                   .customer = fat.Ust.Cari.Kod,
                                                   .number = fat.Ust.FatIrs_No,
                                                   .branch = fat.SubeKodu(),
                                                   .where_only = true,
                                                   .base_table = true}));
          stored_lines.Locate("INCKEYNO", {line.IncKeyNo});
          bool editing = false, in_transaction = false;
          TGnlKalem work, old;
          TGnlKalem* active = nullptr;
          KarmaKoliIsle(fat, line, false, order_kind,
                        {editing, in_transaction, work, old, active, &stored_lines});
        }
        // The parcel's row and those of its components that it had already are written again.
        for (const auto& other : lines.KlmList())
          if (other.get() == &line || (line.IncKeyNo > 0 && other->Koli_Inc == line.IncKeyNo))
            other->KalemFlag += kfGuncelle;
        break;
      }
      case LineExpansion::kDropAssortment:
        AsortiKalemSil(fat, index);
        break;
      case LineExpansion::kDropParcel:
        KarmaKoliSil(fat, index);
        break;
    }
    // The lines it made follow the document's last, as on a screen.
    int last = 0;
    for (int at = 0; at < before && at < lines.KalemAdedi(); ++at)
      last = std::max(last, lines.Kalem(at)->Sira);
    for (int added = before; added < lines.KalemAdedi(); ++added) {
      TGnlKalem& made = *lines.Kalem(added);
      made.KalemFlag += kfWebInsert;
      if (made.Sira <= last) made.Sira = ++last;
      last = std::max(last, made.Sira);
    }
    // The totals are those of the lines that stay.
    lines.KalemBackUp();
    ToplamOlustur(fat, true, false);
    // The removed lines join both lists as they are, so that the backups keep the figures just worked out:
    // the save writes the lines from them.
    for (TGnlKalem& going : removed) {
      going.KalemFlag += kfWebDelete;
      going.KalemFlag += kfGuncelle;
      auto& kept = lines.KlmList().emplace_back(std::make_unique<TGnlKalem>(going));
      auto backup = std::make_unique<TGnlKalem>(*kept);
      backup->GercekKalem = kept.get();
      lines.YedKlmList().push_back(std::move(backup));
    }
    TFaturaDocNumber numbers(fat.HataForm());
    if (!HesapOncesiKontroller(fat, true, false, true, false, true, false) ||
        !HesaplaraIsle(fat, &numbers, false))
      return false;
    transaction.Commit();
    return true;
  });
}
