-- The customers' places on the geo-data platform's roads, for the digital map of the regional report.
INSERT INTO ADRESMAS (KOD, KODTIPI, YOLID, KAPIID) VALUES
  ('120-001', '1', 3401101, 12), ('120-002', '1', 3401877, 4), ('120-003', '1', 3402210, 31),
  ('120-004', '1', 3400950, 7), ('120-005', '1', 601204, 15), ('120-006', '1', 600877, 2),
  ('120-007', '1', 4100342, 9)
