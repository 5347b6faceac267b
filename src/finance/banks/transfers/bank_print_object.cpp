/*
 * Prints one transfer through an entry of the bank design library, or mails it, either with the
 * text that library returns or as a plain HTML table built here. The values come from the log row
 * given to SetBnkLogTraQ, read wherever that dataset stands at the moment of the call.
 * BasimHazirlik sets the reference, receipt number and day that the design entries receive, while
 * EPostaHazirlik sets the recipients and the subject. Both mail paths leave their text in
 * HTMLContent.
 */
#include "finance/banks/transfers/bank_print_object.h"

#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "database/dataset/xquery.h"
#include "finance/banks/transfers/bank_design_library.h"
#include "platform/base/scope_exit.h"
#include "platform/data/dataset.h"
#include "services/mail/html_page.h"
#include "services/mail/recipient_lists.h"

namespace {

constexpr char kSubject[] = "Havale-Eft Bilgileri";

void WriteRow(THTML& page, const QString& caption, const QString& value) {
  page.Wrt(htTRow);
  page.Wrt(htTHead, hoStart, "ALIGN=Left");
  page.Text(caption);
  page.Wrt(htTHead, hoStop);
  page.Wrt(htTCol);
  page.Text(value);
  page.Wrt(htTCol, hoStop);
  page.Wrt(htTRow, hoStop);
}

}  // namespace

int TBankaBasimObj::GetModulID() const { return kBankDesignType; }

QString TBankaBasimObj::GetDLLName() const { return kBankDesignLibrary; }

// With no log row set, each field reads as empty, so callers need no null test.
QString TBankaBasimObj::Value(const char* field) const {
  return log_ ? (*log_)[field].AsString() : QString();
}

void TBankaBasimObj::EPostaHazirlik() {
  EPostaDisIslemTipi = disitCariHvl;
  IrtibatList = CariEMailKayitlari(Value("KARSIHESKOD"), disitCariHvl);
  EPostaKonu = kSubject;
}

// With a log row the print is narrowed to its reference; without one BasimRefNo keeps what it
// already held. Receipt number and day are emptied either way.
void TBankaBasimObj::BasimHazirlik() {
  if (log_) BasimRefNo = Value("REFERANSNO");
  BasimDekontNo.clear();
  BasimTarih = 0;
}

void TBankaBasimObj::DizaynBasim() {
  if (const auto print = FindProcInDLL(kHavaleEftBasim))
    print(CreateDataGlobal(), kBankDesignType, FBasimIslemTipi, BasimRefNo, BasimDekontNo, BasimTarih,
          BasimToplu);
}

void TBankaBasimObj::DizaynEPosta() {
  // The design's own record picks the entry: GRSDZN 'E' leads to the one that also takes a folder
  // for the PDF.
  GorselMi = QueryExists("SELECT * FROM TBLDIZAYNSABIT WHERE DIZAYNNO=#0 AND GRSDZN='E'", EPostaDizaynId);
  if (GorselMi) {
    if (const auto mail = FindProcInDLL(kBankEPostaBasimWithPDF)) {
      FPDFPath = GetTempDir();
      mail(CreateDataGlobal(), kBankDesignType, FBasimIslemTipi, BasimRefNo, BasimDekontNo, BasimTarih,
           BasimToplu, EPostaDizaynId, FPDFPath, HTMLContent);
    }
    // Returns even when the PDF entry was not found, so such a design does not fall through to the
    // plain HTML entry.
    return;
  }
  if (const auto mail = FindProcInDLL(kBankEPostaBasim))
    mail(CreateDataGlobal(), kBankDesignType, FBasimIslemTipi, BasimRefNo, BasimDekontNo, BasimTarih,
         BasimToplu, EPostaDizaynId, HTMLContent);
}

void TBankaBasimObj::StandartEPosta() {
  // Without a reference number HTMLContent stays as it was.
  if (Value("REFERANSNO").isEmpty()) return;
  const auto text = [](int number) { return GetModulMessageText(number, kBankModule); };
  THTML page;
  page.InitPage(text(Value("BA") == "B" ? 326 : 327));
  page.Wrt(htCenter);
  page.Wrt(htTable, hoStart, R"(Width="100%")");
  const std::pair<int, QString> rows[] = {
      {354, Value("REFERANSNO")},
      {355, Value("BNKOPTARIH")},
      {307, Value("DEKONTNO")},
      {361, Value("BA")},
      {297, FCariAd},
      {259, Value("TUTAR")},
      {362, Value("DOVIZTIPI")},
      {258, Value("DOVIZTUTAR")},
      {217, Value("ACIKLAMA")},
      {356, Value("MUHREFKOD")},
      {261, Value("PROJEKODU")},
      {290, Value("KARSIHESKOD")},
  };
  for (const auto& [caption, value] : rows) WriteRow(page, text(caption), value);
  page.Wrt(htTable, hoStop);
  page.Wrt(htCenter, hoStop);
  page.DonePage();
  HTMLContent = page.GetBuffer();
}

// A password that cannot be set never stops the mail.
void TBankaBasimObj::DoSetPasswordToPDF(QString& file_name) {
  try {
    if (!file_name.isEmpty()) ProtectFor(Value("KARSIHESKOD"), file_name);
  } catch (const std::exception&) {
    // The file goes unprotected.
  }
}
