/*
 * Runs the screen that keeps the label designs of one kind, with a header page over BARKODMAS and
 * a field page over BARKODBIL. Leaving the code finds the stored design or starts a new record;
 * the field page opens only once that code is in the table, and its rows are then loaded by it.
 * Record changes call HeaderShown and FieldShown, which fill the unbound controls, and the
 * BeforePost handlers write those back. The template is plain in the memo and encoded in the
 * record; showing_ and LastDizayn govern when it is decoded.
 */
#include "stock/labels/label_design_form.h"

#include <QFile>
#include <QFileDialog>

#include "controls/edits/combo_box.h"
#include "controls/edits/memo.h"
#include "controls/edits/radio_group.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "core/support/cipher.h"
#include "platform/ui/focus.h"
#include "stock/labels/label_lists.h"

namespace {

namespace msg {
constexpr int kCaption = -94042;
constexpr int kGeneralPage = -94043;
constexpr int kFieldsPage = -94044;
constexpr int kDesignCode = 1318;
constexpr int kDesignName = 1304;
constexpr int kDesignLookup = 1292;
constexpr int kPrinter = -94045;
constexpr int kPort = -94046;
constexpr int kWidth = -94047;
constexpr int kHeight = -94048;
constexpr int kCount = -94049;
constexpr int kRowGap = -94050;
constexpr int kColumnGap = -94051;
constexpr int kPartGap = -94052;
constexpr int kPartHeight = -94053;
constexpr int kRibbon = -94054;
constexpr int kYes = 644;
constexpr int kNo = 645;
constexpr int kTemplate = -94055;
constexpr int kLoadFile = -94056;
constexpr int kFieldKind = -94057;
constexpr int kBarcode = -94058;
constexpr int kContent = -94059;
constexpr int kSymbology = -94060;
constexpr int kCheckDigit = -94061;
constexpr int kLeft = -94062;
constexpr int kTop = -94063;
constexpr int kAngle = -94064;
constexpr int kSize = 2277;
constexpr int kCharWidth = 2278;
constexpr int kFont = -94065;
constexpr int kText = -94066;
constexpr int kDecimals = -94067;
constexpr int kOtherPrice = 2279;
constexpr int kOtherPriceNew = 2040;
constexpr int kOtherPriceOld = 2039;
constexpr int kRounding = 2280;
constexpr int kOrder = 963;
constexpr int kLength = 1933;
constexpr int kCatalogueField = -94068;
constexpr int kCatalogue = 1930;
constexpr int kFieldNumber = 1931;
constexpr int kGroupNumber = 1932;
constexpr int kType = 1857;
constexpr int kDescription = 592;
}  // namespace msg

constexpr int kCatalogueStart = 1000;  // a content of the print-design field catalogue

// Callers write no return after this, so they rely on Abort to leave the running handler: CodeLeft
// would otherwise go on to search for an empty code.
void Refuse(QWidget* control) {
  SetFocus(control);
  Abort();
}

// The value of each choice is its place in the list as text, because the columns store positions.
// Three texts get the values "0", "1" and "2", so reordering a list changes what stored designs
// mean.
std::vector<Choice> Positions(const QStringList& texts) {
  std::vector<Choice> choices;
  for (int position = 0; position < texts.size(); ++position)
    choices.emplace_back(Caption(texts[position]), QString::number(position));
  return choices;
}

}  // namespace

// The content types are loaded for stock alone, as ContentRules returns early for the other kinds.
// CariStTipVar is settled here, before BuildScreen and DoShow ask KindCondition; when it is false,
// designs are neither filtered by kind nor given one when saved.
Tbarkoddiz::Tbarkoddiz(const FormOrigin& origin, TCariStok kind) : TFormChild(origin), FStokCari(kind) {
  if (kind == ftStok) AlanIcerikTip = StockContentTypes();
  // The commercial family keeps the kinds apart only once the table holds designs.
  CariStTipVar = Session().KavrelPrg != npDazid || QueryExists("SELECT * FROM BARKODMAS");
}

