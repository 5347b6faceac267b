/*
 * Shows a document read-only in a modal window with its lines, totals, attachments and extra
 * descriptions. FatDetayGoster uses the engine left by SetDetailEngine or loads one itself,
 * EngineDocument describes it as a DetailDocument, and ShowDocumentDetail runs the window over
 * that. The description points into the engine and the window refers to the description, so
 * engine, description and window must be created in that order and the first two must last until
 * the window closes. Computing the totals again works on the engine's own header, so an engine
 * handed over may come back with changed totals.
 */
#include "trade/detail/detail_form.h"

#include <QScrollArea>
#include <QScrollBar>

#include <QScopeGuard>

#include "controls/attachments/attachment_panel.h"
#include "controls/dialogs/error_list.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/grids/string_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "core/support/name_scrambler.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "platform/base/date_time.h"
#include "platform/ui/popup_menu.h"
#include "stock/serials/serial_line.h"
#include "trade/documents/document_loading.h"
#include "trade/documents/stored_document_operations.h"
#include "trade/engine/document.h"
#include "trade/library/document_notices.h"
#include "trade/library/edocument_checks.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/document_predicates.h"
#include "trade/posting/line_balance.h"
#include "trade/totals/document_parameters.h"
#include "trade/totals/engine_totals.h"

namespace {

constexpr int kDocumentModule = 1;
constexpr int kCannotLoad = 2136;
constexpr int kLinesNotRead = 2137;
constexpr int kNoExemptionCode = 4514;
constexpr int kDiplomaticExemption = 4535;
constexpr int kExemptionCode = 4265;
// An exemption code to compare with what BelgeIstisnaKoduVer returns, unlike the message numbers
// above.
constexpr int kDiplomaticAccommodation = 351;

QString Text(int number) { return GetModulMessageText(number, kDocumentModule); }

// The engine that the caller has loaded; the window then loads nothing and frees nothing.
TGnlFat* detail_engine = nullptr;

// In characters: wide enough for an account's code and name, and for the notes that a document usually
// carries in its extra descriptions.
constexpr int kExtraDescriptionWidth = 40;

// The field is unbound, so it shows the text given here and has no data behind it that could be
// changed.
EditNode Shown(const QString& name, const QString& value) {
  return Edit(name).Unbound().ReadOnly().Value(value);
}

// Holds the document by reference and copies nothing from it, so the document has to outlive the
// window.
class TFatDetFrm : public TBasisKavForm {
 public:
  TFatDetFrm(const DetailDocument& document, bool print_box) : document_(document), print_box_(print_box) {}

  // The check box exists only once BuildScreen has run, hence the null test. It is hidden, not
  // left out, when printing is not offered.
  bool Print() const { return print_ && print_->Checked(); }

 private:
  void BuildScreen() override {
    setObjectName("FatDetFrm");
    SetCaption(GetMessageText(-97875));
    const TUstBilgiler& header = *document_.header;
    SetContent(Column{
        Tabs{
            Page(Text(1591) + " / " + Text(1602),
                 Row{Column{Row{HeaderGroup(header), ExtraGroup()}, LineGrid()}.Stretch(4),
                     Column{AttachmentPanel()}.Name("RightPnl").Stretch(1)})
                .Name("KalemTS"),
            Page(Text(9006), TotalsPage(header)).Name("ToplamTS"),
        }
            .Name("SayfaKontrol")
            .Stretch(),
        Row{Label(document_.fiscal_device_note).Name("lblOKC"),
            Label(document_.exemption_note).Name("lblIstisnaKod")},
        StatusBar(),
        Buttons{
            Check("Basim", -97652).Unbound().As(print_).Visible(print_box_),
            OkButton("OKBtn"),
            CancelButton("IptalBtn"),
        }
            .Name("AltGrp"),
    });
    // The grid and the attachment panel are created with the content above, which sets grid_ and
    // attachments_, so they can be filled only after SetContent.
    FillGrid();
    attachments_->SetCode(DetailAttachmentCode(document_));
  }

