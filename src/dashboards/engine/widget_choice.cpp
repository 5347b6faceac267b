/*
 * Keeps the user's choice of dashboard widgets and carries out what the user does with them:
 * choosing, opening a chart's table, following a clicked row and saving a picture. A choice is a
 * comma-separated text of positions in the list that CatalogueOf returns, stored encoded in the
 * registry per kind and screen. Proje360WidgetListesiDoldur builds the titles in that same order,
 * so a line number in the choice dialog is again such a position. For sustainability, indicators
 * read from the database follow the fixed titles and take the positions after them.
 */
#include "dashboards/engine/widget_choice.h"

#include <QBuffer>

#include "controls/edits/file_dialogs.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/support/cipher.h"
#include "dashboards/engine/widget_catalogue.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_factory.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "scripting/bridge/settings_registry.h"

namespace {

constexpr int kChoiceCaption = -6510;
constexpr int kTableCaption = -6584;
constexpr int kVariantCaption = -2228;
constexpr int kSavePictureTitle = -6605;
constexpr int kDone = -1644;
constexpr int kDescriptionCaption = -201;
constexpr int kValueCaption = 2998;  // of the stock module, whatever the kind

// The two screens differ in the value's name as well as in the key, so reading and writing both
// take the name from here.
QString ValueName(bool detay) { return detay ? "EkranGrafikDetayData" : "EkranGrafikData"; }

// One description for each of the 33 fixed sustainability widgets, by position: 5 + 4 + 7 + 4 + 4
// + 9. Neighbours can share a text, as positions 0 to 4 do with 1936. The count has to equal the
// catalogue's, or the indicator descriptions added later would no longer line up with their
// titles.
std::vector<int> SustainabilityDescriptions() {
  std::vector<int> numbers(5, 1936);
  numbers.insert(numbers.end(), 4, 1946);
  for (int n : {1947, 1948, 1949, 1950, 1950, 1952, 1952}) numbers.push_back(n);
  numbers.insert(numbers.end(), 4, 1975);
  numbers.insert(numbers.end(), 4, 1981);
  for (int n = 2476; n <= 2484; ++n) numbers.push_back(n);
  return numbers;
}

// Appends one title per active indicator, and its description and record where the caller gave a
// list for them. When RecSQL returns false, the lists stay as they are.
void ReadIndicators(QStringList& titles, QStringList* descriptions, TCustomGrafList* indicators) {
  TXQuery query;
  // Both tables have AKTIF and ACIKLAMA: the indicator's state and the definition's description are meant.
  // In the order they were defined, so that an indicator keeps its widget from one opening to the next.
  if (!query.RecSQL("SELECT P.INCKEYNO,P.GOSTERGE_ID,P.GRAFIKTIPI,P.BASLIK,P.KARSILASTIR,P.KARSILASTIR_ID "
                    "KARSILASTIR_GOSTERGEID,P.FONKSIYON "
                    "TOPLAM_FONKSIYONU,P.KAYITSAYISI,P.SIRALAMA,T.BIRIM,T.INCKEYNO ID2,"
                    "T.ACIKLAMA FROM PERF360 P INNER JOIN PERFGOSTERGETANIM T ON T.INCKEYNO=P.GOSTERGE_ID "
                    "WHERE P.AKTIF='E' "
                    "ORDER BY P.INCKEYNO"))
    return;
  for (auto& row : query) {
    titles << row["BASLIK"].AsString();
    auto info = std::make_unique<TCustomGrafInfo>();
    info->INCKEYNO = row["INCKEYNO"].AsInteger();
    info->GOSTERGE_ID = row["GOSTERGE_ID"].AsInteger();
    info->GRAFIKTIPI = row["GRAFIKTIPI"].AsInteger();
    info->BASLIK = row["BASLIK"].AsString();
    info->KARSILASTIR = row["KARSILASTIR"].AsString() == "E";
    info->KARSILASTIR_ID = row["KARSILASTIR_GOSTERGEID"].AsInteger();
    // The casts to quint8 and quint16 keep just the low bits: a stored 256 would become 0 here.
    // FONKSIYON and SIRALAMA have to fit 0 to 255, and KAYITSAYISI 0 to 65535.
    info->FONKSIYON = static_cast<quint8>(row["TOPLAM_FONKSIYONU"].AsInteger());
    info->BIRIM = row["BIRIM"].AsString();
    info->KAYITSAYISI = static_cast<quint16>(row["KAYITSAYISI"].AsInteger());
    info->SIRALAMA = static_cast<quint8>(row["SIRALAMA"].AsInteger());
    info->ACIKLAMA = row["ACIKLAMA"].AsString();
    if (descriptions) *descriptions << info->ACIKLAMA;
    // A second query per indicator reads its dimension codes in the order of SIRA. ID2 is the
    // definition's key, renamed in the first query because the indicator has an INCKEYNO too.
    TXQuery dimensions;
    dimensions.RecSQL(
        "SELECT B.BOYUT_KODU FROM PERFBOYUT B INNER JOIN PERFGOSTERGEBOYUT GB ON GB.BOYUT_ID=B.INCKEYNO "
        "WHERE "
        "GB.GOSTERGE_ID=" +
        QString::number(row["ID2"].AsInteger()) + " order by GB.SIRA");
    for (auto& dimension : dimensions) info->BOYUTLAR << dimension.Field(0).AsString();
    // Ownership passes to the caller's list, so info must not be used after this. Without a list
    // the record is freed at the end of this round.
    if (indicators) indicators->push_back(std::move(info));
  }
}

}  // namespace

