-- The fields of the print designs that the label printing fills, by group: 1 the header of a document, 4 its
-- lines, 5 the current account, 12 the stock.
CREATE TABLE FATALAN (
  ALANNO INT NOT NULL PRIMARY KEY,
  GRUPNO INT NOT NULL,
  UZUNLUK INT DEFAULT 0,
  TIPI VARCHAR(10),
  ACIKLAMA VARCHAR(100)
)
