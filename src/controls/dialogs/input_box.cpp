#include "controls/dialogs/input_box.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "core/support/module_numbers.h"
#include "forms/kav_form.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/variant.h"

namespace {

constexpr int kAmountDecimals = 2;
constexpr int kTextChars = 34;
// Texts of the stock module, which any module's box shows.
constexpr int kStartValue = 16822;
constexpr int kEndValue = 16823;

class TfrmInputBox : public TKavForm {
 public:
  explicit TfrmInputBox(const InputRequest& request) : request_(request) {
    CanDoSaveFormLayout = false;
    SetCaption(request.caption);
  }

  QVariant RetVal;

 private:
  // A row uses those that its kind of value needs.
  struct Editors {
    TCustomEdit* edit = nullptr;
    TDBDateTime* time = nullptr;
    TKavComboBox* combo = nullptr;
  };

  void BuildScreen() override {
    const Node editors =
        request_.two_values
            ? Fields({{Label(Msg(kStockModule, kStartValue)).Name("lblBaslangic"), Editor(first_, "")},
                      {Label(Msg(kStockModule, kEndValue)).Name("lblBitis"), Editor(second_, "2")}})
            : Editor(first_, "");
    SetContent(Column{
        Label(request_.warning).Name("lblUyari").Wrap().Visible(!request_.warning.isEmpty()),
        editors,
        Buttons{OkButton("btnTamam").Default().OnClick([this] { Accept(); }), CancelButton("btnIptal")},
    });
    if (request_.on_exit && (request_.type == iString || request_.type == iInteger))
      first_.edit->OnExit = [this] { request_.on_exit(*first_.edit); };
  }

  Node Editor(Editors& row, const QString& suffix) {
    const TDateTime moment =
        TryStrToDateTime(request_.initial).value_or(TryStrToTime(request_.initial).value_or(0));
    const auto date = Date("edtDateTime" + suffix).As(row.edit).NeverEmpty().DateValue(DateOf(moment));
    const auto time = TimePicker("edtTime" + suffix).As(row.time).Value(moment - DateOf(moment));
    switch (request_.type) {
      case iString:
        return TextEditor(row, suffix);
      case iInteger:
        return Integer("edtInteger" + suffix)
            .As(row.edit)
            .MaxLength(10)
            .Value(&row == &first_ && TryStrToInt(request_.initial) ? request_.initial : QString());
      case iFloat:
        return Number("edtFloat" + suffix).As(row.edit).Decimals(kAmountDecimals);
      case iDateTime:
        return EditNode(date).Beside(time);
      case iDate:
        return date;
      case iTime:
        return time;
      case iCombo:
        return Combo("edtCombo" + suffix).As(row.combo).Items(request_.choices).Width(kTextChars);
    }
    Q_UNREACHABLE();
  }

  Node TextEditor(Editors& row, const QString& suffix) {
    auto edit = Edit("edtString" + suffix)
                    .As(row.edit)
                    .MaxLength(request_.max_length)
                    .Width(kTextChars)
                    .Value(request_.initial);
    if (!request_.lookup) return edit;
    return edit.Button(suffix.isEmpty() ? "rhb1" : "rhb2", [this, &row] {
      LastLookupValue().clear();
      request_.lookup();
      if (!LastLookupValue().isEmpty()) row.edit->SetText(LastLookupValue());
    });
  }

  QVariantList ValuesOf(const Editors& row) const {
    const double time = row.time ? row.time->DateTime() - row.time->AsDate() : 0;
    switch (request_.type) {
      case iString:
        return {row.edit->Text()};
      case iInteger:
        return {row.edit->AsInteger()};
      case iFloat:
        return {row.edit->AsFloat()};
      case iDateTime:
      case iDate:
        return {VarFromDateTime((row.edit->IsEmpty() ? Today() : row.edit->AsDate()) + time)};
      case iTime:
        return {time};
      case iCombo:
        return {QString::number(row.combo->ItemIndex()), row.combo->Text()};
    }
    Q_UNREACHABLE();
  }

  void Accept() {
    QVariantList values = ValuesOf(first_);
    if (request_.two_values) values += ValuesOf(second_);
    const QVariant value = values.size() == 1 ? values.front() : values;
    if (request_.validate && !request_.validate(value)) Abort();
    RetVal = value;
  }

  const InputRequest& request_;
  Editors first_;
  Editors second_;
};

}  // namespace

QVariant ShowInputBox(const InputRequest& request) {
  TfrmInputBox dialog(request);
  dialog.ShowModal();
  return dialog.RetVal;
}