// The queries get their tables and handlers before the controls are bound to them. A handler may
// therefore meet controls that are still null, which is why FieldShown and FieldKindRules test for
// that.
void Tbarkoddiz::BuildScreen() {
  SetCaption(GetMessageText(msg::kCaption));
  SetUpQueries();
  SetContent(Column{
      Tabs{
          Page(msg::kGeneralPage, HeaderPage()).Name("tsGenel"),
          Page(msg::kFieldsPage, FieldsPage()).Name("tsSaha"),
      }
          .Name("PageControl1")
          .As(pages_)
          .OnChanging([this] { return MayLeaveHeader(); })
          .OnChange([this] { PageChanged(); }),
      Label("").Name("StatusBar1").As(status_),
  });
}

Node Tbarkoddiz::HeaderPage() {
  const LookupRequest designs{"BARKODMAS",
                              {{"DIZAYN_KODU", msg::kDesignCode}, {"DIZAYN_ADI", msg::kDesignName}},
                              msg::kDesignLookup,
                              KindCondition()};
  // The edit is held by reference to its member pointer, which is still null while the page is
  // being described and is filled by As. The pointer is read only when the check runs.
  const auto at_least = [](TCustomEdit*& edit, double lowest) {
    return [&edit, lowest] {
      if (edit->AsFloat() < lowest) Refuse(edit);
    };
  };
  // A part field that does not apply sends the focus to the row gap; Tab from the field before it goes on
  // past the part fields instead, so that Tab is not held in a round of the gap fields.
  const auto skip = [this] {
    // The exchange clears the flag as it is read, so it steers one skip only. A later entry into a
    // part field by another way goes back to the row gap.
    SetFocus(std::exchange(tabbing_on_, false) ? static_cast<QWidget*>(ribbon_) : row_gap_);
  };
  return Column{
      Fields(Qu_Barkodmas,
             {
                 {Label(msg::kDesignCode), Edit("DIZAYN_KODU")
                                               .Name("DizaynKodu")
                                               .As(code_)
                                               .Lookup(designs, [this](auto&) { CodeLeft(); })
                                               .OnExit([this] { CodeLeft(); })},
                 {Label(msg::kDesignName), Edit("DIZAYN_ADI").Name("DizaynAdi").Width(40)},
                 {Label(msg::kPrinter),
                  Combo("PRINTER_TIPI", Positions(PrinterNames())).Name("yazici").As(printer_)},
                 {Label(msg::kPort), Combo("PORT", Positions(PortNames())).Name("port").As(port_)},
                 {Label(msg::kWidth), Number("ETIKET_EN", kdstMiktar).Name("EtiketEn")},
                 {Label(msg::kHeight), Number("ETIKET_BOY", kdstMiktar).Name("EtiketBoy")},
                 {Label(msg::kCount),
                  Integer("ETIKET_SAYISI").Name("EtiketSayisi").As(count_).OnExit(at_least(count_, 1))},
                 {Label(msg::kRowGap), Number("SATIR_BOSLUK", kdstMiktar).Name("SatirBosluk").As(row_gap_)},
                 {Label(msg::kColumnGap),
                  Number("SUTUN_BOSLUK", kdstMiktar).Name("SutunBosluk").As(column_gap_).OnExit([this] {
                    // The flag is set only when the focus goes straight from here to the part gap.
                    // If that field does not apply, its OnEnter then moves on to the ribbon and
                    // not back to the row gap just passed.
                    tabbing_on_ = FocusDestination(this) == part_gap_;
                  })},
                 {Label(msg::kPartGap), Number("PARCA_ET_BOS", kdstMiktar)
                                            .Name("ParcaEtBos")
                                            .As(part_gap_)
                                            .OnEnter([this, skip] {
                                              // The part gap applies only with more than one label
                                              // across. With a count of 1 it is set to 0 and left
                                              // again at once; with 2 the user stays in it.
                                              if (Qu_Barkodmas["ETIKET_SAYISI"].AsInteger() > 1) return;
                                              Qu_Barkodmas["PARCA_ET_BOS"] = 0;
                                              skip();
                                            })
                                            .OnExit([this, at_least] {
                                              // The range check comes first: a negative gap keeps
                                              // the focus here, and the flag is then not set for a
                                              // move that does not take place.
                                              at_least(part_gap_, 0)();
                                              tabbing_on_ = FocusDestination(this) == part_height_;
                                            })},
                 {Label(msg::kPartHeight), Number("PARCA_ET_BOY", kdstMiktar)
                                               .Name("ParcaEtBoy")
                                               .As(part_height_)
                                               .OnEnter([this, skip] {
                                                 // The height applies from a part gap of 1 up. A gap
                                                 // of 0.5 sets the height to 0 and skips the field,
                                                 // so a height left from a larger gap is not kept.
                                                 if (Qu_Barkodmas["PARCA_ET_BOS"].AsFloat() >= 1) return;
                                                 Qu_Barkodmas["PARCA_ET_BOY"] = 0;
                                                 skip();
                                               })
                                               .OnExit(at_least(part_height_, 0))},
                 {Label(msg::kRibbon),
                  Radio("RIBBON", {{msg::kYes, "E"}, {msg::kNo, "H"}}).Columns(2).Name("Ribbon").As(ribbon_)},
                 {Label(msg::kTemplate), Memo("OUTPUT")
                                             .Unbound()
                                             .Lines(6)
                                             .As(output_)
                                             .OnChange([this] { TemplateEdited(); })
                                             .Beside(Button("btnDosya", msg::kLoadFile, kbtnOpenFile)
                                                         .Enabled(IsVersionAtLeast(3, 0, 4))
                                                         .OnClick([this] { LoadTemplate(); }))},
             })
          .Columns(2),
      ShadowEdit("golge1").OnEnter([this] {
        // Entering this edit after the last field saves the header. The focus moves to the code
        // before the post, so when BeforeHeaderPost refuses the record the user already stands in
        // the code.
        SetFocus(code_);
        Qu_Barkodmas.Post();
      }),
      Spacer(),
  };
}

