#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "core/baselib/periods.h"
#include "platform/base/date_time.h"
#include "production/mrp/memory_index.h"
#include "production/mrp/shift_plans.h"

// The records of the capacity planner's model: the plant's stations and machines, the horizon's periods and
// one container of machine time per machine and period, and the requirements and pieces that are placed into
// the containers.

enum TCapacityContainerType { cctMachine, cctResource, cctStation };
// Why a piece stayed unplaced.
enum TCapacityErrorType { cetNone, cetType1, cetType2, cetType3, cetType4, cetType5 };

class TSonucMRPProcessBaseData;
struct TKullanimData;
struct TCapacityContainer;
struct TCapacityContainerItem;
struct TCapacityPeriodItem;
struct TCapacityRequirementItem;
struct TCapacityRotaOperation;

// A stock of the model, with the lot sizes and minimum orders of its suppliers (the empty key: its own).
struct TStokKoduRecord {
  QString Stok_Kodu, YapKod, OlcuBr1;
  QHash<QString, double> CariLotSizeDict;
  QHash<QString, double> CariMinSipDict;
};
struct TSipNoSipKontRecord {
  QString SipNo;
  qint16 SipKont = 0;
};
struct TIsemriNoRecord {
  QString IsemriNo;
};
struct TOperationRecord {
  QString OpKodu, OpIsmi;
};
struct TOpKoduRecord {
  TOperationRecord* OperationRecRef = nullptr;
  QString OpNo;
};
// A line of the master production schedule, which the planner carries for its caller.
struct TMpsRecord {
  int IncKeyNo = 0, YilKodu = 0, PeriyotNo = 0, YilPeriyot = 0;
  QString StokKodu, Yapkod;
  double Miktar = 0, Miktar2 = 0;
  qint16 OlcuBrMiktar2 = 0;
  double KulMiktar = 0;
  TPeriodType PeriodType = ptYear;
  int MPSMASID = 0;
  QString Kod, KAYIT_TIPI;
  qint16 KUMULETIP = 0;
  QString USEREDIT;
  qint16 RawYilKodu = 0, RawPeriyot = 0, RawYilPeriyot = 0;
  double PAY_1 = 0, PAYDA_1 = 0, PAY2 = 0, PAYDA2 = 0;
  bool Planlandi = false;
};

// A machine, or a station that has none.
struct TCapacityCenter {
  TCapacityContainerType ItemType = cctMachine;
  QString ItemID;  // the machine's number, with a fraction for each copy of a machine; a station's code
  QString ItemName, ItemDescription;
  QString StationId, StationName;
  qint16 ItemCount = 0;
  bool DummyMachine = false;
  std::vector<TCapacityContainer*> CapacityContainerList;     // in period order
  QHash<QString, TCapacityContainer*> CapacityContainerDict;  // by period key
  bool OverFlowAnyContainer = false;
  TERPMachineType MachineType = emtSingleProcessor;
  bool CapacitatedFason = false;  // a subcontractor with a production capacity
  int ProcessorCount = 0;
  QString FasonCari;
};

struct TStation {
  std::vector<TCapacityCenter*> MakList;
  QString StationId, StationName;
  bool OverFlowAnyCapacityCetner = false;
};

struct TCapacityPeriodItem {
  int Index = 0;
  qint16 PeriodNo = 0, PeriodYear = 0;
  TDateTime StartTime = 0, EndTime = 0;  // the first and the last day
  qint16 ReportPeriodNo = 0, ReportPeriodYear = 0;
  TDateTime ReportStartTime = 0;
  TPeriodType PeriodType = ptYear;
  TCapacityPeriodItem* PrevPeriodItem = nullptr;
  TCapacityPeriodItem* NextPeriodItem = nullptr;
  QHash<QString, TCapacityContainer*> CapacityContainerDict;  // by centre key
  bool Freeze = false;
  TMemoryIndex<QString, TCapacityContainerItem> FreeItemDict{1, false};  // free quantities by stock key
};

// The machine time of one centre in one period, in seconds.
struct TCapacityContainer {
  TCapacityContainerType ItemType = cctMachine;
  double TotalCapacity = 0;
  double UsedCapacity = 0;
  std::vector<TCapacityContainerItem*> ContainerItemList;
  TMemoryIndex<QString, TCapacityContainerItem> ContainerItemDict{2, false};  // stock code, variant code
  qint16 PeriodNo = 0, PeriodYear = 0;
  TCapacityPeriodItem* CapacityPeriodItemRef = nullptr;
  TCapacityCenter* CapacityCenterRef = nullptr;
};

