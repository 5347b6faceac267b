-- The fields of the print designs that the label printing fills, by group: 1 the header of a document, 4 its
-- lines, 5 the current account, 12 the stock.
CREATE TABLE FATALAN (
  ALANNO INT NOT NULL PRIMARY KEY,
  GRUPNO INT NOT NULL,
  UZUNLUK INT DEFAULT 0,
  TIPI VARCHAR(10),
  ACIKLAMA VARCHAR(100)
)

INSERT INTO FATALAN (ALANNO, GRUPNO, UZUNLUK, TIPI, ACIKLAMA) VALUES
  (1001, 1, 15, 'C', 'Belge No'),
  (1002, 1, 10, 'D', 'Belge Tarihi'),
  (1003, 1, 15, 'C', 'Belge Cari Kodu'),
  (1004, 1, 20, 'C', 'Belge Açıklaması'),
  (1005, 1, 15, 'C', 'Belge Proje Kodu'),
  (1401, 4, 35, 'C', 'Satır Stok Kodu'),
  (1402, 4, 15, 'N', 'Satır Miktarı'),
  (1403, 4, 15, 'N', 'Satır Net Fiyatı'),
  (1404, 4, 200, 'C', 'Satır Ek Alanı'),
  (1405, 4, 5, 'N', 'Satır Sırası'),
  (1501, 5, 100, 'C', 'Cari İsim'),
  (1502, 5, 15, 'C', 'Cari İl'),
  (1503, 5, 15, 'C', 'Cari İlçe'),
  (1504, 5, 20, 'C', 'Cari Telefon'),
  (1201, 12, 15, 'C', 'Yapılandırma Kodu'),
  (1202, 12, 100, 'C', 'Yapılandırma Açıklaması'),
  (1203, 12, 30, 'C', 'Fiyat Grubu')
