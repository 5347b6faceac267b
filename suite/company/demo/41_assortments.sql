-- A pack of the T-shirt: sizes S to XL of one colour, white 1, 2, 2, 1 and navy 1, 1, 1, 1. The card is sold
-- in it for both colours; document lines keep the assortment in EKALAN (FATURA / ASORTISAHA 1), and a
-- delivery of two white packs and two navy ones, of which one white pack was sold, carries it.

INSERT INTO TBLASORTIMAS (ASORTIKOD, ASORTIACIK, BOZKOD, AOZKOD) VALUES ('A01', 'Tişört paketi', 'BEDEN', 'RENK')
INSERT INTO TBLASORTITRA (AKOD, ANAOZKOD, ANADEGERKOD, ASORTIOZKOD, ASORTIDEGERKOD, MIKTAR) VALUES
  ('A01', 'BEDEN', 'S', 'RENK', 'BYZ', 1), ('A01', 'BEDEN', 'M', 'RENK', 'BYZ', 2),
  ('A01', 'BEDEN', 'L', 'RENK', 'BYZ', 2), ('A01', 'BEDEN', 'XL', 'RENK', 'BYZ', 1),
  ('A01', 'BEDEN', 'S', 'RENK', 'LCV', 1), ('A01', 'BEDEN', 'M', 'RENK', 'LCV', 1),
  ('A01', 'BEDEN', 'L', 'RENK', 'LCV', 1), ('A01', 'BEDEN', 'XL', 'RENK', 'LCV', 1)
INSERT INTO TBLSTOKASORTITRA (STOK_KODU, ASORTIKOD, VARSAYILAN, ASORTISTOKKOD, ASORTIOZKOD, ASORTIOZDEGER) VALUES
  ('TSH-001', 'A01', '1', 'TSH-001A01BYZ', 'RENK', 'BYZ'), ('TSH-001', 'A01', '1', 'TSH-001A01LCV', 'RENK', 'LCV')
INSERT INTO KAVREL..PRGOZELPRM (PAKETNO, SIRKET_KODU, GRUPKOD, ANAHTAR, DEGER) VALUES (0, 'DEMO', 'FATURA', 'ASORTISAHA', '1')
-- The cells of the card's pack that have a configuration code: a document's assortment line becomes a line
-- for each of them.
INSERT INTO TBLSTOKASORTIYAPKOD (STOK_KODU, ASORTIKOD, AOZKOD, AOZDEGERKOD, BOZKOD, BOZDEGERKOD, ASORTI_MIKTAR,
                                 YAPKOD) VALUES
  ('TSH-001', 'A01', 'RENK', 'BYZ', 'BEDEN', 'M', 2, 'TSH00001'),
  ('TSH-001', 'A01', 'RENK', 'LCV', 'BEDEN', 'L', 1, 'TSH00003')

INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, STOK_KODU, YAPKOD, STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK,
                      STHAR_NF, STHAR_BF, STHAR_ACIKLAMA, EKALAN, KAYITYAPANKUL, KAYITTARIHI) VALUES
  (1, 1, 'TSH-001', 'TSH00001', @YEAR_START, 'ASR-1', 'D', 'G', 12, 120, 120, 'Paket teslimatı', 'A01', 'ADMIN',
   @YEAR_START),
  (1, 1, 'TSH-001', 'TSH00003', @YEAR_START, 'ASR-1', 'D', 'G', 8, 125, 125, 'Paket teslimatı', 'A01', 'ADMIN',
   @YEAR_START),
  (1, 1, 'TSH-001', 'TSH00001', @TODAY, 'SAT-10', 'D', 'C', 6, 250, 250, 'Paket satışı', 'A01', 'ADMIN', @TODAY)

-- Navy costs more than the other colours of the T-shirt.
INSERT INTO TBLESNOZFIY (A_S, BASTAR, STOK_KODU, OZMASKOD, OZTRADEGKOD, FIYAT1, FIYAT2)
  VALUES ('S', @YEAR_START, 'TSH-001', 'RENK', 'LCV', 20, 25)
