#include "dashboards/designed/visual_definitions_form.h"

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/branch_panel.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/suite_programs.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "dashboards/designed/visual_definition_rules.h"
#include "platform/base/date_time.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"

namespace {

namespace msg {
constexpr int kCaption = -94803;
constexpr int kAttachments = -94804;
constexpr int kRestrictions = -94808;
constexpr int kNewRecord = -94805;
constexpr int kDeleteRecord = -94806;
constexpr int kSave = -94807;
constexpr int kBusinessUnit = -6105;
constexpr int kBranch = -783;
constexpr int kOperator = -1909;
constexpr int kSource = -7199;
constexpr int kValue = -7201;
constexpr int kFromControl = -7200;
constexpr int kFromQuery = -2685;
constexpr int kWrongUnit = -7212;
constexpr int kQueryFails = -7205;
}  // namespace msg

// A report draft takes the comparisons only.
constexpr int kDraftOperators = 6;
constexpr int kShownValueLength = 100;
constexpr int kMostControlText = 255;

QString OperatorCaption(const QString& code) {
  const TKisitOperator* op = FindKisitOperator(code);
  return op ? GetModulMessageText(op->caption, kOperatorCaptionModule) : QString();
}

bool Allowed(LockOperation operation) {
  return Session().AdminMi ||
         CheckDateLock(kDesignerModule, kDesignerProgram, operation, {.date = Today(), .show = false});
}

}  // namespace

std::unique_ptr<TfrmDataVis> TfrmDataVis::FormYarat(QWidget& owner, int module, int program,
                                                    const QStringList& controls) {
  std::unique_ptr<TfrmDataVis> form(new TfrmDataVis(owner, module, program));
  form->fFormName = owner.objectName();
  for (const QString& line : controls) {
    form->control_names_.append(line.section(u'|', 0, 0));
    form->fDegerList.append(line.section(u'|', 1).left(kMostControlText));
  }
  return form;
}

TfrmDataVis::TfrmDataVis(QWidget& owner, int module, int program)
    : TKavForm({.modul = module, .program = program, .caption = GetMessageText(msg::kCaption)}) {
  setParent(&owner, windowFlags());
}

void TfrmDataVis::BuildScreen() {
  SetUpQueries();
  SetContent(Tabs{
      Page(msg::kAttachments, AttachmentsPage()).Name("tsGorsel"),
      Page(msg::kRestrictions, RestrictionsPage()).Name("tsKisit").OnShow([this] { ShowRestrictions(); }),
  }
                 .Name("pgMain")
                 .As(pgMain));
  tsKisit = pgMain->PageAt(1);
  tsKisit->SetTabVisible(false);
  const AttachmentCaptions captions = CaptionsFor(fdvGorsel);
  rbGorselTip->SetItems({GetMessageText(-7313), GetMessageText(-7314)}, {"0", "1"});
  rbGorselTip->SetItemIndex(0);
  rgKisitKaynagi->SetItems({GetMessageText(msg::kFromControl), GetMessageText(msg::kFromQuery)}, {"0", "1"});
  cmbDeger->SetItems(control_names_, control_names_);
  Q_UNUSED(captions);
  KindChanged();
}

