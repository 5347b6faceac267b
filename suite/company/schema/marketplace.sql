-- The company's account at the e-commerce marketplace. SIFRE is the password in its stored form; LOGATILSIN
-- names the kinds of entry that the marketplace log writes (INFO, ERROR, REQUEST, RESPONSE).
CREATE TABLE PAZARYERIPARAM (
  KULLANICI_ADI VARCHAR(100),
  SIFRE VARCHAR(200),
  LOGATILSIN VARCHAR(100)
)

-- The marketplace ids of the variant features and their values that have been sent there.
CREATE TABLE PAZARYERIOZELLIK (
  OZELLIK_KODU VARCHAR(15) NOT NULL PRIMARY KEY,
  PAZARYERIID VARCHAR(50) NOT NULL
)

CREATE TABLE PAZARYERIOZELLIKDEGER (
  OZELLIK_KODU VARCHAR(15) NOT NULL,
  DEGER_KODU VARCHAR(15) NOT NULL,
  PAZARYERIID VARCHAR(50) NOT NULL,  -- the value's
  OZELLIKPAZARYERIID VARCHAR(50) NOT NULL,  -- its feature's
  PRIMARY KEY (OZELLIK_KODU, DEGER_KODU)
)
