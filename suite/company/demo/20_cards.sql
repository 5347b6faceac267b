-- The wholesaler's goods. A code is the group's three letters and a number; code 1 is the brand.
INSERT INTO TBLSTGRUP (GRUP_KOD, GRUP_ISIM) VALUES
  ('BAKLIYAT', 'Bakliyat ve Kuru Gıda'), ('YAG', 'Yağ ve Sos'), ('ICECEK', 'Çay ve Kahve'),
  ('KONSERVE', 'Konserve ve Salça'), ('KAHVALTI', 'Kahvaltılık'), ('TEMIZLIK', 'Temizlik'),
  ('AMBALAJ', 'Kağıt ve Ambalaj')
INSERT INTO TBLSTOKKOD1 (GRUP_KOD, GRUP_ISIM) VALUES
  ('BEREKET', 'Bereket'), ('ZEYTIN', 'Zeytindalı'), ('YAMAC', 'Yeşilyamaç'), ('PIRIL', 'Pırıl'),
  ('OZTURK', 'Öztürk'), ('ITHAL', 'İthal Markalar')
INSERT INTO TBLSTOKKOD2 (GRUP_KOD, GRUP_ISIM) VALUES ('GIDA', 'Gıda'), ('GIDADISI', 'Gıda Dışı')
INSERT INTO TBLSTMUHDETAY (SUBE_KODU, MUH_DETAYKOD, S_YEDEK1, ALIS_HESABI, SATIS_HESABI) VALUES
  (1, 1, 'Gıda', '153-01-001', '600-01-001'), (1, 2, 'Gıda dışı', '153-01-002', '600-01-002'),
  (2, 1, 'Gıda', '153-02-001', '600-02-001'), (2, 2, 'Gıda dışı', '153-02-002', '600-02-002')

INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, KOD_1, OLCU_BR1, OLCU_BR2, PAYDA_1, ALIS_FIAT1,
                        BIRIM_AGIRLIK, BARKOD1) VALUES
  ('BAK-001', 'Baldo Pirinç 1 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 12, 62, 1, '8691234000014'),
  ('BAK-002', 'Osmancık Pirinç 5 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 4, 238, 5, '8691234000021'),
  ('BAK-003', 'Pilavlık Bulgur 1 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 12, 27.5, 1, '8691234000038'),
  ('BAK-004', 'Köftelik Bulgur 1 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 12, 27.5, 1, '8691234000045'),
  ('BAK-005', 'Kırmızı Mercimek 1 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 12, 41, 1, '8691234000052'),
  ('BAK-006', 'Yeşil Mercimek 1 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 12, 48, 1, '8691234000069'),
  ('BAK-007', 'Koçbaşı Nohut 1 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 12, 56, 1, '8691234000076'),
  ('BAK-008', 'Dermason Fasulye 1 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 12, 68, 1, '8691234000083'),
  ('BAK-009', 'Dökme Barbunya', 'BAKLIYAT', 'BEREKET', 'KG', 'CUVAL', 25, 74, 1, '8691234000090'),
  ('BAK-010', 'Buğday Unu 5 kg', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 4, 96, 5, '8691234000106'),
  ('BAK-011', 'Dökme Toz Şeker', 'BAKLIYAT', 'BEREKET', 'KG', 'CUVAL', 50, 34, 1, '8691234000113'),
  ('BAK-012', 'Burgu Makarna 500 g', 'BAKLIYAT', 'BEREKET', 'AD', 'KOLI', 20, 12.4, 0.5, '8691234000120'),
  ('YAG-001', 'Sızma Zeytinyağı 1 L', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 12, 245, 0.95, '8691234000137'),
  ('YAG-002', 'Sızma Zeytinyağı 5 L Teneke', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 4, 1120, 4.8, '8691234000144'),
  ('YAG-003', 'Riviera Zeytinyağı 2 L', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 9, 395, 1.9, '8691234000151'),
  ('YAG-004', 'Ayçiçek Yağı 1 L', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 20, 68, 0.95, '8691234000168'),
  ('YAG-005', 'Ayçiçek Yağı 5 L', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 4, 305, 4.7, '8691234000175'),
  ('YAG-006', 'Mısırözü Yağı 2 L', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 9, 158, 1.9, '8691234000182'),
  ('YAG-007', 'Üzüm Sirkesi 1 L', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 12, 29, 1.05, '8691234000199'),
  ('YAG-008', 'Nar Ekşisi 330 ml', 'YAG', 'ZEYTIN', 'AD', 'KOLI', 12, 54, 0.45, '8691234000205'),
  ('ICE-001', 'Rize Çayı 1 kg', 'ICECEK', 'YAMAC', 'AD', 'KOLI', 10, 172, 1, '8691234000212'),
  ('ICE-002', 'Filiz Çay 500 g', 'ICECEK', 'YAMAC', 'AD', 'KOLI', 12, 104, 0.5, '8691234000229'),
  ('ICE-003', 'Demlik Poşet Çay 100''lü', 'ICECEK', 'YAMAC', 'AD', 'KOLI', 16, 88, 0.32, '8691234000236'),
  ('ICE-004', 'Ihlamur 20''li', 'ICECEK', 'YAMAC', 'AD', 'KOLI', 12, 36, 0.04, '8691234000243'),
  ('ICE-005', 'Türk Kahvesi 100 g', 'ICECEK', 'YAMAC', 'AD', 'KOLI', 24, 46, 0.1, '8691234000250'),
  ('ICE-006', 'Filtre Kahve 250 g', 'ICECEK', 'ITHAL', 'AD', 'KOLI', 12, 186, 0.25, '8691234000267'),
  ('ICE-007', 'Seylan Çayı 400 g', 'ICECEK', 'ITHAL', 'AD', 'KOLI', 12, 148, 0.4, '8691234000274'),
  ('ICE-008', 'Çekirdek Espresso 1 kg', 'ICECEK', 'ITHAL', 'AD', 'KOLI', 6, 640, 1, '8691234000281'),
  ('KON-001', 'Domates Salçası 830 g', 'KONSERVE', 'BEREKET', 'AD', 'KOLI', 12, 44, 0.9, '8691234000298'),
  ('KON-002', 'Tatlı Biber Salçası 650 g', 'KONSERVE', 'BEREKET', 'AD', 'KOLI', 12, 58, 0.9, '8691234000304'),
  ('KON-003', 'Közlenmiş Patlıcan 510 g', 'KONSERVE', 'BEREKET', 'AD', 'KOLI', 12, 49, 0.8, '8691234000311'),
  ('KON-004', 'Bezelye Konservesi 670 g', 'KONSERVE', 'BEREKET', 'AD', 'KOLI', 12, 33, 0.95, '8691234000328'),
  ('KON-005', 'Salatalık Turşusu 680 g', 'KONSERVE', 'BEREKET', 'AD', 'KOLI', 12, 42, 1, '8691234000335'),
  ('KON-006', 'Asma Yaprağı 650 g', 'KONSERVE', 'BEREKET', 'AD', 'KOLI', 12, 79, 1, '8691234000342'),
  ('KON-007', 'Ton Balığı 160 g', 'KONSERVE', 'ITHAL', 'AD', 'KOLI', 24, 52, 0.19, '8691234000359'),
  ('KAH-001', 'Gemlik Siyah Zeytin', 'KAHVALTI', 'ZEYTIN', 'KG', 'TENEKE', 10, 168, 1, '8691234000366'),
  ('KAH-002', 'Çizik Yeşil Zeytin', 'KAHVALTI', 'ZEYTIN', 'KG', 'TENEKE', 10, 142, 1, '8691234000373'),
  ('KAH-003', 'Süzme Çiçek Balı 850 g', 'KAHVALTI', 'YAMAC', 'AD', 'KOLI', 6, 268, 1.2, '8691234000380'),
  ('KAH-004', 'Vişne Reçeli 380 g', 'KAHVALTI', 'BEREKET', 'AD', 'KOLI', 12, 47, 0.6, '8691234000397'),
  ('KAH-005', 'Tahin 600 g', 'KAHVALTI', 'BEREKET', 'AD', 'KOLI', 12, 118, 0.65, '8691234000403'),
  ('KAH-006', 'Üzüm Pekmezi 700 g', 'KAHVALTI', 'BEREKET', 'AD', 'KOLI', 12, 92, 1, '8691234000410'),
  ('KAH-007', 'Kakaolu Helva 500 g', 'KAHVALTI', 'BEREKET', 'AD', 'KOLI', 12, 84, 0.52, '8691234000427'),
  ('TEM-001', 'Bulaşık Deterjanı 750 ml', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 20, 31, 0.8, '8691234000434'),
  ('TEM-002', 'Bulaşık Makinesi Tableti 50''li', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 6, 176, 0.9, '8691234000441'),
  ('TEM-003', 'Toz Çamaşır Deterjanı 6 kg', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 2, 228, 6, '8691234000458'),
  ('TEM-004', 'Çamaşır Suyu 4 L', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 4, 64, 4.2, '8691234000465'),
  ('TEM-005', 'Yüzey Temizleyici 2,5 L', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 6, 57, 2.6, '8691234000472'),
  ('TEM-006', 'Cam Temizleyici 500 ml', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 12, 24, 0.55, '8691234000489'),
  ('TEM-007', 'Sıvı El Sabunu 5 L', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 4, 112, 5.1, '8691234000496'),
  ('TEM-008', 'Yağ Çözücü 1 L', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 12, 43, 1.1, '8691234000502'),
  ('TEM-009', 'Bulaşık Süngeri 5''li', 'TEMIZLIK', 'PIRIL', 'AD', 'KOLI', 48, 14.5, 0.05, '8691234000519'),
  ('TEM-010', 'Mikrofiber Bez 4''lü', 'TEMIZLIK', 'ITHAL', 'AD', 'KOLI', 24, 39, 0.12, '8691234000526'),
  ('AMB-001', 'Kağıt Havlu 12''li', 'AMBALAJ', 'OZTURK', 'PK', 'KOLI', 4, 108, 1.3, '8691234000533'),
  ('AMB-002', 'Tuvalet Kağıdı 32''li', 'AMBALAJ', 'OZTURK', 'PK', 'KOLI', 3, 184, 2.4, '8691234000540'),
  ('AMB-003', 'Peçete 100''lü', 'AMBALAJ', 'OZTURK', 'PK', 'KOLI', 32, 11.8, 0.12, '8691234000557'),
  ('AMB-004', 'Karton Bardak 7 oz 50''li', 'AMBALAJ', 'OZTURK', 'PK', 'KOLI', 60, 17.5, 0.2, '8691234000564'),
  ('AMB-005', 'Çöp Torbası Büyük Boy', 'AMBALAJ', 'OZTURK', 'PK', 'KOLI', 50, 16, 0.18, '8691234000571'),
  ('AMB-006', 'Streç Film 30 cm x 300 m', 'AMBALAJ', 'OZTURK', 'AD', 'KOLI', 6, 132, 0.85, '8691234000588'),
  ('AMB-007', 'Alüminyum Folyo 30 cm x 50 m', 'AMBALAJ', 'OZTURK', 'AD', 'KOLI', 12, 96, 0.5, '8691234000595'),
  ('AMB-008', 'Oluklu Koli 40x30x30', 'AMBALAJ', 'OZTURK', 'AD', 'KOLI', 25, 13.2, 0.4, '8691234000601')

UPDATE TBLSTSABIT SET ISLETME_KODU = 1, DEPO_KODU = 1, KOD_2 = 'GIDA', MUH_DETAYKODU = 1, KDV_ORANI = 1,
  ALIS_KDV_KODU = 1, ASGARI_STOK = PAYDA_1 * 2, AZAMI_STOK = PAYDA_1 * 60, TEMIN_SURESI = 7,
  SATIS_FIAT1 = ROUND(ALIS_FIAT1 * 1.28, 1), SATIS_FIAT2 = ROUND(ALIS_FIAT1 * 1.22, 1),
  SATIS_FIAT3 = ROUND(ALIS_FIAT1 * 1.17, 1),
  SATICI_KODU = CASE KOD_1 WHEN 'BEREKET' THEN '320-001' WHEN 'ZEYTIN' THEN '320-002' WHEN 'YAMAC' THEN '320-003'
                           WHEN 'PIRIL' THEN '320-004' WHEN 'OZTURK' THEN '320-005' ELSE '320-006' END
UPDATE TBLSTSABIT SET KOD_2 = 'GIDADISI', MUH_DETAYKODU = 2, KDV_ORANI = 20, ALIS_KDV_KODU = 20
  WHERE GRUP_KODU IN ('TEMIZLIK', 'AMBALAJ')
UPDATE TBLSTSABIT SET OLCU_BR3 = 'PALET', PAYDA2 = PAYDA_1 * 48 WHERE GRUP_KODU IN ('BAKLIYAT', 'YAG') AND OLCU_BR2 = 'KOLI'
UPDATE TBLSTSABIT SET C_YEDEK6 = 'E' WHERE OLCU_BR1 = 'KG'
-- Imported goods are bought in dollars.
UPDATE TBLSTSABIT SET ALIS_DOV_TIP = 1, DOV_ALIS_FIAT = ROUND(ALIS_FIAT1 / 40.25, 2), TEMIN_SURESI = 45
  WHERE KOD_1 = 'ITHAL'

INSERT INTO TBLSTSABITEK (STOK_KODU, INGISIM) VALUES
  ('BAK-001', 'Baldo rice 1 kg'),
  ('BAK-002', 'Osmancık rice 5 kg'),
  ('BAK-003', 'Coarse bulgur 1 kg'),
  ('BAK-004', 'Fine bulgur 1 kg'),
  ('BAK-005', 'Red lentils 1 kg'),
  ('BAK-006', 'Green lentils 1 kg'),
  ('BAK-007', 'Chickpeas 1 kg'),
  ('BAK-008', 'White beans 1 kg'),
  ('BAK-009', 'Borlotti beans, loose'),
  ('BAK-010', 'Wheat flour 5 kg'),
  ('BAK-011', 'Granulated sugar, loose'),
  ('BAK-012', 'Fusilli 500 g'),
  ('YAG-001', 'Extra virgin olive oil 1 L'),
  ('YAG-002', 'Extra virgin olive oil 5 L'),
  ('YAG-003', 'Olive oil 2 L'),
  ('YAG-004', 'Sunflower oil 1 L'),
  ('YAG-005', 'Sunflower oil 5 L'),
  ('YAG-006', 'Corn oil 2 L'),
  ('YAG-007', 'Grape vinegar 1 L'),
  ('YAG-008', 'Pomegranate molasses 330 ml'),
  ('ICE-001', 'Rize black tea 1 kg'),
  ('ICE-002', 'Black tea, young leaves 500 g'),
  ('ICE-003', 'Teapot bags, 100'),
  ('ICE-004', 'Linden tea, 20 bags'),
  ('ICE-005', 'Turkish coffee 100 g'),
  ('ICE-006', 'Filter coffee 250 g'),
  ('ICE-007', 'Ceylon tea 400 g'),
  ('ICE-008', 'Espresso beans 1 kg'),
  ('KON-001', 'Tomato paste 830 g'),
  ('KON-002', 'Sweet pepper paste 650 g'),
  ('KON-003', 'Roasted aubergine 510 g'),
  ('KON-004', 'Tinned peas 670 g'),
  ('KON-005', 'Pickled gherkins 680 g'),
  ('KON-006', 'Vine leaves 650 g'),
  ('KON-007', 'Tuna 160 g'),
  ('KAH-001', 'Gemlik black olives'),
  ('KAH-002', 'Scored green olives'),
  ('KAH-003', 'Blossom honey 850 g'),
  ('KAH-004', 'Sour cherry jam 380 g'),
  ('KAH-005', 'Tahini 600 g'),
  ('KAH-006', 'Grape molasses 700 g'),
  ('KAH-007', 'Cocoa halva 500 g'),
  ('TEM-001', 'Washing-up liquid 750 ml'),
  ('TEM-002', 'Dishwasher tablets, 50'),
  ('TEM-003', 'Washing powder 6 kg'),
  ('TEM-004', 'Bleach 4 L'),
  ('TEM-005', 'Surface cleaner 2.5 L'),
  ('TEM-006', 'Glass cleaner 500 ml'),
  ('TEM-007', 'Liquid soap 5 L'),
  ('TEM-008', 'Degreaser 1 L'),
  ('TEM-009', 'Sponges, 5'),
  ('TEM-010', 'Microfibre cloths, 4'),
  ('AMB-001', 'Paper towels, 12 rolls'),
  ('AMB-002', 'Toilet paper, 32 rolls'),
  ('AMB-003', 'Napkins, 100'),
  ('AMB-004', 'Paper cups 7 oz, 50'),
  ('AMB-005', 'Bin bags, large'),
  ('AMB-006', 'Cling film 30 cm x 300 m'),
  ('AMB-007', 'Aluminium foil 30 cm x 50 m'),
  ('AMB-008', 'Carton 40x30x30')

UPDATE TBLSTSABITEK SET TUR = 'T', MENSEI = '052', KAYITYAPANKUL = 'ADMIN', KAYITTARIHI = @YEAR_START
UPDATE TBLSTSABITEK SET TUR = 'B' WHERE STOK_KODU = 'AMB-008'
UPDATE TBLSTSABITEK SET MENSEI = '508' WHERE STOK_KODU IN ('ICE-006', 'ICE-008')
UPDATE TBLSTSABITEK SET MENSEI = '669' WHERE STOK_KODU = 'ICE-007'
UPDATE TBLSTSABITEK SET MENSEI = '011' WHERE STOK_KODU = 'KON-007'
UPDATE TBLSTSABITEK SET MENSEI = '720' WHERE STOK_KODU = 'TEM-010'

INSERT INTO TBLSTBIRIM (ISLETME_KODU, KOD, OLCUBIRIMI, ACIKLAMA, PAY, PAYDA, NETAGIRLIK, BRUTAGIRLIK)
  SELECT 1, STOK_KODU, OLCU_BR2, 'Toptan satış birimi', 1, PAYDA_1, BIRIM_AGIRLIK * PAYDA_1,
         BIRIM_AGIRLIK * PAYDA_1 + 0.4
  FROM TBLSTSABIT

INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES
  ('BAK-001', 'Serin ve kuru yerde, palet üzerinde saklanır. Yeni mahsul kasım ayında gelir.'),
  ('TEM-004', 'Asitli ürünlerle ve gıdayla aynı rafa konmaz.')