// An empty text gives an empty list, where QString::split alone would return one empty entry that
// looks like a chosen widget or a table row. Empty parts inside a text are kept: "1,,2" gives
// three entries.
QStringList Proje360ListeyeBol(QChar delimiter, const QString& text) {
  if (text.isEmpty()) return {};
  return text.split(delimiter);
}

// The numbers are positions in the catalogue list of the same kind and screen. The stock detail
// default ends at 5, so it also fits where the widget at 6 is not offered. Sustainability ends at
// 22, within the 33 fixed widgets, so it names no indicator.
QString Proje360VarsayilanWidgetlar(TFrm360Tip tip, bool detay) {
  switch (tip) {
    case ftStok360:
      return detay ? "0,2,3,4,5" : "0,1,2,5";
    case ftCari360:
      return detay ? "4,7,8,9,10,11,12" : "0,1,3,4";
    case ftProje360:
      return detay ? "0,1,3,4" : "0,1,2,4";
    case ftUretim360:
      return detay ? "1,2,3,4" : "0,1,6,11";
    case ftSurdurebilirlik360:
      return detay ? "" : "0,1,2,3,4,14,15,16,18,20,22";
    case ftMasraf360:
      return detay ? "" : "0,1,2,3,4,5";
    case ftFire360:
      return detay ? "0,1" : "0,1,2,3,4";
  }
  return {};
}

// The kind's numeric value is the index, so the names have to stand in the order of TFrm360Tip,
// and a new kind needs its name at the matching place. Index 1 with detay gives
// "KavrelCari360Detay".
QString Proje360RegistryAnahtari(TFrm360Tip tip, bool detay) {
  static const char* kNames[] = {"KavrelStok360",   "KavrelCari360",   "KavrelProje360", "KavrelUretim360",
                                 "KavrelSurdur360", "KavrelMasraf360", "KavrelFire360"};
  return QString(kNames[tip]) + (detay ? "Detay" : "");
}

// Undoes the steps of Proje360SecimYaz in reverse, decoding first and converting from the code
// page after. An empty result means no choice is stored, and the selection screen's Tamam then
// takes the default.
QString Proje360SecimOku(TFrm360Tip tip, bool detay) {
  KavrelRegistry registry;
  registry.OpenKey(Proje360RegistryAnahtari(tip, detay));
  const QString stored = registry.ReadString(ValueName(detay));
  return stored.isEmpty() ? QString() : FromCodePage(DecodeString(stored));
}

