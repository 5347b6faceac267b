-- The second demo company is the first with the settings that exclude the first's: books by the international
-- standards (the discounting to cash value, 345), the older count programs, the older price screens in place of
-- the detailed price lists, and costs by project (273).
UPDATE TBLMUHAPRM SET DOVIZLI_MUHASEBE = 'U'
UPDATE TBLSTOKPARAM SET DETAYLI_SAYIM_SISTEMI = 'H'
UPDATE TBLPARAM SET DETAYLI_FIAT_LISTESI = 'H', YEDEK11 = 'E'
UPDATE TBLISLETMELER SET ADI = 'Örnek Gıda Toptan Ticaret A.Ş. (UFRS)' WHERE ISLETME_KODU = 1
-- With projects on, posting gives a trade document's current-account and cash rows the document's project.
UPDATE TBLCAHAR SET PROJE_KODU = F.PROJE_KODU
  FROM TBLFATUIRS F WHERE TBLCAHAR.ENT_REF_KEY = LEFT('01' + F.FTIRSIP + F.FATIRS_NO + F.CARI_KODU, 50)
UPDATE TBLKASA SET PROJE_KODU = F.PROJE_KODU
  FROM TBLFATUIRS F WHERE TBLKASA.ENTEGREFKEY = LEFT('01' + F.FTIRSIP + F.FATIRS_NO + F.CARI_KODU, 50)
