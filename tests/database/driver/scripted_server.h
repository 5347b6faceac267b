#pragma once

#include <gmock/gmock.h>

#include "core/baselib/sibling_exports.h"
#include "core/session/session.h"
#include "database/dataset/connection_table.h"
#include "database/driver/support_library.h"
#include "platform/base/variant.h"
#include "platform/database/driver.h"
#include "tests/support/printers.h"

// A session on a server that only notes what it is sent, for what the embedded engine cannot show: the Oracle
// forms and the errors of real servers. Every query has the columns K, D and B unless a test names others in
// `columns`; message n reads "<n>".
class ScriptedServerTest : public testing::Test {
 protected:
  ScriptedServerTest() {
    const auto driver = std::make_shared<Driver>(*this);
    RegisterDbDriver("SQL Server", driver);
    RegisterDbDriver("Oracle", driver);
    RegisterLibrary(kDatabaseLibrary).Add(kGetKavrelDBX, [](auto&&...) {});
    RegisterLibrary(kMessageLibrary).Add(kGetMessage, [](TKavrelModul module, int, int number, auto&&...) {
      return module == nmKavrel ? QString("<%1>").arg(number)
                                : QString("<&%1/%2>").arg(ModulNo(module)).arg(number);
    });
    session.DataBaseType = dtMsSQL;
    session.DataBaseName = "ACME";
    session.DB_UserName = "ACME";
    session.FormatDate = "mm/dd/yyyy";
    session.SirketYili = 2025;
    session.AdminMi = true;
    session.Kavrel_Modul = kStockModule;
  }
  // The thread would keep its connection to this server for the next test, whose server it is not.
  ~ScriptedServerTest() override { ReleaseSessionConnections(); }

  TBasisClass session;
  std::vector<DbColumn> columns{{"K", SqlType::Int}, {"D", SqlType::DateTime}, {"B", SqlType::VarChar, 40}};
  std::vector<QVariantList> rows{
      {5, VarFromDateTime(EncodeDate(1999, 1, 31) + EncodeTime(8, 0, 1, 250)), "x"}};
  // May throw to fail the statement.
  std::function<void(const QString& sql)> on_statement;
  QStringList sent;
  DbParameters last_parameters;
  std::vector<DbSettings> logins;

 private:
  struct Cursor : DbCursor {
    Cursor(std::vector<DbColumn> names, std::vector<QVariantList> all)
        : columns(std::move(names)), rows(std::move(all)) {}
    const std::vector<DbColumn>& Columns() const override { return columns; }
    bool Next() override { return ++row < std::ssize(rows); }
    bool IsNull(int column) const override { return !rows[row][column].isValid(); }
    std::int64_t Integer(int column) const override { return rows[row][column].toLongLong(); }
    double Real(int column) const override { return VarToFloat(rows[row][column]); }
    QByteArrayView Bytes(int column) const override { return text = rows[row][column].toString().toUtf8(); }

    std::vector<DbColumn> columns;
    std::vector<QVariantList> rows;
    int row = -1;
    mutable QByteArray text;
  };

  struct Connection : DbConnection {
    explicit Connection(ScriptedServerTest& owner) : test(owner) {}
    void Begin() override { open = true; }
    void Commit() override { open = false; }
    void Rollback() override { open = false; }
    bool InTransaction() const override { return open; }
    std::int64_t Execute(const QString& sql, const DbParameters& parameters) override {
      test.sent << sql;
      // A lent value lasts only as long as the statement.
      if (!parameters.empty()) test.last_parameters.clear();
      for (const DbParameter& parameter : parameters)
        test.last_parameters.push_back({parameter.Name(), parameter.Value(), parameter.type});
      if (test.on_statement) test.on_statement(sql);
      return 1;
    }
    std::unique_ptr<DbCursor> Open(const QString& sql, const DbParameters& parameters) override {
      Execute(sql, parameters);
      return std::make_unique<Cursor>(test.columns, test.rows);
    }
    std::int64_t BulkInsert(const QString&, const QStringList&, const RowSupplier&) override { return 0; }
    void Cancel() override {}

    ScriptedServerTest& test;
    bool open = false;
  };

  struct Driver : DbDriver {
    explicit Driver(ScriptedServerTest& owner) : test(owner) {}
    std::unique_ptr<DbConnection> Connect(const DbSettings& settings) override {
      test.logins.push_back(settings);
      return std::make_unique<Connection>(test);
    }

    ScriptedServerTest& test;
  };
};
