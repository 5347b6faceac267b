#include <QKeyEvent>

#include "controls/edits/file_dialogs.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "forms/links/link_factory.h"
#include "platform/base/exception.h"
#include "platform/system/paths.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"
#include "reporting/drafts/draft_dialogs.h"
#include "reporting/drafts/draft_engine.h"
#include "reporting/drafts/draft_files.h"
#include "reporting/navigator/navigator_client.h"

namespace {

namespace msg {
constexpr int kAskDelete = -1398;
constexpr int kAskDeleteAll = -6362;
constexpr int kAskOverwrite = -1263;
constexpr int kAskOverwriteNamed = -6970;
constexpr int kDone = -4067;
constexpr int kWebReportDeleted = -7269;
constexpr int kNotDeleted = 605;  // of the maintenance module
// Of the report module.
constexpr int kFileCount = 6466;
constexpr int kNamedByFile = 6467;
constexpr int kNoFiles = 6468;
constexpr int kFailedFiles = 6469;
}  // namespace msg

using Draft = TRaporTaslakBilgi;

template <typename... Args>
QString ReportText(int number, const Args&... args) {
  return GetModulMessageText(number, ModulNo(nmRapor), args...);
}

// Empty when the user cancelled.
QString ChooseFolder() {
  TOpenDialog dialog({.kind = FileRequest::Kind::kFolder});
  return dialog.Execute() ? dialog.FileName() : QString();
}

bool ListsOneReport(const TRaporTaslakSecimParams& params) {
  return !params.FilterByJustModulNoProgNo && params.RaporTaslakTipi == rttModulRaporlari;
}

void FillList(TRaporTaslakEngine& engine, const TRaporTaslakSecimParams& params) {
  if (params.FilterByJustModulNoProgNo)
    engine.FillUserRaporTaslakBilgiListForJustModulNoProgNo(params.ModulNo, params.ProgramNo,
                                                            params.OnlyModul);
  else if (params.RaporTaslakTipi == rttRaporModulu)
    engine.FillUserRaporTaslakBilgiListForRaporModulu();
  else
    engine.FillUserRaporTaslakBilgiListForModulRaporlari(params.ReportUnqId);
}

QString CaptionOf(const TRaporTaslakSecimParams& params) {
  const QString& addition = params.AdditionalFormCaption;
  return GetMessageText(-9612) + (addition.isEmpty() ? "" : " (" + addition + ")");
}

class TFrmTaslakSecimi : public TBasisKavForm {
 public:
  TFrmTaslakSecimi(const TRaporTaslakSecimParams& params, TRaporTaslakEngine& engine,
                   TRaporTaslakSecimResult& result)
      : TBasisKavForm({.text_modul = kCommonModule, .caption = CaptionOf(params)}),
        params_(params),
        engine_(engine),
        result_(result),
        report_module_(params.RaporTaslakTipi == rttRaporModulu) {}

 private:
  void BuildScreen() override {
    SetContent(Column{
        ToolBar{
            ToolButton("tbTaslakSec", -9613, kbtnOk).OnClick(OnFocused(&TFrmTaslakSecimi::SelectDraft)),
            Separator(),
            ToolButton("tbTaslakSil", -9614, kbtnDelete).OnClick(OnFocused(&TFrmTaslakSecimi::DeleteDraft)),
            ToolButton("tbTumunuSil", -9615, kbtnDeleteFile).OnClick([this] { DeleteAll(); }),
            Separator(),
            ToolButton("tbIceAktar", -9616, kbtnOpenFile).As(import_).Enabled(report_module_).OnClick([this] {
              import_menu_->PopupBelow(*import_);
            }),
            ToolButton("tbDisaAktar", -9617, kbtnSaveRap).Enabled(report_module_).OnClick([this] {
              Export();
            }),
            Separator(),
            ToolButton("tbTaslakDuzenle", -9618, kbtnEdit).OnClick(OnFocused(&TFrmTaslakSecimi::EditDraft)),
        }
            .Name("tbActions"),
        ListGrid(Columns())
            .Name("cxgrdRaporTaslakSecimi")
            .As(grid_)
            .OnDblClick(OnFocused(&TFrmTaslakSecimi::SelectDraft)),
    });
    BindGrid();
    BuildMenus();
  }

