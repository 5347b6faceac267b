-- A shelf label for the stock cards: the stock code as Code 128, the name, and the first sales price with two
-- decimals, on a Zebra TLP 2844 printed through the desktop's printer. The bars take 80 dots and the code under
-- them some 25, so the name and the price stand below them.
INSERT INTO BARKODMAS (ISLETME_KODU, DIZAYN_KODU, DIZAYN_ADI, PRINTER_TIPI, ETIKET_EN, ETIKET_BOY, ETIKET_SAYISI, PORT,
                       RIBBON) VALUES (-1, 'ETK1', 'Raf etiketi', '12', 50, 30, 1, 5, 'E')
INSERT INTO BARKODBIL (DIZAYN_KODU, TEXT_PROG, BARKOD, BASILACAK_ALAN, BARKOD_TIP, CHECK_DIGIT, X_KOORDINAT,
                       Y_KOORDINAT, ROTASYON, ONDALIK) VALUES
  ('ETK1', '0', 'E', 0, '2', 'E', 10, 10, '0', 0),
  ('ETK1', '0', 'H', 1, '-1', '', 10, 150, '0', 0),
  ('ETK1', '0', 'H', 20, '-1', '', 10, 190, '0', 2)
