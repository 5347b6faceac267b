#pragma once

#include <QString>

class QWidget;

// The windows of the commercial family's library. One that the library lacks does nothing, and so does a code
// that is empty or longer than sixteen characters. OpenSabitKart is in core/modules/commercial_library.h.

// A current account's card, and its movements.
void DazidShowCariKart(const QString& account, bool flag = false);
void DazidShowCariHareket(const QString& account);
// The sub-codes of a current account, for the current module.
void DazidShowCAltkodRehber(const QString& account);

// Choosing a variant configuration, and the details of one.
QString DazidEsnekYapilandirmaRehberiAc();
void DazidShowYapilandirmaInfo(const QString& configuration);

void DazidShowSeriInfo(const QString& stock_code, const QString& serial, bool flag = false);
// Reading a square barcode into the form.
void DazidShowKarekodBarkod(QWidget& form);

// The general lookup behind F2. The choice also becomes the thread's last one.
QString CallF2Rehber(QWidget* control);
