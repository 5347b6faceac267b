-- A wholesaler of food and cleaning goods, with its head office in İstanbul and a branch in Ankara.
UPDATE TBLISLETMELER SET ADI = 'Örnek Gıda Toptan Ticaret A.Ş.' WHERE ISLETME_KODU = 1
UPDATE TBLSUBELER SET UNVAN = 'İstanbul Merkez' WHERE SUBE_KODU = 1
INSERT INTO TBLSUBELER (SUBE_KODU, ISLETME_KODU, UNVAN) VALUES (2, 1, 'Ankara Şubesi')
UPDATE TBLPARAM SET LOCAL_DEPO = 'E', DOVIZ_TAKIBI = 'E'

UPDATE TBLKULLANP SET ISIM_SOYAD = 'Sistem Yöneticisi'
INSERT INTO TBLKULLANP (SUBE_KODU, KULLANICI_NO, KULLANICI_ISIM, ISIM_SOYAD, ADMINMI)
  VALUES (2, 1, 'ADMIN', 'Sistem Yöneticisi', 'E')

-- The storekeeper works at the head office, with this year's dates. She enters movements and counts, but only
-- looks at cards and warehouses, and deletes nothing.
INSERT INTO TBLKULLANP (SUBE_KODU, KULLANICI_NO, KULLANICI_ISIM, ISIM_SOYAD, TRH_KILIT_BAS)
  VALUES (1, 2, 'DEPO', 'Ayşe Demir', @YEAR_START)
INSERT INTO TBLKULLANPROGP (SUBE_KODU, KULLANICI_NO, MODUL_NO, PROGRAM_NO, SORGU, KAYIT, DUZELTME) VALUES
  (1, 2, 4, 16, 'E', 'H', 'H'),
  (1, 2, 4, 18, 'E', 'E', 'E'),
  (1, 2, 4, 70, 'E', 'H', 'H'),
  (1, 2, 4, 80, 'E', 'E', 'E'),
  (1, 2, 4, 102, 'E', 'E', 'E'),
  (1, 2, 4, 182, 'E', 'H', 'H')
