/*
 * Looks up the description of an exit code with a query picked by its kind, and can put the code
 * in front of it. An empty code, a kind without a query and a code without a row give nothing.
 */
#include "stock/common/exit_codes.h"

#include "database/dataset/xquery.h"

namespace {

// The description is the first column.
const char* DescriptionSql(char kind) {
  switch (kind) {
    case exit_kind::kMainCostGroup:
      return "Select AnaIsmi From MaliAnag Where AnaKod = $0";
    case exit_kind::kCostGroup:
      return "Select Isim From MaliGrup Where GrupKod = $0";
    case exit_kind::kCostCentre:
      return "Select MuhKod, Aciklama From Masraf Where MKod = $0";
    case exit_kind::kStock:
      return "Select Stok_Adi From StSabit Where Stok_Kodu = $0";
    default:
      return nullptr;
  }
}

}  // namespace

std::optional<QString> KodAciklamasiGetir(QChar kind, const QString& code, bool with_code) {
  if (code.isEmpty()) return std::nullopt;
  QString description;
  if (kind != exit_kind::kFree) {
    const char* sql = DescriptionSql(kind.toLatin1());
    if (!sql) return std::nullopt;
    const TXQuery row(SQLWithNoLock(sql), code);
    if (!row.Found()) return std::nullopt;
    description = row.Field(0).AsString();
    if (with_code && kind == exit_kind::kCostCentre) description += " : " + row["Aciklama"].AsString();
  }
  // Cost centre 100 with MuhKod 770 and Aciklama Rent gives "100 :  770 : Rent"; a free code has
  // nothing after its colon.
  return with_code ? code + " :  " + description : description;
}
