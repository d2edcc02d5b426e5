#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Passwords are kept as salted PBKDF2-SHA256 hashes in the slots where the
// files keep a password. A kept hash is one line of ASCII:
//
//   $pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>
//
// Anything else in such a slot is a value from an older file (a plain
// password), which is still accepted and is replaced by its hash whenever
// the slot is written again. The empty text means "no password" and is
// never hashed.

// Iterations of a new hash: enough to slow a guesser down, few enough that
// the login can test every account as each key is typed.
constexpr int PasswordIterations = 20000;

// PBKDF2 with HMAC-SHA256 (RFC 8018), length bytes of key.
QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length = 32);

// A new hash of plain with a fresh random salt; "" stays "".
QString HashPassword(const QString &plain, int iterations = PasswordIterations);

// Whether stored is a kept hash (and not an older plain value).
bool IsPasswordHash(const QString &stored);

// The value to keep for stored: a hash stays as it is, a plain value from
// an older file becomes its hash, "" stays "".
QString KeptPassword(const QString &stored);

// Whether typed is the password that stored keeps: a hash is checked by
// hashing typed with its salt, an older plain value by comparing the texts
// exactly. Nothing matches the empty text.
bool PasswordMatches(const QString &typed, const QString &stored);

} // namespace platform
