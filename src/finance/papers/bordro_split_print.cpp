/*
 * Turns a list of bordro parts into a report with a page for each. ParcaBasimFormuAc opens the
 * form, whose constructor settles the module and reads the print parameters of the paper table,
 * and FormReady presets the print page. A click on the report button packs the inputs into
 * PartPrintOptions, starts TBordroThread with them and closes the form. The thread queries the
 * paper once, writes its pages from that copy, and goes through Synchronize for its own calls on
 * the report book and row counter.
 */
#include "finance/papers/bordro_split_print.h"

#include <QStatusBar>

#include "controls/shared/amount_words.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "database/driver/statement_text.h"
#include "finance/papers/paper_kinds.h"
#include "reporting/output/report_form.h"
#include "reporting/prequery/print_page.h"
#include "reporting/prequery/report_thread.h"

namespace {

constexpr int kClosingText = 719;
// The widest row WritePage makes has seven cells, for customer cheques, so it fits.
constexpr int kMostColumns = 8;
constexpr int kNameWidth = 25;
constexpr int kSerialWidth = 20;
constexpr int kCompanyNameItem = 1;

// A range test: a module number anywhere between the two ends passes, so it relies on how the
// paper kinds are numbered.
bool IsPaperKind(int module) { return module >= kCustomerNotes && module <= kOwnCheques; }

// Table names are joined into the SQL text, where a parameter can't stand for them, so only the
// four known paper tables pass, in upper or lower case.
bool IsPaperTable(const QString& table) {
  for (const int kind : {kCustomerNotes, kOwnNotes, kCustomerCheques, kOwnCheques})
    if (table.compare(PaperTable(kind), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A number below zero counts as not given and is taken from the session. The text module comes
// last because it falls back on the module settled two steps before.
FormOrigin PartsOrigin(FormOrigin origin) {
  if (origin.modul < 0) origin.modul = Session().Kavrel_Modul;
  if (origin.program < 0) origin.program = Session().Kavrel_Program;
  if (origin.text_modul < 0) origin.text_modul = origin.modul;
  return origin;
}

// Everything the report needs, gathered at the click, so that the thread reads nothing from the
// form that started it.
struct PartPrintOptions {
  bool draft = false;
  std::vector<TParcalama> parts;
  QString closing_text;
  QString bordro;
  int is_no = kEntryBordro;
  QChar closing = u' ';
  QString table;
  int module = 0;
  int branch = 0;
  bool new_lira = true;
};

class TBordroThread : public TRaporThread {
 public:
  TBordroThread(TRaporForm& form, PartPrintOptions options)
      : TRaporThread(form), options_(std::move(options)) {}

 private:
  QString Text(int number) const { return GetModulMessageText(number, options_.module); }
  void Line(const QString& text) { WriteTitle({text}); }

  void KavrelExecute() override {
    // The columns carry no captions of their own, since WritePage writes the headings as a row on
    // each page.
    SetColumns(std::vector<ReportColumn>(kMostColumns, ReportColumn(QString())));
    ShowProgress(Text(890));
    if (options_.draft)
      Synchronize([this] {
        IRaporBook& book = *RapFrm().RaporBook;
        book.SetDefaultFontSize(7);
        book.SetDefaultFontName("Courier New");
      });
    // With another table name the report ends here without a page.
    if (!IsPaperTable(options_.table)) return;
    const bool entry = options_.is_no == kEntryBordro;
    // Nothing moves this query on between pages, so each page shows the same paper and just the
    // account and amount change with the part. A paper of 1000 split into 600 and 400 gives two
    // pages, one with each amount.
    const TXQuery papers("SELECT * FROM " + options_.table.toUpper() +
                             (entry ? " WHERE SC_ALB_NO = $0" : " WHERE SC_VERB_NO = $0") +
                             " AND SUBE_KODU = #1" + GetWorkPlaceMarker() + " ORDER BY VADETRH, SC_NO",
                         options_.bordro, options_.branch);
    for (size_t index = 0; index < options_.parts.size(); ++index) {
      // A cancelled report stops between pages; a page once begun is written to its end.
      if (GetTerminated()) return;
      WritePage(papers, options_.parts[index]);
      // Breaks stand between pages only: three parts get two, and no empty page follows the last.
      if (index + 1 == options_.parts.size()) break;
      WriteTitle({});
      Synchronize([this] { RapFrm().RaporBook->AddRowPageBreak(SatirNo); });
    }
  }

  void WritePage(const TXQuery& paper, const TParcalama& part) {
    const bool entry = options_.is_no == kEntryBordro;
    const int module = options_.module;
    const TXQuery account(
        "SELECT CARI_ISIM, CARI_ADRES, VERGI_DAIRESI, VERGI_NUMARASI FROM CASABIT WHERE CARI_KOD = $0",
        part.CariKod);
    Line(Text(783) + " : " + part.CariKod);
    Line(Text(784) + " : " + account["CARI_ISIM"].AsString());
    Line(Text(785) + " : " + account["CARI_ADRES"].AsString());
    // An entry bordro shows the date the paper came in, another the date it went out. A zero date
    // means none and prints as blank.
    const TDateTime date = paper[entry ? "SC_GIRTRH" : "SC_CIKTRH"].AsDateTime();
    Line(Text(entry ? 812 : 811) + " : " + (date > 0 ? DateToStr(date) : QString()));
    Line(Text(786) + " : " + account["VERGI_DAIRESI"].AsString() + " " +
         account["VERGI_NUMARASI"].AsString());
    Line(Text(787) + " : " + options_.bordro);
    WriteTitle({});
    int start = 0;
    // The table's first row has to be noted before the heading is written, because the formatting
    // below runs from it to SatirNo - 1. If the heading goes to row 10 and the values to row 11,
    // rows 10 and 11 are formatted.
    Synchronize([&] { start = SatirNo; });
    const bool notes = module == kCustomerNotes || module == kOwnNotes;
    ReportValues titles{Text(531), Text(568)};
    // The choices made for titles here are repeated for the values below and must stay in step, or
    // amounts land under the wrong heading. Customer cheques get seven columns, own cheques six,
    // and both kinds of notes five.
    if (module != kOwnCheques) titles.emplace_back(Text(788));
    for (const int caption : notes ? std::vector<int>{789, 790} : std::vector<int>{789, 791, 214, 790})
      titles.emplace_back(Text(caption));
    // Counted before the next line moves the titles away.
    const int columns = static_cast<int>(titles.size());
    WriteLine(std::move(titles), kHeadingStyle);
    const TDateTime due = paper["VADETRH"].AsDateTime();
    ReportValues values{paper["SC_NO"].AsString(), due > 0 ? DateToStr(due) : QString()};
    if (module != kOwnCheques) values.emplace_back(paper["SC_ABORCLU"].AsString().left(kNameWidth));
    values.emplace_back(paper["YERI"].AsString());
    if (!notes) {
      values.emplace_back(paper["C_NUMARA"].AsString());
      values.emplace_back(paper["CEKSERI"].AsString().left(kSerialWidth));
    }
    values.emplace_back(part.Tutar, kdstTutar);
    WriteLine(std::move(values));
    Synchronize([&] { RapFrm().RapFormat_Kisitli(1, start, columns, SatirNo - 1); });
    WriteTitle({});
    WriteTitle({});
    // In the new lira the amount in words comes from the function that adds the currency unit
    // itself; otherwise text 798 is put after the words.
    if (options_.new_lira)
      Line(Text(797) + " " + YaziIleParaBirimli(part.Tutar));
    else
      Line(Text(797) + " " + YaziIle(0, part.Tutar) + " " + Text(798));
    // The closing text is printed just for the letter E, the first character of BORD_SAT as
    // trimmed at the click.
    if (options_.closing == u'E') {
      WriteTitle({});
      WriteTitle({});
      Line(options_.closing_text);
    }
  }

  void RaporFormatla() override {
    TRaporForm& form = RapFrm();
    form.RaporStatus->showMessage(Text(891));
    form.RapFormat_Duzenlemesiz();
  }

  const PartPrintOptions options_;
};

}  // namespace

// PartsOrigin is applied again for each number, so the members match what the base class was
// given.
Tparcabas_form::Tparcabas_form(const FormOrigin& origin, const QString& bordro, const QString& table,
                               int is_no, std::vector<TParcalama> parts)
    : TOnSorguForm(PartsOrigin(origin)),
      mcs_(PartsOrigin(origin).modul),
      mb_(PartsOrigin(origin).program),
      tnm_(table),
      bordro_no_(bordro),
      is_no_(is_no),
      parts_(std::move(parts)) {
  if (IsPaperKind(mcs_) && IsPaperTable(tnm_)) {
    const TXQuery parameters("SELECT * FROM " + tnm_.toUpper() + "PAR");
    // Either column may be absent from the parameter table. The defaults then stay: an empty
    // BORD_SAT gives no closing text, and a page length of 0 leaves the form's own value.
    if (const TField* closing = parameters.FindField("BORD_SAT")) bord_sat_ = closing->AsString();
    if (const TField* length = parameters.FindField("BORD_SAYUZ")) page_length_ = length->AsInteger();
  }
}

Tparcabas_form& ParcaBasimFormuAc(const QString& bordro, const QString& table, int is_no,
                                  std::vector<TParcalama> parts) {
  return OpenForm<Tparcabas_form>(FormOrigin{.caption = "Çek Parçalama Basımı"}, bordro, table, is_no,
                                  std::move(parts));
}

// These are starting values: the draft box, for one, is read again at the click, so the user's
// change counts. The tabs are tested for null before they are hidden.
void Tparcabas_form::FormReady() {
  TOnSorguForm::FormReady();
  for (TTabSheet* page : {KisitTabSheet, SiralamaTabSheet, tsOlcek, tsGecmis})
    if (page) page->SetTabVisible(false);
  SetCaption(GetMessageText(-97672));
  Printing->Baslik->SetText(GetModulMessageText(is_no_ == kEntryBordro ? 782 : 810, mcs_));
  PrintTabSheet->SetTabVisible(true);
  OnSorguPCont->SetActivePage(PrintTabSheet);
  Printing->EkranYazici->SetItemIndex(yiYaz);
  Printing->TaslakCB->SetChecked(true);
  Printing->SirketAdi->SetItemIndex(kCompanyNameItem);
  if (page_length_ > 0) Printing->Perfore->SetText(QString::number(page_length_));
}

// The session holds one current module and program, so this form puts its own back whenever it
// becomes active, before the base class acts on them.
void Tparcabas_form::Activate() {
  Session().SetKavrel_Modul(mcs_);
  Session().SetKavrel_Program(mb_);
  TOnSorguForm::Activate();
}

void Tparcabas_form::RaporBtn1Click() {
  // The click moves parts_ into the options, so a second one would print an empty list; the button
  // is disabled first.
  RaporBtn1->setEnabled(false);
  RunReport<TBordroThread>(PartPrintOptions{.draft = Printing->TaslakCB->Checked(),
                                            .parts = std::move(parts_),
                                            .closing_text = GetModulMessageText(kClosingText, mcs_),
                                            .bordro = bordro_no_,
                                            .is_no = is_no_,
                                            .closing = FirstCharOr(bord_sat_.trimmed(), u' '),
                                            .table = tnm_,
                                            .module = mcs_,
                                            .branch = GV().Kavrel_Sube(),
                                            .new_lira = Session().YTLSirket()});
  Close();
}
