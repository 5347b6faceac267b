#pragma once

#include <functional>

#include "stock/pricing/screens/quick_change.h"

// One field of a record in the approved change: what it holds, what the change would make of it, and the
// value it is computed from.
struct ApprovedField {
  QString name, caption;
  QString old_value, new_value, base_value;
  bool text = false;  // written quoted
};

// The fields of the record with the key, as the change entries would set them.
std::vector<ApprovedField> ApprovedFields(const QuickChange& change, const QString& key);
// The UPDATE of the record with the values as the user left them; raises when a number is not one.
QString ApprovedUpdate(const QuickChange& change, const QString& key,
                       const std::vector<ApprovedField>& fields);

enum class ApprovedAnswer { kChange = 1, kSkip = 2, kStop = 3 };
// Asks for each chosen record in turn; `ask` shows one and may edit its new values.
void OnayliDegistir(
    const QuickChange& change,
    const std::function<ApprovedAnswer(const QString& key, std::vector<ApprovedField>&)>& ask);
// What the dialog says of the record: its key and its stock's name, and the account's name for the tables of
// current accounts.
QString ApprovedRecordInfo(const QuickChange& change, const QString& key);
// The dialog of one record.
ApprovedAnswer AskApprovedRecord(const QuickChange& change, const QString& key,
                                 std::vector<ApprovedField>& fields);
