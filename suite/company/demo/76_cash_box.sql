-- The invoices settled in cash were paid at the box their header names, as posting them books it: money in for
-- a sale, out for a purchase, under the invoice's own key.
INSERT INTO TBLKASA (SUBE_KODU, KSMAS_KOD, TARIH, FISNO, IO, TIP, ACIKLAMA, TUTAR, CARI_MUH, KOD, PLASIYER_KODU,
                     KULL_ID, KAYNAK, ENTEGREFKEY, KRTSOZMASINCKEYNO, TAKSIT, GECERLI, KAYITYAPANKUL, KAYITTARIHI)
  SELECT F.SUBE_KODU, F.KS_KODU, F.TARIH, F.FATIRS_NO, CASE F.FTIRSIP WHEN '1' THEN 'G' ELSE 'C' END, 'F',
         LEFT(C.CARI_ISIM, 20) + '.FT.:' + F.FATIRS_NO + ' ', F.GENELTOPLAM, 'C', F.CARI_KODU, F.PLA_KODU, 1, 0,
         LEFT('01' + F.FTIRSIP + F.FATIRS_NO + F.CARI_KODU, 50), 0, 0, 'E', 'ADMIN', F.TARIH
  FROM TBLFATUIRS F INNER JOIN TBLCASABIT C ON C.CARI_KOD = F.CARI_KODU
  WHERE F.FTIRSIP IN ('1', '2') AND F.TIPI IN ('1', '3')