  GridColumns Columns() const {
    const bool web_columns = report_module_ && !params_.FilterByJustModulNoProgNo;
    return {
        {"GrupAciklama", -9619},
        {.DataField = "ModulAd", .Title = -537, .ColVisible = report_module_},
        {.DataField = "ProgramAd", .Title = -9620, .ColVisible = report_module_},
        {"RapForDataSirano", -9621},
        {.DataField = "RapForDataAciklama", .Title = -9604, .TakesSpareRoom = true},
        {"RapForDataTarih", -9622, kdstNone, CtypeDate},
        {"KullaniciAdi", -9623},
        {"VarsayilanTaslakEkr", -9624},
        {"YetkilendirmeTipiEkr", -9625},
        {.DataField = "WebNavigatorReport",
         .Title = "Web ",
         .GridColumnType = CtypeBoolean,
         .ColVisible = web_columns && IsWebNavigatorEnabled()},
        {.DataField = "DbObjectName", .Title = -9626, .ColVisible = web_columns},
    };
  }

  void BindGrid() {
    grid_->setMinimumSize(fontMetrics().averageCharWidth() * (report_module_ ? 180 : 160),
                          fontMetrics().height() * 22);
    grid_->SetMultiSelect(report_module_);
    grid_->BindToList(engine_.UserRaporTaslakBilgiList,
                      {{"GrupAciklama", &Draft::GrupAciklama},
                       {"ModulAd", &Draft::ModulAd},
                       {"ProgramAd", &Draft::ProgramAd},
                       {"RapForDataSirano", &Draft::RapForDataSirano},
                       {"RapForDataAciklama", &Draft::RapForDataAciklama},
                       {"RapForDataTarih",
                        [](const Draft& draft) { return VarFromDateTime(DateOf(draft.RapForDataTarih)); }},
                       {"KullaniciAdi", &Draft::KullaniciAdi},
                       {"VarsayilanTaslakEkr", &Draft::VarsayilanTaslakEkr},
                       {"YetkilendirmeTipiEkr", &Draft::YetkilendirmeTipiEkr},
                       {"WebNavigatorReport", &Draft::WebNavigatorReport},
                       {"DbObjectName", &Draft::DbObjectName}});
    if (grid_->RecordCount() > 0) grid_->FocusRecord(0);
  }

  void BuildMenus() {
    import_menu_ = new TPopupMenu(this, "pmIceAktar");
    import_menu_->Add("miDosyaSecimi", GetMessageText(-9627), [this] { ImportFile(); });
    import_menu_->Add("miKlasorSecimi", GetMessageText(-9628), [this] { ImportFolder(); });

    auto& menu = *new TPopupMenu(this, "GridPopup");
    const QList<QAction*> web_items{
        menu.Add("WebRaporAc", GetMessageText(-9629), OnFocused(&TFrmTaslakSecimi::OpenWebReport)),
        menu.Add("mnWebReportUpdate", GetMessageText(-9630), OnFocused(&TFrmTaslakSecimi::CheckWebReport)),
        menu.Add("mnWebReportDelete", GetMessageText(-9631),
                 OnFocused(&TFrmTaslakSecimi::DeleteWebReportOfDraft)),
    };
    menu.OnPopup = [this, web_items] {
      for (QAction* item : web_items) item->setVisible(Focused() && Focused()->WebNavigatorReport());
    };
    grid_->SetPopupMenu(menu);
  }

  bool KeyDown(const QKeyEvent& key) override {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (enter && Focused())
      SelectDraft(*Focused());
    else if (key.key() == Qt::Key_Escape)
      SetModalResult(mrCancel);
    else
      return TBasisKavForm::KeyDown(key);
    return true;
  }

