/*
 * Shows one journal voucher in a read-only window, with header fields above a grid of its lines. A
 * first query finds the lines by year, month and integration keys, and the row it stands on
 * supplies the voucher number. With that number ShowHeader reads the voucher's header from
 * TBLMUHMAS, and ShowLines fills the grid from MUHFISEKR, so both depend on the first query.
 */
#include "stock/movements/journal_voucher_view.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"

namespace {

constexpr int kAccountsModule = 5;

// FISTIP of a voucher header.
constexpr QChar kOpeningVoucher = u'T';
constexpr QChar kClosingVoucher = u'E';

// Builds the operand of an SQL IN, so that the keys A1 and B2 give ('A1','B2'). An empty list
// would give (), which is no valid operand, hence the rule that callers pass at least one key.
QString KeyList(const QStringList& keys) {
  QStringList quoted;
  for (const QString& key : keys) quoted << SQLQuotedStr(key);
  return "(" + quoted.join(',') + ")";
}

ColumnTitle Title(int number) { return ColumnTitle(Msg(kAccountsModule, number)); }

class TFrmYevFisKay : public TBasisKavForm {
 public:
  // The key list is appended after FormatSQL has filled in year and month, so the text of a key is
  // not searched for placeholders. The lines_ member is declared, and so initialised, before
  // keys_, which is why its query calls KeyList itself instead of reading keys_.
  TFrmYevFisKay(int year, int month, const QStringList& keys)
      : lines_(FormatSQL("SELECT * FROM TBLMUHFIS WHERE YIL_KODU = #0 AND AY_KODU = #1 AND ENTEGREFKEY IN ",
                         year, month) +
               KeyList(keys)),
        keys_(KeyList(keys)) {}

 private:
  void BuildScreen() override {
    SetCaption(GetMessageText(-1352));
    SetContent(Column{
        Fields(lines_,
               {
                   {Label(-1353).Name("mas_fisno_lb_L"), Edit("FISNO").Name("mas_fisno_lb").ReadOnly()},
                   {Label(-198).Name("FisTarihEdit_L"), Date("TARIH").Name("FisTarihEdit").ReadOnly()},
                   {Label(-1354).Name("FisTipEdit_L"),
                    Edit("FisTipEdit").Unbound().Width(20).ReadOnly().As(kind_)},
                   {Label(-1350).Name("aciklama1_L"),
                    Edit("ACIKLAMA1").Unbound().Width(40).ReadOnly().As(notes_[0])},
                   {Label(-1351).Name("ACIKLAMA2_L"),
                    Edit("ACIKLAMA2").Unbound().Width(40).ReadOnly().As(notes_[1])},
                   {Label(-5114).Name("ACIKLAMA3_L"),
                    Edit("ACIKLAMA3").Unbound().Width(40).ReadOnly().As(notes_[2])},
                   {Label(Msg(kAccountsModule, 1546)).Name("yevno_L"),
                    Edit("YevNo").Unbound().Width(10).ReadOnly().As(journal_number_)},
               })
            .Columns(2),
        SqlGrid({{"sira", Title(421)},
                 {"hes_kod", Title(744)},
                 {"CLC_ACCOUNTNAME", Title(511)},
                 {"aciklama", Title(365)},
                 {"ba", Title(759)},
                 {"tutar", Title(422), kdstTutar},
                 {"miktar", Title(372), kdstMiktar},
                 {"doviztip", Title(320)},
                 {"doviztut", Title(381), kdstDovTutar}})
            .Name("MuhFis_Grid")
            .As(grid_)
            .Stretch(),
        Buttons{CloseButton()},
    });
    // Both calls write to controls that SetContent has just bound, so they must come after it.
    ShowHeader();
    ShowLines();
  }

  void ShowHeader() {
    const TXQuery header(
        "SELECT FISTIP, MASACIK1, MASACIK2, MASACIK3, RES_YEVM_NO FROM TBLMUHMAS WHERE YIL_KODU = #0 AND "
        "AY_KODU = #1 AND MAS_FISNO = $2",
        lines_["YIL_KODU"].AsInteger(), lines_["AY_KODU"].AsInteger(), lines_["FISNO"].AsString());
    const QString kind = header["FISTIP"].AsString();
    // Any kind other than T and E, an empty one included, gets message 757.
    const int kind_message = kind == kOpeningVoucher ? 758 : kind == kClosingVoucher ? 756 : 757;
    kind_->SetText(GetModulMessageText(kind_message, kAccountsModule));
    // The notes count from 0 and the columns from 1, so notes_[0] shows MASACIK1 and notes_[2]
    // shows MASACIK3.
    for (int line = 0; line < 3; ++line)
      notes_[line]->SetText(header[QString("MASACIK%1").arg(line + 1)].AsString());
    journal_number_->SetText(header["RES_YEVM_NO"].AsString());
  }

  // The debit or credit of a line is stored as 1 or 2, and shown as B or A.
  void ShowLines() {
    // The voucher number narrows the keys further: a line that carries one of them but belongs to
    // another voucher of the month is not listed under this header.
    grid_->SetSQL(
        FormatSQL(
            "SELECT YIL_KODU, AY_KODU, FISNO, SIRA, TARIH, HES_KOD, CASE WHEN BA = '1' THEN 'B' ELSE 'A' "
            "END BA, ACIKLAMA, TUTAR, MIKTAR, DOVIZTIP, DOVIZTUT, CLC_ACCOUNTNAME FROM MUHFISEKR WHERE "
            "YIL_KODU = #0 AND AY_KODU = #1 AND FISNO = $2 AND ENTEGREFKEY IN ",
            lines_["YIL_KODU"].AsInteger(), lines_["AY_KODU"].AsInteger(), lines_["FISNO"].AsString()) +
        keys_ + " ORDER BY YIL_KODU, AY_KODU, FISNO, SIRA");
    grid_->Refresh();
  }

  TXQuery lines_;
  // Kept as finished SQL text, parentheses included, for the query in ShowLines.
  const QString keys_;
  TCustomEdit* kind_ = nullptr;
  std::array<TCustomEdit*, 3> notes_ = {};
  TCustomEdit* journal_number_ = nullptr;
  TKavrelGrid2* grid_ = nullptr;
};

}  // namespace

void YevmiyeFisKayitlariGoster(int year, int month, const QStringList& keys) {
  TFrmYevFisKay(year, month, keys).ShowModal();
}