Node TfrmDataVis::AttachmentsPage() {
  return Column{
      Row{
          Fields({
              {Label(-6646).Name("KavLabel1").As(code_label_),
               Edit("edtGorsel")
                   .Unbound()
                   .As(edtGorsel)
                   .Button("RehberBtn1", [this] { ChooseCode(); })
                   .OnExit([this] { CodeLeft(); })
                   .Beside(Edit("edtGorselAdi").Unbound().ReadOnly().Width(40).As(edtGorselAdi))},
          }),
          Radio("rbGorselTip", {{-7313, "0"}, {-7314, "1"}}).Unbound().As(rbGorselTip).OnClick([this] {
            KindChanged();
          }),
      },
      Use(new TSubeIsletme(Query)).Name("SubeIsl").As(SubeIsl),
      ToolBar{
          ToolButton("btnNew", msg::kNewRecord, kbtnAdd).As(btnNew).OnClick([this] { NewAttachment(); }),
          ToolButton("btnDel", msg::kDeleteRecord, kbtnDelete).As(btnDel).OnClick([this] {
            if (Query.RecordCount() > 0) Query.Delete();
          }),
          ToolButton("btnPost", msg::kSave, kbtnCheck).As(btnPost).OnClick([this] { Query.Post(); }),
      },
      ShadowEdit("GolgeEdit").OnEnter([this] {
        if (Query.Editing()) Query.Post();
      }),
      Grid(Query, {{"ISLETME_KODU", msg::kBusinessUnit},
                   {"SUBE_KODU", msg::kBranch},
                   {.Title = -6646, .Sortable = false, .Filterable = false, .Name = "CLC_KOD"},
                   {.Title = -6552, .Sortable = false, .Filterable = false, .Name = "CLC_GORSELADI"},
                   {"GORSELID", -6646},
                   {"DATATIP", -7315},
                   {.Title = -7315, .Sortable = false, .Filterable = false, .Name = "CLC_TIP"}})
          .Name("grdMain")
          .As(grdMain)
          .Stretch()
          .With([this](TKavrelGrid2& grid) {
            grid.OnWriteData = [&grid](int record) {
              const int id = grid.Value(record, "GORSELID").toInt();
              const int kind = grid.Value(record, "DATATIP").toInt();
              const TXQuery found("SELECT * FROM DWGORSELREH WHERE GORSELID=#0 AND DATATIPI=#1", id, kind);
              grid.SetValue(record, 2, found["KOD"].AsString());
              grid.SetValue(record, 3, found["GORSELADI"].AsString());
              grid.SetValue(record, 6, KindCaption(kind));
            };
            grid.AfterNavigate = [this] { RowChosen(); };
          }),
  };
}

Node TfrmDataVis::RestrictionsPage() {
  std::vector<Choice> operators;
  for (const TKisitOperator& op : KisitOperators()) operators.emplace_back(OperatorCaption(op.code), op.code);
  return Column{
      Fields(QryKisit,
             {
                 {Label(-7198).Name("lblSaha").As(field_label_),
                  Combo("SAHA").Name("cmbSahalar").As(cmbSahalar)},
                 {Label(msg::kOperator), Combo("OPERATOR", operators).Name("cmbOperator").As(cmbOperator)},
                 {Label(msg::kSource), Radio("KAYNAK", {{msg::kFromControl, "0"}, {msg::kFromQuery, "1"}})
                                           .Name("rgKisitKaynagi")
                                           .As(rgKisitKaynagi)
                                           .OnClick([this] { SourceChanged(); })},
                 {Label(msg::kValue), Combo("cmbDeger").Unbound().As(cmbDeger)},
             }),
      Row{Label("Select"), Memo("DBMemo1").Unbound().Lines(4).Stretch().As(DBMemo1)}
          .Name("pnlKisit")
          .As(pnlKisit),
      ToolBar{
          ToolButton("btnKisitNew", msg::kNewRecord, kbtnAdd).As(btnKisitNew).OnClick([this] {
            QryKisit.Insert();
          }),
          ToolButton("btnKisitDel", msg::kDeleteRecord, kbtnDelete).As(btnKisitDel).OnClick([this] {
            if (QryKisit.RecordCount() > 0) QryKisit.Delete();
          }),
          ToolButton("btnKisitSave", msg::kSave, kbtnCheck).As(btnKisitSave).OnClick([this] {
            QryKisit.Post();
          }),
          ToolButton("btnTest", "Test", kbtnRun).OnClick([this] { Test(); }),
      },
      ShadowEdit("GolgeText2").OnEnter([this] {
        if (QryKisit.Editing()) QryKisit.Post();
      }),
      Grid(QryKisit, {{"SAHA", -7198},
                      {"OPERATOR", msg::kOperator},
                      {.Title = -1909, .Sortable = false, .Filterable = false, .Name = "CLC_OPERATOR"},
                      {"KAYNAK", msg::kSource},
                      {.Title = -7199, .Sortable = false, .Filterable = false, .Name = "CLC_KAYNAK"},
                      {"KISITDEGERI", msg::kValue},
                      {.Title = -7201, .Sortable = false, .Filterable = false, .Name = "CLC_DEGER"}})
          .Name("grdKisit")
          .As(grdKisit)
          .Stretch()
          .With([](TKavrelGrid2& grid) {
            grid.OnWriteData = [&grid](int record) {
              grid.SetValue(record, 2, OperatorCaption(grid.Value(record, "OPERATOR").toString()));
              grid.SetValue(
                  record, 4,
                  GetMessageText(grid.Value(record, "KAYNAK").toInt() == kFromQuery ? msg::kFromQuery
                                                                                    : msg::kFromControl));
              grid.SetValue(record, 6, grid.Value(record, "KISITDEGERI").toString().left(kShownValueLength));
            };
          }),
  };
}

