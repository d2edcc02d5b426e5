#include "platform/Password.h"

#include <QCryptographicHash>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <array>

namespace platform {

namespace {

const QLatin1String kMarker("$pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A damaged file must not make the login hang on one account.
constexpr int kMaxIterations = 1000000;

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool Parse(const QString &stored, ParsedHash &out)
{
    if (!stored.startsWith(kMarker))
        return false;
    const QList<QStringView> parts = QStringView(stored).mid(kMarker.size()).split(u'$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    out.iterations = parts[0].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > kMaxIterations)
        return false;
    const auto decode = [](QStringView text, QByteArray &bytes) {
        auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        bytes = *result;
        return bool(result) && !bytes.isEmpty();
    };
    // A shortened key would let a short guess through.
    return decode(parts[1], out.salt) && decode(parts[2], out.key) && out.key.size() == kKeyBytes;
}

bool SameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QByteArray Pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

QString HashPassword(const QString &plain, int iterations)
{
    if (plain.isEmpty())
        return {};
    std::array<quint32, kSaltBytes / 4> words;
    QRandomGenerator::system()->generate(words.begin(), words.end());
    const QByteArray salt(reinterpret_cast<const char *>(words.data()), kSaltBytes);
    const QByteArray key = Pbkdf2Sha256(plain.toUtf8(), salt, iterations, kKeyBytes);
    return kMarker + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(key.toBase64());
}

bool IsPasswordHash(const QString &stored) { return stored.startsWith(kMarker); }

QString KeptPassword(const QString &stored)
{
    return stored.isEmpty() || IsPasswordHash(stored) ? stored : HashPassword(stored);
}

bool PasswordMatches(const QString &typed, const QString &stored)
{
    if (typed.isEmpty() || stored.isEmpty())
        return false;
    if (!IsPasswordHash(stored))
        return typed == stored;
    ParsedHash hash;
    if (!Parse(stored, hash))
        return false; // a damaged hash lets nobody in
    return SameBytes(Pbkdf2Sha256(typed.toUtf8(), hash.salt, hash.iterations, kKeyBytes), hash.key);
}

} // namespace platform
