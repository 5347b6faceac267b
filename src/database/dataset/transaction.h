#pragma once

#include <memory>

class TKavrelBaseDbConnection;
class TXQuery;

// Makes the statements of a scope one transaction, which is rolled back unless it is committed.
//
// Inside an open transaction it joins that one, and only the outermost commits. A joined guard that ends
// without Commit leaves the transaction open but doomed: the outer commit then rolls back and raises.
class [[nodiscard]] Transaction {
 public:
  // On the thread's connection to the session's company, which every default TXQuery uses.
  Transaction();
  // On the connection of that query.
  explicit Transaction(TXQuery& query);
  explicit Transaction(std::shared_ptr<TKavrelBaseDbConnection> connection);
  Transaction(const Transaction&) = delete;
  ~Transaction();

  // Raises EKavDataBaseError when the work was rolled back meanwhile.
  void Commit();

 private:
  std::shared_ptr<TKavrelBaseDbConnection> connection_;
  int rollbacks_at_start_;
  bool outermost_;
  bool finished_ = false;
};

// For a transaction that one event begins and another ends. Null stands for the thread's connection to the
// session's company; ending gives false when the thread has none. They do not nest.
bool DBBeginTrans(TKavrelBaseDbConnection* connection = nullptr);
bool DBCommitTrans(TKavrelBaseDbConnection* connection = nullptr);
// Never raises.
bool DBRollBackTrans(TKavrelBaseDbConnection* connection = nullptr);