void TfrmDataVis::SetUpQueries() {
  // The writes are checked against the designer's own rights.
  Query.RightChecking = false;
  // The form's attachments of what can still be attached: a deleted visual or draft leaves its attachment
  // out of the list.
  Query.SetSQL("SELECT * FROM FORMGORSEL WHERE FORMNAME=" + SQLQuotedStr(fFormName) +
               " AND EXISTS (SELECT 1 FROM DWGORSELREH R WHERE R.GORSELID=FORMGORSEL.GORSELID AND "
               "R.DATATIPI=FORMGORSEL.DATATIP)");
  Query.SetTable("FORMGORSEL", {"INCKEYNO"});
  Query.AfterOpenOpr = aoFirst;
  Query.DefDBValExceptions = "ISLETME_KODU;SUBE_KODU";
  Query.AfterOpen = [this] { SubeIsl->AfterOpen(); };
  Query.AfterInsert = [this] {
    SubeIsl->AfterInsert();
    edtGorsel->Clear();
    edtGorselAdi->Clear();
    chosen_id_ = 0;
    tsKisit->SetTabVisible(false);
  };
  Query.Source().OnDataChange = [this](const TField* field) {
    if (!field || field->FieldName() == "SUBE_KODU") SubeIsl->AfterDataChange();
  };
  Query.BeforePost = [this] { CheckAttachment(); };

  QryKisit.RightChecking = false;
  QryKisit.SetTable("FORMGORSELKISIT", {"INCKEYNO"});
  QryKisit.AfterOpenOpr = aoFirst;
  QryKisit.OnNewRecord = [this] { QryKisit["KAYNAK"] = kFromFormControl; };
  QryKisit.AfterScroll = [this] {
    cmbDeger->SetValue(QryKisit["KISITDEGERI"].AsString());
    DBMemo1->SetText(QryKisit["KISITDEGERI"].AsString());
    SourceChanged();
  };
  QryKisit.BeforePost = [this] { CheckRestriction(); };
}

void TfrmDataVis::FormReady() {
  TKavForm::FormReady();
  GrantButtons();
  Query.Open();
}

void TfrmDataVis::GrantButtons() {
  const bool insert = Allowed(LockOperation::kInsert);
  const bool update = Allowed(LockOperation::kUpdate);
  const bool remove = Allowed(LockOperation::kDelete);
  btnDel->setEnabled(remove);
  btnNew->setEnabled(insert);
  btnPost->setEnabled(insert || update);
  btnKisitDel->setEnabled(remove);
  btnKisitNew->setEnabled(insert);
  btnKisitSave->setEnabled(insert || update);
}

