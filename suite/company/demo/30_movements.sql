-- The wholesaler's warehouses and a year's movements up to the day the demo is made: an opening balance at the
-- history's start, then twelve monthly rounds, the last of them ending today, each with a delivery from the
-- supplier, sales after it, and goods sent to the shop. What is sold never exceeds what came in.
INSERT INTO TBLSTOKDP (DEPO_KODU, SUBE_KODU, DEPO_ISMI, EKSIBAKIYE, C_YEDEK2) VALUES
  (1, 1, 'Hadımköy Ana Depo', 'E', 'E'),
  (2, 1, 'Bayrampaşa Mağaza', 'H', 'E'),
  (3, 2, 'Ankara Gimat Depo', 'E', 'E')
INSERT INTO TBLSTOKDPEK (DEPO_KODUEK) SELECT DEPO_KODU FROM TBLSTOKDP
UPDATE TBLSTOKPARAM SET EKSI_BAKIYE_KONTROL = 'E', EKSI_BAKIYE_DURDUR = 'E', GIR_IPT_EKSIBAKIYEKONTROL = 'E', MIK_HANE = 2

-- What happens in a round, in cases of the stock, on its day (2 to 22, and up to 4 days later by the stock). Ankara carries every second stock.
CREATE TABLE #PLAN (STEP INT, DAY_NO INT, BRANCH INT, WAREHOUSE INT, OTHER INT, KIND CHAR(1), DIRECTION CHAR(1),
                    CASES INT, SPREAD INT)
INSERT INTO #PLAN VALUES
  (1, 2, 1, 1, 0, 'D', 'G', 15, 2),
  (2, 8, 1, 1, 0, 'D', 'C', 4, 3),
  (3, 12, 1, 1, 2, 'B', 'C', 3, 1),
  (4, 12, 1, 2, 1, 'B', 'G', 3, 1),
  (5, 17, 1, 1, 0, 'D', 'C', 5, 3),
  (6, 22, 1, 2, 0, 'D', 'C', 2, 2),
  (7, 4, 2, 3, 0, 'D', 'G', 6, 1),
  (8, 19, 2, 3, 0, 'D', 'C', 5, 2)

CREATE TABLE #STOCKS (N INT, CODE VARCHAR(35), PACK FLOAT, COST FLOAT, PRICE FLOAT, SUPPLIER VARCHAR(100))
INSERT INTO #STOCKS
  SELECT (SELECT COUNT(*) FROM TBLSTSABIT B WHERE B.STOK_KODU <= S.STOK_KODU), S.STOK_KODU, S.PAYDA_1, S.ALIS_FIAT1,
         S.SATIS_FIAT1, C.CARI_ISIM
  FROM TBLSTSABIT S INNER JOIN TBLCASABIT C ON C.CARI_KOD = S.SATICI_KODU

INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, STOK_KODU, STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK, STHAR_NF,
                      STHAR_BF, STHAR_ACIKLAMA, KAYITYAPANKUL, KAYITTARIHI)
  SELECT W.BRANCH, W.WAREHOUSE, S.CODE, @HISTORY_START, 'DEVIR', 'A', 'G', S.PACK * (W.CASES + S.N % 5),
         ROUND(S.COST * 0.88, 2), ROUND(S.COST * 0.88, 2), 'Geçen yıldan devir', 'ADMIN', @HISTORY_START
  FROM #STOCKS S CROSS JOIN (VALUES (1, 1, 6), (2, 3, 2)) W (BRANCH, WAREHOUSE, CASES)
  WHERE W.BRANCH = 1 OR S.N % 2 = 0
  ORDER BY W.BRANCH, S.CODE

-- Prices climb to those on the cards by the last round.
INSERT INTO TBLSTHAR (SUBE_KODU, DEPO_KODU, I_YEDEK8, STOK_KODU, STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_GCKOD, STHAR_GCMIK,
                      STHAR_NF, STHAR_BF, STHAR_ACIKLAMA, KAYITYAPANKUL, KAYITTARIHI)
  SELECT BRANCH, WAREHOUSE, OTHER, CODE, MOVED,
         CASE WHEN KIND = 'B' THEN 'TRF' WHEN DIRECTION = 'G' THEN 'GRS' ELSE 'CKS' END
           + RIGHT('000' + CAST(DATEDIFF(DAY, @HISTORY_START, MOVED) + 1 AS VARCHAR(3)), 3)
           + CAST(CASE WHEN KIND = 'B' THEN 0 ELSE WAREHOUSE END AS VARCHAR(1)) + RIGHT('0' + CAST(N AS VARCHAR(2)), 2),
         KIND, DIRECTION, QUANTITY, PRICE, PRICE,
         LEFT(CASE WHEN KIND = 'B' THEN 'Mağazaya sevk' WHEN DIRECTION = 'G' THEN SUPPLIER
                   WHEN WAREHOUSE = 2 THEN 'Mağaza satışı'
                   ELSE (SELECT CARI_ISIM FROM TBLCASABIT WHERE CARI_KOD = '120-00' + CAST(CUSTOMER AS VARCHAR(1))) END, 35),
         'ADMIN', MOVED
  FROM (SELECT P.STEP, P.BRANCH, P.WAREHOUSE, P.OTHER, P.KIND, P.DIRECTION, S.N, S.CODE, S.SUPPLIER,
               DATEADD(DAY, P.DAY_NO + S.N % 5 - 26, DATEADD(MONTH, M.N - 11, @TODAY)) MOVED,
               S.PACK * (P.CASES + (S.N * 7 + M.N * M.N + P.STEP) % P.SPREAD) QUANTITY,
               ROUND(CASE WHEN P.KIND = 'D' AND P.DIRECTION = 'C' THEN S.PRICE ELSE S.COST END * (0.89 + M.N * 0.01), 2) PRICE,
               CASE WHEN P.BRANCH = 2 THEN 5 + (S.N + M.N) % 2 ELSE 1 + (S.N + M.N + P.STEP) % 4 END CUSTOMER
        FROM #STOCKS S CROSS JOIN #PLAN P
        CROSS JOIN (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11)) M (N)
        WHERE P.BRANCH = 1 OR S.N % 2 = 0) PLANNED
  ORDER BY MOVED, STEP, CODE

DROP TABLE #PLAN
DROP TABLE #STOCKS
