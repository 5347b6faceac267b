#include "suite/siblings/report_layouts/pre_query_drafts.h"

#include <QJsonDocument>

#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "forms/base_form.h"
#include "platform/ui/messages.h"
#include "reporting/data/layout_library.h"
#include "reporting/drafts/draft_dialogs.h"
#include "reporting/drafts/draft_engine.h"

namespace {

namespace key = pre_query_key;
using Draft = TRaporTaslakBilgi;

namespace msg {
constexpr int kNoDrafts = -9650;
constexpr int kNoSuchDraft = -9651;
constexpr int kUnreadable = -9652;
constexpr int kAskReplace = -9653;
constexpr int kSavedAs = -9654;
}  // namespace msg

QString ReportOf(IKavrelDataBridge& form) { return form.GetData(key::kReportNumber).toString(); }

QByteArray ContentsOf(IKavrelDataBridge& form) {
  QJsonObject blocks;
  for (int block = key::kFirstBlock; block <= key::kLastBlock; ++block)
    blocks[QString::number(block)] = QString(form.GetData(block).toByteArray().toBase64());
  const QJsonObject contents{{"controls", ParseJSONText(form.GetData(key::kControls).toString())},
                             {"scales", form.GetData(key::kScales).toString()},
                             {"blocks", blocks}};
  return QJsonDocument(contents).toJson(QJsonDocument::Compact);
}

void Load(IKavrelDataBridge& form, const Draft& draft) {
  const QJsonDocument contents = QJsonDocument::fromJson(draft.RapForDataOnSorgu());
  if (!contents.isObject()) RaiseWarning(msg::kUnreadable, draft.RapForDataSirano);
  if (contents["controls"].isObject())
    form.SetData(key::kControls, QString(QJsonDocument(contents["controls"].toObject()).toJson()));
  if (contents["scales"].isString()) form.SetData(key::kScales, contents["scales"].toString());
  for (int block = key::kFirstBlock; block <= key::kLastBlock; ++block)
    form.SetData(block,
                 QByteArray::fromBase64(contents["blocks"][QString::number(block)].toString().toLatin1()));
  form.SetData(key::kDraftNumber, draft.RapForDataSirano);
}

// Another report's draft would restrict other fields than it was meant to.
std::optional<Draft> DraftOfForm(IKavrelDataBridge& form, int number) {
  std::optional<Draft> draft = TRaporTaslakEngine::FindRaporTaslakBilgi(number);
  return draft && draft->RapForDataRapno == ReportOf(form) ? draft : std::nullopt;
}

std::optional<Draft> DraftAskedFor(IKavrelDataBridge& form, int number) {
  std::optional<Draft> draft = DraftOfForm(form, number);
  if (!draft) ShowInfo(msg::kNoSuchDraft, number);
  return draft;
}

std::optional<Draft> DraftToRead(IKavrelDataBridge& form) {
  if (const int number = form.GetData(key::kDraftToLoad).toInt(); number > 0)
    return DraftAskedFor(form, number);
  if (form.GetData(key::kReadingDefault).toInt() == 1) return TRaporTaslakEngine::FindDefault(ReportOf(form));

  const auto choice = RaporTaslagiSectir(
      {.ReportUnqId = ReportOf(form), .AdditionalFormCaption = form.GetData(key::kCaption).toString()});
  if (choice && choice->SecimResultTipi == srtTaslakBulunamadi) ShowInfo(msg::kNoDrafts);
  return choice ? choice->RaporTaslakBilgi : std::nullopt;
}

// A rule for each date that the form has now, keeping the policies of those that it had before.
void RenewDateRules(IKavrelDataBridge& form, Draft& draft) {
  if (!draft.DinamikTarih) return;
  const TRaporTaslakDinamikTarihList former = *std::exchange(draft.DinamikTarih, std::nullopt);
  SendMessage(form.GetFormObject(), WM_GETONSORGUKISITINFO, 0, 0, &draft);
  if (!draft.DinamikTarih) draft.DinamikTarih.emplace();

  const auto target = [](const TRaporTaslakDinamikTarih& rule) {
    return std::tuple(rule.ControlName, rule.KisitLbIndx, rule.Tag,
                      rule.KisitLbIndx < 0 ? "" : rule.Description);
  };
  for (TRaporTaslakDinamikTarih& rule : *draft.DinamikTarih)
    if (const auto found = std::ranges::find(former, target(rule), target); found != former.end()) {
      rule.SetDatePolicy(found->DatePolicy());
      rule.SetDayPolicy(found->DayPolicy());
      rule.SetConstValue(found->ConstValue());
    }
}

// A new draft of the session's user, with the information of this one.
Draft CopyOf(const Draft& edited) {
  Draft copy;
  copy.RapForDataAciklama = edited.RapForDataAciklama;
  copy.GrupAciklama = edited.GrupAciklama;
  copy.YetkilendirmeTipi = edited.YetkilendirmeTipi;
  copy.YetkiliKullanicilar = edited.YetkiliKullanicilar;
  copy.SubelerOrtak = edited.SubelerOrtak;
  copy.VarsayilanTaslak = edited.VarsayilanTaslak;
  copy.DinamikTarih = edited.DinamikTarih;
  return copy;
}

}  // namespace

void SavePreQuery(IKavrelDataBridge& form) {
  const std::optional<Draft> loaded = DraftOfForm(form, form.GetData(key::kDraftNumber).toInt());
  const bool may_replace = loaded && loaded->CanBeManaged();
  Draft draft = may_replace ? *loaded : Draft();
  draft.RapForDataAciklama = loaded ? loaded->RapForDataAciklama : form.GetData(key::kCaption).toString();
  if (loaded) draft.DinamikTarih = loaded->DinamikTarih;
  RenewDateRules(form, draft);

  const QScopedValueRollback active(ActiveOnSorguForm(), form.GetFormObject());
  if (!ShowRaporTaslakBilgiGirisi({draft})) return;
  if (may_replace && draft.RapForDataAciklama != loaded->RapForDataAciklama)
    draft = CopyOf(draft);
  else if (may_replace && !AskYesNo(msg::kAskReplace, draft.RapForDataAciklama))
    return;

  if (const auto* screen = dynamic_cast<TBasisKavForm*>(&form)) {
    draft.ModulNo = screen->KavMdlNo();
    draft.ProgramNo = screen->KavPrgNo();
  }
  draft.RapForDataRapno = ReportOf(form);
  draft.RapForDataTarih = Now();
  draft.SetRapForDataOnSorgu(ContentsOf(form));
  if (const auto result = TRaporTaslakEngine().RaporTaslakBilgiKaydet(draft); !result)
    return ShowError(result.MessageString);
  form.SetData(key::kDraftNumber, draft.RapForDataSirano);
  ShowInfo(msg::kSavedAs, draft.RapForDataSirano);
}

bool ReadPreQuery(IKavrelDataBridge& form) {
  const std::optional<Draft> draft = DraftToRead(form);
  if (draft) Load(form, *draft);
  return draft.has_value();
}

void FillPreQuery(IKavrelDataBridge& form, int draft_number) {
  if (const std::optional<Draft> draft = DraftAskedFor(form, draft_number)) Load(form, *draft);
}
