-- What the module reads of the accounting and cash modules' data.

-- The chart of accounts.
CREATE TABLE TBLMUPLAN (
  HESAP_KODU VARCHAR(35) NOT NULL PRIMARY KEY,
  HS_ADI VARCHAR(100),
  AGM CHAR(1) NOT NULL DEFAULT 'M',  -- A: main account, G: group, M: takes postings
  CALIS_BAG CHAR(1),  -- F: holds inflation differences
  ENF_FARK_HESKOD VARCHAR(35),  -- where this account's inflation differences go
  HS_BLKZ VARCHAR(35)  -- a cost reference under which the account may not be posted
)

CREATE SYNONYM MUPLAN FOR TBLMUPLAN

-- Cash registers, with the limits of their balance.
CREATE TABLE TBLKASAMAS (
  SUBE_KODU SMALLINT NOT NULL,
  KSMAS_KOD VARCHAR(8) NOT NULL,
  KSMAS_ISIM VARCHAR(50),
  KONTROLTURU CHAR(1) NOT NULL DEFAULT 'H',  -- which movements are checked: H none, E all, G payments, L receipts
  KONTROLPOLITIKA CHAR(1),  -- what a movement beyond a limit does; the cash module's letters
  GELIRLIMTUTAR DECIMAL(28,8) NOT NULL DEFAULT 0,  -- the highest balance after a receipt
  GIDERLIMTUTAR DECIMAL(28,8) NOT NULL DEFAULT 0,  -- the lowest balance after a payment
  DOVIZLI CHAR(1) NOT NULL DEFAULT 'H',  -- E: kept, and limited, in a foreign currency
  DOVIZTIPI SMALLINT NOT NULL DEFAULT 0,  -- that currency
  MUH_KOD VARCHAR(35),  -- the box's accounting account
  KSSONDEV_DOVIZ DECIMAL(28,8) NOT NULL DEFAULT 0,  -- the balance carried over, in the box's currency
  KSSONDEV_T DECIMAL(28,8) NOT NULL DEFAULT 0,  -- and in local money
  PRIMARY KEY (SUBE_KODU, KSMAS_KOD)
)

CREATE SYNONYM KASAMAS FOR TBLKASAMAS

-- The movements of cash registers. A box keeps no balance: it is the sum of its valid and void rows, IO G in
-- and C out; a corrected row is voided (GECERLI H) and a reversing row written beside it.
CREATE TABLE TBLKASA (
  SIRA INT IDENTITY(1,1) NOT NULL PRIMARY KEY,
  SUBE_KODU SMALLINT NOT NULL DEFAULT 0,
  KSMAS_KOD VARCHAR(8) NOT NULL,
  TARIH DATETIME,
  FISNO VARCHAR(15),
  IO CHAR(1) NOT NULL,
  TIP CHAR(1),
  ACIKLAMA VARCHAR(100),
  TUTAR DECIMAL(28,8) NOT NULL DEFAULT 0,
  CARI_MUH CHAR(1),  -- whom the money came from or went to: C a current account, M an accounting account
  KOD VARCHAR(35),
  DOVIZTUT DECIMAL(28,8) NOT NULL DEFAULT 0,
  KUR DECIMAL(28,8) NOT NULL DEFAULT 0,
  PLASIYER_KODU VARCHAR(8),
  ODEMETURU CHAR(1),
  UPDATE_KODU CHAR(1),
  ZAMAN DATETIME,
  KULL_ID INT NOT NULL DEFAULT 0,
  KREDI_KART_NO VARCHAR(100),  -- scrambled
  KDV_ORAN DECIMAL(28,8) NOT NULL DEFAULT 0,
  KDV_DAHIL CHAR(1),
  PROJE_KODU VARCHAR(15),
  ONAYTIPI CHAR(1),
  ONAYNUM INT NOT NULL DEFAULT 0,
  KAYNAK SMALLINT NOT NULL DEFAULT 0,  -- 1: a collection of the cash module
  ENTEGREFKEY VARCHAR(50),
  KRTSOZMASINCKEYNO INT NOT NULL DEFAULT 0,
  TAKSIT INT NOT NULL DEFAULT 0,
  GECERLI CHAR(1) NOT NULL DEFAULT 'E',
  REFKOD VARCHAR(15),
  KAYITYAPANKUL VARCHAR(12),
  KAYITTARIHI DATETIME,
  DUZELTMEYAPANKUL VARCHAR(12),
  DUZELTMETARIHI DATETIME
)
CREATE INDEX IX_KASA_KASA ON TBLKASA (KSMAS_KOD, TARIH)
CREATE INDEX IX_KASA_REF ON TBLKASA (ENTEGREFKEY)

CREATE SYNONYM KASA FOR TBLKASA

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
