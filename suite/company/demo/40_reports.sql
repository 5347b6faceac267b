-- A draft of each stock report, set up as a manager would ask for it. The date ranges follow the calendar.
EXEC KSP_RAPORTASLAKEKLE 186, 'Bu yılın tarih aralığı icmali', '{"tutar_yazsin": true}',
  @YEAR_START_IN = 'tarih__1', @TODAY_IN = 'tarih__2'
EXEC KSP_RAPORTASLAKEKLE 158, 'Bu ayın stok hareketleri', '{"LandScape": 1}',
  @MONTH_START_IN = 'Tarih__1', @TODAY_IN = 'Tarih__2'
EXEC KSP_RAPORTASLAKEKLE 160, 'Stok bazında aylık icmal', '{"icmal": false}'
EXEC KSP_RAPORTASLAKEKLE 268, 'Hareket türlerine göre icmal', '{"icmal": true}'