// What the caller asks the planner to make.
struct TCapacityRequirementItem {
  int Id = 0, SiraNo = 0;
  TStokKoduRecord* MamKoduRecord = nullptr;
  qint16 Period = 0, Year = 0;
  TPeriodType PeriodType = ptYear;
  double Miktar = 0;
  bool Secim = false;  // unselected requirements are neither planned nor reported
  bool AllItemProcessed = false;
  std::vector<TCapacityContainerItem*> ContainerItemList;
  QHash<QString, std::vector<TCapacityContainerItem*>> ContainerItemDict;  // by stock key
  QString RevNo;
  TDateTime PlanTarih = 0;
  TSipNoSipKontRecord* SipNoSipKontRecordRef = nullptr;
  TMpsRecord* MpsRecord = nullptr;
  int AltRecNo = 0;
};

// A routing operation on one machine.
struct TCapacityRotaOperation {
  double ProductionTimeUnit = 0;
  double ProductionTimeTotal = 0;
  double ProductionQuantity = 0;
  QString ProductionTimeType;
  double SetupTime = 0;
  QString SetupTimeType;
  double QuantitiyToNextOp = 0;
  quint8 Mak_Deger_Tipi = 0;
  TIsemriNoRecord* IsemriRecNoRecord = nullptr;
  quint16 AltrecNo = 0;
  QString RevNo;
  TCapacityCenter* CapacityCenter = nullptr;
  TOpKoduRecord* OpKoduRecordRef = nullptr;
  double CycleTime = 0;
};

// A quantity of one item placed, or to be placed, by one operation.
struct TCapacityContainerItem {
  int Id = 0;
  quint16 CoppyNo = 0;
  double TotalQuantity = 0, TotalQuantityBeforeDivide = 0, UsedQuantity = 0, FreeQuantity = 0;
  qint16 PeriodNo = 0, PeriodYear = 0, RawPeriodNo = 0, RawPeriodYear = 0;
  TCapacityRequirementItem* CapacityRequirementItem = nullptr;
  TCapacityContainer* CapacityContainer = nullptr;
  std::vector<TCapacityRotaOperation*> CapacityRotaOperationList;
  TCapacityRotaOperation* CapacityRotaOperation = nullptr;
  TCapacityContainerItem* prevCapacityContainerItem = nullptr;
  bool processed = false;
  TCapacityErrorType ProcessErrType = cetNone;
  bool CreatedForErrorControl = false;
  TSonucMRPProcessBaseData* SonucMRPProcessIEData = nullptr;  // the MRP result it serves, or none
  TDateTime HazirOlmaliTarih = 0;
  TKullanimData* KullanimData = nullptr;  // the use of that result it serves
  TStokKoduRecord* StokKoduRecord = nullptr;
  TStokKoduRecord* MamKoduRecord = nullptr;
  TSipNoSipKontRecord* MrpSipSipNoSipKontRecord = nullptr;
  TIsemriNoRecord* IsemriNoRecord = nullptr;
  double UsedFreeQuantity = 0;
};

// Every field of a piece, as a caller that makes one whole gives them.
struct TCapacityContainerItemValues {
  QString StockCode, YapKod, MamCode, MamYapCode;
  double TotalQuantity = 0, TotalQuantityBeforeDivide = 0, UsedQuantity = 0;
  qint16 PeriodNo = 0, PeriodYear = 0, RawPeriodNo = 0, RawPeriodYear = 0;
  int Id = 0;
  quint16 CoppyNo = 0;
  QString HamOlcuBr1;  // the stock's unit
  std::vector<TCapacityRotaOperation*> CapacityRotaOperationList;
  TCapacityRotaOperation* CapacityRotaOperation = nullptr;
  TCapacityRequirementItem* CapacityRequirementItem = nullptr;
  TCapacityContainer* CapacityContainer = nullptr;
  TCapacityContainerItem* prevCapacityContainerItem = nullptr;
  TKullanimData* KullanimData = nullptr;
  TSonucMRPProcessBaseData* SonucMRPProcessIEData = nullptr;
  TDateTime HazirOlmaliTarih = 0;
  bool processed = false;
  QString MrpSip_SipNo;
  int MrpSip_SipKont = 0;
  QString IsemriNo;
  bool forHata = false;  // made only to stand in the error list
};

// The key of a centre in the dictionaries: its identity and its kind.
QString GetKeyFromCenterNameAndType(const QString& name, TCapacityContainerType type);
QString GetKeyFromPeriodAndYear(int period, int year);
// The identity of the n-th copy of a machine that stands for several: its number plus n hundred-thousandths,
// written with a point whatever the locale, so that routes and machines find each other.
QString MachineCopyKey(const QString& machine, int copy);
// The number of periods of the kind from the start to the end; -1 when the start lies after the end.
int PeriodCountOfRange(TPeriodType kind, TDateTime end, TDateTime start);
