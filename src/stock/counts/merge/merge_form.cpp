/*
 * Lets the clerk choose counts to compare with the current one, type results and start the merge.
 * The engine holds the real lines; rows_ is a copy for the grid, tied to them by the Index field.
 * Choosing counts or clicking a check box changes the engine first and then calls Refresh, which
 * rebuilds the rows, the count columns and the state of the merge button. A typed result goes
 * straight into the engine's line.
 */
#include "stock/counts/merge/merge_form.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/modules/module_object.h"
#include "platform/ui/focus.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/counts/serials/count_serial_form.h"

namespace {

constexpr int kCodeWidth = 15;

namespace msg {
constexpr int kNegativeQuantity = -92901;
constexpr int kCaption = -93274;
constexpr int kCountCode = 3142;
constexpr int kNewCode = -93275;
constexpr int kNewDescription = -93276;
constexpr int kOthers = -93277;
constexpr int kCumulate = -93278;
constexpr int kUndecided = -93279;
constexpr int kResult = -93280;
constexpr int kSerialsAgree = -93281;
constexpr int kMerge = -93282;
constexpr int kStock = 506;
constexpr int kVariant = 1982;
constexpr int kWarehouse = 556;
constexpr int kCell = 1877;
constexpr int kProject = 1154;
constexpr int kCountList = 3159;
constexpr int kCountName = 3143;
constexpr int kYes = 644;
constexpr int kNo = 645;
constexpr int kFailed = 3202;
}  // namespace msg

// Shows a quantity that nobody counted as an empty cell, while a counted zero stays visible as 0.
QVariant Quantity(double quantity) { return quantity <= -1 ? QVariant() : QVariant(quantity); }

}  // namespace

TSayimBirlestirmeFrm::TSayimBirlestirmeFrm(QWidget* owner, const QString& count_code)
    : TKavForm({.caption = GetMessageText(msg::kCaption)}), code_(count_code) {
  // Passing the present flags keeps the form a window of its own; setParent with the owner alone
  // would reset them and embed the form in the owner.
  setParent(owner, windowFlags());
  std::vector<TFieldDef> fields = {{"Index", ftInteger},        {"StokKodu", ftString, 35},
                                   {"YapKod", ftString, 15},    {"DepoKodu", ftInteger},
                                   {"HucreKodu", ftString, 15}, {"ProjeKodu", ftString, 15}};
  // Field names count from 1 and the engine's positions from 0: Sayim1Miktar shows Miktarlar[0],
  // the current count.
  for (int i = 1; i <= kMergedCounts; ++i)
    fields.push_back({"Sayim" + QString::number(i) + "Miktar", ftFloat});
  fields.push_back({"SonucMiktar", ftFloat});
  fields.push_back({"SeriUyumlu", ftString, 20});
  for (const TFieldDef& field : fields) rows_.AddField(field);
  rows_.Open();
  // The current count takes position 0 and stays there; ChooseCounts puts the chosen ones after
  // it.
  engine_.SayimKoduListesi = {count_code};
}

QString TSayimBirlestirmeFrm::GetYeniSayimKodu() const { return new_code_->Text().trimmed(); }

void TSayimBirlestirmeFrm::BuildScreen() {
  // Columns for variants, warehouses, cells and projects are added only where the matching setting
  // is on. The fields exist in rows_ in either case, so Refresh can fill them without asking.
  GridColumns columns = {{"StokKodu", msg::kStock}};
  if (GV().EsnekYapVarMi) columns.push_back({"YapKod", msg::kVariant});
  if (GV().Local_Depo) {
    columns.push_back({"DepoKodu", msg::kWarehouse});
    columns.push_back({"HucreKodu", msg::kCell});
  }
  if (Session().Proje_Uygulamasi) columns.push_back({"ProjeKodu", msg::kProject});
  // The titles stay blank here, because the codes they show are known only after the counts are
  // chosen; Refresh sets them.
  for (int i = 1; i <= kMergedCounts; ++i)
    columns.push_back(
        {.DataField = "Sayim" + QString::number(i) + "Miktar", .Title = QString(), .KDSType = kdstMiktar});
  // The result is the column opened for editing. Its colour number holds red in the lowest byte,
  // then green, then blue: 12639424 gives 192, 220 and 192, a pale green.
  columns.push_back(
      {.DataField = "SonucMiktar",
       .Title = msg::kResult,
       .KDSType = kdstMiktar,
       .EnableEditing = true,
       .Color = QColor::fromRgb(12639424 & 0xFF, (12639424 >> 8) & 0xFF, (12639424 >> 16) & 0xFF)});
  if (SayimdaSeriSorulurMu()) columns.push_back({"SeriUyumlu", msg::kSerialsAgree});
  SetContent(Column{
      Fields({
          {Label(msg::kCountCode),
           Edit("txtSayimKodu")
               .Value(code_)
               .ReadOnly()
               .Beside(ToolButton("imgPin", -339, kbtnCopy).IconOnly().OnClick([this] {
                 QGuiApplication::clipboard()->setText(code_);
               }))},
          {Label(msg::kNewCode), Edit("txtYeniSayimKodu")
                                     .MaxLength(kCodeWidth)
                                     .Value(SiradakiSayimKodu({}))
                                     .As(new_code_)
                                     .OnExit([this] { NewCodeLeft(); })},
          {Label(msg::kNewDescription), Edit("txtYeniSayimKoduAciklama")
                                            .Width(40)
                                            .As(new_description_)
                                            .Visible(SayimAciklamaGosterilsinMi())
                                            .Enabled(false)},
          {Label(msg::kOthers), Edit("txtDigerSayimlar")
                                    .Width(60)
                                    .ReadOnly()
                                    .As(others_)
                                    .Button("rbDigerSayimlar", [this] { ChooseCounts(); })},
          {Check("chkAyniKodluSayimlarKumuleEdilsin", msg::kCumulate).As(cumulate_).OnClick([this] {
            CumulateClicked();
          })},
          {Check("chkSadeceSonucMiktarUyumsuzGoster", msg::kUndecided).As(undecided_).OnClick([this] {
            UndecidedClicked();
          })},
      }),
      DataSetGrid(rows_, columns)
          .Name("grdSayimBirlestirme")
          .As(grid_)
          .OnCellEdited([this](int record, int) { ResultEdited(record); })
          .Stretch(),
      Buttons{
          Button("btnBirlestir", msg::kMerge, kbtnOk).As(merge_).OnClick([this] { Merge(); }),
          CancelButton(),
      },
  });
  // The other counts are never typed, only chosen through their button.
  if (auto* choose = findChild<QAbstractButton*>("rbDigerSayimlar")) choose->setEnabled(true);
  // Must come after SetContent, which binds the grid and the merge button that Refresh uses.
  Refresh();
}

