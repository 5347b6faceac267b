#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <vector>

#include "platform/data/field_type.h"

class TBaseExcel;
class TDataSet;

// The definitions of the fields that a company adds to a kind of record.

// The kind of value and the kind of editor, as ALANTIPI and COMPONENTTIP store them.
enum TCRMCustomField : int {
  CustFldKarakter,
  CustFldKarDiz,
  CustFldTamSay,
  CustFldOndalik,
  CustFldByte,
  CustFldTarih
};
enum TCRMCustomCtrl : int {
  CustCtrlCombo,
  CustCtrlEdit,
  CustCtrlChBox,
  CustCtrlRadioGrp,
  CustCtrlMemo,
  CustCtrlChListBox
};

struct TCRMCustFieldInfo {
  TFieldType FieldType;
  // The most characters that can be typed or imported; no limit unless it is above 0.
  int Size;
  // The message number of the kind's name.
  int LangNum;
};

struct TCRMCustCtrlInfo {
  const char* CtrlClassName;
  TCRMCustomCtrl CtrlId;
  int CtrlLangNum;
};

// An unknown kind counts as a text, and as an edit.
const TCRMCustFieldInfo& CRMCustomFieldInfo(TCRMCustomField kind);
const TCRMCustCtrlInfo& CRMCustomCtrlInfo(TCRMCustomCtrl kind);

// Whether the panel has drawn the field.
enum TKulAlanNesneStatus { alanStNone, alanStAdded };

// One user-defined field.
struct TCRMKulAlanNesne {
  QString AlanAdi;  // its column
  TCRMCustomField AlanTipi = CustFldKarDiz;
  QString Baslik = {};  // its caption
  TCRMCustomCtrl EkranKontrolTipi = CustCtrlEdit;
  QString OnDeger = {};  // its default
  bool Zorunlu = false;  // required
  int Uzunluk = 0;
  bool Cizgili = false;  // a line follows it
  int SutunSay = 0;      // the columns of a radio group
  QString GrupBaslik = {};
  bool Link = false;  // its caption follows the form link in LinkData
  QString LinkData = {};
  bool OndegerDinamik = false;  // its choices come from a query
  bool EkRehber = false;        // a button opens entry Sira of the special lookup on key Tus
  int Tus = 0;
  int Sira = 0;

  QString Veri = {};  // free for the caller
  TKulAlanNesneStatus Status = alanStNone;
  QPointer<QWidget> KulAlanObj = {};  // its editor
  QStringList AlanItemList = {};      // its fixed values

  // From the columns that every query of definitions has.
  static TCRMKulAlanNesne Of(const TDataSet& row);

  bool OndegerVar() const { return !OnDeger.isEmpty(); }
  bool GrupKullanimVar() const { return !GrupBaslik.isEmpty(); }
  // The value's index; a blank value is not added and gives -1.
  int AlanItemEkle(const QString& value);
  QString GetAlanItem(int index) const { return AlanItemList.value(index); }
  int AlanItemCount() const { return static_cast<int>(AlanItemList.size()); }
  void AlanItemClear() { AlanItemList.clear(); }
};

// The fields of one table, in their order. Adding one moves none of the others.
class TCRMKulAlanListe {
 public:
  // Replaces the list with the active fields that `assignments` gives to `table` and `value_view` has.
  void ReadKulAlanFields(const QString& definitions, const QString& assignments, const QString& value_view,
                         const QString& table, bool for_web);

  enum class Values { kLeave, kLoad };
  TCRMKulAlanNesne& KulAlanEkle(TCRMKulAlanNesne field, Values fixed_values = Values::kLeave);
  void ClearKulAlanlar() { fields_.clear(); }

  int Count() const { return static_cast<int>(fields_.size()); }
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }
  // Null when there is none.
  TCRMKulAlanNesne* GetKulAlanNesne(int index);
  TCRMKulAlanNesne* GetKulAlanByName(const QString& name);
  QString GetKulAlanDataByName(const QString& name);
  void SetKulAlanDataByName(const QString& name, const QString& value);
  std::vector<TCRMKulAlanNesne*> GetGroupKulAlanlar(const QString& group);

  bool ZorunluAlanVar() const;
  bool OndegerAlanVar() const;
  // The names, with commas between.
  QString Alanlar() const;

  // The index of the first required field that is empty in the row; -1 when there is none.
  int ControlEkFieldsBeforeInsert(const TDataSet& row) const;

  // The fields as the controls document of the Excel import.
  QString JsonData() const;
  // False, with the reason in the row's status, when one of the row's control values is not acceptable.
  bool DataImportValidation(TBaseExcel& row) const;

 private:
  std::deque<TCRMKulAlanNesne> fields_;
};
