/*
 * Builds the form of a purchase or sales report by province and opens one of two maps from it.
 * Three editors hold SQL conditions on STOKANATOPLAM, CARIANA and STOKCARIANALIZ, and Kisitlar()
 * gathers their texts for the maps and for the account check. FormReady gives the editors their
 * fields and hooks the page change, so that a condition is test-run when its page is left. The
 * report button takes one of two paths: to the digital map when cbKonumsal is ticked, or else
 * through CariKontrol, which either lets the province map open or fills the grid of accounts to
 * correct.
 */
#include "stock/maps/regional_report.h"

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/list_box.h"
#include "controls/edits/radio_group.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/string_grid.h"
#include "controls/lookups/lookup.h"
#include "controls/restrictions/view_kisit.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "reporting/prequery/control_state.h"
#include "stock/maps/digital_map.h"
#include "stock/maps/regional_map_form.h"
#include "stock/maps/regional_sql.h"
#include "stock/reports/stock_pre_query.h"
#include "stock/variants/code_frame.h"
#include "stock/variants/query_frame.h"

namespace {

constexpr int kProgram = 342;

namespace msg {
constexpr int kFirstField = 2304;
constexpr int kIn = 2318, kOut = 2319;
constexpr int kCode = 2332, kName = 2333, kProvince = 2334;
constexpr int kUnknownProvinces = 2335, kPutThemRight = 2336;
constexpr int kCompare = 2432, kDistribute = 2437;
constexpr int kByRegion = 2438, kByProvince = 69, kByDistrict = -1366;
constexpr int kBadAnalysis = -94105;
}  // namespace msg

// The captions of the columns of CARIANA and STOKCARIANALIZ, in their order.
QStringList CariKisitAciklamalari() {
  return {GetMessageText(-97610), GetMessageText(-97609), GetMessageText(-97641), GetMessageText(-97735),
          GetMessageText(-97607), GetMessageText(-97734), GetMessageText(-97733), GetMessageText(-97732),
          GetMessageText(-97731), GetMessageText(-97730), GetMessageText(-97729)};
}

QStringList HareketKisitAciklamalari() {
  return {GetMessageText(-97641), GetMessageText(-97728), GetMessageText(-97632), GetMessageText(-97727),
          GetMessageText(-97726), GetMessageText(-97610), GetMessageText(-97725), GetMessageText(-97724),
          GetMessageText(-97637), GetMessageText(-97723), GetMessageText(-97592), GetMessageText(-97722),
          GetMessageText(-97636), GetMessageText(-97635), GetMessageText(-97721), GetMessageText(-97720),
          GetMessageText(-97719), GetMessageText(-97718), GetMessageText(-97717), GetMessageText(-97716),
          GetMessageText(-97715), GetMessageText(-97714), GetMessageText(-97713)};
}

// Both strings are pasted into SQL without quoting, so they must be plain identifiers. The key
// need not be unique, since the test run uses it only inside an IN.
struct KisitTablosu {
  const char* table;
  const char* key;  // the column through which a test run restricts it
};
constexpr KisitTablosu kStok{"STOKANATOPLAM", "STOK_KODU"}, kCari{"CARIANA", "CARI_KOD"},
    kHareket{"STOKCARIANALIZ", "STOK_KODU"};

}  // namespace

// A restriction editor whose state travels with the report's saved layouts.
class TKisitKaydi : public TViewKisit, public MessageTarget {
 public:
  explicit TKisitKaydi(const KisitTablosu& table) : table_(table) {}

  void Activate(const QStringList& descriptions) {
    // The condition is false for every row, so the query brings the columns of the table without
    // reading its data.
    TXQuery fields(QString("SELECT * FROM ") + table_.table + " WHERE 1=2");
    TViewKisit::Activate(fields, descriptions, table_.table);
    // The lookup offers the distinct values that the field has in the same table. If it closes
    // without a choice, the value stays as it was.
    OnNeedGuide = [this](const Restriction::Field& field, QString& value) {
      const auto choice =
          OpenLookup({table_.table, {{"DISTINCT " + field.name, field.description}}, field.description});
      if (choice) value = choice.Key();
    };
  }

  // Opens the table under the restriction, and shows why it does not run.
  bool Dene() {
    // 1=2 keeps the result empty while the database still has to accept the whole statement. With
    // a restriction X on kStok, it ends in AND STOKANATOPLAM.STOK_KODU IN (SELECT STOK_KODU FROM
    // STOKANATOPLAM WHERE X). The subquery lets X name columns without a prefix, and an empty X
    // leaves the plain select.
    QString sql = QString("SELECT * FROM ") + table_.table + " WHERE 1=2";
    const QString restriction = SQLTxt().trimmed();
    if (!restriction.isEmpty())
      sql += QString(" AND ") + table_.table + "." + table_.key + " IN (SELECT " + table_.key + " FROM " +
             table_.table + " WHERE " + restriction + ")";
    try {
      // Constructing the query runs it, and a refusal by the database arrives as an exception. The
      // result itself is not read.
      TXQuery test(sql);
    } catch (const std::exception& error) {
      ShowError(QString::fromUtf8(error.what()));
      return false;
    }
    return true;
  }

