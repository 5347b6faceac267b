#include "finance/papers/part_rows.h"

#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_kinds.h"

namespace {

QString Side(int isno) { return isno == kEntryBordro ? "A" : "V"; }

}  // namespace

QString CekSenetTabloKodu(int kind) { return PaperTable(kind); }

QString ParcaTabloAdi(int kind) {
  const QString table = PaperTable(kind);
  return table.isEmpty() ? QString() : table + "PARCA";
}

void ParcaKayitlariSil(int kind, int isno, const QString& bordro) {
  ExecuteSQL("DELETE FROM " + ParcaTabloAdi(kind) + " WHERE SUBE_KODU = #0 AND A_V = $1 AND BORDRO_NO = $2",
             GV().Kavrel_Sube(), Side(isno), bordro);
}

bool ParcaKayitVarMi(int kind, int isno, const QString& bordro) {
  return QueryInt(TXQuery::SQLWithNoLock("SELECT COUNT(*) FROM " + ParcaTabloAdi(kind)) +
                      " WHERE SUBE_KODU = #0 AND A_V = $1 AND BORDRO_NO = $2",
                  GV().Kavrel_Sube(), Side(isno), bordro) > 0;
}

void ParcaKayitEkle(const TParcalama& part, int kind, int isno, const QString& bordro) {
  QStringList columns;
  QStringList values;
  const auto add = [&](const char* column, const SqlParam& value) {
    columns.append(column);
    values.append(value.Quoted());
  };
  add("SUBE_KODU", GV().Kavrel_Sube());
  add("A_V", Side(isno));
  add("BORDRO_NO", bordro);
  add("CARI_KODU", part.CariKod);
  add("ACIKLAMA", part.Aciklama);
  add("TLDOVIZ", part.Tip);
  add("TUTAR", part.Tutar);
  add("DOVIZTIP", part.DovTip);
  add("DOVTUTAR", part.DovTut);
  // What a part does not have stays out of the row, not in it as an empty value.
  if (!part.Proje_Kodu.isEmpty()) add("PROJE_KODU", part.Proje_Kodu);
  if (!part.CekSenNo.isEmpty()) add("SC_NO", part.CekSenNo);
  if (part.VadeTrh > 0) add("VADETRH", SqlDate(part.VadeTrh));
  if (!part.Plasiyer_Kodu.isEmpty()) add("PLASIYER_KODU", part.Plasiyer_Kodu);
  add("CARI_ACIKLAMA", part.Cari_Acik);
  ExecuteSQL("INSERT INTO " + ParcaTabloAdi(kind) + " (" + columns.join(", ") + ") VALUES (" +
             values.join(", ") + ")");
}

std::vector<TParcalama> ParcaKayitlariOku(int kind, int isno, const QString& bordro) {
  QString side = "A";
  QString number = bordro;
  if (isno != kEntryBordro) {
    TXQuery papers("SELECT SC_NO, SC_ALB_NO, SC_YERI FROM " + CekSenetTabloKodu(kind) +
                       " WHERE SUBE_KODU = #0 AND SC_VERB_NO = $1 ORDER BY SC_NO",
                   GV().Kavrel_Sube(), bordro);
    if (papers["SC_YERI"].AsString() == "I")
      side = "V";
    else
      number = papers["SC_ALB_NO"].AsString();
  }
  std::vector<TParcalama> parts;
  for (const auto& row :
       TXQuery("SELECT * FROM " + ParcaTabloAdi(kind) +
                   " WHERE SUBE_KODU = #0 AND A_V = $1 AND BORDRO_NO = $2 ORDER BY INCKEYNO",
               GV().Kavrel_Sube(), side, number)) {
    TParcalama part;
    part.CariKod = row["CARI_KODU"].AsString();
    part.Aciklama = row["ACIKLAMA"].AsString();
    part.Tip = row["TLDOVIZ"].AsString() == "T" ? u'T' : u'D';
    part.Tutar = row["TUTAR"].AsFloat();
    part.DovTut = row["DOVTUTAR"].AsFloat();
    part.DovTip = row["DOVIZTIP"].AsInteger();
    part.Proje_Kodu = row["PROJE_KODU"].AsString();
    part.Plasiyer_Kodu = row["PLASIYER_KODU"].AsString();
    part.CekSenNo = row["SC_NO"].AsString();
    part.VadeTrh = row["VADETRH"].AsDateTime();
    parts.push_back(std::move(part));
  }
  return parts;
}
