#include "stock/variants/variant_code.h"

#include <algorithm>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/business/automatic_codes.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kProductionModule = 16;
constexpr int kNoRightToStore = 1136;
constexpr int kEndsBeforeItStarts = 1137;
constexpr int kCodeLength = 15;
constexpr int kValueTextLength = 50;
// A code may be taken by hand meanwhile; give up after so many draws rather than loop.
constexpr int kMostDraws = 100;

bool CodeExists(const QString& code) {
  return QueryExists(SQLWithNoLock("SELECT YAPKOD FROM ESNYAPMAS WHERE YAPKOD = $0"), code);
}

TDateTime EmptyDate() { return EncodeDate(1900, 1, 1); }

}  // namespace

TEsnYapMas TEsnYapMas::NewFor(const QString& stock, const QString& description) {
  TEsnYapMas code;
  code.YapKod = GenerateYapKod(stock);
  code.YapAd = description;
  code.BasTar = code.BitTar = Today();
  code.YapStKod = stock;
  return code;
}

QString TEsnYapMas::GenerateYapKod(const QString& stock) {
  // A number that a code typed by hand has taken is skipped, so that no code is handed out twice.
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const QString code = GenerateYapNumKodu(NumberedThing::kVariant, stock, true).left(kCodeLength);
    if (!CodeExists(code)) return code;
  }
  throw EsnekYapilandirmaHatasi(GetModulMessageText(kNoRightToStore, kProductionModule));
}

QStringList TEsnYapMas::GenerateYapKodlari(const QString& stock, int count) {
  constexpr int kCodesPerQuestion = 500;
  QStringList codes;
  for (int drawn = 0; drawn < count; ++drawn)
    codes << GenerateYapNumKodu(NumberedThing::kVariant, stock, true).left(kCodeLength);
  for (int first = 0; first < count; first += kCodesPerQuestion) {
    QStringList quoted;
    for (const QString& code : codes.mid(first, kCodesPerQuestion)) quoted << SQLQuotedStr(code);
    if (!QueryExists(
            SQLWithNoLock("SELECT YAPKOD FROM ESNYAPMAS WHERE YAPKOD IN (" + quoted.join(", ") + ")")))
      continue;
    // A code typed by hand meanwhile: each of these is asked after, and a taken one drawn again.
    for (int at = first; at < std::min(count, first + kCodesPerQuestion); ++at)
      if (CodeExists(codes[at])) codes[at] = GenerateYapKod(stock);
  }
  return codes;
}

void TEsnYapMas::CheckAndSetYapKod(const QString& stock) {
  if (CodeExists(YapKod)) YapKod = GenerateYapKod(stock);
}

void TEsnYapMas::ValidationControl() const {
  if (BasTar > BitTar)
    throw EsnekYapilandirmaHatasi(GetModulMessageText(kEndsBeforeItStarts, kProductionModule));
}

namespace {

void RequireStoreRight() {
  if (!CheckDateLock(kStockModule, kVariantCodesProgram, LockOperation::kInsert,
                     {.date = EmptyDate(), .show = false}))
    throw EsnekYapilandirmaHatasi(GetModulMessageText(kNoRightToStore, kProductionModule));
}

// Any failure to store is the configuration's own error.
void Storing(const std::function<void()>& store) {
  try {
    Transaction transaction;
    store();
    transaction.Commit();
  } catch (const EsnekYapilandirmaHatasi&) {
    throw;
  } catch (const std::exception& error) {
    throw EsnekYapilandirmaHatasi(QString::fromUtf8(error.what()));
  }
}

}  // namespace

// A screen adds hundreds of codes, mostly of the same dates, all by one user at one moment: those are written
// as SQL once.
QString VariantCodeBatch::DayLiteral(TDateTime day) {
  const auto known = std::ranges::find(days_, day, &std::pair<TDateTime, QString>::first);
  if (known != days_.end()) return known->second;
  return days_.emplace_back(day, SqlDate(day).Quoted()).second;
}

