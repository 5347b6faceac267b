/*
 * Maintains personnel records keyed by workplace and registration number, with a payroll
 * connection as a second source of names and duties. Leaving a key field runs KeyLeft, which moves
 * to the existing record or starts a new one and has FillFromPayroll complete it. FromPayroll
 * chooses where the key lookups search, and the lookup and chosen handlers must agree on it. The
 * C_YEDEK1 mark set when posting later decides in Scrolled whether the name may be edited.
 * Entering the shadow field posts the record.
 */
#include "stock/counts/screens/personnel_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "forms/links/link_label.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/focus.h"
#include "stock/counts/entry/payroll.h"

namespace {

constexpr int kProgram = 358;
constexpr int kTexts = 16;
constexpr int kLookups = 34;
constexpr int kPayrollItem = 0;
constexpr int kFieldNeeded = -97991;

Caption Text(int number) { return Msg(kTexts, number); }
QString Title(int number) { return GetModulMessageText(number, kTexts); }

const LookupRequest kStationLookup{
    "ISTASYON", {{"ISTKODU", {kTexts, 656}}, {"ISTISIM", {kTexts, 657}}}, {kTexts, 660}};
const LookupRequest kGroupLookup{
    "KKGRP", {{"KOD", {kTexts, 928}}, {"ACIKLAMA", {kTexts, 152}}}, {kTexts, 341}};
const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};

bool StationExists(const QString& code) {
  return QueryExists(SQLWithNoLock(" Select ISTKODU FROM ISTASYON  WHERE ISTKODU =$0"), code);
}

TKavFormLink LinkTo(int module, int program, QList<TKavFormLinkControl> controls) {
  TKavFormLink link;
  link.ModulNo = module;
  link.ProgramNo = program;
  link.Controls = std::move(controls);
  return link;
}

}  // namespace

TfrmPersonel::TfrmPersonel(const FormOrigin& origin)
    : TFormChild(origin.program < 0 ? FormOrigin{kStockModule, kProgram, nullptr, kTexts} : origin) {}

TfrmPersonel::~TfrmPersonel() = default;

