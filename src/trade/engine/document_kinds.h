#pragma once

#include <QChar>
#include <QString>
#include <initializer_list>

#include "platform/base/enum_set.h"

// The kind of a trade document. The ordinal is what the engine holds in memory and what a number series
// names; the database keeps the letter (FTIRSIP), which some kinds share.
enum TAltFat {
  afSFat,        // sales invoice
  afAFat,        // purchase invoice
  afSIrs,        // sales waybill
  afAIrs,        // purchase waybill
  afDepo,        // warehouse transfer between branches
  afLokalDepo,   // warehouse transfer within the branch
  afASip,        // purchase order
  afSSip,        // customer order
  afAmbarG,      // warehouse receipt
  afAmbarC,      // warehouse issue
  afSSIrs,       // kept sales waybill
  afSAIrs,       // kept purchase waybill
  afAlTalep,     // purchase request
  afAlTeklif,    // purchase offer
  afSatTalep,    // sales request
  afSatTeklif,   // sales offer
  afSPSIrs,      // partly invoiced sales waybill
  afSPAIrs,      // partly invoiced purchase waybill
  afSProforma,   // sales proforma
  afAProforma,   // purchase proforma
  afSBirIrs,     // merged sales waybill
  afAKProforma,  // purchase proforma of a supplier
};
inline constexpr int kAltFatCount = 22;

// What each kind is, and where its rows live: the plain names are filtered views, the Tbl names the tables.
struct TAltFatInfo {
  const char* name;  // "afSFat"
  QChar letter;      // FTIRSIP
  QChar direction;   // G in, C out
  QChar kind_class;  // F invoice, I everything else
  QChar movement;    // the lines' default STHAR_HTUR
  const char* master;
  const char* master_table;
  const char* lines;
  const char* lines_table;
  const char* extra_master;
  const char* extra_lines;
};

const TAltFatInfo& AltFatInfo(TAltFat kind);
inline QChar KindLetter(TAltFat kind) { return AltFatInfo(kind).letter; }

// TIPI of the header. ftYurtici is stored as 2 and ftYurtDisi as 6.
enum TFatTip { ftBos, ftKapali, ftAcik, ftMuhtelIf, ftIade, ftZIade, ftIhracat, ftYurtici, ftYurtDisi };
using TFatTipler = EnumSet<TFatTip, 9>;
int StoredFatTip(TFatTip type);

// EXPORTTYPE: the delivery terms of an export, stored as the ordinal.
enum TIhrIthTip {
  ftBosTip,
  ftFob,
  ftCIf,
  ftCf,
  ftFot,
  ftIhrKayit,
  ftDaf,
  ftExw,
  ftIhrKurFarki,
  ftCIP,
  ftCPT,
  ftDAT,
  ftDAP,
  ftDDP,
  ftDES,
  ftDEQ,
  ftDDU,
  ftFCA,
  ftFAS,
  ftCFR,
  ftDPU,
};

// What a caller asks of one operation of the engine.
enum TFlag {
  fgIrsdenFata,  // an invoice made from waybills
  fgIthalat,
  fgCariyeYazma,
  fgSakla,
  fgDuzeltme,    // a correction
  fgYeni,        // a new document
  fgTopluFat,    // bulk invoicing
  fgAlisIrsMuh,  // a purchase waybill posted to accounting
  fgSipIrsFat,   // an order turned into a waybill or an invoice
  fgTransIrs,    // a transit waybill
  fgKasayaIsleme,
  fgKavOpen,  // called through the programming interface
  fgInckeynoAl,
  fgDekIhrIth,
  fgSeriBakma,
  fgIgnoreWorkPlace,
  fgIgnoreEPosta,  // send no mail
  fgInMemory,
  fgIgnoreMalFazlasiKosul,
  fgWeb,
  fgEfatura,
  fgIncompleted,
  fgForReportUse,
  fgZRaporu,
  fgKalemDetay,
  fgRiskKontrol,
  fgSiparisOnayCaridenPasif,
  fgSiparisOnayCaridenAktif,
  fgKopyalama,
  fgOkcBilgi,
  fgPosFisi,
  fgPosFat,
  fgSProforma2Sirs,
  fgCekiList2Sirs,
  fgBedelsizFat,
  fgYukToIrs,
  fgKalemSiralama,
  fgTopluFatSil,
  fgEfaturaSakla,
  fgFatToIrs,
  fgVirman,
  fgEArsiv,
  fgMemObje,
  fgYurticiYurtdisi,
  fgKurFarkiFat,
  fgFromKaynak,
  fgFromGFatFrm,
  fgIrsaliyeBirlesmis,
  fgKolonBaziTrigger,
};
using TFlagler = EnumSet<TFlag, 49>;

enum TKFlag { fgVade, fgIskFaiz };
using TKosulFlag = EnumSet<TKFlag, 2>;

// How a cancel was asked for.
enum TFaturaIptal { fiDefault, fiFromkavApi, fiDeleteAll };

enum TMRPRezerveSiparisKontrolTip { mrpsktKalemUpdate, mrpsktKalemDelete, mrpsktBelgeDelete };

// HALFAT: a produce-market invoice.
enum THalFatTip { ftHalBos, ftHalKomisyon, ftSatici, ftEirsaliye };

// SARJFAT: a charging invoice.
enum TSarjTip { ftSarjBos, ftSarj, ftSarjAnlik };

// The kinds that the purchase side numbers per supplier.
bool CariBazliNumaraMi(TAltFat kind);

bool KindIn(TAltFat kind, std::initializer_list<TAltFat> kinds);
bool IsOrderKind(TAltFat kind);
// Requests and offers.
bool IsOfferKind(TAltFat kind);
inline bool IsOrderOrOfferKind(TAltFat kind) { return IsOrderKind(kind) || IsOfferKind(kind); }
bool IsProformaKind(TAltFat kind);
// Warehouse receipts and issues.
bool IsWarehouseVoucherKind(TAltFat kind);
// Warehouse transfers, between branches or within one.
bool IsTransferKind(TAltFat kind);
