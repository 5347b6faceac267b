#include "stock/definitions/group_assignments_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "forms/links/link_label.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCaption = -246;
constexpr int kCode = -241;
constexpr int kName = -242;
constexpr int kGroupName = -245;
constexpr int kLookup = -55;
constexpr int kLookupCode = -248;
constexpr int kLookupName = -613;
constexpr int kGroupCode = 521;
}  // namespace msg

constexpr int kCodeColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kGroupColumn = 2;
constexpr int kGroupNameColumn = 3;

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kLookupCode}, {"STOK_ADI", msg::kLookupName}}, msg::kLookup};
const LookupRequest kGroupLookup{
    "STGRUP", {{"GRUP_KOD", msg::kLookupCode}, {"GRUP_ISIM", msg::kLookupName}}, msg::kLookup};

std::optional<QString> StockName(const QString& code) {
  const TXQuery found("SELECT STOK_ADI FROM STSABIT WHERE STOK_KODU = $0", code);
  return found.Found() ? std::optional(found.Field(0).AsString()) : std::nullopt;
}

std::optional<QString> GroupName(const QString& code) {
  const TXQuery found("SELECT GRUP_ISIM FROM STGRUP WHERE GRUP_KOD = $0", code);
  return found.Found() ? std::optional(found.Field(0).AsString()) : std::nullopt;
}

void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

void TStGrup2Form::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  StGrup2Q.SetTable("STGRUP2", {"STOK_KODU", "GRUP_KODU"});
  StGrup2Q.Source().OnDataChange = [this](const TField*) { ShowNames(); };
  StGrup2Q.BeforePost = [this] { CheckBeforePost(); };
  for (TDataSet::Event* after : {&StGrup2Q.AfterPost, &StGrup2Q.AfterCancel, &StGrup2Q.AfterDelete})
    *after = [this] { SetFocus(code_); };

  SetContent(Column{
      Fields(StGrup2Q,
             {
                 {Label(msg::kCode).Name("STOK_KODU_L").Link(ActStsabit, "STOK_KODU"),
                  Edit("STOK_KODU")
                      .As(code_)
                      .Lookup(kStockLookup, "StokReh")
                      .OnExit([this] { ShowNames(); })
                      .Beside(Description("STOK_ADI").As(name_).Width(40))},
                 {Label(msg::kGroupCode).Name("GRUP_KODU_L").Link(ActStokGrupKod, "GRUP_KODU"),
                  Edit("GRUP_KODU")
                      .As(group_)
                      .Lookup(kGroupLookup, "StGrupReh")
                      .OnExit([this] { ShowNames(); })
                      .Beside(Description("GRUP_ISIM").As(group_name_).Width(40))},
             }),
      ShadowEdit("golge_text").OnEnter([this] {
        if (StGrup2Q.State() == dsInsert || StGrup2Q.State() == dsEdit) StGrup2Q.Post();
      }),
      Grid(StGrup2Q,
           {{"STOK_KODU", msg::kCode},
            {.Title = msg::kName, .Sortable = false, .Filterable = false, .Name = "CLC_STOK_ADI"},
            {"GRUP_KODU", msg::kGroupCode},
            {.Title = msg::kGroupName, .Sortable = false, .Filterable = false, .Name = "CLC_GRUP_ISIM"}})
          .Name("StGrup2G")
          .Stretch()
          .With([](TKavrelGrid2& grid) {
            grid.OnWriteData = [&grid](int record) {
              grid.SetValue(record, kNameColumn,
                            StockName(grid.Value(record, kCodeColumn).toString()).value_or(QString()));
              grid.SetValue(record, kGroupNameColumn,
                            GroupName(grid.Value(record, kGroupColumn).toString()).value_or(QString()));
            };
          }),
  });
  UseRecords(StGrup2Q);
  StGrup2Q.Open();
  SetFocus(code_);
}

void TStGrup2Form::ShowNames() {
  name_->SetText(StockName(code_->Text().trimmed()).value_or(QString()));
  group_name_->SetText(GroupName(group_->Text().trimmed()).value_or(QString()));
}

void TStGrup2Form::CheckBeforePost() {
  ShowNames();
  const QString code = StGrup2Q["STOK_KODU"].AsString().trimmed();
  if (code.isEmpty() || !StockName(code)) Refuse(code_);
  const QString group = StGrup2Q["GRUP_KODU"].AsString().trimmed();
  if (group.isEmpty() || !GroupName(group)) Refuse(group_);
}