// The values must follow the order in which the constructor added the fields. Index is the line's
// present position in the engine's list, so the rows have to be rebuilt whenever that list is
// filtered, sorted or filled again.
void TSayimBirlestirmeFrm::Refresh() {
  rows_.EmptyDataSet();
  const auto& lines = engine_.SayimBirlestirmeList();
  for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
    const TSayimBirlestirme& line = lines[index];
    QVariantList values = {index, line.StokKodu, line.YapKod, line.DepoKodu, line.HucreKodu, line.ProjeKodu};
    for (const double quantity : line.Miktarlar) values.append(Quantity(quantity));
    values.append(Quantity(line.SonucMiktar()));
    values.append(GetMessageText(line.SeriUyumlu ? msg::kYes : msg::kNo));
    rows_.AppendRecord(values);
  }
  for (int i = 0; i < kMergedCounts; ++i) {
    const int column = grid_->ColumnIndex("Sayim" + QString::number(i + 1) + "Miktar");
    // Skips a count column that the grid does not have.
    if (column < 0) continue;
    GridColumn& shown = grid_->EditColumn(column);
    // With three codes in the list, the first three count columns are shown under their codes and
    // the other eight are hidden.
    shown.ColVisible = i < engine_.SayimKoduListesi.size();
    if (shown.ColVisible) shown.Title = engine_.SayimKoduListesi[i];
  }
  SetButton();
}

// Merging needs a current count, at least one line, and a result in each line on view. The new
// code is not looked at here.
void TSayimBirlestirmeFrm::SetButton() {
  merge_->setEnabled(!code_.isEmpty() && !engine_.SayimBirlestirmeList().empty() &&
                     !engine_.BosSonucMiktarVarmi());
}

void TSayimBirlestirmeFrm::ChooseCounts() {
  // The current count is left out of the choice and of the preselection, since it is already in
  // the list. Ten further counts and the current one fill the eleven places of kMergedCounts.
  TKavGridBoxParams box{
      .Caption = GetMessageText(msg::kCountList),
      .Columns = {{.FieldName = "SAYIM_KODU", .Caption = msg::kCountCode, .Width = 150},
                  {.FieldName = "SAYIM_ACIKLAMA", .Caption = msg::kCountName, .Width = 500}},
      .SQL = "SELECT DISTINCT SAYIM_KODU,SAYIM_ACIKLAMA FROM SAYIMDETAYLIEKR WHERE SAYIM_KODU<>" +
             SQLQuotedStr(code_),
      .ReturnField = "SAYIM_KODU",
      .SelectionField = true,
      .PreSelectedList = engine_.SayimKoduListesi.mid(1),
      .MaxAllowedSelection = 10,
      .Width = 700,
      .Height = 400,
      .SelectionFieldWidth = 50,
      .DblClkOk = false,
      .ApplyBestFit = false,
      .FormBorderStyle = bsSizeable,
  };
  // Cancelling or choosing nothing leaves the earlier counts and their lines as they were.
  if (!KavGridBoxGoster(box) || !box.Confirmed() || box.ResultValues().isEmpty()) return;
  const QStringList chosen = box.ResultValues();
  // The same counts again keep the lines and the results typed into them.
  if (QStringList{code_} + chosen == engine_.SayimKoduListesi) return;
  // The order matters, because a code's position decides which column its quantities go to. The
  // same codes in another order therefore count as a change and are loaded again.
  engine_.SayimKoduListesi = QStringList{code_} + chosen;
  others_->SetText(chosen.join(", "));
  // Both flags are set before FillList, which computes the results in the chosen mode. The filter
  // can run only afterwards, as it sorts out lines by those results.
  engine_.AyniKodluSayimlariKumuleEt = cumulate_->Checked();
  engine_.SadeceSonucMiktarUyumsuzGoster = undecided_->Checked();
  engine_.FillList();
  if (engine_.SadeceSonucMiktarUyumsuzGoster) engine_.ChangeSadeceSonucMiktarUyumsuzGosterList();
  Refresh();
}

