#include "forms/menu/base_menu.h"

#include "core/baselib/host_library.h"
#include "core/baselib/menu_reports.h"
#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/baselib/suite_programs.h"
#include "core/baselib/warning.h"
#include "core/rights/date_locks.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "core/session/session_lists.h"
#include "forms/sibling_exports.h"

namespace {

constexpr int kUserReportsCaption = -6625;
constexpr int kKwiGroupImage = 34;
constexpr int kKwiProgramImage = 35;

TMenuItem Item(const QString& name, int tag, std::list<TMenuItem> items = {}) {
  return {.Name = name, .Tag = tag, .Items = std::move(items)};
}

TMenuItem Line(const QString& name) { return {.Name = name, .Caption = "-"}; }

TMenuItem Macros() {
  TMenuItem macros =
      Item("mnMakrolar", -1416,
           {Item("mnMakroBaslat", -850), Item("mnMakroBitir", -851), Line("N1"), Item("mnMakro0", -1783)});
  for (int digit = 1; digit <= 9; ++digit)
    macros.Add(Item("mnMakro" + QString::number(digit), -1802 - digit));
  return macros;
}

TMenuItem Tools() {
  return Item("mnAracla", -264,
              {Macros(),
               Item("mnBasGFonk", -1722,
                    {Item("mnHizliBakis", -852), Item("mnSonDeger", -853), Item("mnEImza", -2340),
                     Item("mnSMS", -2175), Item("mnAdresTeknolojisi", -2178),
                     Item("mnPrepGraphForClipBoard", -2494), Line("N2"), Item("mnRerudEzev", -4400),
                     Item("mnSCodeMatch", -4418), Item("mnSCodeRunTime", -4425)}),
               Line("mnKareKodSeperator"), Item("mnKarekodBarkodOkuma", -9001), Line("mnAraCizgi1"),
               Item("mnBasimBilgileri", -1968), Line("mnAraCizgi2")});
}

TMenuItem Database() {
  TMenuItem database = Item(
      "Veritabani_Mi", -349,
      {Item("Menuilk", -351), Item("MenuOnceki", -353), Item("MenuSonraki", -355), Item("MenuSon", -357),
       Item("MenuEkle", -359), Item("MenuSil", -361), Item("MenuKaydet", -363), Item("MenuVazgec", -365)});
  for (TMenuItem& item : database.Items) item.Enabled = false;
  return database;
}

bool IsUsable(const TKWIProgramlari& program, int modul, int kwi_modul) {
  return program.NesneTipi == nntEkran && (program.ModulNo == modul || program.ModulNo == -1) &&
         CheckDateLock(kwi_modul, program.ProgNo, LockOperation::kView, {.show = false});
}

void RunKwiProgram(const TKWIProgramlari& program) {
  const auto library = GetManagedDll(lkLookup, GetTorvanDBDllPath());
  const auto run = library->Find(kKWINesneCagir);
  if (!run) RaiseWarning(Session().OrtakProgDir() + "TorvanDB.DLL dosyası geçersiz.");
  try {
    run(CreateDataGlobal(), program, 0);
  } catch (const std::exception& error) {
    HandleDllException(EKavrelWarning(ExceptionText(error)), *library);
  }
}

TMenuItem& KwiGroup(TMenuItem& kwi, const QString& caption) {
  if (caption.isEmpty()) return kwi;
  for (TMenuItem& item : kwi.Items)
    if (item.ImageIndex == kKwiGroupImage && item.Caption == caption) return item;
  return kwi.Add({.Caption = caption, .ImageIndex = kKwiGroupImage});
}

}  // namespace

TMenuItem BaseMenu() {
  return Item("TorvanMenu", 0,
              {Item("Dosya_Mi", -1, {Item("MenuAyarla1", -849), Line("dosya_n1"), Item("Cikis_Mi", -5)}),
               Tools(),
               Item("Duzen_Mi", -335,
                    {Item("Arac", -14,
                          {Item("mnDuzen", -336), Item("DBArac", -11), Item("mnExtra", -854),
                           Item("mnSirketAdi", -192), Item("ProgArac", -12)})}),
               Database(),
               Item("Kayit_Mi", -225),
               Item("Islemler_Mi", -279),
               Item("StandartRaporlar_Mi", -367),
               {.Name = "mnUserReports", .Visible = false},
               {.Name = "nmKWI_Mi", .Caption = "&KWI Uygulamaları", .Visible = false},
               Item("Pencere_Mi", -271,
                    {Item("YatayDose_Mi", -273), Item("DikeyDose_Mi", -275), Item("Basamakla_Mi", -277)}),
               Item("Yardim_Mi", -8)});
}

void SetCaptionsByTag(TMenuItem& menu, int modul) {
  menu.ForEach([modul](TMenuItem& item) {
    try {
      if (item.Tag != 0) item.Caption = GetModulMessageText(item.Tag, modul);
      item.Caption.remove('&');
    } catch (const Exception&) {
      // One text that cannot be fetched must not cost the user the whole menu.
    }
  });
}

void AddKwiPrograms(TMenuItem& menu, int modul) {
  const auto programs = Session().KWIProgramObj;
  if (!programs) return;
  std::vector<const TKWIProgramlari*> usable;
  for (const TKWIProgramlari& program : programs->Items)
    if (IsUsable(program, modul, programs->KWIModulNo)) usable.push_back(&program);
  if (usable.empty()) return;
  TMenuItem& kwi = menu["nmKWI_Mi"];
  kwi.Visible = true;
  // The groups first, in the order of their programs; items without a group follow them.
  for (const TKWIProgramlari* program : usable) KwiGroup(kwi, program->GrupAdi.trimmed());
  for (const TKWIProgramlari* each : usable) {
    const TKWIProgramlari& program = *each;
    KwiGroup(kwi, program.GrupAdi.trimmed())
        .Add({.Name = Format("KWI__%d__%d", programs->KWIModulNo, program.ProgNo),
              .Caption = program.Baslik.isEmpty() ? program.NesneKod : program.Baslik,
              .ImageIndex = kKwiProgramImage,
              .OnClick = [program] { RunKwiProgram(program); }});
  }
}

void AddUserReports(TMenuItem& menu, int modul) {
  TMenuItem reports{.Caption = GetMessageText(kUserReportsCaption), .Hint = "0213"};
  for (const TModulSerbestRaporu& report : LoadModulSerbestRaporlari(modul).value(modul))
    reports.Add({.Name = Format("%s%d__%d__%d", kUserReportPrefix, report.RapForDataSiraNo,
                                report.RaporunaEklenenModulNo, report.RaporunaEklenenProgNo),
                 .Caption = report.Aciklama,
                 .OnClick = [number = report.RapForDataSiraNo] { ExecuteSerbestReport(number); }});
  menu["StandartRaporlar_Mi"].Items.push_front(std::move(reports));
}
