-- What sign-in checks a password against. A user without a row has no password.
CREATE TABLE TBLKULLANPAROLA (
  KULLANICI_NO SMALLINT NOT NULL PRIMARY KEY,
  OZET VARCHAR(200) NOT NULL  -- method, cost, salt and hash
)
