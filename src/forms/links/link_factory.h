#pragma once

#include <QStringList>

#include "forms/links/form_link.h"
#include "forms/links/link_action.h"

// A program that the user has chosen as a link's target.
struct TKavLinkInfo {
  QString LinkDesc;
  TKavLinkAction ActionType = ActNone;
};

// Knows how each linkable program is opened:
//
//   TKavFormlinkFactory::GetKavLink(ActSatFat, {number, account}).LinkExecute();
class TKavFormlinkFactory {
 public:
  // Never throws: with too few values the link is just not valid.
  static TKavFormLink GetKavLink(TKavLinkAction action, const QStringList& values,
                                 std::function<void(TKavFormLink&)> before_execute = {});
  // ActNone for a program that has no action.
  static TKavLinkAction GetLinkAction(int modul, int program);
  // From {"Data": [{"CtrlName": ..., "CtrlValue": ...}]}; nothing for a text that is no JSON object.
  static std::optional<TKavFormLink> GetKavCustomLink(int modul, int program, const QString& data);

  // The user picks a record of the program; nothing when it has no action.
  static std::optional<TKavFormLink> GetKavLinkWithLookup(int modul, int program);
  // The user picks a program and a record of it. The link is not valid when he cancels.
  static TKavFormLink ShowLinkWizard();

  // The target keeps its description and its handlers.
  static void CopyLink(const TKavFormLink& source, TKavFormLink& target);
};
