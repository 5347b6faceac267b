#pragma once

#include <QChar>
#include <QString>

#include "platform/base/date_time.h"
#include "trade/engine/document_kinds.h"

class QWidget;
class TGnlFat;
struct TGnlKalem;
class TXQuery;

// One-question switches of the document library, read by section and key of the program parameters.
bool CiroPrimiMalFazlasiVarmi();
// The key's text when the switch is on, else empty.
QString CiroPrimiMalFazlasiParametresi();
bool SatirBaziTevkifatVarmi();
bool OtvAlisFiyatVarmi();
bool GumusTevkifatVarmi();
bool OtvBirimAgirlikVarmi();
bool EczaUygulamasiVarmi();
bool KdvOzelMatrahVarmi();
bool StopajTumStoklarVarmi();
bool RiskLimitOranVarmi();
// The switch's number when it is on, else 0.
double RiskLimitOrani();
// Returns get series of their own: by the switch, or by the serial parameters.
bool IadeSeriVarmi();
// Whether an export document of the type and kind posts to the customer's account.
bool IrsIhrCariIsleVarmi(TFatTip type, TAltFat kind);
// Whether dynamic warehouses work by themselves for the warehouse or the receiving one.
bool DinamikDepoOtomatikIslem(int warehouse, int entry_warehouse);

// Fixed answers: there is no special price, and a step that always runs.
bool OzelFiyatYok();
bool SabitDogru();
bool OnayliSurum5012Mi();
int AktifSirketYili();
// The date under which accounting records are entered: the session's when accounting is integrated, else
// today.
TDateTime EntegrasyonKayitTarihi();

// A number as display text with the program's separators: `decimals` -1 shows as many as it needs.
QString SayiFormatiOlustur(int decimals, bool leading_zero, bool fixed_decimals, double value);
// The date of a masked text; an empty mask gives the default.
TDateTime MaskeliTarihCevir(const QString& text, TDateTime default_date);
// The description of a main cost group (A), cost group (G), cost centre (M) or stock (S) code.
bool KodAciklamasiGetir(QChar kind, const QString& code, bool with_code, QString& description);
// Gives the control the focus, and selects an edit's text when asked.
void OdakVeSec(QWidget* control, bool select_all);
// Exchanges two blocks of the given size.
void BellekTakas(void* first, void* second, size_t size);
// "COLUMN = 'x'", or "COLUMN = NULL" for the null character.
QString SqlEsitlikEkle(const QString& column, QChar value);
// Sets the field only when the value differs, so that an unchanged value records no change.
void SahaDegeriAta(TXQuery& query, const QString& field, const QVariant& value);

// Whether a line is of a cigarette stock, and whether a cigarette customer buys one.
bool SigaraKalemVarmi(const TGnlFat& document);
bool SigaraCariKalemVarmi(const TGnlFat& document);
// Whether a withholding entered as the second extra cost changes the VAT code of an invoice.
bool TevKdvKodDegisimi(const TGnlFat& document);
// The risk an order carries: the ratio (or the switch's) of the amount, for customer orders only.
double SiparisRiskTutari(TAltFat kind, double amount, double ratio);
bool CariStokKilitli(const QString& customer, const QString& stock);
// Whether the customer's risk is followed: by the setting, or with 'C' by the customer's own.
bool CariRiskTakibiVarmi(QChar setting, const QString& customer, bool default_answer);
// The text that the kind takes: the third for local transfers, the second for slips only from invoices.
QString AltFatMetinSec(TAltFat kind, const QString& sub_type, const QString& second, const QString& third);
// The kind's name without its accelerator.
QString BelgeTipiMetniEkle(TAltFat kind);
// The line's assortment code, from the field that FATURA / ASORTISAHA names (its column: AsortiSahaAdi).
QString AsortiKoduGetir(const TGnlKalem& line);
