#pragma once

#include <QString>
#include <functional>
#include <list>

// An item of a module's main menu, or the menu itself. The desktop draws its own menu from these.
struct TMenuItem {
  QString Name;
  QString Caption;  // "-" is a separator
  int Tag = 0;      // the message number of the caption
  QString Hint;
  int ImageIndex = -1;
  bool Visible = true;
  bool Enabled = true;
  std::function<void()> OnClick;
  std::list<TMenuItem> Items;

  bool IsSeparator() const { return Caption == u"-"; }
  TMenuItem& Add(TMenuItem item);
  // Runs the handler of an enabled item.
  void Click() const;

  // The descendant of that name, case ignored; null when there is none.
  TMenuItem* Find(const QString& name);
  // The same for an item that must exist.
  TMenuItem& operator[](const QString& name);

  // Visits the descendants depth first, each before its own items.
  void ForEach(const std::function<void(TMenuItem&)>& visit);
};

// The numbers at the end of a name such as "StokHareket__4__18"; -1 for a name without them.
struct ProgramNumbers {
  int modul = -1;
  int program = -1;
  bool operator==(const ProgramNumbers&) const = default;
};

// Throws when the parts are there but are no numbers.
ProgramNumbers ParseMenuItemName(const QString& name);

// The items of the users' own reports have names that start with this.
inline constexpr char kUserReportPrefix[] = "S3RRAPOR";

// The menu as text, and back. Handlers do not survive the trip.
QString ComponentToText(const TMenuItem& menu);
TMenuItem TextToComponent(const QString& text);
