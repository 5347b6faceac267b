-- The costs of goods sold: the invoiced sales carry the cost that a cost run leaves on them (here the card's
-- purchase price), and the stock accounts of the detail codes hold their balances in the ledger, so that the
-- cost-of-goods-sold voucher and the free-cost report's offset have something to post.
UPDATE TBLSTHAR SET STHAR_IAF = (SELECT S.ALIS_FIAT1 FROM TBLSTSABIT S WHERE S.STOK_KODU = TBLSTHAR.STOK_KODU)
  WHERE STHAR_GCKOD = 'C' AND STHAR_HTUR IN ('I', 'J', 'K') AND ISNULL(STHAR_IAF, 0) = 0

INSERT INTO TBLMUPLANSUBE (HESAP_KODU, SUBE_KODU, YIL_KODU, BOAY_TUT1, ALAY_TUT1) VALUES
  ('153-01-001', 1, YEAR(@TODAY), 2500000, 250000), ('153-01-002', 1, YEAR(@TODAY), 1600000, 120000)
