-- T-shirts in colours and sizes: two features, a configurable card whose sizes are laid out as columns, the
-- codes of three of its variants and their first deliveries. The company turns variants on in its stock
-- parameters (C_YEDEK5, set in 02_switches.sql).

INSERT INTO TBLESNOZMAS (OZKOD, OZACIK, DEGERTIP, OLCUBR) VALUES ('RENK', 'Renk', 1, NULL), ('BEDEN', 'Beden', 1, NULL)
INSERT INTO TBLESNOZTRA (OZKOD, DEGERKOD, DEGERACIK, ONDEGERMI) VALUES
  ('RENK', 'BYZ', 'Beyaz', 'E'), ('RENK', 'KRM', 'Kırmızı', 'H'), ('RENK', 'LCV', 'Lacivert', 'H'),
  ('BEDEN', 'S', 'Small', 'H'), ('BEDEN', 'M', 'Medium', 'E'), ('BEDEN', 'L', 'Large', 'H'),
  ('BEDEN', 'XL', 'Extra Large', 'H')

INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, GRUP_KODU, OLCU_BR1, SATIS_FIAT1, YAPILANDIR)
  VALUES ('TSH-001', 'Pamuklu Tişört', 'TEKSTIL', 'AD', 250, 'E')
INSERT INTO TBLSTSABITEK (STOK_KODU) VALUES ('TSH-001')
INSERT INTO TBLESNYAPPROF (STOK_KODU, SIRANO, OZKOD, C_YEDEK1, C_YEDEK2) VALUES
  ('TSH-001', 1, 'RENK', 'H', 'H'), ('TSH-001', 2, 'BEDEN', 'E', 'H')

INSERT INTO TBLESNYAPNUM (YAPNUMKOD, ACIKLAMA, AKTIF, SD, BASLANGICKAREKTER, BASLANGICNUMARASI, SONNUMARA, UZUNLUK,
                          C_YEDEK2, KISIT)
  VALUES ('TSH', 'Tişört varyantları', 'E', 'S', 'TSH', 1, 4, 8, '0', 'STOK_KODU LIKE ''TSH%''')

-- Its prefix comes from a JavaScript script: "SC" and the last two digits of the year.
INSERT INTO TBLESNYAPNUM (YAPNUMKOD, ACIKLAMA, AKTIF, SD, BASLANGICKAREKTER, SCRIPTCODE, BASLANGICNUMARASI, SONNUMARA,
                          UZUNLUK, C_YEDEK2, KISIT)
  VALUES ('SCR', 'Script ile numaralama', 'H', 'C', ' ',
          'var yil = KavrelCore.KavLibDate().SistemTarihi().getFullYear();<br>RESULT = "SC" + String(yil).substring(2) + "-";',
          1, 1, 10, '0', 'STOK_KODU LIKE ''SCR%''')

INSERT INTO TBLESNYAPMAS (YAPKOD, YAPACIK, YPLNDRSTOKKOD, GECBASTAR, GECBITTAR, SUBE_KODU) VALUES
  ('TSH00001', 'BYZ, M', 'TSH-001', @YEAR_START, @YEAR_START, -1),
  ('TSH00002', 'KRM, M', 'TSH-001', @YEAR_START, @YEAR_START, -1),
  ('TSH00003', 'LCV, L', 'TSH-001', @YEAR_START, @YEAR_START, -1)
INSERT INTO TBLESNYAPTRA (YAPKOD, OZKOD, DEGERKOD) VALUES
  ('TSH00001', 'RENK', 'BYZ'), ('TSH00001', 'BEDEN', 'M'), ('TSH00002', 'RENK', 'KRM'), ('TSH00002', 'BEDEN', 'M'),
  ('TSH00003', 'RENK', 'LCV'), ('TSH00003', 'BEDEN', 'L')
INSERT INTO TBLESNSTMAS (STOKKODU, YAPKOD) VALUES ('TSH-001', 'TSH00001'), ('TSH-001', 'TSH00002'),
  ('TSH-001', 'TSH00003')

INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, STOK_KODU, YAPKOD, STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK,
                      STHAR_NF, STHAR_BF, STHAR_ACIKLAMA, KAYITYAPANKUL, KAYITTARIHI) VALUES
  (1, 1, 'TSH-001', 'TSH00001', @YEAR_START, 'TSH-1', 'D', 'G', 40, 120, 120, 'İlk teslimat', 'ADMIN', @YEAR_START),
  (1, 1, 'TSH-001', 'TSH00002', @YEAR_START, 'TSH-1', 'D', 'G', 25, 120, 120, 'İlk teslimat', 'ADMIN', @YEAR_START),
  (1, 1, 'TSH-001', 'TSH00003', @YEAR_START, 'TSH-1', 'D', 'G', 30, 125, 125, 'İlk teslimat', 'ADMIN', @YEAR_START),
  (1, 1, 'TSH-001', 'TSH00001', @TODAY, 'SAT-9', 'D', 'C', 6, 250, 250, 'Satış', 'ADMIN', @TODAY)
