/*
 * Lets the user tick stocks, accounts or projects and turns the ticked rows into the codes and
 * widget choice that a detail window starts from. The kind given to the constructor decides the
 * columns, the table and the caption. BuildScreen binds the grid to rows_, GridDoldur fills rows_
 * with the query that SQLHazirla builds around the restriction, and Tamam checks the ticks and
 * fills the public results. ColumnsOf sets the order they share: cell i of a row belongs to column
 * i, both in the grid and when records are read. The results are complete once Tamam has set mrOk.
 */
#include "dashboards/engine/proje360_selection.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/collapsible_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "dashboards/engine/widget_choice.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kTooMany = -6587;
constexpr int kNoneTicked = -7331;
constexpr int kAdvancedFilter = 16641;  // "İleri Kısıt" of the stock module
constexpr int kFetch = -97532;          // "&Kayıtları Getir", which Alt+K presses
constexpr int kClear = -97448;          // "Te&mizle", as Alt+T is "&Tamam"

using Field = QString TfrmProje360Secim::Row::*;
// Maps a column's position to its cell in Row, so that BuildScreen and GridDoldur can loop over
// the columns. The stock list is the longest, with 5 + 5 + 1 + 3 = 14 columns, and uses the table
// to its end. A fifteenth column needs a new field in Row and a new entry here, or kFields[i]
// would read past the array.
constexpr Field kFields[] = {
    &TfrmProje360Secim::Row::F0,  &TfrmProje360Secim::Row::F1,  &TfrmProje360Secim::Row::F2,
    &TfrmProje360Secim::Row::F3,  &TfrmProje360Secim::Row::F4,  &TfrmProje360Secim::Row::F5,
    &TfrmProje360Secim::Row::F6,  &TfrmProje360Secim::Row::F7,  &TfrmProje360Secim::Row::F8,
    &TfrmProje360Secim::Row::F9,  &TfrmProje360Secim::Row::F10, &TfrmProje360Secim::Row::F11,
    &TfrmProje360Secim::Row::F12, &TfrmProje360Secim::Row::F13};

// The kinds whose rows come from STSABIT, and whose cells F2 and F3 therefore hold the variant's
// code and text.
bool StockKind(TFrm360Tip tip) { return tip == ftStok360 || tip == ftUretim360 || tip == ftFire360; }

// A result field of SQLHazirla with its grid title. The date mark makes GridDoldur write the value
// with DateToStr instead of AsString.
struct SelectionColumn {
  QString field;
  ColumnTitle title;
  bool date = false;
};

// SecimListDoldur depends on this order: the code comes first and the name second for each kind,
// and for stocks the variant's code and text come third and fourth. The names must match the
// result fields of SQLHazirla, because GridDoldur looks them up by name and leaves the cell empty
// where it finds none.
std::vector<SelectionColumn> ColumnsOf(TFrm360Tip tip) {
  if (tip == ftCari360) {
    std::vector<SelectionColumn> columns;
    for (const auto& [field, number] : std::vector<std::pair<const char*, int>>{{"CARI_KOD", 1014},
                                                                                {"CARI_ISIM", 307},
                                                                                {"GRUP_KODU", 317},
                                                                                {"RAPOR_KODU1", 318},
                                                                                {"RAPOR_KODU2", 332},
                                                                                {"RAPOR_KODU3", 1737},
                                                                                {"RAPOR_KODU4", 1738},
                                                                                {"RAPOR_KODU5", 1739},
                                                                                {"VERGI_NUMARASI", 315}})
      columns.push_back({field, Msg(5, number)});
    // Added after the loop because its title comes from module 255, not from module 5.
    columns.push_back({"TCKIMLIKNO", Msg(255, 2579)});
    return columns;
  }
  if (tip == ftProje360)
    return {{"PROJE_KODU", Msg(12, 1222)},   {"PROJE_ACIKLAMA", Msg(12, 1223)},
            {"BASTAR", Msg(12, 1994), true}, {"BITTAR", Msg(12, 1995), true},
            {"DURUM", Msg(12, 1386)},        {"SORUMLU", Msg(12, 1992)},
            {"REF_KOD", Msg(12, 539)}};
  std::vector<SelectionColumn> columns{{"STOK_KODU", GetMessageText(-97632)},
                                       {"STOK_ADI", GetMessageText(-97631)},
                                       {"YAPKOD", QString("Yap. Kod")},
                                       {"YAPACIK", GetMessageText(-97630)},
                                       {"GRUP_KODU", GetMessageText(-97503)}};
  for (int n = 1; n <= 5; ++n) columns.push_back({QString("KOD_%1").arg(n), QString("Kod-%1").arg(n)});
  columns.push_back({"URETICI_KODU", GetMessageText(-97629)});
  for (int n = 1; n <= 3; ++n) columns.push_back({QString("BARKOD%1").arg(n), QString("Barkod-%1").arg(n)});
  return columns;
}

QString TableOf(TFrm360Tip tip) {
  if (tip == ftCari360) return "CASABIT";
  if (tip == ftProje360) return "PROJE";
  return "STSABIT";
}

