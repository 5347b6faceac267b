#include "suite/siblings/reduced_vat_library.h"

#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "trade/posting/reduced_vat.h"
#include "trade/totals/document_guards.h"

namespace {

bool KeepEntry(const char* account, char16_t kind, const QByteArray& record) {
  using namespace reduced_vat;
  if (record.size() != kIndKdvRecordSize) return false;
  TXQuery row;
  row.SetTable("TBLINDKDVGIRIS", {"INCKEYNO"});
  row.SetSQL("SELECT * FROM TBLINDKDVGIRIS WHERE 1 = 2");
  row.Open();
  row.Insert();
  row.FieldByName("TARIH").SetAsDateTime(Double(record, kDate));
  row["SERI"] = ShortString(record, kSeries);
  row["BELGENO"] = ShortString(record, kNumber);
  row["ISIM"] = ShortString(record, kName);
  row["VERGINO"] = ShortString(record, kTaxNumber);
  row["VERGIDAIRESI"] = ShortString(record, kTaxOffice);
  row["MALLAR"] = VariantText(record, kGoods);
  row["MIKTARLAR"] = VariantText(record, kQuantities);
  row["DONEM"] = ShortString(record, kPeriod);
  row["KDVORANI"] = Double(record, kVatRate);
  row["EKDEGER"] = Double(record, kAddedValue);
  row["KKEGMATRAH"] = Double(record, kKkegBase);
  row["SATIS"] = record.at(kSalesFlag) == 1 ? "E" : "H";
  row["FTIRSIP"] = QString(QChar(kind));
  row["CARI_KODU"] = FromCodePage(QByteArray(account));
  row.Post();
  return true;
}

}  // namespace

void RegisterReducedVatLibrary() {
  RegisterLibrary(kIndKdvLibrary)
      .Add(kIndKDVFatGiris, [](const IDataGlobal&, const char*, char16_t kind, const char* account,
                               QByteArray& record) { return KeepEntry(account, kind, record); });
}
