#include "forms/records/record_services.h"

#include <QClipboard>

#include "controls/tags/record_tags.h"
#include "controls/tags/tag_wizard.h"
#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/business/company_queries.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_factory.h"
#include "forms/records/record_lock.h"
#include "forms/screen_roles.h"
#include "forms/services/host_window.h"

namespace {

constexpr int kLockedMark = -6199;
constexpr int kLinkCopied = -6156;

}  // namespace

void LogAc(TBasisKavForm& form) {
  const QStringList keys = form.GetLogKeyData();
  const QStringList values{DateToStr(EncodeDate(1900, 1, 1)),
                           DateToStr(EncodeDate(2079, 1, 1)),
                           "1",
                           QString::number(form.GetLogModulNo()),
                           QString::number(form.GetLogProgramNo()),
                           keys.contains(QString()) ? "0" : "1"};
  TKavFormlinkFactory::GetKavLink(ActBelgeBazindaLogRaporu, values + keys).LinkExecute();
}

void ShowTagEditor(TBasisKavForm& form, TagTarget target) {
  TKavrelTagDetailItem item{target == TagTarget::kRecord ? kttData : kttMenu, form.KavMdlNo(),
                            form.KavPrgNo()};
  if (target == TagTarget::kRecord)
    item.PrepareData(form.GetLogKeyData(), form.GetTagMasterTableData());
  else
    item.PrepareData(RemoveText(" " + GetMessageText(kLockedMark), form.Caption()));
  ShowTagWizard(item);
}

QList<std::pair<QString, QString>> TagTablesOf(int modul, int program) {
  QList<std::pair<QString, QString>> tables;
  for (const auto& row : TXQuery("SELECT DISTINCT MM.TABLENAME,MM.VIEWNAME FROM HASHTAGTABLEVIEW_MAPPING MM "
                                 "WHERE MM.MODUL_NO=#0 AND MM.PROGRAM_NO=#1",
                                 modul, program))
    tables.append({row["TABLENAME"].AsString(), row["VIEWNAME"].AsString()});
  return tables;
}

TKavFormLink GenerateLink(TBasisKavForm& form, bool with_clipboard) {
  TKavFormLink link = TKavFormlinkFactory::GetKavLink(
      TKavFormlinkFactory::GetLinkAction(form.KavMdlNo(), form.KavPrgNo()), form.GetLogKeyData());
  link.Description = form.Caption();
  if (with_clipboard && link.isValid()) {
    QGuiApplication::clipboard()->setText(link.ToDeepLink());
    ShowError(kLinkCopied, link.Controls.first().CtrlValue);
  }
  return link;
}

bool MayChangeLock(TBasisKavForm& form) {
  const QString key = JoinHashDollar(form.GetLogKeyData());
  TXQuery lock;
  const bool locked =
      !key.isEmpty() &&
      lock.RecSQL(
          "SELECT USERID,KILIT_DURUMU FROM LOCKEDDATAMAS WHERE MODUL_NO=#0 AND PROGRAM_NO=#1 AND KEYDATA=$2",
          {Session().Kavrel_Modul, Session().Kavrel_Program, key});
  ChangeCaptionForLock(form, locked);
  if (!locked) return true;
  return lock["KILIT_DURUMU"].AsInteger() != bkdSystem &&
         (Session().AdminMi || lock["USERID"].AsInteger() == Session().Kavrel_User);
}

void ChangeCaptionForLock(TBasisKavForm& form, bool locked) {
  const QString mark = " " + GetMessageText(kLockedMark);
  form.SetCaption(RemoveText(mark, form.Caption()) + (locked ? mark : QString()));
}

void DeleteLockedDataInfo(TBasisKavForm& form) {
  DeleteLockedData(Session().Kavrel_Modul, Session().Kavrel_Program, JoinHashDollar(form.GetLogKeyData()));
}

bool isSchedulerForm(const TBasisKavForm& form) {
  return dynamic_cast<const IKavrelScheduleTask*>(&form) && IsVersionAtLeast(9, 0, 27);
}

void GenerateSchedulerTask(TBasisKavForm& form, TSchedulerTask& task) {
  if (isSchedulerForm(form) &&
      SendMessage(HostWindow(), host_message::kScheduleTask, 0, 0, ScheduleRequest{&form, &task}) == 1)
    form.Close();
}

void MasterFieldValuesChanged(TBasisKavForm& form) {
  SendMessage(HostWindow(), host_message::kMasterFieldsChanged, 0, 0, FormReference(form));
}
