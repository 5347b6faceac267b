#include <algorithm>
#include <charconv>

#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "stock/pricing/lists/price_list_manager.h"

namespace {

// A block holds at most so many statements more than this.
constexpr int kStatementsPerBlock = 10'000;

QString Variable() { return IsOracle() ? "XFIYAT_INCKEYNO" : "@FIYAT_INCKEYNO"; }

QString DateLiteral(TDateTime date) {
  const QString text = date == kNoPriceListDate || date <= 0 ? QString() : DateToSQLStr(date);
  return text.isEmpty() ? QString("NULL") : SQLQuotedStr(text);
}

QString Today_() { return SQLQuotedStr(DateToSQLStr(Today())); }

QString Sides(unsigned char type) { return type == lftAlis ? "'A'" : type == lftSatis ? "'S'" : "'A','S'"; }

// The rows of a list by its header: the code of a detailed one, the dates and group of an older one.
QString HeaderCondition(const TStokFiyatMas& header) {
  if (header.DetayliFiyatKullanim())
    return " WHERE  FIYATLISTEKODU = " + SQLQuotedStr(header.FiyatListeKodu) + " AND A_S IN(" +
           Sides(header.ListeFiyatTipi) + ")";
  const QString end = header.BitTar == kNoPriceListDate ? QString(" AND BITTAR IS NULL ")
                                                        : " AND BITTAR = " + DateLiteral(header.BitTar);
  const QString group = header.FiyatGrup.isEmpty() ? QString(" FIYATGRUBU IS NULL ")
                                                   : " FIYATGRUBU = " + SQLQuotedStr(header.FiyatGrup);
  return " WHERE  BASTAR = " + DateLiteral(header.BasTar) + end + " AND " + group + " AND A_S IN(" +
         Sides(header.ListeFiyatTipi) + ")";
}

}  // namespace

// What the statements of the items take from the header, the session and the pair list, and the texts made
// of it. A save adds its items one after another with all of these unchanged, so the texts are made once and
// made again only when one of them has changed.
struct TStokFiyatDataManager::UpsertParts {
  // What the texts are made of.
  TDataBaseType database = dtMsSQL;
  QString date_format;
  bool detailed = false;
  QString code, group, description;
  TDateTime start = 0, end = 0, today = 0;
  int user = 0, business_unit = 0, branch = 0;
  QStringList pairs;

  bool Same(const UpsertParts& other) const {
    return database == other.database && detailed == other.detailed && start == other.start &&
           end == other.end && today == other.today && user == other.user &&
           business_unit == other.business_unit && branch == other.branch && code == other.code &&
           group == other.group && description == other.description && date_format == other.date_format &&
           pairs == other.pairs;
  }

  // The texts.
  QString header_condition;  // the list's rows: its code, or its dates and group
  struct Pair {
    QString condition;    // " AND ISLETME_KODU = 1 AND SUBE_KODU = -1"
    QString insert_tail;  // its branch, business unit and the recording branch, the last values of the insert
  };
  std::vector<Pair> pair_parts;
  QString find;         // up to the conditions of the SELECT that looks for the row
  QString update_head;  // from the end of those conditions to the first price of the update
  QString update_tail;  // the end date, the user and today
  QString insert_head;  // from the end of the update to the insert's values
  QString insert_head_variant;
  QString insert_dates;  // from the start date to today
  QString insert_code;   // the list code of a detailed insert
  QString end_of_script;
  qsizetype fixed_size = 0;  // of the texts above, the longest pair and the words between the values
};

namespace {

// Puts the parts of a statement one after another at the end of a text, which grows only when its room runs
// out.
class StatementWriter {
 public:
  StatementWriter(QString& text, qsizetype room) : text_(text), size_(text.size()) {
    if (text_.capacity() < size_ + room) text_.reserve(std::max(size_ + room, 2 * text_.capacity()));
    text_.resize(size_ + room);
    data_ = text_.data();
  }
  StatementWriter(const StatementWriter&) = delete;
  StatementWriter& operator=(const StatementWriter&) = delete;
  ~StatementWriter() { text_.truncate(size_); }

  qsizetype Size() const { return size_; }

