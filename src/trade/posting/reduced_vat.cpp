/*
 * Hands an invoice that falls under the reduced-VAT parameters to an entry routine as a
 * fixed-layout byte record. Small helpers write length-prefixed strings, little-endian doubles and
 * text handles at given offsets, the handles pointing into a per-thread list that each new record
 * empties. A purchase sends one record. A sale reads its stored lines back from the database and
 * sends the same record once per VAT rate below the standard one, so those lines must have been
 * written before.
 */
#include "trade/posting/reduced_vat.h"

#include <QtEndian>
#include <cstring>
#include <map>

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "trade/engine/document.h"
#include "trade/totals/document_guards.h"

namespace reduced_vat {
namespace {

// The variant's type word for a text, and where its handle stands.
constexpr quint16 kVariantText = 0x0100;
constexpr int kHandle = 8;

// A text's handle is its position in this list counted from 1, so it is valid only on the thread
// that stored it and until the next NewRecord there.
QStringList& Texts() {
  thread_local QStringList texts;
  return texts;
}

}  // namespace

// Uses up to length + 1 bytes: one for the size, then the text. The cut counts code page bytes,
// and the size must fit in one byte. A shorter text leaves older bytes behind it, which the size
// byte keeps from being read.
void PutShortString(QByteArray& record, int offset, int length, const QString& text) {
  const QByteArray bytes = ToCodePage(text).left(length);
  record[offset] = static_cast<char>(bytes.size());
  std::memcpy(record.data() + offset + 1, bytes.constData(), bytes.size());
}

QString ShortString(const QByteArray& record, int offset) {
  // Read as unsigned, since a size above 127 would turn negative where char is signed.
  const int length = static_cast<unsigned char>(record.at(offset));
  return FromCodePage(record.mid(offset + 1, length));
}

void PutDouble(QByteArray& record, int offset, double value) {
  qToLittleEndian(value, record.data() + offset);
}

double Double(const QByteArray& record, int offset) {
  return qFromLittleEndian<double>(record.constData() + offset);
}

void PutVariantText(QByteArray& record, int offset, const QString& text) {
  // Added first, so that the list's size is already the new text's handle: the first text gets 1.
  Texts() << text;
  qToLittleEndian(kVariantText, record.data() + offset);
  qToLittleEndian(static_cast<qint64>(Texts().size()), record.data() + offset + kHandle);
}

QString VariantText(const QByteArray& record, int offset) {
  if (qFromLittleEndian<quint16>(record.constData() + offset) != kVariantText) return {};
  const qint64 handle = qFromLittleEndian<qint64>(record.constData() + offset + kHandle);
  // A handle outside the list gives an empty text instead of reading past its end.
  return handle >= 1 && handle <= Texts().size() ? Texts().at(handle - 1) : QString();
}

QByteArray NewRecord() {
  // Invalidates the handles in earlier records of this thread, so one record must be finished
  // before the next is begun.
  Texts().clear();
  return QByteArray(kIndKdvRecordSize, '\0');
}

}  // namespace reduced_vat

namespace {

using namespace reduced_vat;

// The standard rate: lines below it take part in the scheme.
constexpr int kStandardRate = 18;

// What a sales entry gathers of one rate: the goods once each, the quantities by unit.
struct RateGroup {
  // A start value that differs from the first row's rate, which makes that row open a group.
  double rate = -99;
  QString goods;
  // Sorted by unit name, which fixes the order of the units in the text.
  std::map<QString, double> quantities;
  QString quantity_text;

  void Start(double new_rate, const QString& name, const QString& unit, double quantity) {
    rate = new_rate;
    goods = name;
    quantities = {{unit, quantity}};
    quantity_text = FloatToStrDec(-1, true, quantity) + " " + unit;
  }
  void Add(const QString& name, const QString& unit, double quantity) {
    if (!goods.contains(name, Qt::CaseInsensitive)) goods += "," + name;
    quantities[unit] += quantity;
    QString text;
    for (const auto& [each, sum] : quantities) text += FloatToStrDec(2, false, sum) + " " + each + ", ";
    // Each unit adds a trailing comma and space. This removes the space and the next statement the
    // comma, leaving for instance "5 AD, 2 KG".
    text.chop(1);
    quantity_text = text.left(text.size() - 1).trimmed();
  }
};

class Entry {
 public:
  explicit Entry(const TGnlFat& fat) : ust_(fat.Ust), record_(NewRecord()) {}

  void Send() {
    const bool sale = ust_.FtIrSip == afSFat;
    PutDouble(record_, kDate, ust_.Tarih);
    Numbers();
    const QDate date = ToQDate(ust_.Tarih);
    // Year and month without a separator: March 2024 gives "202403".
    PutShortString(record_, kPeriod, 6,
                   QString::number(date.year()).rightJustified(4, u'0') +
                       QString::number(date.month()).rightJustified(2, u'0'));
    PutDouble(record_, kAddedValue, ust_.IndKDVEkDeger);
    PutDouble(record_, kKkegBase, ust_.IndKdvKKEGMatrah);
    Customer();
    record_[kSalesFlag] = sale ? 1 : 0;
    // A purchase ends here with a single call, its rate, goods and quantities still as NewRecord
    // left them.
    if (!sale) return Call();
    SalesGroups();
  }

 private:
  void Numbers() {
    const QString official = QString(ust_.Gib_Fatirs_No).trimmed();
    // The official number goes first when there is one. On form "E" its first character is the
    // series, so "A0001234" splits into "A" and "0001234".
    const QString number = official.isEmpty() ? QString(ust_.FatIrs_No) : official;
    if (ust_.BForm == "E") {
      PutShortString(record_, kSeries, 3, number.left(1));
      PutShortString(record_, kNumber, 20, number.mid(1));
    } else {
      PutShortString(record_, kNumber, 20, number);
    }
  }

