/*
 * Builds the printing page of the pre-query form: output, page heading, text mode and output
 * files, in two columns. The controls are public pointers, set while the page is built, and the
 * form reads them when a run starts. SetReportFolder must come before FileNameOf, since both rely
 * on the remembered folder to tell an untouched edit from a file name. UserReportFolder looks that
 * folder up for the user and company in the session.
 */
#include "reporting/prequery/print_page.h"

#include "controls/edits/screen.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"

namespace {

// Counted from 0 in the list of outputs that OutputGroup builds.
constexpr int kPageCountItem = 2;
constexpr int kLinesOfAPage = 66;
constexpr int kTitleChars = 36;
// The outputs two by two, so that the page fits a dialog on an 800-pixel screen beside the other column.
constexpr int kOutputColumns = 2;

}  // namespace

PrintPage::PrintPage() {
  Fill(*this, Row{Column{OutputGroup(), HeaderGroup(), Spacer()}.Stretch(),
                  Column{FilesGroup(), TextModeGroup(), Spacer()}.Stretch()});
}

Node PrintPage::OutputGroup() {
  // The form casts the chosen index straight to TYaziciIslemi, so the order here must match that
  // enum. The web output is appended last and gets index 3, which leaves 0 to 2 unchanged.
  std::vector<Choice> outputs = {-1244, -1245, -151};
  if (IsDesktopWebStyle()) outputs.emplace_back(-5417);
  return Group(-90330,
               Fields({
                   {Label(-90331), Radio("EkranYazici", outputs).Columns(kOutputColumns).As(EkranYazici)},
                   {Label(-90332), Radio("LandScape", {-1252, -1253}).As(LandScape)},
                   {Label(-90333), Integer("Kopya").Value(1).MaxLength(2).Width(4).As(Kopya)},
                   {Check("YaziciAyar", -90334).As(YaziciAyar)},
                   {Check("SifirBasma", -90335).As(SifirBasma)},
               }))
      .Name("AyarPanel");
}

Node PrintPage::HeaderGroup() {
  std::vector<Choice> companies = {-5206, -5207};
  // The index stands for a CompanyHeader. Coming last, this choice is kCompanyDetails (2) and can
  // be left out without moving the other two.
  if (Session().KavrelPrg == npDazid) companies.emplace_back(-5208);
  return Group(-90336, Fields({
                           {Label(-90337), Edit("Baslik").Width(kTitleChars).Stretch().As(Baslik)},
                           {Label(-192), Combo("SirketAdi", companies).As(SirketAdi)},
                           {Check("BaslikYaz", -90338).Checked().As(BaslikYaz)},
                           {Check("TarihSaat", -90339).Checked().As(TarihSaat)},
                           {Check("SayfaNo", -90340).Checked().As(SayfaNo)},
                       }))
      .Name("HeaderFooter");
}

Node PrintPage::TextModeGroup() {
  return Group(-90345,
               Fields({
                   {Check("TaslakCB", -90346).As(TaslakCB).OnChange([this] {
                     // Disabling the box does not clear its mark, so a reader has to test TaslakCB
                     // or the enabled state as well, as MoveRaporYapi does.
                     cbSakTas->setEnabled(TaslakCB->Checked());
                   })},
                   {Check("cbSakTas", -90347).Enabled(false).As(cbSakTas)},
                   {Label(-90348), Integer("Perfore").Value(kLinesOfAPage).MaxLength(3).Width(4).As(Perfore)},
               }))
      .Name("TaslakPanel");
}

Node PrintPage::FilesGroup() {
  // Goes by the edit's present echo mode, so the first click shows the password and the next one
  // hides it. PdfPassWordEdit is looked up at the click; it does not exist yet when the lambda is
  // made.
  const auto toggle_password = [this] {
    PdfPassWordEdit->setEchoMode(PdfPassWordEdit->echoMode() == QLineEdit::Password ? QLineEdit::Normal
                                                                                    : QLineEdit::Password);
  };
  const Node show_password = ToolButton("imgShowPass", -90361)
                                 .Icon("view-visible")
                                 .IconOnly()
                                 .Toggle()
                                 .Visible(!GetPrgParamBool("GENEL", "PDFSIFREGOSTERME"))
                                 .OnClick(toggle_password);
  return Group(
             -90341,
             Fields({
                 {Label("Excel"), Edit("ExcelDosya").Stretch().As(ExcelDosya)},
                 {Label(-90342), Edit("TextDosya").Stretch().As(TextDosya)},
                 {Label("HTML"), Edit("HTMLDosya").Stretch().As(HTMLDosya)},
                 {Label("PDF"), Edit("PdfDosya").Stretch().As(PdfDosya)},
                 {Label(-90343), Row{Edit("PdfPassWordEdit").Password().As(PdfPassWordEdit), show_password}},
                 {Check("cbSignFiles", -90344).As(cbSignFiles)},
             }))
      .As(FileGroup);
}

void PrintPage::SetReportFolder(const QString& folder) {
  // The remembered folder and the four edits must change together. An edit left with an older
  // folder would pass for a file name.
  RapSvDir = folder;
  for (TCustomEdit* edit : {ExcelDosya, TextDosya, HTMLDosya, PdfDosya}) edit->SetText(folder);
}

QString PrintPage::FileNameOf(const TCustomEdit& edit) const {
  const QString name = edit.Text().trimmed();
  // With the folder C:\Reports, an untouched edit gives an empty name, while C:\Reports\a.xls
  // comes back whole. Either comparison is enough for a match. The edit's text is trimmed and the
  // folder is not, so the folder must come without outer blanks.
  return SameText(name, RapSvDir) || SameTurkish(name, RapSvDir) ? QString() : name;
}

void PrintPage::ApplyWebLayout() {
  EkranYazici->ButtonAt(kPageCountItem)->hide();
  // Hidden controls keep their values, and MoveRaporYapi goes on reading them: the copies stay at
  // 1, and file edits that still hold the folder give no file name.
  for (QWidget* control : std::initializer_list<QWidget*>{YaziciAyar, LandScape, Kopya, ExcelDosya, TextDosya,
                                                          HTMLDosya, PdfDosya, cbSignFiles})
    control->hide();
}

QString UserReportFolder() {
  const QString folder = QueryString("SELECT DIZIN FROM " + KavrelTableName("RAPSVDIR") + NoLockHint() +
                                         "WHERE KULL_NO=#0 And SIRKET=$1",
                                     Session().Kavrel_User, GetCurrentCompanyName())
                             .trimmed();
  // A stored folder of nothing but blanks is trimmed to empty and falls back to the program's
  // folder as well.
  return folder.isEmpty() ? NativePath(Session().Prog_Dir) : folder;
}