const QString& VariantCodeBatch::Quoted(std::pair<QString, QString>& last, const QString& text) {
  if (last.second.isEmpty() || last.first != text) last = {text, SQLQuotedStr(text)};
  return last.second;
}

// The values of the code's header row and of its feature rows, in the columns of the batch. The texts that
// codes made together share (their description, stock and features) are quoted once.
void VariantCodeBatch::Add(const TEsnYapMas& code) {
  if (stamp_.isEmpty()) {
    recorder_ = SQLQuotedStr(Session().Kavrel_User_Name);
    stamp_ = SqlDateTime(Now()).Quoted();
  }
  const QString key = SQLQuotedStr(code.YapKod);
  const auto row = [](std::initializer_list<QStringView> values) {
    qsizetype size = 2;
    for (const QStringView value : values) size += value.size() + 2;
    QString text;
    text.reserve(size);
    text += u'(';
    for (const QStringView value : values) {
      if (text.size() > 1) text += u", ";
      text += value;
    }
    return text += u')';
  };
  headers_.Add(row({u"-1", key, Quoted(description_, code.YapAd), Quoted(stock_, code.YapStKod),
                    DayLiteral(code.BasTar), DayLiteral(code.BitTar), recorder_, stamp_}));
  std::size_t at = 0;
  for (const TEsnOzellik& feature : code.OzList) {
    if (at == features_.size()) features_.emplace_back();
    lines_.Add(row({key, Quoted(features_[at++], feature.Kod),
                    SQLQuotedStr(feature.KalemSayisi() > 0 ? feature.GetKalem(0).DegerKod : QString()),
                    recorder_, stamp_}));
  }
}

void TEsnYapMas::InsertIntoDB() const {
  VariantCodeBatch batch;
  batch.Add(*this);
  batch.Store();
}

void VariantCodeBatch::Store() {
  if (headers_.IsEmpty()) return;
  RequireStoreRight();
  Storing([this] {
    headers_.Flush();
    lines_.Flush();
  });
}

void TEsnYapMas::LoadWholeConfig() {
  TXQuery header(" SELECT * FROM ESNYAPMAS WHERE YAPKOD= $0", YapKod);
  if (header.Found()) {
    YapAd = header["YAPACIK"].AsString();
    BasTar = header["GECBASTAR"].AsDateTime();
    BitTar = header["GECBITTAR"].AsDateTime();
    YapStKod = header["YPLNDRSTOKKOD"].AsString();
  }
  LoadAllConfTra();
}

void TEsnYapMas::LoadAllConfTra() {
  TXQuery lines(
      " SELECT ESNYAPTRA.*,ESNOZMAS.OZACIK,ESNOZTRA.DEGERACIK FROM ESNYAPTRA,ESNOZMAS,ESNOZTRA WHERE  "
      "(ESNYAPTRA.DEGERKOD=ESNOZTRA.DEGERKOD)   AND (ESNOZMAS.OZKOD=ESNOZTRA.OZKOD)  AND "
      "(ESNOZMAS.OZKOD=ESNYAPTRA.OZKOD) AND YAPKOD=$0",
      YapKod);
  for (auto& line : lines) {
    OzList.OzellikEkle({.Kod = line["OZKOD"].AsString(), .Aciklama = line["OZACIK"].AsString()})
        .KalemEkle({.DegerKod = line["DEGERKOD"].AsString().left(kCodeLength),
                    .DegerAcik = line["DEGERACIK"].AsString().left(kValueTextLength)});
  }
}

void TEsnYapMas::DeleteConfRecord() const {
  Transaction transaction;
  ExecuteSQL("DELETE ESNYAPTRA WHERE YAPKOD = $0", YapKod);
  ExecuteSQL("DELETE ESNYAPMAS WHERE YAPKOD = $0", YapKod);
  transaction.Commit();
}
