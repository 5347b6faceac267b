#pragma once

#include <QJsonObject>
#include <QVariant>

// A form's named values. Case does not matter in the names.
class TKavFormData {
 public:
  // Throws for a name that was never set.
  QVariant GetData(const QString& name) const;
  void SetData(const QString& name, const QVariant& value);
  void Clear() { values_.clear(); }
  QJsonObject ToJson() const { return QJsonObject::fromVariantMap(values_); }

 private:
  QVariantMap values_;
};

// The values that every form has.
namespace form_value {
inline constexpr char kKFDUygulanacak[] = "KFDUygulanacak";        // the form designer's settings apply
inline constexpr char kScriptUygulanacak[] = "ScriptUygulanacak";  // scripts may be attached
inline constexpr char kSupportCustomMenu[] = "ScriptSupportCustomMenu";
inline constexpr char kApplyKavrelTheme[] = "ApplyKavrelTheme";
inline constexpr char kOrtakIslemTipi[] = "OrtakIslemTipi";  // the common operation kind; a text
inline constexpr char kImportDataFlag[] = "ImportDataFlag";
}  // namespace form_value