  void Put(QStringView part) {
    Room(part.size());
    std::copy_n(part.data(), part.size(), data_ + size_);
    size_ += part.size();
  }
  void PutQuoted(QStringView value) {
    Room(2 * value.size() + 2);
    data_[size_++] = u'\'';
    for (const QChar letter : value) {
      data_[size_++] = letter;
      if (letter == u'\'') data_[size_++] = letter;
    }
    data_[size_++] = u'\'';
  }
  void PutNumber(int number) {
    char digits[16];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    Room(end - digits);
    for (const char* digit = digits; digit < end; ++digit) data_[size_++] = QLatin1Char(*digit);
  }
  // What was written from one place to another, once more.
  void Repeat(qsizetype from, qsizetype to) {
    Room(to - from);
    std::copy(data_ + from, data_ + to, data_ + size_);
    size_ += to - from;
  }

 private:
  void Room(qsizetype more) {
    if (size_ + more <= text_.size()) return;
    text_.resize(std::max(2 * text_.size(), size_ + more));
    data_ = text_.data();
  }

  QString& text_;
  QChar* data_ = nullptr;
  qsizetype size_ = 0;
};

}  // namespace

const TStokFiyatDataManager::UpsertParts& TStokFiyatDataManager::CurrentUpsertParts() const {
  const TStokFiyatMas& header = *FStokFiyatFilterData.CurrStokFiyatMas;
  UpsertParts now;
  now.database = Session().DataBaseType;
  now.date_format = Session().FormatDate;
  now.detailed = GV().Detay_Fiyat_Listesi;
  now.code = header.FiyatListeKodu;
  now.group = header.FiyatGrup;
  now.description = header.ListeAciklama;
  now.start = header.BasTar;
  now.end = header.BitTar;
  now.today = Today();
  now.user = Session().Kavrel_User;
  now.business_unit = GV().Isletme_Kodu;
  now.branch = GV().Kavrel_Sube();
  if (now.detailed) now.pairs = FIsletmeSubeKodList;
  if (upsert_parts_ && upsert_parts_->Same(now)) return *upsert_parts_;

  UpsertParts& p = now;
  const QString end_literal = DateLiteral(p.end);
  const QString today = Today_();
  const QString user = QString::number(p.user);
  const QString group_literal = p.group.isEmpty() ? QString("NULL") : SQLQuotedStr(p.group);
  if (p.detailed) {
    if (!p.code.isEmpty()) p.header_condition = " AND FIYATLISTEKODU = " + SQLQuotedStr(p.code);
  } else {
    p.header_condition = " AND BASTAR = " + DateLiteral(p.start);
    p.header_condition +=
        p.end == kNoPriceListDate ? QString(" AND BITTAR IS NULL") : " AND BITTAR = " + end_literal;
    p.header_condition +=
        p.group.isEmpty() ? QString(" AND FIYATGRUBU IS NULL") : " AND FIYATGRUBU = " + SQLQuotedStr(p.group);
  }
  const QStringList pairs =
      p.detailed ? p.pairs : QStringList{QString::number(p.business_unit) + '=' + QString::number(p.branch)};
  for (const QString& pair : pairs) {
    const QString unit_code = pair.section('=', 0, 0), branch = pair.section('=', 1);
    p.pair_parts.push_back({" AND ISLETME_KODU = " + unit_code + " AND SUBE_KODU = " + branch,
                            branch + ", " + unit_code + ", " + QString::number(p.branch)});
  }
  const QString variable = Variable();
  if (IsOracle()) {
    p.find = variable + " := 0;\rBEGIN\rSELECT " + SQLIsNullFuncName() + "(INCKEYNO, 0) INTO " + variable +
             " FROM STOKFIATEKR  ";
    p.update_head = " ;\r EXCEPTION WHEN NO_DATA_FOUND THEN " + variable + " := 0;\rEND;\rBEGIN\rIF (" +
                    variable + " > 0) THEN\r";
  } else {
    // In capitals, as the statements go to the server: a block of them then goes without a changed copy.
    p.find = " SET " + variable + " = 0\r\rSELECT " + variable + " = " + AsciiUpper(SQLIsNullFuncName()) +
             "(INCKEYNO, 0) FROM STOKFIATEKR " + NoLockHint();
    p.update_head = "\rBEGIN\rIF (" + variable + " > 0)\rBEGIN \r";
  }
  p.update_head += " UPDATE TBLSTOKFIAT SET  FIYAT1 = ";
  p.update_tail = ", BITTAR = " + end_literal + ", DEGISIKLIKKULLID = " + user + ", DEGISIKTAR = " + today;
  const QString columns =
      QString(IsOracle() ? ";\rELSE \r" : "\rEND \rELSE \rBEGIN \r") +
      "INSERT INTO TBLSTOKFIAT ( FIYATLISTEACIK, A_S, STOKKODU, FIYAT1, FIYAT2, FIYAT3, FIYAT4, "
      "FIYATDOVIZTIPI, BASTAR, BITTAR, FIYATGRUBU, KAYITKULLID, KAYITTAR,  SUBE_KODU, ISLETME_KODU, "
      "KAYIT_SUBE_KODU " +
      (p.detailed ? ", FIYATLISTEKODU, OLCUBR" : "");
  const QString values = " )  VALUES ( " + SQLQuotedStr(p.description) + ", ";
  p.insert_head = columns + values;
  p.insert_head_variant = columns + ", YAPKOD" + values;
  p.insert_dates = ", " + DateLiteral(p.start) + ", " + end_literal + ", " + group_literal + ", " + user +
                   ", " + today + ", ";
  p.insert_code = ", " + SQLQuotedStr(p.code) + ", ";
  p.end_of_script = IsOracle() ? " );\rEND IF;\rEND;" : " );\rEND \rEND";
  qsizetype longest_pair = 0;
  for (const UpsertParts::Pair& pair : p.pair_parts)
    longest_pair = std::max(longest_pair, 2 * pair.condition.size() + pair.insert_tail.size());
  p.fixed_size = 2 + p.find.size() + 2 * p.header_condition.size() + p.update_head.size() +
                 p.update_tail.size() + p.insert_head_variant.size() + p.insert_dates.size() +
                 p.insert_code.size() + p.end_of_script.size() + longest_pair + 248;
  upsert_parts_ = std::make_shared<const UpsertParts>(std::move(now));
  return *upsert_parts_;
}

