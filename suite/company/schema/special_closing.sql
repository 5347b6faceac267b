-- Special account closing: which debit of an account the credits pay, and by how much. A movement's closed
-- amount (CAHAR.KAPATILMIS_TUTAR) is the sum of its matches, kept by the triggers below and by no one else.
CREATE TABLE TBLOZELHESAP (
  BORCNO INT NOT NULL,  -- INC_KEY_NUMBER of the debit
  ALACAKNO INT NOT NULL,  -- and of the credit
  TUTAR DECIMAL(28,8) NOT NULL DEFAULT 0,  -- closed of the debit
  TUTAR_ALACAK DECIMAL(28,8) NOT NULL DEFAULT 0,  -- closed of the credit; another figure only across currencies
  KURBORC DECIMAL(28,8) NOT NULL DEFAULT 0,
  KURALACAK DECIMAL(28,8) NOT NULL DEFAULT 0,
  KAYITTARIHI DATETIME,
  PRIMARY KEY (BORCNO, ALACAKNO)
)
CREATE INDEX IX_OZELHESAP_ALACAK ON TBLOZELHESAP (ALACAKNO)
CREATE SYNONYM OZELHESAP FOR TBLOZELHESAP

-- A movement is measured in its currency on an account kept in a foreign currency, else in local money; it
-- may be closed by half a cent more than that, for rounding.
CREATE TRIGGER TR_OZELHESAP_CLOSED ON TBLOZELHESAP AFTER INSERT, UPDATE, DELETE AS
  BEGIN
    UPDATE TBLCAHAR SET KAPATILMIS_TUTAR =
        ISNULL((SELECT SUM(O.TUTAR) FROM TBLOZELHESAP O WHERE O.BORCNO = TBLCAHAR.INC_KEY_NUMBER), 0)
      + ISNULL((SELECT SUM(O.TUTAR_ALACAK) FROM TBLOZELHESAP O WHERE O.ALACAKNO = TBLCAHAR.INC_KEY_NUMBER), 0)
    WHERE INC_KEY_NUMBER IN (SELECT BORCNO FROM inserted UNION SELECT ALACAKNO FROM inserted
                             UNION SELECT BORCNO FROM deleted UNION SELECT ALACAKNO FROM deleted)
    IF EXISTS (SELECT 1 FROM TBLCAHAR H INNER JOIN TBLCASABIT C ON C.CARI_KOD = H.CARI_KOD
               WHERE H.INC_KEY_NUMBER IN (SELECT BORCNO FROM inserted UNION SELECT ALACAKNO FROM inserted)
                 AND H.KAPATILMIS_TUTAR > 0.005 + CASE
                       WHEN C.DOVIZLIMI = 'E' AND H.DOVIZ_TURU <> 0 AND H.DOVIZ_TUTAR <> 0 THEN H.DOVIZ_TUTAR
                       WHEN H.BORC > 0 THEN H.BORC
                       ELSE H.ALACAK END)
      RAISERROR('Hareket tutarından fazlası kapatılamaz. / A movement cannot be closed by more than its amount.', 16, 1)
  END
GO

-- A movement that goes takes its matches along, and the other side's closed amounts fall.
CREATE TRIGGER TR_CAHAR_MATCHES ON TBLCAHAR AFTER DELETE AS
  DELETE FROM TBLOZELHESAP
  WHERE BORCNO IN (SELECT INC_KEY_NUMBER FROM deleted) OR ALACAKNO IN (SELECT INC_KEY_NUMBER FROM deleted)

-- Who is closing an account now: one holder an account, -1 for the first account of a closing and -2 for
-- the one pooled with it.
CREATE TABLE TBLOZHESAP_TEMP (
  CARI_KOD VARCHAR(15) NOT NULL,
  KARSILIK_HAREKET INT NOT NULL,
  KAYITTARIHI DATETIME,
  SSOUSERID INT NOT NULL,
  PRIMARY KEY (CARI_KOD, KARSILIK_HAREKET)
)
CREATE SYNONYM OZHESAP_TEMP FOR TBLOZHESAP_TEMP