Node Tbarkoddiz::FieldsPage() {
  const bool stock = FStokCari == ftStok;
  // Clicks on the kind or the barcode box pass true, so a stored field being edited takes new
  // starting values. The calls made when a record is shown pass nothing and leave stored values
  // alone.
  const auto kind_changed = [this] { FieldKindRules(true); };
  return Column{
      Fields(
          Qu_Barkodbil,
          {
              {Radio("TEXT_PROG",
                     {{FieldKindCaption(FStokCari, 0), "0"}, {FieldKindCaption(FStokCari, 1), "1"}})
                   .Columns(2)
                   .Name("ALAN_TIP")
                   .As(kind_)
                   .OnClick(kind_changed)},
              {Check("BARKOD", msg::kBarcode).Name("BarkodMu").As(barcode_).OnClick(kind_changed)},
              {Label(msg::kContent),
               Combo("cbIcerik", Positions(ContentNames(FStokCari))).Unbound().As(content_).OnChange([this] {
                 // This combo and the catalogue number share BASILACAK_ALAN, so the combo is
                 // unbound and writes its position itself. An index of -1 is not written: the
                 // combo is empty while a catalogue number such as 1005 is stored, and that number
                 // must stay.
                 if (Qu_Barkodbil.State() != dsInactive && content_->ItemIndex() >= 0)
                   Qu_Barkodbil["BASILACAK_ALAN"] = content_->ItemIndex();
                 ContentRules();
               })},
              {Label(msg::kCatalogueField).Visible(FStokCari != ftDemirbas),
               Integer("BASILACAK_ALAN")
                   .Name("DizaynAlanNo")
                   .As(catalogue_)
                   .Visible(FStokCari != ftDemirbas)
                   .Beside(ToolButton("DizaynAlanRhb", "", kbtnRehber)
                               .Visible(FStokCari != ftDemirbas)
                               .OnClick([this] { ChooseCatalogueField(); }))},
              {Label(msg::kSymbology),
               Combo("BARKOD_TIP", Positions(SymbologyNames())).Name("BarkodTip").As(symbology_)},
              {Check("CHECK_DIGIT", msg::kCheckDigit).Name("CheckDigit").As(check_digit_)},
              {Label(msg::kLeft), Number("X_KOORDINAT", kdstMiktar).Name("XKoordinat")},
              {Label(msg::kTop), Number("Y_KOORDINAT", kdstMiktar).Name("YKoordinat")},
              {Label(msg::kAngle), Combo("ROTASYON", Positions(AngleNames())).Name("Rotasyon").As(angle_)},
              {Label(msg::kSize), Integer("BUYUKLUK").Name("Buyukluk")},
              {Label(msg::kCharWidth), Integer("GENISLIK").Name("Genislik")},
              {Label(msg::kFont), Edit("FONT").Name("Font").Width(4)},
              {Label(msg::kText), Edit("TEXT").Name("Text").As(text_).Width(40)},
              {Label(msg::kDecimals), Integer("ONDALIK").Name("Ondalik").As(decimals_)},
              {Check("YENITL", Session().YTLSirket() ? msg::kOtherPriceNew : msg::kOtherPriceOld)
                   .Name("DigerFiyat")
                   .As(other_price_)
                   .Visible(stock)
                   .OnClick([this] { rounding_->setEnabled(other_price_->Checked()); })},
              {Label(msg::kRounding).Visible(stock), Combo("FIYATYUVTIPI", Positions(RoundingNames()))
                                                         .Name("FiyatYuvTipi")
                                                         .As(rounding_)
                                                         .Visible(stock)},
              {Label(msg::kOrder), Integer("SIRA_NO").Name("SiraNo")},
              {Label(msg::kLength), Integer("UZUNLUK").Name("Uzunluk")},
          })
          .Columns(2),
      ShadowEdit("golge2").OnEnter([this] {
        // As on the header page, entering this edit saves the record, here the field, and puts the
        // focus back on the first control for the next one.
        SetFocus(kind_);
        Qu_Barkodbil.Post();
      }),
      Grid(Qu_Barkodbil, {{"TEXT_PROG", msg::kFieldKind},
                          {"BARKOD", msg::kBarcode},
                          {"BASILACAK_ALAN", msg::kContent},
                          {"BARKOD_TIP", msg::kSymbology},
                          {"CHECK_DIGIT", msg::kCheckDigit},
                          {"X_KOORDINAT", msg::kLeft},
                          {"Y_KOORDINAT", msg::kTop},
                          {"ROTASYON", msg::kAngle},
                          {"BUYUKLUK", msg::kSize},
                          {"GENISLIK", msg::kCharWidth},
                          {"FONT", msg::kFont},
                          {"TEXT", msg::kText},
                          {"ONDALIK", msg::kDecimals},
                          {"YENITL", msg::kOtherPrice},
                          {"FIYATYUVTIPI", msg::kRounding},
                          {"SIRA_NO", msg::kOrder},
                          {"UZUNLUK", msg::kLength}})
          .Name("grdSaha")
          .Bind([this](TKavrelGrid2& grid) {
            // Shows captions in place of the stored positions. The columns are known by their
            // place in the grid's list above, 0 for the kind, 2 for the content, 3 for the
            // symbology and 7 for the angle, so moving a column there means changing the numbers
            // here. Text that is no number, and positions outside a list such as a catalogue field
            // 1005 or a symbology of -1, are shown as stored.
            grid.SetOnGetDisplayText([this](int, int column, QString& text) {
              bool number = false;
              const int position = text.toInt(&number);
              if (!number) return;
              const QStringList* list = nullptr;
              // These two lists are the same for each kind of design and are built once. The
              // contents depend on FStokCari, so they must not be static: a form of another kind
              // would show the first form's names.
              static const QStringList symbologies = SymbologyNames(), angles = AngleNames();
              const QStringList contents = ContentNames(FStokCari);
              if (column == 2) list = &contents;
              if (column == 3) list = &symbologies;
              if (column == 7) list = &angles;
              if (column == 0 && (position == 0 || position == 1))
                text = FieldKindCaption(FStokCari, position);
              if (list && position >= 0 && position < list->size()) text = list->at(position);
            });
          })
          .Stretch(),
  };
}

