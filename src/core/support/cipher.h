#pragma once

#include <QByteArray>
#include <QString>

// The scrambler hides stored names from a casual reader; it is no protection for a secret.

QString EncodeString(const QByteArray& bytes);
QByteArray DecodeString(const QString& text);
QString EncryptString(const QByteArray& bytes, quint32 key);
QByteArray DecryptString(const QString& text, quint32 key);
// Both layers, or with encrypt false their inverse. Key 0 is the installation's default key.
QByteArray ScrambleTextKeyed(const QByteArray& text, bool encrypt, quint32 key = 0);

// AES-256 in CBC mode with PKCS #7 padding, for a peer that shares the 32-byte key and the 16-byte vector.
QByteArray EncryptAes256(QByteArray bytes, const QByteArray& key, const QByteArray& vector);

// AES in CBC mode as Base64 text, under a key made of the two inputs and the installation's key material.
// Decrypting trims the text and does not check its integrity.
QString EncryptText(const QString& text, const QString& first_key, const QString& second_key);
QString DecryptText(const QString& text, const QString& first_key, const QString& second_key);
// The same under a fresh random vector, which leads the text, so that one text sealed twice reads
// differently; decrypting refuses a text whose length or padding is wrong.
QString EncryptTextFresh(const QString& text, const QString& first_key, const QString& second_key);
QString DecryptTextFresh(const QString& text, const QString& first_key, const QString& second_key);
