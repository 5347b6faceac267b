-- The spare parts that maintenance orders ask for, and the warehouse document that supplied them.
CREATE TABLE TBLBKMSBISSTOKTRA (
  INCKEYNO INT IDENTITY PRIMARY KEY,
  SUBE_KODU SMALLINT NOT NULL DEFAULT 0,
  ISEMRI_NO VARCHAR(15),
  STOK_KODU STOCKCODE,
  MIKTAR DECIMAL(28,8) DEFAULT 0,
  BELGENO VARCHAR(15),  -- the warehouse issue or purchase request
  DURUMU TINYINT DEFAULT 0,  -- 0 waiting, 1 on a document
  HAREKET_ID INT DEFAULT 0  -- the movement of that document
)
CREATE SYNONYM BKMSBISSTOKTRA FOR TBLBKMSBISSTOKTRA
