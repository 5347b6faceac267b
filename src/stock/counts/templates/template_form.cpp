/*
 * Maintains count templates on one page and their matching rows on a second. The first page edits
 * the dataset templates_, whose events fill defaults, check the record and refresh the grid. The
 * second works on engine_, which holds the matching rows of the template shown; current_ points to
 * the row being edited and is null for a new one. The grids show copies, so they are filled again
 * after a change. Cyclic templates also produce dates, which go to the preview and to reminders,
 * and those are renewed when a stored template is changed.
 */
#include "stock/counts/templates/template_form.h"

#include "controls/edits/date_picker.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "core/baselib/window_services.h"
#include "core/modules/module_object.h"
#include "core/support/module_numbers.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "services/reminders/reminder_form.h"

namespace {

constexpr int kProgram = 359;
// SABLON_KODU is filled with zeros to this length, and CheckBeforePost refuses any other length.
constexpr int kCodeLength = 15;

namespace msg {
constexpr int kTemplatePage = 3083;
constexpr int kMatchingPage = 3084;
constexpr int kCode = 3085;
constexpr int kTime = 3086;
constexpr int kType = 3087;
constexpr int kCycle = 3088;
constexpr int kDay = 3089;
constexpr int kTemplates = 3090;
constexpr int kFree = 2536;
constexpr int kCyclic = 3091;
constexpr int kYearly = 3092;
constexpr int kMonthly = 1864;
constexpr int kWeekly = 1863;
// First of five consecutive texts, one for each week from 1 to 5.
constexpr int kFirstWeek = 3093;
// First of seven consecutive texts: WeekdayName(7) reads 3098 + 6 = 3104.
constexpr int kMonday = 3098;
// First of twelve consecutive texts: MonthName(12) reads 901 + 11 = 912.
constexpr int kJanuary = 901;
constexpr int kEveryMonth = 3112;
constexpr int kDayOf = 3113;
constexpr int kMonthOf = 3114;
constexpr int kDescription = 592;
constexpr int kStart = 1480;
constexpr int kEnd = 954;
constexpr int kActive = 2216;
constexpr int kYes = 644;
constexpr int kNo = 645;
constexpr int kNone = 84;  // of module 255
constexpr int kNext = -2722;
constexpr int kPreview = 3137;
constexpr int kDate = 588;
constexpr int kWarehouseKind = 3105;
constexpr int kCellKind = 3106;
constexpr int kStockKind = 2925;
constexpr int kCounters = 3107;
constexpr int kControllers = 3108;
constexpr int kSelectAll = 3109;
constexpr int kClearAll = 3110;
constexpr int kDeleteTicked = -6609;
constexpr int kAddReminders = 3111;
constexpr int kChoice = 2856;
constexpr int kReminder = 3138;
constexpr int kNotSaved = 1764;
constexpr int kDeleteAsk = -1398;
constexpr int kNoneTicked = 3132;
constexpr int kNotDeleted = 3133;
constexpr int kDeleteTickedAsk = 3134;
constexpr int kReminderTitle = 3135;
constexpr int kReminderText = 3136;
constexpr int kNoneToRemind = 3140;
constexpr int kReminded = 3141;
constexpr int kReminderRefused = 6743;  // of module 255
}  // namespace msg

const LookupRequest kTemplateLookup{
    "STOKSAYIMSABLON", {{"SABLON_KODU", msg::kTemplates}, {"ACIKLAMA", msg::kDescription}}, -4511};

QString Text(int number) { return GetMessageText(number); }

// Makes choices from consecutive texts and consecutive values. Choices(901, 12, 1) pairs text 901
// with 1 and text 912 with 12. When first_value is 1, the item index is one below the stored
// value, which PreviewDates has to make up for.
std::vector<Choice> Choices(int first, int count, int first_value = 0) {
  std::vector<Choice> choices;
  for (int i = 0; i < count; ++i) choices.emplace_back(first + i, first_value + i);
  return choices;
}

QString MonthName(int month) {
  // A month outside 1 to 12 gives an empty text rather than some unrelated message.
  return month >= 1 && month <= 12 ? Text(msg::kJanuary + month - 1) : QString();
}
QString WeekdayName(int day) { return day >= 1 && day <= 7 ? Text(msg::kMonday + day - 1) : QString(); }

// Tells a real end date from none: zero and any date up to 1900-01-01 count as no end, the same
// limit that SayimTarihleriniHesapla applies.
bool Later(TDateTime date) { return date > EncodeDate(1900, 1, 1); }

// The columns of a selection box: message, field, width, numeric.
struct BoxColumn {
  // A title is looked up by number and module together, since the boxes draw their texts from
  // several modules.
  int title;
  int module;
  QString field;
  int width;
  bool numeric = false;
};

// Common settings of the selection boxes that Choose opens: several rows can be ticked, and the
// values of the return field come back as the result. A double click does not confirm, because the
// choice is made by the ticks.
TKavGridBoxParams Box(int caption, int caption_module, const QString& sql, const QString& field,
                      const std::vector<BoxColumn>& columns, int width, int height) {
  TKavGridBoxParams box;
  box.Caption = GetModulMessageText(caption, caption_module);
  box.SQL = sql;
  box.ReturnField = field;
  for (const BoxColumn& c : columns)
    box.Columns.push_back({.FieldName = c.field,
                           .Caption = GetModulMessageText(c.title, c.module),
                           .PropertiesType = c.numeric ? ptInteger : ptString,
                           .Width = c.width});
  box.SelectionField = true;
  box.SelectionFieldWidth = 50;
  box.MaxAllowedSelection = 9999;
  box.ShowButtons = true;
  box.ApplyBestFit = false;
  box.FormBorderStyle = bsSizeable;
  box.DblClkOk = false;
  box.Width = width;
  box.Height = height;
  return box;
}

}  // namespace

