/*
 * Describes one paper posting for the electronic ledger, from the posting's key and the current
 * row of the dataset. The key gives the module and direction, the parameters decide whether the
 * paper is reported as part of its bordro, and that decision then steers the payment kind,
 * document number and date.
 */
#include "finance/papers/paper_ledger_info.h"

#include "core/modules/integration_record.h"
#include "finance/papers/bordro_summary.h"
#include "platform/data/dataset.h"

namespace {

// Direction codes, also handed to BordroTekKayitMi; 0 stands for a key with neither letter.
constexpr int kEntryDirection = 6;
constexpr int kExitDirection = 7;
constexpr int kDocumentNumberLength = 50;
constexpr int kSerialLength = 25;

}  // namespace

TEDefterBelgeKayit CekSenetEDefterBelgeBilgisi(const QString& key, bool detailed, const TDataSet& paper) {
  // A key as BordroEntegRefKey builds it: "09A..." gives module "09" and the entry direction.
  const QString module = key.left(2);
  const QChar letter = key.size() > 2 ? key[2] : QChar();
  const int direction = letter == u'A' ? kEntryDirection : letter == u'V' ? kExitDirection : 0;
  const QString place = paper["SC_YERI"].AsString();
  const bool cheques = module == "09" || module == "10";
  const bool switched = cheques ? CekBordroBilgisiKullanilsin() : SenetBordroBilgisiKullanilsin();
  const QString bordro = direction == kEntryDirection  ? paper["SC_ALB_NO"].AsString()
                         : direction == kExitDirection ? paper["SC_VERB_NO"].AsString()
                                                       : QString();
  bool single = false;
  // With both switches off the answer could not change as_bordro, so it is not asked for.
  if (CekBordroBilgisiKullanilsin() || SenetBordroBilgisiKullanilsin())
    single = BordroTekKayitMi(module, direction, bordro);
  const bool as_bordro = switched && !single;

  TEDefterBelgeKayit record;
  // A customer's paper going out has a document type only while its place is C or T; own papers
  // have one regardless.
  const bool taken_or_sent = direction == kEntryDirection || place == "C" || place == "T";
  if (module == "07") {
    record.BelgeTipi = taken_or_sent ? "Senet" : "";
    // A detailed note not reported as a bordro is "M.Senet" coming in and "S.Ciro" otherwise.
    record.OdemeTuru = !detailed || as_bordro         ? "Senet Bordrosu"
                       : direction == kEntryDirection ? "M.Senet"
                                                      : "S.Ciro";
  } else if (module == "08") {
    record.BelgeTipi = "Senet";
    record.OdemeTuru = !detailed || as_bordro ? "Senet Bordrosu" : "B.Senet";
  } else if (module == "09") {
    record.BelgeTipi = taken_or_sent ? "Çek" : "";
    record.OdemeTuru = !detailed || as_bordro         ? "Çek Bordrosu"
                       : direction == kEntryDirection ? "M.Çek"
                                                      : "Ç.Ciro";
  } else if (module == "10") {
    record.BelgeTipi = "Çek";
    record.OdemeTuru = !detailed || as_bordro ? "Çek Bordrosu" : "B.Çek";
  }

  const QString number = paper["SC_NO"].AsString();
  const QString serial = paper["CEKSERI"].AsString();
  // A detailed line names the paper, by serial before number, unless it is reported as a bordro; a
  // summary line names the bordro and turns to the paper only when the key has no direction.
  if (detailed && as_bordro)
    record.BelgeNo = bordro;
  else if (detailed)
    record.BelgeNo = number.isEmpty() ? bordro : !serial.isEmpty() ? serial.left(kSerialLength) : number;
  else
    record.BelgeNo = direction != 0 ? bordro : !serial.isEmpty() ? serial : number;
  record.BelgeNo = record.BelgeNo.left(kDocumentNumberLength);

  // For cheques the second parameter overrules both the first and as_bordro; notes follow
  // as_bordro alone.
  const bool due_date =
      cheques ? ((as_bordro || CekVadeTarihiKullanilsin()) && !CekVadeTarihiKullanilmasin()) : as_bordro;
  record.BelgeTarih = due_date                      ? paper["VADETRH"].AsDateTime()
                      : direction == kExitDirection ? paper["SC_CIKTRH"].AsDateTime()
                                                    : paper["SC_GIRTRH"].AsDateTime();
  record.DovKurBilgisi = GetBFormDovKur(kBFormOther);
  return record;
}
