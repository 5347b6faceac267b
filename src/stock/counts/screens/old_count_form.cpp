/*
 * Entry screen for the counted quantities of one day, branch and optional customer. Leaving the
 * date or customer reloads the rows through HeaderLeft and opens a new row, which StartRow fills
 * with defaults. Leaving a field of the row's key runs KeyLeft, which swaps the new row for a
 * stored one of the same key, if there is one. Entering the shadow field at the end posts:
 * CheckBeforePost tests the row, the AroundPost handler writes it with its serials in one
 * transaction, and Posted returns to the stock. The last_ members carry the stock, its name and
 * the warehouse from one row to the next.
 */
#include "stock/counts/screens/old_count_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "forms/links/link_label.h"
#include "platform/ui/focus.h"
#include "stock/counts/engine/count_serials.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/counts/serials/count_serial_form.h"
#include "stock/variants/bound_code_frame.h"

namespace {

constexpr int kProgram = 80;

namespace msg {
constexpr int kDate = -93210;
constexpr int kAccount = 587;
constexpr int kByCode = 649;
constexpr int kByName = 990;
constexpr int kDefaults = -93270;
constexpr int kWarehouse = 556;
constexpr int kProject = 1154;
constexpr int kOne = -93271;
constexpr int kStock = 506;
constexpr int kStockName = 507;
constexpr int kSheet = -93272;
constexpr int kQuantity = 599;
constexpr int kDescription = 592;
constexpr int kBalance = -93246;
constexpr int kUnit = -93248;
constexpr int kCounted = -93273;
constexpr int kVariant = 1991;
constexpr int kVariantName = 2398;
constexpr int kPromotion = 1590;
constexpr int kLocked = 1112;
constexpr int kWarehouseNeeded = -96171;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kNoSerials = 2107;  // of module 1
constexpr int kNegativeQuantity = -92901;
}  // namespace msg

const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};
const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};
// The filter on Tur = 'M' is the same test ProjectLeft makes on typed codes, so what this lookup
// offers is also accepted on leaving the field. Change the two together.
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", 1154}, {"PROJE_ACIKLAMA", 1155}}, 1156, "Tur = 'M'"};