  Node AttachmentPanel() {
    return Attachments("KavImage1", DetailAttachmentType(document_.kind))
        .As(attachments_)
        .With([](TKavImage& panel) { panel.SetReadOnly(true); });
  }

  Node HeaderGroup(const TUstBilgiler& header) {
    const DetailTypeItems types{DetailTypeItems(document_)};
    return Group(
               Text(9005),
               Fields({
                   {Label(Text(1047)), Shown("Numara", header.FatIrs_No)},
                   {Label(Text(9009)), Shown("ResmiBelgeNumarasi", header.Gib_Fatirs_No)},
                   {Label(Text(503)),
                    Shown("Tarih", IsNoDate(header.Tarih) ? QString() : DateToStr(header.Tarih))},
                   {Label(Text(943)),
                    Shown("CariKod", header.Cari.Kod + " " + header.Cari.Isim).Width(kExtraDescriptionWidth)},
                   {Label(Text(530)),
                    Combo("Tipi").Unbound().ReadOnly().Items(types.items).Index(types.index)},
                   {Check("KDVDahil", Text(9001)).Unbound().ReadOnly().Checked(header.KDV_Dahilmi)},
                   {Label(Text(863)), Shown("OzelKod1", QString(header.Kod1))},
                   {Label(Text(864)), Shown("OzelKod2", QString(header.Kod2))},
                   {Label(Text(509)), Shown("Aciklama", header.Aciklama)},
                   {Label("Export Ref. No"), Shown("exportrefnumara", header.Exportrefno)},
                   {Label(Text(1999)), Shown("BaglantiNo", QString::number(header.BaglantiNo))},
                   {Label(Text(1907)), Shown("kosulkodu", header.KosulKodu)},
                   {Label(-97615), Shown("projekodu", header.Proje_Kodu).Visible(Session().Proje_Uygulamasi)},
                   {Label(Text(2682)).Name("edtTescari_L"),
                    Shown("edtTescari", DeliveryAccount(header)).Visible(DifferentDelivery())},
                   {Label(Text(9002)),
                    Shown("TalepEden", Requester(header)).Visible(document_.kind == afAlTalep)},
                   {Label(Text(519)),
                    Shown("testtar", DateText(header.Siparis_Test)).Visible(DeliveryDates())},
                   {Label(-97874), Shown("isttesttar", DateText(header.FiiliTarih)).Visible(DeliveryDates())},
               }))
        .Name("_FaturaSabitGrp");
  }

  static QString DateText(TDateTime date) { return IsNoDate(date) ? QString() : DateToStr(date); }

  bool DifferentDelivery() const { return document_.parameters->FARKLI_TESLIM_YERI == QLatin1Char('E'); }

  // Purchase orders and requests show their delivery dates when the parameters keep them per line.
  bool DeliveryDates() const {
    return (document_.kind == afASip || document_.kind == afAlTalep) &&
           document_.parameters->SIPHERTES == QLatin1Char('E');
  }

  QString DeliveryAccount(const TUstBilgiler& header) const {
    // HeaderGroup builds this field even when it is hidden, so the early return saves the lookup.
    // An account that is not found shows its code without a name.
    if (!DifferentDelivery()) return {};
    const TXQuery name("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", header.TesCari.Kod);
    return header.TesCari.Kod + " " + (name.Found() ? name.Field(0).AsString() : QString());
  }

  // The user who asked for a purchase request, or everyone.
  QString Requester(const TUstBilgiler& header) const {
    if (document_.kind != afAlTalep) return {};
    // The number -1 stands for everyone and has no row to look up, so it is answered before the
    // query.
    if (header.KullaniciNo == -1) return GetMessageText(-5699);
    const TXQuery user(
        "SELECT KULLANICI_ISIM, ISIM_SOYAD FROM KULLANP WHERE SUBE_KODU = #0 AND KULLANICI_NO = #1",
        GV().Kavrel_Sube(), header.KullaniciNo);
    if (!user.Found()) return {};
    const QString name = user.Field(0).AsString();
    // Names under numbers below -1 are shown as stored, the others go through UnscrambleText. The
    // second field is added as stored in both cases.
    return (header.KullaniciNo < -1 ? name : UnscrambleText(name)) + " " + user.Field(1).AsString();
  }

