-- Every column that holds such a code is declared with its type, by which a code change finds them all.
CREATE TYPE STOCKCODE FROM VARCHAR(35)
CREATE TYPE VARIANTCODE FROM VARCHAR(15)
