-- The wholesaler's customers (120) and suppliers (320).
INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_TIP, CARI_ILCE, CARI_IL, ULKE_KODU, VADE_GUNU, LISTE_FIATI,
                        DOVIZLIMI, DOVIZ_TIPI) VALUES
  ('120-001', 'Güneş Market Gıda Ltd. Şti.', 'A', 'Kadıköy', 'İstanbul', 'TR', 30, 1, 'H', 0),
  ('120-002', 'Çınaraltı Şarküteri', 'A', 'Üsküdar', 'İstanbul', 'TR', 15, 1, 'H', 0),
  ('120-003', 'Boğaziçi Yemek Hizmetleri A.Ş.', 'A', 'Şişli', 'İstanbul', 'TR', 45, 2, 'H', 0),
  ('120-004', 'Yıldız Bakkaliye', 'A', 'Fatih', 'İstanbul', 'TR', 0, 1, 'H', 0),
  ('120-005', 'Başkent Otelcilik A.Ş.', 'A', 'Çankaya', 'Ankara', 'TR', 60, 2, 'H', 0),
  ('120-006', 'Işık Kantin İşletmeleri', 'A', 'Yenimahalle', 'Ankara', 'TR', 30, 1, 'H', 0),
  ('120-007', 'Körfez Kafe ve Pastane', 'A', 'İzmit', 'Kocaeli', 'TR', 21, 1, 'H', 0),
  ('120-008', 'Rheinufer Feinkost GmbH', 'A', NULL, 'Köln', 'DE', 60, 3, 'E', 2),
  ('320-001', 'Bereket Bakliyat San. A.Ş.', 'S', 'Akdeniz', 'İçel', 'TR', 45, 0, 'H', 0),
  ('320-002', 'Zeytindalı Yağ Sanayi Ltd. Şti.', 'S', 'Ayvalık', 'Balıkesir', 'TR', 30, 0, 'H', 0),
  ('320-003', 'Yeşilyamaç Çay ve Kahve A.Ş.', 'S', 'Çayeli', 'Rize', 'TR', 60, 0, 'H', 0),
  ('320-004', 'Pırıl Temizlik Ürünleri Ltd. Şti.', 'S', 'Gebze', 'Kocaeli', 'TR', 30, 0, 'H', 0),
  ('320-005', 'Öztürk Ambalaj ve Kağıt', 'S', 'Nilüfer', 'Bursa', 'TR', 30, 0, 'H', 0),
  ('320-006', 'Harbour Lane Trading Ltd.', 'S', NULL, 'London', 'GB', 90, 0, 'E', 1)

UPDATE TBLCASABIT SET M_KOD = CARI_KOD, KAYITYAPANKUL = 'ADMIN', KAYITTARIHI = @YEAR_START
INSERT INTO TBLCASABITEK (CARI_KOD) SELECT CARI_KOD FROM TBLCASABIT

-- Further groups that some customers are listed under.
INSERT INTO TBLCAGRUP (GRUP_KOD, GRUP_ISIM) VALUES ('HORECA', 'Otel, restoran, kafe'), ('ZINCIR', 'Zincir marketler')
INSERT INTO TBLCAGRUP2 (CARI_KOD, GRUP_KODU) VALUES
  ('120-003', 'HORECA'), ('120-005', 'HORECA'), ('120-007', 'HORECA'), ('120-001', 'ZINCIR')