// The text serves both as the lookup's restriction and after WHERE in DoShow, and it brings its
// own spaces. Stock designs are the rows whose CARISTOKTIP is NULL, which fits BeforeHeaderPost
// writing no kind for them. An empty result means no filter.
QString Tbarkoddiz::KindCondition() const {
  if (!CariStTipVar) return {};
  switch (FStokCari) {
    case ftCari:
      return " CARISTOKTIP='C' ";
    case ftDemirbas:
      return " CARISTOKTIP='D' ";
    default:
      return " CARISTOKTIP IS NULL ";
  }
}

void Tbarkoddiz::SetUpQueries() {
  Qu_Barkodmas.setObjectName("Qu_Barkodmas");
  Qu_Barkodmas.SetTable("BARKODMAS", {"DIZAYN_KODU"});
  Qu_Barkodmas.AfterOpenOpr = aoFirst;
  Qu_Barkodmas.AfterInsertOpr = aiInsert;
  Qu_Barkodmas.AfterDeleteOpr = adInsert;
  Qu_Barkodmas.AfterUpdateOpr = auFirst;
  Qu_Barkodmas.BeforePost = [this] { BeforeHeaderPost(); };
  // Clearing the code after a save leaves the screen ready for the next design to be typed.
  Qu_Barkodmas.AfterPost = [this] {
    code_->SetText({});
    SetFocus(code_);
  };
  // A null field means that the record as a whole changed, by a move or a reload, and not one
  // column. Only then is the template shown anew, so an edit of a single column does not touch the
  // memo.
  Qu_Barkodmas.Source().OnDataChange = [this](TField* field) {
    if (!field) HeaderShown();
  };
  Qu_Barkodbil.setObjectName("Qu_Barkodbil");
  Qu_Barkodbil.SetTable("BARKODBIL", {"INCKEYNO"});
  // The condition is never true, so the query starts with the table's columns and no rows.
  // PageChanged replaces it with the rows of the chosen design.
  Qu_Barkodbil.SetSQL("SELECT * FROM BARKODBIL WHERE 1 = 2");
  Qu_Barkodbil.AfterOpenOpr = aoFirst;
  Qu_Barkodbil.AfterInsertOpr = aiInsert;
  Qu_Barkodbil.AfterDeleteOpr = adFirst;
  Qu_Barkodbil.AfterUpdateOpr = auNext;
  // A new field is tied to its design by the header's code, which PageChanged later selects by.
  // The kind is set before FieldKindRules runs, because the rules read it from the radio group
  // bound to TEXT_PROG.
  Qu_Barkodbil.AfterInsert = [this] {
    Qu_Barkodbil["DIZAYN_KODU"] = Qu_Barkodmas["DIZAYN_KODU"].AsString();
    Qu_Barkodbil["FIYATYUVTIPI"] = 0;
    Qu_Barkodbil["CHECK_DIGIT"] = "E";
    Qu_Barkodbil["TEXT_PROG"] = "0";
    FieldKindRules();
  };
  Qu_Barkodbil.BeforePost = [this] { BeforeFieldPost(); };
  Qu_Barkodbil.Source().OnDataChange = [this](TField* field) {
    if (!field) FieldShown();
  };
}

