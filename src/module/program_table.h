#pragma once

#include <map>
#include <vector>

#include "forms/base_form.h"
#include "platform/base/date_time.h"

// What each program number opens. The menu table says how: as a window or as a dialog.
class ProgramTable {
 public:
  using ScreenFactory = std::function<std::unique_ptr<TBasisKavForm>(const FormOrigin&)>;

  struct Entry {
    ScreenFactory screen;
    TNotifyEvent command;  // for a program without a screen
  };

  // The screen is made as Form(origin, args...).
  template <typename Form, typename... Args>
  void Add(int program, Args... args) {
    entries_[program] = {[=](const FormOrigin& origin) { return std::make_unique<Form>(origin, args...); }};
  }
  void AddCommand(int program, TNotifyEvent command) { entries_[program] = {{}, std::move(command)}; }
  // A screen that this library opens for a program outside the stock menu, often of another module
  // (`kavrel open 5/14`, form links).
  template <typename Form, typename... Args>
  void AddOutsideMenu(int modul, int program, Args... args) {
    outside_menu_[{modul, program}] = {
        [=](const FormOrigin& origin) { return std::make_unique<Form>(origin, args...); }};
  }

  // Null for a program that is not wired; its menu item is disabled.
  const Entry* Find(int program) const;
  // Only the programs outside the menu.
  const Entry* FindOutsideMenu(int modul, int program) const;
  // Module and program of each, in order.
  std::vector<std::pair<int, int>> OutsideMenu() const;

  // The two price screens of a workflow step.
  std::function<std::unique_ptr<TBasisKavForm>(TDateTime start, const QString& side, const QString& list)>
      price_list_for_workflow;
  std::function<std::unique_ptr<TBasisKavForm>(TDateTime start, const QString& side)> prices_for_workflow;
  // The sustainability dashboard. It answers to program 366 of the stock module, which the stock menu gives
  // to the risky material groups, so it is opened by name (`kavrel sustainability`).
  ScreenFactory sustainability_dashboard;

 private:
  std::map<int, Entry> entries_;
  std::map<std::pair<int, int>, Entry> outside_menu_;
};

// The module's table, filled by WirePrograms when it is first used.
ProgramTable& Programs();

void WirePrograms(ProgramTable& programs);
