-- What the document library keeps beside the documents: last numbers and the series of e-documents.

-- The last number of each document kind (its letter), series and sub-type in a branch. The warehouse issue
-- keeps its numbers under the letter of transfers with the sub-type X. NULLs count as equal in the key, so
-- that two clerks storing a number at once leave one row.
CREATE TABLE TBLFATUNO (
  SUBE_KODU SMALLINT NOT NULL,
  TIP CHAR(1) NOT NULL,
  SERI CHAR(1),
  ALTTIP CHAR(1),
  NUMARA VARCHAR(15)
)

CREATE UNIQUE INDEX UX_FATUNO ON TBLFATUNO (SUBE_KODU, TIP, SERI, ALTTIP)
CREATE SYNONYM FATUNO FOR TBLFATUNO

-- The last document number used for e-documents, by branch, kind letter and series.
CREATE TABLE TBLEFATUNO (
  SUBE_KODU SMALLINT NOT NULL,
  TIP CHAR(1) NOT NULL,
  SERI VARCHAR(3),
  NUMARA VARCHAR(15)
)

CREATE UNIQUE INDEX UX_EFATUNO ON TBLEFATUNO (SUBE_KODU, TIP, SERI)
CREATE SYNONYM EFATUNO FOR TBLEFATUNO

-- The series registered for e-invoices and e-archive documents.
CREATE TABLE TBLEFATSERI (
  SERI VARCHAR(3) NOT NULL PRIMARY KEY,
  ACIKLAMA VARCHAR(50),
  C_YEDEK1 CHAR(1),  -- A: an e-archive series
  C_YEDEK2 CHAR(1)   -- I: an export series; E: the e-archive series of the second class
)

CREATE SYNONYM EFATSERI FOR TBLEFATSERI

-- The series registered for e-waybills; one whose C_YEDEK1 is E is not used.
CREATE TABLE TBLEIRSSERI (
  SERI VARCHAR(3) NOT NULL PRIMARY KEY,
  ACIKLAMA VARCHAR(50),
  C_YEDEK1 CHAR(1)
)

CREATE SYNONYM EIRSSERI FOR TBLEIRSSERI

-- The receivers' answers to an envelope of e-invoices.
CREATE TABLE TBLEFATYANIT (
  INCKEYNO INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  REFZARFID VARCHAR(50) NOT NULL,
  DURUM SMALLINT,  -- 1: accepted
  ACIKLAMA VARCHAR(250),
  TARIH DATETIME
)

CREATE SYNONYM EFATYANIT FOR TBLEFATYANIT

-- The rows of a payment plan: how each instalment's due date is found and which share of the total it takes.
CREATE TABLE TBLCAODETRA (
  ODEKOD VARCHAR(8) NOT NULL,
  SIRANO SMALLINT NOT NULL,
  VADETIPI TINYINT NOT NULL DEFAULT 1,  -- 0 the document's day, 1 days later, 2 a day of the month, 3 a month's
                                        -- end, 4 a month's end and days, 5 the end of the payment month
  GUN INT DEFAULT 0,
  I_YEDEK1 INT DEFAULT 0,  -- months
  ORAN DECIMAL(28,8) DEFAULT 0,  -- the share in percent
  PRIMARY KEY (ODEKOD, SIRANO)
)

CREATE SYNONYM CAODETRA FOR TBLCAODETRA

-- Withholding codes and the accounts of their VAT.
CREATE TABLE TBLTEVKIFATKOD (
  INCKEYNO INT IDENTITY(1, 1) NOT NULL PRIMARY KEY,
  OZELKOD CHAR(1) NOT NULL,
  ACIKLAMA VARCHAR(50),
  SATIS_HESAP_KODU VARCHAR(35),
  ALIS_HESAP_KODU VARCHAR(35),
  PAY SMALLINT DEFAULT 0,
  PAYDA SMALLINT DEFAULT 0,
  ISLETME_KODU SMALLINT NOT NULL DEFAULT -1,
  SUBE_KODU SMALLINT NOT NULL DEFAULT -1,
  D_YEDEK7 DATETIME,  -- valid until
  I_YEDEK3 INT
)

CREATE SYNONYM TEVKIFATKOD FOR TBLTEVKIFATKOD
