#include "stock/counts/screens/personnel_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/support/module_numbers.h"
#include "forms/links/link_label.h"
#include "platform/ui/focus.h"

namespace {

constexpr int kProgram = 358;
constexpr int kTexts = 16;

Caption Text(int number) { return Msg(kTexts, number); }
QString Title(int number) { return GetModulMessageText(number, kTexts); }

const LookupRequest kStationLookup{
    "ISTASYON", {{"ISTKODU", {kTexts, 656}}, {"ISTISIM", {kTexts, 657}}}, {kTexts, 660}};
const LookupRequest kGroupLookup{"KKGRP", {{"KOD", {kTexts, 928}}, {"ACIKLAMA", 592}}, {kTexts, 928}};
const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};

}  // namespace

TfrmPersonel::TfrmPersonel(const FormOrigin& origin)
    : TFormChild(origin.program < 0 ? FormOrigin{kStockModule, kProgram, nullptr, kTexts} : origin) {}

void TfrmPersonel::BuildScreen() {
  personnel_.SetTable("MRPISCIEKR", {"ISYERI", "SICILNO"});
  personnel_.OprTableName = "MRPISCI";
  personnel_.GetLastRecordId = true;
  personnel_.SequenceName = "TBLMRPISCI_SEQ";
  personnel_.BeforePost = [this] { CheckBeforePost(); };
  personnel_.AfterInsert = [this] { Inserted(); };
  SetContent(Column{
      Fields(
          personnel_,
          {
              {Label(Text(913)), Edit("ISYERI").Width(10).As(workplace_).OnExit([this] { KeyLeft(); })},
              {Label(Text(702)), Edit("SICILNO").Width(15).As(registration_).OnExit([this] { KeyLeft(); })},
              {Label(Text(703)), Edit("ISIM").Width(40).As(name_)},
              {Label(Text(928)).Name("dbgrup__L"),
               Edit("GRUP").Name("dbgrup").Lookup(kGroupLookup, "RehberBtn1")},
              {Label(Text(656)).Name("ISTKODU_L"),
               Edit("ISTKODU").As(station_).Lookup(kStationLookup, "ISTKODURehBtn").OnExit([this] {
                 StationLeft();
               })},
              {Label(Text(704)), Edit("GOREVKODU")},
              {Label(Text(697)), Number("BIRIMMALIYET", kdstTutar)},
              {Radio("DURUM", {{Text(698), "A"}, {Text(699), "P"}}).Columns(2)},
              {Check("C_YEDEK1", Text(916)).Name("cbper").ReadOnly()},
              {Label(-618).Name("CariKodu_L").Link(ActCasabit, "CariKodu"),
               Edit("CARI_KOD")
                   .Name("CariKodu")
                   .As(account_)
                   .Lookup(kAccountLookup, "NRCariKodu")
                   .OnExit([this] { AccountLeft(); })
                   .Beside(Description("CLC_CARI_ISIM").As(account_name_).Width(30))},
              {Label(Text(915)), Combo("cbrehber", {{Text(920), "P"}, {Text(919), "T"}})
                                     .Unbound()
                                     .Index(1)
                                     .Enabled(false)
                                     .As(source_)},
          })
          .Columns(2),
      ShadowEdit("golgetxt").OnEnter([this] {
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
          .Stretch(),
  });
  UseRecords(personnel_);
  personnel_.Open();
}

void TfrmPersonel::KeyLeft() {
  const QString workplace = workplace_->Text().trimmed();
  const QString registration = registration_->Text().trimmed();
  if (registration.isEmpty() || workplace.isEmpty()) return;
  if (personnel_.State() == dsInsert && personnel_.AnyFieldEdited()) {
    if (personnel_.FindKey({workplace, registration})) return;
  } else if (personnel_.FindKey({workplace, registration})) {
    return;
  }
  if (personnel_.State() != dsInsert) {
    personnel_.Insert();
    workplace_->SetText(workplace);
    registration_->SetText(registration);
  }
}

void TfrmPersonel::StationLeft() {
  const QString code = station_->Text().trimmed();
  if (!code.isEmpty() &&
      !QueryExists(SQLWithNoLock(" Select ISTKODU FROM ISTASYON  WHERE ISTKODU =$0"), code))
    Abort();
}

void TfrmPersonel::AccountLeft() {
  const QString code = account_->Text().trimmed();
  account_name_->SetText({});
  if (code.isEmpty()) return;
  const TXQuery found(SQLWithNoLock("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD=$0"), code);
  if (!found.Found()) Abort();
  account_name_->SetText(found.Field(0).AsString());
}

void TfrmPersonel::CheckBeforePost() {
  const QString station = personnel_["ISTKODU"].AsString().trimmed();
  if (!station.isEmpty() &&
      !QueryExists(SQLWithNoLock(" Select ISTKODU FROM ISTASYON  WHERE ISTKODU =$0"), station)) {
    SetFocus(station_);
    Abort();
  }
  if (personnel_["ISYERI"].AsString().trimmed().isEmpty()) {
    SetFocus(workplace_);
    Abort();
  }
  if (personnel_["KAYNAK_TIPI"].AsString().isEmpty()) personnel_["KAYNAK_TIPI"] = QString("P");
}

void TfrmPersonel::Inserted() {
  personnel_["DURUM"] = QString("A");
  if (account_name_) account_name_->SetText({});
}