  void WndProc(TMessage& message) override {
    // LParam gives the direction: the editor either writes its state into Data or restores itself
    // from it. For loading, Data must hold a QString, or the any_cast throws. Other messages are
    // ignored here.
    if (message.Msg != kFrameStateMessage) return;
    if (message.LParam == kGiveFrameState) message.Data = FullData();
    if (message.LParam == kLoadFrameState) SetFullData(std::any_cast<QString>(message.Data));
  }

 private:
  const KisitTablosu table_;
};

TfrmBolgeSatRap::TfrmBolgeSatRap(const FormOrigin& origin) : TOnSorguForm(origin) { OfferOnlyTheRun(); }

TfrmBolgeSatRap::~TfrmBolgeSatRap() = default;

Node TfrmBolgeSatRap::GeneralPage() {
  std::vector<Choice> fields;
  // The captions are consecutive message numbers, 2304 to 2310 for the seven figures. The position
  // in the combo box is the figure number that RaporBtn1Click hands to the map, so the order must
  // not change by itself.
  for (int saha = 0; saha < kSahaSayisi; ++saha) fields.emplace_back(msg::kFirstField + saha);
  return Column{
      Fields({
          {Label(30007), Radio("rgHarTip", {msg::kIn, msg::kOut}).Columns(2).Index(0).As(rgHarTip)},
          {Label(-97712), Combo("cbSaha", fields).Index(0).As(cbSaha)},
          {VariantLabel(),
           Use(new TFrYapKodSorgula(false)).Name("FrYapKod").As(FrYapKod).Visible(GV().EsnekYapVarMi)},
      }),
      Spacer(),
  };
}

std::vector<PageNode> TfrmBolgeSatRap::OwnPages() {
  std::vector<Choice> figures;
  // This gives 14 entries: 0 to 6 are the incoming figures and 7 to 13 the outgoing ones. Entry 9,
  // for example, is figure 2 going out. DijitalHaritaGoster passes these positions on as numbers,
  // so they depend on the nesting of the two loops.
  for (const int direction : {msg::kIn, msg::kOut})
    for (int saha = 0; saha < kSahaSayisi; ++saha)
      figures.emplace_back(GetMessageText(direction) + " " + GetMessageText(msg::kFirstField + saha));
  // The pointer is taken by reference so that As fills the form's own member, which FormReady and
  // Kisitlar use later.
  const auto editor = [](const char* name, const KisitTablosu& table, TKisitKaydi*& as) {
    return Column{Use(new TKisitKaydi(table)).Name(name).As(as).Stretch()};
  };
  return {
      Page(
          30013,
          Column{
              Check("cbKonumsal", -97711).As(cbKonumsal).OnClick([this] {
                gbKonumsal->setEnabled(cbKonumsal->Checked());
              }),
              Group(-97710,
                    Column{Radio("rgAnalizTipi", {msg::kCompare, msg::kDistribute}).Index(0).As(rgAnalizTipi),
                           Radio("rgKonumTipi", {msg::kByRegion, msg::kByProvince, msg::kByDistrict})
                               .Index(0)
                               .As(rgKonumTipi),
                           CheckList("clbSaha", figures).As(clbSaha), Check("cbLegend", -97709).As(cbLegend)})
                  .Name("gbKonumsal")
                  .As(gbKonumsal)})
          .Name("tsGeravix")
          .As(tsGeravix),
      Page(-97708, editor("mmStok", kStok, mmStok)).Name("tsStok").As(tsStok),
      Page(-97707, editor("mmCari", kCari, mmCari)).Name("tsCari").As(tsCari),
      Page(-97706, editor("mmHareket", kHareket, mmHareket)).Name("tsHareket").As(tsHareket),
      Page(-97705,
           Column{
               StringGrid(
                   {{.Title = "No"}, {.Title = msg::kCode}, {.Title = msg::kName}, {.Title = msg::kProvince}})
                   .Name("sgCari")
                   .As(sgCari)
                   .Stretch()})
          .Name("tsGecersiz")
          .As(tsGecersiz),
  };
}

void TfrmBolgeSatRap::FormReady() {
  TOnSorguForm::FormReady();
  Session().SetKavrel_Program(kProgram);
  gbKonumsal->setEnabled(false);
  mmStok->Activate(StockFieldCaptions());
  mmCari->Activate(CariKisitAciklamalari());
  mmHareket->Activate(HareketKisitAciklamalari());
  // The null check allows for pages that this form does not have. tsGecersiz stays hidden until a
  // press of the button finds accounts to list.
  for (TTabSheet* page : {tsGecersiz, tsOlcek, tsGecmis, KisitTabSheet, SiralamaTabSheet})
    if (page) page->SetTabVisible(false);
  OnSorguPCont->SetActivePage(tsStok);
  // The handler already in place is kept and asked first. If it refuses the change, the test query
  // is not run.
  const auto base = OnSorguPCont->OnChanging;
  OnSorguPCont->OnChanging = [this, base] {
    return (!base || base()) && KisitDene(OnSorguPCont->ActivePage());
  };
}