// The filter is built on showing, and WHERE is added only when there is a condition, since a bare
// WHERE would be invalid SQL.
void Tbarkoddiz::DoShow() {
  TFormChild::DoShow();
  pages_->SetActivePageIndex(0);
  const QString condition = KindCondition();
  Qu_Barkodmas.SetSQL("SELECT * FROM BARKODMAS" + (condition.isEmpty() ? QString() : " WHERE" + condition));
  Qu_Barkodmas.Open();
  SetFocus(code_);
}

// Coming back to the form hands it the query of the page in view, the same choice that PageChanged
// makes when the page is switched.
void Tbarkoddiz::Activate() {
  TFormChild::Activate();
  UseRecords(pages_->ActivePageIndex() == 1 ? Qu_Barkodbil : Qu_Barkodmas);
}

// An empty code is refused. A code found by FindKey makes that design current, and an unknown one
// starts a new record, so typing a code is how a design is both opened and created.
void Tbarkoddiz::CodeLeft() {
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) Refuse(code_);
  if (KeepsTypedRecord(*code_, Qu_Barkodmas)) return;
  if (Qu_Barkodmas.State() == dsInsert && Qu_Barkodmas["DIZAYN_KODU"].OldValue().isNull() &&
      Qu_Barkodmas.FindKey({code}))
    return;
  if (Qu_Barkodmas.FindKey({code})) return;
  // The code is written after Insert, as it belongs to the new record. The other values make a
  // design with the first printer, the first port, a ribbon and one label across.
  Qu_Barkodmas.Insert();
  Qu_Barkodmas["DIZAYN_KODU"] = code;
  Qu_Barkodmas["DIZAYN_ADI"] = QString();
  Qu_Barkodmas["RIBBON"] = "E";
  Qu_Barkodmas["PRINTER_TIPI"] = "0";
  Qu_Barkodmas["PORT"] = 0;
  Qu_Barkodmas["ETIKET_SAYISI"] = 1;
}

