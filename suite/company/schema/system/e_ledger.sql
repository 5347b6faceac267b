-- The months whose e-ledger has been produced, per company, business unit and branch. A voucher may not be
-- posted into such a month.
CREATE TABLE TBLEDEFTER (
  SIRKET VARCHAR(30) NOT NULL,  -- the company's database (its user on Oracle)
  ISLETME_KODU SMALLINT NOT NULL DEFAULT 0,
  SUBE_KODU SMALLINT NOT NULL DEFAULT 0,
  YIL_KODU SMALLINT NOT NULL,
  AY_KODU TINYINT NOT NULL,
  SUBELERDAHIL SMALLINT,  -- the ledger covers the branches too; NULL counts as 1
  PRIMARY KEY (SIRKET, ISLETME_KODU, SUBE_KODU, YIL_KODU, AY_KODU)
)
