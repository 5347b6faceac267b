/*
 * Builds a two-page entry screen, one page of from-to filters and one of order settings, and turns
 * what was typed into the options of a batch run. BuildScreen lays out the pages through
 * FilterPage and OrderPage, whose As calls set the control pointers; the handlers and Run use
 * those pointers without a test, so the screen must be built first. The warehouse and project are
 * checked against the database as their fields are left. Run reads the controls once, hands over
 * to RunSuggestionOrders, and shows the texts that come back through the callback in the status
 * bar.
 */
#include "suggestion_orders/suggestion_orders_form.h"

#include <QStatusBar>

#include "controls/dialogs/error_list.h"
#include "controls/edits/combo_box.h"
#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_label.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "stock/counts/entry/count_lookups.h"
#include "stock/variants/variant_sql.h"
#include "suggestion_orders/suggestion_orders.h"

namespace {

// Serves twice: as the program of the fallback origin in the constructor and as the session's
// program in BuildScreen.
constexpr int kProgram = 311;

namespace msg {
constexpr int kDomestic = 544;
constexpr int kAbroad = 545;
constexpr int kOrdering = 2207;
constexpr int kButtonsOnTheSecondPage = 3312;
}  // namespace msg

const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};
const LookupRequest kSupplierLookup{"CASABIT", {{"CARI_KOD", {5, 306}}, {"CARI_ISIM", {5, 307}}}, {5, 305}};
const LookupRequest kGroupLookup{"STGRUP", {{"GRUP_KOD", -97503}, {"GRUP_ISIM", -245}}, -97503};
// The two code lookups read the same columns as the group lookup; only the source and the caption
// of the code tell them apart.
const LookupRequest kCode1Lookup{"STOKKOD1", {{"GRUP_KOD", {4, 30028}}, {"GRUP_ISIM", -613}}, {4, 30028}};
const LookupRequest kCode2Lookup{"STOKKOD2", {{"GRUP_KOD", {4, 30029}}, {"GRUP_ISIM", -613}}, {4, 30029}};
const LookupRequest kPriceCodeLookup{"STOKFIATKOD", {{"FIYATKODU", -97911}, {"ACIKLAMA", -97510}}, -97911};
const LookupRequest kProjectLookup{"PROJE", {{"PROJE_KODU", 1154}, {"PROJE_ACIKLAMA", 1155}}, 1156};

TKavFormLink ProgramLink(int module, int program) {
  TKavFormLink link;
  link.ModulNo = module;
  link.ProgramNo = program;
  return link;
}

// Builds one filter row and sets the form's two pointers, which are passed by reference for As.
// The names grow from one stem: "Skod" gives the edits Skod__1 and Skod__2 and the lookup names
// SkodReh__1 and SkodReh__2.
FieldEntry RangeOf(const Caption& caption, const TKavFormLink& link, const QString& name, TCustomEdit*& first,
                   TCustomEdit*& second, const LookupRequest& lookup) {
  return {Label(caption).Link(link),
          FromTo(Edit(name + "__1").Width(15).As(first).Lookup(lookup, name + "Reh__1"),
                 Edit(name + "__2").Width(15).As(second).Lookup(lookup, name + "Reh__2"))};
}

}  // namespace

