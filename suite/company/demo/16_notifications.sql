-- The storekeeper is told when a stock card is added or changed, and when the movements are cancelled.
INSERT INTO TBLKULEMAIL (SUBE_KODU, ISLEMTIPI, NOTIF_SSO_USERID) VALUES
  (1, 'W', '2'), (1, 'X', '2'), (1, 'D', '2')

-- A notice from the administrator that waits in her list, once for the demo companies.
IF NOT EXISTS (SELECT 1 FROM KAVREL..TBLNOTIFICATIONS WHERE MESSAGEGUID = 'DEMO-SAYIM')
BEGIN
  INSERT INTO KAVREL..TBLNOTIFICATIONS (SSOUSERID, TITLE, MESSAGE, TYPE, RELEASEDATE, COMPANY, MESSAGEGUID)
    VALUES (1, 'Yıl sonu sayımı', 'Yıl sonu sayımı 31 Aralık''ta yapılacak. Hareketleri 30 Aralık akşamına kadar girin.',
            200, @TODAY, 'DEMO', 'DEMO-SAYIM')
  INSERT INTO KAVREL..TBLRECIPIENTS (NOTIFICATIONID, BRANCHCODE, SSOUSERID)
    SELECT ID, 1, 2 FROM KAVREL..TBLNOTIFICATIONS WHERE MESSAGEGUID = 'DEMO-SAYIM'
END
