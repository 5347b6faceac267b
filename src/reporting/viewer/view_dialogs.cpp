/*
 * Asks for a zoom or for a row height or column width in small modal dialogs. AskZoom reads its
 * result from the dialog after it closes, while ShowHWDlg leaves it to the dialog to change the
 * book when OK is clicked.
 */
#include "reporting/viewer/view_dialogs.h"

#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "forms/base_form.h"
#include "platform/base/format.h"
#include "reporting/book/cell_painter.h"
#include "reporting/book/report_book.h"

namespace {

class TKavFormZoom : public TBasisKavForm {
 public:
  explicit TKavFormZoom(int current) : TBasisKavForm({.program = 904}), zoom_(current) { Tag = -46; }

  int Zoom() const { return zoom_; }

 private:
  // Position of the free choice among the radio buttons. kZooms must keep the order of the
  // captions in BuildScreen; its 0 only fills this position.
  static constexpr int kCustom = 2;
  static constexpr std::array kZooms = {200, 75, 0, 100, 50};

  bool UseFormNavigator() const override { return false; }

  void BuildScreen() override {
    // A zoom outside the list selects the free choice: 75 gives index 1, while 130 gives kCustom
    // with 130 in the edit.
    const auto listed = std::ranges::find(kZooms, zoom_);
    const int index = listed == kZooms.end() ? kCustom : static_cast<int>(listed - kZooms.begin());
    SetContent(Column{
        Group(-47,
              Column{
                  Radio("Buyultme", {"200", "75", -50, "100", "50"})
                      .Columns(2)
                      .Index(index)
                      .As(choice_)
                      .OnClick([this] { custom_->setEnabled(choice_->ItemIndex() == kCustom); }),
                  Fields({{Label("%"),
                           Integer("EditOzel").Value(zoom_).Width(5).Enabled(index == kCustom).As(custom_)}}),
              }),
        Buttons{OkButton("ButtonTamam").OnClick([this] { Take(); }), CancelButton("ButtonVazgec")},
    });
  }

  // Runs on OK only, so after a cancel zoom_ still holds the value passed in. A typed zoom is
  // limited to 20 to 400: 500 becomes 400.
  void Take() {
    const int index = choice_->ItemIndex();
    zoom_ = index == kCustom ? std::clamp(custom_->AsInteger(), 20, 400) : kZooms.at(index);
  }

  int zoom_;
  TRadioGroup* choice_ = nullptr;
  TCustomEdit* custom_ = nullptr;
};

class THWDlg : public TBasisKavForm {
  static constexpr int kColumnWidth = -96601;

 public:
  THWDlg(IRaporBook& book, bool rows) : TBasisKavForm({.program = 913}), book_(book), rows_(rows) {
    Tag = rows ? -52 : -54;
  }

 private:
  bool UseFormNavigator() const override { return false; }

  void BuildScreen() override {
    // Starts from the current cell's row or column, though Apply changes the whole selection. The
    // stored row height is in points and is turned into twips here.
    const int size =
        rows_ ? qRound(RowHeight(book_.Store(), book_.CurrentSheet(), book_.Row()) * kTwipsPerPoint)
              : book_.ColWidth(book_.Col());
    // Rows are shown in twips in every book, columns only in a classic one.
    const QString unit = rows_ || book_.IsClassic() ? "twips" : GetMessageText(-90132);
    SetContent(Column{
        Fields({{Label(rows_ ? Tag : kColumnWidth).Name("Label1"),
                 Integer("SayiEdit").Value(size).Width(7).As(size_).Beside(Label(unit).Name("Label2"))}}),
        Buttons{OkButton("OKBtn").OnClick([this] { Apply(); }), CancelButton()},
    });
  }

  // An empty size is refused rather than read as 0, which would hide the selected columns or rows.
  void Apply() {
    const int size = StrToInt(size_->Text().trimmed());
    const CellRange cells = book_.GetSelection();
    if (rows_)
      book_.SetRowHeight(cells.row1, cells.row2, size);
    else
      book_.SetColWidth(cells.col1, cells.col2, size);
  }

  // Held by reference, so the book must outlive the dialog; ShowHWDlg ensures this by running it
  // modally within the call.
  IRaporBook& book_;
  const bool rows_;
  TCustomEdit* size_ = nullptr;
};

}  // namespace

int AskZoom(int current) {
  TKavFormZoom dialog(current);
  dialog.ShowModal();
  return dialog.Zoom();
}

void ShowHWDlg(IRaporBook& book, bool rows) { THWDlg(book, rows).ShowModal(); }
