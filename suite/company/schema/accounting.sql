-- What the module reads of the accounting and cash modules' data.

-- The chart of accounts.
CREATE TABLE TBLMUPLAN (
  HESAP_KODU VARCHAR(35) NOT NULL PRIMARY KEY,
  HS_ADI VARCHAR(100),
  AGM CHAR(1) NOT NULL DEFAULT 'M',  -- A: main account, G: group, M: takes postings
  CALIS_BAG CHAR(1),  -- F: holds inflation differences
  ENF_FARK_HESKOD VARCHAR(35)  -- where this account's inflation differences go
)

CREATE SYNONYM MUPLAN FOR TBLMUPLAN

-- Cash registers.
CREATE TABLE TBLKASAMAS (
  SUBE_KODU SMALLINT NOT NULL,
  KSMAS_KOD VARCHAR(8) NOT NULL,
  PRIMARY KEY (SUBE_KODU, KSMAS_KOD)
)

CREATE SYNONYM KASAMAS FOR TBLKASAMAS

-- The kinds of exchange rate on the declaration forms: for purchases, sales and other documents.
CREATE TABLE TBLBFORMMAS (
  ALISFATDOVKUR VARCHAR(10),
  SATISFATDOVKUR VARCHAR(10),
  DIGERDOVKUR VARCHAR(10)
)

CREATE SYNONYM BFORMMAS FOR TBLBFORMMAS

-- The reference codes under which integration records are made; branch -1 is common to all.
CREATE TABLE TBLMUHAREF (
  GRUP_KOD VARCHAR(15) NOT NULL PRIMARY KEY,
  GRUP_ISIM VARCHAR(50),
  SUBE_KODU SMALLINT NOT NULL DEFAULT -1
)

CREATE SYNONYM MUHAREF FOR TBLMUHAREF
