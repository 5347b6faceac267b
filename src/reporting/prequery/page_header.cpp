/*
 * Builds the header and footer of a report from the choices on the printing page, and stores them
 * in the book and the form. The book gets the header twice: as three plain parts, and as one
 * string in which &L, &C and &R open the left, centre and right sections, as in Excel. Centre and
 * right enter that string for a classic book only.
 */
#include "reporting/prequery/page_header.h"

#include "controls/edits/check_box.h"
#include "controls/edits/combo_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "reporting/prequery/print_page.h"
#include "reporting/viewer/base_report_form.h"

namespace {

constexpr int kRegistryNumber = -5209;
constexpr int kNameChars = 40;
constexpr int kLongNameChars = 50;
constexpr int kWebChars = 30;

// The branch's web address and its trade registry, under the company's name.
QString CompanyDetails(const QString& name) {
  QString text = name.left(kLongNameChars);
  // NoLockHint() has to bring the spaces on both sides of it, since the text around it has none
  // there.
  TXQuery branch("SELECT * FROM TBLSUBELER" + NoLockHint() + "WHERE " + Session().WhereXValue());
  // Without a branch row the shortened company name stands alone.
  if (!branch.IsEmpty())
    text += ' ' + branch["WEBADRESI"].AsString().left(kWebChars) + "\r\n" + GetMessageText(kRegistryNumber) +
            branch["TICARETSICILINO"].AsString() + '/' + branch["TICARETSICILIADRESI"].AsString();
  return text;
}

}  // namespace

void SetPageHeader(TBasisRaporForm& form, const PrintPage& choices, const QString& title) {
  IRaporBook& book = *form.RaporBook;
  const QString company = Session().Sirk_Adi;
  // Any other choice leaves this empty, and the coded header then has no &L section.
  QString left;
  if (choices.SirketAdi->ItemIndex() == PrintPage::kCompanyName) left = company.left(kNameChars);
  if (choices.SirketAdi->ItemIndex() == PrintPage::kCompanyDetails) left = CompanyDetails(company);

  // The classic book prints the coded header alone, the other one its three parts.
  const bool classic = book.IsClassic();
  QString header = left.isEmpty() ? QString() : "&L" + left;
  book.PrintHeaderLeft = left;
  book.PrintHeaderCenter = choices.BaslikYaz->Checked() ? title : QString();
  book.PrintHeaderRight = choices.TarihSaat->Checked() ? TBasisRaporForm::HeaderTimeStamp() : QString();
  // Each line break in the left part puts one line before the title, held open by a non-breaking
  // space: one break moves the title to the second line.
  if (classic && !book.PrintHeaderCenter.isEmpty()) {
    // The title stands level with the last line of the company's part.
    header += "&C" + QString(QString(QChar::Nbsp) + '\n').repeated(left.count('\n')) + book.PrintHeaderCenter;
  }
  if (classic && !book.PrintHeaderRight.isEmpty()) header += "&R" + book.PrintHeaderRight;
  book.PrintHeader = header;
  book.PrintFooter = choices.SayfaNo->Checked() ? "&R&P" : QString();
  book.Title = title;
  // These are copies, so they are taken after the book's own header and footer are complete.
  form.PrintHeaderNS = book.PrintHeader;
  form.PrintFooterNS = book.PrintFooter;
}