  // All sixteen fields are built whatever they hold; a single one with text other than blanks
  // makes the whole box visible, empty fields included.
  Node ExtraGroup() {
    std::vector<FieldEntry> fields;
    bool any = false;
    for (int n = 1; n <= 16; ++n) {
      // The two arrays count differently: the texts start at index 0 and the captions at 1, so
      // text n - 1 belongs to caption n.
      const QString text = document_.extra ? QString(document_.extra->Acik[n - 1]) : QString();
      any = any || !text.trimmed().isEmpty();
      const QString caption = document_.parameters->Ek_Aciklamalar[n];
      fields.push_back({Label(caption.isEmpty() ? GetMessageText(-97873).arg(n) : caption)
                            .Name(QString("Aciklama%1_L").arg(n)),
                        Shown(QString("aciklama%1").arg(n), text).Width(kExtraDescriptionWidth)});
    }
    QStringList waybills;
    document_.lines->NumaraListesi(waybills, true, nullptr);
    return Column{
        // The captions are the company's own and may be long: the box scrolls down, never across.
        Group("", Scroll(Fields(std::move(fields))).With([](QWidget& box) {
          auto& area = static_cast<QScrollArea&>(box);
          area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          // With no sideways scrolling the box must be as wide as its content, and the vertical
          // bar's width is added so that the bar does not cover the fields.
          area.setMinimumWidth(area.widget()->sizeHint().width() +
                               area.verticalScrollBar()->sizeHint().width());
        }))
            .Name("_FaturaEkGrp")
            .Visible(any),
        Group(
            -97872,
            ListBox("irsnolist").Unbound().Items(waybills).With([last = waybills.size() - 1](TListBox& box) {
              // Selects the last waybill: with three in the list the index is 2. An empty list
              // gives -1, which selects nothing.
              box.SetItemIndex(last);
            }))
            .Name("GroupBox2"),
    };
  }

  Node LineGrid() {
    // Hidden columns are added as well, so a column's position equals its DetailColumn value
    // whatever is shown. Leaving one out would shift all those after it.
    const std::vector<bool> shown = VisibleDetailColumns(document_);
    GridColumns columns;
    for (int column = 0; column < kDetailColumnCount; ++column) {
      const DetailColumnInfo& info = DetailColumnOf(static_cast<DetailColumn>(column));
      columns.push_back({.Title = ColumnTitle(GetModulMessageText(info.title, info.module)),
                         .ColVisible = shown[column],
                         .Alignment = info.right ? Qt::AlignRight : Qt::Alignment(),
                         .Name = info.name});
    }
    return StringGrid(std::move(columns))
        .Name("KalemListesi")
        .As(grid_)
        .Stretch()
        .With([this](TStrGrid& grid) {
          QAction* serials = grid.PopupMenu().Add("SeriBilgileri1", Text(9007), [this] { ShowSerials(); });
          // The entry is hidden when serial tracking is off for the installation; whether the
          // single line tracks serials is tested in ShowSerials.
          serials->setVisible(GV().Seri_Takibi);
        });
  }

