#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

#include "dashboards/designed/rest_data_client.h"

class TDataSet;
class TMemDataSet;
class DbConnection;

// The dashboards that users design: tabs (DWSEKME), the visuals placed on them (DWYERLESIM, DWGORSEL) and
// the data sets behind the visuals (DWVERISETI).

// GORSELTIPI.
enum TGorselTipi { gtSabit, gtGauge, gtPie, gtCubukCizgi, gtTrMap, gtTablo, gtRadar, gtDonut, gtWebPage };
// VERIKAYNAGI: the company database, another SQL Server, a REST endpoint, a web page's address.
enum TVeriKaynagi { vkKavrel, vkMSSQL, vkREST, vkWebPage };
// What FORMGORSEL.DATATIP attaches to a form.
enum TFormVeriGorselTip { fdvGorsel, fdvRaporTasklak };

// A restriction's operator as FORMGORSELKISIT.OPERATOR stores it, the SQL it stands for, and the caption's
// number among the texts of module 41.
struct TKisitOperator {
  QString code;
  QString sql;
  bool negated;
  int caption;
};
const std::vector<TKisitOperator>& KisitOperators();
// Null for a code that is none of them.
const TKisitOperator* FindKisitOperator(const QString& code);
inline constexpr int kOperatorCaptionModule = 41;

// Where a restriction's value comes from (KAYNAK).
inline constexpr int kFromFormControl = 0;
inline constexpr int kFromQuery = 1;

// The visual id and its filter lines: field|operator|source|control or query[|the control's text].
using TFilterDic = QMap<int, QStringList>;

struct TSekme {
  int INCKEYNO = 0;
  QString BASLIK;
};

// A query on the company database or on another SQL Server.
struct TSQLCon {
  TSQLCon();
  ~TSQLCon();

  QString VTSunucu, UName, Passw, DBName;
  // Without its leading SELECT.
  QString Sorgu;
  // The other server's connection, made by the first refresh.
  std::unique_ptr<DbConnection> connection;
};

// The data behind a visual. Its rows are fetched by Refresh (data_set_refresh.cpp).
class TVeriSeti {
 public:
  TVeriSeti();
  ~TVeriSeti();
  TVeriSeti(const TVeriSeti&) = delete;

  int INCKEYNO = 0;
  QString KOD, ACK;
  TVeriKaynagi VERIKAYNAGI = vkKavrel;
  int SUBE_KODU = 0, ISLETME_KODU = 0;
  std::unique_ptr<TQRClient> RESTCLIENT;
  std::unique_ptr<TSQLCon> SQLConn;
  bool YetkiVar = true;
  QString WebAddress;

  // The rows of the last refresh: null before the first and for a web page.
  TMemDataSet* Dataset() const { return dataset_; }

  // Fetches the rows again, applies the filter lines when there are any, and goes to the first row.
  void Refresh(const QStringList* filter = nullptr);
  // Copies the rows of an open dataset.
  void FillDataset(TDataSet& source);
  // Keeps only the rows that the filter lines allow. A value for a number field that is no number raises
  // EKavrelWarning naming the field.
  void ApplyFilter(const QStringList& lines);

  // Whether the data set is there; its answer is kept in YetkiVar.
  static bool CustomWidgetHakKontrol(int veri_seti_inckeyno);
  // False when TBLVIEWHAK keeps the view from the user in the branch.
  static bool CustomWidgetViewHakKontrol(int sube, int sso_kullanici_id, const QString& view_name);
  // Whether the user may run free reports.
  static bool CustomWidgetSerbestRaporHakKontrol(int sube, int sso_kullanici_id);

 private:
  void RefreshFromCompany();
  void RefreshFromOtherServer();

  std::unique_ptr<TMemDataSet> own_dataset_;
  TMemDataSet* dataset_ = nullptr;
};

struct TGorsel {
  int INCKEYNO = 0;
  std::unique_ptr<TVeriSeti> VERISETI;
  TGorselTipi GORSELTIPI = gtSabit;
  QString BASLIK, SAHALAR1, SAHALAR2, BASLIK_SAHASI;
  double GOSTERGE_MAKSDEGER = 0, GOSTERGE_MINSDEGER = 0, GOSTERGE_YESILDEGER1 = 0, GOSTERGE_YESILDEGER2 = 0,
         GOSTERGE_SARIDEGER1 = 0, GOSTERGE_SARIDEGER2 = 0, GOSTERGE_KIRMIZIDEGER1 = 0,
         GOSTERGE_KIRMIZIDEGER2 = 0;
  // "1" draws the bars across, "0" up.
  QString YATAYCUBUK = "0";
  QString XSAHABASLIK, YSAHABASLIK;
  int GORSELSURE = 0;
};

// A visual's place on a tab; it owns the visual.
struct TYerlesim {
  std::unique_ptr<TGorsel> Gorsel;
  TSekme* Sekme = nullptr;
  int SiraNo = 0;
};

// The header entries of RCHEADER, "Name||value--"; text after the last "--" is left out.
QList<std::pair<QString, QString>> ParseRestHeaders(const QString& stored);

// YATAYCUBUK as the engine reads it: the first character, "0" when empty.
QString HorizontalBarsFlag(const QString& stored);

// Fills a visual from its DWGORSEL row (or a row of the combined list, which has no gauge bands).
void ReadGorsel(TGorsel& gorsel, const TDataSet& row, bool with_gauge_bands = true);

// Prepares the data set from its DWVERISETI row: the query, the other server or the REST client.
// check_rights asks the rights check for a company-database data set.
void PrepareVeriSeti(TVeriSeti& veri_seti, const TDataSet& row, bool check_rights);
// The same from the row read by the data set's id; a missing row leaves a company data set without a query.
void LoadVeriSeti(TVeriSeti& veri_seti, bool check_rights);

// The other server's password as DWVERISETI keeps it, and back.
QString ScrambleServerPassword(const QString& password);
QString UnscrambleServerPassword(const QString& stored);