void TStokFiyatDataManager::AppendUpsertSQL(QString& text, QChar side, const QString& stock, int currency,
                                            int unit, const std::array<double, 4>& prices,
                                            const QString& variant) const {
  const UpsertParts& p = CurrentUpsertParts();
  if (p.pair_parts.empty()) {
    text += u"\r\n";
    return;
  }
  const std::array<SQLNumber, 4> price{SQLNumberOf(prices[0]), SQLNumberOf(prices[1]), SQLNumberOf(prices[2]),
                                       SQLNumberOf(prices[3])};
  const QStringView side_letter(&side, 1);
  // The room that a pair's script takes, but for quotes in the codes: a save keeps thousands of them.
  qsizetype room = p.fixed_size + 3 * (stock.size() + 2) + 3 * (variant.size() + 2) + 5 * 11;
  for (const SQLNumber& each : price) room += 2 * each.size;
  StatementWriter out(text, 2 + qsizetype(p.pair_parts.size()) * room);
  out.Put(u"\r\n");
  for (const UpsertParts::Pair& pair : p.pair_parts) {
    if (&pair != &p.pair_parts.front()) out.Put(u"\r\n");
    out.Put(p.find);
    // The row's conditions, which the update repeats.
    const qsizetype where = out.Size();
    out.Put(u" WHERE STOKKODU = ");
    out.PutQuoted(stock);
    out.Put(u" AND A_S = ");
    out.PutQuoted(side_letter);
    out.Put(u" AND FIYATDOVIZTIPI = ");
    out.PutNumber(std::max(currency, 0));
    out.Put(p.header_condition);
    if (p.detailed) {
      out.Put(u" AND OLCUBR = ");
      out.PutNumber(std::max(unit, 1));
      if (variant.isEmpty()) {
        out.Put(u" AND YAPKOD IS NULL");
      } else {
        out.Put(u" AND YAPKOD = ");
        out.PutQuoted(variant);
      }
    }
    out.Put(pair.condition);
    const qsizetype where_end = out.Size();

    out.Put(p.update_head);
    out.Put(price[0].View());
    out.Put(u", FIYAT2 = ");
    out.Put(price[1].View());
    out.Put(u", FIYAT3 = ");
    out.Put(price[2].View());
    out.Put(u", FIYAT4 = ");
    out.Put(price[3].View());
    out.Put(u", FIYATDOVIZTIPI = ");
    out.PutNumber(currency);
    out.Put(p.update_tail);
    out.Repeat(where, where_end);

    out.Put(variant.isEmpty() || !p.detailed ? p.insert_head : p.insert_head_variant);
    out.PutQuoted(side_letter);
    out.Put(u", ");
    out.PutQuoted(stock);
    for (const SQLNumber& each : price) {
      out.Put(u", ");
      out.Put(each.View());
    }
    out.Put(u", ");
    out.PutNumber(currency);
    out.Put(p.insert_dates);
    out.Put(pair.insert_tail);
    if (p.detailed) {
      out.Put(p.insert_code);
      out.PutNumber(unit);
      if (!variant.isEmpty()) {
        out.Put(u", ");
        out.PutQuoted(variant);
      }
    }
    out.Put(p.end_of_script);
  }
}

