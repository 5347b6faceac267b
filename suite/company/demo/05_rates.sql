-- Made-up rates for each day of the demo's history up to today. All companies share the rates, so there are none beside a real one.
IF NOT EXISTS (SELECT 1 FROM KAVREL..SIRKETLER30 WHERE SIRKET <> 'DEMO') AND NOT EXISTS (SELECT 1 FROM KAVREL..YTLDOVIZ)
BEGIN
  INSERT INTO KAVREL..YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS, EFF_ALIS, EFF_SATIS, ORNEK)
  SELECT SIRA, TARIH, ROUND(RATE, 4), ROUND(RATE * 1.002, 4), ROUND(RATE * 0.999, 4), ROUND(RATE * 1.004, 4), 'E'
  FROM (SELECT C.SIRA, DATEADD(DAY, W.N * 20 + D.N, @HISTORY_START) TARIH, C.RATE * (1 + (W.N * 20 + D.N) * 0.0004) RATE
        FROM (VALUES (1, 40.25), (2, 46.80), (3, 53.90), (4, 27.15)) C (SIRA, RATE)
        CROSS JOIN (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12), (13), (14), (15),
                           (16), (17), (18)) W (N)
        CROSS JOIN (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12), (13), (14), (15),
                           (16), (17), (18), (19)) D (N)) DAYS
  WHERE TARIH <= @TODAY
END
