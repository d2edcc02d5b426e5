/*
 * Tests password hashing. Pbkdf2Sha256 must reproduce fixed expected outputs. HashPassword must
 * write a salted string that IsPasswordHash recognises and PasswordMatches checks exactly. Stored
 * plain values must still match, and KeptPassword must turn them into hashes. Damaged hashes must
 * still be taken as hashes yet match nothing.
 */
#include "platform/Password.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Password, Pbkdf2MatchesTheStandardVectors)
{
    // Each case gives the password, salt, iteration count, output length in bytes, and the
    // expected output as hex, two characters per byte.
    struct Case { const char *password, *salt; int iterations, length; const char *hex; };
    const Case cases[] = {
        {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
        {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Pbkdf2Sha256(c.password, c.salt, c.iterations, c.length).toHex(), QByteArray(c.hex)) << c.password;
}

TEST(Password, HashesAreSaltedAndCheckedExactly)
{
    // The same password is hashed twice with an explicit count of 1000 iterations.
    const QString first = HashPassword(QStringLiteral("Geheim\u00e9"), 1000);
    const QString second = HashPassword(QStringLiteral("Geheim\u00e9"), 1000);
    EXPECT_TRUE(IsPasswordHash(first));
    EXPECT_FALSE(first.contains(QStringLiteral("Geheim")));
    // The two hashes differ only through their salts, yet both match the same password at 528 and
    // 529.
    EXPECT_NE(first, second) << "every hash has its own salt";
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Geheim\u00e9"), first));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("Geheim\u00e9"), second));
    // A change of case, a cut-off text, a trailing blank and an empty text are all refused, so
    // there is no trimming or case folding.
    for (const char *wrong : {"geheim\u00e9", "Geheim", "Geheim\u00e9 ", ""})
        EXPECT_FALSE(PasswordMatches(QString::fromUtf8(wrong), first)) << wrong;
    // A null password gives a null string, not a hash of nothing.
    EXPECT_EQ(HashPassword(QString()), QString());
}

TEST(Password, OlderPlainValuesAreAcceptedAndReplacedByTheirHash)
{
    EXPECT_FALSE(IsPasswordHash(QStringLiteral("secret")));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("secret"), QStringLiteral("secret")));
    EXPECT_FALSE(PasswordMatches(QStringLiteral("Secret"), QStringLiteral("secret")));
    // Empty given against empty stored is refused, so an unset stored value never matches.
    EXPECT_FALSE(PasswordMatches(QString(), QString())) << "no password lets nobody in";

    const QString kept = KeptPassword(QStringLiteral("secret"));
    EXPECT_TRUE(IsPasswordHash(kept));
    EXPECT_TRUE(PasswordMatches(QStringLiteral("secret"), kept));
    // A value that is already a hash is returned unchanged, so repeated saving does not hash a
    // hash.
    EXPECT_EQ(KeptPassword(kept), kept) << "a hash is kept as it is";
    EXPECT_EQ(KeptPassword(QString()), QString());
}

TEST(Password, DamagedHashesLetNobodyIn)
{
    const QString good = HashPassword(QStringLiteral("x"), 10);
    // Each string starts like a hash but is damaged: only the prefix, an empty key, zero
    // iterations, a huge iteration count, a character outside base64, or a good hash with its end
    // cut off.
    const QString damaged[] = {
        QStringLiteral("$pbkdf2-sha256$"),
        QStringLiteral("$pbkdf2-sha256$10$c2FsdA==$"),
        QStringLiteral("$pbkdf2-sha256$0$c2FsdA==$a2V5"),
        QStringLiteral("$pbkdf2-sha256$999999999$c2FsdA==$a2V5"), // would hang the login
        QStringLiteral("$pbkdf2-sha256$10$c2F*sdA==$a2V5"),
        good.left(good.size() - 4),
    };
    for (const QString &stored : damaged) {
        EXPECT_TRUE(IsPasswordHash(stored)) << qPrintable(stored);
        EXPECT_FALSE(PasswordMatches(QStringLiteral("x"), stored)) << qPrintable(stored);
        EXPECT_FALSE(PasswordMatches(stored, stored)) << "a damaged hash is no plain password";
    }
}