// The text is converted to the code page before it is encoded. A change to the steps, the key or
// the value name needs the same change in Proje360SecimOku, or stored choices can no longer be
// read.
void Proje360SecimYaz(TFrm360Tip tip, bool detay, const QString& choice) {
  KavrelRegistry registry;
  registry.OpenKey(Proje360RegistryAnahtari(tip, detay));
  registry.WriteString(ValueName(detay), EncodeString(ToCodePage(choice)));
}

// The titles are emptied first, but descriptions and indicators are just added to, so the caller
// should pass them empty. The two cuts below drop entries from the end, so a title's line number
// still equals its catalogue position.
void Proje360WidgetListesiDoldur(QStringList& titles, TFrm360Tip tip, bool detay, QStringList* descriptions,
                                 TCustomGrafList* indicators) {
  titles.clear();
  const std::vector<CatalogueWidget>& widgets = CatalogueOf(tip, detay);
  int count = static_cast<int>(widgets.size());
  // The stock's movements per warehouse mean something only where stock is kept by warehouse.
  if (tip == ftStok360 && detay && !GV().Local_Depo) count = 6;
  // The project's papers are offered to nobody; a saved or default choice may still name them.
  if (tip == ftProje360 && detay) count = 7;
  for (int index = 0; index < count; ++index) {
    const CatalogueWidget& widget = widgets[index];
    // This position has a list title of its own, message 1937, where the catalogue entry holds
    // 1954.
    if (tip == ftSurdurebilirlik360 && index == 5)
      titles << GetModulMessageText(1937, 22);
    else
      titles << GetModulMessageText(widget.number, widget.module);
  }
  if (tip != ftSurdurebilirlik360) return;
  // The fixed descriptions go in before the indicators are read, because ReadIndicators appends to
  // titles and descriptions in step.
  if (descriptions)
    for (int number : SustainabilityDescriptions()) *descriptions << GetModulMessageText(number, 22);
  ReadIndicators(titles, descriptions, indicators);
}

// Returns the chosen positions as texts. The hidden DEGER column holds the line number, so the
// third title returns "2", and the present choice can serve as the preselection because it uses
// the same numbers. Closing without confirming returns the present choice.
QStringList Proje360WidgetSecimi(TFrm360Tip tip, bool detay, const QStringList& titles,
                                 const QString& current, const QStringList& descriptions) {
  const auto [module, number] = ChoiceCaption(tip, detay);
  const QString caption = GetModulMessageText(number, module);
  TKavGridBoxParams box{.Caption = GetMessageText(kChoiceCaption),
                        .ReturnField = "DEGER",
                        .SelectionField = true,
                        .ReturnRow = true,
                        .PreSelectedList = Proje360ListeyeBol(',', current),
                        .Width = 680,
                        .Height = 300,
                        .SelectionFieldWidth = 10,
                        .ShowButtons = true,
                        .FilterRow = false,
                        .ApplyBestFit = false,
                        .ColumnAutoWidth = true,
                        .CellAutoHeight = true,
                        .ColumnMoving = false,
                        .HideSelection = true,
                        .FormBorderStyle = bsSizeable};
  const bool described = tip == ftSurdurebilirlik360 && !detay;
  box.Columns.push_back({.FieldName = "GRAFIK", .Caption = caption, .Width = 90});
  if (described)
    box.Columns.push_back(
        {.FieldName = "ACIKLAMA", .Caption = GetMessageText(kDescriptionCaption), .Width = 50});
  box.Columns.push_back({.FieldName = "DEGER",
                         .Caption = GetModulMessageText(kValueCaption, kStockModule),
                         .Visible = false,
                         .Width = 90});
  for (int line = 0; line < titles.size(); ++line) {
    // The cells follow the order of box.Columns, so the description is added under the same
    // condition as its column. value() gives an empty text where descriptions is shorter than
    // titles.
    QStringList row{titles[line]};
    if (described) row << descriptions.value(line);
    row << QString::number(line);
    box.ListSource.push_back(row);
  }
  if (!KavGridBoxGoster(box) || !box.Confirmed()) return Proje360ListeyeBol(',', current);
  QStringList chosen;
  for (const GridBoxRow& row : box.ResultList) chosen << row["DEGER"];
  return chosen;
}