void TfrmDataVis::KindChanged() {
  fcurrentVeriGorselTip = rbGorselTip->ItemIndex() == 1 ? fdvRaporTasklak : fdvGorsel;
  const AttachmentCaptions captions = CaptionsFor(fcurrentVeriGorselTip);
  SubeIsl->setEnabled(fcurrentVeriGorselTip == fdvGorsel);
  if (auto* label = dynamic_cast<TKavLabel*>(code_label_)) label->SetCaption(GetMessageText(captions.code));
  if (auto* label = dynamic_cast<TKavLabel*>(field_label_)) label->SetCaption(GetMessageText(captions.field));
}

void TfrmDataVis::ChooseCode() {
  SetFocus(edtGorsel);
  const AttachmentCaptions captions = CaptionsFor(fcurrentVeriGorselTip);
  const LookupChoice choice =
      OpenLookup(LookupRequest{"DWGORSELREH",
                               {{"KOD", captions.code}, {"GORSELADI", captions.name}},
                               captions.lookup,
                               "DATATIPI = " + QString::number(fcurrentVeriGorselTip)});
  if (!choice) return;
  edtGorsel->SetText(choice.Key());
  CodeLeft();
}

void TfrmDataVis::CodeLeft() {
  const QString code = edtGorsel->Text().trimmed();
  if (code.isEmpty()) {
    if (!Query.Editing()) NewAttachment();
    return;
  }
  const TXQuery found("SELECT GORSELID,GORSELADI FROM DWGORSELREH WHERE KOD=$0 AND DATATIPI=#1", code,
                      static_cast<int>(fcurrentVeriGorselTip));
  if (!found.Found()) {
    SetFocus(edtGorsel);
    Abort();
  }
  const int id = found["GORSELID"].AsInteger();
  const QString name = found["GORSELADI"].AsString();
  // The form's attachment of the same visual, if it has one.
  const TXQuery attached("SELECT INCKEYNO FROM FORMGORSEL WHERE FORMNAME=$0 AND GORSELID=#1 AND DATATIP=#2",
                         fFormName, id, static_cast<int>(fcurrentVeriGorselTip));
  if (attached.Found() && Query.FindKey({attached["INCKEYNO"].AsInteger()})) {
    ShowAttachment();
    tsKisit->SetTabVisible(true);
    return;
  }
  if (!Query.Editing() || Query.State() != dsInsert) Query.Insert();
  edtGorsel->SetText(code);
  edtGorselAdi->SetText(name);
  chosen_id_ = id;
}

void TfrmDataVis::RowChosen() {
  if (Query.RecordCount() == 0 || Query.State() == dsInsert) return;
  ShowAttachment();
  SetFocus(edtGorsel);
  tsKisit->SetTabVisible(true);
  pgMain->SetActivePage(tsKisit);
}

void TfrmDataVis::ShowAttachment() {
  chosen_id_ = Query["GORSELID"].AsInteger();
  const int kind = Query["DATATIP"].AsInteger();
  rbGorselTip->SetItemIndex(kind);
  KindChanged();
  const TXQuery found("SELECT KOD,GORSELADI FROM DWGORSELREH WHERE GORSELID=#0 AND DATATIPI=#1", chosen_id_,
                      kind);
  edtGorsel->SetText(found["KOD"].AsString());
  edtGorselAdi->SetText(found["GORSELADI"].AsString());
}

void TfrmDataVis::NewAttachment() {
  if (Query.Editing()) Query.Cancel();
  Query.Insert();
}

bool TfrmDataVis::MayWrite(bool inserting) const {
  return Session().AdminMi ||
         CheckDateLock(kDesignerModule, kDesignerProgram,
                       inserting ? LockOperation::kInsert : LockOperation::kUpdate, {.date = Today()});
}

