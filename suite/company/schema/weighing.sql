-- The weighbridge: its parameters and the weighings that waybills and warehouse vouchers were cut from.

CREATE TABLE TBLKANTPRM (
  C_YEDEK3 CHAR(1) DEFAULT 'H'  -- E: warehouse vouchers are cut from weighings too
)
CREATE SYNONYM KANTPRM FOR TBLKANTPRM

-- One weighing: its first and last weight tell an incoming load (SON <= ILK) from an outgoing one.
CREATE TABLE TBLTARTIMBLG (
  INCKEYNO INT IDENTITY PRIMARY KEY,
  SUBE_KODU SMALLINT NOT NULL DEFAULT 0,
  TARIH DATETIME,
  PLAKA VARCHAR(15),
  CARI_KODU VARCHAR(15),
  STOK_KODU STOCKCODE,
  ILK DECIMAL(28,8) DEFAULT 0,
  SON DECIMAL(28,8) DEFAULT 0,
  IRSALIYE_KESILDI CHAR(1) DEFAULT 'H',
  IRSALIYE_NO VARCHAR(15)  -- the waybill or voucher cut from it
)
CREATE SYNONYM TARTIMBLG FOR TBLTARTIMBLG
