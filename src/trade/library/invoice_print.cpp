#include "trade/library/invoice_print.h"

#include <QFile>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/shell.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/session/data_global.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/system/paths.h"
#include "services/mail/html_page.h"
#include "services/mail/recipient_lists.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

QString Text(int number) { return GetModulMessageText(number, 1); }

// The name of a kind as a mail's subject names it; empty for the kinds without one.
QString KindText(TAltFat kind) {
  switch (kind) {
    case afSFat:
      return Text(18);
    case afAFat:
      return Text(20);
    case afSIrs:
      return Text(22);
    case afAIrs:
      return Text(24);
    case afDepo:
      return Text(34);
    case afLokalDepo:
      return Text(1582);
    case afASip:
      return Text(32);
    case afSSip:
      return Text(30);
    case afAmbarG:
      return Text(36);
    case afAmbarC:
      return Text(50);
    case afSProforma:
      return Text(4964);
    case afAProforma:
      return Text(4965);
    case afAKProforma:
      return Text(4966);
    case afAlTalep:
      return GetModulMessageText(7, 40);
    case afAlTeklif:
      return GetModulMessageText(8, 40);
    case afSatTalep:
      return GetModulMessageText(9, 40);
    case afSatTeklif:
      return GetModulMessageText(10, 40);
    default:
      return {};
  }
}

// The kind of document that the customer's contacts receive; disitNone for none.
TDisIslemTipi ContactKind(const TUstBilgiler& header) {
  switch (header.FtIrSip) {
    case afSFat:
      return disitSatFatura;
    case afAFat:
      return disitAlFatura;
    case afSIrs:
      return disitSatIrsaliye;
    case afAIrs:
      return disitAlIrsaliye;
    case afDepo:
    case afLokalDepo:
      return disitDAT;
    case afASip:
      return disitSatSiparis;
    case afSSip:
      return disitMusSiparis;
    case afAmbarG:
    case afAmbarC:
      return header.CikisYeri == u'F' ? disitAmbar : disitNone;
    case afAlTalep:
      return disitSatAlTalep;
    case afAlTeklif:
      return disitSatAlTeklif;
    case afSatTalep:
      return disitSatisTalep;
    case afSatTeklif:
      return disitSatisTeklif;
    case afSProforma:
      return disitIhrPro;
    default:
      return disitNone;
  }
}

// What an internal event adds to the subject: after it, or (when `before`) in front of it.
QString EventMark(int event, bool& before) {
  before = false;
  switch (event) {
    case 2:
      return " [" + Text(1729) + "]";
    case 7:
    case 86:
    case 89:
    case 94:
    case 97:
    case 100:
    case 101:
    case 102:
    case 103:
      return " [" + RemoveText("&", Text(1922)) + "]";
    case 84:
    case 87:
    case 90:
    case 92:
    case 95:
    case 98:
      return " [" + RemoveText("&", GetMessageText(-226)) + "]";
    case 85:
    case 88:
    case 91:
    case 93:
    case 96:
    case 99:
      return " [" + RemoveText("&", GetMessageText(-541)) + "]";
    case 104:
    case 106:
      before = true;
      return Text(5507);
    case 105:
    case 107:
      before = true;
      return Text(5508);
    default:
      return {};
  }
}

int AttachmentTableType(TAltFat kind) {
  if (kind == afASip || kind == afSSip) return 12;
  if (kind >= afAlTalep && kind <= afSatTeklif) return 13;
  return 11;
}

QString Amount(double value) { return FormatAmount(2, true, false, value); }

// A date as the user writes it; nothing for a record's empty date, which is 0 or the calendar's first day.
QString DayText(TDateTime date) { return date <= 2 ? QString() : DateToStr(date); }
QString MomentText(TDateTime moment) { return moment <= 2 ? QString() : DateTimeToStr(moment); }

void Cell(THTML& page, THTMLTag tag, const QString& text, const QString& attributes) {
  page.Wrt(tag, hoStart, attributes);
  page.Text(text);
  page.Wrt(tag, hoStop);
}

void InfoRow(THTML& page, const QString& caption, const QString& value) {
  page.Wrt(htTRow);
  Cell(page, htTHead, caption, R"(Align="LEFT")");
  Cell(page, htTCol, value, R"(Align="LEFT")");
  page.Wrt(htTRow, hoStop);
}