// An origin with a negative program is replaced whole, its module included; one with program 0 or
// above is passed on as it is.
TRepSiparisFrm::TRepSiparisFrm(const FormOrigin& origin)
    : TKavForm(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TRepSiparisFrm::BuildScreen() {
  SetCaption(GetMessageText(-97808));
  // This does not depend on the constructor's origin: the session gets 311 even when the form was
  // opened under another program.
  Session().SetKavrel_Program(kProgram);
  SetContent(Column{
      Tabs{
          Page(-97600, FilterPage()).Name("RepSipSheet1"),
          Page(-97804, OrderPage()).Name("TabSheet2"),
      }
          .Name("PageControl1")
          .As(PageControl1)
          .Stretch(),
      Use(new QStatusBar).Name("RepStBAr").As(RepStBAr),
  });
  // The last range leads on to the dates of the order.
  Fiyat__2->OnExit = [this] { PageControl1->SelectPage(1); };
  // The buttons are on the second page only: the first says where they are and how to leave.
  const auto hint = [this] {
    if (PageControl1->ActivePageIndex() == 0)
      RepStBAr->showMessage(GetMessageText(msg::kButtonsOnTheSecondPage));
    else
      RepStBAr->clearMessage();
  };
  PageControl1->OnChange = hint;
  // Run once by hand, so that the status bar fits the opening page before any page change.
  hint();
}

Node TRepSiparisFrm::FilterPage() {
  // The flag only shows or hides the variant row. The row is described either way, so Run can read
  // both variant edits even when they are hidden.
  const bool variants = GV().EsnekYapVarMi;
  return Column{
      Fields({
          RangeOf(-97632, ProgramLink(kStockModule, 16), "Skod", Skod__1, Skod__2, kStockLookup),
          {Label(-97727).Link(ProgramLink(kStockModule, 341)).Visible(variants),
           FromTo(Edit("neYapKod__1")
                      .MaxLength(15)
                      .As(neYapKod__1)
                      .Beside(Button("rbYapKodlari__1", "...").OnClick([this] {
                        // The stock code is read at the click, from the edit on the same side of
                        // the range.
                        ChooseVariant(Skod__1, neYapKod__1);
                      })),
                  Edit("neYapKod__2")
                      .MaxLength(15)
                      .As(neYapKod__2)
                      .Beside(Button("rbYapKodlari__2", "...").OnClick([this] {
                        ChooseVariant(Skod__2, neYapKod__2);
                      })))
               .Visible(variants)},
          RangeOf(-97503, ProgramLink(kStockModule, 22), "Grup", Grup__1, Grup__2, kGroupLookup),
          RangeOf(30028, ProgramLink(kStockModule, 24), "Kod1", Kod1__1, Kod1__2, kCode1Lookup),
          RangeOf(30029, ProgramLink(kStockModule, 26), "Kod2", Kod2__1, Kod2__2, kCode2Lookup),
          RangeOf(-97504, ProgramLink(5, 2), "SatKod", SatKod__1, SatKod__2, kSupplierLookup),
          RangeOf(-97911, ProgramLink(kStockModule, 285), "Fiyat", Fiyat__1, Fiyat__2, kPriceCodeLookup),
      }),
      Spacer(),
  };
}

Node TRepSiparisFrm::OrderPage() {
  return Column{
      Fields({
          {Label(-97807), Date("Tarih").DateValue(Today()).As(Tarih)},
          {Label(-97806), Date("SipTar").DateValue(Today()).As(SipTar)},
          {Label(-97728), Integer("Depo").Width(6).As(Depo).Enabled(GV().Local_Depo).OnExit([this] {
             // An empty warehouse is accepted here, and Run then passes it on as 0.
             const QString text = Depo->Text().trimmed();
             if (text.isEmpty()) return;
             bool number = false;
             const int warehouse = text.toInt(&number);
             // The number test comes first, so text such as "12a" is refused without a query; "12"
             // is refused only when STOKDP has no such row.
             if (!number || !QueryExists("SELECT 1 FROM STOKDP WHERE DEPO_KODU = #0", warehouse)) {
               // The focus has to move before Abort, which leaves the handler.
               SetFocus(Depo);
               Abort();
             }
           })},
          {Label(-97615).Link(ProgramLink(12, 234)),
           Edit("Proje").MaxLength(15).As(Proje).Enabled(ProjeUygulamasiAktifMi()).OnExit([this] {
             const QString project = Proje->Text().trimmed();
             // The project is text, so unlike the warehouse it needs no number test and goes to
             // the query trimmed.
             if (project.isEmpty() || QueryExists("SELECT 1 FROM PROJE WHERE PROJE_KODU = $0", project))
               return;
             SetFocus(Proje);
             Abort();
           })},
          {Label(-97616), Combo("fTipi", {msg::kDomestic, msg::kAbroad}).Index(0).As(fTipi)},
      }),
      Spacer(),
      Row{Spacer(), OkButton("OkBtn").OnClick([this] { Run(); }), CancelButton("CikBtn")},
  };
}

// An empty code from the list changes nothing: the variant edit keeps its text and the focus stays
// where it was.
void TRepSiparisFrm::ChooseVariant(TCustomEdit* stock, TCustomEdit* variant) {
  const QString code = YapKodSecimListesi({}, stock->Text().trimmed(), true);
  if (code.isEmpty()) return;
  variant->SetText(code);
  SetFocus(variant);
}

void TRepSiparisFrm::Run() {
  // An edit left empty gives an empty bound, and the range is still passed on, so the options hold
  // all seven ranges on each run.
  const auto range = [](const char* column, TCustomEdit* first, TCustomEdit* last) {
    return SuggestionOrderOptions::Range{column, first->Text().trimmed(), last->Text().trimmed()};
  };
  // The initializers must keep the order in which the struct declares its members. The value of
  // abroad rests on the item order of the combo in OrderPage: index 0 is kDomestic and index 1 is
  // kAbroad, so swapping the items would turn it round.
  SuggestionOrderOptions options{
      .suggestion_date = Tarih->AsDate(),
      .order_date = SipTar->AsDate(),
      .abroad = fTipi->ItemIndex() == 1,
      .warehouse = Depo->Text().trimmed().toInt(),
      .project = Proje->Text().trimmed(),
      .ranges = {range("REPLANISH.STOK_KODU", Skod__1, Skod__2),
                 range("REPLANISH.YAPKOD", neYapKod__1, neYapKod__2),
                 range("REPLANISH.SATICI_KODU", SatKod__1, SatKod__2), range("GRUP_KODU", Grup__1, Grup__2),
                 range("KOD_1", Kod1__1, Kod1__2), range("KOD_2", Kod2__1, Kod2__2),
                 range("FIYATKODU", Fiyat__1, Fiyat__2)}};
  THataForm errors;
  RunSuggestionOrders(options, errors, [this](const QString& number) {
    // The number is joined directly to the message text, so any gap between them has to come from
    // the message.
    RepStBAr->showMessage(GetMessageText(msg::kOrdering) + number);
  });
}
