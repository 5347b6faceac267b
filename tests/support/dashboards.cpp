/*
 * Writes the definitions of designed dashboards as rows with ids that the test chooses, so that
 * visuals can name their data sets and forms their visuals. The Add functions lay the caller's
 * cells over a set of defaults and pass the result to InsertWithId, which builds the SQL text
 * itself. AttachVisual lets the database number its row and reads that number back for the
 * restrictions. AddSalesByRegion joins these with an HttpServer into one working example.
 */
#include "tests/support/dashboards.h"

#include "tests/support/http_server.h"

namespace {

// Writes a value as it stands in the SQL text. Quotes in a text are doubled, so Ali'nin becomes
// N'Ali''nin', and the N prefix keeps Turkish letters. Other types go in unquoted, as numbers do.
QString Literal(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return "NULL";
  if (value.typeId() == QMetaType::QString) return "N'" + value.toString().replace("'", "''") + "'";
  return value.toString();
}

// Lays one list over another by column name: a known column takes the new value in its place, an
// unknown one is added at the end. SQL Server refuses an INSERT that names a column twice, so
// defaults and overrides can't simply be joined.
Cells With(Cells cells, const Cells& more) {
  for (const auto& cell : more) {
    const auto same =
        std::ranges::find_if(cells, [&](const auto& known) { return known.first == cell.first; });
    if (same != cells.end())
      same->second = cell.second;
    else
      cells.push_back(cell);
  }
  return cells;
}

}  // namespace

// The server takes a value for an identity column only while IDENTITY_INSERT is on, and a session
// can have it on for one table at a time, hence the OFF in the same batch. The cells must not hold
// INCKEYNO, which is already the first column here.
Company& InsertWithId(Company& company, const QString& table, int id, const Cells& cells) {
  QStringList names{"INCKEYNO"};
  QStringList values{QString::number(id)};
  for (const auto& [name, value] : cells) {
    names.append(name);
    values.append(Literal(value));
  }
  return company.Execute("SET IDENTITY_INSERT " + table + " ON INSERT INTO " + table + " (" +
                         names.join(",") + ") VALUES (" + values.join(",") + ") SET IDENTITY_INSERT " +
                         table + " OFF");
}

Company& AddCompanyDataSet(Company& company, int id, const QString& query, const Cells& cells) {
  return InsertWithId(
      company, "DWVERISETI", id,
      With({{"KOD", "VS" + QString::number(id)}, {"VERIKAYNAGI", vkKavrel}, {"VTSORGU", query}}, cells));
}

Company& AddRestDataSet(Company& company, int id, const QString& url, const Cells& cells) {
  return InsertWithId(
      company, "DWVERISETI", id,
      With(
          {{"KOD", "VS" + QString::number(id)}, {"VERIKAYNAGI", vkREST}, {"RCMETHOD", rmGET}, {"RCURL", url}},
          cells));
}

Company& AddVisual(Company& company, int id, int data_set, TGorselTipi kind, const Cells& cells) {
  return InsertWithId(company, "DWGORSEL", id,
                      With({{"KOD", "G" + QString::number(id)},
                            {"GORSELADI", "Görsel " + QString::number(id)},
                            {"GORSELTIPI", kind},
                            {"VERISETIID", data_set}},
                           cells));
}

int AttachVisual(Company& company, const QString& form, int visual,
                 const std::vector<std::array<QVariant, 4>>& restrictions) {
  company.Insert(
      "FORMGORSEL",
      {{"FORMNAME", form}, {"GORSELID", visual}, {"DATATIP", 0}, {"ISLETME_KODU", 1}, {"SUBE_KODU", 1}});
  // The key is needed before the restrictions go in, because each of them points to its attachment
  // through FORMGORSELID.
  const int attachment = company.Int("SELECT MAX(INCKEYNO) FROM FORMGORSEL");
  for (const auto& [field, op, source, value] : restrictions)
    company.Insert("FORMGORSELKISIT", {{"FORMGORSELID", attachment},
                                       {"SAHA", field},
                                       {"OPERATOR", op},
                                       {"KAYNAK", source},
                                       {"KISITDEGERI", value}});
  return attachment;
}

void AddSalesByRegion(Company& company, HttpServer& server, int status) {
  // The body is the same for whatever status is asked: with 500 the two regions still come along.
  server.Answer("GET /sales",
                {status, R"({"data":[{"BOLGE":"Ege","TUTAR":1250.5},{"BOLGE":"Marmara","TUTAR":800}]})"});
  // RCROOT names the member of the answer that holds the rows, and the visual's BOLGE and TUTAR
  // are the keys inside those rows; the three must change together.
  AddRestDataSet(company, 7, server.Url("/sales"),
                 {{"RCAUTHMETHOD", amApiKey},
                  {"RCSTRPRM1", "X-Api-Key"},
                  {"RCSTRPRM2", "k1"},
                  {"RCSTRPRM3", "3"},
                  {"RCROOT", "data"},
                  {"RCHEADER", "Accept-Language||tr--"}});
  AddVisual(company, 15, 7, gtPie,
            {{"BASLIK", "Bölge Satışları"}, {"BASLIK_SAHASI", "BOLGE"}, {"SAHALAR1", "TUTAR"}});
}
