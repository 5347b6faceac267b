-- The second demo company is the first with the settings that exclude the first's: books by the international
-- standards (the discounting to cash value, 345), the older count programs, the older price screens in place of
-- the detailed price lists, and costs by project (273).
UPDATE TBLMUHAPRM SET DOVIZLI_MUHASEBE = 'U'
UPDATE TBLSTOKPARAM SET DETAYLI_SAYIM_SISTEMI = 'H'
UPDATE TBLPARAM SET DETAYLI_FIAT_LISTESI = 'H', YEDEK11 = 'E'
UPDATE TBLISLETMELER SET ADI = 'Örnek Gıda Toptan Ticaret A.Ş. (UFRS)' WHERE ISLETME_KODU = 1
