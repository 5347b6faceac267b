-- Two jobs that the administrator has handed the scheduler, whose parameters open in the desktop's window of
-- scheduled tasks; the central bank's list of banks and branches that the bank code job chooses from; the
-- marketplace account, whose addresses and secrets an installation sets itself; and the consents that
-- e-mails and SMS are checked against.

INSERT INTO TBLTCMBANASABIT (BANKAKODU, BANKAADI) VALUES
  ('0046', 'Akbank T.A.Ş.'), ('0062', 'Türkiye Garanti Bankası A.Ş.'), ('0064', 'Türkiye İş Bankası A.Ş.')

INSERT INTO TBLTCMBSUBESABIT (BANKAKODU, SUBEKODU, BANKAADI, SUBEADI, DURUMACIK) VALUES
  ('0046', '00001', 'Akbank T.A.Ş.', 'Merkez', 'E'),
  ('0046', '00113', 'Akbank T.A.Ş.', 'Kadıköy', 'E'),
  ('0046', '00245', 'Akbank T.A.Ş.', 'Ostim', 'H'),
  ('0062', '00401', 'Türkiye Garanti Bankası A.Ş.', 'Konak', 'E'),
  ('0064', '01120', 'Türkiye İş Bankası A.Ş.', 'Nilüfer', 'E')

-- The administrator's tasks, which the demo companies share.
IF NOT EXISTS (SELECT 1 FROM KAVREL..KAVSCHEDULERTASK)
INSERT INTO KAVREL..KAVSCHEDULERTASK (SSOUSERID, DESCRIPTION, TASKTYPE, RECORDDATE, TASKJSON) VALUES
  (1, 'Banka ve şube kodlarını güncelle', 1, @TODAY,
   '{"ID":-1,"SSOUSERID":1,"RECURRENCE":1,"RECURRENCETYPE":5,"ACTIVE":true,"COMPANYNAME":"DEMO","BRANCHCODE":1,'
   + '"TASKSETTINGS":{"LANGUAGE":5,"PREDEFINEDTASKTYPE":16,"PARAMS":[]},'
   + '"DESCRIPTION":"Banka ve şube kodlarını güncelle","TASKTYPE":1,"NOTIFICATIONTYPE":1,'
   + '"RECIPENTS":[{"SCHEDULETASKID":-1,"SSOUSERID":1,"EMAILADD":""}]}'),
  (1, 'Ay sonu stok maliyeti', 1, @TODAY,
   '{"ID":-1,"SSOUSERID":1,"RECURRENCE":1,"RECURRENCETYPE":6,"ACTIVE":true,"COMPANYNAME":"DEMO","BRANCHCODE":1,'
   + '"TASKSETTINGS":{"LANGUAGE":5,"PREDEFINEDTASKTYPE":3,"PARAMS":[]},'
   + '"DESCRIPTION":"Ay sonu stok maliyeti","TASKTYPE":1,"NOTIFICATIONTYPE":1,'
   + '"RECIPENTS":[{"SCHEDULETASKID":-1,"SSOUSERID":1,"EMAILADD":""}]}')

INSERT INTO PAZARYERIPARAM (KULLANICI_ADI, SIFRE, LOGATILSIN) VALUES ('demo-magaza', NULL, 'ERROR;RESPONSE')

INSERT INTO ILETISIMGONDERIKONTROL (IZIN_TIPI, EMAIL_TELNO, IZIN_DURUMU, BASLANGIC_TARIHI, BITIS_TARIHI) VALUES
  ('E', 'satinalma@demir-celik.com.tr;muhasebe@demir-celik.com.tr', 'V', @YEAR_START, DATEADD(year, 3, @YEAR_START)),
  ('E', 'bilgi@yapi-market.com.tr', 'Y', @YEAR_START, DATEADD(year, 3, @YEAR_START)),
  ('T', '05321112233', 'V', @YEAR_START, DATEADD(day, -1, @TODAY))
