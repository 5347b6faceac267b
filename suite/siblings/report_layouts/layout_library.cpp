#include "suite/siblings/report_layouts/layout_library.h"

#include "core/baselib/warning.h"
#include "forms/data_bridge.h"
#include "reporting/data/layout_library.h"
#include "scripting/bridge/settings_registry.h"
#include "suite/siblings/report_layouts/pre_query_drafts.h"
#include "suite/siblings/report_layouts/report_mail.h"

namespace {

namespace msg {
constexpr int kNoLayout = -9655;
constexpr int kLayoutSaved = -9656;
constexpr int kPageCount = -9657;
constexpr int kNoTextModeDesigns = -9658;
}  // namespace msg

// Keys of the settings table, whose values are named by the report's id.
constexpr char kReportLayouts[] = "RaporDuzeni";
constexpr char kPageLayouts[] = "SayfaDuzeni";

void SaveLayout(const QString& key, IKavrelDataBridge& form) {
  KavrelRegistry settings;
  settings.OpenKey(key);
  settings.WriteString(form.GetData(layout_key::kReportId).toString(),
                       form.GetData(layout_key::kLayout).toString());
}

bool ReadLayout(const QString& key, IKavrelDataBridge& form) {
  KavrelRegistry settings;
  settings.OpenKey(key);
  const QString layout = settings.ReadString(form.GetData(layout_key::kReportId).toString());
  if (!layout.isEmpty()) form.SetData(layout_key::kLayout, layout);
  return !layout.isEmpty();
}

}  // namespace

void RegisterLayoutLibrary() {
  RegisterLibrary(kLayoutLibrary)
      .Add(kOnSorguSakla, [](auto&, auto& form) { SavePreQuery(form); })
      .Add(kOnSorguOku, [](auto&, auto& form) { return ReadPreQuery(form); })
      .Add(kOnSorguDoldur, [](auto&, auto& form, int draft) { FillPreQuery(form, draft); })
      .Add(kRaporSakla,
           [](auto&, auto& form) {
             SaveLayout(kReportLayouts, form);
             ShowInfo(msg::kLayoutSaved);
           })
      .Add(kRaporOku,
           [](auto&, auto& form) {
             if (!ReadLayout(kReportLayouts, form)) ShowInfo(msg::kNoLayout);
           })
      .Add(kSayfaDuzeniSakla, [](auto&, auto& form) { SaveLayout(kPageLayouts, form); })
      .Add(kSayfaDuzeniOku, [](auto&, auto& form) { return ReadLayout(kPageLayouts, form); })
      .Add(kShowInformation, [](auto&, auto&, int pages) { ShowInfo(msg::kPageCount, pages); })
      .Add(kRaporPostala, [](auto&, auto& form) { MailReport(form); })
      .Add(kTaslakGoster, [](auto&, auto&) { RaiseWarning(msg::kNoTextModeDesigns); })
      .Add(kPrintDraftReport, [](auto&, auto&) { RaiseWarning(msg::kNoTextModeDesigns); })
      .Add(kNumberOfPage, [](auto&) -> int { RaiseWarning(msg::kNoTextModeDesigns); });
}
