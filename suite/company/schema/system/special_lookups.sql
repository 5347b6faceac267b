-- The installation's own lookups on Ctrl+0 to Ctrl+9. Each row is a page of its key's window.
CREATE TABLE OZELREHBER (
  TUS SMALLINT NOT NULL,
  YEDEK4 INT NOT NULL,  -- the entry's number, by which the pages are ordered
  BASLIK VARCHAR(100),
  TABLOADI VARCHAR(128) NOT NULL,
  SAHALAR VARCHAR(1000) NOT NULL,  -- columns with commas between; the first is the one that is chosen
  KISIT VARCHAR(2000),
  PRIMARY KEY (TUS, YEDEK4)
)
