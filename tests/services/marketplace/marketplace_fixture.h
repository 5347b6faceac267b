#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "database/cache/parameter_cache.h"
#include "platform/system/secret_store.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"

// A company whose marketplace is a stand-in on loopback, reached as the test installation.
class MarketplaceTest : public CompanyTest {
 protected:
  static constexpr char kClientId[] = "4711";
  static constexpr char kClientSecret[] = "a1E8x5T7h2F8h7U0i8R6f6G3d8N3n7S7u0J7s2T2";

  // With test_switch false only the TIVORATEST row is left out; the address, the client id and the
  // secret are still written.
  explicit MarketplaceTest(bool test_switch = true) {
    if (test_switch) company.ProgramParameter("PAZARYERI", "TIVORATEST", "E");
    company.ProgramParameter("PAZARYERI", "TESTURL", marketplace.Url());
    company.ProgramParameter("PAZARYERI", "TESTCLIENTID", kClientId);
    WriteSecret("PAZARYERI.TESTCLIENTSECRET", kClientSecret);
    company.Insert("PAZARYERIPARAM", {{"KULLANICI_ADI", "magaza"}, {"SIFRE", "parola"}});
    // Has to follow the insert, so that the refreshed query takes in the new row.
    RefreshCachedQuery(PRM_PAZARYERI);
    marketplace.Answer("POST /api/v2/oauth/token",
                       {200, R"({"access_token":"tk-123","token_type":"Bearer"})"});
  }

  // The request that came with that line, as the stand-in got it; fails when there is none.
  const HttpServer::Request& Received(const QByteArray& line) const {
    // The first match is returned, so of two requests with the same line the later one is out of
    // reach here.
    for (const auto& request : marketplace.received)
      if (request.line == line) return request;
    QStringList lines;
    for (const auto& request : marketplace.received) lines << request.line;
    ADD_FAILURE() << "no request " << line.constData() << " among " << lines.join(", ").toStdString();
    // ADD_FAILURE does not end the test, so the caller still needs a reference that stays valid;
    // with this one Body gives an empty object.
    static const HttpServer::Request kNone;
    return kNone;
  }

  QJsonObject Body(const QByteArray& line) const {
    return QJsonDocument::fromJson(Received(line).body).object();
  }

  // A field of a multipart form.
  static QString FormField(const QByteArray& body, const QString& name) {
    // Skips any further headers of the part up to the blank line, then captures up to the line
    // break and dashes of the next boundary. The dot matches no line break, so the value must be a
    // single line, and the name is read as pattern text.
    const QRegularExpression field("name=\"" + name + "\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n(.*?)\\r\\n--");
    return QString::fromUtf8(body).contains(field) ? field.match(QString::fromUtf8(body)).captured(1)
                                                   : "<none>";
  }

  HttpServer marketplace;
};
