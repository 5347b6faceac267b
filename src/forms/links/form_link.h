#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// A value for one control of the form that a link opens.
struct TKavFormLinkControl {
  QString CtrlName;  // may be a path, "Panel.Control"
  QString CtrlValue;
  QString CtrlPropName;  // empty: its text
  // The control of the calling screen that the value is taken from; never stored.
  QPointer<QWidget> RefCtrlName;
};

// An instruction to open a program with values in its controls. forms/links/link_factory.h makes the known
// ones.
struct TKavFormLink {
  int ModulNo = -1;
  int ProgramNo = -1;
  // The first holds the record's key.
  QList<TKavFormLinkControl> Controls;
  QString Description;
  // Shown over a report cell that carries the link.
  QString RaporHint;

  // Runs first, and may change or replace the link.
  std::function<void(TKavFormLink&)> OnLinkBeforeExecute;
  // Runs in place of opening a program.
  std::function<void(const TKavFormLink&)> SelfExecute;

  bool EmptyLink() const { return ModulNo == -1 || ProgramNo == -1; }
  // No target, or no value at all.
  bool isInitialLink() const;
  // It has a target, and a value for its first control.
  bool isValid() const;
  // The same for links that differ only in case.
  QString HashID() const;

  // Does nothing for an empty link.
  void LinkExecute() const;

  // With detail it names the program and the values.
  void InitRaporHint(bool detail);

  // A line of "name=value" for each control.
  QString ToString() const;
  // The controls alone, and the whole link. An empty value is written as a blank.
  QString ToJson() const;
  QString ToJsonFull() const;
  // Nothing for a text that is no JSON object. Property names are not read.
  static std::optional<TKavFormLink> Deserilize(const QString& json);

  // "kavrelapp://...", as a link travels on the clipboard and in notifications.
  QString ToDeepLink() const;
  static std::optional<TKavFormLink> FromDeepLink(QString text);

  // Writes a new ".kavrelLnk" file in the temporary folder and returns its path; empty when it cannot.
  QString Savetofile() const;
};