// Stocks belong to module 4, production and scrap to 16, yet these three kinds take the same
// caption from module 4.
FormOrigin OriginOf(TFrm360Tip tip) {
  if (tip == ftCari360) return {.modul = 5, .program = -1, .caption = GetModulMessageText(2349, 5)};
  if (tip == ftProje360) return {.modul = 12, .program = -1, .caption = GetModulMessageText(2896, 12)};
  return {.modul = tip == ftStok360 ? 4 : 16, .program = -1, .caption = GetModulMessageText(2925, 4)};
}

}  // namespace

TfrmProje360Secim::TfrmProje360Secim(TFrm360Tip tip)
    : TKavForm(OriginOf(tip)), tip_(tip), table_(TableOf(tip)) {
  setObjectName("frmProje360Secim");
  SetCaption(OriginOf(tip).caption);
}

TfrmProje360Secim::~TfrmProje360Secim() = default;

void TfrmProje360Secim::BuildScreen() {
  GridColumns columns{{.DataField = "SECIM",
                       .Title = GetMessageText(-97628),
                       .GridColumnType = CtypeBoolean,
                       .EnableEditing = true}};
  // The tick is not part of ColumnsOf, so it is put into both lists before the loop, and the text
  // columns still start at kFields[0].
  std::vector<ListProperty<Row>> properties{{"SECIM", &Row::SECIM}};
  const std::vector<SelectionColumn> shown = ColumnsOf(tip_);
  for (size_t i = 0; i < shown.size(); ++i) {
    const bool variant = shown[i].field == "YAPKOD" || shown[i].field == "YAPACIK";
    // A hidden variant column is still added and bound, so the columns after it keep their cells:
    // GRUP_KODU stays at position 4, in F4, with variants on or off.
    const bool visible = !variant || (tip_ != ftFire360 && GV().EsnekYapVarMi);
    columns.push_back({.DataField = shown[i].field, .Title = shown[i].title, .ColVisible = visible});
    properties.push_back({shown[i].field, kFields[i]});
  }
  SetContent(Column{
      Use(new TUretimCollapsiblePanel).Name("pnlIleriKisitBaslik").As(panel_),
      Column{ViewKisit("vIleriKisit").As(restriction_)}.Name("pnlIleriKisit").As(restriction_box_),
      ToolBar{ToolButton("tbKayitlariGetir", kFetch, kbtnRefresh).OnClick([this] { GridDoldur(); })},
      ListGrid(columns).Name("cxKisit").As(grid_).Stretch().Bind(
          [this, properties](TKavrelCxGrid& grid) { grid.BindToList(rows_, properties); }),
      Buttons{Button("btnIleri", -97898, kbtnOk).OnClick([this] { Tamam(); }),
              Button("KavBitButton1", kClear, kbtnUnselectAll).OnClick([this] { Temizle(); })},
  });
  panel_->SetCaption(GetModulMessageText(kAdvancedFilter, 4));
  panel_->SetOwnedPanel(restriction_box_);
  // The condition holds for no row, so the query brings the table's fields without data, and the
  // restriction is set up from those fields.
  TXQuery fields("SELECT * FROM " + table_ + " WHERE 1=2");
  restriction_->Activate(fields);
  restriction_->SetShowOrderTab(false);
  restriction_->SetShowWhereTab(true);
  // Offers the distinct values that the field has in the table. Without a choice the value stays
  // as it was.
  restriction_->OnNeedGuide = [this](const Restriction::Field& field, QString& value) {
    const LookupRequest request{.table = table_,
                                .columns = {{"DISTINCT " + field.name, field.description}},
                                .caption = field.description};
    if (const LookupChoice chosen = OpenLookup(request)) value = chosen.Key();
  };
}

void TfrmProje360Secim::DoShow() {
  TKavForm::DoShow();
  // panel_ is set by BuildScreen, which therefore has to run before this.
  panel_->LoadInfoFromRegistry();
}

