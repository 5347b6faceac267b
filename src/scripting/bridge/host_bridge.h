#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>

// One SQL statement, run where the session's database is.
class IBridgeCommand {
 public:
  virtual ~IBridgeCommand() = default;
  virtual void Execute() = 0;

  QString CommandText;
  // The text holds a key, and must appear in no trace and no error.
  bool Confidential = false;
};

// What a host that keeps the session on its own side answers in place of the module's own sources.
class IVMGlobal {
 public:
  virtual ~IVMGlobal() = default;

  // The decimal places of the nine number kinds.
  virtual std::array<int, 9> DecimalSettings(int user, int module, int program) = 0;
  // The user's right bits (core/rights/program_rights.h); nothing when the program has no entry.
  virtual std::optional<int> ProgramRights(int module, int program) = 0;
  virtual QString DatabaseKey() = 0;
  virtual QString MessageText(int module, int number, int language) = 0;
  virtual std::unique_ptr<IBridgeCommand> NewCommand() = 0;
};

// Runs its text exactly as given, through the module's own dataset layer.
class TBridgeCommand : public IBridgeCommand {
 public:
  // The host's command when the thread has a bridge, otherwise one of these.
  static std::unique_ptr<IBridgeCommand> GetNewBridgeCommand();

  void Execute() override;
};