TSayimSablonTanimlamaFrm::TSayimSablonTanimlamaFrm(const FormOrigin& origin)
    : TFormChild(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TSayimSablonTanimlamaFrm::BuildScreen() {
  templates_.SetTable("STOKSAYIMSABLON", {"SABLON_KODU"});
  templates_.OprTableName = "TBLSTOKSAYIMSABLON";
  templates_.SequenceName = "TBLSTOKSAYIMSABLON_SEQ";
  templates_.GetLastRecordId = true;
  // A new template stays in view once it is stored, for its matching rows.
  templates_.SetSQL("SELECT * FROM STOKSAYIMSABLON ORDER BY INCKEYNO");
  templates_.AfterInsertOpr = aiLast;
  templates_.AfterOpenOpr = aoFirst;
  templates_.AfterInsert = [this] { Inserted(); };
  // Cancelling a new record can leave no stored template to show. The defaults are then filled in
  // again, so that the page is not left with empty fields.
  templates_.AfterCancel = [this] {
    if (Key() > 0)
      SetFocus(code_);
    else
      Inserted();
  };
  templates_.BeforePost = [this] { CheckBeforePost(); };
  templates_.AfterPost = [this] { Posted(); };
  // Must run before the deletion, while the template's key can still be read.
  templates_.BeforeDelete = [this] { BeforeDeleting(); };
  templates_.AfterDelete = [this] { FillTemplateGrid(); };
  templates_.AfterScroll = [this] { RecordShown(); };
  templates_.Source().OnStateChange = [this] { StateChanged(); };
  // The screen is built before the dataset is opened, because RecordShown and StateChanged use its
  // controls without checking for null.
  SetContent(Column{
      Tabs{
          Page(msg::kTemplatePage, TemplatePage()).Name("tsSablonTanimi"),
          Page(msg::kMatchingPage, MatchingPage()).Name("tsSayimEslestirme"),
      }
          .Name("pcSablon")
          .As(pages_)
          .OnChanging([this] { return LeavingPage(); })
          .OnChange([this] { PageShown(); })
          .Stretch(),
      Label("").Name("InfoBar").As(info_),
  });
  // The dataset's table is opened first; then the grid, the unbound inputs and the buttons are
  // brought in line with the record it stands on.
  UseRecords(templates_);
  templates_.Open();
  FillTemplateGrid();
  RecordShown();
  StateChanged();
}

void TSayimSablonTanimlamaFrm::Activate() {
  TFormChild::Activate();
  // Other windows may have set the session to their own module and program, so this is repeated on
  // each activation.
  Session().SetKavrel_Modul(kStockModule);
  Session().SetKavrel_Program(kProgram);
  BindNavigator();
}

// Most inputs are bound to fields of templates_. The choice between no end and an end date is not,
// so RecordShown sets it from the stored date and CheckBeforePost writes it back.
Node TSayimSablonTanimlamaFrm::TemplatePage() {
  // The values run from 1 to 12 and are stored as they are.
  std::vector<Choice> months = Choices(msg::kJanuary, 12, 1);
  return Column{
      Fields(
          templates_,
          {
              {Label(msg::kCode), Edit("SABLON_KODU")
                                      .Name("txtSablonKodu")
                                      .MaxLength(kCodeLength)
                                      .As(code_)
                                      .Lookup(kTemplateLookup, "rbSablonKodu")
                                      .OnExit([this] { CodeLeft(); })},
              {Label(msg::kDescription), Edit("ACIKLAMA").Name("txtAciklama").Width(40)},
              {Label(msg::kStart), Date("BASLANGIC_TARIHI").Name("dtpBaslangicTarih").As(start_)},
              {Label(msg::kEnd), Radio("rgBitisTarihi", {Msg(255, msg::kNone), " "})
                                     .Unbound()
                                     .Columns(2)
                                     .As(end_kind_)
                                     .OnClick([this] { end_date_->setEnabled(end_kind_->ItemIndex() == 1); })
                                     .OnExit([this] { EndDateLeft(); })
                                     .Beside(Date("BITIS_TARIHI").Name("dtpBitisTarih").As(end_date_))},
              {Label(msg::kTime),
               TimePicker("SAYIM_SAATI").Name("dtpSayimSaati").As(time_).With([](TDBDateTime& picker) {
                 picker.setDisplayFormat("HH:mm");
               })},
              {Label(msg::kType), Radio("SABLON_TIPI", {{msg::kFree, "0"}, {msg::kCyclic, "1"}})
                                      .Name("rgSablonTipi")
                                      .Columns(2)
                                      .As(type_)
                                      .OnClick([this] { TypeClicked(); })},
              {Label(msg::kActive), Check("AKTIF").Name("cbAktif")},
          }),
      Group("",
            Fields(
                templates_,
                {
                    {Label(msg::kCycle),
                     Integer("SAYIM_DONGUSU")
                         .Name("txtSayimDongusu")
                         .Width(4)
                         .As(cycle_count_)
                         .Beside(Combo("SAYIM_DONGU_TIPI",
                                       {{msg::kYearly, "0"}, {msg::kMonthly, "1"}, {msg::kWeekly, "2"}})
                                     .Name("cbSayimDongusu")
                                     .As(cycle_)
                                     .OnChange([this] { CycleClicked(); }))},
                    {Label(msg::kDay), Radio("SAYIM_GUNU_TIPI", {{Msg(255, msg::kNone), "0"}, {" ", "1"}})
                                           .Name("rgSayimGunu")
                                           .As(day_kind_)
                                           .OnClick([this] { SetDayInputs(); })},
                    {Label(""),
                     Integer("SAYIM_GUNU_SABIT_GUN")
                         .Name("txtSayimGunuSabit")
                         .Width(4)
                         .As(day_)
                         .OnExit([this] { DayLeft(); })
                         .Beside(
                             Combo("SAYIM_GUNU_SABIT_AY", months).Name("cbSayimGunuSabit").As(fixed_month_))},
                    {Label(""), Combo("SAYIM_GUNU_DNM_AY", months)
                                    .Name("cbSayimGunuDinamikAy")
                                    .As(dynamic_month_)
                                    .Beside(Combo("SAYIM_GUNU_DNM_HAFTA", Choices(msg::kFirstWeek, 5, 1))
                                                .Name("cbSayimGunuDinamikHafta")
                                                .As(week_))
                                    .Beside(Combo("SAYIM_GUNU_DNM_HAFTAGUNU", Choices(msg::kMonday, 7, 1))
                                                .Name("cbSayimGunuDinamikHaftaninGunu")
                                                .As(weekday_))},
                }))
          .Name("pnlDonguselTanim")
          .As(cyclic_),
      Row{Button("imgTarihOnizleme", "…").Hint(Text(msg::kPreview)).OnClick([this] { PreviewDates(); }),
          Button("btnIleri", msg::kNext).As(next_).OnClick([this] { pages_->SelectPage(1); })},
      ShadowEdit("txtGolgeEdit").OnEnter([this] {
        // Focus lands here after the last input, which is how leaving the inputs with the keyboard
        // stores the template. Focus goes back to the code first, and a record that is neither new
        // nor changed is not posted.
        SetFocus(code_);
        if (templates_.State() == dsInsert || templates_.State() == dsEdit) templates_.Post();
      }),
      ListGrid({{"Kod", msg::kCode},
                {"Aciklama", msg::kDescription},
                {"Tip", msg::kType},
                {"Dongu", msg::kCycle},
                {"Gun", msg::kDay},
                {"Baslangic", msg::kStart},
                {"Saat", msg::kTime},
                {"Bitis", msg::kEnd},
                {"Aktif", msg::kActive}})
          .Name("ngSablonTanimlama")
          .As(template_grid_)
          .Bind([this](TKavrelCxGrid& grid) {
            // The grid reads from template_rows_, so after that vector is changed ApplyChanges
            // must be called.
            grid.BindToList(template_rows_, {{"Kod", &TemplateRow::Kod},
                                             {"Aciklama", &TemplateRow::Aciklama},
                                             {"Tip", &TemplateRow::Tip},
                                             {"Dongu", &TemplateRow::Dongu},
                                             {"Gun", &TemplateRow::Gun},
                                             {"Baslangic", &TemplateRow::Baslangic},
                                             {"Saat", &TemplateRow::Saat},
                                             {"Bitis", &TemplateRow::Bitis},
                                             {"Aktif", &TemplateRow::Aktif}});
          })
          .OnFocusRowChanged([this] { TemplateChosen(); })
          .Stretch(),
  };
}

// Builds one line of list, text and button per kind from a table. The rows must stand in the order
// of the Kind values, because the loop index is used as the Kind and as the index of kinds_,
// texts_ and lookups_.
Node TSayimSablonTanimlamaFrm::MatchingPage() {
  struct KindRow {
    int caption;
    QString list, text, button;
    std::vector<Choice> items;
  };
  // The item's position is what SaveMatch stores as the selection type, so items may not be
  // reordered. Position 2 is none and takes no values.
  const std::vector<Choice> personnel{{3119, "0"}, {3120, "1"}, {Msg(255, msg::kNone), "2"}};
  // Positions 0 to 7 need chosen values; position 8 takes all stocks, as the fetch query reads it.
  const std::vector<Choice> stocks{{3121, "0"}, {3122, "1"}, {3123, "2"}, {3124, "3"}, {3125, "4"},
                                   {3126, "5"}, {3127, "6"}, {3128, "7"}, {3129, "8"}};
  const KindRow rows[kKinds] = {
      {msg::kWarehouseKind, "cbDepoSecimi", "txtDepoSecimi", "rbDepoSecimi", {{3115, "0"}, {3116, "1"}}},
      {msg::kCellKind, "cbHucreSecimi", "txtHucreSecimi", "rbHucreSecimi", {{3117, "0"}, {3118, "1"}}},
      {msg::kStockKind, "cbStokSecimi", "txtStokSecimi", "rbStokSecimi", stocks},
      {msg::kCounters, "cbSayimPer", "txtSayimPer", "rbSayimPer", personnel},
      {msg::kControllers, "cbKontrolPer", "txtKontrolPer", "rbKontrolPer", personnel},
  };
  const bool warehouses = GV().Local_Depo;
  std::vector<FieldEntry> fields;
  for (int k = 0; k < kKinds; ++k) {
    const Kind kind = static_cast<Kind>(k);
    // Without warehouses these two lines are hidden but still created, so the arrays have no null
    // entries.
    const bool shown = warehouses || (kind != kWarehouses && kind != kCells);
    // The lists are unbound: ShowMatch fills them and SaveMatch reads them. Counters and
    // controllers start at none, the other kinds at their first item.
    fields.push_back(
        {Label(rows[k].caption).Visible(shown),
         Combo(rows[k].list, rows[k].items)
             .Unbound()
             .Index(kind == kCounters || kind == kControllers ? 2 : 0)
             .Width(25)
             .Visible(shown)
             .As(kinds_[k])
             .OnChange([this, kind] { KindChanged(kind); })
             .OnExit([this, kind] { KindLeft(kind); })
             .Beside(Edit(rows[k].text).Unbound().Width(50).ReadOnly().Visible(shown).As(texts_[k]))
             .Beside(
                 Button(rows[k].button, "…", kbtnRehber).Visible(shown).As(lookups_[k]).OnClick([this, kind] {
                   Choose(kind);
                 }))});
  }
  return Column{
      ToolBar{
          ToolButton("tbTumunuSec", msg::kSelectAll).OnClick([this] { TickAll(true); }),
          ToolButton("tbTumunuKaldir", msg::kClearAll).OnClick([this] { TickAll(false); }),
          ToolButton("tbSecilenleriSil", msg::kDeleteTicked).OnClick([this] { DeleteTicked(); }),
          ToolButton("tbHatirlaticiyaEkle", msg::kAddReminders).As(remind_).OnClick([this] {
            AddReminders();
          }),
      },
      Fields(fields),
      ShadowEdit("txtGolgeEslesme").OnEnter([this] { SaveMatch(); }),
      ListGrid({{.DataField = "Secim",
                 .Title = msg::kChoice,
                 .GridColumnType = CtypeBoolean,
                 .EnableEditing = true,
                 .Width = 50},
                {.DataField = "Depo", .Title = msg::kWarehouseKind, .ColVisible = warehouses},
                {.DataField = "Hucre", .Title = msg::kCellKind, .ColVisible = warehouses},
                {"Stok", msg::kStockKind},
                {"SayimPer", msg::kCounters},
                {"KontrolPer", msg::kControllers},
                {"Hatirlatici", msg::kReminder}})
          .Name("grdEslesme")
          .As(match_grid_)
          .Bind([this](TKavrelCxGrid& grid) {
            // Secim can be edited in the grid, so a tick is set in match_rows_ and not in the
            // engine's row; AddReminders copies it over before using it.
            grid.BindToList(match_rows_, {{"Secim", &MatchRow::Secim},
                                          {"Depo", &MatchRow::Depo},
                                          {"Hucre", &MatchRow::Hucre},
                                          {"Stok", &MatchRow::Stok},
                                          {"SayimPer", &MatchRow::SayimPer},
                                          {"KontrolPer", &MatchRow::KontrolPer},
                                          {"Hatirlatici", &MatchRow::Hatirlatici}});
          })
          .OnDblClick([this] {
            if (match_grid_->SelectedIndex() >= 0) GoToMatch(match_grid_->SelectedIndex());
          })
          .Stretch(),
  };
}

// The template page.

int TSayimSablonTanimlamaFrm::Key() const {
  // Gives 0 when no stored template is shown. Callers take a key above 0 as proof that the
  // template exists in the database.
  if (!templates_.Active()) return 0;
  const int key = templates_["INCKEYNO"].AsInteger();
  // While a record is being inserted or edited its own key is returned, even if it is 0; just a
  // browsed record without a key is looked up by its code.
  if (key > 0 || templates_.State() != dsBrowse) return key;
  // A template just inserted is known by its code.
  return QueryInt("SELECT INCKEYNO FROM STOKSAYIMSABLON WHERE SABLON_KODU=$0",
                  templates_["SABLON_KODU"].AsString());
}

bool TSayimSablonTanimlamaFrm::Cyclic() const { return templates_["SABLON_TIPI"].AsInteger() == 1; }

void TSayimSablonTanimlamaFrm::FillTemplateGrid() {
  // Rebuilt in full from the database, so it also shows what was just posted or deleted.
  template_rows_.clear();
  const QStringList cycles{Text(msg::kYearly), Text(msg::kMonthly), Text(msg::kWeekly)};
  for (const auto& r : TXQuery("SELECT * FROM STOKSAYIMSABLON " + NoLockHint() + " ORDER BY SABLON_KODU")) {
    if (r["SABLON_KODU"].AsString().trimmed().isEmpty()) break;
    TemplateRow row;
    row.Kod = r["SABLON_KODU"].AsString();
    row.Aciklama = r["ACIKLAMA"].AsString();
    const bool cyclic = r["SABLON_TIPI"].AsInteger() == 1;
    row.Tip = Text(cyclic ? msg::kCyclic : msg::kFree);
    // A free template has no cycle, so its cycle and day columns stay empty.
    if (cyclic) {
      const int kind = r["SAYIM_DONGU_TIPI"].AsInteger();
      // value() gives an empty text for a kind outside the list instead of failing.
      row.Dongu = r["SAYIM_DONGUSU"].AsString() + " " + cycles.value(kind);
      const QString week = r["SAYIM_GUNU_DNM_HAFTA"].AsString();
      const QString weekday = WeekdayName(r["SAYIM_GUNU_DNM_HAFTAGUNU"].AsInteger());
      const QString fixed_day = r["SAYIM_GUNU_SABIT_GUN"].AsString();
      // The text names just what the cycle uses: month, week and weekday for a yearly one, week
      // and weekday for a monthly one, and the weekday alone for a weekly one.
      if (r["SAYIM_GUNU_TIPI"].AsInteger() == 1) {
        if (kind == 0)
          row.Gun = MonthName(r["SAYIM_GUNU_DNM_AY"].AsInteger()) + " " + Text(msg::kMonthOf) + " " + week +
                    ". " + weekday + " " + Text(msg::kDayOf);
        else if (kind == 1)
          row.Gun = week + ". " + weekday;
        else
          row.Gun = weekday;
      } else if (kind == 0) {
        row.Gun = fixed_day + " " + MonthName(r["SAYIM_GUNU_SABIT_AY"].AsInteger());
      } else if (kind == 1) {
        row.Gun = Text(msg::kEveryMonth) + " " + fixed_day + ". " + Text(msg::kDayOf);
      }
    }
    row.Baslangic = DateToStr(r["BASLANGIC_TARIHI"].AsDateTime());
    const TDateTime time = r["SAYIM_SAATI"].AsDateTime();
    // The time is the fraction of the day. Midnight gives 0 and is shown as an empty cell.
    if (time - DateOf(time) > 0) row.Saat = ToQTime(time).toString("HH:mm");
    const TDateTime end = r["BITIS_TARIHI"].AsDateTime();
    row.Bitis = Later(end) ? DateToStr(end) : GetModulMessageText(msg::kNone, 255);
    row.Aktif = Text(r["AKTIF"].AsString() == "E" ? msg::kYes : msg::kNo);
    template_rows_.push_back(row);
  }
  template_grid_->ApplyChanges();
}

void TSayimSablonTanimlamaFrm::TemplateChosen() {
  const int index = template_grid_->SelectedIndex();
  // While a record is being inserted or edited, a move in the grid is ignored, so unsaved input is
  // not left behind.
  if (index < 0 || index >= static_cast<int>(template_rows_.size()) || templates_.State() != dsBrowse) return;
  templates_.FindKey({template_rows_[index].Kod});
}

// Proposes the highest code up to fifteen nines plus one, for example 000000000000042 after
// 000000000000041. The codes are compared as text, which works for numbers because they are padded
// to one length.
QString TSayimSablonTanimlamaFrm::SonrakiSablonKodu() const {
  const QString last = TXQuery("SELECT MAX(SABLON_KODU) FROM TBLSTOKSAYIMSABLON WHERE\nSABLON_KODU<=" +
                               SQLQuotedStr("999999999999999"))
                           .Field(0)
                           .AsString()
                           .trimmed();
  bool number = false;
  const qlonglong value = last.toLongLong(&number);
  // With no template yet, or a highest code that is no number, numbering starts at 1.
  if (last.isEmpty() || !number) return "000000000000001";
  return PadLeft(QString::number(value + 1), kCodeLength, u'0');
}

// Leaving the code either names the record being typed, moves to a stored template, or starts a
// new one. An empty code takes the next free number, and a short one is padded before it is
// compared, since stored codes have the full length.
void TSayimSablonTanimlamaFrm::CodeLeft() {
  QString code = code_->Text().trimmed();
  if (code.isEmpty()) code = SonrakiSablonKodu();
  code = PadLeft(code, kCodeLength, u'0');
  // The stored template however typed keeps what was typed into it; another one asks first.
  if (templates_.State() == dsEdit && code == templates_.FindValues(0).trimmed()) return code_->SetText(code);
  if (KeepsTypedRecord(*code_, templates_)) return;
  // A new record keeps its input as long as the code is free. If the code is already stored, the
  // insert is dropped and the stored template is shown instead.
  if (templates_.State() == dsInsert) {
    templates_["SABLON_KODU"] = code;
    if (!QueryValue("SELECT INCKEYNO FROM STOKSAYIMSABLON WHERE SABLON_KODU=$0", code).isValid()) return;
    templates_.Cancel();
  }
  // An unknown code begins a new template.
  if (!templates_.FindKey({code})) {
    templates_.Insert();
    // Must follow Insert, whose handler Inserted has just put the next free number into this
    // field.
    templates_["SABLON_KODU"] = code;
  }
}

void TSayimSablonTanimlamaFrm::DayLeft() {
  bool number = false;
  const int day = day_->Text().trimmed().toInt(&number);
  // Accepts 1 to 31 whatever the month; in shorter months the schedule takes the last day.
  if (!number || day < 1 || day > 31) {
    SetFocus(day_);
    Abort();
  }
}

void TSayimSablonTanimlamaFrm::EndDateLeft() {
  // A browsed record is first put into edit mode so that the field can be written; in any other
  // state nothing is done.
  if (templates_.State() != dsInsert && templates_.State() != dsEdit) {
    if (templates_.State() != dsBrowse) return;
    templates_.Edit();
  }
  // With no end chosen the field holds a date one year from today for the time being, and
  // CheckBeforePost replaces it with 0.
  templates_["BITIS_TARIHI"] =
      end_kind_->ItemIndex() == 1 ? DateOf(end_date_->AsDate()) : IncMonth(Today(), 12);
}

void TSayimSablonTanimlamaFrm::TypeClicked() {
  // This switches the whole panel on or off, so CycleClicked must come after it to disable again
  // the inputs that the cycle does not use.
  SetControlsEnabledExcept(*cyclic_, type_->ItemIndex() == 1, true, {});
  CycleClicked();
}

// A weekly cycle has no fixed day of the month. It is therefore moved to the weekday rule, in the
// field as well as in the unbound state of the control, and the fixed choice is locked.
void TSayimSablonTanimlamaFrm::CycleClicked() {
  const bool weekly = cycle_->ItemIndex() == 2;
  if (weekly && day_kind_->ItemIndex() != 1) {
    // A browsed record does not accept a new field value until it is in edit mode.
    if (templates_.State() == dsBrowse) templates_.Edit();
    templates_["SAYIM_GUNU_TIPI"] = 1;
    day_kind_->SetItemIndex(1);
  }
  if (QAbstractButton* fixed = day_kind_->ButtonAt(0)) fixed->setEnabled(!weekly && cyclic_->isEnabled());
  SetDayInputs();
}

// Enables just the inputs that the chosen rule reads. A monthly cycle by weekday, for instance,
// leaves the week and the weekday enabled and disables the day and both months.
void TSayimSablonTanimlamaFrm::SetDayInputs() {
  const bool on = cyclic_->isEnabled() && type_->ItemIndex() == 1;
  const bool fixed = day_kind_->ItemIndex() == 0;
  const int cycle = cycle_->ItemIndex();
  day_->setEnabled(on && fixed && cycle <= 1);
  fixed_month_->setEnabled(on && fixed && cycle == 0);
  dynamic_month_->setEnabled(on && !fixed && cycle == 0);
  week_->setEnabled(on && !fixed && cycle <= 1);
  weekday_->setEnabled(on && !fixed);
}

void TSayimSablonTanimlamaFrm::RecordShown() {
  // During an insert or edit the inputs hold what the user is typing and must not be reset from
  // the record.
  if (templates_.State() != dsBrowse) return;
  const TDateTime end = templates_["BITIS_TARIHI"].AsDateTime();
  end_kind_->SetItemIndex(Later(end) ? 1 : 0);
  end_date_->setEnabled(Later(end));
  // Uses the stored type rather than the type input, then lets CycleClicked narrow the panel down.
  SetControlsEnabledExcept(*cyclic_, Cyclic(), true, {});
  CycleClicked();
}

void TSayimSablonTanimlamaFrm::StateChanged() {
  const int key = Key();
  // Matching rows belong to a template's key, so the way to them opens once the template is stored
  // and no change is pending.
  next_->setEnabled(key > 0 && templates_.State() == dsBrowse);
  BindNavigator();
}

// Fills a new record with values that pass the later checks. The cycle, day, month, week and
// weekday all start at 1, because SayimTarihleriniHesapla gives no dates for a 0 in any of them.
void TSayimSablonTanimlamaFrm::Inserted() {
  templates_["SABLON_KODU"] = SonrakiSablonKodu();
  templates_["AKTIF"] = QString("E");
  templates_["SABLON_TIPI"] = 0;
  templates_["BASLANGIC_TARIHI"] = Today();
  // Today carries no time of day, so the count time starts at midnight.
  templates_["SAYIM_SAATI"] = Today();
  templates_["BITIS_TARIHI"] = IncMonth(Today(), 12);
  for (const char* field : {"SAYIM_DONGUSU", "SAYIM_GUNU_SABIT_GUN", "SAYIM_GUNU_SABIT_AY",
                            "SAYIM_GUNU_DNM_AY", "SAYIM_GUNU_DNM_HAFTA", "SAYIM_GUNU_DNM_HAFTAGUNU"})
    templates_[field] = 1;
  templates_["SAYIM_DONGU_TIPI"] = 0;
  templates_["SAYIM_GUNU_TIPI"] = 0;
  // The end choice and the panel are not bound to the record, so they are reset by hand.
  end_kind_->SetItemIndex(0);
  end_date_->setEnabled(false);
  SetControlsEnabledExcept(*cyclic_, false, true, {});
  SetFocus(code_);
}

// Runs before the record is written: it stops a bad record with Abort and brings the rest into the
// form in which it is stored.
void TSayimSablonTanimlamaFrm::CheckBeforePost() {
  // Cleared first, so that a post which is stopped below does not leave the mark of an earlier
  // one.
  template_updated_ = false;
  const QString code = templates_["SABLON_KODU"].AsString();
  if (code.trimmed().isEmpty() || code.size() != kCodeLength) {
    SetFocus(code_);
    Abort();
  }
  // Without a cycle count of at least one no date ever comes.
  if (templates_["SAYIM_DONGUSU"].AsInteger() < 1) {
    SetFocus(cycle_count_);
    Abort();
  }
  // 0 is stored for no end, whatever date EndDateLeft had put there.
  if (end_kind_->ItemIndex() == 0) templates_["BITIS_TARIHI"] = 0.0;
  const TDateTime time = templates_["SAYIM_SAATI"].AsDateTime();
  // The time picker's date part has no meaning, so the time is moved to the start date: a start of
  // March 1 and a time of 14:30 are stored as March 1, 14:30.
  templates_["SAYIM_SAATI"] = DateOf(templates_["BASLANGIC_TARIHI"].AsDateTime()) + (time - DateOf(time));
  // Fields that the cycle does not use are set to 1. Old input does not linger in them, and they
  // stay inside the ranges that the schedule checks even for unused fields.
  if (Cyclic()) {
    const int cycle = templates_["SAYIM_DONGU_TIPI"].AsInteger();
    if (cycle == 1) {
      templates_["SAYIM_GUNU_SABIT_AY"] = 1;
      templates_["SAYIM_GUNU_DNM_AY"] = 1;
    } else if (cycle == 2) {
      for (const char* field :
           {"SAYIM_GUNU_SABIT_GUN", "SAYIM_GUNU_SABIT_AY", "SAYIM_GUNU_DNM_AY", "SAYIM_GUNU_DNM_HAFTA"})
        templates_[field] = 1;
    }
  } else {
    templates_["SAYIM_DONGUSU"] = 1;
    templates_["SAYIM_DONGU_TIPI"] = 0;
    for (const char* field : {"SAYIM_GUNU_SABIT_GUN", "SAYIM_GUNU_SABIT_AY", "SAYIM_GUNU_DNM_AY",
                              "SAYIM_GUNU_DNM_HAFTA", "SAYIM_GUNU_DNM_HAFTAGUNU"})
      templates_[field] = 1;
  }
  // Creation and change have separate columns, so an edit keeps the name and time of the first
  // entry.
  const bool inserting = templates_.State() == dsInsert;
  templates_[inserting ? "KAYITYAPANKUL" : "DUZELTMEYAPANKUL"] = Session().Kavrel_User_Name;
  templates_[inserting ? "KAYITTARIHI" : "DUZELTMETARIHI"] = Now();
  // Tells Posted that a stored template was changed; a new one has no key yet and no reminders to
  // renew.
  if (Key() > 0) template_updated_ = true;
}

void TSayimSablonTanimlamaFrm::Posted() {
  FillTemplateGrid();
  StateChanged();
  if (!template_updated_) return;
  // Cleared before the reminders are renewed, so that the mark counts for one post.
  template_updated_ = false;
  RenewReminders();
}

void TSayimSablonTanimlamaFrm::BeforeDeleting() { SablonHatirlaticilariniSil(Key()); }

// Takes the cycle from the record's fields, unlike PreviewDates, which reads the inputs. Both
// dates lose their time part, so whoever needs the count time has to add it.
TSayimDongusu TSayimSablonTanimlamaFrm::StoredCycle() const {
  TSayimDongusu cycle;
  cycle.Dongu = templates_["SAYIM_DONGUSU"].AsInteger();
  cycle.DonguTipi = templates_["SAYIM_DONGU_TIPI"].AsInteger();
  cycle.GunTipi = templates_["SAYIM_GUNU_TIPI"].AsInteger();
  cycle.HaftaGunu = templates_["SAYIM_GUNU_DNM_HAFTAGUNU"].AsInteger();
  cycle.Hafta = templates_["SAYIM_GUNU_DNM_HAFTA"].AsInteger();
  cycle.DinamikAy = templates_["SAYIM_GUNU_DNM_AY"].AsInteger();
  cycle.SabitAy = templates_["SAYIM_GUNU_SABIT_AY"].AsInteger();
  cycle.SabitGun = templates_["SAYIM_GUNU_SABIT_GUN"].AsInteger();
  cycle.BitisTarihi = DateOf(templates_["BITIS_TARIHI"].AsDateTime());
  cycle.BaslangicTarihi = DateOf(templates_["BASLANGIC_TARIHI"].AsDateTime());
  return cycle;
}

// The last day for which reminders are made: the template's end date or, without one, 60 months
// from the start for a yearly cycle and 12 for the others.
TDateTime TSayimSablonTanimlamaFrm::ReminderLimit() const {
  const TDateTime end = templates_["BITIS_TARIHI"].AsDateTime();
  if (Later(end)) return end;
  return IncMonth(DateOf(templates_["BASLANGIC_TARIHI"].AsDateTime()),
                  templates_["SAYIM_DONGU_TIPI"].AsInteger() == 0 ? 60 : 12);
}

// Reads the inputs and not the record, so a cycle can be tried out before it is stored. Text that
// is no number becomes 0, which the schedule answers with an empty list.
void TSayimSablonTanimlamaFrm::PreviewDates() {
  TSayimDongusu cycle;
  cycle.Dongu = cycle_count_->Text().trimmed().toInt();
  cycle.DonguTipi = cycle_->ItemIndex();
  cycle.GunTipi = day_kind_->ItemIndex();
  // Item positions start at 0 and the schedule's values at 1: position 2 is Wednesday, value 3.
  cycle.HaftaGunu = weekday_->ItemIndex() + 1;
  cycle.Hafta = week_->ItemIndex() + 1;
  cycle.DinamikAy = dynamic_month_->ItemIndex() + 1;
  cycle.SabitAy = fixed_month_->ItemIndex() + 1;
  cycle.SabitGun = day_->Text().trimmed().toInt();
  // 1900-01-01 is the highest date that still counts as no end.
  cycle.BitisTarihi = end_kind_->ItemIndex() == 1 ? DateOf(end_date_->AsDate()) : EncodeDate(1900, 1, 1);
  cycle.BaslangicTarihi = DateOf(start_->AsDate());
  // Just the fraction of the day is kept and added to each date, since the schedule works with
  // whole days.
  const TDateTime time = time_->DateTime() - DateOf(time_->DateTime());
  TKavGridBoxParams box;
  box.Caption = Text(msg::kPreview);
  box.Columns = {{.FieldName = "t1", .Caption = Text(msg::kDate), .Width = 290}};
  for (const TDateTime date : SayimTarihleriniHesapla(cycle))
    box.ListSource.push_back({DateTimeToStr(date + time)});
  box.ShowButtons = false;
  box.ApplyBestFit = false;
  box.FormBorderStyle = bsSizeable;
  box.Width = 300;
  box.Height = 500;
  KavGridBoxGoster(box);
}

// The matching page.

bool TSayimSablonTanimlamaFrm::LeavingPage() {
  // The template page can be left once its record has a key, because matching rows are saved with
  // that key. Leaving the other page is not restricted.
  if (pages_->ActivePageIndex() != 0) return true;
  return Key() > 0;
}

void TSayimSablonTanimlamaFrm::BindNavigator() {
  // The pages do not exist until the screen is built, and a state change or an activation may come
  // earlier.
  if (!pages_) return;
  // On the template page the navigator moves through the dataset; on the matching page its
  // commands go to RecordCommand.
  if (pages_->ActivePageIndex() == 0)
    UseRecords(templates_);
  else
    UseRecordCommands();
}

void TSayimSablonTanimlamaFrm::PageShown() {
  BindNavigator();
  if (pages_->ActivePageIndex() != 1) {
    info_->setText({});
    return;
  }
  const QString type = Text(Cyclic() ? msg::kCyclic : msg::kFree);
  const QStringList cycles{Text(msg::kYearly), Text(msg::kMonthly), Text(msg::kWeekly)};
  // The matching page does not show the template's inputs, so its main data are repeated in the
  // bar below.
  info_->setText(QStringList{Text(msg::kCode) + ": " + templates_["SABLON_KODU"].AsString(),
                             Text(msg::kDescription) + ": " + templates_["ACIKLAMA"].AsString(),
                             Text(msg::kType) + ": " + type,
                             Text(msg::kCycle) + ": " + templates_["SAYIM_DONGUSU"].AsString() + " " +
                                 cycles.value(templates_["SAYIM_DONGU_TIPI"].AsInteger())}
                     .join("     "));
  // A free template has no cycle to take reminder dates from.
  remind_->setEnabled(Cyclic());
  // The engine's list is loaded first, then copied to the grid, and then the inputs are cleared,
  // which also drops a pointer to a row of the template shown before.
  engine_.RefreshEslesmeList(Key());
  RefreshMatches();
  ClearMatch();
}

// Copies the engine's rows into the grid's list, ticks included. The key is copied too, since
// GoToMatch and AddReminders use it to find the engine's row again.
void TSayimSablonTanimlamaFrm::RefreshMatches() {
  match_rows_.clear();
  for (const auto& row : engine_.EslesmeList())
    match_rows_.push_back({row->Inckeyno, row->Secim, row->DepoSecimTipiEkr(), row->HucreSecimTipiEkr(),
                           row->StokSecimTipiEkr(), row->SayimPerSecimTipiEkr(),
                           row->KontrolPerSecimTipiEkr(), row->HatirlaticiKaydiVarEkr()});
  match_grid_->ApplyChanges();
}

void TSayimSablonTanimlamaFrm::RecordCommand(TKavDS command) {
  // The template page uses the ordinary dataset commands of the base class.
  if (pages_->ActivePageIndex() != 1) return TFormChild::RecordCommand(command);
  const int count = static_cast<int>(match_rows_.size());
  const int selected = match_grid_->SelectedIndex();
  switch (command) {
    case ndsFirst:
      return GoToMatch(0);
    case ndsLast:
      return GoToMatch(count - 1);
    case ndsNext:
      // No check is needed at the ends or for an empty list, because GoToMatch ignores an index
      // out of range.
      return GoToMatch(selected + 1);
    case ndsPrior:
      return GoToMatch(selected - 1);
    case ndsInsert:
      return ClearMatch();
    case ndsCancel:
      // Shows the row again as the engine holds it, which undoes the input; for a new row all
      // inputs are emptied.
      ShowMatch(current_);
      SetFocus(kinds_[kWarehouses]);
      return;
    case ndsPost:
      return SaveMatch();
    case ndsDelete:
      return DeleteMatch();
  }
}

void TSayimSablonTanimlamaFrm::GoToMatch(int index) {
  if (index < 0 || index >= static_cast<int>(match_rows_.size())) return;
  match_grid_->ClearSelection();
  match_grid_->FocusRecord(index);
  TSayimSablonEslesmeMasEkr* row = engine_.Bul(match_rows_[index].Key);
  // If the row is already being edited it is not shown again, which would overwrite input that is
  // not yet saved.
  if (row != current_) {
    current_ = row;
    ShowMatch(row);
  }
}

void TSayimSablonTanimlamaFrm::ShowValues(Kind kind) { texts_[kind]->SetText(values_[kind].join(", ")); }

// Puts a matching row into the inputs, or the starting values for null: the first item for
// warehouses, cells and stocks, and none (2) for counters and controllers.
void TSayimSablonTanimlamaFrm::ShowMatch(const TSayimSablonEslesmeMasEkr* row) {
  const int kinds[kKinds] = {row ? int(row->DepoSecimTipi) : 0, row ? int(row->HucreSecimTipi) : 0,
                             row ? int(row->StokSecimTipi) : 0, row ? int(row->SayimPerSecimTipi) : 2,
                             row ? int(row->KontrolPerSecimTipi) : 2};
  // Stands in the order of the Kind values, like the array above, because one index runs through
  // both.
  const TSabEsTraDegerTipi values[kKinds] = {etdtDepo, etdtHucre, etdtStok, etdtSayimPer, etdtKontrolPer};
  for (int k = 0; k < kKinds; ++k) {
    kinds_[k]->SetItemIndex(kinds[k]);
    values_[k] = row ? row->Degerler(values[k]) : QStringList();
    ShowValues(static_cast<Kind>(k));
    // Remembers the selection type that the values belong to. KindLeft, Choose and SaveMatch
    // compare with it to notice values that no longer fit.
    last_index_[k] = kinds_[k]->ItemIndex();
  }
  lookups_[kWarehouses]->setEnabled(kinds[kWarehouses] == 0);
  lookups_[kStocks]->setEnabled(kinds[kStocks] != 8);
  // Comes after the loop because it reads the warehouse type and values filled there.
  CellRule();
  lookups_[kCounters]->setEnabled(kinds[kCounters] != 2);
  lookups_[kControllers]->setEnabled(kinds[kControllers] != 2);
  UseRecordCommands();
}

void TSayimSablonTanimlamaFrm::ClearMatch() {
  match_grid_->ClearSelection();
  // Without a current row SaveMatch saves the inputs as a new one.
  current_ = nullptr;
  ShowMatch(nullptr);
  SetFocus(kinds_[kWarehouses]);
}

// Keeps the cell inputs in line with the warehouses. Chosen warehouses without cells and the
// choice of all warehouses both fix the cell type and empty its values; otherwise the user is free
// to choose.
void TSayimSablonTanimlamaFrm::CellRule() {
  if (!GV().Local_Depo) return;
  const bool chosen_warehouses = kinds_[kWarehouses]->ItemIndex() == 0;
  kinds_[kCells]->setEnabled(chosen_warehouses);
  lookups_[kCells]->setEnabled(true);
  if (chosen_warehouses && !DepolardaHucreVarMi(values_[kWarehouses])) {
    kinds_[kCells]->SetItemIndex(0);
    kinds_[kCells]->setEnabled(false);
    lookups_[kCells]->setEnabled(false);
    values_[kCells].clear();
  } else if (!chosen_warehouses) {
    // All warehouses go with all cells, since there is no list of warehouses to pick cells from.
    kinds_[kCells]->SetItemIndex(1);
    lookups_[kCells]->setEnabled(false);
    values_[kCells].clear();
  } else {
    // Type 0 means chosen cells and needs the button; type 1 means all of them.
    lookups_[kCells]->setEnabled(kinds_[kCells]->ItemIndex() == 0);
  }
  ShowValues(kCells);
}

// Just switches the lookup button. The values stay until the list is left, so passing over other
// items and coming back loses nothing.
void TSayimSablonTanimlamaFrm::KindChanged(Kind kind) {
  const int index = kinds_[kind]->ItemIndex();
  switch (kind) {
    case kWarehouses:
    case kCells:
      lookups_[kind]->setEnabled(index == 0);
      break;
    case kStocks:
      // Position 8 is all stocks, which has no values to look up.
      lookups_[kind]->setEnabled(index != 8);
      break;
    default:
      // Counters and controllers: position 2 is none.
      lookups_[kind]->setEnabled(index != 2);
  }
}

// Drops values that no longer fit the selection type. A group code "A" chosen under type 1 would
// otherwise be read as a KOD_1 value under type 2.
void TSayimSablonTanimlamaFrm::KindLeft(Kind kind) {
  if (kind == kWarehouses || kind == kCells) {
    if (!lookups_[kind]->isEnabled()) {
      values_[kind].clear();
      ShowValues(kind);
    }
    // Leaving the warehouses may change what is allowed for the cells.
    if (kind == kWarehouses) CellRule();
    return;
  }
  if (!lookups_[kind]->isEnabled() || kinds_[kind]->ItemIndex() != last_index_[kind]) {
    values_[kind].clear();
    ShowValues(kind);
  }
  last_index_[kind] = kinds_[kind]->ItemIndex();
}

void TSayimSablonTanimlamaFrm::Choose(Kind kind) {
  const int index = kinds_[kind]->ItemIndex();
  // The button can be pressed after the type was changed, so the values of the old type are
  // dropped here as well, before they are offered as already chosen.
  if ((kind == kStocks || kind == kCounters || kind == kControllers) && index != last_index_[kind]) {
    values_[kind].clear();
    last_index_[kind] = index;
  }
  const QString hint = NoLockHint();
  TKavGridBoxParams box;
  switch (kind) {
    case kWarehouses:
      box = Box(492, 4, "SELECT DEPO_KODU,DEPO_ISMI FROM STOKDPEKR " + hint + " ORDER BY DEPO_KODU ASC",
                "Depo_Kodu", {{556, 4, "Depo_Kodu", 150, true}, {646, 4, "Depo_Ismi", 500}}, 700, 400);
      break;
    case kCells: {
      QStringList codes;
      // The codes go straight into the statement's text, and the conversion makes sure that they
      // are numbers.
      for (const QString& code : values_[kWarehouses]) codes.append(QString::number(code.toInt()));
      // Without chosen warehouses there are no cells to offer, and an empty IN list would not be
      // valid SQL.
      if (codes.isEmpty()) return;
      box = Box(226, 33,
                "SELECT DEPMAS.HUCREKODU,DEPMAS.HUCREGRKOD,DEPMAS.DEPO_KODU FROM DEPMAS " + hint +
                    "   INNER JOIN STOKDP ON STOKDP.DEPO_KODU=DEPMAS.DEPO_KODU AND STOKDP.C_YEDEK1=" +
                    SQLQuotedStr("E") + " WHERE DEPMAS.DEPO_KODU IN (" + codes.join(", ") +
                    ") ORDER BY DEPMAS.HUCREKODU ASC",
                "HUCREKODU",
                {{2, 33, "HUCREKODU", 200}, {36, 33, "HUCREGRKOD", 250}, {556, 4, "DEPO_KODU", 200, true}},
                700, 400);
      break;
    }
    case kStocks:
      // Type 0 picks single stocks, 1 to 6 pick from the group and code tables, and 7 picks
      // product groups; 8 means all stocks and opens nothing.
      if (index == 0) {
        box = Box(498, 4,
                  "SELECT STOK_KODU, STOK_ADI, GRUP_KODU, KOD_1, KOD_2, KOD_3, KOD_4, KOD_5, URETICI_KODU, "
                  "BARKOD1, BARKOD2, BARKOD3 FROM STSABIT " +
                      hint + " ORDER BY STOK_KODU ASC",
                  "STOK_KODU",
                  {{241, 255, "STOK_KODU", 90},
                   {5285, 255, "STOK_ADI", 150},
                   {244, 255, "GRUP_KODU", 90},
                   {1813, 255, "KOD_1", 60},
                   {1816, 255, "KOD_2", 60},
                   {1954, 255, "KOD_3", 60},
                   {1957, 255, "KOD_4", 60},
                   {1960, 255, "KOD_5", 60},
                   {4953, 255, "URETICI_KODU", 95},
                   {4915, 1, "BARKOD1", 75},
                   {4916, 1, "BARKOD2", 75},
                   {4917, 1, "BARKOD3", 75}},
                  1000, 600);
      } else if (index <= 6) {
        struct Table {
          QString name;
          int caption, code, name_title;
        };
        static const Table kTables[] = {{"STGRUP", 495, 521, 828},      {"STOKKOD1", 494, 522, 682},
                                        {"STOKKOD2", 493, 523, 684},    {"STOKKOD3", 1934, 1749, 1750},
                                        {"STOKKOD4", 1935, 1751, 1752}, {"STOKKOD5", 1936, 1753, 1754}};
        // The table starts with type 1, so type 2 reads entry 1, STOKKOD1. The order must follow
        // the stock types that the fetch query compares.
        const Table& t = kTables[index - 1];
        box = Box(t.caption, 4,
                  "SELECT GRUP_KOD,GRUP_ISIM FROM " + t.name + " " + hint + " ORDER BY GRUP_KOD ASC",
                  "GRUP_KOD", {{t.code, 4, "GRUP_KOD", 150}, {t.name_title, 4, "GRUP_ISIM", 500}}, 700, 400);
      } else if (index == 7) {
        box = Box(2491, 16,
                  "SELECT GRUP_KODU,GRUP_ACIKLAMA FROM CONFIGURUNGRUP " + hint + " WHERE " +
                      Session().WhereXValue() + " ORDER BY GRUP_KODU ASC",
                  "GRUP_KODU", {{928, 16, "GRUP_KODU", 150}, {2723, 255, "GRUP_ACIKLAMA", 500}}, 700, 400);
      } else {
        return;
      }
      break;
    // Counters and controllers share these boxes: type 0 picks persons and type 1 groups.
    default:
      if (index == 0)
        box = Box(455, 34,
                  "SELECT ISYERI,SICILNO,ISIM FROM MRPISCI " + hint + " WHERE DURUM = " + SQLQuotedStr("A") +
                      " ORDER BY SICILNO ASC",
                  "SICILNO", {{14, 34, "ISYERI", 100}, {440, 34, "SICILNO", 200}, {418, 34, "ISIM", 350}},
                  700, 400);
      else if (index == 1)
        box = Box(341, 16, "SELECT KOD,ACIKLAMA FROM KKGRP " + hint, "KOD",
                  {{928, 16, "KOD", 300}, {152, 16, "ACIKLAMA", 350}}, 700, 400);
      else
        return;
  }
  box.PreSelectedList = values_[kind];
  // Closing the box without confirming keeps the values as they were.
  if (!KavGridBoxGoster(box) || !box.Confirmed()) return;
  const QStringList before = values_[kind];
  values_[kind] = box.ResultValues();
  ShowValues(kind);
  // Cells are chosen within certain warehouses, so another set of warehouses makes the old cells
  // meaningless.
  if (kind == kWarehouses && before != values_[kind]) {
    values_[kCells].clear();
    CellRule();
  }
}

// Builds a fresh row from the inputs and has the engine save it. The row in the engine's list is
// not touched here, so a refused save leaves it as it was.
void TSayimSablonTanimlamaFrm::SaveMatch() {
  auto row = std::make_unique<TSayimSablonEslesmeMasEkr>();
  // Key 0 marks a new row; an edited one keeps its own key and its template.
  row->Inckeyno = current_ ? current_->Inckeyno : 0;
  row->SablonId = current_ ? current_->SablonId : Key();
  row->DepoSecimTipi = static_cast<TSabEsDepoSecimTipi>(kinds_[kWarehouses]->ItemIndex());
  // Repeats the rule of CellRule at saving time: all warehouses are stored with all cells and
  // without cell values.
  if (row->DepoSecimTipi == sedstTumDepolar) {
    values_[kCells].clear();
    row->HucreSecimTipi = sehstTumHucreler;
  } else {
    row->HucreSecimTipi = static_cast<TSabEsHucreSecimTipi>(kinds_[kCells]->ItemIndex());
  }
  // The save command can come while a list still has the focus, before KindLeft has run, so a
  // changed type is handled here too.
  for (const Kind kind : {kStocks, kCounters, kControllers})
    if (kinds_[kind]->ItemIndex() != last_index_[kind]) {
      values_[kind].clear();
      ShowValues(kind);
    }
  row->StokSecimTipi = static_cast<TSabEsStokSecimTipi>(kinds_[kStocks]->ItemIndex());
  row->SayimPerSecimTipi = static_cast<TSabEsSayimPerSecimTipi>(kinds_[kCounters]->ItemIndex());
  row->KontrolPerSecimTipi = static_cast<TSabEsKontrolPerSecimTipi>(kinds_[kControllers]->ItemIndex());
  // In the order of the Kind values, so values_[k] is stored under its own type.
  const TSabEsTraDegerTipi types[kKinds] = {etdtDepo, etdtHucre, etdtStok, etdtSayimPer, etdtKontrolPer};
  for (int k = 0; k < kKinds; ++k)
    for (const QString& value : values_[k]) row->DegerEkle(types[k], value);
  // current_ points into the engine's list, so it is put aside while the engine saves and comes
  // back just when the save is refused.
  TSayimSablonEslesmeMasEkr* set_aside = current_;
  current_ = nullptr;
  const TSablonEslesmeKayitResult result = engine_.SablonEslesmeKaydet(row);
  if (result.KayitResultType == sekrtOk) {
    RefreshMatches();
    ClearMatch();
    return;
  }
  // The reasons for a missing choice are numbered in the order of the Kind values, so the distance
  // from the first one names the input: 2 leads to the stocks. Any other reason leaves the focus
  // alone.
  const int focus = result.MessageReasonType - rmrtEmptyDepoSecimList;
  if (focus >= 0 && focus < kKinds) SetFocus(kinds_[focus]);
  ShowMesaj(Text(msg::kNotSaved) + "\r\n" + result.MessageString, mkError);
  current_ = set_aside;
}

void TSayimSablonTanimlamaFrm::DeleteMatch() {
  if (!current_ || !AskYesNo(GetMessageText(msg::kDeleteAsk))) return;
  // A refused deletion leaves the row current and on display.
  if (engine_.SablonEslesmeSil(current_->Inckeyno).KayitResultType != sekrtOk) return;
  // The row is gone from the engine, so the pointer to it is dropped before anything else can use
  // it.
  current_ = nullptr;
  RefreshMatches();
  ClearMatch();
}

void TSayimSablonTanimlamaFrm::TickAll(bool ticked) {
  // The ticks are set in the engine's rows first, because RefreshMatches fills the grid from
  // there.
  for (const auto& row : engine_.EslesmeList()) row->Secim = ticked;
  RefreshMatches();
}

void TSayimSablonTanimlamaFrm::DeleteTicked() {
  // The keys are collected first, from the grid's own ticks, so the deletions do not depend on a
  // list that changes while it is read.
  std::vector<int> ticked;
  for (const MatchRow& row : match_rows_)
    if (row.Secim) ticked.push_back(row.Key);
  if (ticked.empty()) {
    ShowMesaj(Text(msg::kNoneTicked), mkError);
    return;
  }
  if (AskYesNo(msg::kDeleteTickedAsk, QString::number(ticked.size()))) {
    // One refusal does not stop the others; the number of refusals is reported at the end.
    int refused = 0;
    for (const int key : ticked)
      if (engine_.SablonEslesmeSil(key).KayitResultType != sekrtOk) ++refused;
    if (refused > 0) ShowMesaj(GetMessageText(msg::kNotDeleted, QString::number(refused)), mkError);
  }
  // The row being edited may be among those deleted.
  current_ = nullptr;
  RefreshMatches();
  ClearMatch();
}

QString TSayimSablonTanimlamaFrm::ReminderTitle() const {
  return GetMessageText(msg::kReminderTitle, templates_["SABLON_KODU"].AsString());
}

QString TSayimSablonTanimlamaFrm::ReminderText() const {
  return GetMessageText(msg::kReminderText, templates_["SABLON_KODU"].AsString(), kDynamicDate);
}

void TSayimSablonTanimlamaFrm::LinkReminder(int reminder_id, int days_before) {
  // Counts saved reminders and not links: 4 reminders for 3 rows give 4 here but 12 links.
  ++reminder_counter_;
  // A reminder that no row names would outlive every deletion of the template: the user is told.
  for (TSayimSablonEslesmeMasEkr* row : reminder_rows_)
    if (const QString error = row->HatirlaticiKaydiEkle(reminder_id, days_before, true); !error.isEmpty())
      ShowMesaj(GetModulMessageText(msg::kReminderRefused, 255) + "\r\n" + error, mkInformation);
}

// Called before reminders are saved, once for each pair of row and user: 2 rows and 3 users make 6
// calls.
void TSayimSablonTanimlamaFrm::ReplaceReminders(const QList<int>& users, int days_before) {
  for (TSayimSablonEslesmeMasEkr* row : reminder_rows_)
    for (const int user : users) SablonHatirlaticilariniTopla(row->SablonId, user, days_before);
}

// Makes reminders for the ticked rows through the reminder dialog. The dialog calls back before
// and after saving, and those callbacks work on reminder_rows_ and reminder_counter_, so both must
// be set up before it is shown.
void TSayimSablonTanimlamaFrm::AddReminders() {
  // The ticks are the grid's.
  for (const MatchRow& shown : match_rows_)
    if (TSayimSablonEslesmeMasEkr* row = engine_.Bul(shown.Key)) row->Secim = shown.Secim;
  reminder_rows_.clear();
  reminder_counter_ = 0;
  // These are pointers into the engine's list, and they are used while the dialog is open; the
  // list may therefore not be reloaded before it closes.
  for (const auto& row : engine_.EslesmeList())
    if (row->Secim) reminder_rows_.push_back(row.get());
  if (reminder_rows_.empty()) {
    ShowMesaj(Text(msg::kNoneToRemind), mkError);
    return;
  }
  // Read once, since the same limit cuts off the dates and appears in the closing message.
  const TDateTime limit = ReminderLimit();
  const TDateTime time =
      templates_["SAYIM_SAATI"].AsDateTime() - DateOf(templates_["SAYIM_SAATI"].AsDateTime());
  auto dialog = THatirlaticiKaydiFrm::AlterCreate(this);
  THatirlaticiKaydiParam& p = dialog->HatirlaticiKaydiParam;
  p.Baslik = ReminderTitle();
  p.Aciklama = ReminderText();
  for (const TDateTime date : SayimTarihleriniHesapla(StoredCycle())) {
    // The dates come in ascending order, so the first one past the limit ends the list.
    if (date > limit) break;
    // The schedule gives whole days; with a count time of 14:30 the reminder's date gets 14:30
    // too.
    p.TarihList.append(date + time);
  }
  p.OnAfterSaveSuccessfully = [this](int id, int days) { LinkReminder(id, days); };
  p.OnAfterSaveUnsuccessfully = [](const QString& error) {
    ShowMesaj(GetModulMessageText(msg::kReminderRefused, 255) + "\r\n" + error, mkInformation);
  };
  p.OnBeforeSaveReminder = [this](const QList<int>& users, int days) { ReplaceReminders(users, days); };
  // An error on one reminder does not end the run; OnAfterSaveUnsuccessfully reports it.
  p.ExitOnOneError = false;
  dialog->ShowModal();
  // The list goes through key 0 before it is loaded again for this template, so that the grid
  // shows which rows now have reminders.
  engine_.RefreshEslesmeList(0);
  engine_.RefreshEslesmeList(Key());
  RefreshMatches();
  if (reminder_counter_ > 0)
    ShowMesaj(GetMessageText(msg::kReminded, DateTimeToStr(limit), QString::number(reminder_counter_)),
              mkError);
}

// Brings reminders in line with a changed template. The present ones are collected with their
// rows, days and users, and are then saved again with the new dates, title and text.
void TSayimSablonTanimlamaFrm::RenewReminders() {
  const int key = Key();
  const TSablonHatirlaticilari collected = SablonHatirlaticilariniTopla(key, -1, 0);
  // A template without reminders gets none from being changed.
  if (collected.isEmpty()) return;
  const TDateTime limit = ReminderLimit();
  QList<TDateTime> dates;
  // The same limit as in AddReminders, but the dates are passed on without the count time.
  for (const TDateTime date : SayimTarihleriniHesapla(StoredCycle()))
    if (date <= limit) dates.append(DateOf(date));
  // Loaded again after the post and before Bul is called, so that the pointers below come from the
  // current list.
  engine_.RefreshEslesmeList(0);
  engine_.RefreshEslesmeList(key);
  reminder_counter_ = 0;
  for (auto row = collected.begin(); row != collected.end(); ++row) {
    // The callbacks link a new reminder to the rows in this list, so it must hold just the row
    // whose reminders are being saved.
    reminder_rows_.clear();
    if (TSayimSablonEslesmeMasEkr* found = engine_.Bul(row.key())) reminder_rows_.push_back(found);
    // One save for each number of days: with users 7 and 9 at 1 day before and user 7 at 3 days
    // before, there are two saves, the first for both users.
    for (auto days = row->begin(); days != row->end(); ++days) {
      QList<int> users;
      for (const QString& user : days.value()) users.append(user.toInt());
      // Uses the same callbacks as the dialog in AddReminders, so both ways replace and link
      // reminders alike.
      HatirlaticilariKaydet(
          {.Tarihler = dates,
           .Kullanicilar = users,
           .Baslik = ReminderTitle(),
           .TekrarlamaTipi = 0,
           .GunOnce = days.key(),
           .ExitOnOneError = false,
           .OnBeforeSaveReminder = [this](const QList<int>& u, int d) { ReplaceReminders(u, d); },
           .OnAfterSaveSuccessfully = [this](int id, int d) { LinkReminder(id, d); },
           .OnAfterSaveUnsuccessfully =
               [](const QString& error) {
                 ShowMesaj(GetModulMessageText(msg::kReminderRefused, 255) + "\r\n" + error, mkInformation);
               },
           .Aciklama = ReminderText()});
    }
  }
}