void TfrmPersonel::BuildScreen() {
  // Has to exist before the content is built, because the source combo asks it at once whether
  // payroll is open, to set its starting item and whether it can be changed.
  payroll_ = std::make_unique<TPersonelBaglantisi>();
  personnel_.SetTable("MRPISCIEKR", {"ISYERI", "SICILNO"});
  personnel_.OprTableName = "MRPISCI";
  personnel_.GetLastRecordId = true;
  personnel_.SequenceName = "TBLMRPISCI_SEQ";
  personnel_.BeforePost = [this] { CheckBeforePost(); };
  personnel_.AfterInsert = [this] { Inserted(); };
  personnel_.AfterScroll = [this] { Scrolled(); };
  const auto to_workplace = [this] { SetFocus(workplace_); };
  personnel_.AfterPost = to_workplace;
  personnel_.AfterCancel = to_workplace;
  personnel_.AfterDelete = to_workplace;
  SetContent(Column{
      Fields(
          personnel_,
          {
              {Label(Text(913)),
               Edit("ISYERI")
                   .Width(10)
                   .As(workplace_)
                   .Lookup([this] { return WorkplaceLookup(); },
                           [this](const LookupChoice& choice) { WorkplaceChosen(choice); }, "RhbSirketKodu")
                   .OnExit([this] {
                     // The workplace is checked first: if it is refused, Abort ends the handler
                     // and no record is searched or inserted for it.
                     WorkplaceLeft();
                     KeyLeft();
                   })},
              {Label(Text(702)),
               Edit("SICILNO")
                   .Width(15)
                   .As(registration_)
                   .Lookup([this] { return RegistrationLookup(); },
                           [this](const LookupChoice& choice) { RegistrationChosen(choice); },
                           "SICILNORehBtn")
                   .OnExit([this] { KeyLeft(); })},
              {Label(Text(703)), Edit("ISIM").Width(40).As(name_)},
              {Label(Text(928)).Name("dbgrup__L").Link([this] { return GroupLink(); }),
               Edit("GRUP").Name("dbgrup").As(group_).Lookup(kGroupLookup, "RehberBtn1")},
              {Label(Text(656)).Name("ISTKODU_L").Link([this] {
                 return LinkTo(30, 10, {{.CtrlName = "ISTKODU", .CtrlValue = station_->Text().trimmed()}});
               }),
               Edit("ISTKODU")
                   .As(station_)
                   .Lookup(kStationLookup, "ISTKODURehBtn")
                   .Hint(Title(660))
                   .OnExit([this] { StationLeft(); })},
              {Label(Text(704)), Edit("GOREVKODU")},
              {Label(Text(697)), Number("BIRIMMALIYET", kdstTutar)},
              {Radio("DURUM", {{Text(698), "A"}, {Text(699), "P"}}).Columns(2)},
              {Check("C_YEDEK1", Text(916)).Name("cbper").ReadOnly()},
              {Label(-618).Name("CariKodu_L").Link([this] {
                 return LinkTo(5, 2, {{.CtrlName = "cari_kod", .CtrlValue = account_->Text().trimmed()}});
               }),
               Edit("CARI_KOD")
                   .Name("CariKodu")
                   .As(account_)
                   .Lookup(kAccountLookup, "NRCariKodu")
                   .OnExit([this] { AccountLeft(); })
                   .Beside(Description("CLC_CARI_ISIM").As(account_name_).Width(30))},
              {Label(Text(915)), Combo("cbrehber", {{Text(920), "P"}, {Text(919), "T"}})
                                     .Unbound()
                                     .Index(payroll_->Acik() ? kPayrollItem : 1)
                                     .Enabled(payroll_->Acik())
                                     .As(source_)},
          })
          .Columns(2),
      ShadowEdit("golgetxt").OnEnter([this] {
        // The focus moves before the post. If CheckBeforePost refuses the record, it sets the
        // focus on the field at fault afterwards, and that one stands.
        SetFocus(workplace_);
        if (personnel_.State() == dsInsert || personnel_.State() == dsEdit) personnel_.Post();
      }),
      Grid(personnel_, {{"ISYERI", Title(913)},
                        {"SICILNO", Title(702)},
                        {"ISIM", Title(703)},
                        {"GRUP", Title(928)},
                        {"ISTKODU", Title(656)},
                        {"ISTISIM", Title(657)},
                        {"GOREVKODU", Title(704)},
                        {"BIRIMMALIYET", Title(697), kdstTutar},
                        {"DURUM", Title(648)},
                        {"CARI_KOD", -618},
                        {"CLC_CARI_ISIM", -243}})
          .Name("Personel_grid")
          .As(grid_)
          .Stretch(),
  });
  // Needs the name control, so it follows SetContent. With payroll open the name starts closed,
  // until a record or FillFromPayroll decides otherwise.
  SetNameEditable(!payroll_->Acik());
  UseRecords(personnel_);
  personnel_.Open();
}

QStringList TfrmPersonel::GetLogKeyData() {
  // Same order as the key given to SetTable: workplace, then registration number.
  return {workplace_->Text().trimmed(), registration_->Text().trimmed()};
}

// Payroll must be open and also chosen in the combo. When it is closed the combo is disabled on
// the other source, and the lookups use the program's own table.
bool TfrmPersonel::FromPayroll() const { return payroll_->Acik() && source_->ItemIndex() == kPayrollItem; }

void TfrmPersonel::SetNameEditable(bool editable) { name_->setEnabled(editable); }

