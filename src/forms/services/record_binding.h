#pragma once

#include <optional>

#include "forms/record_commands.h"
#include "platform/data/data_link.h"

class RecordButtons;
class TBasisKavForm;
class TXQuery;

// What a form wants of the module's shared record buttons. It gets it whenever it is the active form.
class RecordBinding {
 public:
  explicit RecordBinding(TBasisKavForm& form);

  void Use(TXQuery& query, RecordMode mode);
  void UseCommands(const ButtonStates& states);
  void Release();

  // Takes the buttons, if the form is the active one.
  void Apply();

  TXQuery* Query() const;

 private:
  // Null unless the form is the active one.
  RecordButtons* Buttons() const;
  void Refresh();

  TBasisKavForm& form_;
  TDataLink link_;
  RecordMode mode_ = RecordMode::kFull;
  std::optional<ButtonStates> own_states_;
};