// The table keeps the template encoded; the screen shows it plain, decoded once for each design shown.
void Tbarkoddiz::HeaderShown() {
  const QString code = Qu_Barkodmas["DIZAYN_KODU"].AsString();
  // The same design shown again is not decoded again, so template text being typed is not replaced
  // by the stored one. A record being inserted goes on, as it has to start with an empty memo.
  if (code == LastDizayn && Qu_Barkodmas.State() != dsInsert) return;
  // Filling the memo fires its OnChange. While this is true TemplateEdited ignores it, so that
  // merely looking at a design does not write to its record.
  showing_ = true;
  try {
    const QString stored = Qu_Barkodmas.State() == dsInsert ? QString() : Qu_Barkodmas["OUTPUT"].AsString();
    output_->SetText(stored.isEmpty() ? QString() : QString::fromUtf8(DecodeString(stored)));
    // An inserted record leaves no name behind, so the design is decoded from the table when it is
    // next shown after saving.
    LastDizayn = Qu_Barkodmas.State() == dsInsert ? QString() : code;
  } catch (const std::exception&) {
    LastDizayn.clear();
  }
  showing_ = false;
}

// Each change made by the user goes to the record at once in encoded form, so the record knows
// that it was edited even when only the template changed. Before DoShow opens the query there is
// no record to write to.
void Tbarkoddiz::TemplateEdited() {
  if (showing_ || !Qu_Barkodmas.Active()) return;
  const QString plain = output_->Text();
  Qu_Barkodmas["OUTPUT"] = plain.isEmpty() ? QString() : EncodeString(plain.toUtf8());
}

void Tbarkoddiz::BeforeHeaderPost() {
  if (code_->Text().trimmed().isEmpty()) Refuse(code_);
  // A combo without a choice has index -1, which is stored as 0, the first position. The port
  // below is treated alike, but as a number, while the printer is kept as text.
  Qu_Barkodmas["PRINTER_TIPI"] = QString::number(std::max(0, printer_->ItemIndex()));
  // A stock design is given no letter, so its column stays NULL and KindCondition finds it again.
  if (CariStTipVar && FStokCari != ftStok) Qu_Barkodmas["CARISTOKTIP"] = FStokCari == ftCari ? "C" : "D";
  Qu_Barkodmas["PORT"] = std::max(0, port_->ItemIndex());
  const QString plain = output_->Text();
  // The memo is the source at saving: the whole template is encoded once more from what the screen
  // shows. Forgetting LastDizayn next makes the following display read the saved text.
  Qu_Barkodmas["OUTPUT"] = plain.isEmpty() ? QString() : EncodeString(plain.toUtf8());
  LastDizayn.clear();
}