  Node TotalsPage(const TUstBilgiler& header) {
    // Amounts, rates and currency totals each have their own number of decimals, so a new field
    // has to pick the index that fits its value.
    const int amount = document_.decimals[kdstTutar];
    const auto money = [&](const QString& name, double value) {
      return Shown(name, DetailNumber(amount, value));
    };
    std::vector<FieldEntry> discounts = {
        {Label(-97871), money("Bruttoplam", header.BrutTutar)},
        {Label(-97716), money("malfisk", header.MFaz_IskT)},
        {Label(-97870), money("SatIsk", header.Sat_IskT)},
    };
    // Each general discount shows its amount and its rate side by side. The names count from 1 and
    // the array from 0, so GenIsk1 reads Gen_Isk[0].
    for (int n = 1; n <= 3; ++n)
      discounts.push_back({Label(GetMessageText(-97869).arg(n)),
                           Row{money(QString("GenIsk%1__1").arg(n), header.Gen_Isk[n - 1].T),
                               Shown(QString("GenIsk%1__2").arg(n),
                                     DetailNumber(document_.decimals[kdstOran], header.Gen_Isk[n - 1].O))}});
    discounts.push_back({Label(Text(1642)), money("altm1", header.Fat_AltM[0])});
    discounts.push_back({Label(Text(1643)), money("altm2", header.Fat_AltM[1])});
    discounts.push_back({Label(Text(1644)), money("edtAltM3", header.Fat_AltM[2])});
    discounts.push_back({Label(-97868), money("OTV", header.OTV)});
    discounts.push_back({Label(-95203), money("Yuvarlama", header.Yuvarlama)});

    std::vector<FieldEntry> taxes;
    for (int n = 1; n <= 5; ++n)
      taxes.push_back({Label(Text(9008).arg(n)),
                       Row{Shown(QString("KdvOran%1").arg(n),
                                 DetailNumber(document_.decimals[kdstOran], header.KDVDetay[n - 1].Oran)),
                           money(QString("kdv%1").arg(n), header.KDVDetay[n - 1].Deger)}});
    taxes.push_back({Label(Text(9003)), money("toplamkdv", header.KDV)});
    // The row is left out altogether when there is no subtotal, unlike a subtotal of 0, which is
    // shown. The gross currency total below follows the same rule.
    if (document_.subtotal) taxes.push_back({Label(Text(9004)), money("AraToplam2", *document_.subtotal)});
    taxes.push_back({Label(Text(824)), money("geneltoplam", header.GenelToplam)});
    taxes.push_back(
        {Label(-97867), Shown("GDovTop", DetailNumber(document_.decimals[kdstDovTutar], header.DovizTut))});
    if (document_.gross_currency)
      taxes.push_back({Label(-97866), Shown("BDovTop", DetailNumber(document_.decimals[kdstDovTutar],
                                                                    *document_.gross_currency))});

    return Row{
        Column{
            Group(-97865, Column{Label(Text(1638)).Name("YuzdePanel1"), Fields(std::move(discounts))})
                .Name("Toplamlar1Grp"),
            Group("", Fields({{Label(Text(892)), Shown("Vadegun", QString::number(header.OdemeGunu))},
                              {Label(Text(926)), Shown("VadeTarih", IsNoDate(header.OdemeTarihi)
                                                                        ? QString()
                                                                        : DateToStr(header.OdemeTarihi))}}))
                .Name("GroupBox1")},
        Group(-97864, Column{Label(Text(1278)).Name("YuzdeKDVPanel2"), Fields(std::move(taxes))})
            .Name("Toplamlar2Grp"),
    };
  }

  Node StatusBar() {
    const DetailTotals totals = DetailStatus(document_, GV().Ent_F.hangi_miktar);
    return Row{
        Label(Text(997)),  Label(totals.quantity).Name("sbAltBilgi1"),
        Label(Text(1628)), Label(totals.lines).Name("sbAltBilgi3"),
        Label(Text(824)),  Label(totals.grand).Name("sbAltBilgi5"),
    }
        .Name("sbAltBilgi");
  }

  // The serial numbers of the line under the cursor, when its stock tracks them.
  void ShowSerials() {
    // The focused record is used as an index into the line list, which holds because FillGrid adds
    // the rows in list order. The range check covers an empty grid and no focus.
    const int record = grid_->FocusedRecord();
    const auto& lines = document_.lines->KlmList();
    if (record < 0 || record >= static_cast<int>(lines.size())) return;
    const TGnlKalem& line = *lines[record];
    if (line.SeriTakibi != QLatin1Char('E')) return;
    SerialList serials;
    // Lists passed in by the caller are keyed by the line's Sira, stored ones by its IncKeyNo. The
    // default iterator is never compared, because the next condition tests the pointer first.
    const auto held = document_.serials ? document_.serials->find(QString::number(line.Sira))
                                        : DetailSerialLists::const_iterator();
    // An entry that exists counts even if its list is empty; the stored serials are read only when
    // the line has no entry.
    if (document_.serials && held != document_.serials->end())
      serials = held->second;
    else
      SeriListesiYukle(serials, line.IncKeyNo);
    SeriGirisFormuAc({.stock = line.STra_KOD,
                      .variant = line.Yapkod,
                      .quantity = TGnlKalemler::GCMFMik(line),
                      .direction = line.STra_GC,
                      .date = line.STra_TAR,
                      .key = line.IncKeyNo,
                      .warehouse = line.DEPO_KODU,
                      .view_only = true},
                     serials);
  }