void TfrmDataVis::CheckAttachment() {
  if (edtGorsel->Text().trimmed().isEmpty()) Abort();
  if (!MayWrite(Query.State() == dsInsert)) Abort();
  const int unit = Query["ISLETME_KODU"].AsInteger();
  const int branch = Query["SUBE_KODU"].AsInteger();
  if (fcurrentVeriGorselTip == fdvGorsel && !DataSetBelongsTo(chosen_id_, unit, branch)) {
    ShowMesaj(GetMessageText(msg::kWrongUnit), mkInformation);
    Abort();
  }
  Query["DATATIP"] = static_cast<int>(fcurrentVeriGorselTip);
  Query["GORSELID"] = chosen_id_;
  Query["FORMNAME"] = fFormName;
  const TSubeIsletme::CheckResult result = SubeIsl->BeforePost();
  if (result != TSubeIsletme::kValid) {
    SetFocus(result == TSubeIsletme::kBadBranch ? &SubeIsl->SubeKodu() : &SubeIsl->IsletmeKodu());
    Abort();
  }
}

void TfrmDataVis::ShowRestrictions() {
  if (Query.RecordCount() == 0 || Query.State() == dsInsert) return;
  QStringList fields;
  int operators = static_cast<int>(KisitOperators().size());
  if (fcurrentVeriGorselTip == fdvRaporTasklak) {
    fields = ReportDraftFields(chosen_id_);
    operators = kDraftOperators;
  } else {
    DWEngineForTest.reset();
    DWEngineForTest = std::make_unique<TDWEngineForTest>(chosen_id_);
    fields = DWEngineForTest->GetFields();
  }
  cmbSahalar->SetItems(fields, fields);
  QStringList codes, captions;
  for (int i = 0; i < operators; ++i) {
    codes.append(KisitOperators()[i].code);
    captions.append(OperatorCaption(codes.last()));
  }
  cmbOperator->SetItems(captions, codes);
  QryKisit.Close();
  QryKisit.SetSQL("SELECT * FROM FORMGORSELKISIT WHERE FORMGORSELID=" +
                  QString::number(Query["INCKEYNO"].AsInteger()));
  QryKisit.Open();
  SourceChanged();
}

void TfrmDataVis::SourceChanged() {
  const bool query = rgKisitKaynagi->Value() == "1";
  pnlKisit->setVisible(query);
  cmbDeger->setVisible(!query);
}

void TfrmDataVis::CheckRestriction() {
  // The control's name and the query share the field.
  const QString value = rgKisitKaynagi->Value() == "1" ? DBMemo1->Text().trimmed() : cmbDeger->Value();
  if (QryKisit["KISITDEGERI"].AsString() != value) QryKisit["KISITDEGERI"] = value;
  if (QryKisit["SAHA"].AsString().isEmpty()) {
    SetFocus(cmbSahalar);
    Abort();
  }
  if (QryKisit["OPERATOR"].AsString().isEmpty()) {
    SetFocus(cmbOperator);
    Abort();
  }
  if (QryKisit["KISITDEGERI"].AsString().isEmpty()) {
    SetFocus(rgKisitKaynagi);
    Abort();
  }
  if (!MayWrite(QryKisit.State() == dsInsert)) Abort();
  if (QryKisit["KAYNAK"].AsInteger() == kFromQuery) {
    const QString query = "SELECT " + QryKisit["KISITDEGERI"].AsString();
    try {
      TXQuery{query};
    } catch (const Exception&) {
      ShowMesaj(GetMessageText(msg::kQueryFails) + query, mkInformation);
      Abort();
    }
  }
  QryKisit["FORMGORSELID"] = Query["INCKEYNO"].AsInteger();
}

void TfrmDataVis::Test() {
  if (fcurrentVeriGorselTip == fdvRaporTasklak) {
    const TXQuery draft("SELECT  RAPFORDATA_SIRANO  FROM  RAPORTASLAK WHERE INCKEYNO=$0",
                        QString::number(chosen_id_));
    if (draft.Found()) ExecuteSerbestReport(draft.Field(0).AsInteger(), {});
    return;
  }
  if (!DWEngineForTest) return;
  DWEngineForTest->FilterDic.clear();
  DWEngineForTest->FilterDic.insert(chosen_id_,
                                    FilterLines(Query["INCKEYNO"].AsInteger(), control_names_, fDegerList));
  DWEngineForTest->ShowTestForm(this);
}
