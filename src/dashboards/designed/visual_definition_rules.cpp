#include "dashboards/designed/visual_definition_rules.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"

AttachmentCaptions CaptionsFor(TFormVeriGorselTip kind) {
  if (kind == fdvRaporTasklak) return {-7314, -7322, -7320, -7321, -7319};
  return {-7313, -6646, -6552, -6647, -7198};
}

QString KindCaption(int datatip) { return GetMessageText(datatip == fdvRaporTasklak ? -7314 : -7313); }

QStringList ReportDraftFields(int draft_id) {
  try {
    const QString object =
        TXQuery("SELECT  DBOBJECT_NAME  FROM  RAPORTASLAK WHERE INCKEYNO=$0", QString::number(draft_id))
            .Field(0)
            .AsString();
    if (object.isEmpty()) return {};
    const bool view =
        IsOracle()
            ? TXQuery("SELECT VIEW_NAME OBJ_NAME,'V' OBJ_TYPE FROM USER_VIEWS  WHERE VIEW_NAME=$0", object)
                  .Found()
            : TXQuery(
                  "SELECT NAME OBJ_NAME,XTYPE OBJ_TYPE FROM SYSOBJECTS OBJ WHERE  NAME=$0 AND "
                  "(XTYPE IN('V','U'))",
                  object)
                  .Found();
    QStringList fields;
    if (view) {
      // A name that the catalogue knows, so it may stand in the statement.
      TXQuery columns("SELECT * FROM " + object + " " + NoLockHint() + " WHERE 1=2");
      for (const TField* field : columns.Fields()) fields.append(field->FieldName());
      return fields;
    }
    const QString parameters =
        IsOracle()
            ? "SELECT  ARGUMENT_NAME PARAMETER_NAME,DATA_TYPE FROM ALL_ARGUMENTS A WHERE A.OBJECT_NAME = $0 "
              "AND A.OWNER = $1 AND IN_OUT = 'IN' ORDER BY   POSITION "
            : "SELECT PARAMETER_NAME,DATA_TYPE FROM INFORMATION_SCHEMA.PARAMETERS WHERE SPECIFIC_NAME = $0 "
              "AND PARAMETER_MODE='IN' ORDER BY ORDINAL_POSITION";
    for (const TDataSet& row : TXQuery(parameters, object, Session().DB_UserName))
      fields.append(row.Field(0).AsString());
    return fields;
  } catch (const Exception&) {
    return {};
  }
}

bool DataSetBelongsTo(int visual_id, int business_unit, int branch) {
  const TXQuery owner(
      "SELECT V.ISLETME_KODU,V.SUBE_KODU from DWGORSEL G INNER JOIN DWVERISETI V ON G.VERISETIID=V.INCKEYNO "
      "WHERE G.INCKEYNO=#0",
      visual_id);
  if (!owner.Found()) return true;
  const int unit = owner["ISLETME_KODU"].AsInteger();
  const int owner_branch = owner["SUBE_KODU"].AsInteger();
  return (unit == -1 || unit == business_unit) && (owner_branch == -1 || owner_branch == branch);
}

QStringList FilterLines(int attachment_id, const QStringList& control_names,
                        const QStringList& control_texts) {
  QStringList lines;
  for (const TDataSet& row :
       TXQuery("SELECT * FROM FORMGORSELKISIT WHERE FORMGORSELID=#0 ORDER BY INCKEYNO", attachment_id)) {
    QStringList parts{row["SAHA"].AsString(), row["OPERATOR"].AsString(), row["KAYNAK"].AsString(),
                      row["KISITDEGERI"].AsString()};
    if (row["KAYNAK"].AsInteger() == kFromFormControl)
      parts.append(control_texts.value(control_names.indexOf(row["KISITDEGERI"].AsString())));
    lines.append(parts.join(u'|'));
  }
  return lines;
}
