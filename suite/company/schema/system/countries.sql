-- Countries, shared by all companies.
CREATE TABLE ULKESABIT (
  ULKEKODU VARCHAR(4) NOT NULL PRIMARY KEY,
  ULKEADI VARCHAR(100) NOT NULL,
  BEYANULKEKODU VARCHAR(4),  -- the code on customs declarations
  YEDEK9 VARCHAR(4)  -- the three-letter code
)

INSERT INTO ULKESABIT (ULKEKODU, ULKEADI, BEYANULKEKODU, YEDEK9) VALUES
  ('TR', 'Türkiye', '052', 'TUR'), ('FR', 'Fransa', '001', 'FRA'), ('NL', 'Hollanda', '003', 'NLD'),
  ('DE', 'Almanya', '004', 'DEU'), ('IT', 'İtalya', '005', 'ITA'), ('GB', 'Birleşik Krallık', '006', 'GBR'),
  ('GR', 'Yunanistan', '009', 'GRC'), ('ES', 'İspanya', '011', 'ESP'), ('RU', 'Rusya', '075', 'RUS'),
  ('US', 'Amerika Birleşik Devletleri', '400', 'USA'), ('CA', 'Kanada', '404', 'CAN'),
  ('BR', 'Brezilya', '508', 'BRA'), ('IN', 'Hindistan', '664', 'IND'), ('LK', 'Sri Lanka', '669', 'LKA'),
  ('CN', 'Çin', '720', 'CHN'), ('JP', 'Japonya', '732', 'JPN')
