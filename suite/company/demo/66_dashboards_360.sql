-- Safety stocks that the stock dashboard's list of stocks below them shows: those of all branches, and for
-- BAK-001 one of branch 1, which comes first there.
UPDATE TBLCARISTOK SET ASGARI_STOK = 5000
  WHERE STOK_KODU IN ('BAK-001', 'PAK-001') AND CARI_KOD IS NULL AND SUBE_KODU = -1
INSERT INTO TBLCARISTOK (SUBE_KODU, STOK_KODU, ASGARI_STOK, KAYITYAPANKUL, KAYITTARIHI) VALUES
  (1, 'BAK-001', 4000, 'ADMIN', @YEAR_START)