void TSayimBirlestirmeFrm::CumulateClicked() {
  // Clearing the other check box below may run its click handler; this flag makes UndecidedClicked
  // return at once, so the filter is not applied twice.
  cumulating_ = true;
  undecided_->setEnabled(!cumulate_->Checked());
  // Sums leave no disagreement to look for, so the filter is taken off and the hidden lines return
  // to the list.
  if (cumulate_->Checked() && undecided_->Checked()) {
    undecided_->SetChecked(false);
    engine_.SadeceSonucMiktarUyumsuzGoster = false;
    engine_.ChangeSadeceSonucMiktarUyumsuzGosterList();
  }
  const int column = grid_->ColumnIndex("SeriUyumlu");
  // When cumulating, PrepareSonucMiktar reports the serials as agreeing without comparing them, so
  // the column would say nothing.
  if (column >= 0) grid_->EditColumn(column).ColVisible = SayimdaSeriSorulurMu() && !cumulate_->Checked();
  engine_.AyniKodluSayimlariKumuleEt = cumulate_->Checked();
  // The mode must be set before this call. Switching it in either direction discards the results
  // typed so far.
  engine_.PrepareSonucMiktar();
  cumulating_ = false;
  Refresh();
}

// Moves lines between the engine's two lists without computing anything, so typed results survive,
// and a line with a typed result counts as decided.
void TSayimBirlestirmeFrm::UndecidedClicked() {
  if (cumulating_) return;
  engine_.AyniKodluSayimlariKumuleEt = cumulate_->Checked();
  engine_.SadeceSonucMiktarUyumsuzGoster = undecided_->Checked();
  engine_.ChangeSadeceSonucMiktarUyumsuzGosterList();
  Refresh();
}

void TSayimBirlestirmeFrm::NewCodeLeft() {
  QString code = new_code_->Text().trimmed();
  if (code.isEmpty()) code = SiradakiSayimKodu({});
  // A typed 12 becomes thirteen zeros followed by 12. The padded form goes back into the edit
  // before the check, so the clerk sees the code that was looked up.
  code = PadLeft(code, kCodeWidth, u'0');
  new_code_->SetText(code);
  QString description;
  // A code for which a description is found is refused here, before the description edit is
  // enabled.
  if (SayimAciklamaBul(code, description)) Abort();
  new_description_->setEnabled(true);
  SetButton();
}

void TSayimBirlestirmeFrm::ResultEdited(int record) {
  rows_.GotoRow(record);
  // The engine's line is found through the stored Index and not through the grid's record number.
  // The range check below covers an index that no longer fits the list.
  const int index = rows_.FieldByName("Index").AsInteger();
  auto& lines = engine_.SayimBirlestirmeList();
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  TSayimBirlestirme& line = lines[index];
  double quantity = rows_.FieldByName("SonucMiktar").AsFloat();
  // A result below zero would read as a line that nobody counted: the computed result comes back.
  if (quantity < 0) {
    ShowError(msg::kNegativeQuantity);
    // Besides bringing back the computed quantity, this drops a result typed earlier and rebuilds
    // the serial list from the counts.
    line.PrepareSonucMiktar(engine_.AyniKodluSayimlariKumuleEt);
    // Refresh empties the dataset that the grid is still editing, so it waits until this handler
    // has returned.
    CallLater([this] {
      Refresh();
      SetButton();
    });
    return;
  }
  // Zero is accepted and means counted with nothing there; the typed value now takes precedence
  // over the computed one.
  line.SetSonucMiktar(quantity);
  if (line.SeriTakibi) {
    // The form receives the line's own SeriList, the list that WriteSerials later stores for the
    // new count.
    SaySeriGirisFormuAcKisa(line.StokKodu, line.YapKod, quantity, u'G', line.Tarih, 0, line.DepoKodu,
                            line.SeriList);
    line.SetSonucMiktar(quantity);
  }
  SetButton();
}

// A failure shows the engine's reason and keeps the form open. The form closes with mrOk only
// after Birlestir has returned true.
void TSayimBirlestirmeFrm::Merge() {
  QString failure;
  if (!engine_.Birlestir(GetYeniSayimKodu(), new_description_->Text(), failure)) {
    ShowMesaj(GetMessageText(msg::kFailed) + "\r\n" + failure, mkError);
    return;
  }
  SetModalResult(mrOk);
}