// The items go straight into the text of their block, which is sent as it is.
void TStokFiyatDataManager::AddToBatchQuery(QChar side, const QString& stock, int currency, int unit,
                                            double price1, double price2, double price3, double price4,
                                            const QString& variant) {
  // A block holds the statements up to the one that passes the limit.
  if (batch_blocks_.empty() || batch_blocks_.back().items > kStatementsPerBlock) {
    BatchBlock& block = batch_blocks_.emplace_back();
    block.text = IsOracle() ? "DECLARE XFIYAT_INCKEYNO NUMBER(10); " : "DECLARE @FIYAT_INCKEYNO INT; ";
    block.text += u"\r\nBEGIN";
  }
  BatchBlock& block = batch_blocks_.back();
  if (block.ended) {
    block.text.chop(BlockEnd().size());
    block.ended = false;
  }
  const qsizetype before = block.text.size();
  AppendUpsertSQL(block.text, side, stock, currency, unit, {price1, price2, price3, price4}, variant);
  // The block is given the room of as many items like its first as it may hold, of which the memory only
  // takes the part written.
  if (block.items++ == 0)
    block.text.reserve(before + (kStatementsPerBlock + 1) * (block.text.size() - before) * 9 / 8 + 16);
}

QStringView TStokFiyatDataManager::BlockEnd() { return u"\r\nEND;"; }

void TStokFiyatDataManager::BatchQueryCalistir() {
  last_blocks_.clear();
  if (batch_blocks_.empty()) return;
  // Inside the caller's transaction when there is one; a block that fails dooms it.
  Transaction transaction;
  for (BatchBlock& block : batch_blocks_) {
    if (!block.ended) {
      block.text += BlockEnd();
      block.ended = true;
    }
    last_blocks_.push_back(block.items);
    ExecuteSQL(block.text);
  }
  transaction.Commit();
}

void TStokFiyatDataManager::SaveStokFiyatMas(const TStokFiyatMas& header) {
  if (header.RecState != lftDurumEdit) return;
  const QString sides = header.ListeFiyatTipi == lftAlisSatis
                            ? QString(" AND A_S IN('A','S')")
                            : " AND A_S = " + SQLQuotedStr(TListeFiyatTypeHelper::GetFiyatTipiChr(
                                                  header.ListeFiyatTipi, false, false));
  QString condition;
  if (header.DetayliFiyatKullanim()) {
    condition = " WHERE  FIYATLISTEKODU = " + SQLQuotedStr(header.FiyatListeKodu) + sides;
  } else {
    condition = HeaderCondition(header);
    condition = condition.left(condition.lastIndexOf(" AND A_S IN(")) + sides;
  }
  QString sql = " UPDATE TBLSTOKFIAT SET  FIYATLISTEACIK = " + SQLQuotedStr(header.ListeAciklama) +
                ", DEGISIKLIKKULLID = " + QString::number(Session().Kavrel_User) +
                ", DEGISIKTAR = " + Today_();
  if (header.DetayliFiyatKullanim())
    sql +=
        "\r\n, BASTAR = " + DateLiteral(header.BasTar) +
        ", BITTAR = " + (header.BitTar == kNoPriceListDate ? QString(" NULL ") : DateLiteral(header.BitTar)) +
        ", FIYATGRUBU = " + (header.FiyatGrup.isEmpty() ? QString(" NULL ") : SQLQuotedStr(header.FiyatGrup));
  ExecuteSQL(sql + condition);
}

bool TStokFiyatDataManager::DeleteStokFiyatMas(const TStokFiyatMas& header) {
  if (header.RecState != lftDurumEdit) return false;
  const QString condition = HeaderCondition(header);
  if (!QueryExists(TXQuery::SQLWithNoLock("SELECT FIYATLISTEKODU FROM TBLSTOKFIAT " + condition)))
    return false;
  ExecuteSQL(" DELETE FROM TBLSTOKFIAT " + condition);
  return true;
}
