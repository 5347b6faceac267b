#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/baselib/number_kinds.h"
#include "core/support/module_numbers.h"
#include "platform/base/variant.h"

// The rows that travel between the Excel import wizard and whoever takes them. A consumer derives a row type
// and lists its importable members:
//
//   struct TDepoKilitExcelData : TFormExcelData { int DepoKodu = 0; TDateTime Tarih = 0; };
//
//   MakeRowClass<TDepoKilitExcelData>("TDepoKilitExcelData", {
//       {"DepoKodu", &TDepoKilitExcelData::DepoKodu, {.RefControlName = "DEPO_KODU"}},
//       {"Tarih", &TDepoKilitExcelData::Tarih, {.TitleDilKodu = 7, .Optional = true},
//       ImportKind::kDateTime}})

enum TImportDataStatus { dsInitial, dsFail, dsSuccess, dsImporting, dsImportSuccess, dsImportFail, dsIgnore };
enum TKavFieldPropertiesCalendarType { nfcdDate, nfcdDateTime };

// kOther is carried, but neither converted nor checked.
enum class ImportKind { kInteger, kText, kNumber, kDateTime, kTime, kOther };

class TKavFieldProperties {
 public:
  // The message that gives the title, and below its module.
  int TitleDilKodu = 0;
  bool Optional = false;
  // The wizard neither shows nor fills the field.
  bool Hidden = false;
  // The form's control that receives the value, and below its property.
  QString RefControlName;
  TKavrelModul TitleDilModul = nmKavrel;
  QString ControlPropName;
  TKavFieldPropertiesCalendarType CalendarType = nfcdDate;
  TKDSType KDSType = kdstNone;
  // When it is empty the field's name is shown.
  QString Title;
  // A second heading under which an optional field is found in a sheet.
  QString MatchingName;
  // Filled by the form's LocateImportControl.
  QPointer<QWidget> Control;
  // Whether the field took part in the last preview.
  bool InculededField = true;
};

class TBaseExcel;

// One importable member of a row type: an integer, a QString or a double.
struct ImportField {
  // A TDateTime is a double, so a date or a time must say its kind.
  template <typename Row, typename Member>
  ImportField(QString field_name, Member Row::* member, TKavFieldProperties described = {},
              ImportKind double_kind = ImportKind::kNumber)
      : name(std::move(field_name)), properties(std::move(described)) {
    kind = std::is_integral_v<Member>         ? ImportKind::kInteger
           : std::is_floating_point_v<Member> ? double_kind
                                              : ImportKind::kText;
    read = [member](const TBaseExcel& row) { return QVariant(static_cast<const Row&>(row).*member); };
    write = [member](TBaseExcel& row, const QVariant& value) {
      if constexpr (std::is_arithmetic_v<Member>)
        static_cast<Row&>(row).*member = static_cast<Member>(VarToFloat(value));
      else
        static_cast<Row&>(row).*member = VarToStr(value);
    };
    LookUpTitle();
  }

  QString name;
  TKavFieldProperties properties;
  ImportKind kind;
  std::function<QVariant(const TBaseExcel&)> read;
  std::function<void(TBaseExcel&, const QVariant&)> write;

 private:
  void LookUpTitle();
};

// What the wizard knows of a row type. Make one for each opening, since its titles are in the user's
// language.
struct ImportRowClass {
  // Throws when there is no such field.
  TKavFieldProperties& Properties(const QString& field_name);

  // Saved templates belong to it.
  QString name;
  std::vector<ImportField> fields;
  std::function<std::shared_ptr<TBaseExcel>()> create;
  // Rows go into a form, instead of being handed back as a list.
  bool is_form_data = false;
};

class TBaseExcel {
 public:
  virtual ~TBaseExcel();

  // The number of the common message that names a status.
  static int GetDurumMessage(TImportDataStatus status);

  TImportDataStatus Status() const { return status_; }
  void SetStatus(TImportDataStatus status);
  // Also sets StatusMessage: to the given text, or else to the status's own.
  void SetStatusWithMessage(TImportDataStatus status, const QString& message = {});
  bool CanImport() const { return status_ == dsInitial && !Ignore; }

  // Takes the controls document; a text that is no JSON leaves ExJSon empty.
  void SetExJSonData(const QString& text);
  // The fields by name.
  QJsonObject ToJson() const;

  QString StatusMessage;
  // Counts the rows that one wizard has made, from 1; it is no position.
  unsigned ListIndex = 0;
  bool Ignore = false;
  // {"Controls": [...]}: values for controls that are no fields of the row, each in its "RefControlValue".
  QJsonObject ExJSon;
  std::shared_ptr<const ImportRowClass> RowClass;

 private:
  TImportDataStatus status_ = dsFail;
};

class TFormExcelData : public TBaseExcel {
 public:
  // The row as the control values that a form's SetControlValues takes.
  QString JsonData() const;
};

template <typename Row>
ImportRowClass MakeRowClass(const QString& name, std::vector<ImportField> fields) {
  return {name, std::move(fields), [] { return std::make_shared<Row>(); },
          std::is_base_of_v<TFormExcelData, Row>};
}

// The kind of an entry of the controls document, by its "TypeKind" and "TypeName".
ImportKind KindOfControlEntry(const QJsonObject& entry);
