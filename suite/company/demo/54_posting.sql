-- A service that invoices post on its own accounting code.
INSERT INTO TBLSTSABIT (STOK_KODU, STOK_ADI, OLCU_BR1, SATIS_FIAT1) VALUES
  ('HIZ01', 'Nakliye hizmeti', 'AD', 250)
INSERT INTO TBLSTSABITEK (STOK_KODU, INGISIM) VALUES ('HIZ01', 'Delivery service')

-- Configured products are used for sales orders only.
INSERT INTO TBLCONFIGPARAMS (SIPARIS_KONFIG, TALEP_KONFIG, TEKLIF_KONFIG) VALUES ('E', 'H', 'H')