// A page without a restriction editor can be left at once, as there is nothing to test.
bool TfrmBolgeSatRap::KisitDene(TTabSheet* page) {
  if (page == tsStok) return mmStok->Dene();
  if (page == tsCari) return mmCari->Dene();
  if (page == tsHareket) return mmHareket->Dene();
  return true;
}

// The texts go out untrimmed, and the builders of the statements decide whether one counts as
// empty. The variant frame is read only when variants are in use.
BolgeselKisitlar TfrmBolgeSatRap::Kisitlar() const {
  return {.stok = mmStok->SQLTxt(),
          .cari = mmCari->SQLTxt(),
          .hareket = mmHareket->SQLTxt(),
          .yapkod = GV().EsnekYapVarMi ? FrYapKod->YapKodKisit() : QString()};
}

// Comparing needs exactly two ticked figures and distributing exactly one. Three ticks, or one
// tick with the comparison chosen, are refused, and so is a radio group with nothing selected,
// whose index is below zero.
bool TfrmBolgeSatRap::AnalizAyarlariUygun() const {
  if (rgAnalizTipi->ItemIndex() < 0 || rgKonumTipi->ItemIndex() < 0) return false;
  int ticked = 0;
  for (int i = 0; i < clbSaha->count(); ++i) ticked += clbSaha->Checked(i) ? 1 : 0;
  return (rgAnalizTipi->ItemIndex() == 0 && ticked == 2) || (rgAnalizTipi->ItemIndex() == 1 && ticked == 1);
}

// True means that no account stands in the way of the map. The list is rebuilt from scratch, so
// CariList() reflects the last check; the chosen figure and direction play no part in it.
bool TfrmBolgeSatRap::CariKontrol() {
  FCariList.clear();
  TXQuery accounts(BilinmeyenIlSQL(Kisitlar()));
  for (const auto& row : accounts)
    FCariList.push_back({row["CARI_KOD"].AsString(), row["CARI_ISIM"].AsString(), row["CARI_IL"].AsString()});
  return FCariList.empty();
}

void TfrmBolgeSatRap::RaporBtn1Click() {
  // The page may still be showing from an earlier press, so it is hidden before the outcome of
  // this one is known.
  tsGecersiz->SetTabVisible(false);
  if (cbKonumsal->Checked()) {
    if (!AnalizAyarlariUygun()) return ShowError(msg::kBadAnalysis);
    DijitalHaritaGoster();
    return;
  }
  if (CariKontrol()) {
    // Index 0 is the first choice of rgHarTip, the incoming direction. SahaKolonu reads the same
    // letters.
    const QString gc = rgHarTip->ItemIndex() == 0 ? "G" : "C";
    harita_ = &OpenForm<TfrmTRHarita>(Kisitlar(), cbSaha->ItemIndex(), gc);
    return;
  }
  sgCari->SetDataRowCount(static_cast<int>(FCariList.size()));
  // The counter is raised before the cells are written, so the first account lands in row 1, below
  // the titles, and its number in the first column is 1.
  for (int row = 0; const TCariInfo& account : FCariList) {
    ++row;
    sgCari->SetKavCells(sgCari->FixedCols, row, QString::number(row));
    sgCari->SetKavCells(sgCari->FixedCols + 1, row, account.kod);
    sgCari->SetKavCells(sgCari->FixedCols + 2, row, account.isim);
    sgCari->SetKavCells(sgCari->FixedCols + 3, row, account.il);
  }
  tsGecersiz->SetTabVisible(true);
  ShowError(GetMessageText(msg::kUnknownProvinces) + kLineBreak + GetMessageText(msg::kPutThemRight));
  OnSorguPCont->SetActivePage(tsGecersiz);
}

void TfrmBolgeSatRap::DijitalHaritaGoster() {
  std::vector<int> figures;
  QStringList captions;
  // Both lists grow in the same step, so the caption at a position belongs to the figure at that
  // position.
  for (int i = 0; i < clbSaha->count(); ++i)
    if (clbSaha->Checked(i)) figures.push_back(i), captions << clbSaha->item(i)->text();
  const QStringList options =
      HaritaParametreleri(rgAnalizTipi->ItemIndex(), rgKonumTipi->ItemIndex(), cbLegend->Checked(), captions);
  dijital_ = DijitalHaritaAc(HaritaAdresleri(Kisitlar(), figures), options, TKavrelDataMap{});
}
