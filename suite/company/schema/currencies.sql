-- Currencies and rates lie in the system database; these names let a company's queries join them.
CREATE SYNONYM KUR FOR KAVREL..KUR
CREATE SYNONYM DOVIZ FOR KAVREL..DOVIZ
CREATE SYNONYM YTLDOVIZ FOR KAVREL..YTLDOVIZ