// A cancelled dialog or a file that cannot be opened leaves the template as it was. The file is
// read in the system's local encoding, and text mode turns its line ends into single newlines. The
// text then reaches the record as typed text does, as showing_ is false here.
void Tbarkoddiz::LoadTemplate() {
  const QString path = QFileDialog::getOpenFileName(this, {}, {}, "Text Files (*.txt)");
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  output_->SetText(QString::fromLocal8Bit(file.readAll()));
  SetFocus(output_);
}

// Fields are stored under the design's code, so the header must be in the table before they can be
// entered. A new design that is typed but not yet saved is not found, and the user is sent back to
// the code. Leaving the field page is not checked.
bool Tbarkoddiz::MayLeaveHeader() {
  if (pages_->ActivePageIndex() != 0) return true;
  if (QueryExists(SQLWithNoLock("Select DIZAYN_KODU From BARKODMAS Where DIZAYN_KODU= $0"),
                  Qu_Barkodmas.Active() ? Qu_Barkodmas["DIZAYN_KODU"].AsString().trimmed() : QString()))
    return true;
  SetFocus(code_);
  return false;
}

void Tbarkoddiz::PageChanged() {
  if (pages_->ActivePageIndex() == 0) {
    status_->SetCaption({});
    UseRecords(Qu_Barkodmas);
    SetFocus(code_);
    return;
  }
  const QString code = Qu_Barkodmas["DIZAYN_KODU"].AsString().trimmed();
  status_->SetCaption(code + " - " + Qu_Barkodmas["DIZAYN_ADI"].AsString());
  // The fields are read in INCKEYNO order, the same order in which ReadLabelDesign hands them to
  // printing.
  Qu_Barkodbil.RecSQL(FormatSQL("Select * From BARKODBIL Where DIZAYN_KODU= $0 Order By INCKEYNO", code));
  UseRecords(Qu_Barkodbil);
  content_->SetItemIndex(0);
  ContentRules();
  SetFocus(kind_);
}

void Tbarkoddiz::FieldShown() {
  // A record being inserted gets its starting values from AfterInsert and FieldKindRules, so the
  // controls are not filled from it here.
  if (!content_ || Qu_Barkodbil.State() == dsInsert) return;
  const int content = Qu_Barkodbil["BASILACAK_ALAN"].AsInteger();
  // Contents below 1000 are positions in the combo: 3 selects the fourth entry. A catalogue number
  // such as 1005, or the -1 of a fixed text, leaves the combo empty.
  content_->SetItemIndex(content >= 0 && content < kCatalogueStart ? content : -1);
  rounding_->setEnabled(Qu_Barkodbil["YENITL"].AsString() == "E");
  FieldKindRules();
}

// Sets which controls can be used from the kind and the barcode box, and fills in starting values
// where a field is new or has just changed kind. Columns are written only while the record is
// being inserted or edited; showing a stored field changes controls alone.
void Tbarkoddiz::FieldKindRules(bool kind_chosen) {
  if (!kind_) return;
  const bool editing = Qu_Barkodbil.State() == dsInsert || Qu_Barkodbil.State() == dsEdit;
  // A field new or given another kind, or a barcode or none, starts from the first of each list.
  const bool starts = editing && (kind_chosen || Qu_Barkodbil.State() == dsInsert);
  // All five are enabled first, so nothing stays disabled from the field shown before, and the
  // branches below only have to disable.
  for (QWidget* control :
       std::initializer_list<QWidget*>{symbology_, check_digit_, content_, text_, catalogue_})
    control->setEnabled(true);
  // Without a barcode there is no symbology or check digit to choose. The index of -1 is also what
  // BeforeFieldPost stores as BARKOD_TIP for such a field.
  if (!barcode_->Checked()) {
    symbology_->SetItemIndex(-1);
    symbology_->setEnabled(false);
    check_digit_->setEnabled(false);
  } else if (starts) {
    Qu_Barkodbil["BARKOD_TIP"] = "0";
  }
  // A fixed text prints no content, so both ways of choosing one are closed. In the other branch
  // the text is closed and, for a starting field, emptied, with the first content chosen.
  if (kind_->ItemIndex() == 1) {
    content_->SetItemIndex(-1);
    content_->setEnabled(false);
    catalogue_->setEnabled(false);
    if (starts) Qu_Barkodbil["ROTASYON"] = "0";
  } else {
    text_->setEnabled(false);
    if (starts) {
      Qu_Barkodbil["TEXT"] = QString();
      content_->SetItemIndex(0);
      Qu_Barkodbil["ROTASYON"] = "0";
    }
  }
}