  Draft* Focused() const {
    const int record = grid_->FocusedRecord();
    return record < 0 ? nullptr : &engine_.UserRaporTaslakBilgiList[record];
  }

  TNotifyEvent OnFocused(void (TFrmTaslakSecimi::*action)(Draft&)) {
    return [this, action] {
      if (Draft* draft = Focused()) (this->*action)(*draft);
    };
  }

  // Saving one draft can change others, as when it becomes the default.
  void RefreshList() {
    FillList(engine_, params_);
    grid_->ApplyChanges();
  }

  void SelectDraft(Draft& draft) {
    result_ = {srtFromDatabase, draft};
    SetModalResult(mrOk);
    if (params_.OnRaporTaslakSecimResultSelected) params_.OnRaporTaslakSecimResultSelected(result_);
  }

  void EditDraft(Draft& draft) {
    if (EditRaporTaslagi(draft)) RefreshList();
  }

  void DeleteDraft(Draft& draft) {
    if (!AskYesNo(msg::kAskDelete)) return;
    if (draft.WebNavigatorReport()) {
      DeleteWebReportOfDraft(draft);
      ShowInfo(msg::kWebReportDeleted);
    }
    Deleted(engine_.RaporTaslakBilgiSil(draft));
  }

  void DeleteAll() {
    if (AskYesNo(msg::kAskDeleteAll)) Deleted(engine_.TumRaporTaslakBilgileriniSil());
  }

  void Deleted(const TRaporTaslakBilgiKayitResult& result) {
    grid_->ApplyChanges();
    if (!result) ShowError(GetModulMessageText(msg::kNotDeleted, ModulNo(nmMakBkm), result.MessageString));
  }

  void OpenWebReport(Draft& draft) {
    TWebNavigatorClient::GetNewClient().OpenWebReport(draft.WebNavigatorRaportId);
  }

  void CheckWebReport(Draft& draft) {
    draft.CheckNavigatorReport();
    grid_->ApplyChanges();
  }

  void DeleteWebReportOfDraft(Draft& draft) {
    if (const auto right = TRaporTaslakEngine::CheckDeleteRight(draft); !right) {
      Deleted(right);
      Abort();
    }
    draft.DeleteNavigatorReport(true);
    grid_->ApplyChanges();
  }

  // False, after telling the user why, when the draft was not saved.
  bool ImportDraftFile(const QString& file, Draft draft) {
    const QString extension = ExtractFileExt(file);
    const auto& program_of = params_.OnGetProgramNoFromFileExtension;
    draft.ModulNo = ReportModuleNo();
    draft.ProgramNo = program_of ? program_of(extension) : -1;
    draft.RapForDataRapno = extension;
    if (!Guarded([&] { draft.SetRapForDataOnSorgu(ReadFileBytes(file)); })) return false;
    const auto result = TRaporTaslakEngine().RaporTaslakBilgiKaydet(draft);
    if (!result) ShowError(result.MessageString);
    return static_cast<bool>(result);
  }

  void ImportFile() {
    TOpenDialog dialog(
        {.filter = GetDialogFilter(params_.FilterTypes, params_.OnGetFilterDil), .path = GetRaporDizini()});
    if (!dialog.Execute()) return;
    SetRaporDizini(dialog.FileName());
    Draft draft(rttRaporModulu);
    draft.RapForDataAciklama = ChangeFileExt(ExtractFileName(dialog.FileName()), "");
    if (!ShowRaporTaslakBilgiGirisi({draft}) || !ImportDraftFile(dialog.FileName(), draft)) return;
    RefreshList();
    ShowInfo(msg::kDone);
  }