QString LineNote(const TGnlFat& document, const TGnlKalem& line, const QString& column) {
  return QueryString(SQLWithNoLock("SELECT ACIKLAMA" + column +
                                   " FROM SSATIRAC\r\nWHERE BGTIP = $0\r\nAnd FATNO = $1"
                                   "\r\nAnd CKOD = $2\r\nAnd SIRANO = #3\r\nAND #4"),
                     QString(KindLetter(document.Ust.FtIrSip)), QString(document.Ust.FatIrs_No),
                     QString(document.Ust.Cari.Kod), line.Sira,
                     SqlParam::Expression(Session().WhereXValue()));
}

}  // namespace

TFaturaBasimObj::TFaturaBasimObj(const TGnlFat& document, bool by_mail, TIcIslemTipi internal_event)
    : TDizaynBasimObj(by_mail, internal_event), FBasimYapi(document) {}

int TFaturaBasimObj::GetModulID() const {
  const TAltFat kind = FBasimYapi.Ust.FtIrSip;
  if (FBasimYapi.Flagler.Has(fgIrsdenFata)) return kind == afSFat || kind == afSIrs ? 1 : 2;
  switch (kind) {
    case afAFat:
    case afAProforma:
    case afAKProforma:
      return 2;
    case afSIrs:
    case afSSIrs:
    case afSPSIrs:
      return 3;
    case afAIrs:
    case afSAIrs:
    case afSPAIrs:
      return 4;
    case afSSip:
      return 5;
    case afASip:
      return 6;
    case afDepo:
    case afLokalDepo:
      return 7;
    case afAmbarG:
    case afAmbarC:
      return 8;
    case afAlTalep:
      return 26;
    case afAlTeklif:
      return 28;
    case afSatTalep:
      return 25;
    case afSatTeklif:
      return 27;
    default:
      return 1;
  }
}

void TFaturaBasimObj::EPostaHazirlik() {
  const TUstBilgiler& header = FBasimYapi.Ust;
  AdrList = {};
  FileAttachmentNames.clear();
  const bool internal = EPostaIcIslemTipi != icitNone;
  if (!internal && ForIcIslem) return;

  if (internal) {
    AdrList = KullaniciMailListesiDoldur(EPostaIcIslemTipi);
  } else {
    EPostaDisIslemTipi = ContactKind(header);
    if ((header.FtIrSip == afAmbarG || header.FtIrSip == afAmbarC) && EPostaDisIslemTipi == disitNone) return;
    if (header.FtIrSip == afLokalDepo) {
      const TGnlKalem* line = FEPostaKalem ? FEPostaKalem : FBasimYapi.Kalemler().Kalem(0);
      const QString account =
          line ? QueryString("SELECT CARI_KODU FROM STOKDP WHERE DEPO_KODU=#0", line->Gir_Depo_Kodu)
               : QString();
      if (!account.isEmpty()) AdrList = CariEMailListesiDoldur(account, disitDAT);
    }
  }
  if (EPostaDisIslemTipi != disitNone) {
    IrtibatList = CariEMailKayitlari(header.Cari.Kod, EPostaDisIslemTipi);
    if (GetPrgParamBool("EPOSTA", "TESLIMCARI") && !QString(header.TesCari.Kod).isEmpty())
      IrtibatList.push_back(CariEMailListesiDoldur(header.TesCari.Kod, EPostaDisIslemTipi));
  }
  for (const TMailList& contact : IrtibatList) {
    if (!contact.DosyaEkOlarakGonderilsin) continue;
    FileAttachmentNames = EvrakDosyaAdlari(KindLetter(header.FtIrSip) + header.FatIrs_No + header.Cari.Kod,
                                           AttachmentTableType(header.FtIrSip));
    break;
  }

  QString suffix;
  if (IsVersionAtLeast(9, 0, 23) && GetPrgParamBool("FATURA", "EPOSTA_KONU_DETAYLANDIRILSIN"))
    suffix = " - " + (FBasimYapi.Yeni() ? GetMessageText(-2714) : Text(4975));
  const QString kind = KindText(header.FtIrSip);
  EPostaKonu = kind.isEmpty()
                   ? QString()
                   : RemoveText("&", kind + suffix) + " / " + header.FatIrs_No + " / " + header.Cari.Isim;
  bool before = false;
  const QString mark = EventMark(EPostaIcIslemTipi, before);
  EPostaKonu = before ? mark + EPostaKonu : EPostaKonu + mark;
}

void TFaturaBasimObj::BasimHazirlik() {
  if (FGlbDizaynId != -1)
    if (const auto give = FindProcInDLL(kGlobalDizaynNumarasiAktar)) give(FGlbDizaynId);
  if (FPrinterIndex != -1 && FBasimYapi.Flagler.Has(fgKavOpen))
    if (const auto give = FindProcInDLL(kGlobalPrinterIndexAktar)) give(FPrinterIndex);
  if (const auto scale = FindProcInDLL(kKantarAyarla)) scale(0, FPlakaNo);
}

