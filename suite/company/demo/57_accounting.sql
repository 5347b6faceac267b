-- The accounts that the stock detail codes post to, with the rounding accounts, and the detail codes' other
-- accounts: codes 1 and 2 of each branch keep all twelve.
INSERT INTO TBLMUPLAN (HESAP_KODU, HS_ADI, AGM, CALIS_BAG) VALUES
  ('153-01-001', 'Ticari Mallar - Gıda', 'M', 'E'), ('153-01-002', 'Ticari Mallar - Gıda Dışı', 'M', 'E'),
  ('600-01-001', 'Yurt İçi Satışlar - Gıda', 'M', 'E'), ('600-01-002', 'Yurt İçi Satışlar - Gıda Dışı', 'M', 'E'),
  ('610-01-001', 'Satıştan İadeler', 'M', 'E'), ('649-01-001', 'Yuvarlama Gelirleri', 'M', 'E'),
  ('659-01-001', 'Yuvarlama Giderleri', 'M', 'E')

UPDATE TBLSTMUHDETAY SET ISLETME_KODU = 1, ALISTAN_IADE = ALIS_HESABI, SATISTAN_IADE = '610-01-001',
  SATIS_DIGER_1 = SATIS_HESABI, SATIS_DIGER_2 = SATIS_HESABI, SATIS_DIGER_3 = SATIS_HESABI,
  SATIS_DIGER_4 = SATIS_HESABI, SATIS_DIGER_5 = SATIS_HESABI, SATIS_DIGER_6 = SATIS_HESABI,
  SATIS_DIGER_7 = SATIS_HESABI, SATIS_DIGER_8 = SATIS_HESABI, KAYITYAPANKUL = 'ADMIN', KAYITTARIHI = @YEAR_START

-- Rounding: a difference of up to five kuruş is closed by a line of its own.
UPDATE TBLMUHAPRM SET YUVHESAPKODU = '659-01-001', AYUVHESAPKODU = '649-01-001', MAXYUVTUT = 0.05,
  YUVYONTEM = 0
