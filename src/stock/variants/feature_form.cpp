#include "stock/variants/feature_form.h"

#include "controls/attachments/attachment_panel.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "database/dataset/transaction.h"
#include "platform/base/exception.h"
#include "services/marketplace/feature_deletion.h"

namespace {

namespace msg {
constexpr int kMoreDescription3 = -2269;
constexpr int kMoreDescription2 = -2268;
constexpr int kMoreDescription1 = -2267;
constexpr int kReportCode = -2067;
constexpr int kHeaderPage = 16628;
constexpr int kLinesPage = 16629;
constexpr int kDynamicValues = 16635;
}  // namespace msg

constexpr int kSecondDefault = 2462;
constexpr int kUsedByProfile = 3392;
constexpr int kFeatureCode = 649;
constexpr int kDescription = 592;
constexpr int kValueType = 2018;
constexpr int kUnit = 2066;
constexpr int kValueCode = 2020;
constexpr int kValueDescription = -1682;
constexpr int kDefault = 2067;
constexpr int kStatusCode = 300;

const LookupRequest kFeatureLookup{
    "ESNOZMAS",
    {{"OZKOD", kFeatureCode}, {"OZACIK", kDescription}, {"DEGERTIP", kValueType}, {"OLCUBR", kUnit}},
    kFeatureCode};

std::vector<Choice> ValueTypes() { return {{2251, "0"}, {2252, "1"}, {2265, "2"}, {2254, "3"}, {2255, "4"}}; }

// The row goes at home first: should that fail, the marketplace still has it. A refusal there rolls the
// deletion at home back.
void DeleteEverywhere(const TDataSet::Event& delete_row, const std::function<void()>& delete_there) {
  Transaction transaction;
  delete_row();
  delete_there();
  transaction.Commit();
}

}  // namespace

void TfrmOzellik::BuildScreen() {
  SetUpFeatures();
  SetUpValues();
  SetContent(Tabs{
      Page(msg::kHeaderPage, FeaturePage()).Name("tsSabit"),
      Page(msg::kLinesPage, ValuePage()).Name("tsDetay"),
  }
                 .Name("pcOzellik")
                 .As(pages_)
                 .OnChanging([this] { return MayLeaveFeatures(); })
                 .OnChange([this] { PageChanged(); }));
  UseRecords(features_);
  features_.Open();
}

Node TfrmOzellik::FeaturePage() {
  return Column{
      Fields(features_,
             {
                 {Label(kFeatureCode), Edit("OZKOD")
                                           .Name("dbOzKod")
                                           .As(feature_code_)
                                           .Lookup(kFeatureLookup, [this](auto&) { FeatureCodeLeft(); })
                                           .OnExit([this] { FeatureCodeLeft(); })},
                 {Label(kDescription), Edit("OZACIK").Width(40)},
                 {Label(kValueType), Combo("DEGERTIP", ValueTypes())},
                 {Label(kUnit), DistinctCombo("OLCUBR", "ESNOZMAS").Editable()},
                 {Check("C_YEDEK1", msg::kDynamicValues).Enabled(IsVersionAtLeast(3, 0, 4))},
             }),
      ShadowEdit("GolgeEdit").OnEnter([this] {
        SetFocus(feature_code_);
        features_.Post();
      }),
      Grid(features_, {{"OZKOD", kFeatureCode},
                       {"OZACIK", kDescription},
                       {"OLCUBR", kUnit},
                       {"DEGERTIP", kValueType},
                       {"C_YEDEK1", msg::kDynamicValues}})
          .Name("xgSabit"),
  };
}

Node TfrmOzellik::ValuePage() {
  const auto values = [this] {
    return LookupRequest{"ESNOZTRA",
                         {{"DEGERKOD", kValueCode}, {"DEGERACIK", kDescription}},
                         kValueCode,
                         FormatSQL(" OZKOD = $0", Feature())};
  };
  return Column{
      Row{Label(kStatusCode).Name("lblStatusKod"), Label("").Bold().Name("lblOzellik").As(status_), Spacer(),
          Label(kUnit), Label("").Bold().Name("pnlOlcuBr").As(unit_)},
      Row{
          Column{
              Fields(values_,
                     {
                         {Label(kValueCode), Edit("DEGERKOD")
                                                 .Name("dbDegKod")
                                                 .As(value_code_)
                                                 .Lookup(values, [this](auto&) { ValueCodeLeft(); })
                                                 .OnExit([this] { ValueCodeLeft(); })},
                         {Label(kDescription), Edit("DEGERACIK").Width(40)},
                         {Check("ONDEGERMI", kDefault).As(default_)},
                         {Label(msg::kMoreDescription1), Edit("ACIK2").Width(40)},
                         {Label(msg::kMoreDescription2), Edit("ACIK3").Width(40)},
                         {Label(msg::kMoreDescription3), Edit("ACIK4").Width(40)},
                         {Label(msg::kReportCode), DistinctCombo("RAPOR_KODU", "ESNOZTRA").Editable()},
                     }),
              ShadowEdit("golgeDetay").OnEnter([this] {
                SetFocus(value_code_);
                values_.Post();
              }),
          },
          Attachments("KavImage1", ttEsnOz).As(pictures_),
      },
      Grid(values_, {{"DEGERKOD", kValueCode}, {"DEGERACIK", kValueDescription}, {"ONDEGERMI", kDefault}})
          .Name("xgDetay"),
  };
}

