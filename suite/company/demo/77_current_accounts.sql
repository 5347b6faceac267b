-- The invoices that post to the current account have the rows that posting them writes: the open ones and the
-- returns (settled invoices go to the cash box, as the document parameters keep them off the account), one row
-- each, falling due on the invoice's due date. A sale is the customer's debt, a purchase the company's; a
-- return stays on its document's side. An invoice made of a waybill names the waybill.
INSERT INTO TBLCAHAR (SUBE_KODU, CARI_KOD, TARIH, VADE_TARIHI, BELGE_NO, ACIKLAMA, HKA, HAREKET_TURU, BORC, ALACAK,
                      RAPOR_KODU, KOD2, RAPOR_KODU2, ODEME_GUNU, PLASIYER_KODU, ENT_REF_KEY, ONAYTIPI)
  SELECT F.SUBE_KODU, F.CARI_KODU, F.TARIH, F.ODEMETARIHI, F.FATIRS_NO,
         CASE WHEN F.TIPI = '4' THEN 'İade ' ELSE '' END
           + CASE WHEN ISNULL(W.IRSALIYE_NO, '') = '' THEN
                    CASE F.FTIRSIP WHEN '1' THEN 'Satış Faturası ' ELSE 'Alış Faturası ' END
                  ELSE CASE F.FTIRSIP WHEN '1' THEN 'Sat.Fat.No: ' ELSE 'Alış Fat.No: ' END + W.IRSALIYE_NO END,
         'A', CASE WHEN F.TIPI = '4' THEN 'C' ELSE 'B' END,
         CASE F.FTIRSIP WHEN '1' THEN F.GENELTOPLAM ELSE 0 END, CASE F.FTIRSIP WHEN '2' THEN F.GENELTOPLAM ELSE 0 END,
         ' ', ' ', ISNULL(F.KOSULKODU, ''), 0, F.PLA_KODU, LEFT('01' + F.FTIRSIP + F.FATIRS_NO + F.CARI_KODU, 50), 'A'
  FROM TBLFATUIRS F
  LEFT JOIN TBLSTHAR W ON W.FISNO = F.FATIRS_NO AND W.STHAR_FTIRSIP = F.FTIRSIP AND W.STHAR_CARIKOD = F.CARI_KODU
                          AND W.SIRA = 1
  WHERE F.FTIRSIP IN ('1', '2') AND F.TIPI IN ('2', '4')
  ORDER BY F.TARIH, F.FATIRS_NO

-- Çınaraltı Şarküteri's first invoice was paid by the first payment.
INSERT INTO TBLOZELHESAP (BORCNO, ALACAKNO, TUTAR, TUTAR_ALACAK, KAYITTARIHI)
  SELECT D.INC_KEY_NUMBER, C.INC_KEY_NUMBER, D.BORC, C.ALACAK, C.TARIH
  FROM TBLCAHAR D CROSS JOIN TBLCAHAR C
  WHERE D.BELGE_NO = 'SAT2026000101' AND C.BELGE_NO = 'KS0000000000041'