void TFaturaBasimObj::DizaynBasim() {
  const int module = GetModulID();
  if (FStreamSupport && FPDFPath.isEmpty())
    if (const auto stream = FindProcInDLL(kDizaynBasimWithStream))
      return stream(CreateDataGlobal(), module, FBasimYapi, HTMLContent);
  if (FStreamSupport && !FPDFPath.isEmpty())
    if (const auto pdf = FindProcInDLL(kDizaynBasimWithStreamPDF))
      return pdf(CreateDataGlobal(), module, FBasimYapi, FPDFPath, HTMLContent);
  if (const auto print = FindProcInDLL(kDizaynBasim)) print(CreateDataGlobal(), module, FBasimYapi);
}

void TFaturaBasimObj::DizaynEPosta() {
  GorselMi = QueryString("SELECT GRSDZN FROM TBLDIZAYNSABIT WHERE DIZAYNNO=$0",
                         QString::number(EPostaDizaynId)) == "E";
  const auto pdf = GorselMi ? FindProcInDLL(kFaturaEPostaBasimWithPDF) : nullptr;
  if (pdf) {
    FPDFPath = GetTempDir();
    pdf(CreateDataGlobal(), GetModulID(), FBasimYapi, EPostaDizaynId, FPDFPath, HTMLContent);
  } else if (const auto mail = FindProcInDLL(kFaturaEPostaBasim)) {
    mail(CreateDataGlobal(), GetModulID(), FBasimYapi, EPostaDizaynId, HTMLContent);
  }
  if ((pdf || IsDesktopWebStyle()) && !GetPrgParamBool("FATURA", "GUIDDOSYAADI")) NameThePdf();
}

// Gives the library's PDF the document's number for its name; a file that cannot be renamed keeps its own.
void TFaturaBasimObj::NameThePdf() {
  if (HTMLContent.isEmpty() || !FileExists(HTMLContent)) return;
  const QString name = QString(FBasimYapi.Ust.FatIrs_No + " " + Text(2545) + ".pdf").remove(u' ');
  const QString target = IncludeBackslash(ExtractFilePath(HTMLContent)) + SafeFileName(name);
  if (target == HTMLContent) return;
  QFile::remove(NativePath(target));
  if (QFile::rename(NativePath(HTMLContent), NativePath(target))) HTMLContent = target;
}

void TFaturaBasimObj::StandartEPosta() {
  GorselMi = false;
  HTMLContent = FaturaEPostaHtml(EPostaKonu, FBasimYapi, FEPostaKalem);
}

void TFaturaBasimObj::DoSetPasswordToPDF(QString& file_name) {
  ProtectFor(FBasimYapi.Ust.Cari.Kod, file_name);
}

void TFaturaBasimObj::TopluBasim() {
  LoadBasimDLL();
  if (const auto batch = FindProcInDLL(kTopluBasimYapiliyor)) batch();
}