LookupRequest WarehouseLookup() { return {"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}; }

// Decides what a typed quantity means on a stored row: with it on, an amount to add to the total;
// with it off, the new count itself. StartRow, KeyLeft, CheckBeforePost and the post each depend
// on it.
bool Cumulative() { return GetPrgParamBool("STOK", "KUMULESAYIM"); }
// Opens the sheet number and description fields. KeyCondition reads it too: with it off, only rows
// without a sheet number count as the same key.
bool SheetsOn() { return GetCachedQuery(PRM_STOK).Yes("C_YEDEK1"); }

}  // namespace

// An origin with a negative program number stands for none given, and the form then takes the
// stock module and its own program number.
Tsayimlocaldform::Tsayimlocaldform(const FormOrigin& origin)
    : TFormChild(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void Tsayimlocaldform::BuildScreen() {
  // Rows are listed from SAYIMEKR, while KeyLeft and the totals query SAYIM directly. INCKEYNO
  // joins the two: KeyLeft reads it from SAYIM and finds the row here by it.
  rows_.SetTable("SAYIMEKR", {"INCKEYNO"});
  rows_.OprTableName = "SAYIM";
  rows_.SequenceName = "sayim_seq";
  rows_.GetLastRecordId = true;
  rows_.LockDateFields = "TARIH";
  rows_.AfterInsert = [this] { StartRow(); };
  rows_.BeforePost = [this] { CheckBeforePost(); };
  rows_.AroundPost = [this](const auto& write) {
    // Kept because AddStoredTotal overwrites MIKTAR with the new total. With 10 stored and 3 typed
    // the field holds 13 during the write; if the write fails it must go back to 3, or a second
    // try would add 13 to the 10.
    const double typed = rows_["MIKTAR"].AsFloat();
    bool below_zero = false;
    {
      Transaction transaction;
      try {
        // Only an edited row is added up. A new row has no stored count behind it, as KeyLeft
        // would have turned it into an edit, so its typed figure is already the total.
        if (Cumulative() && rows_.State() == dsEdit) AddStoredTotal();
        // What is typed on a stored row of a cumulative count may lower its total, but not below zero.
        below_zero = rows_["MIKTAR"].AsFloat() < 0;
        if (!below_zero) write();
      } catch (...) {
        // A post that failed leaves what the user typed, so that trying again adds it once.
        if (rows_.State() == dsEdit || rows_.State() == dsInsert) rows_["MIKTAR"].SetAsFloat(typed);
        throw;
      }
      if (!below_zero) {
        // The serials go to the row just written, in its transaction.
        const int key = rows_.LastRecordId > 0 && rows_["INCKEYNO"].AsInteger() <= 0
                            ? rows_.LastRecordId
                            : rows_["INCKEYNO"].AsInteger();
        if (SayimdaSeriSorulurMu() && key > 0) SaySeriListesiKaydetKisa(serials_, key, sgtSayim);
        transaction.Commit();
      }
    }
    // Refused once the lock on the total is let go.
    if (below_zero) {
      // With 10 stored and -12 typed the total is -2: nothing is written, the field shows -12
      // again, and RefuseBelowZero leaves the row open for correction.
      rows_["MIKTAR"].SetAsFloat(typed);
      RefuseBelowZero();
    }
  };
  rows_.AfterPost = [this] { Posted(); };
  rows_.AfterDelete = [this] { ShowTotals(); };
  GridColumns columns = {{"STOK_KODU", msg::kStock}, {"CLC_STOKADI", msg::kStockName}};
  if (GV().EsnekYapVarMi) {
    columns.push_back({"YAPKOD", msg::kVariant});
    columns.push_back({"CLC_YAPACIK", msg::kVariantName});
  }
  for (const GridColumn& column : GridColumns{{"SAYIM_FISNO", msg::kSheet},
                                              {"PROMOSYON_KODU", msg::kPromotion},
                                              {"DEPO_KODU", msg::kWarehouse},
                                              {"MIKTAR", msg::kQuantity, kdstMiktar},
                                              {"ACIKLAMA", msg::kDescription},
                                              {"S_YEDEK1", msg::kProject}})
    columns.push_back(column);
  SetContent(Column{
      Header(),
      RowFields(),
      Grid(rows_, columns).Name("sayim_kavgrid").Stretch(),
  });
  // The control pointers start as null and are filled by As() as the content is built, so the
  // variant frame can be tied to the stock field only from here on.
  variant_->SetStokKoduCtrl(stock_);
  UseRecords(rows_);
}

void Tsayimlocaldform::Activate() {
  TFormChild::Activate();
  // Sets the session's program number each time the form becomes active, to this form's own number
  // even when the origin named another.
  Session().SetKavrel_Program(kProgram);
}

Node Tsayimlocaldform::Header() {
  // These fields are unbound: they belong to no row, but choose which rows are loaded and what a
  // new row starts with. The defaults therefore stay as typed while rows are posted one after
  // another.
  return Column{
      Fields({
                 {Label(msg::kDate),
                  Date("TARIH").Unbound().DateValue(Today()).As(date_).OnExit([this] { HeaderLeft(); })},
                 {Label(msg::kAccount), Edit("CARI_KODU")
                                            .Unbound()
                                            .MaxLength(15)
                                            .As(account_)
                                            .Lookup(kAccountLookup, "CariRehberBtn")
                                            .Beside(Description("CARI_ISIM").As(account_name_).Width(30))
                                            .OnExit([this] {
                                              const QString code = account_->Text().trimmed();
                                              // The old name is cleared before the search, so an
                                              // unknown code is not left standing beside the
                                              // previous customer's name.
                                              account_name_->SetText({});
                                              if (code.isEmpty()) return HeaderLeft();
                                              const TXQuery found(
                                                  "SELECT CARI_ISIM\nFROM CASABIT\nWHERE CARI_KOD = $0",
                                                  code);
                                              // Abort leaves the handler before HeaderLeft, so an
                                              // unknown customer does not reload the grid. An
                                              // empty code is valid and loads the rows that have
                                              // no customer.
                                              if (!found.Found()) Abort();
                                              account_name_->SetText(found.Field(0).AsString());
                                              HeaderLeft();
                                            })},
                 {Radio("RGSiralama", {{msg::kByCode, "0"}, {msg::kByName, "1"}})
                      .Unbound()
                      .Columns(2)
                      .As(order_)},
             })
          .Columns(3)
          .Name("Sorgu1Panel"),
      Group(msg::kDefaults,
            Fields({
                       {Label(msg::kWarehouse), Integer("defaultDepo")
                                                    .Width(6)
                                                    .As(default_warehouse_)
                                                    .Visible(GV().Local_Depo)
                                                    .Lookup(WarehouseLookup, "defaultDepoBtn")},
                       {Label(msg::kProject), Edit("defaultProje")
                                                  .Width(15)
                                                  .As(default_project_)
                                                  .Visible(Session().Proje_Uygulamasi)
                                                  .Lookup(kProjectLookup, "defaultProjeBtn")},
                       {Check("MiktarAta", msg::kOne).As(one_)},
                   })
                .Columns(3))
          .Name("grDefaultValue"),
  };
}

// The stock with its name, and its configuration code beneath it, stand above the row's other fields: beside
// them the configuration code's frame took the room of the name.
Node Tsayimlocaldform::RowFields() {
  // Warehouse, project and variant controls are created even where the installation does not use
  // them, and only hidden. The other methods can thus use their pointers without a null test, but
  // must ask the same switch before they demand a value.
  return Column{
      Fields(rows_,
             {
                 {Label(msg::kStock).Link(ActStsabit, "STOK_KODU"),
                  Edit("STOK_KODU")
                      .MaxLength(35)
                      .Upper(!IsOracle())
                      .As(stock_)
                      .Lookup(kStockLookup, "StokRehberBtn")
                      .OnExit([this] { StockLeft(); })
                      .Beside(Description("CLC_STOKADI").Name("STOK_ADI").As(stock_name_).Width(30))},
                 {VariantLabel(), Use(new TDBEsnekYap(rows_, "YAPKOD", "MIKTAR"))
                                      .Name("DBEsnekYap")
                                      .As(variant_)
                                      .Visible(GV().EsnekYapVarMi)},
             }),
      Fields(rows_,
             {
                 {Label(msg::kSheet),
                  Edit("SAYIM_FISNO").As(sheet_).Enabled(SheetsOn()).OnExit([this] { KeyLeft(); })},
                 {Label(msg::kWarehouse).Link(ActDepoKodu, "DEPO_KODU"),
                  Integer("DEPO_KODU")
                      .Width(6)
                      .As(warehouse_)
                      .Visible(GV().Local_Depo)
                      .Lookup(WarehouseLookup, "DepoRehberBtn")
                      .OnExit([this] { WarehouseLeft(); })},
                 {Label(msg::kProject), Edit("S_YEDEK1")
                                            .Name("Proje")
                                            .Width(15)
                                            .As(project_)
                                            .Visible(Session().Proje_Uygulamasi)
                                            .Lookup(kProjectLookup, "ProjeRehberBtn")
                                            .OnExit([this] { ProjectLeft(); })},
                 {Label(msg::kQuantity),
                  Row{Number("MIKTAR", kdstMiktar).As(quantity_).OnExit([this] { QuantityLeft(); }),
                      Combo("CevDeg").Unbound().Width(8).As(unit_)}},
                 {Label(msg::kDescription), Edit("ACIKLAMA").Enabled(SheetsOn())},
             })
          .Columns(2),
      Fields({
                 {Label(msg::kBalance), Number("BAKIYE", kdstMiktar).Unbound().ReadOnly().As(balance_)},
                 {Label(msg::kUnit), Edit("Obr").Unbound().ReadOnly().Width(8).As(main_unit_)},
                 {Label(msg::kCounted), Number("toplambakiye", kdstMiktar).Unbound().ReadOnly().As(total_)},
             })
          .Columns(3),
      ShadowEdit("golge_text").OnEnter([this] {
        // Taken before Post, while the fields still show the row being left. StartRow proposes the
        // next stock and the warehouse from these values, so reading them after the post could
        // pick up another row's.
        last_stock_ = rows_["STOK_KODU"].AsString();
        last_name_ = stock_name_->Text();
        last_warehouse_ = rows_["DEPO_KODU"].AsInteger();
        if (rows_.State() == dsInsert || rows_.State() == dsEdit) rows_.Post();
        SetFocus(sheet_->isEnabled() ? sheet_ : stock_);
      }),
  };
}

// Reloads the rows for the branch, date and customer in the header, then makes sure a new row is
// open. Insert runs StartRow, which copies date and customer into the row, so header and row
// agree. It is skipped if opening already left the rows in insert state. Call it whenever the date
// or customer changes.
void Tsayimlocaldform::HeaderLeft() {
  QString sql = "SELECT * FROM SAYIMEKR WHERE\n(SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) +
                ")\nAND (TARIH = " + DateToSQLLiteral(date_->AsDate()) + ")\n";
  const QString account = account_->Text().trimmed();
  sql += account.isEmpty() ? QString("AND (CARI_KODU IS NULL)")
                           : "AND (CARI_KODU = " + SQLQuotedStr(account) + ")";
  rows_.Close();
  rows_.SetSQL(sql);
  rows_.Open();
  if (rows_.State() != dsInsert) rows_.Insert();
  ShowTotals();
}

void Tsayimlocaldform::StartRow() {
  rows_["TARIH"].SetAsDateTime(date_->AsDate());
  if (!account_->IsEmpty()) rows_["CARI_KODU"] = account_->Text().trimmed();
  if (one_->Checked()) rows_["MIKTAR"].SetAsFloat(1);
  // Without cumulative counting a row takes the warehouse of the row left before it, over the default.
  if (!Cumulative() && last_warehouse_ != 0)
    rows_["DEPO_KODU"].SetAsInteger(last_warehouse_);
  else if (!default_warehouse_->IsEmpty())
    rows_["DEPO_KODU"].SetAsInteger(default_warehouse_->AsInteger());
  if (!default_project_->IsEmpty()) rows_["S_YEDEK1"] = default_project_->Text().trimmed();
  main_unit_->SetText({});
  stock_name_->SetText({});
  // Nothing is proposed for the first row, as no stock has been left yet, or when the
  // MOLVEKSAYIMOZEL parameter is on.
  if (last_stock_.isEmpty() || GetPrgParamBool("STOK", "MOLVEKSAYIMOZEL")) return;
  const bool by_name = order_->ItemIndex() == 1;
  // Proposes the stock that follows the last one in the chosen order. With codes A100, A105 and
  // B200, a row posted for A100 makes the next one start at A105. After the last stock the query
  // finds nothing and the code stays empty.
  const QString next =
      QueryString(by_name ? "SELECT STOK_KODU FROM STSABIT WHERE STOK_ADI>$0 order by stok_adi"
                          : "SELECT STOK_KODU FROM STSABIT WHERE STOK_KODU>$0 order by stok_kodu",
                  by_name ? last_name_ : last_stock_);
  if (!next.isEmpty()) rows_["STOK_KODU"] = next;
}

// Checks the stock code and brings in what depends on it: name, units with their ratios, and
// perhaps the warehouse. Those must be in the row before KeyLeft runs at the end, because
// KeyCondition builds the key from the row's fields. An unknown or locked stock ends in Abort, so
// neither the fields nor the key search are reached.
void Tsayimlocaldform::StockLeft() {
  QString code = stock_->Text().trimmed();
  if (code.isEmpty()) return;
  TXQuery card("SELECT STOK_ADI,KILIT,GIRIS_SERI\nFROM STSABIT\nWHERE STOK_KODU =  $0", code);
  if (!card.Found()) {
    // What was typed need not be a stock code itself. StokKoduCoz may resolve it to one, and to a
    // configuration as well, which goes to the variant frame; the card is then read again with the
    // resolved code.
    const std::optional<ResolvedStock> resolved = StokKoduCoz(code);
    if (resolved && !resolved->stock_code.trimmed().isEmpty()) {
      code = resolved->stock_code;
      card.RecSQL("SELECT STOK_ADI,KILIT,GIRIS_SERI\nFROM STSABIT\nWHERE STOK_KODU =  $0", {code});
      if (GV().EsnekYapVarMi && !resolved->configuration.isEmpty())
        variant_->SetYapKod(resolved->configuration);
    }
  }
  if (!card.Found()) {
    ShowError(GetMessageText(-98943, stock_->Text().trimmed()));
    Abort();
  }
  if (card["KILIT"].AsString() == "E") {
    ShowError(msg::kLocked);
    Abort();
  }
  // The field is written only when the code differs, for example after trimming or resolving, so
  // merely passing through the stock field does not change the row.
  if (rows_["STOK_KODU"].AsString() != code) rows_["STOK_KODU"] = code;
  stock_name_->SetText(card["STOK_ADI"].AsString());
  const TXQuery units("SELECT * FROM STSABIT WHERE STOK_KODU = $0", code);
  unit_->clear();
  for (const char* column : {"OLCU_BR1", "OLCU_BR2", "OLCU_BR3"})
    if (!units[column].AsString().isEmpty()) unit_->addItem(units[column].AsString());
  unit_->SetItemIndex(0);
  pay_1_ = units["PAY_1"].AsFloat();
  payda_1_ = units["PAYDA_1"].AsFloat();
  pay_2_ = units["PAY2"].AsFloat();
  payda_2_ = units["PAYDA2"].AsFloat();
  main_unit_->SetText(units["OLCU_BR1"].AsString());
  // With SAYIMDADEPOGETIR on, the warehouse of the stock card replaces the one StartRow set,
  // whether that came from the last row or from the defaults.
  if (GV().Local_Depo && GetPrgParamBool("STOK", "SAYIMDADEPOGETIR"))
    rows_["DEPO_KODU"].SetAsInteger(units["DEPO_KODU"].AsInteger());
  ShowTotals();
  KeyLeft();
}

// A warehouse is needed on the way on, and one that does not exist is refused; either says why. Going back
// to the stock is let be.
void Tsayimlocaldform::WarehouseLeft() {
  if (!GV().Local_Depo) return;
  const QString text = warehouse_->Text().trimmed();
  if (text.isEmpty() || text == "0") {
    if (FocusGoesBack(*this, *warehouse_)) return;
    RaiseWarning(msg::kWarehouseNeeded);
  }
  if (!QueryExists("SELECT DEPO_KODU\nFROM STOKDP\nWHERE DEPO_KODU = #0", warehouse_->AsInteger()))
    RaiseWarning(msg::kNoSuchWarehouse);
  ShowTotals();
  KeyLeft();
}

void Tsayimlocaldform::ProjectLeft() {
  const QString code = project_->Text().trimmed();
  if (!code.isEmpty() && !QueryExists("Select * From Proje\nWhere Tur = 'M'\nAnd Proje_Kodu = $0", code))
    Abort();
  KeyLeft();
}

// Turns a quantity typed in the second or third unit into the main unit, then asks for serials if
// the stock is tracked by them. The conversion has to come first, since the serial form is given
// the count in the main unit.
void Tsayimlocaldform::QuantityLeft() {
  const int unit = unit_->ItemIndex();
  const double quantity = rows_["MIKTAR"].AsFloat();
  const double numerator = unit == 1 ? pay_1_ : pay_2_;
  const double denominator = unit == 1 ? payda_1_ : payda_2_;
  if (unit > 0 && numerator != 0 && denominator != 0) {
    // The quantity is divided by the ratio of the chosen unit. With a numerator of 12 and a
    // denominator of 1, 24 typed becomes 24 / (12 / 1) = 2. A zero in either leaves the quantity
    // and the chosen unit as they are.
    rows_["MIKTAR"].SetAsFloat(quantity / (numerator / denominator));
    rows_["CEVRIM"].SetAsInteger(unit);
    // Back to the main unit, or leaving the field a second time would convert the 2 again.
    unit_->SetItemIndex(0);
  }
  if (!SayimdaSeriSorulurMu()) return;
  if (QueryString("SELECT GIRIS_SERI FROM STSABIT WHERE STOK_KODU = $0", rows_["STOK_KODU"].AsString()) !=
      "E")
    return;
  SaySeriListesiYukle(serials_, rows_["INCKEYNO"].AsInteger(), sgtSayim);
  double counted = rows_["MIKTAR"].AsFloat();
  SaySeriGirisFormuAcKisa(rows_["STOK_KODU"].AsString(), rows_["YAPKOD"].AsString(), counted, u'G',
                          date_->AsDate(), rows_["INCKEYNO"].AsInteger(), rows_["DEPO_KODU"].AsInteger(),
                          serials_);
  // The serial form works on the variable counted, and its value after the form closes becomes the
  // row's quantity. The serials stay in serials_ until the post saves them.
  rows_["MIKTAR"].SetAsFloat(counted);
}

// Builds the WHERE clause that tells whether two counts are the same: branch, stock, date,
// variant, customer, warehouse, project and sheet. KeyLeft finds the stored row with it and
// AddStoredTotal sums with it, so a change to the key here reaches both. Optional parts that are
// empty or switched off must match rows where they are null or empty, rather than be left out, or
// counts of other sheets or projects would be mixed in.
QString Tsayimlocaldform::KeyCondition() const {
  // The field access used here is not const, hence the cast; the row is only read.
  TXQuery& row = const_cast<TXQuery&>(rows_);
  QString sql = "Where SUBE_KODU=" + QString::number(GV().Kavrel_Sube()) +
                " And Stok_kodu=" + SQLQuotedStr(row["STOK_KODU"].AsString()) +
                "\nAnd TARIH=" + DateToSQLLiteral(date_->AsDate());
  if (GV().EsnekYapVarMi)
    sql += "\nAnd " + SQLIsNull("YAPKOD", ftString) + "=" +
           SQLValueLiteral(row["YAPKOD"].AsString(), ftString, true);
  const QString account = account_->Text().trimmed();
  sql += account.isEmpty() ? QString("\nAnd (CARI_KODU Is Null or CARI_KODU='')")
                           : "\nAnd CARI_KODU=" + SQLQuotedStr(account);
  sql += "\nAnd Depo_kodu=" + QString::number(GV().Local_Depo ? row["DEPO_KODU"].AsInteger() : 0);
  sql += Session().Proje_Uygulamasi ? "\nAnd S_YEDEK1=" + SQLQuotedStr(row["S_YEDEK1"].AsString())
                                    : QString("\nAnd (S_YEDEK1 is Null Or S_YEDEK1='')");
  const QString sheet = row["SAYIM_FISNO"].AsString();
  if (SheetsOn() && !sheet.isEmpty())
    sql += "\nAnd SAYIM_FISNO=" + SQLQuotedStr(sheet);
  else
    sql += "\nAnd (SAYIM_FISNO='' or SAYIM_FISNO Is Null)";
  return sql;
}

void Tsayimlocaldform::KeyLeft() {
  if (rows_.State() != dsInsert || rows_["STOK_KODU"].AsString().isEmpty()) return;
  const int stored = QueryInt("Select INCKEYNO From Sayim\n" + KeyCondition());
  if (stored <= 0) return;
  // The new row is dropped before moving to the stored one, so the key does not end up with two
  // rows. What was typed in the new row goes with it.
  rows_.Cancel();
  rows_.FindKey({stored});
  rows_.Edit();
  // With cumulative counting the user types what he counted now, and the post adds it to the row; without
  // it he edits the stored count.
  if (Cumulative()) rows_["MIKTAR"].SetAsFloat(one_->Checked() ? 1 : 0);
}

void Tsayimlocaldform::CheckBeforePost() {
  // The focus is set before each Abort, so the user lands on the field that stopped the post.
  if (GV().Local_Depo && rows_["DEPO_KODU"].AsInteger() == 0) {
    SetFocus(warehouse_);
    Abort();
  }
  if (rows_["STOK_KODU"].AsString().trimmed().isEmpty()) {
    SetFocus(stock_);
    Abort();
  }
  // A count below zero would be posted as an issue beyond the whole balance. On a stored row of a cumulative
  // count the figure typed is added to the total, which is checked once added up.
  if (!(Cumulative() && rows_.State() == dsEdit) && rows_["MIKTAR"].AsFloat() < 0) RefuseBelowZero();
  rows_["STOK_KODU"] = AsciiUpper(rows_["STOK_KODU"].AsString());
  rows_["SUBE_KODU"].SetAsInteger(GV().Kavrel_Sube());
  // A stock tracked by serials cannot be posted without them. The list is filled in QuantityLeft
  // and emptied in Posted, so it has to be gathered anew for each row.
  if (SayimdaSeriSorulurMu() && serials_.empty() &&
      QueryString("SELECT GIRIS_SERI FROM STSABIT WHERE STOK_KODU = $0", rows_["STOK_KODU"].AsString()) ==
          "E") {
    ShowError(GetModulMessageText(msg::kNoSerials, 1));
    Abort();
  }
}

// Used before the write for a new or plain count, and after the transaction for a cumulative one.
// Abort does not return, and the declaration promises callers that.
void Tsayimlocaldform::RefuseBelowZero() {
  SetFocus(quantity_);
  ShowError(msg::kNegativeQuantity);
  Abort();
}

// Cumulative counting adds what was counted now to the stored total of the key. The business unit's stock
// parameters are read locked first, so that two workstations adding to one key wait for each other.
void Tsayimlocaldform::AddStoredTotal() {
  const QString unit = QString::number(GV().Isletme_Kodu);
  TXQuery lock;
  // The lock must be taken before the sum is read. If two workstations both read 10 and add 3 and
  // 4, the later write leaves 14 or 13 instead of 17. It has to run inside the post's transaction,
  // which holds the lock until its end. The lock covers the whole business unit, so posts to
  // different keys wait for each other too.
  lock.RecSQLLocked("SELECT ISLETME_KODU FROM STOKPARAM WHERE ISLETME_KODU=" + unit, "TBLSTOKPARAM",
                    "ISLETME_KODU=" + unit);
  const double stored = QueryFloat("Select SUM(MIKTAR) From Sayim\n" + KeyCondition());
  rows_["MIKTAR"].SetAsFloat(stored + rows_["MIKTAR"].AsFloat());
}

// The next row is typed from its stock code on.
void Tsayimlocaldform::Posted() {
  // Without this the next row would start with the serials of the one just saved, and would pass
  // the serial check in CheckBeforePost.
  serials_.clear();
  ShowTotals();
  SetFocus(stock_);
}

// Shows two figures of different scope: the sum counted for the whole day and customer over all
// stocks, and the balance of the current stock in the current warehouse, receipts less issues.
// With 50 in and 20 out the balance is 30. It queries the database, so a quantity still being
// typed is not included.
void Tsayimlocaldform::ShowTotals() {
  const QString account = account_->Text().trimmed();
  total_->SetText(QString::number(QueryFloat(
      "Select sum(MIKTAR) from sayim Where (SUBE_KODU = #0) AND (TARIH = $1) AND " +
          QString(account.isEmpty() ? "(CARI_KODU IS NULL)" : "(CARI_KODU = " + SQLQuotedStr(account) + ")"),
      GV().Kavrel_Sube(), SqlDate(date_->AsDate()))));
  const QString stock = rows_.Active() ? rows_["STOK_KODU"].AsString() : QString();
  balance_->SetText(stock.isEmpty()
                        ? QString("0")
                        : QString::number(QueryFloat(
                              "select (sum(top_giris_mik - top_cikis_mik)) as BAKIYE\nfrom stokph\nwhere\n"
                              "(sube_kodu = #0)\nand\n(stok_kodu = $1)\nand\n(depo_kodu = #2)",
                              GV().Kavrel_Sube(), stock, rows_["DEPO_KODU"].AsInteger())));
}
