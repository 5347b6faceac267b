-- The purchase prices of the older kind: one list of every card, named only by its side and start date, which
-- the older price screens (programs 280 and 336) list and compute from.
INSERT INTO TBLSTOKFIAT (STOKKODU, A_S, SUBE_KODU, ISLETME_KODU, FIYATGRUBU, BASTAR, BITTAR, FIYAT1)
  SELECT STOK_KODU, 'A', -1, -1, NULL, @YEAR_START, NULL, ALIS_FIAT1 FROM TBLSTSABIT
