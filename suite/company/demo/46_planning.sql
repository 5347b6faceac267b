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
