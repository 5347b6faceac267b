#include "reporting/printing/collection_print.h"

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"
#include "services/mail/html_page.h"

namespace {

constexpr int kReceiptDesigns = 18;
constexpr int kCodeLength = 15;
constexpr int kKeyLength = 50;
constexpr int kReceiptTitle = 2714;

QString BankText(int number) { return GetModulMessageText(number, ModulNo(nmBanka)); }

void WriteCell(THTML& page, THTMLTag tag, const QString& text, const QString& attributes = {}) {
  page.Wrt(tag, hoStart, attributes);
  page.Text(text);
  page.Wrt(tag, hoStop);
}

void WriteRow(THTML& page, THTMLTag tag, const QStringList& texts, const QString& attributes = {}) {
  page.Wrt(htTRow);
  for (const QString& text : texts) WriteCell(page, tag, text, attributes);
  page.Wrt(htTRow, hoStop);
}

void StartTable(THTML& page) {
  page.Wrt(htCenter);
  page.Wrt(htTable, hoStart, R"(Width="100%")");
}

void EndTable(THTML& page) {
  page.Wrt(htTable, hoStop);
  page.Wrt(htCenter, hoStop);
}

}  // namespace

TTahsilatBasimObj::TTahsilatBasimObj(bool by_mail, TIcIslemTipi internal_event)
    : TDizaynBasimObj(by_mail, internal_event) {
  OzelDizaynDesteklensin = false;
}

int TTahsilatBasimObj::GetModulID() const { return kReceiptDesigns; }

void TTahsilatBasimObj::SetParams(const QString& document, const QString& account,
                                  const QString& integration_key, TDateTime date) {
  receipt_ = {date, document.left(kCodeLength), account.left(kCodeLength), integration_key.left(kKeyLength)};
}

QString TTahsilatBasimObj::GetWhereQuery() const {
  return "ENTEGREFKEY = " + SQLQuotedStr(receipt_.ENTEGREFKEY);
}

void TTahsilatBasimObj::DizaynBasim() {
  LoadBasimDLL();
  const ScopeExit unload([this] { FreeBasimDLL(); });
  GetProcFromDLL(kTahsilatMakbuzBasim)(CreateDataGlobal(), -1, kReceiptDesigns, GetWhereQuery(), 1, 1, -1);
}

void TTahsilatBasimObj::EPostaHazirlik() {
  EPostaKonu = EPostaBaslik = BankText(kReceiptTitle);
  EPostaDisIslemTipi = disitKasaTahTed;
  IrtibatList = CariEMailKayitlari(receipt_.CARI_KOD, EPostaDisIslemTipi);
}

void TTahsilatBasimObj::DizaynEPosta() {
  GetProcFromDLL(kCollectionEPostaBasim)(CreateDataGlobal(), GetModulID(), receipt_, NushaSayisi,
                                         EPostaDizaynId, HTMLContent);
}

void TTahsilatBasimObj::StandartEPosta() {
  const TXQuery account("SELECT CARI_ISIM FROM CASABIT #0 WHERE CARI_KOD = $1", NoLockHint(),
                        receipt_.CARI_KOD);
  if (account.Found()) EPostaKonu += " - " + account["CARI_ISIM"].AsString();

  THTML page;
  page.InitPage(EPostaKonu);
  WriteHeading(page);
  page.Wrt(htLine);
  WriteLines(page);
  page.DonePage();
  HTMLContent = page.GetBuffer();
}

void TTahsilatBasimObj::WriteHeading(THTML& page) const {
  const std::pair<int, QString> rows[] = {
      {2060, receipt_.BELGE_NO}, {290, receipt_.CARI_KOD}, {355, DateTimeToStr(receipt_.TARIH)}};
  StartTable(page);
  for (const auto& [label, value] : rows) {
    page.Wrt(htTRow);
    WriteCell(page, htTHead, BankText(label), R"(Align="LEFT")");
    WriteCell(page, htTCol, value, R"(Align="LEFT")");
    page.Wrt(htTRow, hoStop);
  }
  EndTable(page);
}

void TTahsilatBasimObj::WriteLines(THTML& page) const {
  QStringList titles{GetModulMessageText(1064, ModulNo(nmMCek))};
  for (const int title : {2001, 2012, 182, 183, 259, 261, 260, 292, 85}) titles << BankText(title);
  StartTable(page);
  WriteRow(page, htTHead, titles);
  int number = 0;
  for (const auto& line : TXQuery("SELECT * FROM TAHSILAT #0 WHERE #1", NoLockHint(), GetWhereQuery())) {
    WriteRow(
        page, htTCol,
        {QString::number(++number), line["SOZKODU"].AsString(), line["TAKSITSAY"].AsString(),
         line["DOVTIP"].AsString(), FormatFloat("#,##0.0", line["DOVTUTAR"].AsFloat()),
         FloatToStrDec(2, false, line["TUTAR"].AsFloat()), line["PROJE_KODU"].AsString(),
         line["PLASIYER_KODU"].AsString(), line["REFERANS_KODU"].AsString(), line["ACIKLAMA"].AsString()},
        R"(ALIGN="Center")");
  }
  EndTable(page);
}
