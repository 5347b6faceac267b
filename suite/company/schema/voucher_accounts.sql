-- The discount types that a document line may name, each with the account that its discounts are posted to.
CREATE TABLE TBLISKONTIP (
  ISKONTOTIP INT NOT NULL PRIMARY KEY,
  ACIKLAMA VARCHAR(50),
  MUHASEBEKODU VARCHAR(35)
)
CREATE SYNONYM ISKONTIP FOR TBLISKONTIP