QString FaturaEPostaHtml(const QString& title, const TGnlFat& document, const TGnlKalem* line) {
  const TUstBilgiler& header = document.Ust;
  const PARAM& prm = document.Prm;
  const TAltFat kind = header.FtIrSip;
  const bool order = kind == afASip || kind == afSSip;
  THTML page;
  page.InitPage(title);
  page.Wrt(htCenter);
  page.Wrt(htTable, hoStart, R"(Width="100%")");
  InfoRow(page, Text(1592), header.Cari.Kod + " " + header.Cari.Isim);
  InfoRow(page, Text(1142), header.FatIrs_No);
  InfoRow(page, Text(503), DayText(header.Tarih));
  if (!QString(header.Pla_Kodu).isEmpty()) InfoRow(page, Text(518), header.Pla_Kodu);
  if (!QString(header.TesCari.Kod).isEmpty())
    InfoRow(page, "Teslim Cari Bilgileri", header.TesCari.Kod + " " + header.TesCari.Isim);
  if (order) InfoRow(page, Text(519), DayText(header.Siparis_Test));
  if (!QString(header.Proje_Kodu).isEmpty()) InfoRow(page, Text(1588), header.Proje_Kodu);
  InfoRow(page, Text(926), DayText(header.OdemeTarihi));
  if (!QString(header.Aciklama).isEmpty()) InfoRow(page, Text(731), header.Aciklama);
  if (!header.Kod1.isNull() && header.Kod1 != u' ') InfoRow(page, Text(728), header.Kod1);
  if (!header.Kod2.isNull() && header.Kod2 != u' ') InfoRow(page, Text(729), header.Kod2);
  page.Wrt(htTable, hoStop);
  page.Wrt(htLine);

  const bool variants = GV().EsnekYapVarMi;
  const bool free_goods = prm.MAL_FAZLASI_ISKONTOSU == u'E';
  const bool discount1 = prm.MAL_BAZI_ISKONTOSU == u'E';
  const bool with_order_number = kind < afDepo;
  const bool extra_field = prm.EK_ALAN == u'E';
  const bool line_notes = GetPrgParamBool("FATURA", "EPOSTASATIRACIKLAMA");
  const QString note_column = ReadPrgParam("FATURA", "EPOSTASATIRACIKLAMA").trimmed();
  const bool projects = Session().Proje_Uygulamasi;

  QStringList captions{Text(500), Text(1575)};
  if (variants) captions << Text(3129) << Text(3130);
  captions << Text(508) << Text(666) << Text(513) << Text(515) << Text(501);
  if (free_goods) captions << Text(511);
  captions << Text(505);
  if (discount1) {
    captions << Text(510);
    const int more[] = {512, 3659, 3660, 3661, 3662};
    for (int index = 0; index < 5; ++index)
      if (prm.KADEMELI > index + 1) captions << Text(more[index]);
  }
  captions << Text(961) << Text(519);
  if (with_order_number) captions << Text(525);
  if (extra_field) captions << Text(1058);
  if (line_notes) captions << Text(1606) + note_column;
  if (projects) captions << Text(1588);

  page.Wrt(htTable, hoStart, R"(Width="100%")");
  page.Wrt(htTRow);
  for (const QString& caption : captions) Cell(page, htTHead, caption, {});
  page.Wrt(htTRow, hoStop);
  const auto write_line = [&](const TGnlKalem& item) {
    page.Wrt(htTRow);
    const QString centred = R"(Align="CENTER")";
    Cell(page, htTCol, item.STra_KOD, {});
    Cell(page, htTCol, item.MALADI, {});
    if (variants) {
      Cell(page, htTCol, item.Yapkod, {});
      Cell(page, htTCol, item.YapAcik, {});
    }
    QStringList values{QString::number(item.DEPO_KODU), QString::number(item.Gir_Depo_Kodu),
                       QString::number(item.STra_DOVTIP), Amount(item.STra_DOVFIAT), Amount(item.STra_GCMIK)};
    if (free_goods) values << Amount(item.STra_MALFISK);
    values << Amount(item.STra_BF);
    if (discount1) {
      values << Amount(item.STra_SatIsk);
      const double more[] = {item.STra_SatIsk2, item.STra_SatIsk3, item.STra_SatIsk4, item.STra_SatIsk5,
                             item.STra_SatIsk6};
      for (int index = 0; index < 5; ++index)
        if (prm.KADEMELI > index + 1) values << Amount(more[index]);
    }
    values << Amount(document.Kalemler().KalemTutar(item)) << MomentText(item.STra_testar);
    if (with_order_number) values << item.STra_SIPNUM;
    if (extra_field) values << item.Ekalan;
    if (line_notes) values << LineNote(document, item, note_column);
    if (projects) values << item.ProjeKodu;
    for (const QString& value : values) Cell(page, htTCol, value, centred);
    page.Wrt(htTRow, hoStop);
  };
  if (line) {
    write_line(*line);
  } else {
    for (const auto& item : document.Kalemler().KlmList()) write_line(*item);
  }
  page.Wrt(htTable, hoStop);

  if (!line && document.Kalemler().KalemAdedi() > 0) {
    page.Wrt(htTable, hoStart, R"(Width="100%")");
    const auto total = [&](int caption, double value, bool always) {
      if (always || value != 0) InfoRow(page, Text(caption), Amount(value));
    };
    total(1133, header.DovizTut, false);
    total(1128, header.BrutTutar, true);
    total(821, header.Sat_IskT, false);
    total(511, header.MFaz_IskT, false);
    const int discounts[] = {708, 710, 712};
    for (int index = 0; index < 3; ++index)
      if (header.Gen_Isk[index].T != 0)
        InfoRow(page, Text(discounts[index]),
                " %" + Amount(header.Gen_Isk[index].O) + " s " + Amount(header.Gen_Isk[index].T));
    total(1650, header.KDV, true);
    total(1642, header.Fat_AltM[0], false);
    total(1643, header.Fat_AltM[1], false);
    total(824, header.GenelToplam, true);
    page.Wrt(htTable, hoStop);
    page.Wrt(htLine);
  }
  page.Wrt(htCenter, hoStop);
  page.DonePage();
  return page.GetBuffer();
}
