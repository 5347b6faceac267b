-- The demo payroll: the main warehouse's workplace with its counters, and one who is not counting yet.
INSERT INTO TBLSIRKET (ISYERI, UNVAN) VALUES ('1', 'Merkez Depo'), ('2', 'Mağaza')
INSERT INTO TBLSICIL (ISYERI, SICILNO, ADI, SOYADI, GOREV_KODU) VALUES
  ('1', '101', 'Ayşe', 'Demir', 'SAYIM'),
  ('1', '102', 'Mehmet', 'Kaya', 'SAYIM'),
  ('1', '104', 'Elif', 'Yıldırım', 'KONTROL'),
  ('2', '201', 'Can', 'Öztürk', 'SAYIM')
