#include "forms/links/link_factory.h"

#include "controls/grids/query_json.h"
#include "core/baselib/versions.h"
#include "database/cache/parameter_cache.h"
#include "forms/links/link_catalogue.h"
#include "forms/links/link_selection.h"

namespace {

QList<TKavFormLinkControl> CatalogueControls(const LinkTarget& target, const QStringList& values) {
  QList<TKavFormLinkControl> controls;
  int place = 0;
  for (QString entry : QString(target.controls).split(' ', Qt::SkipEmptyParts)) {
    const QString value = values.value(entry.contains('=') ? entry.section('=', 1).toInt() : place);
    ++place;
    if (entry.endsWith('?') && value.isEmpty()) continue;
    entry = entry.section('=', 0, 0).remove('?');
    controls.append({entry.section(':', 0, 0), value, entry.section(':', 1)});
  }
  return controls;
}

QList<TKavFormLinkControl> ControlsOf(TKavLinkAction action, QStringList values) {
  if (action == ActFiktif) {
    QList<TKavFormLinkControl> controls;
    for (const QString& value : values) controls.append({{}, value});
    return controls;
  }
  if (action == ActDinDepoHucreToplama) return {TKavFormLinkControl()};
  if (action == ActKasaKayit && !IsVersionAtLeast(9, 0, 18)) return {};
  // Warehouse 0 is no warehouse.
  if (action == ActDepoKodu && values.value(0) == u"0") values.clear();
  return CatalogueControls(TargetOf(action), values);
}

}  // namespace

TKavFormLink TKavFormlinkFactory::GetKavLink(TKavLinkAction action, const QStringList& values,
                                             std::function<void(TKavFormLink&)> before_execute) {
  return {.ModulNo = TargetOf(action).modul,
          .ProgramNo = TargetOf(action).program,
          .Controls = ControlsOf(action, values),
          .OnLinkBeforeExecute = std::move(before_execute)};
}

TKavLinkAction TKavFormlinkFactory::GetLinkAction(int modul, int program) {
  const TKavLinkAction action = IndexedAction(modul, program);
  // The work-order program has another key control when work orders have parents.
  const bool has_parents =
      action == ActIsEmriUstIEKapali && GetCachedQuery(PRM_URETIM).Yes("USTISEMRIKULLANIMI");
  return has_parents ? ActIsEmriUstIEAcik : action;
}

std::optional<TKavFormLink> TKavFormlinkFactory::GetKavCustomLink(int modul, int program,
                                                                  const QString& data) {
  const std::optional<QJsonObject> json = TJsonUtilGenerics::Parse(data);
  if (!json) return {};
  TKavFormLink link{modul, program};
  for (const QJsonValue& control : json->value("Data").toArray())
    link.Controls.append({control["CtrlName"].toString(), control["CtrlValue"].toString()});
  return link;
}

std::optional<TKavFormLink> TKavFormlinkFactory::GetKavLinkWithLookup(int modul, int program) {
  const TKavLinkAction action = GetLinkAction(modul, program);
  if (action == ActNone) return {};
  return GetKavLink(action, ShowActionLookup(action));
}

TKavFormLink TKavFormlinkFactory::ShowLinkWizard() {
  const TKavLinkInfo target = SelectLinkTarget();
  TKavFormLink link = GetKavLink(target.ActionType, ShowActionLookup(target.ActionType));
  if (link.isValid()) link.Description = link.Controls.first().CtrlValue + " - " + target.LinkDesc;
  return link;
}

void TKavFormlinkFactory::CopyLink(const TKavFormLink& source, TKavFormLink& target) {
  target.ModulNo = source.ModulNo;
  target.ProgramNo = source.ProgramNo;
  target.RaporHint = source.RaporHint;
  target.Controls = source.Controls;
}
