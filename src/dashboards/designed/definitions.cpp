#include "dashboards/designed/definitions.h"

#include "core/support/name_scrambler.h"
#include "database/dataset/xquery.h"
#include "platform/data/memory_dataset.h"
#include "platform/database/driver.h"

const std::vector<TKisitOperator>& KisitOperators() {
  static const std::vector<TKisitOperator> kOperators{
      {"EQ", " = ", false, 134},    {"NE", " <> ", false, 135},  {"LT", " < ", false, 136},
      {"GT", " > ", false, 138},    {"LE", " <= ", false, 137},  {"GE", " >= ", false, 139},
      {"CO", " LIKE ", false, 168}, {"NC", " LIKE ", true, 169}, {"IN", " IN ", false, 144},
      {"NI", " IN ", true, 145},
  };
  return kOperators;
}

const TKisitOperator* FindKisitOperator(const QString& code) {
  for (const TKisitOperator& item : KisitOperators())
    if (item.code == code) return &item;
  return nullptr;
}

TSQLCon::TSQLCon() = default;
TSQLCon::~TSQLCon() = default;

TVeriSeti::TVeriSeti() = default;
TVeriSeti::~TVeriSeti() = default;

QList<std::pair<QString, QString>> ParseRestHeaders(const QString& stored) {
  QList<std::pair<QString, QString>> headers;
  QStringList entries = stored.split("--");
  entries.removeLast();  // what follows the last terminator, or nothing
  for (const QString& entry : entries) {
    const qsizetype bar = entry.indexOf("||");
    if (bar < 0) continue;
    headers.append({entry.left(bar), entry.mid(bar + 2)});
  }
  return headers;
}

QString HorizontalBarsFlag(const QString& stored) { return stored.isEmpty() ? "0" : stored.left(1); }

void ReadGorsel(TGorsel& gorsel, const TDataSet& row, bool with_gauge_bands) {
  gorsel.GORSELTIPI = static_cast<TGorselTipi>(row["GORSELTIPI"].AsInteger());
  gorsel.BASLIK = row["BASLIK"].AsString();
  gorsel.SAHALAR1 = row["SAHALAR1"].AsString();
  gorsel.SAHALAR2 = row["SAHALAR2"].AsString();
  gorsel.BASLIK_SAHASI = row["BASLIK_SAHASI"].AsString();
  gorsel.GOSTERGE_MAKSDEGER = row["GOSTERGE_MAKSDEGER"].AsFloat();
  gorsel.GOSTERGE_MINSDEGER = row["GOSTERGE_MINSDEGER"].AsFloat();
  if (with_gauge_bands) {
    gorsel.GOSTERGE_YESILDEGER1 = row["GOSTERGE_YESILDEGER1"].AsFloat();
    gorsel.GOSTERGE_YESILDEGER2 = row["GOSTERGE_YESILDEGER2"].AsFloat();
    gorsel.GOSTERGE_SARIDEGER1 = row["GOSTERGE_SARIDEGER1"].AsFloat();
    gorsel.GOSTERGE_SARIDEGER2 = row["GOSTERGE_SARIDEGER2"].AsFloat();
    gorsel.GOSTERGE_KIRMIZIDEGER1 = row["GOSTERGE_KIRMIZIDEGER1"].AsFloat();
    gorsel.GOSTERGE_KIRMIZIDEGER2 = row["GOSTERGE_KIRMIZIDEGER2"].AsFloat();
  }
  gorsel.YATAYCUBUK = HorizontalBarsFlag(row["YATAYCUBUK"].AsString());
  gorsel.XSAHABASLIK = row["XSAHABASLIK"].AsString();
  gorsel.YSAHABASLIK = row["YSAHABASLIK"].AsString();
  gorsel.GORSELSURE = row["SURE"].AsInteger();
}

void PrepareVeriSeti(TVeriSeti& veri_seti, const TDataSet& row, bool check_rights) {
  veri_seti.KOD = row.FindField("VERIKOD") ? row["VERIKOD"].AsString() : row["KOD"].AsString();
  veri_seti.ACK = row["ACIKLAMA"].AsString();
  veri_seti.VERIKAYNAGI = static_cast<TVeriKaynagi>(row["VERIKAYNAGI"].AsInteger());
  veri_seti.YetkiVar = true;

  switch (veri_seti.VERIKAYNAGI) {
    case vkKavrel:
    case vkMSSQL: {
      veri_seti.SQLConn = std::make_unique<TSQLCon>();
      TSQLCon& source = *veri_seti.SQLConn;
      source.Sorgu = row["VTSORGU"].AsString();
      if (veri_seti.VERIKAYNAGI == vkMSSQL) {
        source.DBName = row["VTADI"].AsString();
        source.VTSunucu = row["VTSUNUCUADRESI"].AsString();
        source.UName = row["VTKULADI"].AsString();
        source.Passw = UnscrambleServerPassword(row["VTSUNUCUSIFRE"].AsString());
      } else {
        if (check_rights) veri_seti.YetkiVar = TVeriSeti::CustomWidgetHakKontrol(veri_seti.INCKEYNO);
        // The company connection must be usable before the page asks for rows.
        TXQuery().OpenForTestConnection();
      }
      break;
    }
    case vkREST: {
      veri_seti.RESTCLIENT = std::make_unique<TQRClient>();
      TQRClient& client = *veri_seti.RESTCLIENT;
      client.RequestMethod = static_cast<TRESTRequestMethod>(row["RCMETHOD"].AsInteger());
      client.BaseUrl = row["RCURL"].AsString();
      client.StrParam1 = row["RCSTRPRM1"].AsString();
      client.StrParam2 = row["RCSTRPRM2"].AsString();
      client.StrParam3 = row["RCSTRPRM3"].AsString();
      client.StrParam4 = row["RCSTRPRM4"].AsString();
      client.StrParam5 = row["RCSTRPRM5"].AsString();
      client.StrParam6 = row["RCSTRPRM6"].AsString();
      // The method reads the parameters.
      client.SetAuthorizationMethod(static_cast<TAuthorizationMethod>(row["RCAUTHMETHOD"].AsInteger()));
      client.SetRootElement(row["RCROOT"].AsString());
      for (const auto& [name, value] : ParseRestHeaders(row["RCHEADER"].AsString()))
        client.AddToHeader(name, value);
      break;
    }
    case vkWebPage:
      veri_seti.WebAddress = row["RCURL"].AsString();
      break;
  }
}

void LoadVeriSeti(TVeriSeti& veri_seti, bool check_rights) {
  TXQuery row("SELECT * FROM DWVERISETI WHERE INCKEYNO=#0", veri_seti.INCKEYNO);
  if (!row.Found()) {
    veri_seti.KOD.clear();
    veri_seti.ACK.clear();
    veri_seti.VERIKAYNAGI = vkKavrel;
    veri_seti.SQLConn = std::make_unique<TSQLCon>();
    return;
  }
  PrepareVeriSeti(veri_seti, row, check_rights);
}

QString ScrambleServerPassword(const QString& password) { return ScrambleText(password); }
QString UnscrambleServerPassword(const QString& stored) { return UnscrambleText(stored); }
