#pragma once

#include <QString>

// The kind of record that an attachment belongs to, as EVRAK.TABLOTIPI stores it.
enum TTableType {
  ttGenel,
  ttStok,
  ttCari,
  ttPersonel,
  ttDemirbas,
  ttUAKAriza,
  ttUAKMas,
  ttDagPlasiyer,
  ttBnkSubeSabit,
  ttBnkHesSabit,
  ttKullanP,
  ttFatura,
  ttSiparis,
  ttTeklif,
  ttCrmSatAkt,
  ttCrmPazarAkt,
  ttCrmPazarAktNot,
  ttCrmAday,
  ttCrmFirsat,
  ttIsemri,
  ttCrmSkySabit,
  ttCrmAnkSabit,
  ttCekSenet,
  ttDisTicTbl,
  ttYapKod,
  ttEsnOz,
  ttTalTekKalem,
  ttSipKalem,
  ttIrsKalem,
  ttFatKalem,
  ttAmbar,
  ttKVKKCari,
  ttKVKKKullan,
  ttIletisimIzinKayitlari,
  ttProformaKalem,
  ttPolice,
  ttMasrafMas,
  ttMasrafTra,
  ttFMAE,
  ttDenetBilgi,
  ttDenetKonu,
  ttDenetBulgu,
  ttDenetAksiyon,
  ttSozlesme,
};

// The name under which the attachment library knows the kind.
QString TableTypeName(TTableType type);
