-- The usage rows of two packaging stocks in the head office, with the levels that purchasing keeps for them;
-- the warning list measures their balances against these rather than against the cards.
INSERT INTO TBLSTOKMADABC (STOK_KODU, SUBE_KODU, DEPO_KODU, MAD, ASGARI_STOK, AZAMI_STOK, ABC_KODU)
VALUES ('AMB-001', 1, 0, 120, 5000, 20000, 'A'),
  ('AMB-002', 1, 0, 40, 1500, 6000, 'B')

-- Three ABC classes: the lowest usage value of each, and the coefficient applied to its average usage.
INSERT INTO TBLSTOKABC (ABCKODU, TUTAR, KATSAYI)
VALUES ('A', 1000, 3),
  ('B', 200, 2),
  ('C', 0, 1)

-- The usage is averaged per month over the last quarter, for cards at least a month old.
INSERT INTO TBLREPPARAM (FIYAT, YAR_GERI_GUN, HES_GERI_GUN, BOLEN)
VALUES (3, 30, 90, 1)

-- Paper towels come in pallets of 108 boxes, at least two pallets at a time.
UPDATE TBLSTSABIT SET SIP_POLITIKASI = 'S', LOT_SIZE = 108, MIN_SIP_MIKTAR = 216 WHERE STOK_KODU = 'AMB-001'

-- The suggestions of the last run, for the packaging supplier.
INSERT INTO TBLREPLANISH (TARIH, SUBE_KODU, DEPO_KODU, SATICI_KODU, STOK_KODU, KAVREL_MIK, SIP_MIK, MAD,
  ABC_KODU, SOQ, MUSBAK, SATBAK, STOKBAK, GRKOD, KOD1, KOD2)
VALUES ('2026-12-28', 1, 0, '320-005', 'AMB-001', 324, 324, 120, 'A', 3, 0, 0, 5000, 'AMBALAJ', 'OZTURK', 'GIDADISI'),
  ('2026-12-28', 1, 0, '320-005', 'AMB-002', 0, 0, 40, 'B', 2, 0, 0, 1800, 'AMBALAJ', 'OZTURK', 'GIDADISI')