void TfrmOzellik::SetUpFeatures() {
  features_.setObjectName("xqSabit");
  features_.SetTable("ESNOZMAS", {"OZKOD"});
  features_.OprTableName = "TBLESNOZMAS";
  features_.AfterInsert = [this] { features_["DEGERTIP"] = 0; };
  features_.BeforePost = [this] { CheckFeature(); };
  features_.BeforeDelete = [this] { CheckFeatureDelete(); };
  features_.AroundDelete = [this](const auto& write) {
    DeleteEverywhere(write, [code = Feature()] { DeleteFeatureAtMarketplace(code); });
  };
  features_.AfterPost = features_.AfterDelete = [this] { SetFocus(feature_code_); };
}

void TfrmOzellik::SetUpValues() {
  values_.setObjectName("xqDetay");
  values_.SetTable("ESNOZTRA", {"OZKOD", "DEGERKOD"});
  values_.OprTableName = "TBLESNOZTRA";
  values_.AfterInsert = [this] {
    values_["OZKOD"] = Feature();
    values_["ONDEGERMI"] = "H";
  };
  values_.BeforePost = [this] { CheckValue(); };
  values_.AroundDelete = [this](const auto& write) {
    DeleteEverywhere(write, [feature = Feature(), value = values_["DEGERKOD"].AsString()] {
      DeleteFeatureValueAtMarketplace(feature, value);
    });
  };
  values_.AfterPost = values_.AfterDelete = [this] { SetFocus(value_code_); };
  values_.Source().OnDataChange = [this](TField*) {
    pictures_->SetCode(values_.Active() ? Feature() + values_["DEGERKOD"].AsString() : QString());
  };
}

QString TfrmOzellik::Feature() const {
  return features_.Active() ? features_["OZKOD"].AsString().trimmed() : QString();
}

void TfrmOzellik::FeatureCodeLeft() {
  const QString code = feature_code_->Text().trimmed();
  if (code.isEmpty() || KeepsTypedRecord(*feature_code_, features_) || features_.FindKey({code})) return;
  features_.Insert();
  features_["OZKOD"] = code;
}

void TfrmOzellik::CheckFeature() {
  if (features_["OZKOD"].AsString().trimmed().isEmpty()) {
    SetFocus(feature_code_);
    Abort();
  }
}

void TfrmOzellik::CheckFeatureDelete() {
  const QString code = Feature();
  if (QueryExists(SQLWithNoLock("SELECT * FROM TBLESNYAPPROF WHERE OZKOD=$0"), code))
    RaiseWarning(kUsedByProfile);
}

bool TfrmOzellik::MayLeaveFeatures() const {
  return pages_->ActivePageIndex() != 0 || (features_.Active() && features_.State() != dsInsert);
}

void TfrmOzellik::PageChanged() {
  if (pages_->ActivePageIndex() == 0) {
    UseRecords(features_);
    return SetFocus(feature_code_), void();
  }
  status_->SetCaption(Feature() + " - " + features_["OZACIK"].AsString());
  unit_->SetCaption(features_["OLCUBR"].AsString());
  UseRecords(values_);
  values_.RecSQL(FormatSQL("SELECT * FROM ESNOZTRA WHERE OZKOD = $0", Feature()));
  SetFocus(value_code_);
}

void TfrmOzellik::ValueCodeLeft() {
  const QString code = value_code_->Text().trimmed();
  if (code.isEmpty() || values_.FindKey({Feature(), code})) return;
  values_.Insert();
  values_["DEGERKOD"] = code;
}

void TfrmOzellik::CheckValue() {
  values_["OZKOD"] = Feature();
  const QString code = values_["DEGERKOD"].AsString().trimmed();
  if (code.isEmpty()) {
    SetFocus(value_code_);
    Abort();
  }
  if (values_["ONDEGERMI"].AsString() != "E") return;
  const TXQuery other(
      "SELECT DEGERKOD, DEGERACIK FROM ESNOZTRA WHERE OZKOD = $0 AND ONDEGERMI = 'E' AND DEGERKOD <> $1",
      Feature(), code);
  if (other.Found()) {
    ShowError(kSecondDefault, other.Field(0).AsString(), other.Field(1).AsString());
    SetFocus(default_);
    Abort();
  }
}