  void FillGrid() {
    // The fixed column numbers the lines.
    for (const auto& line : document_.lines->KlmList()) {
      const int row = grid_->AddLine(DetailCells(document_, *line));
      grid_->SetKavCells(0, row, QString::number(row));
    }
  }

  // Shares its name with the free function that lists the items, hence the leading :: in the
  // constructor: without it the call would mean this struct.
  struct DetailTypeItems {
    explicit DetailTypeItems(const DetailDocument& document)
        : items(::DetailTypeItems(document)), index(DetailTypeIndex(document)) {}
    QStringList items;
    int index;
  };

  const DetailDocument& document_;
  bool print_box_;
  TStrGrid* grid_ = nullptr;
  TKavCheckBox* print_ = nullptr;
  TKavImage* attachments_ = nullptr;
};

// Copies no header, parameters or lines but points at the engine's own, so later changes to the
// engine show through. EngineDocument sets the computed members and FatDetayGoster the serials.
DetailDocument DocumentOf(TGnlFat& engine) {
  return {.kind = engine.AltFat(),
          .header = &engine.Ust,
          .extra = &engine.Ek,
          .parameters = &engine.Prm,
          .lines = &engine.Kalemler(),
          .decimals = engine.KDSVal};
}

}  // namespace

// A null letter wins over everything and gives afSFat, even with mode 0. Next, modes 0 to 3 win
// over the letter: 8 with mode 3 is afDepo, and with mode -1 it is afLokalDepo. A letter that is
// not in the table also ends as afSFat.
TAltFat DetailKind(QChar kind_letter, int mode) {
  if (kind_letter.isNull()) return afSFat;
  switch (mode) {
    case 0:
      return afAmbarG;
    case 1:
      return afAmbarC;
    case 2:
      return afLokalDepo;
    case 3:
      return afDepo;
    default:
      break;
  }
  static const std::pair<char, TAltFat> kLetters[] = {
      {'1', afSFat},     {'2', afAFat},      {'3', afSIrs},      {'4', afAIrs},    {'6', afSSip},
      {'7', afASip},     {'8', afLokalDepo}, {'9', afAmbarG},    {'C', afAlTalep}, {'D', afAlTeklif},
      {'G', afSatTalep}, {'H', afSatTeklif}, {'P', afSProforma},
  };
  for (const auto& [letter, kind] : kLetters)
    if (kind_letter == QLatin1Char(letter)) return kind;
  return afSFat;
}

// Stores the bare pointer, so the engine must stay alive until the next FatDetayGoster, which uses
// it and forgets it. Null withdraws it.
void SetDetailEngine(TGnlFat* engine) { detail_engine = engine; }

// True means closed with OK, whether or not anything was printed. The print callback is called
// without a test, so a document shown with the print box must have it set.
bool ShowDocumentDetail(const DetailDocument& document, bool print_box) {
  TFatDetFrm form(document, print_box);
  if (form.ShowModal() != mrOk) return false;
  if (form.Print()) document.print();
  return true;
}