// Runs on leaving either key field. It insists on both parts only when the focus leaves the key,
// looks for the record, and inserts one if there is none.
void TfrmPersonel::KeyLeft() {
  const QString workplace = workplace_->Text().trimmed();
  const QString registration = registration_->Text().trimmed();
  // The focus goes on to the other field of the key, a lookup of it or the grid, or else the key is whole.
  if (QWidget* to = FocusDestination(this)) {
    const QString target = to->objectName();
    const bool within_key = to == workplace_ || to == registration_ || target == "RhbSirketKodu" ||
                            target == "SICILNORehBtn" || (grid_ && (to == grid_ || grid_->isAncestorOf(to)));
    // Going from the workplace to an empty registration number is allowed, but going on to the
    // name is refused. The number is tested first, so with both empty the focus returns to it.
    if (!within_key && registration.isEmpty()) RefuseAt(registration_, kFieldNeeded);
    if (!within_key && workplace.isEmpty()) RefuseAt(workplace_, kFieldNeeded);
  }
  if (registration.isEmpty() || workplace.isEmpty()) return;
  if (personnel_.State() == dsInsert && personnel_.AnyFieldEdited()) {
    if (personnel_.FindKey({workplace, registration})) return;
  } else if (personnel_.FindKey({workplace, registration})) {
    return;
  }
  if (personnel_.State() != dsInsert) {
    const QScopedValueRollback inserting(from_registration_, true);
    personnel_.Insert();
    // The insert starts an empty record, so the key read at the top of the method is put back into
    // the fields; otherwise the user would have to type it again.
    workplace_->SetText(workplace);
    registration_->SetText(registration);
  }
  FillFromPayroll(workplace, registration);
}

// Completes a new record from payroll when that is open, whichever source the combo shows, and
// from MRPISCI otherwise. The focus tells the outcome: on the station when name and duty were
// found, on the name when they must be typed.
void TfrmPersonel::FillFromPayroll(const QString& workplace, const QString& registration) {
  if (payroll_->Acik()) {
    const std::optional<TPersonelBaglantisi::Sicil> found = payroll_->SicilBul(registration, workplace);
    // A name that comes from payroll is closed to editing; a person payroll does not know has to
    // be named by hand.
    SetNameEditable(!found);
    if (!found) {
      SetFocus(name_);
      return;
    }
    personnel_["ISIM"] = found->isim;
    personnel_["GOREVKODU"] = found->gorev_kodu;
    SetFocus(station_);
    return;
  }
  const TXQuery own("SELECT * FROM MRPISCI WHERE SICILNO =" + SQLQuotedStr(registration) + " AND ISYERI = $0",
                    workplace);
  if (!own.Found()) {
    SetFocus(name_);
    return;
  }
  personnel_["ISIM"] = own["ISIM"].AsString();
  personnel_["GOREVKODU"] = own["GOREVKODU"].AsString();
  SetFocus(station_);
}

void TfrmPersonel::WorkplaceLeft() {
  const QString workplace = workplace_->Text().trimmed();
  // With payroll closed any workplace is accepted, which lets a new one be entered. With it open
  // the code must be known to the chosen source.
  if (!payroll_->Acik() || workplace.isEmpty()) return;
  const bool known = FromPayroll() ? payroll_->IsyeriVarMi(workplace)
                                   : QueryExists("SELECT ISYERI FROM MRPISCI WHERE ISYERI =$0", workplace);
  if (!known) Abort();
}

void TfrmPersonel::StationLeft() {
  const QString code = station_->Text().trimmed();
  if (!code.isEmpty() && !StationExists(code)) Abort();
}

void TfrmPersonel::AccountLeft() {
  const QString code = account_->Text().trimmed();
  account_name_->SetText({});
  if (code.isEmpty()) return;
  const TXQuery found(SQLWithNoLock("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD=$0"), code);
  if (!found.Found()) Abort();
  account_name_->SetText(found.Field(0).AsString());
}

