/*
 * Appends numbers and text in little-endian order on any machine, through calls that can be
 * chained. The method, not the argument's type, sets the width, and an integer that is too wide
 * keeps only its low bits.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

// Builds the records of a binary workbook: Bytes().U16(row, col).F64(number).
struct Bytes : QByteArray {
  Bytes& U8(auto... values) { return (Put<quint8>(values), ...), *this; }
  Bytes& U16(auto... values) { return (Put<quint16>(values), ...), *this; }
  Bytes& U32(auto... values) { return (Put<quint32>(values), ...), *this; }
  Bytes& F64(double value) { return Put<double>(value), *this; }
  Bytes& Zeros(qsizetype count) { return append(count, '\0'), *this; }
  // Adds neither a length nor a closing zero; callers write what their record needs.
  Bytes& Utf16(QStringView text) {
    for (const QChar letter : text) U16(letter.unicode());
    return *this;
  }

 private:
  template <typename Number>
  void Put(auto value) {
    resize(size() + sizeof(Number));
    qToLittleEndian(static_cast<Number>(value), data() + size() - sizeof(Number));
  }
};