// Captions are parted by ';', and so are the rows, whose cells are parted by '='. The text
// "A=1;B=2;" gives two rows of two cells, and the empty part after the last ';' is skipped.
void Proje360VeriTablosuGoster(const TGridData_Rec& table) {
  TKavGridBoxParams box{.Caption = GetMessageText(kTableCaption),
                        .Width = 400,
                        .Height = 300,
                        .ShowButtons = true,
                        .FilterRow = false,
                        .ApplyBestFit = false,
                        .ColumnAutoWidth = false,
                        .CellAutoHeight = true,
                        .ColumnMoving = true,
                        .HideSelection = true,
                        .FormBorderStyle = bsSizeable};
  box.ReturnRow = true;
  const QStringList captions = Proje360ListeyeBol(';', table.fSutunIsim);
  // The variant column is recognised by its caption. It is hidden rather than left out, because
  // the rows still carry a cell for it.
  const QString variant = GetMessageText(kVariantCaption);
  for (int i = 0; i < captions.size(); ++i)
    box.Columns.push_back({.FieldName = QString::number(i),
                           .Caption = captions[i],
                           .Visible = captions[i] != variant || GV().EsnekYapVarMi,
                           .Width = 90});
  for (const QString& row : Proje360ListeyeBol(';', table.fSutunDeger))
    if (!row.isEmpty()) box.ListSource.push_back(row.split('='));
  KavGridBoxGoster(box);
}

// Acts on the papers table of the account main screen, position 4 in both forms of AccountMain,
// and ignores clicks elsewhere. The first row whose first cell equals code is used, and the search
// ends there.
void Proje360DetayTikla(TFrm360Tip tip, bool detay, int index, const TGridData_Rec& table,
                        const QString& code) {
  if (tip != ftCari360 || detay || index != 4) return;
  for (const QString& row : Proje360ListeyeBol(';', table.fSutunDeger)) {
    const QStringList cells = row.split('=');
    if (cells.value(0) != code) continue;
    // value() gives an empty text when the row has fewer than six cells.
    const QString giver = cells.value(5);
    TXQuery query;
    // Number and giver together look the paper up in MCEK, and RecSQL's result picks between the
    // two links. The number is trimmed for the query but goes to the link as it came.
    const bool cheque = query.RecSQL(TXQuery::SQLWithNoLock(
        "SELECT SC_NO FROM MCEK WHERE SC_NO = " + SQLQuotedStr(code.trimmed()) +
        " AND SC_VERENK =" + SQLQuotedStr(giver) + " AND SC_SONDUR=" + SQLQuotedStr("P")));
    TKavFormlinkFactory::GetKavLink(cheque ? ActMcekDevir : ActMsenDevir, {code}).LinkExecute();
    return;
  }
}

// Accepts the data with or without its prefix. fromBase64 skips characters outside base64, so
// damaged text shows when the PNG is loaded, and that throws instead of returning an empty image.
QImage Proje360ResimCoz(const QString& base64) {
  QString text = base64;
  text.remove("data:image/png;base64,");
  QImage picture;
  if (!picture.loadFromData(QByteArray::fromBase64(text.toLatin1()), "PNG"))
    throw Exception("The chart's picture is not a PNG image");
  return picture;
}

// A cancelled dialog returns false before the picture is decoded; true means the file was written.
// Decoding comes before saving, so bad data throws without touching an existing file, and a failed
// write throws as well.
bool Proje360ResimKaydet(const QString& data_address) {
  QString base64 = data_address;
  base64.remove("data:image/png;base64,");
  TSaveDialog dialog({.title = GetMessageText(kSavePictureTitle),
                      .filter = "PNG Files (*.png)|*.png",
                      .default_extension = "png"});
  if (!dialog.Execute()) return false;
  const QImage picture = Proje360ResimCoz(base64);
  if (!picture.save(dialog.FileName(), "PNG")) throw Exception("Cannot write " + dialog.FileName());
  ShowMesaj(GetMessageText(kDone), mkError);
  return true;
}