// Builds the query from the restriction as it stands at the time of the call. An empty restriction
// drops its clause, and the sort by code ends each branch. The pieces are joined with line breaks,
// so they need no spaces at their ends.
QString TfrmProje360Secim::SQLHazirla() {
  const QString restriction = restriction_->SQLTxt();
  QStringList sql;
  if (tip_ == ftCari360) {
    // The inner join leaves out an account that has no row in CASABITEK, the table that holds
    // TCKIMLIKNO.
    sql << "SELECT CASABIT.CARI_KOD,CASABIT.CARI_ISIM,CASABIT.CARI_IL,CASABIT.CARI_ILCE,CASABIT.CARI_TEL,"
        << "CASABIT.GRUP_KODU, CASABIT.RAPOR_KODU1, CASABIT.RAPOR_KODU2, CASABIT.RAPOR_KODU3, "
           "CASABIT.RAPOR_KODU4, "
           "CASABIT.RAPOR_KODU5, CASABIT.ULKE_KODU,"
        << "CASABIT.VERGI_NUMARASI , CASABITEK.TCKIMLIKNO" << "FROM CASABIT"
        << "INNER JOIN CASABITEK ON (CASABIT.CARI_KOD  = CASABITEK.CARI_KOD)";
    if (!restriction.isEmpty()) sql << "WHERE " + restriction;
    sql << "ORDER BY CASABIT.CARI_KOD ASC";
  } else if (tip_ == ftProje360) {
    sql << "SELECT  PROJE.PROJE_KODU, PROJE.PROJE_ACIKLAMA, PROJE.BASTAR, PROJE.BITTAR, PROJE.DURUM "
           ",PROJE.SORUMLU, "
           "PROJE.REF_KOD"
        << "FROM PROJE" << "WHERE (PROJE.TUR = 'M')";
    // This branch already has a fixed condition, so the restriction follows with AND where the
    // others open a WHERE.
    if (!restriction.isEmpty()) sql << "AND " + restriction;
    sql << "ORDER BY PROJE.PROJE_KODU ASC";
  } else {
    const bool variants = GV().EsnekYapVarMi;
    sql << "SELECT "
           "STSABIT.STOK_KODU,STSABIT.STOK_ADI,STSABIT.GRUP_KODU,STSABIT.KOD_1,STSABIT.KOD_2,STSABIT.KOD_3,"
           "STSABIT.KOD_4,STSABIT.KOD_5,STSABIT.URETICI_KODU,"
        << "STSABIT.BARKOD1,STSABIT.BARKOD2,STSABIT.BARKOD3";
    // With variants on, a stock appears once per variant: three matching rows in ESNYAPMAS give
    // three rows to tick. The left join keeps a stock without variants as one row with a null
    // YAPKOD. With variants off, neither field is in the result and their cells stay empty.
    if (variants)
      sql << ",ESN.YAPKOD , " + SQLOwnerPrefix() + "KSF_YAPACIK(ESN.YAPKOD,'A',ESN.YAPACIK) YAPACIK";
    sql << "FROM STSABIT";
    if (variants)
      sql << "LEFT JOIN ESNYAPMAS ESN ON (STSABIT.YAPILANDIR='E' AND ESN.YPLNDRSTOKKOD=STSABIT.STOK_KODU)";
    if (!restriction.isEmpty()) sql << "WHERE " + restriction;
    sql << QString("ORDER BY STSABIT.STOK_KODU ASC") + (variants ? ",ESN.YAPKOD ASC" : "");
  }
  return sql.join("\n");
}

// Rebuilds the list from nothing, so ticks made before a second fetch are gone.
void TfrmProje360Secim::GridDoldur() {
  TXQuery query;
  query.RecSQL(SQLHazirla());
  const std::vector<SelectionColumn> shown = ColumnsOf(tip_);
  rows_.clear();
  for (auto& record : query) {
    Row row;
    for (size_t i = 0; i < shown.size(); ++i) {
      // The loop moves the query from record to record, and the fields are read through the query
      // itself. A field missing from the result or null leaves an empty text.
      TField* field = query.FindField(shown[i].field);
      if (!field || field->IsNull()) continue;
      row.*kFields[i] = shown[i].date ? DateToStr(field->AsDateTime()) : field->AsString();
    }
    rows_.push_back(row);
    (void)record;
  }
  // The grid is bound to rows_, so it is told once the list is complete; the widths are fitted
  // after that, to the new texts.
  grid_->ApplyChanges();
  grid_->ApplyBestFit();
}

void TfrmProje360Secim::Temizle() {
  for (Row& row : rows_) row.SECIM = false;
  grid_->ApplyChanges();
}

// Starts from an empty list, so a second &Tamam after a message does not add the same codes twice.
void TfrmProje360Secim::SecimListDoldur() {
  SecimList.clear();
  const bool variants = StockKind(tip_) && GV().EsnekYapVarMi;
  for (const Row& row : rows_) {
    if (!row.SECIM) continue;
    TKodBilgi_Rec kod{.fKod = row.F0, .fKodAcik = row.F1};
    // F2 and F3 hold a variant for the stock kinds alone. For an account F2 is GRUP_KODU and for a
    // project BASTAR, which must not end up as a variant code.
    if (variants) {
      kod.fYapKod = row.F2;
      kod.fYapKodAcik = row.F3;
    }
    SecimList << kod;
  }
}

void TfrmProje360Secim::Tamam() {
  const auto ticked = std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.SECIM; });
  // Five ticks pass; six are refused here, before SecimList is touched.
  if (ticked > MaxSelectedCount) {
    ShowMesaj(GetMessageText(kTooMany), mkError);
    return;
  }
  SecimListDoldur();
  // Nothing ticked: the screen stays, and says why.
  if (SecimList.isEmpty()) {
    ShowMesaj(GetMessageText(kNoneTicked), mkError);
    return;
  }
  // The argument true asks for the detail screen's choice, not the main screen's. With nothing
  // stored the default is used: for projects "0,1,3,4", which splits into four positions.
  FEkranGrafikDetayData = Proje360SecimOku(tip_, true);
  if (FEkranGrafikDetayData.isEmpty()) FEkranGrafikDetayData = Proje360VarsayilanWidgetlar(tip_, true);
  GrafikResultListDetay = Proje360ListeyeBol(',', FEkranGrafikDetayData);
  SetModalResult(mrOk);
}