  void ImportFolder() {
    const QString folder = ChooseFolder();
    if (folder.isEmpty()) return;
    const QStringList files = DraftFilesIn(folder, params_.FilterTypes);
    if (files.isEmpty()) return ShowError(ReportText(msg::kNoFiles));

    Draft common(rttRaporModulu);
    common.RapForDataAciklama = ReportText(msg::kNamedByFile);
    if (!ShowRaporTaslakBilgiGirisi({.TaslakBilgi = common,
                                     .AdditionalFormCaption = ReportText(msg::kFileCount, files.size()),
                                     .AciklamaIsEnable = false,
                                     .VarsaliyanTaslagimIsEnable = false}))
      return;

    QStringList failed;
    for (const QString& file : files) {
      common.RapForDataAciklama = FolderFileDescription(folder, file);
      if (!ImportDraftFile(file, common)) failed.append(file);
    }
    RefreshList();
    if (failed.isEmpty()) return ShowInfo(msg::kDone);
    ShowError(ReportText(msg::kFailedFiles, failed.size()) + kLineBreak + failed.join(kLineBreak));
  }

  void Export() {
    const std::vector<int> records = grid_->SelectedRecords();
    if (records.size() == 1) return ExportOne(engine_.UserRaporTaslakBilgiList[records.front()]);
    const QString folder = records.empty() ? QString() : ChooseFolder();
    if (folder.isEmpty()) return;
    for (const int record : records) {
      const Draft& draft = engine_.UserRaporTaslakBilgiList[record];
      const QString file = folder + '/' + DraftFileName(draft);
      if (!FileExists(file) || AskYesNo(msg::kAskOverwriteNamed, file)) ExportDraftFile(draft, file);
    }
  }

  void ExportOne(const Draft& draft) const {
    TSaveDialog dialog(
        {.filter = GetDialogFilterItem(draft.RapForDataRapno, params_.FilterTypes, params_.OnGetFilterDil),
         .path = GetRaporDizini() + DraftFileName(draft)});
    if (!dialog.Execute() || (FileExists(dialog.FileName()) && !AskYesNo(msg::kAskOverwrite))) return;
    ExportDraftFile(draft, dialog.FileName());
    SetRaporDizini(dialog.FileName());
  }

  const TRaporTaslakSecimParams& params_;
  TRaporTaslakEngine& engine_;
  TRaporTaslakSecimResult& result_;
  const bool report_module_;

  TKavrelCxGrid* grid_ = nullptr;
  QWidget* import_ = nullptr;
  TPopupMenu* import_menu_ = nullptr;
};

}  // namespace

std::optional<TRaporTaslakSecimResult> RaporTaslagiSectir(const TRaporTaslakSecimParams& params) {
  TRaporTaslakEngine engine;
  FillList(engine, params);
  const std::vector<Draft>& drafts = engine.UserRaporTaslakBilgiList;

  TRaporTaslakSecimResult result;
  if (ListsOneReport(params) && drafts.empty())
    result.SecimResultTipi = srtTaslakBulunamadi;
  else if (ListsOneReport(params) && drafts.size() == 1)
    result = {.SecimResultTipi = srtFromDatabase,
              .RaporTaslakBilgi = drafts.front(),
              .TekRaporTaslagiBulundu = true};
  else
    TFrmTaslakSecimi(params, engine, result).ShowModal();

  if (params.OnRaporTaslakSecimFormClose) params.OnRaporTaslakSecimFormClose(result);
  return result.SecimResultTipi == srtNone ? std::nullopt : std::optional(result);
}

TRaporTaslakSecimResult RaporTaslagiOku(int number) {
  return {srtFromDatabase, TRaporTaslakEngine::FindRaporTaslakBilgi(number)};
}

void OpenChosenDraft(int module) {
  const auto choice =
      RaporTaslagiSectir({.FilterByJustModulNoProgNo = true, .OnlyModul = true, .ModulNo = module});
  if (!choice) return;
  const Draft& draft = *choice->RaporTaslakBilgi;
  const QString values =
      Format(R"({"Data":[{ "CtrlName":"XHizliErisimTaslakID","CtrlValue": "%d"}]})", draft.RapForDataSirano);
  TKavFormlinkFactory::GetKavCustomLink(draft.ModulNo, draft.ProgramNo, values)->LinkExecute();
}
