#pragma once

#include <QString>

// Cancels an entry bordro: its papers, its current-account movement, its voucher, its parts, guarantors and
// master row go in one transaction (the caller's when it holds one), and the users who follow cancellations
// are told. Refuses, changing nothing, while any paper has left the portfolio; returns without a change when
// the entry date is locked.
void AlindiBordroSil(const QString& bordro, const QString& table, int kind, bool in_transaction);

// The parts and the guarantors of the branch's entry bordro; a failure sets and raises its text.
void BordroParcaSil(QString& error, const QString& bordro, const QString& table);
void BordroKefilSil(QString& error, const QString& bordro);
