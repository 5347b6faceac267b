#include "forms/records/form_visuals.h"

#include "controls/edits/control_values.h"
#include "controls/edits/custom_edit.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/suite_programs.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "forms/form_services.h"
#include "platform/base/text.h"
#include "platform/ui/components.h"

namespace {

constexpr int kDesignOrShow = -7202;
constexpr int kNoVisuals = -7203;
constexpr int kDesignerProgram = 91;
constexpr int kReportDraft = 1;  // DATATIP; 0 is a dashboard visual
constexpr int kFromControl = 0;  // KAYNAK

struct Visual {
  int id;
  QString code;
  QString name;
  bool is_draft;
};

std::vector<Visual> AttachedVisuals(const TBasisKavForm& form) {
  std::vector<Visual> visuals;
  for (const auto& row : TXQuery(
           "SELECT G.KOD,G.GORSELADI,G.GORSELID,G.INCKEYNO,F.DATATIP FROM FORMGORSEL F "
           "INNER JOIN DWGORSELREH G ON G.GORSELID=F.GORSELID AND G.DATATIPI=F.DATATIP WHERE F.FORMNAME=$0",
           form.objectName()))
    visuals.push_back({row["INCKEYNO"].AsInteger(), row["KOD"].AsString(), row["GORSELADI"].AsString(),
                       row["DATATIP"].AsInteger() == kReportDraft});
  return visuals;
}

bool IsDesigner() {
  return Session().AdminMi ||
         CheckDateLock(ModulNo(nmYardimci), kDesignerProgram, LockOperation::kView, {.show = false});
}

QString TextOf(const TBasisKavForm& form, const QString& control_name) {
  return GetControlText(dynamic_cast<QWidget*>(form.FindComponent(control_name)));
}

void OpenDesigner(TBasisKavForm& form) {
  if (!UpperFormServices().DesignFormVisuals) NotAvailable("TfrmDataVis");
  QStringList controls;
  for (const TCustomEdit* edit : ComponentsOf<TCustomEdit>(form))
    if (const QString name = edit->objectName(); !name.isEmpty() && !AsciiLower(name).contains("golge"))
      controls.append(name + "|" + edit->Text());
  UpperFormServices().DesignFormVisuals(form, controls);
}

std::vector<Visual> ChooseVisuals(const std::vector<Visual>& visuals) {
  if (visuals.size() == 1) return visuals;
  TKavGridBoxParams box{.Caption = GetMessageText(-7204),
                        .Columns = {{"GORSELKODU", -6646},
                                    {"GORSELADI", -6552},
                                    {.FieldName = "ID", .Visible = false},
                                    {"DATATIP", -7315}},
                        .ReturnField = "ID",
                        .SelectionField = true};
  for (const Visual& visual : visuals)
    box.ListSource.push_back({visual.code, visual.name, QString::number(box.ListSource.size()),
                              GetMessageText(visual.is_draft ? -7314 : -7313)});
  KavGridBoxGoster(box);
  std::vector<Visual> chosen;
  for (const QString& place : box.ResultValues()) chosen.push_back(visuals[place.toInt()]);
  return chosen;
}

void RunDraft(const TBasisKavForm& form, int id) {
  TXQuery rows(
      "SELECT FG.GORSELID,K.SAHA,K.KAYNAK,K.KISITDEGERI,K.OPERATOR,RT.RAPFORDATA_SIRANO FROM FORMGORSEL FG "
      "LEFT JOIN FORMGORSELKISIT K ON K.FORMGORSELID=FG.INCKEYNO "
      "INNER JOIN RAPORTASLAK RT ON RT.INCKEYNO=FG.GORSELID WHERE FG.DATATIP=1 AND FG.GORSELID=#0 AND "
      "FG.FORMNAME=$1",
      id, form.objectName());
  if (!rows.Found()) return ShowError(kNoVisuals);
  const int draft = rows["RAPFORDATA_SIRANO"].AsInteger();
  QJsonArray filters;
  for (const auto& row : rows)
    if (!row["SAHA"].AsString().isEmpty())
      filters.append(QJsonObject{{"FIELDNAME", row["SAHA"].AsString()},
                                 {"OPR", row["OPERATOR"].AsString()},
                                 {"VALUE", TextOf(form, row["KISITDEGERI"].AsString())}});
  ExecuteSerbestReport(draft, {{"FILTERS", filters}});
}

void ShowDashboardVisuals(TBasisKavForm& form, const QSet<int>& ids) {
  QMap<int, QStringList> restrictions;
  for (const auto& row :
       TXQuery("SELECT FG.GORSELID,K.SAHA,K.KAYNAK,K.KISITDEGERI,K.OPERATOR,FG.DATATIP FROM FORMGORSEL FG "
               "LEFT JOIN FORMGORSELKISIT K ON K.FORMGORSELID=FG.INCKEYNO "
               "INNER JOIN DWGORSEL G ON G.INCKEYNO=FG.GORSELID INNER JOIN DWVERISETI V ON "
               "V.INCKEYNO=G.VERISETIID "
               "WHERE FG.DATATIP=0 AND FG.FORMNAME=$0",
               form.objectName())) {
    if (!ids.contains(row["GORSELID"].AsInteger())) continue;
    QStringList& lines = restrictions[row["GORSELID"].AsInteger()];
    if (row["SAHA"].AsString().isEmpty()) continue;
    const QString value = row["KISITDEGERI"].AsString();
    QStringList parts{row["SAHA"].AsString(), row["OPERATOR"].AsString(), row["KAYNAK"].AsString(), value};
    if (row["KAYNAK"].AsInteger() == kFromControl) parts.append(TextOf(form, value));
    lines.append(parts.join('|'));
  }
  if (restrictions.isEmpty()) return ShowError(kNoVisuals);
  if (!UpperFormServices().ShowFormVisuals) NotAvailable("ShowFormVisuals");
  UpperFormServices().ShowFormVisuals(form, restrictions);
}

}  // namespace

void ShowDV(TBasisKavForm& form) {
  const std::vector<Visual> visuals = AttachedVisuals(form);
  if (IsDesigner()) {
    const TMessageAnswer design =
        visuals.empty() ? maYes : ShowMesaj(GetMessageText(kDesignOrShow), mkQuestion);
    if (design == maYes) OpenDesigner(form);
    if (design != maNo) return;
  }
  if (visuals.empty()) return ShowError(kNoVisuals);

  QSet<int> dashboard_visuals;
  for (const Visual& visual : ChooseVisuals(visuals)) {
    if (visual.is_draft)
      RunDraft(form, visual.id);
    else
      dashboard_visuals.insert(visual.id);
  }
  if (!dashboard_visuals.isEmpty()) ShowDashboardVisuals(form, dashboard_visuals);
}
