-- The company works with variants and with the price system, and keeps product profiles and configurations in
-- their older screens.
UPDATE TBLSTOKPARAM SET C_YEDEK5 = 'E'
UPDATE TBLPARAM SET FIAT_SISTEMI = 'E'
INSERT INTO KAVREL..PRGOZELPRM (PAKETNO, SIRKET_KODU, GRUPKOD, ANAHTAR)
  VALUES (0, 'DEMO', 'STOK', 'URUN_PROFIL_ESKI'), (0, 'DEMO', 'STOK', 'URUN_YAPILANDIRMA_ESKI')
-- The company also keeps its books in US dollars, at the buying rate.
UPDATE TBLPARAM SET FIRMA_DOV_TIPI = 1, DOVIZ_CEVRIM = 1
-- Its accounts are kept in foreign currency as well, which offers the revaluation by inflation (200 and 201).
UPDATE TBLMUHAPRM SET DOVIZLI_MUHASEBE = 'E'