// A numeric content of a stock label takes decimals and the other-currency price.
void Tbarkoddiz::ContentRules() {
  // Only stock has content types, and decimals_ is null until the field page is built. An index of
  // -1, a catalogue field or a fixed text, counts as not numeric, and the range check keeps the
  // list from being read outside its ends.
  if (FStokCari != ftStok || !decimals_) return;
  const int position = content_->ItemIndex();
  const bool numeric = position >= 0 && position < AlanIcerikTip.size() && AlanIcerikTip[position] == "S";
  decimals_->setEnabled(numeric);
  other_price_->setEnabled(numeric);
  // Rounding belongs to the other price, so it needs both a numeric content and that box ticked.
  rounding_->setEnabled(numeric && other_price_->Checked());
}

// Brings the columns into line with the controls before saving, as the content combo is unbound
// and the two kinds of field use different columns. Later assignments win, so the order of the
// steps decides the stored content.
void Tbarkoddiz::BeforeFieldPost() {
  // The catalogue is hidden for this kind. Setting 0 brings the value below 1000, so the combo's
  // position is what gets stored for a printed content.
  if (FStokCari == ftDemirbas) Qu_Barkodbil["BASILACAK_ALAN"] = 0;
  if (Qu_Barkodbil.State() == dsEdit) {
    if (!barcode_->Checked()) Qu_Barkodbil["CHECK_DIGIT"] = QString();
    // An edited field may have changed kind, so the column that only the other kind uses is reset:
    // the content becomes -1 for a fixed text, and the text is emptied for a printed content.
    if (kind_->ItemIndex() == 1) {
      Qu_Barkodbil["BASILACAK_ALAN"] = -1;
      Qu_Barkodbil["TEXT_PROG"] = "1";
    } else {
      Qu_Barkodbil["TEXT"] = QString();
      Qu_Barkodbil["TEXT_PROG"] = "0";
    }
  }
  const int content = Qu_Barkodbil["BASILACAK_ALAN"].AsInteger();
  // A catalogue number such as 1005 is kept as entered. A lower value is replaced by the combo's
  // position, and a fixed text gets -1 whatever was there.
  if (kind_->ItemIndex() != 1 && content < kCatalogueStart)
    Qu_Barkodbil["BASILACAK_ALAN"] = content_->ItemIndex();
  if (kind_->ItemIndex() == 1) Qu_Barkodbil["BASILACAK_ALAN"] = -1;
  // A field without a barcode stores "-1", which ReadLabelDesign reads back as no symbology. An
  // angle that was not chosen is stored as "0".
  Qu_Barkodbil["BARKOD_TIP"] = QString::number(barcode_->Checked() ? symbology_->ItemIndex() : -1);
  Qu_Barkodbil["ROTASYON"] = QString::number(std::max(0, angle_->ItemIndex()));
}

void Tbarkoddiz::ChooseCatalogueField() {
  const auto choice = OpenLookup(LookupRequest{
      .table = "FATALAN",
      .columns = {{"ALANNO", msg::kFieldNumber},
                  {"GRUPNO", msg::kGroupNumber},
                  {"UZUNLUK", msg::kLength},
                  {"TIPI", msg::kType},
                  {"ACIKLAMA", msg::kDescription}},
      .caption = msg::kCatalogue,
      .restriction = "((GRUPNO = 4) or (GRUPNO = 1) or (GRUPNO = 12) or (GRUPNO = 5)) AND ALANNO>=0",
      .database = "KAVREL"});
  // The number is the first part of the key, before any semicolon: a key of "1005;4" gives 1005.
  // Closing the lookup without a choice keeps the present content.
  if (choice) Qu_Barkodbil["BASILACAK_ALAN"] = choice.Key().section(';', 0, 0).toInt();
}