  void Customer() {
    TXQuery row;
    row.RecSQL(
        "SELECT CARI_ISIM,TCKIMLIKNO,VERGI_NUMARASI,VERGI_DAIRESI FROM CASABIT INNER JOIN CASABITEK ON "
        "CASABIT.CARI_KOD = CASABITEK.CARI_KOD WHERE CASABIT.CARI_KOD = $0",
        {QString(ust_.Cari.Kod)});
    QString name = ust_.Cari.Isim, tax_number, office = ust_.Cari.Vergi_Dairesi;
    // The stored card wins over the header's values, and a filled identity number over the tax
    // number. The header serves only when the join finds no row.
    if (!row.Eof()) {
      const QString identity = row["TCKIMLIKNO"].AsString().trimmed();
      tax_number = identity.isEmpty() ? row["VERGI_NUMARASI"].AsString() : identity;
      name = row["CARI_ISIM"].AsString();
      office = row["VERGI_DAIRESI"].AsString();
    } else {
      tax_number = ust_.Cari.TCKimlikNo.trimmed().isEmpty() ? ust_.Cari.Vergi_Numarasi : ust_.Cari.TCKimlikNo;
    }
    PutShortString(record_, kName, 100, name);
    PutShortString(record_, kTaxNumber, 15, tax_number);
    PutShortString(record_, kTaxOffice, 50, office);
  }

  void SalesGroups() {
    const auto unit = [](const QString& column) { return SQLIsNull(column, ftString); };
    // The CASE turns the line's unit number into a name: 0 and 1 both mean the card's first unit,
    // and 4 and 5 come from the unit table. Sorting by rate is essential, because the loop closes
    // a group as soon as the rate changes.
    const QString sql = "SELECT STOK_ADI,STHAR_GCMIK,STHAR_KDV,(CASE OLCUBR WHEN 0 THEN " +
                        unit("SS.OLCU_BR1") + " WHEN 1 THEN " + unit("SS.OLCU_BR1") + " WHEN 2 THEN " +
                        unit("SS.OLCU_BR2") + " WHEN 3 THEN " + unit("SS.OLCU_BR3") + " WHEN 4 THEN " +
                        unit("LBR.OLCUBIRIMI") + " WHEN 5 THEN " + unit("IBR.OLCUBIRIMI") +
                        " END) OLCUBR\nFROM STHAR SH\nLEFT JOIN STSABIT SS ON (SH.STOK_KODU=SS.STOK_KODU)\n"
                        "INNER JOIN TBLSTSABITEK STEK ON (SS.STOK_KODU = STEK.STOK_KODU)\n"
                        "LEFT OUTER JOIN TBLSTBIRIM LBR ON (LBR.INCKEYNO = STEK.L_YEDEK1)\n"
                        "LEFT OUTER JOIN TBLSTBIRIM IBR ON (IBR.INCKEYNO = STEK.I_YEDEK1)\nWHERE FISNO=" +
                        SQLQuotedStr(ust_.FatIrs_No) +
                        "\nAND STHAR_FTIRSIP=" + SQLQuotedStr(KindLetter(ust_.FtIrSip)) + "\nAND STHAR_KDV<" +
                        QString::number(kStandardRate) + "\nORDER BY STHAR_KDV";
    TXQuery rows(TXQuery::SQLWithNoLock(sql));
    RateGroup group;
    for (const auto& row : rows) {
      const double rate = row["STHAR_KDV"].AsFloat();
      const QString name = row["STOK_ADI"].AsString();
      const QString unit_name = row["OLCUBR"].AsString();
      const double quantity = row["STHAR_GCMIK"].AsFloat();
      if (rate != group.rate) {
        // Rows at rates 1, 1 and 8 make two calls: the first two rows merge, and the row at 8
        // sends them off. The quantity text is empty only before the first group.
        if (!group.quantity_text.isEmpty()) Call(group);
        group.Start(rate, name, unit_name, quantity);
      } else {
        group.Add(name, unit_name, quantity);
      }
    }
    // The last group has no following row to close it. Without rows nothing is sent.
    if (!group.quantity_text.isEmpty()) Call(group);
  }

  void Call(const RateGroup& group) {
    // Overwrites the three fields that differ by rate and leaves the rest of the record as Send
    // filled it. Each call adds two more texts, so the handles run 1 and 2, then 3 and 4.
    PutDouble(record_, kVatRate, group.rate);
    PutVariantText(record_, kGoods, group.goods);
    PutVariantText(record_, kQuantities, group.quantity_text);
    Call();
  }

  void Call() { IndKDVFatGirisCagir(ust_.FatIrs_No, KindLetter(ust_.FtIrSip), ust_.Cari.Kod, record_); }

  const TUstBilgiler& ust_;
  QByteArray record_;
};

// Whether the reduced-VAT parameters take the document in.
bool TakesPart(const TGnlFat& fat) {
  const TUstBilgiler& ust = fat.Ust;
  if (ust.FtIrSip == afAFat) return IndKDVParamOku(0, false, false);
  if (ust.FtIrSip != afSFat) return false;
  // An export takes part only with export type ftIhrKayit, and it asks the parameters with a
  // different last argument than a domestic sale.
  if (ust.Tipi == ftIhracat) return ust.Exporttype == ftIhrKayit && IndKDVParamOku(0, true, true);
  return IndKDVParamOku(0, true, false);
}

}  // namespace

void IndKDVBilgiGiris(TGnlFat& fat) {
  if (TakesPart(fat)) Entry(fat).Send();
}