// Repeats the station and workplace checks on the record itself, since a post can be reached
// without leaving those fields, for instance after a value was set by a lookup.
void TfrmPersonel::CheckBeforePost() {
  const QString station = personnel_["ISTKODU"].AsString().trimmed();
  if (!station.isEmpty() && !StationExists(station)) {
    SetFocus(station_);
    Abort();
  }
  const QString workplace = personnel_["ISYERI"].AsString().trimmed();
  if (workplace.isEmpty()) {
    SetFocus(workplace_);
    Abort();
  }
  // Marks a person known to payroll. Scrolled reads this mark and closes the name of such records.
  if (payroll_->SicilBul(personnel_["SICILNO"].AsString().trimmed(), workplace))
    personnel_["C_YEDEK1"] = QString("E");
  if (personnel_["KAYNAK_TIPI"].AsString().isEmpty()) personnel_["KAYNAK_TIPI"] = QString("P");
}

void TfrmPersonel::Inserted() {
  personnel_["DURUM"] = QString("A");
  // The test allows for an insert that happens before the control has been built.
  if (account_name_) account_name_->SetText({});
}

void TfrmPersonel::Scrolled() {
  // During an insert FillFromPayroll decides about the name, and C_YEDEK1 is only set when
  // posting, so testing it here would open the name too early.
  if (personnel_.State() == dsInsert) return;
  SetNameEditable(personnel_["C_YEDEK1"].AsString() != "E");
}

// The column order matters: RegistrationChosen takes workplace, number and name by position from
// either source. The program's own list is limited to the workplace typed, so an empty workplace
// field matches only records with an empty workplace.
LookupRequest TfrmPersonel::RegistrationLookup() const {
  const QString workplace = workplace_->Text().trimmed();
  if (FromPayroll()) return payroll_->SicilRehberi(workplace);
  return LookupRequest{"MRPISCI",
                       {{"ISYERI", {kLookups, 420}}, {"SICILNO", {kLookups, 440}}, {"ISIM", {kLookups, 441}}},
                       {kLookups, 2081}}
      .Where("ISYERI=" + SQLQuotedStr(workplace));
}

LookupRequest TfrmPersonel::WorkplaceLookup() const {
  if (FromPayroll()) return payroll_->IsyeriRehberi();
  // DISTINCT lists each workplace once, however many people MRPISCI holds for it.
  return {"MRPISCI", {{"DISTINCT ISYERI", {kLookups, 420}}}, {kLookups, 2081}};
}

void TfrmPersonel::RegistrationChosen(const LookupChoice& choice) {
  // A record that is only being browsed is put in edit state before its fields are set; one
  // already being inserted or edited stays as it is.
  if (personnel_.State() == dsBrowse) personnel_.Edit();
  personnel_["ISYERI"] = choice[0];
  personnel_["SICILNO"] = choice[1];
  // Payroll delivers the name in two columns, which PersonelIsmi joins; the program's own table
  // has it in one, so choice[3] is read only for payroll.
  personnel_["ISIM"] = FromPayroll() ? PersonelIsmi(choice[2], choice[3]) : choice[2];
  // The focus ends on the registration number, so KeyLeft still runs for the chosen key when the
  // user moves on.
  SetFocus(registration_);
}

void TfrmPersonel::WorkplaceChosen(const LookupChoice& choice) {
  if (personnel_.State() == dsBrowse) personnel_.Edit();
  personnel_["ISYERI"] = choice.Key();
  SetFocus(registration_);
}

TKavFormLink TfrmPersonel::GroupLink() const {
  const QString group = group_->Text().trimmed();
  // Both statements sort by REVNO and only the first row is used, so with revisions 1, 2 and 3 the
  // link opens 1. Oracle has no TOP clause, hence the separate text. A group without any revision
  // is opened with "1".
  const QString sql = IsOracle() ? "SELECT REVNO FROM KKGRP WHERE KOD = $0 ORDER BY REVNO"
                                 : "SELECT TOP 1 REVNO FROM KKGRP WHERE KOD = $0 ORDER BY REVNO";
  const TXQuery revision(sql, group);
  return LinkTo(
      35, 5,
      {{.CtrlName = "dbkod", .CtrlValue = group},
       {.CtrlName = "dbRevNo", .CtrlValue = revision.Found() ? revision.Field(0).AsString() : "1"}});
}
