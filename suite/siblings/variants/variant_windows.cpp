/*
 * Opens three modal windows for a stock's configuration codes and registers them under their
 * library names. The wizard loads the features of a stock, takes one value for each and ends with
 * a code, found or newly stored. The lookup collects feature and value pairs and answers with a
 * text and an SQL condition. The details window loads one code and lists its lines. In each form,
 * BuildScreen fills the control pointers that the other methods use, so those methods depend on
 * the screen having been built.
 */
#include "suite/siblings/variants/variant_windows.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "controls/lookups/lookup_exports.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "forms/kav_form.h"
#include "scripting/query/esnek_wizard.h"
#include "stock/variants/variant_code.h"
#include "stock/variants/variant_finder.h"
#include "stock/variants/variant_sql.h"

namespace {

// Separates the text to show from the SQL condition in the lookup's answer.
constexpr QChar kEscape = QChar(27);

// One value for each of the stock's features.
class VariantWizard : public TKavForm {
 public:
  explicit VariantWizard(TEsnOzellikler& features)
      : TKavForm({.caption = "Yapılandırma Sihirbazı"}), features_(features) {}

 private:
  void BuildScreen() override {
    std::vector<FieldEntry> entries;
    // Sized before the loop, because As binds each element by reference and growing the vector
    // later would move them.
    choices_.assign(features_.OzellikSayisi(), nullptr);
    for (int i = 0; i < features_.OzellikSayisi(); ++i) {
      const TEsnOzellik& feature = features_.GetOzellikler(i);
      QStringList texts, values;
      for (const TEsnOzKalemRec& value : feature.Kalemler) {
        texts << value.DegerKod + " - " + value.DegerAcik;
        values << value.DegerKod;
      }
      // The pointer must lead into Kalemler, since the subtraction below turns it into an index:
      // the third value gives 2. Without a preset the first value is chosen.
      const TEsnOzKalemRec* preset = feature.OnDegerKalemi();
      entries.push_back({Label(feature.Kod + " - " + feature.Aciklama),
                         Combo("cbOzellik" + QString::number(i + 1))
                             .Items(texts, values)
                             .Index(preset ? int(preset - feature.Kalemler.data()) : 0)
                             .As(choices_[i])});
    }
    SetContent(Column{Fields(entries), Buttons{OkButton().Default(), CancelButton()}});
  }

 public:
  // The chosen value of each feature, in their order.
  TEsnOzellikler Choices() const {
    TEsnOzellikler chosen;
    // Reads the combo boxes by the feature's index, so both lists must keep the order that
    // BuildScreen gave them.
    for (int i = 0; i < features_.OzellikSayisi(); ++i)
      chosen.AddChoice(features_.GetOzellikler(i).Kod, choices_[i]->Value());
    return chosen;
  }

 private:
  // The caller's list, not a copy; it must outlive the form.
  TEsnOzellikler& features_;
  std::vector<TKavComboBox*> choices_;
};

// The stored code of the choice, or a new one.
QString CodeOf(const TEsnOzellikler& chosen, const QString& stock) {
  // A stored code for the same choice is reused, so repeating a choice does not add a second one.
  if (QString code = FindVariantCode(chosen, stock); !code.isEmpty()) return code;
  QStringList values;
  // AddChoice was given one value for each feature, so it is at index 0.
  for (const TEsnOzellik& feature : chosen) values << feature.GetKalem(0).DegerKod;
  // The values become the description, cut to 50 characters: RED and XL give "RED, XL".
  TEsnYapMas code = TEsnYapMas::NewFor(stock, values.join(", ").left(50));
  // Set before the insert, which takes no arguments and has just this object to work from.
  code.OzList = chosen;
  code.InsertIntoDB();
  return code.YapKod;
}

// False means that no features were read or that the user cancelled; the caller's code is then
// left unchanged.
bool OpenWizard(const IDataGlobal&, const QString& stock, QString& code, int, bool) {
  TEsnOzellikler features;
  if (!features.StokKodunaGoreOzellikOku(stock)) return false;
  VariantWizard wizard(features);
  if (wizard.ShowModal() != mrOk) return false;
  code = CodeOf(wizard.Choices(), stock);
  return true;
}

// A value of each of some features, as a text to show and a condition on the lines of the codes.
class ValueChoice : public TKavForm {
 public:
  ValueChoice() : TKavForm({.caption = "Yapılandırma Kodu Rehberi"}) {}

