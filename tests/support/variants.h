#pragma once

#include <utility>
#include <vector>

#include "tests/support/company.h"

// Variants. A feature's values are codes, each described as "<code> value".
//
//   TurnOnVariants(company);
//   AddFeature(company, "RENK", {"K", "M"});
//   AddProfile(company, "A", {"RENK", "BEDEN"});  // also makes stock A configurable
//   AddVariantCode(company, "A1", "A", {{"RENK", "K"}, {"BEDEN", "S"}});

void TurnOnVariants(Company& company);
Company& AddFeature(Company& company, const QString& code, const QStringList& values,
                    const Cells& cells = {});
// The first feature of the list comes first; `column` is laid out as the columns of an entry grid.
Company& AddProfile(Company& company, const QString& stock, const QStringList& features,
                    const QString& column = {});
Company& AddVariantCode(Company& company, const QString& code, const QString& stock,
                        const std::vector<std::pair<QString, QString>>& values);
// Numbering N1 of the stocks' codes: V and `length` digits, the last drawn 1.
Company& AddVariantNumbering(Company& company, int length = 4);