namespace {

// The exemption note under the grid.
QString ExemptionNote(TGnlFat& engine) {
  // The first case that fits decides. Code 351 gives the diplomatic text, another positive code
  // its number after the caption, and no code the notice that one is missing, unless the second
  // extra cost is a negative withholding, which silences it.
  if (!IstisnaGosterilir(engine)) return {};
  const int code = BelgeIstisnaKoduVer(engine);
  if (code == kDiplomaticAccommodation) return Text(kDiplomaticExemption);
  if (code > 0) return Text(kExemptionCode) + " " + QString::number(code);
  const bool withholding_cost = engine.Prm.FAT_ALTM2_TANIM == "TEVKİFAT" && engine.Ust.Fat_AltM[1] < 0;
  return withholding_cost ? QString() : Text(kNoExemptionCode);
}

// The engine's document as the window shows it. Its totals are computed again; when the VAT that comes out
// differs from the stored one, the stored totals are shown.
DetailDocument EngineDocument(TGnlFat& engine) {
  // The discounts are cleared before the header is copied, so they stay zero whichever totals are
  // shown in the end.
  if (engine.Ust.FtIrSip == afAFat && engine.Ust.Tipi == ftIhracat)
    for (auto& discount : engine.Ust.Gen_Isk) discount = {};
  const TUstBilgiler stored = engine.Ust;
  ToplamOlustur(engine, false, false);
  const int places = engine.KDSVal[kdstTutar];
  // Both figures are rounded to the amount decimals first. At two places 18.004 against 18.00 is
  // equal and the new totals stay; 18.01 against 18.00 brings the whole stored header back, not
  // just the VAT.
  if (RoundDecimal(places, engine.Ust.KDV) != RoundDecimal(places, stored.KDV)) engine.Ust = stored;

  DetailDocument document = DocumentOf(engine);
  // Captures the engine by reference, as the print callback does, so neither may be called after
  // the engine is gone.
  document.balance = [&engine](const TGnlKalem& line) {
    return KalemBakiye(engine.Ust, engine.Prm, false, line.STra_KOD, engine.SubeKodu(), line.DEPO_KODU,
                       line.Yapkod, false, false);
  };
  // This and the figures below are worked out after the choice between new and stored totals, so
  // they belong to the header that is shown.
  document.gross_currency = BrutDovTopBul(engine);
  // A positive value in any extra cost counts, but the second one counts when negative too: 0, -5,
  // 0 gives true and -5, 0, 0 gives false.
  const bool costs = std::ranges::any_of(engine.Ust.Fat_AltM, [](double cost) { return cost > 0; }) ||
                     engine.Ust.Fat_AltM[1] != 0;
  document.subtotal = engine.IskDusulmusTop(costs, true);
  document.fiscal_device_note = DetailFiscalDeviceNote(engine.Ust, engine.Prm, engine.Ek);
  document.exemption_note = ExemptionNote(engine);
  document.print = [&engine] { FaturaYazdir(engine, {}, -1, -1); };
  return document;
}

}  // namespace

bool FatDetayGoster(QChar kind_letter, const QString& number, const QString& account, int branch, int mode,
                    bool print_box, const DetailSerialLists* serials) {
  // The engine handed over serves one window only.
  const auto release = qScopeGuard([] { detail_engine = nullptr; });
  // With an engine handed over, the kind, number, account, branch and mode are ignored; only the
  // print box and the serials are used.
  if (detail_engine) {
    DetailDocument document = EngineDocument(*detail_engine);
    document.serials = serials;
    return ShowDocumentDetail(document, print_box);
  }
  const TAltFat kind = DetailKind(kind_letter, mode);
  // Declared before the engine, which keeps a pointer to it, so it is destroyed after the engine.
  THataForm errors;
  TGnlFat engine(&errors, ParametersFor(kind), kind, false, nullptr, branch);
  // Without a kind letter, or with mode -1, the mark of a transfer's second row is not looked at.
  const bool backup_check = !kind_letter.isNull() && kind_letter != QLatin1Char(' ') && mode != -1;
  if (!BulVeGetir(engine, kind, number, account, {.Yedekkontrol = backup_check, .Ekr = true})) {
    errors.Ekle(htAciklama, Text(kCannotLoad));
    errors.Kontrol();
    return false;
  }
  engine.Flagler.Include(fgForReportUse).Include(fgKalemDetay);
  // Lines that cannot be read are reported but do not end the call: the window still opens with
  // the header, whereas a document that is not found ends it above.
  if (!engine.KalemleriGetir(false)) errors.Ekle(htAciklama, Text(kLinesNotRead));
  engine.Kalemler().KalemBackUp();
  errors.Kontrol();
  DetailDocument document = EngineDocument(engine);
  document.serials = serials;
  return ShowDocumentDetail(document, print_box);
}