  // COLOR with RED and SIZE with XL give "COLOR=RED, SIZE=XL", the escape character, and two
  // conditions joined by AND. With nothing chosen the answer is empty, without a separator.
  QString Answer() const {
    QStringList shown, conditions;
    for (const auto& [feature, value] : chosen_) {
      shown << feature + "=" + value;
      // Each pair gets a subquery of its own, because one line holds one feature and could not
      // match two at once.
      conditions << FormatSQL("RYAPKOD IN (SELECT YAPKOD FROM ESNYAPTRA WHERE OZKOD = $0 AND DEGERKOD = $1)",
                              feature, value);
    }
    return chosen_.empty() ? QString() : shown.join(", ") + kEscape + conditions.join(" AND ");
  }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Fields({
            {Label(2242), Edit("OZKOD").As(feature_).Lookup(
                              LookupRequest{"ESNOZMAS", {{"OZKOD", 2242}, {"OZACIK", 592}}, 2242})},
            {Label(2020), Edit("DEGERKOD").As(value_).Lookup([this] {
               // Built by a function, not once with the screen, so that the condition uses the
               // feature entered by then.
               return LookupRequest{"ESNOZTRA",
                                    {{"DEGERKOD", 2020}, {"DEGERACIK", 592}},
                                    2020,
                                    FormatSQL("OZKOD = $0", feature_->Text().trimmed())};
             })},
        }),
        Buttons{Button("Ekle", "Ekle", kbtnAdd).OnClick([this] { AddChoice(); }), OkButton(), CancelButton()},
        ListBox("Secimler").As(list_),
    });
  }

  void AddChoice() {
    // A pair with an empty half is ignored, since its condition could not describe a value.
    if (feature_->IsEmpty() || value_->IsEmpty()) return;
    chosen_.emplace_back(feature_->Text().trimmed(), value_->Text().trimmed());
    list_->addItem(chosen_.back().first + " = " + chosen_.back().second);
    // The feature stays, and the cleared value keeps a second click from adding the same pair
    // again.
    value_->Clear();
  }

  TCustomEdit* feature_ = nullptr;
  TCustomEdit* value_ = nullptr;
  TListBox* list_ = nullptr;
  std::vector<std::pair<QString, QString>> chosen_;
};

// Cancelling and confirming without a pair both give an empty string, so the caller cannot tell
// them apart.
QString ChooseByValues(const IDataGlobal&) {
  ValueChoice choice;
  return choice.ShowModal() == mrOk ? choice.Answer() : QString();
}

// A code's header and its lines.
class CodeDetails : public TKavForm {
 public:
  explicit CodeDetails(const QString& code) : TKavForm({.caption = "Yapılandırma Bilgisi"}) {
    code_.YapKod = code;
    // Loaded in the constructor, because BuildScreen reads the header and the lines from code_.
    code_.LoadWholeConfig();
  }

 private:
  void BuildScreen() override {
    SetContent(Column{
        Fields({
            {Label(1991), Edit("YAPKOD").Value(code_.YapKod).ReadOnly()},
            {Label(592), Edit("YAPACIK").Value(code_.YapAd).ReadOnly().Width(40)},
            {Label(506), Edit("STOK").Value(code_.YapStKod).ReadOnly()},
        }),
        StringGrid({{.Title = 2242}, {.Title = 2264}, {.Title = 2020}, {.Title = 2266}})
            .Name("Satirlar")
            .As(lines_),
        Buttons{CloseButton()},
    });
    for (int i = 0; i < code_.OzList.OzellikSayisi(); ++i) {
      const TEsnOzellik& feature = code_.OzList.GetOzellikler(i);
      const QStringList cells{feature.Kod, feature.Aciklama, feature.GetKalem(0).DegerKod,
                              feature.GetKalem(0).DegerAcik};
      // Cells are addressed in the whole grid, so the fixed columns and the rows above the data
      // are added: with one fixed column, the feature's code goes to column 1.
      for (int column = 0; column < cells.size(); ++column)
        lines_->SetKavCells(lines_->FixedCols + column, lines_->DataRowStart() + i, cells[column]);
    }
  }

  TEsnYapMas code_;
  TStrGrid* lines_ = nullptr;
};

void ShowCodeDetails(const IDataGlobal&, const QString& code) {
  CodeDetails details(code);
  details.ShowModal();
}

}  // namespace

void RegisterVariantWindows() {
  RegisterLibrary(kEsnekCoreLibrary).Add(kOpenWizard, OpenWizard);
  RegisterLibrary(kCommercialWindowsLibrary)
      .Add(kEsnekYapilandirmaRehberiAc, ChooseByValues)
      .Add(kShowYapilandirmaInfo, ShowCodeDetails);
}
